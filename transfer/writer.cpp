// radwrite FILE: programs the radio from a personality file, stamps the file
// with the date and the radio's software version, and reads the radio back to
// verify it. Exit status 0 written and verified, 3 not written, 4 verify failed.

#include "transfer/writer.h"

#include <cstdio>
#include <cstring>

#include "core/old_personality.h"
#include "core/personality_io.h"
#include "core/records.h"
#include "forms/msg_box.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "transfer/image_builder.h"
#include "transfer/program_ops.h"
#include "transfer/radio_protocol.h"

namespace {

constexpr int WRITE_OK = 0;
constexpr int WRITE_NOT_WRITTEN = 3;
constexpr int WRITE_VERIFY_FAILED = 4;

RadioImage image;
uint8_t readback[RADIO_IMAGE_SIZE];

void show(const char *text, int16_t mode) { message_box(MSG_COLOUR, text, mode, nullptr); }

// Loads the personality file (converting the older layout); 1 loaded, 0 after its message.
int16_t writer_load_personality(const char *path)
{
    switch (personality_read_file(path)) {
    case PersonalityLoad::CURRENT: return 1;
    case PersonalityLoad::OLD: show(OLD_CONVERSION_NOTICE, MSG_STAND_BY); return 1;
    case PersonalityLoad::WRONG_SIZE: show("Incorrect file type.", MSG_PRESS_ENTER); return 0;
    case PersonalityLoad::CANNOT_OPEN:
    case PersonalityLoad::READ_FAILED: break;
    }
    show("Could not open file.", MSG_PRESS_ENTER);
    return 0;
}

// 1 when path names a regular file this program may update, else 0 after "Invalid file name.".
int16_t check_updatable(const char *path)
{
    FILE *f = file_exists(path) ? file_open_regular(path, "rb+") : nullptr;
    if (!f) {
        show_invalid_file_name(path);
        return 0;
    }
    std::fclose(f);
    return 1;
}

// The exchange on an open port: write, stamp and save, verify, "G9"; the exit status.
int write_and_verify(const char *path, int16_t port_index)
{
    int status = WRITE_NOT_WRITTEN;
    if (radio_write_personality(image.bytes, RADIO_IMAGE_SIZE, RADIO_TYPE, port_index) > 0) {
        status = WRITE_OK;
        wait_seconds(1);
        stamp_personality(personality, clock_today(), radio_software_version);
        if (!save_personality(path)) show("Could not update last date programmed.", MSG_PRESS_ENTER);
    } else {
        show("Problem writing to radio.", MSG_PRESS_ENTER);
    }
    if (status == WRITE_OK) {
        show("Verifying.", MSG_STAND_BY);
        if (!radio_verify_image(image.bytes, readback, RADIO_IMAGE_SIZE, port_index, RADIO_TYPE)) {
            show("Failed verify.", MSG_STAND_BY);
            status = WRITE_VERIFY_FAILED;
        }
    }
    wait_seconds(2);
    send_string("G9", port_index);
    return status;
}

}  // namespace

int16_t radio_build_image(Personality &rec, RadioImage &img)
{
    ImageBuildResult out;
    if (build_radio_image(rec, img, out) != IMAGE_BUILD_OK) {
        message_box(MSG_COLOUR, out.text, MSG_PRESS_ENTER, out.second);
        return 0;
    }
    for (int i = 0; i < out.invalid_hushcodes; ++i)
        message_box(MSG_COLOUR, "Invalid hushcode entered", MSG_PRESS_ENTER, nullptr);
    return 1;
}

int writer_run(const char *path)
{
    std::memset(&image, 0, sizeof image);
    if (!check_updatable(path) || !writer_load_personality(path)) return WRITE_NOT_WRITTEN;
    const int16_t port_index = read_program_setup_port();
    if (!radio_build_image(personality, image)) return WRITE_NOT_WRITTEN;
    // A port that cannot be opened ends the run: the radio is not touched.
    if (!open_comm_port(int16_t(port_index + 1))) return WRITE_NOT_WRITTEN;
    const int status = write_and_verify(path, port_index);
    close_comm_port(int16_t(port_index + 1));
    return status;
}

const char *const WRITER_USAGE = "Usage: radwrite FILE\n"
                                 "Programs the radio from the personality FILE, stamps FILE with the date and\n"
                                 "the radio's software version, and reads the radio back to verify it.\n"
                                 "Exit status: 0 written and verified, 3 not written, 4 written but the verify\n"
                                 "failed.\n" TRANSFER_SETTINGS_USAGE;

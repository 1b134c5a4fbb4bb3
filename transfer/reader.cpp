// radread FILE: reads the radio's memory into a new personality file.
// Exit status 0 saved, 3 not read (no argument, a target that cannot be a file,
// declined, no answer, no port), 4 the image failed its checksum or its
// structure check, or the save failed.

#include "transfer/reader.h"

#include <cstdio>
#include <cstring>

#include "core/records.h"
#include "forms/keys.h"
#include "forms/msg_box.h"
#include "platform/files.h"
#include "transfer/image_decoder.h"
#include "transfer/program_ops.h"
#include "transfer/radio_protocol.h"

namespace {

constexpr int READ_SAVED = 0;
constexpr int READ_NOT_READ = 3;
constexpr int READ_BAD_IMAGE = 4;

RadioImage image;

void show(const char *text, int16_t mode) { message_box(MSG_COLOUR, text, mode, nullptr); }

// 1 go on (no such file, or 'Y'), 0 stop ('N'; also the answer at the end of input).
int16_t confirm_overwrite(const char *path)
{
    std::memset(&image, 0, sizeof image);
    if (!file_exists(path)) return 1;
    show("File exists. Press 'Y' to overwrite, 'N' to quit.", MSG_ENTER_CHOICE);
    return read_yes_no();
}

// Checksum, "G9", decode and save of the image just read; the exit status.
int check_and_save(const char *path, int16_t port_index)
{
    show("Verifying", MSG_STAND_BY);
    wait_seconds(2);
    if (!verify_image_checksum(image)) {
        wait_seconds(1);
        show("Checksum failed", MSG_PRESS_ENTER);
        return READ_BAD_IMAGE;
    }
    show("Verify passed", MSG_STAND_BY);
    wait_seconds(1);
    send_string("G9", port_index);

    ImageDecodeError err;
    if (!decode_radio_image(image, personality, err)) {
        message_box(MSG_COLOUR, "Radio image is not valid.", MSG_PRESS_ENTER, err.what.c_str());
        return READ_BAD_IMAGE;
    }
    personality.software_version = radio_software_version;
    if (!save_personality(path)) {
        show("Could not save file.", MSG_PRESS_ENTER);
        return READ_BAD_IMAGE;
    }
    return READ_SAVED;
}

}  // namespace

int reader_run(const char *path)
{
    // A target that can never be saved stops the run before the radio is read.
    if (!file_replaceable(path)) {
        show_invalid_file_name(path);
        return READ_NOT_READ;
    }
    const int16_t port_index = read_program_setup_port();
    if (!open_comm_port(int16_t(port_index + 1))) return READ_NOT_READ;
    int status = READ_NOT_READ;
    if (confirm_overwrite(path) && radio_read_personality(image.bytes, RADIO_IMAGE_SIZE, RADIO_TYPE, port_index) > 0)
        status = check_and_save(path, port_index);
    close_comm_port(int16_t(port_index + 1));
    return status;
}

const char *const READER_USAGE = "Usage: radread FILE\n"
                                 "Reads the radio into the new personality FILE (asks before replacing it).\n"
                                 "Exit status: 0 saved, 3 nothing read, 4 the image failed its checks or FILE\n"
                                 "could not be saved.\n" TRANSFER_SETTINGS_USAGE;

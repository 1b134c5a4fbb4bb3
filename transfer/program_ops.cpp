/*
 * Runs a transfer program from its arguments to its exit status: it opens the screen, hands one
 * path to the caller's body and closes the screen again. The link's observer is set before that,
 * so stages reported during a transfer appear as message boxes chosen from one table. The helpers
 * read the port, stamp and save the personality, and pause in PC timer ticks.
 */
#include "transfer/program_ops.h"

#include <cstdio>
#include <cstring>

#include "core/personality_io.h"
#include "core/setup_record.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

// PC timer: 1193182 Hz divided by 65536, about 18.2 ticks a second.
constexpr int64_t TIMER_HZ = 1193182;
constexpr int64_t TICK_DIVISOR = 65536;
constexpr int64_t TICKS_PER_SECOND = 19;

// The link's messages: a stage, its text, its mode, and whether the reason is the second line.
struct StageMessage {
    LinkStage stage;
    const char *text;
    int16_t mode;
    // An empty text gives no second line, so the report's reason stays hidden even when there is
    // one.
    const char *second;  // nullptr: the report's reason
};

constexpr StageMessage STAGE_MESSAGES[] = {
    {LINK_PORT_FAILED, "Failed to initialize Comm Port.", MSG_PRESS_ENTER, nullptr},
    {LINK_RESTORE_FAILED, "Failed to Restore initialized Comm Port.", MSG_PRESS_ENTER,
     "   ERROR:  Interrupts still active     "},
    {LINK_HANDSHAKE, "Beginning radio handshake sequence.", MSG_STAND_BY, ""},
    {LINK_NO_HANDSHAKE, "Error - Check Connections. Recycle power on radio.", MSG_PRESS_ENTER, nullptr},
    {LINK_WRITING, "Writing radio personality.", MSG_STAND_BY, ""},
    {LINK_READING, "Reading radio personality.", MSG_STAND_BY, ""},
    {LINK_READ_FAILED, "Read failed. Check Connection.", MSG_PRESS_ENTER, ""},
};

// The setup file beside the running program; "" when the program's directory cannot
// be had (too_long set when its path is too long for the system).
std::string transfer_setup_path(bool &too_long)
{
    const std::string dir = file_program_directory(&too_long);
    return dir.empty() ? std::string() : file_resolve_path(file_join(dir, TRANSFER_SETUP_NAME));
}

}  // namespace

void transfer_show_link_stage(const LinkReport &report)
{
    // A stage without a row runs through the loop and shows nothing.
    for (const StageMessage &m : STAGE_MESSAGES) {
        if (m.stage != report.stage) continue;
        const char *second = m.second ? m.second : report.reason;
        message_box(MSG_COLOUR, m.text, m.mode, second && *second ? second : nullptr);
        return;
    }
}

int16_t read_setup_port(const char *path, bool too_long)
{
    bool opened = false;
    int index = setup_file_port_index(path, opened);
    if (!opened) {
        // The caller's flag is kept, because a program directory that was too long leaves a path
        // whose own length shows nothing.
        too_long = too_long || file_path_too_long(path);
        message_box(MSG_COLOUR, "Cannot open setup file.", MSG_PRESS_ENTER, too_long ? PATH_TOO_LONG : nullptr);
        return 0;
    }
    return int16_t(index);
}

int16_t read_program_setup_port()
{
    bool too_long = false;
    const std::string setup = transfer_setup_path(too_long);
    return read_setup_port(setup.c_str(), too_long);
}

int16_t save_personality(const char *path) { return personality_write_file(path) ? 1 : 0; }

int64_t wait_seconds_duration_ms(int32_t n)
{
    if (n <= 0) return 0;
    // Multiplying before the single division keeps the fraction: n = 1 gives 1245184000 / 1193182
    // = 1043 ms, where dividing the ticks first would give 1000. The largest n gives about 2.7e18,
    // which still fits int64_t.
    return int64_t(n) * TICKS_PER_SECOND * TICK_DIVISOR * 1000 / TIMER_HZ;
}

void wait_seconds(int32_t n)
{
    const int64_t end = clock_now_milliseconds() + wait_seconds_duration_ms(n);
    // The clock is read again after each sleep, so one that ends early is followed by another for
    // the time left.
    for (int64_t now = clock_now_milliseconds(); now < end; now = clock_now_milliseconds())
        clock_sleep_milliseconds(end - now);
}

void stamp_personality(Personality &rec, const DosDate &date, uint8_t version)
{
    char text[sizeof rec.last_programmed + 8];
    // The remainders keep each part to two digits: 7 March 1996 becomes 03/07/96, exactly the
    // eight characters copied below.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month % 100, date.day % 100, date.year % 100);
    std::memcpy(rec.last_programmed, text, 8);
    rec.last_programmed[8] = '\0';
    rec.software_version = version;
}

int transfer_program_main(int argc, char **argv, const char *usage, const char *missing_text,
                          int (*body)(const char *path))
{
    program_start();
    int status = 3;
    switch (program_arguments(argc, argv, usage)) {
    case ProgramArgs::help: return 0;
    case ProgramArgs::refused: return status;
    case ProgramArgs::run: break;
    }
    // The observer must be in place before body starts the link, or the first stages would go
    // unseen.
    radio_link_observer = transfer_show_link_stage;
    screen_open();
    if (argc < 2) {
        std::fputs("\a\a", stdout);
        // No newline follows the BELs, so without the flush they could stay in the buffer while
        // the box is up.
        std::fflush(stdout);
        message_box(MSG_COLOUR, missing_text, MSG_PRESS_ENTER, nullptr);
    } else {
        status = body(argv[1]);
    }
    screen_end();
    return status;
}

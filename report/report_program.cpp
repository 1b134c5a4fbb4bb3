#include "report/report_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "core/old_personality.h"
#include "core/personality_io.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/process.h"
#include "report/report_sections.h"
#include "report/report_text.h"

namespace {

// How long a FIFO named as the report file may wait for its reader.
constexpr int64_t FIFO_READER_WAIT_MS = 1000;

bool write_all(int fd, const std::string &data) { return file_write_all(fd, data.data(), data.size()); }

// Writes the report to fd; a terminal gets no control bytes from the records.
bool write_report(int fd, const std::string &report)
{
    return write_all(fd, isatty(fd) ? report_for_terminal(report, host_text_is_utf8()) : report);
}

// A report for a terminal, held back until the screen is given back.
struct HeldReport {
    int fd = -1;
    std::string bytes;
    const char *failure = nullptr;  // the message when it cannot be written
};

// Creates or empties the report file (or opens the device or FIFO) and writes the
// report, or holds it for a terminal; 1 when written whole or held, 0 after a message.
int write_report_file(const char *out_path, std::string &report, HeldReport &held)
{
    FileWrite why = FileWrite::OK;
    const int fd = file_open_output(out_path, FIFO_READER_WAIT_MS, why);
    if (fd < 0) {
        refuse(why == FileWrite::NO_READER ? "No program reads the report file." : "Could not create report file.");
        return 0;
    }
    if (isatty(fd)) {
        held = {fd, std::move(report), "Could not write report file."};
        return 1;
    }
    bool ok = write_report(fd, report);
    ok = close(fd) == 0 && ok;
    if (!ok) {
        refuse("Could not write report file.");
        return 0;
    }
    return 1;
}

}  // namespace

int report_load_personality(const char *path)
{
    switch (personality_read_file(path)) {
    case PersonalityLoad::CURRENT: return 1;
    case PersonalityLoad::OLD:
        message_box(MSG_COLOUR, OLD_CONVERSION_NOTICE, MSG_STAND_BY, nullptr);
        if (!personality_write_file(path)) refuse("Could Not Save Converted File");
        return 1;
    case PersonalityLoad::WRONG_SIZE: refuse("Incorrect file type."); return 0;
    case PersonalityLoad::CANNOT_OPEN:
    case PersonalityLoad::READ_FAILED: break;
    }
    refuse("Could not open file.");
    return 0;
}

namespace {

// Everything up to the report text; 1 when the report is made (and written, for a
// report file that is no terminal), 0 after a message. A report for standard output
// or a terminal is left in held.
int report_run(int argc, char **argv, HeldReport &held)
{
    if (argc < 2) {
        write_all(STDOUT_FILENO, "\a\a");
        refuse("Must specify a filename");
        return 0;
    }
    const char *path = argv[1];
    const char *out_path = argc > 2 ? argv[2] : nullptr;
    FILE *f = file_open_regular(path, "rb+");
    if (!f) {
        show_invalid_file_name(path);
        return 0;
    }
    std::fclose(f);
    if (out_path && file_same(path, out_path)) {
        refuse("The report file is the personality file.");
        return 0;
    }
    if (!report_load_personality(path)) return 0;

    ReportText report;
    print_report_sections(report, path, clock_today());
    if (out_path) return write_report_file(out_path, report.bytes, held);
    held = {STDOUT_FILENO, std::move(report.bytes), "Could not write the report."};
    return 1;
}

}  // namespace

constexpr const char *REPORT_USAGE =
    "Usage: radprint FILE [OUT]\n"
    "Writes the report of the personality FILE into OUT (created or emptied; a device\n"
    "or a FIFO with a reader is written to), or to standard output without OUT.\n"
    "Exit status: 1 the report was written whole, 0 not.\n"
    "Settings: RADKIT_MONO (1: messages in monochrome).\n";

int report_main(int argc, char **argv)
{
    program_start();
    if (program_arguments(argc, argv, REPORT_USAGE) != ProgramArgs::run) return 0;
    screen_open();
    HeldReport held;
    int status = report_run(argc, argv, held);
    screen_end();
    // A terminal may be the one the screen was on: the report goes there once it is given back.
    if (held.fd >= 0) {
        bool ok = write_report(held.fd, held.bytes);
        if (held.fd != STDOUT_FILENO) ok = close(held.fd) == 0 && ok;
        if (!ok) {
            refuse(held.failure);
            status = 0;
        }
    }
    return status;
}

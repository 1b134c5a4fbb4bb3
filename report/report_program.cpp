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
#include "platform/files.h"
#include "platform/process.h"
#include "report/report_sections.h"

namespace {

void show_error(const char *text) { message_box(MSG_COLOUR, text, MSG_PRESS_ENTER, nullptr); }

bool write_all(int fd, const std::string &data) { return file_write_all(fd, data.data(), data.size()); }

// Creates or empties the report file and writes the report; 1 when written whole, 0 after a message.
int write_report_file(const char *out_path, const std::string &report)
{
    FileWrite result = file_write_new(out_path, report.data(), report.size());
    if (result == FileWrite::CANNOT_CREATE) {
        show_error("Could not create report file.");
        return 0;
    }
    if (result != FileWrite::OK) {
        show_error("Could not write report file.");
        return 0;
    }
    return 1;
}

} // namespace

int report_load_personality(const char *path)
{
    switch (personality_read_file(path)) {
    case PersonalityLoad::CURRENT:
        return 1;
    case PersonalityLoad::OLD:
        message_box(MSG_COLOUR, OLD_CONVERSION_NOTICE, MSG_STAND_BY, nullptr);
        if (!personality_write_file(path))
            show_error("Could Not Save Converted File");
        return 1;
    case PersonalityLoad::WRONG_SIZE:
        show_error("Incorrect file type.");
        return 0;
    case PersonalityLoad::CANNOT_OPEN:
    case PersonalityLoad::READ_FAILED:
        break;
    }
    show_error("Could not open file.");
    return 0;
}

namespace {

// Everything up to the report text; 1 when the report is made (and written, for a
// report file), 0 after a message. A report for standard output is left in to_stdout.
int report_run(int argc, char **argv, std::string &to_stdout)
{
    if (argc < 2) {
        write_all(STDOUT_FILENO, "\a\a");
        show_error("Must specify a filename");
        return 0;
    }
    const char *path = argv[1];
    const char *out_path = argc > 2 ? argv[2] : nullptr;
    FILE *f = file_open_regular(path, "rb+");
    if (!f) {
        show_error("Invalid file name.");
        return 0;
    }
    std::fclose(f);
    if (out_path && file_same(path, out_path)) {
        show_error("The report file is the personality file.");
        return 0;
    }
    if (!report_load_personality(path))
        return 0;

    ReportText report;
    print_report_sections(report, path, clock_today());
    if (out_path)
        return write_report_file(out_path, report.bytes);
    to_stdout = std::move(report.bytes);
    return 1;
}

} // namespace

int report_main(int argc, char **argv)
{
    program_start();
    screen_open();
    std::string to_stdout;
    int status = report_run(argc, argv, to_stdout);
    screen_end();
    // Standard output may be the terminal: the report goes there once the screen is given back.
    if (status && !to_stdout.empty() && !write_all(STDOUT_FILENO, to_stdout)) {
        show_error("Could not write the report.");
        status = 0;
    }
    return status;
}

#include "report/report_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

#include "editor/personality_io.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "report/report_sections.h"

namespace {

void show_error(const char *text) { message_box(MSG_COLOUR, text, MSG_PRESS_ENTER, nullptr); }

// Writes all of data to fd; false on any failure (a full disk, a file size limit).
bool write_all(int fd, const std::string &data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// true when out_path names the file that path names (the same device and inode).
bool same_file(const char *path, const char *out_path)
{
    struct stat in, out;
    return stat(file_resolve_path(path).c_str(), &in) == 0 && stat(out_path, &out) == 0 &&
           in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// Creates or empties the report file and writes the report; 1 when written whole, 0 after a message.
int write_report_file(const char *out_path, const std::string &report)
{
    int fd = open(out_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        show_error("Could not create report file.");
        return 0;
    }
    bool ok = write_all(fd, report);
    ok = close(fd) == 0 && ok;
    if (!ok) {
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
    if (out_path && same_file(path, out_path)) {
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
    // A file size limit makes the write fail instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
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

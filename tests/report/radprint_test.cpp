// The radprint program end to end: statuses, messages, files left behind.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/old_personality.h"
#include "core/records.h"
#include "platform/clock.h"
#include "tools/support/program_run.h"
#include "tools/support/sample_personalities.h"

namespace {

// Runs a copy of radprint as a separate process and checks its exit status, its two output streams
// and the files it leaves. The fixture keeps the program copy and the captured output in a
// temporary directory, and the personality files in a subdirectory of it. A test describes special
// conditions in RunOptions, which run_radprint turns into a detached run. Status 1 means that the
// report was written, while help, refusals and failed writes give 0, the reverse of the usual
// convention. Expected reports come from one golden file adjusted to the run.
constexpr auto &read_file = program_run::read_text;

using RunResult = program_run::Result;

// The setters return the object itself, so a test can chain them on a temporary that lives until
// the run in the same expression is over.
struct RunOptions {
    bool unprivileged = false;  // as a user that owns nothing here (when run as root)
    long file_limit = -1;       // RLIMIT_FSIZE in bytes
    std::string stdout_path;    // standard output to this file instead of a capture
    program_run::Env env;       // added to the environment
    int timeout_ms = 60000;

    RunOptions &as_unprivileged(bool on = true)
    {
        unprivileged = on;
        return *this;
    }
    RunOptions &limit_file(long bytes)
    {
        file_limit = bytes;
        return *this;
    }
    RunOptions &stdout_to(std::string p)
    {
        stdout_path = std::move(p);
        return *this;
    }
    RunOptions &with_env(program_run::Env e)
    {
        env = std::move(e);
        return *this;
    }
    RunOptions &time_out_after(int ms)
    {
        timeout_ms = ms;
        return *this;
    }
};

// Runs the copy of radprint in capture_dir detached from any terminal, as a script or
// cron job would, without the user's locale; its output is captured in files there.
RunResult run_radprint(const std::string &capture_dir, const std::vector<std::string> &args, const RunOptions &opt = {})
{
    program_run::Detached run;
    // The copy has to be there already; the fixture's SetUp makes it.
    run.program = capture_dir + "/radprint";
    run.args = args;
    run.out_path = opt.stdout_path.empty() ? capture_dir + "/stdout" : opt.stdout_path;
    // Output sent elsewhere is not read back, so out says nothing about it. This matters for
    // /dev/full, which gives zero bytes without end when read.
    run.read_out = opt.stdout_path.empty();
    run.err_path = capture_dir + "/stderr";
    run.env = opt.env;
    run.plain_locale = true;
    run.unprivileged = opt.unprivileged;
    run.file_limit = opt.file_limit;
    run.timeout_ms = opt.timeout_ms;
    return program_run::run_detached(run);
}

// The golden report with the two lines that vary (date, path) put as this run gives them.
std::string expected_report(const std::string &path)
{
    std::string want = read_file(std::string(RADKIT_FIXTURE_DIR) + "/report/shop_report.txt");
    DosDate d = clock_today();
    // Text that is not found leaves the report as it is, so a changed golden file shows up as a
    // mismatch in the comparison.
    auto replace_line = [&](const std::string &old_line, const std::string &new_line) {
        size_t at = want.find(old_line);
        if (at != std::string::npos) want.replace(at, old_line.size(), new_line);
    };
    // Month and day are not padded: 25 December 2026 gives "Date:  12-25-2026".
    replace_line("Date:  3-7-2026\r\n", "Date:  " + std::to_string(d.month) + "-" + std::to_string(d.day) + "-" +
                                            std::to_string(d.year) + "\r\n");
    // The %s is part of the golden path and is matched literally.
    replace_line("Personality:  A:\\FLEET%s.RVL\r\n", "Personality:  " + path + "\r\n");
    return want;
}

// Without the date line, for runs compared with each other.
std::string without_date(std::string report)
{
    size_t at = report.find("Date:  ");
    // Erases up to the CR but not the CR itself, so "Date:  3-7-2026\r\n" becomes "\r\n" and the
    // line count stays the same.
    if (at != std::string::npos) report.erase(at, report.find('\r', at) - at);
    return report;
}

// The old-layout file of the shop personality.
OldPersonality old_shop()
{
    std::vector<uint8_t> file = samples::old_file_of(samples::shop_personality());
    OldPersonality old;
    // Takes the leading sizeof old bytes, so the sample file must be at least that long.
    std::memcpy(&old, file.data(), sizeof old);
    return old;
}

// Members are initialised in the order declared, so tmp must come before capture, which takes its
// path. SetUp and TearDown are also called by hand between the refusal cases, so both have to work
// on a directory that is already in use.
class Radprint : public ::testing::Test {
protected:
    std::string dir;
    std::string pers;  // a good personality file
    test_files::TempDir tmp{"radprint_test"};
    std::string capture = tmp.path();  // radprint's copy and a run's output, beside dir

    RunResult run(const std::vector<std::string> &args, const RunOptions &opt = {})
    {
        return run_radprint(capture, args, opt);
    }

    void SetUp() override
    {
        program_run::copy_program("radprint", capture);
        dir = capture + "/work";
        // Fails harmlessly when SetUp runs again and the directory exists.
        mkdir(dir.c_str(), 0755);
        // Lets a run as another user reach the program copy and the work directory.
        chmod(capture.c_str(), 0755);
        pers = dir + "/SHOP.RVL";
        Personality p = samples::shop_personality();
        test_files::write_bytes(pers, &p, sizeof p);
        // Writable for anyone, so that an unprivileged run is refused because of what a case sets
        // up and not because of who owns the file.
        chmod(pers.c_str(), 0666);
    }
    void TearDown() override { chmod(dir.c_str(), 0755); }  // so that the directory can be removed
};

}  // namespace

TEST_F(Radprint, WithoutArgumentRingsTwiceAndRefuses)
{
    RunResult r = run({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\a\a");
    EXPECT_NE(r.err.find("Must specify a filename"), std::string::npos) << r.err;
}

TEST_F(Radprint, OptionsAreAnsweredBeforeAnyFileIsTouched)
{
    const std::string out = dir + "/OUT.LST";
    const std::vector<uint8_t> before = test_files::read_bytes(pers);
    // When help is asked for, the usage text belongs on standard output; after an unknown option
    // it belongs on standard error. The other stream must stay empty.
    struct Case {
        std::vector<std::string> args;
        bool help;
    } cases[] = {{{"--help"}, true}, {{pers, out, "-h"}, true}, {{"-o", pers}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0]);
        RunResult r = run(c.args);
        EXPECT_EQ(r.status, 0);
        const std::string &usage = c.help ? r.out : r.err;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(usage.rfind("Usage: radprint FILE [OUT]\n", 0), 0u) << usage;
        EXPECT_NE(usage.find("Exit status: 1 "), std::string::npos) << usage;
        EXPECT_EQ(c.help ? r.err : r.out, "");
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_EQ(test_files::read_bytes(pers), before);
    }
}

TEST_F(Radprint, ReportGoesToStandardOutputAndTheFileStaysAsItWas)
{
    std::string before = read_file(pers);
    RunResult r = run({pers});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, expected_report(pers));
    EXPECT_EQ(read_file(pers), before);                                         // the ROM figure is not written back
    // The captures and the program copy lie one level up, so the personality file is the single
    // entry expected here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no file made
}

TEST_F(Radprint, ExistingReportFileIsEmptiedAndRewritten)
{
    std::string out = dir + "/SHOP.LST";
    // If the file were overwritten without being emptied, old x bytes could remain after the end
    // of a shorter report.
    std::string junk(20000, 'x');
    test_files::write_bytes(out, junk.data(), junk.size());
    // The third argument must have no effect on the run.
    RunResult r = run({pers, out, "ignored"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_file(out), expected_report(pers));
}

TEST_F(Radprint, NumbersDoNotFollowTheUserLocale)
{
    std::string locales = dir + "/locales";
    mkdir(locales.c_str(), 0755);
    // The locale is built inside the work directory, where LOCPATH points the C library, so the
    // test does not depend on what the machine has installed.
    if (std::system(("localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "cannot build a German locale here";
    RunResult plain = run({pers});
    RunResult german =
        run({pers}, RunOptions().with_env({{"LOCPATH", locales}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}));
    EXPECT_EQ(german.status, 1) << german.err;
    // The date is left out because midnight may fall between the two runs.
    EXPECT_EQ(without_date(german.out), without_date(plain.out));
    // German formatting would give 851,0125 with a comma.
    EXPECT_NE(german.out.find("851.0125"), std::string::npos);
}

// A file or a pipe gets the bytes of the records as they stand; only a control
// byte in the file name (a line end here) shows as '?', so every line ends in CR LF.
TEST_F(Radprint, RecordBytesReachAFileUnchangedAndTheNameCannotBreakALine)
{
    Personality p = samples::shop_personality();
    std::snprintf(p.user_text[0], sizeof p.user_text[0], "%s", "A\x1b]2;T\x07Z");
    // A line end is a legal byte in a file name here; printed raw, it would split the Personality
    // line after NEW.
    const std::string path = dir + "/NEW\nLINE.RVL";
    test_files::write_bytes(path, &p, sizeof p);
    RunResult r = run({path});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("               A\x1b]2;T\x07Z\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("Personality:  " + dir + "/NEW?LINE.RVL\r\n"), std::string::npos);
    // Visits the line feeds one by one and stops at the first without a CR before it.
    for (size_t at = r.out.find('\n'); at != std::string::npos; at = r.out.find('\n', at + 1))
        ASSERT_EQ(r.out[at - 1], '\r') << "bare LF at " << at;
}

// The report file may be a device (a printer) or a FIFO with a reader; a FIFO
// that no program reads fails soon instead of holding the program.
TEST_F(Radprint, ReportFileMayBeADeviceOrAFifo)
{
    EXPECT_EQ(run({pers, "/dev/null"}).status, 1);

    const std::string fifo = dir + "/REPORT.LST";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening for reading with O_NONBLOCK returns at once although there is no writer yet. The
    // reader has to exist before the run, since radprint gives up on a FIFO that nobody reads.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    RunResult r = run({pers, fifo});  // the report fits in the pipe's buffer
    EXPECT_EQ(r.status, 1) << r.err;
    std::string got;
    char buf[4096];
    // The writer has ended by now, so read returns 0 once the buffer is drained and the loop
    // stops.
    for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
    close(reader);
    EXPECT_EQ(got, expected_report(pers));

    // Closing the reader left the FIFO without one. A program blocked in open would run into the
    // 10 second limit instead of giving its message.
    r = run({pers, fifo}, RunOptions().time_out_after(10000));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("No program reads the report file."), std::string::npos) << r.err;
}

// Each refusal: status 0, its message, and no file changed.
TEST_F(Radprint, RefusalsLeaveEveryFileAsItWas)
{
    struct Case {
        const char *what;
        std::function<std::vector<std::string>(const std::string &dir)> setup;  // gives the arguments
        const char *message;
        // Needed for the read-only case, because root may write a file whatever its mode says.
        bool unprivileged;
    };
    const Case cases[] = {
        {"missing file", [](const std::string &d) { return std::vector<std::string>{d + "/NONE.RVL"}; },
         "Invalid file name.", false},
        {"directory", [](const std::string &d) { return std::vector<std::string>{d}; }, "Invalid file name.", false},
        {"read-only file",
         [](const std::string &d) {
             chmod((d + "/SHOP.RVL").c_str(), 0444);
             return std::vector<std::string>{d + "/SHOP.RVL"};
         },
         "Invalid file name.", true},
        {"one byte too long",
         [](const std::string &d) {
             // Exactly one byte more than a whole record, so a check for a minimum size would
             // wrongly accept it.
             std::string bytes = read_file(d + "/SHOP.RVL") + '\0';
             test_files::write_bytes(d + "/LONG.RVL", bytes.data(), bytes.size());
             return std::vector<std::string>{d + "/LONG.RVL"};
         },
         "Incorrect file type.", false},
        {"empty file",
         [](const std::string &d) {
             test_files::write_bytes(d + "/EMPTY.RVL", "", 0);
             return std::vector<std::string>{d + "/EMPTY.RVL"};
         },
         "Incorrect file type.", false},
        {"output is the input",
         [](const std::string &d) {
             // Emptying the report file first would destroy the input before it was read.
             return std::vector<std::string>{d + "/SHOP.RVL", d + "/SHOP.RVL"};
         },
         "The report file is the personality file.", false},
        {"output links to the input",
         [](const std::string &d) {
             // The two paths differ as text but lead to the same file, so comparing names is not
             // enough.
             symlink((d + "/SHOP.RVL").c_str(), (d + "/LINK.LST").c_str());
             return std::vector<std::string>{d + "/SHOP.RVL", d + "/LINK.LST"};
         },
         "The report file is the personality file.", false},
        {"output cannot be created",
         [](const std::string &d) {
             return std::vector<std::string>{d + "/SHOP.RVL", d + "/NODIR/SHOP.LST"};
         },
         "Could not create report file.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the case a writable SHOP.RVL again. The temporary directory itself is kept, so
        // files such as LONG.RVL from earlier cases are still there.
        TearDown();
        SetUp();
        std::vector<std::string> args = c.setup(dir);
        // Read after the setup, so that the comparison covers just what the program did.
        std::string before = read_file(pers);
        RunResult r = run(args, RunOptions().as_unprivileged(c.unprivileged));
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(read_file(pers), before);
        // The missing directory must not be created on the way to the report file.
        EXPECT_FALSE(access((dir + "/NODIR").c_str(), F_OK) == 0);
    }
}

TEST_F(Radprint, FullDiskGivesStatusZero)
{
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which kills a process by default; ending with
    // status 0 and a message requires that signal to be ignored or handled. The limit lies below
    // the length of the report.
    RunResult to_file = run({pers, dir + "/SHOP.LST"}, RunOptions().limit_file(2000));
    EXPECT_EQ(to_file.status, 0);
    EXPECT_NE(to_file.err.find("Could not write report file."), std::string::npos) << to_file.err;
    // /dev/full can be opened, but writes to it fail as on a full disk; with buffered output the
    // error may show only at the final flush.
    RunResult to_stdout = run({pers}, RunOptions().stdout_to("/dev/full"));
    EXPECT_EQ(to_stdout.status, 0);
    EXPECT_NE(to_stdout.err.find("Could not write the report."), std::string::npos) << to_stdout.err;
}

TEST_F(Radprint, OldLayoutFileIsConvertedInPlace)
{
    OldPersonality old = old_shop();
    std::string path = dir + "/OLD.RVL";
    test_files::write_bytes(path, &old, sizeof old);
    RunResult r = run({path});
    EXPECT_EQ(r.status, 1) << r.err;
    // Starts zeroed so that bytes the conversion does not set are known. The test uses the same
    // conversion as its reference, so it checks that the result is saved, not that the conversion
    // is right.
    Personality want{};
    convert_old_record(old, want);
    EXPECT_EQ(read_file(path), std::string(reinterpret_cast<const char *>(&want), sizeof want));
    // The report is the shop's, with what the conversion resets.
    std::string report = expected_report(path);
    const std::string fixed_yes = "Fixed Volume for Desk Top Station                    Yes";
    // Both texts have the same length, with the answer right-aligned. If the golden report lacked
    // this line, replace would throw and fail the test.
    report.replace(report.find(fixed_yes), fixed_yes.size(),
                   "Fixed Volume for Desk Top Station                     No");
    EXPECT_EQ(r.out, report);
}

TEST_F(Radprint, ConvertedFileThatCannotBeSavedIsStillReported)
{
    std::string path = dir + "/OLD.RVL";
    OldPersonality old = old_shop();
    test_files::write_bytes(path, &old, sizeof old);
    chmod(path.c_str(), 0666);
    chmod(dir.c_str(), 0555);  // the file may be written, but no file made beside it
    // Has to run unprivileged, as root could create files in the directory despite mode 0555.
    RunResult r = run({path}, RunOptions().as_unprivileged().stdout_to("/dev/null"));
    // Restored before the checks, so the directory can be removed whatever they find.
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Could Not Save Converted File"), std::string::npos) << r.err;
    // The old bytes must survive although the file itself is writable: a failed save may not fall
    // back to overwriting it.
    EXPECT_EQ(read_file(path), std::string(reinterpret_cast<const char *>(&old), sizeof old));
}

TEST_F(Radprint, DamagedFileIsReportedWithoutFault)
{
    // The size is right, so the file is accepted and the damage reaches the report code: byte
    // counts and references read 255, and a double of all one bits is a NaN.
    std::string bytes(PERSONALITY_SIZE, '\xFF');
    test_files::write_bytes(pers, bytes.data(), bytes.size());
    RunResult r = run({pers});
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The closing form feed shows that the report was written to its end.
    EXPECT_EQ(r.out.back(), '\f');
}

// Printing on a headless screen with the real report program (and stubs in its
// place): the listing on a terminal device, a FIFO printer, the screen and a
// file, and the faults that stop a printout before or during its delivery.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/records.h"
#include "editor/program/printing.h"
#include "forms/help.h"
#include "platform/spawn.h"
#include "tests/editor/child_stubs.h"
#include "tests/support/form_fixture.h"
#include "tests/support/pty_pair.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
namespace fs = std::filesystem;
using test_files::read_text;

// The real report program. SetUp runs it directly for the reference listing, and print() lets the
// dialog find it in the same directory.
const std::string RADPRINT = std::string(RADKIT_BIN_DIR) + "/radprint";

// SetUp has the report program list CAR12 once, and the tests compare what arrives at the device,
// screen or file with that text. Devices are redirected through RADKIT_LPT1 and RADKIT_COM1. Keys
// must be queued before print(), which runs the dialog to its end.
class Printing : public FormFixture {
protected:
    test_files::TempDir tmp{"printing"};
    fs::path work = fs::path(tmp.path()) / "work";
    fs::path help = fs::path(tmp.path()) / "HELP";
    fs::path stubs = fs::path(tmp.path()) / "stubs";
    // Initialised when the fixture is built, before SetUp moves into work, so TearDown can go
    // back.
    fs::path before = fs::current_path();
    std::string report;  // the report program's listing of CAR12

    void SetUp() override
    {
        child_stubs::detach_from_terminal();
        FormFixture::SetUp();
        for (const fs::path &d : {work, help, stubs}) fs::create_directories(d);
        fs::current_path(work);
        // A global of the help code, set afresh for each test; one test points it elsewhere.
        help_directory = help.string();
        const Personality p = samples::shop_personality();
        test_files::write_bytes((work / "CAR12.RVL").string(), &p, sizeof p);
        const std::string out = tmp.path("expected.txt");
        SpawnResult r = spawn_and_wait(RADPRINT, {RADPRINT, (work / "CAR12.RVL").string(), out});
        // The report program signals success with exit status 1, not 0.
        ASSERT_TRUE(r.exited && r.status == 1);
        report = read_text(out);
        // Guards the comparisons: against an empty or cut-off reference, a printout that delivered
        // next to nothing could pass.
        ASSERT_GT(report.size(), 1000u);
        setenv("CHILD_PROBE_LOG", tmp.path("log.txt").c_str(), 1);
    }

    void TearDown() override
    {
        fs::current_path(before);
        // Names that a test did not set are listed too, as unsetting an absent variable does
        // nothing. No setting can then leak into the next test, even when an assertion ended this
        // one early.
        for (const char *name : {"RADKIT_LPT1", "RADKIT_COM1", "CHILD_PROBE_LOG", "CHILD_PROBE_WRITE",
                                 "CHILD_PROBE_STATUS", "CHILD_PROBE_SIGNAL"})
            unsetenv(name);
        FormFixture::TearDown();
    }

    // The dialog on CAR12 with the real report program, or with the program in stubs.
    void print(bool stub = false)
    {
        // The dialog is given the name RADPRINT.EXE but starts the file radprint in the directory
        // passed.
        print_dialog("CAR12", work.string(), "RVL", stub ? stubs.string() : RADKIT_BIN_DIR, "RADPRINT.EXE");
        // A message that failed to appear would leave its Enter unread, so this also catches
        // missing message boxes.
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
    }

    // The listing lies in this directory during a printout, so an empty directory means it was
    // deleted.
    bool help_directory_empty() const { return fs::is_empty(help); }
};

TEST_F(Printing, ToATerminalDeviceAsCom1TheBytesAreTheReport)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    setenv("RADKIT_COM1", pty.slave_path().c_str(), 1);
    std::string got;
    // Reads while the dialog prints: a pseudo-terminal buffers a limited amount, and a long report
    // could block the writing side with nobody reading.
    std::thread reader([&] { got = read_available(pty.master(), report.size()); });
    // Down moves from the output choice to the printer number, where 3 selects COM1.
    size_t at = press(DOWN + "3" + F(1));
    print();
    // got belongs to the reader thread until it is joined.
    reader.join();
    EXPECT_EQ(got, report);
    EXPECT_TRUE(help_directory_empty()) << "the listing is deleted";
    // The dialog's rows: screen rows 5 to 22, columns 20 to 60.
    EXPECT_EQ(picture(at, 6).substr(32, 17), "Print Personality");
    EXPECT_EQ(picture(at, 8).substr(24, 22), "Personality:  CAR12   ");
    EXPECT_EQ(picture(at, 9).substr(26, 19), "Output to:  Printer");
    EXPECT_EQ(picture(at, 13).substr(25, 14), "Printer No:  1");
    EXPECT_EQ(picture(at, 14).substr(31, 21), "1 - LPT1     3 - COM1");
}

TEST_F(Printing, ToAFifoAsLpt1)
{
    const std::string fifo = tmp.path("lpt1");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("RADKIT_LPT1", fifo.c_str(), 1);
    // Opening a FIFO for both reading and writing does not wait for a partner on Linux, and the
    // dialog finds a reader when it opens its end. This descriptor also counts as a writer, so end
    // of file never comes and the reader must stop at the report's size.
    int fd = open(fifo.c_str(), O_RDWR);  // the printer, reading all along
    std::string got;
    std::thread reader([&] { got = read_available(fd, report.size()); });
    press(F(1));
    print();
    reader.join();
    EXPECT_EQ(got, report);
    close(fd);
}

TEST_F(Printing, FaultsBeforeThePrintout)
{
    const std::string paper = tmp.path("paper");
    // An empty regular file stands for a working printer, so anything printed by mistake would
    // show in it.
    test_files::write_bytes(paper, "", 0);
    struct Case {
        std::string lpt1;
        std::string keys;
        const char *message;
    };
    // A fault of the device ends the dialog, so those keys stop at the Enter that closes the
    // message. A bad number or name leaves it open, and F2 or F10 must follow. /dev/full can be
    // opened but fails on writing, which sets it apart from a device that is absent. Up leads to
    // the name field.
    const std::vector<Case> cases = {
        {tmp.path("no_lpt1"), F(1) + ENTER, "Device not present."},
        {"/dev/full", F(1) + ENTER, "Could not write to port."},
        {paper, DOWN + "5" + F(1) + ENTER + "1" + F(2), "Invalid Device Number"},
        {paper, DOWN + "3" + F(1) + ENTER + "1" + F(2), "  Invalid port entered"},
        {paper, UP + CLEAR + "NONE" + F(1) + ENTER + F(10), "File does not exist."},
        // A name never becomes a path: OUT.RVL beside the listed directory stays unprinted.
        {paper, UP + CLEAR + "../OUT" + F(1) + ENTER + F(10), "Invalid file name."},
        {paper, UP + CLEAR + "A:B" + F(1) + ENTER + F(10), "Invalid file name."},
        {paper, UP + CLEAR + "A\\B" + F(1) + ENTER + F(10), "Invalid file name."},
    };
    const Personality outside = samples::shop_personality();
    // The file really exists one level above work, so ../OUT would find it if the name were joined
    // to the directory. The refusal therefore comes from the name and not from a missing file.
    test_files::write_bytes(tmp.path("OUT.RVL"), &outside, sizeof outside);
    // COM1 points at nothing, so printer number 3 is a valid choice whose port cannot be used.
    setenv("RADKIT_COM1", tmp.path("no_com1").c_str(), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        term.pictures.clear();
        term.pushed = 0;
        setenv("RADKIT_LPT1", c.lpt1.c_str(), 1);
        press(c.keys);
        print();
        EXPECT_TRUE(showed(c.message));
        EXPECT_EQ(read_text(paper), "");
        EXPECT_TRUE(help_directory_empty());
    }
}

// Only a report the report program says it made is delivered; the listing goes
// in every case.
TEST_F(Printing, StubReportProgramsThatMakeNoReport)
{
    const std::string paper = tmp.path("paper");
    test_files::write_bytes(paper, "", 0);
    setenv("RADKIT_LPT1", paper.c_str(), 1);
    // The probe leaves a partial listing behind, so there is something that must not be printed.
    // The doubled backslashes hand it the escapes as text.
    setenv("CHILD_PROBE_WRITE", "partial\\r\\n", 1);
    child_stubs::install_probe(stubs.string(), "radprint");
    struct Case {
        const char *status;
        const char *signal;
        bool problem;
    };
    // Status 0 or 2 ends quietly without a printout. Status 1 would mean success, but here signal
    // 9 ends the program, and that is reported as a problem.
    for (const Case &c : std::vector<Case>{{"0", "", false}, {"1", "9", true}, {"2", "", false}}) {
        SCOPED_TRACE(c.status);
        term.pictures.clear();
        term.pushed = 0;
        setenv("CHILD_PROBE_STATUS", c.status, 1);
        setenv("CHILD_PROBE_SIGNAL", c.signal, 1);
        // Enter is queued just for the case that shows a message; otherwise print() would find it
        // left over.
        press(F(1) + (c.problem ? ENTER : ""));
        print(true);
        EXPECT_EQ(read_text(paper), "");
        EXPECT_EQ(showed("Problem with Print"), c.problem);
        EXPECT_TRUE(help_directory_empty());
    }
    // The program's argument list: its own path, the personality, the listing.
    const std::string log = read_text(tmp.path("log.txt"));
    // The listing's file name is left open; the test asks only that it lie in the help directory.
    EXPECT_NE(log.find("argc=3\nargv[0]=" + (stubs / "radprint").string() +
                       "\nargv[1]=" + (work / "CAR12.RVL").string() + "\nargv[2]=" + help.string() + "/"),
              std::string::npos)
        << log;

    // With the stub gone the program cannot be started at all, which gives the same message as one
    // that was killed.
    fs::remove(stubs / "radprint");
    term.pictures.clear();
    press(F(1) + ENTER);
    print(true);
    EXPECT_TRUE(showed("Problem with Print"));
    EXPECT_TRUE(help_directory_empty());
}

// A help directory that cannot be made: the listing lies in the system's
// temporary directory for the while, and the printout is the report.
TEST_F(Printing, ListingInTheTemporaryDirectoryWhenTheHelpDirectoryCannotBeMade)
{
    const std::string paper = tmp.path("paper");
    test_files::write_bytes(paper, "", 0);
    setenv("RADKIT_LPT1", paper.c_str(), 1);
    const fs::path system_tmp = fs::path(tmp.path()) / "system_tmp";
    fs::create_directories(system_tmp);
    const char *was = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer from getenv; was is used afterwards only to
    // tell an unset variable from an empty one.
    const std::string old_tmpdir = was ? was : "";
    setenv("TMPDIR", system_tmp.c_str(), 1);
    // No directory can be made beneath a regular file, whatever rights the test runs with.
    help_directory = (fs::path(paper) / "HELP").string();  // under a file: never made
    press(F(1));
    print();
    // Put back before the checks, so a failed one cannot leave the changed value behind.
    if (was)
        setenv("TMPDIR", old_tmpdir.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(read_text(paper), report);
    EXPECT_TRUE(fs::is_empty(system_tmp)) << "the listing is deleted";
}

TEST_F(Printing, ToTheScreenPagedWithoutStrayCharacters)
{
    press(TAB + F(1));
    // Queued apart from the other keys so that at marks the first page, before PgDn turns it.
    size_t at = press(PGDN);
    press(F(10));
    print();
    EXPECT_TRUE(help_directory_empty());
    // Report lines end in a carriage return, so the text before the first one is what row 6 must
    // show from column 2.
    const std::string first_line = report.substr(0, report.find('\r'));
    EXPECT_EQ(picture(at, 6).substr(2, first_line.size()), first_line);
    EXPECT_TRUE(showed("[PgDn]"));
    // Searches all the screens drawn, not just the last, because control characters of the report
    // must not be drawn on any page.
    for (const auto &rows : term.pictures)
        for (const std::string &row : rows)
            for (char c : row) ASSERT_TRUE(c != '\f' && c != '\r') << row;
}

TEST_F(Printing, ToAFileWithTheDefaultNameAndTheOverwriteQuestion)
{
    const std::string path = (work / "CAR12.LST").string();
    // A path over 35 characters is expected to show as the bare file name, which means the same
    // file because the test runs inside work.
    const std::string shown = path.size() <= 35 ? path : "CAR12.LST";
    // Two Tabs step from Printer past Screen to File, so the picture two keys after at shows the
    // default file name.
    size_t at = press(TAB + TAB + F(1));
    print();
    EXPECT_EQ(picture(at + 2, 11).substr(23, shown.size()), shown) << "after the two Tabs";
    EXPECT_EQ(read_text(path), report);

    test_files::write_bytes(path, "old", 3);
    // The question ignores x and waits on; n then declines and the old content must stay. The
    // later run accepts with a capital Y.
    press(TAB + TAB + F(1) + "x" + "n");
    print();
    EXPECT_EQ(read_text(path), "old");
    EXPECT_TRUE(showed("The file already exists!...Overwrite?! (Y/N)"));
    press(TAB + TAB + F(1) + "Y");
    print();
    EXPECT_EQ(read_text(path), report);
    EXPECT_TRUE(help_directory_empty());
}

}  // namespace

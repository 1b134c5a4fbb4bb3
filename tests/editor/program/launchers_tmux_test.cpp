// Program and Read in a real terminal with the real writer and reader against
// the simulated radio on a pseudo-terminal as COM1, and stub children that end
// badly: the editor's screen and terminal modes come back as they were.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/clock.h"
#include "tests/editor/child_stubs.h"
#include "tests/editor/editor_run.h"
#include "tests/editor/setup_files.h"
#include "tests/support/pty_pair.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/sim_radio.h"
#include "transfer/image_builder.h"

namespace {

// Longest wait in milliseconds, 30 seconds, for steps that take in a child's run or its handshake
// with the radio.
constexpr int RUN_MS = 30000;

// The raw bytes of the struct serve as the file's content; the tests load a file back the same
// way, with memcpy into a Personality.
Bytes bytes_of(const Personality &p)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&p);
    return Bytes(b, b + sizeof p);
}

// Month, day and two-digit year, eight characters in all: 3 January 1991 gives 01/03/91. This is
// the form the test expects in last_programmed after programming.
std::string today()
{
    const DosDate d = clock_today();
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month, d.day, d.year % 100);
    return text;
}

// Runs the editor in a tmux pane, sends it keys and compares the visible screen. Files and child
// programs are put in place before run.start, and tests wait for text to appear or vanish before
// they go on, because editor and child run as processes of their own.
class LaunchersTmux : public ::testing::Test {
protected:
    EditorRun run;

    // A machine without tmux fails these tests instead of skipping them.
    void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed"; }

    // The terminal modes of the pane's terminal as stty shows them.
    std::string pane_modes()
    {
        // tmux names the pane's device, and stty reads its modes from outside, so the program in
        // the pane is not disturbed. The trailing newline has to go before the name is quoted for
        // the shell.
        std::string tty;
        EXPECT_TRUE(run.tmux.tmux({"display-message", "-p", "-t", "main", "#{pane_tty}"}, &tty));
        while (!tty.empty() && tty.back() == '\n') tty.pop_back();
        const std::string out = run.root / "modes.txt";
        EXPECT_EQ(std::system(("stty -a -F " + TmuxSession::quote(tty) + " > " + TmuxSession::quote(out)).c_str()), 0);
        return test_files::read_text(out);
    }
};

TEST_F(LaunchersTmux, ProgramThenReadTheSimulatedRadio)
{
    SimRadioOptions opt;
    opt.stop_on_end = false;  // programmed, then read again
    SimRadio radio(opt);
    ASSERT_TRUE(radio.ok()) << radio.why();
    // Carries no transfer: the dialogs opened while COM2 is selected are left with F2 or F10.
    PtyPair com2;
    // The editor starts its children from its own program directory, so the real writer and reader
    // are copied there.
    program_run::copy_program("radwrite", run.prog.string());
    program_run::copy_program("radread", run.prog.string());
    Personality p = samples::worked_personality();
    write_bytes(run.work / "CAR12.RVL", bytes_of(p));
    write_bytes(run.setup_file(), FIRST_SETUP);  // the children take the port from it
    // The expected radio contents are built from the same personality before anything runs, and
    // serve for both the programming and the reading back.
    RadioImage image{};
    ImageBuildResult built{};
    ASSERT_EQ(build_radio_image(p, image, built), IMAGE_BUILD_OK) << built.text;
    ASSERT_NO_FATAL_FAILURE(run.start(
        {{"RADKIT_COM1", radio.slave_path()}, {"RADKIT_COM2", com2.slave_path()}, {"RADKIT_SERIAL_PACE", "0"}}));

    // Program, on COM1 as the setup file has it.
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, "Program Radio"));
    EXPECT_EQ(run.at(16, 22, 36), "to COM1 and that the radio is turned");
    EXPECT_EQ(run.at(10, 24, 28), "Selected Filename:  CAR12   ");
    ASSERT_TRUE(run.tmux.send_keys({"F1"}));
    // Seeing this text first proves that the writer got as far as verifying. The next wait, for
    // the directory list without it, then cannot be met by a list drawn before the transfer.
    ASSERT_TRUE(run.tmux.wait_for_text("Verifying.", RUN_MS)) << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.wait_until(
        [](const std::string &s) {
            return s.find("Verifying.") == std::string::npos && s.find("Program Radio") == std::string::npos &&
                   s.find(LIST_HINT) != std::string::npos;
        },
        RUN_MS))
        << run.tmux.last_screen();
    EXPECT_EQ(0, std::memcmp(radio.memory().data(), image.bytes, RADIO_IMAGE_SIZE)) << "the radio holds the file";
    Personality stamped;
    // Read after the writer has ended, because programming stamps the date into the file on disk.
    // The size is checked before the copy into the struct.
    const Bytes file = read_bytes(run.work / "CAR12.RVL");
    ASSERT_EQ(file.size(), sizeof stamped);
    std::memcpy(&stamped, file.data(), sizeof stamped);
    // Exactly eight characters are taken, so the comparison does not depend on a terminator.
    EXPECT_EQ(std::string(stamped.last_programmed, 8), today());
    EXPECT_EQ(stamped.software_version, 0x12);

    // The port changed to COM2 in the Utility menu shows in the dialogs and the setup file.
    ASSERT_NO_FATAL_FAILURE(run.press({"F3"}, "Utility"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Communications Port Setup"));
    ASSERT_TRUE(run.tmux.send_keys({"2", "F1"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("Communications Port Setup")) << run.tmux.last_screen();
    // The byte at offset 14 of the setup file is the port digit, so the choice was saved as well
    // as shown.
    EXPECT_EQ(read_bytes(run.setup_file()).at(14), '2');
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "Directory"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, "Program Radio"));
    EXPECT_EQ(run.at(16, 22, 36), "to COM2 and that the radio is turned");
    ASSERT_TRUE(run.tmux.send_keys({"F2"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("Program Radio")) << run.tmux.last_screen();

    // Read leaves with F10 and still lists the directory afresh.
    write_bytes(run.work / "LATE.RVL", bytes_of(p));
    ASSERT_NO_FATAL_FAILURE(run.press({"F6"}, "Read Radio into File"));
    EXPECT_EQ(run.at(16, 22, 36), "to COM2 and that the radio is turned");
    ASSERT_TRUE(run.tmux.send_keys({"F10"}));
    ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return run.cell(1) == "LATE    "; }))
        << run.tmux.last_screen();

    // Back on COM1; Read with an extension typed is refused, then reads into COPY.
    ASSERT_NO_FATAL_FAILURE(run.press({"F3"}, "Utility"));
    // The simulated radio answers on COM1, so the port must go back before a real read.
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Communications Port Setup"));
    ASSERT_TRUE(run.tmux.send_keys({"1", "F1"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("Communications Port Setup")) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "Directory"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F6"}, "Read Radio into File"));
    // Ctrl-X empties the name field. It is sent again after the refusal, because the dialog keeps
    // the rejected name.
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    ASSERT_TRUE(run.tmux.send_text("copy.rvl"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "File Name may not contain an extension"));
    ASSERT_TRUE(run.tmux.send_keys({"Enter", "C-x"}));
    ASSERT_TRUE(run.tmux.send_text("copy"));
    ASSERT_TRUE(run.tmux.send_keys({"F1"}));
    ASSERT_TRUE(run.tmux.wait_until(
        [&](const std::string &s) {
            // COPY sorts between CAR12 and LATE, so LATE moving from cell 1 to cell 2 shows that
            // the new file is listed.
            return s.find("Read Radio into File") == std::string::npos && run.cell(2) == "LATE    ";
        },
        RUN_MS))
        << run.tmux.last_screen();
    EXPECT_EQ(run.cell(1), "COPY    ") << "the list shows the new file";
    const Bytes copy = read_bytes(run.work / "COPY.RVL");
    ASSERT_EQ(copy.size(), size_t(PERSONALITY_SIZE));
    Personality back;
    std::memcpy(&back, copy.data(), sizeof back);
    RadioImage again{};
    // Compared as radio images, not as files: what counts is that the personality read back builds
    // the same contents as the one programmed.
    ASSERT_EQ(build_radio_image(back, again, built), IMAGE_BUILD_OK) << built.text;
    EXPECT_EQ(0, std::memcmp(again.bytes, image.bytes, RADIO_IMAGE_SIZE)) << "the programmed personality back";

    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(LaunchersTmux, ChildThatEndsBadlyOrCannotStart)
{
    // Takes the writer's place. No reader is installed, so the Read step further down meets a
    // program that is not there.
    child_stubs::install_probe(run.prog.string(), "radwrite");
    write_bytes(run.work / "CAR12.RVL", Bytes(PERSONALITY_SIZE, 0));
    // The probe is told to disturb the terminal and to end by signal 9, so it cannot put anything
    // right itself.
    ASSERT_NO_FATAL_FAILURE(run.start({{"CHILD_PROBE_LOG", (run.root / "log.txt").string()},
                                       {"CHILD_PROBE_MESS", "1"},
                                       {"CHILD_PROBE_SIGNAL", "9"}}));
    // Screen and modes are taken before the dialog opens; both must be found again after the
    // child's death.
    const std::string before = run.tmux.capture();
    const std::string modes = pane_modes();
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, "Program Radio"));
    ASSERT_TRUE(run.tmux.send_keys({"C-x"}));
    // The test writes no CAR13.RVL: the launcher hands over the edited path without asking for the
    // file to exist.
    ASSERT_TRUE(run.tmux.send_text("car13"));
    ASSERT_TRUE(run.tmux.send_keys({"F1"}));
    ASSERT_TRUE(run.tmux.wait_until([&](const std::string &s) { return s == before; }, RUN_MS))
        << "the screen as before the child\n"
        << run.tmux.last_screen();
    EXPECT_EQ(pane_modes(), modes) << "the editor's terminal modes";
    // Searches for the leading lines only, leaving the rest of the log, such as the working
    // directory, open.
    EXPECT_NE(test_files::read_text(run.root / "log.txt")
                  .find("argc=2\nargv[0]=\nargv[1]=" + (run.work / "CAR13.RVL").string() + "\n"),
              std::string::npos)
        << "the name as edited";
    // Keys still reach the editor as before.
    ASSERT_NO_FATAL_FAILURE(run.press({"F6"}, "Read Radio into File"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Cannot execute read, No such file or directory."));
    ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("Cannot execute read")) << run.tmux.last_screen();
    EXPECT_NE(run.tmux.capture().find("Read Radio into File"), std::string::npos) << "the dialog stays";
    ASSERT_TRUE(run.tmux.send_keys({"F2"}));
    ASSERT_TRUE(run.tmux.wait_for_absent("Read Radio into File")) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

// SIGTERM or SIGHUP to the editor while the writer runs (the radio silent: during
// the handshake, or with the writer's error box up) ends the writer too, and the
// shell gets its screen and terminal modes back.
TEST_F(LaunchersTmux, EndingTheEditorEndsTheChildItRuns)
{
    struct Case {
        int sig;
        const char *shown;  // what the writer shows when the signal comes
    };
    // SIGTERM comes with the writer's error box up, SIGHUP while it is still trying the handshake.
    for (const Case &c : {Case{SIGTERM, "Error - Check Connections"}, Case{SIGHUP, "Beginning radio handshake"}}) {
        SCOPED_TRACE(c.shown);
        // The signal ends the editor, so each case has its own editor, radio and shell.
        EditorRun editor;
        SimRadioOptions opt;
        // With no answer from the radio the writer cannot finish, and is sure to be running when
        // the signal comes.
        opt.silent = true;
        SimRadio radio(opt);
        ASSERT_TRUE(radio.ok()) << radio.why();
        program_run::copy_program("radwrite", editor.prog.string());
        write_bytes(editor.work / "CAR12.RVL", bytes_of(samples::worked_personality()));
        write_bytes(editor.setup_file(), FIRST_SETUP);
        ASSERT_NO_FATAL_FAILURE(editor.start({{"RADKIT_COM1", radio.slave_path()}, {"RADKIT_SERIAL_PACE", "0"}}));
        ASSERT_NO_FATAL_FAILURE(editor.press({"F5"}, "Program Radio"));
        ASSERT_TRUE(editor.tmux.send_keys({"F1"}));
        ASSERT_TRUE(editor.tmux.wait_for_text(c.shown, RUN_MS)) << editor.tmux.last_screen();
        // The shell's child is the editor, and the editor's child is the writer.
        const int radprog = editor.tmux.pane_child();
        const int radwrite = TmuxSession::child_of(radprog);
        // Must hold before the kill calls below: a process number of 0 or less would address a
        // whole group of processes.
        ASSERT_GT(radwrite, 0);
        ASSERT_EQ(kill(radprog, c.sig), 0);
        // The shell reports 128 plus the signal number, so 143 for SIGTERM and 129 for SIGHUP.
        ASSERT_NO_FATAL_FAILURE(editor.expect_shell_back(std::to_string(128 + c.sig), strsignal(c.sig)));
        // Signal 0 delivers nothing and merely asks whether the process exists. A dead child
        // nobody has waited for still counts as existing, so ESRCH means that it was reaped too.
        const bool gone = kill(radwrite, 0) != 0 && errno == ESRCH;
        EXPECT_TRUE(gone) << "radwrite ended with the editor";
        // Keeps a surviving writer from running on after the test has failed.
        if (!gone) kill(radwrite, SIGKILL);
    }
}

}  // namespace

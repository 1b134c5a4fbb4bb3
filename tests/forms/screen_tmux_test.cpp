// The screen layer in a real terminal: the probe program under tmux at 80 x 25.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/tmux_session.h"
#include "tools/support/temp_dir.h"

namespace {

using test_files::read_text;

// Runs the probe (with args) from a shell that records the terminal modes
// before and after it, prints its exit status and stays (a dead pane's screen
// is not the shell's screen).
std::string probe_script(const TmuxSession &tmux, const std::string &args)
{
    const std::string &dir = tmux.directory();
    // The order matters: the status has to be printed straight after the probe, before another
    // command replaces it, and the modes are saved last. Only standard output goes to a file, so
    // the probe's error messages remain visible in the pane.
    return "printf 'shell before\\n'; stty -a >" + TmuxSession::quote(dir + "/before.txt") + "; " +
           TmuxSession::quote(SCREEN_PROBE_EXE) + " " + args + " >" + TmuxSession::quote(dir + "/out.txt") +
           "; echo status=$?; stty -a >" + TmuxSession::quote(dir + "/after.txt") + "; exec sleep 600";
}

// Checks the three things a finished probe owes the shell: its exit status, the earlier screen
// contents and the terminal modes. A failed ASSERT here returns from this helper only, so callers
// use it as their last step or go on to checks that can stand alone.
void expect_shell_back(TmuxSession &tmux, const std::string &status)
{
    ASSERT_TRUE(tmux.wait_for_text("status=" + status)) << tmux.last_screen();
    // The status line appears before stty has run, and the redirection creates the file empty, so
    // the wait is for contents and not for the file.
    ASSERT_TRUE(
        tmux.wait_until([&](const std::string &) { return !read_text(tmux.directory() + "/after.txt").empty(); }));
    std::string screen = tmux.capture();
    EXPECT_EQ(tmux.row(0), "shell before") << "the shell's lines where it wrote them\n" << screen;
    EXPECT_EQ(screen.find("Probe Works"), std::string::npos) << "the shell's screen is back\n" << screen;
    std::string before = read_text(tmux.directory() + "/before.txt");
    // Without this, two empty files would compare equal and pass as restored modes.
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(read_text(tmux.directory() + "/after.txt"), before) << "terminal modes restored";
}

// The parameter is the terminal type the probe runs under. Missing tmux fails the test and does
// not skip it.
class ScreenTmux : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed"; }
};

// Keys by tmux name and the code the probe must report for each; a swallowed
// key gives nothing, so the next key has the next number.
constexpr int SWALLOWED = 1000;

struct KeyCase {
    const char *key;
    int code;
};

// Several keys share a code: Escape and F10 both give -40, Shift-Tab and Ctrl-O both -75, Enter
// and Ctrl-J both 30. M-x stands directly before "a", so "a" must be reported as key 17; if M-x
// gave a key of its own, the number would be off.
const KeyCase KEYS[] = {
    {"F1", -70},   {"F2", -69},     {"F3", -68},      {"F4", -67},     {"F5", -66},        {"F6", -65},
    {"F7", -64},   {"F8", -63},     {"F9", -37},      {"F10", -40},    {"S-F9", -30},      {"Up", -91},
    {"Down", -89}, {"Left", -95},   {"Right", -93},   {"Escape", -40}, {"M-x", SWALLOWED}, {"a", 'a'},
    {"Home", -82}, {"End", -81},    {"PPage", -79},   {"NPage", -78},  {"IC", -87},        {"DC", -85},
    {"BTab", -75}, {"C-Left", -94}, {"C-Right", -92}, {"C-End", 0},    {"C-e", -38},       {"C-o", -75},
    {"C-x", -83},  {"BSpace", -86}, {"Enter", 30},    {"C-j", 30},     {"+", '+'},
};

// Runs one session from start to end: the first screen row by row, each key in KEYS, the quit
// question answered both ways, then the return to the shell.
TEST_P(ScreenTmux, LayoutKeysAndTheShellScreenBack)
{
    TmuxSession tmux;
    tmux.terminal_type = GetParam();
    ASSERT_TRUE(tmux.start(probe_script(tmux, "")));
    ASSERT_TRUE(tmux.wait_for_text("Probe ready.")) << tmux.last_screen();

    std::vector<std::string> rows = tmux.rows();
    ASSERT_EQ(rows.size(), 25u);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix.
    EXPECT_EQ(rows[0].rfind("┌─ Probe Works ─", 0), 0u) << rows[0];
    EXPECT_EQ(rows[2], "││   Probe                        Screen Probe                         "
                       "L0-A   ││");
    EXPECT_EQ(rows[4].rfind("└───", 0), 0u);
    // The line character takes three bytes in UTF-8, so the string constructor that repeats a
    // single char cannot build the frame and a loop joins 59 copies.
    EXPECT_EQ(
        rows[10], "          ┌" + [] {
            std::string line;
            for (int i = 0; i < 59; ++i) line += "─";
            return line;
        }() + "┐");
    EXPECT_EQ(rows[12], "          │                       Probe ready.                        │");
    EXPECT_EQ(rows[13], "          │                        Second line                        │");
    EXPECT_EQ(rows[15], "          │                     Please Stand By.                      │");
    EXPECT_EQ(rows[22], "   F1      F2      F3      F4      F5      F6      F7      F8      F9  "
                        "    F10");
    EXPECT_EQ(rows[23], "  Yes      No                     Four                            Help  "
                        "  Exit");
    EXPECT_EQ(rows[24], "               Press F9 for field help, Shift F9 for window help");
    // This reading keeps the colour sequences, in which 46 is a cyan background and 41 a red one.
    std::vector<std::string> coloured = tmux.rows(true);
    EXPECT_NE(coloured[22].find("46m  F1  "), std::string::npos) << "caps black on cyan";
    EXPECT_NE(coloured[10].find("41m┌"), std::string::npos) << "box frame on red";

    int count = 0;
    for (const KeyCase &c : KEYS) {
        ASSERT_TRUE(tmux.send_keys({c.key}));
        if (c.code == SWALLOWED) continue;
        // The closing space ends the number, so a report of 97 cannot pass for an expected 9. The
        // running number keeps an older line with the same code from matching.
        std::string want = "Key " + std::to_string(++count) + ": " + std::to_string(c.code) + " ";
        ASSERT_TRUE(tmux.wait_for_text(want)) << c.key << "\n" << tmux.last_screen();
    }

    // The quit question stays on screen while it waits; N goes on.
    tmux.send_keys({"q"});
    ASSERT_TRUE(tmux.wait_for_text("Please enter choice.")) << tmux.last_screen();
    // The x is no answer and must leave the question standing; the n then closes it.
    tmux.send_keys({"x", "n"});
    ASSERT_TRUE(tmux.wait_for_absent("Please enter choice.")) << tmux.last_screen();
    // The refused q was itself reported as a key. KEYS gives 34 reports, so that q is number 35
    // and the next one 36; the answers x, n and y are not counted.
    count += 1;
    tmux.send_keys({"q"});
    ASSERT_TRUE(tmux.wait_for_text("Key " + std::to_string(++count) + ": 113"));
    tmux.send_keys({"y"});
    expect_shell_back(tmux, "0");
    // Standard output was redirected: it holds the program's output and nothing else.
    EXPECT_EQ(read_text(tmux.directory() + "/out.txt"), "Probe ended after " + std::to_string(count) + " keys.\n");
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenTmux, ::testing::Values("screen", "tmux-256color", "xterm-256color"));

// Every key of the numeric keypad types what its cap says, with the keypad in
// application mode (as the screen sets it) and in numeric mode.
class KeypadTmux : public ::testing::TestWithParam<std::tuple<const char *, bool>> {
protected:
    void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed"; }
};

// The plain "a" at the end must come as key 17. Bytes left over from a keypad sequence would show
// up as extra keys and shift its number.
const KeyCase KEYPAD_KEYS[] = {
    {"KP0", '0'}, {"KP1", '1'}, {"KP2", '2'}, {"KP3", '3'},    {"KP4", '4'}, {"KP5", '5'},
    {"KP6", '6'}, {"KP7", '7'}, {"KP8", '8'}, {"KP9", '9'},    {"KP.", '.'}, {"KP+", '+'},
    {"KP-", '-'}, {"KP*", '*'}, {"KP/", '/'}, {"KPEnter", 30}, {"a", 'a'},
};

// The expected codes are the same in both modes, although the terminal sends different bytes for
// the keypad in each.
TEST_P(KeypadTmux, KeysTypeTheirCaps)
{
    const auto [terminal, numeric] = GetParam();
    TmuxSession tmux;
    tmux.terminal_type = terminal;
    ASSERT_TRUE(tmux.start(probe_script(tmux, numeric ? "--numeric-keypad" : "")));
    ASSERT_TRUE(tmux.wait_for_text("Probe ready.")) << tmux.last_screen();
    int count = 0;
    for (const KeyCase &c : KEYPAD_KEYS) {
        ASSERT_TRUE(tmux.send_keys({c.key}));
        std::string want = "Key " + std::to_string(++count) + ": " + std::to_string(c.code) + " ";
        ASSERT_TRUE(tmux.wait_for_text(want)) << c.key << "\n" << tmux.last_screen();
    }
    tmux.send_keys({"q", "y"});
    expect_shell_back(tmux, "0");
}

// Three terminals with both keypad modes make six runs.
INSTANTIATE_TEST_SUITE_P(Terminals, KeypadTmux,
                         ::testing::Combine(::testing::Values("screen", "tmux-256color", "xterm-256color"),
                                            ::testing::Bool()),
                         [](const auto &info) {
                             std::string name = std::get<0>(info.param);
                             // Test names may hold only letters, digits and underscores, so
                             // "tmux-256color" becomes "tmux_256color" before the mode is added.
                             for (char &c : name)
                                 if (c == '-') c = '_';
                             return name + (std::get<1>(info.param) ? "_numeric" : "_application");
                         });

class ScreenTmuxEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed"; }
};

// In monochrome the key caps are told apart by reverse video, sequence 7, in place of a background
// colour. F1 then ends the probe through its fatal exit with status 7.
TEST_F(ScreenTmuxEnd, MonochromeAndTheFatalExit)
{
    TmuxSession tmux;
    ASSERT_TRUE(tmux.start(probe_script(tmux, "--fatal"), {{"RADKIT_MONO", "1"}}));
    ASSERT_TRUE(tmux.wait_for_text("Probe ready.")) << tmux.last_screen();
    std::vector<std::string> coloured = tmux.rows(true);
    EXPECT_NE(coloured[22].find("7m  F1  "), std::string::npos) << coloured[22];
    EXPECT_EQ(coloured[22].find("46m"), std::string::npos) << "no colours in monochrome";
    tmux.send_keys({"F1"});
    expect_shell_back(tmux, "7");
    // Standard output went to a file, so finding the message in the pane shows that it was written
    // to the terminal, after the shell's screen had come back.
    EXPECT_NE(tmux.capture().find("Probe ended through the fatal exit."), std::string::npos);
}

TEST_F(ScreenTmuxEnd, SignalsGiveTheTerminalBack)
{
    // Each signal ends its probe, so each needs a session of its own.
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        TmuxSession tmux;
        ASSERT_TRUE(tmux.start(probe_script(tmux, "")));
        ASSERT_TRUE(tmux.wait_for_text("Probe ready.")) << tmux.last_screen();
        int pid = tmux.pane_child();
        // kill() takes 0 or a negative number as a whole group of processes, which could include
        // the test itself.
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, sig), 0);
        // The shell reports 128 plus the signal number for such an end: 143 for SIGTERM, 129 for
        // SIGHUP and 130 for SIGINT.
        expect_shell_back(tmux, std::to_string(128 + sig));
    }
}

// At 70 by 20 the probe must stop with status 2 and a message that names both the needed and the
// actual size, leaving the terminal modes as they were.
TEST_F(ScreenTmuxEnd, TooSmallTerminalIsRefusedCleanly)
{
    TmuxSession tmux;
    ASSERT_TRUE(tmux.start(probe_script(tmux, ""), {}, 70, 20));
    ASSERT_TRUE(tmux.wait_for_text("status=2")) << tmux.last_screen();
    EXPECT_NE(tmux.capture().find("at least 80 columns by 25 rows; it has 70 by 20"), std::string::npos)
        << tmux.last_screen();
    ASSERT_TRUE(
        tmux.wait_until([&](const std::string &) { return !read_text(tmux.directory() + "/after.txt").empty(); }));
    EXPECT_EQ(read_text(tmux.directory() + "/after.txt"), read_text(tmux.directory() + "/before.txt"));
}

// A child started on the screen shows its box over the parent's screen; when it
// ends the parent's screen is back as it was and the parent reads keys again.
TEST_F(ScreenTmuxEnd, ChildDrawsOverTheParentsScreen)
{
    TmuxSession tmux;
    ASSERT_TRUE(tmux.start(probe_script(tmux, "--parent")));
    ASSERT_TRUE(tmux.wait_for_text("Probe ready.")) << tmux.last_screen();
    // Gives the parent a report to show before the child starts, so the picture taken below is of
    // a screen in use.
    tmux.send_keys({"F2"});
    ASSERT_TRUE(tmux.wait_for_text("Key 1: -69")) << tmux.last_screen();
    std::vector<std::string> parent = tmux.rows();

    // The parent counts this c as its key 2 and starts the child on it.
    tmux.send_keys({"c"});
    ASSERT_TRUE(tmux.wait_for_text("Child over the parent.")) << tmux.last_screen();
    std::vector<std::string> with_child = tmux.rows();
    // Rows 0 and 22 lie outside the child's box, so they must look the same with the child on
    // screen.
    EXPECT_EQ(with_child[0], parent[0]) << "title bar under the child's box";
    EXPECT_EQ(with_child[22], parent[22]);
    EXPECT_NE(with_child[7].find("Mode: --parent"), std::string::npos) << with_child[7];

    // This key goes to the child and closes its box. The parent does not count it.
    tmux.send_keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("Child status 0")) << tmux.last_screen();
    std::vector<std::string> after = tmux.rows();
    EXPECT_EQ(after[0], parent[0]);
    EXPECT_EQ(after[22], parent[22]);
    EXPECT_EQ(tmux.capture().find("Child over the parent."), std::string::npos);
    tmux.send_keys({"F3"});
    // Number 3 follows from F2 and c being 1 and 2. It shows that the parent reads keys again and
    // that the child's Enter did not reach it.
    ASSERT_TRUE(tmux.wait_for_text("Key 3: -68")) << tmux.last_screen();
    tmux.send_keys({"q", "y"});
    expect_shell_back(tmux, "0");
}

}  // namespace

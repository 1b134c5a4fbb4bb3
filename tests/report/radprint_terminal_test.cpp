// radprint in a real terminal: its messages wait for a key, its report shows once the screen is given back.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/tmux_session.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

namespace {

const std::string RADPRINT = std::string(RADKIT_BIN_DIR) + "/radprint";

// The command line of radprint on p, written as SHOP.RVL in the session's directory.
std::string radprint_on(const TmuxSession &tmux, const Personality &p)
{
    std::string path = tmux.directory() + "/SHOP.RVL";
    test_files::write_bytes(path, &p, sizeof p);
    return TmuxSession::quote(RADPRINT) + " " + TmuxSession::quote(path);
}

}  // namespace

TEST(RadprintTerminal, MessageWaitsForAKeyThenStatusIsZero)
{
    if (!TmuxSession::available()) GTEST_SKIP() << "no tmux";
    TmuxSession tmux;
    ASSERT_TRUE(tmux.start(TmuxSession::quote(RADPRINT) + " " + TmuxSession::quote(tmux.directory() + "/NONE.RVL")));
    ASSERT_TRUE(tmux.wait_for_text("Invalid file name.")) << tmux.last_screen();
    EXPECT_TRUE(tmux.wait_for_text("Press enter to continue.")) << tmux.last_screen();
    EXPECT_EQ(tmux.wait_for_exit(300), -1);  // still waiting for the key
    ASSERT_TRUE(tmux.send_keys({"Enter"}));
    EXPECT_EQ(tmux.wait_for_exit(), 0);
}

TEST(RadprintTerminal, ReportOnTheTerminalStaysAfterTheScreenEnds)
{
    if (!TmuxSession::available()) GTEST_SKIP() << "no tmux";
    TmuxSession tmux;
    ASSERT_TRUE(tmux.start(radprint_on(tmux, samples::shop_personality())));
    EXPECT_EQ(tmux.wait_for_exit(), 1);
    EXPECT_TRUE(tmux.wait_for_text("     Individual Decode Answer Star  No")) << tmux.last_screen();
}

// Bytes of the records reach the terminal only as printable text: an escape
// sequence in the user text (one that would retitle the window) shows as '?', on
// standard output and on the terminal named as the report file alike.
TEST(RadprintTerminal, ControlBytesOfTheRecordsShowAsQuestionMarks)
{
    if (!TmuxSession::available()) GTEST_SKIP() << "no tmux";
    TmuxSession tmux;
    Personality p = samples::shop_personality();
    std::snprintf(p.user_text[0], sizeof p.user_text[0], "%s", "A\x1b]2;RETITLED\x07Z");
    const std::string run = radprint_on(tmux, p);
    ASSERT_TRUE(tmux.start(run + "; " + run + " \"$(tty)\""));
    EXPECT_EQ(tmux.wait_for_exit(), 1);
    std::string history;
    ASSERT_TRUE(tmux.tmux({"capture-pane", "-p", "-S", "-", "-t", "main"}, &history));
    const std::string shown = "               A?]2;RETITLED?Z\n";
    size_t count = 0;
    for (size_t at = history.find(shown); at != std::string::npos; at = history.find(shown, at + 1)) ++count;
    EXPECT_EQ(count, 2u) << history;
}

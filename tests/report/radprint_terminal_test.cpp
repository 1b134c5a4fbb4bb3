// radprint in a real terminal: its messages wait for a key, its report shows once the screen is given back.

#include <gtest/gtest.h>

#include <string>

#include "tests/report/report_personalities.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

const std::string RADPRINT = std::string(RADKIT_BIN_DIR) + "/radprint";

} // namespace

TEST(RadprintTerminal, MessageWaitsForAKeyThenStatusIsZero)
{
    if (!TmuxSession::available())
        GTEST_SKIP() << "no tmux";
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
    if (!TmuxSession::available())
        GTEST_SKIP() << "no tmux";
    TmuxSession tmux;
    std::string path = tmux.directory() + "/SHOP.RVL";
    Personality p = make_shop_personality();
    test_files::write_bytes(path, &p, sizeof p);
    ASSERT_TRUE(tmux.start(TmuxSession::quote(RADPRINT) + " " + TmuxSession::quote(path)));
    EXPECT_EQ(tmux.wait_for_exit(), 1);
    EXPECT_TRUE(tmux.wait_for_text("     Individual Decode Answer Star  No")) << tmux.last_screen();
}

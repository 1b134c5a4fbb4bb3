// The tmux helper on commands that end: the exit status once tmux has it, and the
// screen the command left, row for row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tmux_session.h"

namespace {

struct EndCase {
    const char *command;
    int status;
};

TEST(TmuxSessionEnd, StatusAndTheScreenLeftAsItWas)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
    const EndCase cases[] = {
        {"printf 'first\\nsecond\\n'", 0},
        {"printf 'first\\nsecond\\n'; exit 3", 3},
        // A program ended by a signal (its shell's notice of it left out).
        {"printf 'first\\nsecond\\n'; { sh -c 'kill -TERM $$'; } 2>/dev/null", 128 + 15},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.command);
        // A few runs each: a pane that closes at once has lost its last output or the
        // status in some runs.
        for (int run = 0; run < 3; ++run) {
            TmuxSession tmux;
            ASSERT_TRUE(tmux.start(c.command));
            EXPECT_EQ(tmux.wait_for_exit(), c.status);
            std::vector<std::string> screen = {"first", "second"};
            screen.resize(25);
            EXPECT_EQ(tmux.rows(), screen) << "nothing written or scrolled after the end";
        }
    }
}

}  // namespace

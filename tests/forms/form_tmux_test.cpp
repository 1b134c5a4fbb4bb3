// The form engine in a real terminal: the form probe under tmux at 80 x 25.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_session.h"
#include "tools/support/temp_dir.h"

namespace {

class FormTmux : public ::testing::Test {
protected:
    TmuxSession tmux;

    void SetUp() override
    {
        ASSERT_TRUE(TmuxSession::available()) << "tmux is needed";
        std::string command = TmuxSession::quote(FORM_PROBE_EXE) + " " +
                              TmuxSession::quote(std::string(RADKIT_FIXTURE_DIR) + "/help") + " >" +
                              TmuxSession::quote(tmux.directory() + "/out.txt");
        ASSERT_TRUE(tmux.start(command));
        ASSERT_TRUE(tmux.wait_for_text("Name:")) << tmux.last_screen();
    }

    void keys(std::initializer_list<std::string> names) { ASSERT_TRUE(tmux.send_keys(names)); }

    void wait_for(const std::string &text)
    {
        ASSERT_TRUE(tmux.wait_for_text(text)) << "waiting for " << text << "\n" << tmux.last_screen();
    }

    // Waits until the screen, attributes included, is exactly screen again.
    void wait_for_screen(const std::string &screen)
    {
        EXPECT_TRUE(tmux.wait_until([&](const std::string &) { return tmux.capture(true) == screen; }))
            << "the screen as before\n"
            << tmux.capture();
    }

    // Dismisses the message box with text and waits for it to go.
    void dismiss(const std::string &text)
    {
        wait_for(text);
        keys({"Enter"});
        ASSERT_TRUE(tmux.wait_for_absent(text)) << tmux.last_screen();
    }
};

TEST_F(FormTmux, TypingMovingRefusalsAndHelp)
{
    // Title and key bar around the form; the window's bottom frame on row 21.
    EXPECT_NE(tmux.row(2).find("FORM PROBE"), std::string::npos);
    EXPECT_TRUE(tmux.row(21).starts_with("╚")) << tmux.row(21);
    EXPECT_NE(tmux.row(22).find("F10"), std::string::npos);
    EXPECT_NE(tmux.row(23).find(" Exit"), std::string::npos);

    // The name is folded to upper case; a refused name keeps the cursor in the field.
    ASSERT_TRUE(tmux.send_text("bad"));
    wait_for("Name:    BAD");
    wait_for("Enter a name of up to 8 letters");
    keys({"Enter"});
    dismiss("Name refused.");
    keys({"C-x"});
    ASSERT_TRUE(tmux.send_text("abc"));
    wait_for("Name:    ABC");
    keys({"Enter"});

    // Letters do not go into a number; a value out of range is refused.
    wait_for("Enter a level from 1 to 100");
    ASSERT_TRUE(tmux.send_text("5x00"));
    wait_for("Level:   500");
    keys({"Enter"});
    dismiss("Out of range.");
    keys({"C-x"});
    ASSERT_TRUE(tmux.send_text("12.5"));
    keys({"Enter"});

    // The choice toggles with Tab.
    wait_for("Press TAB to toggle, F9 for help");
    EXPECT_NE(tmux.row(10).find("Loud:    No "), std::string::npos) << tmux.row(10);
    keys({"Tab"});
    wait_for("Loud:    Yes");

    // F9 on a field without help: the window's help over the full width, then
    // the screen exactly as it was.
    std::string before = tmux.capture(true);
    keys({"F9"});
    wait_for("This window is a small form for testing the form engine.");
    EXPECT_TRUE(tmux.row(8).starts_with("║ This window")) << tmux.row(8);
    EXPECT_NE(tmux.row(20).find("Active: [F10-Back]"), std::string::npos);
    EXPECT_NE(tmux.row(23).find(" Back"), std::string::npos);
    keys({"F10"});
    wait_for_screen(before);

    // Up twice to the name; F9 shows its own help in the narrow window.
    keys({"Up", "Up"});
    wait_for("Enter a name of up to 8 letters");
    before = tmux.capture(true);
    keys({"F9"});
    wait_for("Letters are shown in upper case.");
    EXPECT_NE(tmux.row(9).find("║ Letters are shown"), std::string::npos) << tmux.row(9);
    keys({"PageDown"});
    dismiss("Cannot page down");
    keys({"Escape"});
    wait_for_screen(before);

    // Shift-F9 gives the window's help on any field.
    keys({"S-F9"});
    wait_for("This window is a small form");
    keys({"Escape"});
    wait_for_screen(before);

    // F10 leaves the form; the program reports the bound values.
    keys({"F10"});
    EXPECT_EQ(tmux.wait_for_exit(), 0);
    EXPECT_EQ(test_files::read_text(tmux.directory() + "/out.txt"), "name=ABC level=12.5 flag=1\n");
}

}  // namespace

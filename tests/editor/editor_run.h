#pragma once
// radprog in a real terminal for the editor's tests: one run with its own program
// directory (a copy of radprog and its help), working directory and drive C, on
// the shared tmux session helper.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "tests/support/tmux_session.h"
#include "tools/support/program_run.h"
#include "tools/support/temp_dir.h"

namespace fs = std::filesystem;

inline const std::string LIST_HINT = "Use the cursor keys to select personality.";
inline const std::string EXIT_QUESTION = "Exit program. Press 'Y' to exit, 'N' to continue.";
inline const std::string AREA_PROMPT = "Enter the area name.";
inline const std::string PRESS_ENTER = "Press enter to continue.";
inline const std::string OVERWRITE = "File exists. Press 'Y' to overwrite, 'N' to quit.";

inline const std::string MAIN_LABELS = " Setup   Change  Utilty   New    Progrm   Read                    Help    Exit";
inline const std::string UTILITY_LABELS =
    "  Port            Dir            Delete  Print    Ext             Help    Back";

// The characters of a captured row at columns column..column+length-1; a
// character outside ASCII (a frame line) reads as '#'.
inline std::string text_at(const std::string &row, int column, int length)
{
    std::string out;
    int col = 0;
    for (size_t i = 0; i < row.size() && col < column + length;) {
        unsigned char c = row[i];
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (col >= column) out += c < 0x80 ? char(c) : '#';
        i += n;
        ++col;
    }
    out.resize(size_t(length), ' ');
    return out;
}

// Screen row and column of list cell k (0..69).
inline int cell_row(int k) { return 9 + k / 7; }
inline int cell_column(int k) { return 3 + 11 * (k % 7); }

// One run of radprog in tmux with its own program directory (a copy of radprog
// and its help), working directory and drive C.
class EditorRun {
public:
    TmuxSession tmux;
    fs::path root, prog, work, drive_c;
    std::string limits;  // ulimit options for radprog alone, e.g. "-f 0"

    // below: a path under the session's directory for the program and working
    // directories (a long one, say).
    explicit EditorRun(const fs::path &below = {})
    {
        root = tmux.directory();
        prog = root / below / "prog";
        work = root / below / "work";
        drive_c = root / "drive_c";
        for (const fs::path &dir : {prog, work, drive_c}) fs::create_directories(dir);
        program_run::copy_program("radprog", prog);
    }

    fs::path setup_file() const { return prog / "T4471.OVR"; }

    // Starts radprog in work from a shell that records the terminal modes before
    // and after it; returns when the list is shown.
    void start(std::vector<std::pair<std::string, std::string>> env = {})
    {
        auto q = [](const fs::path &p) { return TmuxSession::quote(p.string()); };
        std::string program = q(prog / "radprog");
        if (!limits.empty()) program = "(ulimit " + limits + " && exec " + program + ")";
        std::string command = "printf 'shell before\\n'; stty -a >" + q(root / "before.txt") + "; cd " + q(work) +
                              " && " + program + "; echo status=$?; stty -a >" + q(root / "after.tmp") + " && mv " +
                              q(root / "after.tmp") + " " + q(root / "after.txt");
        env.emplace_back("RADKIT_DRIVE_C", drive_c.string());
        ASSERT_TRUE(tmux.start(command, env));
        ASSERT_TRUE(tmux.wait_for_text(LIST_HINT)) << tmux.last_screen();
    }

    std::vector<std::string> rows() { return tmux.rows(); }
    std::string at(int row, int column, int length) { return text_at(tmux.row(row), column, length); }
    std::string cell(int k) { return at(cell_row(k), cell_column(k), 8); }

    // Sends keys, then waits for text.
    void press(const std::vector<std::string> &keys, const std::string &text)
    {
        ASSERT_TRUE(tmux.send_keys(keys));
        ASSERT_TRUE(tmux.wait_for_text(text)) << "after " << keys.back() << "\n" << tmux.last_screen();
    }

    // Sends keys that raise a message, waits for it, then Enter on it.
    void expect_message(const std::vector<std::string> &keys, const std::string &message)
    {
        ASSERT_NO_FATAL_FAILURE(press(keys, message));
        ASSERT_NO_FATAL_FAILURE(dismiss_message());
    }
    // Enter on the message shown ("Press enter to continue."), and waits until it is gone.
    void dismiss_message()
    {
        ASSERT_TRUE(tmux.send_keys({"Enter"}));
        ASSERT_TRUE(tmux.wait_for_absent("Press enter to continue.")) << tmux.last_screen();
    }

    // With a pool's Delete question up for file: N keeps the file and the dialog, F1
    // asks again, Y deletes it; the dialog then goes and the list, refilled, shows
    // first_cell first (the question's box covers the dialog at once, so the refill
    // is what shows the deletion done).
    void answer_delete_no_then_yes(const fs::path &file, const std::string &dialog, const std::string &first_cell)
    {
        const std::string question = "Press 'Y' to Delete, 'N' to quit.";
        ASSERT_TRUE(tmux.wait_for_text(question)) << tmux.last_screen();
        ASSERT_TRUE(tmux.send_keys({"n"}));
        ASSERT_TRUE(tmux.wait_for_absent("Press 'Y' to Delete")) << tmux.last_screen();
        EXPECT_TRUE(fs::exists(file));
        ASSERT_NO_FATAL_FAILURE(press({"F1"}, question));
        ASSERT_TRUE(tmux.send_keys({"y"}));
        ASSERT_TRUE(tmux.wait_until([&](const std::string &) { return cell(0) == first_cell; })) << tmux.last_screen();
        ASSERT_TRUE(tmux.wait_for_absent(dialog)) << tmux.last_screen();
        EXPECT_FALSE(fs::exists(file));
    }

    // The pool directory of drive C, made.
    fs::path make_pool()
    {
        fs::path pool = drive_c / "QZ" / "POOL";
        fs::create_directories(pool);
        return pool;
    }

    // Waits until the terminal's cursor stands at (column, row).
    bool cursor_at(int column, int row)
    {
        int64_t deadline = clock_now_milliseconds() + 5000;
        std::string want = std::to_string(column) + "," + std::to_string(row) + "\n", got;
        while (clock_now_milliseconds() < deadline) {
            if (tmux.tmux({"display-message", "-p", "-t", "main", "#{cursor_x},#{cursor_y}"}, &got) && got == want)
                return true;
            clock_sleep_milliseconds(20);
        }
        ADD_FAILURE() << "cursor at " << got << " not at " << want;
        return false;
    }

    // The title bar's screen name and level tag.
    void expect_title(const std::string &name, const std::string &tag)
    {
        EXPECT_EQ(at(2, 5, int(name.size()) + 1), name + " ") << tmux.capture();
        EXPECT_EQ(at(2, 75 - int(tag.size()), int(tag.size())), tag);
        EXPECT_EQ(at(2, 24, 32), "RVL-4471 Radio Programming (3.0)");
    }

    // Started, then F4 New on the main menu: the area screen of a new personality.
    void start_new()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(press({"F4"}, AREA_PROMPT));
    }

    // From the area screen out of the personality without saving, then the program ends.
    void leave_unsaved()
    {
        ASSERT_NO_FATAL_FAILURE(press({"F10"}, "Save Personality"));
        ASSERT_NO_FATAL_FAILURE(press({"F2"}, LIST_HINT));
        ASSERT_NO_FATAL_FAILURE(exit_program());
    }

    // F10, Y: the program ends with status 0 and the shell's screen and modes are back.
    void exit_program()
    {
        press({"F10"}, EXIT_QUESTION);
        ASSERT_TRUE(tmux.send_keys({"y"}));
        ASSERT_NO_FATAL_FAILURE(expect_shell_back("0"));
    }

    // The program has ended with status, and the shell's screen and modes are back.
    // signal_note: the shell's note of the signal that ended the program ("Terminated"),
    // which may stand on the rows before the status.
    void expect_shell_back(const std::string &status = "0", const std::string &signal_note = "")
    {
        ASSERT_TRUE(tmux.wait_for_text("status=" + status)) << tmux.last_screen();
        // The shell's screen exactly: its lines where it wrote them, nothing of radprog's.
        std::vector<std::string> shell = {"shell before", "status=" + status};
        shell.resize(25);
        std::vector<std::string> screen = tmux.rows();
        if (!signal_note.empty()) {
            auto at = std::find(screen.begin(), screen.end(), "status=" + status);
            std::string note;
            for (auto row = screen.begin() + 1; row < at; ++row) note += *row;
            EXPECT_NE(note.find(signal_note), std::string::npos) << note;
            screen.erase(screen.begin() + 1, at);
            screen.resize(25);
        }
        EXPECT_EQ(screen, shell);
        int64_t deadline = clock_now_milliseconds() + 5000;
        while (!fs::exists(root / "after.txt") && clock_now_milliseconds() < deadline) clock_sleep_milliseconds(20);
        EXPECT_FALSE(test_files::read_text(root / "before.txt").empty());
        EXPECT_EQ(test_files::read_text(root / "after.txt"), test_files::read_text(root / "before.txt"))
            << "terminal modes";
    }
};

class RadprogTmux : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TmuxSession::available()) << "tmux is needed"; }
};

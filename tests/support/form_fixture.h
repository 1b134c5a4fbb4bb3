#pragma once
// Fixture for the form engine: the screen on a headless terminal that keeps a
// picture of the screen each time a key byte is read, so a test can look at
// what the user saw before any key of its script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/form_window.h"
#include "forms/keys.h"
#include "forms/kit.h"
#include "forms/screen.h"
#include "tools/support/headless_terminal.h"

// Console bytes of the keys the tests press.
namespace keys {
inline std::string ext(char scan) { return std::string(1, '\0') + scan; }
inline const std::string ENTER = "\r";
inline const std::string TAB = "\t";
inline const std::string ESC = "\x1b";
inline const std::string BACKSPACE = "\x08";
inline const std::string CLEAR = "\x18";     // Ctrl-X
inline const std::string OVERRIDE = "\x05";  // Ctrl-E
inline const std::string BACK_TAB = ext(0x0F);
inline const std::string UP = ext(0x48);
inline const std::string DOWN = ext(0x50);
inline const std::string LEFT = ext(0x4B);
inline const std::string RIGHT = ext(0x4D);
inline const std::string HOME = ext(0x47);
inline const std::string END = ext(0x4F);
inline const std::string PGUP = ext(0x49);
inline const std::string PGDN = ext(0x51);
inline const std::string INS = ext(0x52);
inline const std::string DEL = ext(0x53);
inline const std::string CTRL_LEFT = ext(0x73);
inline const std::string CTRL_RIGHT = ext(0x74);
inline std::string F(int n) { return ext(char(0x3B + n - 1)); }  // F1..F10
inline const std::string SHIFT_F9 = ext(0x5C);
}  // namespace keys

// A headless terminal that pictures the screen at every byte read.
class ScriptTerminal : public HeadlessTerminal {
public:
    std::vector<std::vector<std::string>> pictures;  // rows of the screen, per byte read
    std::vector<std::vector<std::string>> colours;   // their attribute bytes
    size_t pushed = 0;

    // Set, a key read while a message box waits is answered here instead of from
    // the script: Enter to a message, question_answer to a question (for runs
    // whose messages cannot be known beforehand, such as damaged files).
    bool answer_messages = false;
    char question_answer = 'y';
    std::vector<std::string> answered;  // the rows holding each message answered

    int read_byte() override
    {
        std::vector<std::string> rows, attrs;
        for (int r = 0; r < TERMINAL_ROWS; ++r) {
            rows.push_back(row_text(r));
            std::string a;
            for (int c = 0; c < TERMINAL_COLUMNS; ++c) a += char(cell(r, c).attr);
            attrs.push_back(a);
        }
        pictures.push_back(rows);
        colours.push_back(attrs);
        if (answer_messages)
            for (size_t r = 0; r < rows.size(); ++r) {
                bool message = rows[r].find("Press enter to continue.") != std::string::npos;
                bool question = rows[r].find("Please enter choice.") != std::string::npos;
                if (!message && !question) continue;
                answered.push_back(r >= 2 ? rows[r - 2] : rows[r]);
                return message ? '\r' : question_answer;
            }
        // The script has run out, which ends the run: say which messages held it.
        if (answer_messages && pending_keys() == 0 && !answered.empty()) {
            std::string texts;
            for (const std::string &row : answered) texts += row + "\n";
            ADD_FAILURE() << "The keys ran out after these messages:\n" << texts;
        }
        return HeadlessTerminal::read_byte();
    }
};

class FormFixture : public ::testing::Test {
protected:
    ScriptTerminal term;
    int8_t saved_keys[KEY_SAVED_CODES] = {};  // the function-key codes a test may change, put back after it

    void SetUp() override
    {
        kit::use_terminal(&term);
        ASSERT_EQ(screen_open(), 1) << screen_error();
        save_key_codes(saved_keys);
    }

    void TearDown() override
    {
        restore_key_codes(saved_keys);
        screen_end();
        kit::use_terminal(nullptr);
    }

    // Queues key bytes; returns the number of the first byte, for picture().
    size_t press(const std::string &bytes)
    {
        size_t at = term.pushed;
        term.push_keys(bytes);
        term.pushed += bytes.size();
        return at;
    }

    // The screen row as shown when byte number at was read.
    std::string picture(size_t at, int row) const
    {
        if (at >= term.pictures.size()) return "<no picture " + std::to_string(at) + ">";
        return term.pictures[at][size_t(row)];
    }

    // The attribute of a cell as shown when byte number at was read.
    uint8_t attribute(size_t at, int row, int column) const
    {
        return at < term.colours.size() ? uint8_t(term.colours[at][size_t(row)][size_t(column)]) : 0xFF;
    }

    // Characters of a row of curscr.
    static std::string curscr_text(int row, int first, int count)
    {
        std::string text;
        for (int c = first; c < first + count; ++c) text += char(kit::curscr->at(row, c).ch);
        return text;
    }

    // Whether any picture so far showed text.
    bool showed(const std::string &text) const
    {
        for (const auto &rows : term.pictures)
            for (const std::string &row : rows)
                if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

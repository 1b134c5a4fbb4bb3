// Key codes: the DOS byte stream through key_table, and terminal input into that stream.

#include <cstdio>
#include <string>

#include "forms/keys.h"
#include "platform/terminal_keys.h"
#include "tests/support/headless_screen.h"

namespace {

using KeysTest = HeadlessScreen;

// The bytes are a std::string because extended keys begin with a NUL, where a plain C string would
// end.
struct KeyCase {
    std::string bytes;  // DOS console bytes of one key
    KeyCode want;
};

// A key is one byte, or a NUL followed by a scan code, which needs the constructor with a length.
// F1 to F8 count up from -70, so scan code 0x42, seven after 0x3B, gives -63. Keys without a
// meaning here give 0.
const KeyCase DEFAULT_KEYS[] = {
    {"a", 'a'},
    {"~", '~'},
    {" ", ' '},
    {"+", '+'},
    {"-", '-'},
    {"\r", KEY_ENTER},
    {"\x7f", KEY_CLEAR},
    {"\x18", KEY_CLEAR},
    {"\x08", KEY_BACKSPACE},
    {"\x05", KEY_OVERRIDE},
    {"\x09", KEY_TAB},
    {"\x0f", KEY_BACK_TAB},
    {"\x1b", KEY_BACK},
    {"\x1a", 0},
    {"\x01", 0},
    {"\x80", 0},
    {"\xff", 0},
    {std::string("\0\x4b", 2), KEY_LEFT},
    {std::string("\0\x73", 2), KEY_CTRL_LEFT},
    {std::string("\0\x4d", 2), KEY_RIGHT},
    {std::string("\0\x74", 2), KEY_CTRL_RIGHT},
    {std::string("\0\x48", 2), KEY_UP},
    {std::string("\0\x50", 2), KEY_DOWN},
    {std::string("\0\x52", 2), KEY_INSERT},
    {std::string("\0\x53", 2), KEY_DELETE},
    {std::string("\0\x47", 2), KEY_HOME},
    {std::string("\0\x4f", 2), KEY_END},
    {std::string("\0\x49", 2), KEY_PAGE_UP},
    {std::string("\0\x51", 2), KEY_PAGE_DOWN},
    {std::string("\0\x0f", 2), KEY_BACK_TAB},
    {std::string("\0\x3b", 2), -70},
    {std::string("\0\x42", 2), -63},
    {std::string("\0\x43", 2), KEY_FIELD_HELP},
    {std::string("\0\x44", 2), KEY_BACK},
    {std::string("\0\x5c", 2), KEY_WINDOW_HELP},
    {std::string("\0\x54", 2), 0},
    {std::string("\0\x5d", 2), 0},
    {std::string("\0\x67", 2), 0},
    {std::string("\0\x75", 2), 0},
    {std::string("\0\x72", 2), 0},
    // Extended codes share the switch with control characters of the same value.
    {std::string("\0\x2d", 2), '-'},
    {std::string("\0\x2b", 2), '+'},
    {std::string("\0\x18", 2), KEY_CLEAR},
    {std::string("\0\x7f", 2), KEY_CLEAR},
    {std::string("\0\x1b", 2), KEY_BACK},
    {std::string("\0\x1a", 2), 0},
    {std::string("\0\x0d", 2), KEY_ENTER},
    {std::string("\0K", 2), KEY_LEFT},
    {"K", 'K'},
};

TEST_F(KeysTest, DefaultTable)
{
    open_screen();
    // The whole table is queued before the first read. A key that took a byte too many or too few
    // would put the following ones out of step, and the empty queue at the end covers the last.
    for (const KeyCase &c : DEFAULT_KEYS) term.push_keys(c.bytes);
    for (const KeyCase &c : DEFAULT_KEYS) EXPECT_EQ(read_key(), c.want) << "bytes " << testing::PrintToString(c.bytes);
    EXPECT_EQ(term.pending_keys(), 0u);
}

TEST_F(KeysTest, FunctionKeySlotsAreSavedResetAndRestored)
{
    open_screen();
    int8_t outer[KEY_SAVED_CODES];
    int8_t inner[KEY_SAVED_CODES];
    // Esc has no code of its own; it follows the F10 slot.
    key_table[KEY_SLOT_F10] = KEY_FKEY_LAST;  // as the Utility menu does
    term.push_keys("\x1b");
    EXPECT_EQ(read_key(), KEY_FKEY_LAST) << "Esc gives what F10 gives";

    // Saving does two things: it copies the slots to the caller's array, with F10 at index 9, and
    // then sets them back to their defaults, so a dialog starts from known codes.
    EXPECT_EQ(save_key_codes(outer), 1);
    EXPECT_EQ(outer[9], KEY_FKEY_LAST);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(key_table[KEY_SLOT_F1 + i], -70 + i);
    EXPECT_EQ(key_table[KEY_SLOT_F1 + 8], KEY_FIELD_HELP);
    EXPECT_EQ(key_table[KEY_SLOT_F10], KEY_BACK);
    key_table[KEY_SLOT_F1] = KEY_DO;
    key_table[KEY_SLOT_F2] = KEY_DONT;
    // The length is given because of the NULs: two bytes each for F1 and F2 and one for Esc. Esc
    // gives KEY_BACK again, as the save reset the F10 slot.
    term.push_keys(std::string("\0\x3b\0\x3c\x1b", 5));
    EXPECT_EQ(read_key(), KEY_DO);
    EXPECT_EQ(read_key(), KEY_DONT);
    EXPECT_EQ(read_key(), KEY_BACK);

    // Saves nest, each with its own array, and must be restored in reverse order: inner brings
    // back the dialog's KEY_DO, outer the codes from before the dialog.
    save_key_codes(inner);  // a nested dialog
    restore_key_codes(inner);
    EXPECT_EQ(key_table[KEY_SLOT_F1], KEY_DO);
    restore_key_codes(outer);
    EXPECT_EQ(key_table[KEY_SLOT_F1], -70);
    EXPECT_EQ(key_table[KEY_SLOT_F10], KEY_FKEY_LAST);
    // The table outlives the test, so F10 gets its default back.
    key_table[KEY_SLOT_F10] = KEY_BACK;
}

TEST(KeysWithoutScreen, StandardInputThenNo)
{
    // The rest depends on this: with no screen running, read_key takes its characters from
    // standard input.
    ASSERT_EQ(screen_is_running(), 0);
    FILE *input = std::tmpfile();
    std::fputs("y\n", input);
    std::rewind(input);
    FILE *saved = stdin;
    stdin = input;
    EXPECT_EQ(read_key(), 'y');
    EXPECT_EQ(read_key(), KEY_ENTER);
    EXPECT_EQ(read_key(), 'n') << "the end of the input answers no";
    // Put back before the file is closed, so that stdin does not point to a closed stream.
    stdin = saved;
    std::fclose(input);
}

TEST(TerminalKeys, EscapeSequences)
{
    struct Case {
        const char *after_esc;
        EscapeState state;
        uint8_t scan;
    };
    // INCOMPLETE means that more bytes could still make a key: "[20;2" becomes Shift-F9 with a
    // "~". UNKNOWN means that no key matches. The number after the semicolon is the modifier, 2
    // for Shift and 5 for Ctrl, and function keys count up from F1, so "[21~" is F1 + 9, which is
    // F10.
    const Case cases[] = {
        {"", EscapeState::INCOMPLETE, 0},
        {"[", EscapeState::INCOMPLETE, 0},
        {"[20;2", EscapeState::INCOMPLETE, 0},
        {"O", EscapeState::INCOMPLETE, 0},
        {"O2", EscapeState::INCOMPLETE, 0},  // a modifier before the final byte
        {"O2P", EscapeState::UNKNOWN, 0},
        {"OP", EscapeState::KNOWN, scan::F1},
        {"[21~", EscapeState::KNOWN, scan::F1 + 9},
        {"[20;2~", EscapeState::KNOWN, scan::SHIFT_F1 + 8},
        {"[1;5D", EscapeState::KNOWN, scan::CTRL_LEFT},
        {"[1;5C", EscapeState::KNOWN, scan::CTRL_RIGHT},
        {"[1;5F", EscapeState::KNOWN, scan::CTRL_END},
        {"[Z", EscapeState::KNOWN, scan::SHIFT_TAB},
        {"[3~", EscapeState::KNOWN, scan::DELETE},
        {"OH", EscapeState::KNOWN, scan::HOME},
        {"[A", EscapeState::KNOWN, scan::UP},
        {"[99;9~", EscapeState::UNKNOWN, 0},
        {"[200~", EscapeState::UNKNOWN, 0},
        {"x", EscapeState::UNKNOWN, 0},
        {"[1;\x01", EscapeState::UNKNOWN, 0},
    };
    for (const Case &c : cases) {
        std::string seq = c.after_esc;
        EscapeMatch match = match_escape(reinterpret_cast<const uint8_t *>(seq.data()), seq.size());
        EXPECT_EQ(match.state, c.state) << testing::PrintToString(seq);
        if (c.state == EscapeState::KNOWN) {
            // Two bytes, a NUL and the scan code, are the form in which read_key expects an
            // extended key. The count is asserted first, before the bytes are looked at.
            ASSERT_EQ(match.key.count, 2);
            EXPECT_EQ(match.key.bytes[0], 0);
            EXPECT_EQ(match.key.bytes[1], c.scan) << seq;
        }
    }
}

TEST(TerminalKeys, ApplicationKeypadTypesItsCaps)
{
    struct Case {
        const char *after_esc;
        char want;
    };
    // Keypad keys give one plain byte and no scan code. Modifiers before the final letter are
    // ignored, so "O2p" is still '0', whereas the function key sequence "O2P" above is unknown.
    const Case cases[] = {
        {"Op", '0'}, {"Oq", '1'}, {"Or", '2'},  {"Os", '3'},  {"Ot", '4'},   {"Ou", '5'},    {"Ov", '6'},
        {"Ow", '7'}, {"Ox", '8'}, {"Oy", '9'},  {"On", '.'},  {"Ok", '+'},   {"Ol", '+'},    {"Om", '-'},
        {"Oj", '*'}, {"Oo", '/'}, {"OM", '\r'}, {"O2p", '0'}, {"O5M", '\r'}, {"O1;2k", '+'},
    };
    for (const Case &c : cases) {
        std::string seq = c.after_esc;
        EscapeMatch match = match_escape(reinterpret_cast<const uint8_t *>(seq.data()), seq.size());
        ASSERT_EQ(match.state, EscapeState::KNOWN) << seq;
        ASSERT_EQ(match.key.count, 1) << seq;
        EXPECT_EQ(match.key.bytes[0], uint8_t(c.want)) << seq;
    }
}

TEST(TerminalKeys, PlainBytes)
{
    struct Case {
        uint8_t byte;
        int count;
        uint8_t out;
    };
    // Linux Backspace (DEL) is the DOS Backspace; a newline is Enter; NUL gives nothing.
    for (const Case &c : {Case{0x7F, 1, 0x08}, Case{'\n', 1, '\r'}, Case{'\r', 1, '\r'}, Case{0x18, 1, 0x18},
                          Case{0, 0, 0}, Case{'a', 1, 'a'}}) {
        // The translation keeps two keys apart: read_key takes byte 0x7F as KEY_CLEAR, so a
        // terminal's Backspace has to arrive as 0x08. Ctrl-X, 0x18, passes unchanged and clears.
        DosKey key = dos_plain_byte(c.byte);
        EXPECT_EQ(key.count, c.count) << int(c.byte);
        // With a count of 0 there is no output byte to compare.
        if (c.count) {
            EXPECT_EQ(key.bytes[0], c.out) << int(c.byte);
        }
    }
}

}  // namespace

/*
 * Turns console bytes into signed key codes in two steps: a byte or scan code is mapped to a slot
 * number, and the slot's entry in key_table gives the code. read_key returns printable characters
 * untouched, apart from '+' and '-', and takes a zero byte as the sign that a scan code follows.
 * The table is shared and can change at run time, so a key's meaning depends on what its slot
 * holds at that moment; save_key_codes and restore_key_codes bracket such a change for F1 to F10.
 */
#include "forms/keys.h"

#include <cstdio>

#include "forms/kit.h"
#include "forms/screen.h"

namespace {

constexpr int8_t code_byte(KeyCode code) { return static_cast<int8_t>(code); }

// F1..F10 as the table starts and as save_key_codes puts them back.
constexpr int8_t DEFAULT_F_KEYS[KEY_SAVED_CODES] = {
    -70, -69, -68, -67, -66, -65, -64, -63, code_byte(KEY_FIELD_HELP), code_byte(KEY_BACK),
};

constexpr int SLOT_PLUS = 22;
constexpr int SLOT_MINUS = 23;

// The slot a control character, '+', '-' or scan code reaches; -1 for none.
int slot_of(int value)
{
    // Control characters and scan codes can share this switch because read_key returns typed
    // letters before they get here: 0x4B is the Left scan code, but also the letter 'K'.
    switch (value) {
    case 0x7F: return 0;
    case 0x1A: return 1;
    case 0x05: return 2;
    case 0x09: return 3;
    case 0x4B: return 4;
    case 0x73: return 5;
    case 0x4D: return 6;
    case 0x74: return 7;
    case 0x48: return 8;
    case 0x0D: return 9;
    case 0x50: return 10;
    case 0x52: return 12;
    case 0x08: return 13;
    case 0x53: return 14;
    case 0x18: return 16;
    case 0x47: return 17;
    case 0x4F: return 18;
    case 0x75: return 19;
    case 0x49: return 20;
    case 0x51: return 21;
    case 0x2B: return SLOT_PLUS;
    case 0x2D: return SLOT_MINUS;
    case 0x0F: return 24;
    case 0x2A: return 25;
    case 0x72: return 26;
    case 0x1B: return KEY_SLOT_F10;
    default: break;
    }
    if (value >= 0x3B && value <= 0x44)  // F1..F10
        return KEY_SLOT_F1 + (value - 0x3B);
    // Twenty values for slots 40 to 59: 0x5C gives 40 + 8 = 48, Shift-F9.
    if (value >= 0x54 && value <= 0x67)  // Shift-F1..F10, Ctrl-F1..F10
        return 40 + (value - 0x54);
    return -1;
}

// One console byte: from the terminal while the screen runs, else from standard
// input (a newline reads as Enter); -1 at the end of the input.
int next_byte()
{
    if (kit::running()) return kit::wgetch(kit::stdscr);
    int c = std::getchar();
    if (c == '\n') return '\r';
    return c == EOF ? -1 : c;
}

}  // namespace

int8_t key_table[KEY_TABLE_SLOTS] = {
    code_byte(KEY_CLEAR),
    0,  // 0 DEL, 1 Ctrl-Z
    code_byte(KEY_OVERRIDE),
    code_byte(KEY_TAB),
    code_byte(KEY_LEFT),
    code_byte(KEY_CTRL_LEFT),
    code_byte(KEY_RIGHT),
    code_byte(KEY_CTRL_RIGHT),
    code_byte(KEY_UP),
    code_byte(KEY_ENTER),
    code_byte(KEY_DOWN),
    0,
    code_byte(KEY_INSERT),
    code_byte(KEY_BACKSPACE),
    code_byte(KEY_DELETE),
    0,
    code_byte(KEY_CLEAR),
    code_byte(KEY_HOME),  // 16 Ctrl-X, 17 Home
    code_byte(KEY_END),
    0,  // 18 End, 19 Ctrl-End
    code_byte(KEY_PAGE_UP),
    code_byte(KEY_PAGE_DOWN),
    0,
    0,  // 22 '+', 23 '-'
    code_byte(KEY_BACK_TAB),
    0,  // 24 Shift-Tab, 25
    0,
    0,
    0,
    0,  // 26 Ctrl-PrtSc, 27-29
    -70,
    -69,
    -68,
    -67,
    -66,
    -65,
    -64,
    -63,  // 30-37 F1..F8
    code_byte(KEY_FIELD_HELP),
    code_byte(KEY_BACK),  // 38 F9, 39 F10 and Esc
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,  // 40-47 Shift-F1..F8
    code_byte(KEY_WINDOW_HELP),
    0,  // 48 Shift-F9, 49 Shift-F10
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,  // 50-59 Ctrl-F1..F10
};

KeyCode key_translate(int value)
{
    int slot = slot_of(value);
    if (slot < 0) return 0;
    // While their slots hold 0, '+' and '-' are typed characters; storing a code in the slot turns
    // them into keys.
    if ((slot == SLOT_PLUS || slot == SLOT_MINUS) && key_table[slot] == 0) return static_cast<KeyCode>(value);
    return key_table[slot];
}

KeyCode read_key()
{
    int byte = next_byte();
    if (byte < 0) return 'n';
    if (byte >= 0x20 && byte <= 0x7E && byte != '+' && byte != '-') return static_cast<KeyCode>(byte);
    if (byte == 0) {
        byte = next_byte();
        if (byte < 0) return 'n';
    }
    return key_translate(byte);
}

int16_t save_key_codes(int8_t saved[KEY_SAVED_CODES])
{
    // Saving and resetting share one pass, so a caller's own codes must be stored in the slots
    // after this call, and nested saves undone in reverse order.
    for (int i = 0; i < KEY_SAVED_CODES; ++i) {
        saved[i] = key_table[KEY_SLOT_F1 + i];
        key_table[KEY_SLOT_F1 + i] = DEFAULT_F_KEYS[i];
    }
    return 1;
}

void restore_key_codes(const int8_t saved[KEY_SAVED_CODES])
{
    for (int i = 0; i < KEY_SAVED_CODES; ++i) key_table[KEY_SLOT_F1 + i] = saved[i];
}

#pragma once
// Key codes and the key reader. Printable characters come back as themselves;
// every other key goes through key_table to a signed code.

#include <cstdint>

// 0x20..0x7E: the character typed; negative or 30: a key through key_table;
// 0: a key that means nothing.
using KeyCode = int16_t;

constexpr KeyCode KEY_LEFT = -95;
constexpr KeyCode KEY_CTRL_LEFT = -94;  // cursor to the start of the field
constexpr KeyCode KEY_RIGHT = -93;
constexpr KeyCode KEY_CTRL_RIGHT = -92;  // cursor to the end of the text
constexpr KeyCode KEY_UP = -91;
constexpr KeyCode KEY_DOWN = -89;
constexpr KeyCode KEY_INSERT = -87;
constexpr KeyCode KEY_BACKSPACE = -86;
constexpr KeyCode KEY_DELETE = -85;
constexpr KeyCode KEY_CLEAR = -83;  // Ctrl-X: empty the field
constexpr KeyCode KEY_HOME = -82;
constexpr KeyCode KEY_END = -81;
constexpr KeyCode KEY_PAGE_UP = -79;
constexpr KeyCode KEY_PAGE_DOWN = -78;
constexpr KeyCode KEY_BACK_TAB = -75;    // Shift-Tab and Ctrl-O
constexpr KeyCode KEY_FKEY_FIRST = -70;  // F1 by default; handler index = code + 70
constexpr KeyCode KEY_FKEY_LAST = -61;   // handler index 9
constexpr KeyCode KEY_BACK = -40;        // F10 and Esc by default: leave the window
constexpr KeyCode KEY_SPARE_EXIT = -39;  // no key
constexpr KeyCode KEY_OVERRIDE = -38;    // Ctrl-E: accept values outside the normal ranges
constexpr KeyCode KEY_FIELD_HELP = -37;  // F9
constexpr KeyCode KEY_DO = -36;          // dialogs' F1: confirm
constexpr KeyCode KEY_DONT = -35;        // dialogs' F2: leave without acting
constexpr KeyCode KEY_TAB = -34;
constexpr KeyCode KEY_WINDOW_HELP = -30;      // Shift-F9
constexpr KeyCode KEY_USER_EXIT_FIRST = -29;  // -29..-20: exit codes, no key
constexpr KeyCode KEY_USER_EXIT_LAST = -20;
constexpr KeyCode KEY_ENTER = 30;

constexpr int KEY_TABLE_SLOTS = 60;
constexpr int KEY_SLOT_F1 = 30;  // slots 30..39 hold F1..F10
constexpr int KEY_SLOT_F2 = 31;
constexpr int KEY_SLOT_F10 = 39;  // Esc reads this slot too
constexpr int KEY_SAVED_CODES = 10;

// The translation table: one signed code byte per slot. Slots 30..39 (F1..F10)
// change at run time; store a code into them as key_table[KEY_SLOT_F1] = KEY_DO.
extern int8_t key_table[KEY_TABLE_SLOTS];

// Waits for one key and returns its code. Without a running screen the bytes come
// from standard input; at its end the answer is 'n'.
KeyCode read_key();

// The code of a control character, '+', '-' or scan code (the byte after a 0).
KeyCode key_translate(int value);

// Copies the F1..F10 slots into saved and resets them to their defaults; 1.
int16_t save_key_codes(int8_t saved[KEY_SAVED_CODES]);
// Copies saved (filled by save_key_codes) back into the F1..F10 slots.
void restore_key_codes(const int8_t saved[KEY_SAVED_CODES]);

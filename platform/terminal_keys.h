#pragma once
// Turning terminal input into the DOS console byte stream: an extended key is
// 0 followed by its scan code, other keys are their control character or byte.

#include <cstddef>
#include <cstdint>

// DOS scan codes of the extended keys the terminal can deliver.
namespace scan {
constexpr uint8_t SHIFT_TAB = 0x0F;
constexpr uint8_t F1 = 0x3B;  // F1..F10: 0x3B..0x44
constexpr uint8_t HOME = 0x47;
constexpr uint8_t UP = 0x48;
constexpr uint8_t PAGE_UP = 0x49;
constexpr uint8_t LEFT = 0x4B;
constexpr uint8_t RIGHT = 0x4D;
constexpr uint8_t END = 0x4F;
constexpr uint8_t DOWN = 0x50;
constexpr uint8_t PAGE_DOWN = 0x51;
constexpr uint8_t INSERT = 0x52;
constexpr uint8_t DELETE = 0x53;
constexpr uint8_t SHIFT_F1 = 0x54;  // Shift-F1..F10: 0x54..0x5D
constexpr uint8_t CTRL_F1 = 0x5E;   // Ctrl-F1..F10: 0x5E..0x67
constexpr uint8_t CTRL_LEFT = 0x73;
constexpr uint8_t CTRL_RIGHT = 0x74;
constexpr uint8_t CTRL_END = 0x75;
constexpr uint8_t CTRL_PAGE_DOWN = 0x76;
constexpr uint8_t CTRL_HOME = 0x77;
constexpr uint8_t F11 = 0x85;
constexpr uint8_t F12 = 0x86;
constexpr uint8_t CTRL_PAGE_UP = 0x84;
}  // namespace scan

// Up to two console bytes for one key; count 0 = the key gives nothing.
struct DosKey {
    int count = 0;
    uint8_t bytes[2] = {0, 0};
};

DosKey dos_extended(uint8_t scan_code);

// A byte typed as itself (no escape sequence). Backspace's 0x7F becomes the DOS
// Backspace 0x08 (Ctrl-X stays the key that empties a field), a newline reads as
// Enter, and a NUL gives nothing (it would start an extended key).
DosKey dos_plain_byte(uint8_t byte);

enum class EscapeState {
    INCOMPLETE,  // more bytes belong to the sequence
    KNOWN,       // a key: see key
    UNKNOWN,     // a complete sequence that means nothing: swallowed
};

struct EscapeMatch {
    EscapeState state = EscapeState::INCOMPLETE;
    DosKey key;
};

// Matches the bytes that followed an Esc (not the Esc itself) against the usual
// sequences of xterm-like terminals. Sequences: CSI (ESC [ params final), SS3
// (ESC O x, or ESC O modifier x), or ESC and one character (Alt and a key). The
// application keypad's keys give the characters on their caps (Enter '\r').
EscapeMatch match_escape(const uint8_t *after_esc, size_t length);

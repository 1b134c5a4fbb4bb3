#include "platform/terminal_keys.h"

#include <cstring>

namespace {

struct Sequence {
    const char *text;  // the bytes after ESC
    uint8_t scan;
};

// Sequences of xterm, its relatives and tmux, for terminals whose description
// lacks them. "[1;2P" style = Shift, "[1;5D" style = Ctrl.
constexpr Sequence SEQUENCES[] = {
    {"[A", scan::UP},
    {"[B", scan::DOWN},
    {"[C", scan::RIGHT},
    {"[D", scan::LEFT},
    {"OA", scan::UP},
    {"OB", scan::DOWN},
    {"OC", scan::RIGHT},
    {"OD", scan::LEFT},
    {"[H", scan::HOME},
    {"OH", scan::HOME},
    {"[1~", scan::HOME},
    {"[7~", scan::HOME},
    {"[F", scan::END},
    {"OF", scan::END},
    {"[4~", scan::END},
    {"[8~", scan::END},
    {"[2~", scan::INSERT},
    {"[3~", scan::DELETE},
    {"[5~", scan::PAGE_UP},
    {"[6~", scan::PAGE_DOWN},
    {"[Z", scan::SHIFT_TAB},
    {"[1;5D", scan::CTRL_LEFT},
    {"[1;5C", scan::CTRL_RIGHT},
    {"Od", scan::CTRL_LEFT},
    {"Oc", scan::CTRL_RIGHT},
    {"[1;5F", scan::CTRL_END},
    {"[4;5~", scan::CTRL_END},
    {"[8^", scan::CTRL_END},
    {"[1;5H", scan::CTRL_HOME},
    {"[5;5~", scan::CTRL_PAGE_UP},
    {"[6;5~", scan::CTRL_PAGE_DOWN},
    {"OP", scan::F1},
    {"OQ", scan::F1 + 1},
    {"OR", scan::F1 + 2},
    {"OS", scan::F1 + 3},
    {"[11~", scan::F1},
    {"[12~", scan::F1 + 1},
    {"[13~", scan::F1 + 2},
    {"[14~", scan::F1 + 3},
    {"[15~", scan::F1 + 4},
    {"[17~", scan::F1 + 5},
    {"[18~", scan::F1 + 6},
    {"[19~", scan::F1 + 7},
    {"[20~", scan::F1 + 8},
    {"[21~", scan::F1 + 9},
    {"[23~", scan::F11},
    {"[24~", scan::F12},
    {"[1;2P", scan::SHIFT_F1},
    {"[1;2Q", scan::SHIFT_F1 + 1},
    {"[1;2R", scan::SHIFT_F1 + 2},
    {"[1;2S", scan::SHIFT_F1 + 3},
    {"[15;2~", scan::SHIFT_F1 + 4},
    {"[17;2~", scan::SHIFT_F1 + 5},
    {"[18;2~", scan::SHIFT_F1 + 6},
    {"[19;2~", scan::SHIFT_F1 + 7},
    {"[20;2~", scan::SHIFT_F1 + 8},
    {"[21;2~", scan::SHIFT_F1 + 9},
    {"[1;5P", scan::CTRL_F1},
    {"[1;5Q", scan::CTRL_F1 + 1},
    {"[1;5R", scan::CTRL_F1 + 2},
    {"[1;5S", scan::CTRL_F1 + 3},
    {"[15;5~", scan::CTRL_F1 + 4},
    {"[17;5~", scan::CTRL_F1 + 5},
    {"[18;5~", scan::CTRL_F1 + 6},
    {"[19;5~", scan::CTRL_F1 + 7},
    {"[20;5~", scan::CTRL_F1 + 8},
    {"[21;5~", scan::CTRL_F1 + 9},
};

// The application keypad's keys (ESC O and a final byte) as the characters on
// their caps. 'l' is the DEC keypad's ',' that PC-keypad emulations (the Linux
// console) send for '+'.
struct KeypadKey {
    char final;
    uint8_t ch;
};

constexpr KeypadKey KEYPAD_KEYS[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'},  {'x', '8'},
    {'y', '9'}, {'n', '.'}, {'k', '+'}, {'l', '+'}, {'m', '-'}, {'j', '*'}, {'o', '/'}, {'M', '\r'},
};

// Length of the sequence at the start of s, 0 while it is incomplete.
size_t sequence_length(const uint8_t *s, size_t length)
{
    if (length == 0) return 0;
    if (s[0] != '[' && s[0] != 'O') return 1;
    // CSI: parameter bytes 0x30-0x3F, intermediates 0x20-0x2F, one final byte
    // 0x40-0x7E; anything else ends a malformed sequence. rxvt ends some in '^'.
    // SS3: one final byte, after parameter bytes when a modifier is reported.
    const uint8_t last_inner = s[0] == '[' ? 0x20 : 0x30;
    for (size_t i = 1; i < length; ++i) {
        uint8_t c = s[i];
        if (c >= last_inner && c <= 0x3F) continue;
        return i + 1;
    }
    return 0;
}

// The keypad key of an SS3 sequence of used bytes, whatever modifier it reports;
// count 0 for none.
DosKey keypad_key(const uint8_t *s, size_t used)
{
    if (s[0] != 'O') return DosKey{};
    for (const KeypadKey &key : KEYPAD_KEYS)
        if (key.final == s[used - 1]) return dos_plain_byte(key.ch);
    return DosKey{};
}

}  // namespace

DosKey dos_extended(uint8_t scan_code)
{
    DosKey key;
    key.count = 2;
    key.bytes[0] = 0;
    key.bytes[1] = scan_code;
    return key;
}

DosKey dos_plain_byte(uint8_t byte)
{
    DosKey key;
    // The key still has its default count of 0 here, which callers read as no key.
    if (byte == 0) return key;
    key.count = 1;
    if (byte == 0x7F)
        key.bytes[0] = 0x08;
    else if (byte == '\n')
        key.bytes[0] = '\r';
    else
        key.bytes[0] = byte;
    return key;
}

EscapeMatch match_escape(const uint8_t *after_esc, size_t length)
{
    EscapeMatch match;
    size_t used = sequence_length(after_esc, length);
    if (used == 0) return match;
    match.state = EscapeState::UNKNOWN;
    if (DosKey key = keypad_key(after_esc, used); key.count) {
        match.state = EscapeState::KNOWN;
        match.key = key;
        return match;
    }
    for (const Sequence &seq : SEQUENCES) {
        if (std::strlen(seq.text) == used && std::memcmp(seq.text, after_esc, used) == 0) {
            match.state = EscapeState::KNOWN;
            match.key = dos_extended(seq.scan);
            break;
        }
    }
    return match;
}

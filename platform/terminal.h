#pragma once
// The terminal under the screen kit: shows a 25 x 80 grid of PC text cells and
// delivers keys as the DOS console bytes (0 and the scan code for extended keys).

#include <cstdint>
#include <string>

constexpr int TERMINAL_ROWS = 25;
constexpr int TERMINAL_COLUMNS = 80;

// One text cell: a code page 437 character and a PC attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct TerminalCell {
    uint8_t ch;
    uint8_t attr;
};

// A screen handed down by a parent program, or the screen a program ends with.
struct TerminalImage {
    TerminalCell cells[TERMINAL_ROWS * TERMINAL_COLUMNS];
    uint8_t cursor_row;
    uint8_t cursor_column;
};

class TerminalBackend {
public:
    virtual ~TerminalBackend() = default;

    // Takes the terminal over. A child draws on its parent's screen and leaves it
    // in place at the end; a stand-alone program gets a screen of its own and gives
    // the shell's screen back. true when started; false with a reason in error,
    // the terminal left as it was.
    virtual bool start(bool child, std::string &error) = 0;

    // Gives the terminal back with the modes it had before start. Safe to repeat.
    virtual void stop() = 0;

    // true when the terminal shows no colours: the kit then runs in video mode 7.
    virtual bool monochrome() const = 0;

    // Shows the whole grid (row by row) with the hardware cursor at row, column.
    virtual void render(const TerminalCell *cells, int cursor_row, int cursor_column) = 0;

    // Next console byte 0..255, waiting for it; -1 when the input has ended.
    virtual int read_byte() = 0;

    virtual void beep() = 0;

    // Block cursor (insert mode) when block, else the normal underline.
    virtual void set_cursor_shape(bool block) = 0;

    // Repaints what was shown last (after the terminal was resized).
    virtual void resync() = 0;

    // Right before a child program takes the terminal over: keeps the terminal's modes.
    virtual void suspend() = 0;
    // Once the child has ended, however it ended: the kept modes, keypad and cursor
    // back, and what was shown last repainted.
    virtual void resume() = 0;
};

// The real terminal (/dev/tty), one per process.
TerminalBackend &curses_terminal();

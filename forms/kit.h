#pragma once
// The curses kit: in-memory windows of PC text cells over one 25 x 80 screen.
//
// curscr is what the next refresh shows; the library writes into it freely
// (overwrite, the message box, the saved DOS screen). wrefresh(win) copies win
// into curscr and then shows the whole of curscr. wgetch never refreshes.
// Windows may reach beyond the screen's edge; those cells are kept but never shown.
// Every call on a NULL window is refused and changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace kit {

constexpr int SCREEN_ROWS = TERMINAL_ROWS;        // 25
constexpr int SCREEN_COLUMNS = TERMINAL_COLUMNS;  // 80

constexpr int MODE_COLOUR = 3;  // 80-column colour text
constexpr int MODE_MONO = 7;    // monochrome text

constexpr uint8_t ATTR_NORMAL = 0x07;  // light grey on black

using Cell = TerminalCell;

struct Window {
    int rows = 0;
    int columns = 0;
    int top = 0;   // screen row of window row 0
    int left = 0;  // screen column of window column 0
    int cursor_row = 0;
    int cursor_column = 0;
    uint8_t attribute = ATTR_NORMAL;   // written by waddch / waddstr
    uint8_t background = ATTR_NORMAL;  // filled in by werase
    std::vector<Cell> cells;           // rows x columns, row by row

    Cell &at(int row, int column) { return cells[row * columns + column]; }
    const Cell &at(int row, int column) const { return cells[row * columns + column]; }
};

// Both exist while the kit runs (between initscr and endwin), else NULL.
extern Window *curscr;
extern Window *stdscr;

// MODE_COLOUR or MODE_MONO while the kit runs.
extern int video_mode;

// Library hooks: initscr calls the first after curscr exists and before stdscr
// is made; endwin calls the second before anything is freed.
extern void (*save_screen_hook)();
extern void (*restore_screen_hook)();

// Terminal the kit starts on; NULL (the default) is the real terminal.
void use_terminal(TerminalBackend *terminal);
TerminalBackend *terminal();  // the one in use while running, else NULL

// Starts the terminal and makes curscr and stdscr. true when running; false with
// a reason in error and nothing left started. child: see TerminalBackend::start.
bool initscr(bool child, std::string &error);
// Calls the restore hook, gives the terminal back, frees curscr and stdscr.
void endwin();
bool running();

// A blank window (attribute 0x07), cursor home. 0 rows or columns reach to the
// screen's edge. NULL when the top left lies off the screen or a size is negative.
Window *newwin(int rows, int columns, int top, int left);
void delwin(Window *win);

// 1 and the cursor moved; 0 and no move when the place lies outside the window.
int wmove(Window *win, int row, int column);

// Write at the cursor in the current attribute, every byte as its code page 437
// glyph (control bytes too). The cursor advances, wraps to the next row and
// stays on the last cell (no scrolling). 1 when written, 0 for a NULL window.
int waddch(Window *win, uint8_t ch);
int waddstr(Window *win, const char *text);

// Blanks in the background attribute, cursor home.
int werase(Window *win);

// Copies the cells of source where the two windows overlap on the screen.
int overwrite(const Window *source, Window *destination);

// overwrite(win, curscr), then curscr to the terminal, cursor at win's cursor.
int wrefresh(Window *win);

// One console byte 0..255 without echo (extended keys: 0, then the scan code).
// Ends the program through screen_fatal when the keyboard input has ended.
int wgetch(Window *win);

void beep();
void set_cursor_shape(bool block);

// The grid shown by the last refresh (blank before the first), cursor included.
const TerminalImage &shown();

}  // namespace kit

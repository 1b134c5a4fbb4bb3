/*
 * Keeps windows as arrays of cells in memory and sends them to a terminal backend as one
 * full-screen picture. Writing changes just the window; wrefresh copies it over curscr, and show
 * then copies curscr into last_shown and hands that to the backend. initscr must succeed before
 * anything can appear or be read, since it starts the backend and makes curscr and stdscr, which
 * endwin takes down again. Windows made with newwin are released with delwin.
 */
#include "forms/kit.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "forms/screen.h"

namespace kit {

Window *curscr = nullptr;
Window *stdscr = nullptr;
int video_mode = MODE_COLOUR;
void (*save_screen_hook)() = nullptr;
void (*restore_screen_hook)() = nullptr;

namespace {

constexpr int MAX_WINDOW_SIDE = 255;

// Read when initscr starts a backend, so a change while the screen runs counts from the next
// start.
TerminalBackend *chosen = nullptr;  // set by use_terminal
TerminalBackend *active = nullptr;  // the one started by initscr
TerminalImage last_shown = {};

void blank_shown()
{
    for (Cell &cell : last_shown.cells) cell = {' ', ATTR_NORMAL};
    last_shown.cursor_row = 0;
    last_shown.cursor_column = 0;
}

// At the last cell the cursor stays put and nothing scrolls, so more text overwrites that cell:
// "abcdefg" in a window of 2 rows and 3 columns ends as "abc" and "deg".
void advance_cursor(Window *win)
{
    if (win->cursor_column + 1 < win->columns) {
        ++win->cursor_column;
    } else if (win->cursor_row + 1 < win->rows) {
        ++win->cursor_row;
        win->cursor_column = 0;
    }
}

void show(const Window *cursor_window)
{
    int row = cursor_window->top + cursor_window->cursor_row;
    int column = cursor_window->left + cursor_window->cursor_column;
    // A window may reach past the screen's edge and its cursor with it; the backend then gets the
    // nearest cell on the screen.
    row = std::clamp(row, 0, SCREEN_ROWS - 1);
    column = std::clamp(column, 0, SCREEN_COLUMNS - 1);
    // Copies a full screen of cells, so curscr must keep the size initscr gave it.
    std::memcpy(last_shown.cells, curscr->cells.data(), sizeof last_shown.cells);
    last_shown.cursor_row = static_cast<uint8_t>(row);
    last_shown.cursor_column = static_cast<uint8_t>(column);
    active->render(last_shown.cells, row, column);
}

}  // namespace

void use_terminal(TerminalBackend *terminal_backend) { chosen = terminal_backend; }

TerminalBackend *terminal() { return active; }

bool running() { return active != nullptr; }

bool initscr(bool child, std::string &error)
{
    if (active) {
        error = "The screen is already running.";
        return false;
    }
    TerminalBackend *backend = chosen ? chosen : &curses_terminal();
    if (!backend->start(child, error)) return false;
    active = backend;
    video_mode = backend->monochrome() ? MODE_MONO : MODE_COLOUR;
    blank_shown();
    curscr = newwin(SCREEN_ROWS, SCREEN_COLUMNS, 0, 0);
    if (curscr && save_screen_hook) save_screen_hook();
    stdscr = newwin(SCREEN_ROWS, SCREEN_COLUMNS, 0, 0);
    if (!curscr || !stdscr) {
        backend->stop();
        active = nullptr;
        delwin(curscr);
        delwin(stdscr);
        curscr = stdscr = nullptr;
        error = "No memory for the screen.";
        return false;
    }
    return true;
}

void endwin()
{
    if (!active) return;
    // Runs before the backend stops and curscr is deleted, so the hook can still use both.
    if (restore_screen_hook) restore_screen_hook();
    active->stop();
    active = nullptr;
    delwin(stdscr);
    delwin(curscr);
    stdscr = nullptr;
    curscr = nullptr;
}

Window *newwin(int rows, int columns, int top, int left)
{
    // The corner must be on the screen, but the size may run past its edge, up to 255 a side;
    // overwrite clips the rest. Zero rows or columns means up to the edge.
    if (top < 0 || top >= SCREEN_ROWS || left < 0 || left >= SCREEN_COLUMNS) return nullptr;
    if (rows < 0 || columns < 0 || rows > MAX_WINDOW_SIDE || columns > MAX_WINDOW_SIDE) return nullptr;
    if (rows == 0) rows = SCREEN_ROWS - top;
    if (columns == 0) columns = SCREEN_COLUMNS - left;
    Window *win = new (std::nothrow) Window;
    if (!win) return nullptr;
    win->rows = rows;
    win->columns = columns;
    win->top = top;
    win->left = left;
    try {
        win->cells.assign(static_cast<size_t>(rows) * columns, Cell{' ', ATTR_NORMAL});
    } catch (const std::bad_alloc &) {
        delete win;
        return nullptr;  // no memory: refused like any window the kit cannot make
    }
    return win;
}

void delwin(Window *win) { delete win; }

int wmove(Window *win, int row, int column)
{
    // A refused move leaves the cursor where it was, which keeps it inside the window, as waddch
    // needs to index the cells.
    if (!win || row < 0 || column < 0 || row >= win->rows || column >= win->columns) return 0;
    win->cursor_row = row;
    win->cursor_column = column;
    return 1;
}

int waddch(Window *win, uint8_t ch)
{
    if (!win || win->rows == 0 || win->columns == 0) return 0;
    win->at(win->cursor_row, win->cursor_column) = {ch, win->attribute};
    advance_cursor(win);
    return 1;
}

int waddstr(Window *win, const char *text)
{
    if (!win || !text || win->rows == 0 || win->columns == 0) return 0;
    for (const char *p = text; *p; ++p) waddch(win, static_cast<uint8_t>(*p));
    return 1;
}

int werase(Window *win)
{
    if (!win) return 0;
    std::fill(win->cells.begin(), win->cells.end(), Cell{' ', win->background});
    win->cursor_row = 0;
    win->cursor_column = 0;
    return 1;
}

int overwrite(const Window *source, Window *destination)
{
    if (!source || !destination) return 0;
    if (source == destination) return 1;
    // The overlap in screen coordinates, clipped to the screen.
    int top = std::max({source->top, destination->top, 0});
    int left = std::max({source->left, destination->left, 0});
    int bottom = std::min({source->top + source->rows, destination->top + destination->rows, SCREEN_ROWS});
    int right = std::min({source->left + source->columns, destination->left + destination->columns, SCREEN_COLUMNS});
    // Screen rows become window rows by subtracting each top: with the source at row 5 and the
    // destination at row 0, screen row 7 is copied from row 2 to row 7. Windows that do not
    // overlap give an empty range and still return 1.
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            destination->at(row - destination->top, column - destination->left) =
                source->at(row - source->top, column - source->left);
    return 1;
}

int wrefresh(Window *win)
{
    if (!win || !active) return 0;
    overwrite(win, curscr);
    show(win);
    return 1;
}

int wgetch(Window *)
{
    if (!active) return -1;
    int byte = active->read_byte();
    if (byte < 0) screen_fatal(1, "The keyboard input has ended.");
    return byte;
}

void beep()
{
    if (active) active->beep();
}

void set_cursor_shape(bool block)
{
    if (active) active->set_cursor_shape(block);
}

// The picture outlives endwin; initscr blanks it once a backend has started.
const TerminalImage &shown() { return last_shown; }

}  // namespace kit

/*
 * Starts and ends the text screen, draws frames, bars and text into kit windows, and passes the
 * visible screen on to child programs. At start a parent's image is read before the kit runs,
 * because initscr calls save_dos_screen, which turns it (or blanks) into saved_screen; endwin
 * calls restore_dos_screen to show that again. The drawing functions change window cells, and for
 * the two bars curscr as well, but leave the refresh to the caller. Several of them reset the
 * attribute to 0, so it must be set again before further writing.
 */
#include "forms/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

kit::Window *title_window = nullptr;
kit::Window *key_bar_window = nullptr;
uint8_t saved_screen[SAVED_SCREEN_BYTES];
uint16_t saved_cursor_position = 0;
uint16_t saved_cursor_shape = 0;

namespace {

constexpr uint16_t CURSOR_UNDERLINE = 0x0707;
constexpr uint16_t CURSOR_BLOCK = 0x0107;

// Environment entry naming the descriptor through which a parent hands its
// screen to a child: "RKSCREEN", 25 x 80 cells (character, attribute), cursor row
// and column.
constexpr const char *HANDOVER_VARIABLE = "RADKIT_SCREEN_FD";
constexpr char HANDOVER_MAGIC[8] = {'R', 'K', 'S', 'C', 'R', 'E', 'E', 'N'};
constexpr size_t HANDOVER_BYTES = sizeof HANDOVER_MAGIC + SAVED_SCREEN_BYTES + 2;

std::string start_error;
// atexit registrations cannot be withdrawn, so one is made even when the screen is started several
// times.
bool exit_hook_registered = false;
int handover_fd = -1;            // parent side, while a child runs
// Kept apart from handover_fd because the terminal may be suspended although no descriptor could
// be made; the end half must resume it then too.
bool handing_over = false;       // parent side, between begin and end
bool have_parent_image = false;  // child side
uint8_t parent_image[HANDOVER_BYTES];

constexpr uint8_t BOX_PIECES[2][7] = {
    // top left, horizontal, top right, bottom left, bottom right, vertical
    {0xDA, 0xC4, 0xBF, 0xC0, 0xD9, 0xB3, 0},
    {0xC9, 0xCD, 0xBB, 0xC8, 0xBC, 0xBA, 0},
};
enum { TOP_LEFT, HORIZONTAL, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, VERTICAL };

const uint8_t *pieces(int double_line) { return BOX_PIECES[double_line == 1 ? 1 : 0]; }

// Reads the image a parent handed down; true when there is a valid one.
bool read_parent_image()
{
    const char *name = std::getenv(HANDOVER_VARIABLE);
    if (!name || !*name) return false;
    char *end = nullptr;
    long fd = std::strtol(name, &end, 10);
    unsetenv(HANDOVER_VARIABLE);  // the image is for this program only
    // Refuses trailing characters as in "12x" and numbers out of range, an overflow included,
    // since strtol then gives LONG_MAX or LONG_MIN.
    if (*end || fd < 0 || fd > 1 << 20) return false;
    // pread starts at offset 0 and leaves alone the file position, which parent and child share.
    ssize_t got = pread(static_cast<int>(fd), parent_image, HANDOVER_BYTES, 0);
    if (got != static_cast<ssize_t>(HANDOVER_BYTES) ||
        std::memcmp(parent_image, HANDOVER_MAGIC, sizeof HANDOVER_MAGIC) != 0)
        return false;
    // Closed only now that size and magic have shown it to be the hand-over descriptor.
    close(static_cast<int>(fd));
    const uint8_t *cursor = parent_image + sizeof HANDOVER_MAGIC + SAVED_SCREEN_BYTES;
    return cursor[0] < kit::SCREEN_ROWS && cursor[1] < kit::SCREEN_COLUMNS;
}

void copy_saved_into_curscr()
{
    // Two bytes per cell: row 1, column 1 is cell 81, in bytes 162 and 163.
    for (int i = 0; i < kit::SCREEN_ROWS * kit::SCREEN_COLUMNS; ++i)
        kit::curscr->cells[i] = {saved_screen[2 * i], saved_screen[2 * i + 1]};
}

void end_at_exit() { screen_end(); }

void write_literal(kit::Window *win, int row, int column, const char *text)
{
    if (text && kit::wmove(win, row, column)) kit::waddstr(win, text);
}

// One wmove is enough because waddch advances: first 0 and last 60 give corners in columns 0 and
// 60 with 59 horizontals between. A last beyond the window would wrap the edge onto the next row.
void draw_edge(kit::Window *win, int row, int first, int last, int double_line, bool top)
{
    const uint8_t *p = pieces(double_line);
    if (!kit::wmove(win, row, first)) return;
    kit::waddch(win, p[top ? TOP_LEFT : BOTTOM_LEFT]);
    for (int column = first + 1; column < last; ++column) kit::waddch(win, p[HORIZONTAL]);
    kit::waddch(win, p[top ? TOP_RIGHT : BOTTOM_RIGHT]);
}

}  // namespace

int16_t screen_init()
{
    start_error.clear();
    if (kit::running()) {
        start_error = "The screen is already running.";
        return 0;
    }
    have_parent_image = read_parent_image();
    kit::save_screen_hook = save_dos_screen;
    kit::restore_screen_hook = restore_dos_screen;
    if (!kit::initscr(have_parent_image, start_error)) {
        have_parent_image = false;
        return 0;
    }
    if (!exit_hook_registered) {
        std::atexit(end_at_exit);
        exit_hook_registered = true;
    }
    // A child shows its parent's screen at once, as it found it.
    if (have_parent_image) kit::wrefresh(kit::curscr);
    return 1;
}

int16_t screen_open()
{
    if (!screen_init()) return 0;
    title_window = kit::newwin(5, 81, 0, 0);
    key_bar_window = kit::newwin(3, 80, 22, 0);
    if (!title_window || !key_bar_window) {
        screen_end();
        start_error = "No memory for the screen.";
        return 0;
    }
    return 1;
}

void screen_end()
{
    // The windows go before the kit, and the pointers are cleared so that a second call, such as
    // the one at exit after screen_fatal, frees nothing twice.
    kit::delwin(title_window);
    kit::delwin(key_bar_window);
    title_window = nullptr;
    key_bar_window = nullptr;
    kit::endwin();
    have_parent_image = false;
}

int16_t screen_is_running() { return kit::running() ? 1 : 0; }

const char *screen_error() { return start_error.c_str(); }

void screen_fatal(int status, const char *text)
{
    // Ended first, so that the text lands on the terminal after it has been given back.
    screen_end();
    if (text) std::fprintf(stderr, "%s\n", text);
    std::exit(status);
}

void save_dos_screen()
{
    if (have_parent_image) {
        std::memcpy(saved_screen, parent_image + sizeof HANDOVER_MAGIC, SAVED_SCREEN_BYTES);
        const uint8_t *cursor = parent_image + sizeof HANDOVER_MAGIC + SAVED_SCREEN_BYTES;
        saved_cursor_position = static_cast<uint16_t>(cursor[0] << 8 | cursor[1]);
    } else {
        for (int i = 0; i < SAVED_SCREEN_BYTES; i += 2) {
            saved_screen[i] = ' ';
            saved_screen[i + 1] = kit::ATTR_NORMAL;
        }
        saved_cursor_position = 0;
    }
    saved_cursor_shape = CURSOR_UNDERLINE;
    if (kit::curscr) copy_saved_into_curscr();
}

void restore_dos_screen()
{
    if (!kit::curscr) return;
    copy_saved_into_curscr();
    kit::curscr->cursor_row = saved_cursor_position >> 8;
    kit::curscr->cursor_column = saved_cursor_position & 0xFF;
    kit::wrefresh(kit::curscr);
    // save_dos_screen stores the underline shape, so a block cursor left on by set_insert_cursor
    // goes back to the underline.
    kit::set_cursor_shape(saved_cursor_shape == CURSOR_BLOCK);
}

uint8_t screen_attribute(int attribute)
{
    uint8_t attr = static_cast<uint8_t>(attribute & 0xFF);
    // Bits 4 to 6 hold the background: in monochrome 0x30 and 0x4F both become 0x70, while 0x0F
    // has none and stays.
    if ((attr & 0x70) && kit::video_mode == kit::MODE_MONO) return ATTR_MONO_BACK;
    return attr;
}

void set_attribute(kit::Window *win, int attribute)
{
    if (win) win->attribute = screen_attribute(attribute);
}

void draw_box_top(kit::Window *win, int row, int first, int last, int double_line)
{
    draw_edge(win, row, first, last, double_line, true);
}

void draw_box_bottom(kit::Window *win, int row, int first, int last, int double_line)
{
    draw_edge(win, row, first, last, double_line, false);
}

void draw_box_sides(kit::Window *win, int first, int bottom, int left, int right, int double_line)
{
    uint8_t vertical = pieces(double_line)[VERTICAL];
    for (int row = first; row < bottom; ++row) {
        if (kit::wmove(win, row, left)) kit::waddch(win, vertical);
        if (right > 0 && right <= 80 && kit::wmove(win, row, right)) kit::waddch(win, vertical);
    }
}

void draw_box(kit::Window *win, int attribute, int style, int top, int bottom, int left, int right)
{
    if (!win) return;
    int double_line = style == 1 ? 1 : 0;
    set_attribute(win, attribute);
    draw_box_top(win, top, left, right, double_line);
    draw_box_sides(win, top + 1, bottom, left, right, double_line);
    draw_box_bottom(win, bottom, left, right, double_line);
    // Text written now without a new set_attribute would be black on black.
    win->attribute = 0;
}

void draw_box_divider(kit::Window *win, int attribute, uint8_t fill, uint8_t left_end, uint8_t right_end,
                      uint8_t junction, int row, int first, int last, const int16_t *junctions, int junction_count)
{
    if (!win) return;
    set_attribute(win, attribute);
    if (kit::wmove(win, row, first)) {
        kit::waddch(win, left_end);
        int next = 0;
        for (int column = first + 1; column <= last; ++column) {
            // next moves on only at a match, so a listed column at or before first, or out of
            // order, is never matched and keeps the ones after it from matching.
            bool at_junction = junctions && next < junction_count && junctions[next] == column;
            if (at_junction) ++next;
            kit::waddch(win, at_junction ? junction : fill);
        }
        // Placed anew because the cursor wraps at the window's edge: a right end outside the
        // window is dropped, not written on the next row.
        if (kit::wmove(win, row, last + 1)) kit::waddch(win, right_end);
    }
    win->attribute = 0;
}

void draw_title_bar(kit::Window *win, const char *company, const char *title, const char *screen_name,
                    const char *level_tag)
{
    if (!win) return;
    kit::werase(win);
    draw_box(win, ATTR_SINGLE_FRAME, 0, 0, 4, 0, 79);
    draw_box(win, ATTR_KEY_CAP, 0, 1, 3, 1, 78);
    set_attribute(win, ATTR_TITLE);
    // A title of 20 characters starts in column 40 - 10 = 30.
    if (title) write_literal(win, 2, 40 - static_cast<int>(std::strlen(title)) / 2, title);
    // Overwrites part of the top frame, so the frames must be drawn first.
    write_literal(win, 0, 2, company);
    write_literal(win, 2, 5, screen_name);
    // A tag of 6 characters starts in column 69 and ends in 74.
    if (level_tag) write_literal(win, 2, 75 - static_cast<int>(std::strlen(level_tag)), level_tag);
    kit::overwrite(win, kit::curscr);
}

int16_t print_at(kit::Window *win, int attribute, int row, int column, const char *format, ...)
{
    if (!win || !format) return 0;
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    set_attribute(win, attribute);
    int16_t result = 0;
    if (kit::wmove(win, row, column)) result = static_cast<int16_t>(kit::waddstr(win, text));
    win->attribute = 0;
    return result;
}

kit::Window *new_window_at(int top, int bottom, int left, int right)
{
    // Both ends count: rows 22 to 24 and columns 0 to 79 make 3 x 80. A bottom of top - 1 gives 0
    // rows, which newwin takes as down to the screen's edge.
    kit::Window *win = kit::newwin(bottom - top + 1, right - left + 1, top, left);
    if (win) kit::wmove(win, 0, 0);
    return win;
}

void draw_key_cap(kit::Window *win, int key_code, const char *label)
{
    static const char *const CAPS[10] = {"  F1  ", "  F2  ", "  F3  ", "  F4  ", "  F5  ",
                                         "  F6  ", "  F7  ", "  F8  ", "  F9  ", "  F10 "};
    // Code -70 is slot 0 in column 1, -61 is slot 9 in column 73; each slot is 8 columns wide and
    // its cap 6.
    int slot = key_code + 70;
    if (!win || slot < 0 || slot > 9) return;
    int column = 1 + 8 * slot;
    set_attribute(win, ATTR_KEY_CAP);
    write_literal(win, 0, column, CAPS[slot]);
    if (label && *label) {
        write_literal(win, 1, column, label);
    } else {
        win->attribute = 0;
        write_literal(win, 1, column, "      ");
    }
    win->attribute = 0;
}

void draw_key_bar(kit::Window *win, const char *const *labels)
{
    if (!win) return;
    for (int slot = 0; slot < 10; ++slot) draw_key_cap(win, slot - 70, labels ? labels[slot] : nullptr);
    print_at(win, ATTR_TEXT, 2, 15, "Press F9 for field help, Shift F9 for window help");
    kit::overwrite(win, kit::curscr);
}

void set_insert_cursor(int on) { kit::set_cursor_shape(on == 1); }

void beep() { kit::beep(); }

int16_t screen_handover_begin()
{
    if (!kit::running() || handing_over) return 0;
    // Set, and the terminal suspended, before anything can fail, so screen_handover_end resumes
    // the terminal even when this returns 0; it must be called in that case too.
    handing_over = true;
    kit::terminal()->suspend();
    int fd = memfd_create("radkit-screen", 0);  // inherited by the child
    if (fd < 0) return 0;
    // Takes what the terminal shows, not curscr, which may hold drawing that has not been
    // refreshed.
    const TerminalImage &shown = kit::shown();
    uint8_t image[HANDOVER_BYTES];
    std::memcpy(image, HANDOVER_MAGIC, sizeof HANDOVER_MAGIC);
    uint8_t *cells = image + sizeof HANDOVER_MAGIC;
    for (int i = 0; i < kit::SCREEN_ROWS * kit::SCREEN_COLUMNS; ++i) {
        cells[2 * i] = shown.cells[i].ch;
        cells[2 * i + 1] = shown.cells[i].attr;
    }
    cells[SAVED_SCREEN_BYTES] = shown.cursor_row;
    cells[SAVED_SCREEN_BYTES + 1] = shown.cursor_column;
    if (pwrite(fd, image, sizeof image, 0) != static_cast<ssize_t>(sizeof image)) {
        close(fd);
        return 0;
    }
    setenv(HANDOVER_VARIABLE, std::to_string(fd).c_str(), 1);
    handover_fd = fd;
    return 1;
}

void screen_handover_end()
{
    if (!handing_over) return;
    handing_over = false;
    if (handover_fd >= 0) {
        // Without this a child started later would be told of a closed descriptor.
        unsetenv(HANDOVER_VARIABLE);
        close(handover_fd);
        handover_fd = -1;
    }
    if (kit::running()) kit::terminal()->resume();
}

SpawnResult screen_run_program(const std::string &program, const std::vector<std::string> &args)
{
    // The result is not needed: the program runs either way, and without a running screen
    // screen_handover_end finds nothing begun and does nothing.
    screen_handover_begin();
    SpawnResult result = spawn_and_wait(program, args);
    screen_handover_end();
    return result;
}

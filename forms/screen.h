#pragma once
// The screen layer: start and end of the text screen (with the screen that was
// showing before put back), boxes, the title bar, the function-key bar,
// attribute-safe text output, the insert cursor and the beep.
//
// Drawing goes into a window's cells; it reaches the terminal when the window is
// refreshed, or copied into curscr and curscr refreshed. A call on a NULL window
// (every library window while the screen is not running) does nothing and gives 0.
// Rows and columns count from 0 at the top left inside the window named.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/kit.h"
#include "platform/spawn.h"

// Attributes of the library's drawings.
constexpr uint8_t ATTR_BLANK = 0x00;         // black on black
constexpr uint8_t ATTR_SINGLE_FRAME = 0x02;  // green on black
constexpr uint8_t ATTR_TEXT = 0x07;          // light grey on black
constexpr uint8_t ATTR_ACTIVE_FRAME = 0x0B;  // bright cyan on black
constexpr uint8_t ATTR_TITLE = 0x0F;         // bright white on black
constexpr uint8_t ATTR_KEY_CAP = 0x30;       // black on cyan
constexpr uint8_t ATTR_MSG_FRAME = 0x4F;     // bright white on red
constexpr uint8_t ATTR_MONO_BACK = 0x70;     // any background in monochrome mode

constexpr int SAVED_SCREEN_BYTES = 4000;

// Made by screen_open, freed by screen_end. The title window is 5 x 81; its last
// column lies beyond the screen and is never shown.
extern kit::Window *title_window;
extern kit::Window *key_bar_window;  // screen rows 22-24

// The screen found at start: character and attribute byte per cell, row by row.
// Blank for a stand-alone program; the parent's screen for a child program.
extern uint8_t saved_screen[SAVED_SCREEN_BYTES];
extern uint16_t saved_cursor_position;  // row in the high byte, column in the low byte
extern uint16_t saved_cursor_shape;     // start scan line high, end scan line low

// Starts the screen and makes the title and key-bar windows. 1 when running;
// 0 when not, with everything started undone and the reason in screen_error().
int16_t screen_open();
// Starts the kit alone (no library windows): 1 running, 0 not (see screen_error).
int16_t screen_init();
// Frees the library windows, ends the kit and puts the saved screen back.
// Safe to call when the screen is not running.
void screen_end();
// 1 between a successful screen_open / screen_init and screen_end.
int16_t screen_is_running();
// Why the last start failed ("" when it did not).
const char *screen_error();

// Ends the program with status after putting the screen back; text (literal,
// may be NULL) goes to standard error. The one exit below main.
[[noreturn]] void screen_fatal(int status, const char *text);

// Kit hooks: save_dos_screen fills saved_screen, restore_dos_screen puts it into
// curscr and refreshes curscr.
void save_dos_screen();
void restore_dos_screen();

// Current attribute := attribute, or 0x70 in monochrome mode when it has a background.
void set_attribute(kit::Window *win, int attribute);
// The attribute that set_attribute would store.
uint8_t screen_attribute(int attribute);

// Frame with corners at (top, left) and (bottom, right); style 1 double, else single.
void draw_box(kit::Window *win, int attribute, int style, int top, int bottom, int left, int right);
void draw_box_top(kit::Window *win, int row, int first, int last, int double_line);
void draw_box_bottom(kit::Window *win, int row, int first, int last, int double_line);
// Sides on rows first..bottom-1; the right side only when 0 < right <= 80.
void draw_box_sides(kit::Window *win, int first, int bottom, int left, int right, int double_line);

// Divider on row: left_end at first, fill (or junction where a listed column
// matches, list ascending) on first+1..last, right_end at last + 1.
void draw_box_divider(kit::Window *win, int attribute, uint8_t fill, uint8_t left_end, uint8_t right_end,
                      uint8_t junction, int row, int first, int last, const int16_t *junctions, int junction_count);

// Title bar into win (the title window): frames, then title centred on row 2,
// company on the top frame, screen name from column 5, level tag ending in column 74.
// Leaves the attribute at 0x0F and the window copied into curscr.
void draw_title_bar(kit::Window *win, const char *company, const char *title, const char *screen_name,
                    const char *level_tag);

// Formats at most 159 characters and writes them at (row, column) in attribute.
// Texts from records or users go only as an argument of "%s". Result: 1 when
// written; 0 when the place lies outside the window (nothing is written).
int16_t print_at(kit::Window *win, int attribute, int row, int column, const char *format, ...)
    __attribute__((format(printf, 5, 6)));

// A window over rows top..bottom and columns left..right, cursor home; NULL when
// it cannot be made.
kit::Window *new_window_at(int top, int bottom, int left, int right);

// Function-key cap for key code -70..-61 (F1..F10) and its label (NULL or "" = blank).
void draw_key_cap(kit::Window *win, int key_code, const char *label);
// The ten caps with labels[0..9] (labels may be NULL) and the help line, copied into curscr.
void draw_key_bar(kit::Window *win, const char *const *labels);

// Block cursor when on is 1, else the underline.
void set_insert_cursor(int on);

void beep();

// Parent side of starting a child program that uses the screen: hands the screen
// now shown to the child (through an inherited descriptor named in the
// environment). Call screen_handover_begin right before starting the child and
// screen_handover_end once it has ended; the child finds this screen and puts it
// back at its end. 1 when handed over, 0 when not (the child then starts blank).
// The terminal's modes are kept from begin and put back at end, with the screen
// repainted, whether or not the screen itself could be handed over.
int16_t screen_handover_begin();
void screen_handover_end();

// Runs a program that may draw on this screen: spawn_and_wait between the two
// halves of the hand-over. Without a running screen it only runs the program.
SpawnResult screen_run_program(const std::string &program, const std::vector<std::string> &args);

#pragma once
// The screen runner: one call that runs a screen from its descriptor, and the
// title bar that every screen shares, with a small stack of the titles that
// screens replaced.

#include <cstdint>

#include "forms/form_window.h"
#include "forms/keys.h"
#include "forms/kit.h"

// The title bar every screen shares. The program sets its window and fixed texts once.
// The texts given to these calls are kept (not copied): pass texts that live as long.
void title_bar_init(kit::Window *win, const char *company, const char *program_title);
void title_bar_show(const char *screen_name, const char *level_tag);  // replaces the current title
void title_bar_push(const char *screen_name, const char *level_tag);  // remembers the current, shows the new
void title_bar_pop();                                                 // shows the remembered one again

// The screen name and level tag now shown (for tests and nested screens).
const char *title_bar_screen_name();
const char *title_bar_level_tag();

struct ScreenRun {
    FormWindow *window;
    const char *screen_name;  // title bar texts while the screen runs
    const char *level_tag;
    void (*load)() = nullptr;               // fills the bound values before the first draw
    void (*store)(KeyCode last) = nullptr;  // after form_get, with the key that ended it
    int16_t first_field = 0;
};

// Opens the window, pushes its title, loads, clears/loads/draws the fields, runs
// form_get, stores, closes the window and pops the title. Returns the key form_get
// ended with. When the window cannot be opened (form_open has shown why), nothing
// is run, the title is unchanged and the result is KEY_BACK.
KeyCode screen_run(const ScreenRun &screen);

// Clears, loads and draws the window's fields.
void screen_redraw_fields(FormWindow *win);

#pragma once
// The screen runner: the one way a dialog or screen window is run (its key
// codes, its title, its Do / Don't / Back loops), one call that runs a screen
// from its descriptor, and the title bar that every screen shares, with a
// small stack of the titles that screens replaced.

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

// What F1, F2 and F10 give while a window runs.
enum class DialogKeys : uint8_t {
    KEEP,     // the codes as the caller has them (nothing saved)
    SCREEN,   // the default codes: F1..F8 the window's handlers, F9 help, F10 KEY_BACK
    DO_DONT,  // F1 KEY_DO, F2 KEY_DONT, F10 KEY_BACK
    DO_BACK,  // F1 KEY_DO, F2 KEY_BACK as F10
};

// Holds the caller's F1..F10 codes while keys' codes are in their place; they
// come back at restore() or when the holder ends, whichever comes first.
class KeyCodesKept {
public:
    KeyCodesKept() = default;  // holds nothing until keep()
    explicit KeyCodesKept(DialogKeys keys) { keep(keys); }
    ~KeyCodesKept() { restore(); }
    KeyCodesKept(const KeyCodesKept &) = delete;
    KeyCodesKept &operator=(const KeyCodesKept &) = delete;

    void keep(DialogKeys keys);  // restores first what it holds
    void restore();

private:
    int8_t saved_[KEY_SAVED_CODES] = {};
    bool held_ = false;
};

// A dialog or screen window and how it runs.
struct Dialog {
    FormWindow *window;
    DialogKeys keys = DialogKeys::DO_DONT;
    const char *screen_name = nullptr;  // pushed on the title bar while open; NULL leaves the title
    const char *level_tag = nullptr;
    int16_t first_field = 0;                  // where each form_get starts
    const char *after_screen_name = nullptr;  // shown once the window closed; NULL shows nothing
    const char *after_level_tag = nullptr;
};

// One run of a Dialog. open() gives the window its key codes and its title;
// close(), or the end of the run on any way out, takes them back.
class DialogRun {
public:
    explicit DialogRun(const Dialog &dialog) : dialog_(dialog) {}
    ~DialogRun() { close(); }
    DialogRun(const DialogRun &) = delete;
    DialogRun &operator=(const DialogRun &) = delete;

    // Keeps the caller's key codes, sets the dialog's, opens the window and
    // pushes its title; false when form_open refused (it has shown why): the
    // codes are then back and the title unchanged. The caller fills and draws.
    bool open();
    // Closes the window, pops its title, shows the after title and gives the
    // key codes back; nothing when not open.
    void close();
    bool is_open() const { return open_; }
    FormWindow *window() const { return dialog_.window; }

    // One form_get from the first field; the key that ended it.
    KeyCode get() { return form_get(dialog_.window, dialog_.first_field); }

    // form_get again until accepted(key) is true for the key that ended it; that key.
    template <typename Accepted>
    KeyCode until_accepted(Accepted accepted)
    {
        KeyCode key;
        do {
            key = get();
        } while (!accepted(key));
        return key;
    }

    // The Do / Don't / Back protocol: KEY_DONT and KEY_BACK leave, KEY_DO runs
    // act until it returns true (done), other keys go on. The key that left:
    // KEY_DONT, KEY_BACK, or KEY_DO after act was done.
    template <typename Act>
    KeyCode until_done(Act act)
    {
        return until_accepted(
            [&act](KeyCode key) { return key == KEY_DONT || key == KEY_BACK || (key == KEY_DO && act()); });
    }

private:
    Dialog dialog_;
    KeyCodesKept keys_;
    bool open_ = false;
};

struct ScreenRun {
    FormWindow *window;
    const char *screen_name;  // title bar texts while the screen runs
    const char *level_tag;
    void (*load)() = nullptr;               // fills the bound values before the first draw
    void (*store)(KeyCode last) = nullptr;  // after form_get, with the key that ended it
    int16_t first_field = 0;
    const char *after_screen_name = nullptr;  // shown once the screen closed; NULL shows nothing
    const char *after_level_tag = nullptr;
};

// Opens the window, pushes its title, loads, clears/loads/draws the fields, runs
// form_get, stores, closes the window, pops the title and shows the after title;
// the key codes are left as they are. Returns the key form_get ended with. When
// the window cannot be opened (form_open has shown why), nothing is run, the
// title is unchanged and the result is KEY_BACK.
KeyCode screen_run(const ScreenRun &screen);
// The same; 1 after the screen ran, 0 when its window could not be opened.
int16_t screen_run_opened(const ScreenRun &screen);

// Clears, loads and draws the window's fields.
void screen_redraw_fields(FormWindow *win);

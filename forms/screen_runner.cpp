#include "forms/screen_runner.h"

#include "forms/screen.h"

namespace {

// Holds pointers, not copies: the strings must last as long as a pop may still redraw them.
struct Title {
    const char *screen_name;
    const char *level_tag;
};

// Deeper pushes than this are shown but not remembered: their pops show the deepest kept title.
constexpr int TITLE_STACK_SIZE = 16;

kit::Window *title_win = nullptr;
const char *company_line = "";
const char *program_line = "";
Title current{"", ""};
Title remembered[TITLE_STACK_SIZE];
int depth = 0;  // pushes not yet popped, kept or not

void draw(const Title &t)
{
    current = t;
    draw_title_bar(title_win, company_line, program_line, t.screen_name, t.level_tag);
}

}  // namespace

void title_bar_init(kit::Window *win, const char *company, const char *program_title)
{
    title_win = win;
    company_line = company ? company : "";
    program_line = program_title ? program_title : "";
    current = {"", ""};
    depth = 0;
}

void title_bar_show(const char *screen_name, const char *level_tag)
{
    draw({screen_name ? screen_name : "", level_tag ? level_tag : ""});
}

void title_bar_push(const char *screen_name, const char *level_tag)
{
    if (depth < TITLE_STACK_SIZE) remembered[depth] = current;
    ++depth;
    title_bar_show(screen_name, level_tag);
}

void title_bar_pop()
{
    if (depth == 0) return;
    --depth;
    // After 18 pushes the next three pops reach depths 17, 16 and 15, and all three show entry 15.
    draw(remembered[depth < TITLE_STACK_SIZE ? depth : TITLE_STACK_SIZE - 1]);
}

const char *title_bar_screen_name() { return current.screen_name; }
const char *title_bar_level_tag() { return current.level_tag; }

void screen_redraw_fields(FormWindow *win)
{
    form_clear_fields(win);
    form_load_fields(win);
    form_draw_fields(win);
}

void KeyCodesKept::keep(DialogKeys keys)
{
    restore();
    if (keys == DialogKeys::KEEP) return;
    save_key_codes(saved_);
    held_ = true;
    if (keys == DialogKeys::SCREEN) return;
    key_table[KEY_SLOT_F1] = int8_t(KEY_DO);
    key_table[KEY_SLOT_F2] = int8_t(keys == DialogKeys::DO_DONT ? KEY_DONT : KEY_BACK);
    key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
}

void KeyCodesKept::restore()
{
    if (!held_) return;
    restore_key_codes(saved_);
    held_ = false;
}

bool DialogRun::open()
{
    if (open_) return true;
    keys_.keep(dialog_.keys);
    if (!form_open(dialog_.window)) {
        keys_.restore();
        return false;
    }
    open_ = true;
    if (dialog_.screen_name) title_bar_push(dialog_.screen_name, dialog_.level_tag);
    return true;
}

void DialogRun::close()
{
    if (open_) {
        form_close(dialog_.window);
        if (dialog_.screen_name) title_bar_pop();
        if (dialog_.after_screen_name) title_bar_show(dialog_.after_screen_name, dialog_.after_level_tag);
        open_ = false;
    }
    keys_.restore();
}

namespace {

// screen_run's steps; opened tells whether the window opened.
KeyCode run_screen(const ScreenRun &screen, bool &opened)
{
    DialogRun run({screen.window, DialogKeys::KEEP, screen.screen_name, screen.level_tag, screen.first_field,
                   screen.after_screen_name, screen.after_level_tag});
    opened = run.open();
    if (!opened) return KEY_BACK;
    if (screen.load) screen.load();
    screen_redraw_fields(screen.window);
    KeyCode key = run.get();
    if (screen.store) screen.store(key);
    return key;
}

}  // namespace

KeyCode screen_run(const ScreenRun &screen)
{
    bool opened;
    return run_screen(screen, opened);
}

int16_t screen_run_opened(const ScreenRun &screen)
{
    bool opened;
    run_screen(screen, opened);
    return opened ? 1 : 0;
}

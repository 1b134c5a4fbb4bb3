#include "editor/sub_screen.h"

#include "editor/area_screen.h"
#include "forms/screen_runner.h"

namespace {

void (*sub_load)() = nullptr;
bool sub_opened = false;  // set by the load step, which runs only in an open window

void load_opened()
{
    sub_opened = true;
    if (sub_load) sub_load();
}

}  // namespace

const char *sub_screen_name() { return personality_is_new ? "New" : "Change"; }

KeyCode run_sub_screen(FormWindow &win, const char *level_tag, void (*load)(), void (*store)(KeyCode))
{
    sub_load = load;
    sub_opened = false;
    screen_run(ScreenRun{&win, sub_screen_name(), level_tag, load_opened, store});
    if (!sub_opened) return 0;
    title_bar_show(sub_screen_name(), "L2 - A");
    return 1;
}

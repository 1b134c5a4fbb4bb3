// radprog: the personality editor the technician starts. No arguments.

#include <cstdio>

#include "editor/main_window.h"
#include "editor/settings.h"
#include "forms/keys.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "forms/screen_runner.h"
#include "platform/process.h"

namespace {

// 1 when the exit question is answered Y or y, 0 for N or n; other keys are read over.
int16_t confirm_exit()
{
    message_box(MSG_COLOUR, "Exit program. Press 'Y' to exit, 'N' to continue.", MSG_ENTER_CHOICE, nullptr);
    return read_yes_no();
}

}  // namespace

// Start-up, the main loop and the exit; the program's status.
int editor_main(int, char **)
{
    program_start();
    if (!screen_open()) {
        if (*screen_error()) std::fprintf(stderr, "radprog: %s\n", screen_error());
        return 1;
    }
    // Without the main window the program ends at once and keeps the setup file as it is.
    if (form_open(&main_window)) {
        title_bar_init(title_window, COMPANY_LINE, PROGRAM_TITLE);
        init_paths();
        load_setup();
        show_splash_window();
        list_personalities(&main_window);
        title_bar_show("Directory", "L0-A");
        form_load_fields(&main_window);
        form_draw_fields(&main_window);
        do {
            form_get(&main_window, 0);
        } while (!confirm_exit());
        form_close(&main_window);
        save_setup();
    }
    kit::werase(kit::curscr);
    kit::wrefresh(kit::curscr);
    screen_end();
    return 0;
}

int main(int argc, char **argv) { return editor_main(argc, argv); }

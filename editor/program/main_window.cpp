#include "editor/program/main_window.h"

#include <cstring>
#include <string>

#include "editor/common/editor_state.h"
#include "editor/common/settings.h"
#include "editor/personality/personality_edit.h"
#include "editor/program/launchers.h"
#include "editor/program/personality_list.h"
#include "editor/program/setup_window.h"
#include "editor/program/utility.h"
#include "forms/help.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "forms/screen_runner.h"
#include "platform/files.h"

int16_t utility_menu_off = 1;

namespace {

// The main menu.
const char *const main_labels[FORM_KEY_COUNT] = {"Setup ", "Change", "Utilty", " New  ", "Progrm",
                                                 " Read ", nullptr,  nullptr,  " Help ", " Exit "};
const KeyHandler main_handlers[FORM_KEY_COUNT] = {setup_options,   change_personality, toggle_utility_menu,
                                                  new_personality, program_radio,      read_radio};

// The Utility menu. F10 reaches slot 10.
const char *const utility_labels[FORM_KEY_COUNT] = {" Port ", nullptr,  " Dir  ", nullptr,  "Delete",
                                                    "Print ", " Ext  ", nullptr,  " Help ", " Back "};
const KeyHandler utility_handlers[FORM_KEY_COUNT] = {
    utility_port,  nullptr,           utility_directory, nullptr, utility_delete,
    utility_print, utility_extension, nullptr,           nullptr, toggle_utility_menu};

// Column that centres text in the 80-column start-up window.
constexpr int centred(const char *text) { return (80 - int(std::char_traits<char>::length(text))) / 2; }

constexpr const char *SPLASH_LINE_2 = "Personality editor";
constexpr const char *SPLASH_LINE_3 = "Please wait ...";

// The start-up window: three lines, no editable field.
constinit FormField splash_fields[] = {
    form_label(5, centred(PROGRAM_TITLE), PROGRAM_TITLE).colours(7),
    form_label(7, centred(SPLASH_LINE_2), SPLASH_LINE_2).colours(7),
    form_label(9, centred(SPLASH_LINE_3), SPLASH_LINE_3).colours(7),
};
constinit FormWindow splash_window = form_window(5, 21, 0, 79, splash_fields);

}  // namespace

void init_paths()
{
    bool too_long = false;
    std::string program = file_program_directory(&too_long);
    program_directory_path = program;
    // Without a program directory there is no setup file and no help: never the root's.
    help_directory = program.empty() ? "" : file_join(program, "HELP");
    setup_path = program.empty() ? "" : file_join(program, SETUP_FILE_NAME);
    if (too_long || file_path_too_long(setup_path))
        message_box(MSG_COLOUR, "Program directory not usable: no setup file and no help.", MSG_PRESS_ENTER,
                    PATH_TOO_LONG);
    current_directory = file_current_directory();
    if (current_directory.empty()) current_directory.assign(1, '.');
    pool_drive_letter = current_drive_letter();
}

void show_splash_window()
{
    if (!form_open(&splash_window)) return;
    form_load_fields(&splash_window);
    form_draw_fields(&splash_window);
    kit::wrefresh(splash_window.window);
    wait_hundredths(50);
    form_close(&splash_window);
}

int16_t open_main_window()
{
    main_window.key_labels = main_labels;
    main_window.key_handlers = main_handlers;
    return form_open(&main_window) ? 1 : 0;
}

KeyCode toggle_utility_menu(char *, KeyCode, FormWindow *win, int16_t)
{
    if (utility_menu_off) {
        key_table[KEY_SLOT_F10] = int8_t(KEY_FKEY_LAST);
        title_bar_show("Utility", "L1-C");
        win->key_labels = utility_labels;
        win->key_handlers = utility_handlers;
        win->help_file = "utility.hlp";
    } else {
        key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
        title_bar_show("Directory", "L0-A");
        win->key_labels = main_labels;
        win->key_handlers = main_handlers;
        win->help_file = "curpers.hlp";
    }
    utility_menu_off = int16_t(1 - utility_menu_off);
    draw_key_bar(key_bar_window, win->key_labels);
    return 1;
}

#include "editor/program/utility.h"

#include <cstring>

#include "core/records.h"
#include "editor/common/colours.h"
#include "editor/common/editor_state.h"
#include "editor/common/save_dialog.h"
#include "editor/common/settings.h"
#include "editor/program/device_checks.h"
#include "editor/program/personality_list.h"
#include "editor/program/printing.h"
#include "forms/dos_files.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"
#include "platform/files.h"

namespace {

constexpr int VALUE_FIELD = 2;  // the editable field of every Utility dialog
constexpr int DIRECTORY_FIELD = 1;
constexpr int DIRECTORY_WIDTH = 36;

char port_buf[1 + 1];
char directory_buf[DIRECTORY_WIDTH + 1];
char delete_buf[8 + 1];
char extension_buf[3 + 1];

// The extension field's check: the name rules, and never empty (the setup file
// would turn an empty extension into the default at the next start).
int16_t extension_not_empty_check(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index)
{
    if (key == KEY_DO && !*buffer) {
        message_box(MSG_COLOUR, "Invalid extension specified.", MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    return extension_field_check(win, value, buffer, key, index);
}

constinit FormField port_fields[] = {
    form_label(1, 8, "Communications Port Setup").colours(TITLE),
    form_label(3, 14, "COMM Port").colours(LABEL),
    form_text<1>(3, 25, port_buf)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter the COMM Port ID")
        .with_help("chg_port.hlp"),
    form_label(5, 6, "Are you sure?  Yes - Press F1").colours(LABEL),
    form_label(6, 22, "No - Press F2").colours(LABEL),
};
constinit FormWindow port_window =
    form_window(9, 18, 20, 60, port_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("portwind.hlp");

// The field keeps the case typed: directories are host paths.
constinit FormField directory_fields[] = {
    form_label(1, 12, "Change Directory").colours(TITLE),
    form_text<DIRECTORY_WIDTH>(3, 3, directory_buf)
        .with(FIELD_TRIM)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter desired directory")
        .with_help("dir.hlp")
        .checked_by(directory_field_check),
    form_label(5, 5, "Are you sure?  Yes - Press F1").colours(LABEL),
    form_label(6, 20, "No  - Press F2").colours(LABEL),
};
constinit FormWindow directory_window =
    form_window(9, 18, 20, 60, directory_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("dirwnd.hlp");

constinit FormField delete_fields[] = {
    form_label(1, 13, "Delete File").colours(TITLE),
    form_label(3, 5, "Delete the file").colours(LABEL),
    form_text<8>(3, 23, delete_buf)
        .with(FIELD_UPPER_CASE | FIELD_TRIM)
        .colours(VALUE, FIELD_BRIGHT)
        .with_help("del_file.hlp")
        .checked_by(file_name_field_check),
    form_label(5, 3, "Are you sure?   Yes - Press F1").colours(LABEL),
    form_label(6, 19, "No  - Press F2").colours(LABEL),
};
constinit FormWindow delete_window =
    form_window(9, 18, 20, 60, delete_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("del_wind.hlp");

constinit FormField extension_fields[] = {
    form_label(1, 12, "Change Extension").colours(TITLE),
    form_label(3, 4, "Enter file name extension -").colours(LABEL),
    form_text<3>(3, 34, extension_buf)
        .with(FIELD_UPPER_CASE | FIELD_TRIM)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter desired extension")
        .with_help("ext.hlp")
        .checked_by(extension_not_empty_check),
    form_label(5, 4, "Are you sure?  Yes - Press F1").colours(LABEL),
    form_label(6, 19, "No  - Press F2").colours(LABEL),
};
constinit FormWindow extension_window =
    form_window(9, 18, 20, 60, extension_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("extwind.hlp");

// The directory the dialog was opened with, and what its field showed of it
// (as leaving the field leaves it: trailing blanks cut).
std::string directory_given;
std::string directory_shown;

// Opens the run's dialog with its fields loaded and text in field; false when it cannot be opened.
bool open_dialog(DialogRun &run, int field, const char *text)
{
    if (!run.open()) return false;
    FormWindow *win = run.window();
    form_load_fields(win);
    form_set_buffer(&win->fields[field], text);
    form_draw_fields(win);
    return true;
}

// Runs action under the screen name and level tag, then shows the Utility title again.
template <typename Action>
KeyCode under_title(const char *screen_name, const char *level_tag, Action action)
{
    title_bar_show(screen_name, level_tag);
    action();
    title_bar_show("Utility", "L1-C");
    return 1;
}

// Writes the setup file with the working settings; when it cannot be written the
// user is told (by save_setup) and the settings are put back (undo).
template <typename Undo>
void save_setup_or_undo(Undo undo)
{
    const SetupRecord before = setup_record;
    if (save_setup()) return;
    undo();
    setup_record = before;
}

void redraw_personality_list()
{
    list_personalities(&main_window);
    form_load_fields(&main_window);
    form_draw_fields(&main_window);
}

}  // namespace

int16_t comm_port_dialog(char &digit)
{
    const char text[2] = {digit, 0};
    DialogRun run({&port_window, DialogKeys::DO_BACK});
    if (!open_dialog(run, VALUE_FIELD, text)) return 0;
    int16_t result = 0;
    run.until_done([&] {
        if (!check_comm_port(port_buf[0])) return false;
        digit = port_buf[0];
        result = 1;
        return true;
    });
    return result;
}

int16_t directory_field_check(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    if (key != KEY_DO) return 1;
    const std::string dir = directory_shown == buffer ? directory_given : std::string(buffer);
    if (!check_directory_name(dir.c_str())) return 0;
    if (file_change_directory(dir)) return 1;
    if (!message_ask_yes_no("Dir doesn't exist, Press 'Y' to create, 'N' to continue.")) return 0;
    file_make_directories(dir);
    if (file_change_directory(dir)) return 1;
    return refuse("Unable to create directory.");
}

int16_t change_directory_dialog(std::string &directory)
{
    directory_given = directory;
    directory_shown = directory.substr(0, DIRECTORY_WIDTH);
    while (!directory_shown.empty() && directory_shown.back() == ' ') directory_shown.pop_back();
    DialogRun run({&directory_window});
    if (!open_dialog(run, DIRECTORY_FIELD, directory_shown.c_str())) return 0;
    KeyCode key = run.get();
    run.close();
    if (key != KEY_DO) return 0;
    // The check has changed into the directory: keep it absolute, so that it is
    // not taken relative to itself again.
    const std::string now = file_current_directory();
    directory = now.empty() ? directory_given : now;
    return 1;
}

int16_t delete_file_dialog(const char *name, const std::string &directory, const char *extension, size_t size,
                           void (*after)())
{
    DialogRun run({&delete_window, DialogKeys::DO_BACK});
    if (!open_dialog(run, VALUE_FIELD, name)) return 0;
    int16_t result = 0;
    run.until_done([&] {
        if (!message_ask_yes_no("Press 'Y' to Delete, 'N' to quit.")) return false;
        const std::string path = make_file_path(directory, delete_buf, extension);
        FILE *file = file_open_regular(path, "rb");
        if (!file) {
            refuse("File not found.");
            return false;
        }
        const bool right_size = std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == long(size);
        std::fclose(file);
        if (!right_size) {
            refuse("File is not correct type.");
        } else if (!file_delete(path)) {
            refuse("Could not delete file.");
        } else {
            if (after) after();
            result = 1;
        }
        return result != 0;
    });
    return result;
}

int16_t change_extension_dialog(char (&extension)[4], void (*after)())
{
    DialogRun run({&extension_window, DialogKeys::DO_BACK});
    if (!open_dialog(run, VALUE_FIELD, extension)) return 0;
    KeyCode key = run.get();
    int16_t result = 0;
    if (key == KEY_DO) {
        std::memcpy(extension, extension_buf, sizeof extension);
        if (after) after();
        result = 1;
    }
    return result;
}

KeyCode utility_port(char *, KeyCode, FormWindow *, int16_t)
{
    return under_title("Port", "L1-D", [] {
        char digit = com_port_digit;
        if (!comm_port_dialog(digit)) return;
        const char before = com_port_digit;
        com_port_digit = digit;
        save_setup_or_undo([before] { com_port_digit = before; });
    });
}

KeyCode utility_directory(char *, KeyCode, FormWindow *, int16_t)
{
    return under_title("Change Dir", "L1-E", [] {
        if (change_directory_dialog(current_directory)) redraw_personality_list();
    });
}

KeyCode utility_delete(char *buffer, KeyCode, FormWindow *, int16_t)
{
    return under_title("Delete", "L1-F", [buffer] {
        delete_file_dialog(buffer, current_directory, personality_extension, PERSONALITY_SIZE, refill_personality_list);
    });
}

KeyCode utility_print(char *buffer, KeyCode, FormWindow *, int16_t)
{
    return under_title("Print", "L2-F", [buffer] {
        print_dialog(buffer, current_directory, personality_extension, program_directory_path, "RADPRINT.EXE");
    });
}

KeyCode utility_extension(char *, KeyCode, FormWindow *, int16_t)
{
    return under_title("Extension", "L1-H", [] {
        char extension[4];
        std::memcpy(extension, personality_extension, sizeof extension);
        if (!change_extension_dialog(extension, nullptr)) return;
        char before[4];
        std::memcpy(before, personality_extension, sizeof before);
        std::memcpy(personality_extension, extension, sizeof extension);
        save_setup_or_undo([&before] { std::memcpy(personality_extension, before, sizeof before); });
        redraw_personality_list();
    });
}

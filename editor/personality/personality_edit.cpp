/*
 * Starts a new personality or loads one through a file dialog, then runs the area screen until the
 * save dialog lets the user leave. new_personality and change_personality set new_mode and hand
 * over to edit_personality, which fills the rows, opens the window and alternates between the form
 * and the save dialog. That dialog is given check_before_save as its check and
 * refresh_personality_list to update the list the command came from.
 */
#include "editor/personality/personality_edit.h"

#include <cstring>
#include <string>

#include "core/old_personality.h"
#include "core/personality_io.h"
#include "editor/common/colours.h"
#include "editor/common/editor_state.h"
#include "editor/common/rom_check.h"
#include "editor/common/save_dialog.h"
#include "editor/common/settings.h"
#include "editor/personality/area_screen.h"
#include "editor/personality/area_state.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

char suggested_name[8 + 1];

namespace {

// ---- The "Change/edit file" dialog ----

constexpr int FILE_NAME_FIELD = 2;
char file_name_buf[8 + 1];  // the name typed; the buffer is the value

// The entry field must stay at index FILE_NAME_FIELD, through which load_personality_dialog
// presets its text.
constinit FormField load_fields[] = {
    form_label(1, 12, "Change/edit file").colours(TITLE),
    form_label(3, 7, "File to be edited:").colours(LABEL),
    form_text<8>(3, 26, file_name_buf)
        .with(FIELD_UPPER_CASE | FIELD_TRIM)
        .colours(VALUE, FIELD_BRIGHT)
        .with_help("edfile.hlp")
        .checked_by(file_name_field_check),
    form_label(5, 6, "Are you sure?  Yes - Press F1").colours(LABEL),
    form_label(6, 21, "No  - Press F2").colours(LABEL),
};
constinit FormWindow load_window =
    form_window(10, 18, 20, 60, load_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("editfile.hlp");

// ---- Saving ----

// The window New or Change was pressed on (the main window); its page handler
// refills its list in place after a save. Null: nothing to refill.
FormWindow *list_window = nullptr;

void refresh_personality_list()
{
    if (list_window && list_window->page_handler) list_window->page_handler(nullptr, 0, list_window, 0);
}

}  // namespace

int check_before_save_area(const Personality &rec)
{
    // The result is 0 when the personality may be saved, otherwise the number, counted from 1, of
    // the first area refused. Area 1 has to be in use. An area in use is refused when its decode
    // set is trunked and it has neither a special call tone set nor a group.
    if (!rec.areas[0].in_use) return 1;
    for (int a = 0; a < MAX_AREAS; ++a) {
        const Area &area = rec.areas[a];
        const FrequencySet *decode = frequency_set_ref(rec, area.decode_set);
        if (area.in_use && decode && decode->type == SET_TRUNKED && area.special_call_none &&
            area_group_total(area) == 0)
            return a + 1;
    }
    return 0;
}

int16_t check_before_save()
{
    const int area = check_before_save_area(personality);
    if (area == 0) return 1;
    char text[] = "Area    not valid.";
    // Positions 5 and 6 are blanks in text: area 12 gives "Area 12 not valid.", while area 5 puts
    // its digit and a blank there.
    text[5] = char('0' + (area >= 10 ? area / 10 : area));
    text[6] = area >= 10 ? char('0' + area % 10) : ' ';
    message_box(MSG_COLOUR, text, MSG_PRESS_ENTER, nullptr);
    return 0;
}

void set_new_personality_defaults()
{
    set_new_personality_defaults_in(personality, area_option_defaults);
    // The text is a copy of the timer value, so it is made again once the defaults are in the
    // record.
    make_timer_text(personality.carrier_control_timer, carrier_control_timer_text);
    check_rom_budget(0);
}

int16_t load_personality_dialog(const char *name, const char *directory, const char *extension)
{
    DialogRun run({&load_window});
    if (!run.open()) return 0;
    form_clear_fields(&load_window);
    form_set_buffer(&load_fields[FILE_NAME_FIELD], name);
    form_draw_fields(&load_window);

    int16_t loaded = 0;
    run.until_done([&] {
        const std::string path = make_file_path(directory, file_name_buf, extension);
        const char *refusal = nullptr;
        switch (personality_read_file(path.c_str())) {
        case PersonalityLoad::OLD:
            message_box(MSG_COLOUR, OLD_CONVERSION_NOTICE, MSG_STAND_BY, nullptr);
            loaded = 1;
            break;
        case PersonalityLoad::CURRENT: loaded = 1; break;
        case PersonalityLoad::WRONG_SIZE: refusal = "Incorrect file type."; break;
        case PersonalityLoad::CANNOT_OPEN:
        case PersonalityLoad::READ_FAILED: refusal = "Could not open file."; break;
        }
        // True ends the dialog; false leaves it open for another name. Leaving without a
        // successful read returns 0, and an old file that was converted counts as loaded.
        if (loaded) return true;
        message_box(MSG_COLOUR, refusal, MSG_PRESS_ENTER, nullptr);
        return false;
    });
    return loaded;
}

KeyCode new_personality(char *, KeyCode, FormWindow *win, int16_t)
{
    // Set before edit_personality, whose first fill_area_page stores the default names only in
    // this mode. Zeroing the record leaves every area not in use.
    new_mode = 1;
    std::memset(&personality, 0, sizeof personality);
    edit_personality(win);
    return 1;
}

KeyCode change_personality(char *buffer, KeyCode, FormWindow *win, int16_t)
{
    if (!load_personality_dialog(buffer ? buffer : "", current_directory.c_str(), personality_extension)) return 0;
    new_mode = 0;
    edit_personality(win);
    return 1;
}

void edit_personality(FormWindow *list)
{
    list_window = list;
    area_page = 0;
    fill_area_page();
    if (!open_area_window()) return;
    if (new_mode == 1) {
        set_new_personality_defaults();
        personality_is_new = 1;
        std::strcpy(suggested_name, "NEW");
        // Cleared only now, because fill_area_page and the test above read it.
        new_mode = 0;
    } else {
        // Needs the open window, since its ROM check redraws through the hook that
        // open_area_window set.
        load_area_page();
        personality_is_new = 0;
        set_field_text(suggested_name, file_name_buf);
    }
    // Follows both branches because personality_screen_name reads personality_is_new.
    title_bar_push(personality_screen_name(), "L2-A");
    screen_redraw_fields(&area_window);

    for (;;) {
        // When the save dialog returns 0, editing resumes on the page that was left, with its
        // first area as the working one: index 18 on page 2.
        current_area = int16_t(AREA_ROWS * area_page);
        form_get(&area_window, 0);
        if (save_file_dialog(suggested_name, current_directory.c_str(), personality_extension, &personality,
                             sizeof personality, check_before_save, refresh_personality_list, SAVE_PERSONALITY, 1))
            break;
    }
    close_area_window();
    title_bar_pop();
}

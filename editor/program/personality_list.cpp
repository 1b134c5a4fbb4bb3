#include "editor/program/personality_list.h"

#include <array>
#include <cstring>
#include <string>

#include "editor/common/colours.h"
#include "editor/common/editor_state.h"
#include "editor/common/settings.h"
#include "forms/dos_files.h"

FileListPage personality_page;

namespace {

constexpr int MAIN_FIELD_COUNT = 74;
constexpr int DIRECTORY_SHOWN = 27;

char personality_names[LIST_CELLS][NAME_ENTRY_SIZE];  // the cells' buffers, one list entry each
char directory_shown[DIRECTORY_SHOWN + 1];            // current_directory, its end when longer than 27
char extension_buffer[3 + 1];
char directory_buffer[DIRECTORY_SHOWN + 1];

// Cell k (0..69): field 3 + k at row 4 + k / 7, column 3 + 11 (k mod 7).
constexpr FormField list_cell(int k)
{
    return form_text<8>(4 + k / 7, 3 + 11 * (k % 7), personality_names[k])
        .with(FIELD_NO_EDIT)
        .colours(2)
        .with_help("curpers1.hlp");
}

constinit std::array<FormField, MAIN_FIELD_COUNT> main_fields = [] {
    std::array<FormField, MAIN_FIELD_COUNT> f{};
    f[0] = form_label(1, 25, "Current Personalities -").colours(TITLE);
    f[1] = form_text<3>(1, 49, extension_buffer, personality_extension).with(FIELD_SKIP).colours(VALUE, FIELD_BRIGHT);
    f[2] = form_text<DIRECTORY_SHOWN>(2, 25, directory_buffer, directory_shown)
               .with(FIELD_SKIP)
               .colours(VALUE, FIELD_BRIGHT);
    for (int k = 0; k < LIST_CELLS; ++k) f[FIRST_LIST_CELL + k] = list_cell(k);
    f[73] = form_label(15, 3, "Use the cursor keys to select personality.").colours(4);
    return f;
}();

}  // namespace

constinit FormWindow main_window =
    form_window(5, 21, 0, 79, main_fields).with_help("curpers.hlp").paged_by(page_personality_list);

int16_t list_personalities(FormWindow *)
{
    std::string shown = path_end_shown(current_directory, DIRECTORY_SHOWN);
    std::memset(directory_shown, 0, sizeof directory_shown);
    std::memcpy(directory_shown, shown.data(), shown.size());
    file_list_start(personality_page, &main_window, FIRST_LIST_CELL, LIST_CELLS, LIST_STEP, current_directory,
                    personality_extension);
    return 1;
}

// Works on the main window whatever window the caller has open (the save dialog
// calls it to refill the list after a save).
KeyCode page_personality_list(char *, KeyCode key, FormWindow *, int16_t)
{
    file_list_page(personality_page, &main_window, key);
    return 1;
}

void refill_personality_list() { page_personality_list(nullptr, 0, &main_window, 0); }

#pragma once
// The groups window of the area screen (F6 "Groups"): the nine groups of a
// trunked area, each a tone set, a display name and, for groups 1 to 3, a
// multi-group decode choice. The groups holding a tone set form one run from
// group 1; every accepted field writes the area at once.

#include <cstdint>

#include "core/records.h"
#include "forms/form_window.h"

// The display copies the window's fields are bound to.
struct GroupRow {
    char tone_set_name[8 + 1];
    char display_name[4 + 1];
    uint8_t multi_decode;  // bit 0 set shows "Yes"
};
extern GroupRow group_rows[MAX_GROUPS];

constexpr int16_t GROUP_FIELD_COUNT = 38;

// Field indexes of the display name and tone set of group g (0..8).
constexpr int16_t group_name_field_index(int g) { return int16_t(g < 3 ? 9 + 4 * g : 12 + 3 * g); }
constexpr int16_t group_tone_set_field_index(int g) { return int16_t(g < 3 ? 10 + 4 * g : 13 + 3 * g); }

// Group of a display name, tone set or multi-decode field index.
constexpr int group_of_name_field(int f) { return f < 22 ? (f - 9) / 4 : (f - 12) / 3; }
constexpr int group_of_tone_set_field(int f) { return f < 23 ? (f - 10) / 4 : (f - 13) / 3; }
constexpr int group_of_multi_decode_field(int f) { return (f - 11) / 4; }
constexpr bool is_group_tone_set_field(int f)
{
    return f >= 10 && f < GROUP_FIELD_COUNT && (f < 22 ? (f - 10) % 4 == 0 : (f - 10) % 3 == 0);
}

extern FormWindow groups_window;

// F6 of the area screen: the window for the trunked area of the cursor's row;
// the result of the ROM check on closing, 0 when refused (after its message)
// or when the window cannot open.
KeyCode area_groups(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Validators of the window's fields; non-zero accepts.
int16_t group_tone_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t group_name_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t group_multi_decode_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// F1 of the window: links the name in the cursor's tone-set field, then the
// detail screen of the group's tone set; 1, or 0 after "Must be in toneset field.".
KeyCode group_tone_set_detail(char *buffer, KeyCode key, FormWindow *win, int16_t index);

#include "editor/personality/area_groups.h"

#include <array>
#include <cstring>

#include "core/area_links.h"
#include "core/choice_texts.h"
#include "editor/common/colours.h"
#include "editor/common/editor_state.h"
#include "editor/common/rom_check.h"
#include "editor/personality/area_options.h"
#include "editor/personality/area_state.h"
#include "editor/personality/set_links.h"
#include "editor/sets/channel_name.h"
#include "editor/sets/tone_sets.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

GroupRow group_rows[MAX_GROUPS];

namespace {

constexpr int MULTI_DECODE_GROUPS = 3;

char area_number_buf[2 + 1];
char name_bufs[MAX_GROUPS][4 + 1];
char tone_set_bufs[MAX_GROUPS][8 + 1];
char multi_decode_bufs[MULTI_DECODE_GROUPS][3 + 1];

// The names the display name fields showed last, shown again when an emptied
// name is left with F10 or Up (the group keeps its stored name).
char kept_names[MAX_GROUPS][4 + 1];

constexpr const char *GROUP_LABELS[MAX_GROUPS] = {"Group 1  ", "Group 2  ", "Group 3 ", "Group 4 ", "Group 5 ",
                                                  "Group 6 ",  "Group 7 ",  "Group 8 ", "Group 9 "};

constinit std::array<FormField, GROUP_FIELD_COUNT> group_fields = [] {
    std::array<FormField, GROUP_FIELD_COUNT> f{};
    f[0] = form_label(1, 13, "Area    Group Tone Data").colours(LABEL);
    f[1] = form_integer<2>(1, 18, area_number_buf, window_area_number)
               .with(FIELD_NO_EDIT | FIELD_SKIP)
               .colours(VALUE, FIELD_BRIGHT);
    f[2] = form_label(3, 14, "Display").colours(LABEL);
    f[3] = form_label(3, 26, "Toneset").colours(LABEL);
    f[4] = form_label(3, 38, "Multi-Group").colours(LABEL);
    f[5] = form_label(4, 15, "Name").colours(LABEL);
    f[6] = form_label(4, 27, "Name").colours(LABEL);
    f[7] = form_label(4, 40, "Decode").colours(LABEL);
    for (int g = 0; g < MAX_GROUPS; ++g) {
        const int row = 5 + g;
        GroupRow &r = group_rows[g];
        const int name = group_name_field_index(g);
        f[size_t(name - 1)] = form_label(row, 3, GROUP_LABELS[g]).colours(LABEL);
        f[size_t(name)] = form_text<4>(row, 15, name_bufs[g], r.display_name)
                              .with(FIELD_UPPER_CASE)
                              .colours(VALUE, FIELD_BRIGHT)
                              .with_help("gp_disp.hlp")
                              .with_prompt("Enter this group's display name.")
                              .checked_by(group_name_field);
        f[size_t(name + 1)] = form_text<8>(row, 26, tone_set_bufs[g], r.tone_set_name)
                                  .with(FIELD_UPPER_CASE)
                                  .colours(VALUE, FIELD_BRIGHT)
                                  .with_help("grp.hlp")
                                  .with_prompt("Enter the tone set name.")
                                  .checked_by(group_tone_set_field);
        if (g < MULTI_DECODE_GROUPS)
            f[size_t(name + 2)] = form_choice<3>(row, 41, CHOICE_YES_NO, multi_decode_bufs[g], r.multi_decode)
                                      .colours(VALUE, FIELD_BRIGHT)
                                      .with_help(g == 0 ? "mg_dec.hlp" : nullptr)
                                      .checked_by(group_multi_decode_field);
    }
    return f;
}();

const char *const group_labels[FORM_KEY_COUNT] = {"Detail", nullptr, nullptr, nullptr,  nullptr,
                                                  nullptr,  nullptr, nullptr, " Help ", " Back "};
const KeyHandler group_handlers[FORM_KEY_COUNT] = {group_tone_set_detail};

Area &area() { return personality.areas[current_area]; }

// Groups 1 .. this number hold the area's tone sets.
int group_run(const Area &a) { return a.has_groups ? area_group_total(a) : 0; }

bool holds_tone_set(const Area &a, int g) { return g < group_run(a) && a.groups[g].tone_set != 0; }

// The run's length recounted from group 1, with has_groups to match.
void recount_groups(Area &a)
{
    int n = 0;
    while (n < MAX_GROUPS && a.groups[n].tone_set != 0) ++n;
    a.group_count = uint8_t(n);
    a.has_groups = n > 0;
}

void redraw_groups() { screen_redraw_fields(&groups_window); }

// Takes group g out of the run: its tone set released, the later tone sets
// (with their shown names) one group up; display names and choices stay.
void remove_group(Area &a, int g)
{
    if (a.has_groups) release_tone_set(personality, a.groups[g].tone_set);
    for (int j = g; j < MAX_GROUPS; ++j) {
        const bool last = j + 1 == MAX_GROUPS;
        a.groups[j].tone_set = last ? 0 : a.groups[j + 1].tone_set;
        set_field_text(group_rows[j].tone_set_name, last ? "" : group_rows[j + 1].tone_set_name);
        if (a.groups[j].tone_set == 0) break;
    }
    recount_groups(a);
    redraw_groups();
}

// Links tone set number to group g in place of its tone set, whose release
// comes after the link, so that its renumbering reaches the group too.
void link_group(Area &a, int g, uint8_t number)
{
    uint8_t old = a.groups[g].tone_set;
    a.groups[g].tone_set = number;
    recount_groups(a);
    release_tone_set(personality, old);
}

// What the keys may do after a name was accepted in group g.
int16_t leave_named(int g, KeyCode key)
{
    if (key == KEY_UP && g == 0) return group_rows[MAX_GROUPS - 1].tone_set_name[0] != 0;
    return 1;
}

void load_groups()
{
    const Area &a = area();
    window_area_number = int16_t(current_area + 1);
    std::memset(group_rows, 0, sizeof group_rows);
    for (int g = 0; g < MAX_GROUPS; ++g) {
        GroupRow &r = group_rows[g];
        const char name[] = {' ', 'G', 'R', char('1' + g), 0};
        set_field_text(r.display_name, name);
        if (g < MULTI_DECODE_GROUPS) r.multi_decode = 1;
        if (g < group_run(a)) {
            const AreaGroup &group = a.groups[g];
            set_field_text(r.display_name, group.name);
            if (const ToneSet *tones = tone_set_ref(personality, group.tone_set))
                set_field_text(r.tone_set_name, tones->name);
            if (g < MULTI_DECODE_GROUPS) r.multi_decode = group.multi_group_decode & 1;
        }
        set_field_text(kept_names[g], r.display_name);
    }
}

}  // namespace

constinit FormWindow groups_window =
    form_window(5, 21, 15, 65, group_fields).with_keys(group_labels, group_handlers).with_help("groups.hlp");

KeyCode area_groups(char *, KeyCode, FormWindow *, int16_t index)
{
    const int16_t at = int16_t(AREA_ROWS * area_page + area_row_of_field(index));
    if (at < 0 || at >= MAX_AREAS) return 0;
    current_area = at;
    const FrequencySet *set = frequency_set_ref(personality, area().decode_set);
    if (!area().in_use || !set || set->type != SET_TRUNKED) return refuse("Must be in trunked Area for groups.");
    if (!screen_run_opened(area_sub_screen(groups_window, "L3 - F", load_groups))) return 0;
    return check_rom_budget(1);
}

int16_t group_tone_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    const int g = group_of_tone_set_field(index);
    if (g < 0 || g >= MAX_GROUPS) return 1;
    Area &a = area();
    GroupRow &r = group_rows[g];
    trim_field(r.tone_set_name);

    if (!r.tone_set_name[0]) {
        remove_group(a, g);
        check_rom_budget(1);
        return key == KEY_BACK || key == KEY_LEFT || (key == KEY_UP && g > 0);
    }
    const int16_t k = find_tone_set(personality, r.tone_set_name);
    if (holds_tone_set(a, g) && k + 1 == a.groups[g].tone_set) return leave_named(g, key);
    // The run has no gaps: a group after an empty one takes no tone set.
    if (g > group_run(a)) return 0;

    // A tone set that does not fit changes no group: the personality goes back
    // to what it was, and the field keeps the typed name.
    const Personality before = personality;
    const int16_t free_before = free_rom;
    bool fits;
    if (k >= 0) {
        link_group(a, g, uint8_t(k + 1));
        fits = check_rom_budget(1);
    } else {
        ToneSet found;
        // A damaged file is refused before the group lets go of its tone set.
        if (!take_pool_tone_set(r.tone_set_name, found, "Tone set does not exist")) return 0;
        if (holds_tone_set(a, g)) release_tone_set(personality, a.groups[g].tone_set);
        const int16_t i = add_pool_tone_set(found, r.tone_set_name);  // its own message when refused
        if (i >= 0) link_group(a, g, uint8_t(i + 1));
        fits = i >= 0 && check_rom_budget(1);
    }
    if (!fits) {
        personality = before;
        free_rom = free_before;
        return 0;
    }
    return leave_named(g, key);
}

int16_t group_name_field(kit::Window *, void *, char *buffer, KeyCode key, int16_t index)
{
    const int g = group_of_name_field(index);
    if (g < 0 || g >= MAX_GROUPS) return 1;
    GroupRow &r = group_rows[g];
    if (!buffer[0]) {
        if (key == KEY_BACK || (key == KEY_UP && g > 0)) {
            set_field_text(r.display_name, kept_names[g]);
            redraw_groups();
            return 1;
        }
        return refuse("Must enter display name.");
    }
    if (!check_channel_name(buffer)) return refuse("Invalid group name.");
    trim_field(r.display_name);
    set_field_text(area().groups[g].name, r.display_name);
    set_field_text(kept_names[g], r.display_name);
    if (key == KEY_LEFT || (key == KEY_UP && g == 0)) return 0;
    if (key == KEY_DOWN && !holds_tone_set(area(), g)) return 0;
    return 1;
}

int16_t group_multi_decode_field(kit::Window *, void *, char *, KeyCode, int16_t index)
{
    const int g = group_of_multi_decode_field(index);
    if (g < 0 || g >= MULTI_DECODE_GROUPS) return 1;
    area().groups[g].multi_group_decode = group_rows[g].multi_decode & 1;
    return 1;
}

KeyCode group_tone_set_detail(char *buffer, KeyCode key, FormWindow *, int16_t index)
{
    if (!is_group_tone_set_field(index)) return refuse("Must be in toneset field.");
    const int g = group_of_tone_set_field(index);
    char typed[8 + 1];
    set_field_text(typed, buffer);
    trim_field(typed);
    if (!typed[0]) return 1;  // nothing named: nothing to link, nothing removed
    set_field_text(group_rows[g].tone_set_name, typed);
    // A refused name (unknown, or over the budget) opens nothing: the group keeps
    // its old tone set, which is not the one asked for.
    if (group_tone_set_field(nullptr, nullptr, buffer, key, index) && holds_tone_set(area(), g))
        tone_set_detail(int16_t(area().groups[g].tone_set - 1));
    return 1;
}

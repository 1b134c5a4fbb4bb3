#include "editor/personality/area_options.h"

#include <cstring>

#include "core/choice_texts.h"
#include "core/records.h"
#include "editor/common/colours.h"
#include "editor/common/editor_state.h"
#include "editor/common/settings.h"
#include "editor/personality/area_state.h"
#include "forms/field_checks.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

AreaOptionBuffers area_option_buffers;
char area_option_texts[6][3 + 1];
char scan_names[SCAN_ENTRIES][4 + 1];
int16_t window_area_number;

namespace {

constexpr int FIRST_SCAN_FIELD = 16;
constexpr int MAX_SCAN_CHANNELS = 20;
constexpr RangeCheck<int16_t> COLLECT_TONE_RANGE{5, 20, "QZ-VELK V collect tone length out of range."};

AreaOptionBuffers &b = area_option_buffers;

char area_number_buf[2 + 1];
char scan_bufs[SCAN_ENTRIES][4 + 1];

// The heading, the option rows and the scan names.
constexpr std::array<FormField, 3 + AREA_OPTION_ROW_FIELDS + 1 + SCAN_ENTRIES> make_area_option_fields()
{
    std::array<FormField, 3 + AREA_OPTION_ROW_FIELDS + 1 + SCAN_ENTRIES> f{};
    size_t n = 0;
    f[n++] = form_label(1, 17, "Area").colours(LABEL);
    f[n++] = form_integer<2>(1, 22, area_number_buf, window_area_number)
                 .with(FIELD_NO_EDIT | FIELD_SKIP)
                 .colours(VALUE, FIELD_BRIGHT);
    f[n++] = form_label(1, 25, "Options").colours(LABEL);
    for (const FormField &row : area_option_rows(area_busy_tone_length_field)) f[n++] = row;
    f[n++] = form_label(9, 6, "Wide Area Scan Names").colours(LABEL);
    for (int i = 0; i < SCAN_ENTRIES; ++i)
        f[n++] = form_text<4>(9 + i, 40, scan_bufs[i], scan_names[i])
                     .with(FIELD_UPPER_CASE)
                     .colours(VALUE, FIELD_BRIGHT)
                     .with_help("scan.hlp")
                     .with_prompt("Enter the area name to be scanned")
                     .checked_by(scan_area_field);
    return f;
}

constinit auto area_option_fields = make_area_option_fields();

// The area the option fields write: current_area while the area options window runs, else none.
Area *edited_area()
{
    if (form_running() != &area_options_window || current_area < 0 || current_area >= MAX_AREAS) return nullptr;
    return &personality.areas[current_area];
}

void redraw_running_window()
{
    if (FormWindow *win = form_running()) screen_redraw_fields(win);
}

// The byte of a choice field: as it is until Tab sets it (a byte that is neither
// choice stays so, as the window keeps it when it closes).
uint8_t choice_of(const void *value) { return *static_cast<const uint8_t *>(value); }

// The decode set of a scan area number: an area in use with a set; else none.
const FrequencySet *scan_area_set(int number)
{
    const Area *area = area_ref(personality, number);
    return area && area->in_use ? frequency_set_ref(personality, area->decode_set) : nullptr;
}

AreaScanList &scan_list() { return personality.scan_lists[current_area]; }

int16_t count_scan_entries(const AreaScanList &list)
{
    int16_t n = 0;
    while (n < SCAN_ENTRIES && list.scan_areas[n]) ++n;
    return n;
}

void copy_area_name(char *out, const Area &area)
{
    std::memset(out, 0, 4 + 1);
    std::memcpy(out, area.name, strnlen(area.name, 4));
}

void load_area_options()
{
    Area &area = personality.areas[current_area];
    b.busy_tone_alternate = area.busy_tone_alternate;
    b.collect_tone_length = area.collect_tone_length;
    b.individual_decode_alarm = area.individual_decode_alarm;
    b.auto_interconnect = area.auto_interconnect;
    b.answer_with_star = area.answer_with_star;
    if (area.busy_tone_length != 0) {
        b.busy_tone_length = area.busy_tone_length;
    } else {
        // Options never set: the working defaults, into the window and the area.
        const AreaOptionDefaults &d = area_option_defaults;
        b.busy_tone_alternate = area.busy_tone_alternate = d.busy_tone_alternate;
        b.collect_tone_length = area.collect_tone_length = effective_collect_tone_length();
        b.busy_tone_length = area.busy_tone_length = effective_busy_tone_length();
        b.individual_decode_alarm = area.individual_decode_alarm = d.individual_decode_alarm;
        b.auto_interconnect = area.auto_interconnect = d.auto_interconnect;
        b.answer_with_star = area.answer_with_star = d.answer_with_star;
    }
    const AreaScanList &list = scan_list();
    for (int i = 0; i < SCAN_ENTRIES; ++i) {
        std::memset(scan_names[i], 0, sizeof scan_names[i]);
        const Area *scanned = list.scan_on ? area_ref(personality, list.scan_areas[i]) : nullptr;
        if (scanned && scan_area_set(list.scan_areas[i])) copy_area_name(scan_names[i], *scanned);
    }
    window_area_number = int16_t(current_area + 1);
}

void store_area_options(KeyCode)
{
    Area &area = personality.areas[current_area];
    area.busy_tone_alternate = b.busy_tone_alternate;
    area.collect_tone_length = b.collect_tone_length;
    area.busy_tone_length = b.busy_tone_length;
    area.individual_decode_alarm = b.individual_decode_alarm;
    area.auto_interconnect = b.auto_interconnect;
    area.answer_with_star = b.answer_with_star;
}

}  // namespace

constinit FormWindow area_options_window = form_window(5, 21, 15, 65, area_option_fields)
                                               .with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS)
                                               .with_help("aroptsc.hlp");

KeyCode area_options(char *, KeyCode, FormWindow *, int16_t index)
{
    const int16_t area = int16_t(9 * area_page + area_row_of_field(index));
    if (area < 0 || area >= MAX_AREAS) return 0;
    current_area = area;
    const FrequencySet *set = frequency_set_ref(personality, personality.areas[area].decode_set);
    if (!set || set->type != SET_TRUNKED) {
        refuse("Must be in trunked Area for Area Options.");
        return 0;
    }
    return screen_run_opened(area_sub_screen(area_options_window, "L3 - G", load_area_options, store_area_options));
}

int16_t busy_tone_type_field(kit::Window *, void *value, char *, KeyCode key, int16_t)
{
    if (key == KEY_UP || key == KEY_LEFT) return 0;
    if (Area *area = edited_area()) area->busy_tone_alternate = choice_of(value);
    redraw_running_window();
    return 1;
}

int16_t area_busy_tone_length_field(kit::Window *, void *, char *, KeyCode key, int16_t)
{
    Area *area = edited_area();
    if (!area) return 1;
    // An index from a file outside 1..4 counts as 0.
    const uint8_t stored = area->busy_tone_length_index;
    const uint8_t index = stored >= 1 && stored <= 4 ? stored : 0;
    if (key != KEY_TAB) {
        area->busy_tone_length = int16_t(index * 90);
        return 1;
    }
    area->busy_tone_length_index = index >= 1 && index < 4 ? uint8_t(index + 1) : 1;
    b.busy_tone_length = int16_t(area->busy_tone_length_index * 90);
    redraw_running_window();
    return 0;
}

int16_t collect_tone_length_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index)
{
    if (!check_range<COLLECT_TONE_RANGE>(win, value, buffer, key, index)) return 0;
    if (Area *area = edited_area()) std::memcpy(&area->collect_tone_length, value, sizeof(int16_t));
    return 1;
}

int16_t individual_decode_alarm_field(kit::Window *, void *value, char *, KeyCode, int16_t)
{
    if (Area *area = edited_area()) area->individual_decode_alarm = choice_of(value);
    return 1;
}

int16_t auto_interconnect_field(kit::Window *, void *value, char *, KeyCode, int16_t)
{
    if (Area *area = edited_area()) area->auto_interconnect = choice_of(value);
    return 1;
}

int16_t answer_with_star_field(kit::Window *, void *value, char *, KeyCode, int16_t)
{
    if (Area *area = edited_area()) area->answer_with_star = choice_of(value);
    return 1;
}

int16_t scan_area_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    const int entry = index - FIRST_SCAN_FIELD;
    if (entry < 0 || entry >= SCAN_ENTRIES || current_area < 0 || current_area >= MAX_AREAS) return 1;
    trim_field(scan_names[entry]);
    AreaScanList &list = scan_list();

    if (scan_names[entry][0]) {
        const int found = find_area_named(scan_names[entry]);
        if (found < 0) {
            refuse("Not a valid area");
            return 0;
        }
        if (found == current_area) {
            refuse("Cannot select active area as scan area.");
            return 0;
        }
        const FrequencySet *set = frequency_set_ref(personality, personality.areas[found].decode_set);
        if (!set || set->type != SET_TRUNKED) {
            refuse("Selected scan area must be a trunked area.");
            return 0;
        }
        list.scan_areas[entry] = uint8_t(found + 1);
        list.scan_count = uint8_t(count_scan_entries(list));
        list.scan_on = 1;
        return key == KEY_OVERRIDE ? 1 : check_scan_channels();
    }

    if (list.scan_count > 0) {
        for (int i = entry; i + 1 < SCAN_ENTRIES; ++i) {
            list.scan_areas[i] = list.scan_areas[i + 1];
            std::memcpy(scan_names[i], scan_names[i + 1], sizeof scan_names[i]);
        }
        list.scan_areas[SCAN_ENTRIES - 1] = 0;
        std::memset(scan_names[SCAN_ENTRIES - 1], 0, sizeof scan_names[SCAN_ENTRIES - 1]);
    }
    list.scan_count = uint8_t(count_scan_entries(list));
    if (list.scan_count == 0) list.scan_on = 0;
    screen_redraw_fields(&area_options_window);
    return key == KEY_BACK || key == KEY_UP ? 1 : 0;
}

int16_t check_scan_channels()
{
    if (current_area < 0 || current_area >= MAX_AREAS) return 1;
    const Area &area = personality.areas[current_area];
    const FrequencySet *own = frequency_set_ref(personality, area.decode_set);
    int total = own ? trunked_frequency_total(*own) : 0;
    const AreaScanList &list = personality.scan_lists[current_area];
    if (area.in_use && list.scan_on)
        for (int i = 0; i < scan_area_total(list); ++i)
            if (const FrequencySet *set = scan_area_set(list.scan_areas[i])) total += trunked_frequency_total(*set);
    if (total <= MAX_SCAN_CHANNELS) return 1;
    refuse("Maximum channels has been exceeded, delete some.");
    return 0;
}

#pragma once
// The area options window of the area screen (F7 "ArOpts"): the options and
// the wide-area scan list of a trunked area. Its option validators also serve
// the Area Option Defaults window, where they only check.

#include <array>
#include <cstdint>

#include "core/choice_texts.h"
#include "editor/common/colours.h"
#include "forms/form_window.h"

// The work values the option fields are bound to while the window is open.
struct AreaOptionBuffers {
    uint8_t busy_tone_alternate = 0;      // 1 = ALT
    int16_t busy_tone_length = 0;         // ms
    int16_t collect_tone_length = 0;      // 5..20
    uint8_t individual_decode_alarm = 0;  // 1 = Yes
    uint8_t auto_interconnect = 0;        // 1 = Yes
    uint8_t answer_with_star = 0;         // 1 = Yes
};
extern AreaOptionBuffers area_option_buffers;
extern char area_option_texts[6][3 + 1];  // the edit buffers of the six option fields

constexpr int SCAN_ENTRIES = 4;
extern char scan_names[SCAN_ENTRIES][4 + 1];  // the names in the scan fields
extern int16_t window_area_number;            // current_area + 1, in the title

extern FormWindow area_options_window;

// F7 of the area screen: the window for the trunked area of the cursor's row;
// 0 when refused (after its message) or when the window cannot open, else 1.
KeyCode area_options(char *buffer, KeyCode key, FormWindow *win, int16_t index);

// Option validators: they write current_area only while the area options window runs.
int16_t busy_tone_type_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t area_busy_tone_length_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t collect_tone_length_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t individual_decode_alarm_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t auto_interconnect_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t answer_with_star_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t scan_area_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

// The 20-channel rule for current_area and its scan areas; 1 within it, 0 after the message.
int16_t check_scan_channels();

// The rows 3 to 8 that the area options window and the Area Option Defaults
// window share: a label and a field each, bound to area_option_buffers, with
// busy_length_check as the busy tone length's Tab check.
constexpr int AREA_OPTION_ROW_FIELDS = 12;
constexpr std::array<FormField, AREA_OPTION_ROW_FIELDS> area_option_rows(FieldValidator busy_length_check)
{
    AreaOptionBuffers &b = area_option_buffers;
    char(&t)[6][3 + 1] = area_option_texts;
    return {
        form_label(3, 6, "Busy Tone Type").colours(LABEL),
        form_choice<3>(3, 41, CHOICE_ALT_STD, t[0], b.busy_tone_alternate)
            .colours(VALUE, FIELD_BRIGHT)
            .with_help("bton.hlp")
            .checked_by(busy_tone_type_field),
        form_label(4, 6, "Busy Tone Length (msec)").colours(LABEL),
        form_integer<3>(4, 41, t[1], b.busy_tone_length)
            .with(FIELD_NO_EDIT)
            .colours(VALUE, FIELD_BRIGHT)
            .with_help("btlen.hlp")
            .with_prompt("Press Tab to scroll through choices")
            .checked_by(busy_length_check),
        form_label(5, 6, "QZ-VELK V Collect Tone Length").colours(LABEL),
        form_integer<3>(5, 41, t[2], b.collect_tone_length)
            .colours(VALUE, FIELD_BRIGHT)
            .with_help("qvv_len.hlp")
            .with_prompt("Enter the collect tone length")
            .checked_by(collect_tone_length_field),
        form_label(6, 6, "Individual Decode Alarm").colours(LABEL),
        form_choice<3>(6, 41, CHOICE_YES_NO, t[3], b.individual_decode_alarm)
            .colours(VALUE, FIELD_BRIGHT)
            .with_help("aniex.hlp")
            .checked_by(individual_decode_alarm_field),
        form_label(7, 6, "Auto Interconnect").colours(LABEL),
        form_choice<3>(7, 41, CHOICE_YES_NO, t[4], b.auto_interconnect)
            .colours(VALUE, FIELD_BRIGHT)
            .with_help("autoic.hlp")
            .checked_by(auto_interconnect_field),
        form_label(8, 6, "Individual Decode Answer With Star").colours(LABEL),
        form_choice<3>(8, 41, CHOICE_YES_NO, t[5], b.answer_with_star)
            .colours(VALUE, FIELD_BRIGHT)
            .with_help("autostar.hlp")
            .checked_by(answer_with_star_field),
    };
}

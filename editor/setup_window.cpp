#include "editor/setup_window.h"

#include "core/choice_texts.h"
#include "editor/area_options.h"
#include "editor/settings.h"
#include "forms/key_caps.h"
#include "forms/screen_runner.h"

namespace {

// The area options' work values; the working defaults take them when the window closes.
AreaOptionBuffers &v = area_option_buffers;

char busy_type_buf[3 + 1];
char busy_length_buf[3 + 1];
char collect_length_buf[3 + 1];
char alarm_buf[3 + 1];
char interconnect_buf[3 + 1];
char star_buf[3 + 1];

constexpr uint8_t LABEL = 2;
constexpr uint8_t VALUE = 6;

constinit FormField setup_fields[] = {
    form_label(1, 17, "Area Option Defaults").colours(LABEL),
    form_label(3, 6, "Busy Tone Type").colours(LABEL),
    form_choice<3>(3, 41, CHOICE_ALT_STD, busy_type_buf, v.busy_tone_alternate)
        .colours(VALUE, FIELD_BRIGHT).with_help("bton.hlp").checked_by(busy_tone_type_field),
    form_label(4, 6, "Busy Tone Length (msec)").colours(LABEL),
    form_integer<3>(4, 41, busy_length_buf, v.busy_tone_length)
        .with(FIELD_NO_EDIT).colours(VALUE, FIELD_BRIGHT).with_help("btlen.hlp")
        .with_prompt("Press Tab to scroll through choices").checked_by(cycle_busy_tone_length),
    form_label(5, 6, "QZ-VELK V Collect Tone Length").colours(LABEL),
    form_integer<3>(5, 41, collect_length_buf, v.collect_tone_length)
        .colours(VALUE, FIELD_BRIGHT).with_help("qvv_len.hlp")
        .with_prompt("Enter the collect tone length").checked_by(collect_tone_length_field),
    form_label(6, 6, "Individual Decode Alarm").colours(LABEL),
    form_choice<3>(6, 41, CHOICE_YES_NO, alarm_buf, v.individual_decode_alarm)
        .colours(VALUE, FIELD_BRIGHT).with_help("aniex.hlp").checked_by(individual_decode_alarm_field),
    form_label(7, 6, "Auto Interconnect").colours(LABEL),
    form_choice<3>(7, 41, CHOICE_YES_NO, interconnect_buf, v.auto_interconnect)
        .colours(VALUE, FIELD_BRIGHT).with_help("autoic.hlp").checked_by(auto_interconnect_field),
    form_label(8, 6, "Individual Decode Answer With Star").colours(LABEL),
    form_choice<3>(8, 41, CHOICE_YES_NO, star_buf, v.answer_with_star)
        .colours(VALUE, FIELD_BRIGHT).with_help("autostar.hlp").checked_by(answer_with_star_field),
};

constinit FormWindow setup_window = form_window(5, 21, 15, 65, setup_fields)
                              .with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS)
                              .with_help("ardfltsc.hlp");

// The working defaults into the window's values.
void load_setup_values()
{
    const AreaOptionDefaults &work = area_option_defaults;
    v.busy_tone_alternate = work.busy_tone_alternate;
    // A length that is not set appears as 20 (or 90 below), and closing the window then stores
    // that number, so it counts as set from then on.
    v.collect_tone_length = effective_collect_tone_length();
    v.busy_tone_length = effective_busy_tone_length();
    v.individual_decode_alarm = work.individual_decode_alarm;
    v.auto_interconnect = work.auto_interconnect;
    v.answer_with_star = work.answer_with_star;
}

// The window's values become the working defaults, however the window was left.
void store_setup_values(KeyCode)
{
    AreaOptionDefaults &out = area_option_defaults;
    out.busy_tone_alternate = v.busy_tone_alternate;
    // Only the low 8 bits are kept as a signed value, so lengths from 0 to 127 come back
    // unchanged.
    out.collect_tone_length = int8_t(v.collect_tone_length & 0xFF);
    out.busy_tone_length = v.busy_tone_length;
    out.individual_decode_alarm = v.individual_decode_alarm;
    out.auto_interconnect = v.auto_interconnect;
    out.answer_with_star = v.answer_with_star;
}

const ScreenRun setup_screen{&setup_window, "Setup Options", "L1-A", load_setup_values, store_setup_values};

}  // namespace

int16_t cycle_busy_tone_length(kit::Window *, void *, char *, KeyCode key, int16_t)
{
    constexpr int STEP = 90, STEPS = 4;
    if (key != KEY_TAB)
        return 1;
    int n = v.busy_tone_length / STEP + 1;
    if (n > STEPS)
        n = 1;
    v.busy_tone_length = int16_t(STEP * n);
    screen_redraw_fields(&setup_window);
    return 0;
}

KeyCode setup_options(char *, KeyCode, FormWindow *, int16_t)
{
    screen_run(setup_screen);
    return 1;
}

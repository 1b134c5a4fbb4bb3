#include "editor/setup_window.h"

#include "editor/main_window.h"
#include "editor/settings.h"
#include "forms/msg_box.h"

namespace {

// The window's own values; the working defaults take them when it closes.
uint8_t busy_tone_alternate;      // 1 = ALT
int16_t busy_tone_length;         // ms: 90, 180, 270 or 360
int16_t collect_tone_length;      // 5..20
uint8_t individual_decode_alarm;  // 1 = Yes
uint8_t auto_interconnect;        // 1 = Yes
uint8_t answer_with_star;         // 1 = Yes

char busy_type_buf[3 + 1];
char busy_length_buf[3 + 1];
char collect_length_buf[3 + 1];
char alarm_buf[3 + 1];
char interconnect_buf[3 + 1];
char star_buf[3 + 1];

int16_t check_busy_tone_type(kit::Window *, void *, char *, KeyCode, int16_t);
int16_t check_collect_tone_length(kit::Window *, void *, char *, KeyCode, int16_t);

constexpr uint8_t LABEL = 2;
constexpr uint8_t VALUE = 6;

FormField setup_fields[] = {
    form_label(1, 17, "Area Option Defaults").colours(LABEL),
    form_label(3, 6, "Busy Tone Type").colours(LABEL),
    form_choice<3>(3, 41, "ALT/STD", busy_type_buf, busy_tone_alternate)
        .colours(VALUE, FIELD_BRIGHT).with_help("bton.hlp").checked_by(check_busy_tone_type),
    form_label(4, 6, "Busy Tone Length (msec)").colours(LABEL),
    form_integer<3>(4, 41, busy_length_buf, busy_tone_length)
        .with(FIELD_NO_EDIT).colours(VALUE, FIELD_BRIGHT).with_help("btlen.hlp")
        .with_prompt("Press Tab to scroll through choices").checked_by(cycle_busy_tone_length),
    form_label(5, 6, "QZ-VELK V Collect Tone Length").colours(LABEL),
    form_integer<3>(5, 41, collect_length_buf, collect_tone_length)
        .colours(VALUE, FIELD_BRIGHT).with_help("qvv_len.hlp")
        .with_prompt("Enter the collect tone length").checked_by(check_collect_tone_length),
    form_label(6, 6, "Individual Decode Alarm").colours(LABEL),
    form_choice<3>(6, 41, "Yes/No ", alarm_buf, individual_decode_alarm)
        .colours(VALUE, FIELD_BRIGHT).with_help("aniex.hlp"),
    form_label(7, 6, "Auto Interconnect").colours(LABEL),
    form_choice<3>(7, 41, "Yes/No ", interconnect_buf, auto_interconnect)
        .colours(VALUE, FIELD_BRIGHT).with_help("autoic.hlp"),
    form_label(8, 6, "Individual Decode Answer With Star").colours(LABEL),
    form_choice<3>(8, 41, "Yes/No ", star_buf, answer_with_star)
        .colours(VALUE, FIELD_BRIGHT).with_help("autostar.hlp"),
};

const char *const setup_labels[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, " Help ", " Back "};
const KeyHandler setup_handlers[FORM_KEY_COUNT] = {};

FormWindow setup_window = form_window(5, 21, 15, 65, setup_fields)
                              .with_keys(setup_labels, setup_handlers)
                              .with_help("ardfltsc.hlp");

// Shows the window's values again.
void redraw_setup_window()
{
    form_clear_fields(&setup_window);
    form_load_fields(&setup_window);
    form_draw_fields(&setup_window);
}

// The first field of the window: Up and Left may not leave it.
int16_t check_busy_tone_type(kit::Window *, void *, char *, KeyCode key, int16_t)
{
    return key == KEY_UP || key == KEY_LEFT ? 0 : 1;
}

// 5..20 on every way out, F10 and Esc included; else the message and the cursor stays.
int16_t check_collect_tone_length(kit::Window *, void *value, char *, KeyCode, int16_t)
{
    int16_t length = *static_cast<int16_t *>(value);
    if (length >= 5 && length <= 20) return 1;
    message_box(MSG_COLOUR, "QZ-VELK V collect tone length out of range.", MSG_PRESS_ENTER, nullptr);
    return 0;
}

} // namespace

int16_t cycle_busy_tone_length(kit::Window *, void *value, char *, KeyCode key, int16_t)
{
    if (key != KEY_TAB) return 1;
    int16_t &length = *static_cast<int16_t *>(value);
    int n = length / 90 + 1;
    if (n > 4) n = 1;
    length = int16_t(90 * n);
    redraw_setup_window();
    return 0;
}

KeyCode setup_options(char *, KeyCode, FormWindow *, int16_t)
{
    if (!form_open(&setup_window)) return 1;
    draw_editor_title("Setup Options", "L1-A");

    const AreaOptionDefaults &work = area_option_defaults;
    busy_tone_alternate = work.busy_tone_alternate;
    collect_tone_length = effective_collect_tone_length();
    busy_tone_length = effective_busy_tone_length();
    individual_decode_alarm = work.individual_decode_alarm;
    auto_interconnect = work.auto_interconnect;
    answer_with_star = work.answer_with_star;

    redraw_setup_window();
    form_get(&setup_window, 0);

    AreaOptionDefaults &out = area_option_defaults;
    out.busy_tone_alternate = busy_tone_alternate;
    out.collect_tone_length = int8_t(collect_tone_length & 0xFF);
    out.busy_tone_length = busy_tone_length;
    out.individual_decode_alarm = individual_decode_alarm;
    out.auto_interconnect = auto_interconnect;
    out.answer_with_star = answer_with_star;

    form_close(&setup_window);
    draw_editor_title("Directory", "L0-A");
    return 1;
}

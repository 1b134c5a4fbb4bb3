#include "editor/program/setup_window.h"

#include "core/choice_texts.h"
#include "editor/common/settings.h"
#include "editor/personality/area_options.h"
#include "forms/field_checks.h"
#include "forms/key_caps.h"
#include "forms/screen_runner.h"

namespace {

constexpr int16_t BUSY_TONE_LENGTHS[] = {90, 180, 270, 360};

// The area options' work values; the working defaults take them when the window closes.
AreaOptionBuffers &v = area_option_buffers;

constexpr std::array<FormField, 1 + AREA_OPTION_ROW_FIELDS> make_setup_fields()
{
    std::array<FormField, 1 + AREA_OPTION_ROW_FIELDS> f{};
    f[0] = form_label(1, 17, "Area Option Defaults").colours(2);
    const auto rows = area_option_rows(cycle_busy_tone_length);
    for (size_t i = 0; i < rows.size(); ++i) f[1 + i] = rows[i];
    return f;
}

constinit auto setup_fields = make_setup_fields();

constinit FormWindow setup_window =
    form_window(5, 21, 15, 65, setup_fields).with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS).with_help("ardfltsc.hlp");

// The working defaults into the window's values.
void load_setup_values()
{
    const AreaOptionDefaults &work = area_option_defaults;
    v.busy_tone_alternate = work.busy_tone_alternate;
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
    out.collect_tone_length = int8_t(v.collect_tone_length & 0xFF);
    out.busy_tone_length = v.busy_tone_length;
    out.individual_decode_alarm = v.individual_decode_alarm;
    out.auto_interconnect = v.auto_interconnect;
    out.answer_with_star = v.answer_with_star;
}

const ScreenRun setup_screen{&setup_window, "Setup Options", "L1-A", load_setup_values, store_setup_values};

}  // namespace

int16_t cycle_busy_tone_length(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index)
{
    return cycle_values<BUSY_TONE_LENGTHS>(win, value, buffer, key, index);
}

KeyCode setup_options(char *, KeyCode, FormWindow *, int16_t)
{
    screen_run(setup_screen);
    return 1;
}

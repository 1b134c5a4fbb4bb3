#include "editor/personality/text_window.h"

#include <array>
#include <cstring>

#include "core/records.h"
#include "editor/common/colours.h"
#include "editor/personality/area_state.h"
#include "forms/key_caps.h"
#include "forms/screen_runner.h"

namespace {

constexpr int TEXT_FIELD_COUNT = 15;
constexpr int USER_TEXT_WIDTH = 33;

char version_text[3 + 1];  // digit "." digit
char date_text[10 + 1];    // a bounded copy of last_programmed
char version_buf[3 + 1];
char date_buf[10 + 1];
char user_text_bufs[USER_TEXT_LINES][USER_TEXT_WIDTH + 1];

constinit std::array<FormField, TEXT_FIELD_COUNT> text_fields = [] {
    std::array<FormField, TEXT_FIELD_COUNT> f{};
    f[0] = form_label(1, 13, "Text Window").colours(TITLE);
    f[1] = form_label(3, 4, "Software Version:").colours(LABEL);
    f[2] = form_text<3>(3, 26, version_buf, version_text).with(FIELD_SKIP).colours(VALUE, FIELD_BRIGHT);
    f[3] = form_label(4, 4, "Last Date Programmed:").colours(LABEL);
    f[4] = form_text<10>(4, 26, date_buf, date_text).with(FIELD_SKIP).colours(VALUE, FIELD_BRIGHT);
    f[5] = form_label(6, 11, "User Defined Text").colours(LABEL);
    for (int i = 0; i < USER_TEXT_LINES; ++i)
        f[6 + i] = form_text<USER_TEXT_WIDTH>(7 + i, 3, user_text_bufs[i], personality.user_text[i])
                       .colours(VALUE, FIELD_BRIGHT)
                       .with_help("text1.hlp");
    f[14] = form_label(15, 3, "Enter notes or comments").colours(4);
    return f;
}();

constinit FormWindow text_window_form =
    form_window(5, 21, 20, 60, text_fields).with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS).with_help("text.hlp");

void load_text_window()
{
    make_version_text(personality.software_version, version_text);
    std::memset(date_text, 0, sizeof date_text);
    std::memcpy(date_text, personality.last_programmed,
                strnlen(personality.last_programmed, sizeof personality.last_programmed));
}

}  // namespace

void make_version_text(uint8_t bcd, char *out)
{
    out[0] = char('0' + (bcd >> 4));
    out[1] = '.';
    out[2] = char('0' + (bcd & 0x0F));
    out[3] = 0;
}

KeyCode text_window(char *, KeyCode, FormWindow *, int16_t)
{
    ScreenRun run{&text_window_form, personality_screen_name(), "L3-C", load_text_window};
    screen_run(run);
    return 1;
}

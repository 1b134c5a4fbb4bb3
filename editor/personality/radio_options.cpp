/*
 * Builds two form windows over the in-memory personality and the validators that run on their
 * fields. Most fields are bound directly to personality members. The timer, the dial delay and the
 * fixed volume are edited through separate buffers, which their validators carry back into the
 * record. The loader refills the delay and volume buffers and the DTMF index from the record, so
 * it has to run before the options window is used. A validator that changes a value itself also
 * redraws its window and mostly returns 0, so the field is not left.
 */
#include "editor/personality/radio_options.h"

#include <array>
#include <cstring>
#include <utility>

#include "core/choice_texts.h"
#include "core/records.h"
#include "editor/common/colours.h"
#include "editor/personality/area_state.h"
#include "editor/sets/frequency_rules.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

char dial_delay_text[1 + 1];
int16_t dtmf_length_index;
uint8_t fixed_volume_choice;

namespace {

constexpr const char *TAB_PROMPT = "Press tab to scroll through choices.";

constexpr int OPTION_ROWS = 9;  // window rows 3 to 11
constexpr int FIELD_COLUMN = 45;
constexpr int OPTION_FIELDS = 1 + 2 * OPTION_ROWS;

char option_bufs[OPTION_ROWS][3 + 1];  // the edit buffer of each row's field

// A row of the options window: its label, and its field at FIELD_COLUMN of its row.
struct OptionRow {
    const char *label;
    FormField field;
};

// The title, then each row's label at column 5 and its field, shown bright.
constexpr std::array<FormField, OPTION_FIELDS> make_options_fields()
{
    // Only the addresses of the buffers and of personality are used here, never their contents,
    // which lets the table be built at compile time.
    char(&t)[OPTION_ROWS][3 + 1] = option_bufs;
    Personality &p = personality;
    // Members stored as an "off" flag take CHOICE_NO_YES and the others CHOICE_YES_NO. Swapping
    // the two lists would show the opposite of what is stored.
    const OptionRow rows[OPTION_ROWS] = {
        {"Received Call Alert",
         form_choice<3>(3, FIELD_COLUMN, CHOICE_NO_YES, t[0], p.call_alert_off).with_help("rxalrt.hlp")},
        {"Call Retry", form_choice<3>(4, FIELD_COLUMN, CHOICE_YES_NO, t[1], p.call_retry).with_help("rtry.hlp")},
        {"On-Hook Call Terminate",
         form_choice<3>(5, FIELD_COLUMN, CHOICE_NO_YES, t[2], p.on_hook_terminate_off).with_help("onhk.hlp")},
        {"Off-Hook Call Originate",
         form_choice<3>(6, FIELD_COLUMN, CHOICE_NO_YES, t[3], p.off_hook_originate_off).with_help("offhk.hlp")},
        {"Carrier Control Timer (mins)", form_text<3>(7, FIELD_COLUMN, t[4], carrier_control_timer_text)
                                             .with_help("cct.hlp")
                                             .with_prompt("Enter 'DIS' to disable cct or length in mins ")
                                             .checked_by(carrier_control_timer_field)},
        {"Dial Delay After DTMF star (secs)", form_text<1>(8, FIELD_COLUMN, t[5], dial_delay_text)
                                                  .with(FIELD_NO_EDIT)
                                                  .with_help("delay.hlp")
                                                  .with_prompt(TAB_PROMPT)
                                                  .checked_by(dial_delay_field)},
        {"DTMF Digit length (msecs)", form_integer<3>(9, FIELD_COLUMN, t[6], p.dtmf_digit_length)
                                          .with(FIELD_NO_EDIT)
                                          .with_help("dtlen.hlp")
                                          .with_prompt(TAB_PROMPT)
                                          .checked_by(dtmf_digit_length_field)},
        {"Disable Test Mode", form_choice<3>(10, FIELD_COLUMN, CHOICE_YES_NO, t[7], p.disable_test_mode)
                                  .defaulting_to(1)  // as a new personality has it
                                  .with_help("tsmd.hlp")},
        {"Fixed Volume for Desk Top Station", form_choice<3>(11, FIELD_COLUMN, CHOICE_YES_NO, t[8], fixed_volume_choice)
                                                  .with_help("fixvol.hlp")
                                                  .checked_by(fixed_volume_field)},
    };
    std::array<FormField, OPTION_FIELDS> f{};
    size_t n = 0;
    f[n++] = form_label(1, 22, "Options").colours(LABEL);
    for (const OptionRow &r : rows) {
        f[n++] = form_label(r.field.row, 5, r.label).colours(LABEL);
        // The whole field is copied first, because the assignment would overwrite a colour or
        // intensity set before it.
        f[n] = r.field;
        f[n].colour = VALUE;
        f[n++].intensity = FIELD_BRIGHT;
    }
    return f;
}

constinit std::array<FormField, OPTION_FIELDS> options_fields = make_options_fields();

// Dial number n (1..10) is field 2 + 2n, on window row 3 + n.
constexpr int DIAL_NUMBER_COUNT = 10;
constexpr int DIAL_NUMBER_WIDTH = 15;
char dial_bufs[DIAL_NUMBER_COUNT][DIAL_NUMBER_WIDTH + 1];

constexpr const char *LOCATION_LABELS[DIAL_NUMBER_COUNT] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

template <size_t... I>
constexpr std::array<FormField, 3 + 2 * sizeof...(I)> make_dial_fields(std::index_sequence<I...>)
{
    std::array<FormField, 3 + 2 * sizeof...(I)> f{};
    f[0] = form_label(1, 14, "Repertoire dial numbers").colours(TITLE);
    f[1] = form_label(3, 4, "location").colours(LABEL);
    f[2] = form_label(3, 27, "number").colours(LABEL);
    ((f[3 + 2 * I] = form_label(4 + int(I), I == 9 ? 6 : 7, LOCATION_LABELS[I]).colours(LABEL),
      f[4 + 2 * I] = form_text<DIAL_NUMBER_WIDTH>(4 + int(I), 27, dial_bufs[I], personality.dial_numbers[I].digits)
                         .with(FIELD_UPPER_CASE)
                         .colours(VALUE, FIELD_BRIGHT)
                         .with_help("dial_num.hlp")
                         .with_prompt("Enter phone number.")
                         .checked_by(dial_number_field)),
     ...);
    return f;
}

constexpr size_t DIAL_FIELD_COUNT = 3 + 2 * DIAL_NUMBER_COUNT;
constinit std::array<FormField, DIAL_FIELD_COUNT> dial_fields =
    make_dial_fields(std::make_index_sequence<DIAL_NUMBER_COUNT>{});

bool is_dial_digit(char c) { return (c >= '0' && c <= '9') || c == '#' || c == '*' || c == 'P'; }

void make_dial_delay_text()
{
    const uint8_t delay = personality.dial_delay;
    // A stored delay above 7 has no digit here and shows as "?"; the record keeps it until Tab is
    // pressed.
    dial_delay_text[0] = delay <= 7 ? char('0' + delay) : '?';
    dial_delay_text[1] = 0;
}

void load_radio_options()
{
    // The division drops any remainder: 250 gives 3, and so does 275. The record itself is not
    // rounded, but the next Tab moves 275 to index 4, which is 300.
    dtmf_length_index = int16_t((personality.dtmf_digit_length - 100) / 50);
    make_dial_delay_text();
    // A byte other than 0 and 1 shows the default, No, as the other choices do.
    fixed_volume_choice = personality.fixed_volume == 1 ? 1 : 0;
}

}  // namespace

constinit FormWindow radio_options_window =
    form_window(5, 21, 15, 65, options_fields).with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS).with_help("optns.hlp");
constinit FormWindow dial_numbers_window =
    form_window(5, 21, 15, 65, dial_fields).with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS).with_help("dial.hlp");

// Looks at no more than the first three characters unless the text is exactly "DIS". "3.5" and "3
// 5" both give 3.5, and "7" gives 7.0. On a 0 return, minutes is left untouched.
int16_t parse_timer_text(const char *text, float &minutes)
{
    if (std::strcmp(text, "DIS") == 0) {
        minutes = 0.0f;
        return 1;
    }
    const char first = text[0];
    if (first < '0' || first > '7') return 0;
    const char second = text[1];
    if (second != 0 && second != '.' && second != ' ') return 0;
    // When the text ends after its first digit, the character beyond the NUL must not be read.
    const char third = second ? text[2] : 0;
    // "3.0" passes but "0.0" does not, while "0" and "0." are taken as 0.0, the same value as
    // "DIS".
    if (third != '5' && third != 0 && third != ' ' && !(third == '0' && first != '0')) return 0;
    minutes = float(first - '0') + (third == '5' ? 0.5f : 0.0f);
    return 1;
}

int16_t dial_number_valid(const char *text)
{
    // The length is capped at the field width, so a full field is not read past its 15th
    // character. Blanks may only trail: "12  " passes, while "12 3" stops at the 3 and fails.
    // Empty text passes.
    size_t n = strnlen(text, DIAL_NUMBER_WIDTH), i = 0;
    while (i < n && is_dial_digit(text[i])) ++i;
    while (i < n && text[i] == ' ') ++i;
    return i == n ? 1 : 0;
}

KeyCode radio_options(char *, KeyCode, FormWindow *, int16_t)
{
    return screen_run_opened(area_sub_screen(radio_options_window, "L3 - H", load_radio_options));
}

KeyCode dial_numbers(char *, KeyCode, FormWindow *, int16_t)
{
    // No loader is needed, since these fields are bound straight to the dial numbers in the
    // record.
    return screen_run_opened(area_sub_screen(dial_numbers_window, "L3 - B"));
}

int16_t carrier_control_timer_field(kit::Window *, void *value, char *, KeyCode, int16_t)
{
    const char *text = static_cast<const char *>(value);
    float minutes = 0.0f;
    if (parse_timer_text(text, minutes) && is_step_multiple(minutes, 0.5) && minutes <= 7.5f) {
        personality.carrier_control_timer = minutes;
        return 1;
    }
    refuse("Invalid CCT value");
    // The record still holds the last accepted value, so the field text is made again from it and
    // the refused entry is discarded.
    make_timer_text(personality.carrier_control_timer, carrier_control_timer_text);
    screen_redraw_fields(&radio_options_window);
    return 0;
}

int16_t dial_delay_field(kit::Window *, void *, char *, KeyCode key, int16_t)
{
    if (key != KEY_TAB) return 1;
    const uint8_t delay = personality.dial_delay;
    // Tab counts 0 to 7 and then wraps to 0; a stored value above 7 also restarts at 0.
    personality.dial_delay = delay < 7 ? uint8_t(delay + 1) : 0;
    make_dial_delay_text();
    screen_redraw_fields(&radio_options_window);
    return 0;
}

int16_t dtmf_digit_length_field(kit::Window *, void *, char *, KeyCode key, int16_t)
{
    if (key != KEY_TAB) return 1;
    // Eight steps cover 100 to 450, and Tab on 450 returns to 100. An index outside 0 to 7, from
    // an unusual stored length, restarts at 0 as well.
    dtmf_length_index = dtmf_length_index >= 0 && dtmf_length_index < 7 ? int16_t(dtmf_length_index + 1) : 0;
    personality.dtmf_digit_length = int16_t(100 + 50 * dtmf_length_index);
    form_load_fields(&radio_options_window);
    form_draw_fields(&radio_options_window);
    return 0;
}

int16_t fixed_volume_field(kit::Window *, void *, char *, KeyCode, int16_t)
{
    personality.fixed_volume = fixed_volume_choice & 1;
    // The volume code is written whenever this check runs, whether the choice is Yes or No.
    personality.volume_code = 12;
    return 1;
}

int16_t dial_number_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    // Field 4 gives place 1 and field 22 gives place 10. Place counts from 1, so numbers[place]
    // below is the entry after the one being left.
    const int place = (index - 4) / 2 + 1;
    if (place < 1 || place > DIAL_NUMBER_COUNT) return 1;
    DialNumber *numbers = personality.dial_numbers;
    const char *text = numbers[place - 1].digits;
    if (text[0]) {
        if (dial_number_valid(text)) return 1;
        refuse("Invalid digit entered.");
        return 0;
    }
    // Clearing a number that has another after it closes the gap, which keeps the list packed from
    // the first location. The place test comes first so that nothing past the tenth entry is read.
    if (place < DIAL_NUMBER_COUNT && numbers[place].digits[0]) {
        // Clearing place 3 moves the seven entries 4 to 10 down by one. The ranges overlap, hence
        // memmove, and the last entry is then zeroed so the tenth number does not appear twice.
        std::memmove(&numbers[place - 1], &numbers[place], sizeof(DialNumber) * size_t(DIAL_NUMBER_COUNT - place));
        std::memset(&numbers[DIAL_NUMBER_COUNT - 1], 0, sizeof(DialNumber));
        screen_redraw_fields(&dial_numbers_window);
        // This place now holds the number that followed, so the cursor stays on it unless the user
        // is going back.
        return key == KEY_BACK ? 1 : 0;
    }
    // An empty place with nothing after it can only be left upwards or back. Moving on would allow
    // a number to be entered beyond a gap.
    return key == KEY_UP || key == KEY_BACK ? 1 : 0;
}

#pragma once
// The field tables of the three frequency-set windows, shared by the pool
// editors and the detail screens: the same titles, labels and fields bound to
// set_screen, with the checks of their mode. A window adds its own fields
// after these (its parking field, the detail screens' note).

#include <array>
#include <cstddef>

#include "core/choice_texts.h"
#include "core/records.h"
#include "editor/common/colours.h"
#include "editor/sets/set_fields.h"
#include "forms/form_window.h"

constexpr int TRUNKED_SET_FIELDS = 68;       // titles, labels and the 20 rows
constexpr int CONVENTIONAL_SET_FIELDS = 92;  // titles, headings and the 9 channels
constexpr int DIRECT_SET_FIELDS = 9;         // titles, name, frequency, busy tone

// The checks of a conventional window's fields.
struct ConventionalChecks {
    FieldValidator name, frequency, hushcode, ste, cct;
};

namespace set_window {

// Edit buffers of the set windows (one window is open at a time).
struct ChannelBuffers {
    char name[4 + 1];
    char transmit[8 + 1];
    char receive[8 + 1];
    char transmit_hushcode[5 + 1];
    char receive_hushcode[5 + 1];
    char transmit_ste[1 + 1];
    char receive_ste[1 + 1];
    char cct[1 + 1];
};
extern char transmit_bufs[MAX_TRUNKED_FREQUENCIES][8 + 1];
extern char receive_bufs[MAX_TRUNKED_FREQUENCIES][8 + 1];
extern ChannelBuffers channel_bufs[MAX_CHANNELS];
extern char direct_name_buf[4 + 1];
extern char direct_frequency_buf[8 + 1];
extern char busy_tone_buf[9 + 1];
extern char parking_buf[2];
extern char parking_byte[2];  // the value of the field a set window parks its cursor on

inline constexpr const char *ROW_NUMBERS[MAX_TRUNKED_FREQUENCIES] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};

}  // namespace set_window

// The invisible field a set window parks its cursor on (skipped while it is open).
constexpr FormField set_parking_field(int row, int column)
{
    return form_text<1>(row, column, set_window::parking_buf, set_window::parking_byte).with(FIELD_SKIP).colours(0);
}

// Trunked window: the title, the column labels and rows 1..20 (transmit
// fields checked by check, their receive frequencies skipped).
template <size_t N>
constexpr std::array<FormField, N> trunked_set_fields(FieldValidator check)
{
    static_assert(N >= TRUNKED_SET_FIELDS);
    using namespace set_window;
    constexpr const char *PROMPT = "Enter the mobile transmit frequency";
    std::array<FormField, N> f{};
    f[0] = form_label(1, 30, "Trunked Frequency Set").colours(LABEL);
    f[1] = form_label(2, 34, "806 - 870 Mhz").colours(LABEL);
    for (int g = 0; g < 3; ++g) {
        f[size_t(2 + 2 * g)] = form_label(4, 9 + 25 * g, "Tx Freq").colours(LABEL);
        f[size_t(3 + 2 * g)] = form_label(4, 19 + 25 * g, "Rx Freq").colours(LABEL);
    }
    for (int r = 0; r < MAX_TRUNKED_FREQUENCIES; ++r) {
        int row = 5 + r / 3, g = r % 3;
        f[size_t(8 + 3 * r)] = form_label(row, (r >= 9 ? 5 : 6) + 25 * g, ROW_NUMBERS[r]).colours(LABEL);
        f[size_t(9 + 3 * r)] = form_double<8>(row, 9 + 25 * g, transmit_bufs[r], set_screen.transmit[r])
                                   .colours(VALUE, FIELD_BRIGHT)
                                   .checked_by(check)
                                   .with_help(r == 0 ? "trk_frq.hlp" : "tr_frq.hlp")
                                   .with_prompt(PROMPT);
        f[size_t(10 + 3 * r)] = form_double<8>(row, 19 + 25 * g, receive_bufs[r], set_screen.receive[r])
                                    .with(FIELD_SKIP)
                                    .colours(VALUE, FIELD_BRIGHT)
                                    .checked_by(check)
                                    .with_help("tr_frq.hlp")
                                    .with_prompt(PROMPT);
    }
    return f;
}

// Conventional window: the titles, the column headings on heading_row and
// channel c on heading_row + 1 + c.
template <size_t N>
constexpr std::array<FormField, N> conventional_set_fields(const ConventionalChecks &checks, int heading_row)
{
    static_assert(N >= CONVENTIONAL_SET_FIELDS);
    using namespace set_window;
    constexpr const char *CHANNEL_NUMBERS[MAX_CHANNELS] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    constexpr int COLUMNS[] = {5, 10, 19, 31, 42, 51, 58, 66, 74};
    constexpr const char *HEADINGS[] = {"CH",    "Name",   "Tx Freq", "Rx Freq", "Tx HC",
                                        "Rx HC", "Tx STE", "Rx STE",  "CCT"};
    std::array<FormField, N> f{};
    f[0] = form_label(1, 27, "Conventional Frequency Set").colours(LABEL);
    f[1] = form_label(2, 33, "806 - 870 Mhz").colours(LABEL);
    for (int i = 0; i < 9; ++i) f[size_t(2 + i)] = form_label(heading_row, COLUMNS[i], HEADINGS[i]).colours(LABEL);
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        int row = heading_row + 1 + c;
        ConventionalChannel &ch = set_screen.channels[c];
        ChannelBuffers &b = channel_bufs[c];
        FormField *at = &f[size_t(11 + 9 * c)];
        at[0] = form_label(row, 5, CHANNEL_NUMBERS[c]).colours(LABEL);
        at[1] = form_text<4>(row, 10, b.name, ch.name)
                    .with(FIELD_UPPER_CASE)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.name)
                    .with_help("ch_name.hlp")
                    .with_prompt("Enter the channel name.");
        at[2] = form_double<8>(row, 19, b.transmit, ch.transmit)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.frequency)
                    .with_help("cv_freq.hlp")
                    .with_prompt("Enter the transmit frequency.");
        at[3] = form_double<8>(row, 31, b.receive, ch.receive)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.frequency)
                    .with_help("cv_freq.hlp")
                    .with_prompt("Enter the receive frequency.");
        at[4] = form_text<5>(row, 42, b.transmit_hushcode, ch.transmit_hushcode)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.hushcode)
                    .with_help("hc.hlp")
                    .with_prompt("Enter the hushcode tone or code.");
        at[5] = form_text<5>(row, 51, b.receive_hushcode, ch.receive_hushcode)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.hushcode)
                    .with_help("hc.hlp")
                    .with_prompt("Enter the hushcode tone or code.");
        at[6] = form_choice<1>(row, 61, CHOICE_Y_N, b.transmit_ste, ch.transmit_ste)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.ste)
                    .with_help("ste.hlp");
        at[7] = form_choice<1>(row, 69, CHOICE_Y_N, b.receive_ste, ch.receive_ste)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.ste)
                    .with_help("ste.hlp");
        at[8] = form_choice<1>(row, 75, CHOICE_Y_N, b.cct, ch.cct)
                    .colours(VALUE, FIELD_BRIGHT)
                    .checked_by(checks.cct)
                    .with_help("cct_en.hlp");
    }
    return f;
}

// Direct window: the titles, the display name, the frequency and the busy-tone choice.
template <size_t N>
constexpr std::array<FormField, N> direct_set_fields(FieldValidator name_check, FieldValidator frequency_check)
{
    static_assert(N >= DIRECT_SET_FIELDS);
    using namespace set_window;
    std::array<FormField, N> f{};
    f[0] = form_label(1, 13, "Direct Frequency Set").colours(LABEL);
    f[1] = form_label(2, 17, "851 - 870 Mhz").colours(LABEL);
    f[2] = form_label(2, 27, "Mhz").colours(LABEL);
    f[3] = form_label(4, 16, "Display Name -").colours(LABEL);
    f[4] = form_text<4>(4, 32, direct_name_buf, set_screen.direct_name)
               .with(FIELD_UPPER_CASE)
               .colours(VALUE, FIELD_BRIGHT)
               .checked_by(name_check)
               .with_help("dir_name.hlp")
               .with_prompt("Enter the direct mode channel name.");
    f[5] = form_label(6, 7, "Direct Mode Frequency - ").colours(LABEL);
    f[6] = form_double<8>(6, 32, direct_frequency_buf, set_screen.direct_frequency)
               .colours(VALUE, FIELD_BRIGHT)
               .checked_by(frequency_check)
               .with_help("dir_frq.hlp")
               .with_prompt("Enter the direct mode frequency.");
    f[7] = form_label(8, 14, "Busy Tone Type - ").colours(LABEL);
    f[8] = form_choice<9>(8, 32, CHOICE_STANDARD_ALTERNATE, busy_tone_buf, pool_set.direct.direct_busy_tone_standard)
               .colours(VALUE, FIELD_BRIGHT)
               .with_help("bt.hlp");
    return f;
}

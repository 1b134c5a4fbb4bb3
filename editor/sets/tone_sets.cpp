/*
 * Edits one tone set at a time in two windows, the pool editor and the detail screen, whose fields
 * are bound to tone_screen. show_tone_set fills it from a record, the field checks copy accepted
 * values into pool_tone_set, check_tone_set applies the rules that span several tones, and
 * store_tone_screen writes the screen back into a record. The editor's result goes to a pool file,
 * the detail screen's into the personality. Both windows' checks write pool_tone_set, so it is
 * refilled from tone_screen before a file is written.
 */
#include "editor/sets/tone_sets.h"

#include <array>
#include <cstring>

#include "core/choice_texts.h"
#include "editor/common/colours.h"
#include "editor/common/rom_check.h"
#include "forms/field_checks.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

ToneSet pool_tone_set;
ToneSetScreen tone_screen;
char tone_file_name[NAME_ENTRY_SIZE];

namespace {

constexpr int16_t TONE_FIELDS = 16;  // fields 0..15 of both windows
// The parking field must stay the last of its window, because tone_window_open finds it as
// field_count - 1: 17 fields give 16, and the detail screen's four note labels push it to 20.
constexpr int16_t EDITOR_PARKING = 16;
constexpr int16_t DETAIL_PARKING = 20;

constexpr RangeCheck<int16_t> TONE_RANGE{0, MAX_TONE_NUMBER, INVALID_TONE};

// Both windows edit one tone set at a time, so they share their edit buffers.
char tone_bufs[4][2 + 1];
char decode_buf[3 + 1];
char encode_buf[3 + 1];
char alarm_buf[3 + 1];
char parking_buf[1 + 1];
char parking_value[1 + 1];

// Fields 0..15: the title, the four tones and the three choices.
template <size_t N>
constexpr void put_tone_fields(std::array<FormField, N> &f)
{
    constexpr const char *PROMPT = "Enter the QZ-VELK tone number.";
    constexpr const char *TONE_LABELS[4] = {"Tone #1 (collect)", "Tone #2", "Tone #3", "Tone #4"};
    f[0] = form_label(1, 16, "QZ-VELK tone set").colours(LABEL);
    f[1] = form_label(3, 24, " ").colours(LABEL);
    for (int k = 0; k < 4; ++k) {
        f[size_t(2 + 2 * k)] = form_label(4 + k, 10, TONE_LABELS[k]).colours(LABEL);
        // Tone k has its label at 2 + 2k and its number at 3 + 2k; tone_field turns the index back
        // into k, so the two must change together.
        f[size_t(3 + 2 * k)] = form_integer<2>(4 + k, 39, tone_bufs[k], tone_screen.tones[k])
                                   .colours(VALUE, FIELD_BRIGHT)
                                   .checked_by(tone_field)
                                   .with_help("tones.hlp")
                                   .with_prompt(PROMPT);
    }
    f[10] = form_label(9, 10, "Enable Decode").colours(LABEL);
    // The label asks about enabling but the byte stores disabling, hence the reversed choice list
    // here and for encode; the alarm byte is stored as asked and uses the other list.
    f[11] = form_choice<3>(9, 39, CHOICE_NO_YES, decode_buf, tone_screen.decode_disabled)
                .colours(VALUE, FIELD_BRIGHT)
                .checked_by(decode_enable_field)
                .with_help("dec_enbl.hlp");
    f[12] = form_label(10, 10, "Enable Encode").colours(LABEL);
    f[13] = form_choice<3>(10, 39, CHOICE_NO_YES, encode_buf, tone_screen.encode_disabled)
                .colours(VALUE, FIELD_BRIGHT)
                .checked_by(encode_enable_field)
                .with_help("enc_enbl.hlp");
    f[14] = form_label(11, 10, "Enable External Alarm").colours(LABEL);
    f[15] = form_choice<3>(11, 39, CHOICE_YES_NO, alarm_buf, tone_screen.external_alarm)
                .colours(VALUE, FIELD_BRIGHT)
                .checked_by(external_alarm_field)
                .with_help("ext_alm.hlp");
}

constinit std::array<FormField, 17> editor_fields = [] {
    std::array<FormField, 17> f{};
    put_tone_fields(f);
    f[EDITOR_PARKING] = form_text<1>(13, 39, parking_buf, parking_value).with(FIELD_SKIP).colours(0, FIELD_BRIGHT);
    return f;
}();

constinit std::array<FormField, 21> detail_fields = [] {
    std::array<FormField, 21> f{};
    put_tone_fields(f);
    f[16] = form_label(13, 3, "NOTE:").colours(VALUE, FIELD_BRIGHT);
    f[17] = form_label(13, 9, "Changes made here, will update all other ").colours(LABEL, FIELD_BRIGHT);
    f[18] = form_label(14, 9, "areas and groups using this tone set").colours(LABEL, FIELD_BRIGHT);
    f[19] = form_label(15, 9, "in this personality.").colours(LABEL, FIELD_BRIGHT);
    f[DETAIL_PARKING] = form_text<1>(15, 46, parking_buf, parking_value).with(FIELD_SKIP).colours(0, FIELD_BRIGHT);
    return f;
}();

const char *const detail_labels[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr,  "Store ",
                                                   nullptr, nullptr, nullptr, " Help ", " Back "};
const KeyHandler detail_handlers[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr, store_tone_set};

char store_name_buf[NAME_ENTRY_SIZE];
constinit auto store_fields = pool_save_fields({13, "Store Tone Set", 4, 8, "Pool Filename:", 23, "tonnmsav.hlp"},
                                               {9, "Enter tone set name."}, store_name_buf, tone_file_name);

}  // namespace

constinit FormWindow tone_editor_window =
    form_window(5, 21, 15, 65, editor_fields).with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS).with_help("tonesc.hlp");
constinit FormWindow tone_detail_window =
    form_window(4, 21, 15, 65, detail_fields).with_keys(detail_labels, detail_handlers).with_help("tondetsc.hlp");
constinit FormWindow store_tone_set_dialog =
    form_window(8, 19, 20, 60, store_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("storeton.hlp");

bool tone_window_open(DialogRun &run)
{
    if (!run.open()) return false;
    FormWindow *win = run.window();
    const int16_t parking = int16_t(win->field_count - 1);
    // The skip flags are set at every opening, since tone_set_detail clears the parking field's
    // flag when it leaves.
    form_set_skipped(win, 0, TONE_FIELDS - 1, 0);
    form_set_skipped(win, parking, parking, 1);
    screen_redraw_fields(win);
    return true;
}

void show_tone_set(const ToneSet &set)
{
    for (int k = 0; k < 4; ++k) tone_screen.tones[k] = set.tones[k];
    tone_screen.in_use = set.in_use;
    tone_screen.two_tone = set.two_tone;
    tone_screen.decode_disabled = set.decode_disabled;
    tone_screen.encode_disabled = set.encode_disabled;
    tone_screen.external_alarm = set.external_alarm;
}

void store_tone_screen(ToneSet &set)
{
    for (int k = 0; k < 4; ++k) set.tones[k] = tone_screen.tones[k];
    set.decode_disabled = tone_screen.decode_disabled;
    set.encode_disabled = tone_screen.encode_disabled;
    set.external_alarm = tone_screen.external_alarm;
    // Derived from the tones, not copied from tone_screen.two_tone: 12, 7, 0, 0 gives 1 and 12, 7,
    // 3, 9 gives 0. in_use is not written here, so a cleared record needs it set by the caller.
    set.two_tone = tone_screen.tones[2] == 0 && tone_screen.tones[3] == 0;
}

int16_t tone_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index)
{
    if (!check_range<TONE_RANGE>(win, value, buffer, key, index)) return 0;
    // Integer division maps the number fields 3, 5, 7 and 9 to slots 0 to 3: 7 / 2 - 1 = 2, tone
    // #3. An index that gives another slot is accepted without a copy, which keeps the array
    // access in bounds.
    const int slot = index / 2 - 1;
    if (slot < 0 || slot > 3) return 1;
    pool_tone_set.tones[slot] = tone_screen.tones[slot];
    pool_tone_set.in_use = 1;
    return 1;
}

int16_t decode_enable_field(kit::Window *, void *, char *, KeyCode, int16_t)
{
    pool_tone_set.decode_disabled = tone_screen.decode_disabled;
    return 1;
}

int16_t encode_enable_field(kit::Window *, void *, char *, KeyCode, int16_t)
{
    pool_tone_set.encode_disabled = tone_screen.encode_disabled;
    return 1;
}

int16_t external_alarm_field(kit::Window *, void *, char *, KeyCode, int16_t)
{
    pool_tone_set.external_alarm = tone_screen.external_alarm;
    return 1;
}

int16_t check_tone_set()
{
    if (!accepted_unless(tone_set_fault(tone_screen.tones))) return 0;
    // Tone 3 alone decides, because the rules just passed allow tones 3 and 4 only together. They
    // were checked on tone_screen, so the record's own two are zeroed in case it still holds older
    // numbers.
    pool_tone_set.two_tone = tone_screen.tones[2] == 0;
    if (pool_tone_set.two_tone) pool_tone_set.tones[2] = pool_tone_set.tones[3] = 0;
    pool_tone_set.in_use = 1;
    return 1;
}

int16_t write_tone_set_file()
{
    // An empty path means the name was refused or the overwrite declined, and nothing is written.
    // The record goes out byte for byte, so callers must have completed it.
    const std::string path = pool_file_to_write(tone_file_name, TONE_SET_EXTENSION);
    return path.empty() ? 0 : pool_file_replace(path, &pool_tone_set, sizeof pool_tone_set);
}

int16_t tone_set_detail(int16_t index)
{
    if (index < 0 || index >= tone_set_total(personality)) return check_rom_budget(1);
    ToneSet &set = personality.tone_sets[index];
    show_tone_set(set);
    DialogRun run({&tone_detail_window, DialogKeys::SCREEN});
    if (tone_window_open(run)) {
        // The step ignores the key and accepts only valid tones; until then the edits live in
        // tone_screen and the personality stays as it was. If the window cannot be opened, nothing
        // is stored.
        run.until_accepted([](KeyCode) { return check_tone_set() != 0; });
        store_tone_screen(set);
        form_set_skipped(&tone_detail_window, DETAIL_PARKING, DETAIL_PARKING, 0);
        run.close();
    }
    return check_rom_budget(1);
}

KeyCode store_tone_set(char *, KeyCode, FormWindow *, int16_t)
{
    DialogRun run({&store_tone_set_dialog});
    if (!pool_dialog_open(tone_set_pool_list, run, "        ")) return 1;
    run.until_done([] {
        // Broken rules end this dialog, where the save dialog would stay open, so the user is back
        // at the tones to change. The check must precede the clearing below, as it writes to
        // pool_tone_set itself.
        if (!check_tone_set()) return true;
        // The file holds the tone set as the screen shows it, nothing of another.
        std::memset(&pool_tone_set, 0, sizeof pool_tone_set);
        pool_tone_set.in_use = 1;
        store_tone_screen(pool_tone_set);
        return write_tone_set_file() != 0;
    });
    return 1;
}

/*
 * Edits one frequency set of the personality in place and can store what the screen shows to a
 * pool file. The detail function for a type copies the set, lets start_detail fill pool_set and
 * clear set_screen, loads set_screen from the set and hands over to run_detail, which writes the
 * screen back once the set's check accepts it. The ROM check then keeps the result or brings the
 * copy back. The Store key works inside that loop on the same two globals, and pool_set.type tells
 * it which kind of set is shown.
 */
#include "editor/sets/set_detail.h"

#include <array>
#include <cstring>

#include "core/records.h"
#include "editor/common/colours.h"
#include "editor/common/rom_check.h"
#include "editor/sets/frequency_pool.h"
#include "editor/sets/pool_list.h"
#include "editor/sets/set_fields.h"
#include "editor/sets/set_windows.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

namespace {

constexpr uint8_t NOTE = 6;

// Index n belongs to key n + 1: Store and its handler sit at index 4, which is F5. Help and Back
// have a caption here but no handler in the table below.
const char *const detail_labels[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr,  "Store ",
                                                   nullptr, nullptr, nullptr, " Help ", " Back "};
const KeyHandler detail_handlers[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr, store_frequency_set};

constexpr FormField note_label(int row, int column, const char *text)
{
    return form_label(row, column, text).colours(LABEL, FIELD_BRIGHT);
}

constexpr int16_t TRUNKED_PARKING = TRUNKED_SET_FIELDS + 3;
constinit std::array<FormField, TRUNKED_PARKING + 1> trunked_fields = [] {
    auto f = trunked_set_fields<TRUNKED_PARKING + 1>(detail_trunked_frequency_field);
    // These literal indices fill the gap between the set's own fields and TRUNKED_PARKING, so they
    // have to move whenever TRUNKED_SET_FIELDS changes.
    f[68] = form_label(13, 5, "NOTE:").colours(NOTE, FIELD_BRIGHT);
    f[69] = note_label(13, 11, "Changes made here, will update all other areas using this ");
    f[70] = note_label(14, 11, "frequency set in this personality.");
    f[TRUNKED_PARKING] = set_parking_field(15, 77);
    return f;
}();

constexpr int16_t CONVENTIONAL_PARKING = CONVENTIONAL_SET_FIELDS + 3;
// The detail versions of the checks keep channel edits in set_screen, so they reach the
// personality only through the write back.
constexpr ConventionalChecks DETAIL_CHANNEL_CHECKS = {detail_channel_name_field, detail_conventional_frequency_field,
                                                      detail_hushcode_field, detail_ste_field, detail_cct_field};
constinit std::array<FormField, CONVENTIONAL_PARKING + 1> conventional_fields = [] {
    auto f = conventional_set_fields<CONVENTIONAL_PARKING + 1>(DETAIL_CHANNEL_CHECKS, 3);
    f[92] = form_label(13, 5, "NOTE:").colours(NOTE, FIELD_BRIGHT);
    f[93] = note_label(13, 11, "Changes made here, will update all other areas using this");
    f[94] = note_label(14, 11, "frequency set in this personality.");
    f[CONVENTIONAL_PARKING] = set_parking_field(15, 77);
    return f;
}();

constexpr int16_t DIRECT_PARKING = DIRECT_SET_FIELDS + 4;
constinit std::array<FormField, DIRECT_PARKING + 1> direct_fields = [] {
    auto f = direct_set_fields<DIRECT_PARKING + 1>(detail_direct_name_field, detail_direct_frequency_field);
    f[9] = form_label(11, 5, "NOTE:").colours(NOTE, FIELD_BRIGHT);
    f[10] = note_label(11, 11, "Changes made here, will update ");
    f[11] = note_label(12, 11, "other areas using this frequency ");
    f[12] = note_label(13, 11, "set in this personality.");
    f[DIRECT_PARKING] = set_parking_field(14, 40);
    return f;
}();

char store_name_buf[NAME_ENTRY_SIZE];
// With the name on row 4 and the keys at column 9, pool_save_fields puts the F1 line at row 6,
// column 9, the F2 line at row 7, column 6, the F10 line at row 8, column 16, and the hint on row
// 10.
constinit auto store_fields = pool_save_fields({11, "Store Frequency Set", 4, 8, "Pool Filename:", 24, "frqnmsav.hlp"},
                                               {9, "Enter frequency set name."}, store_name_buf, set_file_name);

// The pointer leads into the personality itself, so a write through it changes the set for every
// area using it. A negative index or one past the last set gives nullptr.
FrequencySet *set_at(int16_t index)
{
    return index >= 0 && index < frequency_set_total(personality) ? &personality.frequency_sets[index] : nullptr;
}

// Runs a detail window over set_screen until F10 with a set that check accepts.
void run_detail(FormWindow *win, int16_t parking, int16_t (*check)(), void (*write_back)(FrequencySet &),
                FrequencySet &set)
{
    DialogRun run({win, DialogKeys::SCREEN});
    // When the window cannot be opened nothing is written back; the caller still runs its ROM
    // check.
    if (!run.open()) return;
    form_set_skipped(win, parking, parking, 1);
    screen_redraw_fields(win);
    run.until_accepted([check](KeyCode) { return check() != 0; });
    // Comes after the loop, so a set the check refuses is not written to the personality.
    write_back(set);
    form_set_skipped(win, parking, parking, 0);
}

// The ROM check after a detail screen; over the budget, the set as it was and the check again.
int16_t check_detail_rom(FrequencySet &set, const FrequencySet &before)
{
    if (check_rom_budget(1)) return 1;
    set = before;
    // The check runs again for the restored set. Its result is dropped, because 0 has to tell the
    // caller that the edit was undone.
    check_rom_budget(1);
    return 0;
}

// The working records for a detail screen of s: pool_set starts as the set
// itself (so a stored file holds its bytes); a count beyond limit is cut to it.
void start_detail(FrequencySet &s, int limit)
{
    // A negative limit means no cut. The cut is made in the personality's own set and before the
    // copy, so both counts agree: with limit 20, a count of 25 becomes 20 in both.
    if (limit >= 0 && s.count > limit) s.count = uint8_t(limit);
    std::memcpy(&pool_set, &s, sizeof pool_set);
    // Rows the caller does not load stay zero. The caller has to fill set_screen after this call,
    // or its values are lost.
    std::memset(&set_screen, 0, sizeof set_screen);
}

// The pool record of the set the detail screen shows.
void build_pool_record()
{
    switch (pool_set.type) {
    case SET_TRUNKED:
        for (int i = 0; i < MAX_TRUNKED_FREQUENCIES; ++i) {
            // A row inside the count without a transmit frequency is stored empty. With count 3
            // and transmits 806.0, 0.0 and 807.0, rows 1 and 3 keep their pairs, while row 2 and
            // the rows from 4 on become 0.0.
            const bool kept = i < pool_set.count && set_screen.transmit[i] > 0.0;
            if (!kept) set_screen.receive[i] = 0.0;
            pool_set.trunked.transmit[i] = kept ? set_screen.transmit[i] : 0.0;
            pool_set.trunked.receive[i] = kept ? set_screen.receive[i] : 0.0;
        }
        break;
    case SET_CONVENTIONAL: store_conventional_screen(pool_set); break;
    default:
        // The members not written here, such as the busy tone setting, keep what start_detail
        // copied from the set.
        pool_set.type = SET_DIRECT;
        pool_set.direct.direct_frequency = set_screen.direct_frequency;
        set_field_text(pool_set.direct.direct_name, set_screen.direct_name);
        break;
    }
}

int16_t check_shown_set()
{
    switch (pool_set.type) {
    case SET_TRUNKED: return check_trunked_set();
    case SET_CONVENTIONAL: return check_conventional_set();
    default: return check_direct_set();
    }
}

// One F1 of the Store dialog: true when the dialog is done (stored, or the set refused).
bool store_once()
{
    // A refused set ends the dialog, which brings the user back to the detail screen where its
    // fields can be changed.
    if (!check_shown_set()) return true;
    const std::string path = pool_file_to_write(set_file_name, FREQUENCY_SET_EXTENSION);
    if (path.empty()) return false;
    // Built only once the path is settled, so a bad name or an N to the overwrite question leaves
    // pool_set alone and the dialog open. A failed write keeps it open too.
    build_pool_record();
    return pool_file_replace(path, &pool_set, sizeof pool_set) != 0;
}

}  // namespace

constinit FormWindow trunked_detail_window =
    form_window(5, 21, 0, 79, trunked_fields).with_keys(detail_labels, detail_handlers).with_help("trdetsc.hlp");
constinit FormWindow conventional_detail_window =
    form_window(5, 21, 0, 79, conventional_fields).with_keys(detail_labels, detail_handlers).with_help("cvdetsc.hlp");
constinit FormWindow direct_detail_window =
    form_window(5, 21, 15, 65, direct_fields).with_keys(detail_labels, detail_handlers).with_help("dirdetsc.hlp");
constinit FormWindow store_set_dialog =
    form_window(8, 19, 20, 60, store_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("storefrq.hlp");

int16_t trunked_set_detail(int16_t index)
{
    FrequencySet *s = set_at(index);
    if (!s) return check_rom_budget(1);
    // Taken before start_detail can cut the count, so that check_detail_rom puts back the set with
    // its old count.
    const FrequencySet before = *s;
    start_detail(*s, MAX_TRUNKED_FREQUENCIES);
    // Receive frequencies shown as computed; an empty row inside the count shows none.
    for (int i = 0; i < s->count; ++i) {
        set_screen.transmit[i] = s->trunked.transmit[i];
        if (set_screen.transmit[i] != 0.0) set_screen.receive[i] = set_screen.transmit[i] + DUPLEX_OFFSET_MHZ;
    }
    // check_shown_set and build_pool_record choose their branch by this type when F5 is pressed.
    pool_set.type = SET_TRUNKED;
    run_detail(&trunked_detail_window, TRUNKED_PARKING, check_trunked_set, store_trunked_screen, *s);
    return check_detail_rom(*s, before);
}

int16_t conventional_set_detail(int16_t index)
{
    FrequencySet *s = set_at(index);
    if (!s) return check_rom_budget(1);
    const FrequencySet before = *s;
    start_detail(*s, MAX_CHANNELS);
    std::memcpy(set_screen.channels, s->conventional.channels, sizeof set_screen.channels);
    pool_set.type = SET_CONVENTIONAL;
    run_detail(&conventional_detail_window, CONVENTIONAL_PARKING, check_conventional_set, store_conventional_screen,
               *s);
    return check_detail_rom(*s, before);
}

int16_t direct_set_detail(int16_t index)
{
    FrequencySet *s = set_at(index);
    if (!s) return check_rom_budget(1);
    const FrequencySet before = *s;
    start_detail(*s, -1);
    set_screen.direct_frequency = s->direct.direct_frequency;
    set_field_text(set_screen.direct_name, s->direct.direct_name);
    pool_set.type = SET_DIRECT;
    run_detail(&direct_detail_window, DIRECT_PARKING, check_direct_set, store_direct_screen, *s);
    return check_detail_rom(*s, before);
}

int16_t frequency_set_detail(int16_t index)
{
    const FrequencySet *s = set_at(index);
    // 0xFF stands for a missing set and ends in the default branch like an unknown type: no screen
    // and no ROM check.
    switch (s ? s->type : 0xFF) {
    case SET_TRUNKED: return trunked_set_detail(index);
    case SET_CONVENTIONAL: return conventional_set_detail(index);
    case SET_DIRECT: return direct_set_detail(index);
    default: return 0;
    }
}

KeyCode store_frequency_set(char *, KeyCode, FormWindow *, int16_t)
{
    DialogRun run({&store_set_dialog});
    // The name field starts as eight blanks, so no earlier file name is offered. A dialog that
    // cannot be opened also returns 1, and the detail screen goes on.
    if (!pool_dialog_open(frequency_set_pool_list, run, "        ")) return 1;
    run.until_done(store_once);
    return 1;
}

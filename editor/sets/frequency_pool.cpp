/*
 * Runs the screens that list, create, change and delete the frequency-set files of the pool. The
 * list actions go through the shared pool_list functions, which call back into this code by way of
 * frequency_set_pool_list. New and Change both end in edit_pool_set, which works on two shared
 * records: set_screen holds what the window shows, pool_set the bytes that are saved. Both must be
 * cleared before a set is made or read, and a set check judges the shown values before a save.
 */
#include "editor/sets/frequency_pool.h"

#include <array>
#include <cstring>

#include "core/set_checks.h"
#include "editor/common/colours.h"
#include "editor/common/save_dialog.h"
#include "editor/common/settings.h"
#include "editor/sets/set_fields.h"
#include "editor/sets/set_windows.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

char set_type_text[12 + 1];
uint8_t set_type_choice;
const char *const SET_TYPE_TEXTS[4] = {"TRUNKED", "CONVENTIONAL", "DIRECT", ""};
char set_file_name[NAME_ENTRY_SIZE];

namespace {

// ---- Pool list ----

PoolCells cells;
char directory_buf[POOL_DIRECTORY_SHOWN + 1];

constexpr PoolListTexts LIST_TEXTS = {25, "Currently Defined Frequency Sets",
                                      "Use the cursor keys to select frequency set.", "curfrq.hlp"};
constinit std::array<FormField, POOL_LIST_FIELDS> list_fields = pool_list_fields(LIST_TEXTS, cells, directory_buf);

const char *const list_labels[FORM_KEY_COUNT] = {nullptr, "Change", nullptr, " New  ", "Delete",
                                                 nullptr, nullptr,  nullptr, " Help ", " Back "};
// Both arrays are indexed from F1, so entry 1 is F2 and entry 4 is F5; a handler has to stand at
// its label's index. The entries after Delete are null, and F10 leaves the list through the
// KEY_BACK test in pool_list_run.
const KeyHandler list_handlers[FORM_KEY_COUNT] = {nullptr, change_frequency_set, nullptr, new_frequency_set,
                                                  delete_frequency_set_file};

// ---- Dialogs ----

char type_buf[12 + 1];
constinit FormField create_fields[] = {
    form_label(1, 11, "Create Frequency Set").colours(TITLE),
    form_label(3, 12, "Type:").colours(LABEL),
    form_text<12>(3, 18, type_buf, set_type_text)
        .with(FIELD_NO_EDIT)
        .colours(VALUE, FIELD_BRIGHT)
        .checked_by(set_type_field)
        .with_help("creatfrq.hlp")
        .with_prompt("Press TAB to toggle, F9 for help"),
    form_label(5, 7, "Are you sure: Yes - Press F1").colours(LABEL),
    form_label(6, 22, "No - Press F2").colours(LABEL),
};

char delete_name_buf[NAME_ENTRY_SIZE];
constinit auto delete_fields =
    pool_question_fields({11, "Delete Frequency set", 3, 5, "Delete frequency set", 27, "frqnmdel.hlp"},
                         {5, "Are you sure?", 21}, delete_name_buf, set_file_name);
constinit FormWindow delete_dialog =
    form_window(9, 18, 20, 60, delete_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("del_frq.hlp");

char change_name_buf[NAME_ENTRY_SIZE];
constinit auto change_fields =
    pool_question_fields({7, "Change/edit frequency set", 3, 8, "File to be edited:", 27, "frqnmchg.hlp"},
                         {7, "Are you sure?", 22}, change_name_buf, set_file_name);
constinit FormWindow change_dialog =
    form_window(9, 17, 20, 60, change_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("chg_frq.hlp");

// ---- The three editors ----

constexpr int16_t TRUNKED_PARKING = TRUNKED_SET_FIELDS;
// One element beyond the TRUNKED_SET_FIELDS set fields holds the parking field, whose index
// edit_pool_set hands to form_set_skipped. The array size, that index and the builder's template
// argument have to change together.
constinit std::array<FormField, TRUNKED_SET_FIELDS + 1> trunked_fields = [] {
    auto f = trunked_set_fields<TRUNKED_SET_FIELDS + 1>(trunked_frequency_field);
    f[TRUNKED_PARKING] = set_parking_field(13, 59);
    return f;
}();

constexpr int16_t CONVENTIONAL_PARKING = CONVENTIONAL_SET_FIELDS;
constexpr ConventionalChecks POOL_CHANNEL_CHECKS = {channel_name_field, conventional_frequency_field, hushcode_field,
                                                    ste_field, cct_field};
constinit std::array<FormField, CONVENTIONAL_SET_FIELDS + 1> conventional_fields = [] {
    auto f = conventional_set_fields<CONVENTIONAL_SET_FIELDS + 1>(POOL_CHANNEL_CHECKS, 4);
    f[CONVENTIONAL_PARKING] = set_parking_field(14, 72);
    return f;
}();

constexpr int16_t DIRECT_PARKING = DIRECT_SET_FIELDS;
constinit std::array<FormField, DIRECT_SET_FIELDS + 1> direct_fields = [] {
    auto f = direct_set_fields<DIRECT_SET_FIELDS + 1>(direct_name_field, direct_frequency_field);
    f[DIRECT_PARKING] = set_parking_field(14, 40);
    return f;
}();

// ---- Shared steps ----

void clear_working_records()
{
    // Zero bytes give a new set empty names and zero frequencies, and keep values of the set
    // edited before out of the next one.
    std::memset(&pool_set, 0, sizeof pool_set);
    std::memset(&set_screen, 0, sizeof set_screen);
}

// Runs a pool editor until F10 and a save dialog that does not send it back.
void edit_pool_set(FormWindow *win, int16_t parking, SaveCheck check, const char *name)
{
    DialogRun run({win, DialogKeys::SCREEN});
    if (!run.open()) return;
    form_set_skipped(win, parking, parking, 1);
    screen_redraw_fields(win);
    // Keys other than F10 give false and keep the editor running without opening the save dialog.
    // With F10 the result of save_file_dialog decides, and 0 returns to the editor. The dialog is
    // handed pool_set as plain bytes, so a change to the layout of FrequencySet changes the file
    // format.
    run.until_accepted([&](KeyCode key) {
        return key == KEY_BACK && save_file_dialog(name, pool_directory.c_str(), FREQUENCY_SET_EXTENSION, &pool_set,
                                                   sizeof pool_set, check, nullptr, SAVE_FREQUENCY_SET, 0);
    });
}

// Change: shows the set just read in set_screen and opens its editor; false
// after the message for a type no editor edits.
bool edit_read_set(const char *name)
{
    switch (pool_set.type) {
    case SET_TRUNKED:
        // The count is renewed first because it bounds the copy; entries of set_screen from there
        // on stay 0, since pool_change cleared the records before the read.
        pool_set.count = uint8_t(trunked_frequency_total(pool_set));
        for (int i = 0; i < pool_set.count; ++i) {
            set_screen.transmit[i] = pool_set.trunked.transmit[i];
            set_screen.receive[i] = pool_set.trunked.receive[i];
        }
        edit_trunked_pool_set(name);
        break;
    case SET_CONVENTIONAL:
        pool_set.count = uint8_t(channel_total(pool_set));
        for (int c = 0; c < MAX_CHANNELS; ++c) copy_channel(set_screen.channels[c], pool_set.conventional.channels[c]);
        edit_conventional_pool_set(name);
        break;
    case SET_DIRECT:
        set_screen.direct_frequency = pool_set.direct.direct_frequency;
        set_field_text(set_screen.direct_name, pool_set.direct.direct_name);
        edit_direct_pool_set(name);
        break;
    default: return refuse(UNKNOWN_SET_TYPE) != 0;
    }
    return true;
}

bool frequency_is_zero(const LeF64 &f) { return double(f) == 0.0; }

// The message that refuses the set of type the window shows (store takes it
// from the screen); nullptr when the set passes.
const char *shown_set_fault(uint8_t type, void (*store)(FrequencySet &))
{
    // The shown values go into a scratch set, not into pool_set, so judging them does not depend
    // on what pool_set holds. Zeroing it keeps indeterminate bytes out of the check wherever store
    // writes nothing.
    FrequencySet set;
    std::memset(&set, 0, sizeof set);
    set.type = type;
    store(set);
    return frequency_set_fault(set, kept_frequency_fault);
}

}  // namespace

PoolList frequency_set_pool_list = {FREQUENCY_SET_EXTENSION, &frequency_pool_window,
                                    &change_dialog,          &delete_dialog,
                                    set_file_name,           &pool_set,
                                    sizeof pool_set,         clear_working_records,
                                    edit_read_set,           true};

constinit FormWindow frequency_pool_window = [] {
    FormWindow w = form_window(5, 21, 0, 79)
                       .with_keys(list_labels, list_handlers)
                       .with_help("curfrqw.hlp")
                       .paged_by(page_frequency_set_list);
    w.fields = list_fields.data();
    w.field_count = POOL_LIST_FIELDS;
    return w;
}();

constinit FormWindow create_set_dialog =
    form_window(9, 18, 20, 60, create_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("creatfqw.hlp");
constinit FormWindow trunked_pool_window =
    form_window(5, 21, 0, 79, trunked_fields).with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS).with_help("trfrqsc.hlp");
constinit FormWindow conventional_pool_window = form_window(5, 21, 0, 79, conventional_fields)
                                                    .with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS)
                                                    .with_help("cvfrqsc.hlp");
constinit FormWindow direct_pool_window =
    form_window(5, 21, 15, 65, direct_fields).with_keys(KEY_CAPS_HELP_BACK, NO_KEY_HANDLERS).with_help("dirfrqsc.hlp");

KeyCode frequency_set_pool(char *, KeyCode, FormWindow *, int16_t)
{
    pool_list_run(frequency_set_pool_list, "Frequency", "L1-B");
    return 1;
}

KeyCode page_frequency_set_list(char *, KeyCode key, FormWindow *, int16_t)
{
    return pool_list_page(frequency_set_pool_list, key);
}

KeyCode new_frequency_set(char *, KeyCode, FormWindow *, int16_t)
{
    const KeyCodesKept keys(DialogKeys::SCREEN);
    title_bar_show("New", "L4-B");
    // The records are cleared before the dialog because set_type_field writes pool_set.type while
    // it runs; clearing them later would lose the chosen type.
    clear_working_records();
    set_field_text(set_type_text, SET_TYPE_TEXTS[0]);
    set_type_choice = SET_TRUNKED;
    DialogRun run({&create_set_dialog});
    if (run.open()) {
        screen_redraw_fields(&create_set_dialog);
        KeyCode key = run.get();
        // The dialog is closed before the editor opens its own window. A key other than KEY_DO
        // drops the new set and goes straight on to the list.
        run.close();
        if (key == KEY_DO) {
            switch (set_type_choice) {
            case SET_TRUNKED: edit_trunked_pool_set("NEW"); break;
            case SET_CONVENTIONAL:
                init_channel_names();
                edit_conventional_pool_set("NEW");
                break;
            default:
                set_field_text(set_screen.direct_name, " DIR");
                set_screen.direct_frequency = 0.0;
                pool_set.direct.direct_busy_tone_standard = 1;
                edit_direct_pool_set("NEW");
                break;
            }
        }
    }
    title_bar_show("Directory", "L1-B");
    // Reached on each path, also after a cancelled dialog, so that a file just saved can appear in
    // the list.
    page_frequency_set_list(nullptr, 0, nullptr, 0);
    return 1;
}

int16_t set_type_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    // Tab changes the choice in place and is answered with 0, so the field is not left; without a
    // running form the choice stays as it is.
    if (key == KEY_TAB) {
        FormWindow *win = form_running();
        if (win) form_cycle_choice(win, index, &set_type_choice, SET_TYPE_TEXTS, key);
        return 0;
    }
    pool_set.type = set_type_choice;
    return 1;
}

void init_channel_names()
{
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        ConventionalChannel &ch = set_screen.channels[c];
        std::memset(&ch, 0, sizeof ch);
        // The last character is a single digit: c = 0 gives " CH1" and c = 8 gives " CH9". A tenth
        // channel would get ':' there, so MAX_CHANNELS must not pass 9 while names are built this
        // way.
        const char name[5] = {' ', 'C', 'H', char('1' + c), '\0'};
        set_field_text(ch.name, name);
    }
}

KeyCode change_frequency_set(char *buffer, KeyCode, FormWindow *, int16_t)
{
    return pool_change(frequency_set_pool_list, buffer);
}

KeyCode delete_frequency_set_file(char *buffer, KeyCode, FormWindow *, int16_t)
{
    return pool_delete(frequency_set_pool_list, buffer);
}

void edit_trunked_pool_set(const char *name)
{
    edit_pool_set(&trunked_pool_window, TRUNKED_PARKING, check_trunked_set, name);
}
void edit_conventional_pool_set(const char *name)
{
    edit_pool_set(&conventional_pool_window, CONVENTIONAL_PARKING, check_conventional_set, name);
}
void edit_direct_pool_set(const char *name)
{
    edit_pool_set(&direct_pool_window, DIRECT_PARKING, check_direct_set, name);
}

// ---- Set checks ----

int16_t check_trunked_set()
{
    if (!accepted_unless(shown_set_fault(SET_TRUNKED, store_trunked_screen))) return 0;
    // Reached only for an accepted set. A receive frequency without a transmit frequency is
    // dropped from both records: transmit 0 with receive 851.5 ends as 0 and 0, on the screen and
    // in the bytes to be saved.
    for (int i = 0; i < trunked_frequency_total(pool_set); ++i)
        if (set_screen.transmit[i] == 0.0) set_screen.receive[i] = pool_set.trunked.receive[i] = 0.0;
    return 1;
}

int16_t check_conventional_set()
{
    // The refusal comes before anything changes, so a refused set keeps every typed value.
    if (!accepted_unless(shown_set_fault(SET_CONVENTIONAL, store_conventional_screen))) return 0;
    const ConventionalChannel *shown = set_screen.channels;
    int count = 0;
    for (int c = 0; c < MAX_CHANNELS; ++c)
        if (!frequency_is_zero(shown[c].transmit) || !frequency_is_zero(shown[c].receive)) ++count;

    // The count also serves as the index of the first channel to clear, which relies on the used
    // channels standing first. With frequencies in just the first three channels it is 3: indexes
    // 0 to 2 pass their names to pool_set, index 3 and up are emptied.
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        ConventionalChannel &kept = pool_set.conventional.channels[c];
        if (c < count) {
            set_field_text(kept.name, set_screen.channels[c].name);
            continue;
        }
        // Screen and saved record are emptied alike, so the two agree on the unused channels. The
        // names are zeroed over their whole length, which leaves no old characters behind the
        // terminator in the saved bytes.
        ConventionalChannel *both[] = {&set_screen.channels[c], &kept};
        for (ConventionalChannel *ch : both) {
            std::memset(ch->name, 0, sizeof ch->name);
            ch->transmit = 0.0;
            ch->receive = 0.0;
            std::memset(ch->transmit_hushcode, 0, sizeof ch->transmit_hushcode);
            std::memset(ch->receive_hushcode, 0, sizeof ch->receive_hushcode);
            ch->transmit_ste = ch->receive_ste = ch->cct = 0;
        }
    }
    pool_set.count = uint8_t(count);
    return 1;
}

int16_t check_direct_set() { return accepted_unless(shown_set_fault(SET_DIRECT, store_direct_screen)); }

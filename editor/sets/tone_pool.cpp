// The tone-set pool: its list window, New, Change and Delete, and the pool
// editor with its Save Tone Set dialog.

#include <array>
#include <cstring>

#include "editor/sets/tone_sets.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

namespace {

// ---- The list ----

PoolCells cells;
char directory_buf[POOL_DIRECTORY_SHOWN + 1];

constexpr PoolListTexts LIST_TEXTS = {27, "Currently Defined Tone Sets", "Use the cursor keys to select tone set.",
                                      "curton.hlp"};
constinit std::array<FormField, POOL_LIST_FIELDS> list_fields = pool_list_fields(LIST_TEXTS, cells, directory_buf);

const char *const list_labels[FORM_KEY_COUNT] = {nullptr, "Change", nullptr, " New  ", "Delete",
                                                 nullptr, nullptr,  nullptr, " Help ", " Back "};
// A handler sits at the index of its label: 1 is F2 Change, 3 is F4 New, 4 is F5 Delete. The
// entries left out are null, so Help and Back have a label here but no handler.
const KeyHandler list_handlers[FORM_KEY_COUNT] = {nullptr, change_tone_set, nullptr, new_tone_set,
                                                  delete_tone_set_file};

// ---- Dialogs ----

char save_name_buf[NAME_ENTRY_SIZE];
// The save, delete and change dialogs have an edit buffer each but share tone_file_name as the
// value, the name write_tone_set_file builds its path from.
constinit auto save_fields = pool_save_fields({14, "Save Tone Set", 3, 17, "Name:", 23, "tonnmsav.hlp"},
                                              {10, "Enter tone set name."}, save_name_buf, tone_file_name);

char delete_name_buf[NAME_ENTRY_SIZE];
constinit auto delete_fields =
    pool_question_fields({13, "Delete tone set", 3, 9, "Delete tone set:", 28, "tonnmdel.hlp"},
                         {8, "Are you sure:", 24}, delete_name_buf, tone_file_name);
constinit FormWindow delete_dialog =
    form_window(9, 17, 17, 60, delete_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("del_ton.hlp");

char change_name_buf[NAME_ENTRY_SIZE];
constinit auto change_fields =
    pool_question_fields({12, "Change/edit tone set", 3, 9, "File to be edited:", 28, "tonnmchg.hlp"},
                         {8, "Are you sure?", 24}, change_name_buf, tone_file_name);
constinit FormWindow change_dialog =
    form_window(9, 17, 17, 60, change_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("chg_ton.hlp");

void clear_pool_tone_set() { std::memset(&pool_tone_set, 0, sizeof pool_tone_set); }

// Change: the tone set just read shown and edited; true.
bool edit_read_tone_set(const char *name)
{
    // The editor's fields are bound to tone_screen, not to the record, so the record must be
    // copied there before the window opens; otherwise it would show the previous tone set.
    show_tone_set(pool_tone_set);
    edit_pool_tone_set(name);
    return true;
}

// How the Save Tone Set dialog after the editor's F10 ended: the file written,
// F2, or a dialog that cannot be opened end the editing; F10 goes back to it.
enum class SaveEnd { SAVED_OR_LEFT, EDIT_AGAIN };

// A false step keeps the dialog open, so a broken tone rule or a declined write leaves the user
// there to try again or go back with F10. check_tone_set has to run first because it also sets
// in_use, which store_tone_screen does not write.
SaveEnd save_tone_set_dialog_run(const char *name)
{
    DialogRun run({&save_tone_set_dialog});
    if (!pool_dialog_open(tone_set_pool_list, run, name)) return SaveEnd::SAVED_OR_LEFT;
    const KeyCode end = run.until_done([] {
        if (!check_tone_set()) return false;
        // What the screen shows is saved, whatever earlier checks left in the record.
        store_tone_screen(pool_tone_set);
        if (!write_tone_set_file()) return false;
        page_tone_set_list(nullptr, 0, nullptr, 0);
        return true;
    });
    return end == KEY_BACK ? SaveEnd::EDIT_AGAIN : SaveEnd::SAVED_OR_LEFT;
}

}  // namespace

// Hands the tone-set parts to the common list code, the record as an address and a size.
// tone_pool_window is only named by address, so it may be defined further down.
PoolList tone_set_pool_list = {
    TONE_SET_EXTENSION, &tone_pool_window,    &change_dialog,      &delete_dialog,     tone_file_name,
    &pool_tone_set,     sizeof pool_tone_set, clear_pool_tone_set, edit_read_tone_set, false};

constinit FormWindow tone_pool_window = [] {
    FormWindow w = form_window(5, 21, 0, 79)
                       .with_keys(list_labels, list_handlers)
                       .with_help("curtonsc.hlp")
                       .paged_by(page_tone_set_list);
    w.fields = list_fields.data();
    w.field_count = POOL_LIST_FIELDS;
    return w;
}();

constinit FormWindow save_tone_set_dialog =
    form_window(9, 19, 20, 60, save_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("save_ton.hlp");

KeyCode tone_set_pool(char *, KeyCode, FormWindow *, int16_t)
{
    pool_list_run(tone_set_pool_list, "Tones", "L4-F");
    return 1;
}

KeyCode page_tone_set_list(char *, KeyCode key, FormWindow *, int16_t)
{
    return pool_list_page(tone_set_pool_list, key);
}

KeyCode new_tone_set(char *, KeyCode, FormWindow *, int16_t)
{
    const KeyCodesKept keys(DialogKeys::SCREEN);
    title_bar_show("New", "L4-B");
    // Clearing comes before showing, so the screen starts from zeros: four absent tones, decode
    // and encode enabled (their bytes mean disabled) and no external alarm.
    clear_pool_tone_set();
    show_tone_set(pool_tone_set);
    edit_pool_tone_set("NEW");
    title_bar_show("Directory", "L1-B");
    return 1;
}

KeyCode change_tone_set(char *buffer, KeyCode, FormWindow *, int16_t)
{
    return pool_change(tone_set_pool_list, buffer);
}

KeyCode delete_tone_set_file(char *buffer, KeyCode, FormWindow *, int16_t)
{
    return pool_delete(tone_set_pool_list, buffer);
}

void edit_pool_tone_set(const char *name)
{
    DialogRun run({&tone_editor_window, DialogKeys::SCREEN});
    if (!tone_window_open(run)) return;
    // The && opens the save dialog for F10 alone. When that dialog is itself left with F10, the
    // step is false and the editor goes on with tone_screen unchanged; its other outcomes end the
    // editing.
    run.until_accepted(
        [name](KeyCode key) { return key == KEY_BACK && save_tone_set_dialog_run(name) != SaveEnd::EDIT_AGAIN; });
}

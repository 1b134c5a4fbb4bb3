#pragma once
// A pool list: the window listing the pool files of one extension page by
// page, and its Change and Delete actions. The frequency-set and tone-set
// pools are two of them, each with its own windows, texts and working record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/common/colours.h"
#include "forms/dos_files.h"
#include "forms/file_list.h"
#include "forms/form_window.h"
#include "forms/keys.h"
#include "forms/screen_runner.h"

// The list window's fields: 0 the title, 1 the pool directory, 2..64 the cells
// (cell 2 + 7k + j on row 4 + k, column 3 + 11j), 65 the hint.
constexpr int16_t POOL_FIRST_CELL = 2;
constexpr int16_t POOL_CELLS = 63;
constexpr int16_t POOL_PAGE_STEP = 62;  // consecutive pages share one name
constexpr int16_t POOL_LIST_FIELDS = 66;
constexpr int POOL_DIRECTORY_SHOWN = 27;

using PoolCells = char[POOL_CELLS][NAME_ENTRY_SIZE];

// What a pool list's window shows.
struct PoolListTexts {
    int title_column;
    const char *title;            // "Currently Defined Frequency Sets"
    const char *hint;             // "Use the cursor keys to select frequency set."
    const char *first_cell_help;  // F9 on cell 2
};

// pool_directory as the list windows show it (its end when longer than 27).
extern char pool_directory_shown[POOL_DIRECTORY_SHOWN + 1];

// The list window's field table; cells is their edit buffers, directory_buffer
// the directory field's.
constexpr std::array<FormField, POOL_LIST_FIELDS> pool_list_fields(const PoolListTexts &texts, PoolCells &cells,
                                                                   char (&directory_buffer)[POOL_DIRECTORY_SHOWN + 1])
{
    constexpr int CELLS_PER_ROW = 7;
    std::array<FormField, POOL_LIST_FIELDS> f{};
    f[0] = form_label(1, texts.title_column, texts.title).colours(TITLE);
    f[1] = form_text<POOL_DIRECTORY_SHOWN>(2, 27, directory_buffer, pool_directory_shown)
               .with(FIELD_SKIP)
               .colours(VALUE, FIELD_BRIGHT);
    for (int k = 0; k < POOL_CELLS; ++k)
        f[size_t(POOL_FIRST_CELL + k)] = form_text<8>(4 + k / CELLS_PER_ROW, 3 + 11 * (k % CELLS_PER_ROW), cells[k])
                                             .with(FIELD_NO_EDIT)
                                             .colours(2)
                                             .with_help(k == 0 ? texts.first_cell_help : "curfrq.hlp");
    f[POOL_LIST_FIELDS - 1] = form_label(15, 3, texts.hint).colours(4);
    return f;
}

// ---- The pool-name dialogs (Change, Delete, Save, Store) ----

// Rows 1 and name_row of a pool-name dialog: the title, the name field's label
// and the field, its help help.
struct PoolNameTexts {
    int title_column;
    const char *title;
    int name_row;
    int label_column;
    const char *label;
    int field_column;
    const char *help;
};
// Change and Delete: question two rows under the name, "Yes" and "Press F1" at
// answer_column and six to its right, "No" and "Press F2" under them.
struct PoolQuestion {
    int column;
    const char *question;  // "Are you sure?"
    int answer_column;
};
// Save and Store: "Exit with save:  Press F1" at column two rows under the name,
// the F2 and F10 lines under it, and the hint four rows further at column 3.
struct PoolSaveKeys {
    int column;
    const char *hint;  // "Enter tone set name."
};

namespace pool_dialog {

constexpr uint8_t HINT = 4;

template <size_t N>
constexpr std::array<FormField, N> name_fields(const PoolNameTexts &t, char (&buffer)[NAME_ENTRY_SIZE],
                                               char (&name)[NAME_ENTRY_SIZE])
{
    std::array<FormField, N> f{};
    f[0] = form_label(1, t.title_column, t.title).colours(LABEL);
    f[1] = form_label(t.name_row, t.label_column, t.label).colours(LABEL);
    f[2] = form_text<8>(t.name_row, t.field_column, buffer, name)
               .with(FIELD_UPPER_CASE)
               .colours(VALUE, FIELD_BRIGHT)
               .with_help(t.help);
    return f;
}

}  // namespace pool_dialog

// The field table of a Change or Delete dialog whose name field (edit buffer
// buffer) is bound to name.
constexpr std::array<FormField, 8> pool_question_fields(const PoolNameTexts &t, const PoolQuestion &q,
                                                        char (&buffer)[NAME_ENTRY_SIZE], char (&name)[NAME_ENTRY_SIZE])
{
    auto f = pool_dialog::name_fields<8>(t, buffer, name);
    const int row = t.name_row + 2;
    f[3] = form_label(row, q.column, q.question).colours(LABEL);
    f[4] = form_label(row, q.answer_column, "Yes").colours(LABEL);
    f[5] = form_label(row, q.answer_column + 6, "Press F1").colours(LABEL);
    f[6] = form_label(row + 1, q.answer_column, "No").colours(LABEL);
    f[7] = form_label(row + 1, q.answer_column + 6, "Press F2").colours(LABEL);
    return f;
}

// The field table of a Save or Store dialog, as pool_question_fields.
constexpr std::array<FormField, 7> pool_save_fields(const PoolNameTexts &t, const PoolSaveKeys &k,
                                                    char (&buffer)[NAME_ENTRY_SIZE], char (&name)[NAME_ENTRY_SIZE])
{
    auto f = pool_dialog::name_fields<7>(t, buffer, name);
    const int row = t.name_row + 2;
    f[3] = form_label(row, k.column, "Exit with save:  Press F1").colours(LABEL);
    f[4] = form_label(row + 1, k.column - 3, "Exit without save:  Press F2").colours(LABEL);
    f[5] = form_label(row + 2, k.column + 7, "No Exit:  Press F10").colours(LABEL);
    f[6] = form_label(row + 4, 3, k.hint).colours(pool_dialog::HINT);
    return f;
}

struct PoolList {
    const char *extension;      // "ABC", "TN5"
    FormWindow *list;           // the list window (fields as pool_list_fields)
    FormWindow *change_dialog;  // both dialogs have their name field bound to file_name
    FormWindow *delete_dialog;
    char *file_name;  // NAME_ENTRY_SIZE bytes
    void *record;     // the working record a pool file is read into
    size_t record_size;
    void (*clear)();                 // empties the working records before Change
    bool (*edit)(const char *name);  // edits the record Change has just read; false after saying why it cannot
    bool refresh_after_change;       // the list is refilled when Change ends
    FileListPage page{};
};

// Opens the run's dialog of the pool with name in its field bound to the pool's
// file_name; false when it cannot be opened (the key codes are then back).
bool pool_dialog_open(PoolList &pool, DialogRun &run, const char *name);

// The path of the pool file name.extension about to be written: name's trailing
// blanks cut and check_pool_file_name passed, and for an existing file Y to the
// overwrite question; "" after a message or an N.
std::string pool_file_to_write(char *name, const char *extension);
// Writes size bytes of data as the pool file path through replace_file; 1
// written, 0 after "Could not open file." or "Could not save file.".
int16_t pool_file_replace(const std::string &path, const void *data, size_t size);

// Starts the list at its first page of the pool directory's files; the result
// of the fill (0).
int16_t pool_list_start(PoolList &pool);

// PgDn (with a full page) and PgUp move by 62 names, any other key refills the
// page in place; the first cell always stays selectable. 0.
KeyCode pool_list_page(PoolList &pool, KeyCode key);

// Runs the list window with its title until F10 or Esc; afterwards the title
// and the key codes are as before.
void pool_list_run(PoolList &pool, const char *screen_name, const char *level_tag);

// The Change dialog on the selected cell's name: F1 reads the named pool file
// and edits it (a file the editor cannot edit keeps the dialog, after the
// message); F2 and F10 leave. 1, or 0 when the dialog cannot be opened.
int16_t pool_change(PoolList &pool, const char *cell_text);

// The Delete dialog on the selected cell's name: F1 deletes the named pool file
// after the Y/N question; F2 and F10 leave. 1, or 0 when the dialog cannot be opened.
int16_t pool_delete(PoolList &pool, const char *cell_text);

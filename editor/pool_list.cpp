#include "editor/pool_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/pool_name.h"
#include "editor/settings.h"
#include "forms/keys.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"
#include "platform/files.h"

char pool_directory_shown[POOL_DIRECTORY_SHOWN + 1];

namespace {

void set_name(PoolList &pool, const char *text)
{
    std::memset(pool.file_name, 0, NAME_ENTRY_SIZE);
    std::memcpy(pool.file_name, text, strnlen(text, NAME_ENTRY_SIZE - 1));
}

// Opens dialog with F1 and F2 as KEY_DO and KEY_DONT and the cell's name in its
// field; false when it cannot be opened (the key codes are then back).
bool open_dialog(PoolList &pool, FormWindow *dialog, const char *cell_text, int8_t (&saved)[KEY_SAVED_CODES])
{
    save_key_codes(saved);
    if (!form_open(dialog)) {
        restore_key_codes(saved);
        return false;
    }
    key_table[KEY_SLOT_F1] = int8_t(KEY_DO);
    key_table[KEY_SLOT_F2] = int8_t(KEY_DONT);
    set_name(pool, cell_text ? cell_text : "");
    screen_redraw_fields(dialog);
    return true;
}

// The path of the pool file the dialog names; empty after the message when the
// name is refused or names no file.
std::string named_file(PoolList &pool)
{
    if (!check_pool_name(pool.file_name))
        return "";
    std::string path = make_pool_path(pool.file_name, pool.extension);
    if (!file_exists(path)) {
        message_refusal("File does not exist.");
        return "";
    }
    return path;
}

// Reads the first record_size bytes of the file into the cleared record; false
// after the message when it cannot be opened for reading and update.
bool read_pool_file(PoolList &pool, const std::string &path)
{
    FILE *file = file_open_regular(path, "rb+");
    if (!file) {
        message_refusal("Could not open file.");
        return false;
    }
    // Clearing waits until the file is open, so a failed open leaves the record alone.
    std::memset(pool.record, 0, pool.record_size);
    size_t got = std::fread(pool.record, 1, pool.record_size, file);
    (void)got;  // a shorter file leaves the rest zero
    std::fclose(file);
    return true;
}

}  // namespace

int16_t pool_list_start(PoolList &pool)
{
    set_field_text(pool_directory_shown, path_end_shown(pool_directory, POOL_DIRECTORY_SHOWN).c_str());
    file_list_start(pool.page, pool.list, POOL_FIRST_CELL, POOL_CELLS, POOL_PAGE_STEP, pool_directory,
                    pool.extension);
    return 0;
}

KeyCode pool_list_page(PoolList &pool, KeyCode key)
{
    file_list_page(pool.page, pool.list, key);
    return 0;
}

void pool_list_run(PoolList &pool, const char *screen_name, const char *level_tag)
{
    int8_t saved[KEY_SAVED_CODES];
    save_key_codes(saved);
    if (form_open(pool.list)) {
        title_bar_push(screen_name, level_tag);
        pool_list_start(pool);
        while (form_get(pool.list, 0) != KEY_BACK) {
        }
        form_close(pool.list);
        title_bar_pop();
    }
    restore_key_codes(saved);
}

int16_t pool_change(PoolList &pool, const char *cell_text)
{
    pool.clear();
    title_bar_show("Edit", "L1-B");
    int8_t saved[KEY_SAVED_CODES];
    if (!open_dialog(pool, pool.change_dialog, cell_text, saved))
        return 0;
    for (;;) {
        KeyCode key = form_get(pool.change_dialog, 0);
        if (key == KEY_DONT || key == KEY_BACK)
            break;
        if (key != KEY_DO)
            continue;
        std::string path = named_file(pool);
        if (path.empty() || !read_pool_file(pool, path))
            continue;
        pool.edit(pool.file_name);  // the dialog stays open under the editor
        break;
    }
    form_close(pool.change_dialog);
    restore_key_codes(saved);
    if (pool.refresh_after_change)
        pool_list_page(pool, 0);
    title_bar_show("Directory", "L1-B");
    return 1;
}

int16_t pool_delete(PoolList &pool, const char *cell_text)
{
    int8_t saved[KEY_SAVED_CODES];
    if (!open_dialog(pool, pool.delete_dialog, cell_text, saved))
        return 0;
    for (;;) {
        KeyCode key = form_get(pool.delete_dialog, 0);
        if (key == KEY_DONT || key == KEY_BACK)
            break;
        if (key != KEY_DO)
            continue;
        std::string path = named_file(pool);
        if (path.empty())
            continue;
        message_box(MSG_COLOUR, "Press 'Y' to Delete, 'N' to quit.", MSG_ENTER_CHOICE, nullptr);
        if (!read_yes_no())
            continue;
        if (!file_delete(path)) {
            message_box(MSG_COLOUR, "Could not delete file.", MSG_STAND_BY, nullptr);
            continue;
        }
        pool_list_page(pool, 0);
        break;
    }
    form_close(pool.delete_dialog);
    restore_key_codes(saved);
    return 1;
}

#include "editor/sets/pool_list.h"

#include <cstring>
#include <string>

#include "core/pool_file.h"
#include "editor/common/pool_name.h"
#include "editor/common/settings.h"
#include "forms/keys.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"
#include "platform/files.h"

char pool_directory_shown[POOL_DIRECTORY_SHOWN + 1];

namespace {

// text may be the file name itself (a dialog opened on the name another one took).
void set_name(PoolList &pool, const char *text)
{
    char name[NAME_ENTRY_SIZE];
    set_field_text(name, text);
    std::memcpy(pool.file_name, name, sizeof name);
}

}  // namespace

bool pool_dialog_open(PoolList &pool, DialogRun &run, const char *cell_text)
{
    if (!run.open()) return false;
    set_name(pool, cell_text ? cell_text : "");
    screen_redraw_fields(run.window());
    return true;
}

namespace {

// The path of the pool file the dialog names; empty after the message when the
// name is refused or names no file.
std::string named_file(PoolList &pool)
{
    if (!check_pool_name(pool.file_name)) return "";
    std::string path = make_pool_path(pool.file_name, pool.extension);
    if (!file_exists(path)) {
        refuse("File does not exist.");
        return "";
    }
    return path;
}

// Reads the first record_size bytes of the file into the cleared record (a
// shorter file leaves the rest zero); false after the message when it cannot be
// opened for reading and update, or read.
bool read_pool_file(PoolList &pool, const std::string &path)
{
    if (pool_record_read(pool_file_read(path, "rb+", pool.record, pool.record_size))) return true;
    refuse("Could not open file.");
    return false;
}

}  // namespace

std::string pool_file_to_write(char *name, const char *extension)
{
    if (!check_pool_file_name(name, extension)) return "";
    std::string path = make_pool_path(name, extension);
    if (file_exists(path)) {
        message_box(MSG_COLOUR, "File exists.  Press 'Y' to overwrite, 'N' to quit.", MSG_ENTER_CHOICE, nullptr);
        if (!read_yes_no()) return "";
    }
    return path;
}

int16_t pool_file_replace(const std::string &path, const void *data, size_t size)
{
    const FileReplace written = file_replace(path, data, size);
    if (written == FileReplace::OK) return 1;
    return refuse(written == FileReplace::CANNOT_CREATE ? "Could not open file." : "Could not save file.");
}

int16_t pool_list_start(PoolList &pool)
{
    set_field_text(pool_directory_shown, path_end_shown(pool_directory, POOL_DIRECTORY_SHOWN).c_str());
    file_list_start(pool.page, pool.list, POOL_FIRST_CELL, POOL_CELLS, POOL_PAGE_STEP, pool_directory, pool.extension);
    return 0;
}

KeyCode pool_list_page(PoolList &pool, KeyCode key)
{
    file_list_page(pool.page, pool.list, key);
    return 0;
}

void pool_list_run(PoolList &pool, const char *screen_name, const char *level_tag)
{
    DialogRun run({pool.list, DialogKeys::SCREEN, screen_name, level_tag});
    if (!run.open()) return;
    pool_list_start(pool);
    run.until_accepted([](KeyCode key) { return key == KEY_BACK; });
}

int16_t pool_change(PoolList &pool, const char *cell_text)
{
    pool.clear();
    title_bar_show("Edit", "L1-B");
    DialogRun run({pool.change_dialog});
    if (!pool_dialog_open(pool, run, cell_text)) return 0;
    run.until_done([&pool] {
        std::string path = named_file(pool);
        if (path.empty() || !read_pool_file(pool, path)) return false;
        return pool.edit(pool.file_name);  // false: the dialog stays, after the editor said why
    });
    run.close();
    if (pool.refresh_after_change) pool_list_page(pool, 0);
    title_bar_show("Directory", "L1-B");
    return 1;
}

int16_t pool_delete(PoolList &pool, const char *cell_text)
{
    DialogRun run({pool.delete_dialog});
    if (!pool_dialog_open(pool, run, cell_text)) return 0;
    run.until_done([&pool] {
        std::string path = named_file(pool);
        if (path.empty()) return false;
        message_box(MSG_COLOUR, "Press 'Y' to Delete, 'N' to quit.", MSG_ENTER_CHOICE, nullptr);
        if (!read_yes_no()) return false;
        if (!file_delete(path)) {
            refuse("Could not delete file.");
            return false;
        }
        pool_list_page(pool, 0);
        return true;
    });
    return 1;
}

/*
 * Turns a directory listing into the text of a window's list cells, one page per call. The start
 * function only sets up the paging state and then takes the PgUp path, so the first page is built
 * by the same code as later ones. PgDn relies on the count and first left by the previous call, so
 * the same FileListPage must be passed each time.
 */
#include "forms/file_list.h"

#include <vector>

#include "forms/dos_files.h"

int16_t file_list_start(FileListPage &page, FormWindow *win, int16_t first_cell, int16_t page_size, int16_t step,
                        const std::string &directory, const char *extension)
{
    page.count = 0;
    page.first = 0;
    page.page_size = page_size;
    page.step = step;
    page.with_extension = 0;
    page.first_cell = first_cell;
    page.last_cell = int16_t(first_cell + page_size - 1);
    page.directory = directory;
    page.extension = extension;
    page.pattern = make_file_path(page.directory, "*", page.extension.c_str());
    page.stamp = DirectoryStamp{};  // no listing yet: the page turn below lists
    return file_list_page(page, win, KEY_PAGE_UP);
}

int16_t file_list_page(FileListPage &page, FormWindow *win, KeyCode key)
{
    const uint8_t low = uint8_t(key);
    // Taken before the listing, so that a change made while the names are being read can still
    // show at the next page turn.
    const DirectoryStamp now = file_directory_stamp(page.directory);
    const bool paging = low == uint8_t(KEY_PAGE_DOWN) || low == uint8_t(KEY_PAGE_UP);
    if (!paging || !file_directory_unchanged(page.stamp, now)) {
        page.stamp = now;
        page.listing = list_matching_names(page.pattern.c_str());
    }
    if (low == uint8_t(KEY_PAGE_DOWN)) {
        if (page.count >= page.page_size) page.first = int16_t(page.first + page.step);
    } else if (low == uint8_t(KEY_PAGE_UP)) {
        // From file_list_start first is 0, so a step of 69 gives -69, which becomes 1.
        page.first = int16_t(page.first - page.step);
        if (page.first <= 0) page.first = 1;
    }
    form_clear_fields(win);
    const size_t entry = page.with_extension ? NAME_WITH_EXTENSION_SIZE : NAME_ENTRY_SIZE;
    std::vector<char> names(entry * size_t(page.page_size > 0 ? page.page_size : 0));
    page.count = copy_listed_names(names.data(), page.first, page.page_size, page.listing, page.with_extension);
    for (int k = 0; k < page.count; ++k)
        if (page.first_cell + k < win->field_count)
            form_set_buffer(&win->fields[page.first_cell + k], &names[entry * size_t(k)]);
    form_set_skipped(win, page.first_cell + 1, page.last_cell, 0);
    // With first_cell 3, last_cell 72 and 5 names, cells 8 to 72 are skipped; 70 names give the
    // empty range 73 to 72.
    form_set_skipped(win, page.first_cell + (page.count > 0 ? page.count : 1), page.last_cell, 1);
    // form_clear_fields also emptied the bound fields outside the list; this brings their text
    // back from their values.
    form_load_fields(win);
    form_draw_fields(win);
    return page.count;
}

#pragma once
// The file-list pager: a window's run of list cells showing, page by page, the
// names of a directory's files with one extension.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/form_window.h"
#include "forms/keys.h"
#include "platform/files.h"

// Paging state of a list of file names.
struct FileListPage {
    int16_t count = 0;           // names shown on the page
    int16_t first = 0;           // 1-based number of the first name shown
    int16_t page_size = 70;      // list cells
    int16_t step = 69;           // names PgDn and PgUp move by (page_size - 1: pages share a name)
    int16_t with_extension = 0;  // 0: names listed without their extension
    int16_t first_cell = 3;      // field indexes of the first and last list cell
    int16_t last_cell = 72;
    std::string directory;  // the listed directory and extension
    std::string extension;
    std::string pattern;               // directory + "/*." + extension
    std::vector<std::string> listing;  // the names pattern matched at the last listing, sorted
    DirectoryStamp stamp;              // the directory's, taken just before that listing
};

// Sets page to the first page of the names with extension in directory, shown in
// page_size cells of win from field first_cell on (names without extension), lists
// the directory and fills the page as file_list_page does; the names shown.
int16_t file_list_start(FileListPage &page, FormWindow *win, int16_t first_cell, int16_t page_size, int16_t step,
                        const std::string &directory, const char *extension);

// PgDn (when the page is full) moves the page step names on, PgUp step names back
// (not before the first), both over the kept listing while the directory's stamp
// shows no change since it was taken, else over a new one; any other key lists
// the directory afresh and refills the page in place. Then the cells are cleared and
// filled, the cells after the last name are skipped (never the first, so that the
// cursor has a field to stand on), and the window's fields are loaded and drawn.
// Only the low byte of key counts. The names shown.
int16_t file_list_page(FileListPage &page, FormWindow *win, KeyCode key);

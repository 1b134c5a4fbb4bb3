// The help viewer: loads a text file whole and pages through it in help_window.

#include "forms/help.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "forms/msg_box.h"
#include "forms/screen.h"
#include "platform/files.h"

// show_help_file adds a slash when this ends in neither a slash nor a backslash, so it can be set
// with or without one.
std::string help_directory;

namespace {

const char *const HELP_LABELS[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, " Back "};
const KeyHandler NO_HANDLERS[FORM_KEY_COUNT] = {};

// help_pager passes right minus left on as columns, and help_draw_page fills three fewer per row:
// 60 - 20 gives 37 characters, 79 - 0 gives 76.
constexpr int NARROW_LEFT = 20;
constexpr int NARROW_RIGHT = 60;
constexpr int WIDE_LEFT = 0;
constexpr int WIDE_RIGHT = 79;
constexpr int TEXT_COLUMN = 2;
constexpr int TEXT_ATTRIBUTE = 14;   // yellow on black
constexpr int STATUS_ATTRIBUTE = 3;  // cyan on black

constexpr const char *NOT_AVAILABLE = "Sorry, Help not available.";
constexpr const char *CANNOT_DISPLAY = "Could not display file.";

// The text being shown and where the page stands.
struct Pager {
    const char *text;
    size_t length;                     // the file's length; positions past the text read as blanks
    size_t position = 0;               // next character to show
    size_t first_line = 0;             // display line at the top of the page
    // Indexed by display line from the top of the text, not of the page. Drawing fills it, so the
    // entries above the page are there when page-up subtracts them.
    std::vector<size_t> line_lengths;  // characters each display line took, newline included
};

void help_message(const char *text)
{
    beep();
    form_activate(&help_window, nullptr);
    message_box(MSG_COLOUR, text, MSG_PRESS_ENTER, nullptr);
    form_activate(nullptr, &help_window);
}

// Draws one page from the pager's position and advances it; the characters taken.
size_t help_draw_page(kit::Window *win, Pager &p, int columns)
{
    int room = columns - 3;
    // Grown before the rows are drawn, since entry refers into the vector and a later resize could
    // leave it dangling.
    if (p.line_lengths.size() < p.first_line + HELP_PAGE_LINES) p.line_lengths.resize(p.first_line + HELP_PAGE_LINES);
    size_t taken = 0;
    set_attribute(win, TEXT_ATTRIBUTE);
    for (int i = 0; i < HELP_PAGE_LINES; ++i) {
        size_t &entry = p.line_lengths[p.first_line + i];
        entry = 0;
        kit::wmove(win, i + 1, TEXT_COLUMN);
        // A row ends at a newline or after room characters, so a longer line continues on the next
        // row. With room 37, a line of 50 takes 37 and then 14, its newline included. A line of
        // exactly 37 leaves its newline to the next row, which comes out blank.
        for (int count = 0; count < room;) {
            char ch = p.position < p.length ? p.text[p.position] : ' ';
            ++p.position;
            ++entry;
            if (ch == '\n') {
                // Blanks to the end of the row wipe what the previous page left there.
                for (; count < room; ++count) kit::waddch(win, ' ');
                break;
            }
            // A form feed (a listing's page break) shows as one blank.
            kit::waddch(win, ch == '\0' || ch == '\f' ? uint8_t(' ') : uint8_t(ch));
            ++count;
        }
        taken += entry;
    }
    win->attribute = 0;
    return taken;
}

// The paging loop; 1 when the user leaves.
int16_t help_pager(FormWindow *form, Pager &p)
{
    kit::Window *win = form->window;
    int columns = form->right - form->left;
    int status_row = form->bottom - form->top;
    p.position = 0;
    p.first_line = 0;
    for (;;) {
        size_t start = p.position;
        help_draw_page(win, p, columns);
        size_t end = p.position;
        // Goes back to the page's first character, so that position and first_line name the same
        // place; page-up and the redraw after a message both start from there.
        p.position = start;
        bool next = end < p.length;
        print_at(win, STATUS_ATTRIBUTE, status_row, TEXT_COLUMN, "Active: [F10-Back]%s%s",
                 start != 0 ? " [PgUp]" : "       ", next ? " [PgDn]" : "       ");
        kit::wrefresh(win);

        KeyCode key = read_key();
        if (key == KEY_BACK || key == KEY_FKEY_LAST) return 1;
        if (key == KEY_PAGE_DOWN) {
            if (next) {
                p.position = end;
                p.first_line += HELP_PAGE_LINES;
            } else {
                help_message("Cannot page down");
            }
        } else if (key == KEY_PAGE_UP) {
            if (p.first_line == 0) {
                help_message("Cannot page up");
            } else {
                // Each entry is what its row took when drawn, so subtracting thirteen of them
                // lands on the previous page's first character even where lines wrapped. From
                // first_line 26 this stops at 13.
                for (int i = 0; i < HELP_PAGE_LINES && p.first_line > 0; ++i)
                    p.position -= p.line_lengths[--p.first_line];
            }
        } else if (key == KEY_HOME) {
            if (p.first_line != 0) {
                p.position = 0;
                p.first_line = 0;
            } else {
                help_message("Start of help reached.");
            }
        } else if (key == KEY_END) {
            if (!next) {
                help_message("End of help reached.");
            } else {
                // The pages in between are drawn, not skipped, because drawing records the row
                // lengths that page-up needs. start follows the top of the page last drawn and end
                // its finish, so the loop stops with start on the page that reaches the text's
                // length.
                while (end < p.length) {
                    p.position = start = end;
                    p.first_line += HELP_PAGE_LINES;
                    help_draw_page(win, p, columns);
                    end = p.position;
                }
                p.position = start;
            }
        } else if (key == KEY_UP) {
            help_message("Cannot cursor up");
        } else if (key == KEY_DOWN) {
            help_message("Cannot cursor down");
        } else {
            beep();
        }
    }
}

bool ends_in(const char *name, const char *tail)
{
    size_t n = std::strlen(name);
    size_t t = std::strlen(tail);
    // The length test keeps the pointer from going before the name. For "pay.hlp", 7 - 3 compares
    // from index 4. Case matters.
    return n >= t && std::strcmp(name + n - t, tail) == 0;
}

// Reads the whole file; carriage return and line feed pairs become one newline.
// length gets the file's length. NULL when it cannot be opened (missing is true)
// or there is no memory for it (missing is false).
std::unique_ptr<char[]> read_text(const std::string &path, size_t &length, bool &missing)
{
    missing = true;
    FILE *file = file_open_regular(path, "rb");
    if (!file) return nullptr;
    missing = false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    std::unique_ptr<char[]> text;
    if (size >= 0) text.reset(new (std::nothrow) char[size_t(size) + 1]());
    if (!text) {
        std::fclose(file);
        return nullptr;
    }
    length = size_t(size);
    size_t got = std::fread(text.get(), 1, length, file);
    std::fclose(file);
    size_t out = 0;
    // Compacts in place, as out cannot pass i. A carriage return without a line feed after it
    // stays. "a\r\nb" is 4 bytes and leaves 3, so 5 - 3 = 2 bytes are zeroed below; length stays
    // 4, and help_draw_page shows the zeros as blanks.
    for (size_t i = 0; i < got; ++i) {
        if (text[i] == '\r' && i + 1 < got && text[i + 1] == '\n') continue;
        text[out++] = text[i];
    }
    std::memset(text.get() + out, 0, length + 1 - out);
    return text;
}

}  // namespace

constinit FormWindow help_window = form_window(5, 21, WIDE_LEFT, WIDE_RIGHT).with_keys(HELP_LABELS, NO_HANDLERS);

int16_t show_help_file(kit::Window *caller, const char *name, KeyCode key)
{
    if (!name || !*name) {
        message_box(MSG_COLOUR, NOT_AVAILABLE, MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    std::string path = help_directory;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += name;
    return show_text_file(caller, path, key);
}

int16_t show_text_file(kit::Window *, const std::string &path, KeyCode key)
{
    bool is_help = ends_in(path.c_str(), "hlp");

    size_t length = 0;
    bool missing = false;
    std::unique_ptr<char[]> text = read_text(path, length, missing);
    if (!text) {
        message_box(MSG_COLOUR, missing && is_help ? NOT_AVAILABLE : CANNOT_DISPLAY, MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    kit::Window *saved = kit::newwin(kit::SCREEN_ROWS, kit::SCREEN_COLUMNS, 0, 0);
    if (!saved) {
        message_box(MSG_COLOUR, CANNOT_DISPLAY, MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    kit::overwrite(kit::curscr, saved);

    bool narrow = key == KEY_FIELD_HELP;
    // help_window is shared by all showings, so both columns are set each time; otherwise a
    // full-width showing after a narrow one would keep columns 20 to 60.
    help_window.left = narrow ? NARROW_LEFT : WIDE_LEFT;
    help_window.right = narrow ? NARROW_RIGHT : WIDE_RIGHT;
    int16_t shown = 0;
    if (form_open(&help_window)) {
        form_activate(nullptr, &help_window);
        Pager pager{text.get(), length, 0, 0, {}};
        help_pager(&help_window, pager);
        form_close(&help_window);
        // Done after form_close, so that the saved picture is what ends up in curscr, whatever
        // closing drew.
        kit::overwrite(saved, kit::curscr);
        shown = 1;
    }
    kit::delwin(saved);
    return shown;
}

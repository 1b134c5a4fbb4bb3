/*
 * Checks typed file names, paths and directories against DOS-style rules, and runs the dialog that
 * writes a block of data under the accepted name. The rules return a message or nullptr, and thin
 * wrappers hand that to accepted_unless, so the dialog and other callers share the same tests.
 * Saving goes through the before-save check, the name rules, the overwrite question and the
 * replacement of the file, in that order. The window fields are bound to static texts, which are
 * filled again at each opening.
 */
#include "editor/common/save_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/common/colours.h"
#include "editor/common/settings.h"
#include "forms/dos_files.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"
#include "platform/files.h"

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_character(char c) { return is_letter(c) || is_digit(c) || c == '-' || c == '_'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool equals_ignoring_case(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b)
        if (upper(*a) != upper(*b)) return false;
    // The loop stops at the end of the shorter text, so this accepts only texts that end together:
    // COM against COM1 compares NUL with '1' and fails.
    return *a == *b;
}

constexpr const char *DEVICE_NAMES[] = {"CON", "PRN", "COM1", "COM2", "LPT1", "LPT2", "AUX"};

// The message of a character of a level that the host does not hold yet, or of
// the file part of a path; nullptr when it passes. dots counts the '.' seen.
const char *dos_character_message(char c, int &dots, bool period_allowed)
{
    if (is_name_character(c)) return nullptr;
    if (c == '.') return period_allowed && dots++ == 0 ? nullptr : "Multiple periods not allowed";
    if (c == ':') return "Invalid drive specified.";
    return "Invalid characters in file name.";
}

}  // namespace

int16_t is_reserved_name(const char *name)
{
    for (const char *device : DEVICE_NAMES)
        if (equals_ignoring_case(name, device)) return 1;
    for (const char *p = name; *p; ++p)
        if (!is_name_character(*p) && *p != '.') return 1;
    return 0;
}

int16_t cut_trailing_blanks(char *text) { return trim_trailing_blanks(text); }

const char *file_name_message(const char *name)
{
    // Empty text needs its own test, because is_reserved_name finds nothing to refuse in it.
    if (!*name) return "Must specify file name";
    if (is_reserved_name(name)) return "Invalid file name.";
    return nullptr;
}

const char *name_path_message(const char *name) { return std::strpbrk(name, ":\\/") ? "Invalid file name." : nullptr; }

const char *no_extension_message(const char *name)
{
    return std::strchr(name, '.') ? "File Name may not contain an extension" : nullptr;
}

const char *extension_message(const char *extension)
{
    for (const char *p = extension; *p; ++p)
        if (!is_letter(*p) && !is_digit(*p)) return "Invalid extension specified.";
    return nullptr;
}

const char *directory_name_message(const char *directory)
{
    const size_t n = std::strlen(directory);
    if (n == 0) return "Must specify a directory";

    // The levels up to the last directory the host holds are its own; the rules
    // apply from the first level that does not exist yet.
    size_t new_from = 0;
    // Each '/' and the end of the text close a prefix that is looked up on the host, until one is
    // not a directory. Starting at 1 keeps a leading '/' from giving an empty prefix. For /a/bcd
    // with only /a present, new_from is 2; with both present it is 6, the whole length.
    for (size_t i = 1; i <= n; ++i) {
        if (i < n && directory[i] != '/') continue;
        if (!file_is_directory(std::string(directory, i))) break;
        new_from = i;
    }

    const char *last = std::strrchr(directory, '/');
    last = last ? last + 1 : directory;
    // A last level that already exists may have any length. In /a/bcd it starts at 3, so the limit
    // of 8 applies when new_from is 2 but not when it is 6.
    if (size_t(last - directory) >= new_from && std::strlen(last) > 8) return "Directory name invalid, too many chars.";

    int dots = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = directory[i];
        if (c == '/') {
            // At the last character this reads the closing NUL, so a single trailing '/' passes.
            // The test stands before the new_from skip so that an empty level is refused in the
            // existing part too.
            if (directory[i + 1] == '/') return "Invalid path specified.";
            continue;
        }
        if (i < new_from) continue;
        if (const char *message = dos_character_message(c, dots, false)) return message;
    }
    return nullptr;
}

const char *file_path_message(const char *path)
{
    const size_t n = std::strlen(path);
    if (n == 0) return "Must specify a file name";
    const char *slash = std::strrchr(path, '/');
    const char *base = slash ? slash + 1 : path;
    const char *end = path + n;
    const char *dot = std::strrchr(base, '.');
    // Without a '.', the name runs to the end and the extension is empty, so the length tests
    // below need no separate case.
    if (!dot) dot = end;
    if (dot - base > 8) return "File name invalid, too many chars.";
    // Reached for a path ending in '/' and for a file part such as .RVL, with nothing before the
    // '.'.
    if (dot - base < 1) return "Must specify a file name";
    // The difference includes the '.' itself: .RVL gives 4 and passes, a four-character extension
    // gives 5.
    if (end - dot > 4) return "Extension invalid, too many chars.";

    for (const char *p = path; p < base; ++p)
        if (*p == '/' && p[1] == '/') return "Invalid path specified.";
    // The length tests look at the last '.' only, so an extra one is caught here: A.B.C passes
    // them and is refused at its second '.'.
    int dots = 0;
    for (const char *p = base; p < end; ++p)
        if (const char *message = dos_character_message(*p, dots, true)) return message;

    for (const char *device : DEVICE_NAMES) {
        std::string with_period = std::string(device) + ".";
        if (std::strstr(base, with_period.c_str())) return "Invalid file name.";
    }
    return nullptr;
}

const char *save_name_message(const std::string &directory, const char *name, const char *extension)
{
    // The name is tested alone first, because once joined a '/' in it would count as a directory
    // level: of A/B the file rules would see only B as the name.
    if (const char *message = name_path_message(name)) return message;
    return file_path_message(make_file_path(directory, name, extension).c_str());
}

int16_t file_name_field_check(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    return key == KEY_DO ? accepted_unless(file_name_message(buffer)) : 1;
}

int16_t extension_field_check(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    return key == KEY_DO ? accepted_unless(extension_message(buffer)) : 1;
}

int16_t check_no_extension(const char *name) { return accepted_unless(no_extension_message(name)); }
int16_t check_directory_name(const char *directory) { return accepted_unless(directory_name_message(directory)); }
int16_t check_file_path(const char *path) { return accepted_unless(file_path_message(path)); }

// ---- The dialog ----

namespace {

constexpr uint8_t PATH_MARKED = 0x66;  // the path field while the cursor is elsewhere
constexpr int PATH_WIDTH = 42;
constexpr int NAME_WIDTH = 8;
constexpr int PATH_FIELD = 1;

constexpr const char *TITLES[] = {"  Save Personality", " Save Frequency Set"};

// The bound values of both windows (one dialog runs at a time).
char title_text[25 + 1];
char path_text[PATH_WIDTH + 1];
char name_text[NAME_WIDTH + 1];

char title_buf[25 + 1];
char path_buf[PATH_WIDTH + 1];
char name_buf[NAME_WIDTH + 1];

// The window with a path field, "File Name:".
constinit FormField path_fields[] = {
    form_text<25>(1, 15, title_buf, title_text).with(FIELD_SKIP).colours(TITLE),
    form_text<PATH_WIDTH>(4, 4, path_buf, path_text)
        .with(FIELD_TRIM)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter the path for the file")
        .with_help("save.hlp")
        .checked_by(mark_path_field),
    form_label(6, 16, "File Name:").colours(LABEL),
    form_text<NAME_WIDTH>(6, 28, name_buf, name_text)
        .with(FIELD_UPPER_CASE | FIELD_TRIM)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter the name of the file")
        .with_help("save2.hlp")
        .checked_by(unmark_path_field),
    form_label(8, 14, "Exit with save:  Press F1").colours(LABEL),
    form_label(9, 11, "Exit without save:  Press F2").colours(LABEL),
    form_label(10, 21, "No Exit:  Press F10").colours(LABEL),
};
constinit FormWindow path_window =
    form_window(7, 20, 15, 65, path_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("savewind.hlp");

// The window without a path field, "Name:".
constinit FormField name_fields[] = {
    form_text<25>(1, 9, title_buf, title_text).with(FIELD_SKIP).colours(TITLE),
    form_label(3, 13, "Name:").colours(LABEL),
    form_text<NAME_WIDTH>(3, 20, name_buf, name_text)
        .with(FIELD_UPPER_CASE | FIELD_TRIM | FIELD_CHECK_BEFORE_KEY)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter file name")
        .with_help("save3.hlp"),
    form_label(5, 9, "Exit with save:  Press F1").colours(LABEL),
    form_label(6, 6, "Exit without save:  Press F2").colours(LABEL),
    form_label(7, 16, "No Exit:  Press F10").colours(LABEL),
};
constinit FormWindow name_window =
    form_window(8, 18, 20, 60, name_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("savewnd2.hlp");

// Writes the data to path after the overwrite question; 1 when written.
int16_t write_checked_path(const std::string &path, const void *data, size_t size)
{
    if (file_exists(path)) {
        // Refused before the question, so that answering yes cannot lead to replacing a directory.
        if (!file_is_regular(path)) return refuse("Could not open file.");
        message_box(MSG_COLOUR, "File exists. Press 'Y' to overwrite, 'N' to quit.", MSG_ENTER_CHOICE, nullptr);
        if (!read_yes_no()) return 0;
    }
    switch (file_replace(path, data, size)) {
    case FileReplace::OK: return 1;
    case FileReplace::CANNOT_CREATE: return refuse("Could not open file.");
    case FileReplace::FAILED: break;
    }
    return refuse("Cannot save file - disk full");
}

}  // namespace

int16_t mark_path_field(kit::Window *, void *, char *, KeyCode, int16_t)
{
    path_fields[PATH_FIELD].colour = PATH_MARKED;
    return 1;
}

int16_t unmark_path_field(kit::Window *, void *, char *, KeyCode, int16_t)
{
    path_fields[PATH_FIELD].colour = VALUE;
    return 1;
}

int16_t save_file_dialog(const char *name, const char *directory, const char *extension, const void *data, size_t size,
                         SaveCheck before_save, AfterSave after_save, int16_t kind, int16_t with_path)
{
    FormWindow *win = with_path ? &path_window : &name_window;
    set_field_text(title_text, TITLES[kind == SAVE_FREQUENCY_SET ? 1 : 0]);
    DialogRun run({.window = win, .first_field = int16_t(with_path ? 2 : 0)});
    if (!run.open()) return 0;
    // The path field shows the directory (its end behind "..." when longer), padded to the width.
    const std::string shown_directory = path_end_shown(directory, PATH_WIDTH);
    std::snprintf(path_text, sizeof path_text, "%-*s", PATH_WIDTH, shown_directory.c_str());
    // Keeps the text as cut_trailing_blanks will leave it, so that saving can tell whether the
    // user edited the field. If the text is all blanks, find_last_not_of gives npos, npos + 1
    // wraps to 0 and the whole string is erased.
    std::string unchanged_path = path_text;
    unchanged_path.erase(unchanged_path.find_last_not_of(' ') + 1);
    set_field_text(name_text, name);
    if (with_path) {
        // path_fields is static and may still hold the colour that unmark_path_field set in an
        // earlier run.
        path_fields[PATH_FIELD].colour = PATH_MARKED;
        path_fields[PATH_FIELD].intensity = FIELD_BRIGHT;
    }
    // The texts were filled after the window opened, so the fields are drawn again to show them.
    screen_redraw_fields(win);

    int16_t result = 0;
    // Returning true ends the dialog and false keeps it open for another try; result stays 0
    // unless the file was written.
    const KeyCode end = run.until_done([&] {
        if (before_save && !before_save()) return true;

        std::string dir = directory;
        if (with_path) {
            cut_trailing_blanks(path_text);
            // An unchanged field stands for the whole directory, also one longer than the field.
            if (unchanged_path != path_text) dir = path_text;
        }
        if (!accepted_unless(save_name_message(dir, name_text, extension))) return false;
        if (!write_checked_path(make_file_path(dir, name_text, extension), data, size)) return false;
        // Not reached on F2, so this call is what tells a caller that a file was written; the
        // return value is 1 in both cases.
        if (after_save) after_save();
        result = 1;
        return true;
    });
    return end == KEY_DONT ? 1 : result;  // F2, exit without save, is done too
}

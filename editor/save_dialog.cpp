#include "editor/save_dialog.h"

#include <cstring>
#include <string>

#include "forms/msg_box.h"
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
    // Both texts must end together: "con" equals "CON", but "CON1" does not.
    return *a == *b;
}

constexpr const char *DEVICE_NAMES[] = {"CON", "PRN", "COM1", "COM2", "LPT1", "LPT2", "AUX"};

// Shows message when there is one; 1 without, 0 with.
int16_t shown(const char *message)
{
    if (!message) return 1;
    message_box(MSG_COLOUR, message, MSG_PRESS_ENTER, nullptr);
    return 0;
}

// The message of a character of a level that the host does not hold yet, or of
// the file part of a path; nullptr when it passes. dots counts the '.' seen.
const char *dos_character_message(char c, int &dots, bool period_allowed)
{
    if (is_name_character(c)) return nullptr;
    // The first '.' passes only where periods are allowed, and dots then becomes 1, which refuses
    // the next one.
    if (c == '.') return period_allowed && dots++ == 0 ? nullptr : "Multiple periods not allowed";
    if (c == ':') return "Invalid drive specified.";
    return "Invalid characters in file name.";
}

} // namespace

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
    if (!*name) return "Must specify file name";
    if (is_reserved_name(name)) return "Invalid file name.";
    return nullptr;
}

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
    for (size_t i = 1; i <= n; ++i) {
        if (i < n && directory[i] != '/') continue;
        if (!file_is_directory(std::string(directory, i))) break;
        new_from = i;
    }

    const char *last = std::strrchr(directory, '/');
    last = last ? last + 1 : directory;
    if (size_t(last - directory) >= new_from && std::strlen(last) > 8)
        return "Directory name invalid, too many chars.";

    int dots = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = directory[i];
        if (c == '/') {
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
    // The last period splits name and extension. For "NAME.PER" both dot - base and end - dot are
    // 4; the second includes the period, so its limit of 4 means three characters of extension.
    const char *dot = std::strrchr(base, '.');
    if (!dot) dot = end;
    if (dot - base > 8) return "File name invalid, too many chars.";
    // Catches both a path that ends in '/' and a name that starts with its only period, such as
    // ".PER".
    if (dot - base < 1) return "Must specify a file name";
    if (end - dot > 4) return "Extension invalid, too many chars.";

    for (const char *p = path; p < base; ++p)
        if (*p == '/' && p[1] == '/') return "Invalid path specified.";
    // "A.B.C" passes the length tests above and is refused here at its second period.
    int dots = 0;
    for (const char *p = base; p < end; ++p)
        if (const char *message = dos_character_message(*p, dots, true)) return message;

    for (const char *device : DEVICE_NAMES) {
        std::string with_period = std::string(device) + ".";
        if (std::strstr(base, with_period.c_str())) return "Invalid file name.";
    }
    return nullptr;
}

int16_t file_name_field_check(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    return key == KEY_DO ? shown(file_name_message(buffer)) : 1;
}

int16_t extension_field_check(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    return key == KEY_DO ? shown(extension_message(buffer)) : 1;
}

int16_t check_no_extension(const char *name) { return shown(no_extension_message(name)); }
int16_t check_directory_name(const char *directory) { return shown(directory_name_message(directory)); }
int16_t check_file_path(const char *path) { return shown(file_path_message(path)); }

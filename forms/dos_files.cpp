/*
 * Provides the text, path, file listing and waiting helpers. A listing splits its pattern into
 * directory and wildcard, reads the directory, keeps the names that match in DOS fashion and sorts
 * them; list_matching_names does this, and the table and count functions build on its result.
 * Matching expands pattern and name into 11-character templates and compares them position by
 * position. The functions that fill caller buffers take their size and leave a terminated text,
 * except that a size of 0 writes nothing.
 */
#include "forms/dos_files.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"

namespace {

// Converts ASCII letters only and ignores the locale; other bytes pass unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool is_dot_name(const std::string &name) { return name == "." || name == ".."; }

// The 11-character name-and-extension template of a DOS name or pattern: the name
// part padded to 8, the extension to 3; '*' fills the rest of its part with '?'.
void expand_part(const char *text, size_t len, int width, char *out)
{
    int i = 0;
    for (size_t k = 0; k < len && i < width; ++k) {
        if (text[k] == '*') {
            while (i < width) out[i++] = '?';
            return;
        }
        out[i++] = upper(text[k]);
    }
    while (i < width) out[i++] = ' ';
}

void expand_name(const char *text, char out[11])
{
    const char *dot = std::strchr(text, '.');
    size_t base = dot ? size_t(dot - text) : std::strlen(text);
    expand_part(text, base, 8, out);
    if (dot)
        expand_part(dot + 1, std::strlen(dot + 1), 3, out + 8);
    else
        expand_part("", 0, 3, out + 8);
}

// A name that fits the fixed 9- and 13-byte entries: 1..8 characters, then
// optionally one dot and 0..3 characters.
bool fits_8_3(const char *name)
{
    const char *dot = std::strchr(name, '.');
    size_t base = dot ? size_t(dot - name) : std::strlen(name);
    if (base < 1 || base > 8) return false;
    if (!dot) return true;
    // A second dot or an extension longer than three characters does not fit.
    return std::strchr(dot + 1, '.') == nullptr && std::strlen(dot + 1) <= 3;
}

bool template_matches(const char *pattern, const char *name)
{
    char want[11], have[11];
    expand_name(pattern, want);
    // "." and ".." are their own name part.
    if (is_dot_name(name)) {
        // expand_name would split these at their dot and leave the name part empty, so the dots
        // are placed in the name part directly.
        expand_part(name, std::strlen(name), 8, have);
        expand_part("", 0, 3, have + 8);
    } else {
        expand_name(name, have);
    }
    // A '?' also accepts the padding blank, so "A?" matches "A" as well as "AB". Without wildcards
    // the lengths must agree, because blank is compared with blank.
    for (int i = 0; i < 11; ++i)
        if (want[i] != '?' && want[i] != have[i]) return false;
    return true;
}

}  // namespace

int16_t program_directory(char *out, size_t out_size)
{
    if (out_size == 0) return 0;
    out[0] = 0;
    std::string dir = file_program_directory();
    // The terminator needs one byte more than the text. A directory that does not fit is not cut;
    // out stays empty.
    if (dir.empty() || dir.size() + 1 > out_size) return 0;
    std::memcpy(out, dir.c_str(), dir.size() + 1);
    return 1;
}

int16_t strings_equal(const char *a, const char *b) { return std::strcmp(a, b) == 0 ? 1 : 0; }

void clear_bytes(void *buf, uint16_t count) { std::memset(buf, 0, count); }

int16_t copy_to_delimiter(char *out, size_t out_size, const char *text, char delimiter)
{
    if (out_size == 0) return 0;
    size_t n = 0;
    // Leaves room for the terminator: with out_size 9 at most 8 characters are copied.
    while (n + 1 < out_size && text[n] && text[n] != delimiter) {
        out[n] = text[n];
        ++n;
    }
    out[n] = 0;
    return int16_t(n);
}

int16_t make_path(char *out, size_t out_size, const char *dir, const char *name, const char *ext)
{
    if (out_size == 0) return 0;
    size_t dl = std::strlen(dir), nl = std::strlen(name), el = std::strlen(ext);
    // An empty dir gets no separator, so the path stays relative instead of starting at the root.
    bool sep = dl > 0 && dir[dl - 1] != '/' && dir[dl - 1] != '\\';
    size_t total = dl + (sep ? 1 : 0) + nl + 1 + el;
    // For "data", "FOO" and "EXT" the total is 4 + 1 + 3 + 1 + 3 = 12, so 13 bytes are needed. The
    // test comes before any copying, so no partial path is left behind.
    if (total + 1 > out_size) {
        out[0] = 0;
        return 0;
    }
    char *p = out;
    std::memcpy(p, dir, dl);
    p += dl;
    if (sep) *p++ = '/';
    std::memcpy(p, name, nl);
    p += nl;
    *p++ = '.';
    // One byte more than the extension, which brings the terminator along.
    std::memcpy(p, ext, el + 1);
    return 1;
}

std::string make_file_path(const std::string &dir, const char *name, const char *extension)
{
    // The 3 covers the separator, the dot and the terminator, so make_path cannot run out of room
    // here.
    std::vector<char> out(dir.size() + std::strlen(name) + std::strlen(extension) + 3);
    make_path(out.data(), out.size(), dir.c_str(), name, extension);
    return out.data();
}

std::string path_end_shown(const std::string &path, size_t width)
{
    constexpr size_t MARK = 3;
    if (path.size() <= width) return path;
    // At this width the mark would leave no room for the path, so its bare end is shown. Otherwise
    // a width of 10 gives "..." and the last 7 characters.
    if (width <= MARK) return path.substr(path.size() - width);
    return "..." + path.substr(path.size() - (width - MARK));
}

int16_t dos_name_matches(const char *pattern, const char *name)
{
    // Longer names are turned away first, because expanding them would cut them to 8 and 3
    // characters and they could match by their beginning alone.
    if (!is_dot_name(name) && !fits_8_3(name)) return 0;
    return template_matches(pattern, name) ? 1 : 0;
}

std::vector<std::string> list_matching_names(const char *pattern)
{
    std::string text = pattern ? pattern : "";
    size_t slash = text.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
    std::string wild = slash == std::string::npos ? text : text.substr(slash + 1);

    std::vector<std::string> names;
    // A pattern that ends in a slash has no wildcard and, like an unreadable directory, gives an
    // empty list.
    if (wild.empty() || !file_list_directory(file_resolve_path(dir), names)) return {};
    // Each name's sort key is made once: dot names first, then upper case, then the name itself.
    struct Keyed {
        bool not_dot;  // false for "." and ".."
        std::string key;
        std::string name;
    };
    std::vector<Keyed> found;
    for (std::string &n : names) {
        if (!dos_name_matches(wild.c_str(), n.c_str())) continue;
        std::string key(n);
        for (char &c : key) c = upper(c);
        // The braces are evaluated from left to right, so n is examined before it is moved away.
        found.push_back({!is_dot_name(n), std::move(key), std::move(n)});
    }
    std::sort(found.begin(), found.end(), [](const Keyed &a, const Keyed &b) {
        // When just one of the two is a dot name, a comes first exactly when b is the ordinary
        // one.
        if (a.not_dot != b.not_dot) return b.not_dot;
        int k = a.key.compare(b.key);
        // Names that differ only in case are ordered by their bytes, "ABC" before "abc", so the
        // order is the same on each call and paging by position stays consistent.
        return k != 0 ? k < 0 : a.name < b.name;
    });
    std::vector<std::string> sorted;
    sorted.reserve(found.size());
    for (Keyed &k : found) sorted.push_back(std::move(k.name));
    return sorted;
}

int16_t copy_listed_names(char *table, int16_t first, int16_t maximum, const std::vector<std::string> &names,
                          int16_t with_extension)
{
    if (first < 1) first = 1;
    if (maximum <= 0) return 0;
    size_t size = with_extension ? NAME_WITH_EXTENSION_SIZE : NAME_ENTRY_SIZE;
    // The zero delimiter never stops the copy early, so the whole name is kept; the dot cuts off
    // the extension.
    char delimiter = with_extension ? '\0' : '.';
    int16_t stored = 0;
    int count = 1;
    for (const std::string &name : names) {
        // count is the position among all matches, dot names included. With ".", "..", "A.X",
        // "B.X" and first 4, only "B" is stored.
        if (!is_dot_name(name) && count >= first) {
            copy_to_delimiter(table + size * size_t(stored), size, name.c_str(), delimiter);
            if (++stored == maximum) break;
        }
        ++count;
    }
    return stored;
}

int16_t list_file_names(char *table, int16_t first, int16_t maximum, const char *pattern, int16_t with_extension)
{
    return copy_listed_names(table, first, maximum, list_matching_names(pattern), with_extension);
}

int16_t count_file_names(const char *pattern)
{
    size_t n = list_matching_names(pattern).size();
    // Capped at 32767, since a larger count would not fit the return type.
    return int16_t(std::min<size_t>(n, INT16_MAX));
}

int16_t collect_file_names(const char *pattern, char *table, int16_t with_extension, int16_t maximum)
{
    return list_file_names(table, 1, maximum, pattern, with_extension);
}

void wait_hundredths(int32_t duration)
{
    if (duration < 12) duration = 12;
    // A hundredth is 10 milliseconds, so the shortest wait is 120. Widening before the
    // multiplication keeps long durations from overflowing.
    int64_t end = clock_now_milliseconds() + int64_t(duration) * 10;
    // The clock is read again after each sleep, so waking early only leads to another, shorter
    // sleep.
    for (int64_t now = clock_now_milliseconds(); now < end; now = clock_now_milliseconds())
        clock_sleep_milliseconds(end - now);
}

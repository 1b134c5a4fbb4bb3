#pragma once
// Small text, path, listing and pause helpers shared by the programs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Entry sizes of the name tables that list_file_names fills.
constexpr int NAME_ENTRY_SIZE = 9;            // name without extension, up to 8 characters
constexpr int NAME_WITH_EXTENSION_SIZE = 13;  // name "." extension, up to 12 characters

// out := the directory of the running executable, no trailing separator, as the
// host spells it. 1 when found, 0 when not (out then empty) or it does not fit.
int16_t program_directory(char *out, size_t out_size);

// 1 when the texts are equal (case counts), else 0.
int16_t strings_equal(const char *a, const char *b);

// Sets count bytes of buf to 0.
void clear_bytes(void *buf, uint16_t count);

// Copies text up to (not including) the first delimiter or its end, at most
// out_size - 1 characters, and terminates it; returns the characters copied.
int16_t copy_to_delimiter(char *out, size_t out_size, const char *text, char delimiter);

// out := dir, a separator unless dir already ends in '/' or '\', name, ".", ext.
// 1 when it fits in out_size; 0 when not (out is then empty).
int16_t make_path(char *out, size_t out_size, const char *dir, const char *name, const char *ext);

// make_path into a text of any length.
std::string make_file_path(const std::string &dir, const char *name, const char *extension);

// A path as a line of width characters shows it: whole when it fits, else "..."
// and its last width - 3 characters, so that its last level is always seen.
std::string path_end_shown(const std::string &path, size_t width);

// 1 when name matches the DOS wildcard pattern (name and extension matched apart,
// '*' and '?' as DOS takes them, case ignored). Names that do not fit 8.3 never match.
int16_t dos_name_matches(const char *pattern, const char *name);

// Fills up to maximum entries of table (entries of NAME_ENTRY_SIZE bytes, or of
// NAME_WITH_EXTENSION_SIZE when with_extension is 1) with the names that match
// pattern ("dir/" followed by a DOS wildcard) from the first-th match on (first < 1
// counts as 1), in sorted order. Dot names are counted as matches but not stored.
// Returns the entries stored; entries after the last stored one are untouched.
int16_t list_file_names(char *table, int16_t first, int16_t maximum, const char *pattern, int16_t with_extension);

// The names pattern matches ("dir/" followed by a DOS wildcard), dot names first,
// then sorted ignoring case (ties in byte order): the order list_file_names takes.
std::vector<std::string> list_matching_names(const char *pattern);

// list_file_names over names that list_matching_names made.
int16_t copy_listed_names(char *table, int16_t first, int16_t maximum, const std::vector<std::string> &names,
                          int16_t with_extension);

// Number of names pattern matches (as list_file_names counts them, dot names included).
int16_t count_file_names(const char *pattern);

// list_file_names from the first match.
int16_t collect_file_names(const char *pattern, char *table, int16_t with_extension, int16_t maximum);

// Waits at least duration hundredths of a second, and at least 12, on the
// monotonic clock (sleeping, not spinning).
void wait_hundredths(int32_t duration);

#include "forms/dos_files.h"

#include <cstring>

int16_t program_directory(char *out, size_t out_size) { if (out_size) out[0] = 0; return 0; }
int16_t strings_equal(const char *a, const char *b) { return std::strcmp(a, b) == 0; }
void clear_bytes(void *buf, uint16_t count) { std::memset(buf, 0, count); }
int16_t copy_to_delimiter(char *out, size_t out_size, const char *, char) { if (out_size) out[0] = 0; return 0; }
int16_t make_path(char *out, size_t out_size, const char *, const char *, const char *) { if (out_size) out[0] = 0; return 0; }
int16_t dos_name_matches(const char *, const char *) { return 0; }
int16_t list_file_names(char *, int16_t, int16_t, const char *, int16_t) { return 0; }
int16_t count_file_names(const char *) { return 0; }
int16_t collect_file_names(const char *, char *, int16_t, int16_t) { return 0; }
void wait_hundredths(int32_t) {}

#include "platform/files.h"

std::string file_resolve_path(const std::string &path) { return path; }
bool file_exists(const std::string &) { return false; }
bool file_is_directory(const std::string &) { return false; }
bool file_is_regular(const std::string &) { return false; }
FILE *file_open_regular(const std::string &, const char *) { return nullptr; }
FileRead file_read_whole(const std::string &, void *, size_t, size_t &size) { size = 0; return FileRead::CANNOT_OPEN; }
bool replace_file(const std::string &, const void *, size_t) { return false; }
bool file_list_directory(const std::string &, std::vector<std::string> &) { return false; }
bool file_make_directory(const std::string &) { return false; }
bool file_delete(const std::string &) { return false; }
int64_t file_free_space(const std::string &) { return -1; }
bool file_create_unique(const std::string &, std::string &) { return false; }
std::string file_current_directory() { return ""; }
std::string file_program_directory() { return ""; }
bool drive_directory(char, std::string &) { return false; }
char current_drive_letter() { return 'C'; }
std::string file_join(const std::string &dir, const std::string &rest) { return dir + "/" + rest; }

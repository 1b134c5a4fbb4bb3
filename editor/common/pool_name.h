#pragma once
// The name of a pool file as a dialog or a set field takes it: the file name
// without its extension, one name in the pool directory and nothing more.

#include <cstdint>

constexpr const char *MUST_ENTER_FILE_NAME = "Must enter file name.";
constexpr const char *INVALID_FILE_NAME = "Invalid file name.";

// The message refusing a pool name (trailing blanks aside), or nullptr: empty, or
// holding '/', '\', ':', '.' or a character outside '!'..'~'.
const char *pool_name_message(const char *name);

// Cuts the trailing blanks of name, then 1 when it passes pool_name_message;
// 0 after the message. The name of a pool file to read or delete.
int16_t check_pool_name(char *name);

// Cuts the trailing blanks of name, then 1 when a pool file of that name and
// extension may be written: not empty ("Must enter file name."), then the save
// dialog's rules in the pool directory (save_name_message), the one rule of
// every pool; 0 after the message.
int16_t check_pool_file_name(char *name, const char *extension);

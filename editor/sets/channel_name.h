#pragma once
// The display-name rule of channels, areas and groups.

#include <cstdint>

// The characters a display name may hold, blank first.
constexpr const char *CHANNEL_NAME_ALPHABET = " ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890'()*+-@<>=/\\";

// 1 when the first 4 characters of name (fewer at its end) are all of the
// alphabet and not all blanks; 0 otherwise, the empty name included.
int16_t check_channel_name(const char *name);

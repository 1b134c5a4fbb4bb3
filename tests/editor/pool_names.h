#pragma once
// Names that no save of a pool file takes, frequency set or tone set, with the
// message each gets (the empty name aside: each dialog words that its own way).

struct RefusedPoolName {
    const char *name;     // as typed into the name field
    const char *message;  // the message box's first line
};

inline constexpr RefusedPoolName REFUSED_POOL_NAMES[] = {
    {"A*B", "Invalid characters in file name."},
    {"A?", "Invalid characters in file name."},
    {"<>", "Invalid characters in file name."},
    {"A B", "Invalid characters in file name."},
    {"A.B", "Multiple periods not allowed"},
    {"CON", "Invalid file name."},
    {"XCON", "Invalid file name."},
    {"../OUT", "Invalid file name."},
    {"A:B", "Invalid file name."},
};

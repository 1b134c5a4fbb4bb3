#include "forms/msg_box.h"

#include <cstdio>

// Stand-in until the screen layer draws the box: the texts go to standard error.
int16_t message_box(int, const char *text, int16_t, const char *second)
{
    std::fprintf(stderr, "%s\n", text ? text : "");
    if (second)
        std::fprintf(stderr, "%s\n", second);
    return 1;
}

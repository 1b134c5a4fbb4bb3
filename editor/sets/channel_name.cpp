/*
 * Decides whether a display name is usable, reading no further than its fourth character.
 */
#include "editor/sets/channel_name.h"

#include <cstring>

int16_t check_channel_name(const char *name)
{
    int16_t shown = 0;
    for (int i = 0; i < 4 && name[i]; ++i) {
        if (!std::strchr(CHANNEL_NAME_ALPHABET, name[i])) return 0;
        if (name[i] != ' ') shown = 1;
    }
    return shown;
}

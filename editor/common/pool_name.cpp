/*
 * Checks pool names, cutting trailing blanks in place before the rules run.
 */
#include "editor/common/pool_name.h"

#include <cstring>

#include "editor/common/save_dialog.h"
#include "editor/common/settings.h"
#include "forms/msg_box.h"

const char *pool_name_message(const char *name)
{
    // The text is const here, so trailing blanks are only left out of the count.
    size_t length = std::strlen(name);
    while (length > 0 && name[length - 1] == ' ') --length;
    if (length == 0) return MUST_ENTER_FILE_NAME;
    for (size_t i = 0; i < length; ++i) {
        char c = name[i];
        if (c < '!' || c > '~' || std::strchr("/\\:.", c)) return INVALID_FILE_NAME;
    }
    return nullptr;
}

int16_t check_pool_name(char *name)
{
    cut_trailing_blanks(name);
    return accepted_unless(pool_name_message(name));
}

int16_t check_pool_file_name(char *name, const char *extension)
{
    cut_trailing_blanks(name);
    // Tested first because save_name_message has a different wording for an empty name.
    if (!*name) return refuse(MUST_ENTER_FILE_NAME);
    return accepted_unless(save_name_message(pool_directory, name, extension));
}

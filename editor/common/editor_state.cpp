/*
 * Defines the state shared by the editor's screens and trims typed names in place, working back
 * from the end.
 */
#include "editor/common/editor_state.h"

#include <cstring>

std::string current_directory;
std::string program_directory_path;
int16_t new_mode = 0;
int16_t personality_is_new = 0;

void trim_field(char *text)
{
    size_t n = std::strlen(text);
    while (n > 0) {
        unsigned char c = static_cast<unsigned char>(text[n - 1]);
        if (c >= '!' && c <= '~') break;
        text[--n] = 0;
    }
}

#include "forms/msg_box.h"

#include <cstdio>
#include <cstring>

#include "forms/dos_files.h"
#include "forms/keys.h"
#include "forms/kit.h"
#include "forms/screen.h"
#include "platform/files.h"

namespace {

constexpr int BOX_TOP = 10;
constexpr int BOX_LEFT = 10;
constexpr int BOX_COLUMNS = 61;
constexpr int TEXT_ROOM = BOX_COLUMNS - 2;  // characters between the side frames

struct ModeLine {
    const char *text;
    int column;
    bool beeps;
};

const ModeLine &mode_line(int16_t mode)
{
    // Indexed by mode, so the entries must stay in the order of the MSG_ constants 0 to 3.
    static const ModeLine LINES[] = {
        {"Press enter to continue.", 17, true},
        {"Please Stand By.", 22, false},
        {"Please enter choice.", 22, true},
        {"Press 'Y' to continue, 'N' to return.", 12, true},
    };
    if (mode < MSG_PRESS_ENTER || mode > MSG_YES_NO) return LINES[MSG_STAND_BY];
    return LINES[mode];
}

// Centres text on row, cut to the room inside the frame.
void put_centred(kit::Window *win, int row, const char *text)
{
    char cut[TEXT_ROOM + 1];
    std::snprintf(cut, sizeof cut, "%s", text);
    int length = static_cast<int>(std::strlen(cut));
    // Column 30 is the middle of the 61. A full 59 characters start at 30 - 29 = 1 and end at 59,
    // just inside the frames in columns 0 and 60.
    if (kit::wmove(win, row, 30 - length / 2)) kit::waddstr(win, cut);
}

}  // namespace

int16_t refuse(const char *message)
{
    message_box(MSG_COLOUR, message, MSG_PRESS_ENTER, nullptr);
    return 0;
}

int16_t accepted_unless(const char *message) { return message ? refuse(message) : 1; }

int16_t message_box(int attribute, const char *text, int16_t mode, const char *second)
{
    if (!text) text = "";
    if (!screen_is_running()) {
        // A notice whose text is blank says only its mode line.
        bool blank = std::strspn(text, " ") == std::strlen(text);
        std::fprintf(stderr, "%s\n", blank ? mode_line(mode).text : text);
        if (second && *second) std::fprintf(stderr, "%s\n", second);
        return 1;
    }
    int rows = second ? 8 : 7;
    int mode_row = second ? 5 : 4;
    kit::Window *win = kit::newwin(rows, BOX_COLUMNS, BOX_TOP, BOX_LEFT);
    if (!win) return 0;
    // Done only once the window exists, so a failed newwin leaves stdscr untouched.
    kit::overwrite(kit::curscr, kit::stdscr);
    draw_box(win, ATTR_MSG_FRAME, 0, 0, rows - 1, 0, BOX_COLUMNS - 1);
    // Has to follow draw_box, which leaves the attribute at 0; the texts would otherwise be black
    // on black.
    set_attribute(win, attribute);
    put_centred(win, 2, text);
    if (second) {
        // The detail line's end (a path's last level, the setting that names a
        // device, a reason) is what matters: a long one shows its end.
        put_centred(win, 3, path_end_shown(second, TEXT_ROOM).c_str());
    }
    const ModeLine &line = mode_line(mode);
    if (line.beeps) beep();
    if (kit::wmove(win, mode_row, line.column)) kit::waddstr(win, line.text);
    kit::wrefresh(win);
    if (mode == MSG_PRESS_ENTER) read_key();
    kit::delwin(win);
    kit::overwrite(kit::stdscr, kit::curscr);
    return 1;
}

int16_t message_ask_yes_no(const char *question)
{
    message_box(MSG_COLOUR, question, MSG_ENTER_CHOICE, nullptr);
    return read_yes_no();
}

int16_t read_yes_no()
{
    for (;;) {
        KeyCode key = read_key();
        if (key == 'Y' || key == 'y') return 1;
        if (key == 'N' || key == 'n') return 0;
    }
}

void show_invalid_file_name(const char *path)
{
    message_box(MSG_COLOUR, "Invalid file name.", MSG_PRESS_ENTER, file_path_too_long(path) ? PATH_TOO_LONG : nullptr);
}

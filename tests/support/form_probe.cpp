// A small form for end-to-end tests of the form engine: a name, a number and a
// choice with checks and help texts. Runs until F10 or Esc, then writes the
// bound values to standard output.
//
//   form_probe HELP_DIRECTORY

#include <cstdio>
#include <cstring>

#include "forms/form_window.h"
#include "forms/help.h"
#include "forms/msg_box.h"
#include "forms/screen.h"

namespace {

struct Values {
    char name[9];
    double level;
    uint8_t flag;
} values;

char name_buf[8 + 1];
char level_buf[6 + 1];
char flag_buf[3 + 1];

// Refuses the name "BAD"; an empty name passes only on the way out.
int16_t check_name(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    if (!buffer[0] && key != KEY_BACK) {
        message_box(MSG_COLOUR, "Must enter a name.", MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    if (std::strcmp(buffer, "BAD") == 0) {
        message_box(MSG_COLOUR, "Name refused.", MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    return 1;
}

// 1 to 100; Ctrl-E lets up to 1000 pass.
int16_t check_level(kit::Window *, void *value, char *, KeyCode key, int16_t)
{
    double v = *static_cast<double *>(value);
    double top = key == KEY_OVERRIDE ? 1000.0 : 100.0;
    if ((v < 1.0 || v > top) && !(v == 0.0 && key == KEY_BACK)) {
        message_box(MSG_COLOUR, "Out of range.", MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    return 1;
}

const char *const LABELS[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr,  nullptr,
                                            nullptr, nullptr, nullptr, " Help ", " Exit "};
const KeyHandler HANDLERS[FORM_KEY_COUNT] = {};

FormField probe_fields[] = {
    form_label(1, 3, "Form Probe").colours(6, FIELD_BRIGHT),
    form_label(3, 3, "Name:").colours(2),
    form_text<8>(3, 12, name_buf, values.name)
        .with(FIELD_UPPER_CASE | FIELD_TRIM)
        .colours(7)
        .with_prompt("Enter a name of up to 8 letters")
        .with_help("probenam.hlp")
        .checked_by(check_name),
    form_label(4, 3, "Level:").colours(2),
    form_double<6>(4, 12, level_buf, values.level)
        .colours(7)
        .with_prompt("Enter a level from 1 to 100")
        .checked_by(check_level),
    form_label(5, 3, "Loud:").colours(2),
    form_choice<3>(5, 12, "Yes/No ", flag_buf, values.flag).colours(7),
};

FormWindow probe_window = form_window(5, 21, 0, 79, probe_fields).with_keys(LABELS, HANDLERS).with_help("probe.hlp");

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1) help_directory = argv[1];
    if (!screen_open()) {
        std::fprintf(stderr, "%s\n", screen_error());
        return 2;
    }
    draw_title_bar(title_window, " Test Shop ", "FORM PROBE", "Probe", "T0-A");
    int status = 1;
    if (form_open(&probe_window)) {
        form_load_fields(&probe_window);
        form_draw_fields(&probe_window);
        KeyCode key = form_get(&probe_window, 0);
        form_close(&probe_window);
        status = key == KEY_BACK ? 0 : 1;
    }
    screen_end();
    std::printf("name=%s level=%g flag=%d\n", values.name, values.level, values.flag);
    return status;
}

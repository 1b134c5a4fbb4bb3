// A small full-screen program for end-to-end tests of the screen layer: title
// bar, key bar, message boxes, and every key read shown as its code.
//
//   screen_probe            reads keys until 'q' and a yes to the quit question
//   screen_probe --parent   as above; 'c' starts "screen_probe --child" on this screen
//   screen_probe --child    shows a box over the screen it was handed, ends on a key
//   screen_probe --fatal    ends through screen_fatal on the first key
//   screen_probe --numeric-keypad  as plain, the terminal's keypad set back to numeric mode

#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "forms/keys.h"
#include "forms/kit.h"
#include "forms/msg_box.h"
#include "forms/screen.h"

extern char **environ;

namespace {

const char *const LABELS[10] = {" Yes  ", "  No  ", nullptr, "",       " Four ",
                                nullptr,  nullptr,  nullptr, " Help ", " Exit "};

int run_child(const char *self)
{
    char *const argv[] = {const_cast<char *>(self), const_cast<char *>("--child"), nullptr};
    screen_handover_begin();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
    screen_handover_end();
    return status;
}

int child_main()
{
    if (!screen_open()) {
        std::fprintf(stderr, "%s\n", screen_error());
        return 2;
    }
    message_box(MSG_COLOUR, "Child over the parent.", MSG_PRESS_ENTER, nullptr);
    screen_end();
    return 0;
}

bool ask_quit()
{
    message_box(MSG_COLOUR, "Quit probe. Press 'Y' to quit, 'N' to go on.", MSG_ENTER_CHOICE, nullptr);
    for (;;) {
        KeyCode key = read_key();
        if (key == 'Y' || key == 'y') return true;
        if (key == 'N' || key == 'n') return false;
    }
}

// DECKPNM: the keypad sends its characters, as terminals start.
void numeric_keypad()
{
    int fd = open("/dev/tty", O_WRONLY | O_NOCTTY);
    if (fd < 0) return;
    ssize_t ignored = write(fd, "\033>", 2);
    (void)ignored;
    close(fd);
}

}  // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "--child") == 0) return child_main();
    if (!screen_open()) {
        std::fprintf(stderr, "%s\n", screen_error());
        return 2;
    }
    draw_title_bar(title_window, " Probe Works ", "Screen Probe", "Probe", "L0-A");
    draw_key_bar(key_bar_window, LABELS);
    kit::Window *win = new_window_at(5, 21, 0, 79);
    draw_box(win, ATTR_ACTIVE_FRAME, 1, 0, 16, 0, 79);
    print_at(win, ATTR_TEXT, 2, 3, "Mode: %s", mode[0] ? mode : "plain");
    if (std::strcmp(mode, "--numeric-keypad") == 0) numeric_keypad();
    message_box(MSG_COLOUR, "Probe ready.", MSG_STAND_BY, "Second line");
    int count = 0;
    for (;;) {
        KeyCode key = read_key();
        ++count;
        print_at(win, ATTR_TEXT, 4, 3, "Key %d: %d        ", count, key);
        kit::wrefresh(win);
        if (std::strcmp(mode, "--fatal") == 0) screen_fatal(7, "Probe ended through the fatal exit.");
        if (key == 'c' && std::strcmp(mode, "--parent") == 0) {
            int status = run_child(argv[0]);
            print_at(win, ATTR_TEXT, 6, 3, "Child status %d", WEXITSTATUS(status));
            kit::wrefresh(win);
        }
        if (key == 'q' && ask_quit()) break;
        kit::wrefresh(win);
    }
    kit::delwin(win);
    kit::werase(kit::curscr);
    kit::wrefresh(kit::curscr);
    screen_end();
    std::printf("Probe ended after %d keys.\n", count);
    return 0;
}

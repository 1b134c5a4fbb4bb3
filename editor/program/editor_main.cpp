// radprog: the personality editor the technician starts. No arguments but -h or --help.

#include <cstdio>

#include "editor/common/editor_state.h"
#include "editor/common/settings.h"
#include "editor/program/main_window.h"
#include "editor/program/personality_list.h"
#include "forms/keys.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "forms/screen_runner.h"
#include "platform/process.h"

namespace {

constexpr const char *EDITOR_USAGE = "Usage: radprog\n"
                                     "The full-screen personality editor: lists, creates and changes the personality\n"
                                     "files of the current directory (extension RVL unless the setup file names\n"
                                     "another), keeps the pool of frequency sets and tone sets, and runs radwrite,\n"
                                     "radread and radprint from its own directory to program, read and print.\n"
                                     "Files: the setup file T4471.OVR and the help texts HELP/ beside the program;\n"
                                     "the pool directory QZ/POOL on the setup file's pool drive (drive C unless it\n"
                                     "names another), made at start-up when it is missing.\n"
                                     "Exit status: 0; 1 when the screen could not start or an argument was refused.\n"
                                     "Settings: RADKIT_DRIVE_C (the host directory of drive C, else your home;\n"
                                     "likewise RADKIT_DRIVE_A to RADKIT_DRIVE_Z), RADKIT_COM1, RADKIT_COM2 (the\n"
                                     "radio's serial devices), RADKIT_LPT1, RADKIT_LPT2 (the printers),\n"
                                     "RADKIT_SERIAL_PACE (0: writes to a pseudo-terminal go out unpaced),\n"
                                     "RADKIT_MONO (1: monochrome).\n";

// 1 when the exit question is answered Y or y, 0 for N or n; other keys are read over.
int16_t confirm_exit()
{
    message_box(MSG_COLOUR, "Exit program. Press 'Y' to exit, 'N' to continue.", MSG_ENTER_CHOICE, nullptr);
    return read_yes_no();
}

}  // namespace

// Start-up, the main loop and the exit; the program's status.
int editor_main(int argc, char **argv)
{
    program_start();
    switch (program_arguments(argc, argv, EDITOR_USAGE, false)) {
    case ProgramArgs::help: return 0;
    case ProgramArgs::refused: return 1;
    case ProgramArgs::run: break;
    }
    if (!screen_open()) {
        if (*screen_error()) std::fprintf(stderr, "radprog: %s\n", screen_error());
        return 1;
    }
    // Without the main window the program ends at once and keeps the setup file as it is.
    if (open_main_window()) {
        title_bar_init(title_window, COMPANY_LINE, PROGRAM_TITLE);
        init_paths();
        load_setup();
        show_splash_window();
        list_personalities(&main_window);
        title_bar_show("Directory", "L0-A");
        form_load_fields(&main_window);
        form_draw_fields(&main_window);
        do {
            form_get(&main_window, 0);
        } while (!confirm_exit());
        save_setup();  // a failure is said over the editor's screen
        form_close(&main_window);
    }
    kit::werase(kit::curscr);
    kit::wrefresh(kit::curscr);
    screen_end();
    return 0;
}

int main(int argc, char **argv) { return editor_main(argc, argv); }

#include "editor/program/launchers.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "editor/common/colours.h"
#include "editor/common/editor_state.h"
#include "editor/common/save_dialog.h"
#include "editor/common/settings.h"
#include "editor/program/personality_list.h"
#include "forms/dos_files.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "forms/screen_runner.h"

char program_dialog_name[8 + 1];

namespace {

constexpr int NAME_FIELD = 2;
constexpr int PORT_FIELD = 8;

char read_name[8 + 1];
char read_port[1 + 1];
char write_name[8 + 1];
char write_port[1 + 1];

const char *const write_labels[FORM_KEY_COUNT] = {"  Yes ", "  No  ", nullptr, nullptr,  nullptr,
                                                  nullptr,  nullptr,  nullptr, " Help ", " Back "};

// Where the Program and the Read dialogs differ: the title, the name's label
// and field, the help of the name and the places of the Yes and No lines.
struct TransferTexts {
    int title_column;
    const char *title;
    int label_column;
    const char *label;
    int name_column;
    const char *name_help;
    int yes_column, no_column;
};

constexpr int TRANSFER_FIELDS = 10;

// The rows of a transfer dialog, bound to its name and port buffers.
constexpr std::array<FormField, TRANSFER_FIELDS> transfer_fields(const TransferTexts &t, char (&name)[8 + 1],
                                                                 char (&port)[1 + 1])
{
    return {
        form_label(1, t.title_column, t.title).colours(TITLE),
        form_label(3, t.label_column, t.label).colours(LABEL),
        form_text<8>(3, t.name_column, name)
            .with(FIELD_TRIM | FIELD_UPPER_CASE)
            .colours(VALUE, FIELD_BRIGHT)
            .with_help(t.name_help)
            .checked_by(file_name_field_check),
        form_label(5, t.yes_column, "Are you sure?  Yes - Press F1").colours(LABEL),
        form_label(6, t.no_column, "No  - Press F2").colours(LABEL),
        form_label(8, 2, "Please be sure the radio is connected").colours(LABEL),
        form_label(9, 2, "to      and that the radio is turned").colours(LABEL),
        form_label(9, 5, "COM").colours(VALUE, FIELD_BRIGHT),  // drawn into the blanks of the line above
        form_text<1>(9, 8, port).with(FIELD_SKIP).colours(VALUE, FIELD_BRIGHT),
        form_label(10, 2, "on before pressing F1 'Yes'.").colours(LABEL),
    };
}

constinit std::array<FormField, TRANSFER_FIELDS> read_fields =
    transfer_fields({10, "Read Radio into File", 8, "Enter Filename:", 25, "read.hlp", 6, 21}, read_name, read_port);
constinit FormWindow read_window =
    form_window(7, 19, 20, 60, read_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("readwind.hlp");

constinit std::array<FormField, TRANSFER_FIELDS> write_fields =
    transfer_fields({12, "Program Radio", 4, "Selected Filename:", 24, "write.hlp", 4, 19}, write_name, write_port);
constinit FormWindow write_window =
    form_window(7, 19, 20, 60, write_fields).with_keys(write_labels, NO_KEY_HANDLERS).with_help("writewin.hlp");

// Opens the run's transfer dialog with the name and the port digit in their
// fields; false when it cannot be opened.
bool open_transfer_dialog(DialogRun &run, const char *name, char port_digit)
{
    if (!run.open()) return false;
    FormWindow *win = run.window();
    form_load_fields(win);
    const char port[2] = {port_digit, 0};
    form_set_buffer(&win->fields[PORT_FIELD], port);
    form_set_buffer(&win->fields[NAME_FIELD], name);
    form_draw_fields(win);
    return true;
}

// Starts program on directory/name.extension with an empty argument 0; 1 when it
// started, else 0 after failure and the error's text in a box.
int16_t run_transfer(const char *name, const std::string &directory, const char *extension, const std::string &program,
                     const char *failure)
{
    const std::string path = make_file_path(directory, name, extension);
    SpawnResult result = screen_run_program(program, {"", path});
    if (result.started) return 1;
    std::string text = failure;
    append_spawn_error(text, result.error);
    message_box(MSG_COLOUR, text.c_str(), MSG_PRESS_ENTER, nullptr);
    return 0;
}

}  // namespace

const char *spawn_error_text(int error)
{
    switch (error) {
    case ENOENT: return "No such file or directory.";
    case E2BIG: return "Not enough environment space.";
    case ENOEXEC: return "Invalid executable file.";
    case EACCES: return "File access denied.";
    case ENOMEM: return "Not enough memory.";
    case EEXIST: return "File exists.";
    case EINVAL: return "Invalid argument.";
    case EMFILE: return "Too many open files.";
    case ENOSPC: return "Disk Full.";
    default: return nullptr;
    }
}

void append_spawn_error(std::string &text, int error)
{
    const char *reason = spawn_error_text(error);
    if (!reason) return;
    if (!text.empty()) text += ", ";
    text += reason;
}

int16_t run_reader(const char *name, const std::string &directory, const char *extension, const std::string &program)
{
    if (!check_no_extension(name)) return 0;
    return run_transfer(name, directory, extension, program, "Cannot execute read");
}

int16_t run_writer(const char *name, const std::string &directory, const char *extension, const std::string &program)
{
    return run_transfer(name, directory, extension, program, "Cannot execute write");
}

int16_t read_radio_dialog(const char *name, const std::string &directory, const char *extension,
                          const std::string &program, char port_digit)
{
    DialogRun run({&read_window});
    if (!open_transfer_dialog(run, name, port_digit)) return 1;
    run.until_done([&] {
        char typed[sizeof read_name];
        std::memcpy(typed, read_name, sizeof typed);
        return run_reader(typed, directory, extension, program) != 0;
    });
    return 1;
}

KeyCode program_radio_dialog(const char *name, char port_digit)
{
    DialogRun run({&write_window});
    if (!open_transfer_dialog(run, name, port_digit)) return KEY_SPARE_EXIT;
    KeyCode result = run.get();
    std::memcpy(program_dialog_name, write_name, sizeof program_dialog_name);
    return result;
}

int16_t program_radio_file(const char *name, const std::string &directory, const char *extension,
                           const std::string &program, char port_digit)
{
    for (;;) {
        KeyCode key = program_radio_dialog(name, port_digit);
        if (key != KEY_DO) return key;
        if (run_writer(program_dialog_name, directory, extension, program)) return 1;
    }
}

KeyCode program_radio(char *buffer, KeyCode, FormWindow *, int16_t)
{
    const std::string program = program_file(program_directory_path, "\\radwrite.exe");
    return program_radio_file(buffer, current_directory, personality_extension, program, com_port_digit) ? 1 : 0;
}

KeyCode read_radio(char *buffer, KeyCode, FormWindow *, int16_t)
{
    const std::string program = program_file(program_directory_path, "\\radread.exe");
    read_radio_dialog(buffer, current_directory, personality_extension, program, com_port_digit);
    list_personalities(&main_window);
    return 1;
}

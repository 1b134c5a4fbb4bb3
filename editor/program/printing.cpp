#include "editor/program/printing.h"

#include <cstdlib>
#include <cstring>

#include "editor/common/colours.h"
#include "editor/common/save_dialog.h"
#include "editor/program/device_checks.h"
#include "forms/dos_files.h"
#include "forms/help.h"
#include "forms/key_caps.h"
#include "forms/msg_box.h"
#include "forms/screen.h"
#include "forms/screen_runner.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/process.h"

uint8_t print_destination = 0;

namespace {

constexpr uint8_t HIDDEN = 0;

enum : int {
    NAME_FIELD = 2,
    DESTINATION_FIELD = 4,
    FILE_FIELD = 5,
    PRINTER_LABEL = 6,
    PRINTER_FIELD = 7,
    PRINTER_CHOICES_1 = 8,
    PRINTER_CHOICES_2 = 9,
    DESTINATION_NUMBER_FIELD = 10,
    DIRECTORY_FIELD = 11,
};
enum : uint8_t { TO_PRINTER = 0, TO_SCREEN = 1, TO_FILE = 2 };

constexpr int FILE_WIDTH = 35;
constexpr int DIRECTORY_WIDTH = 36;
constexpr int64_t SPACE_NEEDED = 10000;
constexpr int REPORT_PRODUCED = 1;  // the report program's status when it wrote the report

const char *const DESTINATIONS[] = {"Printer", "Screen", "File", ""};

char name_buf[8 + 1];
char destination_buf[7 + 1];
char file_buf[FILE_WIDTH + 1];
char printer_buf[1 + 1];
char destination_number_buf[1 + 1];
char directory_buf[DIRECTORY_WIDTH + 1];

constinit FormField print_fields[] = {
    form_label(1, 12, "Print Personality").colours(TITLE),
    form_label(3, 4, "Personality:").colours(LABEL),
    form_text<8>(3, 18, name_buf)
        .with(FIELD_UPPER_CASE)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter the personality to print")
        .with_help("printper.hlp"),
    form_label(4, 6, "Output to:").colours(LABEL),
    form_text<7>(4, 18, destination_buf)
        .with(FIELD_NO_EDIT)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Press TAB to toggle, F9 for help")
        .with_help("prntdst.hlp")
        .checked_by(print_destination_field),
    // The file name keeps the case typed: it is a host path.
    form_text<FILE_WIDTH>(6, 3, file_buf)
        .with(FIELD_TRIM | FIELD_CHECK_BEFORE_KEY | FIELD_SKIP)
        .colours(HIDDEN)
        .with_prompt("Enter name of file to be generated")
        .with_help("prnfile.hlp"),
    form_label(8, 5, "Printer No:").colours(LABEL),
    form_text<1>(8, 18, printer_buf)
        .with(FIELD_CHECK_BEFORE_KEY)
        .colours(VALUE, FIELD_BRIGHT)
        .with_prompt("Enter number of printer to use")
        .with_help("pr_num.hlp")
        .checked_by(printer_number_field_check),
    form_label(9, 11, "1 - LPT1     3 - COM1").colours(LABEL),
    form_label(10, 11, "2 - LPT2     4 - COM2").colours(LABEL),
    form_digits<1>(11, 1, destination_number_buf).with(FIELD_SKIP).colours(HIDDEN),
    form_text<DIRECTORY_WIDTH>(11, 3, directory_buf).with(FIELD_SKIP).colours(HIDDEN),
    form_label(12, 4, "Are you sure?  Yes - Press F1").colours(LABEL),
    form_label(13, 20, "No - Press F2").colours(LABEL),
};
constinit FormWindow print_window =
    form_window(5, 22, 20, 60, print_fields).with_keys(KEY_CAPS_YES_NO, NO_KEY_HANDLERS).with_help("printwn.hlp");

// The whole directory of the personality files (field 11 holds what fits of it).
std::string print_directory;

// The field's text without trailing blanks.
std::string field_text(int index)
{
    std::string text = print_fields[index].buffer;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void show_field(int index, bool on)
{
    form_set_skipped(&print_window, index, index, on ? 0 : 1);
    form_set_colour(&print_window, index, index, on ? VALUE : HIDDEN);
    form_set_colour2(&print_window, index, index, on ? FIELD_BRIGHT : 0);
}

// The fields as the destination wants them; File gets its default name.
void set_destination_fields(uint8_t destination)
{
    show_field(FILE_FIELD, destination == TO_FILE);
    show_field(PRINTER_FIELD, destination == TO_PRINTER);
    const uint8_t labels = destination == TO_PRINTER ? LABEL : HIDDEN;
    form_set_colour(&print_window, PRINTER_LABEL, PRINTER_LABEL, labels);
    form_set_colour(&print_window, PRINTER_CHOICES_1, PRINTER_CHOICES_2, labels);
    const char number[2] = {char('0' + destination), 0};
    form_set_buffer(&print_fields[DESTINATION_NUMBER_FIELD], number);
    if (destination != TO_FILE) return;
    // The working directory is the personality directory, so the bare name is the same file.
    const std::string name = field_text(NAME_FIELD);
    std::string path = make_file_path(print_directory, name.c_str(), "LST");
    if (path.size() > size_t(FILE_WIDTH)) path = make_file_path("", name.c_str(), "LST");
    form_set_buffer(&print_fields[FILE_FIELD], path.c_str());
}

// Free bytes of the file system of path, or of its nearest existing parent; -1 unknown.
int64_t free_space_near(std::string path)
{
    while (!path.empty() && !file_is_directory(path)) {
        size_t slash = path.find_last_of('/');
        path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    }
    return file_free_space(path);
}

// A new empty listing file in the help directory (made when missing), else in
// the system's temporary directory; false after its message.
bool make_listing_file(std::string &path)
{
    file_make_directories(help_directory);
    if (file_create_unique(help_directory, path)) return true;
    const char *tmp = std::getenv("TMPDIR");
    if (file_create_unique(tmp && *tmp ? tmp : "/tmp", path)) return true;
    refuse("Could not open temporary file.");
    return false;
}

// Runs the report program into output; true when it produced the report. A
// program that could not start, or did not end by itself, gives "Problem with
// Print"; one that ended without a report has said why.
bool run_report(const std::string &program, const std::string &personality, const std::string &output)
{
    message_box(MSG_COLOUR, "Printout being generated", MSG_STAND_BY, nullptr);
    SpawnResult result = screen_run_program(program, {program, personality, output});
    if (!result.started || !result.exited) {
        refuse("Problem with Print");
        return false;
    }
    return result.status == REPORT_PRODUCED;
}

// Printer and Screen: the report into a listing file that is delivered, then deleted.
void print_through_listing(const std::string &program, const std::string &personality, KeyCode key)
{
    std::string listing;
    if (!make_listing_file(listing)) return;
    signal_pending_file(listing.c_str());  // an ending signal removes it too
    if (check_free_space() && run_report(program, personality, listing)) {
        if (print_destination == TO_PRINTER)
            copy_listing_to_device(listing);
        else
            show_text_file(nullptr, listing, key);
    }
    file_delete(listing);
    signal_pending_file(nullptr);
}

void print_to_file(const std::string &program, const std::string &personality)
{
    const std::string file = field_text(FILE_FIELD);
    if (!check_file_path(file.c_str()) || !check_free_space()) return;
    if (file_exists(file) && !message_ask_yes_no("The file already exists!...Overwrite?! (Y/N)")) return;
    run_report(program, personality, file);
}

}  // namespace

int16_t print_destination_field(kit::Window *, void *, char *, KeyCode key, int16_t)
{
    if (key != KEY_TAB) return 1;
    form_cycle_choice(&print_window, DESTINATION_FIELD, &print_destination, DESTINATIONS, KEY_TAB);
    set_destination_fields(print_destination);
    form_draw_fields(&print_window);
    return 0;
}

int16_t printer_number_field_check(kit::Window *, void *, char *buffer, KeyCode, int16_t)
{
    const int number = std::atoi(buffer);
    if (number < 1 || number > 4) return refuse("Invalid Device Number");
    if (number >= 3) return check_comm_port(char('1' + number - 3));
    return 1;
}

int16_t check_print_device()
{
    const char digit = printer_buf[0];
    if (digit == '1' || digit == '2') return check_printer(digit - '0');
    if (digit == '3' || digit == '4') return 1;
    return refuse("GENERAL ERROR");
}

void copy_listing_to_device(const std::string &file)
{
    const int number = printer_buf[0] - '0';
    const std::string device = printer_device_path(number);
    if (device.empty()) {
        refuse("GENERAL ERROR");
        return;
    }
    if (number <= 2 && !check_printer(number)) return;
    switch (device_copy_file(file, device)) {
    case DeviceCopy::OK: break;
    case DeviceCopy::CANNOT_OPEN_FILE: refuse("Could not open temporary file."); break;
    case DeviceCopy::CANNOT_OPEN_DEVICE: refuse("Could not open port."); break;
    case DeviceCopy::WRITE_FAILED: refuse("Could not write to port."); break;
    }
}

int16_t check_free_space()
{
    const int64_t free = free_space_near(help_directory);
    if (free < 0) return refuse("Invalid Drive Specification");
    if (free < SPACE_NEEDED) return refuse("Insufficient Space on Specified Drive.");
    return 1;
}

void print_personality(const std::string &program, const std::string &personality, KeyCode key)
{
    switch (print_destination) {
    case TO_PRINTER:
        if (check_print_device()) print_through_listing(program, personality, key);
        break;
    case TO_SCREEN: print_through_listing(program, personality, key); break;
    case TO_FILE: print_to_file(program, personality); break;
    default: refuse("GENERAL ERROR"); break;
    }
}

void print_dialog(const char *name, const std::string &directory, const char *extension,
                  const std::string &program_directory, const char *program)
{
    print_destination = TO_PRINTER;
    set_destination_fields(TO_PRINTER);
    print_directory = directory;
    DialogRun run({.window = &print_window, .first_field = DESTINATION_FIELD});
    if (!run.open()) {
        refuse("Unable to open print window");
        return;
    }
    form_load_fields(&print_window);
    form_set_buffer(&print_fields[DIRECTORY_FIELD], directory.substr(0, DIRECTORY_WIDTH).c_str());
    form_set_buffer(&print_fields[DESTINATION_FIELD], DESTINATIONS[TO_PRINTER]);
    form_set_buffer(&print_fields[NAME_FIELD], name);
    form_set_buffer(&print_fields[PRINTER_FIELD], "1");
    form_draw_fields(&print_window);
    run.until_done([&] {
        const std::string name = field_text(NAME_FIELD);
        if (!accepted_unless(name_path_message(name.c_str()))) return false;
        const std::string path = make_file_path(directory, name.c_str(), extension);
        if (!check_file_path(path.c_str())) return false;
        if (!file_is_regular(path)) {
            refuse("File does not exist.");
            return false;
        }
        print_personality(program_file(program_directory, program), path, KEY_WINDOW_HELP);
        return true;
    });
}

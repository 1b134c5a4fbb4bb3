#pragma once
// The setup file: one 26-byte SetupRecord, and the checked use of its values.

#include <cstddef>
#include <cstdint>

#include "platform/byte_order.h"

constexpr int SETUP_RECORD_SIZE = 26;
constexpr const char *SETUP_FILE_NAME = "T4471.OVR";
constexpr const char *DEFAULT_EXTENSION = "RVL";

struct SetupRecord {
    uint8_t pool_drive;                       // drive letter of the pool directory, 'A'..'Z'
    uint8_t reserved1[9];                     // written back as read
    char extension[4];                        // personality file extension, 1..3 letters or digits
    uint8_t com_port;                         // '1' or '2'
    uint8_t reserved15[3];                    // written back as read
    LeI16 default_collect_tone_length;        // 5..20; 0 = not set (20)
    LeI16 default_busy_tone_length;           // ms: 90, 180, 270 or 360; 0 = not set (90)
    uint8_t default_busy_tone_alternate;      // 1 = ALT, 0 = STD
    uint8_t default_auto_interconnect;        // 1 = Yes
    uint8_t default_individual_decode_alarm;  // 1 = Yes
    uint8_t default_answer_with_star;         // 1 = Yes
};

static_assert(sizeof(SetupRecord) == SETUP_RECORD_SIZE && alignof(SetupRecord) == 1);
static_assert(offsetof(SetupRecord, extension) == 10 && offsetof(SetupRecord, com_port) == 14 &&
              offsetof(SetupRecord, default_collect_tone_length) == 18 &&
              offsetof(SetupRecord, default_busy_tone_length) == 20 &&
              offsetof(SetupRecord, default_busy_tone_alternate) == 22 &&
              offsetof(SetupRecord, default_answer_with_star) == 25);

// The six defaults new areas start from, as the editor works with them (0 = not set).
struct AreaOptionDefaults {
    int8_t collect_tone_length;  // 5..20, or 0
    int16_t busy_tone_length;    // 90, 180, 270, 360, or 0
    uint8_t busy_tone_alternate;
    uint8_t auto_interconnect;
    uint8_t individual_decode_alarm;
    uint8_t answer_with_star;
};

// The editor's working area option defaults; all 0 at start.
extern AreaOptionDefaults area_option_defaults;

// Codec: decode takes exactly SETUP_RECORD_SIZE bytes (false for any other size,
// rec untouched); encode writes all 26 bytes, reserved bytes as they are in rec.
bool setup_record_decode(const uint8_t *bytes, size_t size, SetupRecord &rec);
void setup_record_encode(const SetupRecord &rec, uint8_t *out);

// Fills rec with the defaults: pool drive, extension "RVL" unless given, COM1,
// lengths 20 and 90, flags 0, reserved bytes 0.
void setup_record_defaults(SetupRecord &rec, char pool_drive, const char *extension = DEFAULT_EXTENSION);

// Checked reads of the record's values.
// out (4 bytes) := the extension when it is 1..3 letters or digits, else "RVL".
void setup_extension(const SetupRecord &rec, char *out);
// The pool drive letter, upper case, when it is a letter, else current_drive.
char setup_pool_drive(const SetupRecord &rec, char current_drive);
// Port index: 1 (COM2) for '2' or 2, else 0 (COM1).
int setup_port_index(uint8_t com_port);
// The port digit character: '2' for COM2, else '1'.
char setup_port_digit(const SetupRecord &rec);
// Collect tone length from the low byte when 5..20, else 0 (not set).
int8_t setup_collect_tone_length(const SetupRecord &rec);
// Busy tone length when 90, 180, 270 or 360, else 0 (not set).
int16_t setup_busy_tone_length(const SetupRecord &rec);

// A flag byte (22 to 25): 1 when it is 1, else 0 (its default).
uint8_t setup_flag(uint8_t byte);

// The area option defaults of the record (lengths and flags checked as above).
AreaOptionDefaults setup_area_defaults(const SetupRecord &rec);
// Stores the defaults into the record (bytes 18 to 25).
void setup_store_area_defaults(SetupRecord &rec, const AreaOptionDefaults &defaults);

enum class SetupLoad {
    OK,           // exactly 26 bytes read into rec
    CANNOT_OPEN,  // missing, not a regular file, or unreadable
    WRONG_SIZE,   // any other length; rec untouched
};

// Reads the setup file at path into rec.
SetupLoad setup_read_file(const char *path, SetupRecord &rec);
// Writes rec whole through replace_file; false leaves the old file as it was.
bool setup_write_file(const char *path, const SetupRecord &rec);

// Port index from the setup file's COM port byte (byte 14), whatever the file's
// length; opened := false when the file cannot be opened (index 0, COM1).
int setup_file_port_index(const char *path, bool &opened);

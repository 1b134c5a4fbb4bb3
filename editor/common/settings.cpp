/*
 * Holds the working settings and moves them to and from the setup record. Loading takes checked
 * values out of the record and then opens the pool directory of the resulting drive; saving copies
 * the settings back over the record, so bytes it does not set keep what was read.
 */
#include "editor/common/settings.h"

#include <cstring>

#include "forms/dos_files.h"
#include "forms/msg_box.h"
#include "platform/files.h"

SetupRecord setup_record;
std::string setup_path;
char personality_extension[4] = "RVL";
char pool_drive_letter = 'C';
std::string pool_directory;
char com_port_digit = '1';

int16_t effective_collect_tone_length()
{
    return area_option_defaults.collect_tone_length > 0 ? area_option_defaults.collect_tone_length : 20;
}

int16_t effective_busy_tone_length()
{
    return area_option_defaults.busy_tone_length > 0 ? area_option_defaults.busy_tone_length : 90;
}

namespace {

// The pool directory of drive, created (parent first) when it is missing.
// Existing directories are found whatever their case; failures to create are
// left to the pool file operations, which report their own.
std::string open_pool_directory(char drive)
{
    std::string dir;
    if (!drive_directory(drive, dir)) return std::string(1, drive) + ":\\QZ\\POOL";
    for (const char *part : {"QZ", "POOL"}) {
        // Each resolved path becomes the parent of the next part, so QZ has to exist before POOL
        // can be made in it.
        dir = file_resolve_path(file_join(dir, part));
        if (!file_is_directory(dir)) file_make_directory(dir);
    }
    return dir;
}

}  // namespace

int16_t default_setup()
{
    // Uses the current drive and extension, so these two working settings survive a setup file
    // that could not be read.
    setup_record_defaults(setup_record, pool_drive_letter, personality_extension);
    com_port_digit = '1';
    return 1;
}

int16_t load_setup()
{
    if (setup_read_file(setup_path.c_str(), setup_record) == SetupLoad::OK) {
        setup_extension(setup_record, personality_extension);
        // The present letter is the fallback, kept when the record's byte is not a letter.
        pool_drive_letter = setup_pool_drive(setup_record, pool_drive_letter);
        com_port_digit = setup_port_digit(setup_record);
        area_option_defaults = setup_area_defaults(setup_record);
    } else {
        default_setup();
    }
    pool_directory = open_pool_directory(pool_drive_letter);
    return 1;
}

int16_t save_setup()
{
    // Cleared first so that a shorter extension leaves no old characters: AB after RVL is stored
    // as 'A', 'B', 0, 0. The copy takes at most 3 characters, which keeps the last byte 0.
    std::memset(setup_record.extension, 0, sizeof setup_record.extension);
    std::memcpy(setup_record.extension, personality_extension,
                strnlen(personality_extension, sizeof personality_extension - 1));
    setup_record.pool_drive = uint8_t(pool_drive_letter);
    setup_record.com_port = uint8_t(com_port_digit);
    setup_store_area_defaults(setup_record, area_option_defaults);
    if (setup_write_file(setup_path.c_str(), setup_record)) return 1;
    return refuse("Could not save setup file.");
}

std::string make_pool_path(const char *name, const char *extension)
{
    return make_file_path(pool_directory, name, extension);
}

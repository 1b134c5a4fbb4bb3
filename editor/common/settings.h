#pragma once
// The editor's working settings and its setup file.

#include <cstdint>
#include <string>

#include "core/setup_record.h"
#include "forms/dos_files.h"  // make_file_path

// The setup file image: read once at start-up, written at exit and after a
// port or extension change. Reserved bytes go back as they were read.
extern SetupRecord setup_record;

// Program directory + "/T4471.OVR".
extern std::string setup_path;

// Extension of listed, loaded and saved personality files: 1..3 characters.
extern char personality_extension[4];

// Drive letter of the pool directory, 'A'..'Z': the current drive until the
// setup file names another.
extern char pool_drive_letter;

// Host directory of the frequency-set and tone-set pool files: the pool drive's
// directory + "/QZ/POOL". When the drive is not there it is the DOS form
// "X:\QZ\POOL", which names no host directory, so pool files fail to open.
extern std::string pool_directory;

// COM port of the radio as a digit character, '1' or '2'.
extern char com_port_digit;

// The working area option defaults (area_option_defaults) as new areas take
// them: a length that is not set counts as 20 / 90.
int16_t effective_collect_tone_length();
int16_t effective_busy_tone_length();

// Reads the setup file into setup_record and the working settings, or takes the
// defaults when it is missing, unreadable or not exactly 26 bytes; then makes
// sure the pool directory exists. Never writes the setup file, never draws; 1.
int16_t load_setup();

// Copies the working settings into setup_record and replaces the setup file
// with it; 1 when written, 0 after "Could not save setup file." (the old file
// is then kept).
int16_t save_setup();

// Fills setup_record (and com_port_digit) with the defaults; 1.
int16_t default_setup();

// The path of a pool file: pool_directory + "/" + name + "." + extension.
std::string make_pool_path(const char *name, const char *extension);

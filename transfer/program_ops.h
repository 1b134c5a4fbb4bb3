#pragma once
// Operations the writer and the reader programs share: the COM port from the
// setup file beside the program, the personality save, the programs' pauses.

#include <cstdint>
#include <string>

#include "core/records.h"
#include "platform/clock.h"
#include "transfer/radio_protocol.h"

// The settings part of both programs' usage text.
#define TRANSFER_SETTINGS_USAGE                                                                                        \
    "Settings: RADKIT_COM1, RADKIT_COM2 (the devices of COM1 and COM2; the setup file\n"                               \
    "T4471.OVR beside the program names the port), RADKIT_SERIAL_PACE (0: writes to a\n"                               \
    "pseudo-terminal go out unpaced).\n"

// Name of the setup file in the program directory, as the transfer programs spell it.
constexpr const char *TRANSFER_SETUP_NAME = "t4471.ovr";

// Port index from the setup file's COM port byte, 0 = COM1, 1 = COM2. The file is
// only read. When it cannot be opened: "Cannot open setup file." (with
// PATH_TOO_LONG when that is why, or when too_long) and 0.
int16_t read_setup_port(const char *path, bool too_long = false);

// read_setup_port on the setup file beside the running program: its directory and
// TRANSFER_SETUP_NAME (matched case-insensitively when that spelling does not exist).
int16_t read_program_setup_port();

// Replaces the file at path with the whole personality; 1 written, 0 not (the
// old file is then as it was). Shows nothing: the caller has its own message.
int16_t save_personality(const char *path);

// Pauses n of the programs' seconds, each 19 ticks of the PC timer (about 1.04 s).
void wait_seconds(int32_t n);

// Length of wait_seconds(n) in milliseconds.
int64_t wait_seconds_duration_ms(int32_t n);

// Shows the message box of a stage of the radio link (blocks show nothing).
void transfer_show_link_stage(const LinkReport &report);

// The frame of both programs: program_start; -h or --help: usage on standard
// output, status 0; another option: usage on standard error, status 3 (nothing
// touched either way); the link's stages shown by transfer_show_link_stage and
// screen start; without argument 1 two BEL characters on standard output and
// missing_text, status 3; else body(argument 1); screen end. The exit status.
int transfer_program_main(int argc, char **argv, const char *usage, const char *missing_text,
                          int (*body)(const char *path));

// last_programmed := date as MM/DD/YY and a NUL; software_version := version.
void stamp_personality(Personality &rec, const DosDate &date, uint8_t version);

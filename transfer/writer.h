#pragma once
// radwrite's flow, apart from its main so that tests can run it in their own process.

#include <cstdint>

#include "core/records.h"
#include "transfer/radio_image.h"

// The writer after the argument check: check and load the personality file, build
// the image, program the radio, stamp and save the file, verify; the exit status
// (0 written and verified, 3 not written, 4 the verify failed).
int writer_run(const char *path);

// Builds the image of rec; 1 when built, 0 after the message of the refusal.
// Each hushcode text that failed its check shows "Invalid hushcode entered".
int16_t radio_build_image(Personality &rec, RadioImage &img);

// The usage text of -h and --help.
extern const char *const WRITER_USAGE;

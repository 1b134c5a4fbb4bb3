#pragma once
// radwrite's flow, apart from its main so that tests can run it in their own process.

// The writer after the argument check: check and load the personality file, build
// the image, program the radio, stamp and save the file, verify; the exit status
// (0 written and verified, 3 not written, 4 the verify failed).
int writer_run(const char *path);

// The usage text of -h and --help.
extern const char *const WRITER_USAGE;

#pragma once
// radread's flow, apart from its main so that tests can run it in their own process.

// The reader after the argument check: check the target, read the radio, check and
// decode the image, save it; the exit status (0 saved, 3 not read, 4 a bad image
// or a failed save).
int reader_run(const char *path);

// The usage text of -h and --help.
extern const char *const READER_USAGE;

#pragma once
// The report program: loads one personality file and writes its report.

// Runs the program on its argument vector; the exit status: 1 when the report
// was written whole, 0 when not (after a message).
int report_main(int argc, char **argv);

// Loads the personality file at path into the global personality; an old-layout
// file is converted and written back. 1 when it holds a personality, 0 after a message.
int report_load_personality(const char *path);

/*
 * Passes the arguments to report_main and returns its exit status.
 */
#include "report/report_program.h"

int main(int argc, char **argv) { return report_main(argc, argv); }

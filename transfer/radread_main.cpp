/*
 * Runs reader_run through the shared transfer_program_main, whose result becomes the exit status.
 */
#include "transfer/program_ops.h"
#include "transfer/reader.h"

int main(int argc, char **argv)
{
    return transfer_program_main(argc, argv, READER_USAGE, "Must specify a filename", reader_run);
}

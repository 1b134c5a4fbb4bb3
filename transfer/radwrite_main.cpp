/*
 * Runs writer_run through the shared transfer_program_main, whose result becomes the exit status.
 */
#include "transfer/program_ops.h"
#include "transfer/writer.h"

int main(int argc, char **argv)
{
    return transfer_program_main(argc, argv, WRITER_USAGE, "Must specify filename", writer_run);
}

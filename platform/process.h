#pragma once
// The process: what every program does first, and the one path that SIGINT,
// SIGTERM and SIGHUP take before they end the program.

#include <signal.h>
#include <sys/types.h>

// First thing in main, before anything is opened: descriptors 0, 1 and 2 are made
// open (on /dev/null when closed), so that no file or device the program opens
// later takes their place; SIGXFSZ is ignored, so that a write past a file size
// limit is an ordinary failed write.
void program_start();

// What the command line asks before anything is touched.
enum class ProgramArgs { run, help, refused };

// -h or --help anywhere in argv[1..]: usage on standard output, help. Any other
// argument beginning with '-' (any other argument at all without takes_operands):
// usage on standard error, refused. Else run.
ProgramArgs program_arguments(int argc, char **argv, const char *usage, bool takes_operands = true);

// A clean-up that the signal path runs (newest first) before the signal takes its
// course. It must be async-signal-safe. The first one added installs the handlers
// (a signal the program inherited as ignored stays ignored). False when every
// slot is taken.
using SignalCleanup = void (*)();
bool signal_cleanup_add(SignalCleanup cleanup);
void signal_cleanup_remove(SignalCleanup cleanup);

// The temporary file the signal path removes first: path stays valid and
// unchanged until it is cleared with nullptr. Installs the handlers.
void signal_pending_file(const char *path);

// The child program that the signal path hands the signal on to first, waiting
// for it to end (SIGKILL after CHILD_END_WAIT_MS) before the temporary file and
// the clean-ups; 0 for none. Installs the handlers.
constexpr int CHILD_END_WAIT_MS = 2000;
void signal_forward_to_child(pid_t pid);

// Holds SIGINT, SIGTERM and SIGHUP back in the calling thread while it lives (a
// signal that comes meanwhile is taken when it ends).
class TerminationSignalsHeld {
public:
    TerminationSignalsHeld();
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld &) = delete;
    TerminationSignalsHeld &operator=(const TerminationSignalsHeld &) = delete;

private:
    sigset_t saved_;
};

#pragma once
// Starting another program and waiting for it, standing in for the DOS spawn in
// wait mode. Nothing here draws.

#include <string>
#include <vector>

struct SpawnResult {
    bool started = false;  // false: the program could not be started, error says why
    int error = 0;         // errno value of a failed start
    bool exited = false;   // started and ended through exit; status holds its exit status
    int status = 0;
    int signal = 0;  // started and ended by this signal (0 when it exited)
};

// The host file of the program that DOS names dos_name ("\radwrite.exe",
// "RADPRINT.EXE") in dir: leading separators and an ".exe" of any case dropped,
// the name matched case-insensitively; dir / name as given when nothing matches.
std::string program_file(const std::string &dir, const std::string &dos_name);

// Starts program with args as its whole argument list (args[0] is argument 0 and
// may be empty), never through a shell, with this process's environment, working
// directory and standard streams, and waits for it to end. Meanwhile SIGINT and
// SIGQUIT are ignored here; the child gets them as this process had them before.
// A SIGTERM or SIGHUP that ends this process meanwhile ends the child first.
// A program that is missing, not executable or not a program is a failed start.
SpawnResult spawn_and_wait(const std::string &program, const std::vector<std::string> &args);

#pragma once
// Stub child programs for the editor's launcher and printing tests: the logging
// child probe under a program's name, and small scripts.

#include <sys/ioctl.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/support/temp_dir.h"

namespace child_stubs {

// The stub child that logs its arguments to $CHILD_PROBE_LOG (tests/support/child_probe.cpp).
inline std::string probe_path() { return std::string(RADKIT_BIN_DIR) + "/../tests/child_probe"; }

// The probe copied into dir as name; its path.
inline std::string install_probe(const std::string &dir, const std::string &name)
{
    std::filesystem::path to = std::filesystem::path(dir) / name;
    std::filesystem::copy_file(probe_path(), to, std::filesystem::copy_options::overwrite_existing);
    return to.string();
}

// A file with text and mode; its path.
inline std::string install_file(const std::string &dir, const std::string &name, const std::string &text, mode_t mode)
{
    std::string path = dir + "/" + name;
    test_files::write_bytes(path, text.data(), text.size());
    chmod(path.c_str(), mode);
    return path;
}

// Gives up this process's controlling terminal, so that children that would
// draw on it (the real programs) run without one, as under a script.
inline void detach_from_terminal()
{
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY);
    if (fd < 0) return;
    if (getsid(0) != getpid()) ioctl(fd, TIOCNOTTY);
    close(fd);
}

}  // namespace child_stubs

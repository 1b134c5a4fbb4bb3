#pragma once
// A pseudo-terminal pair standing in for a device: the program under test opens
// the slave side by its path; the test reads what arrived on the master side.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

// Reads fd until want bytes came, it ends, or it stays silent for timeout_ms.
inline std::string read_available(int fd, size_t want, int timeout_ms = 10000)
{
    std::string got;
    char buf[4096];
    while (got.size() < want) {
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) <= 0) break;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, size_t(n));
    }
    return got;
}

class PtyPair {
public:
    // The slave side is held open too, so the line stays up between the program's opens.
    PtyPair()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        slave_path_ = ptsname(master_);
        slave_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY);
    }
    ~PtyPair()
    {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool ok() const { return slave_ >= 0; }
    int master() const { return master_; }
    int slave() const { return slave_; }
    const std::string &slave_path() const { return slave_path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
};

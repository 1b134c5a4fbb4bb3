#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <linux/lp.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/serial.h"

namespace {

// Opens path for writing without blocking on a FIFO or taking it as the
// controlling terminal; the descriptor is left blocking. -1 when it cannot.
int open_device(const std::string &path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// The parallel port's status register as the BIOS reports it (ACK and ERROR
// are active low there); false when the device reports no status.
bool parallel_status(int fd, uint8_t &status)
{
    int raw = 0;
    if (::ioctl(fd, LPGETSTATUS, &raw) != 0) return false;
    status = uint8_t((raw & 0xF8) ^ 0x48);
    return true;
}

// SIGPIPE held back while a device whose reader has gone is written: the write
// then fails with EPIPE instead of ending the program.
class HoldBrokenPipe {
public:
    HoldBrokenPipe()
    {
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask_);
    }
    ~HoldBrokenPipe()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipe_only;
            sigemptyset(&pipe_only);
            sigaddset(&pipe_only, SIGPIPE);
            const struct timespec now = {0, 0};
            sigtimedwait(&pipe_only, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    }
    HoldBrokenPipe(const HoldBrokenPipe &) = delete;
    HoldBrokenPipe &operator=(const HoldBrokenPipe &) = delete;

private:
    sigset_t old_mask_;
    bool was_pending_ = false;
};

}  // namespace

std::string printer_device_path(int number)
{
    if (number == 3 || number == 4) return serial_device_path(number - 2);
    if (number != 1 && number != 2) return "";
    const char *value = std::getenv(number == 1 ? "RADKIT_LPT1" : "RADKIT_LPT2");
    if (value && *value) return value;
    return number == 1 ? "/dev/lp0" : "/dev/lp1";
}

uint8_t printer_status(int number)
{
    const std::string path = printer_device_path(number);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return PRINTER_NOT_PRESENT;
    int fd = open_device(path);
    if (fd < 0) return PRINTER_IO_ERROR;
    uint8_t status = PRINTER_NOT_BUSY | PRINTER_SELECTED;
    if (S_ISCHR(st.st_mode)) parallel_status(fd, status);
    ::close(fd);
    return status;
}

bool device_is_terminal(const std::string &path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool terminal = ::isatty(fd);
    ::close(fd);
    return terminal;
}

DeviceCopy device_copy_file(const std::string &file, const std::string &device)
{
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return DeviceCopy::CANNOT_OPEN_FILE;
    int out = open_device(device);
    if (out < 0) {
        ::close(in);
        return DeviceCopy::CANNOT_OPEN_DEVICE;
    }
    // A file standing for the printer holds this printout alone.
    struct stat st;
    if (::fstat(out, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(out, 0) != 0) {
        ::close(out);
        ::close(in);
        return DeviceCopy::WRITE_FAILED;
    }
    struct termios saved;
    bool terminal = ::tcgetattr(out, &saved) == 0;
    if (terminal) {
        struct termios raw = saved;
        raw.c_oflag &= ~OPOST;
        ::tcsetattr(out, TCSADRAIN, &raw);
    }
    bool ok = true;
    HoldBrokenPipe hold;
    char block[4096];
    for (;;) {
        ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!file_write_all(out, block, size_t(n))) {
            ok = false;
            break;
        }
    }
    if (terminal) {
        ok = ::tcdrain(out) == 0 && ok;
        ::tcsetattr(out, TCSADRAIN, &saved);
    }
    ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok ? DeviceCopy::OK : DeviceCopy::WRITE_FAILED;
}

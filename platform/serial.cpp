#include "platform/serial.h"

#include "platform/clock.h"
#include "platform/process.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

struct SerialPort {
    int fd = -1;
    int restore_slot = -1;        // where the signal path finds the saved settings
    int stop_pipe[2] = {-1, -1};  // a byte here ends the reader
    termios saved{};
    SerialLine line{};
    SerialReceiver rx{};
    std::thread reader;
    bool pace = false;  // writes take their wire time (a pseudo-terminal has no line rate)
};

namespace {

struct BaudCode {
    int baud;
    speed_t code;
};

constexpr BaudCode BAUD_CODES[] = {
    {300, B300},     {1200, B1200},   {2400, B2400},   {4800, B4800},     {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

// The saved settings of the open ports, for the signal path: a program ended by
// SIGTERM, SIGINT or SIGHUP gives each device back as it found it.
struct RestoreSlot {
    std::atomic<bool> taken{false};
    std::atomic<int> fd{-1};  // set once saved holds the settings
    termios saved{};
};
RestoreSlot restore_slots[4];

void restore_open_ports()
{
    for (RestoreSlot &slot : restore_slots) {
        const int fd = slot.fd.load();
        if (fd >= 0) tcsetattr(fd, TCSANOW, &slot.saved);
    }
}

// Lets the signal path restore the port's saved settings until release_for_signals.
void keep_for_signals(SerialPort *port)
{
    static const bool added = signal_cleanup_add(restore_open_ports);
    if (!added) return;
    for (int i = 0; i < 4; ++i) {
        bool free = false;
        if (!restore_slots[i].taken.compare_exchange_strong(free, true)) continue;
        restore_slots[i].saved = port->saved;
        restore_slots[i].fd.store(port->fd);
        port->restore_slot = i;
        return;
    }
}

void release_for_signals(SerialPort *port)
{
    if (port->restore_slot < 0) return;
    RestoreSlot &slot = restore_slots[port->restore_slot];
    slot.fd.store(-1);
    slot.taken.store(false);
    port->restore_slot = -1;
}

bool baud_code(int baud, speed_t *code)
{
    for (const BaudCode &b : BAUD_CODES)
        if (b.baud == baud) {
            *code = b.code;
            return true;
        }
    return false;
}

// Bits on the wire per character: start, data, parity, stop.
int bits_per_character(const SerialLine &line)
{
    return 1 + line.data_bits + (line.parity == 'N' ? 0 : 1) + line.stop_bits;
}

// Unix98 pseudo-terminal slaves have no modem lines.
bool is_pty_slave(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    unsigned maj = major(st.st_rdev);
    return maj >= 136 && maj <= 143;
}

bool apply_line(int fd, const termios &base, const SerialLine &line)
{
    speed_t speed;
    if (!baud_code(line.baud, &speed) || line.data_bits < 5 || line.data_bits > 8 ||
        (line.stop_bits != 1 && line.stop_bits != 2))
        return false;
    termios t = base;
    cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    t.c_iflag |= IGNBRK;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL);
    static constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= sizes[line.data_bits - 5] | CREAD | CLOCAL;
    if (line.stop_bits == 2) t.c_cflag |= CSTOPB;
    if (line.parity == 'E' || line.parity == 'O')
        t.c_cflag |= PARENB | (line.parity == 'O' ? PARODD : 0);
    else if (line.parity != 'N')
        return false;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

// Feeds the receiver until asked to stop or the device hangs up or fails. A hung-up
// tty polls readable for ever and reads 0 bytes, so that ends the thread too.
void reader_loop(SerialPort *port)
{
    uint8_t buf[512];
    for (;;) {
        pollfd fds[2] = {{port->fd, POLLIN, 0}, {port->stop_pipe[0], POLLIN, 0}};
        int r = poll(fds, 2, -1);
        if (r < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            ssize_t n = read(port->fd, buf, sizeof buf);
            if (n > 0) {
                port->rx.bytes(port->rx.ctx, buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            break;
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) break;
    }
    port->rx.lost(port->rx.ctx);
}

void close_fd(int &fd)
{
    if (fd >= 0) close(fd);
    fd = -1;
}

SerialPort *fail(SerialPort *port, bool restore, SerialOpen st, const char *path, const std::string &reason,
                 SerialOpen *status, std::string *why)
{
    if (restore) tcsetattr(port->fd, TCSANOW, &port->saved);
    release_for_signals(port);
    close_fd(port->fd);
    close_fd(port->stop_pipe[0]);
    close_fd(port->stop_pipe[1]);
    delete port;
    if (status) *status = st;
    if (why) *why = std::string(path) + ": " + reason;
    return nullptr;
}

}  // namespace

const char *serial_device_setting(int port_number) { return port_number == 2 ? "RADKIT_COM2" : "RADKIT_COM1"; }

std::string serial_device_path(int port_number)
{
    const char *value = std::getenv(serial_device_setting(port_number));
    if (value && *value) return value;
    return port_number == 2 ? "/dev/ttyS1" : "/dev/ttyS0";
}

SerialPort *serial_open(const char *path, const SerialLine &line, SerialReceiver rx, SerialOpen *status,
                        std::string *why)
{
    auto *port = new SerialPort;
    port->rx = rx;
    port->line = line;
    port->fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port->fd < 0) {
        int err = errno;
        SerialOpen st = (err == ENOENT || err == ENODEV || err == ENXIO || err == ENOTDIR) ? SerialOpen::missing
                                                                                           : SerialOpen::failed;
        std::string reason = std::strerror(err);
        if (err == EACCES || err == EPERM) reason += " (is the user in the dialout group?)";
        return fail(port, false, st, path, reason, status, why);
    }
    if (!isatty(port->fd)) return fail(port, false, SerialOpen::not_a_tty, path, "not a serial device", status, why);
    if (flock(port->fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        return fail(port, false, err == EWOULDBLOCK ? SerialOpen::busy : SerialOpen::failed, path,
                    err == EWOULDBLOCK ? "in use by another program" : std::strerror(err), status, why);
    }
    if (tcgetattr(port->fd, &port->saved) != 0)
        return fail(port, false, SerialOpen::failed, path, std::strerror(errno), status, why);
    keep_for_signals(port);
    if (!apply_line(port->fd, port->saved, line))
        return fail(port, true, SerialOpen::failed, path, "cannot set the line format", status, why);
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(port->fd, TIOCMBIS, &lines) != 0 && !is_pty_slave(port->fd))
        return fail(port, true, SerialOpen::failed, path,
                    std::string("cannot raise DTR and RTS: ") + std::strerror(errno), status, why);
    tcflush(port->fd, TCIOFLUSH);
    // A pseudo-terminal has no line rate: its writes keep a cable's pace unless told not to.
    const char *pace = std::getenv("RADKIT_SERIAL_PACE");
    port->pace = !(pace && std::strcmp(pace, "0") == 0) && is_pty_slave(port->fd);
    if (pipe2(port->stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail(port, true, SerialOpen::failed, path, std::strerror(errno), status, why);
    port->reader = std::thread(reader_loop, port);
    if (status) *status = SerialOpen::ok;
    if (why) why->clear();
    return port;
}

bool serial_set_line(SerialPort *port, const SerialLine &line)
{
    termios cur{};
    if (!port || tcgetattr(port->fd, &cur) != 0 || !apply_line(port->fd, cur, line)) return false;
    port->line = line;
    return true;
}

bool serial_write(SerialPort *port, const uint8_t *data, size_t n)
{
    if (!port) return false;
    // Twice the wire time of what is still to go plus two seconds, counted from the
    // last byte that went out: slow adapters and a throttled line keep going, a
    // stuck line misses it.
    const double char_ms = bits_per_character(port->line) * 1000.0 / port->line.baud;
    auto wire_of = [&](size_t bytes) { return static_cast<int64_t>(char_ms * static_cast<double>(bytes)) + 1; };
    auto deadline_for = [&](size_t bytes) { return clock_now_milliseconds() + 2 * wire_of(bytes) + 2000; };
    const int64_t start = clock_now_milliseconds();
    int64_t deadline = deadline_for(n);
    size_t done = 0;
    while (done < n) {
        ssize_t w = write(port->fd, data + done, n - done);
        if (w > 0) {
            done += static_cast<size_t>(w);
            deadline = deadline_for(n - done);
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR) return false;
        int64_t left = deadline - clock_now_milliseconds();
        if (left <= 0) return false;
        pollfd p{port->fd, POLLOUT, 0};
        // Another clock than the host's waits in its own time, a step at a time.
        const bool host = clock_is_host();
        if (poll(&p, 1, host ? static_cast<int>(left) : 0) < 0 && errno != EINTR) return false;
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
        if (!host && !(p.revents & POLLOUT)) clock_pause_milliseconds(left);
    }
    if (port->pace) {
        // The characters leave no faster than a cable would carry them.
        clock_sleep_milliseconds(start + wire_of(n) - clock_now_milliseconds());
    }
    // Wait until the kernel's output queue has gone out, sleeping about the time it needs.
    for (int last = -1;;) {
        int queued = 0;
        if (ioctl(port->fd, TIOCOUTQ, &queued) != 0 || queued <= 0) return true;
        if (queued != last) {
            deadline = deadline_for(static_cast<size_t>(queued));
            last = queued;
        }
        int64_t left = deadline - clock_now_milliseconds();
        if (left <= 0) return false;
        int64_t nap = static_cast<int64_t>(char_ms * queued);
        clock_sleep_milliseconds(nap < 1 ? 1 : (nap < left ? nap : left));
    }
}

bool serial_close(SerialPort *port)
{
    if (!port) return false;
    if (port->reader.joinable()) {
        const char stop = 1;
        ssize_t w = write(port->stop_pipe[1], &stop, 1);
        (void)w;
        port->reader.join();
    }
    // A device that has hung up or gone has no settings left to restore.
    bool restored =
        tcsetattr(port->fd, TCSANOW, &port->saved) == 0 || errno == EIO || errno == ENXIO || errno == ENODEV;
    release_for_signals(port);
    flock(port->fd, LOCK_UN);
    close_fd(port->fd);
    close_fd(port->stop_pipe[0]);
    close_fd(port->stop_pipe[1]);
    delete port;
    return restored;
}

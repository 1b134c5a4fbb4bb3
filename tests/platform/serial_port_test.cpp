/*
 * Runs the serial port calls against pseudo-terminals, so no hardware is needed. In most tests a
 * simulated radio holds one side while the port opens the other, and what arrives is handed by a
 * reader thread to an Inbox, where the test waits for it. Terminal settings belong to the device
 * and not to a descriptor, so a second descriptor on the same device can show what opening and
 * closing the port did to them. The signal test does without the radio and opens the port in a
 * forked child that it lets die.
 */
#include "platform/serial.h"

#include "platform/clock.h"
#include "tests/support/fake_clock.h"
#include "tools/support/sim_radio.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <termios.h>
#include <unistd.h>

namespace {

// Collects what the reader thread delivers.
struct Inbox {
    // Guards bytes and lost, which the reader thread changes while the test may be looking at
    // them.
    std::mutex m;
    std::condition_variable cv;
    std::string bytes;
    int lost = 0;

    // Hands out the Inbox's own address, so the Inbox must stay in place until the port is closed.
    SerialReceiver receiver() { return {this, on_bytes, on_lost}; }

    static void on_bytes(void *ctx, const uint8_t *data, size_t n)
    {
        auto *in = static_cast<Inbox *>(ctx);
        std::lock_guard<std::mutex> g(in->m);
        in->bytes.append(reinterpret_cast<const char *>(data), n);
        in->cv.notify_all();
    }
    static void on_lost(void *ctx)
    {
        auto *in = static_cast<Inbox *>(ctx);
        std::lock_guard<std::mutex> g(in->m);
        ++in->lost;
        in->cv.notify_all();
    }
    bool wait_lost()
    {
        std::unique_lock<std::mutex> g(m);
        // The condition is tested before waiting, so a loss reported earlier is not missed. After
        // two seconds without one the result is false.
        return cv.wait_for(g, std::chrono::seconds(2), [&] { return lost > 0; });
    }
};

TEST(SerialPort, DevicePathsComeFromTheEnvironment)
{
    unsetenv("RADKIT_COM1");
    unsetenv("RADKIT_COM2");
    EXPECT_EQ(serial_device_path(1), "/dev/ttyS0");
    EXPECT_EQ(serial_device_path(2), "/dev/ttyS1");
    // A number other than 1 or 2 is not refused: 3 gives the first port's device.
    EXPECT_EQ(serial_device_path(3), "/dev/ttyS0");
    setenv("RADKIT_COM2", "/dev/ttyUSB0", 1);
    EXPECT_EQ(serial_device_path(2), "/dev/ttyUSB0");
    unsetenv("RADKIT_COM2");
}

TEST(SerialPort, RefusesWhatIsNotATerminal)
{
    // An array, not a pointer to a literal, because mkstemp writes the final name over the X's.
    char file[] = "/tmp/radkit-serial-XXXXXX";
    int fd = mkstemp(file);
    ASSERT_GE(fd, 0);
    close(fd);
    struct Case {
        const char *path;
        SerialOpen want;
    };
    const Case cases[] = {
        {file, SerialOpen::not_a_tty},
        {"/dev/null", SerialOpen::not_a_tty},
        {"/nonexistent/ttyS9", SerialOpen::missing},
    };
    for (const Case &c : cases) {
        Inbox in;
        // Starts as ok, which no case expects, so a call that failed to set it would be noticed.
        SerialOpen st = SerialOpen::ok;
        std::string why;
        EXPECT_EQ(serial_open(c.path, SERIAL_RADIO_LINE, in.receiver(), &st, &why), nullptr) << c.path;
        EXPECT_EQ(st, c.want) << c.path;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the path and a colon.
        EXPECT_EQ(why.rfind(std::string(c.path) + ": ", 0), 0u) << why;
    }
    unlink(file);
}

TEST(SerialPort, SetsTheRadioLineAndRestoresTheOldOne)
{
    SimRadio sim;
    ASSERT_TRUE(sim.ok()) << sim.why();
    // O_NOCTTY keeps the device from becoming the test's controlling terminal. The descriptor
    // stays open past serial_close to read the restored settings.
    int probe = open(sim.slave_path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(probe, 0);
    termios cooked{};
    ASSERT_EQ(tcgetattr(probe, &cooked), 0);
    // These settings are the opposite of what the radio line needs, so both the change at opening
    // and the return at closing can be seen.
    cooked.c_lflag |= ICANON | ECHO;
    cooked.c_iflag |= IXON;
    cooked.c_cflag &= ~CSTOPB;  // a pseudo-terminal keeps 8 bits and no parity whatever is asked
    cfsetspeed(&cooked, B9600);
    ASSERT_EQ(tcsetattr(probe, TCSANOW, &cooked), 0);

    Inbox in;
    SerialOpen st;
    SerialPort *port = serial_open(sim.slave_path().c_str(), SERIAL_RADIO_LINE, in.receiver(), &st, nullptr);
    ASSERT_NE(port, nullptr);
    termios t{};
    ASSERT_EQ(tcgetattr(probe, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B4800);
    EXPECT_EQ(cfgetispeed(&t), B4800);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_TRUE(t.c_cflag & CREAD);
    EXPECT_FALSE(t.c_cflag & (PARENB | CRTSCTS));
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL));
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(t.c_oflag & OPOST);

    EXPECT_TRUE(serial_close(port));
    ASSERT_EQ(tcgetattr(probe, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_lflag & ICANON);
    EXPECT_TRUE(t.c_iflag & IXON);
    close(probe);
}

TEST(SerialPort, OneProgramAtATime)
{
    SimRadio sim;
    ASSERT_TRUE(sim.ok()) << sim.why();
    Inbox a, b;
    SerialOpen st;
    SerialPort *first = serial_open(sim.slave_path().c_str(), SERIAL_RADIO_LINE, a.receiver(), &st, nullptr);
    ASSERT_NE(first, nullptr);
    // The first port is still open, so this attempt must fail as busy. It uses its own Inbox to
    // keep the two receivers apart.
    EXPECT_EQ(serial_open(sim.slave_path().c_str(), SERIAL_RADIO_LINE, b.receiver(), &st, nullptr), nullptr);
    EXPECT_EQ(st, SerialOpen::busy);
    EXPECT_TRUE(serial_close(first));
    SerialPort *again = serial_open(sim.slave_path().c_str(), SERIAL_RADIO_LINE, b.receiver(), &st, nullptr);
    EXPECT_NE(again, nullptr) << "the lock goes with the close";
    EXPECT_TRUE(serial_close(again));
}

TEST(SerialPort, HangUpStopsTheReaderAndIsReportedOnce)
{
    SimRadio sim;
    ASSERT_TRUE(sim.ok()) << sim.why();
    Inbox in;
    SerialOpen st;
    SerialPort *port = serial_open(sim.slave_path().c_str(), SERIAL_RADIO_LINE, in.receiver(), &st, nullptr);
    ASSERT_NE(port, nullptr);
    const uint8_t wake = 0x55;
    ASSERT_TRUE(serial_write(port, &wake, 1));
    ASSERT_TRUE(sim.wait_log(1, 2000));
    {
        // The lock ends with this block. Held any longer, it would block the reader thread's
        // on_lost, and wait_lost would try to take a mutex this thread already has.
        std::unique_lock<std::mutex> g(in.m);
        ASSERT_TRUE(in.cv.wait_for(g, std::chrono::seconds(2), [&] { return !in.bytes.empty(); }));
        EXPECT_EQ(in.bytes, "\xE4");
    }
    sim.hang_up();
    // Waiting for the report first makes sure the write below meets a port already known to be
    // lost.
    ASSERT_TRUE(in.wait_lost());
    EXPECT_FALSE(serial_write(port, &wake, 1));
    EXPECT_TRUE(serial_close(port)) << "a hung-up device has nothing to restore";
    // Counted after the failed write and the close, so a second report from either would show.
    EXPECT_EQ(in.lost, 1);
}

// A pseudo-terminal has no line rate: its writes keep a cable's pace unless told not to.
TEST(SerialPort, WritesToAPseudoTerminalKeepTheLinePaceByDefault)
{
    struct Case {
        const char *pace;  // RADKIT_SERIAL_PACE, nullptr: unset
        int64_t want_ms;   // 40 characters of 11 bits at 4800 baud: 91.7 ms
    } cases[] = {{nullptr, 92}, {"1", 92}, {"0", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pace ? c.pace : "unset");
        // Declared before the port so that it is in place when the port opens. Time comes from
        // this clock, which is why the comparison below can be exact.
        FakeClock clock;
        SimRadio sim;
        ASSERT_TRUE(sim.ok()) << sim.why();
        if (c.pace)
            setenv("RADKIT_SERIAL_PACE", c.pace, 1);
        else
            unsetenv("RADKIT_SERIAL_PACE");
        Inbox in;
        SerialPort *port = serial_open(sim.slave_path().c_str(), SERIAL_RADIO_LINE, in.receiver(), nullptr, nullptr);
        ASSERT_NE(port, nullptr);
        const std::string block(40, 'G');
        const int64_t t0 = clock_now_milliseconds();
        EXPECT_TRUE(serial_write(port, reinterpret_cast<const uint8_t *>(block.data()), block.size()));
        // 40 characters of 11 bits are 440 bits, which take 91.67 ms at 4800 baud and count as 92
        // whole milliseconds. With pacing off no time may pass at all.
        EXPECT_EQ(clock_now_milliseconds() - t0, c.want_ms);
        EXPECT_TRUE(serial_close(port));
        sim.stop();
    }
    // The environment is shared by the whole process, so the last case's setting must not reach
    // later tests.
    unsetenv("RADKIT_SERIAL_PACE");
}

// A program ended by a signal while its port is open gives the device back as it
// found it (here 9600 baud, 7E1 with HUPCL, against the radio's 4800 8N2 without).
TEST(SerialPort, SignalWhileOpenRestoresTheSavedSettings)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        // The other side cannot be opened until its access is granted and it is unlocked, so these
        // two calls come before the open below.
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        // ptsname returns a buffer that a later call may overwrite, so the name is copied.
        const std::string path = ptsname(master);
        const int slave = open(path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        termios before{};
        ASSERT_EQ(tcgetattr(slave, &before), 0);
        cfsetispeed(&before, B9600);
        cfsetospeed(&before, B9600);
        before.c_cflag = (before.c_cflag & ~(CSIZE | CSTOPB)) | CS7 | PARENB | HUPCL;
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &before), 0);
        // Read back because a pseudo-terminal does not take every setting asked for, such as seven
        // bits with parity. The comparison at the end needs what the device really held.
        ASSERT_EQ(tcgetattr(slave, &before), 0);

        const pid_t pid = fork();
        if (pid == 0) {
            Inbox in;
            SerialPort *port = serial_open(path.c_str(), SERIAL_RADIO_LINE, in.receiver(), nullptr, nullptr);
            termios during{};
            // Exit code 2 means the port never reached the radio's speed, and 3 below that the
            // signal did not end the child. Either is an ordinary exit, which the parent's check
            // for death by signal rejects.
            if (!port || tcgetattr(slave, &during) != 0 || cfgetospeed(&during) != B4800) _exit(2);
            raise(sig);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        termios after{};
        // The parent's descriptor was open all along, so it reads what the child left behind on
        // the device.
        ASSERT_EQ(tcgetattr(slave, &after), 0);
        EXPECT_EQ(cfgetospeed(&after), B9600);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        close(slave);
        close(master);
    }
}

}  // namespace

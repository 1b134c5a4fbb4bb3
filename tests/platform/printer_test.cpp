// Printer ports and output devices: the status of LPT1 and LPT2 as the BIOS
// would give it, and a listing copied to a device byte for byte, with every
// failure on the way reported.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "tests/support/pty_pair.h"
#include "tools/support/temp_dir.h"

namespace {

class Printer : public ::testing::Test {
protected:
    test_files::TempDir dir{"printer_test"};

    void TearDown() override
    {
        for (const char *name : {"RADKIT_LPT1", "RADKIT_LPT2", "RADKIT_COM1"}) unsetenv(name);
    }

    std::string file(const std::string &name, const std::string &text)
    {
        test_files::write_bytes(dir.path(name), text.data(), text.size());
        return dir.path(name);
    }
};

TEST_F(Printer, StatusOfTheDeviceThatStandsForThePort)
{
    std::string fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string device;
        uint8_t status;
    };
    const std::vector<Case> cases = {
        {dir.path("missing"), PRINTER_NOT_PRESENT},
        {fifo, PRINTER_IO_ERROR},  // nobody reads it: cannot be opened for writing
        {file("paper", ""), PRINTER_NOT_BUSY | PRINTER_SELECTED},
        {"/dev/null", PRINTER_NOT_BUSY | PRINTER_SELECTED},
    };
    for (const Case &c : cases) {
        setenv("RADKIT_LPT2", c.device.c_str(), 1);
        EXPECT_EQ(printer_status(2), c.status) << c.device;
    }
    EXPECT_EQ(test_files::read_text(dir.path("paper")), "") << "the status check writes nothing";

    unsetenv("RADKIT_LPT1");
    unsetenv("RADKIT_LPT2");
    EXPECT_EQ(printer_device_path(1), "/dev/lp0");
    EXPECT_EQ(printer_device_path(2), "/dev/lp1");
    setenv("RADKIT_COM1", "/dev/ttyX9", 1);
    EXPECT_EQ(printer_device_path(3), "/dev/ttyX9");
    EXPECT_EQ(printer_device_path(5), "");
}

// Report text already ends its lines in CR LF: a terminal device gets the bytes
// as they are, its output processing off for the copy and back afterwards.
TEST_F(Printer, CopyToATerminalDeviceSendsTheBytesUnchanged)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const int hold = pty.slave();
    struct termios modes;
    ASSERT_EQ(tcgetattr(hold, &modes), 0);
    modes.c_oflag |= OPOST | ONLCR;
    ASSERT_EQ(tcsetattr(hold, TCSANOW, &modes), 0);

    const std::string text = "Line one\r\nLine two\r\n\fPage two\r\n";
    EXPECT_EQ(device_copy_file(file("listing", text), pty.slave_path()), DeviceCopy::OK);
    EXPECT_EQ(read_available(pty.master(), text.size()), text);
    ASSERT_EQ(tcgetattr(hold, &modes), 0);
    EXPECT_TRUE(modes.c_oflag & OPOST) << "the device's modes are put back";
}

// A file standing for the printer holds the last printout alone, however long
// the one before it was.
TEST_F(Printer, CopyToAFileReplacesTheLastPrintout)
{
    const std::string paper = file("paper", "");
    ASSERT_EQ(device_copy_file(file("long", std::string(3000, 'L') + "\r\n\f"), paper), DeviceCopy::OK);
    const std::string short_report = "Short report\r\n\f";
    ASSERT_EQ(device_copy_file(file("short", short_report), paper), DeviceCopy::OK);
    EXPECT_EQ(test_files::read_text(paper), short_report);
}

TEST_F(Printer, CopyFailuresAreReported)
{
    const std::string listing = file("listing", std::string(1 << 20, 'x'));
    EXPECT_EQ(device_copy_file(dir.path("missing"), "/dev/null"), DeviceCopy::CANNOT_OPEN_FILE);
    EXPECT_EQ(device_copy_file(listing, dir.path("missing")), DeviceCopy::CANNOT_OPEN_DEVICE);
    EXPECT_EQ(device_copy_file(listing, "/dev/full"), DeviceCopy::WRITE_FAILED);

    // A reader that goes away part way: the copy stops with a failure, and the
    // broken pipe neither ends this process nor stays pending.
    std::string fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // there when the copy opens the device
    ASSERT_GE(fd, 0);
    std::thread reader([fd] {
        char buf[100];
        size_t got = 0;
        for (int round = 0; got < sizeof buf && round < 500; ++round) {
            struct pollfd p = {fd, POLLIN, 0};
            poll(&p, 1, 10);
            ssize_t n = read(fd, buf, sizeof buf - got);
            if (n > 0) got += size_t(n);
        }
        close(fd);
    });
    EXPECT_EQ(device_copy_file(listing, fifo), DeviceCopy::WRITE_FAILED);
    reader.join();
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

}  // namespace

/*
 * Runs the link functions and the serial driver against a simulated radio and checks results,
 * reported stages, the commands the radio logged and the time taken. The fixture's start() makes
 * the clock, the radio, the environment and the open port in that order, then watches the link;
 * TearDown() undoes this, and tests that loop over cases call it before each start(). Reports
 * arrive in one global that watch_link() clears. Most tests use the fake clock, so seconds of
 * time-out cost nothing; the dropped and the paced line run on the host's clock.
 */
#include "transfer/radio_protocol.h"

#include "platform/clock.h"
#include "tests/support/fake_clock.h"
#include "tests/transfer/link_clock.h"
#include "tools/support/sim_radio.h"
#include "transfer/serial_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Bytes in the image: 128 blocks of 16, or 4096 hex digits in the radio's reply, which has one
// more character after them.
constexpr uint16_t IMAGE = 2048;

// Distinct in every block, so a wrong address or order shows.
SimMemory known_image()
{
    SimMemory m{};
    // The low address byte alone would repeat every 256 bytes; mixing in the high byte tells those
    // pages apart. Byte 0x07F0 is 0xF0 ^ 0x07 = 0xF7, so the last block begins with F7.
    for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<uint8_t>((i & 0xFF) ^ (i >> 8));
    return m;
}

// Upper case and high digit first, as in the write commands the radio logs, so the two can be
// compared as text.
std::string hex(const uint8_t *p, size_t n)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// What the link reported: its stages other than the blocks, each as
// "name" or "name: reason", one a line; and the blocks counted.
struct Reports {
    std::string stages;
    int written = 0;  // LINK_BLOCK_WRITTEN reports, each the next block number
    int read = 0;     // LINK_BLOCK_READ reports, each the next block number
    // Stays false after the first report that breaks the count or gives a total other than
    // IMAGE_BLOCKS. It is also true when no block was reported, so tests check the count beside
    // it.
    bool in_order = true;
};
Reports reports;

void record(const LinkReport &r)
{
    // Indexed by the stage's value, so the order must follow the LINK_ constants. The two block
    // entries only keep the later names in place: those stages return before the lookup.
    static const char *const names[] = {"port failed",   "restore failed", "handshake",  "no handshake", "writing",
                                        "block written", "reading",        "block read", "read failed"};
    if (r.stage == LINK_BLOCK_WRITTEN || r.stage == LINK_BLOCK_READ) {
        int &n = r.stage == LINK_BLOCK_WRITTEN ? reports.written : reports.read;
        // Compared before n is overwritten. After 4, a report of 6 clears in_order and leaves n at
        // 6, so n is the last block number reported, not a tally.
        reports.in_order = reports.in_order && r.block == n + 1 && r.blocks == IMAGE_BLOCKS;
        n = r.block;
        return;
    }
    reports.stages += names[r.stage];
    if (*r.reason) reports.stages += std::string(": ") + r.reason;
    reports.stages += "\n";
}

// Records the link's reports from now on.
void watch_link()
{
    reports = Reports{};
    radio_link_observer = record;
}

class Link : public ::testing::Test {
protected:
    // Starts a radio and opens COM1 on it; with fake, on a clock that never
    // really sleeps, so that time-outs cost no real time.
    void start(const SimRadioOptions &opt, const SimMemory *mem = nullptr, bool fake = true)
    {
        if (fake) clock = std::make_unique<FakeClock>();
        sim = std::make_unique<SimRadio>(opt, mem);
        ASSERT_TRUE(sim->ok()) << sim->why();
        // The settled test keeps a reference to the radio, so it can be set only once the radio
        // exists. Index 0 is COM1 here, while open_comm_port() takes the port number 1.
        if (clock) clock->set_settled(link_settled(*sim, 0));
        setenv("RADKIT_COM1", sim->slave_path().c_str(), 1);
        setenv("RADKIT_SERIAL_PACE", opt.paced ? "1" : "0", 1);
        ASSERT_EQ(open_comm_port(1), 1) << serial_install_failure(1);
        // A version seen later must then come from this run's identification and not from an
        // earlier case.
        radio_software_version = 0;
        watch_link();
    }

    // The stages reported since start().
    std::string stages() const { return reports.stages; }

    // Time on the clock of the run, in ms.
    int64_t now() const { return clock_now_milliseconds(); }

    // Also called at the top of each case loop, the first time with nothing started, so every step
    // has to work on a port that is not open and on empty pointers. The port closes while its
    // radio still exists.
    void TearDown() override
    {
        close_comm_port(1);
        sim.reset();
        clock.reset();
        radio_link_observer = nullptr;
    }

    // Writes the known image; the write result.
    int16_t write_known()
    {
        const SimMemory img = known_image();
        return radio_write_personality(img.data(), IMAGE, RADIO_TYPE, 0);
    }

    std::unique_ptr<FakeClock> clock;  // made before and ended after the radio
    std::unique_ptr<SimRadio> sim;
};

struct HandshakeCase {
    const char *name;
    SimRadioOptions opt;
    int16_t want;
    // Wake bytes the radio must have logged, no more and no fewer.
    size_t wakes;
    int64_t waited_ms;  // time-outs waited out
};

// A handshake makes up to three tries. Silence costs 2000 ms a try, so an answer to the third
// comes after 4000 ms and none at all takes 6000 ms. A wrong reply ends its try at once, so the
// echo uses up all three without waiting.
TEST_F(Link, Handshake)
{
    SimRadioOptions third, echo, silent;
    third.answer_wake_only = 3;
    echo.wake_reply = WAKE_BYTE;
    silent.silent = true;
    const HandshakeCase cases[] = {
        {"answered at once", {}, 1, 1, 0},
        {"answered on the third try", third, 1, 3, 4000},
        {"echoes the wake byte", echo, 0, 3, 0},
        {"never answers", silent, 0, 3, 6000},
    };
    for (const HandshakeCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        start(c.opt);
        const int64_t t0 = now();
        EXPECT_EQ(radio_handshake(0, RADIO_TYPE), c.want);
        const int64_t took = now() - t0;
        EXPECT_GE(took, c.waited_ms);
        EXPECT_LT(took, c.waited_ms + 100);
        // The radio logs apart from the caller, so wait for the entries before comparing the whole
        // log.
        ASSERT_TRUE(sim->wait_log(c.wakes, 2000));
        EXPECT_EQ(sim->log(), std::vector<std::string>(c.wakes, "wake"));
    }
}

TEST_F(Link, FailedHandshakeReportsThePortAndSendsNoMore)
{
    SimRadioOptions opt;
    opt.wake_reply = 0x00;
    start(opt);
    EXPECT_EQ(write_known(), RADIO_NO_ANSWER);
    EXPECT_EQ(stages(), "handshake\nno handshake: " + sim->slave_path() + " (RADKIT_COM1)\n");
    // Three wake bytes and nothing else: neither the identification nor a block follows a failed
    // handshake.
    EXPECT_EQ(sim->log().size(), 3u);
    EXPECT_EQ(reports.written, 0);
}

struct IdCase {
    const char *name;
    const char *reply;
    // Index of the digit held back, from 0; -1 for none.
    int late_digit;
    bool silent;
    uint8_t want;
    int gap_ms = 0;  // each digit this long after the one before
};

// radio_identify() returns 1 whatever the reply, so only the version shows whether it was
// accepted. "0A12" gives its low byte, 0x12; a refused reply leaves the old value. At 300 ms a
// digit each one is in time, yet the reply as a whole is refused.
TEST_F(Link, IdentifyTakesOnlyAWholeHexReply)
{
    const IdCase cases[] = {
        {"good reply", "0A12", -1, false, 0x12},
        {"last digit late", "0A12", 3, false, 0x77},
        {"garbled digit", "0AZ2", -1, false, 0x77},
        {"lower-case digit", "0a1f", -1, false, 0x77},
        {"no reply", "0A12", -1, true, 0x77},
        {"digits trickle in within their time-out", "0A12", -1, false, 0x77, 300},
    };
    for (const IdCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SimRadioOptions opt;
        opt.id_reply = c.reply;
        opt.id_late_digit = c.late_digit;
        opt.id_late_ms = 600;
        opt.id_silent = c.silent;
        opt.reply_gap_ms = c.gap_ms;
        start(opt);
        // Set after start(), which clears it; 0x77 occurs in no reply, so finding it again means
        // nothing was stored.
        radio_software_version = 0x77;
        EXPECT_EQ(radio_identify(0, RADIO_TYPE), 1);
        EXPECT_EQ(radio_software_version, c.want);
    }
}

TEST_F(Link, WritesTheImageAsOneHundredTwentyEightBlocksInAddressOrder)
{
    start({});
    EXPECT_EQ(write_known(), 1);
    EXPECT_EQ(radio_software_version, 0x12);
    EXPECT_EQ(stages(), "handshake\nwriting\n");
    EXPECT_EQ(reports.written, 128);
    EXPECT_TRUE(reports.in_order);

    // The write can return before the radio has taken the last block, so wait for all 130 entries:
    // the wake, "G2" and the blocks.
    ASSERT_TRUE(sim->wait_log(2 + 128, 5000));
    const std::vector<std::string> log = sim->log();
    ASSERT_EQ(log.size(), 130u);
    EXPECT_EQ(log[0], "wake");
    EXPECT_EQ(log[1], "G2");
    const SimMemory img = known_image();
    for (int k = 0; k < 128; ++k) {
        // Eight characters and the NUL: "G1", the byte count 10 in hex, and the address. Block 127
        // is at 127 * 16 = 2032, or 07F0.
        char head[9];
        std::snprintf(head, sizeof head, "G110%04X", k * 16);
        EXPECT_EQ(log[2 + k], head + hex(img.data() + k * 16, 16)) << "block " << k;
    }
    // Written out by hand, so a mistake shared by hex() and the block formatter would still show.
    EXPECT_EQ(log.back(), "G11007F0F7F6F5F4F3F2F1F0FFFEFDFCFBFAF9F8");
    EXPECT_EQ(sim->memory(), img);
}

TEST(WriteBlock, Format)
{
    uint8_t data[256];
    for (int i = 0; i < 256; ++i) data[i] = static_cast<uint8_t>(255 - i);
    char text[8 + 2 * 256 + 1];

    format_write_block(data, text, sizeof text, 2, 0x07F0);
    EXPECT_STREQ(text, "G10207F0FFFE");
    format_write_block(data, text, sizeof text, 256, 0);
    // The count has two hex digits, so 256 is sent as 00.
    EXPECT_EQ(std::string(text).substr(0, 10), "G1000000FF");
    EXPECT_EQ(std::strlen(text), 8u + 512u);
    // Sixteen bytes need 8 + 32 + 1 = 41 characters. A buffer of 40 gets an empty string, not a
    // shortened command.
    format_write_block(data, text, 40, 16, 0);  // one short of the NUL
    EXPECT_STREQ(text, "");
}

TEST_F(Link, ReadsTheImage)
{
    const SimMemory img = known_image();
    start({}, &img);
    uint8_t buf[IMAGE] = {};
    EXPECT_EQ(radio_read_personality(buf, IMAGE, RADIO_TYPE, 0), IMAGE);
    EXPECT_EQ(0, std::memcmp(buf, img.data(), IMAGE));
    EXPECT_EQ(stages(), "handshake\nreading\n");
    EXPECT_EQ(reports.read, 128);
    EXPECT_TRUE(reports.in_order);
    EXPECT_EQ(sim->log(), (std::vector<std::string>{"wake", "G2", "G7"}));
}

TEST_F(Link, ReplyWithoutItsLastCharacterStillGivesTheImage)
{
    const SimMemory img = known_image();
    SimRadioOptions opt;
    // All 4096 digits arrive and only the character after them is missing. The read waits one
    // time-out for it, then accepts the image without reporting a failure.
    opt.reply_stop_after = 4096;
    start(opt, &img);
    uint8_t buf[IMAGE] = {};
    const int64_t t0 = now();
    EXPECT_EQ(radio_read_image(buf, IMAGE, 0, RADIO_TYPE), IMAGE);
    EXPECT_GE(now() - t0, 2000) << "one time-out for the missing character";
    EXPECT_EQ(0, std::memcmp(buf, img.data(), IMAGE));
    EXPECT_EQ(stages(), "");
}

TEST_F(Link, ReplyStoppingPartWayFailsTheRead)
{
    SimRadioOptions opt;
    // An odd count, so the reply ends halfway through a byte as well as partway through a block.
    opt.reply_stop_after = 1001;
    start(opt);
    uint8_t buf[IMAGE] = {};
    EXPECT_EQ(radio_read_personality(buf, IMAGE, RADIO_TYPE, 0), RADIO_NO_ANSWER);
    EXPECT_EQ(stages(), "handshake\nreading\nread failed: no answer in time\n");
    EXPECT_EQ(reports.read, 31);  // 1001 characters: 500 bytes, 31 whole blocks
}

// A digit every 1.8 s keeps within the per-character time-out; the stage's own
// deadline, twice the reply's wire time plus one time-out, ends the read.
TEST_F(Link, TricklingReplyFailsAtTheStageDeadline)
{
    SimRadioOptions opt;
    opt.reply_gap_ms = 1800;
    start(opt);
    uint8_t buf[IMAGE] = {};
    const int64_t t0 = now();
    EXPECT_EQ(radio_read_image(buf, IMAGE, 0, RADIO_TYPE), RADIO_NO_ANSWER);
    const int64_t took = now() - t0;
    // 2 * 4097 * 11 * 1000 / 4800 is 18777 in whole numbers, and 2000 more makes 20777 ms; the
    // upper bound leaves 223 ms over that. Without the stage's deadline, 4097 characters at 1.8 s
    // each would take over two hours.
    EXPECT_GE(took, 2 * 4097 * 11 * 1000 / 4800 + 2000);
    EXPECT_LT(took, 21000);
    EXPECT_EQ(stages(), "read failed: no answer in time\n");
}

TEST_F(Link, BytesDroppedOnAFullRingFailTheRead)
{
    SimRadioOptions opt;
    opt.silent = true;
    start(opt);
    // One byte more than the ring's size, so at least one is dropped. '0' is a valid digit, so the
    // failure comes from the loss and not from a bad character. The silent radio adds nothing of
    // its own.
    const std::string flood(RECEIVE_RING_SIZE + 1, '0');
    serial_receive(0, reinterpret_cast<const uint8_t *>(flood.data()), flood.size());
    uint8_t buf[IMAGE];
    EXPECT_EQ(radio_read_image(buf, IMAGE, 0, RADIO_TYPE), RADIO_NO_ANSWER);
    EXPECT_EQ(stages(), "read failed: bytes were dropped on a full receive ring\n");
}

struct VerifyCase {
    const char *name;
    SimRadioOptions opt;
    int16_t want;
};

// A difference must fail the verify whether it lies in the radio's memory or only in the reply, up
// to the last byte, 2047. Lower-case digits fail too, though their values are the same.
TEST_F(Link, VerifyComparesEveryByte)
{
    SimRadioOptions checksum_byte, reply_byte, lower;
    checksum_byte.flip_memory_at = 2047;
    reply_byte.flip_reply_at = 5;
    lower.lower_case_reply = true;
    const VerifyCase cases[] = {
        {"radio holds the image", {}, 1},
        {"last memory byte differs", checksum_byte, 0},
        {"one reply byte differs", reply_byte, 0},
        {"lower-case reply", lower, 0},
    };
    for (const VerifyCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        start(c.opt);
        ASSERT_EQ(write_known(), 1);
        const SimMemory img = known_image();
        uint8_t back[IMAGE];
        EXPECT_EQ(radio_verify_image(img.data(), back, IMAGE, 0, RADIO_TYPE), c.want);
        EXPECT_EQ(send_string("G9", 0), 2);
        ASSERT_TRUE(sim->wait_stopped(2000));
        EXPECT_EQ(sim->log().back(), "G9");
        EXPECT_EQ(stages(), "handshake\nwriting\n") << "the verify reads without a notice";
        // All 128 blocks are counted in the failing cases too: a mismatch doesn't cut the read
        // short.
        EXPECT_EQ(reports.read, 128);
    }
}

struct DropCase {
    const char *name;
    SimRadioOptions opt;
    const char *stage;  // reported by the failing step
    int written;        // the write: 1 done, 0 failed, -1 either (the blocks may all be in the line's buffer)
};

// On the host's clock: a lost line must end a stage in real time too.
TEST_F(Link, DroppedLineEndsEveryStageAtOnce)
{
    SimRadioOptions wake, id, blocks, reply;
    wake.close_on_wake = true;
    id.close_on_identify = true;
    blocks.close_after_blocks = 5;
    reply.reply_close_after = 999;
    const DropCase cases[] = {
        {"at the wake byte", wake, "no handshake", 0},
        {"at the identification", id, nullptr, 0},
        {"after five blocks", blocks, nullptr, -1},
        {"during the read-back", reply, "read failed: the line is lost", 1},
    };
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        start(c.opt, nullptr, false);
        const int64_t t0 = clock_now_milliseconds();
        const int16_t wrote = write_known();
        const SimMemory img = known_image();
        uint8_t back[IMAGE];
        // A failed write skips the verify and counts as 0, so the check below holds whichever step
        // the drop stopped.
        const int16_t verified = wrote > 0 ? radio_verify_image(img.data(), back, IMAGE, 0, RADIO_TYPE) : 0;
        EXPECT_EQ(send_string("G9", 0), 0);
        const int64_t took = clock_now_milliseconds() - t0;
        EXPECT_LT(took, 350) << "waited out a time-out (the shortest is 400 ms)";
        EXPECT_EQ(verified, 0);
        if (c.written >= 0) {
            EXPECT_EQ(wrote > 0, c.written == 1);
        }
        // The loss is still on record after the failed steps, and is read before the port is
        // closed.
        EXPECT_EQ(serial_line_lost(0), 1);
        EXPECT_EQ(close_comm_port(1), 1) << "a hung-up device is not a restore failure";
        if (c.stage) {
            EXPECT_NE(stages().find(c.stage), std::string::npos) << stages();
        }
        EXPECT_EQ(stages().find("restore failed"), std::string::npos) << stages();
    }
}

TEST_F(Link, SecondProgramOnTheSamePortIsRefused)
{
    start({});
    // A second port number on the same device, which the first port already holds open.
    setenv("RADKIT_COM2", sim->slave_path().c_str(), 1);
    EXPECT_EQ(open_comm_port(2), 0);
    EXPECT_EQ(stages(), "port failed: " + sim->slave_path() + ": in use by another program\n");
    EXPECT_EQ(serial_installed(1), 0);
    // The refused port sends nothing and fails at once.
    EXPECT_EQ(radio_write_personality(known_image().data(), IMAGE, RADIO_TYPE, 1), RADIO_NO_ANSWER);
    EXPECT_EQ(close_comm_port(2), 0);
    // Still empty after the write tried on the refused port, so not even a wake byte reached the
    // radio.
    EXPECT_TRUE(sim->log().empty());
    // The first program still has the radio.
    EXPECT_EQ(radio_handshake(0, RADIO_TYPE), 1);
}

TEST_F(Link, MissingDeviceIsAPortThatIsNotThere)
{
    setenv("RADKIT_COM2", "/dev/radkit-no-such-port", 1);
    // No start() here, since no radio is needed, so the test must begin watching itself;
    // TearDown() ends it.
    watch_link();
    EXPECT_EQ(open_comm_port(2), 0);
    EXPECT_EQ(stages(), "port failed: /dev/radkit-no-such-port: No such file or directory\n");
}

// These devices exist and can be opened, so the refusal must come from a check of their kind, with
// its own reason.
TEST(LinkPort, DeviceThatIsNoTerminalIsRefused)
{
    const char *const devices[] = {"/dev/null", "/dev/zero"};
    for (const char *device : devices) {
        SCOPED_TRACE(device);
        setenv("RADKIT_COM2", device, 1);
        watch_link();
        EXPECT_EQ(open_comm_port(2), 0);
        EXPECT_EQ(reports.stages, std::string("port failed: ") + device + ": not a serial device\n");
        EXPECT_EQ(serial_installed(1), 0);
        // There is no fixture here to remove the observer afterwards.
        radio_link_observer = nullptr;
    }
}

// At the real line rate the per-character time-outs must never fire.
TEST_F(Link, ReadsThroughAPacedLine)
{
    const SimMemory img = known_image();
    SimRadioOptions opt;
    opt.paced = true;
    // On the host's clock, so the time-outs are measured against characters that really arrive at
    // the line's pace.
    start(opt, &img, false);
    uint8_t buf[IMAGE] = {};
    EXPECT_EQ(radio_read_personality(buf, IMAGE, RADIO_TYPE, 0), IMAGE);
    EXPECT_EQ(0, std::memcmp(buf, img.data(), IMAGE));
    EXPECT_EQ(radio_software_version, 0x12);
}

}  // namespace

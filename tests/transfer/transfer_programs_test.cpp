// radwrite and radread end to end: each program runs as its own process in a
// real terminal (tmux), or detached as from a script, against the simulated
// radio on a pseudo-terminal; statuses, messages, the radio's memory and the
// files afterwards.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/old_personality.h"
#include "core/records.h"
#include "platform/clock.h"
#include "tests/support/tmux_session.h"
#include "tests/transfer/written_personality.h"
#include "tools/support/program_run.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/sim_radio.h"
#include "transfer/image_builder.h"
#include "transfer/radio_image.h"

namespace {

using program_run::Env;
using program_run::ProgramDir;
using program_run::Result;

constexpr int RUN_MS = 30000;  // a whole run, pauses and time-outs included
// Marks a box that waits for a key, as opposed to a notice that the program shows and passes.
constexpr const char *PRESS_ENTER = "Press enter to continue.";

Personality worked() { return samples::worked_personality(); }

// A test bench: a program directory, a simulated radio and a terminal.
class Bench {
public:
    explicit Bench(const SimRadioOptions &opt = {}, const SimMemory *memory = nullptr)
        : radio(opt, memory), pace_writes(opt.paced)
    {}

    // The radio's device for COM1 (COM2 when com2), the other port missing; the
    // program's writes keep the line's pace only when pace_writes.
    Env ports(bool com2 = false) const
    {
        // Nothing creates this name, so a program that picks the wrong port fails to open it
        // instead of reaching the radio by chance.
        const std::string missing = dir.path("no-such-port");
        Env env = program_run::sanitizer_env();
        env.push_back({"RADKIT_SERIAL_PACE", pace_writes ? "1" : "0"});
        env.push_back({"RADKIT_COM1", com2 ? missing : radio.slave_path()});
        env.push_back({"RADKIT_COM2", com2 ? radio.slave_path() : missing});
        return env;
    }

    // Starts dir/program FILE in the terminal; its status goes to a file.
    bool start(const std::string &program, const std::string &file, const Env &env)
    {
        // A status left by an earlier run in this directory would otherwise be read as the new
        // one.
        std::remove(dir.path(".status").c_str());
        // The shell writes $? once the program has ended, and into the program directory because
        // of the cd. Directory and file name are quoted, as either may hold characters that the
        // shell would interpret.
        return tmux.start("cd " + TmuxSession::quote(dir.dir) + " && ./" + program + " " + TmuxSession::quote(file) +
                              "; echo $? > .status",
                          env);
    }
    bool start(const std::string &program, const std::string &file) { return start(program, file, ports()); }

    // Waits for each error box in turn and answers it with Enter.
    ::testing::AssertionResult press_enter_on(const std::vector<std::string> &texts)
    {
        for (const std::string &text : texts) {
            // Both the text and the prompt must be on the screen before Enter is sent, so the key
            // does not arrive while the box is still being drawn.
            if (!tmux.wait_until(
                    [&](const std::string &s) {
                        return s.find(text) != std::string::npos && s.find(PRESS_ENTER) != std::string::npos;
                    },
                    RUN_MS))
                return ::testing::AssertionFailure() << "no box \"" << text << "\"; screen:\n" << tmux.last_screen();
            tmux.send_keys({"Enter"});
            // Waiting for the text to go keeps one box from being counted twice when the list
            // names the same text again.
            if (!tmux.wait_for_absent(text, RUN_MS))
                return ::testing::AssertionFailure() << "\"" << text << "\" stayed after Enter:\n"
                                                     << tmux.last_screen();
        }
        return ::testing::AssertionSuccess();
    }

    // The program's exit status, or -1 when it has not ended within timeout_ms.
    int exit_status(int timeout_ms = RUN_MS)
    {
        const int64_t deadline = clock_now_milliseconds() + timeout_ms;
        for (;;) {
            const std::vector<uint8_t> text = dir.read(".status");
            // The shell creates the file empty before echo fills it, so the final newline is the
            // sign that the number is complete: "4\n" gives 4.
            if (!text.empty() && text.back() == '\n') return std::atoi(std::string(text.begin(), text.end()).c_str());
            // -1 cannot be mistaken for a result, since the shell reports statuses from 0 to 255.
            // Tests also use it with a short limit to show that a program is still waiting.
            if (clock_now_milliseconds() >= deadline) return -1;
            clock_sleep_milliseconds(20);
        }
    }

    std::vector<std::string> commands() const { return radio.log(); }
    bool radio_untouched() const { return radio.log().empty(); }

    // Members are destroyed in reverse order: the terminal first, then the directory, and the
    // radio last, after whatever was using its device.
    SimRadio radio;
    bool pace_writes;
    ProgramDir dir;
    TmuxSession tmux;
};

class TransferPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running; this covers the detached tests of this
        // fixture as well.
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(TransferPrograms, WriteThenReadRoundTrip)
{
    const Personality p = worked();
    const RadioImage img = image_of(p);
    // Declared outside the block because the second bench's radio starts from the memory that the
    // first one was given.
    SimMemory programmed{};
    {
        Bench b;
        ASSERT_TRUE(b.radio.ok()) << b.radio.why();
        b.dir.write("SHOP.RVL", p);
        ASSERT_TRUE(b.start("radwrite", "SHOP.RVL"));
        EXPECT_TRUE(b.tmux.wait_for_text("Verifying.", RUN_MS)) << b.tmux.last_screen();
        EXPECT_EQ(b.exit_status(), 0) << b.tmux.capture();
        // The program's end does not mean that the radio has handled the last command, so the test
        // waits for the stop before copying the memory.
        ASSERT_TRUE(b.radio.wait_stopped(RUN_MS));
        programmed = b.radio.memory();
        EXPECT_EQ(0, std::memcmp(programmed.data(), img.bytes, RADIO_IMAGE_SIZE));
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(stamped(p)));

        const std::vector<std::string> log = b.commands();
        // The wake, G2, 128 blocks, G7 for the read-back and G9 at the end: 132 entries, the last
        // two at 130 and 131.
        ASSERT_EQ(log.size(), 2u + 128u + 2u);
        EXPECT_EQ(log[0], "wake");
        EXPECT_EQ(log[1], "G2");
        for (int k = 0; k < 128; ++k) {
            char head[16];
            std::snprintf(head, sizeof head, "G110%04X", 16 * k);
            EXPECT_EQ(log[2 + k].substr(0, 8), head);
            // Eight characters of head and 32 digits for the 16 data bytes.
            EXPECT_EQ(log[2 + k].size(), 40u);
        }
        EXPECT_EQ(log[130], "G7");
        EXPECT_EQ(log[131], "G9");
    }

    // A fresh directory, so NEW.RVL does not exist and no overwrite question comes up.
    Bench b({}, &programmed);
    ASSERT_TRUE(b.start("radread", "NEW.RVL"));
    EXPECT_TRUE(b.tmux.wait_for_text("Verify passed", RUN_MS)) << b.tmux.last_screen();
    EXPECT_EQ(b.exit_status(), 0) << b.tmux.capture();
    EXPECT_EQ(b.commands(), (std::vector<std::string>{"wake", "G2", "G7", "G9"}));
    const std::vector<uint8_t> file = b.dir.read("NEW.RVL");
    ASSERT_EQ(file.size(), size_t(PERSONALITY_SIZE));
    Personality back;
    std::memcpy(&back, file.data(), sizeof back);
    // The version is the one the radio identified itself with, and the programming date and first
    // user text are expected to be empty. Everything the radio does hold is compared further down
    // by building the image again from the saved file.
    EXPECT_EQ(back.software_version, 0x12);
    EXPECT_EQ(back.last_programmed[0], 0);
    EXPECT_EQ(back.user_text[0][0], 0);
    const RadioImage again = image_of(back);
    EXPECT_EQ(0, std::memcmp(again.bytes, img.bytes, RADIO_IMAGE_SIZE));
}

TEST_F(TransferPrograms, OldLayoutFileIsWrittenAndConverted)
{
    const Personality p = worked();
    const std::vector<uint8_t> old = samples::old_file_of(p);
    OldPersonality old_rec;
    // Copied into a record instead of cast, since the vector holds plain bytes.
    std::memcpy(&old_rec, old.data(), sizeof old_rec);
    Personality converted;
    convert_old_record(old_rec, converted);

    Bench b;
    b.dir.write("OLD.RVL", old.data(), old.size());
    ASSERT_TRUE(b.start("radwrite", "OLD.RVL"));
    EXPECT_EQ(b.exit_status(), 0) << b.tmux.capture();
    ASSERT_TRUE(b.radio.wait_stopped(RUN_MS));
    const RadioImage img = image_of(converted);
    EXPECT_EQ(0, std::memcmp(b.radio.memory().data(), img.bytes, RADIO_IMAGE_SIZE));
    // The writer saves the file in the new layout with its stamp, so the old layout is gone after
    // one successful run.
    EXPECT_EQ(b.dir.read("OLD.RVL"), bytes_of(stamped(converted)));
}

// Runs the writer on the worked file against a faulty radio: the boxes answered
// in order, the exit status, and whether the file was stamped.
struct WriteFault {
    const char *name;
    SimRadioOptions radio;
    std::vector<std::string> boxes;  // error boxes, each answered with Enter
    const char *notice;              // a box that does not wait, seen before the end
    int status;
    bool stamped;
    bool ends_with_g9;  // "G9" goes out in every run that opened the port, while the line is up
};

// Lets a table row change one option in place. The lambdas capture nothing, which is what allows
// them to be passed as plain function pointers.
SimRadioOptions with(void (*set)(SimRadioOptions &))
{
    SimRadioOptions o;
    set(o);
    return o;
}

// Every fault of the radio runs in-process on the fake clock (transfer_flow_test);
// here one whose box waits for Enter in a real terminal and the run goes on.
TEST_F(TransferPrograms, WriterFaults)
{
    // 1000 characters are 500 of the 2048 bytes. The stamp is expected although the run ends with
    // 4, because the file is stamped after the blocks are written and before the read-back starts.
    const WriteFault faults[] = {
        {"read-back stops part way",
         with([](SimRadioOptions &o) { o.reply_stop_after = 1000; }),
         {"Read failed. Check Connection."},
         nullptr,
         4,
         true,
         true},
    };
    const Personality p = worked();
    for (const WriteFault &f : faults) {
        SCOPED_TRACE(f.name);
        Bench b(f.radio);
        b.dir.write("SHOP.RVL", p);
        ASSERT_TRUE(b.start("radwrite", "SHOP.RVL"));
        // Looked for before the boxes are answered, as a notice does not wait and may be gone
        // afterwards.
        if (f.notice) {
            EXPECT_TRUE(b.tmux.wait_for_text(f.notice, RUN_MS)) << b.tmux.last_screen();
        }
        EXPECT_TRUE(b.press_enter_on(f.boxes));
        EXPECT_EQ(b.exit_status(), f.status) << b.tmux.capture();
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(f.stamped ? stamped(p) : p));
        const std::vector<std::string> log = b.commands();
        EXPECT_EQ(!log.empty() && log.back() == "G9", f.ends_with_g9);
    }
}

TEST_F(TransferPrograms, WriterRefusesUnusableFilesWithoutTouchingThePort)
{
    struct Case {
        const char *name;
        std::vector<uint8_t> content;  // empty: no file
        const char *box;
    };
    const Personality p = worked();
    // One byte past a whole record: 25116 + 1 = 25117. The size has to match exactly, not just be
    // large enough.
    std::vector<uint8_t> long_file = bytes_of(p);
    long_file.push_back(0);
    Personality bad = p;
    bad.dtmf_digit_length = 0;  // a value the image cannot carry
    const Case cases[] = {
        {"missing file", {}, "Invalid file name."},
        {"25117 bytes", long_file, "Incorrect file type."},
        {"one byte", std::vector<uint8_t>(1, 0), "Incorrect file type."},
        {"refused by the image build", bytes_of(bad), "Value out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        if (!c.content.empty()) b.dir.write("SHOP.RVL", c.content.data(), c.content.size());
        ASSERT_TRUE(b.start("radwrite", "SHOP.RVL"));
        EXPECT_TRUE(b.press_enter_on({c.box}));
        EXPECT_EQ(b.exit_status(), 3) << b.tmux.capture();
        EXPECT_TRUE(b.radio_untouched());
        // A refused file must keep its bytes; the missing-file case has nothing to compare.
        if (!c.content.empty()) {
            EXPECT_EQ(b.dir.read("SHOP.RVL"), c.content);
        }
    }
}

TEST_F(TransferPrograms, PortThatCannotBeOpenedStopsBothPrograms)
{
    const Personality p = worked();
    for (const char *program : {"radwrite", "radread"}) {
        SCOPED_TRACE(program);
        Bench b;
        b.dir.write("SHOP.RVL", p);
        b.dir.write_setup('2');  // COM2 has no device here
        // radread is given a file that exists, yet the port box is the one answered, so the port
        // has to be opened before the overwrite question is asked.
        ASSERT_TRUE(b.start(program, "SHOP.RVL"));
        EXPECT_TRUE(b.press_enter_on({"Failed to initialize Comm Port."}));
        EXPECT_EQ(b.exit_status(), 3) << b.tmux.capture();
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(p));
        EXPECT_TRUE(b.radio_untouched());
    }
}

TEST_F(TransferPrograms, SetupFileChoosesThePort)
{
    const Personality p = worked();
    {
        SCOPED_TRACE("COM2 in the setup file");
        Bench b;
        b.dir.write("SHOP.RVL", p);
        b.dir.write_setup('2');
        // The radio is on COM2 and COM1 leads nowhere, so status 0 is possible only if the setup
        // file's choice was followed.
        ASSERT_TRUE(b.start("radwrite", "SHOP.RVL", b.ports(true)));
        EXPECT_EQ(b.exit_status(), 0) << b.tmux.capture();
        EXPECT_FALSE(b.radio_untouched());
    }
    {
        SCOPED_TRACE("no setup file: COM1");
        Bench b;
        b.dir.write("SHOP.RVL", p);
        // A missing setup file is not fatal: the box is answered, COM1 is taken, and the run goes
        // on to write and stamp.
        std::remove(b.dir.path("T4471.OVR").c_str());
        ASSERT_TRUE(b.start("radwrite", "SHOP.RVL"));
        EXPECT_TRUE(b.press_enter_on({"Cannot open setup file."}));
        EXPECT_EQ(b.exit_status(), 0) << b.tmux.capture();
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(stamped(p)));
    }
}

// A fault of the radio that ends a read with a box waiting for a key.
struct ReadFault {
    const char *name;
    SimRadioOptions radio;
    bool broken_image;  // the radio holds an image of a broken structure under a good checksum
    const char *box;
    int status;
    bool sends_end;  // "G9" only after a good checksum
};
void PrintTo(const ReadFault &f, std::ostream *os) { *os << f.name; }

const ReadFault READ_FAULTS[] = {
    {"ReplyStopsPartWay", with([](SimRadioOptions &o) { o.reply_stop_after = 2000; }), false,
     "Read failed. Check Connection.", 3, false},
    {"ChecksumFailure", with([](SimRadioOptions &o) { o.flip_reply_at = 100; }), false, "Checksum failed", 4, false},
    {"StructureBrokenUnderAGoodChecksum", {}, true, "Radio image is not valid.", 4, true},
};

class ReaderFaults : public TransferPrograms, public ::testing::WithParamInterface<ReadFault> {};

// Every fault of the radio runs in-process on the fake clock (transfer_flow_test);
// here each box that ends a read waits for a key in a real terminal, and nothing is saved.
TEST_P(ReaderFaults, BoxWaitsForAKeyAndNothingIsSaved)
{
    const ReadFault &f = GetParam();
    const SimMemory memory = f.broken_image ? memory_with_ten_groups(worked()) : memory_of(image_of(worked()));
    Bench b(f.radio, &memory);
    ASSERT_TRUE(b.start("radread", "NEW.RVL"));
    ASSERT_TRUE(b.tmux.wait_for_text(f.box, RUN_MS)) << b.tmux.last_screen();
    EXPECT_EQ(b.exit_status(300), -1) << "the box must wait for a key";
    EXPECT_TRUE(b.press_enter_on({f.box}));
    EXPECT_EQ(b.exit_status(), f.status) << b.tmux.capture();
    EXPECT_FALSE(b.dir.exists("NEW.RVL"));
    const std::vector<std::string> log = b.commands();
    EXPECT_EQ(!log.empty() && log.back() == "G9", f.sends_end);
}

INSTANTIATE_TEST_SUITE_P(Radio, ReaderFaults, ::testing::ValuesIn(READ_FAULTS),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransferPrograms, ReaderAsksBeforeOverwriting)
{
    const SimMemory memory = memory_of(image_of(worked()));
    // A full-sized record of one repeated byte, so both a partial and a complete overwrite would
    // be noticed.
    std::vector<uint8_t> existing(PERSONALITY_SIZE, 0x5A);
    {
        SCOPED_TRACE("x, then n");
        Bench b({}, &memory);
        b.dir.write("NEW.RVL", existing.data(), existing.size());
        ASSERT_TRUE(b.start("radread", "NEW.RVL"));
        ASSERT_TRUE(b.tmux.wait_for_text("File exists. Press 'Y' to overwrite, 'N' to quit.", RUN_MS));
        b.tmux.send_keys({"x"});
        // An unrelated key must neither answer nor cancel: the program keeps running with the
        // question on the screen.
        EXPECT_EQ(b.exit_status(300), -1);
        EXPECT_TRUE(b.tmux.wait_for_text("File exists.", 100));
        b.tmux.send_keys({"n"});
        EXPECT_EQ(b.exit_status(), 3) << b.tmux.capture();
        EXPECT_EQ(b.dir.read("NEW.RVL"), existing);
        // The question comes before the first byte to the radio, so a refusal leaves it
        // undisturbed.
        EXPECT_TRUE(b.radio_untouched());
    }
    {
        SCOPED_TRACE("Y");
        Bench b({}, &memory);
        b.dir.write("NEW.RVL", existing.data(), existing.size());
        ASSERT_TRUE(b.start("radread", "NEW.RVL"));
        ASSERT_TRUE(b.tmux.wait_for_text("File exists.", RUN_MS));
        b.tmux.send_keys({"Y"});
        EXPECT_EQ(b.exit_status(), 0) << b.tmux.capture();
        const std::vector<uint8_t> file = b.dir.read("NEW.RVL");
        ASSERT_EQ(file.size(), size_t(PERSONALITY_SIZE));
        // The existing file was 0x5A throughout, so a matching image proves that the new record
        // replaced it.
        Personality back;
        std::memcpy(&back, file.data(), sizeof back);
        EXPECT_EQ(0, std::memcmp(image_of(back).bytes, memory.data(), RADIO_IMAGE_SIZE));
    }
}

// Without a terminal the messages go to standard error, questions take the safe answer.
TEST_F(TransferPrograms, WithoutATerminal)
{
    const Personality p = worked();
    {
        SCOPED_TRACE("no argument");
        ProgramDir d;
        for (const char *program : {"radwrite", "radread"}) {
            Result r = program_run::run_detached(d, program, {}, {});
            EXPECT_EQ(r.status, 3);
            // The complaint goes to standard error, while the two bells go to standard output.
            EXPECT_EQ(r.out, "\a\a");
            EXPECT_NE(
                r.err.find(std::string(program) == "radwrite" ? "Must specify filename" : "Must specify a filename"),
                std::string::npos);
        }
    }
    {
        SCOPED_TRACE("write and verify");
        Bench b;
        b.dir.write("SHOP.RVL", p);
        Result r = program_run::run_detached(b.dir, "radwrite", {"SHOP.RVL"}, b.ports());
        EXPECT_EQ(r.status, 0) << r.err;
        // Compares the complete text, so an extra message or another order of the three stages
        // fails as well.
        EXPECT_EQ(r.err, "Beginning radio handshake sequence.\nWriting radio personality.\nVerifying.\n");
    }
    {
        SCOPED_TRACE("an existing file is not overwritten");
        Bench b;
        b.dir.write("SHOP.RVL", p);
        // No input is given, so the question has to be settled as a "no", which ends the run with
        // 3 and keeps the file.
        Result r = program_run::run_detached(b.dir, "radread", {"SHOP.RVL"}, b.ports());
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "File exists. Press 'Y' to overwrite, 'N' to quit.\n");
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(p));
        EXPECT_TRUE(b.radio_untouched());
    }
}

// A target the reader could never save is refused before the port is opened,
// whatever the answer to the overwrite question would be.
TEST_F(TransferPrograms, ReaderRefusesUnsavableTargetsBeforeThePort)
{
    struct Case {
        const char *name;
        std::string target;
    };
    ProgramDir d;
    std::filesystem::create_directory(d.path("SUB.RVL"));
    // Opening a FIFO for writing blocks until something reads it, so the reader has to recognise
    // the type first or the run would hang.
    ASSERT_EQ(mkfifo(d.path("PIPE.RVL").c_str(), 0600), 0);
    // The two links point at each other, so resolving either name ends in an error instead of a
    // file.
    std::filesystem::create_symlink("LOOP2.RVL", d.path("LOOP1.RVL"));
    std::filesystem::create_symlink("LOOP1.RVL", d.path("LOOP2.RVL"));
    const Case cases[] = {
        {"directory", "SUB.RVL"},   {"FIFO", "PIPE.RVL"}, {"device", "/dev/null"},
        {"link loop", "LOOP1.RVL"}, {"empty name", ""},   {"missing directory", "NODIR/NEW.RVL"},
    };
    SimRadio radio;
    Env env = {{"RADKIT_COM1", radio.slave_path()}};
    program_run::RunOptions opt;
    // Were the overwrite question asked, it would be answered with yes; the refusal therefore
    // cannot come from a "no".
    opt.input = "y";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Result r = program_run::run_detached(d, "radread", {c.target}, env, opt);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "Invalid file name.\n");
        EXPECT_TRUE(radio.log().empty());
    }
    // The reader must not create the missing directory on the way to refusing it.
    EXPECT_FALSE(d.exists("NODIR"));
}

// A program directory far longer than 1024 characters still gives the setup file
// beside the programs; a path longer than the system takes is said to be so.
TEST_F(TransferPrograms, LongPaths)
{
    std::string below;
    for (char c : {'a', 'b', 'c', 'd', 'e', 'f'}) below += std::string(200, c) + "/";
    SimRadio radio;
    ProgramDir d(below);
    d.write("SHOP.RVL", worked());
    d.write_setup('2');
    const Env com2 = {
        {"RADKIT_COM1", d.path("no-such-port")}, {"RADKIT_COM2", radio.slave_path()}, {"RADKIT_SERIAL_PACE", "0"}};
    Result r = program_run::run_detached(d, "radwrite", {"SHOP.RVL"}, com2);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("setup"), std::string::npos) << r.err;

    for (const char *program : {"radwrite", "radread"}) {
        SCOPED_TRACE(program);
        r = program_run::run_detached(d, program, {std::string(300, 'n') + ".RVL"}, com2);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "Invalid file name.\nThe path is too long for the system.\n");
    }
}

// Started with standard error closed (2>&-), the writer's messages must not go
// down the line: the port is not the descriptor they are written to.
TEST_F(TransferPrograms, ClosedStandardErrorIsNotThePort)
{
    const Personality p = worked();
    Bench b;
    b.dir.write("SHOP.RVL", p);
    program_run::RunOptions opt;
    // open() returns the lowest free descriptor. With 2 closed, the serial device could receive
    // that number, and text meant for standard error would then go to the radio.
    opt.closed = {2};
    Result r = program_run::run_detached(b.dir, "radwrite", {"SHOP.RVL"}, b.ports(), opt);
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(b.radio.wait_stopped(RUN_MS));
    const std::vector<std::string> log = b.commands();
    // The simulated radio's log marks bytes that begin no command with a leading '?'.
    const size_t stray =
        size_t(std::count_if(log.begin(), log.end(), [](const std::string &c) { return c[0] == '?'; }));
    EXPECT_EQ(stray, 0u) << "bytes that begin no command";
    // The same 132 entries as an ordinary write: wake, G2, 128 blocks, G7 and G9.
    EXPECT_EQ(log.size(), 2u + 128u + 2u);
    EXPECT_EQ(b.radio.memory(), memory_of(image_of(p)));
}

// Files the program may not change, run (when the tests run as root) as a user
// who owns none of them; the radio's device is opened to that user.
class Unprivileged {
public:
    explicit Unprivileged(Bench &b) : b_(b)
    {
        // The simulated device was created by the test's own user. When that is root, the less
        // privileged user could not open it without the wider mode.
        if (geteuid() == 0) chmod(b.radio.slave_path().c_str(), 0666);
    }
    // Gives the directory back its write permission so that its contents can be removed. The
    // object has to be declared after its Bench, as it then is destroyed while the directory still
    // exists.
    ~Unprivileged() { chmod(b_.dir.dir.c_str(), 0755); }
    // The personality file belongs to the user running the program.
    void own(const std::string &name) const
    {
        if (geteuid() == 0 && chown(b_.dir.path(name).c_str(), program_run::NOBODY, program_run::NOBODY) != 0)
            ADD_FAILURE() << "chown " << name;
    }
    void directory_mode(mode_t mode) const { chmod(b_.dir.dir.c_str(), mode); }
    Result run(const std::string &program, const std::string &file, bool com2 = false) const
    {
        program_run::RunOptions opt;
        // Root is not held back by file modes, so the cases below would prove nothing if the
        // program ran as root.
        opt.unprivileged = true;
        return program_run::run_detached(b_.dir, program, {file}, b_.ports(com2), opt);
    }

private:
    Bench &b_;
};

TEST_F(TransferPrograms, ReadOnlyAndUnwritableFiles)
{
    const Personality p = worked();
    const SimMemory memory = memory_of(image_of(p));
    {
        SCOPED_TRACE("read-only personality file");
        Bench b;
        Unprivileged u(b);
        b.dir.write("SHOP.RVL", p);
        chmod(b.dir.path("SHOP.RVL").c_str(), 0444);
        // The file could be read, but the writer has to be able to stamp it, so it is refused
        // before anything goes to the radio.
        Result r = u.run("radwrite", "SHOP.RVL");
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "Invalid file name.\n");
        EXPECT_TRUE(b.radio_untouched());
    }
    {
        SCOPED_TRACE("read-only setup file still gives its port");
        Bench b({}, &memory);
        Unprivileged u(b);
        b.dir.write_setup('2');
        chmod(b.dir.path("T4471.OVR").c_str(), 0444);
        // The reader has to create NEW.RVL as a user who does not own the directory.
        u.directory_mode(0777);
        Result r = u.run("radread", "NEW.RVL", true);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("setup"), std::string::npos) << r.err;
        EXPECT_TRUE(b.dir.exists("NEW.RVL"));
    }
    {
        SCOPED_TRACE("reader: the new file cannot be saved");
        Bench b({}, &memory);
        Unprivileged u(b);
        // Nothing can be created in the directory, and this shows up at the save, after the radio
        // has been read: hence 4 and not 3.
        u.directory_mode(0555);
        Result r = u.run("radread", "NEW.RVL");
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_NE(r.err.find("Could not save file."), std::string::npos) << r.err;
        EXPECT_FALSE(b.dir.exists("NEW.RVL"));
    }
}

// Names in dir other than the programs', the setup file's and the run's own.
std::vector<std::string> stray_files(const ProgramDir &d, const std::string &kept)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(d.dir)) {
        const std::string name = entry.path().filename().string();
        if (name != kept && name != "radwrite" && name != "radread" && name != "T4471.OVR" && name != "HELP" &&
            name[0] != '.')
            names.push_back(name);
        // Names with a leading dot, such as .status, are passed over as the run's own, but one
        // that also contains ".RVL" is taken for a leftover temporary copy of a personality file
        // and listed.
        if (name[0] == '.' && name.find(".RVL") != std::string::npos) names.push_back(name);
    }
    return names;
}

// A save that fails part way (a full disk; here a file size limit) reports it and
// leaves the old file as it was, and no temporary file behind.
TEST_F(TransferPrograms, FailedSaveKeepsTheOldFile)
{
    const Personality p = worked();
    const SimMemory memory = memory_of(image_of(p));
    program_run::RunOptions opt;
    // Smaller than the 25116 bytes of a record, so a save starts and then fails part way through.
    opt.file_limit = 4096;
    {
        SCOPED_TRACE("writer: the stamp");
        Bench b;
        b.dir.write("SHOP.RVL", p);
        Result r = program_run::run_detached(b.dir, "radwrite", {"SHOP.RVL"}, b.ports(), opt);
        EXPECT_EQ(r.status, 0) << r.err;  // the radio was written and verified
        // The message stands before "Verifying.", so a failed stamp does not stop the read-back.
        EXPECT_NE(r.err.find("Could not update last date programmed.\nVerifying.\n"), std::string::npos) << r.err;
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(p));
        EXPECT_TRUE(stray_files(b.dir, "SHOP.RVL").empty());
        ASSERT_TRUE(b.radio.wait_stopped(RUN_MS));
        // The radio holds the full image although the file could not be updated.
        EXPECT_EQ(b.radio.memory(), memory);
    }
    {
        SCOPED_TRACE("reader: an existing file answered Y");
        Bench b({}, &memory);
        std::vector<uint8_t> existing(PERSONALITY_SIZE, 0x5A);
        b.dir.write("OLD.RVL", existing.data(), existing.size());
        // The options are shared with the case above, so the size limit still applies.
        opt.input = "y";
        Result r = program_run::run_detached(b.dir, "radread", {"OLD.RVL"}, b.ports(), opt);
        // The old file must survive even though overwriting was agreed to: the new contents may
        // not replace it until they are saved in full.
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_NE(r.err.find("Could not save file."), std::string::npos) << r.err;
        EXPECT_EQ(b.dir.read("OLD.RVL"), existing);
        EXPECT_TRUE(stray_files(b.dir, "OLD.RVL").empty());
    }
}

// -h and --help, and any other option, are answered before a port or a file is touched.
TEST_F(TransferPrograms, OptionsAreAnsweredBeforeAnythingIsTouched)
{
    struct Case {
        const char *program;
        std::vector<std::string> args;
        int status;
        bool help;  // the usage on standard output; else on standard error
    };
    const Case cases[] = {
        {"radwrite", {"--help"}, 0, true},
        {"radwrite", {"SHOP.RVL", "-h"}, 0, true},
        {"radread", {"--help"}, 0, true},  // no file named --help, no read
        {"radread", {"-h", "NEW.RVL"}, 0, true},
        {"radwrite", {"-x"}, 3, false},
        {"radread", {"--verbose", "NEW.RVL"}, 3, false},
        {"radread", {"-"}, 3, false},
    };
    const Personality p = worked();
    for (const Case &c : cases) {
        // Names the case by its first argument, which tells the rows of one program apart.
        SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
        Bench b;
        b.dir.write("SHOP.RVL", p);
        Result r = program_run::run_detached(b.dir, c.program, c.args, b.ports());
        EXPECT_EQ(r.status, c.status);
        const std::string &usage = c.help ? r.out : r.err;
        // rfind with position 0 matches at the very start or not at all, so the usage must be the
        // first thing printed.
        EXPECT_EQ(usage.rfind("Usage: " + std::string(c.program) + " FILE\n", 0), 0u) << usage;
        for (const char *part : {"Exit status: 0 ", ", 3 ", ", 4 ", "RADKIT_COM1", "RADKIT_COM2", "RADKIT_SERIAL_PACE"})
            EXPECT_NE(usage.find(part), std::string::npos) << part;
        // The other stream has to stay empty, so help asked for does not look like an error, nor
        // the reverse.
        EXPECT_EQ(c.help ? r.err : r.out, "");
        EXPECT_TRUE(b.radio_untouched());
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(p));
        EXPECT_TRUE(stray_files(b.dir, "SHOP.RVL").empty());
    }
}

// Starts dir/program FILE in a session of its own, stdio on /dev/null, with env
// over the inherited environment; its pid.
pid_t spawn_in(const ProgramDir &d, const std::string &program, const std::string &file, const Env &env)
{
    const pid_t pid = fork();
    // The parent returns here; the rest runs in the child, which ends in execl or _exit and does
    // not come back to the test.
    if (pid != 0) return pid;
    // A session of its own detaches the child from the test's terminal, so signals raised there do
    // not reach it and the one sent by kill() is the one it gets.
    setsid();
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    for (const auto &[name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process. 126 and 127 follow the shell's habit for a command that could not be run or found.
    if (chdir(d.dir.c_str()) != 0) _exit(126);
    const std::string path = d.path(program);
    execl(path.c_str(), path.c_str(), file.c_str(), static_cast<char *>(nullptr));
    _exit(127);
}

// SIGTERM, SIGINT or SIGHUP in the middle of the blocks: the device gets its own settings back.
TEST_F(TransferPrograms, SignalDuringATransferRestoresThePort)
{
    const Personality p = worked();
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        Bench b;
        // Set after construction because the simulated radio was made unpaced. A block of 40
        // characters at 11 bits and 4800 baud takes about 92 ms, so 128 need nearly 12 s and the
        // signal lands among them.
        b.pace_writes = true;  // the blocks take their time on the line
        b.dir.write("SHOP.RVL", p);
        // Opened before the program starts and kept until it has ended, so the three readings come
        // from the same descriptor. O_NOCTTY keeps the device from becoming the test's controlling
        // terminal.
        const int probe = open(b.radio.slave_path().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(probe, 0);
        termios before{};
        ASSERT_EQ(tcgetattr(probe, &before), 0);
        const pid_t pid = spawn_in(b.dir, "radwrite", "SHOP.RVL", b.ports());
        // The wake, G2 and five blocks: the transfer is under way and far from finished.
        ASSERT_TRUE(b.radio.wait_log(2 + 5, RUN_MS)) << "no blocks came";
        termios during{};
        ASSERT_EQ(tcgetattr(probe, &during), 0);
        // Shows that the program did change the device; otherwise finding the old settings
        // afterwards would prove nothing.
        EXPECT_EQ(cfgetospeed(&during), B4800);
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        // The program has to end by the signal itself, not by a normal exit, so that whoever
        // started it can see why it stopped.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        termios after{};
        ASSERT_EQ(tcgetattr(probe, &after), 0);
        EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        close(probe);
        // An interrupted write must leave the file without a stamp.
        EXPECT_EQ(b.dir.read("SHOP.RVL"), bytes_of(p));
    }
}

}  // namespace

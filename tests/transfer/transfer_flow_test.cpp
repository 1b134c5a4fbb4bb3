// The writer's and the reader's flows in the test's own process against the
// simulated radio, on a clock that never really sleeps: their pauses and the
// link's time-outs cost no real time. Statuses, messages, the file and the
// radio's memory afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/clock.h"
#include "tests/support/fake_clock.h"
#include "tests/transfer/link_clock.h"
#include "tests/transfer/written_personality.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/sim_radio.h"
#include "tools/support/temp_dir.h"
#include "transfer/image_builder.h"
#include "transfer/program_ops.h"
#include "transfer/reader.h"
#include "transfer/writer.h"

namespace {

SimRadioOptions with(void (*set)(SimRadioOptions &))
{
    SimRadioOptions o;
    set(o);
    return o;
}

// What a run of a flow left: its status, its messages (on standard error, as
// without a screen), its time on the fake clock, the radio's commands and memory.
struct FlowRun {
    int status = -1;
    std::string shown;
    int64_t took_ms = 0;
    std::vector<std::string> log;
    SimMemory memory{};
    std::string device;  // the radio's line
};

// Runs flow on path against a radio of opt holding memory, the radio on COM1.
FlowRun run_flow(int (*flow)(const char *), const std::string &path, const SimRadioOptions &opt,
                 const SimMemory *memory = nullptr)
{
    FlowRun run;
    FakeClock clock;
    SimRadio radio(opt, memory);
    if (!radio.ok()) {
        ADD_FAILURE() << radio.why();
        return run;
    }
    run.device = radio.slave_path();
    clock.set_settled(link_settled(radio, 0));
    setenv("RADKIT_COM1", radio.slave_path().c_str(), 1);
    unsetenv("RADKIT_SERIAL_PACE");  // paced, as by default: the blocks take their time
    radio_link_observer = transfer_show_link_stage;
    radio_software_version = 0;

    testing::internal::CaptureStderr();
    const int64_t t0 = clock.now_ms();
    run.status = flow(path.c_str());
    run.took_ms = clock.now_ms() - t0;
    run.shown = testing::internal::GetCapturedStderr();
    radio_link_observer = nullptr;
    radio.stop();
    run.log = radio.log();
    run.memory = radio.memory();
    return run;
}

// The messages of a run that no radio answered, after the handshake's.
std::string no_answer(const FlowRun &run)
{
    return "Error - Check Connections. Recycle power on radio.\n" + run.device + " (RADKIT_COM1)\n";
}

struct WriteFault {
    const char *name;
    SimRadioOptions radio;
    const char *messages;  // after "Cannot open setup file." (the test binary has none beside it)
    int status;
    bool stamped;
    bool ends_with_g9;  // "G9" goes out in every run that opened the port, while the line is up
    int64_t min_ms;     // time the run takes at the least, pauses and time-outs included
};

TEST(WriterFlow, FaultsOfTheRadio)
{
    const WriteFault faults[] = {
        {"healthy radio",
         {},
         "Beginning radio handshake sequence.\nWriting radio personality.\nVerifying.\n",
         0,
         true,
         true,
         3000},
        {"no answer", with([](SimRadioOptions &o) { o.silent = true; }), "", 3, false, true, 6000 + 2000},
        {"wrong wake reply", with([](SimRadioOptions &o) { o.wake_reply = 0x55; }), "", 3, false, true, 2000},
        {"byte changed in memory", with([](SimRadioOptions &o) { o.flip_memory_at = 700; }),
         "Beginning radio handshake sequence.\nWriting radio personality.\nVerifying.\nFailed verify.\n", 4, true, true,
         3000},
        {"read-back stops part way", with([](SimRadioOptions &o) { o.reply_stop_after = 1000; }),
         "Beginning radio handshake sequence.\nWriting radio personality.\nVerifying.\n"
         "Read failed. Check Connection.\nFailed verify.\n",
         4, true, true, 3000 + 2000},
        {"line dropped during the blocks", with([](SimRadioOptions &o) { o.close_after_blocks = 40; }),
         "Beginning radio handshake sequence.\nWriting radio personality.\nProblem writing to radio.\n", 3, false,
         false, 2000},
    };
    const Personality p = samples::worked_personality();
    for (const WriteFault &f : faults) {
        SCOPED_TRACE(f.name);
        const test_files::TempDir dir("writer_flow");
        const std::string path = dir.path("SHOP.RVL");
        test_files::write_bytes(path, &p, sizeof p);
        const FlowRun run = run_flow(writer_run, path, f.radio);

        EXPECT_EQ(run.status, f.status);
        std::string want = std::string("Cannot open setup file.\n") + f.messages;
        if (!*f.messages)
            want += "Beginning radio handshake sequence.\n" + no_answer(run) + "Problem writing to radio.\n";
        EXPECT_EQ(run.shown, want);
        EXPECT_GE(run.took_ms, f.min_ms);
        EXPECT_EQ(test_files::read_bytes(path), bytes_of(f.stamped ? stamped(p) : p));
        EXPECT_EQ(!run.log.empty() && run.log.back() == "G9", f.ends_with_g9);
        if (f.status == 0) {
            EXPECT_EQ(0, std::memcmp(run.memory.data(), image_of(p).bytes, RADIO_IMAGE_SIZE));
        }
    }
}

struct ReadFault {
    const char *name;
    SimRadioOptions radio;
    const SimMemory *memory;
    const char *messages;  // after the handshake's; "" for those of no answer
    int status;
    bool ends_with_g9;  // "G9" goes out only after a good checksum
    int64_t min_ms;     // time the run takes at the least, pauses and time-outs included
};

// After a fault nothing is saved; the healthy radio's memory is saved as its personality.
TEST(ReaderFlow, FaultsOfTheRadio)
{
    const SimMemory broken_memory = memory_with_ten_groups(samples::worked_personality());
    const SimMemory good_memory = memory_of(image_of(samples::worked_personality()));

    const ReadFault faults[] = {
        {"healthy radio", {}, &good_memory, "Reading radio personality.\nVerifying\nVerify passed\n", 0, true, 3000},
        {"no answer", with([](SimRadioOptions &o) { o.silent = true; }), &good_memory, "", 3, false, 6000},
        {"reply stops part way", with([](SimRadioOptions &o) { o.reply_stop_after = 2000; }), &good_memory,
         "Reading radio personality.\nRead failed. Check Connection.\n", 3, false, 2000},
        {"checksum failure", with([](SimRadioOptions &o) { o.flip_reply_at = 100; }), &good_memory,
         "Reading radio personality.\nVerifying\nChecksum failed\n", 4, false, 3000},
        {"structure broken under a good checksum",
         {},
         &broken_memory,
         "Reading radio personality.\nVerifying\nVerify passed\nRadio image is not valid.\n"
         "area 1 has 10 groups (at most 9)\n",
         4,
         true,
         3000},
    };
    for (const ReadFault &f : faults) {
        SCOPED_TRACE(f.name);
        const test_files::TempDir dir("reader_flow");
        const std::string path = dir.path("NEW.RVL");
        const FlowRun run = run_flow(reader_run, path, f.radio, f.memory);

        EXPECT_EQ(run.status, f.status);
        const std::string want = std::string("Cannot open setup file.\nBeginning radio handshake sequence.\n") +
                                 (*f.messages ? std::string(f.messages) : no_answer(run));
        EXPECT_EQ(run.shown, want);
        EXPECT_GE(run.took_ms, f.min_ms);
        EXPECT_EQ(!run.log.empty() && run.log.back() == "G9", f.ends_with_g9);
        if (f.status != 0) {
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        const std::vector<uint8_t> file = test_files::read_bytes(path);
        ASSERT_EQ(file.size(), size_t(PERSONALITY_SIZE));
        Personality back;
        std::memcpy(&back, file.data(), sizeof back);
        EXPECT_EQ(0, std::memcmp(image_of(back).bytes, good_memory.data(), RADIO_IMAGE_SIZE));
    }
}

}  // namespace

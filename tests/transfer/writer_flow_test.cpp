// The writer's flow in the test's own process against the simulated radio, on a
// clock that never really sleeps: its pauses and the link's time-outs cost no
// real time. Statuses, messages, the file and the radio's memory afterwards.

#include "transfer/writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/support/fake_clock.h"
#include "tests/transfer/link_clock.h"
#include "tests/transfer/written_personality.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/sim_radio.h"
#include "tools/support/temp_dir.h"
#include "transfer/image_builder.h"
#include "transfer/program_ops.h"

namespace {

struct WriteFault {
    const char *name;
    SimRadioOptions radio;
    const char *messages;  // after "Cannot open setup file." (the test binary has none beside it)
    int status;
    bool stamped;
    bool ends_with_g9;  // "G9" goes out in every run that opened the port, while the line is up
    int64_t min_ms;     // time the run takes at the least, pauses and time-outs included
};

SimRadioOptions with(void (*set)(SimRadioOptions &))
{
    SimRadioOptions o;
    set(o);
    return o;
}

TEST(WriterFlow, FaultsOfTheRadio)
{
    const std::string no_answer =
        std::string("Beginning radio handshake sequence.\n") + "Error - Check Connections. Recycle power on radio.\n";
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
        FakeClock clock;
        SimRadio radio(f.radio);
        ASSERT_TRUE(radio.ok()) << radio.why();
        clock.set_settled(link_settled(radio, 0));
        setenv("RADKIT_COM1", radio.slave_path().c_str(), 1);
        unsetenv("RADKIT_SERIAL_PACE");  // paced, as by default: the blocks take their time
        radio_link_observer = transfer_show_link_stage;
        radio_software_version = 0;

        testing::internal::CaptureStderr();
        const int64_t t0 = clock.now_ms();
        const int status = writer_run(path.c_str());
        const int64_t took = clock.now_ms() - t0;
        const std::string shown = testing::internal::GetCapturedStderr();
        radio_link_observer = nullptr;

        EXPECT_EQ(status, f.status);
        std::string want = std::string("Cannot open setup file.\n") + f.messages;
        if (!*f.messages) want += no_answer + radio.slave_path() + " (RADKIT_COM1)\nProblem writing to radio.\n";
        EXPECT_EQ(shown, want);
        EXPECT_GE(took, f.min_ms);
        EXPECT_EQ(test_files::read_bytes(path), bytes_of(f.stamped ? stamped(p) : p));
        radio.stop();
        const std::vector<std::string> log = radio.log();
        EXPECT_EQ(!log.empty() && log.back() == "G9", f.ends_with_g9);
        if (f.status == 0) {
            EXPECT_EQ(0, std::memcmp(radio.memory().data(), image_of(p).bytes, RADIO_IMAGE_SIZE));
        }
    }
}

}  // namespace

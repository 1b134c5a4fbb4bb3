#include "transfer/program_ops.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tools/support/program_run.h"

namespace {

TEST(ProgramOps, StampsDateAndVersion)
{
    struct Case {
        DosDate date;
        const char *want;
    } cases[] = {
        {{1991, 1, 3}, "01/03/91"},
        {{2000, 12, 31}, "12/31/00"},
        {{2026, 12, 26}, "12/26/26"},
    };
    for (const Case &c : cases) {
        Personality p;
        std::memset(&p, 0x5A, sizeof p);
        stamp_personality(p, c.date, 0x12);
        EXPECT_EQ(0, std::memcmp(p.last_programmed, c.want, 9)) << c.want;  // with its NUL
        EXPECT_EQ(p.software_version, 0x12);
        EXPECT_EQ(p.reserved274[2], 0x5A);
        EXPECT_EQ(p.carrier_control_timer.b[0], 0x5A);
    }
}

TEST(ProgramOps, SecondsAreNineteenTimerTicks)
{
    EXPECT_EQ(wait_seconds_duration_ms(1), 1043);  // 19 x 65536 / 1193182 s
    EXPECT_EQ(wait_seconds_duration_ms(2), 2087);
    EXPECT_EQ(wait_seconds_duration_ms(0), 0);
    EXPECT_EQ(wait_seconds_duration_ms(-5), 0);
}

TEST(ProgramOps, SetupPort)
{
    program_run::ProgramDir d;
    struct Case {
        std::vector<uint8_t> file;  // empty: no file
        int want;
    } cases[] = {
        {{}, 0}, {std::vector<uint8_t>(26, 0), 0}, {std::vector<uint8_t>(14, 0), 0},  // too short to hold the port
    };
    for (const Case &c : cases) {
        std::remove(d.path("t.ovr").c_str());
        if (!c.file.empty()) d.write("t.ovr", c.file.data(), c.file.size());
        EXPECT_EQ(read_setup_port(d.path("t.ovr").c_str()), c.want);
    }
    for (uint8_t port : {uint8_t('1'), uint8_t('2'), uint8_t(1), uint8_t(2), uint8_t('3')}) {
        std::vector<uint8_t> rec(27, 0);  // any length: only the port byte is read
        rec[14] = port;
        d.write("t.ovr", rec.data(), rec.size());
        EXPECT_EQ(read_setup_port(d.path("t.ovr").c_str()), port == '2' || port == 2 ? 1 : 0) << int(port);
    }
    // A path the system refuses for its length is said to be so (to standard error, no screen here).
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_setup_port(d.path(std::string(300, 'n')).c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot open setup file.\nThe path is too long for the system.\n");
}

}  // namespace

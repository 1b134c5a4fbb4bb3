// Reading a pool file: a whole record, a shorter or longer file, a file that
// cannot be opened and one whose read fails.

#include "core/pool_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/support/temp_dir.h"

namespace {

TEST(PoolFile, ReadsTheRecordsBytesAndSaysWhatItGot)
{
    test_files::TempDir dir{"pool_file"};
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
    test_files::write_bytes(dir.path("WHOLE.TN5"), bytes.data(), 4);
    test_files::write_bytes(dir.path("SHORT.TN5"), bytes.data(), 2);
    test_files::write_bytes(dir.path("LONG.TN5"), bytes);
    test_files::write_bytes(dir.path("EMPTY.TN5"), bytes.data(), 0);
    std::filesystem::create_directory(dir.path("DIR.TN5"));
    struct Case {
        const char *file;
        PoolRead want;
        std::vector<uint8_t> record;  // what out holds afterwards (0xEE: left as it was)
    };
    const Case cases[] = {
        {"WHOLE.TN5", PoolRead::WHOLE, {1, 2, 3, 4}},
        {"LONG.TN5", PoolRead::WHOLE, {1, 2, 3, 4}},
        {"SHORT.TN5", PoolRead::SHORT, {1, 2, 0, 0}},
        {"EMPTY.TN5", PoolRead::SHORT, {0, 0, 0, 0}},
        {"MISSING.TN5", PoolRead::CANNOT_OPEN, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"DIR.TN5", PoolRead::CANNOT_OPEN, {0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> out(4, 0xEE);
        EXPECT_EQ(pool_file_read(dir.path(c.file), "rb+", out.data(), out.size()), c.want) << c.file;
        EXPECT_EQ(out, c.record) << c.file;
        EXPECT_EQ(pool_record_read(c.want), c.want == PoolRead::WHOLE || c.want == PoolRead::SHORT);
    }

    // Opened for update, a file that cannot be written counts as missing (root writes it anyway).
    chmod(dir.path("WHOLE.TN5").c_str(), 0444);
    std::vector<uint8_t> out(4, 0xEE);
    EXPECT_EQ(pool_file_read(dir.path("WHOLE.TN5"), "rb", out.data(), out.size()), PoolRead::WHOLE);
    if (geteuid() != 0) {
        EXPECT_EQ(pool_file_read(dir.path("WHOLE.TN5"), "rb+", out.data(), 4), PoolRead::CANNOT_OPEN);
    }
}

TEST(PoolFile, AReadErrorLeavesNothingOfTheFile)
{
    // The process's own memory file opens as a regular file; reading it from
    // address 0 fails.
    std::vector<uint8_t> out(24, 0xEE);
    FILE *probe = std::fopen("/proc/self/mem", "rb");
    if (!probe) GTEST_SKIP() << "no /proc/self/mem here";
    std::fclose(probe);
    EXPECT_EQ(pool_file_read("/proc/self/mem", "rb", out.data(), out.size()), PoolRead::FAILED);
    EXPECT_EQ(out, std::vector<uint8_t>(24, 0));
}

}  // namespace

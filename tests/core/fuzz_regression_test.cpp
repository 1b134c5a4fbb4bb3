// Replays the kept fuzz inputs and a few hostile files through the loaders.
// Each kept input runs in a child of its own, so one that traps or trips a
// sanitizer is named and the others still run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "core/old_personality.h"
#include "core/records.h"
#include "tools/fuzz/fuzz_targets.h"
#include "tools/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

void replay(const char *target, void (*body)(const uint8_t *, size_t))
{
    fs::path dir = fs::path(RADKIT_FIXTURE_DIR) / "fuzz" / target;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int n = 0;
    for (const auto &e : fs::directory_iterator(dir)) {
        const std::vector<uint8_t> bytes = test_files::read_bytes(e.path());
        EXPECT_EXIT((body(bytes.data(), bytes.size()), std::exit(0)), ::testing::ExitedWithCode(0), "")
            << "the kept input " << e.path().string() << " breaks a rule";
        ++n;
    }
    EXPECT_GT(n, 0);
}

TEST(FuzzRegression, KeptPersonalityInputs) { replay("personality", fuzz_personality_input); }
TEST(FuzzRegression, KeptSetupInputs) { replay("setup", fuzz_setup_input); }

// Whole files of one byte value, and of noise, in both layouts.
TEST(FuzzRegression, HostileFilesOfBothLayouts)
{
    std::mt19937 gen(4471);
    for (uint8_t layout : {0, 1}) {
        size_t size = layout ? OLD_PERSONALITY_SIZE : PERSONALITY_SIZE;
        for (int fill : {0x00, 0x01, 0x7F, 0x80, 0xFF, -1}) {
            std::vector<uint8_t> input(size + 1);
            input[0] = layout;
            for (size_t i = 1; i < input.size(); ++i) input[i] = uint8_t(fill < 0 ? gen() : fill);
            fuzz_personality_input(input.data(), input.size());
        }
    }
    for (int fill : {0x00, 0x32, 0xFF}) {
        std::vector<uint8_t> setup(26, uint8_t(fill));
        fuzz_setup_input(setup.data(), setup.size());
    }
}

}  // namespace

// Every help text that ships is plain ASCII in lines that fit the full-width
// help window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Goes through the shipped .hlp files byte by byte. The full-width window holds 76 characters a
// line, and help_test.cpp expects a line that fills it to leave an empty row behind, hence the
// limit of 75.
TEST(HelpFiles, ArePlainAsciiInLinesThatFitTheViewer)
{
    const std::filesystem::path dir = std::string(RADKIT_FIXTURE_DIR) + "/../../help";
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".hlp") continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        int number = 0;
        // getline drops only the line feed, so a carriage return stays in the line and fails the
        // byte check.
        while (std::getline(in, line)) {
            ++number;
            std::string where = entry.path().filename().string() + ":" + std::to_string(number);
            EXPECT_LE(line.size(), 75u) << where;
            for (char c : line) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << where << " holds byte " << int(uint8_t(c));
        }
    }
    // Without this, a directory with no .hlp files would pass.
    EXPECT_GT(files, 0) << "no help texts in " << dir;
}

}  // namespace

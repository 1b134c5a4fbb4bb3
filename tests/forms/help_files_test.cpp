// Every help text that ships is plain ASCII in lines that fit the box it is
// shown in: a field's help (F9) the narrow one, a window's (Shift-F9) the wide one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t FIELD_HELP_COLUMNS = 36;   // the narrow box, columns 20-60
constexpr size_t WINDOW_HELP_COLUMNS = 75;  // the full-width box

const fs::path SOURCE_ROOT = fs::path(RADKIT_FIXTURE_DIR) / ".." / "..";

std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The width of each help file the sources below dirs name, as the program
// shows it: a name in a statement that makes a window (form_window) or sets a
// window's help_file is a window's help, any other a field's (FormField
// help_file, the pool lists' first cell); a file named both ways is held to
// the narrow box.
std::map<std::string, size_t> help_widths(const std::vector<std::string> &dirs)
{
    static const std::regex COMMENT("//[^\n]*");
    static const std::regex NAME("\"([A-Za-z0-9_]+\\.hlp)\"");
    std::map<std::string, size_t> widths;
    for (const std::string &dir : dirs) {
        for (const auto &entry : fs::recursive_directory_iterator(SOURCE_ROOT / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string code = std::regex_replace(read_file(entry.path()), COMMENT, "");
            for (std::sregex_iterator m(code.begin(), code.end(), NAME), end; m != end; ++m) {
                const size_t at = size_t(m->position());
                const size_t semicolon = code.rfind(';', at);
                const size_t from = semicolon == std::string::npos ? 0 : semicolon;
                const size_t to = code.find(';', at);
                const std::string statement = code.substr(from, to == std::string::npos ? to : to - from);
                const bool window = statement.find("form_window(") != std::string::npos ||
                                    statement.find("help_file =") != std::string::npos;
                const size_t width = window ? WINDOW_HELP_COLUMNS : FIELD_HELP_COLUMNS;
                auto [it, added] = widths.emplace((*m)[1].str(), width);
                if (!added) it->second = std::min(it->second, width);
            }
        }
    }
    return widths;
}

void expect_help_files_fit(const std::string &help_dir, const std::vector<std::string> &source_dirs)
{
    const std::map<std::string, size_t> widths = help_widths(source_dirs);
    int files = 0, fields = 0;
    for (const auto &entry : fs::directory_iterator(SOURCE_ROOT / help_dir)) {
        if (entry.path().extension() != ".hlp") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const auto found = widths.find(name);
        if (found == widths.end()) {
            ADD_FAILURE() << name << " is the help of no field and no window";
            continue;
        }
        if (found->second == FIELD_HELP_COLUMNS) ++fields;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = help_dir + "/" + name + ":" + std::to_string(number);
            EXPECT_LE(line.size(), found->second) << where << ": " << line;
            for (char c : line) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << where << " holds byte " << int(uint8_t(c));
        }
    }
    EXPECT_GT(files, 0) << "no help texts in " << help_dir;
    EXPECT_GT(fields, 0) << "no field help among them: the sources were not read";
}

TEST(HelpFiles, FitTheBoxTheyAreShownIn)
{
    expect_help_files_fit("help", {"editor", "forms"});
    expect_help_files_fit("tests/fixtures/help", {"tests/support"});
}

}  // namespace

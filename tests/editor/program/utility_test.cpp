// The Utility actions on a headless screen: each dialog's texts and keys, the
// port check on real terminal devices, directories changed into and created,
// deletes that are refused, and port and extension changes written to the setup
// file (or kept back when it cannot be written).

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "editor/common/editor_state.h"
#include "editor/common/settings.h"
#include "editor/program/device_checks.h"
#include "editor/program/personality_list.h"
#include "editor/program/utility.h"
#include "forms/screen_runner.h"
#include "tests/support/form_fixture.h"
#include "tests/support/pty_pair.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
namespace fs = std::filesystem;
using test_files::read_bytes;

int deleted_calls = 0;
void count_deleted() { ++deleted_calls; }

class Utility : public FormFixture {
protected:
    test_files::TempDir tmp{"utility"};
    fs::path work = fs::path(tmp.path()) / "work";
    fs::path prog = fs::path(tmp.path()) / "prog";
    fs::path before = fs::current_path();
    PtyPair pty;
    std::string pty_slave = pty.slave_path();

    void SetUp() override
    {
        FormFixture::SetUp();
        fs::create_directories(work);
        fs::create_directories(prog);
        fs::current_path(work);
        current_directory = work.string();
        setup_path = (prog / "T4471.OVR").string();
        std::strcpy(personality_extension, "RVL");
        com_port_digit = '1';
        setup_record = {};
        deleted_calls = 0;
        title_bar_init(title_window, " radkit ", "Utility test");
        ASSERT_TRUE(pty.ok());
        setenv("RADKIT_COM1", pty_slave.c_str(), 1);
        setenv("RADKIT_COM2", tmp.path("no_such_port").c_str(), 1);
    }

    void TearDown() override
    {
        fs::current_path(before);
        unsetenv("RADKIT_COM1");
        unsetenv("RADKIT_COM2");
        FormFixture::TearDown();
    }

    void file(const std::string &name, size_t size)
    {
        test_files::write_bytes((work / name).string(), std::string(size, 'p').data(), size);
    }

    std::string field(size_t at, int column, int width) const
    {
        return picture(at, 12).substr(size_t(column), size_t(width));
    }
};

TEST(PrinterStatus, MessagesByTheFirstRuleThatFits)
{
    struct Case {
        uint8_t status;
        const char *message;
    };
    for (const Case &c : std::vector<Case>{{0x90, nullptr},
                                           {0xD0, nullptr},
                                           {0x10, "Printer not on line."},
                                           {0x30, "Printer not on line."},
                                           {0x28, "Out of paper."},
                                           {0x09, "Printer timed out."},
                                           {0x18, "Printer busy."},
                                           {0x02, "Device not present."},
                                           {0x08, "Printer off line."},
                                           {0x00, "Printer error - printer not on line."},
                                           {0x80, "Printer error - printer not on line."}}) {
        const char *got = printer_status_message(c.status);
        EXPECT_STREQ(got ? got : "ready", c.message ? c.message : "ready") << int(c.status);
    }
}

TEST_F(Utility, PortDialogTakesOnlyAPortThatIsThere)
{
    char digit = '2';
    size_t at = press("2" + F(1) + ENTER);
    press("3" + F(1) + ENTER);
    press("1" + F(1));
    EXPECT_EQ(comm_port_dialog(digit), 1);
    EXPECT_EQ(digit, '1');
    EXPECT_EQ(picture(at, 10).substr(28, 25), "Communications Port Setup");
    EXPECT_EQ(field(at, 34, 12), "COMM Port  2");
    EXPECT_EQ(picture(at, 14).substr(26, 29), "Are you sure?  Yes - Press F1");
    EXPECT_TRUE(showed("  Invalid port entered"));

    // F2 leaves like F10; without the COM devices no port is taken.
    for (const std::string &leave : {F(2), F(10)}) {
        press("1" + leave);
        EXPECT_EQ(comm_port_dialog(digit), 0);
        EXPECT_EQ(digit, '1');
    }
    press(ENTER + ENTER);
    setenv("RADKIT_COM1", tmp.path("gone").c_str(), 1);
    EXPECT_EQ(check_comm_port('1'), 0);
    setenv("RADKIT_COM1", tmp.path("work").c_str(), 1);
    EXPECT_EQ(check_comm_port('1'), 0) << "a directory is no terminal";
    EXPECT_EQ(term.pending_keys(), 0u) << "each refusal waited for a key";
}

TEST_F(Utility, PortAndExtensionGoToTheSetupFileOrAreKeptBack)
{
    setenv("RADKIT_COM2", pty_slave.c_str(), 1);
    press("2" + F(1));
    utility_port(nullptr, 0, nullptr, 0);
    EXPECT_EQ(com_port_digit, '2');
    EXPECT_EQ(read_bytes(setup_path).at(14), '2');
    EXPECT_STREQ(title_bar_screen_name(), "Utility");

    file("CAR.RV1", PERSONALITY_SIZE);
    press("rv1" + F(1));
    utility_extension(nullptr, 0, nullptr, 0);
    EXPECT_STREQ(personality_extension, "RV1");
    std::vector<uint8_t> setup = read_bytes(setup_path);
    EXPECT_EQ(std::string(setup.begin() + 10, setup.begin() + 14), std::string("RV1\0", 4));
    EXPECT_EQ(personality_page.listing, std::vector<std::string>{"CAR.RV1"});

    // A setup file that cannot be written: said, and the old values kept.
    fs::remove(setup_path);
    fs::create_directory(setup_path);
    press("1" + F(1) + ENTER);
    utility_port(nullptr, 0, nullptr, 0);
    press("ABC" + F(1) + ENTER);
    utility_extension(nullptr, 0, nullptr, 0);
    EXPECT_EQ(com_port_digit, '2');
    EXPECT_STREQ(personality_extension, "RV1");
    EXPECT_TRUE(showed("Could not save setup file."));
    EXPECT_EQ(term.pending_keys(), 0u);
}

TEST_F(Utility, ExtensionDialogTakesLettersAndDigitsOnly)
{
    char extension[4] = "RVL";
    press(CLEAR + "R-V" + F(1) + ENTER);
    press(CLEAR + F(1) + ENTER);
    size_t at = press(CLEAR + "rv1" + F(1));
    EXPECT_EQ(change_extension_dialog(extension, nullptr), 1);
    EXPECT_STREQ(extension, "RV1");
    EXPECT_TRUE(showed("Invalid extension specified."));
    EXPECT_EQ(picture(at, 12).substr(24, 27), "Enter file name extension -");
    for (const std::string &leave : {F(2), F(10)}) {
        press(CLEAR + "XYZ" + leave);
        EXPECT_EQ(change_extension_dialog(extension, nullptr), 0);
        EXPECT_STREQ(extension, "RV1");
    }
}

TEST_F(Utility, DirectoryIsChangedIntoCreatedWhenAskedAndKeptAbsolute)
{
    fs::create_directories(work / "sub");
    struct Case {
        std::string typed;
        std::string answer;  // to the create question, "" when none comes
        fs::path want;
    };
    const std::vector<Case> cases = {
        {(work / "sub").string(), "", work / "sub"},
        {"sub", "", work / "sub"},       // relative to the current directory, kept absolute
        {"A/B", "y", work / "A" / "B"},  // every missing level made
        {(work / "NEW").string(), "Y", work / "NEW"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        fs::current_path(work);
        std::string dir = work.string();
        press(CLEAR + c.typed + F(1) + c.answer);
        EXPECT_EQ(change_directory_dialog(dir), 1);
        EXPECT_EQ(dir, c.want.string());
        EXPECT_EQ(fs::current_path(), c.want);
        EXPECT_EQ(term.pending_keys(), 0u);
    }
    EXPECT_TRUE(showed("Dir doesn't exist, Press 'Y' to create, 'N' to continue."));
}

TEST_F(Utility, DirectoryRefusalsKeepTheCursorInTheField)
{
    std::string dir = work.string();
    press(CLEAR + "new.dir" + F(1) + ENTER);
    press(CLEAR + "a//b" + F(1) + ENTER);
    press(CLEAR + "LONGERTHAN8" + F(1) + ENTER);
    press(CLEAR + "MISSING" + F(1) + "x" + "n");
    size_t at = press(F(2));
    EXPECT_EQ(change_directory_dialog(dir), 0);
    EXPECT_EQ(dir, work.string());
    EXPECT_EQ(fs::current_path(), work);
    EXPECT_FALSE(fs::exists(work / "MISSING"));
    EXPECT_TRUE(showed("Multiple periods not allowed"));
    EXPECT_TRUE(showed("Invalid path specified."));
    EXPECT_TRUE(showed("Directory name invalid, too many chars."));
    EXPECT_EQ(field(at, 23, 8), "MISSING ") << "the name typed stays";
    EXPECT_EQ(picture(at, 10).substr(32, 16), "Change Directory");
}

// A directory longer than the field is shown cut and, left as shown, used whole
// (also when the cut ends in a blank, which leaving the field trims); the list
// then comes from it.
TEST_F(Utility, LongDirectoryUsedWholeAndListed)
{
    const size_t prefix = work.string().size() + 1;
    ASSERT_LT(prefix, 35u);
    for (const std::string &name : {std::string(40, 'd'), std::string(35 - prefix, 'd') + " and more"}) {
        SCOPED_TRACE(name);
        fs::current_path(work);
        fs::path deep = work / name;
        fs::create_directories(deep);
        test_files::write_bytes((deep / "DEEP.RVL").string(), std::string(10, 'x').data(), 10);
        current_directory = deep.string();
        size_t at = press(F(1));
        utility_directory(nullptr, 0, nullptr, 0);
        EXPECT_EQ(field(at, 23, 36), deep.string().substr(0, 36));
        EXPECT_EQ(current_directory, deep.string());
        EXPECT_EQ(fs::current_path(), deep);
        EXPECT_EQ(personality_page.listing, std::vector<std::string>{"DEEP.RVL"});
        EXPECT_STREQ(title_bar_screen_name(), "Utility");
        EXPECT_EQ(term.pending_keys(), 0u);
    }
}

TEST_F(Utility, DeleteOnlyAPersonalityFileAndOnlyOnYes)
{
    file("CAR.RVL", PERSONALITY_SIZE);
    file("BIG.RVL", PERSONALITY_SIZE + 1);
    size_t at = press(F(1) + "n");
    press(F(1) + "Y");
    EXPECT_EQ(delete_file_dialog("CAR", work.string(), "RVL", PERSONALITY_SIZE, count_deleted), 1);
    EXPECT_FALSE(fs::exists(work / "CAR.RVL"));
    EXPECT_EQ(deleted_calls, 1);
    EXPECT_EQ(field(at, 25, 24), "Delete the file   CAR   ");
    EXPECT_TRUE(showed("Press 'Y' to Delete, 'N' to quit."));

    press(F(1) + "y" + ENTER);
    press(CLEAR + "A/B" + F(1) + ENTER);
    press(CLEAR + "GONE" + F(1) + "y" + ENTER);
    press(F(2));
    EXPECT_EQ(delete_file_dialog("BIG", work.string(), "RVL", PERSONALITY_SIZE, count_deleted), 0);
    EXPECT_TRUE(fs::exists(work / "BIG.RVL"));
    EXPECT_EQ(deleted_calls, 1);
    EXPECT_TRUE(showed("File is not correct type."));
    EXPECT_TRUE(showed("Invalid file name."));
    EXPECT_TRUE(showed("File not found."));
    EXPECT_EQ(term.pending_keys(), 0u);
}

}  // namespace

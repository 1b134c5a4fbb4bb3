// The Program and Read dialogs on a headless screen, with a stub child in place of
// the writer and the reader: what the dialogs show, the child's argument list,
// the keys that leave, and children that cannot be started.

#include <cerrno>
#include <string>
#include <vector>

#include "editor/program/launchers.h"
#include "tests/editor/child_stubs.h"
#include "tests/support/form_fixture.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
using test_files::read_text;

// The tests queue their keys with press before calling a dialog, since the dialog takes them from
// the fake terminal as it runs. The index press returns picks the screen as it stood before the
// first of those keys, so picture(at, row) shows what the user saw at that moment. What reached
// the child is read from the probe's log; a log that does not exist means that no probe ran.
class Launchers : public FormFixture {
protected:
    // Declared first because log and dir are built from its path.
    test_files::TempDir tmp{"launchers"};
    std::string log = tmp.path("log.txt");
    std::string dir = tmp.path("work");
    std::string probe;

    void SetUp() override
    {
        FormFixture::SetUp();
        // Set before a dialog starts the probe, which finds its log file through the environment.
        setenv("CHILD_PROBE_LOG", log.c_str(), 1);
        std::filesystem::create_directory(dir);
        probe = child_stubs::install_probe(tmp.path(), "radwrite");
    }
    void TearDown() override
    {
        unsetenv("CHILD_PROBE_LOG");
        FormFixture::TearDown();
    }

    // What the probe logged for one run with these arguments.
    std::string run_of(const std::string &arg1) const
    {
        // The path is the one real argument, argv[0] is logged as empty, and cwd is the test's own
        // directory, not dir: the launcher must pass a full path and leave the working directory
        // alone.
        return "argc=2\nargv[0]=\nargv[1]=" + arg1 + "\ncwd=" + std::filesystem::current_path().string() +
               "\nenv=\nsigint=default\nend\n";
    }
};

TEST_F(Launchers, DialogsShowTheNameAndThePortAndLeaveTheKeysAsTheyWere)
{
    // Taken before either dialog runs, so that the comparison at the end catches a dialog that
    // leaves its own F1 or F2 assignment behind.
    const int8_t f1 = key_table[KEY_SLOT_F1], f2 = key_table[KEY_SLOT_F2];
    size_t at = press(F(10));
    EXPECT_EQ(read_radio_dialog("CAR12", dir, "RVL", probe, '2'), 1);
    EXPECT_EQ(picture(at, 8).substr(30, 20), "Read Radio into File");
    // The label takes 17 columns from 28, so the 8-character name field starts at column 45, where
    // the later tests look for it.
    EXPECT_EQ(picture(at, 10).substr(28, 25), "Enter Filename:  CAR12   ");
    EXPECT_EQ(picture(at, 12).substr(26, 29), "Are you sure?  Yes - Press F1");
    EXPECT_EQ(picture(at, 15).substr(22, 37), "Please be sure the radio is connected");
    EXPECT_EQ(picture(at, 16).substr(22, 36), "to COM2 and that the radio is turned");
    EXPECT_EQ(picture(at, 17).substr(22, 28), "on before pressing F1 'Yes'.");
    EXPECT_EQ(picture(at, 23).substr(0, 16), "  Yes      No   ");

    at = press(F(10));
    // The dialog alone returns the key that closed it; starting the writer is the business of
    // program_radio_file.
    EXPECT_EQ(program_radio_dialog("CAR12", '1'), KEY_BACK);
    EXPECT_EQ(picture(at, 8).substr(32, 13), "Program Radio");
    EXPECT_EQ(picture(at, 10).substr(24, 28), "Selected Filename:  CAR12   ");
    EXPECT_EQ(picture(at, 16).substr(22, 36), "to COM1 and that the radio is turned");
    EXPECT_EQ(picture(at, 23).substr(0, 16), "   Yes     No   ");

    EXPECT_EQ(key_table[KEY_SLOT_F1], f1);
    EXPECT_EQ(key_table[KEY_SLOT_F2], f2);
    EXPECT_FALSE(std::filesystem::exists(log)) << "nothing started";
}

TEST_F(Launchers, ProgramStartsTheWriterOnTheFileAsSelectedOrEdited)
{
    press(F(1));
    EXPECT_EQ(program_radio_file("CAR12", dir, "RVL", probe, '1'), 1);
    EXPECT_EQ(read_text(log), run_of(dir + "/CAR12.RVL"));

    // The log must match a single run exactly, so the first run's record goes before the second.
    std::filesystem::remove(log);
    // Lower case typed in the field reaches the child as CAR13, and the edited name wins over the
    // one passed in.
    press(CLEAR + "car13" + F(1));
    EXPECT_EQ(program_radio_file("CAR12", dir, "RVL", probe, '1'), 1);
    EXPECT_EQ(read_text(log), run_of(dir + "/CAR13.RVL"));
}

TEST_F(Launchers, LeavingStartsNothing)
{
    struct Case {
        std::string key;
        KeyCode program_result;
    };
    // Program tells F2 from F10 and Esc by its result, while Read returns 1 for all three.
    for (const Case &c : std::vector<Case>{{F(2), KEY_DONT}, {F(10), KEY_BACK}, {ESC, KEY_BACK}}) {
        press(c.key);
        EXPECT_EQ(program_radio_file("CAR12", dir, "RVL", probe, '1'), c.program_result);
        press(c.key);
        EXPECT_EQ(read_radio_dialog("CAR12", dir, "RVL", probe, '1'), 1);
    }
    // Six dialogs took one key apiece, so none of them asked a second question.
    EXPECT_EQ(term.pending_keys(), 0u);
    EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(Launchers, ReadRefusesAnExtensionAndKeepsTheTypedName)
{
    // The first attempt is refused and Enter closes the message; the keys queued next clear the
    // field and try again in the same dialog.
    press(CLEAR + "NEW.RVL" + F(1) + ENTER);
    size_t at = press(CLEAR + "NEW" + F(1));
    EXPECT_EQ(read_radio_dialog("CAR12", dir, "RVL", probe, '1'), 1);
    EXPECT_TRUE(showed("File Name may not contain an extension"));
    EXPECT_EQ(picture(at, 10).substr(45, 8), "NEW.RVL ") << "the dialog stays with the name typed";
    EXPECT_EQ(read_text(log), run_of(dir + "/NEW.RVL"));
}

// A start that fails keeps the Read dialog as it was and opens the Program
// dialog again with the given name.
TEST_F(Launchers, FailedStartsNameTheReason)
{
    struct Case {
        std::string program;
        const char *reason;
    };
    // One case for a path that does not exist, one for a script lacking only its execute
    // permission, and one for an executable file with neither a binary format nor a #! line.
    const std::vector<Case> cases = {
        {tmp.path("missing"), "No such file or directory."},
        {child_stubs::install_file(tmp.path(), "not_executable", "#!/bin/sh\n", 0644), "File access denied."},
        {child_stubs::install_file(tmp.path(), "not_a_program", "text, no program\n", 0755),
         "Invalid executable file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        // Emptied so that showed and the picture indexes concern this case alone.
        term.pictures.clear();
        term.pushed = 0;
        // After Enter closes the message the Read dialog is still open with X in its field, so F2
        // is needed to leave it.
        press(std::string("X") + F(1) + ENTER);
        size_t at = press(F(2));
        EXPECT_EQ(read_radio_dialog("", dir, "RVL", c.program, '1'), 1);
        EXPECT_TRUE(showed(std::string("Cannot execute read, ") + c.reason));
        EXPECT_EQ(picture(at, 10).substr(45, 8), "X       ");

        term.pictures.clear();
        term.pushed = 0;
        // OTHER is lost on the failed start: the dialog opens anew with CAR12, and F10 closes that
        // second one.
        press(CLEAR + "OTHER" + F(1) + ENTER);
        at = press(F(10));
        EXPECT_EQ(program_radio_file("CAR12", dir, "RVL", c.program, '1'), KEY_BACK);
        EXPECT_TRUE(showed(std::string("Cannot execute write, ") + c.reason));
        EXPECT_EQ(picture(at, 10).substr(44, 8), "CAR12   ") << "opened again with the given name";
    }
    EXPECT_FALSE(std::filesystem::exists(log));
}

TEST(SpawnErrorText, AppendedAfterACommaOrAlone)
{
    struct Case {
        std::string text;
        int error;
        std::string want;
    };
    // An empty text gets no leading comma, and an error without wording of its own, such as
    // ETXTBSY, leaves the text as it was.
    for (const Case &c : std::vector<Case>{
             {"Cannot execute write", ENOENT, "Cannot execute write, No such file or directory."},
             {"", ENOEXEC, "Invalid executable file."},
             {"Cannot execute read", ETXTBSY, "Cannot execute read"},
         }) {
        std::string text = c.text;
        append_spawn_error(text, c.error);
        EXPECT_EQ(text, c.want);
    }
}

}  // namespace

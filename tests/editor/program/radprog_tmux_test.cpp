// radprog in a real terminal: start-up, the personality list and its paging, the
// lists' page turns after a file was added, the Utility swap, the Area Option Defaults window, help and the exit question.
// Each run has its own program directory (a copy of radprog and its help), working
// directory and drive C.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/editor/editor_run.h"
#include "tests/editor/setup_files.h"

namespace {

const std::string RANGE_MESSAGE = "QZ-VELK V collect tone length out of range.";

TEST_F(RadprogTmux, FirstStartLayoutExitQuestionAndTheFirstSetupFile)
{
    EditorRun run;
    // A working directory far longer than the screen field (and the 80 characters DOS allowed).
    run.work = run.work / std::string(100, 'd') / std::string(100, 'e');
    fs::create_directories(run.work);
    for (const char *name : {"ALPHA.RVL", "BRAVO.RVL"}) write_bytes(run.work / name, {});
    ASSERT_NO_FATAL_FAILURE(run.start());

    std::vector<std::string> r = run.rows();
    ASSERT_EQ(r.size(), 25u);
    EXPECT_EQ(r[2], "││   Directory          RVL-4471 Radio Programming (3.0)               L0-A   ││");
    EXPECT_EQ(text_at(r[5], 0, 1), "#") << "main window frame from row 5";
    EXPECT_EQ(text_at(r[21], 0, 1), "#") << "to row 21";
    EXPECT_EQ(text_at(r[6], 25, 28), "Current Personalities - RVL ");
    // The directory shows its end behind a mark; the list comes from the whole of it.
    EXPECT_EQ(text_at(r[7], 25, 28), "..." + std::string(24, 'e') + " ");
    EXPECT_EQ(text_at(r[9], 3, 19), "ALPHA      BRAVO   ");
    EXPECT_EQ(text_at(r[20], 3, int(LIST_HINT.size())), LIST_HINT);
    EXPECT_EQ(r[22], "   F1      F2      F3      F4      F5      F6      F7      F8      F9      F10");
    EXPECT_EQ(r[23], MAIN_LABELS);
    EXPECT_EQ(r[24], "               Press F9 for field help, Shift F9 for window help");
    EXPECT_TRUE(run.cursor_at(3, 9)) << "on the first cell";

    // Keys that are not an answer change nothing; N returns to the list.
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, EXIT_QUESTION));
    EXPECT_NE(run.tmux.capture().find("Please enter choice."), std::string::npos);
    ASSERT_TRUE(run.tmux.send_keys({"x", "Enter", "F5"}));
    ASSERT_NO_FATAL_FAILURE(run.press({"N"}, LIST_HINT));
    ASSERT_TRUE(run.tmux.wait_for_absent(EXIT_QUESTION)) << run.tmux.last_screen();
    EXPECT_TRUE(run.cursor_at(3, 9)) << "back on the first cell";
    EXPECT_EQ(run.tmux.capture().find("status="), std::string::npos) << "still running";

    ASSERT_NO_FATAL_FAILURE(run.exit_program());
    EXPECT_EQ(read_bytes(run.setup_file()), FIRST_SETUP);
    EXPECT_TRUE(fs::is_directory(run.drive_c / "QZ" / "POOL"));
}

TEST_F(RadprogTmux, FullSetupFileShownCheckedAndWrittenBackUnchanged)
{
    EditorRun run;
    fs::path drive_d = run.root / "drive_d";
    fs::create_directory(drive_d);
    write_bytes(run.setup_file(), FULL_SETUP);
    write_bytes(run.work / "ONE.ABC", {});
    write_bytes(run.work / "TWO.RVL", {});
    ASSERT_NO_FATAL_FAILURE(run.start({{"RADKIT_DRIVE_D", drive_d.string()}}));

    EXPECT_EQ(run.at(6, 25, 28), "Current Personalities - ABC ");
    EXPECT_EQ(run.cell(0), "ONE     ");
    EXPECT_EQ(run.cell(1), "        ");
    EXPECT_TRUE(fs::is_directory(drive_d / "QZ" / "POOL")) << "the pool follows the setup file's drive";
    EXPECT_FALSE(fs::exists(run.drive_c / "QZ"));

    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Area Option Defaults"));
    run.expect_title("Setup Options", "L1-A");
    const int col = 15 + 41;
    auto values = [&] {
        std::vector<std::string> r = run.rows();
        std::string v;
        for (int row = 8; row <= 13; ++row) v += text_at(r[size_t(row)], col, 3) + "|";
        return v;
    };
    EXPECT_EQ(values(), "ALT|270|12 |No |Yes|Yes|");

    // Up and Left may not leave the first field: the next Tab still toggles the busy tone type.
    ASSERT_TRUE(run.tmux.send_keys({"Up", "Tab"}));
    ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return values() == "STD|270|12 |No |Yes|Yes|"; }))
        << run.tmux.last_screen();
    ASSERT_TRUE(run.tmux.send_keys({"Left", "BTab"}));
    ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return values() == "ALT|270|12 |No |Yes|Yes|"; }))
        << run.tmux.last_screen();

    // Tab steps the busy tone length round and keeps the cursor in the field.
    ASSERT_TRUE(run.tmux.send_keys({"Down"}));
    for (const char *want : {"360", "90 ", "180", "270"}) {
        ASSERT_TRUE(run.tmux.send_keys({"Tab"}));
        ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return run.at(9, col, 3) == want; }))
            << want << "\n"
            << run.tmux.last_screen();
        EXPECT_TRUE(run.cursor_at(col, 9));
    }

    // An out-of-range collect tone length is refused on every way out.
    ASSERT_TRUE(run.tmux.send_keys({"Down", "C-x", "4"}));
    for (const char *key : {"Enter", "Down", "Up", "Tab", "F10", "Escape"}) {
        SCOPED_TRACE(key);
        ASSERT_NO_FATAL_FAILURE(run.press({key}, RANGE_MESSAGE));
        run.expect_title("Setup Options", "L1-A");
        ASSERT_TRUE(run.tmux.send_keys({"Enter"}));
        ASSERT_TRUE(run.tmux.wait_for_absent(RANGE_MESSAGE)) << run.tmux.last_screen();
        EXPECT_TRUE(run.cursor_at(col, 10)) << "the cursor stays in the field";
    }
    ASSERT_TRUE(run.tmux.send_keys({"C-x", "2", "1"}));
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, RANGE_MESSAGE));
    ASSERT_TRUE(run.tmux.send_keys({"Enter", "C-x", "1", "2"}));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, LIST_HINT));
    run.expect_title("Directory", "L0-A");

    ASSERT_NO_FATAL_FAILURE(run.exit_program());
    EXPECT_EQ(read_bytes(run.setup_file()), FULL_SETUP) << "nothing changed: every byte kept";
}

// Without a setup file, leaving the Area Option Defaults window makes the lengths it
// showed the ones written.
TEST_F(RadprogTmux, FirstSetupFileAfterTheDefaultsWindowHoldsItsLengths)
{
    EditorRun run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Area Option Defaults"));
    EXPECT_EQ(run.at(9, 15 + 41, 3), "90 ");
    EXPECT_EQ(run.at(10, 15 + 41, 3), "20 ");
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, LIST_HINT));
    ASSERT_TRUE(run.tmux.wait_for_absent("Area Option Defaults")) << run.tmux.last_screen();
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
    Bytes want = FIRST_SETUP;
    want[18] = 20;
    want[20] = 90;
    EXPECT_EQ(read_bytes(run.setup_file()), want);
}

// A file of the wrong length is replaced at exit; a read-only valid file is still used.
TEST_F(RadprogTmux, OddSetupFiles)
{
    Bytes long_file = FULL_SETUP;
    long_file.push_back(0);
    struct Case {
        const char *what;
        Bytes bytes;
        fs::perms mode;
        const char *extension;
        Bytes after;
    };
    const Case cases[] = {
        {"27 bytes", long_file, fs::perms(0644), "RVL", FIRST_SETUP},
        {"read-only", FULL_SETUP, fs::perms(0444), "ABC", FULL_SETUP},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EditorRun run;
        write_bytes(run.setup_file(), c.bytes);
        fs::permissions(run.setup_file(), c.mode);
        ASSERT_NO_FATAL_FAILURE(run.start({{"RADKIT_DRIVE_D", run.drive_c.string()}}));
        EXPECT_EQ(run.at(6, 49, 3), c.extension);
        ASSERT_NO_FATAL_FAILURE(run.exit_program());
        EXPECT_EQ(read_bytes(run.setup_file()), c.after);
    }
}

// 141 personality files and a matching directory, among names that must not be listed.
TEST_F(RadprogTmux, ListingPagingAndTheCursorOnTheGrid)
{
    EditorRun run;
    std::vector<std::string> names;  // the listed names in list order
    for (int n = 1; n <= 141; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "%c%03d", n % 2 ? 'P' : 'p', n);
        const char *ext[] = {".RVL", ".rvl", ".Rvl"};
        write_bytes(run.work / (std::string(name) + ext[n % 3]), {});
        names.push_back(name);
    }
    fs::create_directory(run.work / "P142.RVL");
    names.push_back("P142");
    // Each of these would sort first if it were listed.
    for (const char *other : {"P000.TXT", "P000.RVLX", "LONGNAME9.RVL", "A.B.RVL", "P000"})
        write_bytes(run.work / other, {});
    ASSERT_NO_FATAL_FAILURE(run.start());

    auto page_is = [&](int first) {
        std::vector<std::string> r = run.rows();
        for (int k = 0; k < 70; ++k) {
            int n = first - 1 + k;
            std::string want = n < int(names.size()) ? names[size_t(n)] : "";
            want.resize(8, ' ');
            if (text_at(r[size_t(cell_row(k))], cell_column(k), 8) != want) return false;
        }
        return true;
    };
    // A key whose effect shows (the Utility swap and back) marks when a page key was read.
    auto synced = [&] {
        return run.tmux.send_keys({"F3"}) && run.tmux.wait_for_text("L1-C") && run.tmux.send_keys({"F10"}) &&
               run.tmux.wait_for_text("L0-A");
    };
    auto expect_page = [&](const std::vector<std::string> &keys, int first) {
        ASSERT_TRUE(run.tmux.send_keys(keys));
        ASSERT_TRUE(synced());
        ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return page_is(first); }))
            << "page from " << first << "\n"
            << run.tmux.last_screen();
    };
    EXPECT_TRUE(page_is(1)) << run.tmux.capture();
    ASSERT_NO_FATAL_FAILURE(expect_page({"PPage"}, 1));
    ASSERT_NO_FATAL_FAILURE(expect_page({"NPage"}, 70));
    ASSERT_NO_FATAL_FAILURE(expect_page({"NPage"}, 139));
    ASSERT_NO_FATAL_FAILURE(expect_page({"NPage"}, 139));
    // On the last page only the named cells take the cursor.
    ASSERT_TRUE(run.tmux.send_keys({"End"}));
    EXPECT_TRUE(run.cursor_at(cell_column(3), cell_row(3)));
    ASSERT_TRUE(run.tmux.send_keys({"Right"}));
    EXPECT_TRUE(run.cursor_at(cell_column(0), cell_row(0)));
    ASSERT_NO_FATAL_FAILURE(expect_page({"PPage"}, 70));
    ASSERT_NO_FATAL_FAILURE(expect_page({"PPage"}, 1));

    // The cursor over the full grid: key, then the cell it lands on.
    struct Move {
        const char *key;
        int cell;
    };
    const Move moves[] = {
        {"Right", 1}, {"Down", 8},  {"Down", 15}, {"End", 69}, {"Home", 0}, {"Left", 69},
        {"Right", 0}, {"Right", 1}, {"Up", 64},   {"Down", 1}, {"Left", 0},
    };
    EXPECT_TRUE(run.cursor_at(cell_column(0), cell_row(0)));
    for (const Move &m : moves) {
        SCOPED_TRACE(m.key);
        ASSERT_TRUE(run.tmux.send_keys({m.key}));
        EXPECT_TRUE(run.cursor_at(cell_column(m.cell), cell_row(m.cell)));
    }
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

TEST_F(RadprogTmux, EveryListShowsAtAPageTurnTheFilesAddedWhileItIsOpen)
{
    EditorRun run;
    const fs::path pool = run.make_pool();
    write_bytes(run.work / "B.RVL", {});
    ASSERT_NO_FATAL_FAILURE(run.start());
    // Each list: a file that sorts first is added while it is shown, then PgUp.
    auto added_shows = [&](const fs::path &file) {
        write_bytes(file, {});
        ASSERT_TRUE(run.tmux.send_keys({"PPage"}));
        const std::string want = file.stem().string() + "       ";
        ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return run.cell(0) == want; }))
            << file << "\n"
            << run.tmux.last_screen();
        EXPECT_EQ(run.cell(1), file.extension() == ".RVL" ? "B       " : "        ");
    };
    ASSERT_NO_FATAL_FAILURE(added_shows(run.work / "A.RVL"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F4"}, AREA_PROMPT));
    ASSERT_NO_FATAL_FAILURE(run.press({"F4"}, "Currently Defined Frequency Sets"));
    ASSERT_NO_FATAL_FAILURE(added_shows(pool / "X.ABC"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    ASSERT_NO_FATAL_FAILURE(run.press({"F5"}, "Currently Defined Tone Sets"));
    ASSERT_NO_FATAL_FAILURE(added_shows(pool / "T.TN5"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, AREA_PROMPT));
    ASSERT_NO_FATAL_FAILURE(run.leave_unsaved());
}

TEST_F(RadprogTmux, UtilityMenuSwapAndBack)
{
    EditorRun run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    for (const char *back : {"Escape", "F10"}) {
        SCOPED_TRACE(back);
        ASSERT_NO_FATAL_FAILURE(run.press({"F3"}, "L1-C"));
        run.expect_title("Utility", "L1-C");
        EXPECT_EQ(run.tmux.row(23), UTILITY_LABELS);
        ASSERT_NO_FATAL_FAILURE(run.press({back}, "L0-A"));
        run.expect_title("Directory", "L0-A");
        EXPECT_EQ(run.tmux.row(23), MAIN_LABELS);
        EXPECT_EQ(run.tmux.capture().find(EXIT_QUESTION), std::string::npos);
    }
    // Esc on the main menu asks the exit question.
    ASSERT_NO_FATAL_FAILURE(run.press({"Escape"}, EXIT_QUESTION));
    ASSERT_NO_FATAL_FAILURE(run.press({"n"}, LIST_HINT));
    ASSERT_TRUE(run.tmux.wait_for_absent(EXIT_QUESTION));
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

// Every help file the windows name is there; help leaves the screen as it was.
TEST_F(RadprogTmux, HelpOnTheListTheUtilityMenuAndTheSetupWindow)
{
    EditorRun run;
    write_bytes(run.work / "ALPHA.RVL", {});
    ASSERT_NO_FATAL_FAILURE(run.start());
    std::vector<std::string> before = run.rows();

    struct Help {
        std::vector<std::string> keys;
        const char *heading;
        int column;
    };
    const Help list_helps[] = {
        {{"F9"}, "PERSONALITY LIST", 22},        // the cell's help, narrow
        {{"S-F9"}, "CURRENT PERSONALITIES", 2},  // the window's, full width
        {{"F3", "S-F9"}, "UTILITY MENU", 2},
    };
    for (const Help &h : list_helps) {
        SCOPED_TRACE(h.heading);
        ASSERT_NO_FATAL_FAILURE(run.press(h.keys, h.heading));
        EXPECT_EQ(run.at(6, h.column, int(std::strlen(h.heading))), h.heading);
        ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, LIST_HINT));
        ASSERT_TRUE(run.tmux.wait_for_absent(h.heading)) << run.tmux.last_screen();
    }
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, "L0-A"));
    EXPECT_EQ(run.rows(), before);

    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Area Option Defaults"));
    const Help setup_helps[] = {
        {{"S-F9"}, "AREA OPTION DEFAULTS", 2},
        {{"F9"}, "BUSY TONE TYPE", 22},
        {{"Down", "F9"}, "BUSY TONE LENGTH", 22},
        {{"Down", "F9"}, "QZ-VELK V COLLECT TONE LENGTH", 22},
        {{"Down", "F9"}, "INDIVIDUAL DECODE ALARM", 22},
        {{"Down", "F9"}, "AUTO INTERCONNECT", 22},
        {{"Down", "F9"}, "INDIVIDUAL DECODE ANSWER WITH STAR", 22},
    };
    for (const Help &h : setup_helps) {
        SCOPED_TRACE(h.heading);
        ASSERT_NO_FATAL_FAILURE(run.press(h.keys, h.heading));
        EXPECT_EQ(run.at(6, h.column, int(std::strlen(h.heading))), h.heading);
        ASSERT_TRUE(run.tmux.send_keys({"Escape"}));
        ASSERT_TRUE(run.tmux.wait_for_absent(h.heading)) << run.tmux.last_screen();
    }
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, LIST_HINT));
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
}

// The area screen's field helps in the narrow box: each line of the file on a
// row of its own, so none is broken inside a word.
TEST_F(RadprogTmux, AreaFieldHelpsShowTheirLinesWhole)
{
    constexpr int FIRST_ROW = 6, COLUMN = 22, ROOM = 37, PAGE_LINES = 13;
    EditorRun run;
    ASSERT_NO_FATAL_FAILURE(run.start_new());
    struct Help {
        std::vector<std::string> keys;
        const char *file;
    };
    const Help helps[] = {{{"F9"}, "a_name.hlp"}, {{"Tab", "F9"}, "d_fset.hlp"}};
    for (const Help &h : helps) {
        SCOPED_TRACE(h.file);
        std::vector<std::string> lines;
        std::string text = test_files::read_text(std::string(RADKIT_FIXTURE_DIR) + "/../../help/" + h.file);
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        ASSERT_FALSE(lines.empty());
        ASSERT_NO_FATAL_FAILURE(run.press(h.keys, lines[0]));
        for (size_t i = 0; i < lines.size() && i < size_t(PAGE_LINES); ++i) {
            std::string shown = lines[i];
            shown.resize(size_t(ROOM), ' ');
            EXPECT_EQ(run.at(FIRST_ROW + int(i), COLUMN, ROOM), shown) << "line " << i + 1;
        }
        ASSERT_TRUE(run.tmux.send_keys({"Escape"}));
        ASSERT_TRUE(run.tmux.wait_for_absent(lines[0])) << run.tmux.last_screen();
    }
    ASSERT_NO_FATAL_FAILURE(run.leave_unsaved());
}

// Paths far longer than DOS had, and than a 1024-byte buffer: the setup file and
// the help beside the program are used, the working directory is listed.
TEST_F(RadprogTmux, LongProgramAndWorkingDirectories)
{
    fs::path below;
    for (char c : {'a', 'b', 'c', 'd', 'e', 'f'}) below /= std::string(200, c);
    EditorRun run(below);
    ASSERT_GT(run.prog.string().size(), 1200u);
    write_bytes(run.work / "ALPHA.RVL", {});
    ASSERT_NO_FATAL_FAILURE(run.start());
    EXPECT_EQ(run.cell(0), "ALPHA   ");
    EXPECT_NE(run.tmux.row(7).find("ffff/work"), std::string::npos) << "the working directory shown";
    ASSERT_NO_FATAL_FAILURE(run.press({"F9"}, "PERSONALITY LIST"));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, LIST_HINT));
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
    EXPECT_EQ(read_bytes(run.setup_file()), FIRST_SETUP);
}

// What a run left: the names in dir, sorted.
std::vector<std::string> names_in(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Under a file size limit the setup file cannot be saved at the exit: an ordinary
// failed save, said over the list until a key, and the program still ends with
// the terminal given back.
TEST_F(RadprogTmux, SetupSaveBeyondAFileSizeLimitIsSaidAtTheExit)
{
    EditorRun run;
    run.limits = "-f 0";
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_NO_FATAL_FAILURE(run.press({"F1"}, "Area Option Defaults"));
    ASSERT_TRUE(run.tmux.send_keys({"Tab"}));
    ASSERT_TRUE(run.tmux.wait_until([&](const std::string &) { return run.at(8, 56, 3) == "ALT"; }));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, LIST_HINT));
    ASSERT_NO_FATAL_FAILURE(run.press({"F10"}, EXIT_QUESTION));
    ASSERT_NO_FATAL_FAILURE(run.press({"y"}, "Could not save setup file."));
    ASSERT_TRUE(run.tmux.wait_for_absent(EXIT_QUESTION)) << run.tmux.last_screen();
    EXPECT_EQ(run.at(12, 10, 61).find("Could not save setup file."), 17u) << run.tmux.capture();
    EXPECT_EQ(run.at(14, 27, int(PRESS_ENTER.size())), PRESS_ENTER);
    EXPECT_EQ(run.at(2, 24, 32), "RVL-4471 Radio Programming (3.0)") << "over the editor's screen";
    EXPECT_EQ(run.at(20, 3, int(LIST_HINT.size())), LIST_HINT);
    EXPECT_EQ(run.at(23, 0, int(MAIN_LABELS.size())), MAIN_LABELS);
    EXPECT_EQ(run.tmux.capture().find("status="), std::string::npos) << "waits for a key";
    ASSERT_NO_FATAL_FAILURE(run.press({"Enter"}, "status=0"));
    ASSERT_NO_FATAL_FAILURE(run.expect_shell_back());
    EXPECT_EQ(names_in(run.prog), (std::vector<std::string>{"HELP", "radprog"})) << "no setup file, no temporary file";
}

// -h and --help print the usage and touch nothing; any other argument is refused
// with the usage. From a script, and from a terminal, where the editor would start.
TEST_F(RadprogTmux, OptionsAreAnsweredBeforeAnythingIsTouched)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        bool help;  // the usage on standard output; else on standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, true},    {{"-h"}, 0, true},         {{"CITY.RVL", "--help"}, 0, true},
        {{"CITY.RVL"}, 1, false}, {{"--verbose"}, 1, false}, {{""}, 1, false},
    };
    const std::vector<std::string> program_files = {"HELP", "radprog"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0]);
        EditorRun run;
        program_run::Detached d;
        d.program = (run.prog / "radprog").string();
        d.args = c.args;
        d.dir = run.work.string();
        d.out_path = (run.root / "out.txt").string();
        d.err_path = (run.root / "err.txt").string();
        d.env = {{"RADKIT_DRIVE_C", run.drive_c.string()}};
        const program_run::Result r = program_run::run_detached(d);
        EXPECT_EQ(r.status, c.status);
        const std::string &usage = c.help ? r.out : r.err;
        EXPECT_EQ(usage.rfind("Usage: radprog\n", 0), 0u) << usage;
        for (const char *part : {"personality editor", "T4471.OVR", "HELP/", "QZ/POOL", "Exit status: 0",
                                 "RADKIT_DRIVE_C", "RADKIT_COM1", "RADKIT_COM2", "RADKIT_LPT1", "RADKIT_MONO"})
            EXPECT_NE(usage.find(part), std::string::npos) << part;
        EXPECT_EQ(c.help ? r.err : r.out, "");
        EXPECT_EQ(names_in(run.prog), program_files) << "no setup file";
        EXPECT_TRUE(fs::is_empty(run.drive_c)) << "no pool directory";
        EXPECT_TRUE(fs::is_empty(run.work));
    }

    // In a terminal the screen is not taken either.
    EditorRun run;
    const std::string command = "cd " + TmuxSession::quote(run.work.string()) + " && " +
                                TmuxSession::quote((run.prog / "radprog").string()) + " --help; echo status=$?";
    ASSERT_TRUE(run.tmux.start(command, {{"RADKIT_DRIVE_C", run.drive_c.string()}}));
    ASSERT_EQ(run.tmux.wait_for_exit(), 0) << run.tmux.last_screen();
    const std::vector<std::string> rows = run.rows();
    EXPECT_EQ(rows[0], "Usage: radprog");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "status=0"), rows.end()) << run.tmux.capture();
    EXPECT_EQ(run.tmux.capture().find("Directory"), std::string::npos) << "no editor screen";
    EXPECT_EQ(names_in(run.prog), program_files);
    EXPECT_TRUE(fs::is_empty(run.drive_c));
}

// Junk everywhere: the program starts, lists and ends cleanly under the sanitizers.
TEST_F(RadprogTmux, DamagedSetupAndPersonalityFiles)
{
    EditorRun run;
    write_bytes(run.setup_file(), Bytes(26, 0xFF));
    for (size_t size : {0, 1, 24788 - 1, 25116 + 1})
        write_bytes(run.work / ("SIZE" + std::to_string(size % 10000) + ".RVL"), Bytes(size, 0xFF));
    write_bytes(run.work / "JUNK.RVL", Bytes(25116, 0xFF));
    write_bytes(run.work / "\x1b[2J.RVL", Bytes(25116, 0x00));  // a name that is a control sequence
    write_bytes(run.work / "\xff\xfe.RVL", {});
    ASSERT_NO_FATAL_FAILURE(run.start());
    EXPECT_EQ(run.at(6, 25, 28), "Current Personalities - RVL ");
    EXPECT_EQ(run.tmux.row(2), "││   Directory          RVL-4471 Radio Programming (3.0)               L0-A   ││");
    const char *listed[] = {"#[2J", "JUNK", "SIZE0", "SIZE1", "SIZE4787", "SIZE5117", "##"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(run.cell(k), (std::string(listed[k]) + "        ").substr(0, 8));
    ASSERT_NO_FATAL_FAILURE(run.press({"End"}, LIST_HINT));
    ASSERT_NO_FATAL_FAILURE(run.exit_program());
    Bytes after = read_bytes(run.setup_file());
    ASSERT_EQ(after.size(), 26u);
    EXPECT_EQ(Bytes(after.begin() + 1, after.begin() + 10), Bytes(9, 0xFF)) << "reserved bytes kept";
    EXPECT_EQ(Bytes(after.begin() + 10, after.begin() + 14), Bytes({'R', 'V', 'L', 0}));
    EXPECT_EQ(Bytes(after.begin() + 22, after.end()), Bytes(4, 0)) << "flags that are not 0 or 1 written as 0";
}

}  // namespace

// The screen kit: the runner and its title stack, the field checks and the file-list pager.

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/dos_files.h"
#include "forms/field_checks.h"
#include "forms/file_list.h"
#include "forms/screen_runner.h"
#include "tests/support/form_fixture.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;

// The title bar's screen name and level tag as shown on row 2.
std::string shown_title(const std::vector<std::string> &rows) { return rows[2].substr(5, 12) + rows[2].substr(71, 4); }
// Pads the name to the twelve columns that shown_title cuts out, so "Edit" gets eight spaces
// before its tag. A name must fit in twelve characters: for a longer one the unsigned subtraction
// wraps to a huge count and the string constructor throws.
std::string title_of(const char *name, const char *tag)
{
    std::string n(name), t(tag);
    return n + std::string(12 - n.size(), ' ') + t;
}

// Starts each test from a drawn title bar that reads "Directory" and "L0-A", so a test can tell a
// restored title from one that was left behind.
class ScreenKit : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        title_bar_init(title_window, " radkit ", "Test Program");
        title_bar_show("Directory", "L0-A");
        // Gives each test the same last key to begin with, whatever the test before it ended on.
        last_key = KEY_RIGHT;
    }
    // 1 when text was somewhere on the screen when byte number at was read.
    bool shown_at(size_t at, const std::string &text) const
    {
        for (int r = 0; r < 25; ++r)
            if (picture(at, r).find(text) != std::string::npos) return true;
        return false;
    }
    // Reads the top five rows as they are on screen now, while picture() gives them as they were
    // when a key was read. Five rows are enough for shown_title, which needs row 2.
    std::vector<std::string> rows_now() const
    {
        std::vector<std::string> rows;
        for (int r = 0; r < 5; ++r) rows.push_back(curscr_text(r, 0, 80));
        return rows;
    }
};

// ---- The runner ----

std::vector<std::string> steps;
// The variable behind the form field: load_value sets it, typing changes it through buf_a, and
// store_value records what arrived.
int16_t value_a;
char buf_a[4 + 1];
FormField run_fields[] = {form_integer<4>(2, 3, buf_a, value_a)};
FormWindow run_window = form_window(8, 14, 10, 40, run_fields);

// Notes the title and the window's state at the moment of the call, so the step text proves that
// the runner had pushed the title and opened the window before loading.
void load_value()
{
    steps.push_back("load:" + std::string(title_bar_screen_name()) + (run_window.window ? ":open" : ":closed"));
    value_a = 42;
}
// Records the leaving key and the value as well. The value shows that the typed text had already
// been turned back into value_a when the hook ran.
void store_value(KeyCode last)
{
    steps.push_back("store:" + std::to_string(last) + ":" + title_bar_screen_name() +
                    (run_window.window ? ":open" : ":closed") + ":" + std::to_string(value_a));
}
const ScreenRun run_screen{&run_window, "Edit", "L1-A", load_value, store_value};

// The 7 is typed over the first digit of the loaded 42, so the store hook must see 72. F1 means Do
// here only because its slot in key_table is set first.
TEST_F(ScreenKit, RunnerLoadsDrawsRunsStoresAndPutsTheTitleBack)
{
    steps.clear();
    key_table[KEY_SLOT_F1] = int8_t(KEY_DO);
    size_t at = press(std::string("7") + F(1));
    EXPECT_EQ(screen_run(run_screen), KEY_DO);
    // The loaded value was on screen under the screen's own title before the first key.
    EXPECT_EQ(shown_title(term.pictures[at]), title_of("Edit", "L1-A"));
    // The field sits at row 2, column 3 of a window whose corner is row 8, column 10, hence screen
    // row 10 and column 13. The four-wide field pads 42 with two blanks.
    EXPECT_EQ(picture(at, 8 + 2).substr(10 + 3, 4), "42  ");
    EXPECT_EQ(steps, (std::vector<std::string>{"load:Edit:open", "store:" + std::to_string(KEY_DO) + ":Edit:open:72"}));
    // The runner closes the window it opened. The step text has it still open during the store
    // hook, so closing comes after storing.
    EXPECT_EQ(run_window.window, nullptr);
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    EXPECT_EQ(term.pending_keys(), 0u);
}

TEST_F(ScreenKit, WindowThatCannotOpenRunsNothing)
{
    steps.clear();
    // Holding the window open is the way to make the runner's own open fail.
    ASSERT_EQ(form_open(&run_window), 1);  // already open: a second open is refused
    size_t at = press(ENTER);              // the refusal's message box
    // A failed open reads as KEY_BACK, so a caller that looks only at the key treats it like a
    // screen the user left.
    EXPECT_EQ(screen_run(run_screen), KEY_BACK);
    EXPECT_TRUE(shown_at(at, "OPEN: NULL Pointer ERROR"));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(title_bar_screen_name(), std::string("Directory"));
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    // The runner did not open this window, so the test that did closes it for the tests that share
    // it.
    form_close(&run_window);
}

TEST_F(ScreenKit, RunnerSaysWhetherItRanAndShowsTheAfterTitleOnlyThen)
{
    steps.clear();
    // The null store hook is allowed and simply adds no step. The last two texts are the title to
    // show once the run is over, in place of the one from before.
    const ScreenRun sub{&run_window, "Groups", "L3-F", load_value, nullptr, 0, "Change", "L2-A"};
    size_t at = press(F(10));
    EXPECT_EQ(screen_run_opened(sub), 1);
    EXPECT_EQ(shown_title(term.pictures[at]), title_of("Groups", "L3-F"));
    EXPECT_EQ(shown_title(rows_now()), title_of("Change", "L2-A"));

    // The first run left "Change" in the title bar. Without this reset the refused run could not
    // be told from one that showed its after title.
    title_bar_show("Directory", "L0-A");
    ASSERT_EQ(form_open(&run_window), 1);
    press(ENTER);  // the refusal's message box
    EXPECT_EQ(screen_run_opened(sub), 0);
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    // One load for two calls: the refused run never reached its hook.
    EXPECT_EQ(steps, (std::vector<std::string>{"load:Groups:open"}));
    form_close(&run_window);
    EXPECT_EQ(term.pending_keys(), 0u);
}

// A push remembers the title shown at that moment. After two pushes "Directory" and "Edit" are
// remembered; showing "Detail" replaces only "Groups", so the first pop gives "Edit", the second
// "Directory", and the third finds nothing to restore.
TEST_F(ScreenKit, TitleStackNestsAndAnEmptyPopKeepsTheTitle)
{
    title_bar_push("Edit", "L1-A");
    title_bar_push("Groups", "L2-A");
    EXPECT_EQ(shown_title(rows_now()), title_of("Groups", "L2-A"));
    title_bar_show("Detail", "L2-B");  // replaces, remembers nothing
    title_bar_pop();
    EXPECT_EQ(shown_title(rows_now()), title_of("Edit", "L1-A"));
    title_bar_pop();
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    title_bar_pop();
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    // Pushes and pops touch only the screen name and the level tag; the texts given to
    // title_bar_init stay.
    EXPECT_EQ(rows_now()[0].substr(2, 8), " radkit ");
    EXPECT_NE(rows_now()[2].find("Test Program"), std::string::npos);
}

// ---- The dialog runner ----

char dialog_buf[4 + 1];
FormField dialog_fields[] = {form_text<4>(2, 3, dialog_buf)};
FormWindow dialog_window = form_window(8, 14, 10, 40, dialog_fields);

// Codes no dialog gives, so that the caller's codes coming back shows.
constexpr int8_t CALLER_F1 = int8_t(KEY_TAB), CALLER_F2 = int8_t(KEY_OVERRIDE), CALLER_F10 = int8_t(KEY_FKEY_LAST);

// Puts recognisable caller's codes into the F1, F2 and F10 slots before each test. The F3 slot is
// left alone and keeps -68.
class DialogRunner : public ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        key_table[KEY_SLOT_F1] = CALLER_F1;
        key_table[KEY_SLOT_F2] = CALLER_F2;
        key_table[KEY_SLOT_F10] = CALLER_F10;
    }
    // Takes the slots in the order F1, F2, F3, F10, the same order as the tables of expected
    // codes. F3 is included to catch a dialog that changes more slots than it should.
    static std::vector<int> codes()
    {
        return {key_table[KEY_SLOT_F1], key_table[KEY_SLOT_F2], key_table[KEY_SLOT_F1 + 2], key_table[KEY_SLOT_F10]};
    }
};

// Each key mode is taken through three endings: an explicit close, leaving the scope while open,
// and an open that fails. After each one the four slots must equal what the caller had.
TEST_F(DialogRunner, KeyCodesAreTheDialogsWhileOpenAndTheCallersAfterEveryWayOut)
{
    struct Case {
        DialogKeys keys;
        std::vector<int> inside;  // F1, F2, F3, F10 while open
    };
    // KEEP leaves the caller's codes in force. The other three modes all make F10 go back and
    // differ in F1 and F2; SCREEN gives those two their plain function key codes.
    const Case cases[] = {
        {DialogKeys::KEEP, {CALLER_F1, CALLER_F2, -68, CALLER_F10}},
        {DialogKeys::SCREEN, {-70, -69, -68, KEY_BACK}},
        {DialogKeys::DO_DONT, {KEY_DO, KEY_DONT, -68, KEY_BACK}},
        {DialogKeys::DO_BACK, {KEY_DO, KEY_BACK, -68, KEY_BACK}},
    };
    // Taken before any dialog opens, as the reference for each later comparison.
    const std::vector<int> caller = codes();
    for (const Case &c : cases) {
        const int mode = int(c.keys);
        {  // closed by close()
            DialogRun run({&dialog_window, c.keys});
            ASSERT_TRUE(run.open()) << mode;
            EXPECT_TRUE(run.is_open());
            EXPECT_EQ(codes(), c.inside) << mode;
            run.close();
            EXPECT_EQ(codes(), caller) << mode;
            EXPECT_EQ(dialog_window.window, nullptr);
            run.close();  // a second close changes nothing
            EXPECT_EQ(codes(), caller) << mode;
        }
        // The return leaves only the lambda, so the run's destructor has finished by the time the
        // checks below look at the slots and the window.
        [&c] {  // a return while open: the end of the run closes it
            DialogRun run({&dialog_window, c.keys});
            if (run.open()) return;
            ADD_FAILURE() << "not open";
        }();
        EXPECT_EQ(codes(), caller) << mode;
        EXPECT_EQ(dialog_window.window, nullptr) << mode;
        {  // the window cannot open: the codes are back at once
            // The window must be open before the run tries, and the ENTER must be queued before
            // run.open(), because the refusal's message box waits for a key inside that call.
            ASSERT_EQ(form_open(&dialog_window), 1);
            size_t at = press(ENTER);
            DialogRun run({&dialog_window, c.keys});
            EXPECT_FALSE(run.open()) << mode;
            EXPECT_FALSE(run.is_open());
            EXPECT_TRUE(shown_at(at, "OPEN: NULL Pointer ERROR")) << mode;
            EXPECT_EQ(codes(), caller) << mode;
            form_close(&dialog_window);
        }
        // Looks once more after the failed run has been destroyed: its destructor must not restore
        // or close anything a second time.
        EXPECT_EQ(codes(), caller) << mode;
    }
    EXPECT_EQ(term.pending_keys(), 0u);
}

// Follows the title through a plain run, a run with an after title, a run without a title and a
// run that cannot open. The reset to "Directory" in the middle is needed because the second run
// leaves "Change" behind.
TEST_F(DialogRunner, TitleIsPushedWhileOpenAndPoppedThenTheAfterTitle)
{
    {
        DialogRun run({&dialog_window, DialogKeys::DO_DONT, "Edit", "L1-B"});
        ASSERT_TRUE(run.open());
        EXPECT_EQ(shown_title(rows_now()), title_of("Edit", "L1-B"));
    }
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    {
        DialogRun run({&dialog_window, DialogKeys::DO_DONT, "Groups", "L3-F", 0, "Change", "L2-A"});
        ASSERT_TRUE(run.open());
        EXPECT_EQ(shown_title(rows_now()), title_of("Groups", "L3-F"));
        run.close();
        EXPECT_EQ(shown_title(rows_now()), title_of("Change", "L2-A"));
        // If the run had left its push on the stack, this pop would bring back "Directory". With
        // the stack empty it keeps "Change".
        title_bar_pop();  // the push was popped: the stack is as before
        EXPECT_EQ(shown_title(rows_now()), title_of("Change", "L2-A"));
    }
    title_bar_show("Directory", "L0-A");
    {  // without a screen name the title stays, also after the run
        DialogRun run({&dialog_window});
        ASSERT_TRUE(run.open());
        EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    }
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
    {  // a window that cannot open pushes nothing and shows no after title
        ASSERT_EQ(form_open(&dialog_window), 1);
        press(ENTER);
        DialogRun run({&dialog_window, DialogKeys::DO_DONT, "Edit", "L1-B", 0, "Change", "L2-A"});
        EXPECT_FALSE(run.open());
        EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
        // Closing a run that never opened must neither pop a title nor show the after title.
        run.close();
        EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
        form_close(&dialog_window);
    }
    EXPECT_EQ(shown_title(rows_now()), title_of("Directory", "L0-A"));
}

// The hook alone decides when the loop ends: it is asked about Don't and Back too, and refusing
// them keeps the dialog running. The run names no key mode, and F1 and F2 arrive as Do and Don't,
// so that is the default.
TEST_F(DialogRunner, UntilAcceptedRunsFormGetUntilTheHookTakesAKey)
{
    std::vector<KeyCode> asked;
    DialogRun run({&dialog_window});
    ASSERT_TRUE(run.open());
    press(F(1) + F(2) + ESC + F(1));
    const KeyCode last = run.until_accepted([&asked](KeyCode key) {
        asked.push_back(key);
        // True only at the fourth key, so the three before it are each refused and form_get runs
        // again.
        return asked.size() == 4;
    });
    EXPECT_EQ(last, KEY_DO);
    EXPECT_EQ(asked, (std::vector<KeyCode>{KEY_DO, KEY_DONT, KEY_BACK, KEY_DO}));
    EXPECT_EQ(term.pending_keys(), 0u);
}

// Only Do calls the action, and the dialog stays until the action reports that it is done. Don't
// and Back leave at once without calling it.
TEST_F(DialogRunner, UntilDoneLeavesOnDontAndBackAndOnADoThatIsDone)
{
    struct Case {
        DialogKeys keys;
        std::string script;
        // A value of 5 is more than any script reaches, so in those cases the dialog can end only
        // through the second key.
        int refusals;  // Do is done after this many refusals
        KeyCode want;
        int acts;
    };
    const Case cases[] = {
        {DialogKeys::DO_DONT, F(1), 0, KEY_DO, 1},
        {DialogKeys::DO_DONT, F(1) + F(1) + F(1), 2, KEY_DO, 3},
        {DialogKeys::DO_DONT, F(1) + F(2), 5, KEY_DONT, 1},
        {DialogKeys::DO_DONT, F(1) + ESC, 5, KEY_BACK, 1},
        {DialogKeys::DO_DONT, F(10), 0, KEY_BACK, 0},
        {DialogKeys::DO_BACK, F(2), 0, KEY_BACK, 0},         // F2 leaves as F10 does
        {DialogKeys::SCREEN, F(1) + F(10), 0, KEY_BACK, 0},  // F1 is a handler key here, not Do
    };
    for (const Case &c : cases) {
        // Declared inside the loop so that each case closes the shared window before the next one
        // opens it.
        DialogRun run({&dialog_window, c.keys});
        ASSERT_TRUE(run.open());
        press(c.script);
        int acts = 0;
        // The counter is compared before it goes up: with 2 refusals the calls compare 0, 1 and 2,
        // so the third one is done and acts ends at 3. The script's length serves only to tell the
        // cases apart in a failure message.
        EXPECT_EQ(run.until_done([&] { return acts++ == c.refusals; }), c.want) << c.script.size();
        EXPECT_EQ(acts, c.acts) << c.script.size();
        EXPECT_EQ(term.pending_keys(), 0u) << c.script.size();
    }
}

// ---- Field checks ----

constexpr RangeCheck<int16_t> LENGTH_RANGE{5, 20, "Length out of range."};
constexpr RangeCheck<double> FREQUENCY_RANGE{136.0, 174.0, "Frequency out of range."};

// Both bounds belong to the range: 5 and 20 pass, 4 and 21 do not. The -5 is refused although the
// key is KEY_BACK, so leaving by Back does not get round the check.
TEST_F(ScreenKit, RangeCheckAcceptsItsRangeAndShowsItsMessageOtherwise)
{
    struct Case {
        int16_t value;
        int16_t want;
    };
    for (const Case &c : {Case{4, 0}, Case{5, 1}, Case{20, 1}, Case{21, 0}, Case{-5, 0}}) {
        int16_t v = c.value;
        // Only a refusal opens a message box, so only then is an ENTER queued. A box missing where
        // one is due leaves its key unread, which the count at the end of the test catches.
        size_t at = press(c.want ? "" : ENTER);
        EXPECT_EQ(check_range<LENGTH_RANGE>(nullptr, &v, nullptr, KEY_BACK, 0), c.want) << c.value;
        if (!c.want) {
            EXPECT_TRUE(shown_at(at, "Length out of range.")) << c.value;
        }
    }
    double f = 150.5;
    EXPECT_EQ(check_range<FREQUENCY_RANGE>(nullptr, &f, nullptr, KEY_ENTER, 0), 1);
    // Just over the upper bound of 174.0, to show that a double is compared with its fraction.
    f = 174.01;
    press(ENTER);
    EXPECT_EQ(check_range<FREQUENCY_RANGE>(nullptr, &f, nullptr, KEY_ENTER, 0), 0);
    EXPECT_EQ(term.pending_keys(), 0u);
}

constexpr int16_t TONE_LENGTHS[] = {90, 180, 270, 360};
// The cycle check is given its list as a template argument but finds the current value in this
// variable through the field.
int16_t tone_length;
char tone_buf[3 + 1];
FormField cycle_fields[] = {
    form_integer<3>(1, 2, tone_buf, tone_length).with(FIELD_NO_EDIT).checked_by(cycle_values<TONE_LENGTHS>)};
FormWindow cycle_window = form_window(8, 12, 10, 40, cycle_fields);

// Each Tab moves the value one place and the cursor stays in the field. From 180 the three Tabs
// give 270, 360 and then 90, which read together as "27036090 " because each value fills three
// columns.
TEST_F(ScreenKit, CycleFieldStepsThroughItsValuesAndStays)
{
    struct Case {
        int16_t start;
        const char *shown;  // after each of three Tabs, three characters each
    };
    // A value between two goes to the next above it; one beyond the last to the first.
    for (const Case &c :
         {Case{180, "27036090 "}, Case{100, "180270360"}, Case{0, "90 180270"}, Case{449, "90 180270"}}) {
        tone_length = c.start;
        ASSERT_EQ(form_open(&cycle_window), 1);
        form_load_fields(&cycle_window);
        form_draw_fields(&cycle_window);
        press(TAB);
        // A picture shows the screen before its key is read, so the result of the first Tab is
        // seen at the second one. That is why the first position is not kept and F10 supplies the
        // third picture.
        size_t a = press(TAB), b = press(TAB), end = press(F(10));
        EXPECT_EQ(form_get(&cycle_window, 0), KEY_BACK);
        std::string seen;
        // Row 9 and column 12 are the window's corner at 8 and 10 plus the field's place at 1 and
        // 2.
        for (size_t at : {a, b, end}) seen += picture(at, 9).substr(12, 3);
        EXPECT_EQ(seen, c.shown) << c.start;
        form_close(&cycle_window);
    }
    // The last case started at 449 and went 90, 180, 270. The variable itself has followed, not
    // only the text on screen.
    EXPECT_EQ(tone_length, 270);
}

// Only Up and Left are refused. The null pointers show that the answer rests on the key alone, so
// no screen fixture is needed.
TEST(FieldChecks, LeavingUpIsRefused)
{
    struct Case {
        KeyCode key;
        int16_t want;
    };
    for (const Case &c : {Case{KEY_UP, 0}, Case{KEY_LEFT, 0}, Case{KEY_DOWN, 1}, Case{KEY_RIGHT, 1}, Case{KEY_ENTER, 1},
                          Case{KEY_TAB, 1}, Case{KEY_BACK, 1}})
        EXPECT_EQ(refuse_leaving_up(nullptr, nullptr, nullptr, c.key, 0), c.want) << c.key;
}

// ---- The file-list pager (the pools' geometry: 63 cells from field 2, step 62) ----

constexpr int CELLS = 63;
// Each field of the list points at its own row of this array, so the pager changes what a cell
// shows by writing here.
char cell_names[CELLS][NAME_ENTRY_SIZE];
// Lays the cells out in nine rows of seven behind two labels. Cell 0 stands at row 4, column 3 and
// cell 62 at row 12, column 69. The labels take indexes 0 and 1, which is why the pager is told to
// start at field 2.
std::array<FormField, 2 + CELLS> pool_fields = [] {
    std::array<FormField, 2 + CELLS> f{};
    f[0] = form_label(1, 25, "List");
    f[1] = form_label(2, 25, "Dir");
    for (int k = 0; k < CELLS; ++k)
        f[2 + k] = form_text<8>(4 + k / 7, 3 + 11 * (k % 7), cell_names[k]).with(FIELD_NO_EDIT);
    return f;
}();
FormWindow pool_window = form_window(5, 21, 0, 79, pool_fields);

// Opens the list window and gives each test a fresh directory, so the names on a page are exactly
// those the test made.
class FilePager : public ScreenKit {
protected:
    test_files::TempDir tmp{"radkit_pager"};
    FileListPage page;

    void SetUp() override
    {
        ScreenKit::SetUp();
        ASSERT_EQ(form_open(&pool_window), 1);
    }
    void TearDown() override
    {
        // The window has to be closed before the base fixture takes the screen down.
        form_close(&pool_window);
        ScreenKit::TearDown();
    }
    void make_files(int n)
    {
        // The number is padded to three digits so that sorting by name is also sorting by number:
        // S002 comes before S010.
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "S%03d.ABC", i);
            test_files::write_bytes(tmp.path(name), "x", 1);
        }
    }
    std::string cell(int k) const { return pool_fields[size_t(2 + k)].buffer; }
    // A skipped cell is one the cursor passes over; the pager marks the cells beyond the last name
    // this way.
    bool skipped(int k) const { return pool_fields[size_t(2 + k)].flags & FIELD_SKIP; }
    // Sets the modification time of the listed directory.
    void set_directory_time(int64_t seconds, long nanoseconds)
    {
        // The first entry is the access time, which UTIME_OMIT leaves as it is; only the second,
        // the modification time, is set.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, tmp.path().c_str(), times, 0), 0);
    }
};

// A step of 62 with 63 cells makes the last name of one page the first of the next. With 126 names
// the pages start at 1, 63 and 125, and the last holds just S125 and S126. The file with the other
// extension must not be counted.
TEST_F(FilePager, PagesShareANameAndStopAtTheEnds)
{
    make_files(126);
    test_files::write_bytes(tmp.path("other.XYZ"), "x", 1);
    EXPECT_EQ(file_list_start(page, &pool_window, 2, CELLS, CELLS - 1, tmp.path(), "ABC"), CELLS);
    struct Step {
        KeyCode key;
        int first, count;
        const char *first_name;
    };
    const Step steps[] = {
        {KEY_PAGE_DOWN, 63, 63, "S063"}, {KEY_PAGE_DOWN, 125, 2, "S125"},
        {KEY_PAGE_DOWN, 125, 2, "S125"},  // a page that is not full does not move
        {KEY_PAGE_UP, 63, 63, "S063"},   {KEY_PAGE_UP, 1, 63, "S001"},
        {KEY_PAGE_UP, 1, 63, "S001"},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(file_list_page(page, &pool_window, s.key), s.count);
        EXPECT_EQ(page.first, s.first);
        EXPECT_EQ(cell(0), s.first_name);
    }
    file_list_page(page, &pool_window, KEY_PAGE_DOWN);
    file_list_page(page, &pool_window, KEY_PAGE_DOWN);
    EXPECT_EQ(cell(1), "S126");
    EXPECT_EQ(cell(2), "");
    EXPECT_FALSE(skipped(1));
    EXPECT_TRUE(skipped(2));
    EXPECT_TRUE(skipped(CELLS - 1));
    // The last cell describes the window, not the page, so it stays at field 64 even when two
    // names are shown.
    EXPECT_EQ(page.last_cell, 2 + CELLS - 1);
}

TEST_F(FilePager, PageTurnsListAgainOnceTheDirectoryChanged)
{
    make_files(3);
    // An hour-old time makes the first listing one that can be kept, so the new listings below
    // come from the changed directory time and not from doubt about the tick.
    set_directory_time(int64_t(std::time(nullptr)) - 3600, 0);
    file_list_start(page, &pool_window, 2, CELLS, CELLS - 1, tmp.path(), "ABC");
    // The lower-case extension has to match "ABC" as well, and the name sorts before the others,
    // which puts it in the first cell.
    test_files::write_bytes(tmp.path("A000.abc"), "x", 1);
    EXPECT_EQ(file_list_page(page, &pool_window, KEY_PAGE_UP), 4) << "a name added";
    EXPECT_EQ(cell(0), "A000");
    std::remove(tmp.path("S002.ABC").c_str());
    EXPECT_EQ(file_list_page(page, &pool_window, KEY_PAGE_DOWN), 3) << "a name gone";
    EXPECT_EQ(cell(2), "S003");
    // A key that turns no page still returns the number of names shown.
    EXPECT_EQ(file_list_page(page, &pool_window, KEY_ENTER), 3);
}

// A change within the tick of the directory's last one can leave its time as it
// was: a listing taken before that tick was over is not trusted. Each case sets
// the directory's time, lists, adds a name and puts the time back.
TEST_F(FilePager, AChangeThatKeepsTheDirectoryTimeIsSeenUnlessTheTickWasOver)
{
    const int64_t now = int64_t(std::time(nullptr));
    struct Case {
        const char *what;
        int64_t seconds;
        long nanoseconds;
        // 2 means the directory was read again, 1 that the kept listing was used and the added
        // name went unseen.
        int16_t shown;
    };
    const Case cases[] = {
        {"the listing within the tick", now + 3600, 500000000, 2},
        {"whole seconds: a tick of two", now, 0, 2},
        {"the tick long over: the kept listing", now - 3600, 500000000, 1},
    };
    // Counts across the cases, so the added names are A000, A001 and A002.
    int added = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &e : std::filesystem::directory_iterator(tmp.path())) std::filesystem::remove(e.path());
        make_files(1);
        // Must follow make_files, since creating a file moves the directory's time. The wrapper is
        // needed because a failed ASSERT inside the helper returns only from the helper.
        ASSERT_NO_FATAL_FAILURE(set_directory_time(c.seconds, c.nanoseconds));
        file_list_start(page, &pool_window, 2, CELLS, CELLS - 1, tmp.path(), "ABC");
        test_files::write_bytes(tmp.path("A00" + std::to_string(added++) + ".ABC"), "x", 1);
        ASSERT_NO_FATAL_FAILURE(set_directory_time(c.seconds, c.nanoseconds));
        EXPECT_EQ(file_list_page(page, &pool_window, KEY_PAGE_UP), c.shown);
    }
}

// With no names at all the first cell stays blank but is not skipped. form_get then has a field
// for the cursor and can still be left with F10.
TEST_F(FilePager, AnEmptyDirectoryLeavesTheFirstCellToStandOn)
{
    EXPECT_EQ(file_list_start(page, &pool_window, 2, CELLS, CELLS - 1, tmp.path(), "ABC"), 0);
    EXPECT_EQ(cell(0), "");
    EXPECT_FALSE(skipped(0));
    EXPECT_TRUE(skipped(1));
    press(F(10));
    EXPECT_EQ(form_get(&pool_window, 0), KEY_BACK);
}

}  // namespace

// ---- Builders refuse at compile time what would corrupt a row ----

namespace rows {
// Storage at namespace scope has a fixed address, which the rows below need to be constant
// expressions.
char buf[3 + 1];
uint8_t bit;
int16_t number;

// Asks whether a row's type offers with_prompt at all, so a wrong call fails as a missing member
// and not at run time.
template <typename Row>
concept takes_prompt = requires(Row r)
{
    r.with_prompt("Enter");
};
static_assert(takes_prompt<decltype(form_integer<3>(1, 1, buf, number))>);
static_assert(!takes_prompt<decltype(form_choice<1>(1, 1, "Y/N", buf, bit))>,
              "a prompt would overwrite the choice texts");
static_assert(!takes_prompt<decltype(form_label(1, 1, "Name:"))>, "a prompt would overwrite the label");
static_assert(!takes_prompt<decltype(form_label(1, 1, "Name:").colours(2).with_help("x.hlp"))>, "steps keep the kind");

// 1 when make() can initialise a constinit table.
template <FormField (*MAKE)()>
constexpr bool constant_row = requires
{
    typename std::integral_constant<int, (MAKE(), 0)>;
};
// Uses the largest values a three-wide field takes for exit_from and leaving_at. The functions
// below go one step over such limits or set a flag that a row may not be given.
constexpr FormField good()
{
    return form_integer<3>(1, 1, buf, number).colours(6, FIELD_BRIGHT).exit_from(3).leaving_at(3);
}
constexpr FormField bad_colour() { return form_label(1, 1, "x").colours(16); }
constexpr FormField bad_intensity() { return form_label(1, 1, "x").colours(2, 4); }
constexpr FormField never_left() { return form_integer<3>(1, 1, buf, number).exit_from(4); }
constexpr FormField leaves_past_width() { return form_integer<3>(1, 1, buf, number).leaving_at(4); }
// The flag would turn a number row into a choice after its type was fixed, and the type is what
// decides whether a prompt is allowed.
constexpr FormField made_a_choice() { return form_integer<3>(1, 1, buf, number).with(FIELD_CHOICE); }
constexpr FormField made_a_label() { return form_integer<3>(1, 1, buf, number).with(FIELD_LABEL); }
// This one must hold for the negated checks to mean much: if no row could be made at compile time,
// those would all pass.
static_assert(constant_row<good>);
static_assert(!constant_row<bad_colour> && !constant_row<bad_intensity>);
static_assert(!constant_row<never_left> && !constant_row<leaves_past_width>);
static_assert(!constant_row<made_a_choice> && !constant_row<made_a_label>);
}  // namespace rows

// The frequency-set pool on a headless screen: the list and its pages, New of
// each type into the save dialog, Change of pool files of every shape, Delete,
// the pool-name check in both dialogs, and the set checks.

#include "editor/sets/frequency_pool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "editor/common/settings.h"
#include "editor/sets/set_fields.h"
#include "forms/screen_runner.h"
#include "tests/editor/pool_names.h"
#include "tests/support/form_fixture.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
namespace fs = std::filesystem;

// Screen places: list cell k; trunked row r; conventional channel c's columns.
int cell_row(int k) { return 9 + k / 7; }
// Seven names to a row, 11 columns apart: cell 62, the last of a page of 63, lies at row 9 + 62 /
// 7 = 17 and column 3 + 11 * 6 = 69.
int cell_column(int k) { return 3 + 11 * (k % 7); }
int trunked_row(int r) { return 10 + r / 3; }
// Column of the transmit frequency; its receive frequency stands 10 columns further right. Row 19
// of a set is at screen row 16, column 34.
int trunked_column(int r) { return 9 + 25 * (r % 3); }
int channel_row(int c) { return 10 + c; }
constexpr int NAME_COLUMN = 10, TX_COLUMN = 19, RX_COLUMN = 31, TX_HC_COLUMN = 42;

// Six Enters pass an untouched conventional channel with empty hushcodes
// (name, transmit, receive, both hushcodes, CCT: the STE fields get skipped).
std::string pass_channel() { return ENTER + ENTER + ENTER + ENTER + ENTER + ENTER; }

// The memset comes before the fields because tests compare whole sets with memcmp, so padding and
// unused bytes must be zero as well. The count is stored unchecked, which lets a test build a
// damaged set with 255.
FrequencySet set_of(uint8_t type, uint8_t count)
{
    FrequencySet s;
    std::memset(&s, 0, sizeof s);
    s.type = type;
    s.count = count;
    return s;
}

class FrequencyPool : public FormFixture {
protected:
    // googletest builds a new fixture for each test, so the pool starts empty and no file of one
    // test shows up in another's list.
    test_files::TempDir tmp{"frequency_pool"};

    void SetUp() override
    {
        FormFixture::SetUp();
        pool_directory = tmp.path();
        title_bar_init(title_window, " radkit ", "Test");
        title_bar_show("Edit", "L1-A");
        last_key = KEY_RIGHT;
        // The STE skip flags live in the descriptor; every test starts from none.
        form_set_skipped(&conventional_pool_window, 17, 91, 0);
        // This has to follow the clearing above, which would otherwise wipe the flags set here. A
        // channel takes 9 fields, so the marked ones are 20, 29, 38 and so on.
        for (int c = 0; c < MAX_CHANNELS; ++c) form_set_skipped(&conventional_pool_window, 20 + 9 * c, 20 + 9 * c, 1);
    }

    // Runs the pool list (F4 of the area screen) on the keys pressed so far.
    void run_pool()
    {
        // The key codes are read before the call, to be compared with those the pool leaves
        // behind. The whole key script must be pressed before this method is called, since the
        // pool runs on queued keys until it returns. Leftover keys mean that the script and the
        // windows got out of step, for example when a dialog closed earlier than the test assumed.
        const int8_t f1 = key_table[KEY_SLOT_F1], f2 = key_table[KEY_SLOT_F2];
        EXPECT_EQ(frequency_set_pool(nullptr, 0, nullptr, 0), 1);
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        EXPECT_STREQ(title_bar_screen_name(), "Edit") << "the area screen's title back";
        EXPECT_EQ(key_table[KEY_SLOT_F1], f1) << "key codes restored";
        EXPECT_EQ(key_table[KEY_SLOT_F2], f2) << "key codes restored";
    }

    // Takes raw bytes and a size, so a test can write files shorter or longer than a set, or no
    // bytes at all.
    void put(const std::string &name, const void *data, size_t size)
    {
        test_files::write_bytes(tmp.path(name), data, size);
    }
    void put(const std::string &name, const FrequencySet &set) { put(name, &set, sizeof set); }

    // A file of the wrong size fails the check but does not stop the test: the missing tail reads
    // as zeros, and the std::min keeps a longer file from running past the struct.
    FrequencySet file(const std::string &name)
    {
        FrequencySet s;
        std::vector<uint8_t> bytes = test_files::read_bytes(tmp.path(name));
        EXPECT_EQ(bytes.size(), sizeof s) << name;
        std::memset(&s, 0, sizeof s);
        std::memcpy(&s, bytes.data(), std::min(bytes.size(), sizeof s));
        return s;
    }

    // The argument when is a value returned by press: it selects the screen as it stood when the
    // first of those keys was about to be read, so it shows the effect of the keys before them and
    // not of the keys themselves.
    std::string at(size_t when, int row, int column, int length) const
    {
        return picture(when, row).substr(size_t(column), size_t(length));
    }
    // A cell is read at its full 8 characters, so expected names need padding with blanks, and an
    // unused cell equals 8 blanks.
    std::string cell(size_t when, int k) const { return at(when, cell_row(k), cell_column(k), 8); }
};

TEST_F(FrequencyPool, EmptyPoolKeepsTheFirstCellAndChangeAsksForAName)
{
    // The keys are only queued here. The name of each saved position tells what is on screen when
    // its key is read: the list before F2, the dialog before F1, the message before Enter.
    size_t list = press(F(2));
    size_t dialog = press(F(1));
    size_t message = press(ENTER);
    // After Enter has dismissed the message, the first F10 closes the dialog and the second the
    // list.
    press(F(10) + F(10));
    run_pool();
    EXPECT_EQ(at(list, 6, 25, 32), "Currently Defined Frequency Sets");
    EXPECT_EQ(at(list, 7, 27, int(tmp.path().size())), tmp.path());
    EXPECT_EQ(at(list, 2, 5, 9) + at(list, 2, 71, 4), "FrequencyL1-B");
    EXPECT_EQ(cell(list, 0), std::string(8, ' '));
    EXPECT_EQ(at(dialog, 10, 27, 25), "Change/edit frequency set");
    EXPECT_EQ(at(dialog, 2, 5, 4) + at(dialog, 2, 71, 4), "EditL1-B");
    EXPECT_EQ(at(dialog, 12, 47, 8), std::string(8, ' '));
    EXPECT_NE(picture(message, 12).find("Must enter file name."), std::string::npos);
}

TEST_F(FrequencyPool, PagesOf63NamesShareOneNameAndPgDnNeedsAFullPage)
{
    FrequencySet s = set_of(SET_TRUNKED, 0);
    // Two-digit numbers make the order by name the same as the order by number; S1, S10, S2 would
    // put other names at the page's ends.
    for (int i = 1; i <= 64; ++i) put(std::string("S") + (i < 10 ? "0" : "") + std::to_string(i) + ".ABC", s);
    size_t first = press(PGDN);
    // Seen after PgDn: the second page begins with the last name of the first, S63, so 64 names
    // leave just S63 and S64 on it.
    size_t second = press(PGUP);
    size_t back = press(F(10));
    run_pool();
    EXPECT_EQ(cell(first, 0), "S01     ");
    EXPECT_EQ(cell(first, 62), "S63     ");
    EXPECT_EQ(cell(second, 0), "S63     ");
    EXPECT_EQ(cell(second, 1), "S64     ");
    EXPECT_EQ(cell(second, 2), std::string(8, ' '));
    EXPECT_EQ(cell(back, 0), "S01     ");

    // 63 names fill the page: PgDn shows the shared 63rd alone. 62 do not: PgDn stays.
    // (A key is two bytes: the picture after PgDn is the one at the next key.)
    fs::remove(tmp.path("S64.ABC"));
    size_t full = press(PGDN) + PGDN.size();
    press(F(10));
    run_pool();
    EXPECT_EQ(cell(full, 0), "S63     ");
    EXPECT_EQ(cell(full, 1), std::string(8, ' '));
    // With S64 and S63 gone, 62 names are left, one short of a full page. Positions go on counting
    // from the earlier runs of this test, so old and new pictures do not mix.
    fs::remove(tmp.path("S63.ABC"));
    size_t still = press(PGDN) + PGDN.size();
    press(F(10));
    run_pool();
    EXPECT_EQ(cell(still, 0), "S01     ") << "62 names: PgDn refills the same page";
    EXPECT_EQ(cell(still, 61), "S62     ");
}

TEST_F(FrequencyPool, SaveRefusesTheNamesEveryPoolSaveRefuses)
{
    // Tab twice turns the type from TRUNKED to DIRECT. The set gets a valid frequency first, so
    // that the refusals below come from the file name and not from the set check. F10 then opens
    // the save dialog.
    press(F(4) + TAB + TAB + F(1) + ENTER + "852.0125" + ENTER + F(10));
    std::vector<size_t> messages;
    for (const RefusedPoolName &c : REFUSED_POOL_NAMES) {
        // CLEAR removes the name of the round before; without it the next one would be typed into
        // the old text. The dialog stays open after each refusal, so one editor session serves the
        // whole table.
        press(CLEAR + c.name + F(1));
        messages.push_back(press(ENTER));
    }
    press(F(2) + F(10));
    run_pool();
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_NE(picture(messages[i], 12).find(REFUSED_POOL_NAMES[i].message), std::string::npos)
            << REFUSED_POOL_NAMES[i].name << ": " << picture(messages[i], 12);
    // The pool must hold nothing at all, so a file left under some altered form of a refused name
    // would fail here too.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(FrequencyPool, ListShowsNamesAsSpelledAndOnlyThoseOf8Dot3)
{
    FrequencySet s = set_of(SET_TRUNKED, 0);
    for (const char *name : {"Mixed.abc", "UPPER.ABC", "toolongname.ABC", "A.B.ABC", "other.TXT"}) put(name, s);
    size_t shown = press(F(10));
    run_pool();
    std::vector<std::string> names;
    for (int k = 0; k < 4; ++k) names.push_back(cell(shown, k));
    // Sorting frees the test from the order in which the list shows mixed case. Blanks sort first,
    // and the two empty cells among the four prove that the other three files were left out.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"        ", "        ", "Mixed   ", "UPPER   "}));
}

TEST_F(FrequencyPool, NewDirectSetIsRefusedWithoutAFrequencyThenSaved)
{
    press(F(4));
    // Each Tab is pressed on the type shown before it: TRUNKED here, CONVENTIONAL at the next Tab,
    // DIRECT when F1 opens the editor.
    size_t create = press(TAB);
    size_t conventional = press(TAB);
    size_t direct = press(F(1));
    size_t editor = press(F(10));
    // F1 in the save dialog runs the set check before anything is written. The refusal leads back
    // to the editor, where Enter passes the display name and the missing frequency is typed.
    press(F(1));
    size_t refused = press(ENTER);
    size_t again = press(ENTER + "852.0125" + ENTER + F(10));
    press(F(1));
    size_t listed = press(F(10));
    run_pool();

    EXPECT_EQ(at(create, 2, 5, 3) + at(create, 2, 71, 4), "NewL4-B");
    EXPECT_EQ(at(create, 10, 31, 20), "Create Frequency Set");
    EXPECT_EQ(at(create, 12, 38, 12), "TRUNKED     ");
    EXPECT_EQ(at(conventional, 12, 38, 12), "CONVENTIONAL");
    EXPECT_EQ(at(direct, 12, 38, 12), "DIRECT      ");
    EXPECT_EQ(at(editor, 6, 28, 20), "Direct Frequency Set");
    EXPECT_EQ(at(editor, 9, 47, 4), " DIR");
    EXPECT_EQ(at(editor, 13, 47, 9), "Standard ");
    EXPECT_NE(picture(refused, 12).find("Invalid Direct Channel.  Must enter a Transmit Frequency."),
              std::string::npos);
    EXPECT_EQ(at(again, 6, 28, 20), "Direct Frequency Set") << "back in the editor";
    EXPECT_EQ(cell(listed, 0), "NEW     ");

    // A direct set is stored with count 0. The busy tone flag is 1 because the new set starts on
    // Standard, which the test never changes.
    FrequencySet want = set_of(SET_DIRECT, 0);
    std::memcpy(want.direct.direct_name, " DIR", 4);
    want.direct.direct_frequency = 852.0125;
    want.direct.direct_busy_tone_standard = 1;
    FrequencySet got = file("NEW.ABC");
    EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << "the file byte for byte";
}

TEST_F(FrequencyPool, NewConventionalSetKeepsTheFilledChannelsNames)
{
    press(F(4) + TAB + F(1));
    // The typed 807.5 is the transmit frequency; the receive frequency is filled in 45 higher,
    // 852.5, and merely passed with Enter.
    size_t editor = press(ENTER + "807.5" + ENTER + ENTER + ENTER + ENTER + ENTER);  // channel 1: repeater
    // The second Enter leaves the transmit frequency empty, so the receive frequency has to be
    // typed. The channel still counts, as the count of 2 below shows.
    press(ENTER + ENTER + "853.0" + ENTER + ENTER + ENTER + ENTER);                  // channel 2: receive only
    press(F(10) + F(1) + F(10));
    run_pool();
    for (int c = 0; c < MAX_CHANNELS; ++c)
        EXPECT_EQ(at(editor, channel_row(c), NAME_COLUMN, 4), " CH" + std::to_string(c + 1));

    FrequencySet got = file("NEW.ABC");
    EXPECT_EQ(got.type, SET_CONVENTIONAL);
    EXPECT_EQ(got.count, 2);
    const ConventionalChannel *ch = got.conventional.channels;
    EXPECT_EQ(std::string(ch[0].name), " CH1");
    EXPECT_EQ(double(ch[0].transmit), 807.5);
    EXPECT_EQ(double(ch[0].receive), 852.5);
    EXPECT_EQ(std::string(ch[1].name), " CH2");
    EXPECT_EQ(double(ch[1].transmit), 0.0);
    EXPECT_EQ(double(ch[1].receive), 853.0);
    ConventionalChannel empty;
    std::memset(&empty, 0, sizeof empty);
    // The editor showed a default name for these channels too, but they have no receive frequency,
    // so they are written as zeros, names included.
    for (int c = 2; c < MAX_CHANNELS; ++c) EXPECT_EQ(std::memcmp(&ch[c], &empty, sizeof empty), 0) << c;
}

TEST_F(FrequencyPool, RefusedConventionalSetKeepsEveryTypedChannel)
{
    press(F(4) + TAB + F(1));
    press(ENTER + "807.5" + ENTER + ENTER + ENTER + ENTER + ENTER);  // channel 1
    press(pass_channel());                                           // channel 2 left empty
    // Channel 3 is filled while channel 2 has no receive frequency, and this gap is what the check
    // refuses when F1 is pressed in the save dialog.
    press(ENTER + "808.0" + ENTER + ENTER + F(10) + F(1));           // channel 3
    size_t refused = press(ENTER);
    // Read before F10 acts, this is the editor after the refusal. It must still hold channel 3's
    // name and both its frequencies: a check that tidied the set before refusing it would lose
    // them.
    size_t editor = press(F(10));
    press(F(2) + F(10));
    run_pool();
    EXPECT_NE(picture(refused, 12).find("Invalid Conventional Frequency Set.  No receive frequency."),
              std::string::npos);
    EXPECT_EQ(at(editor, channel_row(2), TX_COLUMN, 8), "808.0000");
    EXPECT_EQ(at(editor, channel_row(2), RX_COLUMN, 8), "853.0000");
    EXPECT_EQ(at(editor, channel_row(2), NAME_COLUMN, 4), " CH3");
    EXPECT_FALSE(fs::exists(tmp.path("NEW.ABC"))) << "F2 leaves without writing";
}

TEST_F(FrequencyPool, TrunkedRowEmptiedInPlaceShowsTheRowThatMovedUp)
{
    press(F(4) + F(1));
    // Three rows are filled and the cursor ends on the fourth. Once row 2 is emptied, 806.0375
    // moves up from row 3, the count drops to 2 and the cursor stays where it was.
    press("806.0125" + ENTER + "806.025" + ENTER + "806.0375" + ENTER);
    press(LEFT + LEFT + CLEAR + ENTER);  // from the empty row 4 back to row 2, emptied
    size_t stays = press(ENTER);
    size_t moved_on = press(F(10));
    press(F(1) + F(10));
    run_pool();
    EXPECT_EQ(at(stays, trunked_row(1), trunked_column(1), 8), "806.0375");
    EXPECT_EQ(at(stays, trunked_row(2), trunked_column(2), 8), std::string(8, ' '));
    EXPECT_EQ(at(moved_on, trunked_row(1), trunked_column(1) + 10, 8), "851.0375");

    FrequencySet got = file("NEW.ABC");
    EXPECT_EQ(got.type, SET_TRUNKED);
    EXPECT_EQ(got.count, 2);
    EXPECT_EQ(double(got.trunked.transmit[0]), 806.0125);
    EXPECT_EQ(double(got.trunked.receive[0]), 851.0125);
    EXPECT_EQ(double(got.trunked.transmit[1]), 806.0375);
    EXPECT_EQ(double(got.trunked.receive[1]), 851.0375);
    // The place the moved row came from must be zero in the file, not a second copy of 806.0375.
    EXPECT_EQ(double(got.trunked.transmit[2]), 0.0);
}

TEST_F(FrequencyPool, HushcodeNoneSkipsTheSteFieldAcrossUsesOfTheWindow)
{
    press(F(4) + TAB + F(1));
    press(ENTER + "807.5" + ENTER + ENTER + "N" + ENTER + "023" + ENTER);
    press(F(10) + F(2));
    // The second use opens a new set and types nothing. The flag belongs to the window's
    // descriptor and not to the set, so it is still there afterwards; the fixture's SetUp clears
    // it for the next test.
    press(F(4) + TAB + F(1) + F(10) + F(2) + F(10));
    run_pool();
    EXPECT_TRUE(conventional_pool_window.fields[17].flags & FIELD_SKIP) << "no transmit hushcode, no STE";
    EXPECT_FALSE(conventional_pool_window.fields[18].flags & FIELD_SKIP) << "a receive hushcode";
    // Field 26 is 17 + 9, the transmit STE field of channel 2, so the N typed in channel 1 must
    // not reach it.
    EXPECT_FALSE(conventional_pool_window.fields[26].flags & FIELD_SKIP) << "channel 2 untouched";
}

TEST_F(FrequencyPool, DamagedRowOfAChangedFileIsRefusedUntilRetyped)
{
    FrequencySet damaged = set_of(SET_TRUNKED, 255);
    // The frequencies rise by 0.0125 a row, from 806.0125 in row 0 to 806.25 in row 19. That last
    // value is checked in the saved file to show that rows behind the damaged one survive.
    for (int r = 0; r < MAX_TRUNKED_FREQUENCIES; ++r) damaged.trunked.transmit[r] = 806.0125 + 0.0125 * r;
    damaged.trunked.transmit[1] = std::numeric_limits<double>::quiet_NaN();
    put("SET.ABC", damaged);
    press(F(2) + F(1) + F(10) + F(1));
    size_t refused = press(ENTER);
    // The first Enter passes the good first row; CLEAR and 806.5 then replace the damaged second
    // one. F10 and F1 ask for the save again, and this time the overwrite question comes up.
    size_t editor = press(ENTER + CLEAR + "806.5" + ENTER + F(10) + F(1));
    press("y");
    size_t list = press(F(10));
    run_pool();
    EXPECT_NE(picture(refused, 12).find("Frequency out of range."), std::string::npos);
    EXPECT_EQ(at(editor, 6, 30, 21), "Trunked Frequency Set") << "back in the editor";
    EXPECT_EQ(cell(list, 0), "SET     ");

    FrequencySet got = file("SET.ABC");
    // The stored count of 255 has been cut to the 20 rows a trunked set has.
    EXPECT_EQ(got.count, 20);
    EXPECT_EQ(double(got.trunked.transmit[1]), 806.5);
    EXPECT_EQ(double(got.trunked.receive[1]), 851.5);
    EXPECT_EQ(double(got.trunked.transmit[19]), 806.25);
}

// Pool files of every size and shape, changed and left with F2 (no save).
TEST_F(FrequencyPool, ChangeOpensTheEditorOfTheFilesType)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    FrequencySet trunked = set_of(SET_TRUNKED, 255);
    for (int r = 0; r < MAX_TRUNKED_FREQUENCIES; ++r) {
        trunked.trunked.transmit[r] = r == 1 ? nan : 806.0125 + 0.0125 * r;
        // A value that does not follow from the transmit frequency: a receive frequency recomputed
        // on opening would show 851.0125 in row 0 instead of 999.0000.
        trunked.trunked.receive[r] = 999.0;  // shown as stored
    }
    FrequencySet conventional = set_of(SET_CONVENTIONAL, 255);
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        std::memcpy(conventional.conventional.channels[c].name, "ABCDE", 5);  // no NUL
        conventional.conventional.channels[c].receive = c == 0 ? nan : 852.0;
        // Six characters fill the hushcode without a terminating NUL; the editor must show five
        // and not run on into the bytes that follow.
        std::memcpy(conventional.conventional.channels[c].transmit_hushcode, "123456", 6);
    }
    FrequencySet direct = set_of(SET_DIRECT, 0);
    std::memcpy(direct.direct.direct_name, "WXYZ!", 5);
    direct.direct.direct_frequency = 853.0;
    // The set sits at the front of a file of 400 bytes, and the zeros behind it must not matter to
    // the editor.
    std::vector<uint8_t> long_file(400, 0);
    std::memcpy(long_file.data(), &direct, sizeof direct);

    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        int row, column;
        const char *shown;  // at (row, column) in the editor; nullptr: no editor opens, the message says why
    };
    // Gives the first n bytes of a set, so a file cut short at 100 bytes comes from the same data
    // as the full one.
    auto bytes = [](const FrequencySet &s, size_t n) {
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t *>(&s), reinterpret_cast<const uint8_t *>(&s) + n);
    };
    const Case cases[] = {
        {"trunked, count 255, a NaN row", bytes(trunked, 356), trunked_row(19), trunked_column(19), "806.2500"},
        {"trunked receive as stored", bytes(trunked, 356), trunked_row(0), trunked_column(0) + 10, "999.0000"},
        {"trunked NaN row shows empty", bytes(trunked, 356), trunked_row(1), trunked_column(1), "        "},
        {"conventional, count 255", bytes(conventional, 356), channel_row(8), NAME_COLUMN, "ABCD"},
        {"conventional NaN receive", bytes(conventional, 356), channel_row(0), RX_COLUMN, "        "},
        {"conventional hushcode cut", bytes(conventional, 356), channel_row(0), TX_HC_COLUMN, "12345"},
        {"direct", bytes(direct, 356), 9, 47, "WXYZ"},
        {"direct of 400 bytes", long_file, 11, 47, "853.0000"},
        {"direct of 100 bytes", bytes(direct, 100), 11, 47, "853.0000"},
        {"empty file: an empty trunked set", {}, 6, 30, "Trunked Frequency Set"},
        {"type 7", bytes(set_of(7, 0), 356), 0, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The pool is emptied for each case, so SET is the one name in it and the dialog opens
        // with it already filled in.
        fs::remove_all(tmp.path());
        fs::create_directory(tmp.path());
        put("SET.ABC", c.bytes.data(), c.bytes.size());
        term.pictures.clear();
        // Pictures and key count are reset together, because a position returned by press is an
        // index into the pictures.
        term.pushed = 0;
        press(F(2) + F(1));
        // No key follows yet, so this is the position of the next one: the picture there shows
        // what F1 led to, an editor or a message.
        size_t editor = term.pushed;
        // From an editor, F10 opens the save dialog and F2 leaves it without writing. From a
        // message, Enter dismisses it and F10 closes the Change dialog.
        size_t dialog = press(c.shown ? F(10) + F(2) : ENTER + F(10));
        size_t list = press(F(10));
        run_pool();
        if (c.shown) {
            EXPECT_EQ(at(editor, c.row, c.column, int(std::strlen(c.shown))), c.shown);
        } else {
            EXPECT_NE(picture(editor, 12).find("Not a trunked, conventional or direct frequency set."),
                      std::string::npos);
            // Enter is a single byte, so one position further on is the screen after the message
            // has gone.
            EXPECT_EQ(at(dialog + 1, 10, 27, 25), "Change/edit frequency set") << "the dialog stays";
        }
        EXPECT_EQ(cell(list, 0), "SET     ") << "back in the list";
        EXPECT_EQ(test_files::read_bytes(tmp.path("SET.ABC")), c.bytes) << "the file untouched";
    }
}

TEST_F(FrequencyPool, ChangedTrunkedSetWithAGapIsSavedOverItsFile)
{
    FrequencySet gap = set_of(SET_TRUNKED, 3);
    gap.trunked.transmit[0] = 806.0125;
    gap.trunked.receive[0] = 851.0125;
    // Row 2 has a receive but no transmit frequency, and lies within the count of 3.
    gap.trunked.receive[1] = 851.025;  // an empty row keeps no receive frequency
    gap.trunked.transmit[2] = 806.0375;
    gap.trunked.receive[2] = 851.0375;
    put("GAP.ABC", gap);
    press(F(2) + F(1) + F(10) + F(1));
    size_t question = press("y");
    press(F(10));
    run_pool();
    EXPECT_NE(picture(question, 12).find("File exists."), std::string::npos);
    FrequencySet want = gap;
    // The empty row's receive frequency is the sole difference from the old file. The gap itself
    // and the count of 3 are kept: saving does not move rows up as emptying one in the editor
    // does.
    want.trunked.receive[1] = 0.0;
    FrequencySet got = file("GAP.ABC");
    EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0);
}

TEST_F(FrequencyPool, ChangeOfAFileThatCannotBeOpenedForUpdateOrRead)
{
    fs::create_directory(tmp.path("DIR.ABC"));
    put("RO.ABC", set_of(SET_TRUNKED, 0));
    chmod(tmp.path("RO.ABC").c_str(), 0444);
    std::vector<std::string> names = {"DIR"};
    if (geteuid() != 0) names.push_back("RO");  // root opens a read-only file for update
    // The process's own memory opens as a regular file, and reading it from address 0 fails.
    fs::create_symlink("/proc/self/mem", tmp.path("MEM.ABC"));
    // A trial open for update: where the system refuses it, the case is left out, as it would test
    // the failed open again and not the failed read.
    if (FILE *mem = std::fopen(tmp.path("MEM.ABC").c_str(), "rb+")) {
        std::fclose(mem);
        names.push_back("MEM");
    }
    for (const std::string &name : names) {
        term.pictures.clear();
        term.pushed = 0;
        // CLEAR is needed because the dialog opens with a name from the list already in its field.
        press(F(2) + CLEAR + name + F(1));
        size_t message = press(ENTER);
        press(F(10) + F(10));
        run_pool();
        EXPECT_NE(picture(message, 12).find("Could not open file."), std::string::npos) << name;
    }
}

TEST_F(FrequencyPool, DeleteAsksAndKeepsTheDialogForNAndForAFailure)
{
    put("A.ABC", set_of(SET_TRUNKED, 0));
    put("B.ABC", set_of(SET_TRUNKED, 0));
    fs::create_directory(tmp.path("D.ABC"));
    press(F(5));
    size_t dialog = press(F(1));
    size_t question = press(std::string("xn"));  // x is read over; N keeps the file and the dialog
    // F1 asks again, and a capital Y is accepted as well as the small y used below. The deletion
    // closes the dialog, so the next F5 is read by the list.
    press(F(1) + "Y");
    size_t after = press(F(5));
    // D.ABC is a directory, which the delete must fail on. The dialog then remains open behind the
    // message, so F2 and F10 are both needed to get out.
    press(CLEAR + "D" + F(1) + "y");
    size_t failed = press(ENTER);
    size_t stays = press(F(2));
    press(F(10));
    run_pool();
    EXPECT_EQ(at(dialog, 10, 31, 20), "Delete Frequency set");
    EXPECT_EQ(at(dialog, 12, 47, 8), "A       ");
    EXPECT_NE(picture(question, 12).find("Press 'Y' to Delete, 'N' to quit."), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp.path("A.ABC")));
    EXPECT_TRUE(fs::exists(tmp.path("B.ABC")));
    EXPECT_EQ(cell(after, 0), "B       ") << "the list refreshed";
    EXPECT_NE(picture(failed, 12).find("Could not delete file."), std::string::npos);
    EXPECT_NE(picture(failed, 14).find("Press enter to continue."), std::string::npos) << "the message waits";
    EXPECT_EQ(at(stays, 10, 31, 20), "Delete Frequency set") << "the dialog stays";
    EXPECT_TRUE(fs::is_directory(tmp.path("D.ABC")));
}

TEST_F(FrequencyPool, BadNamesAreRefusedInBothDialogs)
{
    // The directory must exist before a file can be put into it. Both files serve as targets that
    // must still be there after all the refused names.
    fs::create_directory(tmp.path("sub"));
    put("sub/X.ABC", set_of(SET_TRUNKED, 0));
    put("V.ABC", set_of(SET_TRUNKED, 0));
    struct Case {
        const char *name;
        const char *message;
    };
    const Case cases[] = {
        {"../V", "Invalid file name."}, {"SUB/X", "Invalid file name."},  {"SUB\\X", "Invalid file name."},
        {"C:V", "Invalid file name."},  {"V.ABC", "Invalid file name."},  {"A B", "Invalid file name."},
        {"", "Must enter file name."},  {"   ", "Must enter file name."}, {"W", "File does not exist."},
    };
    // F2 opens the Change dialog and F5 the Delete dialog; both must give the same message for the
    // same name. V.ABC is refused although that file exists, since the name is typed without its
    // extension, while W is well formed and fails just for want of a file.
    for (const std::string &key : {F(2), F(5)}) {
        for (const Case &c : cases) {
            term.pictures.clear();
            term.pushed = 0;
            press(key + CLEAR + c.name + F(1));
            size_t message = press(ENTER);
            press(F(10) + F(10));
            run_pool();
            EXPECT_NE(picture(message, 12).find(c.message), std::string::npos) << c.name;
        }
    }
    EXPECT_TRUE(fs::exists(tmp.path("sub/X.ABC")));
    EXPECT_TRUE(fs::exists(tmp.path("V.ABC")));
}

// ---- The set checks on their own ----

class SetChecks : public ::testing::Test {
protected:
    // The channel names are set after the memset, which would erase them. Tests with several cases
    // also call this by hand to start each one from the same state.
    void SetUp() override
    {
        std::memset(&pool_set, 0, sizeof pool_set);
        std::memset(&set_screen, 0, sizeof set_screen);
        init_channel_names();
    }
    // Returns the text the check wrote to stderr, newline included, and hands its verdict back
    // through result. An empty string therefore means that no message was given.
    static std::string check(int16_t (*set_check)(), int16_t &result)
    {
        testing::internal::CaptureStderr();
        result = set_check();
        return testing::internal::GetCapturedStderr();
    }
    // Writes the same pair to the screen's copy and to the set. The name and the count are left
    // alone: names come from SetUp, and the count is for the check to work out.
    static void channel(int c, double tx, double rx)
    {
        set_screen.channels[c].transmit = tx;
        set_screen.channels[c].receive = rx;
        pool_set.conventional.channels[c].transmit = tx;
        pool_set.conventional.channels[c].receive = rx;
    }
};

TEST_F(SetChecks, ConventionalRefusalsChangeNothing)
{
    struct Case {
        const char *what;
        std::vector<int> filled;  // channels with a receive frequency
        int without_name;         // -1: every filled channel named
        const char *message;
    };
    const Case cases[] = {
        {"gap", {0, 2}, -1, "Invalid Conventional Frequency Set.  No receive frequency.\n"},
        {"unnamed", {0, 1}, 1, "Invalid Conventional Frequency Set.  No display name.\n"},
        {"empty", {}, -1, "Invalid Conventional.  Must enter at least one frequency.\n"},
        {"channel 1 empty", {1}, -1, "Invalid Conventional Frequency Set.  No receive frequency.\n"},
    };
    for (const Case &c : cases) {
        SetUp();
        for (int ch : c.filled) channel(ch, 807.5, 852.5);
        // Clears all 5 bytes of the default name, so the channel has frequencies but nothing to
        // display.
        if (c.without_name >= 0) std::memset(set_screen.channels[c.without_name].name, 0, 5);
        // Both copies are taken before the check, since a refused set goes back to the editor and
        // must be unchanged there, in the screen's values as well as in the set.
        FrequencySetScreen screen_before = set_screen;
        FrequencySet pool_before = pool_set;
        // Starts at -1, which neither verdict uses, so the 0 expected below must come from the
        // check.
        int16_t result = -1;
        EXPECT_EQ(check(check_conventional_set, result), c.message) << c.what;
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(std::memcmp(&set_screen, &screen_before, sizeof set_screen), 0) << c.what;
        EXPECT_EQ(std::memcmp(&pool_set, &pool_before, sizeof pool_set), 0) << c.what;
    }

    SetUp();
    // A receive frequency alone makes a channel count; the missing transmit frequency is no reason
    // to refuse.
    channel(0, 0.0, 852.5);
    channel(1, 807.5, 852.5);
    int16_t result = -1;
    EXPECT_EQ(check(check_conventional_set, result), "");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pool_set.count, 2);
    EXPECT_EQ(std::string(pool_set.conventional.channels[1].name), " CH2");
    // An accepted set loses the default names of its unused channels on the screen, here that of
    // channel 3.
    EXPECT_EQ(std::string(set_screen.channels[2].name), "");
}

TEST_F(SetChecks, TrunkedAndDirect)
{
    int16_t result = -1;
    EXPECT_EQ(check(check_trunked_set, result), "Invalid Trunked Set.  Must enter at least one frequency.\n");
    EXPECT_EQ(result, 0);
    // Rows 0 to 2 now belong to the set. Row 1 has no transmit frequency, so its receive frequency
    // is cleared in both places, while row 5 lies beyond the count and keeps its value.
    pool_set.count = 3;
    set_screen.transmit[0] = 806.0125;
    set_screen.receive[1] = 851.025;
    pool_set.trunked.receive[1] = 851.025;
    set_screen.receive[5] = 851.075;
    EXPECT_EQ(check(check_trunked_set, result), "");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(set_screen.receive[1], 0.0);
    EXPECT_EQ(double(pool_set.trunked.receive[1]), 0.0);
    EXPECT_EQ(set_screen.receive[5], 851.075) << "rows after the count are not the set's";

    // The frequency is checked before the name: both are missing here, and the message speaks of
    // the frequency. With 852.0 filled in, the missing name is reported next.
    EXPECT_EQ(check(check_direct_set, result), "Invalid Direct Channel.  Must enter a Transmit Frequency.\n");
    set_screen.direct_frequency = 852.0;
    EXPECT_EQ(check(check_direct_set, result), "Invalid Direct Channel.  Must have a Display Name.\n");
    EXPECT_EQ(result, 0);
    std::strcpy(set_screen.direct_name, " DIR");
    EXPECT_EQ(check(check_direct_set, result), "");
    EXPECT_EQ(result, 1);
}

}  // namespace

// The area screen on a headless screen: its layout, paging, the name field's
// move rules and messages, deleting and renaming areas with scan references,
// the set fields until sets are linked, and damaged personalities.

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "editor/common/editor_state.h"
#include "editor/common/rom_check.h"
#include "editor/personality/area_screen.h"
#include "editor/personality/area_state.h"
#include "editor/personality/set_links.h"
#include "editor/sets/channel_name.h"
#include "tests/support/form_fixture.h"
#include "tools/support/personality_builder.h"
#include "tools/support/sample_personalities.h"

namespace {

using namespace keys;

constexpr int FIRST_ROW = 10;  // screen row of the page's first area row
constexpr int NAME_COLUMN = 9;
constexpr int DECODE_COLUMN = 21;
constexpr int ENCODE_COLUMN = 31;

// The sample personality: sets 1 TRUNK1, 2 CONV1 (conventional), 3 DIRECT; tone
// sets FIRE, POLICE, PUBWORKS; area 1 NRTH trunked on TRUNK1 with FIRE, POLICE
// and groups on POLICE and PUBWORKS, area 2 CONV on CONV1, area 4 DIR on DIRECT.
// Added: area 11 EAST on TRUNK1; area 1 scans areas 2 and 4, area 11 area 2.
void fill_fleet(Personality &p)
{
    p = samples::conversion_personality();
    put_area(p.areas[10], "EAST", 1).encode_set = 1;
    p.scan_lists[0] = {"", 1, 2, {2, 4, 0, 0}};
    p.scan_lists[10] = {"", 1, 1, {2, 0, 0, 0}};
}

class AreaScreen : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        std::memset(&personality, 0, sizeof personality);
        for (Area &a : personality.areas) a.special_call_none = a.individual_decode_none = 1;
        free_rom = 0;
    }

    // Opens the screen as the personality editing does, runs it over the queued
    // keys and a last F10, and closes it; the key that ended it.
    KeyCode run(bool is_new, bool all_keys_used = true)
    {
        press(F(10));
        new_mode = is_new;
        personality_is_new = is_new;
        area_page = 0;
        fill_area_page();
        EXPECT_EQ(open_area_window(), 1);
        if (is_new)
            check_rom_budget(0);
        else
            load_area_page();
        new_mode = 0;
        form_clear_fields(&area_window);
        form_load_fields(&area_window);
        form_draw_fields(&area_window);
        current_area = int16_t(AREA_ROWS * area_page);
        KeyCode key = form_get(&area_window, 0);
        close_area_window();
        if (all_keys_used) {
            EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        }
        return key;
    }

    // The picture taken when the next key is read.
    size_t mark() { return term.pushed; }

    std::string shown(size_t at, int row, int column, int length) const
    {
        return picture(at, row).substr(size_t(column), size_t(length));
    }
    std::string cell_text(size_t at, int r, int column, int width) const
    {
        std::string text = shown(at, FIRST_ROW + r, column, width);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // An area number and name as a row shows them.
    static std::string row_text(int number, const std::string &name)
    {
        std::string text = std::to_string(number);
        text.resize(5, ' ');
        return text + name;
    }
    std::string row_name(size_t at, int r) const { return shown(at, FIRST_ROW + r, 4, 9); }

    // Row and column of the field being edited (drawn in its edit attribute), or {-1, -1}.
    std::pair<int, int> editing(size_t at) const
    {
        for (int r = 0; r < AREA_ROWS; ++r)
            for (int c = 0; c < TERMINAL_COLUMNS; ++c)
                if (attribute(at, FIRST_ROW + r, c) == 0x60) return {r, c};
        return {-1, -1};
    }

    // The message box's text row when byte at was read ("" without a box).
    std::string message(size_t at) const
    {
        const std::string mode = picture(at, 14), row = picture(at, 12);
        if (mode.find("Press enter to continue.") == std::string::npos &&
            mode.find("Please enter choice.") == std::string::npos)
            return "";
        size_t first = row.find_first_not_of(' ', 11);
        size_t last = row.find_last_not_of(' ', 69);
        return first > last ? "" : row.substr(first, last - first + 1);
    }
};

TEST_F(AreaScreen, NewPersonalityShowsTheLayout)
{
    size_t at = mark();
    run(true);
    EXPECT_EQ(shown(at, 6, 35, 11), "Personality");
    EXPECT_EQ(shown(at, 6, 56, 21), "Free ROM - 1732 Bytes");
    EXPECT_EQ(shown(at, 8, 6, 4), "Area");
    EXPECT_EQ(shown(at, 8, 23, 14), "Frequency sets");
    EXPECT_EQ(shown(at, 8, 60, 9), "Tone sets");
    EXPECT_EQ(picture(at, 9).substr(4, 72), "#    Name        Decode    Encode      Type    Special call   Ind decode");
    for (int r = 0; r < AREA_ROWS; ++r) EXPECT_EQ(row_name(at, r), row_text(r + 1, "AR0" + std::to_string(r + 1)));
    EXPECT_EQ(picture(at, 20).substr(3, 72),
              "Enter the area name.                          Page_Up & Page_Down Active");
    EXPECT_EQ(picture(at, 23), " Detail  Dial #   Text   Freqs   Tones   Groups  ArOpts  Option   Help    Back  ");
    EXPECT_EQ(editing(at), std::make_pair(0, NAME_COLUMN));
    // The first page's default names are stored, later pages' only shown.
    for (int a = 0; a < 9; ++a) EXPECT_STREQ(personality.areas[a].name, ("AR0" + std::to_string(a + 1)).c_str());
    EXPECT_EQ(personality.areas[9].name[0], 0);
}

TEST_F(AreaScreen, LoadedPageShowsSetsKindsAndFreeRom)
{
    fill_fleet(personality);
    size_t at = mark();
    press(PGDN);
    size_t second = mark();
    run(false);
    EXPECT_EQ(shown(at, 6, 56, 21), "Free ROM - 1609 Bytes");  // 312 + areas 45, tone sets 12, sets 66
    struct Row {
        int r;
        const char *name, *decode, *encode, *kind, *special, *individual;
    };
    const Row rows[] = {
        {0, "NRTH", "TRUNK1", "TRUNK1", "TRUNKED", "FIRE", "POLICE"},
        {1, "CONV", "CONV1", "", "CONVENT", "", ""},
        {2, "AR03", "", "", "", "", ""},
        {3, "DIR", "DIRECT", "", "DIRECT", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cell_text(at, row.r, NAME_COLUMN, 4), row.name);
        EXPECT_EQ(cell_text(at, row.r, DECODE_COLUMN, 8), row.decode);
        EXPECT_EQ(cell_text(at, row.r, ENCODE_COLUMN, 8), row.encode);
        EXPECT_EQ(cell_text(at, row.r, 42, 7), row.kind);
        EXPECT_EQ(cell_text(at, row.r, 53, 8), row.special);
        EXPECT_EQ(cell_text(at, row.r, 67, 8), row.individual);
    }
    EXPECT_EQ(row_name(second, 1), row_text(11, "EAST"));
    EXPECT_EQ(cell_text(second, 1, ENCODE_COLUMN, 8), "TRUNK1");
    EXPECT_EQ(cell_text(second, 0, NAME_COLUMN, 4), "AR10");
    EXPECT_STREQ(carrier_control_timer_text, "3.5");
}

TEST_F(AreaScreen, PagesStopAtTheFirstAndLastAndStartOnTheFirstName)
{
    fill_fleet(personality);
    std::vector<std::pair<size_t, int>> seen;  // picture, page's first area number
    auto step = [&](const std::string &key, int first) {
        press(key);
        seen.push_back({mark(), first});
    };
    press(DOWN + DOWN);  // the cursor on area 3's name
    step(PGUP, 1);
    step(PGDN, 10);
    step(PGDN, 19);
    step(PGDN, 28);
    step(PGDN, 28);
    step(PGUP, 19);
    step(PGUP, 10);
    step(PGUP, 1);
    step(PGUP, 1);
    run(false);
    for (auto [at, first] : seen) {
        SCOPED_TRACE(first);
        EXPECT_EQ(cell_text(at, 0, 4, 2), std::to_string(first));
        EXPECT_EQ(cell_text(at, 8, 4, 2), std::to_string(first + 8));
        EXPECT_EQ(editing(at), std::make_pair(first == 1 && at == seen[0].first ? 2 : 0, NAME_COLUMN));
        EXPECT_EQ(message(at), "");
    }
    EXPECT_EQ(area_page, 0);
}

TEST_F(AreaScreen, ArrowsStayOnThePage)
{
    fill_fleet(personality);
    struct Case {
        const char *what;
        std::string keys;
        std::pair<int, int> want;
    };
    const Case cases[] = {
        {"Up from the first row goes to the last", UP, {8, NAME_COLUMN}},
        {"Down from the last row goes to the first", UP + DOWN, {0, NAME_COLUMN}},
        {"Down goes to the next row", DOWN, {1, NAME_COLUMN}},
        {"Up on a later page's first row goes to its last", PGDN + UP, {8, NAME_COLUMN}},
        {"Left never leaves the name", LEFT, {0, NAME_COLUMN}},
        {"Right from a conventional decode set passes the hidden fields", DOWN + TAB + TAB, {2, NAME_COLUMN}},
        {"Tab from a trunked decode set goes to the encode set", TAB + TAB, {0, ENCODE_COLUMN}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        press(c.keys);
        size_t at = mark();
        run(false);
        EXPECT_EQ(editing(at), c.want);
        EXPECT_EQ(message(at), "");
    }
}

TEST_F(AreaScreen, NameFieldRefusalsShowTheirMessages)
{
    struct Case {
        const char *what;
        bool area_one_in_use;
        std::string before, keys;  // the keys whose refusal shows the message
        const char *want;
        std::string after;  // what makes the field leavable with F10 again
    };
    const Case cases[] = {
        {"PgDn while area 1 is not in use", false, "", PGDN, "Area1 not valid", ""},
        {"PgUp while area 1 is not in use", false, "", PGUP, "Area1 not valid", ""},
        {"Down from area 1 not in use", false, "", DOWN, "Area1 not valid", ""},
        {"Up from area 1 not in use with a name", false, "", UP, "Area1 not valid", ""},
        {"Up from area 1 not in use, name emptied", false, CLEAR, UP, "Enter valid area name", ""},
        {"Right from area 1 not in use, name emptied", false, CLEAR, RIGHT, "Enter valid area name", ""},
        {"a name outside the alphabet", false, CLEAR, "A#" + TAB, "Invalid area name.", CLEAR},
        {"blanks are an empty name", false, CLEAR, "  " + TAB, "Enter valid area name", ""},
        {"area 1 in use emptied", true, "", CLEAR + ENTER, "Cannot delete area1.", ""},
        {"the name of another area in use", true, "", std::string("CONV") + ENTER, "Area name used before", "NRTH"},
        {"Right from an emptied area not in use", true, DOWN + DOWN, CLEAR + RIGHT, "Enter valid area name", ""},
        {"PgDn from an emptied area not in use", true, DOWN + DOWN, CLEAR + PGDN, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.area_one_in_use)
            fill_fleet(personality);
        else
            std::memset(&personality, 0, sizeof personality);
        press(c.before + c.keys);
        size_t at = mark();
        if (c.want[0]) press(ENTER);
        press(c.after);
        run(!c.area_one_in_use);
        EXPECT_EQ(message(at), c.want);
    }
}

TEST_F(AreaScreen, EmptiedNameOfAreaOneInUseShowsAgain)
{
    fill_fleet(personality);
    press(CLEAR + ENTER + ENTER);
    size_t at = mark();
    run(false);
    EXPECT_EQ(cell_text(at, 0, NAME_COLUMN, 4), "NRTH");
    EXPECT_EQ(editing(at), std::make_pair(0, NAME_COLUMN));
    EXPECT_EQ(personality.areas[0].in_use, 1);
}

TEST_F(AreaScreen, DeletingAScannedAreaAsksFirst)
{
    fill_fleet(personality);
    press(DOWN + CLEAR + RIGHT);
    size_t referenced = mark();
    press(ENTER);
    size_t question = mark();
    press("n");
    size_t kept = mark();
    press(CLEAR + DOWN + ENTER + "y");
    size_t deleted = mark();
    run(false);

    EXPECT_EQ(message(referenced), "Area referenced as scan area.");
    EXPECT_EQ(message(question), "Press 'Y' to delete scan areas, 'N' to quit.");
    EXPECT_EQ(cell_text(kept, 1, NAME_COLUMN, 4), "CONV");
    EXPECT_EQ(editing(kept), std::make_pair(1, NAME_COLUMN));

    // Y: the area is deleted, its unused set released and the later references renumbered.
    const Area &conv = personality.areas[1];
    EXPECT_EQ(conv.in_use, 0);
    EXPECT_EQ(conv.decode_set, 0);
    EXPECT_STREQ(conv.name, "CONV");
    EXPECT_EQ(frequency_set_total(personality), 2);
    EXPECT_STREQ(personality.frequency_sets[1].name, "DIRECT");
    EXPECT_EQ(personality.areas[3].decode_set, 2);
    const AreaScanList &north = personality.scan_lists[0], &east = personality.scan_lists[10];
    EXPECT_EQ(north.scan_on, 1);
    EXPECT_EQ(north.scan_count, 1);
    EXPECT_EQ(north.scan_areas[0], 4);
    EXPECT_EQ(north.scan_areas[1], 0);
    EXPECT_EQ(east.scan_on, 0);
    EXPECT_EQ(east.scan_count, 0);
    EXPECT_EQ(editing(deleted), std::make_pair(2, NAME_COLUMN));
    EXPECT_EQ(cell_text(deleted, 1, DECODE_COLUMN, 8), "");
    EXPECT_EQ(cell_text(deleted, 1, 42, 7), "");
    EXPECT_EQ(shown(deleted, 6, 67, 4), "1639");  // the area's 5 bytes and the set's 25 are free
}

TEST_F(AreaScreen, RenamingAScannedAreaStoresTheTypedName)
{
    fill_fleet(personality);
    press(DOWN + "WEST" + DOWN + ENTER + "y");
    size_t after = mark();
    run(false);
    EXPECT_STREQ(personality.areas[1].name, "WEST");
    EXPECT_EQ(personality.areas[1].in_use, 1);
    EXPECT_EQ(cell_text(after, 1, NAME_COLUMN, 4), "WEST");
    EXPECT_EQ(editing(after), std::make_pair(2, NAME_COLUMN));
    EXPECT_EQ(personality.scan_lists[10].scan_on, 0);
    EXPECT_EQ(personality.scan_lists[0].scan_areas[0], 4);
}

TEST_F(AreaScreen, AnAreaInUseHasTheNameItsRowShows)
{
    // Area 2 is in use without a name (as a faulty save left it): its row shows
    // its default name, which leaving the field keeps. Area 5, its name emptied,
    // and area 10 on the next page go into use from their decode fields, their
    // name fields never left: each takes the name its row shows, the default
    // name for an empty row.
    fill_fleet(personality);
    std::memcpy(personality.areas[1].name, "    ", 5);
    term.answer_messages = true;
    size_t at = mark();
    press(DOWN + DOWN + DOWN + DOWN + CLEAR + DOWN + UP + UP + TAB + DOWN + "TRUNK1" + ENTER);
    size_t linked = mark();
    press(PGDN + TAB + "TRUNK1" + ENTER);
    size_t next_page = mark();
    run(false);
    EXPECT_EQ(row_name(at, 1), row_text(2, "AR02"));
    EXPECT_EQ(row_name(linked, 4), row_text(5, "AR05"));
    EXPECT_EQ(row_name(next_page, 0), row_text(10, "AR10"));
    EXPECT_EQ(cell_text(next_page, 0, 42, 7), "TRUNKED");
    EXPECT_TRUE(term.answered.empty()) << term.answered[0];
    const struct {
        int area;
        const char *name;
    } named[] = {{1, "AR02"}, {4, "AR05"}, {9, "AR10"}};
    for (const auto &n : named) {
        EXPECT_EQ(personality.areas[n.area].in_use, 1) << n.name;
        EXPECT_STREQ(personality.areas[n.area].name, n.name);
    }
}

TEST_F(AreaScreen, NamesReadFromTheRadioKeepTheirBlanksAndAreNoRename)
{
    // A file read from the radio holds names blank-padded to their 4 image bytes;
    // DIR (area 4) is scanned by area 1. Leaving the names as they stand asks
    // nothing; typed without its blank, DIR is a name used before.
    fill_fleet(personality);
    put_text(personality.areas[3].name, "DIR ");
    term.answer_messages = true;
    press(DOWN + DOWN + DOWN + DOWN + CLEAR + "DIR" + DOWN + CLEAR + "AR05" + UP + DOWN + TAB);
    run(false);
    ASSERT_EQ(term.answered.size(), 1u);
    EXPECT_NE(term.answered[0].find("Area name used before"), std::string::npos) << term.answered[0];
    EXPECT_EQ(std::memcmp(personality.areas[3].name, "DIR \0", 5), 0) << "the name as it was read";
    EXPECT_EQ(personality.areas[3].in_use, 1);
    EXPECT_EQ(personality.scan_lists[0].scan_count, 2);
    EXPECT_EQ(personality.scan_lists[0].scan_areas[1], 4);
}

TEST_F(AreaScreen, SetFieldsLinkByNameAndShowKindProposalsAndFreeRom)
{
    fill_fleet(personality);
    // Area 3: a decode set the personality holds, its proposed encode set
    // linked by Tab, a special call tone set proposed as individual decode.
    size_t before = mark();
    press(DOWN + DOWN + TAB + "trunk1" + TAB);
    size_t decoded = mark();
    press(TAB + "fire" + TAB);
    size_t called = mark();
    press(TAB);
    size_t last = mark();
    // A name that names nothing: the message, and the field keeps the cursor.
    press(UP + TAB + "NOSUCH" + TAB);
    size_t refused = mark();
    press(ENTER);
    size_t still = mark();
    press(CLEAR + "CONV1" + TAB);
    size_t conventional = mark();
    run(false);
    EXPECT_EQ(shown(before, 6, 67, 4), "1609");
    EXPECT_EQ(cell_text(decoded, 2, 42, 7), "TRUNKED");
    EXPECT_EQ(cell_text(decoded, 2, ENCODE_COLUMN, 8), "TRUNK1");
    EXPECT_EQ(editing(decoded), std::make_pair(2, ENCODE_COLUMN));
    EXPECT_EQ(shown(decoded, 6, 67, 4), "1599");  // the area's 10 bytes
    EXPECT_EQ(cell_text(called, 2, 67, 8), "FIRE");
    EXPECT_EQ(editing(called), std::make_pair(2, 67));
    EXPECT_EQ(editing(last), std::make_pair(3, NAME_COLUMN));
    EXPECT_EQ(message(refused), "Frequency set does not exist.");
    EXPECT_EQ(editing(still), std::make_pair(2, DECODE_COLUMN));
    EXPECT_EQ(cell_text(still, 2, DECODE_COLUMN, 8), "NOSUCH");
    // Area 3 to a conventional set: it shows no encode or tone set any more.
    EXPECT_EQ(cell_text(conventional, 2, 42, 7), "CONVENT");
    EXPECT_EQ(cell_text(conventional, 2, ENCODE_COLUMN, 8), "");
    EXPECT_EQ(cell_text(conventional, 2, 53, 22), "");
    EXPECT_EQ(editing(conventional), std::make_pair(3, NAME_COLUMN));
    EXPECT_EQ(personality.areas[2].decode_set, 2);
    EXPECT_EQ(personality.areas[2].special_call_none, 1);
    EXPECT_EQ(frequency_set_total(personality), 3);
}

TEST_F(AreaScreen, NToTheScanQuestionOfAnEmptiedDecodeSetKeepsTheArea)
{
    fill_fleet(personality);
    press(DOWN + TAB + CLEAR + TAB);
    size_t referenced = mark();
    press(ENTER + "n");
    size_t kept = mark();
    run(false);
    EXPECT_EQ(message(referenced), "Area referenced as scan area.");
    EXPECT_EQ(editing(kept), std::make_pair(1, DECODE_COLUMN));
    EXPECT_EQ(cell_text(kept, 1, DECODE_COLUMN, 8), "CONV1");
    EXPECT_EQ(cell_text(kept, 1, 42, 7), "CONVENT");
    EXPECT_EQ(personality.areas[1].in_use, 1);
    EXPECT_EQ(personality.areas[1].decode_set, 2);
    EXPECT_EQ(personality.scan_lists[10].scan_count, 1);
}

TEST_F(AreaScreen, OverBudgetOnOpeningShowsHowFarOver)
{
    for (int k = 0; k < MAX_FREQUENCY_SETS; ++k)
        put_trunked_set(personality.frequency_sets[k], "T", std::vector<double>(20, 851.0125));
    put_area(personality.areas[0], "A", 1);
    free_rom = 1000;  // what the previous personality left
    size_t box = mark();
    press(ENTER);
    size_t at = mark();
    run(false);
    EXPECT_EQ(message(box), "Insufficient ROM to store personality. Delete some data.");
    EXPECT_EQ(shown(at, 6, 56, 21), "Free ROM - -492 Bytes");  // 312 + 10 + 54 x 41 = 2536
}

// ---- Operations on the record, without the input loop ----

TEST_F(AreaScreen, DeletingAnAreaNotInUseReleasesNothing)
{
    fill_fleet(personality);
    Area &idle = personality.areas[4];  // not in use, no decode set, a stale tone set
    idle.special_call_none = 0;
    idle.special_call_tone_set = 1;
    put_group(idle.groups[0], 2, "G", false);
    idle.group_count = 1;
    Personality before = personality;
    area_page = 0;
    EXPECT_EQ(delete_area(area_window, area_name_field_index(4)), 1);
    EXPECT_EQ(std::memcmp(personality.tone_sets, before.tone_sets, sizeof before.tone_sets), 0);
    EXPECT_EQ(idle.special_call_none, 0);
    EXPECT_EQ(idle.group_count, 1);
    EXPECT_EQ(current_area, 4);
}

TEST_F(AreaScreen, ReferencesBeyondTheTablesAreNone)
{
    fill_fleet(personality);
    Area &odd = personality.areas[5];
    put_area(odd, "ODD", 200);
    odd.encode_set = 55;
    odd.special_call_none = odd.individual_decode_none = 0;
    odd.special_call_tone_set = 65;
    odd.individual_decode_tone_set = 255;
    personality.areas[6] = odd;
    personality.areas[6].decode_set = 1;  // trunked, so its groups and tone sets are released
    personality.areas[6].name[0] = 'X';
    put_group(personality.areas[6].groups[0], 99, "G", false);
    personality.areas[6].group_count = 200;

    size_t at = mark();
    run(false);
    EXPECT_EQ(cell_text(at, 5, NAME_COLUMN, 4), "ODD");
    EXPECT_EQ(cell_text(at, 5, DECODE_COLUMN, 54), "");
    EXPECT_EQ(cell_text(at, 6, ENCODE_COLUMN, 8), "");
    EXPECT_EQ(cell_text(at, 6, 53, 22), "");

    Personality before = personality;
    area_page = 0;
    EXPECT_EQ(delete_area(area_window, area_name_field_index(5)), 1);
    EXPECT_EQ(delete_area(area_window, area_name_field_index(6)), 1);
    EXPECT_EQ(std::memcmp(personality.tone_sets, before.tone_sets, sizeof before.tone_sets), 0);
    EXPECT_EQ(std::memcmp(personality.frequency_sets, before.frequency_sets, sizeof before.frequency_sets), 0);
    EXPECT_EQ(personality.tone_set_count, 3);
}

TEST_F(AreaScreen, AllBytesSetPersonalityPagesAndDeletes)
{
    std::memset(&personality, 0xFF, sizeof personality);
    // Area 1 gets a valid name, PgDn, area 10's name emptied (deleted), PgUp.
    press(std::string("AAAA") + PGDN + CLEAR + PGUP);
    size_t at = mark();
    run(false);
    EXPECT_EQ(shown(at, 6, 67, 4), "1476");  // 312 + 64 tone sets; the sets' type counts nothing
    EXPECT_EQ(cell_text(at, 0, NAME_COLUMN, 4), "AAAA");
    EXPECT_EQ(cell_text(at, 0, DECODE_COLUMN, 8), "");
    EXPECT_EQ(personality.areas[9].in_use, 0);
    EXPECT_EQ(personality.areas[9].decode_set, 0);
    for (const FrequencySet &set : personality.frequency_sets) EXPECT_EQ(set.in_use, 0xFF);
    EXPECT_EQ(personality.tone_set_count, -1);
}

TEST_F(AreaScreen, RandomPersonalitiesThroughEveryOperation)
{
    std::mt19937 random(4471);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        auto *bytes = reinterpret_cast<uint8_t *>(&personality);
        for (size_t i = 0; i < sizeof personality; ++i) bytes[i] = uint8_t(random());
        press(std::string(2000, 'y'));  // answers every message and question
        area_page = 0;
        fill_area_page();
        ASSERT_EQ(open_area_window(), 1);
        load_area_page();
        for (int page = 0; page < AREA_PAGES; ++page) {
            if (page > 0) {
                EXPECT_EQ(area_page_keys(nullptr, KEY_PAGE_DOWN, &area_window, 0), 1);
            }
            for (int r = 0; r < AREA_ROWS; ++r) {
                const int16_t name = area_name_field_index(r);
                area_name_field(area_window.window, nullptr, nullptr, KEY_RIGHT, name);
                for (int16_t f = 1; f <= 4; ++f)
                    area_window.fields[name + f + (f > 2)].validator(area_window.window, nullptr, nullptr, KEY_TAB,
                                                                     int16_t(name + f + (f > 2)));
                area_rows[r].name[0] = 0;
                area_name_field(area_window.window, nullptr, nullptr, KEY_DOWN, name);
            }
        }
        close_area_window();
        ASSERT_GT(term.pending_keys(), 0u);
    }
}

TEST(AreaNames, ChannelNameAlphabet)
{
    struct Case {
        const char *name;
        int want;
    };
    const Case cases[] = {
        {"AR01", 1}, {"A", 1},    {" A", 1}, {"'()*", 1}, {"+-@<", 1}, {">=/\\", 1}, {"0", 1},     {"", 0},
        {" ", 0},    {"    ", 0}, {"a", 0},  {"A#", 0},   {"A.B", 0},  {"\xFF", 0},  {"ABCD#", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(check_channel_name(c.name), c.want) << '"' << c.name << '"';
}

TEST(AreaNames, TimerText)
{
    struct Case {
        float minutes;
        const char *want;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.0f, "DIS"}, {0.4f, "DIS"}, {-3.0f, "DIS"}, {nan, "DIS"},    {-inf, "DIS"},  {0.5f, "0.5"}, {2.0f, "2.0"},
        {3.5f, "3.5"}, {7.5f, "7.5"}, {7.9f, "7.5"},  {100.0f, "7.5"}, {1e30f, "7.5"}, {inf, "7.5"},  {1.25f, "1.2"},
    };
    for (const Case &c : cases) {
        char text[4] = "???";
        make_timer_text(c.minutes, text);
        EXPECT_STREQ(text, c.want) << c.minutes;
    }
}

}  // namespace

// Personality editing on a headless screen: the check before a save, the
// defaults of a new personality, the "Change/edit file" dialog and the Text Window.

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/setup_record.h"
#include "editor/common/editor_state.h"
#include "editor/common/rom_check.h"
#include "editor/personality/area_state.h"
#include "editor/personality/personality_edit.h"
#include "editor/personality/text_window.h"
#include "forms/screen_runner.h"
#include "tests/support/form_fixture.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
namespace fs = std::filesystem;

// The check returns 0 when the record may be saved, otherwise the number, counted from 1, of the
// lowest area that stops it. Area 1 has to be in use, and a trunked area in use needs a special
// call or a group.
TEST(CheckBeforeSave, NamesTheFirstAreaThatCannotBeSaved)
{
    struct Case {
        const char *what;
        std::function<void(Personality &)> change;
        int want;
    };
    // Area 3 and area 12 trunked on set 1, without special call or groups.
    auto bare_trunked = [](Personality &p, int number) {
        Area &a = put_area(p.areas[number - 1], "T", 1);
        // Set after put_area, so that the area surely lacks both things that would make it valid.
        // The cases below then give back one of them at a time.
        a.special_call_none = 1;
        a.group_count = 0;
    };
    const std::vector<Case> cases = {
        {"the sample", [](Personality &) {}, 0},
        {"area 1 not in use", [](Personality &p) { p.areas[0].in_use = 0; }, 1},
        {"area 1 empty", [](Personality &p) { std::memset(&p.areas[0], 0, sizeof(Area)); }, 1},
        {"trunked area 12", [&](Personality &p) { bare_trunked(p, 12); }, 12},
        {"trunked areas 3 and 12",
         [&](Personality &p) {
             // Area 12 is spoiled first on purpose: the answer 3 has to come from the order of the
             // table, not from the order of the changes.
             bare_trunked(p, 12);
             bare_trunked(p, 3);
         },
         3},
        {"area 3 with a special call",
         [&](Personality &p) {
             bare_trunked(p, 3);
             p.areas[2].special_call_none = 0;
             p.areas[2].special_call_tone_set = 1;
         },
         0},
        {"area 3 with a group",
         [&](Personality &p) {
             bare_trunked(p, 3);
             p.areas[2].group_count = 1;
         },
         0},
        {"area 3 not in use",
         [&](Personality &p) {
             bare_trunked(p, 3);
             p.areas[2].in_use = 0;
         },
         0},
        {"conventional and direct areas without special call",
         [](Personality &p) {
             // Indexes 1 and 3 are the sample's conventional area 2 and direct area 4. The need
             // for a special call or group holds for trunked areas alone.
             p.areas[1].special_call_none = 1;
             p.areas[3].special_call_none = 1;
         },
         0},
        {"area 3 without decode set",
         [&](Personality &p) {
             bare_trunked(p, 3);
             p.areas[2].decode_set = 0;
         },
         0},
        {"area 3 on a set beyond the table",
         [&](Personality &p) {
             bare_trunked(p, 3);
             // A set number past the table is read as no set, so the area does not count as
             // trunked and gives the same result as decode set 0 above.
             p.areas[2].decode_set = 200;
         },
         0},
        {"a damaged group count",
         [&](Personality &p) {
             bare_trunked(p, 3);
             // The count is only tested for being non-zero here, so 255 passes just as 1 does.
             p.areas[2].group_count = 0xFF;
         },
         0},
    };
    for (const Case &c : cases) {
        // A fresh sample for each case, so that no change carries over to the next.
        Personality p = samples::conversion_personality();
        c.change(p);
        EXPECT_EQ(check_before_save_area(p), c.want) << c.what;
    }
}

// The high nibble gives the digit before the point and the low nibble the one after it, so 0x23
// reads 2.3. A nibble of F has no decimal digit and shows as a question mark.
TEST(VersionText, DigitsOfTheNibbles)
{
    struct Case {
        uint8_t bcd;
        const char *want;
    } cases[] = {{0x23, "2.3"}, {0x00, "0.0"}, {0x10, "1.0"}, {0x99, "9.9"}, {0xFF, "?.?"}};
    for (const Case &c : cases) {
        // Room for three characters and the NUL. The filling makes a character that was not
        // written show up in the comparison.
        char text[4] = "xxx";
        make_version_text(c.bcd, text);
        EXPECT_STREQ(text, c.want) << int(c.bcd);
    }
}

// Keys are queued before the call under test, which reads them from the headless terminal and
// leaves a picture of the screen for each. The tests then search those pictures and compare the
// global personality with the sample.
class PersonalityEditing : public FormFixture {
protected:
    test_files::TempDir tmp{"personality_edit"};
    Personality sample;

    void SetUp() override
    {
        FormFixture::SetUp();
        title_bar_init(title_window, COMPANY_LINE, PROGRAM_TITLE);
        // Gives the title bar a known level, L0-A, so that tests can see whether a window puts the
        // earlier title back when it closes.
        title_bar_show("Directory", "L0-A");
        sample = samples::conversion_personality();
    }

    // Looks through all pictures kept so far, since a message box is gone again when the call
    // returns. A test running several cases must clear the pictures between them, or an earlier
    // case could satisfy a later check. Text is found only within one row.
    bool showed(const std::string &text) const
    {
        for (const auto &rows : term.pictures)
            for (const std::string &row : rows)
                if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PersonalityEditing, CheckBeforeSaveShowsTheAreaNumberInItsPlace)
{
    for (int number : {3, 12}) {
        personality = samples::conversion_personality();
        Area &a = put_area(personality.areas[number - 1], "T", 1);
        a.special_call_none = 1;
        // Answers the message box and has to be queued before the check, which reads it while
        // running.
        press(ENTER);
        EXPECT_EQ(check_before_save(), 0);
    }
    // The number fills two places, so area 3 is followed by two blanks and area 12 by one.
    EXPECT_TRUE(showed("Area 3  not valid."));
    EXPECT_TRUE(showed("Area 12 not valid."));
    personality = samples::conversion_personality();
    EXPECT_EQ(check_before_save(), 1);
}

TEST_F(PersonalityEditing, NewDefaultsTakeTheWorkingAreaOptions)
{
    // Working options of zero give the built-in lengths 20 and 90; lengths that are set, such as
    // 12 and 270, are taken over as they are.
    struct Case {
        AreaOptionDefaults working;
        int16_t collect, busy;
    } cases[] = {{{0, 0, 0, 0, 0, 0}, 20, 90}, {{12, 270, 1, 1, 0, 1}, 12, 270}};
    for (const Case &c : cases) {
        area_option_defaults = c.working;
        std::memset(&personality, 0, sizeof personality);
        // Starts at a wrong value so that 1732 must be worked out: an empty personality uses 312
        // of 2044 bytes.
        free_rom = 0;
        set_new_personality_defaults();
        EXPECT_STREQ(carrier_control_timer_text, "2.0");
        EXPECT_EQ(int(personality.rom_used), 312);
        EXPECT_EQ(free_rom, 1732);
        for (const Area &a : personality.areas) {
            EXPECT_EQ(int(a.collect_tone_length), c.collect);
            EXPECT_EQ(int(a.busy_tone_length), c.busy);
            EXPECT_EQ(a.busy_tone_alternate, c.working.busy_tone_alternate);
            EXPECT_EQ(a.answer_with_star, c.working.answer_with_star);
        }
    }
    // The defaults are global and would otherwise reach the tests that run after this one.
    area_option_defaults = {};
}

TEST_F(PersonalityEditing, ChangeDialogTakesAFileWholeOrNotAtAll)
{
    test_files::write_bytes(tmp.path("SHOP1.RVL"), &sample, sizeof sample);
    const std::vector<uint8_t> old = samples::old_file_of(sample);
    test_files::write_bytes(tmp.path("OLD1.RVL"), old.data(), old.size());
    const std::string short_file(1000, 'x');
    test_files::write_bytes(tmp.path("BAD.RVL"), short_file.data(), short_file.size());
    // A directory with a fitting name and extension: it exists, yet must be refused like a missing
    // file.
    fs::create_directory(tmp.path("DIR.RVL"));

    // Refused: the dialog stays with its message; F10 or F2 then leaves it with nothing read.
    struct Refusal {
        std::string keys;
        const char *message;
    };
    // The message for "bad" shows that small letters find BAD.RVL, since a missing file gives
    // another message. "con", a DOS device name, and a name with a path are refused as names.
    const std::vector<Refusal> refusals = {
        {CLEAR + "NONE", "Could not open file."},   {CLEAR + "bad", "Incorrect file type."},
        {CLEAR + "DIR", "Could not open file."},    {CLEAR + "con", "Invalid file name."},
        {CLEAR + "../SHOP1", "Invalid file name."}, {CLEAR, "Must specify file name"},
    };
    for (const Refusal &r : refusals) {
        // A filling that no test file starts with, so a read that went ahead before the refusal
        // would change the first name.
        std::memset(&personality, 0x5A, sizeof personality);
        term.pictures.clear();
        // Picture indexes are counted from the keys pushed, so this count goes back to zero
        // together with the pictures.
        term.pushed = 0;
        // F1 tries the name, Enter closes the message and F2 leaves the dialog. That no key is
        // left over shows that each of the three was asked for.
        press(r.keys + F(1) + ENTER + F(2));
        EXPECT_EQ(load_personality_dialog("SHOP1", tmp.path().c_str(), "RVL"), 0) << r.message;
        EXPECT_TRUE(showed(r.message)) << r.message;
        EXPECT_EQ(personality.areas[0].name[0], 0x5A) << "nothing read for " << r.message;
        EXPECT_EQ(term.pending_keys(), 0u);
    }
    press(F(10));
    EXPECT_EQ(load_personality_dialog("SHOP1", tmp.path().c_str(), "RVL"), 0);

    // The selected name as it is, and a typed one; an old file is converted in memory.
    size_t at = press(F(1));
    EXPECT_EQ(load_personality_dialog("SHOP1", tmp.path().c_str(), "RVL"), 1);
    EXPECT_EQ(picture(at, 11).substr(32, 16), "Change/edit file");
    EXPECT_EQ(picture(at, 13).substr(27, 27), "File to be edited: SHOP1   ");
    EXPECT_EQ(std::memcmp(&personality, &sample, sizeof sample), 0);
    // Cleared so that the record from the first load cannot pass for the converted one.
    std::memset(&personality, 0, sizeof personality);
    press(CLEAR + "old1" + F(1));
    EXPECT_EQ(load_personality_dialog("SHOP1", tmp.path().c_str(), "rvl"), 1);
    EXPECT_EQ(std::memcmp(&personality, &sample, sizeof sample), 0);
    EXPECT_EQ(fs::file_size(tmp.path("OLD1.RVL")), old.size()) << "the old file kept as it is";
}

TEST_F(PersonalityEditing, TextWindowShowsTheRadioTextsAndStoresTheUserLines)
{
    personality = sample;
    // Makes the title read "Change Radio", checked below.
    personality_is_new = 0;
    // A date field of a damaged file without its NUL shows at most its nine bytes.
    std::memcpy(personality.last_programmed, "123456789", 9);
    size_t at = press(CLEAR + "FLEET 7" + DOWN + DOWN + "x" + F(10));
    EXPECT_EQ(text_window(nullptr, KEY_FKEY_FIRST + 2, nullptr, 0), 1);
    // Screen rows 5 to 21, columns 20 to 60.
    EXPECT_EQ(picture(at, 2).substr(74 - 3, 4), "L3-C");
    EXPECT_EQ(picture(at, 2).substr(5, 13), "Change Radio ");
    EXPECT_EQ(picture(at, 6).substr(33, 11), "Text Window");
    EXPECT_EQ(picture(at, 8).substr(24, 25), "Software Version:     2.3");
    EXPECT_EQ(picture(at, 9).substr(24, 33), "Last Date Programmed: 123456789  ");
    EXPECT_EQ(picture(at, 12).substr(23, 33), "NORTH DISPATCH - CAR 12          ");
    EXPECT_EQ(picture(at, 19).substr(23, 33), "012345678901234567890123456789012");
    EXPECT_EQ(picture(at, 20).substr(23, 23), "Enter notes or comments");
    EXPECT_STREQ(personality.user_text[0], "FLEET 7");
    EXPECT_STREQ(personality.user_text[2], "x");
    EXPECT_STREQ(personality.user_text[7], sample.user_text[7]);
    EXPECT_STREQ(title_bar_level_tag(), "L0-A") << "the title shown before is back";
}

// Damaged files opened, paged, the Text Window shown and left without saving,
// whatever messages the damage raises (answered as they come), under the sanitizers.
TEST_F(PersonalityEditing, DamagedPersonalitiesAreOpenedPagedAndLeft)
{
    // A fixed seed, so a failure comes back with the same bytes.
    std::mt19937 random(4471);
    std::vector<uint8_t> noise(sizeof(Personality));
    for (uint8_t &b : noise) b = uint8_t(random());
    Personality refs = sample;
    // References past the tables of 54 frequency sets and 64 tone sets. 55 and 65 are the first
    // numbers beyond them, which catches a limit that is off by one; the others lie far outside.
    refs.areas[0].decode_set = 200;
    refs.areas[0].encode_set = 55;
    refs.areas[0].special_call_tone_set = 99;
    refs.areas[1].individual_decode_tone_set = 65;
    refs.areas[0].group_count = 0xFF;
    refs.areas[0].groups[0].tone_set = 250;
    refs.areas[5].in_use = 1;  // an area in use without a decode set
    // Not a number fails every comparison, so a plain range check could let it through to the
    // timer text.
    refs.carrier_control_timer = std::numeric_limits<float>::quiet_NaN();
    const std::vector<uint8_t> all_ff(sizeof(Personality), 0xFF);
    const uint8_t *refs_bytes = reinterpret_cast<const uint8_t *>(&refs);
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"ALLFF", all_ff}, {"NOISE", noise}, {"REFS", {refs_bytes, refs_bytes + sizeof refs}}};

    // The call below gets only the file's name and takes its directory from this global.
    current_directory = tmp.path();
    // How many messages appear depends on the damage. Answering them outside the key queue keeps
    // one key sequence right for all three files.
    term.answer_messages = true;
    for (const Case &c : cases) {
        const std::string path = tmp.path(std::string(c.name) + ".RVL");
        test_files::write_bytes(path, c.bytes.data(), c.bytes.size());
        term.pictures.clear();
        // A damaged name may be refused (or read as empty, and area 1 keeps a
        // name), so each page's first name is typed anew before the page is left.
        press(F(1) + CLEAR + "Z1" + PGDN + CLEAR + "Z2" + PGDN + CLEAR + "Z3" + PGDN + CLEAR + "Z4" + PGUP + CLEAR +
              "Z5" + F(3) + F(10) + F(10) + F(2));
        // Eight characters and the NUL, in a buffer of its own because the call takes a name it
        // could write to.
        char name[9];
        std::strcpy(name, c.name);
        EXPECT_EQ(change_personality(name, KEY_FKEY_FIRST + 1, nullptr, 0), 1) << c.name;
        // Keys left over would mean that the editor was left before the whole walk was done.
        EXPECT_EQ(term.pending_keys(), 0u) << c.name;
        EXPECT_TRUE(showed("Text Window")) << c.name;
        // Pages hold nine areas, so the fourth and last begins at 1 + 3 x 9 = 28.
        EXPECT_TRUE(showed("   28   ")) << c.name << ": the last page shown";
        EXPECT_EQ(test_files::read_bytes(path), c.bytes) << c.name << ": nothing written";
    }
    EXPECT_STREQ(title_bar_level_tag(), "L0-A");
}

}  // namespace

// The area options window and its scan list, headless; its checks in the defaults window.

#include "editor/personality/area_options.h"

#include <cstring>
#include <string>

#include "core/records.h"
#include "editor/common/editor_state.h"
#include "editor/common/settings.h"
#include "editor/personality/area_state.h"
#include "editor/program/setup_window.h"
#include "tests/support/form_fixture.h"

namespace {

using namespace keys;

// Enter n times from the busy tone type, the window's first field.
std::string down(int n) { return std::string(size_t(n), '\r'); }
constexpr int SCAN_1 = 6;  // Enters from the first field to the first scan name

class AreaOptions : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        std::memset(&personality, 0, sizeof personality);
        area_page = 0;
        personality_is_new = 0;
        area_option_defaults = {};
        // Sets: 1 trunked of 8, 2 conventional, 3 trunked of 1, 4 trunked of 11, 5 trunked of 3.
        add_set(SET_TRUNKED, 8);
        add_set(SET_CONVENTIONAL, 2);
        add_set(SET_TRUNKED, 1);
        add_set(SET_TRUNKED, 11);
        add_set(SET_TRUNKED, 3);
        add_area(0, "A", 1);
        add_area(1, "B", 3);
        add_area(2, "C", 4);
        add_area(3, "CONV", 2);
        add_area(4, "D", 3);
        add_area(5, "E", 5);
        add_area(6, "F", 5);
    }

    void add_set(uint8_t type, int count)
    {
        FrequencySet &set = personality.frequency_sets[frequency_set_total(personality)];
        set.type = type;
        set.in_use = 1;
        set.count = uint8_t(count);
    }

    void add_area(int i, const char *name, int set)
    {
        Area &a = personality.areas[i];
        set_field_text(a.name, name);
        a.decode_set = uint8_t(set);
        a.in_use = 1;
        a.busy_tone_length = 180;
        a.busy_tone_length_index = 2;
        a.collect_tone_length = 12;
    }

    // F7 on row of page 0, over the queued keys.
    KeyCode open(int row, const std::string &script)
    {
        press(script);
        KeyCode key = area_options(nullptr, 0, nullptr, area_decode_field_index(row));
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return key;
    }

    const AreaScanList &list(int area) const { return personality.scan_lists[area]; }
};

TEST_F(AreaOptions, OnlyTrunkedAreasOpen)
{
    EXPECT_EQ(open(3, ENTER), 0);          // conventional: the message, Enter
    EXPECT_EQ(open(8, ENTER), 0);          // no decode set
    personality.areas[0].decode_set = 60;  // beyond the table
    EXPECT_EQ(open(0, ENTER), 0);
}

TEST_F(AreaOptions, AreaWithoutOptionsTakesTheWorkingDefaults)
{
    Area &a = personality.areas[0];
    a.busy_tone_length = 0;
    a.collect_tone_length = 0;
    a.busy_tone_length_index = 3;
    // Lengths not set count as 20 and 90.
    area_option_defaults = {.collect_tone_length = 0,
                            .busy_tone_length = 0,
                            .busy_tone_alternate = 1,
                            .auto_interconnect = 0,
                            .individual_decode_alarm = 1,
                            .answer_with_star = 1};
    EXPECT_EQ(open(0, F(10)), 1);
    EXPECT_EQ(int(a.collect_tone_length), 20);
    EXPECT_EQ(int(a.busy_tone_length), 90);
    EXPECT_EQ(a.busy_tone_alternate, 1);
    EXPECT_EQ(a.individual_decode_alarm, 1);
    EXPECT_EQ(a.auto_interconnect, 0);
    EXPECT_EQ(a.answer_with_star, 1);
    EXPECT_EQ(a.busy_tone_length_index, 3);  // left as it was
}

TEST_F(AreaOptions, TitleLabelsAndAreaNumberDrawnLikeTheirKinds)
{
    size_t at = press(F(10));
    EXPECT_EQ(area_options(nullptr, 0, nullptr, area_decode_field_index(4)), 1);
    EXPECT_EQ(picture(at, 6).substr(32, 13), "Area 5  Optio");
    const uint8_t label = attribute(at, 8, 21), value = attribute(at, 10, 56);  // "Busy Tone Type", collect length
    EXPECT_EQ(attribute(at, 6, 32), label) << "Area";
    EXPECT_EQ(attribute(at, 6, 40), label) << "Options";
    EXPECT_EQ(attribute(at, 6, 37), value) << "the area number";
}

TEST_F(AreaOptions, OptionFieldsWriteTheArea)
{
    Area &a = personality.areas[1];
    // Tab steps from the stored index 2: 270, 360, 90; the collect range refuses 4 and 21.
    EXPECT_EQ(open(1, TAB + down(1) + TAB + TAB + TAB + down(1) + CLEAR + "4" + ENTER + ENTER + CLEAR + "21" + ENTER +
                          ENTER + CLEAR + "5" + ENTER + TAB + F(10)),
              1);
    EXPECT_EQ(a.busy_tone_alternate, 1);
    EXPECT_EQ(a.busy_tone_length_index, 1);
    EXPECT_EQ(int(a.busy_tone_length), 90);
    EXPECT_EQ(int(a.collect_tone_length), 5);
    EXPECT_EQ(a.individual_decode_alarm, 1);

    // A stored index outside 1..4 counts as 0: the first Tab shows 90.
    a.busy_tone_length_index = 9;
    a.busy_tone_length = 270;
    EXPECT_EQ(open(1, down(1) + TAB + F(10)), 1);
    EXPECT_EQ(a.busy_tone_length_index, 1);
    EXPECT_EQ(int(a.busy_tone_length), 90);
}

// A choice byte that is neither 0 nor 1 (a file written with such setup defaults)
// shows STD or No, and Tab makes it ALT or Yes, here and in the defaults window.
TEST_F(AreaOptions, ChoiceBytesOutsideTheirValuesShowTheDefaultAndTabRepairsThem)
{
    Area &a = personality.areas[0];
    a.busy_tone_alternate = 2;
    a.auto_interconnect = 3;
    size_t at = press(TAB + down(4) + TAB + F(10));
    EXPECT_EQ(area_options(nullptr, 0, nullptr, area_decode_field_index(0)), 1);
    EXPECT_EQ(picture(at, 8).substr(56, 3), "STD");
    EXPECT_EQ(picture(at, 12).substr(56, 3), "No ");
    EXPECT_EQ(a.busy_tone_alternate, 1);
    EXPECT_EQ(a.auto_interconnect, 1);

    area_option_defaults = {};
    area_option_defaults.busy_tone_alternate = 3;
    area_option_defaults.answer_with_star = 0x10;
    at = press(TAB + down(5) + TAB + F(10));
    setup_options(nullptr, 0, nullptr, 0);
    EXPECT_EQ(term.pending_keys(), 0u);
    EXPECT_EQ(picture(at, 8).substr(56, 3), "STD");
    EXPECT_EQ(picture(at, 13).substr(56, 3), "No ");
    EXPECT_EQ(area_option_defaults.busy_tone_alternate, 1);
    EXPECT_EQ(area_option_defaults.answer_with_star, 1);
}

TEST_F(AreaOptions, ScanListEntriesAndMessages)
{
    auto entries = [&](int area) {
        const AreaScanList &l = list(area);
        return std::to_string(l.scan_count) + ":" + std::to_string(l.scan_areas[0]) + "," +
               std::to_string(l.scan_areas[1]) + "," + std::to_string(l.scan_areas[2]) + "," +
               std::to_string(l.scan_areas[3]) + (l.scan_on ? " on" : " off");
    };
    // A (8 channels) scans B (1) and C (11): 20; E (3) makes 23, refused until Ctrl-E.
    EXPECT_EQ(open(0, down(SCAN_1) + "B" + ENTER + "C" + ENTER + "E" + ENTER + ENTER + OVERRIDE + F(10)), 1);
    EXPECT_EQ(entries(0), "3:2,3,6,0 on");

    // D's own name, a conventional area and an unknown name, each with its message.
    EXPECT_EQ(open(4, down(SCAN_1) + "D" + ENTER + ENTER + CLEAR + "CONV" + ENTER + ENTER + CLEAR + "ZZ" + ENTER +
                          ENTER + CLEAR + UP + F(10)),
              1);
    EXPECT_EQ(entries(4), "0:0,0,0,0 off");

    EXPECT_EQ(open(4, down(SCAN_1) + "B" + ENTER + "E" + ENTER + "A" + ENTER + F(10)), 1);
    EXPECT_EQ(entries(4), "3:2,6,1,0 on");
    // Entry 2 changed to F keeps the order.
    EXPECT_EQ(open(4, down(SCAN_1 + 1) + CLEAR + "F" + ENTER + F(10)), 1);
    EXPECT_EQ(entries(4), "3:2,7,1,0 on");
    // Emptying entry 1 moves the rest up; the cursor stays on it, now F.
    EXPECT_EQ(open(4, down(SCAN_1) + CLEAR + ENTER + F(10)), 1);
    EXPECT_EQ(entries(4), "2:7,1,0,0 on");
    // Emptying the only entries clears the list.
    EXPECT_EQ(open(4, down(SCAN_1) + CLEAR + ENTER + CLEAR + ENTER + F(10)), 1);
    EXPECT_EQ(entries(4), "0:0,0,0,0 off");
}

TEST_F(AreaOptions, ScanNamesReadFromTheRadioFindTheirAreas)
{
    // A name blank-padded as a file read from the radio holds it: A scans B,
    // whose shown name is left as it stands, then C.
    std::memcpy(personality.areas[1].name, "B   ", 5);
    AreaScanList &l = personality.scan_lists[0];
    l.scan_on = 1;
    l.scan_count = 1;
    l.scan_areas[0] = 2;
    term.answer_messages = true;
    EXPECT_EQ(open(0, down(SCAN_1) + ENTER + "C" + ENTER + F(10)), 1);
    EXPECT_TRUE(term.answered.empty()) << term.answered[0];
    EXPECT_EQ(int(l.scan_count), 2);
    EXPECT_EQ(l.scan_areas[0], 2);
    EXPECT_EQ(l.scan_areas[1], 3);
}

TEST_F(AreaOptions, ChannelLimit)
{
    struct Case {
        int scan_count;
        uint8_t areas[4];
        int16_t want;
    } cases[] = {
        {1, {2}, 1},             // 8 + 1
        {2, {2, 3}, 1},          // 8 + 1 + 11 = 20
        {3, {2, 3, 5}, 0},       // 21
        {2, {2, 40}, 1},         // an area beyond 36 adds nothing
        {2, {3, 9}, 1},          // nor one not in use
        {200, {3, 3, 0, 0}, 0},  // a damaged count walks the four entries: 30
    };
    for (const Case &c : cases) {
        AreaScanList &l = personality.scan_lists[0];
        l.scan_on = 1;
        l.scan_count = uint8_t(c.scan_count);
        std::memcpy(l.scan_areas, c.areas, 4);
        current_area = 0;
        if (!c.want) press(ENTER);  // for the message
        EXPECT_EQ(check_scan_channels(), c.want) << c.scan_count << " " << int(c.areas[1]);
        EXPECT_EQ(term.pending_keys(), 0u);
    }
}

TEST_F(AreaOptions, DefaultsWindowChecksButChangesNoArea)
{
    current_area = 1;
    Area before = personality.areas[1];
    area_option_defaults = {};
    area_option_defaults.collect_tone_length = 12;
    area_option_defaults.busy_tone_length = 180;
    press(TAB + ENTER + ENTER + CLEAR + "21" + ENTER + ENTER + CLEAR + "6" + ENTER + TAB + TAB + TAB + F(10));
    setup_options(nullptr, 0, nullptr, 0);
    EXPECT_EQ(term.pending_keys(), 0u);
    EXPECT_EQ(std::memcmp(&before, &personality.areas[1], sizeof before), 0);
    EXPECT_EQ(area_option_defaults.busy_tone_alternate, 1);
    EXPECT_EQ(area_option_defaults.collect_tone_length, 6);
    EXPECT_EQ(area_option_defaults.individual_decode_alarm, 1);
}

TEST_F(AreaOptions, DefaultsWindowTabStepsOnFromTheShownLength)
{
    struct Case {
        int16_t working, shown;
    } cases[] = {{100, 180}, {360, 90}, {270, 360}, {0, 180}, {449, 90}};
    for (const Case &c : cases) {
        area_option_defaults.busy_tone_length = c.working;
        press(ENTER + TAB + F(10));
        setup_options(nullptr, 0, nullptr, 0);
        EXPECT_EQ(term.pending_keys(), 0u);
        EXPECT_EQ(area_option_defaults.busy_tone_length, c.shown) << c.working;
    }
}

}  // namespace

// The area screen on a headless screen: its layout, paging, the name field's
// move rules and messages, deleting and renaming areas with scan references,
// and damaged personalities.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "editor/area_screen.h"
#include "editor/rom_check.h"
#include "editor/set_links.h"
#include "tests/support/form_fixture.h"
#include "tools/personality_builder.h"

namespace {

using namespace keys;

constexpr int FIRST_ROW = 10;  // screen row of the page's first area row

class AreaScreen : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        std::memset(&personality, 0, sizeof personality);
        for (Area &a : personality.areas) a.special_call_none = a.individual_decode_none = 1;
    }

    // Opens the screen as the editing does, runs it over the queued keys (F10
    // added) and closes it; the key that ended it.
    KeyCode run(bool is_new, const std::string &script)
    {
        press(script + F(10));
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
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        return key;
    }

    // The screen text at (row, column) when byte at was read.
    std::string shown(size_t at, int row, int column, int length) const
    {
        return picture(at, row).substr(size_t(column), size_t(length));
    }
    // An area number and name as a row shows them.
    static std::string row_text(int number, const std::string &name)
    {
        std::string text = std::to_string(number);
        text.resize(5, ' ');
        return text + name;
    }
    // The row's area number and name as shown.
    std::string row_name(size_t at, int r) const { return shown(at, FIRST_ROW + r, 4, 9); }

    bool anywhere(size_t at, const std::string &text) const
    {
        for (int r = 0; r < TERMINAL_ROWS; ++r)
            if (picture(at, r).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AreaScreen, NewPersonalityShowsTheLayout)
{
    size_t at = press("");
    run(true, "");
    EXPECT_EQ(shown(at, 6, 35, 11), "Personality");
    EXPECT_EQ(shown(at, 6, 56, 21), "Free ROM - 1732 Bytes");
    EXPECT_EQ(shown(at, 8, 6, 4), "Area");
    EXPECT_EQ(shown(at, 8, 23, 14), "Frequency sets");
    EXPECT_EQ(shown(at, 8, 60, 9), "Tone sets");
    EXPECT_EQ(picture(at, 9).substr(4, 72),
              "#    Name        Decode    Encode      Type    Special call   Ind decode");
    for (int r = 0; r < AREA_ROWS; ++r) EXPECT_EQ(row_name(at, r), row_text(r + 1, "AR0" + std::to_string(r + 1)));
    EXPECT_NE(picture(at, 20).find("Enter the area name."), std::string::npos);
    EXPECT_NE(picture(at, 20).find("Page_Up & Page_Down Active"), std::string::npos);
    EXPECT_NE(picture(at, 23).find(" Text "), std::string::npos);
    for (int a = 0; a < 9; ++a) EXPECT_STREQ(personality.areas[a].name, ("AR0" + std::to_string(a + 1)).c_str());
    EXPECT_EQ(personality.areas[9].name[0], 0);
}

}  // namespace

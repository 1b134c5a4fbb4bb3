// trim_field: what the area screens' name fields cut from the end of a name.

#include <gtest/gtest.h>

#include <string>

#include "editor/common/editor_state.h"

namespace {

TEST(TrimField, CutsEverythingOutsidePrintablesFromTheEnd)
{
    struct Case {
        std::string text, want;
    };
    const Case cases[] = {
        {"AB  ", "AB"},
        {"    ", ""},
        {"", ""},
        {"A B", "A B"},        // inner blanks stay
        {"NAME\x80", "NAME"},  // bytes from 0x80 up
        {"NA\xff\t\x7f \x01", "NA"},
        {"~!", "~!"},
    };
    for (const Case &c : cases) {
        std::string buf = c.text;
        trim_field(buf.data());
        EXPECT_STREQ(buf.c_str(), c.want.c_str()) << "from \"" << c.text << "\"";
    }
}

}  // namespace

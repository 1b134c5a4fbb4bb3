#pragma once
// Texts of the two-way choices, shared by the screens and the report: two texts
// of one width and a separator between them; the first names a stored 1, the
// second a stored 0 ("Yes/No ": 1 = Yes; "No /Yes": 1 = No).

#include <cstddef>
#include <string_view>

inline constexpr char CHOICE_YES_NO[] = "Yes/No ";
inline constexpr char CHOICE_NO_YES[] = "No /Yes";
inline constexpr char CHOICE_ALT_STD[] = "ALT/STD";
inline constexpr char CHOICE_STANDARD_ALTERNATE[] = "Standard /Alternate";
inline constexpr char CHOICE_Y_N[] = "Y/N";
inline constexpr char CHOICE_ON_DASH[] = "On /-  ";
inline constexpr char CHOICE_ENABLED_DISABLED[] = "Enabled /Disabled";

// The text that a stored value shows: the first when its bit 0 is set, else the second.
template <size_t L>
constexpr std::string_view choice_text(const char (&texts)[L], unsigned value)
{
    static_assert(L >= 4 && L % 2 == 0, "two texts of one width and a separator");
    constexpr size_t width = (L - 2) / 2;
    return std::string_view(texts + ((value & 1) ? 0 : width + 1), width);
}

// The same without the blanks that pad it to the width ("No", "Enabled").
template <size_t L>
constexpr std::string_view choice_word(const char (&texts)[L], unsigned value)
{
    const std::string_view text = choice_text(texts, value);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

static_assert(choice_text(CHOICE_YES_NO, 1) == "Yes" && choice_text(CHOICE_YES_NO, 0) == "No ");
static_assert(choice_text(CHOICE_STANDARD_ALTERNATE, 0) == "Alternate");
static_assert(choice_word(CHOICE_STANDARD_ALTERNATE, 1) == "Standard" && choice_word(CHOICE_ON_DASH, 0) == "-");

#pragma once
// Field checks for descriptor rows, each a FieldValidator made from data:
//
//   constexpr RangeCheck<int16_t> LENGTH_RANGE{5, 20, "Length out of range."};
//   constexpr int16_t TONE_LENGTHS[] = {90, 180, 270, 360};
//   form_integer<3>(5, 41, length_buf, length).checked_by(check_range<LENGTH_RANGE>),
//   form_integer<3>(4, 41, tone_buf, tone).with(FIELD_NO_EDIT).checked_by(cycle_values<TONE_LENGTHS>),
//   form_choice<3>(3, 41, CHOICE_ALT_STD, type_buf, type).checked_by(refuse_leaving_up),

#include <concepts>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "forms/form_window.h"
#include "forms/keys.h"
#include "forms/kit.h"
#include "forms/msg_box.h"

// Accepted values min..max of a number field bound to a T (int16_t or LeI16 as
// int16_t, double or LeF64 as double), and the message shown for any other.
template <typename T>
requires std::same_as<T, int16_t> || std::same_as<T, double>
struct RangeCheck {
    T min;
    T max;
    const char *message;
};

namespace form_detail {
// Reloads field index of the form being run from its bound value.
void reload_running_field(int16_t index);

template <typename T>
T read_bound(const void *value)
{
    T v;
    std::memcpy(&v, value, sizeof v);  // a bound number is native or little-endian alike
    return v;
}
}  // namespace form_detail

// Accepts a bound value inside the range on every way out (function keys and Esc
// included); else shows the range's message and refuses (the cursor stays). An
// unbound field is accepted.
template <const auto &RANGE>
int16_t check_range(kit::Window *, void *value, char *, KeyCode, int16_t)
{
    using T = decltype(RANGE.min);
    static_assert(RANGE.min <= RANGE.max, "a range runs from min to max");
    if (!value) return 1;
    T v = form_detail::read_bound<T>(value);
    if (v >= RANGE.min && v <= RANGE.max) return 1;
    refuse(RANGE.message);
    return 0;
}

namespace form_detail {
template <const auto &VALUES>
constexpr bool ascending()
{
    for (size_t i = 1; i < std::size(VALUES); ++i)
        if (!(VALUES[i - 1] < VALUES[i])) return false;
    return true;
}
}  // namespace form_detail

// A no-edit integer field that Tab steps through the ascending VALUES: to the
// first value above the one shown, from the last (or above it) back to the
// first. The field shows the new value and the cursor stays (0). Every other
// key is accepted (1).
template <const auto &VALUES>
int16_t cycle_values(kit::Window *, void *value, char *, KeyCode key, int16_t index)
{
    static_assert(std::size(VALUES) > 0, "a cycle needs values");
    static_assert(form_detail::ascending<VALUES>(), "a cycle runs through ascending values");
    if (key != KEY_TAB || !value) return 1;
    int16_t now = form_detail::read_bound<int16_t>(value);
    size_t next = 0;
    while (next < std::size(VALUES) && VALUES[next] <= now) ++next;
    if (next == std::size(VALUES)) next = 0;
    int16_t v = int16_t(VALUES[next]);
    std::memcpy(value, &v, sizeof v);
    form_detail::reload_running_field(index);
    return 0;
}

// A field that may not be left upwards: Up and Left are refused (0), every other key accepted.
int16_t refuse_leaving_up(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

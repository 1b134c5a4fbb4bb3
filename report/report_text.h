#pragma once
// The report text being built: its bytes and the estimated line counter that
// places the form feeds. Numbers are formatted the same in every locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ReportText {
public:
    std::string bytes;       // CR LF line ends, 0x0C form feeds
    int16_t line_count = 0;  // estimated lines since the last form feed

    // A literal of the report; each '\n' in it is written as CR LF.
    void put(std::string_view literal);

    // A text from a record or the user: up to its first NUL, never past size, written as it stands.
    void put_text(const char *text, size_t size, size_t pad_to = 0);
    template <size_t N>
    void put_field(const char (&field)[N], size_t pad_to = 0)
    {
        put_text(field, N, pad_to);
    }

    // At most max characters of a record text, padded to max.
    template <size_t N>
    void put_field_cut(const char (&field)[N], size_t max)
    {
        put_text(field, N < max ? N : max, max);
    }

    // A host path: each control byte shows as '?', so that it cannot break a line.
    void put_path(const char *path);

    // A decimal integer, right-aligned in width.
    void put_int(long value, size_t width = 0);

    // A number with a fixed count of decimals, left-aligned and padded to width.
    void put_fixed(double value, int decimals, size_t width = 0);

    // Writes a form feed and restarts the count when the count is above threshold.
    void form_feed_above(int16_t threshold);

    void form_feed()
    {
        bytes += '\f';
        line_count = 0;
    }
    void count(int lines) { line_count = int16_t(line_count + lines); }

private:
    void pad(size_t written, size_t width)
    {
        if (written < width) bytes.append(width - written, ' ');
    }
};

// The report as a terminal is given it: each control byte other than CR, LF and
// form feed shows as '?', the C1 controls too (for a UTF-8 terminal in their
// two-byte form, so that other characters stay whole).
std::string report_for_terminal(std::string_view report, bool utf8);

/*
 * Appends the pieces of the report to one byte string, with CR LF line ends and padded columns,
 * and turns a finished report into a form a terminal can show. The put calls do not move the line
 * counter, so a caller has to count its lines itself before form_feed_above can place a page
 * break.
 */
#include "report/report_text.h"

#include <charconv>
#include <cstring>

void ReportText::put(std::string_view literal)
{
    size_t start = 0;
    for (size_t nl = literal.find('\n'); nl != std::string_view::npos; nl = literal.find('\n', start)) {
        bytes.append(literal.substr(start, nl - start));
        bytes += "\r\n";
        start = nl + 1;
    }
    bytes.append(literal.substr(start));
}

void ReportText::put_text(const char *text, size_t size, size_t pad_to)
{
    // The search for a NUL stops at size, so a field filled to its last byte is taken whole. A
    // text longer than pad_to is not cut.
    const void *nul = std::memchr(text, 0, size);
    size_t len = nul ? size_t(static_cast<const char *>(nul) - text) : size;
    bytes.append(text, len);
    pad(len, pad_to);
}

namespace {

bool is_c0_control(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool is_c1_control(unsigned char c) { return c >= 0x80 && c <= 0x9F; }

}  // namespace

void ReportText::put_path(const char *path)
{
    for (const char *p = path; *p; ++p) bytes += is_c0_control(static_cast<unsigned char>(*p)) ? '?' : *p;
}

std::string report_for_terminal(std::string_view report, bool utf8)
{
    std::string out;
    out.reserve(report.size());
    for (size_t i = 0; i < report.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(report[i]);
        if (c == '\r' || c == '\n' || c == '\f') {
            out += char(c);
        } else if (is_c0_control(c) || (!utf8 && is_c1_control(c))) {
            out += '?';
        } else if (utf8 && c == 0xC2 && i + 1 < report.size() &&
                   is_c1_control(static_cast<unsigned char>(report[i + 1]))) {
            out += '?';
            // The second byte goes with the first, so C2 85 gives one '?' and leaves no stray byte
            // behind.
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

void ReportText::put_int(long value, size_t width)
{
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    size_t len = size_t(res.ptr - buf);
    // A number wider than width is written in full; -5 in width 4 gets two spaces.
    if (len < width) bytes.append(width - len, ' ');
    bytes.append(buf, len);
}

void ReportText::put_fixed(double value, int decimals, size_t width)
{
    // Room for the widest double in fixed notation (309 digits, sign, point, decimals).
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // When the digits do not fit buf, nothing of them is written and the column is blanks up to
    // width.
    size_t len = res.ec == std::errc() ? size_t(res.ptr - buf) : 0;
    bytes.append(buf, len);
    pad(len, width);
}

void ReportText::form_feed_above(int16_t threshold)
{
    if (line_count > threshold) form_feed();
}

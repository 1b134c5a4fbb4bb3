// The report text built from worked personalities, byte for byte.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <cstring>

#include "core/records.h"
#include "report/report_sections.h"
#include "tools/support/sample_personalities.h"
#include "tools/support/temp_dir.h"

using namespace std::string_literals;

namespace {

const DosDate REPORT_DATE{2026, 3, 7};

std::string read_fixture(const char *name)
{
    return test_files::read_text(std::string(RADKIT_FIXTURE_DIR) + "/report/" + name);
}

std::string report_of(const Personality &p, const char *path = "A:\\FLEET%s.RVL")
{
    personality = p;
    ReportText out;
    print_report_sections(out, path, REPORT_DATE);
    return out.bytes;
}

// Fails with the first line that differs, so a mismatch is readable.
void expect_same_lines(const std::string &want, const std::string &got)
{
    size_t line = 1, start = 0;
    for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
        if (want[i] != got[i]) {
            size_t end_w = want.find('\n', start), end_g = got.find('\n', start);
            FAIL() << "line " << line << " differs at column " << (i - start)
                   << "\nwant: " << want.substr(start, end_w - start) << "\n got: " << got.substr(start, end_g - start);
        }
        if (want[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    EXPECT_EQ(want.size(), got.size()) << "the reports differ in length after line " << line;
}

// The text after each form feed, as long as the expected start of that page.
std::vector<std::string> page_starts(const std::string &report, const std::vector<std::string> &want)
{
    std::vector<std::string> starts;
    for (size_t ff = report.find('\f'); ff != std::string::npos; ff = report.find('\f', ff + 1)) {
        size_t k = starts.size();
        starts.push_back(report.substr(ff + 1, k < want.size() ? want[k].size() : 40));
    }
    return starts;
}

}  // namespace

TEST(ReportSections, ShopPersonalityMatchesGoldenReport)
{
    std::string want = read_fixture("shop_report.txt");
    ASSERT_FALSE(want.empty());
    expect_same_lines(want, report_of(samples::shop_personality()));
}

TEST(ReportSections, FullPersonalityFormFeedsFallWhereTheCounterSays)
{
    std::string report = report_of(samples::full_personality());
    const std::string trunked_heading = "\r\n" + std::string(24, ' ') + "    TRUNKED FREQUENCY SETS";
    const std::string conventional_heading = "\r\n" + std::string(24, ' ') + "  CONVENTIONAL FREQUENCY SETS";
    std::vector<std::string> want = {
        trunked_heading,  // the header and radio options fill 50 lines
        "Frequency set name:    T05",
        "Frequency set name:    T09",
        "Frequency set name:    T13",
        "Frequency set name:    T17",
        "Frequency set name:    T21",
        "Frequency set name:    T25",
        "Frequency set name:    T29",
        "Frequency set name:    T33",
        conventional_heading,  // written while the trunked pass visits the first conventional set
        "Frequency set name:    C05",
        "Frequency set name:    C09",
        "Frequency set name:     D04",
        "   8     TS08",
        "   61    TS61",
    };
    for (int slot = 3; slot < MAX_AREAS; slot += 3) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Area Number: %d%sArea Name: ", slot + 1, slot + 1 <= 9 ? "   " : "  ");
        want.push_back(buf);
    }
    want.push_back("");  // the report ends with one form feed: area 36 is in use
    EXPECT_EQ(want, page_starts(report, want));
    EXPECT_NE(report.find("\r\nAvailable Rom -3070 bytes\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nRVL-4471 Radio Software Revision:         9.3\r\n"), std::string::npos);
    // Two-digit frequency numbers take one space less, in both halves of a row.
    for (const char *row : {
             "\r\n    9    851.2125        896.2125        10     851.2375       896.2375\r\n",
             "\r\n    11   851.2625        896.2625        12     851.2875       896.2875\r\n",
         })
        EXPECT_NE(report.find(row), std::string::npos) << row;
}

TEST(ReportSections, FormFeedAtTheNextSlotWhenTheLastAreaOverfillsThePage)
{
    Personality p = samples::full_personality();
    for (int i = 3; i < MAX_AREAS; ++i) p.areas[i].in_use = 0;
    std::string report = report_of(p);
    // Areas 1 to 3 bring the count to 64: slot 4 writes a form feed, the end another.
    EXPECT_EQ(report.substr(report.size() - 6), "\r\n\r\n\f\f");
}

TEST(ReportSections, EmptyPersonalityStillWritesEveryHeadingAndTheFinalFormFeed)
{
    std::string report = report_of(Personality{});
    const std::string tail = " \r\n\r\n\r\n" + std::string(35, ' ') + "TONE SETS\r\n\r\n" +
                             "Number:  Name:     Tn 1  Tn 2    Tn 3    Tn 4  Ext alarm  Encode    Decode\r\n" +
                             "\f\r\n" + std::string(36, ' ') + "AREA DATA\r\n\r\n\f";  // 38 lines > 35
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
    EXPECT_NE(report.find("Carrier Control Timer:                          Disabled\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nAvailable Rom 1732 bytes\r\n\r\nUser Text:  \r\n\r\nRepertoire Dial Numbers:\r\n"),
              std::string::npos);
    EXPECT_EQ(report.find("FREQUENCY SETS"), std::string::npos);
}

// Out-of-range references print empty names, names that fill their field stop at
// its end, and an area of no known kind still ends its line.
TEST(ReportSections, DamagedReferencesAndUnterminatedNames)
{
    Personality p{};
    FrequencySet &fs = p.frequency_sets[0];
    fs.type = SET_TRUNKED;
    fs.in_use = 1;
    std::memcpy(fs.name, "ABCDEFGHI", 9);  // no NUL; in_use follows
    fs.trunked.transmit[0] = 851.0125;
    p.frequency_sets[1].type = 7;  // no known kind
    p.frequency_sets[1].in_use = 1;
    std::memcpy(p.tone_sets[0].name, "TONESET_XY", 10);
    p.tone_sets[0].in_use = 1;
    p.tone_sets[0].tones[0] = -3;

    Area &a = p.areas[0];
    std::memcpy(a.name, "ABCDE", 5);  // no NUL; decode_set follows
    a.in_use = 1;
    a.decode_set = 1;
    a.encode_set = 200;
    a.special_call_tone_set = 99;
    a.individual_decode_tone_set = 1;
    a.group_count = 250;
    a.groups[0].tone_set = 65;
    std::memcpy(a.groups[0].name, "GRPNM", 5);
    a.groups[3].tone_set = 1;
    a.busy_tone_length = -5;
    a.collect_tone_length = -1;
    p.scan_lists[0].scan_areas[0] = 37;
    p.scan_lists[0].scan_areas[1] = 255;
    p.scan_lists[0].scan_areas[2] = 1;
    p.scan_lists[0].scan_areas[3] = 2;
    for (int i : {1, 2}) {
        put_text(p.areas[i].name, "X");
        p.areas[i].in_use = 1;
    }
    p.areas[1].decode_set = 2;  // a set of no known kind
    p.areas[2].decode_set = 0;  // no decode set
    p.dial_numbers[0].digits[15] = '9';
    std::memset(p.dial_numbers[0].digits, '1', 16);

    std::string report = report_of(p);
    const std::string sp36(36, ' ');
    for (const std::string &line : {
             "Frequency set name:    ABCDEFGHI\r\n"s,
             "\r\n                1111111111111111\r\n"s,
             "   1     TONESET_XY  -3    "s,
             "Area Number: 1   Area Name: ABCDE    "s,
             "     Decode Frequency Set:          ABCDEFGHI     1    GRPNM            No \r\n"s,
             "     Encode Frequency Set:          " + std::string(9, ' ') + "     2    " + std::string(7 + 10, ' ') +
                 "No \r\n",
             "     Special Call Tone Set:         " + std::string(9, ' ') + "     3    " + std::string(7 + 10, ' ') +
                 "No \r\n",
             "     Individual Decode Tone Set:    TONESET_XY     4           TONESET_XY\r\n"s,
             "     Busy Tone Length:              -5 msecs      6    "s,
             "     QZ-VELK V Collect Tone Length: -1             7    "s,
             "     Wide Area Scan Areas:          \r\n" + sp36 + "\r\n" + sp36 + "ABCDE\r\n" + sp36 + "X\r\n" + sp36 +
                 "\r\n\r\n",
             "Area Number: 2   Area Name: X        \r\n\r\nArea Number: 3   Area Name: X        \r\n\r\n\f"s,
         })
        EXPECT_NE(report.find(line), std::string::npos) << line;
}

// Whatever a damaged file holds, the report is written to its end without a fault.
TEST(ReportSections, DamagedPersonalitiesReportWithoutFault)
{
    std::vector<Personality> cases(1);
    std::memset(&cases[0], 0xFF, sizeof(Personality));
    std::mt19937 rng(4471);
    for (int k = 0; k < 16; ++k) {
        Personality p;
        auto *bytes = reinterpret_cast<uint8_t *>(&p);
        for (size_t i = 0; i < sizeof p; ++i) bytes[i] = uint8_t(rng());
        if (k % 2) {  // known kinds, so the kind-specific layouts are walked too
            for (int s = 0; s < MAX_FREQUENCY_SETS; ++s) p.frequency_sets[s].type = uint8_t(s % 3);
            for (int i = 0; i < MAX_AREAS; ++i) p.areas[i].decode_set = uint8_t(rng() % 60);
        }
        cases.push_back(p);
    }
    for (const Personality &p : cases) {
        std::string report = report_of(p);
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report.back(), '\f');
        EXPECT_NE(report.find("AREA DATA"), std::string::npos);
    }
}

// What a terminal is given of a report: no control byte but CR, LF and form feed.
TEST(ReportSections, TerminalGetsNoControlBytes)
{
    struct Case {
        const char *what;
        std::string text;
        bool utf8;
        std::string want;
    };
    const Case cases[] = {
        {"line ends and form feeds kept", "a\r\nb\f", true, "a\r\nb\f"},
        {"C0 controls, DEL", "\x1b]0;T\x07|\x7f|\t|"s + '\0', true, "?]0;T?|?|?|?"},
        {"C1 controls of a UTF-8 terminal",
         "\xc2\x9b"
         "2J \xc2\x85",
         true, "?2J ?"},
        {"other UTF-8 characters whole", "\xc3\x84 \xc2\xa0 \xe2\x94\x80", true, "\xc3\x84 \xc2\xa0 \xe2\x94\x80"},
        {"C1 bytes of an 8-bit terminal",
         "\x9b"
         "2J \x84 \xa0",
         false, "?2J ? \xa0"},
    };
    for (const Case &c : cases) EXPECT_EQ(report_for_terminal(c.text, c.utf8), c.want) << c.what;
}

// A control byte in the file name (a line end, say) shows as '?' in every report.
TEST(ReportSections, ControlBytesInTheFileNameShowAsQuestionMarks)
{
    const std::string report = report_of(samples::shop_personality(), "/work/A\nB\x1b[2J\x7f.RVL");
    EXPECT_NE(report.find("Personality:  /work/A?B?[2J?.RVL\r\n"), std::string::npos);
}

/*
 * Builds the report text from the global personality, section by section, into one ReportText. Its
 * running line count carries over from section to section, and the form-feed thresholds are
 * compared with it, so the section order affects where pages break. The text and its line count
 * are given separately: a change to the lines printed needs a look at the count call beside them.
 * References between records go through lookups that can yield null, and such a name prints as
 * blanks or nothing. Apart from the ROM total, which the header recomputes, the code here only
 * reads the personality.
 */
#include "report/report_sections.h"

#include "core/choice_texts.h"
#include "core/records.h"
#include "core/rom_budget.h"

namespace {

// Form-feed thresholds: a form feed is written where the count is above them.
constexpr int16_t FF_FREQUENCY_SECTION = 47;
// Tested between sets, never inside one: a count of exactly 50 stays on the page, and a set once
// begun is printed without a break.
constexpr int16_t FF_FREQUENCY_SET = 50;
constexpr int16_t FF_TONE_SECTION = 45;
// Tested before each row, so the table can break between two tone sets; the column headings are
// not repeated on the new page.
constexpr int16_t FF_TONE_ROW = 52;
constexpr int16_t FF_AREA_SECTION = 35;
constexpr int16_t FF_AREA_SLOT = 49;

// A referenced record's name padded to width; an empty name for a bad reference.
template <class Rec>
void put_name(ReportText &out, const Rec *rec, size_t width = 0)
{
    // The null case still pads to width, which keeps the columns after a bad reference in line.
    if (rec)
        out.put_field(rec->name, width);
    else
        out.put_text("", 0, width);
}

// A number that takes one more leading space when it is below 10.
void put_tone_number(ReportText &out, int tone, const char *after)
{
    if (tone < 10) out.put(" ");
    out.put_int(tone);
    out.put(after);
}

// Both answers are 10 characters wide, so Yes and No end in the same column whatever the label.
// The ends argument carries the newlines, which the caller must include in its own count.
void put_yes_no(ReportText &out, const char *label, bool yes, const char *ends)
{
    out.put(label);
    out.put(yes ? "       Yes" : "        No");
    out.put(ends);
}

}  // namespace

// Recomputes the global ROM total. It restarts from ROM_BASE, so a repeated call does not build on
// the previous result or on a value that came with the loaded file.
void compute_rom_used()
{
    personality.rom_used = ROM_BASE;
    tally_rom_usage(ROM_TALLY_AREAS);
    tally_rom_usage(ROM_TALLY_TONE_SETS);
    tally_rom_usage(ROM_TALLY_FREQUENCY_SETS);
}

void print_report_header(ReportText &out, const char *path, const DosDate &today)
{
    out.put("\nDate:  ");
    out.put_int(today.month);
    out.put("-");
    out.put_int(today.day);
    out.put("-");
    out.put_int(today.year);
    out.put("\n\n\n                    Personality:  ");
    out.put_path(path);
    out.put("\n\n\nLast date programmed:                     ");
    out.put_field(personality.last_programmed);
    // The version byte holds one digit in each half: 0x25 becomes "2.5". The last element ends the
    // string for put_field.
    const char revision[4] = {char('0' + (personality.software_version >> 4)), '.',
                              char('0' + (personality.software_version & 0x0F)), 0};
    out.put("\nRVL-4471 Radio Software Revision:         ");
    out.put_field(revision);
    out.put("\nRVL-4471 PC Programmer Software Revision: 3.0\n");
    // Has to run before the subtraction below, which reads the total it leaves in
    // personality.rom_used.
    compute_rom_used();
    out.put("\nAvailable Rom ");
    out.put_int(ROM_BUDGET - personality.rom_used);
    out.put(" bytes");
    out.put("\n\nUser Text:  ");
    for (const auto &line : personality.user_text) {
        // An empty entry takes neither a line nor a count, and later entries are still looked at.
        // The dial numbers below work the same way.
        if (line[0] == 0) continue;
        out.put("\n               ");
        out.put_field(line);
        out.count(1);
    }
    out.put("\n\nRepertoire Dial Numbers:");
    for (const auto &number : personality.dial_numbers) {
        if (number.digits[0] == 0) continue;
        out.put("\n                ");
        out.put_field(number.digits);
        out.count(1);
    }
    // Covers the fixed lines of the header; the text and dial number lines were counted one by one
    // above.
    out.count(16);
}

void print_radio_options(ReportText &out)
{
    const Personality &p = personality;
    out.put("\n\n\n\n");
    out.put("                                  RADIO OPTIONS\n\n");
    // Alert, on-hook terminate and off-hook originate are stored as "off" flags, so zero prints
    // Yes. The other options here are stored directly, and nonzero prints Yes.
    put_yes_no(out, "          Received Call Alert:                          ", p.call_alert_off == 0, "\n");
    put_yes_no(out, "          Call Retry:                                   ", p.call_retry != 0, "\n");
    put_yes_no(out, "          On-Hook Call Terminate:                       ", p.on_hook_terminate_off == 0, "\n");
    put_yes_no(out, "          Off-Hook Call Originate:                      ", p.off_hook_originate_off == 0, "\n");
    out.put("          Carrier Control Timer:                          ");
    float timer = p.carrier_control_timer;
    // Zero means no timer and is printed as a word instead of 0.0 mins.
    if (timer == 0.0f) {
        out.put("Disabled\n");
    } else {
        out.put_fixed(timer, 1);
        out.put(" mins\n");
    }
    out.put("          Dial Delay After DTMF Star (*):                 ");
    // The delay is read as a signed byte in whole seconds, and the decimal is fixed text: 3 prints
    // as "3.0 secs".
    out.put_int(int8_t(p.dial_delay));
    out.put(".0 secs\n");
    out.put("          DTMF Digit Length:                             ");
    out.put_int(p.dtmf_digit_length);
    out.put(" msecs\n");
    put_yes_no(out, "          Disable Test Mode:                            ", p.disable_test_mode != 0, "\n\n\n");
    put_yes_no(out, "          Fixed Volume for Desk Top Station             ", p.fixed_volume != 0, "\n\n\n");
    out.count(16);
}

// Goes through the sets once for each kind, so the report is ordered by kind and then by slot.
// With direct, trunked and direct sets in slots 0 to 2, slot 1 is printed first, then slots 0 and
// 2.
void print_frequency_sets(ReportText &out)
{
    static const char *const headings[3] = {
        "    TRUNKED FREQUENCY SETS\n\n",
        "  CONVENTIONAL FREQUENCY SETS\n\n",
        "     DIRECT FREQUENCY SETS\n\n",
    };
    // Indexed by the set kind, as headings is, so both tables must keep the order of the SET_
    // values.
    static void (*const printers[3])(ReportText &, int) = {
        print_trunked_frequency_set,
        print_conventional_frequency_set,
        print_direct_frequency_set,
    };
    out.form_feed_above(FF_FREQUENCY_SECTION);
    for (int kind = SET_TRUNKED; kind <= SET_DIRECT; ++kind) {
        bool first = true;
        // The first slot not in use ends the list, so a set behind a gap would not be printed.
        for (int k = 0; k < MAX_FREQUENCY_SETS && personality.frequency_sets[k].in_use; ++k) {
            // This comes before the kind is tested, so a set that is skipped in this pass can also
            // cause the page break.
            out.form_feed_above(FF_FREQUENCY_SET);
            if (personality.frequency_sets[k].type != kind) continue;
            // The heading waits for the first set of its kind; a kind without sets leaves no
            // heading.
            if (first) {
                out.put("\n                        ");
                out.put(headings[kind]);
                out.count(3);
                first = false;
            }
            printers[kind](out, k);
        }
    }
}

void print_trunked_frequency_set(ReportText &out, int set)
{
    const FrequencySet &fs = personality.frequency_sets[set];
    const auto &tx = fs.trunked.transmit;
    out.put("Frequency set name:    ");
    out.put_field(fs.name);
    out.put("\n\n    F#   TX Frequency    Rx Frequency");
    out.put("    F#     Tx Frequency   Rx Frequency\n");
    out.count(4);
    // Each pass prints one row of up to two frequencies, and j advances once in the body and once
    // in the loop header. Five frequencies followed by zeros give the rows 1 and 2, 3 and 4, then
    // 5 alone. A zero frequency marks the end of the list.
    for (int j = 0; j < MAX_TRUNKED_FREQUENCIES && tx[j] != 0.0; ++j) {
        out.put("    ");
        out.put_int(j + 1);
        // One blank fewer from number 10 on keeps the frequencies in their column.
        out.put(j + 1 <= 9 ? "   " : "  ");
        out.put(" ");
        out.put_fixed(tx[j], 4);
        out.put("        ");
        // Only the transmit frequency is read from the set; the receive frequency is derived from
        // it by the fixed offset.
        out.put_fixed(tx[j] + DUPLEX_OFFSET_MHZ, 4);
        ++j;
        // The bound is tested first because j has just advanced and may be one past the last
        // entry.
        if (j < MAX_TRUNKED_FREQUENCIES && tx[j] != 0.0) {
            out.put("        ");
            out.put_int(j + 1);
            out.put(j + 1 <= 9 ? "      " : "     ");
            out.put_fixed(tx[j], 4);
            out.put("       ");
            out.put_fixed(tx[j] + DUPLEX_OFFSET_MHZ, 4);
        }
        out.put("\n");
        out.count(1);
    }
    out.put("\n");
    out.count(1);
}

void print_conventional_frequency_set(ReportText &out, int set)
{
    const FrequencySet &fs = personality.frequency_sets[set];
    out.put("Frequency set name:    ");
    out.put_field(fs.name);
    out.put("\n\nCh#   Ch      Tx        Rx      Tx     Rx     Tx     Rx");
    out.put("\n     Name    Freq      Freq     H.C.   H.C.   STE    STE    CCT");
    out.count(4);
    // The receive frequency decides where the list ends, so a channel with a zero transmit
    // frequency is still printed.
    for (int c = 0; c < MAX_CHANNELS && fs.conventional.channels[c].receive != 0.0; ++c) {
        const ConventionalChannel &ch = fs.conventional.channels[c];
        // Rows begin with their newline instead of ending with it, so the two newlines after the
        // loop end the last row and leave a blank line.
        out.put("\n");
        out.put_int(c + 1, 2);
        out.put("   ");
        out.put_field(ch.name);
        out.put("  ");
        out.put_fixed(ch.transmit, 4, 8);
        out.put("  ");
        out.put_fixed(ch.receive, 4, 8);
        out.put("   ");
        out.put_field_cut(ch.transmit_hushcode, 5);
        out.put("  ");
        out.put_field_cut(ch.receive_hushcode, 5);
        out.put("   ");
        out.put(choice_text(CHOICE_ON_DASH, ch.transmit_ste != 0));
        out.put("    ");
        out.put(choice_text(CHOICE_ON_DASH, ch.receive_ste != 0));
        out.put("    ");
        // Only the value 1 counts as on here, while the two STE flags take any nonzero value.
        out.put(choice_text(CHOICE_ON_DASH, ch.cct == 1));
        out.count(1);
    }
    out.put("\n\n");
    out.count(1);
}

void print_direct_frequency_set(ReportText &out, int set)
{
    const FrequencySet &fs = personality.frequency_sets[set];
    out.put("Frequency set name:     ");
    out.put_field(fs.name);
    out.put("\n\nChannel Name:           ");
    out.put_field(fs.direct.direct_name);
    out.put("\nDirect Mode Frequency:");
    out.put("  ");
    out.put_fixed(fs.direct.direct_frequency, 4, 8);
    out.put("\nBusy Tone Type:         ");
    // True selects the standard tone here and in the area block, but the stored flags are
    // opposite: this one is set for standard, the area's is set for alternate.
    out.put(choice_word(CHOICE_STANDARD_ALTERNATE, fs.direct.direct_busy_tone_standard != 0));
    out.put("\n\n");
    out.count(8);
}

void print_tone_sets(ReportText &out)
{
    out.form_feed_above(FF_TONE_SECTION);
    out.put(" \n\n\n                                   TONE SETS\n\n");
    out.put("Number:  Name:     Tn 1  Tn 2    Tn 3    Tn 4  Ext alarm  Encode    Decode\n");
    out.count(6);
    for (int i = 0; i < MAX_TONE_SETS && personality.tone_sets[i].in_use; ++i) {
        const ToneSet &ts = personality.tone_sets[i];
        out.form_feed_above(FF_TONE_ROW);
        out.put("   ");
        out.put_int(i + 1);
        out.put(i + 1 <= 9 ? "     " : "    ");
        out.put_field(ts.name, 11);
        put_tone_number(out, ts.tones[0], "    ");
        put_tone_number(out, ts.tones[1], "      ");
        // A zero third tone blanks the fourth as well. The blanks stand for two numbers and their
        // gaps, 2 + 6 + 2 + 3 = 13 columns, so the alarm column stays in place.
        if (ts.tones[2] == 0) {
            out.put("             ");
        } else {
            put_tone_number(out, ts.tones[2], "      ");
            put_tone_number(out, ts.tones[3], "   ");
        }
        out.put(choice_text(CHOICE_ENABLED_DISABLED, ts.external_alarm != 0));
        out.put("   ");
        // Encode and decode are stored as "disabled" flags, so zero prints as enabled; the
        // external alarm flag is direct.
        out.put(choice_text(CHOICE_ENABLED_DISABLED, ts.encode_disabled == 0));
        out.put("  ");
        out.put(choice_word(CHOICE_ENABLED_DISABLED, ts.decode_disabled == 0));
        out.put("\n");
        out.count(1);
    }
}

void print_area_data(ReportText &out)
{
    out.form_feed_above(FF_AREA_SECTION);
    // A count of zero means that a new page has just begun, so the heading needs less space above
    // it.
    if (out.line_count != 0) {
        out.put("\n\n\n\n                                    AREA DATA\n\n");
        out.count(6);
    } else {
        out.put("\n                                    AREA DATA\n\n");
        out.count(3);
    }
    for (int i = 0; i < MAX_AREAS; ++i) {
        out.form_feed_above(FF_AREA_SLOT);
        const Area &area = personality.areas[i];
        // Unlike the frequency and tone sets, areas may have gaps: with slots 0 and 2 in use,
        // areas 1 and 3 are printed.
        if (!area.in_use) continue;
        out.put("Area Number: ");
        out.put_int(i + 1);
        out.put(i + 1 <= 9 ? "   " : "  ");
        out.put("Area Name: ");
        out.put_field(area.name, 9);
        const FrequencySet *decode = frequency_set_ref(personality, area.decode_set);
        // A null decode set becomes -1, which matches no kind and falls to the default. Only a
        // trunked set leads to the full option and group block.
        switch (decode ? decode->type : -1) {
        case SET_TRUNKED: print_area_groups(out, i); break;
        case SET_CONVENTIONAL:
            out.put("\n");
            out.put("     Conventional Frequency Set:    ");
            out.put_field(decode->name);
            out.put("\n\n");
            out.count(3);
            break;
        case SET_DIRECT:
            out.put("\n");
            out.put("     Direct Frequency Set:          ");
            out.put_field(decode->name);
            out.put("\n\n");
            out.count(3);
            break;
        default:
            // No decode set, or one of no known kind: the area's line still ends.
            out.put("\n\n");
            out.count(2);
            break;
        }
    }
    // Unconditional, so the report ends its last page even when no area is in use.
    out.form_feed();
}

namespace {

// The left part of a row of the area's option and group block: its value after the label.
using AreaValue = void (*)(ReportText &out, const Area &area);

// The none flag wins over the reference, which is then not looked up. Both results fill 9 columns,
// as "Disabled " has its own trailing blank.
void put_tone_set_or_disabled(ReportText &out, bool none, uint8_t tone_set)
{
    if (none)
        out.put("Disabled ");
    else
        put_name(out, tone_set_ref(personality, tone_set), 9);
}

// A no-or-yes value, then the blanks and the row's group number.
void put_yes_no_row(ReportText &out, uint8_t value, const char *number)
{
    out.put(choice_text(CHOICE_YES_NO, value != 0));
    out.put("           ");
    out.put(number);
}

// One row of the block. In rows 1 to 4 the value fills 9 columns and print_area_groups adds the
// group number; in rows 5 to 9 the value function writes the number itself. Moving a row therefore
// means changing the number in its text too.
struct AreaRow {
    const char *label;  // 36 characters
    AreaValue value;
};

// Rows 1 to 10; rows 1 to 9 go on with group 1 to 9.
constexpr AreaRow AREA_ROWS[] = {
    {"     Decode Frequency Set:          ",
     [](ReportText &out, const Area &a) { put_name(out, frequency_set_ref(personality, a.decode_set), 9); }},
    {"     Encode Frequency Set:          ",
     [](ReportText &out, const Area &a) { put_name(out, frequency_set_ref(personality, a.encode_set), 9); }},
    {"     Special Call Tone Set:         ",
     [](ReportText &out, const Area &a) {
         put_tone_set_or_disabled(out, a.special_call_none, a.special_call_tone_set);
     }},
    {"     Individual Decode Tone Set:    ",
     [](ReportText &out, const Area &a) {
         put_tone_set_or_disabled(out, a.individual_decode_none, a.individual_decode_tone_set);
     }},
    {"     Busy Tone Type:                ",
     [](ReportText &out, const Area &a) {
         out.put(choice_text(CHOICE_STANDARD_ALTERNATE, a.busy_tone_alternate == 0));
         out.put("     5    ");
     }},
    {"     Busy Tone Length:              ",
     [](ReportText &out, const Area &a) {
         // The gap shrinks as the number grows, so the group number stays in its column: 99 gives
         // 2 + 6 + 6 = 14 characters before it, 150 gives 3 + 6 + 5 = 14.
         bool wide = a.busy_tone_length > 99;
         out.put_int(a.busy_tone_length, wide ? 3 : 2);
         out.put(wide ? " msecs     6    " : " msecs      6    ");
     }},
    {"     QZ-VELK V Collect Tone Length: ",
     [](ReportText &out, const Area &a) {
         // Same balance for one or two digits: 1 + 13 or 2 + 12 characters come before the group
         // number.
         bool wide = a.collect_tone_length > 9;
         out.put_int(a.collect_tone_length, wide ? 2 : 1);
         out.put(wide ? "            7    " : "             7    ");
     }},
    {"     Individual Decode Alarm:       ",
     [](ReportText &out, const Area &a) { put_yes_no_row(out, a.individual_decode_alarm, "8    "); }},
    {"     Auto Interconnect:             ",
     [](ReportText &out, const Area &a) { put_yes_no_row(out, a.auto_interconnect, "9    "); }},
    {"     Individual Decode Answer Star  ",
     [](ReportText &out, const Area &a) {
         out.put(choice_text(CHOICE_YES_NO, a.answer_with_star != 0));
         out.put(" ");
     }},
};

}  // namespace

void print_area_groups(ReportText &out, int i)
{
    const Area &area = personality.areas[i];
    // Continues the line that print_area_data began with the area's number and name, so there is
    // no newline in front.
    out.put("           Group  Group  Tone Set  MG \n");
    out.put("                                              ");
    out.put("    #    Name   Name      Dec\n");
    for (int row = 1; row <= 10; ++row) {
        out.put(AREA_ROWS[row - 1].label);
        AREA_ROWS[row - 1].value(out, area);
        // The tenth row has an option but no group, and leaves before groups is indexed with 9.
        if (row == 10) {
            out.put("\n");
            continue;
        }
        const AreaGroup &group = area.groups[row - 1];
        if (row <= 4) {
            out.put("     ");
            out.put_int(row);
            out.put("    ");
        }
        // Rows past the group count keep 7 blanks in place of a name, so the tone set column does
        // not shift.
        if (area.group_count >= row)
            out.put_field(group.name, 7);
        else
            out.put("       ");
        const ToneSet *tone_set = tone_set_ref(personality, group.tone_set);
        // Only groups 1 to 3 show the multi-group flag, so only their tone set name needs padding;
        // from group 4 on the name ends the row.
        if (row <= 3) {
            put_name(out, tone_set, 10);
            out.put(choice_text(CHOICE_YES_NO, group.multi_group_decode != 0));
        } else {
            put_name(out, tone_set);
        }
        out.put("\n");
    }
    // Two heading lines and ten rows.
    out.count(12);
    out.put("     Wide Area Scan Areas:          ");
    // Scan lists run parallel to the areas: the same index serves both.
    const AreaScanList &scan = personality.scan_lists[i];
    // A zero entry ends the list. Each name is followed by a newline and 36 blanks, the width of
    // the label, so the next name stands under the first. Two scan areas count 2 here and 2 more
    // below, 4 in all.
    for (int s = 0; s < MAX_SCAN_AREAS && scan.scan_areas[s] != 0; ++s) {
        out.count(1);
        put_name(out, area_ref(personality, scan.scan_areas[s]));
        out.put("\n                                    ");
    }
    out.put("\n\n");
    out.count(2);
}

// The count from one section decides the next break: with three user text or dial number lines the
// header counts 16 + 3 and the options 16, and 35 is not above 47, so the frequency sets begin on
// the same page.
void print_report_sections(ReportText &out, const char *path, const DosDate &today)
{
    print_report_header(out, path, today);
    print_radio_options(out);
    print_frequency_sets(out);
    print_tone_sets(out);
    print_area_data(out);
}

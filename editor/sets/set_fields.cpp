/*
 * Checks what is typed into the fields of the frequency-set windows, for the pool editors and the
 * detail screens alike. The public field callbacks at the end add a Mode where it matters and pass
 * on to shared checks, which turn the field index into a row or channel, test the value, update
 * set_screen or pool_set and redraw the running window. A result of 1 accepts the field and 0
 * keeps it. The store functions later copy the screen into a record, taking the count from
 * pool_set, so the trunked check has to keep that count right after each edit.
 */
#include "editor/sets/set_fields.h"

#include <cstring>

#include "core/channel_numbers.h"
#include "core/hushcode.h"
#include "editor/sets/channel_name.h"
#include "editor/sets/frequency_rules.h"
#include "forms/msg_box.h"
#include "forms/screen_runner.h"

// Both are shared by the pool editors and the detail screens, so starting one overwrites the
// working values of the other.
FrequencySet pool_set;
FrequencySetScreen set_screen;

namespace {

enum Mode : uint8_t {
    POOL,    // values go to set_screen and pool_set
    DETAIL,  // values stay in set_screen; pool_set keeps the count
};

// Nothing but blanks counts as empty, so "   " is empty and "  8" is not.
bool is_empty(const char *buffer) { return buffer[std::strspn(buffer, " ")] == '\0'; }

// value comes as an untyped pointer to the field's bound variable; copying the bytes asks nothing
// of its type or alignment.
double bound_double(const void *value)
{
    double v;
    std::memcpy(&v, value, sizeof v);  // a bound double is native or little-endian alike
    return v;
}

// Reloads (after clear: clears first) and redraws the window whose form_get runs.
void redraw_running(bool clear)
{
    // A check called while no form runs has nothing to draw and returns quietly.
    FormWindow *win = form_running();
    if (!win) return;
    if (clear)
        screen_redraw_fields(win);
    else {
        form_load_fields(win);
        form_draw_fields(win);
    }
}

// A channel or row number from a field index; -1 when the index is none of the window's.
int slot(int16_t index, int first, int per, int count)
{
    // The test against first is needed because division rounds toward zero: with first 5 and per
    // 3, index 4 would give -1 / 3 = 0 and pass for row 0. Indices 5 to 7 give 0, and with count
    // 20 index 65 gives 20, which becomes -1.
    int n = index < first ? -1 : (index - first) / per;
    return n < count ? n : -1;
}

// ---- Names ----

int16_t check_name(const char *buffer, KeyCode key, char (*store)[5])
{
    // Only Back may leave an empty name, and the name stored earlier then stays. Any other key
    // gets the message.
    if (buffer[0] == '\0') {
        if (key == KEY_BACK) return 1;
        return refuse(MUST_ENTER_CHANNEL_NAME);
    }
    if (!check_channel_name(buffer)) {
        return refuse(INVALID_CHANNEL_NAME);
    }
    // store is null when the field index belongs to no channel; the name is then checked but not
    // kept.
    if (store) set_field_text(*store, buffer);
    return 1;
}

int16_t check_direct_name(const char *buffer, KeyCode key)
{
    return check_name(buffer, key, &pool_set.direct.direct_name);
}

int16_t check_channel_name_field(const char *buffer, KeyCode key, int16_t index)
{
    // The name goes to set_screen in both modes. pool_set gets it only when
    // store_conventional_screen copies the channels.
    int c = slot(index, CONVENTIONAL_FIRST_NAME, CONVENTIONAL_FIELDS_PER_CHANNEL, MAX_CHANNELS);
    return check_name(buffer, key, c < 0 ? nullptr : &set_screen.channels[c].name);
}

// ---- Frequencies ----

// The pool editor and the detail screen alike keep the value in pool_set.
int16_t check_direct_frequency(const void *value, const char *buffer, KeyCode key)
{
    double v = bound_double(value);
    // Leaving an empty field with Back changes nothing. With any other key the value is stored and
    // then has to pass the check.
    if (is_empty(buffer) && key == KEY_BACK) return 1;
    // Stored ahead of the check, so pool_set also holds a value that is then refused.
    pool_set.direct.direct_frequency = v;
    if (!check_field_frequency(FrequencyUse::DIRECT, v, key)) return 0;
    redraw_running(false);
    return 1;
}

// Number of the last filled trunked row (1-based), 0 when none.
uint8_t last_filled_row(Mode mode)
{
    // Searching from the end makes the count span gaps: with rows 1, 2 and 4 filled the result is
    // 4, not 3. The pool editor reads pool_set, where the caller has just put the new value.
    for (int r = MAX_TRUNKED_FREQUENCIES - 1; r >= 0; --r) {
        double f = mode == POOL ? double(pool_set.trunked.transmit[r]) : set_screen.transmit[r];
        if (f != 0.0) return uint8_t(r + 1);
    }
    return 0;
}

// Rows r + 1 .. 20 move up one row; the last row empties.
void move_rows_up(Mode mode, int r)
{
    constexpr int LAST = MAX_TRUNKED_FREQUENCIES - 1;
    // Rows are copied in rising order, so each one is read before it is overwritten; the other way
    // round would spread the last row over all of them. Transmit and receive move together to keep
    // the pairs.
    for (int i = r; i < LAST; ++i) {
        set_screen.transmit[i] = set_screen.transmit[i + 1];
        set_screen.receive[i] = set_screen.receive[i + 1];
    }
    set_screen.transmit[LAST] = set_screen.receive[LAST] = 0.0;
    // A detail screen leaves the frequencies in pool_set untouched and only has its count renewed
    // by the caller.
    if (mode != POOL) return;
    TrunkedBody &t = pool_set.trunked;
    for (int i = r; i < LAST; ++i) {
        t.transmit[i] = double(t.transmit[i + 1]);
        t.receive[i] = double(t.receive[i + 1]);
    }
    t.transmit[LAST] = t.receive[LAST] = 0.0;
}

int16_t check_trunked_frequency(Mode mode, const void *value, const char *buffer, KeyCode key, int16_t index)
{
    int r = slot(index, TRUNKED_FIRST_TRANSMIT, TRUNKED_FIELDS_PER_ROW, MAX_TRUNKED_FREQUENCIES);
    // An index outside the transmit fields is accepted without a check.
    if (r < 0) return 1;
    double v = bound_double(value);
    if (mode == POOL) pool_set.trunked.transmit[r] = v;
    if (is_empty(buffer)) {
        set_screen.receive[r] = 0.0;
        // The last row has no row after it: nothing moves.
        if (r + 1 < MAX_TRUNKED_FREQUENCIES && set_screen.transmit[r + 1] != 0.0) move_rows_up(mode, r);
        // Counted after the move, since the move changes which row is the last filled one.
        pool_set.count = last_filled_row(mode);
        redraw_running(true);
        constexpr int ROWS_PER_LINE = 3;
        // An empty row cannot be left forwards. Back always leaves, Left needs a row before this
        // one, and Up needs a line above: with three rows per line, index 2 is refused and index 3
        // accepted.
        return key == KEY_BACK || (key == KEY_LEFT && r > 0) || (key == KEY_UP && r >= ROWS_PER_LINE);
    }
    pool_set.count = last_filled_row(mode);
    if (!check_field_frequency(FrequencyUse::TRUNKED_TRANSMIT, v, key)) return 0;
    // The receive side is computed, not typed: a transmit of 806.0 gives 851.0 with the offset of
    // 45 MHz.
    set_screen.receive[r] = v + DUPLEX_OFFSET_MHZ;
    if (mode == POOL) pool_set.trunked.receive[r] = v + DUPLEX_OFFSET_MHZ;
    redraw_running(false);
    return 1;
}

int16_t check_conventional_frequency(Mode mode, const void *value, const char *buffer, KeyCode key, int16_t index)
{
    int c = slot(index, CONVENTIONAL_FIRST_TRANSMIT, CONVENTIONAL_FIELDS_PER_CHANNEL, MAX_CHANNELS);
    if (c < 0) return 1;
    // Transmit and receive share one group of fields per channel. A distance from the first
    // transmit field that is a whole number of groups means transmit, anything else receive.
    bool transmit = (index - CONVENTIONAL_FIRST_TRANSMIT) % CONVENTIONAL_FIELDS_PER_CHANNEL == 0;
    double v = bound_double(value);
    ConventionalChannel &shown = set_screen.channels[c];
    // Null on a detail screen, so there the lambda and the assignment below write to set_screen
    // alone.
    ConventionalChannel *kept = mode == POOL ? &pool_set.conventional.channels[c] : nullptr;
    auto set_both = [&](LeF64 ConventionalChannel::*side, double f) {
        shown.*side = f;
        if (kept) kept->*side = f;
    };
    if (kept) (transmit ? kept->transmit : kept->receive) = v;

    if (is_empty(buffer)) {
        // Clearing transmit also clears receive, since a channel without a transmit frequency
        // keeps no receive one here. Clearing receive leaves transmit alone.
        if (transmit) set_both(&ConventionalChannel::transmit, 0.0);
        set_both(&ConventionalChannel::receive, 0.0);
        redraw_running(true);
        return 1;
    }
    const FrequencyUse use = transmit ? FrequencyUse::CONVENTIONAL_TRANSMIT : FrequencyUse::CONVENTIONAL_RECEIVE;
    if (!check_field_frequency(use, v, key)) return 0;
    // A transmit frequency below the talk-around range is a repeater's: it receives 45 MHz higher.
    set_both(&ConventionalChannel::receive, transmit && v < TALK_AROUND_LOW ? v + DUPLEX_OFFSET_MHZ : v);
    redraw_running(key != KEY_OVERRIDE);
    return 1;
}

// ---- Hushcodes, STE and CCT ----

// 1 when text is a hushcode of any form; 0 after the message. Blanks are not
// taken out of a text: a blank before another character refuses it.
int16_t valid_hushcode(const char *text, KeyCode key)
{
    // The search stops at the field size, so a text without a terminator is not read past its end.
    // Such a text is too long, is not copied, and is refused before hushcode_form is called.
    size_t length = strnlen(text, HUSHCODE_TEXT_SIZE);
    size_t end = length;
    while (end > 0 && text[end - 1] == ' ') --end;
    char copy[HUSHCODE_TEXT_SIZE] = {};
    if (length < HUSHCODE_TEXT_SIZE) std::memcpy(copy, text, length);
    // Only the part before the trailing blanks is searched: "12 3" and " 123" are refused here,
    // while "123 " goes on to hushcode_form with its blank.
    bool inner_blank = std::memchr(text, ' ', end) != nullptr;
    if (inner_blank || length >= HUSHCODE_TEXT_SIZE ||
        hushcode_form(copy, HUSHCODE_ANY, key == KEY_OVERRIDE) == HUSHCODE_INVALID) {
        return refuse(HUSHCODE_INVALID_MESSAGE);
    }
    return 1;
}

int16_t check_hushcode(Mode mode, const char *value, const char *buffer, KeyCode key, int16_t index)
{
    int c = slot(index, CONVENTIONAL_FIRST_HUSHCODE, CONVENTIONAL_FIELDS_PER_CHANNEL, MAX_CHANNELS);
    if (c < 0) return 1;
    bool transmit = (index - CONVENTIONAL_FIRST_HUSHCODE) % CONVENTIONAL_FIELDS_PER_CHANNEL == 0;
    // The STE field of a side must stay two fields after its hushcode, or the wrong field gets
    // skipped.
    int16_t ste = int16_t(index + 2);
    FormWindow *win = form_running();
    ConventionalChannel &shown = set_screen.channels[c];
    // On a detail screen kept is the shown channel itself, so the assignments through both names
    // hit one record. In the pool editor they are two, and screen and pool can differ.
    ConventionalChannel *kept = mode == POOL ? &pool_set.conventional.channels[c] : &shown;
    const char *text = value ? value : buffer;

    // An empty text and "N" both mean no hushcode. The STE field is skipped because it has nothing
    // to apply to.
    if (text[0] == '\0' || std::strcmp(text, "N") == 0) {
        if (win) form_set_skipped(win, ste, ste, 1);
        if (transmit) {
            // No hushcode on transmit means none on receive; the pool screen shows it as typed.
            if (mode == POOL) set_field_text(shown.receive_hushcode, shown.transmit_hushcode);
            set_field_text(kept->transmit_hushcode, "");
            set_field_text(kept->receive_hushcode, "");
            shown.transmit_ste = shown.receive_ste = 0;
            kept->transmit_ste = kept->receive_ste = 0;
        } else {
            set_field_text(kept->receive_hushcode, "");
            shown.receive_ste = kept->receive_ste = 0;
        }
    } else {
        if (win) form_set_skipped(win, ste, ste, 0);
        if (!valid_hushcode(text, key)) return 0;
        if (transmit) {
            set_field_text(kept->transmit_hushcode, text);
            // Only Enter carries a transmit code over to receive. Leaving the field with another
            // key keeps the receive code, so the two sides can differ.
            if (key == KEY_ENTER) {
                set_field_text(shown.receive_hushcode, text);
                set_field_text(kept->receive_hushcode, text);
            }
        } else {
            set_field_text(kept->receive_hushcode, text);
        }
    }
    redraw_running(false);
    return 1;
}

int16_t check_ste(Mode mode, int16_t index)
{
    int c = slot(index, CONVENTIONAL_FIRST_STE, CONVENTIONAL_FIELDS_PER_CHANNEL, MAX_CHANNELS);
    if (mode == POOL && c >= 0) {
        // This takes the index itself, not its distance from the first STE field, so the field
        // table has to keep the receive STE fields at multiples of the group size.
        bool transmit = index % CONVENTIONAL_FIELDS_PER_CHANNEL != 0;
        const ConventionalChannel &from = set_screen.channels[c];
        ConventionalChannel &to = pool_set.conventional.channels[c];
        (transmit ? to.transmit_ste : to.receive_ste) = transmit ? from.transmit_ste : from.receive_ste;
    }
    return 1;
}

int16_t check_cct(Mode mode, int16_t index)
{
    int c = slot(index, CONVENTIONAL_FIRST_CCT, CONVENTIONAL_FIELDS_PER_CHANNEL, MAX_CHANNELS);
    // Copies what set_screen already holds, so the bound value has to be up to date when the check
    // runs. A detail screen has nothing to copy.
    if (mode == POOL && c >= 0) pool_set.conventional.channels[c].cct = set_screen.channels[c].cct;
    return 1;
}

}  // namespace

// ---- Frequency rules of the fields ----

namespace {

// The field's own range and the band and raster of check_frequency.
const char *field_range_fault(FrequencyUse use, double v, KeyCode key, const char **raster)
{
    // The override key lifts the field's own range for the conventional and direct uses, but
    // frequency_fault still gets the key and decides on the rest.
    const bool override = key == KEY_OVERRIDE;
    const bool talk_around = v >= TALK_AROUND_LOW && v <= TALK_AROUND_HIGH;
    switch (use) {
    case FrequencyUse::TRUNKED_TRANSMIT:
        if (const char *fault = frequency_fault(v, EDITOR_BAND, EDITOR_STEP_CODE, FREQUENCY_TRANSMIT, key))
            return fault;
        // This upper limit holds for the override key too, since it is tested whatever the key
        // was.
        return v > TRUNKED_TRANSMIT_HIGH ? FREQUENCY_OUT_OF_RANGE : nullptr;
    case FrequencyUse::CONVENTIONAL_TRANSMIT: {
        if (override) return frequency_fault(v, EDITOR_BAND, EDITOR_STEP_CODE, FREQUENCY_TRANSMIT, key);
        const bool repeater = v >= REPEATER_TRANSMIT_LOW && v <= REPEATER_TRANSMIT_HIGH;
        if (!repeater && !talk_around) return FREQUENCY_INVALID_OR_OUT_OF_RANGE;
        const char *fault = frequency_fault(v, EDITOR_BAND, EDITOR_STEP_CODE, FREQUENCY_TRANSMIT, key);
        if (!fault) return nullptr;
        // The caller gets both texts: the detailed reason through raster and the general one as
        // the result.
        if (raster) *raster = fault;
        return FREQUENCY_INVALID_OR_OUT_OF_RANGE;
    }
    case FrequencyUse::CONVENTIONAL_RECEIVE:
        if (!override && !(v >= CONVENTIONAL_RECEIVE_LOW && v <= TALK_AROUND_HIGH))
            return FREQUENCY_INVALID_OR_OUT_OF_RANGE;
        return frequency_fault(v, EDITOR_BAND, EDITOR_STEP_CODE, FREQUENCY_RECEIVE, key);
    case FrequencyUse::DIRECT:
        // The upper limit holds even with the override key. Written as a negated less-than, it
        // also refuses a value that is not a number.
        if ((!override && !talk_around) || !(v < DIRECT_OVERRIDE_LIMIT)) return FREQUENCY_INVALID_OR_OUT_OF_RANGE;
        return frequency_fault(v, EDITOR_BAND, EDITOR_STEP_CODE, FREQUENCY_TRANSMIT, key);
    }
    return FREQUENCY_INVALID_OR_OUT_OF_RANGE;
}

}  // namespace

const char *frequency_field_fault(FrequencyUse use, double v, KeyCode key, const char **raster)
{
    if (const char *fault = field_range_fault(use, v, key, raster)) return fault;
    // Ctrl-E or not, the radio image must hold the frequency as a channel.
    const bool receive = use == FrequencyUse::CONVENTIONAL_RECEIVE || use == FrequencyUse::DIRECT;
    return frequency_has_channel(v, receive) ? nullptr : FREQUENCY_OUT_OF_RANGE;
}

int16_t check_field_frequency(FrequencyUse use, double v, KeyCode key)
{
    const char *raster = nullptr;
    const char *fault = frequency_field_fault(use, v, key, &raster);
    if (!fault) return 1;
    // Shows the detailed reason first and the general message after it, so a conventional transmit
    // frequency can bring up two messages.
    if (raster) refuse(raster);
    return refuse(fault);
}

const char *kept_frequency_fault(FrequencyUse use, double mhz)
{
    // A kept frequency is good if either key would have accepted it, so one entered with the
    // override does not fail later. If both refuse it, the override's reason is returned.
    if (!frequency_field_fault(use, mhz, KEY_ENTER)) return nullptr;
    return frequency_field_fault(use, mhz, KEY_OVERRIDE);
}

// ---- The set a window shows ----

void store_trunked_screen(FrequencySet &s)
{
    for (int i = 0; i < MAX_TRUNKED_FREQUENCIES; ++i) {
        // Rows from the count on are written as 0.0, so nothing of a longer earlier set survives.
        // With count 3, indices 0 to 2 are copied and 3 to 19 cleared.
        const bool kept = i < pool_set.count;
        s.trunked.transmit[i] = kept ? set_screen.transmit[i] : 0.0;
        s.trunked.receive[i] = kept ? set_screen.receive[i] : 0.0;
    }
    s.count = pool_set.count;
}

// Copies member by member, so a new member of ConventionalChannel has to be added here or it will
// not get from the screen to the record.
void copy_channel(ConventionalChannel &to, const ConventionalChannel &from)
{
    set_field_text(to.name, from.name);
    to.transmit = double(from.transmit);
    to.receive = double(from.receive);
    set_field_text(to.transmit_hushcode, from.transmit_hushcode);
    set_field_text(to.receive_hushcode, from.receive_hushcode);
    to.transmit_ste = from.transmit_ste;
    to.receive_ste = from.receive_ste;
    to.cct = from.cct;
}

void store_conventional_screen(FrequencySet &s)
{
    // All channels are copied whatever the count, unlike the trunked rows. s may be pool_set
    // itself, as when a detail screen is stored; the count is then assigned to itself.
    for (int c = 0; c < MAX_CHANNELS; ++c) copy_channel(s.conventional.channels[c], set_screen.channels[c]);
    s.count = pool_set.count;
}

void store_direct_screen(FrequencySet &s)
{
    s.direct.direct_frequency = set_screen.direct_frequency;
    set_field_text(s.direct.direct_name, set_screen.direct_name);
    // The busy tone setting is taken from pool_set, not from the screen record; on a detail screen
    // that is the copy made when the screen started.
    s.direct.direct_busy_tone_standard = pool_set.direct.direct_busy_tone_standard;
}

// ---- Pool editors ----

int16_t direct_frequency_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t)
{
    return check_direct_frequency(value, buffer, key);
}
int16_t direct_name_field(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    return check_direct_name(buffer, key);
}
int16_t trunked_frequency_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t index)
{
    return check_trunked_frequency(POOL, value, buffer, key, index);
}
int16_t channel_name_field(kit::Window *, void *, char *buffer, KeyCode key, int16_t index)
{
    return check_channel_name_field(buffer, key, index);
}
int16_t conventional_frequency_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t index)
{
    return check_conventional_frequency(POOL, value, buffer, key, index);
}
// The bound value is the text here. check_hushcode falls back on the edit buffer when no value is
// bound.
int16_t hushcode_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t index)
{
    return check_hushcode(POOL, static_cast<const char *>(value), buffer, key, index);
}
int16_t ste_field(kit::Window *, void *, char *, KeyCode, int16_t index) { return check_ste(POOL, index); }
int16_t cct_field(kit::Window *, void *, char *, KeyCode, int16_t index) { return check_cct(POOL, index); }

// ---- Detail screens ----

int16_t detail_direct_frequency_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t)
{
    return check_direct_frequency(value, buffer, key);
}
int16_t detail_direct_name_field(kit::Window *, void *, char *buffer, KeyCode key, int16_t)
{
    return check_direct_name(buffer, key);
}
int16_t detail_trunked_frequency_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t index)
{
    return check_trunked_frequency(DETAIL, value, buffer, key, index);
}
int16_t detail_channel_name_field(kit::Window *, void *, char *buffer, KeyCode key, int16_t index)
{
    return check_channel_name_field(buffer, key, index);
}
int16_t detail_conventional_frequency_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t index)
{
    return check_conventional_frequency(DETAIL, value, buffer, key, index);
}
int16_t detail_hushcode_field(kit::Window *, void *value, char *buffer, KeyCode key, int16_t index)
{
    return check_hushcode(DETAIL, static_cast<const char *>(value), buffer, key, index);
}
// In DETAIL mode this and the CCT check only accept, because the value already sits in set_screen;
// DETAIL_CHANNEL_CHECKS still names a function for each.
int16_t detail_ste_field(kit::Window *, void *, char *, KeyCode, int16_t index) { return check_ste(DETAIL, index); }
int16_t detail_cct_field(kit::Window *, void *, char *, KeyCode, int16_t index) { return check_cct(DETAIL, index); }

#include "editor/personality/set_links.h"

#include <cstring>
#include <string>

#include "core/area_links.h"
#include "core/pool_file.h"
#include "core/set_checks.h"
#include "core/set_tables.h"
#include "editor/common/editor_state.h"
#include "editor/common/pool_name.h"
#include "editor/common/rom_check.h"
#include "editor/common/settings.h"
#include "editor/personality/area_state.h"
#include "editor/sets/frequency_pool.h"
#include "editor/sets/set_detail.h"
#include "editor/sets/set_fields.h"
#include "editor/sets/tone_sets.h"
#include "forms/msg_box.h"

namespace {

constexpr const char *NO_FREQUENCY_SET = "Frequency set does not exist.";
constexpr const char *NO_TONE_SET = "Tone set does not exist.";
constexpr const char *ENCODE_MUST_BE_TRUNKED = "Encode frequency set type must be trunked.";

void keep_tone_set_count() { personality.tone_set_count = int16_t(tone_set_total(personality)); }

// Reads the pool file name.extension into out as take_pool_frequency_set and
// take_pool_tone_set describe; 1 when read, 0 for a name or file to refuse.
int16_t read_pool_file(const char *name, const char *extension, const char *mode, void *out, size_t size)
{
    if (pool_name_message(name)) return 0;
    return pool_record_read(pool_file_read(make_pool_path(name, extension), mode, out, size));
}

// What a typed name names: a copy of the personality's record of that name, else
// the record of its pool file; 0 after the message when neither holds one it may take.
int16_t resolve_frequency_set(const char *name, FrequencySet &out)
{
    const int16_t k = find_frequency_set(personality, name);
    if (k < 0) return take_pool_frequency_set(name, out);
    out = personality.frequency_sets[k];
    return 1;
}

int16_t resolve_tone_set(const char *name, ToneSet &out)
{
    const int16_t k = find_tone_set(personality, name);
    if (k < 0) return take_pool_tone_set(name, out, NO_TONE_SET);
    out = personality.tone_sets[k];
    return 1;
}

// ---- The area of a row field ----

struct RowArea {
    FormWindow &win;  // the area window
    int16_t row;
    Area &area;
    AreaRow &texts;
};

// The area of the row that field index belongs to, made current_area.
RowArea row_area(FormWindow &win, int16_t index)
{
    const int16_t row = area_row_of_field(index);
    current_area = int16_t(AREA_ROWS * area_page + row);
    return {win, row, personality.areas[current_area], area_rows[row]};
}

// Shows name in the row text field (9 bytes) of the next column, where leaving
// that field will link it.
void show_proposal(FormWindow &win, char *field, const char *name)
{
    std::memcpy(field, name, 9);
    form_load_fields(&win);
    form_draw_fields(&win);
}

bool is_trunked_area(const Area &area)
{
    const FrequencySet *decode = linked_frequency_set(personality, area.decode_set);
    return area.in_use && decode && decode->type == SET_TRUNKED;
}

// The area goes into use on its decode set, under the name its row shows: a
// tone-set reference of none (0, or beyond the tone sets in use) is marked none.
void put_area_in_use(RowArea &r)
{
    if (!r.area.in_use) name_area_from_row(r.row);
    r.area.in_use = 1;
    if (!linked_tone_set(personality, r.area.special_call_tone_set)) r.area.special_call_none = 1;
    if (!linked_tone_set(personality, r.area.individual_decode_tone_set)) r.area.individual_decode_none = 1;
}

// The area's decode set is not trunked (or the area left use): nothing of a
// trunked area stays, and the row shows only the decode set.
void drop_trunked_parts(Area &area, AreaRow &texts)
{
    release_area_tone_sets(personality, area);
    clear_scan_lists_of(personality, current_area);
    texts.encode_name[0] = texts.special_call_name[0] = texts.individual_decode_name[0] = 0;
    texts.kind_text[0] = 0;
}

// A decode link refused after the area's old sets were released: the area
// leaves use with nothing it held; its row keeps the typed name.
int16_t undo_decode_link(RowArea &r, int16_t decode_field)
{
    release_frequency_set(personality, r.area.encode_set);
    release_frequency_set(personality, r.area.decode_set);
    r.area.in_use = 0;
    drop_trunked_parts(r.area, r.texts);
    char typed[sizeof r.texts.decode_name];
    std::memcpy(typed, r.texts.decode_name, sizeof typed);
    show_area_row(r.win, r.row, decode_field, ROW_CLEAR, 0);
    std::memcpy(r.texts.decode_name, typed, sizeof typed);
    check_rom_budget(1);
    return 0;
}

// Links set k (0-based, in use) as the area's decode set, as a found name does.
int16_t link_decode_set(RowArea &r, int16_t k, KeyCode key, int16_t field)
{
    r.area.decode_set = uint8_t(k + 1);
    put_area_in_use(r);
    const uint8_t type = personality.frequency_sets[k].type;
    if (type == SET_TRUNKED)
        std::memcpy(r.texts.encode_name, r.texts.decode_name, sizeof r.texts.encode_name);
    else
        drop_trunked_parts(r.area, r.texts);
    number_set_ordinals();
    if (!check_rom_budget(1)) return undo_decode_link(r, field);
    show_area_row(r.win, r.row, field, type, 1);
    return advance_area_cursor(AREA_COLUMN_DECODE, key, r.row);
}

// Links set k (0-based, in use) as the area's encode set.
int16_t link_encode_set(RowArea &r, int16_t k, KeyCode key)
{
    if (personality.frequency_sets[k].type != SET_TRUNKED) return refuse(ENCODE_MUST_BE_TRUNKED);
    r.area.encode_set = uint8_t(k + 1);
    number_set_ordinals();
    if (!check_rom_budget(1)) {
        release_frequency_set(personality, r.area.encode_set);
        number_set_ordinals();
        check_rom_budget(1);
        return 0;
    }
    return advance_area_cursor(AREA_COLUMN_ENCODE, key, r.row);
}

// Puts set (read from a pool file, or kept from the personality) into the first
// free slot under name and links it in column link; the loader's steps after the
// file was read. 1 linked, 0 after the message with the set gone again.
int16_t add_frequency_set(FormWindow &win, const FrequencySet &set, const char *name, int16_t link, KeyCode key,
                          int16_t row, int16_t decode_field)
{
    const int16_t i = int16_t(frequency_set_total(personality));
    if (i >= MAX_FREQUENCY_SETS) return refuse("Maximum frequency sets reached.");
    FrequencySet &slot = personality.frequency_sets[i];
    slot = set;
    slot.in_use = 1;
    if (!check_rom_budget(1)) {
        delete_frequency_set(i);
        check_rom_budget(1);
        return 0;
    }
    int trunked = 0, conventional = 0;
    for (int k = 0; k <= i; ++k) {
        trunked += personality.frequency_sets[k].type == SET_TRUNKED;
        conventional += personality.frequency_sets[k].type == SET_CONVENTIONAL;
    }
    const char *limit = conventional > MAX_CONVENTIONAL_SETS ? "Maximum conventional frequency sets reached."
                        : trunked > MAX_TRUNKED_SETS         ? "Maximum trunked frequency sets reached."
                        : link == AREA_COLUMN_ENCODE && slot.type != SET_TRUNKED ? ENCODE_MUST_BE_TRUNKED
                                                                                 : nullptr;
    if (limit) {
        delete_frequency_set(i);
        check_rom_budget(1);
        return refuse(limit);
    }
    set_field_text(slot.name, name);
    number_set_ordinals();

    RowArea r{win, row, personality.areas[current_area], area_rows[row]};
    if (link == AREA_COLUMN_ENCODE) return link_encode_set(r, i, key);
    r.area.decode_set = uint8_t(i + 1);
    put_area_in_use(r);
    release_frequency_set(personality, r.area.encode_set);
    return link_decode_set(r, int16_t(r.area.decode_set - 1), key, decode_field);
}

// The same for a tone set, linked as special call or individual decode tone set.
int16_t add_tone_set(const ToneSet &tones, const char *name, int16_t link, KeyCode key, int16_t row)
{
    const int16_t i = add_pool_tone_set(tones, name);
    if (i < 0) return 0;

    Area &area = personality.areas[current_area];
    AreaRow &texts = area_rows[row];
    const bool special = link == AREA_COLUMN_SPECIAL_CALL;
    if (special) {
        area.special_call_tone_set = uint8_t(i + 1);
        area.special_call_none = 0;
        area.individual_decode_none = 1;
        release_tone_set(personality, area.individual_decode_tone_set);
        std::memcpy(texts.individual_decode_name, texts.special_call_name, sizeof texts.individual_decode_name);
    } else {
        area.individual_decode_tone_set = uint8_t(i + 1);
        area.individual_decode_none = 0;
    }
    if (!check_rom_budget(1)) {
        (special ? area.special_call_none : area.individual_decode_none) = 1;
        release_tone_set(personality, special ? area.special_call_tone_set : area.individual_decode_tone_set);
        check_rom_budget(1);
        return 0;
    }
    return advance_area_cursor(link, key, row);
}

// The tone-set field of column (special call or individual decode) was left.
int16_t tone_set_field(FormWindow &win, int16_t column, KeyCode key, int16_t index)
{
    RowArea r = row_area(win, index);
    const bool special = column == AREA_COLUMN_SPECIAL_CALL;
    char *name = special ? r.texts.special_call_name : r.texts.individual_decode_name;
    uint8_t &none = special ? r.area.special_call_none : r.area.individual_decode_none;
    uint8_t &number = special ? r.area.special_call_tone_set : r.area.individual_decode_tone_set;
    trim_field(name);
    if (!is_trunked_area(r.area)) {
        name[0] = 0;
        return advance_area_cursor(column, key, r.row);
    }

    if (!name[0]) {
        if (!none) {
            none = 1;
            if (release_tone_set(personality, number)) check_rom_budget(1);
        }
        return advance_area_cursor(column, key, r.row);
    }
    const ToneSet *linked = none ? nullptr : linked_tone_set(personality, number);
    if (linked && set_name_is(*linked, name)) {
        const ToneSet *individual =
            r.area.individual_decode_none ? nullptr : linked_tone_set(personality, r.area.individual_decode_tone_set);
        if (special && key == KEY_ENTER && !(individual && set_name_is(*individual, name))) {
            r.area.individual_decode_none = 1;
            if (release_tone_set(personality, r.area.individual_decode_tone_set)) check_rom_budget(1);
            show_proposal(r.win, r.texts.individual_decode_name, name);
        }
        return advance_area_cursor(column, key, r.row);
    }

    ToneSet found;
    if (!resolve_tone_set(name, found)) return 0;
    if (!none) {
        none = 1;
        release_tone_set(personality, number);
        if (special) {
            r.area.individual_decode_none = 1;
            release_tone_set(personality, r.area.individual_decode_tone_set);
        }
    }
    const int16_t k = find_tone_set(personality, name);
    if (k < 0) return add_tone_set(found, name, column, key, r.row);
    number = uint8_t(k + 1);
    none = 0;
    if (special) std::memcpy(r.texts.individual_decode_name, name, sizeof r.texts.individual_decode_name);
    if (!check_rom_budget(1)) {
        none = 1;
        release_tone_set(personality, number);
        check_rom_budget(1);
        return 0;
    }
    return advance_area_cursor(column, key, r.row);
}

}  // namespace

int16_t take_pool_frequency_set(const char *name, FrequencySet &out)
{
    if (!read_pool_file(name, FREQUENCY_SET_EXTENSION, "rb", &out, sizeof out)) return refuse(NO_FREQUENCY_SET);
    return accepted_unless(frequency_set_fault(out, kept_frequency_fault));
}

int16_t add_pool_tone_set(const ToneSet &tones, const char *name)
{
    const int16_t i = int16_t(tone_set_total(personality));
    personality.tone_set_count = i;
    if (i >= MAX_TONE_SETS) {
        refuse("Maximum tone sets reached.");
        return -1;
    }
    ToneSet &slot = personality.tone_sets[i];
    slot = tones;
    slot.in_use = 1;
    if (!check_rom_budget(1)) {
        delete_tone_set(i);
        keep_tone_set_count();
        check_rom_budget(1);
        return -1;
    }
    personality.tone_set_count = int16_t(i + 1);
    set_field_text(slot.name, name);
    return i;
}

int16_t take_pool_tone_set(const char *name, ToneSet &out, const char *missing)
{
    if (!read_pool_file(name, TONE_SET_EXTENSION, "rb+", &out, sizeof out)) return refuse(missing);
    return accepted_unless(tone_set_fault(out));
}

int16_t check_decode_set_field(FormWindow &win, KeyCode key, int16_t index)
{
    RowArea r = row_area(win, index);
    char *name = r.texts.decode_name;
    trim_field(name);
    const int16_t was_in_use = r.area.in_use ? 1 : 0;

    if (!name[0]) {
        if (was_in_use) {
            if (remove_scan_references(r.win, r.row)) {
                // N: the area keeps its sets, and the row shows them again.
                load_area_row(r.win, r.row);
                form_load_fields(&r.win);
                form_draw_fields(&r.win);
                return 0;
            }
            delete_area(r.win, int16_t(index - 1));
        }
        if (current_area == 0) {
            if (key != KEY_BACK) return refuse("Must specify decode frequency set for area 1");
            show_area_row(r.win, r.row, index, ROW_CLEAR, 1);
            return 1;
        }
        show_area_row(r.win, r.row, index, ROW_CLEAR, was_in_use);
        return advance_area_cursor(AREA_COLUMN_DECODE, key, r.row);
    }

    const FrequencySet *decode = r.area.in_use ? linked_frequency_set(personality, r.area.decode_set) : nullptr;
    if (decode && set_name_is(*decode, name)) {
        const FrequencySet *encode = linked_frequency_set(personality, r.area.encode_set);
        if (key == KEY_ENTER && decode->type == SET_TRUNKED && !(encode && set_name_is(*encode, name))) {
            if (release_frequency_set(personality, r.area.encode_set)) check_rom_budget(1);
            show_proposal(r.win, r.texts.encode_name, name);
        }
        return advance_area_cursor(AREA_COLUMN_DECODE, key, r.row);
    }

    FrequencySet found;
    if (!resolve_frequency_set(name, found)) return 0;
    if (was_in_use) {
        release_frequency_set(personality, r.area.encode_set);
        release_frequency_set(personality, r.area.decode_set);
    }
    const int16_t k = find_frequency_set(personality, name);
    if (k >= 0) return link_decode_set(r, k, key, index);
    const int16_t linked = add_frequency_set(r.win, found, name, AREA_COLUMN_DECODE, key, r.row, index);
    if (!linked && r.area.in_use && !linked_frequency_set(personality, r.area.decode_set)) undo_decode_link(r, index);
    return linked;
}

int16_t check_encode_set_field(FormWindow &win, KeyCode key, int16_t index)
{
    RowArea r = row_area(win, index);
    char *name = r.texts.encode_name;
    trim_field(name);
    if (!is_trunked_area(r.area)) {
        name[0] = 0;
        return advance_area_cursor(AREA_COLUMN_ENCODE, key, r.row);
    }
    if (!name[0]) {
        if (release_frequency_set(personality, r.area.encode_set)) check_rom_budget(1);
        return advance_area_cursor(AREA_COLUMN_ENCODE, key, r.row);
    }
    const FrequencySet *encode = linked_frequency_set(personality, r.area.encode_set);
    if (encode && set_name_is(*encode, name)) return advance_area_cursor(AREA_COLUMN_ENCODE, key, r.row);

    FrequencySet found;
    if (!resolve_frequency_set(name, found)) return 0;
    // A set of the wrong type is refused before the area's encode set is released.
    if (found.type != SET_TRUNKED) return refuse(ENCODE_MUST_BE_TRUNKED);
    release_frequency_set(personality, r.area.encode_set);
    const int16_t k = find_frequency_set(personality, name);
    if (k < 0) return add_frequency_set(r.win, found, name, AREA_COLUMN_ENCODE, key, r.row, int16_t(index - 1));
    return link_encode_set(r, k, key);
}

int16_t check_special_call_field(FormWindow &win, KeyCode key, int16_t index)
{
    return tone_set_field(win, AREA_COLUMN_SPECIAL_CALL, key, index);
}

int16_t check_individual_decode_field(FormWindow &win, KeyCode key, int16_t index)
{
    return tone_set_field(win, AREA_COLUMN_INDIVIDUAL_DECODE, key, index);
}

KeyCode area_detail(char *buffer, KeyCode key, FormWindow *win, int16_t index)
{
    const int16_t row = area_row_of_field(index);
    const int16_t at = int16_t(AREA_ROWS * area_page + row);
    if (row < 0 || row >= AREA_ROWS || at >= MAX_AREAS) return 0;
    current_area = at;
    const Area &a = personality.areas[at];
    AreaRow &r = area_rows[row];

    char typed[8 + 1];
    set_field_text(typed, buffer);
    trim_field(typed);
    if (!typed[0]) return 0;  // a field of blanks names nothing: nothing changes

    // A name the field's check refuses opens nothing: an unknown name leaves the
    // field's link as it was, and that set is not the one asked for.
    switch ((index - 1) % AREA_ROW_FIELDS) {
    case 0: return refuse("Must be in frequency or toneset field.");
    case 1:
        set_field_text(r.decode_name, buffer);
        if (!check_decode_set_field(*win, key, index)) return 0;
        if (a.in_use && a.decode_set > 0) frequency_set_detail(int16_t(a.decode_set - 1));
        return 1;
    case 2: {
        set_field_text(r.encode_name, buffer);
        if (!check_encode_set_field(*win, key, index)) return 0;
        const FrequencySet *encode = frequency_set_ref(personality, a.encode_set);
        if (a.in_use && encode && encode->type == SET_TRUNKED) trunked_set_detail(int16_t(a.encode_set - 1));
        return 1;
    }
    case 4:
        set_field_text(r.special_call_name, buffer);
        if (!check_special_call_field(*win, key, index)) return 0;
        if (!a.special_call_none && a.special_call_tone_set > 0) tone_set_detail(int16_t(a.special_call_tone_set - 1));
        return 1;
    case 5:
        set_field_text(r.individual_decode_name, buffer);
        if (!check_individual_decode_field(*win, key, index)) return 0;
        if (!a.individual_decode_none && a.individual_decode_tone_set > 0)
            tone_set_detail(int16_t(a.individual_decode_tone_set - 1));
        return 1;
    default: return 1;
    }
}

/*
 * Tells whether an area in use still refers to a frequency set or tone set, and deletes a set once
 * its last reference is given up. Both use tests walk personality.areas through
 * any_area_reference, and both releases clear the caller's field before they ask. The area
 * screen's four set fields share keep_linked_name, which makes the field's area current and writes
 * its linked name back into area_rows.
 */
#include "editor/set_links.h"

#include "core/set_tables.h"
#include "editor/area_screen.h"

namespace {

// Applies fn to every set or tone set reference of the areas in use, until fn gives true.
template <typename Fn>
bool any_area_reference(Fn fn)
{
    for (const Area &area : personality.areas) {
        if (!area.in_use) continue;
        if (fn(area)) return true;
    }
    return false;
}

} // namespace

int16_t frequency_set_in_use(int16_t set)
{
    return any_area_reference([set](const Area &a) { return a.decode_set == set || a.encode_set == set; });
}

int16_t tone_set_in_use(int16_t tone_set)
{
    return any_area_reference([tone_set](const Area &a) {
        // The area's own two references are tried first, then its groups up to area_group_total;
        // entries beyond that total do not keep a tone set alive.
        if (a.special_call_tone_set == tone_set || a.individual_decode_tone_set == tone_set) return true;
        for (int g = 0; g < area_group_total(a); ++g)
            if (a.groups[g].tone_set == tone_set) return true;
        return false;
    });
}

void release_frequency_set(uint8_t &field)
{
    // The number is copied and the field zeroed first, or the field of an area in use would itself
    // count as a use and nothing would be deleted. Numbers start at 1: a field of 3 becomes 0, and
    // if no area in use still holds 3, the set at index 2 goes.
    const int16_t n = field;
    field = 0;
    if (n > 0 && n <= frequency_set_total(personality) && !frequency_set_in_use(n))
        delete_frequency_set(int16_t(n - 1));
}

void release_tone_set(uint8_t &field)
{
    const int16_t n = field;
    field = 0;
    if (n > 0 && n <= tone_set_total(personality) && !tone_set_in_use(n)) delete_tone_set(int16_t(n - 1));
}

namespace {

// Until sets are linked by name: the field shows the area's linked name again
// and the cursor moves on; nothing in the personality changes.
int16_t keep_linked_name(int16_t column, KeyCode key, int16_t index)
{
    const int16_t row = area_row_of_field(index);
    current_area = int16_t(AREA_ROWS * area_page + row);
    const Area &area = personality.areas[current_area];
    AreaRow &r = area_rows[row];
    char *text = column == AREA_COLUMN_DECODE ? r.decode_name
                 : column == AREA_COLUMN_ENCODE ? r.encode_name
                 : column == AREA_COLUMN_SPECIAL_CALL ? r.special_call_name
                                                       : r.individual_decode_name;
    linked_set_name(area, column, text);
    form_load_fields(&area_window);
    return advance_area_cursor(column, key, row);
}

} // namespace

int16_t decode_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return keep_linked_name(AREA_COLUMN_DECODE, key, index);
}

int16_t encode_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return keep_linked_name(AREA_COLUMN_ENCODE, key, index);
}

int16_t special_call_tone_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return keep_linked_name(AREA_COLUMN_SPECIAL_CALL, key, index);
}

int16_t individual_decode_tone_set_field(kit::Window *, void *, char *, KeyCode key, int16_t index)
{
    return keep_linked_name(AREA_COLUMN_INDIVIDUAL_DECODE, key, index);
}

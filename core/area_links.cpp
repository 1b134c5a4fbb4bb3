/*
 * Keeps the links between areas, sets and scan lists consistent when an area changes or leaves
 * use. A release zeroes the reference, then deletes the set if no area in use still names it,
 * which lowers the references to later sets. A number copied before a release may therefore be
 * stale after it. Searches return 0-based indexes, while stored references and scan entries are
 * 1-based, with 0 for none.
 */
#include "core/area_links.h"

#include <cstring>

#include "core/set_tables.h"

namespace {

// Applies fn to every area in use of rec, until fn gives true.
template <typename Fn>
bool any_area_in_use(const Personality &rec, Fn fn)
{
    for (const Area &area : rec.areas) {
        if (!area.in_use) continue;
        if (fn(area)) return true;
    }
    return false;
}

bool name_is(const char *record_name, size_t size, const char *name)
{
    // The field may be full and without a NUL, hence the bounded length. A name of nine characters
    // never matches, as n is at most 8.
    const size_t n = strnlen(record_name, size < 8 ? size : 8);
    return std::strlen(name) == n && std::memcmp(record_name, name, n) == 0;
}

// Takes every entry equal to number out of list, packing the rest to the front.
void remove_scan_entries(AreaScanList &list, uint8_t number)
{
    // number must be at least 1: the tail is filled with 0, so removing 0 would never end. Taking
    // 5 out of 3, 5, 5, 7 leaves 3, 7 and a scan_count of 2.
    uint8_t *e = list.scan_areas;
    for (int k = 0; k < MAX_SCAN_AREAS;) {
        if (e[k] != number) {
            ++k;
            continue;
        }
        // k stays where it is, because the entry moved into its place may be equal too.
        std::memmove(e + k, e + k + 1, size_t(MAX_SCAN_AREAS - 1 - k));
        e[MAX_SCAN_AREAS - 1] = 0;
    }
    int n = 0;
    while (n < MAX_SCAN_AREAS && e[n] != 0) ++n;
    list.scan_count = uint8_t(n);
    if (n == 0) list.scan_on = 0;
}

bool scans(const AreaScanList &list, uint8_t number)
{
    if (!list.scan_on) return false;
    for (uint8_t e : list.scan_areas)
        if (e == number) return true;
    return false;
}

}  // namespace

int16_t frequency_set_in_use(const Personality &rec, int16_t set)
{
    return any_area_in_use(rec, [set](const Area &a) { return a.decode_set == set || a.encode_set == set; });
}

int16_t tone_set_in_use(const Personality &rec, int16_t tone_set)
{
    return any_area_in_use(rec, [tone_set](const Area &a) {
        if (a.special_call_tone_set == tone_set || a.individual_decode_tone_set == tone_set) return true;
        for (int g = 0; g < area_group_total(a); ++g)
            if (a.groups[g].tone_set == tone_set) return true;
        return false;
    });
}

int16_t release_frequency_set(Personality &rec, uint8_t &field)
{
    const int16_t n = field;
    field = 0;
    // The field is already 0, so it no longer counts as a use. The link check keeps a 0 from
    // reaching the delete as index -1.
    if (!linked_frequency_set(rec, n) || frequency_set_in_use(rec, n)) return 0;
    delete_frequency_set_in(rec, int16_t(n - 1));
    number_set_ordinals_in(rec);
    return 1;
}

int16_t release_tone_set(Personality &rec, uint8_t &field)
{
    const int16_t n = field;
    field = 0;
    if (!linked_tone_set(rec, n) || tone_set_in_use(rec, n)) return 0;
    delete_tone_set_in(rec, int16_t(n - 1));
    rec.tone_set_count = int16_t(tone_set_total(rec));
    return 1;
}

void release_area_tone_sets(Personality &rec, Area &area)
{
    // Each field is read only at its turn: if tone sets 3 and 5 are used nowhere else, deleting 3
    // turns the second group's 5 into 4. group_count bounds this loop, so it is cleared
    // afterwards.
    for (int g = 0; g < area_group_total(area); ++g) release_tone_set(rec, area.groups[g].tone_set);
    area.group_count = 0;
    area.has_groups = 0;
    area.special_call_none = 1;
    release_tone_set(rec, area.special_call_tone_set);
    area.individual_decode_none = 1;
    release_tone_set(rec, area.individual_decode_tone_set);
}

// The pointer goes into rec itself, so do not keep it across a release.
const FrequencySet *linked_frequency_set(const Personality &rec, int number)
{
    return number >= 1 && number <= frequency_set_total(rec) ? &rec.frequency_sets[number - 1] : nullptr;
}

const ToneSet *linked_tone_set(const Personality &rec, int number)
{
    return number >= 1 && number <= tone_set_total(rec) ? &rec.tone_sets[number - 1] : nullptr;
}

bool set_name_is(const FrequencySet &set, const char *name) { return name_is(set.name, sizeof set.name, name); }
bool set_name_is(const ToneSet &set, const char *name) { return name_is(set.name, sizeof set.name, name); }

int16_t find_frequency_set(const Personality &rec, const char *name)
{
    for (int k = 0, n = frequency_set_total(rec); k < n; ++k)
        if (set_name_is(rec.frequency_sets[k], name)) return int16_t(k);
    return -1;
}

int16_t find_tone_set(const Personality &rec, const char *name)
{
    for (int k = 0, n = tone_set_total(rec); k < n; ++k)
        if (set_name_is(rec.tone_sets[k], name)) return int16_t(k);
    return -1;
}

bool area_scanned_by_others(const Personality &rec, int16_t area_index)
{
    const uint8_t number = uint8_t(area_index + 1);
    for (int k = 0; k < MAX_AREAS; ++k)
        if (k != area_index && rec.areas[k].in_use && scans(rec.scan_lists[k], number)) return true;
    return false;
}

void take_out_of_scan_lists(Personality &rec, int16_t area_index)
{
    const uint8_t number = uint8_t(area_index + 1);
    for (int k = 0; k < MAX_AREAS; ++k)
        if (rec.areas[k].in_use && rec.scan_lists[k].scan_on) remove_scan_entries(rec.scan_lists[k], number);
}

void clear_scan_lists_of(Personality &rec, int16_t area_index)
{
    AreaScanList &own = rec.scan_lists[area_index];
    own.scan_on = 0;
    own.scan_count = 0;
    std::memset(own.scan_areas, 0, sizeof own.scan_areas);
    take_out_of_scan_lists(rec, area_index);
}

void release_area(Personality &rec, int16_t area_index)
{
    Area &area = rec.areas[area_index];
    // From here on the in-use checks pass over this area, and only other areas keep a set alive.
    area.in_use = 0;
    // Only the flag changes: the entries stay, and so does this area's number in other lists.
    rec.scan_lists[area_index].scan_on = 0;
    area.has_groups = 0;
    const FrequencySet *decode = linked_frequency_set(rec, area.decode_set);
    if (decode && decode->type == SET_TRUNKED) {
        release_frequency_set(rec, area.encode_set);
        release_area_tone_sets(rec, area);
    }
    // Comes last, since the type of this set decides the releases above. If they delete set 2, a
    // decode_set of 5 has become 4 by now.
    release_frequency_set(rec, area.decode_set);
}

#pragma once
// What the areas of a personality link to: the frequency sets and tone sets
// they use, and the scan lists that name other areas. References are 1-based
// as the record stores them. A release may delete a record and lower every
// later reference, so a reference is read from the record after each release.

#include <cstddef>
#include <cstdint>

#include "core/records.h"

// 1 when an area in use has set (1-based) as decode_set or encode_set.
int16_t frequency_set_in_use(const Personality &rec, int16_t set);
// 1 when an area in use has tone_set (1-based) as special call or individual
// decode tone set, or as the tone set of one of its first group_count groups.
int16_t tone_set_in_use(const Personality &rec, int16_t tone_set);

// Take the reference out of an Area or AreaGroup field of rec: the field becomes
// 0, then a set in use that no area in use names any more is deleted from rec
// (every later reference renumbered, the ordinals and tone_set_count kept). 0, a
// number beyond the sets in use, or one still used releases nothing more. 1 when
// a record was deleted, else 0.
int16_t release_frequency_set(Personality &rec, uint8_t &field);
int16_t release_tone_set(Personality &rec, uint8_t &field);

// What an area of rec holds only while it is trunked: its groups (their tone
// sets released, group_count and has_groups 0), its special call and individual
// decode tone sets (none flags set, released).
void release_area_tone_sets(Personality &rec, Area &area);

// The set or tone set in use that a 1-based reference names; nullptr for 0 and
// for a number beyond the records in use.
const FrequencySet *linked_frequency_set(const Personality &rec, int number);
const ToneSet *linked_tone_set(const Personality &rec, int number);

// true when the first 8 characters of the record's name are name.
bool set_name_is(const FrequencySet &set, const char *name);
bool set_name_is(const ToneSet &set, const char *name);

// Index of the set or tone set in use whose name (its first 8 characters) is
// name; -1 when none is.
int16_t find_frequency_set(const Personality &rec, const char *name);
int16_t find_tone_set(const Personality &rec, const char *name);

// true when an area in use other than area_index (0-based) has it in a scan
// list that scans.
bool area_scanned_by_others(const Personality &rec, int16_t area_index);
// Takes area area_index (0-based) out of the scan list of every area in use
// that scans: the list's other entries packed to the front, scan_count kept, a
// list left empty no longer scanning.
void take_out_of_scan_lists(Personality &rec, int16_t area_index);
// An area that is no longer trunked: its own scan list emptied, and its number
// taken out of every other area's list.
void clear_scan_lists_of(Personality &rec, int16_t area_index);

// Area area_index (0-based) leaves use: its scan list stops scanning, it has no
// groups, and its decode set is released, with its encode set and tone sets
// when that set is trunked.
void release_area(Personality &rec, int16_t area_index);

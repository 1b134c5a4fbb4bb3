#pragma once
// The ROM budget: the radio image bytes a personality fills, and the check
// that keeps every change within the radio's memory.

#include <cstdint>

#include "core/records.h"

// Fixed part of every image: header 16, dial numbers 80, area pointers 72,
// scan lists 144. Also the image offset of the first tone set.
constexpr int16_t ROM_BASE = 312;
// 2048 less the two list ends and the two checksum bytes.
constexpr int16_t ROM_BUDGET = 2044;

// Kinds of tally_rom_usage.
constexpr int16_t ROM_TALLY_AREAS = 5;
constexpr int16_t ROM_TALLY_TONE_SETS = 6;
constexpr int16_t ROM_TALLY_FREQUENCY_SETS = 7;

// Image bytes of each record. The ROM budget and the image builder both size the
// image from these, so that they agree on every personality, a damaged one too:
// counts are taken as the image holds them (at most 9 groups an area, 20
// frequencies a trunked set, the channels of a conventional set that have a
// frequency, the tone sets in use at the front of their table).
constexpr int ROM_TONE_SET_BYTES = 4;
constexpr int ROM_CHANNEL_BYTES = 12;       // one conventional channel
constexpr int ROM_TRUNKED_AREA_BYTES = 10;  // plus ROM_GROUP_BYTES a group
constexpr int ROM_GROUP_BYTES = 5;
constexpr int ROM_DIRECT_AREA_BYTES = 10;
constexpr int ROM_CONVENTIONAL_AREA_BYTES = 5;

// Bytes of the area's image record; 0 when it has none (not in use, no decode
// set, or a decode set of no known type).
int rom_area_bytes(const Personality &rec, const Area &area);
// Bytes of the set in its channel list (its count byte included); 0 for a direct set.
int rom_frequency_set_bytes(const FrequencySet &set);
// Tone sets the image holds: those in use at the front of the table, 0..64.
int rom_tone_sets(const Personality &rec);

// What a refused check shows.
constexpr const char *ROM_BUDGET_MESSAGE = "Insufficient ROM to store personality. Delete some data.";

// Bytes that the records of one kind (5 areas, 6 tone sets, 7 frequency sets)
// fill in the image of rec; 0 for any other kind.
int rom_tally(const Personality &rec, int16_t kind);

// ROM_BASE plus all three tallies: the image bytes of rec without the two list ends.
int rom_usage(const Personality &rec);

// Adds the tally of one kind to rec.rom_used (personality when not given).
void tally_rom_usage(int16_t kind);
void tally_rom_usage_of(Personality &rec, int16_t kind);

// Recomputes rec.rom_used; 1 when it is within ROM_BUDGET, else 0. Shows nothing.
int16_t rom_budget_recompute(Personality &rec);

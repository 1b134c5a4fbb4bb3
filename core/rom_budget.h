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

// What a refused check shows.
constexpr const char *ROM_BUDGET_MESSAGE = "Insufficient ROM to store personality. Delete some data.";

// Bytes that the records of one kind (5 areas, 6 tone sets, 7 frequency sets)
// fill in the image of rec; 0 for any other kind.
int rom_tally(const Personality &rec, int16_t kind);

// ROM_BASE plus all three tallies: the image bytes of rec without the list ends.
int rom_usage(const Personality &rec);

// Adds the tally of one kind to rec.rom_used (personality when not given).
void tally_rom_usage(int16_t kind);
void tally_rom_usage_of(Personality &rec, int16_t kind);

// Recomputes rec.rom_used; 1 when it is within ROM_BUDGET, else 0. Shows nothing.
int16_t rom_budget_recompute(Personality &rec);

#pragma once
// The sample personalities of the tests and benchmarks, each built once here
// from the record builders of tools/support/personality_builder.h.

#include <cstdint>
#include <random>
#include <vector>

#include "core/records.h"
#include "tools/support/personality_builder.h"

namespace samples {

// A cleared record with a new personality's options: timer 2.0, DTMF 200 ms,
// dial delay 2, test mode disabled, volume code 12; no sets and no areas.
Personality new_personality();

// Every record kind, its radio image worked out by hand in the image builder's
// test: options, user text, a date and a software version, three dial numbers,
// two tone sets, two trunked, two conventional and two direct sets, trunked,
// conventional and direct areas (one direct set used by two), an area without a
// set, one not in use, groups, scan lists, hushcodes of every form on both sides,
// a receive-only and a talk-around channel, an empty row inside a count and rows
// beyond it, flagged channels.
Personality worked_personality();

// Exactly the ROM budget (2044 bytes): 10 conventional sets of 9 channels, 15
// trunked sets of 20 frequencies and one of 13.
Personality budget_personality();

// Every kind of set and area, reserved bytes set, a set not in use that still
// holds bytes, and nothing the older layout cannot carry.
Personality conversion_personality();
// Its twenty trunked frequencies on the 12.5 kHz raster, most not exact in binary.
double conversion_trunked_frequency(int row);

// The older-layout file of the same content, built from the offsets of each
// layout alone (independently of the converter).
std::vector<uint8_t> old_file_of(const Personality &p);

// A small personality that uses every part of the report.
Personality shop_personality();

// Every table full: 36 trunked, 10 conventional and 8 direct sets, 64 tone sets,
// 36 trunked areas of 9 groups and 4 scan areas each; 8 text lines, 10 dial numbers.
Personality full_personality();

// A personality within the editor's rules, tables up to 1/scale full; its image
// may or may not fit the budget.
Personality random_personality(std::mt19937 &rng, int scale);

// Sets the ordinal of every trunked and conventional set to its place among its type.
void number_sets(Personality &p);

// Trunked sets named FILL that no area uses, added after the sets in use until
// fewer than free_below bytes of the ROM budget are free (never less than 0).
void fill_rom(Personality &p, int free_below);

}  // namespace samples

#pragma once
// Removal of a frequency set or tone set from its packed table, with the
// renumbering of every reference behind it. Indexes are 0-based; out of the
// table's range does nothing.

#include <cstdint>

#include "core/records.h"

// Removes frequency set index and renumbers the references above it.
void delete_frequency_set(int16_t index);
// Removes tone set index, lowers tone_set_count, renumbers the references above it.
void delete_tone_set(int16_t index);

// Gives every trunked and every conventional set in use its 1-based position
// among the sets of its type as ordinal; direct sets keep theirs.
void number_set_ordinals();

// The same on an explicit record.
void delete_frequency_set_in(Personality &rec, int16_t index);
// Lowers by one every decode_set and encode_set of rec greater than index.
void renumber_frequency_set_references_in(Personality &rec, int16_t index);
void delete_tone_set_in(Personality &rec, int16_t index);
// Lowers by one every tone set reference of rec greater than index.
void renumber_tone_set_references_in(Personality &rec, int16_t index);
void number_set_ordinals_in(Personality &rec);

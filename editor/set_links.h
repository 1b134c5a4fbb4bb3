#pragma once
// Links between the areas and the frequency sets and tone sets of the
// personality: the loading of pool files into the personality, and the checks
// of the area screen's four set fields (the use tests and releases are
// core/area_links.h).
//
// A typed name is resolved before anything is released: a name that neither
// the personality nor the pool holds is refused and the area keeps its links.
// Set and tone-set numbers are read from the record after every release, since
// a release may delete a record and lower every later reference.

#include <cstdint>

#include "core/records.h"
#include "forms/form_window.h"

// Reads the pool file name.ABC (opened for reading) or name.TN5 (opened for
// reading and update: a write-protected file counts as missing) into out, its
// first 356 or 24 bytes, a shorter file leaving the rest 0, and checks it as
// its pool editor's save does (frequency_set_fault with kept_frequency_fault,
// tone_set_fault): a set no radio can hold is not taken. 1 when out may go into
// the personality; 0 after "Frequency set does not exist." or missing (the name
// is not a pool name, the file cannot be opened or read) or the check's message.
int16_t take_pool_frequency_set(const char *name, FrequencySet &out);
int16_t take_pool_tone_set(const char *name, ToneSet &out, const char *missing);

// Puts tones (read from the pool file name) into the first free tone-set slot
// under name, in use and counted in tone_set_count; its index, or -1 after the
// message ("Maximum tone sets reached." or the ROM budget's) with nothing added.
int16_t add_pool_tone_set(const ToneSet &tones, const char *name);

// Load the pool file name.ABC into the first free slot and link it to
// current_area as its decode (link AREA_COLUMN_DECODE) or encode set
// (AREA_COLUMN_ENCODE); row is the area's row on the page, decode_field the
// row's decode field. 1 linked (the result of advance_area_cursor), 0 after the
// message; a set refused after it was read leaves the personality again.
int16_t load_frequency_set_from_pool(const char *name, int16_t link, KeyCode key, int16_t row, int16_t decode_field);
// The same for name.TN5 as special call (AREA_COLUMN_SPECIAL_CALL) or
// individual decode tone set (AREA_COLUMN_INDIVIDUAL_DECODE).
int16_t load_tone_set_from_pool(const char *name, int16_t link, KeyCode key, int16_t row, int16_t field);

// The validators of the decode, encode, special call and individual decode
// fields of the area screen's rows; non-zero accepts.
int16_t decode_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t encode_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t special_call_tone_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t individual_decode_tone_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);

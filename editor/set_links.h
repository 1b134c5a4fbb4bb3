#pragma once
// Links between the areas and the frequency sets and tone sets of the
// personality: the use tests, the releases, and the checks of the area
// screen's four set fields.

#include <cstdint>

#include "forms/form_window.h"

// 1 when an area in use has set (1-based) as decode_set or encode_set.
int16_t frequency_set_in_use(int16_t set);
// 1 when an area in use has tone_set (1-based) as special call or individual
// decode tone set, or as the tone set of one of its first group_count groups.
int16_t tone_set_in_use(int16_t tone_set);

// Take the reference out of an Area or AreaGroup field: the field becomes 0,
// then a set in use that no area in use names any more is deleted from the
// personality (every later reference renumbered). 0, a number beyond the sets
// in use, or one still used releases nothing more.
void release_frequency_set(uint8_t &field);
void release_tone_set(uint8_t &field);

// The validators of the decode, encode, special call and individual decode
// fields of the area screen's rows; non-zero accepts.
int16_t decode_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t encode_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t special_call_tone_set_field(kit::Window *win, void *value, char *buffer, KeyCode key, int16_t index);
int16_t individual_decode_tone_set_field(kit::Window *win, void *value, char *buffer, KeyCode key,
                                         int16_t index);

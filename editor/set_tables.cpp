/*
 * Gives the set-table operations in two forms: those taking only an index pass the global
 * personality on to the _in form of the same name, which takes the personality as a parameter.
 */
#include "editor/set_tables.h"

void delete_frequency_set(int16_t index) { delete_frequency_set_in(personality, index); }
void renumber_frequency_set_references(int16_t index) { renumber_frequency_set_references_in(personality, index); }
void delete_tone_set(int16_t index) { delete_tone_set_in(personality, index); }
void renumber_tone_set_references(int16_t index) { renumber_tone_set_references_in(personality, index); }
void delete_frequency_set_in(Personality &, int16_t) {}
void renumber_frequency_set_references_in(Personality &, int16_t) {}
void delete_tone_set_in(Personality &, int16_t) {}
void renumber_tone_set_references_in(Personality &, int16_t) {}

/*
 * Keeps one shared record in the old layout, and convert_old_personality hands it to
 * convert_old_record together with the global personality, so its callers pass neither.
 */
#include "editor/old_personality.h"

OldPersonality old_personality;

void convert_old_personality() { convert_old_record(old_personality, personality); }
void convert_old_header(const OldPersonality &, Personality &) {}
void convert_old_scan_lists(const OldPersonality &, Personality &) {}
void convert_old_tone_sets(const OldPersonality &, Personality &) {}
void convert_old_frequency_sets(const OldPersonality &, Personality &) {}
void convert_old_areas(const OldPersonality &, Personality &) {}
void convert_old_record(const OldPersonality &, Personality &) {}

/*
 * Gives reading, writing and setting defaults a short form for the global personality; each
 * forwards to the variant that takes the record as a parameter, so callers may use either.
 */
#include "editor/personality_io.h"

PersonalityLoad personality_read_file(const char *path) { return personality_read_file_into(path, personality); }
PersonalityLoad personality_read_file_into(const char *, Personality &) { return PersonalityLoad::CANNOT_OPEN; }
bool personality_write_file(const char *path) { return personality_write_file_from(path, personality); }
bool personality_write_file_from(const char *, const Personality &) { return false; }
void set_new_personality_defaults(const AreaOptionDefaults &defaults) { set_new_personality_defaults_in(personality, defaults); }
void set_new_personality_defaults_in(Personality &, const AreaOptionDefaults &) {}

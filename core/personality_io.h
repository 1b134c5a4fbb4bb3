#pragma once
// Personality file load and save, and the defaults of a new personality.
// Nothing here draws: a caller that gets PersonalityLoad::OLD shows the
// conversion notice.

#include <cstddef>
#include <cstdint>

#include "core/records.h"
#include "core/setup_record.h"

enum class PersonalityLoad {
    CURRENT,      // a 25116-byte file, read into personality
    OLD,          // a 24788-byte file, converted into personality in memory
    WRONG_SIZE,   // any other length: not a personality file ("Incorrect file type.")
    CANNOT_OPEN,  // missing, not a regular file, or no permission ("Could not open file.")
    READ_FAILED,  // an I/O error while reading
};

// Loads the personality file at path into the global personality, recognised by
// its length alone; an old-layout file goes through old_personality and
// convert_old_personality. Only a complete read of a file of either length changes
// personality; tone_set_count is then recomputed from the packed tone-set table.
PersonalityLoad personality_read_file(const char *path);

// The same for a whole file image already in memory (size is the file's length).
PersonalityLoad personality_decode(const uint8_t *data, size_t size);

// Writes the global personality whole through replace_file; false leaves the old file as it was.
bool personality_write_file(const char *path);
bool personality_write_file_from(const char *path, const Personality &rec);

// The defaults of a new personality stored into rec (which the caller has
// cleared): radio options, the area options from defaults, and rec.rom_used
// from rom_usage. The editor's own window texts are its screens' part.
void set_new_personality_defaults_in(Personality &rec, const AreaOptionDefaults &defaults);

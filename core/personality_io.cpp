/*
 * Moves a personality between a file image and the records in memory. Reading fills a private
 * buffer first, then the byte count alone picks a plain copy or a conversion by way of
 * old_personality; writing hands the record's bytes to replace_file as they stand. The buffer and
 * both global records are shared, so two loads must not overlap.
 */
#include "core/personality_io.h"

#include <cstring>

#include "core/old_personality.h"
#include "core/rom_budget.h"
#include "platform/files.h"

namespace {

// Room for the longer layout, so that a complete read is known before anything is committed.
uint8_t scratch[PERSONALITY_SIZE];

}  // namespace

PersonalityLoad personality_read_file(const char *path)
{
    size_t size = 0;
    switch (file_read_whole(path ? path : "", scratch, sizeof scratch, size)) {
    case FileRead::OK: return personality_decode(scratch, size);
    // Anything that overflows scratch is longer than both layouts, so its length already rules it
    // out.
    case FileRead::TOO_LARGE: return PersonalityLoad::WRONG_SIZE;
    case FileRead::CANNOT_OPEN: return PersonalityLoad::CANNOT_OPEN;
    case FileRead::FAILED: break;
    }
    return PersonalityLoad::READ_FAILED;
}

PersonalityLoad personality_decode(const uint8_t *data, size_t size)
{
    if (size == sizeof(Personality)) {
        std::memcpy(&personality, data, sizeof personality);
        // The count stored in the file is overwritten: with sets 0 to 2 in use and set 3 free it
        // becomes 3, whatever the file held.
        personality.tone_set_count = tone_set_total(personality);
        return PersonalityLoad::CURRENT;
    }
    if (size == sizeof(OldPersonality)) {
        std::memcpy(&old_personality, data, sizeof old_personality);
        convert_old_personality();
        return PersonalityLoad::OLD;
    }
    return PersonalityLoad::WRONG_SIZE;
}

bool personality_write_file(const char *path) { return personality_write_file_from(path, personality); }

bool personality_write_file_from(const char *path, const Personality &rec)
{
    // The size written is that of the current layout, so a personality converted on loading is
    // read back as CURRENT.
    return path && replace_file(path, &rec, sizeof rec);
}

void set_new_personality_defaults_in(Personality &rec, const AreaOptionDefaults &d)
{
    rec.carrier_control_timer = 2.0f;
    rec.disable_test_mode = 1;
    rec.dial_delay = 2;
    rec.dtmf_digit_length = 200;
    rec.fixed_volume = 0;
    rec.volume_code = 12;
    // The setup getters report an unusable length as 0, which falls back here to 20, and below to
    // 90.
    const int16_t collect = d.collect_tone_length > 0 ? d.collect_tone_length : 20;
    const int16_t busy = d.busy_tone_length > 0 ? d.busy_tone_length : 90;
    for (Area &area : rec.areas) {
        area.special_call_none = 1;
        area.individual_decode_none = 1;
        area.busy_tone_alternate = d.busy_tone_alternate;
        area.collect_tone_length = collect;
        area.busy_tone_length = busy;
        // A length of 270 gives index 3.
        area.busy_tone_length_index = uint8_t(busy / 90);
        area.individual_decode_alarm = d.individual_decode_alarm;
        area.auto_interconnect = d.auto_interconnect;
        area.answer_with_star = d.answer_with_star;
    }
    // On a cleared record nothing is in use, so this stores ROM_BASE.
    rec.rom_used = int16_t(rom_usage(rec));
}

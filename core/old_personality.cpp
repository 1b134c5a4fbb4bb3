/*
 * Converts a personality record of the old layout into the current one. convert_old_record clears
 * the target, then runs one converter for each section and finally recounts the tone sets. The
 * converters write text without a closing NUL and skip unused tone sets and areas, so they depend
 * on that clearing. convert_old_personality applies the conversion to the two global records.
 */
#include "core/old_personality.h"

#include <cstring>

// Source of convert_old_personality, so it has to be loaded before that call.
OldPersonality old_personality;

namespace {

// Copies the text of a size-byte field (up to its NUL, at most size - 1
// characters) into a cleared field of the same size.
void copy_text(char *to, const char *from, size_t size) { std::memcpy(to, from, field_text_length(from, size - 1)); }

}  // namespace

void convert_old_header(const OldPersonality &old, Personality &rec)
{
    rec.image_format = old.image_format;
    for (int line = 0; line < USER_TEXT_LINES; ++line)
        copy_text(rec.user_text[line], old.user_text[line], sizeof rec.user_text[line]);
    // The version byte and the three bytes after it are copied as one 4-byte text.
    copy_text(reinterpret_cast<char *>(&rec) + offsetof(Personality, software_version),
              reinterpret_cast<const char *>(&old) + offsetof(OldPersonality, software_version), 4);
    copy_text(rec.last_programmed, old.last_programmed, sizeof rec.last_programmed);
    rec.carrier_control_timer = old.carrier_control_timer;
    rec.call_alert_off = old.call_alert_off;
    rec.call_retry = old.call_retry;
    rec.on_hook_terminate_off = old.on_hook_terminate_off;
    rec.off_hook_originate_off = old.off_hook_originate_off;
    rec.disable_test_mode = old.disable_test_mode;
    rec.dtmf_digit_length = old.dtmf_digit_length;
    rec.dial_delay = old.dial_delay;
    // Copied as raw bytes by the size of the new array, so both records must keep the same layout
    // for it; the scan lists and frequency sets below need the same.
    std::memcpy(rec.dial_numbers, old.dial_numbers, sizeof rec.dial_numbers);
    rec.fixed_volume = 0;
    // Nothing is read from the old record for the volume fields, so every converted record starts
    // with these fixed values.
    rec.volume_code = 12;
    std::memset(rec.reserved461, 0, sizeof rec.reserved461);
}

void convert_old_scan_lists(const OldPersonality &old, Personality &rec)
{
    std::memcpy(rec.scan_lists, old.scan_lists, sizeof rec.scan_lists);
}

void convert_old_tone_sets(const OldPersonality &old, Personality &rec)
{
    for (int k = 0; k < MAX_TONE_SETS; ++k) {
        const ToneSet &from = old.tone_sets[k];
        ToneSet &to = rec.tone_sets[k];
        // A set not in use stays all zero in the new record, whatever its old slot still holds.
        if (!from.in_use) continue;
        copy_text(to.name, from.name, sizeof to.name);
        std::memcpy(to.tones, from.tones, sizeof to.tones);
        to.in_use = from.in_use;
        to.two_tone = from.two_tone;
        to.decode_disabled = from.decode_disabled;
        to.encode_disabled = from.encode_disabled;
        to.external_alarm = from.external_alarm;
    }
}

// Each set is carried whole: its three body forms share the same bytes, so a
// copy field by field of every form would overwrite one with another.
void convert_old_frequency_sets(const OldPersonality &old, Personality &rec)
{
    std::memcpy(rec.frequency_sets, old.frequency_sets, sizeof rec.frequency_sets);
    // The byte copy takes sets not in use along too, so the reserved field is cleared in every
    // slot.
    for (FrequencySet &set : rec.frequency_sets) set.reserved13 = 0;
}

void convert_old_areas(const OldPersonality &old, Personality &rec)
{
    for (int i = 0; i < MAX_AREAS; ++i) {
        const OldArea &from = old.areas[i];
        Area &to = rec.areas[i];
        // Areas not in use stay zero, as with tone sets. The others are copied member by member
        // because OldArea and Area are separate types.
        if (!from.in_use) continue;
        copy_text(to.name, from.name, sizeof to.name);
        to.decode_set = from.decode_set;
        to.encode_set = from.encode_set;
        to.special_call_tone_set = from.special_call_tone_set;
        to.special_call_none = from.special_call_none;
        to.individual_decode_tone_set = from.individual_decode_tone_set;
        to.individual_decode_none = from.individual_decode_none;
        // The cast to a signed byte leaves lengths from 0 to 127 unchanged.
        to.collect_tone_length = int8_t(from.collect_tone_length);
        to.has_groups = from.has_groups;
        to.group_count = from.group_count;
        // Every group slot is copied, not just the first group_count, so names and tone sets
        // beyond the count are kept.
        for (int g = 0; g < MAX_GROUPS; ++g) {
            to.groups[g].tone_set = from.groups[g].tone_set;
            copy_text(to.groups[g].name, from.groups[g].name, sizeof to.groups[g].name);
            to.groups[g].multi_group_decode = from.groups[g].multi_group_decode;
        }
        to.busy_tone_length = from.busy_tone_length;
        to.busy_tone_alternate = from.busy_tone_alternate;
        to.auto_interconnect = from.auto_interconnect;
        to.individual_decode_alarm = from.individual_decode_alarm;
        to.reserved85 = from.reserved83;
        to.answer_with_star = from.answer_with_star;
        to.in_use = from.in_use;
        to.busy_tone_length_index = from.busy_tone_length_index;
    }
}

void convert_old_record(const OldPersonality &old, Personality &rec)
{
    // Has to come first: it supplies the NULs of the copied texts and the zeros of skipped
    // entries, and it would wipe anything converted earlier.
    std::memset(&rec, 0, sizeof rec);
    rec.tone_set_count = old.tone_set_count;
    // Carried over as stored; the conversion does not work out the usage again.
    rec.rom_used = old.rom_used;
    convert_old_header(old, rec);
    convert_old_scan_lists(old, rec);
    convert_old_tone_sets(old, rec);
    convert_old_frequency_sets(old, rec);
    convert_old_areas(old, rec);
    // Replaces the count copied above with one taken from the converted sets, so it must follow
    // convert_old_tone_sets.
    rec.tone_set_count = tone_set_total(rec);
}

// Overwrites the whole global personality, so contents still needed must be saved first;
// old_personality is left unchanged.
void convert_old_personality() { convert_old_record(old_personality, personality); }

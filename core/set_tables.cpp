/*
 * Deletes a set by moving the later ones down one place, which keeps the table packed, then lowers
 * the numbers by which areas refer to the moved sets. Both steps belong together, since a
 * reference is a position in the table. The versions without a record argument work on the global
 * personality.
 */
#include "core/set_tables.h"

#include <cstring>

void delete_frequency_set(int16_t index) { delete_frequency_set_in(personality, index); }
void delete_tone_set(int16_t index) { delete_tone_set_in(personality, index); }
void number_set_ordinals() { number_set_ordinals_in(personality); }

void delete_frequency_set_in(Personality &rec, int16_t index)
{
    if (index < 0 || index >= MAX_FREQUENCY_SETS) return;
    FrequencySet *sets = rec.frequency_sets;
    // Saved first, because the first copy overwrites this slot.
    const uint8_t type = sets[index].type;
    int k = index;
    // The first unused record is copied down too and becomes the new end. A full table has none,
    // so its last slot is cleared after the loop.
    while (k < MAX_FREQUENCY_SETS - 1 && sets[k].in_use) {
        std::memcpy(&sets[k], &sets[k + 1], sizeof(FrequencySet));
        if (sets[k].type == type && type != SET_DIRECT && sets[k].ordinal != 0) sets[k].ordinal -= 1;
        ++k;
    }
    if (k == MAX_FREQUENCY_SETS - 1 && sets[k].in_use) std::memset(&sets[k], 0, sizeof(FrequencySet));
    renumber_frequency_set_references_in(rec, index);
}

void renumber_frequency_set_references_in(Personality &rec, int16_t index)
{
    for (Area &area : rec.areas) {
        // Read as signed, so 0 and bytes from 128 up skip the whole area, its encode_set included.
        if (int8_t(area.decode_set) <= 0) continue;
        // References are 1-based and index is 0-based: after deleting index 2, a reference to set
        // 5 becomes 4 and one to set 2 stays.
        if (int8_t(area.decode_set) > index) area.decode_set -= 1;
        if (int8_t(area.encode_set) > index) area.encode_set -= 1;
    }
}

void delete_tone_set_in(Personality &rec, int16_t index)
{
    if (index < 0 || index >= MAX_TONE_SETS) return;
    ToneSet *sets = rec.tone_sets;
    int k = index;
    while (k < MAX_TONE_SETS - 1 && sets[k].in_use) {
        std::memcpy(&sets[k], &sets[k + 1], sizeof(ToneSet));
        ++k;
    }
    if (k == MAX_TONE_SETS - 1 && sets[k].in_use)
        std::memset(&sets[k], 0, sizeof(ToneSet));
    else
        sets[k].in_use = 0;
    rec.tone_set_count = rec.tone_set_count - 1;
    renumber_tone_set_references_in(rec, index);
}

void renumber_tone_set_references_in(Personality &rec, int16_t index)
{
    for (Area &area : rec.areas) {
        if (int8_t(area.decode_set) <= 0) continue;
        if (int8_t(area.special_call_tone_set) > index) area.special_call_tone_set -= 1;
        if (int8_t(area.individual_decode_tone_set) > index) area.individual_decode_tone_set -= 1;
        for (int g = 0; g < area_group_total(area); ++g)
            if (int8_t(area.groups[g].tone_set) > index) area.groups[g].tone_set -= 1;
    }
}

void number_set_ordinals_in(Personality &rec)
{
    int trunked = 0, conventional = 0;
    // Each type counts separately: trunked, direct, conventional, trunked get 1, unchanged, 1, 2.
    for (int k = 0, n = frequency_set_total(rec); k < n; ++k) {
        FrequencySet &set = rec.frequency_sets[k];
        if (set.type == SET_TRUNKED)
            set.ordinal = uint8_t(++trunked);
        else if (set.type == SET_CONVENTIONAL)
            set.ordinal = uint8_t(++conventional);
    }
}

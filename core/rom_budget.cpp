/*
 * Works out how many image bytes a personality fills by adding a size for its areas, tone sets and
 * frequency sets to a fixed base. rom_usage returns the sum and leaves the record alone, while
 * rom_budget_recompute builds it up in rec.rom_used, kind by kind, and compares the result with
 * the budget.
 */
#include "core/rom_budget.h"

int rom_area_bytes(const Personality &rec, const Area &area)
{
    const FrequencySet *set = area.in_use ? frequency_set_ref(rec, area.decode_set) : nullptr;
    if (!set) return 0;
    switch (set->type) {
    // Three groups make 10 + 5 * 3 = 25 bytes.
    case SET_TRUNKED: return ROM_TRUNKED_AREA_BYTES + ROM_GROUP_BYTES * area_group_total(area);
    case SET_CONVENTIONAL: return ROM_CONVENTIONAL_AREA_BYTES;
    case SET_DIRECT: return ROM_DIRECT_AREA_BYTES;
    default: return 0;
    }
}

int rom_frequency_set_bytes(const FrequencySet &set)
{
    switch (set.type) {
    case SET_TRUNKED: return 1 + 2 * trunked_frequency_total(set);
    // The stored count plays no part here: two channels with a frequency give 1 + 12 * 2 = 25
    // bytes, wherever they sit among the nine.
    case SET_CONVENTIONAL: return 1 + ROM_CHANNEL_BYTES * channels_with_frequency(set);
    default: return 0;
    }
}

int rom_tone_sets(const Personality &rec) { return tone_set_total(rec); }

int rom_tally(const Personality &rec, int16_t kind)
{
    int sum = 0;
    switch (kind) {
    case ROM_TALLY_AREAS:
        for (const Area &area : rec.areas) sum += rom_area_bytes(rec, area);
        break;
    case ROM_TALLY_TONE_SETS: sum = ROM_TONE_SET_BYTES * rom_tone_sets(rec); break;
    case ROM_TALLY_FREQUENCY_SETS:
        for (int i = 0, n = frequency_set_total(rec); i < n; ++i) sum += rom_frequency_set_bytes(rec.frequency_sets[i]);
        break;
    default: break;
    }
    return sum;
}

int rom_usage(const Personality &rec)
{
    return ROM_BASE + rom_tally(rec, ROM_TALLY_AREAS) + rom_tally(rec, ROM_TALLY_TONE_SETS) +
           rom_tally(rec, ROM_TALLY_FREQUENCY_SETS);
}

void tally_rom_usage(int16_t kind) { tally_rom_usage_of(personality, kind); }

void tally_rom_usage_of(Personality &rec, int16_t kind)
{
    // Saturates: counts from a damaged file must not wrap the sum back under the budget.
    int sum = rec.rom_used + rom_tally(rec, kind);
    rec.rom_used = sum > INT16_MAX ? INT16_MAX : sum;
}

int16_t rom_budget_recompute(Personality &rec)
{
    // The tallies add to what rom_used already holds, so without this restart a second call would
    // count the records twice.
    rec.rom_used = ROM_BASE;
    tally_rom_usage_of(rec, ROM_TALLY_AREAS);
    tally_rom_usage_of(rec, ROM_TALLY_TONE_SETS);
    tally_rom_usage_of(rec, ROM_TALLY_FREQUENCY_SETS);
    return rec.rom_used <= ROM_BUDGET ? 1 : 0;
}

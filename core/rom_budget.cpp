#include "core/rom_budget.h"


namespace {

// Image record size of an area in use with a decode set; 0 otherwise.
int area_cost(const Personality &rec, const Area &area)
{
    if (!area.in_use) return 0;
    const FrequencySet *set = frequency_set_ref(rec, area.decode_set);
    if (!set) return 0;
    switch (set->type) {
    case SET_TRUNKED: return 10 + 5 * area.group_count;
    case SET_CONVENTIONAL: return 5;
    case SET_DIRECT: return 10;
    default: return 0;
    }
}

int frequency_set_cost(const FrequencySet &set)
{
    switch (set.type) {
    case SET_TRUNKED: return 2 * set.count + 1;
    case SET_CONVENTIONAL: return 12 * set.count + 1;
    default: return 0;
    }
}

} // namespace

int rom_tally(const Personality &rec, int16_t kind)
{
    int sum = 0;
    switch (kind) {
    case ROM_TALLY_AREAS:
        for (const Area &area : rec.areas) sum += area_cost(rec, area);
        break;
    case ROM_TALLY_TONE_SETS:
        sum = 4 * tone_set_total(rec);
        break;
    case ROM_TALLY_FREQUENCY_SETS:
        for (int i = 0, n = frequency_set_total(rec); i < n; ++i) sum += frequency_set_cost(rec.frequency_sets[i]);
        break;
    default:
        break;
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
    rec.rom_used = ROM_BASE;
    tally_rom_usage_of(rec, ROM_TALLY_AREAS);
    tally_rom_usage_of(rec, ROM_TALLY_TONE_SETS);
    tally_rom_usage_of(rec, ROM_TALLY_FREQUENCY_SETS);
    return rec.rom_used <= ROM_BUDGET ? 1 : 0;
}

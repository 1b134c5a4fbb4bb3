/*
 * Holds the shared personality and measures its packed tables from their in_use flags rather than
 * from stored counts.
 */
#include "core/records.h"

Personality personality;

int frequency_set_total(const Personality &rec)
{
    int n = 0;
    while (n < MAX_FREQUENCY_SETS && rec.frequency_sets[n].in_use) ++n;
    return n;
}

int tone_set_total(const Personality &rec)
{
    int n = 0;
    while (n < MAX_TONE_SETS && rec.tone_sets[n].in_use) ++n;
    return n;
}

#pragma once
// Worked personalities for the report tests and benchmark, built through the record types.

#include "core/records.h"
#include "tools/personality_builder.h"

// A small personality that uses every part of the report.
Personality make_shop_personality();

// Every table full: 36 trunked, 10 conventional and 8 direct sets, 64 tone sets,
// 36 trunked areas of 9 groups and 4 scan areas each; 8 text lines, 10 dial numbers.
Personality make_full_personality();

#pragma once
// The editor's ROM budget check: the free ROM figure of the area screen and
// the message of a refused change.

#include <cstdint>

#include "core/rom_budget.h"

// ROM_BUDGET - rom_used after the last successful check; shown by the area screen.
extern int16_t free_rom;

// Called after a successful check with redraw: the area screen sets it to
// redraw the kind column of its page and the free ROM figure. Null: nothing.
extern void (*rom_budget_redraw_hook)();

// Recomputes personality.rom_used; 1 when it is within ROM_BUDGET (free_rom
// updated, the area screen redrawn when redraw is not 0), 0 after the message.
int16_t check_rom_budget(int redraw);

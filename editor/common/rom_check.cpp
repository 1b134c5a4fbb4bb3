/*
 * Recomputes the ROM use of the personality and publishes the free figure.
 */
#include "editor/common/rom_check.h"

#include "forms/msg_box.h"

int16_t free_rom = 0;
void (*rom_budget_redraw_hook)() = nullptr;

int16_t check_rom_budget(int redraw)
{
    if (!rom_budget_recompute(personality)) {
        message_box(MSG_COLOUR, ROM_BUDGET_MESSAGE, MSG_PRESS_ENTER, nullptr);
        return 0;
    }
    free_rom = int16_t(ROM_BUDGET - personality.rom_used);
    // Runs after free_rom is set, so the hook draws the new figure.
    if (redraw && rom_budget_redraw_hook) rom_budget_redraw_hook();
    return 1;
}

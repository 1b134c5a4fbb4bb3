#include "forms/field_checks.h"

#include "forms/msg_box.h"

namespace form_detail {

void reload_running_field(int16_t index)
{
    FormWindow *form = form_running();
    // Does nothing when no form runs or the index is outside it.
    if (form && index >= 0 && index < form->field_count) form_load_field(&form->fields[index]);
}

}  // namespace form_detail

int16_t refuse_leaving_up(kit::Window *, void *, char *, KeyCode key, int16_t)
{
    return key == KEY_UP || key == KEY_LEFT ? 0 : 1;
}

/*
 * Lends the function keys to a small dialog: the codes are saved before three slots are
 * overwritten, and dialog_close or a failed open puts them back.
 */
#include "editor/dialogs.h"

bool dialog_open(FormWindow *win, int8_t (&saved)[KEY_SAVED_CODES], KeyCode f2_code)
{
    save_key_codes(saved);
    key_table[KEY_SLOT_F1] = int8_t(KEY_DO);
    key_table[KEY_SLOT_F2] = int8_t(f2_code);
    key_table[KEY_SLOT_F10] = int8_t(KEY_BACK);
    if (form_open(win)) {
        form_load_fields(win);
        return true;
    }
    restore_key_codes(saved);
    return false;
}

void dialog_close(FormWindow *win, const int8_t (&saved)[KEY_SAVED_CODES])
{
    form_close(win);
    restore_key_codes(saved);
}

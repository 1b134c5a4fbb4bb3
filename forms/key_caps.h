#pragma once
// Key caps shared by many windows: the F1..F10 labels of the dialogs and of
// the screens that have only help and back, and a table without handlers.

#include "forms/form_window.h"

inline constexpr const char *KEY_CAPS_HELP_BACK[FORM_KEY_COUNT] = {nullptr, nullptr, nullptr, nullptr,  nullptr,
                                                                   nullptr, nullptr, nullptr, " Help ", " Back "};
// Dialogs: F1 and F2 take the codes KEY_DO and KEY_DONT while they run.
inline constexpr const char *KEY_CAPS_YES_NO[FORM_KEY_COUNT] = {" Yes  ", "  No  ", nullptr, nullptr,  nullptr,
                                                                nullptr,  nullptr,  nullptr, " Help ", " Back "};
inline constexpr KeyHandler NO_KEY_HANDLERS[FORM_KEY_COUNT] = {};

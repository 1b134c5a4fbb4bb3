#pragma once
// The checks of a COM port and of a printer, shared by the Utility menu and
// the Print Personality dialog.

#include <cstdint>

// 1 when COM port digit '1' or '2' opens as a terminal device; else
// "  Invalid port entered" and 0.
int16_t check_comm_port(char digit);

// The message of a BIOS printer status, nullptr when the printer is ready.
const char *printer_status_message(uint8_t status);
// 1 when LPT1 (1) or LPT2 (2) is ready; else its message and 0.
int16_t check_printer(int number);

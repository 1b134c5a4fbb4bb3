#include "editor/program/device_checks.h"

#include "forms/msg_box.h"
#include "platform/printer.h"
#include "platform/serial.h"

int16_t check_comm_port(char digit)
{
    if ((digit == '1' || digit == '2') && device_is_terminal(serial_device_path(digit - '0'))) return 1;
    return refuse("  Invalid port entered");
}

const char *printer_status_message(uint8_t s)
{
    if ((s & PRINTER_NOT_BUSY) && (s & PRINTER_SELECTED)) return nullptr;
    if ((s & PRINTER_SELECTED) && !(s & PRINTER_IO_ERROR)) return "Printer not on line.";
    if (s & PRINTER_OUT_OF_PAPER) return "Out of paper.";
    if (s & PRINTER_TIMED_OUT) return "Printer timed out.";
    if (s & PRINTER_SELECTED) return "Printer busy.";
    if (s == PRINTER_NOT_PRESENT) return "Device not present.";
    if (s & PRINTER_IO_ERROR) return "Printer off line.";
    return "Printer error - printer not on line.";
}

int16_t check_printer(int number) { return accepted_unless(printer_status_message(printer_status(number))); }

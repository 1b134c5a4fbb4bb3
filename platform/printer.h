#pragma once
// Printer ports and output devices standing in for LPT1, LPT2, COM1 and COM2 as
// DOS character devices, and the BIOS printer status. Nothing here draws.

#include <cstdint>
#include <string>

// BIOS printer status bits.
constexpr uint8_t PRINTER_NOT_BUSY = 0x80;
constexpr uint8_t PRINTER_OUT_OF_PAPER = 0x20;
constexpr uint8_t PRINTER_SELECTED = 0x10;
constexpr uint8_t PRINTER_IO_ERROR = 0x08;
constexpr uint8_t PRINTER_TIMED_OUT = 0x01;
constexpr uint8_t PRINTER_NOT_PRESENT = 0x02;  // the whole status of a missing port

// Device of printer number 1 (LPT1: $RADKIT_LPT1, else /dev/lp0), 2 (LPT2:
// $RADKIT_LPT2, else /dev/lp1), 3 (COM1) or 4 (COM2) as the serial ports name
// them; "" for any other number.
std::string printer_device_path(int number);

// Status of LPT1 (1) or LPT2 (2) as the BIOS gives it: 02h when the device is
// missing, 08h when it cannot be opened for writing, the port's own status when
// the device is a parallel port that reports one, else 90h (ready).
uint8_t printer_status(int number);

// true when path opens as a terminal device (a serial port, a pseudo-terminal).
bool device_is_terminal(const std::string &path);

enum class DeviceCopy {
    OK,
    CANNOT_OPEN_FILE,    // the file to copy cannot be opened
    CANNOT_OPEN_DEVICE,  // the device cannot be opened for writing
    WRITE_FAILED,        // a write or the close failed; the copy stopped there
};

// Copies the bytes of file unchanged to the device at path (a regular file there
// is emptied first, so that it holds this copy alone): a terminal device
// gets them with its output processing off (restored afterwards), so nothing
// is added or changed on the way. Every write and the close are checked.
DeviceCopy device_copy_file(const std::string &file, const std::string &device);

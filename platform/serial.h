#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Host serial device standing in for the COM port's UART and its receive interrupt.
// A port is a terminal device opened exclusively; a reader thread hands every
// received byte to the receiver and reports a hang-up or a device error once.

// Line format: baud rate, 5..8 data bits, parity 'N', 'E' or 'O', 1 or 2 stop bits.
struct SerialLine {
    int baud;
    int data_bits;
    char parity;
    int stop_bits;
};

// The radio's line: 4800 baud, 8 data bits, no parity, 2 stop bits.
constexpr SerialLine SERIAL_RADIO_LINE{4800, 8, 'N', 2};

enum class SerialOpen {
    ok,
    missing,    // no such device
    not_a_tty,  // the path is not a terminal device
    busy,       // another program holds the port
    failed,     // permission or setup failure
};

// Called from the reader thread: bytes as they arrive; lost once, after which
// the thread has stopped.
struct SerialReceiver {
    void *ctx;
    void (*bytes)(void *ctx, const uint8_t *data, size_t n);
    void (*lost)(void *ctx);
};

struct SerialPort;

// Device of COM1 (port number 1) or COM2 (2): $RADKIT_COM1 / $RADKIT_COM2, else
// /dev/ttyS0 / /dev/ttyS1. Any other number is COM1.
std::string serial_device_path(int port_number);

// The setting that names the device of the port: "RADKIT_COM1" or "RADKIT_COM2".
const char *serial_device_setting(int port_number);

// Opens path exclusively, saves its settings, sets a raw line with no flow control,
// modem lines ignored, DTR and RTS raised, and starts the reader thread. Until the
// close, the signal path (SIGTERM, SIGINT, SIGHUP) puts the saved settings back.
// Null on failure, with *status and *why (the device and the reason) filled in.
SerialPort *serial_open(const char *path, const SerialLine &line, SerialReceiver rx, SerialOpen *status,
                        std::string *why);

// Changes the line format; false when the device refused it.
bool serial_set_line(SerialPort *port, const SerialLine &line);

// Writes all n bytes and waits until they have left the host's buffer, within a
// deadline scaled to the line rate and counted from the last byte that went out;
// false on an error or a missed deadline. A write to a pseudo-terminal returns
// after the bytes' wire time, as a cable would, so that a far end reading at the
// line rate is not written ahead; RADKIT_SERIAL_PACE=0 turns that off.
bool serial_write(SerialPort *port, const uint8_t *data, size_t n);

// Stops the reader, restores the saved settings, releases the lock and closes.
// False when the settings could not be restored on a device still present.
bool serial_close(SerialPort *port);

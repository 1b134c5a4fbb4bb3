#pragma once
#include <cstddef>
#include <cstdint>

// COM port driver under the radio link: one receive ring per port, filled by the
// port's reader, drained by the link with a time-out.
//
// Port index: 0 = COM1, 1 = COM2 (ring, read and write operations).
// Port number: 1 = COM1, 2 = COM2 (serial_install, serial_remove).
// Any other index or number selects COM1.

constexpr uint16_t RECEIVE_RING_SIZE = 12288;

// Bytes received and not yet taken. While open, the reader is the only writer of
// head and data, the link the only writer of tail; head = (tail + count) mod size.
struct ReceiveRing {
    uint16_t count = 0;  // bytes waiting, 0..size
    uint16_t head = 0;   // where the next received byte goes
    uint16_t tail = 0;   // oldest byte not yet taken
    uint16_t size = RECEIVE_RING_SIZE;
    bool overflow = false;  // a byte came into a full ring and was dropped; cleared by a flush
    bool lost = false;      // the line hung up or failed; cleared by the next install
    uint8_t data[RECEIVE_RING_SIZE] = {};
};

// Stores one received byte; 0 when the ring was full (byte dropped, overflow set).
int16_t ring_store(ReceiveRing &ring, uint8_t byte);

// Takes the oldest byte, 0..255; 0 when the ring is empty.
int16_t ring_take(ReceiveRing &ring);

// Empties the ring: head, tail and count to 0, overflow cleared.
void ring_clear(ReceiveRing &ring);

// Opens the port's device ($RADKIT_COM1 / $RADKIT_COM2) and starts its reader;
// 1 installed (or already installed), 0 no usable port.
int16_t serial_install(int16_t port_number);

// Why the last serial_install of that port failed ("" after a success).
const char *serial_install_failure(int16_t port_number);

// The device the port was last installed on and the setting naming it, e.g.
// "/dev/ttyS0 (RADKIT_COM1)"; "" before the first install.
const char *serial_port_name(int16_t port_index);

// Stops the reader and gives the device back as it was; 1 done, 0 not installed or
// the settings could not be restored.
int16_t serial_remove(int16_t port_number);

// 1 while the port is installed.
int16_t serial_installed(int16_t port_index);

// Sets the line format from a divisor of 115200 and a line control byte
// (bits 0-1 word length code, bit 2 two stop bits, bits 3-5 parity code).
// A format the device refuses marks the line lost.
void uart_set_format(int16_t port_index, uint16_t divisor, uint8_t line_control);

// Sends n bytes as one write and waits until they have left; 1 sent, 0 the port is
// not installed, the line is lost, or the write failed (the line is then lost).
int16_t uart_put_bytes(int16_t port_index, const uint8_t *data, size_t n);

// Receive side: stores the bytes into the port's ring and wakes a waiting reader.
void serial_receive(int16_t port_index, const uint8_t *data, size_t n);

// Marks the line lost: waiting reads end at once.
void serial_mark_lost(int16_t port_index);

// Bytes given to the line (counted as a write begins) / handed over by the port's
// reader since the port was installed: what has left and what has come in, for a
// peer that must know what is still on its way.
uint64_t serial_bytes_sent(int16_t port_index);
uint64_t serial_bytes_received(int16_t port_index);

// 1 when the line has been lost since the port was installed.
int16_t serial_line_lost(int16_t port_index);

// Empties the port's ring.
void ring_flush(int16_t port_index);

// Bytes waiting in the port's ring.
int16_t ring_count(int16_t port_index);

// 1 when a byte was dropped on a full ring since the last flush.
int16_t ring_overflowed(int16_t port_index);

// Takes the oldest byte from the port's ring; 0 when it is empty.
int16_t ring_get(int16_t port_index);

// The next byte, 0..255, or -1 when none came within timeout_cs centiseconds or
// the line is lost. A byte already waiting is returned even with a time-out of 0.
int16_t read_byte_timeout(int16_t port_index, int16_t timeout_cs);

/*
 * Carries out one dialogue with a radio over a serial port: set the line, wake the radio, ask its
 * identity, then send or fetch a memory image as hex text. The two personality functions share
 * radio_begin for the opening steps and part at the transfer. Bytes come back through the driver's
 * receive ring, where leftovers of earlier traffic are flushed before the handshake and before a
 * verify. The port must be open first; outcomes travel as return values and through
 * radio_link_observer.
 */
#include "transfer/radio_protocol.h"

#include "platform/clock.h"
#include "transfer/serial_driver.h"

#include <cstdio>
#include <cstring>

uint8_t radio_software_version = 0;
LinkObserver radio_link_observer = nullptr;

namespace {

constexpr uint16_t IMAGE_BYTES = 2048;
static_assert(IMAGE_BLOCKS * WRITE_BLOCK_SIZE == IMAGE_BYTES);
constexpr int16_t WAKE_TRIES = 3;
constexpr int16_t WAKE_TIMEOUT_CS = 200;
constexpr int16_t ID_TIMEOUT_CS = 40;
constexpr int16_t IMAGE_TIMEOUT_CS = 200;

// A character on the line: start, 8 data and 2 stop bits at 4800 baud, in microseconds.
constexpr int64_t CHAR_WIRE_US = 11 * 1000000 / 4800;

// The end of a stage that waits for chars characters of timeout_cs each: twice
// their wire time plus one time-out from now. A radio that trickles misses it.
int64_t stage_deadline(int32_t chars, int16_t timeout_cs)
{
    // For 4 characters at 40 cs this adds 2 * 4 * 2291 / 1000 = 18, then 1 for the dropped
    // fraction, then 400: 419 ms from now.
    return clock_now_milliseconds() + 2 * chars * CHAR_WIRE_US / 1000 + 1 + timeout_cs * 10;
}

// The next byte within timeout_cs and before the stage's deadline, or -1.
int16_t read_stage_byte(int16_t port_index, int16_t timeout_cs, int64_t deadline)
{
    // Rounding up turns the last 1 to 9 ms into a wait of 1 cs instead of 0. Past the deadline the
    // wait is 0, yet a byte already in the ring is still returned.
    const int64_t left_cs = (deadline - clock_now_milliseconds() + 9) / 10;
    return read_byte_timeout(port_index, static_cast<int16_t>(left_cs < 0            ? 0
                                                              : left_cs < timeout_cs ? left_cs
                                                                                     : timeout_cs));
}

void report(LinkStage stage, const char *reason = "", int16_t block = 0, int16_t blocks = 0)
{
    // The observer runs inside the exchange, which waits for it. The reason may point into the
    // driver's own strings, which a later install changes, so an observer that keeps it must copy
    // it.
    if (radio_link_observer) radio_link_observer(LinkReport{stage, block, blocks, reason});
}

// Value of a link hex digit; other characters give a wrong value, as the radio's
// own decoding does.
uint8_t digit_value(int16_t c)
{
    int v = c - '0';
    if (v > 9) v -= 7;
    return static_cast<uint8_t>(v);
}

bool is_link_hex_digit(int16_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The exchange's opening: line, notice, handshake and identification; 1 or a failure result.
int16_t radio_begin(int16_t radio_type, int16_t port_index)
{
    if (radio_type != RADIO_TYPE) return RADIO_BAD_TYPE;
    if (!serial_installed(port_index)) return RADIO_NO_ANSWER;
    set_radio_line(port_index, radio_type);
    report(LINK_HANDSHAKE);
    if (!radio_handshake(port_index, radio_type)) {
        report(LINK_NO_HANDSHAKE, serial_port_name(port_index));
        return RADIO_NO_ANSWER;
    }
    // The result is ignored: a radio that woke but gives no good identification is still read or
    // written, with radio_software_version left as it was.
    radio_identify(port_index, radio_type);
    return 1;
}

}  // namespace

int16_t open_comm_port(int16_t port_number)
{
    if (serial_install(port_number)) return 1;
    report(LINK_PORT_FAILED, serial_install_failure(port_number));
    return 0;
}

int16_t close_comm_port(int16_t port_number)
{
    if (!serial_installed(port_number == 2 ? 1 : 0)) return 0;
    if (serial_remove(port_number)) return 1;
    report(LINK_RESTORE_FAILED, "the device's settings could not be put back");
    return 0;
}

int16_t set_radio_line(int16_t port_index, int16_t)
{
    // Codes 3, 0 and 1 become line control 7. CHAR_WIRE_US counts the same 11 bits at 4800 baud,
    // so a change of format here must be made there too.
    set_line_format(port_index, LINE_DIVISOR, 3, 0, 1);
    return 1;
}

void set_line_format(int16_t port_index, uint16_t divisor, int16_t word_length, int16_t parity, int16_t stop_bits)
{
    uint8_t lcr = static_cast<uint8_t>((word_length & 3) | (stop_bits & 1) * 4 | (parity & 3) * 8);
    uart_set_format(port_index, divisor, lcr);
}

int16_t send_byte(uint8_t byte, int16_t port_index) { return uart_put_bytes(port_index, &byte, 1); }

int16_t send_string(const char *text, int16_t port_index)
{
    size_t n = std::strlen(text);
    if (!uart_put_bytes(port_index, reinterpret_cast<const uint8_t *>(text), n)) return 0;
    return static_cast<int16_t>(n);
}

int16_t radio_handshake(int16_t port_index, int16_t)
{
    // A byte left from earlier traffic would otherwise be taken as the first answer. Each try
    // reads one byte; a wrong one ends that try at once, without waiting out the 2 s.
    ring_flush(port_index);
    for (int16_t i = 0; i < WAKE_TRIES; ++i) {
        if (!send_byte(WAKE_BYTE, port_index)) return 0;
        if (read_byte_timeout(port_index, WAKE_TIMEOUT_CS) == WAKE_REPLY) return 1;
    }
    return 0;
}

int16_t radio_read_id(uint8_t id[2], int16_t port_index, int16_t timeout_cs)
{
    if (send_string("G2", port_index) != 2) return RADIO_NO_ANSWER;
    int16_t digits[4];
    const int64_t deadline = stage_deadline(4, timeout_cs);
    for (int16_t &d : digits) {
        d = read_stage_byte(port_index, timeout_cs, deadline);
        if (d < 0) return RADIO_NO_ANSWER;
    }
    // A garbled reply must not stamp a wrong version.
    for (int16_t d : digits)
        if (!is_link_hex_digit(d)) return RADIO_NO_ANSWER;
    // Reached only with four good digits, so id stays untouched on failure. The characters 0215
    // give id[0] = 0x02 and id[1] = 0x15.
    id[0] = static_cast<uint8_t>(digit_value(digits[0]) * 16 + digit_value(digits[1]));
    id[1] = static_cast<uint8_t>(digit_value(digits[2]) * 16 + digit_value(digits[3]));
    return 2;
}

int16_t radio_identify(int16_t port_index, int16_t)
{
    uint8_t id[2];
    if (radio_read_id(id, port_index, ID_TIMEOUT_CS) > 0) radio_software_version = id[1];
    return 1;
}

void format_write_block(const uint8_t *data, char *text, size_t text_size, uint16_t length, int16_t address)
{
    const size_t need = 8 + 2 * static_cast<size_t>(length) + 1;
    if (text_size < need) {
        if (text_size) text[0] = '\0';
        return;
    }
    // The cast to uint16_t keeps the address at four digits: 0x8000 arrives as a negative int16_t
    // and would otherwise print as FFFF8000. Block 1 of an image begins with G1100010.
    std::snprintf(text, text_size, "G1%02X%04X", length < 256 ? length : 0,
                  static_cast<unsigned>(static_cast<uint16_t>(address)));
    for (uint16_t i = 0; i < length; ++i) std::snprintf(text + 8 + 2 * i, 3, "%02X", data[i]);
}

// The image must hold all 2048 bytes whatever length is passed. A result of 1 means the blocks
// left the port, not that the radio stored them; radio_verify_image finds that out. A line lost
// midway leaves the earlier blocks sent.
int16_t radio_write_image(const uint8_t *image, uint16_t, int16_t port_index, int16_t)
{
    char text[WRITE_BLOCK_TEXT + 1];
    for (uint16_t k = 0; k < IMAGE_BLOCKS; ++k) {
        const uint16_t address = static_cast<uint16_t>(k * WRITE_BLOCK_SIZE);
        format_write_block(image + address, text, sizeof text, WRITE_BLOCK_SIZE, static_cast<int16_t>(address));
        if (send_string(text, port_index) != static_cast<int16_t>(WRITE_BLOCK_TEXT)) return 0;
        report(LINK_BLOCK_WRITTEN, "", static_cast<int16_t>(k + 1), IMAGE_BLOCKS);
    }
    return 1;
}

int16_t radio_read_hex(uint8_t *buffer, uint16_t count, int16_t port_index, int16_t timeout_cs)
{
    const int16_t blocks = static_cast<int16_t>((count + WRITE_BLOCK_SIZE - 1) / WRITE_BLOCK_SIZE);
    const char *failure = send_string("G7", port_index) == 2 ? nullptr : "the line is lost";
    const int64_t deadline = stage_deadline(2 * int32_t(count) + 1, timeout_cs);
    for (uint16_t i = 0; !failure && i < count; ++i) {
        int16_t hi = read_stage_byte(port_index, timeout_cs, deadline);
        int16_t lo = hi < 0 ? -1 : read_stage_byte(port_index, timeout_cs, deadline);
        if (lo < 0) {
            failure = serial_line_lost(port_index) ? "the line is lost" : "no answer in time";
            break;
        }
        buffer[i] = static_cast<uint8_t>(digit_value(hi) * 16 + digit_value(lo));
        if ((i + 1) % WRITE_BLOCK_SIZE == 0 || i + 1 == count)
            report(LINK_BLOCK_READ, "", static_cast<int16_t>((i + WRITE_BLOCK_SIZE) / WRITE_BLOCK_SIZE), blocks);
    }
    if (!failure) {
        read_stage_byte(port_index, timeout_cs, deadline);  // the trailing character, not used
        // The flag stays set until a flush, so one check after the loop covers a drop at any point
        // of the read. A missing character would shift the digit pairs after it.
        if (ring_overflowed(port_index)) failure = "bytes were dropped on a full receive ring";
    }
    if (failure) {
        report(LINK_READ_FAILED, failure);
        return RADIO_NO_ANSWER;
    }
    return static_cast<int16_t>(count);
}

int16_t radio_read_image(uint8_t *buffer, uint16_t count, int16_t port_index, int16_t)
{
    return radio_read_hex(buffer, count, port_index, IMAGE_TIMEOUT_CS);
}

int16_t radio_write_personality(const uint8_t *image, uint16_t length, int16_t radio_type, int16_t port_index)
{
    int16_t r = radio_begin(radio_type, port_index);
    if (r <= 0) return r;
    report(LINK_WRITING);
    return radio_write_image(image, length, port_index, radio_type) ? 1 : RADIO_NO_ANSWER;
}

int16_t radio_read_personality(uint8_t *buffer, uint16_t length, int16_t radio_type, int16_t port_index)
{
    int16_t r = radio_begin(radio_type, port_index);
    if (r <= 0) return r;
    report(LINK_READING);
    return radio_read_image(buffer, length, port_index, radio_type);
}

int16_t radio_verify_image(const uint8_t *image, uint8_t *readback, uint16_t length, int16_t port_index,
                           int16_t radio_type)
{
    if (radio_type != RADIO_TYPE || !serial_installed(port_index)) return 0;
    // No line setup or handshake is made here, so this has to follow an exchange that did both on
    // the still open port. The flush also clears an old overflow flag, which would make
    // radio_read_hex fail.
    ring_flush(port_index);
    if (radio_read_image(readback, length, port_index, radio_type) < 0) return 0;
    return std::memcmp(image, readback, length) == 0 ? 1 : 0;
}

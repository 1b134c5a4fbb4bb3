#pragma once
#include <cstddef>
#include <cstdint>

// The exchange with the radio over the programming cable: line, wake-up handshake,
// identification, block write, image read, verify. The link draws nothing: it
// returns its results and reports every stage, failures with their reason, to
// radio_link_observer, from which the programs show their messages.
//
// Port index: 0 = COM1, 1 = COM2; port number = port index + 1.

constexpr int16_t RADIO_TYPE = 19;  // the one radio type served
constexpr uint8_t WAKE_BYTE = 0x55;
constexpr uint8_t WAKE_REPLY = 0xE4;
constexpr uint16_t WRITE_BLOCK_SIZE = 16;
constexpr size_t WRITE_BLOCK_TEXT = 40;  // characters of one "G1" block
constexpr uint16_t LINE_DIVISOR = 24;    // 115200 / 24 = 4800 baud

// Results of the exchanges besides the byte counts.
constexpr int16_t RADIO_NO_ANSWER = -3;  // no handshake, read failed, or the line was lost
constexpr int16_t RADIO_BAD_TYPE = -1;   // a radio type other than RADIO_TYPE

constexpr int16_t IMAGE_BLOCKS = 128;  // blocks of WRITE_BLOCK_SIZE in an image

// Stages of the exchanges as the link reports them.
enum LinkStage : uint8_t {
    LINK_PORT_FAILED,     // the port could not be opened; reason: the device and why
    LINK_RESTORE_FAILED,  // the port's own settings could not be put back
    LINK_HANDSHAKE,       // the wake-up begins
    LINK_NO_HANDSHAKE,    // no answer to the wake-up; reason: the device and the setting naming it
    LINK_WRITING,         // identified; the blocks follow
    LINK_BLOCK_WRITTEN,   // block `block` (1..blocks) has gone out
    LINK_READING,         // the read of the image begins (the verify's read does not report it)
    LINK_BLOCK_READ,      // block `block` (1..blocks) of the image has come in
    LINK_READ_FAILED,     // the read stopped; reason: no answer, lost line or dropped bytes
};

struct LinkReport {
    LinkStage stage;
    int16_t block;       // LINK_BLOCK_WRITTEN, LINK_BLOCK_READ: 1..blocks; else 0
    int16_t blocks;      // blocks of the transfer, 0 for the other stages
    const char *reason;  // failures: what went wrong; else ""
};

// Called with every stage as it happens; null reports to nobody.
using LinkObserver = void (*)(const LinkReport &report);
extern LinkObserver radio_link_observer;

// Radio software version from the last good identification (BCD major.minor); 0 until then.
extern uint8_t radio_software_version;

// Installs the port; 1 open, 0 after LINK_PORT_FAILED.
int16_t open_comm_port(int16_t port_number);

// Removes the port; 1 restored, 0 not installed, or after LINK_RESTORE_FAILED.
int16_t close_comm_port(int16_t port_number);

// Sets 4800 baud, 8 data bits, no parity, 2 stop bits; 1.
int16_t set_radio_line(int16_t port_index, int16_t radio_type);

// Sets divisor and line control (word length code 0..3 = 5..8 bits, parity code
// 0 none, 1 odd, 3 even, stop code 1 = 2 stop bits).
void set_line_format(int16_t port_index, uint16_t divisor, int16_t word_length, int16_t parity, int16_t stop_bits);

// Sends one byte; 1 sent, 0 the line is not usable.
int16_t send_byte(uint8_t byte, int16_t port_index);

// Sends the text (without its NUL) as one write; the number of characters sent,
// 0 when the line is not usable.
int16_t send_string(const char *text, int16_t port_index);

// Wake-up: flushes the ring, then up to 3 times sends WAKE_BYTE and waits 2 s for
// WAKE_REPLY; 1 the radio answered, 0 it did not.
int16_t radio_handshake(int16_t port_index, int16_t radio_type);

// Each stage that reads a reply also ends at an overall deadline, twice the
// reply's wire time plus one time-out, and then counts as unanswered.

// Sends "G2" and reads 4 hex digits into id[0..1] with timeout_cs a digit;
// 2, or RADIO_NO_ANSWER on a time-out or a character that is not a hex digit.
int16_t radio_read_id(uint8_t id[2], int16_t port_index, int16_t timeout_cs);

// Identification: keeps the second byte of a good reply as radio_software_version; 1.
int16_t radio_identify(int16_t port_index, int16_t radio_type);

// "G1", length (two hex digits, 00 from 256 up), address (four), then the data bytes
// (two each), into text of text_size characters (8 + 2 * length + 1 needed;
// left empty when it is smaller).
void format_write_block(const uint8_t *data, char *text, size_t text_size, uint16_t length, int16_t address);

// Sends the image as 128 blocks of 16 bytes, ascending addresses, no replies read,
// reporting each block; 1 sent, 0 the line was lost. The length is not used.
int16_t radio_write_image(const uint8_t *image, uint16_t length, int16_t port_index, int16_t radio_type);

// Sends "G7" and reads count bytes as hex digit pairs plus one trailing character,
// timeout_cs a character, reporting each block of 16 bytes; count, or RADIO_NO_ANSWER
// after LINK_READ_FAILED.
int16_t radio_read_hex(uint8_t *buffer, uint16_t count, int16_t port_index, int16_t timeout_cs);

// radio_read_hex with 2 s a character.
int16_t radio_read_image(uint8_t *buffer, uint16_t count, int16_t port_index, int16_t radio_type);

// Line, handshake, identification, then the block write; 1 written, RADIO_NO_ANSWER
// no handshake (after LINK_NO_HANDSHAKE), the port not open, or the line lost.
int16_t radio_write_personality(const uint8_t *image, uint16_t length, int16_t radio_type, int16_t port_index);

// Line, handshake, identification, then the image read; the byte count read, or
// RADIO_NO_ANSWER as above or after LINK_READ_FAILED.
int16_t radio_read_personality(uint8_t *buffer, uint16_t length, int16_t radio_type, int16_t port_index);

// Flushes, reads the image back into readback and compares length bytes;
// 1 the radio holds the image, 0 it differs or the read failed.
int16_t radio_verify_image(const uint8_t *image, uint8_t *readback, uint16_t length, int16_t port_index,
                           int16_t radio_type);

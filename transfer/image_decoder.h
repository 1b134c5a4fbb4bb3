#pragma once
// Turns a radio image read from the radio back into a personality. The image
// carries no set names, so the sets get made-up ones (TONSET1, TRKSET1, CNVSET1,
// DIRSET1, ...), and every direct area gets a direct set of its own.

#include <cstdint>
#include <string>

#include "core/records.h"
#include "transfer/radio_image.h"

// Why an image was refused; nothing of it is to be used then.
struct ImageDecodeError {
    std::string what;  // names what was expected and what the image holds
};

// Decodes the 2048-byte image into rec, which is cleared first. The walks are
// checked against the image and the tables: an image whose structure cannot come
// from the builder (counts above their limits, offsets or lists outside the
// image, more sets than the tables hold, references to missing sets) is refused
// with false and err filled in; rec then holds a partial decode. Reads nothing
// outside the image and writes nothing outside rec. software_version is left 0.
bool decode_radio_image(const RadioImage &image, Personality &rec, ImageDecodeError &err);

// Hushcode text of a HushcodeWord's value and kind (HUSHCODE_KIND_TONE: tenths of
// Hz; HUSHCODE_KIND_CODE / HUSHCODE_KIND_INVERSE: a radio index; kind 2 writes
// nothing) on the receive (1) or transmit (0) side; at most 5 characters.
void decode_hushcode(char text[6], uint16_t value, uint8_t kind, int receive);

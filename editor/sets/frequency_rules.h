#pragma once
// The radio's band and channel raster: the ranges of a band-split code, the
// step of a raster code, and the check every typed frequency passes. MHz throughout.

#include <cstdint>

#include "forms/keys.h"

// The band code and raster code every frequency field passes.
constexpr uint8_t EDITOR_BAND = 20;      // 806..824.9876 and 851..870 MHz
constexpr uint8_t EDITOR_STEP_CODE = 3;  // 12.5 kHz

// Kinds of check_frequency and band_limits.
constexpr uint8_t FREQUENCY_RECEIVE = 0;   // the high range (every kind but 1 and 2)
constexpr uint8_t FREQUENCY_TRANSMIT = 1;  // the low or the high range
constexpr uint8_t FREQUENCY_LOW_ONLY = 2;  // the low range only

// Widening of the transmit range on each side for a field left with KEY_OVERRIDE.
constexpr double OVERRIDE_WIDENING_MHZ = 10.0;

// Tolerance of is_step_multiple, in steps.
constexpr double STEP_TOLERANCE = 2e-11;

constexpr const char *FREQUENCY_OUT_OF_RANGE = "Frequency out of range.";
constexpr const char *INVALID_CHANNEL_SPACING = "Invalid channel spacing.";

// The inclusive transmit and receive ranges of a band-split code for a kind;
// codes above 34 give code 1's range.
void band_limits(uint8_t band, uint8_t kind, double *transmit_low, double *transmit_high, double *receive_low,
                 double *receive_high);

// *step := the channel step of step code 1..4 (4: 5 kHz, with 6.25 kHz as a
// second raster); any other code leaves *step alone.
void channel_step(uint8_t step_code, double *step);

// 1 when frequency is a whole number of steps within STEP_TOLERANCE steps, else 0
// (also for a frequency or step that is not finite).
int16_t is_step_multiple(double frequency, double step);

// 1 when *frequency lies in the band's ranges for kind and on the raster; 0 after
// "Frequency out of range." or "Invalid channel spacing.". KEY_OVERRIDE widens the
// transmit range by 10 MHz a side (not for band 0) but refuses its exact lower limits.
int16_t check_frequency(const double *frequency, uint8_t band, uint8_t step_code, uint8_t kind, KeyCode key);
// The message check_frequency refuses frequency with; nullptr when it passes.
const char *frequency_fault(double frequency, uint8_t band, uint8_t step_code, uint8_t kind, KeyCode key);

#pragma once
// Radio channel numbers: channel n is 805.8875 + 0.0125 n MHz, and the radio
// image holds the numbers 1..8191. Transmit frequencies are carried as they
// are, receive and direct frequencies 45 MHz lower.

#include <cstdint>

#include "core/records.h"

constexpr int CHANNEL_NUMBER_MAX = 8191;
constexpr int CHANNEL_INVALID = -1;

// trunc((MHz - 805.99995) / 0.0125 + 9); CHANNEL_INVALID when that is not a
// number from 0 to 65535 (below the band, far above it, or not a number).
inline int32_t frequency_to_channel(double mhz)
{
    double n = (mhz - 805.99995) / 0.0125 + 9;
    if (!(n > -1.0 && n < 65536.0)) return CHANNEL_INVALID;
    return int32_t(n);
}

// true when n is a channel number the image holds.
constexpr bool channel_number_valid(int32_t n) { return n >= 1 && n <= CHANNEL_NUMBER_MAX; }

// true when the image can carry the frequency (MHz): a transmit frequency as it
// is, a receive or direct frequency (receive true) 45 MHz lower.
inline bool frequency_has_channel(double mhz, bool receive)
{
    return channel_number_valid(frequency_to_channel(receive ? mhz - DUPLEX_OFFSET_MHZ : mhz));
}

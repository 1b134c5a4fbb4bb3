/*
 * Decides whether a typed frequency lies inside a band's ranges and on its channel raster. The
 * work is done in frequency_fault: it takes the ranges from band_limits and the step from
 * channel_step, tries is_step_multiple and gives the refusal text or nullptr, which
 * check_frequency turns into a message and a result.
 */
#include "editor/sets/frequency_rules.h"

#include <cmath>

#include "forms/msg_box.h"

namespace {

struct Range {
    double low, high;
};

// Ranges of the codes with one range for transmit and receive, by code; the
// split codes 0, 20 and 32 are taken apart below.
constexpr Range SINGLE_RANGES[35] = {
    {0.0, 0.0},     {29.7, 36.0},   {29.0, 42.0},   {35.0, 50.0},   {36.0, 42.0},   {42.0, 50.0},   {136.0, 153.0},
    {150.0, 174.0}, {150.8, 174.0}, {403.0, 423.0}, {403.0, 430.0}, {410.0, 430.0}, {420.0, 440.0}, {440.0, 460.0},
    {450.0, 470.0}, {470.0, 488.0}, {470.0, 494.0}, {470.0, 512.0}, {482.0, 500.0}, {494.0, 512.0}, {0.0, 0.0},
    {136.0, 160.0}, {440.0, 470.0}, {403.0, 440.0}, {29.7, 42.0},   {403.0, 420.0}, {136.0, 150.8}, {146.0, 162.0},
    {157.0, 174.0}, {470.0, 492.0}, {492.0, 512.0}, {148.0, 174.0}, {0.0, 0.0},     {380.0, 403.0}, {420.0, 450.0},
};

// Low and high ranges of the split codes.
constexpr Range BAND_800_LOW = {806.0, 824.9876};
constexpr Range BAND_800_HIGH = {851.0, 870.0};
constexpr Range BAND_900_LOW = {896.0125, 901.9875};
constexpr Range BAND_900_HIGH = {935.0125, 940.9875};

constexpr double SECOND_RASTER_STEP = 0.00625;
constexpr uint8_t DUAL_RASTER_STEP_CODE = 4;

}  // namespace

void band_limits(uint8_t band, uint8_t kind, double *transmit_low, double *transmit_high, double *receive_low,
                 double *receive_high)
{
    Range transmit, receive;
    if (band == 0 || band == 20 || band == 32) {
        Range low = band == 32 ? BAND_900_LOW : BAND_800_LOW;
        Range high = band == 32 ? BAND_900_HIGH : BAND_800_HIGH;
        // For band 20 a transmit check gets 806..824.9876 as transmit and 851..870 as receive
        // range; a receive check gets the high range twice, a low-only check the low range twice.
        transmit = kind == FREQUENCY_TRANSMIT || kind == FREQUENCY_LOW_ONLY ? low : high;
        receive = kind == FREQUENCY_LOW_ONLY ? low : high;
    } else {
        transmit = receive = SINGLE_RANGES[band > 34 ? 1 : band];
    }
    *transmit_low = transmit.low;
    *transmit_high = transmit.high;
    *receive_low = receive.low;
    *receive_high = receive.high;
}

void channel_step(uint8_t step_code, double *step)
{
    static constexpr double STEPS[] = {0.005, 0.00625, 0.0125, 0.005};
    if (step_code >= 1 && step_code <= 4) *step = STEPS[step_code - 1];
}

int16_t is_step_multiple(double frequency, double step)
{
    double quotient = frequency / step;
    double whole;
    double fraction = std::fabs(std::modf(quotient, &whole));
    whole = std::fabs(whole);
    // Division can land just under a whole number: 806.0125 / 0.0125 may come out a hair below
    // 64481, leaving a fraction near 1, and is then measured from 64481. By contrast 806.005 gives
    // about 64480.4 and fails.
    if (fraction + STEP_TOLERANCE >= 1.0) whole += 1.0;
    // A step of 0 makes the quotient infinite or NaN, the difference NaN and the comparison false,
    // so the result is 0.
    return std::fabs(quotient) - whole <= STEP_TOLERANCE ? 1 : 0;
}

int16_t check_frequency(const double *frequency, uint8_t band, uint8_t step_code, uint8_t kind, KeyCode key)
{
    return accepted_unless(frequency_fault(*frequency, band, step_code, kind, key));
}

const char *frequency_fault(double f, uint8_t band, uint8_t step_code, uint8_t kind, KeyCode key)
{
    double tl, th, rl, rh;
    band_limits(band, kind, &tl, &th, &rl, &rh);
    bool override = key == KEY_OVERRIDE;
    if (override && band != 0) {
        tl -= OVERRIDE_WIDENING_MHZ;
        th += OVERRIDE_WIDENING_MHZ;
    }
    double step = 0.0;  // an unknown step code puts nothing on the raster
    channel_step(step_code, &step);

    bool in_transmit = tl <= f && f <= th;
    bool in_receive = rl <= f && f <= rh;
    // Lying in either range is enough. For a transmit check on band 20 with override, the range
    // starts at 796 instead of 806; 796 itself is refused and 796.0125 passes.
    if ((!in_transmit && !in_receive) || (override && (f == tl || f == rl))) {
        return FREQUENCY_OUT_OF_RANGE;
    }
    if (is_step_multiple(f, step) || (step_code == DUAL_RASTER_STEP_CODE && is_step_multiple(f, SECOND_RASTER_STEP)))
        return nullptr;
    return INVALID_CHANNEL_SPACING;
}

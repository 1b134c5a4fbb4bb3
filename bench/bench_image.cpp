// Building the radio image of a full personality near the ROM budget.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/rom_budget.h"
#include "tools/support/personality_builder.h"
#include "transfer/image_builder.h"

namespace {

// 10 conventional sets of 9 channels with hushcodes of every form, 8 trunked
// sets of 20 frequencies, 2 direct sets, 8 tone sets; 6 trunked areas with
// 2 groups, 10 conventional and 10 direct areas: 2032 of 2044 bytes.
Personality near_budget()
{
    // The static record keeps the values of the last call, so it is cleared before each fill and
    // both benchmarks get the same personality.
    static Personality p;
    std::memset(&p, 0, sizeof p);
    p.carrier_control_timer = 2.0f;
    p.dtmf_digit_length = 200;
    p.dial_delay = 2;
    for (int k = 0; k < 10; ++k) put_text(p.dial_numbers[k].digits, "5551234*0#P");
    p.tone_set_count = 8;
    for (int k = 0; k < 8; ++k) {
        p.tone_sets[k].in_use = 1;
        for (int j = 0; j < 4; ++j) p.tone_sets[k].tones[j] = (k + j) % 34 + 1;
    }
    // Plain codes, inverted codes with either case of the letter, and tones: 118.6 is not in the
    // standard table, and 255.0 lies within the override range only.
    const char *hush[] = {"100.0", "023", "I023", "i754", "340", "118.6", "67.0", "255.0", "446"};
    // s runs on through the three loops: indexes 0-9 conventional, 10-17 trunked, 18-19 direct.
    // The decode_set values below rely on this order.
    int s = 0;
    for (int c = 0; c < 10; ++c, ++s) {
        FrequencySet &set = put_conventional_set(p.frequency_sets[s], "CNV", 9);
        set.ordinal = uint8_t(c + 1);
        for (int ch = 0; ch < 9; ++ch)
            put_channel(set.conventional.channels[ch],
                        {"CH", ch % 2 ? 851.0125 + 0.0125 * ch : 806.0125 + 0.0125 * ch, 851.0125 + 0.0125 * ch,
                         hush[ch], hush[8 - ch], 0, 0, uint8_t(ch % 2)});
    }
    for (int t = 0; t < 8; ++t, ++s) {
        FrequencySet &set = p.frequency_sets[s];
        set.type = SET_TRUNKED;
        set.in_use = 1;
        set.count = 20;
        set.ordinal = uint8_t(t + 1);
        // Each set starts 0.5 MHz above the one before and spans 0.2375 MHz, so no frequency
        // repeats; the last is 809.75.
        for (int j = 0; j < 20; ++j) set.trunked.transmit[j] = 806.0125 + 0.0125 * (j + 40 * t);
    }
    for (int d = 0; d < 2; ++d, ++s) put_direct_set(p.frequency_sets[s], "", "DIR", 851.6250 + d, false);
    for (int i = 0; i < 26; ++i) {
        Area &a = p.areas[i];
        a.in_use = 1;
        put_text(a.name, "AREA");
        a.special_call_none = a.individual_decode_none = 1;
        a.collect_tone_length = 20;
        a.busy_tone_length = 180;
        // References are 1-based: areas 0-5 take trunked sets 11-16, areas 6-15 conventional sets
        // 1-10, and the rest alternate between direct sets 19 and 20.
        if (i < 6) {
            a.decode_set = uint8_t(11 + i);
            a.group_count = 2;
            a.groups[0].tone_set = 1;
            a.groups[1].tone_set = 2;
        } else if (i < 16) {
            a.decode_set = uint8_t(i - 5);
        } else {
            a.decode_set = uint8_t(19 + i % 2);
        }
    }
    return p;
}

void BM_BuildImage(benchmark::State &state)
{
    Personality p = near_budget();
    // Another size would mean timing different work; an error set before the loop keeps the loop
    // from running.
    if (rom_usage(p) != 2032) state.SkipWithError("fixture is not near the budget");
    RadioImage img;
    ImageBuildResult out;
    for (auto _ : state) {
        if (build_radio_image(p, img, out) != IMAGE_BUILD_OK) state.SkipWithError(out.text);
        benchmark::DoNotOptimize(img.bytes[2046]);
    }
}
BENCHMARK(BM_BuildImage);

void BM_VerifyChecksum(benchmark::State &state)
{
    Personality p = near_budget();
    RadioImage img;
    ImageBuildResult out;
    // Built once outside the loop, so that only the check is timed.
    build_radio_image(p, img, out);
    for (auto _ : state) benchmark::DoNotOptimize(verify_image_checksum(img));
}
BENCHMARK(BM_VerifyChecksum);

}  // namespace

BENCHMARK_MAIN();

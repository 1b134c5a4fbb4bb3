#pragma once
// A personality as the writer leaves it and the radio memory of an image, for the
// transfer programs' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/records.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "tools/support/sim_radio.h"
#include "transfer/image_builder.h"
#include "transfer/program_ops.h"
#include "transfer/radio_image.h"

inline std::vector<uint8_t> bytes_of(const Personality &p)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&p);
    return {b, b + sizeof p};
}

// The image of p; the build writes p's hushcodes back as it takes them.
inline RadioImage build(Personality &p)
{
    RadioImage img{};
    ImageBuildResult r{};
    EXPECT_EQ(build_radio_image(p, img, r), IMAGE_BUILD_OK) << r.text;
    return img;
}

inline RadioImage image_of(Personality p) { return build(p); }

// The personality as the writer leaves it after a run with version 0x12: its
// hushcodes as the image build writes them back, today's date and the version stamped.
inline Personality stamped(Personality p)
{
    build(p);
    stamp_personality(p, clock_today(), 0x12);
    return p;
}

// A simulated radio's memory holding img.
inline SimMemory memory_of(const RadioImage &img)
{
    SimMemory m{};
    std::memcpy(m.data(), img.bytes, m.size());
    return m;
}

// The memory of a radio holding p's image with 10 groups in its first area, under
// a good checksum: the image passes its checksum and fails its structure checks.
inline SimMemory memory_with_ten_groups(const Personality &p)
{
    RadioImage img = image_of(p);
    const int first_area = get_u16le(img.bytes + AREA_POINTERS_OFFSET) & 0x1FFF;
    img.bytes[first_area + 9] = (img.bytes[first_area + 9] & 0xF0) | 10;
    stamp_image_checksum(img);
    return memory_of(img);
}

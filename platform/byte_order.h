#pragma once
// Little-endian field types backed by bytes: records built from them have
// alignment 1, no padding, and can be read and written whole as file images.

#include <cstdint>
#include <cstring>

inline uint16_t get_u16le(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void put_u16le(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline uint32_t get_u32le(const uint8_t *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void put_u32le(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

inline uint64_t get_u64le(const uint8_t *p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
inline void put_u64le(uint8_t *p, uint64_t v)
{
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Signed 16-bit little-endian.
struct LeI16 {
    uint8_t b[2];
    operator int16_t() const { return int16_t(get_u16le(b)); }
    LeI16 &operator=(int v)
    {
        put_u16le(b, uint16_t(v));
        return *this;
    }
};

// IEEE single, little-endian.
struct LeF32 {
    uint8_t b[4];
    operator float() const
    {
        uint32_t u = get_u32le(b);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    LeF32 &operator=(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        put_u32le(b, u);
        return *this;
    }
};

// IEEE double, little-endian.
struct LeF64 {
    uint8_t b[8];
    operator double() const
    {
        uint64_t u = get_u64le(b);
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    LeF64 &operator=(double d)
    {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        put_u64le(b, u);
        return *this;
    }
};

static_assert(sizeof(LeI16) == 2 && alignof(LeI16) == 1);
static_assert(sizeof(LeF32) == 4 && alignof(LeF32) == 1);
static_assert(sizeof(LeF64) == 8 && alignof(LeF64) == 1);

// Length of a fixed-size text field: up to the first NUL, never past the field.
inline size_t field_text_length(const char *field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n]) ++n;
    return n;
}

// Puts up to N - 1 characters of from into a text field of N bytes, NUL-filled
// to its end; from may be the field itself.
template <size_t N>
inline void set_field_text(char (&field)[N], const char *from)
{
    size_t n = strnlen(from, N - 1);
    std::memmove(field, from, n);
    std::memset(field + n, 0, N - n);
}

#pragma once
// Fixed-width integers of the stored image formats read from and written to bytes:
// little-endian, and the big-endian words of Sun raster headers.

#include <cstdint>

namespace bytes_le {

inline uint16_t Lee16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t Lee32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint32_t Lee32_BE(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline void Pon16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void Pon32(uint8_t* p, uint32_t v)
{
    Pon16(p, v);
    Pon16(p + 2, v >> 16);
}

} // namespace bytes_le

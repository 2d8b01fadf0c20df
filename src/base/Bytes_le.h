#pragma once
// A little-endian value read from a byte buffer at any alignment (the file formats'
// byte order is the machine's on the Linux targets).

#include <cstdint>
#include <cstring>

template <class T>
T Lee_LE(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/*
 * Builds variable-length codes from the fixed-width fields of the bit stream, so that small
 * numbers and small steps take few bits. Writer and reader must agree on the tags and prefixes,
 * and the delta calls must be given the same previous value on both sides.
 */
#include "base/Bits_ulx.h"

#include <cstdlib>

namespace {

constexpr int Max_Entero_Variable = 32767;
constexpr int Max_Valor_Delta = 16777215;

// Bits of the delta code for d (2 or 14); 0 when d needs the absolute form.
int Bits_Delta(int64_t d)
{
    if (d == 1 || d == -1) return 2;
    // Plus or minus 2047 fits the 12-bit signed field that follows the 2-bit tag.
    if (std::llabs(d) <= 2047) return 14;
    return 0;
}

} // namespace

int Bits_Necesarios(int v)
{
    if (v < 0) return 2;
    if (v == 0) return 0;
    if (v <= 65535) {
        int digitos = 0;
        for (int x = v; x; x >>= 1) digitos++;
        return digitos + 1;
    }
    if (v <= 131071) return 18;
    if (v <= 196607) return 19;
    return 20;
}

bool TEscritorBits::Pon_Entero_Variable(int v)
{
    if (v < 0 || v > Max_Entero_Variable) return false;
    if (v <= 7) return Pon_Bits(v, 4);
    // Bits_Necesarios counts a sign bit, which is taken off here. The length is at least 8 because
    // the reader takes a prefix below 8 as the value itself. For 300 the length is 9, so 9 goes
    // out in 4 bits and 300 in 9.
    int n = Bits_Necesarios(v) - 1;
    if (n < 8) n = 8;
    if (!Cabe(4 + n)) return false;
    Escribe(uint32_t(n), 4);
    Escribe(uint32_t(v), n);
    return true;
}

bool TEscritorBits::Pon_Delta(int value, int previous)
{
    const int64_t d = int64_t(value) - previous;
    const int bits = Bits_Delta(d);
    if (bits == 0) {
        if (value < 0 || value > Max_Valor_Delta || !Cabe(26)) return false;
        Escribe(3, 2);
        Escribe(uint32_t(value), 24);
        return true;
    }
    if (!Cabe(bits)) return false;
    if (d == 1) {
        Escribe(0, 2);
    } else if (d == -1) {
        Escribe(1, 2);
    } else {
        Escribe(2, 2);
        Escribe(uint32_t(d), 12);
    }
    return true;
}

TLectorBits::TLectorBits(const uint32_t* buffer, int words)
    : actual_(buffer), fin_(buffer + (words > 0 ? words : 0))
{
}

int TLectorBits::Lee_Entero_Variable()
{
    const int a = Lee_Bits(4, false);
    if (a < 8) return a;
    return Lee_Bits(a, false);
}

int TLectorBits::Lee_Delta(int previous)
{
    if (!Quedan(2)) return 0;
    switch (Lee(2)) {
    case 0:
        return int(int64_t(previous) + 1);
    case 1:
        return int(int64_t(previous) - 1);
    case 2:
        return Quedan(12) ? int(int64_t(previous) + Lee_Bits(12, true)) : 0;
    default:
        return Lee_Bits(24, false);
    }
}

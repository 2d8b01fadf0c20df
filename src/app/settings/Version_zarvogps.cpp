/*
 * Turns the build's version text into numbers that can be compared. The overloads without a text
 * pass ZARVO_VERSION to those that take one, so both use the same rules.
 */
#include "app/settings/Version_zarvogps.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

const char* Version_Texto()
{
    return ZARVO_VERSION;
}

int32_t Version_Numero(const char* text)
{
    // Rounded because a product such as 6.51 * 100 can fall just under 651.
    return int32_t(std::lround(std::strtod(text, nullptr) * 100));
}

int32_t Version_Numero()
{
    return Version_Numero(Version_Texto());
}

void Version_Build(const char* text, int32_t& build, int32_t& flags)
{
    // The release after the second ".": "rc" and a character (its code + 80), a
    // number (shifted left by 8) or a letter (its code).
    int32_t suffix = 0;
    if (const char* first = std::strchr(text, '.'))
        if (const char* second = std::strchr(first + 1, '.')) {
            const char* s = second + 1;
            if (s[0] == 'r' && s[1] == 'c' && s[2])
                suffix = (unsigned char)s[2] + 80;
            else if (std::isdigit((unsigned char)s[0]))
                suffix = int32_t(std::atoi(s)) << 8;
            else
                suffix = (unsigned char)s[0];
        }
    // The version number fills the bits above the low 16: "6.51.i" gives 651 * 65536 + 105 =
    // 42664041.
    build = Version_Numero(text) * 65536 + suffix;
    flags = 0x10000000 + 2 + 4;
}

void Version_Build(int32_t& build, int32_t& flags)
{
    Version_Build(Version_Texto(), build, flags);
}

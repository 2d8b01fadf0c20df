#include "platform/system/Codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Codepage, Utf8SequencesAreTakenOnlyWhenValid)
{
    struct Caso {
        const char* bytes;
        int largo;
        char32_t punto;
    } casos[] = {
        {"A", 1, U'A'},
        {"\xC3\xA9", 2, U'\u00E9'},
        {"\xE2\x82\xAC", 3, U'\u20AC'},
        {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"\xC0\xAF", 0, 0},         // overlong "/"
        {"\xE0\x80\xAF", 0, 0},     // overlong three-byte form
        {"\xED\xA0\x80", 0, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // above U+10FFFF
        {"\xF8\x88\x80\x80", 0, 0}, // no such lead byte
        {"\x80", 0, 0},             // a stray continuation byte
        {"\xC3(", 0, 0},            // a lead byte without its continuation
        {"\xE2\x82", 0, 0},         // cut short by the end of the text
    };
    for (const Caso& c : casos) {
        const std::string s(c.bytes);
        char32_t cp = 0;
        const int n =
            platform::Secuencia_UTF8(reinterpret_cast<const unsigned char*>(s.data()), s.size(), cp);
        EXPECT_EQ(n, c.largo) << s;
        if (c.largo > 0) {
            EXPECT_EQ(cp, c.punto) << s;
        }
    }
}

} // namespace

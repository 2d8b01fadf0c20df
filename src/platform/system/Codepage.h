#pragma once
// Code-page conversion between the program's 8-bit text (UTF-8 on this platform,
// or a Windows single-byte code page named by number) and UTF-16.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr int CodePage_UTF8 = 65001;
constexpr int CodePage_1252 = 1252;
constexpr int CodePage_Latin1 = 28591;

// The process-wide current code page (0: the platform's 8-bit code page, UTF-8).
int CodePage_Actual();
void Set_CodePage_Actual(int code_page);

// Length of the valid UTF-8 sequence at s (of at most n bytes) with its code point
// in cp; 0 when the bytes there are not one (overlong forms, surrogates and values
// above U+10FFFF included). n must be at least 1.
int Secuencia_UTF8(const unsigned char* s, size_t n, char32_t& cp);

// Multibyte text to UTF-16. Under UTF-8 (code page 0 or 65001) bytes that are not
// valid UTF-8 are decoded as Windows-1252.
std::u16string Multibyte_a_Wide(std::string_view text, int code_page);
// UTF-16 to the program's 8-bit text (UTF-8).
std::string Wide_a_Multibyte(std::u16string_view text);

} // namespace platform

#pragma once
// Code-page conversion between the program's 8-bit text (UTF-8 on this platform,
// or a Windows single-byte code page named by number) and UTF-16.

#include <string>
#include <string_view>

namespace platform {

constexpr int CodePage_UTF8 = 65001;
constexpr int CodePage_1252 = 1252;
constexpr int CodePage_Latin1 = 28591;

// The process-wide current code page (0: the platform's 8-bit code page, UTF-8).
int CodePage_Actual();
void Set_CodePage_Actual(int code_page);

// Multibyte text to UTF-16. Under UTF-8 (code page 0 or 65001) bytes that are not
// valid UTF-8 are decoded as Windows-1252.
std::u16string Multibyte_a_Wide(std::string_view text, int code_page);
// UTF-16 to the program's 8-bit text (UTF-8).
std::string Wide_a_Multibyte(std::u16string_view text);

} // namespace platform

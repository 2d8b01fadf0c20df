/*
 * Converts text between 8-bit encodings and UTF-16. Decoding either maps single bytes through a
 * table or walks UTF-8 sequences, checking each one and falling back to Windows-1252 for bytes
 * that fit none; encoding always produces UTF-8. The process-wide code page is only stored here:
 * the conversions do not consult it, so a caller that wants it must pass it in.
 */
#include "platform/system/Codepage.h"

#include <atomic>
#include <cstdint>

namespace platform {
namespace {

// Atomic, so threads may read and set it without a lock.
std::atomic<int> pagina_actual{0};

// Windows-1252 code points of the bytes 0x80..0x9F (the rest match Latin-1).
const char16_t Cp1252_80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Byte_1252(unsigned char b)
{
    // Example: 0x80 is entry 0, U+20AC, while 0xE9 lies outside the table and stays U+00E9.
    return (b >= 0x80 && b < 0xA0) ? Cp1252_80[b - 0x80] : char16_t(b);
}

void Pon_Unidad(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Example: U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and lower bits 0x200
        // give 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

} // namespace

// The lead byte fixes the length, the first bits of cp and the smallest value that needs that
// length. cp may hold a partial value when 0 is returned, so use it only after a non-zero result.
int Secuencia_UTF8(const unsigned char* s, size_t n, char32_t& cp)
{
    const unsigned char b = s[0];
    int len;
    char32_t minimo;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2, cp = b & 0x1F, minimo = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, cp = b & 0x0F, minimo = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, cp = b & 0x07, minimo = 0x10000;
    } else {
        // Continuation bytes 0x80..0xBF cannot start a sequence and end here, as do 0xF8 and
        // above.
        return 0;
    }
    // Tested before the loop so that it never reads past the n bytes.
    if (n < static_cast<size_t>(len)) return 0;
    for (int i = 1; i < len; i++) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Example: C0 80 decodes to 0, below the minimum 0x80 for two bytes, and is refused as
    // overlong.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
    return len;
}

int CodePage_Actual()
{
    return pagina_actual.load();
}

void Set_CodePage_Actual(int code_page)
{
    pagina_actual.store(code_page);
}

std::u16string Multibyte_a_Wide(std::string_view text, int code_page)
{
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    if (code_page == CodePage_1252 || code_page == CodePage_Latin1) {
        for (size_t i = 0; i < n; i++) out += code_page == CodePage_Latin1 ? char16_t(s[i]) : Byte_1252(s[i]);
        return out;
    }
    // Every code page other than the two single-byte ones is decoded as UTF-8, unknown numbers
    // included.
    for (size_t i = 0; i < n;) {
        char32_t cp;
        const int len = Secuencia_UTF8(s + i, n - i, cp);
        if (len == 0) {
            // Just one byte is consumed, so decoding resumes at the next: E9 20 gives U+00E9 and
            // then a space.
            out += Byte_1252(s[i]);
            i++;
        } else {
            Pon_Unidad(out, cp);
            i += len;
        }
    }
    return out;
}

std::string Wide_a_Multibyte(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // The reverse of Pon_Unidad: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra step of i skips the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            i++;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD; // a lone surrogate
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Example: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace platform

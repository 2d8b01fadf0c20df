/*
 * Turns bytes into text and back by way of hexadecimal digits. Five digits and four symbols both
 * hold 20 bits, so the two inner conversions work group by group, and the byte functions add and
 * remove the end mark around them.
 */
#include "base/Cod5bits.h"

#include "base/Dstring.h"

#include <cstring>
#include <string>

namespace {

// Symbol i stands for the 5-bit value i; letters that read like digits are left out.
constexpr char Simbolos[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr char Hex[] = "0123456789ABCDEF";

// A code cannot tell data zeros from the zeros that pad the last group, so input
// ending in 0x00 or 0x01 gets one 0x01 byte more, which decoding removes.
constexpr unsigned char Marca_Final = 0x01;

int Valor_Simbolo(char c)
{
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // strchr also finds the terminating zero of the table, so a zero character has to be ruled out
    // first.
    const char* p = c ? std::strchr(Simbolos, c) : nullptr;
    return p ? int(p - Simbolos) : -1;
}

int Valor_Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

bool Hex_A_Cod5bits(const char* hex, DString& code)
{
    std::string h = hex ? hex : "";
    if (h.empty()) return true;
    for (char c : h)
        if (Valor_Hex(c) < 0) return false;
    while (h.size() % 5) h += "00";
    std::string out;
    // The padding above adds whole zero bytes until the digits fill groups of five. "FF" grows to
    // "FF00000000", and its first group FF000 splits into 31, 28, 0 and 0, written as "ZW00".
    for (size_t g = 0; g < h.size(); g += 5) {
        unsigned v = 0;
        for (size_t i = g; i < g + 5; i++) v = v << 4 | unsigned(Valor_Hex(h[i]));
        for (int s = 15; s >= 0; s -= 5) out += Simbolos[(v >> s) & 31];
    }
    code = std::string_view(out);
    return true;
}

bool Cod5bits_A_Hex(const char* code, DString& hex)
{
    const size_t n = code ? std::strlen(code) : 0;
    if (n % 4) return false;
    std::string out;
    for (size_t g = 0; g < n; g += 4) {
        unsigned v = 0;
        for (size_t i = g; i < g + 4; i++) {
            const int s = Valor_Simbolo(code[i]);
            if (s < 0) return false;
            v = v << 5 | unsigned(s);
        }
        for (int s = 16; s >= 0; s -= 4) out += Hex[(v >> s) & 15];
    }
    hex = std::string_view(out);
    return true;
}

bool Codifica_Cod5bits(const void* bytes, DString& code, int length)
{
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    if (length < 0) length = p ? int(std::strlen(reinterpret_cast<const char*>(p))) : 0;
    if (length == 0) return true;
    std::string hex;
    auto pon = [&hex](unsigned char b) {
        hex += Hex[b >> 4];
        hex += Hex[b & 15];
    };
    for (int i = 0; i < length; i++) pon(p[i]);
    if (p[length - 1] <= Marca_Final) pon(Marca_Final);
    return Hex_A_Cod5bits(hex.c_str(), code);
}

int Decodifica_Cod5bits(const char* code, DString& bytes)
{
    DString hex;
    if (!Cod5bits_A_Hex(code, hex)) return 0;
    const char* h = hex.c_str();
    int n = hex.Longitud();
    // An odd number of four-symbol groups yields an odd number of digits. Such a code is accepted
    // only when its first digit is 0, which is dropped to leave whole bytes.
    if (n % 2) {
        if (h[0] != '0') return 0;
        h++;
        n--;
    }
    const int total = n / 2;
    unsigned char* out = reinterpret_cast<unsigned char*>(bytes.Buffer(total + 1));
    int usados = 0;
    for (int i = 0; i < total; i++) {
        out[i] = (unsigned char)(Valor_Hex(h[2 * i]) << 4 | Valor_Hex(h[2 * i + 1]));
        if (out[i]) usados = i + 1;
    }
    // usados stands just past the last non-zero byte. The bytes 41 00 were encoded as 41 00 01 and
    // padded to 41 00 01 00 00, so usados is 3 here and drops to 2, which brings back the original
    // zero.
    if (usados > 0 && out[usados - 1] == Marca_Final) usados--;
    out[usados] = 0;
    return usados;
}

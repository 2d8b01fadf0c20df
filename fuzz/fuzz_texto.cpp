// Text from outside (file lines, settings values, device answers) through the
// splitting, searching, number reading and accent operations of DString, with
// the properties each must keep.
#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The entry point cuts the input into options, a pattern and a text, and passes the text to five
// helpers that share no state. Each runs its operations and tests the results with Check, which
// aborts on a broken property. Operations that change a string work on a copy, so later helpers
// get the same text.
void Check(bool ok)
{
    if (!ok) std::abort();
}

void Fuzz_Separa(const std::string& text, char sep)
{
    const char seps[2] = {sep, '\0'};
    Vector<DString> parts;
    DString(text.c_str()).Separa(seps, parts, -1, true);
    // With empty parts kept and no limit, the parts joined again give the text
    // (less a final separator).
    std::string joined;
    for (int i = 0; i < parts.Num(); i++) {
        if (i) joined += sep;
        joined += parts.Elem(i).c_str();
    }
    Check(joined == text || joined + sep == text);

    DString(text.c_str()).Separa(seps, parts, 3, false);
    // The vector still holds the first split's parts, so this passes for longer texts only if
    // Separa starts it afresh.
    Check(parts.Num() <= 3);
    DString(text.c_str()).Separa_Y_Limpia(",; ", parts, -1);
}

void Fuzz_Palabras(const std::string& text, char sep, bool keep_empty, int max_words)
{
    const char seps[3] = {sep, ' ', '\0'};
    DString copy(text.c_str());
    TPalabrasStr words(copy, seps, max_words, keep_empty);
    Check(words.Num_Palabras() >= 1 || text.empty());
    if (max_words == 0)
        for (int i = 0; i < words.Num_Palabras(); i++) Check(!std::strpbrk(words.Palabra(i), seps));
}

void Fuzz_Busca(const DString& s, const std::string& pattern, int start, unsigned flags)
{
    const int i = s.Busca_Ex(pattern.c_str(), start, flags & 1, flags & 2, flags & 4);
    // With start 9 and a text of 4 characters no index fits the range, so only -1 passes.
    Check(i == -1 || (i >= start && i <= s.Longitud()));
    const int next = s.Busca_Siguiente_Campo(",;\t");
    Check(next == -1 || (next > 0 && next < s.Longitud()));
    Check(s.Busca_Caracter_SB(start, pattern.empty() ? 'a' : pattern[0]) < s.Longitud() + 1);
}

void Fuzz_Numeros(const DString& s)
{
    (void)s.A_Entero();
    (void)s.A_Double(true);
    (void)s.Lee_Hex();
    DString bytes(s);
    int n = -1;
    if (bytes.Hex_A_Bytes(n)) {
        // If 5 characters convert, they must give 2 bytes and then 4 digits, so the second check
        // counts from n, not from the original length.
        Check(n == s.Longitud() / 2);
        bytes.Bytes_A_Hex(n);
        Check(bytes.Longitud() == 2 * n);
    }
}

void Fuzz_Acentos(const DString& s)
{
    DString plain(s);
    plain.Quita_Acentos();
    for (const char* q = plain.c_str(); *q; q++) Check(static_cast<unsigned char>(*q) < 0x80);
    DString upper(s);
    upper.Mayusculas(true);
    Check(upper.Longitud() == s.Longitud());
    DString folded(s);
    folded.Normaliza();
    Check(folded.Longitud() <= s.Longitud());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    // Three bytes of options, then the pattern up to the first NUL and the text.
    const char sep = static_cast<char>(data[0] ? data[0] : ',');
    // Bits 0 to 2 go to Busca_Ex, bit 3 keeps empty words, bits 4 and 5 give max_words: 0x2A sets
    // bits 1 and 3 and a max_words of 2.
    const unsigned flags = data[1];
    const int start = data[2] % 16;
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const size_t cut = rest.find('\0');
    const std::string pattern = cut == std::string::npos ? std::string() : rest.substr(0, cut);
    std::string text = cut == std::string::npos ? rest : rest.substr(cut + 1);
    // The helpers build strings from c_str(), which ends at the first NUL; an uncut text would
    // fail the rejoin check in Fuzz_Separa.
    text = text.substr(0, text.find('\0'));

    const DString s(text.c_str());
    Fuzz_Separa(text, sep);
    Fuzz_Palabras(text, sep, flags & 8, (flags >> 4) % 4);
    Fuzz_Busca(s, pattern, start, flags);
    Fuzz_Numeros(s);
    Fuzz_Acentos(s);
    return 0;
}

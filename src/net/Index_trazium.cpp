/*
 * Reads a binary index into a tree of entries and picks a news text out of it. Lee_Fichero loads
 * the file into one string, checks the version and hands the rest to Lee, which calls itself for
 * the children of an entry. The small readers share the string and a position, and the first short
 * read stops the whole load.
 */
#include "net/Index_trazium.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t Tam_Fecha = 28;
// The smallest entry: two empty texts, four integers, a date and the flags.
constexpr size_t Min_Entrada = 3 + 3 + 16 + Tam_Fecha + 3 + 1;

bool Lee_Entero(const std::string& d, size_t& pos, int32_t& v)
{
    // pos must not pass d.size(), or this unsigned subtraction wraps to a huge number and lets the
    // read through.
    if (d.size() - pos < 4) return false;
    uint32_t u = 0;
    // The lowest byte comes first in the file: 01 02 00 00 gives 0x0201, that is 513.
    for (int i = 3; i >= 0; i--) u = (u << 8) | uint8_t(d[pos + size_t(i)]);
    v = int32_t(u);
    pos += 4;
    return true;
}

bool Lee_Texto(const std::string& d, size_t& pos, DString& t)
{
    if (d.size() - pos < 2) return false;
    const size_t n = uint8_t(d[pos]) | size_t(uint8_t(d[pos + 1])) << 8;
    pos += 2;
    // One extra byte follows each text and is skipped unread: 02 00 'a' 'b' 00 takes five bytes,
    // an empty text three.
    if (d.size() - pos < n + 1) return false;
    t = DString(std::string_view(d).substr(pos, n));
    pos += n + 1;
    return true;
}

bool Lee_Byte(const std::string& d, size_t& pos, bool& b)
{
    if (pos >= d.size()) return false;
    b = d[pos++] != 0;
    return true;
}

// A count that the bytes left can hold at that size per item.
bool Lee_Cuenta(const std::string& d, size_t& pos, size_t tam, int32_t& n)
{
    return Lee_Entero(d, pos, n) && n >= 0 && size_t(n) <= (d.size() - pos) / tam;
}

} // namespace

bool TIndexTrazium::Lee(const std::string& d, size_t& pos, int version, int nivel)
{
    Noticias.clear();
    Entradas.clear();
    if (nivel >= Max_Anidamiento) return false;
    int32_t n = 0;
    if (!Lee_Cuenta(d, pos, 3, n)) return false;
    for (int32_t i = 0; i < n; i++) {
        DString t;
        if (!Lee_Texto(d, pos, t)) return false;
        Noticias.push_back(t);
    }
    if (!Lee_Cuenta(d, pos, Min_Entrada - (version > 1 ? 0 : 1), n)) return false;
    for (int32_t i = 0; i < n; i++) {
        auto e = std::make_unique<TElemIndexTrazium>();
        // The parent is a raw pointer to this object, so the index must stay at its address while
        // its entries live.
        e->Padre = this;
        bool hijos = false;
        DString fecha;
        if (!Lee_Texto(d, pos, e->Nombre) || !Lee_Texto(d, pos, e->Titulo) || !Lee_Entero(d, pos, e->Valor1) ||
            !Lee_Entero(d, pos, e->Valor2) || d.size() - pos < Tam_Fecha)
            return false;
        pos += Tam_Fecha;
        if (!Lee_Texto(d, pos, e->Texto2) || !Lee_Entero(d, pos, e->Valor3) || !Lee_Entero(d, pos, e->Valor4))
            return false;
        if (version > 1 && !Lee_Byte(d, pos, e->Oculto)) return false;
        if (!Lee_Byte(d, pos, hijos)) return false;
        if (hijos) {
            e->Hijos = std::make_unique<TIndexTrazium>();
            if (!e->Hijos->Lee(d, pos, version, nivel + 1)) return false;
        }
        Entradas.push_back(std::move(e));
    }
    return true;
}

bool TIndexTrazium::Lee_Fichero(const char* fichero)
{
    std::ifstream f(fichero, std::ios::binary);
    if (!f) return false;
    const std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    int32_t version = 0;
    if (!Lee_Entero(d, pos, version) || version < 0 || version >= 3) return false;
    if (Lee(d, pos, version)) return true;
    // A failed Lee leaves what it had read so far, and that part of a tree is dropped here. A file
    // that does not open or has a wrong version returns earlier and keeps the previous content.
    Noticias.clear();
    Entradas.clear();
    return false;
}

bool TIndexTrazium::Texto_Noticia(int idioma, DString& texto) const
{
    if (idioma >= 0 && size_t(idioma) < Noticias.size()) {
        texto = Noticias[size_t(idioma)];
        return true;
    }
    if (Noticias.empty()) return false;
    texto = Noticias[0];
    return true;
}

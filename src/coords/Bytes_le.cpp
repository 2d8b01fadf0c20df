/*
 * Reads and writes binary fields by copying bytes straight into and out of numbers, which is why
 * the machine must be little-endian. The reader walks a block it does not own, which must outlive
 * it, and moves pos_ past a field only once the field is known to fit. The writer appends to a
 * string that grows as needed.
 */
#include "coords/Bytes_le.h"

#include "base/Dstring.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

static_assert(std::endian::native == std::endian::little, "the binary formats are read as little-endian");

bool TLectorBytes::Lee_Bytes(void* destino, size_t n)
{
    // Compared with what is left instead of added to pos_, so a huge n cannot overflow; on failure
    // neither the position nor the destination changes.
    if (n > Restantes()) return false;
    std::memcpy(destino, datos_ + pos_, n);
    pos_ += n;
    return true;
}

bool TLectorBytes::Lee_Int32(int32_t& v)
{
    return Lee_Bytes(&v, 4);
}
bool TLectorBytes::Lee_Float(float& v)
{
    return Lee_Bytes(&v, 4);
}
bool TLectorBytes::Lee_Double(double& v)
{
    return Lee_Bytes(&v, 8);
}

bool TLectorBytes::Lee_Cadena(DString& t)
{
    uint16_t n = 0;
    // The extra 1 is the closing zero byte: a length of 5 needs 6 more bytes. When only this
    // second test fails, the two length bytes stay consumed.
    if (!Lee_Bytes(&n, 2) || size_t(n) + 1 > Restantes()) return false;
    t = std::string_view(reinterpret_cast<const char*>(datos_ + pos_), n);
    pos_ += size_t(n) + 1;
    return true;
}

bool TLectorBytes::Lee_Texto_Fijo(std::string& t, size_t n)
{
    if (n > Restantes()) return false;
    t.assign(reinterpret_cast<const char*>(datos_ + pos_), n);
    pos_ += n;
    return true;
}

bool TLectorBytes::Salta(size_t n)
{
    if (n > Restantes()) return false;
    pos_ += n;
    return true;
}

void TEscritorBytes::Escribe_Bytes(const void* origen, size_t n)
{
    datos_.append(static_cast<const char*>(origen), n);
}
void TEscritorBytes::Escribe_Int32(int32_t v)
{
    Escribe_Bytes(&v, 4);
}
void TEscritorBytes::Escribe_Double(double v)
{
    Escribe_Bytes(&v, 8);
}

void TEscritorBytes::Escribe_Cadena(const char* t)
{
    size_t n = std::strlen(t);
    // Without the cut, a length of 65536 would be stored as 0 in the 16 bits, with all its
    // characters still following.
    if (n > 0xFFFF) n = 0xFFFF;
    uint16_t l = uint16_t(n);
    Escribe_Bytes(&l, 2);
    Escribe_Bytes(t, n);
    datos_.push_back('\0');
}

std::string Nombre_Fichero(const std::string& ruta)
{
    size_t p = ruta.find_last_of("/\\");
    return p == std::string::npos ? ruta : ruta.substr(p + 1);
}

bool Lee_Fichero_Bytes(const std::string& ruta, std::vector<uint8_t>& datos, DString& error)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        error = ("Error opening " + Nombre_Fichero(ruta)).c_str();
        return false;
    }
    datos.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (f.bad()) {
        error = ("Error reading " + Nombre_Fichero(ruta)).c_str();
        return false;
    }
    return true;
}

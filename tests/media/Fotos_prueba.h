#pragma once
// Photos the media tests make: a small JPEG picture from Qt, and an EXIF block laid
// out entry by entry in either byte order, so that a test can also damage it.

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace prueba {

// One directory entry with its value bytes in host order.
struct Entrada {
    uint16_t tag, tipo;
    uint32_t cuenta;
    std::vector<uint8_t> datos;
};

inline Entrada Ascii(uint16_t tag, const std::string& t)
{
    std::vector<uint8_t> d(t.begin(), t.end());
    d.push_back(0);
    return {tag, 2, uint32_t(d.size()), d};
}

inline Entrada Racionales(uint16_t tag, std::vector<std::pair<uint32_t, uint32_t>> v)
{
    std::vector<uint8_t> d(v.size() * 8);
    for (size_t i = 0; i < v.size(); i++) {
        std::memcpy(&d[8 * i], &v[i].first, 4);
        std::memcpy(&d[8 * i + 4], &v[i].second, 4);
    }
    return {tag, 5, uint32_t(v.size()), d};
}

inline Entrada Corto(uint16_t tag, uint16_t v)
{
    std::vector<uint8_t> d(2);
    std::memcpy(d.data(), &v, 2);
    return {tag, 3, 1, d};
}

// A TIFF block: main directory, Exif and GPS directories (pointers added when they
// have entries); values of SHORT, LONG and RATIONAL swapped for "MM".
class Bloque {
public:
    bool motorola = false;
    std::vector<Entrada> principal, exif, gps;

    std::vector<uint8_t> Tiff() const
    {
        std::vector<uint8_t> b;
        Pon(b, motorola ? "MM" : "II");
        Pon16(b, 42);
        Pon32(b, 8);
        std::vector<Entrada> p = principal;
        if (!exif.empty()) p.push_back({0x8769, 4, 1, std::vector<uint8_t>(4)});
        if (!gps.empty()) p.push_back({0x8825, 4, 1, std::vector<uint8_t>(4)});
        const size_t ptr_principal = Escribe_Ifd(b, p);
        if (!exif.empty()) Parchea(b, ptr_principal, p, 0x8769, uint32_t(b.size())), Escribe_Ifd(b, exif);
        if (!gps.empty()) Parchea(b, ptr_principal, p, 0x8825, uint32_t(b.size())), Escribe_Ifd(b, gps);
        return b;
    }

    // The APP1 payload: "Exif\0\0" and the TIFF block.
    std::vector<uint8_t> App1() const
    {
        std::vector<uint8_t> a = {'E', 'x', 'i', 'f', 0, 0};
        const auto t = Tiff();
        a.insert(a.end(), t.begin(), t.end());
        return a;
    }

    // Position of the first entry of the main directory inside App1().
    static constexpr size_t Primera_Entrada = 6 + 8 + 2;

private:
    static void Pon(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + std::strlen(t)); }
    void Pon16(std::vector<uint8_t>& b, uint16_t v) const
    {
        if (motorola) v = uint16_t(v << 8 | v >> 8);
        b.insert(b.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 2);
    }
    void Pon32(std::vector<uint8_t>& b, uint32_t v) const
    {
        if (motorola) v = __builtin_bswap32(v);
        b.insert(b.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4);
    }
    // The value bytes in the file's order.
    std::vector<uint8_t> Valor(const Entrada& e) const
    {
        std::vector<uint8_t> d = e.datos;
        const int ancho = e.tipo == 3 || e.tipo == 8 ? 2 : (e.tipo == 4 || e.tipo == 9 || e.tipo == 5 || e.tipo == 10) ? 4 : 1;
        if (motorola && ancho > 1)
            for (size_t i = 0; i + ancho <= d.size(); i += ancho)
                for (int k = 0; k < ancho / 2; k++) std::swap(d[i + k], d[i + ancho - 1 - k]);
        return d;
    }
    // Writes the directory and its data; the position of its entries is returned.
    size_t Escribe_Ifd(std::vector<uint8_t>& b, const std::vector<Entrada>& es) const
    {
        Pon16(b, uint16_t(es.size()));
        const size_t inicio = b.size();
        size_t datos = inicio + es.size() * 12 + 4;
        std::vector<uint8_t> zona;
        for (const Entrada& e : es) {
            Pon16(b, e.tag);
            Pon16(b, e.tipo);
            Pon32(b, e.cuenta);
            std::vector<uint8_t> v = Valor(e);
            if (v.size() <= 4) {
                v.resize(4, 0);
                b.insert(b.end(), v.begin(), v.end());
            } else {
                Pon32(b, uint32_t(datos + zona.size()));
                zona.insert(zona.end(), v.begin(), v.end());
                if (zona.size() & 1) zona.push_back(0);
            }
        }
        Pon32(b, 0);
        b.insert(b.end(), zona.begin(), zona.end());
        return inicio;
    }
    void Parchea(std::vector<uint8_t>& b, size_t inicio, const std::vector<Entrada>& es, uint16_t tag,
                 uint32_t valor) const
    {
        for (size_t i = 0; i < es.size(); i++)
            if (es[i].tag == tag) {
                std::vector<uint8_t> v;
                Pon32(v, valor);
                std::memcpy(&b[inicio + 12 * i + 8], v.data(), 4);
            }
    }
};

// A plain JPEG picture (with its JFIF segment) of that size.
inline std::vector<uint8_t> Jpeg(int ancho = 32, int alto = 24)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(qRgb(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The picture with an APP1 segment of that payload right after its JFIF segment;
// the length field counts the payload as given (a test may pass a wrong one).
inline std::vector<uint8_t> Con_App1(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& app1,
                                     int longitud = -1)
{
    size_t p = 2;
    if (jpeg[2] == 0xFF && jpeg[3] == 0xE0) p = 4 + (size_t(jpeg[4]) << 8 | jpeg[5]);
    const size_t n = longitud < 0 ? app1.size() + 2 : size_t(longitud);
    std::vector<uint8_t> r(jpeg.begin(), jpeg.begin() + long(p));
    r.insert(r.end(), {0xFF, 0xE1, uint8_t(n >> 8), uint8_t(n)});
    r.insert(r.end(), app1.begin(), app1.end());
    r.insert(r.end(), jpeg.begin() + long(p), jpeg.end());
    return r;
}

inline void Escribe(const std::string& fichero, const std::vector<uint8_t>& b)
{
    std::ofstream(fichero, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
}

// A photo whose GPS block places it at 45º15'N 5º52'12"E (WGS 84), without a date.
inline void Escribe_Foto_Gps(const std::string& fichero)
{
    Bloque b;
    b.gps = {Ascii(1, "N"), Racionales(2, {{45, 1}, {15, 1}, {0, 1}}), Ascii(3, "E"),
             Racionales(4, {{5, 1}, {52, 1}, {12, 1}})};
    Escribe(fichero, Con_App1(Jpeg(), b.App1()));
}

inline std::vector<uint8_t> Lee(const std::string& fichero)
{
    std::ifstream f(fichero, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace prueba

// The program's own reader of plain shapefiles. The files are checked whole before
// the first element goes out: a file this reader does not take calls nothing and
// goes to GDAL, so that no read is ever half ours and half GDAL's.

#include "maps/vector/Lector_shp.h"

#include "maps/vector/Parser_dbf.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

enum Tipo_Shape : int32_t {
    Nulo = 0,
    Punto = 1,
    Linea = 3,
    Poligono = 5,
    Multipunto = 8,
    PuntoZ = 11,
    LineaZ = 13,
    PoligonoZ = 15,
    MultipuntoZ = 18,
    PuntoM = 21,
    LineaM = 23,
    PoligonoM = 25,
    MultipuntoM = 28,
};

int32_t BE(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

int32_t LE(const uint8_t* p)
{
    return int32_t(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

double Doble(const uint8_t* p)
{
    double d;
    std::memcpy(&d, p, 8);
    return d;
}

// The 2-D kind of a kind this reader takes (points, lines, polygons, multipoints
// with or without Z or M), else -1.
int Base(int32_t tipo)
{
    switch (tipo) {
    case Punto: case PuntoZ: case PuntoM: return Punto;
    case Linea: case LineaZ: case LineaM: return Linea;
    case Poligono: case PoligonoZ: case PoligonoM: return Poligono;
    case Multipunto: case MultipuntoZ: case MultipuntoM: return Multipunto;
    default: return -1;
    }
}

bool Con_Z(int32_t tipo)
{
    return tipo == PuntoZ || tipo == LineaZ || tipo == PoligonoZ || tipo == MultipuntoZ;
}

bool Con_M(int32_t tipo)
{
    return tipo == PuntoM || tipo == LineaM || tipo == PoligonoM || tipo == MultipuntoM;
}

// One record as found in the file: where its content starts and its sizes.
struct Registro {
    const uint8_t* c = nullptr;
    int32_t tipo = Nulo;
    int32_t partes = 0, puntos = 0;
};

// Twice the signed area of ring [a, b) of the points at `xy` (x, y pairs).
double Area(const uint8_t* xy, int32_t a, int32_t b)
{
    double s = 0;
    for (int32_t i = a; i < b; i++) {
        const int32_t j = i + 1 < b ? i + 1 : a;
        s += Doble(xy + 16 * i) * Doble(xy + 16 * j + 8) - Doble(xy + 16 * j) * Doble(xy + 16 * i + 8);
    }
    return s;
}

// Whether the content of a record of the file's kind, `n` bytes, is one read here
// as GDAL reads it; its counts into `r`. Lines need parts of two points or more
// from point 0 up; polygons closed rings of four or more, and with several rings
// one outer ring (clockwise) first and holes (counter-clockwise) after it, the one
// layout GDAL keeps in file order. Z arrays are whole; M arrays whole or absent.
bool Registro_Valido(const uint8_t* c, int32_t n, int32_t tipo_fichero, Registro& r)
{
    if (n < 4) return false;
    r.c = c;
    r.tipo = LE(c);
    if (r.tipo == Nulo) return n == 4;
    if (r.tipo != tipo_fichero) return false;
    const bool z = Con_Z(r.tipo), m = Con_M(r.tipo);
    switch (Base(r.tipo)) {
    case Punto:
        r.partes = 1;
        r.puntos = 1;
        // A point's M, as its Z, may be left out.
        return z ? n == 28 || n == 36 : n == (m ? 28 : 20);
    case Multipunto: {
        if (n < 40) return false;
        r.puntos = LE(c + 36);
        if (r.puntos < 1 || r.puntos > (n - 40) / 16) return false;
        r.partes = r.puntos;
        const int64_t xy = 40 + 16 * int64_t(r.puntos), extra = 16 + 8 * int64_t(r.puntos);
        return z ? n == xy + extra || n == xy + 2 * extra : m ? n == xy || n == xy + extra : n == xy;
    }
    default: break;
    }
    if (n < 44) return false;
    r.partes = LE(c + 36);
    r.puntos = LE(c + 40);
    if (r.partes < 1 || r.puntos < 1 || r.partes > (n - 44) / 4 || r.puntos > (n - 44) / 16) return false;
    const int64_t xy = 44 + 4 * int64_t(r.partes) + 16 * int64_t(r.puntos), extra = 16 + 8 * int64_t(r.puntos);
    if (!(z ? n == xy + extra || n == xy + 2 * extra : m ? n == xy || n == xy + extra : n == xy)) return false;
    const bool poligono = Base(r.tipo) == Poligono;
    const uint8_t* puntos = c + 44 + 4 * r.partes;
    for (int32_t k = 0; k < r.partes; k++) {
        const int32_t a = LE(c + 44 + 4 * k), b = k + 1 < r.partes ? LE(c + 48 + 4 * k) : r.puntos;
        // In 64 bits: a damaged start far below the one before must not wrap round.
        if ((k == 0 && a != 0) || b > r.puntos || int64_t(b) - a < (poligono ? 4 : 2)) return false;
        if (!poligono) continue;
        if (std::memcmp(puntos + 16 * a, puntos + 16 * (b - 1), 16) != 0) return false;
        if (r.partes == 1) continue;
        const double s = Area(puntos, a, b);
        if (k == 0 ? !(s < 0) : !(s > 0)) return false;
    }
    return true;
}

// The record's geometry into the element, as GDAL's geometry of it comes out of
// gdal::Lee_Vectorial: parts for the lines of a multi-line, the rings of a polygon
// and the points of a multipoint; none for a single one.
void Carga(const Registro& r, gdal::Elemento_Vector& e)
{
    e.puntos.clear();
    e.partes.clear();
    e.clase = gdal::Elemento_Vector::Linea;
    if (r.tipo == Nulo) return;
    const int base = Base(r.tipo);
    const uint8_t* c = r.c;
    const uint8_t* xy = base == Punto ? c + 4 : base == Multipunto ? c + 40 : c + 44 + 4 * r.partes;
    // The Z array follows the points and its range.
    const uint8_t* z = !Con_Z(r.tipo) ? nullptr : base == Punto ? c + 20 : xy + 16 * r.puntos + 16;
    e.puntos.resize(size_t(r.puntos));
    for (int32_t i = 0; i < r.puntos; i++) {
        gdal::Punto_Vector& p = e.puntos[size_t(i)];
        p.x = Doble(xy + 16 * i);
        p.y = Doble(xy + 16 * i + 8);
        p.z = z ? Doble(z + 8 * i) : 0;
    }
    switch (base) {
    case Punto: e.clase = gdal::Elemento_Vector::Punto; return;
    case Multipunto:
        e.clase = gdal::Elemento_Vector::Punto;
        if (r.puntos > 1) e.partes.assign(size_t(r.puntos), 1);
        return;
    case Poligono: e.clase = gdal::Elemento_Vector::Poligono; break;
    default: break;
    }
    if (r.partes == 1) return;
    e.partes.resize(size_t(r.partes));
    for (int32_t k = 0; k < r.partes; k++)
        e.partes[size_t(k)] = (k + 1 < r.partes ? LE(c + 48 + 4 * k) : r.puntos) - LE(c + 44 + 4 * k);
}

// A dBase III table of `registros` records with none deleted and no field that
// gdal::Lee_Vectorial takes for the layer or the text.
bool Tabla_Valida(const uint8_t* d, size_t n, int32_t registros)
{
    if (n < TParserDBF::Tam_Cabecera_Fija + 1 || d[0] != TParserDBF::Version) return false;
    const int32_t cuenta = LE(d + TParserDBF::Posicion_Cuenta);
    const size_t cabecera = size_t(d[8] | d[9] << 8), longitud = size_t(d[10] | d[11] << 8);
    if (cuenta != registros || longitud < 1 || cabecera > n || size_t(cuenta) > (n - cabecera) / longitud)
        return false;
    size_t p = TParserDBF::Tam_Cabecera_Fija, suma = 1;
    for (;; p += TCampoDBF::Tam_Descriptor) {
        if (p >= cabecera) return false;
        if (d[p] == 0x0D) break;
        if (p + TCampoDBF::Tam_Descriptor > cabecera) return false;
        TCampoDBF campo;
        campo.Lee_Descriptor(d + p);
        for (const char* nombre : {"Layer", "Level", "Text"})
            if (strcasecmp(campo.nombre.c_str(), nombre) == 0) return false;
        suma += campo.longitud;
    }
    if (suma != longitud) return false;
    for (int32_t i = 0; i < cuenta; i++)
        if (d[cabecera + size_t(i) * longitud] != ' ') return false;
    return true;
}

// The whole file, or nothing when it cannot be read.
std::unique_ptr<uint8_t[]> Lee_Fichero(const std::string& nombre, size_t& tam)
{
    struct stat st;
    if (::stat(nombre.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(nombre.c_str(), "rb"), std::fclose);
    if (!f) return nullptr;
    tam = size_t(st.st_size);
    std::unique_ptr<uint8_t[]> datos(new uint8_t[tam ? tam : 1]);
    if (std::fread(datos.get(), 1, tam, f.get()) != tam) return nullptr;
    return datos;
}

// The file beside the ".shp" with extension `ext` (lower case first, as GDAL looks).
std::unique_ptr<uint8_t[]> Al_Lado(const std::string& base, const char* ext, size_t& tam)
{
    std::string minusculas = base + ext, mayusculas = minusculas;
    for (size_t i = base.size(); i < mayusculas.size(); i++) mayusculas[i] = char(std::toupper(mayusculas[i]));
    if (auto d = Lee_Fichero(minusculas, tam)) return d;
    return Lee_Fichero(mayusculas, tam);
}

} // namespace

bool Lee_Shp_Memoria(const TFicherosShp& f, const char* capa, const gdal::Lector_Vector& lector)
{
    if (f.tam_shp < 100 || f.tam_shx < 100 || !f.dbf) return false;
    if (BE(f.shp) != 9994 || LE(f.shp + 28) != 1000 || int64_t(BE(f.shp + 24)) * 2 != int64_t(f.tam_shp))
        return false;
    const int32_t tipo_fichero = LE(f.shp + 32);
    // The index has the main file's header with its own length, and 8 bytes a record.
    if (BE(f.shx) != 9994 || LE(f.shx + 28) != 1000 || LE(f.shx + 32) != tipo_fichero ||
        int64_t(BE(f.shx + 24)) * 2 != int64_t(f.tam_shx) || (f.tam_shx - 100) % 8 != 0 || Base(tipo_fichero) < 0)
        return false;
    const size_t n = (f.tam_shx - 100) / 8;
    if (n > size_t(INT32_MAX) || !Tabla_Valida(f.dbf, f.tam_dbf, int32_t(n))) return false;
    // Records follow each other from the header on, each numbered from 1 and of
    // the size its index entry gives.
    std::vector<Registro> registros(n);
    size_t siguiente = 100;
    for (size_t i = 0; i < n; i++) {
        const int64_t offset = int64_t(BE(f.shx + 100 + 8 * i)) * 2, longitud = int64_t(BE(f.shx + 104 + 8 * i)) * 2;
        if (offset != int64_t(siguiente) || longitud < 4 || offset + 8 + longitud > int64_t(f.tam_shp)) return false;
        const uint8_t* cabecera = f.shp + offset;
        if (BE(cabecera) != int32_t(i + 1) || int64_t(BE(cabecera + 4)) * 2 != longitud) return false;
        if (!Registro_Valido(cabecera + 8, int32_t(longitud), tipo_fichero, registros[i])) return false;
        siguiente = size_t(offset + 8 + longitud);
    }
    if (siguiente != f.tam_shp) return false;
    gdal::Elemento_Vector e;
    e.capa = capa;
    for (size_t i = 0; i < n; i++) {
        Carga(registros[i], e);
        e.registro = int64_t(i);
        if (!lector(e)) break;
    }
    return true;
}

bool Lee_Shp(const char* fichero, const gdal::Lector_Vector& lector)
{
    const std::string nombre = fichero;
    const size_t barra = nombre.rfind('/'), punto = nombre.rfind('.');
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra) ||
        strcasecmp(nombre.c_str() + punto, ".shp") != 0)
        return false;
    TFicherosShp f;
    const auto shp = Lee_Fichero(nombre, f.tam_shp);
    const std::string base = nombre.substr(0, punto);
    const auto shx = Al_Lado(base, ".shx", f.tam_shx);
    const auto dbf = Al_Lado(base, ".dbf", f.tam_dbf);
    if (!shp || !shx || !dbf) return false;
    f.shp = shp.get();
    f.shx = shx.get();
    f.dbf = dbf.get();
    // The layer is named as GDAL names it: the file's name without its extension.
    const size_t inicio = barra == std::string::npos ? 0 : barra + 1;
    const std::string capa = nombre.substr(inicio, punto - inicio);
    return Lee_Shp_Memoria(f, capa.c_str(), lector);
}

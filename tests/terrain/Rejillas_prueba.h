#pragma once
// Small elevation grids of the terrain tests: in memory on the UTM 31 N plane, and
// header grids written into a temporary folder.

#include "base/Carpeta_fichero_ulx.h"
#include "coords/Datums.h"
#include "terrain/Dem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A 16-bit little-endian grid of the values, row 0 first (northern), spacing 10 m,
// upper-left node (500000, 4000000) on UTM 31 N.
inline void Rejilla_UTM(Tdem& d, int columnas, const std::vector<double>& valores, double dy = 10)
{
    TProyeccion p;
    ASSERT_TRUE(p.Set_Nombre("NUTM31"));
    const int filas = int(valores.size()) / columnas;
    const double y1 = 4000000, y0 = y1 - filas * dy;
    d.Crea_Grid(p, 500000, y0, 500000 + columnas * 10, y1, 10, dy);
    d.datum = Lista_Datums().Busca_Datum("WGS 84");
    ASSERT_TRUE(d.Datos());
    for (int i = 0; i < int(valores.size()); i++) d.Pon_Altura_Nodo(i % columnas, i / columnas, valores[size_t(i)]);
}

// The bytes of big- or little-endian 16-bit samples.
inline std::string Muestras16(std::initializer_list<int> v, bool little)
{
    std::string s;
    for (int x : v) {
        const uint16_t u = uint16_t(int16_t(x));
        s += char(little ? u & 0xFF : u >> 8);
        s += char(little ? u >> 8 : u & 0xFF);
    }
    return s;
}

constexpr const char* Prj_UTM31 = "Projection    UTM\r\nZone          31\r\nDatum         WGS 84\r\n";

// A header grid x.hdr with its samples x.bil and x.prj; returns the header's path.
inline std::string Escribe_Hdr(const Carpeta_Temporal& dir, const std::string& cabecera, const std::string& muestras,
                               const std::string& base = "x")
{
    dir.Crea(base + ".bil", muestras);
    dir.Crea(base + ".prj", Prj_UTM31);
    return dir.Crea(base + ".hdr", cabecera);
}

inline std::string Cabecera(int filas, int columnas, const char* orden = "I", int bits = 16)
{
    return "BYTEORDER " + std::string(orden) + "\nNROWS " + std::to_string(filas) + "\nNCOLS " +
           std::to_string(columnas) + "\nNBITS " + std::to_string(bits) +
           "\nULXMAP 500000\nULYMAP 4000000\nXDIM 10\nYDIM 10\nNODATA -9999\n";
}

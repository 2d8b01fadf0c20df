#pragma once
// Small fast vector map files for the tests: a header of the chosen version over
// 2..3 degrees east, 41..42 north in latitude and longitude on WGS 84, a layer tree
// of layers 1 and 11500 (Capas_Mapa_Prueba), and levels whose cells are filled by a callback and
// written by the cell codec. Fields can be damaged after writing by their offsets.

#include "base/Fichero_ulx.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One element of a test cell, its points in map units.
struct TElementoMapa {
    std::vector<std::pair<double, double>> puntos;
    int capa = 1;
    const char* nombre = "";
    uint32_t id = Id_Elemento_Ninguno;
};

// The layer tree every test map carries: layer 1 (roads) and layer 11500 (places).
inline TCapasPolilineasMain& Capas_Mapa_Prueba()
{
    static TCapasPolilineasMain capas(nullptr);
    if (capas.Num() == 0) {
        capas.Anyade_Capa_Id(1).clase_routing = 1;
        capas.Anyade_Capa_Id(11500);
    }
    return capas;
}

inline void Llena_Celda_Mapa(TDibVect& d, const std::vector<TElementoMapa>& elementos, const TRectDouble& rect)
{
    d.Borra();
    d.rectangulo = rect;
    int total = 0;
    for (const TElementoMapa& e : elementos) total += int(e.puntos.size());
    TPuntoFloat* f = d.Crea_Flotantes(total);
    int k = 0;
    for (const TElementoMapa& e : elementos) {
        TPolilineaFast& p = d.polilineas.Nuevo();
        p.Inicializa();
        p.id_capa = uint16_t(e.capa);
        p.tipo = e.puntos.size() == 1 ? Tipo_Fast_Punto : Tipo_Fast_Linea;
        p.nombre = e.nombre;
        p.id_elemento = e.id;
        p.num_puntos = uint16_t(e.puntos.size());
        p.primer_punto = k;
        for (const auto& [x, y] : e.puntos) f[k++] = {float(x), float(y)};
    }
}

struct TNivelPrueba {
    int columnas = 1, filas = 1;
    double umbral = 0;
};

struct TMapaPrueba {
    int version = 22;
    std::string datum = "WGS 84";
    std::string proyeccion = "Latitude/Longitude";
    std::string archivo = "teleatlas";
    std::string bytes_archivo; // embedded symbols archive (version 20 on)
    double x0 = 2, y0 = 41, x1 = 3, y1 = 42;
    std::vector<TNivelPrueba> niveles{TNivelPrueba{}};
    // Offsets written as 0 leave gaps in the level list.
    std::vector<bool> ausentes;
    // The elements of cell (level, column, row); none: an empty cell.
    std::function<std::vector<TElementoMapa>(int, int, int)> celda;

    // Offsets of what the tests damage, filled by Escribe.
    int64_t pos_red = 0;
    int64_t pos_niveles = 0;
    std::vector<int64_t> pos_cabecera_nivel;
    std::vector<int64_t> pos_celdas_nivel;

    int Version_Celda() const
    {
        return version <= 12 ? 0 : version <= 14 ? 9 : version <= 19 ? 10 : version <= 21 ? 11 : 12;
    }

    TRectDouble Rect_Celda(const TNivelPrueba& n, int c, int r) const
    {
        const double w = (x1 - x0) / n.columnas, h = (y1 - y0) / n.filas;
        return TRectDouble(x0 + c * w, x0 + (c + 1) * w, y0 + (r + 1) * h, y0 + r * h);
    }

    std::string Escribe()
    {
        TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        f << int32_t(version) << datum.c_str() << double(x0) << double(y0) << 0.0 << double(x1) << double(y1) << 0.0
          << proyeccion.c_str() << double(x0) << double(y0) << double(x1) << double(y1);
        if (version >= 11) f << 0.0;
        if (version >= 14) f << int32_t(0);
        if (version >= 19) f << int32_t(0) << archivo.c_str();
        if (version >= 20) {
            f << int32_t(bytes_archivo.size());
            f.Escribe(bytes_archivo.data(), int64_t(bytes_archivo.size()));
        }
        if (version >= 6) {
            Capas_Mapa_Prueba().Escribe_Binario(f, 0);
            pos_red = f.Retorna_Posicion();
            f << uint8_t(0);
        }
        if (version >= 7) f << int32_t(Celda_Comprimida);
        if (version >= 9) f << int32_t(0) << "";
        if (version >= 10) f << uint8_t(0);
        if (version >= 15) f << int32_t(2026) << int32_t(12) << int32_t(30) << 0.0 << "note";
        pos_niveles = f.Retorna_Posicion();
        f << int32_t(niveles.size());
        const int64_t tabla_niveles = f.Retorna_Posicion();
        for (size_t i = 0; i < niveles.size(); i++) f << int64_t(0);
        for (size_t i = 0; i < niveles.size(); i++) {
            const TNivelPrueba& n = niveles[i];
            const int64_t cabecera = f.Retorna_Posicion();
            pos_cabecera_nivel.push_back(cabecera);
            f.Seek(tabla_niveles + int64_t(i) * 8);
            f << int64_t(i < ausentes.size() && ausentes[i] ? 0 : cabecera);
            f.Seek(cabecera);
            f << int32_t(n.columnas) << int32_t(n.filas) << n.umbral;
            if (version >= 20) f << int8_t(12);
            const int64_t tabla = f.Retorna_Posicion();
            pos_celdas_nivel.push_back(tabla);
            for (int k = 0; k < n.columnas * n.filas; k++) f << int64_t(0);
            for (int r = 0; r < n.filas; r++)
                for (int c = 0; c < n.columnas; c++) {
                    const int64_t bloque = f.Longitud64();
                    f.Seek(tabla + int64_t(r * n.columnas + c) * 8);
                    f << bloque;
                    f.Seek(bloque);
                    TDibVect d;
                    Llena_Celda_Mapa(d, celda ? celda(int(i), c, r) : std::vector<TElementoMapa>{},
                                     Rect_Celda(n, c, r));
                    DString error;
                    // The codec writes formats 10 to 12: maps with cells are of version 15 on.
                    d.Escribe(f, Celda_Comprimida, &Capas_Mapa_Prueba(), int16_t(Version_Celda()), 12, error);
                }
            f.Seek(f.Longitud64());
        }
        int32_t n = 0;
        std::unique_ptr<char[]> p(f.Extrae_Datos(n));
        return std::string(p.get(), size_t(n));
    }
};

template <class T> void Pon_Campo(std::string& datos, int64_t pos, T v)
{
    std::memcpy(&datos[size_t(pos)], &v, sizeof v);
}

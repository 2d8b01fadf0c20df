#pragma once
// Small cells for the tests of the cell codec and drawing: elements added with
// their points in map units, blocks written to and read from memory.

#include "base/Fichero_ulx.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Tdibvect.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TElementoPrueba {
    std::vector<std::pair<double, double>> puntos;
    int capa = 1;
    uint8_t tipo = Tipo_Fast_Linea;
    const char* nombre = "";
    uint32_t id = Id_Elemento_Ninguno;
    bool sentido_unico = false;
    uint8_t velocidad = 0, carriles = 0;
};

// Fills the cell (rectangle 0..1000 in both axes unless given) with the elements.
inline void Llena_Celda(TDibVect& d, const std::vector<TElementoPrueba>& elementos,
                        TRectDouble rect = TRectDouble(0, 1000, 1000, 0))
{
    d.Borra();
    d.rectangulo = rect;
    int total = 0;
    for (const TElementoPrueba& e : elementos) total += int(e.puntos.size());
    TPuntoFloat* f = d.Crea_Flotantes(total);
    int k = 0;
    for (const TElementoPrueba& e : elementos) {
        TPolilineaFast& p = d.polilineas.Nuevo();
        p.Inicializa();
        p.id_capa = uint16_t(e.capa);
        p.tipo = e.tipo;
        p.nombre = e.nombre;
        p.id_elemento = e.id;
        p.sentido_unico = e.sentido_unico;
        p.clase_velocidad = e.velocidad;
        p.carriles = e.carriles;
        p.num_puntos = uint16_t(e.puntos.size());
        p.primer_punto = k;
        for (const auto& [x, y] : e.puntos) f[k++] = {float(x), float(y)};
    }
}

// A layer tree with layer 1 (plain) and layer 5 (a road layer).
inline TCapasPolilineasMain& Capas_Prueba()
{
    static TCapasPolilineasMain capas(nullptr);
    if (capas.Num() == 0) {
        capas.Anyade_Capa_Id(1);
        capas.Anyade_Capa_Id(5).clase_routing = 1;
    }
    return capas;
}

inline bool Escribe_Celda(TDibVect& d, std::string& bloque, int modo, int version, int bits, DString& error)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    const bool ok = d.Escribe(f, modo, &Capas_Prueba(), int16_t(version), bits, error);
    int32_t n = 0;
    std::unique_ptr<char[]> p(f.Extrae_Datos(n));
    bloque.assign(p.get(), n);
    return ok;
}

inline bool Lee_Celda(TDibVect& d, const std::string& bloque, int modo, int version, int bits)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bloque.data(), int32_t(bloque.size()));
    return d.Lee(f, modo, &Capas_Prueba(), int16_t(version), bits);
}

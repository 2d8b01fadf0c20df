#pragma once
// TRedesMapaMPV: the road networks of an editable vector map, read whole from its
// file and written back. Without the routing library they stay empty: the section
// they write holds no network, and a section that holds one is refused.

#include "maps/vector/Seccion_redes.h"

#include <cstdint>
#include <memory>

class TFicheroULX;
class TMapaVectorial;
class DString;

class TRedesMapaMPV {
public:
    static constexpr uint32_t Marca = 0xFF894512u;

    explicit TRedesMapaMPV(TMapaVectorial* mapa) : mapa(mapa), redes(Crea_Redes()) {}
    bool Lee(TFicheroULX& f, int flag, int datum, DString& error);
    void Graba(TFicheroULX& f, int flag) const;
    bool Tiene_Red() const { return redes && redes->Tiene_Red(); }
    int64_t Memoria_Usada(bool) const { return redes ? redes->Memoria() : 0; }
    void Cambia_Datum(int origen, int destino)
    {
        if (redes) redes->Cambia_Datum(origen, destino);
    }
    void Vacia() { redes = Crea_Redes(); }

    TMapaVectorial* mapa; // not owned
    std::unique_ptr<TSeccionRedes> redes;
};

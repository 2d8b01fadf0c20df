#pragma once
// TRedesMapaMPV: the road networks of an editable vector map, whose links are the
// map's polylines; TRedMapaMPV one of them. Until road routing reads and builds
// them they stay empty: the section they write holds no network, and a section
// that holds one is refused.

#include <cstdint>

class TFicheroULX;
class TMapaVectorial;
class DString;

class TRedMapaMPV {
public:
    TRedMapaMPV(TMapaVectorial* mapa, int flag) : mapa(mapa), flag(flag) {}
    bool Tiene_Datos() const { return false; }
    void Vacia() {}

    TMapaVectorial* mapa; // not owned
    int32_t flag;
};

class TRedesMapaMPV {
public:
    static constexpr uint32_t Marca = 0xFF894512u;

    explicit TRedesMapaMPV(TMapaVectorial* mapa) : principal(mapa, 1), secundaria(mapa, 0) {}
    bool Lee(TFicheroULX& f, int flag, int datum, DString& error);
    void Graba(TFicheroULX& f, int flag) const;
    bool Tiene_Red() const { return principal.Tiene_Datos(); }
    int64_t Memoria_Usada(bool) const { return 0; }
    void Cambia_Datum(int, int) {}
    void Vacia()
    {
        principal.Vacia();
        secundaria.Vacia();
    }

    TRedMapaMPV principal;
    TRedMapaMPV secundaria;
};

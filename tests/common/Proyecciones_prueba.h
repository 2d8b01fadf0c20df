#pragma once
// Projections the tests and benchmarks share, made once: longitude/latitude on
// WGS 84 (the datum catalogue read when needed) and UTM zone 31 north.
#include "base/Dstring.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"

inline TProyeccion& Grados()
{
    static TProyeccion g;
    static const bool hecho = [] {
        DString error;
        if (Lista_Datums().Num_Datums() == 0) Lista_Datums().Lee(error);
        Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
        return g.Set_Tipo(1);
    }();
    (void)hecho;
    return g;
}

inline const TProyeccion& UTM31()
{
    static const TProyeccion* p = [] {
        auto* q = new TProyeccion;
        q->Set_Nombre("NUTM31");
        return q;
    }();
    return *p;
}

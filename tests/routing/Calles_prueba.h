#pragma once
// Small road networks for the routing tests: polylines on layers of given routing
// classes, built into a network by the vector-layer builder.

#include "coords/Datums.h"
#include "maps/vector/Polilineas.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

struct TCallesPrueba {
    TCjtoPolilineasCoords cjto;
    // Layer ids with their routing class, all at 13.9 m/s.
    explicit TCallesPrueba(std::initializer_list<std::pair<int, int>> capas)
    {
        for (const auto& [id, clase] : capas) {
            TCapaPolilineas& c = cjto.capas.Anyade_Capa_Id(id);
            c.clase_routing = int8_t(clase);
            c.velocidad = 13.9f;
        }
    }
    void Linea(std::initializer_list<std::pair<double, double>> puntos, int capa = 1, bool unico = false)
    {
        auto* p = new TPolilineaCoords;
        for (const auto& [lon, lat] : puntos) p->puntos.Nuevo() = TPuntoCoord(float(lon), float(lat));
        p->id_capa = capa;
        p->sentido_unico = unico;
        p->Calcula_Extremos();
        cjto.Anyade_Polilinea(p);
    }
    void Crea(TRedMapa& red)
    {
        cjto.Asigna_Capas();
        TRedCreator c;
        DString error;
        ASSERT_TRUE(c.Crea({&cjto}, red, nullptr, error, -1, 1.0, true, Lista_Datums().Indice_Actual()))
            << error.c_str();
    }
};

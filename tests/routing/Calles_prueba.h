#pragma once
// Small road networks for the routing tests: polylines on layers of given routing
// classes, built into a network by the vector-layer builder; the route a search
// finds over a network with its waypoints' manoeuvre codes.

#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "maps/vector/Polilineas.h"
#include "routing/Camino_corto.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct TCallesPrueba {
    TCjtoPolilineasCoords cjto;
    // Layer ids with their routing class, all at the same speed (m/s).
    explicit TCallesPrueba(std::initializer_list<std::pair<int, int>> capas, float velocidad = 13.9f)
    {
        for (const auto& [id, clase] : capas) {
            TCapaPolilineas& c = cjto.capas.Anyade_Capa_Id(id);
            c.clase_routing = int8_t(clase);
            c.velocidad = velocidad;
        }
    }
    TPolilineaCoords& Linea(std::initializer_list<std::pair<double, double>> puntos, int capa = 1, bool unico = false)
    {
        auto* p = new TPolilineaCoords;
        for (const auto& [lon, lat] : puntos) p->puntos.Nuevo() = TPuntoCoord(float(lon), float(lat));
        p->id_capa = capa;
        p->sentido_unico = unico;
        p->Calcula_Extremos();
        cjto.Anyade_Polilinea(p);
        return *p;
    }
    // The network of the lines: false with the builder's error.
    bool Crea(TRedMapa& red, DString& error, double metros = 1.0, bool cortes = true, int limite = 0, int datum = 0)
    {
        cjto.Asigna_Capas();
        TRedCreator c;
        c.limite_celda = limite;
        return c.Crea({&cjto}, red, nullptr, error, -1, metros, cortes, datum);
    }
    // The same, on the current datum, which must succeed.
    void Crea(TRedMapa& red)
    {
        DString error;
        ASSERT_TRUE(Crea(red, error, 1.0, true, 0, Lista_Datums().Indice_Actual())) << error.c_str();
    }
};

// The route found between two points with its manoeuvres computed `anticipacion`
// waypoints ahead.
struct TRutaHallada {
    TRuta ruta{nullptr};
    TDadesCamiCurt datos;
    TRutaHallada(TRedMapa& red, TPuntoCoord a, TPuntoCoord b, int anticipacion = 20)
    {
        datos.inicio = datos.inicio_trabajo = a;
        datos.fin = datos.fin_trabajo = b;
        datos.ruta = &ruta;
        datos.opciones.algoritmo = 0;
        datos.anticipacion = anticipacion;
        EXPECT_TRUE(red.Calcula_Camino(datos, 1e-4, nullptr, 0)) << datos.error.c_str();
    }
    // "NAME:CODE" per waypoint.
    std::vector<std::string> Balizas()
    {
        std::vector<std::string> v;
        for (int i = 0; i < ruta.Num_Balizas(); i++) {
            const TBaliza& b = ruta.Retorna_Baliza(i);
            v.push_back(b.nombre.Std() + ":" + std::to_string(b.icono_garmin));
        }
        return v;
    }
};

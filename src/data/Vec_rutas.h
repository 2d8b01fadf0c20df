#pragma once
// TVecRutas: the document's set of routes, a node of the data tree that owns its
// routes, takes routes and waypoints dropped on it and the further routes of files
// holding several, and knows the navigation routes that on-road navigation makes.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

class TRuta;

class TVecRutas : public TElementoGPS {
public:
    TVecRutas();
    ~TVecRutas() override;

    void Vacia() override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    int Tipo_Hijos() override;
    int Comandas_Extra() override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // Inserts the route at the index (-1: at the end), then its sub-routes after
    // the last route; answers the route's index.
    int Anyadir_Ruta(TRuta* ruta, int indice);
    // The first route with a road route attached; null when none.
    TRuta* Ruta_Navegacion() const;
    // Deletes every route with a road route or named as the navigation route.
    void Borra_Rutas_Navegacion();

    int Num() const { return rutas.Num(); }
    int Primero() const { return rutas.Primero(); }
    bool Existe(int i) const { return rutas.Existe(i); }
    TRuta& Ruta(int i) const { return rutas.Elem(i); }

    VectorP<TRuta> rutas{10, 10, true};
    // The file name of the route on-road navigation computes and follows.
    DString nombre_navegacion{"NavigationRoute.rte"};
};

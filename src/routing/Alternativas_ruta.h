#pragma once
// The roads that leave the network node (or road place) a clicked point snapped to,
// offered while a route or track is drawn along the roads: TAlternativaRuta is one
// road with its arrow on the map, TAlternativasRuta the viewer's set of them.

#include "app/view/Servicio_rutas_carretera.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Polilinea_coords.h"

#include <cstdint>

class IDCcoord;

class TAlternativaRuta {
public:
    // Draws the road and its arrow; nothing under 2 geometry points.
    void Pinta(IDCcoord& dc, bool seleccionada);
    // Screen start and end of the arrow: 40 px toward the first point at least 100 m
    // and 100 px along the road (or the last); false under 2 geometry points.
    bool Puntos_Flecha(IDCcoord& dc, TPointIG& inicio, TPointIG& fin);

    DString nombre;
    TPolilineaCoords geometria;
    TPuntoCoord fin;
    DString etiqueta = "!!!";
    int32_t nodo_destino = -1;
    // Marked as the continuation (turn entry 2) or a fork branch (1) of the arrival road.
    uint8_t continuacion = 0;
    uint8_t bifurcacion = 0;
    float velocidad = 0;
};

class TAlternativasRuta : public TInterfazAlternativasRuta {
public:
    void Vacia() override;
    bool Es_Vacia() override { return alternativas.Num() == 0; }
    int Num() override { return alternativas.Num(); }
    // The container error for a bad index.
    TAlternativaRuta& Alternativa(int i) { return alternativas.Elem(i); }
    bool Existe(int i) const { return alternativas.Existe(i); }
    // Appends (index -1) or inserts the alternative, which the set takes.
    void Anyade(TAlternativaRuta* a, int indice = -1);
    void Pinta(IDC_ZarvoGPS& dc) override;
    int Busca_Punto(IDC_ZarvoGPS& dc, const TPointIG& punto) override;
    // Selects the alternative clicked on; true when the selection changed.
    bool Selecciona_Punto(IDC_ZarvoGPS& dc, const TPointIG& punto) override;
    int Num_Enlaces() override { return num_enlaces; }
    bool Origen(TPuntoCoord& p) override;
    bool Extremo(int i, TPuntoCoord& fin, int32_t& nodo) override;
    void Cambia_Datum(int origen, int destino);

    DString Texto(int i) override;
    int Seleccionada() override { return seleccionada; }
    void Selecciona(int i) override { seleccionada = i; }
    bool Alternativa(int i, TPuntoCoord& posicion, DString& nombre, TPolilineaCoords*& carretera) override;

    VectorP<TAlternativaRuta> alternativas{10, 10};
    // The node the roads leave from; also the arrival reference of the next refresh.
    TPuntoCoord posicion;
    int32_t seleccionada = -1;
    int32_t num_enlaces = 0;
};

// The routing library's alternatives for the viewer.
void Instala_Alternativas_Ruta();

#pragma once
// TLineaMedicionDistancia: the distance-measuring line of the map. The first click
// sets its start, the pointer drags a rubber band with the live distance, the
// second click ends it with arrows, a dot at each end and a label with the distance
// and the azimuth. Its ends (sub-index 1, 2) and its label (3) can be dragged.

#include "base/Dstring.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"
#include "drawing/Grabador.h"
#include "drawing/Rect4_ig.h"

class IDC;
class IDCcoord;

// The distance (great circle on the 6371000 m sphere) and the azimuth lines from a
// to b, appended to texto.
// The box of a text of several lines: its widest line by the sum of their heights.
TSizeIG Tamano_Texto_Lineas(IDC& dc, const char* texto);

void Texto_Distancia_Rumbo(const TPuntoCoord& a, const TPuntoCoord& b, DString& texto);

class TLineaMedicionDistancia : public TElementoGPS {
public:
    // States.
    static constexpr int Borrada = -1, Armada = 0, Midiendo = 1, Acabada = 2;
    // Below this span along both axes (pixels) the label is not drawn.
    static constexpr int Minimo_Etiqueta = 100;

    TLineaMedicionDistancia();

    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    int Modos_Arrastre(int modo) override;
    void Mueve_a(const TPuntoCoord& posicion, int sub) override;
    void Pinta_Arrastre(IDC& dc, const TPointIG& punto, int sub) override;

    void Inicia(IDCcoord& dc, const TPuntoCoord& c);
    void Termina(IDCcoord& dc, const TPuntoCoord& c, DString& texto);
    // The rubber band to the pointer while measuring; false otherwise.
    bool Arrastra_Goma(IDCcoord& dc, const TPointIG& punto);
    bool Handle_En_Punto(IDCcoord& dc, const TPointIG& punto, int64_t& subindice);
    // The result text; with coordinates the two ends come first.
    void Texto(DString& texto, bool con_coordenadas);
    void Borra() { Estado = Borrada; }
    void Arma() { Estado = Armada; }

    TPuntoCoord Inicio;
    TPuntoCoord Fin;
    int32_t Estado = Borrada;
    TPuntoCoord Posicion_Etiqueta;
    int32_t Medio_Ancho_Etiqueta = 0, Medio_Alto_Etiqueta = 0;
    bool Etiqueta_Visible = false;
    TGrabador Grabador;

private:
    void Pinta_Punto(IDC& dc, const TPointIG& p);
    void Caja_Etiqueta(IDC& dc, const TPointIG& p, const DString& texto, TRect& caja);
    void Pinta_Etiqueta(IDC& dc, const TPointIG& p, const DString& texto);
    void Pinta_Etiqueta_Guia(IDCcoord& dc, const TPointIG& a, const TPointIG& b, bool acabada);
};

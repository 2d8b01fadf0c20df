#pragma once
// TCjtoPolilineasCoords: the polylines of a vector map, a zone or a drawing in their
// drawing order, with the main layer tree their layer ids refer to and the tree of
// category layers. TLabelCoord: a text label at a position, kept in a set as a
// point polyline named by its text.

#include "base/Vectores_dg.h"
#include "coords/Rect_coordf.h"
#include "data/Polilinea_coords.h"
#include "maps/vector/Capas.h"

class IDCcoord;

class TLabelCoord {
public:
    // Reads the position in the given form, then the text.
    bool Lee(TFicheroULX& f, bool grados);

    TPuntoCoord posicion;
    vector3D posicion_proyectada{0, 0, 0};
    DString texto;
    int32_t id_capa = 0;
};

class TCjtoPolilineasCoords : public TElementoGPS {
public:
    explicit TCjtoPolilineasCoords(TElementoGPS* padre = nullptr);
    ~TCjtoPolilineasCoords() override;

    // Appends the polyline (owned) and becomes its parent; returns its index.
    int Anyade_Polilinea(TPolilineaCoords* polilinea);
    // A point polyline at the label's position, named by its text.
    int Anyade_Etiqueta(const TLabelCoord& etiqueta);
    void Borra_Polilinea(int indice);
    int Indice_Polilinea(const TPolilineaCoords* polilinea) const { return polilineas.Indice(polilinea); }
    int Num_Polilineas() const { return polilineas.Num(); }
    int Primero() const { return 0; }
    bool Existe(int i) const { return polilineas.Existe(i); }
    TPolilineaCoords& Polilinea(int i) const { return polilineas.Elem(i); }

    // Links every polyline to its layer, making the layers that are missing, and
    // recounts the layers' polylines and the set's extent.
    void Asigna_Capas();
    void Calcula_Extremos();
    void Vacia() override;
    bool Polilinea_Modificada(TElementoGPS* polilinea) override;

    // Draws the polylines in list order with their layers' styles, hiding what their
    // layers or their own scale limit hide; with `ordenado_por_capa` a double-line
    // layer's inner lines are drawn over all its outer lines (Polilineas_pinta.cpp).
    void Pinta_Polilineas(IDCcoord& dc);

    // The set's stream: version, layer block, polyline count and records (degrees,
    // version 22); `parametros` "layer=ID" writes that layer's polylines only.
    bool GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool Graba_Stream_Capa(TFicheroULX& f, int filtro_capa, DString& error, TMonitorProc* monitor);
    // Reads what GravaStream writes; false with the error on a damaged stream.
    bool Lee_Stream_Cjto(TFicheroULX& f, DString& error);

    int32_t linea_marcada = -1, punto_marcado = -1, linea_sel = -1, punto_sel = -1, punto_fin = -1,
            punto_ancla = -1, punto_agarre = -1;
    VectorP<TPolilineaCoords> polilineas{1000, 1000, true};
    TRectCoordf extremos;
    TCapasPolilineasMain capas;
    TCapasPolilineas categorias;
    bool ordenado_por_capa = false;
};

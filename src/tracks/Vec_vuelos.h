#pragma once
// TVecVuelos: the document's set of tracks, shown as "Tracks" in the data tree. It
// owns its tracks, sums a few of their values for the property grid, takes tracks
// dropped on it and offers the commands of the set.

#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

class TVolGPS;

class TVecVuelos : public TElementoGPS {
public:
    TVecVuelos();
    ~TVecVuelos() override;

    void Vacia() override;
    // 1901 tracks, 1902 points, 153 3-D distance, 124 climb, 186 descent.
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Admite_Visible() override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    // Takes a dropped track; anything else is refused.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    // 0: an element dropped on the set is first converted into a track.
    int Tipo_Hijos() override;
    int Comandas_Extra() override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // Makes the set the track's parent and inserts it (negative index: appends).
    int Anyadir(TVolGPS* track, int indice);
    // The first track whose file name equals the name, ignoring case; -1 when none.
    int Busca(const char* nombre) const;
    TVolGPS& Vuelo(int indice) const { return Vuelos.Elem(indice); }
    bool Hay_Vuelos() const { return Vuelos.Num() > 0; }

    VectorP<TVolGPS> Vuelos{40, 40, true};
};

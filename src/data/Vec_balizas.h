#pragma once
// TVecBalizas: the document's set of waypoint files, a node of the data tree that
// owns its waypoint sets in display order and takes waypoint sets and waypoints
// dropped on it.

#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

class TBalizas;
class TPuntoCoord;
class TBaliza;

class TVecBalizas : public TElementoGPS {
public:
    TVecBalizas();
    ~TVecBalizas() override;

    void Vacia() override;
    // Field 1801: the setting "Multiples_WaypointFiles".
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    // An only file without a name is not shown.
    int Num_Hijos() override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    // One place up (negative offset) or down; 0 asks whether reordering is possible.
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;
    int Tipo_Hijos() override;
    int Comandas_Extra() override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;

    // The file whose name equals the text ignoring case; -1 when none.
    int Busca_Nombre(const char* nombre) const;
    // The first waypoint that a file's proximity test finds, asking them in order.
    TBaliza* Busca_Baliza_Cerca(const TPuntoCoord& posicion);

    int Num() const { return balizas.Num(); }
    int Primero() const { return balizas.Primero(); }
    bool Existe(int i) const { return balizas.Existe(i); }
    TBalizas& Balizas(int i) const { return balizas.Elem(i); }

    VectorP<TBalizas> balizas{10, 10, true};

private:
    // The first file, made empty when there is none.
    TBalizas& Primer_Fichero();
};

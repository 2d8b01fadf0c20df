/*
 * Treats a list of tracks as one element: it sums their values, hands them out as children,
 * decides what may be dropped on it and inserts new ones. Admite_Soltar accepts more types than
 * Anyade_Elemento, which takes real tracks only and leaves the insertion to Anyadir, where the
 * parent is set too. The loops over the list test Existe first, because a slot may be empty.
 */
#include "tracks/Vec_vuelos.h"

#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "tracks/Analisis_vuelo.h"
#include "tracks/Vol_gps.h"

#include <strings.h>

TVecVuelos::TVecVuelos() : TElementoGPS(Tipo_Vec_Vuelos, nullptr)
{
    fichero = "Tracks";
}

TVecVuelos::~TVecVuelos()
{
    Vuelos.Vacia();
}

void TVecVuelos::Vacia()
{
    Vuelos.Vacia();
}

bool TVecVuelos::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    v.texto = "";
    v.valor = 0;
    v.unidad = 0;
    // The result is cleared before this test, so an id the set does not sum returns false with a
    // zero value and empty text.
    if (id != 1901 && id != 1902 && id != 153 && id != 124 && id != 186) return false;
    double suma = 0;
    for (int i = 0; i < Vuelos.Num(); i++) {
        if (!Vuelos.Existe(i)) continue;
        TVolGPS& t = Vuelos.Elem(i);
        switch (id) {
        case 1901:
            suma += 1;
            break;
        case 1902:
            suma += t.Num();
            break;
        case 153:
            suma += t.Distancia_3D;
            break;
        case 124:
        case 186: {
            // The track's accumulated climb or descent; unknown when a track has none.
            TValCampo del_track;
            // Asked in base units and without unit text, so that the values can be added;
            // formatting happens once, on the sum. A single track without the value makes the
            // whole request fail, with v still at zero.
            if (!t.Retorna_Val_Campo_Global(id, del_track, true, false)) return false;
            suma += del_track.valor;
            break;
        }
        default:
            break;
        }
    }
    v.valor = suma;
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

void TVecVuelos::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = 0; i < Vuelos.Num(); i++)
        if (Vuelos.Existe(i)) hijos.Inserta(&Vuelos.Elem(i));
}

int TVecVuelos::Num_Hijos()
{
    return Vuelos.Num();
}

TDibIGyMask* TVecVuelos::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 3;
    return nullptr;
}

void TVecVuelos::Retorna_Campos(TCampos& campos)
{
    for (int id : {1901, 1902, 153, 124}) campos.Anyadir_Campo(id);
}

bool TVecVuelos::Admite_Visible()
{
    return Hay_Vuelos();
}

bool TVecVuelos::Admite_Soltar(TElementoGPS* e, bool copia)
{
    if (!e) return false;
    if (e->Tipo() == Tipo_Ruta) return true;
    // Analisis_Vuelo is a constant true, so the section case never holds and a track section is
    // refused even when copia is set.
    return copia && (e->Tipo() == Tipo_Capa || e->Tipo() == Tipo_Vuelo_Libro ||
                     (e->Tipo() == Tipo_Tramo_Track && !Analisis_Vuelo));
}

bool TVecVuelos::Anyade_Elemento(TElementoGPS* e, int, DString&)
{
    if (!e || e->Tipo() != Tipo_Track) return false;
    // The cast relies on the type test above it.
    Anyadir(static_cast<TVolGPS*>(e), -1);
    return true;
}

int TVecVuelos::Tipo_Hijos()
{
    return Tipo_Track;
}

int TVecVuelos::Comandas_Extra()
{
    return 4;
}

bool TVecVuelos::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {701, 709, 720, 703, 729, 151}) comandas.Anyadir_Comanda(id);
    return true;
}

int TVecVuelos::Anyadir(TVolGPS* track, int indice)
{
    track->Pon_Padre(this);
    return Vuelos.Inserta(track, indice);
}

int TVecVuelos::Busca(const char* nombre) const
{
    // The whole stored name must match, path and extension included if it has them.
    for (int i = 0; i < Vuelos.Num(); i++)
        if (Vuelos.Existe(i) && strcasecmp(Vuelos.Elem(i).fichero.c_str(), nombre) == 0) return i;
    return -1;
}

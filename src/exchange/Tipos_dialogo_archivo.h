#pragma once
// The catalogue of file dialog kinds: for a kind (the program's own code of a file
// dialog, not an element type) the filter of its list of file types, one subtype
// record per filter entry, the default extension and the folder it opens in; the
// last folder chosen per kind, and the kind of an element's own dialogs.

#include "app/view/Datos_subtipo.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"

#include <cstdint>
#include <string>
#include <vector>

class TElementoGPS;

// The entry code of the group entry that accepts every listed extension.
constexpr int32_t Codigo_Grupo_Todos = -1;

// What a dialog of a kind opens with. The filter is "desc|pattern|desc|pattern...".
struct TDatosDialogo {
    DString filtro;
    DString extension;
    DString carpeta;
    TVecDatosSubtipo subtipos;
    // The entry selected at start, from 1; only kind 42 changes it.
    int indice = 1;
};

// Fills the dialog data of the kind for the proposed name; false (nothing filled)
// for a kind the catalogue does not define.
bool Rellena_Datos_Dialogo(int tipo, bool guardar, const TStringNomFitx& actual, TDatosDialogo& datos);

// Appends the entry of the code to the filter and its record to the list; an
// unknown code appends nothing.
void Anyade_Subtipo(TVecDatosSubtipo& subtipos, int32_t codigo, DString& filtro);
void Anyade_Subtipos_Tracks(TVecDatosSubtipo& subtipos, DString& filtro, bool guardar, bool grupo);
// Puts the entry of every extension listed so far in front of them.
void Anyade_Grupo_Todos(TVecDatosSubtipo& subtipos, const char* descripcion, DString& filtro);
// A record of one extension without a filter entry.
void Anyade_Subtipo_Extension(TVecDatosSubtipo& subtipos, const char* extension, int32_t codigo);

// The folder of the last file chosen in a kind's dialog, for the process's life.
void Pon_Ultima_Carpeta(int tipo, const char* carpeta);
// The folder of the dialogs of kinds that have none of their own.
void Pon_Carpeta_Defecto(const char* carpeta);

// The kind of the element's own open and save dialogs, or -1.
int Tipo_Dialogo_Elemento(TElementoGPS& elemento);

// The filter's texts split at every "|": description and pattern in turn.
std::vector<std::string> Partes_Filtro(const char* filtro);
// The filter's entries as Qt-style lines "desc (*.a *.b)": the patterns in the
// parentheses replace any the description ends with.
std::vector<std::string> Filtros_Qt(const char* filtro);
// The pattern of filter entry i (from 1), empty when there is none.
std::string Patron_Filtro(const char* filtro, int indice);

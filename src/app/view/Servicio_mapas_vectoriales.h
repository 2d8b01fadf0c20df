#pragma once
// What the document reaches of the vector maps: the vector layer elements that its
// factory makes (codes 18 and 31) and the polyline set whose current polyline picks
// the editing commands. The vector-map library installs the makers at start; until
// then no layer can be made.

#include "base/Dstring.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"

#include <cstdint>

class TCjtoPolilineasCoords;
class TPolilineaCoords;

// An edited polyline set: the command lists ask for its current polyline.
class TInterfazCjtoPolilineas {
public:
    virtual ~TInterfazCjtoPolilineas() = default;
    // The polyline being edited, or null.
    virtual TPolilineaCoords* Polilinea_Actual() = 0;
    // A new polyline (owned by the caller) of the range of points selected in the
    // edited polyline; null when no range of two points or more is selected.
    virtual TPolilineaCoords* Copia_Rango_Seleccionado() { return nullptr; }
};

struct TFabricaMapasVectoriales {
    // A vector layer (type 18) and a tree of vector layers (type 31).
    TElementoGPS* (*Crea_Capa_Polilineas)(TElementoGPS* padre) = nullptr;
    TElementoGPS* (*Crea_Capas_Polilineas)(TElementoGPS* padre) = nullptr;
    // The program's tree of default layers, a root child of the data tree.
    TElementoGPS* (*Capas_Globales)() = nullptr;
};

void Instala_Fabrica_Mapas_Vectoriales(const TFabricaMapasVectoriales& fabrica);
// The installed makers; where none was installed the entry answers null.
const TFabricaMapasVectoriales& Fabrica_Mapas_Vectoriales();

// --- The edited polyline set in the view's context menu ---
// What the context menu asks of the view's edited set: whether something is selected
// in it, and the set as the editing command list reads it. The vector-map library
// installs them; until then nothing is selected and the list gets no set.
struct TConsultaCjtoEditado {
    bool (*Hay_Seleccion)(TCjtoPolilineasCoords* cjto) = nullptr;
    TInterfazCjtoPolilineas* (*Como_Interfaz)(TCjtoPolilineasCoords* cjto) = nullptr;
};

void Instala_Consulta_Cjto_Editado(const TConsultaCjtoEditado& consulta);
const TConsultaCjtoEditado& Consulta_Cjto_Editado();

// --- Addresses ---
// A postal or road address: a query typed by the user, a result of an address search
// or the answer of a coordinate-to-address lookup. A plain value, copied member by
// member; the vector maps fill and print it.
class TGeoCode {
public:
    TGeoCode() { Inicializa(); }
    // Every field empty; the position is kept.
    void Inicializa()
    {
        country = city = street = postcode = prefix = street_short = suffix = place = map_name = DString();
        element_id = pk = streetnum = -1;
        reservado[0] = reservado[1] = 0;
        pk_metres = distance = speed = -1.0;
    }
    // The address as one line, its parts separated by two blanks; false when empty.
    bool Retorna_Texto(DString& texto) const;
    bool Texto(DString& texto) const { return Retorna_Texto(texto); }
    // The kilometre point ("12+045", or "1.5" from the metres alone); false when none.
    bool Retorna_Texto_PK(DString& texto) const;
    // Reset, then filled from "key=value" entries separated by ";", CR or LF: the
    // texts by their names, "pk" (a decimal comma too, truncated) and "streetnum".
    // Numbers are read the same whatever the locale.
    void Lee_Texto(const char* texto);

    TPuntoCoord position;
    DString country, city, street, postcode, prefix, street_short, suffix, place, map_name;
    int32_t element_id, pk, streetnum;
    int32_t reservado[2];
    double pk_metres, distance, speed;
};

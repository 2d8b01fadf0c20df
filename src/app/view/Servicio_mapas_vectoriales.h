#pragma once
// What the document reaches of the vector maps: the vector layer elements that its
// factory makes (codes 18 and 31) and the polyline set whose current polyline picks
// the editing commands. The vector-map library installs the makers at start; until
// then no layer can be made.

#include "data/Elemento_gps.h"

class TPolilineaCoords;

// An edited polyline set: the command lists ask for its current polyline.
class TInterfazCjtoPolilineas {
public:
    virtual ~TInterfazCjtoPolilineas() = default;
    // The polyline being edited, or null.
    virtual TPolilineaCoords* Polilinea_Actual() = 0;
};

struct TFabricaMapasVectoriales {
    // A vector layer (type 18) and a tree of vector layers (type 31).
    TElementoGPS* (*Crea_Capa_Polilineas)(TElementoGPS* padre) = nullptr;
    TElementoGPS* (*Crea_Capas_Polilineas)(TElementoGPS* padre) = nullptr;
};

void Instala_Fabrica_Mapas_Vectoriales(const TFabricaMapasVectoriales& fabrica);
// The installed makers; where none was installed the entry answers null.
const TFabricaMapasVectoriales& Fabrica_Mapas_Vectoriales();

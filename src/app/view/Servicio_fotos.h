#pragma once
// What the document reaches of the photos: the set of photo groups and the makers of
// a photo group (code 35) and a photo (36). The photo library installs its makers at
// start; until then the set holds no photo and neither can be made.

#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"

#include <vector>

class TPointIG;
class IDC_ZarvoGPS;

// A photo the 3-D view shows: its position, its file and the 3DI text of its panel.
struct TFoto3D {
    TPuntoCoord posicion;
    DString fichero;
    DString modelo;
    // The photo element, which a click in the 3-D view selects.
    TElementoGPS* elemento = nullptr;
};

// The photo groups (element type 34).
class TInterfazCjtoFotos : public TElementoGPS {
public:
    explicit TInterfazCjtoFotos(TElementoGPS* padre) : TElementoGPS(Tipo_Cjto_Fotos, padre) {}
    using TElementoGPS::Pinta;

    // Appends every group (and nested group) with unsaved changes.
    virtual void Anyade_Modificados(VectorP<TElementoGPS>& lista) = 0;
    virtual void Pinta(IDC_ZarvoGPS& dc) = 0;
    // Containment (Contiene) and extent (Calcula_Extension) are the element's own.

    // --- What the viewer's hit test asks ---
    // The photo drawn within the radius in pixels of a view point, or null.
    virtual TElementoGPS* Foto_En_Punto(const TPointIG& /*punto*/, IDC_ZarvoGPS& /*dc*/, double /*radio*/)
    {
        return nullptr;
    }

    // The visible photos of visible groups that have a position, for the 3-D view.
    virtual void Fotos_3D(std::vector<TFoto3D>& /*fotos*/) {}

    // --- Photo groups opened and closed from the view ---
    // Appends an opened group (made by Crea_Fotos under the set); the set owns it on
    // success.
    virtual bool Anyade_Grupo(TElementoGPS* /*grupo*/) { return false; }
    // Takes a group out of the set, or out of the group that holds it, without
    // destroying it; false when the set does not hold it.
    virtual bool Quita_Grupo(TElementoGPS* /*grupo*/) { return false; }
};

// The video being shown, with its overlay of data fields.
class TVideoActual {
public:
    virtual ~TVideoActual() = default;
    // Lines of text written over the picture.
    virtual void Pon_Texto_Campos(const char* texto) = 0;
    virtual bool Grabando() = 0;
};

class TBalizas;

struct TFabricaFotos {
    TInterfazCjtoFotos* (*Crea_Cjto_Fotos)(TElementoGPS* padre) = nullptr;
    TElementoGPS* (*Crea_Fotos)(TElementoGPS* padre) = nullptr;
    TElementoGPS* (*Crea_Foto)(TElementoGPS* padre) = nullptr;
    // One waypoint per geotagged photo of a folder appended to the set; how many.
    // Null without the photo library.
    int (*Balizas_De_Fotos)(const char* carpeta, TBalizas& destino) = nullptr;
};

void Instala_Fabrica_Fotos(const TFabricaFotos& fabrica);
// The installed makers, with the empty set where none was installed.
const TFabricaFotos& Fabrica_Fotos();

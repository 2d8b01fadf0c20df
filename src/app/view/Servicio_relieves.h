#pragma once
// What the document reaches of the terrain models: the set of loaded elevation models
// and one model. The terrain library installs its makers at start; until then no
// model can be made and every altitude query answers its default.

#include "data/Elemento_gps.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class IDC_ZarvoGPS;
class TCjtoPolilineasCoords;
class TMonitorProc;
class TPolilineaCoords;
class TPropietarioUndo;
class TProyeccion;
class TPuntoCoord;
class TRectCoord;
class TUndoVirtual;

// One elevation layer (element type 6): a grid or a triangulated network.
class TInterfazRelieve : public TElementoGPS {
public:
    explicit TInterfazRelieve(TElementoGPS* padre) : TElementoGPS(Tipo_Relieve, padre) {}

    virtual bool Contiene_Coord(const TPuntoCoord& c) = 0;
    // True for a grid, false for a triangulated network.
    virtual bool Es_Rejilla() = 0;
    // Whether its data load in its own loading thread (the default) or at once.
    virtual void Pon_Carga_En_Hilo(bool en_hilo) = 0;
    // Samples the straight line between two points into the polyline; with the flag
    // no sample lies below the line between the two altitudes.
    virtual void Perfil_Linea(const TPuntoCoord& a, double altitud_a, const TPuntoCoord& b, double altitud_b,
                              TPolilineaCoords& perfil, bool no_inferior) = 0;
    // Gives every point of the polyline its ground altitude.
    virtual void Altitudes_Polilinea(TPolilineaCoords& polilinea) = 0;
    // The chart its grid is shown on, or null.
    virtual TElementoGPS* Chart() { return nullptr; }
    // Paints its grid as the background, knowing the number of layers.
    virtual void Pinta_Fondo(IDC_ZarvoGPS& /*dc*/, int /*num_capas*/) {}
    // Paints its own lines (a grid its overlay, a network its triangles).
    virtual void Pinta_Lineas(IDC_ZarvoGPS& /*dc*/) {}
    virtual int64_t Memoria_Usada() { return 0; }

    // --- Elevation tools ---
    // Fills the holes of its grid (samples below -9998), in the zone when one is
    // given; true at once without a grid.
    virtual bool Arregla_Agujeros(const TRectCoord* /*zona*/, TMonitorProc* /*monitor*/, DString& /*error*/)
    {
        return true;
    }
    // A new grid of the part of its grid under the zone, owned by the caller, with at
    // most `maximo` nodes (0 or below: every node); null with the error text when
    // there is none.
    virtual TElementoGPS* Crea_SubDem(const TRectCoord& /*zona*/, int64_t /*maximo*/, TMonitorProc* /*monitor*/,
                                      DString& /*error*/)
    {
        return nullptr;
    }

    // A new chart of its grid's shaded picture, one pixel a node, calibrated on the
    // grid and owned by the caller; null without a grid or picture.
    virtual TElementoGPS* Crea_Mapa_Imagen(TMonitorProc* /*monitor*/) { return nullptr; }
    // Writes such a chart as its calibration file and, beside it under the same
    // name, its picture as a BMP file.
    virtual bool Guarda_Mapa_BMP(TElementoGPS& /*mapa*/, DString& /*error*/) { return false; }

    // Sets the nodes of its grid inside the polygon to 0 under its writer hold, so it
    // may run on a worker; false when the monitor cancelled. Nothing without a grid.
    virtual bool Pon_Cero_en_Poligono(const TPolilineaCoords& /*poligono*/, TMonitorProc* /*monitor*/)
    {
        return true;
    }

    // Draws the contour lines of its grid at the step into the vector map (an editable
    // vector part); false with the error text.
    virtual bool Curvas_Nivel(TElementoGPS& /*destino*/, double /*intervalo*/, TMonitorProc* /*monitor*/,
                              DString& error)
    {
        error = "The model has no grid";
        return false;
    }

    // Moves the model by metres east, north and up (a grid takes no altitude).
    virtual void Desplaza(double /*dx*/, double /*dy*/, double /*dz*/) {}

    // --- Regeneration from contour lines ---
    // A model built from contour lines, which can be regenerated.
    virtual bool Regenerable() { return false; }
    // The index of its selected contour line, or -1.
    virtual int Linea_Seleccionada() { return -1; }
    // Its contour lines as the polyline set the view edits; null for other models.
    virtual TCjtoPolilineasCoords* Lineas_Edicion() { return nullptr; }
    // Rebuilds the model from its lines in the projection, only around the selected
    // line when partial, under its writer hold; it touches no window, so it may run
    // on a worker. A failure or an abort is thrown as its text.
    virtual void Regenera(TProyeccion& /*proyeccion*/, bool /*parcial*/) {}
    // The flag that aborts a running regeneration when raised, or null.
    virtual std::atomic<bool>* Parada_Regeneracion() { return nullptr; }

    // --- Opening into the view ---
    // Whether its latitude/longitude plane is measured in metres.
    virtual bool Es_Metrico() { return false; }
};

// The loaded elevation models (element type 29).
class TInterfazRelieves : public TElementoGPS {
public:
    TInterfazRelieves() : TElementoGPS(Tipo_Relieves, nullptr) {}

    virtual int Num() = 0;
    // The model at an index (0 first), or null.
    virtual TInterfazRelieve* Relieve(int indice) = 0;
    // Ground altitude in metres from the models covering the point, else the default.
    virtual double Altura(const TPuntoCoord& c, double defecto) = 0;
    // The index of the model covering the point, or -1.
    virtual int Indice_En(const TPuntoCoord& c) = 0;
    // True when every loaded layer is a grid.
    virtual bool Todos_Rejilla() = 0;
    // The model whose file name is the name (ignoring case), or null.
    virtual TInterfazRelieve* Busca_Fichero(const char* fichero) = 0;
    // Appends a model (the set owns it) and rebuilds its lists.
    virtual void Anyade(TInterfazRelieve* relieve) = 0;
    // Takes a model out of the set without deleting it; false when it is not there.
    virtual bool Quita(TInterfazRelieve* relieve) = 0;
    virtual int64_t Memoria_Usada() = 0;
    // Joins the loaded grids into one new grid file (the set is left as it is); false
    // with the reason.
    virtual bool Une_Dems(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) = 0;
    // A new landscape built from the lines of a vector map file in the projection of
    // the view's drawing context and appended, modified and named as the file with the
    // extension "3dr"; false with the reason.
    virtual bool Anyade_Desde_Vectorial(IDC_ZarvoGPS& /*dc*/, const TStringNomFitx& /*fichero*/, DString& error)
    {
        error = "Landscapes cannot be built here";
        return false;
    }
    // The models that multi-layer charts hold (not owned), which take part in the
    // queries with "Dems_as_Maps"; the chart set gives them after every change.
    virtual void Pon_Relieves_Mapas(const std::vector<TInterfazRelieve*>& /*relieves*/) {}
    // The elevation brush: every layer covering the centre that holds a grid sets the
    // nodes inside the ellipse of the rectangle to the altitude, the old values going
    // into the stroke's undo group (made when missing). True when a layer changed.
    virtual bool Pincel(const TRectCoord& /*rect*/, const TPuntoCoord& /*centro*/, double /*altura*/,
                        TPropietarioUndo& /*propietario*/, std::unique_ptr<TUndoVirtual>& /*grupo*/)
    {
        return false;
    }
};

struct TFabricaRelieves {
    TInterfazRelieves* (*Crea_Relieves)() = nullptr;
    TInterfazRelieve* (*Crea_Relieve)(TElementoGPS* padre) = nullptr;
};

void Instala_Fabrica_Relieves(const TFabricaRelieves& fabrica);
// The installed makers, with the empty set where none was installed (Crea_Relieve
// then gives null).
const TFabricaRelieves& Fabrica_Relieves();

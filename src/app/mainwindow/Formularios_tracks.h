#pragma once
// The track forms as the main form reaches them: the point table it docks for a
// track, the subtrack statistics window, the segment dialog and the point dialog.
// The data forms install their binding at start; with none installed the commands
// that need one do nothing.

#include "app/mainwindow/Frame_alojado.h"
#include "base/Vectores_dg.h"

class TElementoGPS;
class TPuntVol;
class TVisor_ZarvoGPS;
class TVolGPS;

// The docked table of one track's points.
class TFrameListaPuntosBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // Lists the track (not owned) in the normal or the roadbook layout with the
    // point of that index current; the name panel shows only when asked.
    virtual void Muestra_Track(TVolGPS* track, TVisor_ZarvoGPS* visor, bool muestra_nombre, int punto,
                               bool roadbook) = 0;
    // Makes the row of that point current, when listed.
    virtual void Selecciona_Punto(int punto) = 0;
    // Rebuilds the rows after the track changed.
    virtual void Refresca() = 0;
    virtual TVolGPS* Track_Listado() const = 0;
};

class TFormulariosTracks {
public:
    virtual ~TFormulariosTracks() = default;
    virtual TFrameListaPuntosBase* Crea_Lista_Puntos() = 0;
    // The one modeless statistics window of the viewer's tracks and selection.
    virtual void Muestra_Propiedades_Subtrack(TVisor_ZarvoGPS& visor) = 0;
    // Refreshes it after the selection changed, when it is shown.
    virtual void Recalcula_Propiedades_Subtrack() = 0;
    // The statistics of those tracks, modal.
    virtual void Propiedades_Tracks(VectorP<TVolGPS>& tracks) = 0;
    // The segment that holds the point; true on OK.
    virtual bool Propiedades_Tramo(TVolGPS& track, int punto) = 0;
    // The point dialog, its altitude button over the viewer's elevation models;
    // true when the point was modified.
    virtual bool Edita_Punto_Track(TPuntVol& punto, TElementoGPS* referencia, TVisor_ZarvoGPS& visor) = 0;
};

// Installs the binding (null: none); not owned.
void Instala_Formularios_Tracks(TFormulariosTracks* formularios);
TFormulariosTracks* Formularios_Tracks();

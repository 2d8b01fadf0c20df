#pragma once
// TEditTrack: the state of the interactive track editor: the track being edited
// and a polyline set whose one line mirrors the track's positions, which the view
// edits as any polyline set (tool mode 17). Each change of the line is written
// into the track: its vertices become the track's points.

#include "data/Elemento_gps.h"
#include "maps/vector/Polilineas.h"

class TVisor_ZarvoGPS;
class TVolGPS;

class TEditTrack : public TElementoGPS {
public:
    TEditTrack();

    // The set, its one line holding the track's positions in the track's colour.
    TCjtoPolilineasCoords& Inicia_Edicion(TVolGPS& track);
    // Forgets the track, first writing into it what of the line still differs;
    // true when the track changed then.
    bool Termina_Edicion();
    // When the element is the edited track: forgotten (not written back), true.
    bool Suelta_Track(const TElementoGPS* elemento);
    // The points of the other track appended to the edited one, after the line's
    // edits were written back; the set is built again.
    void Anyade_Track(const TVolGPS& otro);
    TVolGPS* Track() const { return track_; }
    TCjtoPolilineasCoords& Polilineas() { return polilineas_; }
    // The line's change written into the edited track, which is marked modified.
    void Marca_Modificado() override;

private:
    // The track's points follow the line: a vertex on the position of the next
    // unmatched point keeps that point (time, altitudes); any other vertex is a new
    // point with the vertex's altitude. False when nothing differed.
    bool Vuelca_Linea();

    TCjtoPolilineasCoords polilineas_{this};
    TVolGPS* track_ = nullptr;
};

// The viewer's track editor, made on first use.
TEditTrack& Editor_Track(TVisor_ZarvoGPS& visor);

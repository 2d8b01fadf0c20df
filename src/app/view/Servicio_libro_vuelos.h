#pragma once
// What the document and the viewer reach of the flight logbook and the replay: the
// program's logbook (loaded flights with their tracks) and the replay animator. The
// logbook library installs its makers at start; until then the logbook is closed and
// the animator idle.

#include "base/Temps.h"
#include "data/Elemento_gps.h"

class TPointIG;
class IDC_ZarvoGPS;
class TRectCoord;
class TValCampo;
class TVolGPS;

class TInterfazLibroVuelos {
public:
    virtual ~TInterfazLibroVuelos() = default;
    virtual bool Abierto() = 0;
    // The loaded track of a logbook flight that is the object, or null.
    virtual TVolGPS* Busca_Vuelo(TElementoGPS* objeto) = 0;
    // Loads the flight of that file name into the track; false when the logbook does
    // not know it.
    virtual bool Carga_Track(const char* fichero, TVolGPS& track) = 0;
    // Whether the element is the logbook's own (a flight, a node, a loaded track).
    virtual bool Contiene(TElementoGPS* elemento) = 0;
    // Adds the extent of its loaded flights; false when it added nothing.
    virtual bool Calcula_Extension(TRectCoord& rect) = 0;
    // Draws its loaded flights.
    virtual void Pinta(IDC_ZarvoGPS& dc) = 0;

    // --- What the viewer's hit test and data tree ask ---
    // The flight drawn under a view point with its sub-index, or null.
    virtual TElementoGPS* Vuelo_En_Punto(const TPointIG& /*punto*/, IDC_ZarvoGPS& /*dc*/, int64_t& /*subindice*/)
    {
        return nullptr;
    }
    // The logbook's element of the data tree while it is open, or null.
    virtual TElementoGPS* Elemento() { return nullptr; }
};

// The replay animator.
class TInterfazAnimador {
public:
    virtual ~TInterfazAnimador() = default;
    // Whether a replay plays.
    virtual bool Activo() = 0;
    // The replay's field values; false for a field it does not answer.
    virtual bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) = 0;

    // --- Replay controls of the viewer; an idle animator never moves ---
    // One step; true when the replay moved (a first step starts it).
    virtual bool Avanza() { return false; }
    // One step of the play timer on the view.
    virtual void Paso(IDC_ZarvoGPS& /*dc*/, double /*paso*/) {}
    virtual void Pon_Tiempo(const TTempsUTC& /*tiempo*/, int /*indice*/) {}
    // Stops, restoring what it drew on the view.
    virtual void Para(IDC_ZarvoGPS& /*dc*/) {}
    virtual TTempsUTC Tiempo_Actual() { return TTempsUTC(); }
    // 3 no replay; 1, 2, 4 or 5 by its running and paused flags.
    virtual int Estado() { return 3; }

public:
    // --- What the view's paint asks of the animator ---
    // Frees the background it saved and draws the replayed objects.
    virtual void Pinta(IDC_ZarvoGPS& /*dc*/) {}
    // The replay time of a track, which it may not be replaying; false when none.
    virtual bool Tiempo_Track(TVolGPS* /*track*/, TTempsUTC& /*tiempo*/) { return false; }
};

struct TFabricaLibroVuelos {
    TInterfazLibroVuelos* (*Libro_Vuelos)() = nullptr;
    // A new animator, owned by the caller.
    TInterfazAnimador* (*Crea_Animador)() = nullptr;
};

void Instala_Fabrica_Libro_Vuelos(const TFabricaLibroVuelos& fabrica);
// The program's logbook: the installed one, else one that is always closed.
TInterfazLibroVuelos& Libro_Vuelos();
// A new animator (owned by the caller): the installed kind, else an idle one.
TInterfazAnimador* Crea_Animador();

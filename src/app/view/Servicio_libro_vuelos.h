#pragma once
// What the document and the viewer reach of the flight logbook and the replay: the
// program's logbook (loaded flights with their tracks) and the replay animator. The
// logbook library installs its makers at start; until then the logbook is closed and
// the animator idle.

#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "data/Elemento_gps.h"

#include <functional>

class TContenedor;
class TPointIG;
class IDC_ZarvoGPS;
class TRectCoord;
class TValCampo;
class TVecVuelos;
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
    // The file of the open logbook; empty when none is open.
    virtual TStringNomFitx Fichero() { return TStringNomFitx(); }
    // Closes the program's logbook and the fleet's (the main window when it closes).
    virtual void Cierra() {}

    // --- The fleet's logbook (setting Logbook_Movingmap_Name) ---
    // Whether the settings name a fleet logbook.
    virtual bool Hay_Libro_Flota() { return false; }
    // Loads the mobile's flight of that local day into the track (its points and its
    // logbook name), made empty when missing; false with the error.
    virtual bool Abre_Track_Flota(const char* /*movil*/, const TTemps& /*dia*/, TVolGPS& /*track*/, DString& error)
    {
        error = "The fleet logbook is not available";
        return false;
    }
    // Stores a track read by Abre_Track_Flota back into its flight.
    virtual bool Guarda_Track_Flota(TVolGPS& /*track*/, DString& error)
    {
        error = "The fleet logbook is not available";
        return false;
    }
};

// The replay animator. The viewer binds it to the document's tracks and sets its
// events; an idle animator never moves.
class TInterfazAnimador {
public:
    virtual ~TInterfazAnimador() = default;
    // Whether a replay plays or is paused.
    virtual bool Activo() = 0;
    // The replay's field values; false for a field it does not answer.
    virtual bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) = 0;

    // --- Replay controls of the viewer ---
    virtual void Asigna_Vuelos(TVecVuelos* /*vuelos*/) {}
    // Play or resume; false when there is no flight.
    virtual bool Inicia() { return false; }
    virtual void Pausa() {}
    // Fast forward and rewind (starting first when not active); false when a start
    // failed.
    virtual bool Avance_Rapido() { return false; }
    virtual bool Retrocede() { return false; }
    // The clock jumps to the section before or after the current one of the only
    // flight; false unless exactly one flight is open.
    virtual bool Tramo_Anterior() { return false; }
    virtual bool Tramo_Siguiente() { return false; }
    // One step with the elapsed milliseconds (below 0: measured since the last step).
    virtual void Paso(IDC_ZarvoGPS& /*dc*/, double /*milisegundos*/) {}
    // Starts at the time with that flight followed.
    virtual void Pon_Tiempo(const TTempsUTC& /*tiempo*/, int /*indice*/) {}
    // Stops, restoring what it drew on the view.
    virtual void Para(IDC_ZarvoGPS& /*dc*/) {}
    // The replay time of the followed flight.
    virtual TTempsUTC Tiempo_Actual() { return TTempsUTC(); }
    // The index of the followed flight in the set of tracks.
    virtual int Seguido() const { return 0; }
    // 3 no replay; 1 playing, 2 paused, 4 rewinding, 5 fast forwarding.
    virtual int Estado() { return 3; }
    // Replay seconds per real second; 0 when not playing.
    virtual double Factor_Velocidad() { return 0; }

    // --- What the view's paint asks of the animator ---
    // Frees the background it saved and draws the replayed objects.
    virtual void Pinta(IDC_ZarvoGPS& /*dc*/) {}
    // The replay time of a track, which it may not be replaying; false when none.
    virtual bool Tiempo_Track(TVolGPS* /*track*/, TTempsUTC& /*tiempo*/) { return false; }

    // --- Events, bound by the viewer ---
    // Every flight has ended.
    std::function<void()> Evento_Fin;
    // A flight reached a point whose attached files differ from the last ones.
    std::function<void(TContenedor* adjuntos, const TDifTemps& desde_punto)> Evento_Ficheros_Punto;
    // The view is asked to repaint: in full (background too) or its overlays.
    std::function<void(bool total)> Pide_Repintado;
    // Sending the positions failed; the sending was switched off.
    std::function<void(const DString& error)> Error_Envio;
};

struct TFabricaLibroVuelos {
    TInterfazLibroVuelos* (*Libro_Vuelos)() = nullptr;
    // A new animator, owned by the caller.
    TInterfazAnimador* (*Crea_Animador)() = nullptr;
    // Writes the replay web page of the flights as the view pictures them (the
    // view's picture is written already); false with the error text.
    bool (*Escribe_Pagina_Web)(TVecVuelos& vuelos, IDC_ZarvoGPS& dc, const char* imagen, const char* pagina,
                               std::function<bool()> reemplazar, DString& error) = nullptr;
};

void Instala_Fabrica_Libro_Vuelos(const TFabricaLibroVuelos& fabrica);
// The program's logbook: the installed one, else one that is always closed.
TInterfazLibroVuelos& Libro_Vuelos();
// A new animator (owned by the caller): the installed kind, else an idle one.
TInterfazAnimador* Crea_Animador();
// The installed page writer; false with a "not available" text without one.
bool Escribe_Pagina_Web(TVecVuelos& vuelos, IDC_ZarvoGPS& dc, const char* imagen, const char* pagina,
                        std::function<bool()> reemplazar, DString& error);

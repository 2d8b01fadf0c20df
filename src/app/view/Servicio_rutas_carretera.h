#pragma once
// What the viewer reaches of the road routing: the route alternatives offered while a
// route is edited, the re-routing of a followed road route in the background, the
// manoeuvres and guidance voices of a followed road route. The routing library
// installs its maker at start; until then there are no alternatives, no re-routing
// and no voices.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <functional>

class IDC_ZarvoGPS;
class TMonitorProc;
class TPointIG;
class TPolilineaCoords;
class TPuntoCoord;
class TRuta;

class TInterfazAlternativasRuta {
public:
    virtual ~TInterfazAlternativasRuta() = default;
    // Deletes every alternative.
    virtual void Vacia() = 0;
    virtual bool Es_Vacia() = 0;
    virtual int Num() = 0;
    virtual void Pinta(IDC_ZarvoGPS& dc) = 0;

    // The list text of an alternative; empty for an index out of range.
    virtual DString Texto(int /*indice*/) { return DString(); }
    // The chosen alternative, -1 for none.
    virtual int Seleccionada() { return -1; }
    virtual void Selecciona(int /*indice*/) {}
    // The alternative whose arrow ends near the screen point, -1 when none.
    virtual int Busca_Punto(IDC_ZarvoGPS& /*dc*/, const TPointIG& /*punto*/) { return -1; }
    // The pointer over the arrows selects the one under it; true when that changed.
    virtual bool Selecciona_Punto(IDC_ZarvoGPS& /*dc*/, const TPointIG& /*punto*/) { return false; }
    // The number of links of the node the roads leave from.
    virtual int Num_Enlaces() { return 0; }
    // The node (or road place) the roads leave from; false when there is none.
    virtual bool Origen(TPuntoCoord& /*posicion*/) { return false; }
    // An alternative's end position and the network node there; false for an index
    // out of range.
    virtual bool Extremo(int /*indice*/, TPuntoCoord& /*fin*/, int32_t& /*nodo*/) { return false; }

    // --- What route editing takes of an alternative ---
    // Its end position, name and road polyline (may be null); false for an index
    // out of range.
    virtual bool Alternativa(int /*indice*/, TPuntoCoord& /*posicion*/, DString& /*nombre*/,
                             TPolilineaCoords*& /*carretera*/)
    {
        return false;
    }
};

// The road search a re-routing runs: start, heading (radians), destination, the route
// to fill, the monitor; false with the error text.
using TCalculoRuta =
    std::function<bool(const TPuntoCoord&, double, const TPuntoCoord&, TRuta&, TMonitorProc*, DString&)>;
// Told on the searching thread of a failed search: its start, end and text.
using TFalloRuta = std::function<void(const TPuntoCoord&, const TPuntoCoord&, const DString&)>;

// A followed road route searched again in the background, from a position and course
// to its last waypoint, one search at a time, so that the display never waits for it.
class TInterfazRecalculoRuta {
public:
    virtual ~TInterfazRecalculoRuta() = default;
    // Never blocks; false (refused) while a search runs, a result waits or the route
    // has fewer than 2 waypoints.
    virtual bool Pide_Recalculo(TRuta* ruta, const TPuntoCoord& posicion, double rumbo) = 0;
    // The followed route, now holding the new waypoints and road route, or null; on
    // the caller's thread.
    virtual TRuta* Recoge_Resultado() = 0;
    virtual bool Ocupado() const = 0;
    // The running search's progress and state text.
    virtual const TMonitorProc& Progreso() const = 0;
};

struct TFabricaRutasCarretera {
    TInterfazAlternativasRuta* (*Crea_Alternativas_Ruta)() = nullptr;
    // The next manoeuvre batch of a followed road route near the waypoint approached.
    bool (*Calcula_Lote_Maniobras)(TRuta& ruta, int aproximada) = nullptr;
    // The guidance voices: a manoeuvre code's files, the files that say a distance.
    bool (*Voces_Maniobra)(int32_t codigo, Vector<DString>& voces) = nullptr;
    bool (*Voces_Distancia)(double metros, Vector<DString>& voces) = nullptr;
    TInterfazRecalculoRuta* (*Crea_Recalculo_Ruta)(TCalculoRuta calculo, TFalloRuta al_fallar) = nullptr;
};

void Instala_Fabrica_Rutas_Carretera(const TFabricaRutasCarretera& fabrica);
// New alternatives (owned by the caller): the installed kind, else an always empty one.
TInterfazAlternativasRuta* Crea_Alternativas_Ruta();
// A new re-routing (owned by the caller) over the search; null when none is installed.
TInterfazRecalculoRuta* Crea_Recalculo_Ruta(TCalculoRuta calculo, TFalloRuta al_fallar);
// The manoeuvres of a followed road route up to 10 waypoints past the one approached,
// once that one is within 5 of the last computed; false when none were computed.
bool Calcula_Lote_Maniobras_Ruta(TRuta& ruta, int aproximada);
// Appends the voice files of a manoeuvre code (600: "then"); false when it has none.
bool Voces_Maniobra(int32_t codigo, Vector<DString>& voces);
// Appends the voice files that say a distance in metres; false without voices.
bool Voces_Distancia(double metros, Vector<DString>& voces);

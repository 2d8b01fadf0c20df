#pragma once
// The track graphs frame as the main form reaches it: the graph command docks one,
// the replay steps and the changes of the flights drive it. The graphs forms install
// the maker at start; with none installed the graph command does nothing.

#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class QWidget;
class TDibIG;
class TElementoGPS;
class TPolilineaCoords;
class TRuta;
class TTempsUTC;
class TTrackRutaBase;
class TVisor_ZarvoGPS;
class TVolGPS;

class TFrameGraficasBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // Graphs all flights of the viewer, or one; false when it holds none.
    virtual bool Activa(TVolGPS* vol, TVisor_ZarvoGPS& visor) = 0;
    // Rebuilds after the flights, the selection or a graph setting changed.
    virtual void Repintate() = 0;
    // Starts over on flight 0 after flights were added or removed.
    virtual void Reinicia() = 0;
    virtual void Pon_Tiempo_Actual(const TTempsUTC& t) = 0;
    virtual void Quita_Marca_Tiempo() = 0;
    // The map's pointed track point shown on the graph.
    virtual void Muestra_Punto_Senyalado(TElementoGPS* elemento, int indice) = 0;
    // The graphs painted into a 32-bit picture of that size (top row first) on
    // white; false when they cannot be.
    virtual bool Pinta_En_Dib(TDibIG& /*dib*/, int /*ancho*/, int /*alto*/) { return false; }
};

using TCreaFrameGraficas = std::function<TFrameGraficasBase*(QWidget* padre)>;

// Installs the maker (empty: none).
void Instala_Frame_Graficas(TCreaFrameGraficas crea);
TFrameGraficasBase* Crea_Frame_Graficas(QWidget* padre);

// The older graph window: shows the graphs of a track, or of a route through a
// track made from it, modally (the window's parent given). With none installed
// nothing is shown.
using TMuestraGraficaTrack =
    std::function<void(TTrackRutaBase& elemento, TVisor_ZarvoGPS& visor, QWidget* padre)>;
void Instala_Ventana_Graficas(TMuestraGraficaTrack muestra);
// False when no window is installed.
bool Muestra_Ventana_Graficas(TTrackRutaBase& elemento, TVisor_ZarvoGPS& visor, QWidget* padre);

// The route editor's profile: a compact graph of the edited route.
class TGraficaRutaBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // Graphs the route (again, after it changed).
    virtual void Pon_Ruta(TRuta* ruta, TVisor_ZarvoGPS* visor) = 0;
};

using TCreaGraficaRuta = std::function<TGraficaRutaBase*(QWidget* padre)>;
void Instala_Grafica_Ruta(TCreaGraficaRuta crea);
// Null when none is installed.
TGraficaRutaBase* Crea_Grafica_Ruta(QWidget* padre);

// The altitude profile of a line in the older graph window, modally (the window's
// parent given). With none installed nothing is shown.
using TMuestraAltimetriaLinea =
    std::function<void(const TPolilineaCoords& linea, TVisor_ZarvoGPS& visor, QWidget* padre)>;
void Instala_Ventana_Altimetria_Linea(TMuestraAltimetriaLinea muestra);
// False when no window is installed.
bool Muestra_Altimetria_Linea(const TPolilineaCoords& linea, TVisor_ZarvoGPS& visor, QWidget* padre);

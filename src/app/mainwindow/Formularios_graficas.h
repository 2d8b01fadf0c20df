#pragma once
// The track graphs frame as the main form reaches it: the graph command docks one,
// the replay steps and the changes of the flights drive it. The graphs forms install
// the maker at start; with none installed the graph command does nothing.

#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class QWidget;
class TElementoGPS;
class TTempsUTC;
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
};

using TCreaFrameGraficas = std::function<TFrameGraficasBase*(QWidget* padre)>;

// Installs the maker (empty: none).
void Instala_Frame_Graficas(TCreaFrameGraficas crea);
TFrameGraficasBase* Crea_Frame_Graficas(QWidget* padre);

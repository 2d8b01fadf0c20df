#pragma once
// TThreadRouting: finds a new road route in the background, from a position and
// course to the last waypoint of the route being followed, so that leaving the route
// does not hold up the display. One search at a time: a request while one runs or
// while a result waits is refused, and the caller asks again later. The result is
// swapped into the followed route by Recoge_Resultado on the caller's thread.

#include "app/view/Servicio_rutas_carretera.h"
#include "base/Dstring.h"
#include "base/Monitor_proc.h"
#include "base/Thread_ulx.h"
#include "coords/Punt_coords.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TRuta;
class TStringNomFitx;

// A failed road-route request kept for diagnosis, in prototype mode only: the
// waypoints "start" (radius 1000 m) and "end" in a waypoint file of the folder named
// after the UTC time and the error text, reduced to a bare file name. False when
// nothing was written.
bool Guarda_Debug_Camino(const TStringNomFitx& carpeta, const TPuntoCoord& inicio, const TPuntoCoord& fin,
                         const DString& mensaje);

class TThreadRouting : public TInterfazRecalculoRuta {
public:
    // The route search of the document's maps, and what is told of a failed one on
    // the routing thread.
    using TCalculo = TCalculoRuta;
    using TAlFallar = TFalloRuta;

    explicit TThreadRouting(TCalculo calculo, TAlFallar al_fallar = nullptr);
    // Cancels a running search through its monitor and waits for the thread.
    ~TThreadRouting() override;
    TThreadRouting(const TThreadRouting&) = delete;
    TThreadRouting& operator=(const TThreadRouting&) = delete;

    // Never blocks; false (refused) while a search runs, a result waits or the route
    // has fewer than 2 waypoints.
    bool Pide_Recalculo(TRuta* ruta, const TPuntoCoord& posicion, double rumbo) override;
    // The followed route, now holding the new waypoints and road route, or null.
    TRuta* Recoge_Resultado() override;
    bool Ocupado() const override { return ocupado; }
    const TMonitorProc& Progreso() const override { return monitor; }
    bool Rechazado() const { return rechazado; }
    // The request's search has ended (a result waits or it failed).
    bool Sin_Busqueda() const { return listo || !en_mano; }
    DString Error() const;

private:
    void Cuerpo();
    void Calcula();

    TCalculo calculo;
    TAlFallar al_fallar;
    std::atomic<bool> arrancado{false}, parar{false}, terminado{false}, ocupado{false}, listo{false},
        rechazado{false};
    std::atomic<TRuta*> en_mano{nullptr};
    std::unique_ptr<TRuta> nueva;
    TPuntoCoord inicio, fin;
    double rumbo = -1;
    TEventULX evento;
    mutable std::mutex mutex_error;
    DString error;
    TMonitorProc monitor;
    std::jthread hilo;
};

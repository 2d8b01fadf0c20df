#pragma once
// TVecSubMapas: the layers of a multi-layer chart. TGestorSubcharts: one temporary
// chart per drawing thread, holding a resampled piece of a large image.

#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <memory>
#include <mutex>

class TMapa;

class TVecSubMapas {
public:
    TVecSubMapas();
    // The element layers go first: they may refer to the chart layers.
    ~TVecSubMapas();
    TVecSubMapas(const TVecSubMapas&) = delete;
    TVecSubMapas& operator=(const TVecSubMapas&) = delete;

    bool Vacio() const { return mapas.Num() == 0 && elementos.Num() == 0; }

    // Chart and relief layers, in display order.
    VectorP<TMapa> mapas{10, 10, true};
    // Tracks, waypoint sets and photo groups.
    VectorP<TElementoGPS> elementos{3, 10, true};
};

// The sub-chart of one drawing thread.
struct TSubMapaThread {
    TSubMapaThread(TMapa* s, uint32_t id);
    ~TSubMapaThread();
    std::unique_ptr<TMapa> subchart;
    uint32_t id_thread;
    TTempsUTC tiempo;
};

// Each drawing thread finds and replaces only its own record; the record list
// itself is shared, so every operation holds the manager's lock.
class TGestorSubcharts {
public:
    explicit TGestorSubcharts(TMapa* propietario);
    ~TGestorSubcharts();
    TGestorSubcharts(const TGestorSubcharts&) = delete;
    TGestorSubcharts& operator=(const TGestorSubcharts&) = delete;

    // The calling thread's sub-chart, or null.
    TMapa* Retorna();
    // Makes the sub-chart (owned from now on) the calling thread's, deleting the one
    // it replaces.
    void Pon(TMapa* subchart);
    // Deletes the calling thread's sub-chart and its record; throws "GRAVE ERROR"
    // when the thread has no record or the sub-chart is not its own.
    void Libera(TMapa* subchart);

private:
    static uint32_t Id_Thread();

    [[maybe_unused]] TMapa* propietario_;
    std::mutex cerrojo_;
    VectorP<TSubMapaThread> registros_{3, 3, true};
};

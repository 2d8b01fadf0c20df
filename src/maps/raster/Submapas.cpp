/*
 * Keeps one temporary chart per thread, filed under the kernel's thread id, and empties a chart's
 * layer lists in a fixed order. Pon, Retorna and Libera search the same list under one mutex and
 * touch only the caller's record. A chart replaced or released is destroyed after the mutex is let
 * go, so its destructor does not hold up other threads.
 */
#include "maps/raster/Submapas.h"

#include "maps/raster/Mapa.h"

#include <unistd.h>

namespace {

constexpr const char* Error_Grave = "GRAVE ERROR";

} // namespace

TVecSubMapas::TVecSubMapas() = default;

TVecSubMapas::~TVecSubMapas()
{
    elementos.Vacia();
    mapas.Vacia();
}

TSubMapaThread::TSubMapaThread(TMapa* s, uint32_t id) : subchart(s), id_thread(id) {}
TSubMapaThread::~TSubMapaThread() = default;

TGestorSubcharts::TGestorSubcharts(TMapa* propietario) : propietario_(propietario) {}

TGestorSubcharts::~TGestorSubcharts()
{
    // Every sub-chart before the records that held them.
    for (int i = registros_.Primero(); i < registros_.Num(); i++) registros_[i].subchart.reset();
    registros_.Vacia();
}

uint32_t TGestorSubcharts::Id_Thread()
{
    return uint32_t(gettid());
}

TMapa* TGestorSubcharts::Retorna()
{
    const uint32_t id = Id_Thread();
    std::lock_guard<std::mutex> cierre(cerrojo_);
    for (int i = registros_.Primero(); i < registros_.Num(); i++)
        if (registros_[i].id_thread == id) return registros_[i].subchart.get();
    return nullptr;
}

void TGestorSubcharts::Pon(TMapa* subchart)
{
    const uint32_t id = Id_Thread();
    std::unique_ptr<TMapa> anterior;
    {
        std::lock_guard<std::mutex> cierre(cerrojo_);
        for (int i = registros_.Primero(); i < registros_.Num(); i++) {
            TSubMapaThread& r = registros_[i];
            if (r.id_thread != id) continue;
            // Passing the chart already held changes nothing; moved to anterior, it would be
            // deleted on return while the record still pointed to it.
            if (r.subchart.get() != subchart) {
                anterior = std::move(r.subchart);
                r.subchart.reset(subchart);
            }
            return;
        }
        registros_.Inserta(new TSubMapaThread(subchart, id));
    }
}

void TGestorSubcharts::Libera(TMapa* subchart)
{
    const uint32_t id = Id_Thread();
    std::unique_ptr<TSubMapaThread> registro;
    {
        std::lock_guard<std::mutex> cierre(cerrojo_);
        int i = registros_.Num() - 1;
        while (i >= registros_.Primero() && registros_[i].id_thread != id) i--;
        // Thrown before the list changes, so the record stays as it was.
        if (i < registros_.Primero() || registros_[i].subchart.get() != subchart) throw Error_Grave;
        registro.reset(&registros_[i]);
        registros_.Quita(i);
    }
}

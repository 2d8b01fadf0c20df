#pragma once
// TThreadModelo3D: the worker thread of the terrain quad layers. It takes one order
// at a time from the head of the chain, either rebuilding one layer around a new
// centre or drawing the map textures of the whole chain, runs it at a lower
// priority and tells the interface thread through the chain's notice (window
// message 19491). The order's fields are written before the semaphore is released
// and read after the thread wakes; the flags are atomics.

#include "base/Matrix3.h"
#include "base/Monitor_proc.h"

#include <atomic>
#include <semaphore>
#include <thread>

class TDatos_ZarvoGPS;
class TQuadsCapa;
class TQuadsCapaTotal;

class TThreadModelo3D {
public:
    TThreadModelo3D();
    ~TThreadModelo3D();
    TThreadModelo3D(const TThreadModelo3D&) = delete;
    TThreadModelo3D& operator=(const TThreadModelo3D&) = delete;

    void Empieza(TQuadsCapa* capa, const vector2D& centro, TDatos_ZarvoGPS* documento);
    void Empieza_Texts(TQuadsCapaTotal* cabeza, TDatos_ZarvoGPS* documento);
    // An order was given and not taken yet, or one runs.
    bool Ocupado() const;
    // Sets the stop flag, cancels the running order and joins the thread.
    void Acabate();
    bool Orden_Texturas() const { return orden_texturas_.load(std::memory_order_acquire); }
    const TQuadsCapa* Capa() const { return capa_; }
    TMonitorProc& Monitor() { return monitor_; }
    // Orders given since the start (tests and the runner).
    int Ordenes() const { return ordenes_.load(); }

private:
    void Execute(std::stop_token parada);

    std::binary_semaphore evento_{0};
    std::atomic<bool> terminado_{false};
    std::atomic<bool> trabajando_{false};
    std::atomic<bool> orden_nueva_{false};
    std::atomic<bool> orden_texturas_{false};
    std::atomic<int> ordenes_{0};
    vector2D centro_{0, 0};
    TDatos_ZarvoGPS* documento_ = nullptr;
    TQuadsCapa* capa_ = nullptr;
    TQuadsCapaTotal* cabeza_ = nullptr;
    TMonitorProc monitor_;
    std::jthread hilo_;
};

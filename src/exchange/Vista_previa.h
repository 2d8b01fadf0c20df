#pragma once
// The preview of a data file: a worker thread opens the file as a data element of
// the type its extension names, draws it into a bitmap off the user-interface
// thread and keeps the bitmap; painting copies the bitmap and answers whether it
// is the final picture of the file. A new file asked for cancels the running one.

#include "app/view/Pintor_miniatura.h"
#include "drawing/Idc.h"

#include <memory>
#include <string>
#include <thread>

class TDatos_ZarvoGPS;

// What the bitmap shows.
enum class TFondoVista { Plano, Cargando, Dibujo };

class TThreadVistaPrevia {
public:
    TThreadVistaPrevia();
    // Stops the worker; one that does not end keeps its own state and is left to itself.
    ~TThreadVistaPrevia();
    TThreadVistaPrevia(const TThreadVistaPrevia&) = delete;
    TThreadVistaPrevia& operator=(const TThreadVistaPrevia&) = delete;

    // Asks for the file in the rectangle; true when nothing new has to be drawn.
    bool Pide_Vista(TDatos_ZarvoGPS* documento, const TRect& rect, const char* fichero);
    // Asks the worker to end, waiting up to 5 s; true when it ended.
    bool Parate();
    // Draws the bitmap stretched into the rectangle.
    void Pinta_Bitmap(IDC& dc, const TRect& rect);

    TFondoVista Fondo() const;
    // How many jobs ran to their end (cancelled ones do not count).
    int Trabajos_Acabados() const;

    struct TEstado;

private:
    std::shared_ptr<TEstado> e_;
    std::jthread hilo_;
};

class TFileThumbPaintZarvo : public TPintorMiniatura {
public:
    // The document whose element factory makes the elements; not owned.
    explicit TFileThumbPaintZarvo(TDatos_ZarvoGPS* documento) : documento_(documento) {}
    ~TFileThumbPaintZarvo() override;

    bool Pinta(const TRect& rect, IDC& dc, const char* fichero) override;
    // The worker, made on the first paint; null before.
    TThreadVistaPrevia* Hilo() const { return hilo_.get(); }

private:
    TDatos_ZarvoGPS* documento_;
    std::unique_ptr<TThreadVistaPrevia> hilo_;
};

#pragma once
// The host objects handed to map plug-ins (a text, a progress monitor, a web
// fetch) and the display parameters a raster plug-in gives for its map.

#include "base/Dstring.h"
#include "maps/raster/plugins/ZarvoPlugIn.h"

#include <memory>
#include <mutex>
#include <vector>

class TInternetULX;
class TMonitorProc;

// A text the plug-in sets; read after the call.
struct TStringPlugInPriv : TStringPlugIn {
    TStringPlugInPriv();
    DString texto;
};

// The caller's monitor (or none) behind the plug-in's monitor object.
struct TMonitorProcPlugInPriv : TMonitorProcPlugIn {
    explicit TMonitorProcPlugInPriv(TMonitorProc* m);
    TMonitorProc* monitor;
};

// Web fetches of one open raster map through the host's HTTP client. A map whose
// zones are read concurrently fetches on several threads at once: each fetch takes
// a client no other fetch is using, and gives it back for the next.
struct TInternetPlugInPriv : TInternetPlugIn {
    TInternetPlugInPriv();
    ~TInternetPlugInPriv();
    std::unique_ptr<TInternetULX> Toma_Cliente();
    void Devuelve_Cliente(std::unique_ptr<TInternetULX> cliente);

private:
    std::mutex bloqueo_;
    std::vector<std::unique_ptr<TInternetULX>> libres_;
};

// The display parameters of one open raster map.
struct TAdvancedDatosDibPlugIn {
    bool cache = false;
    int32_t ancho_celda = 0;
    int32_t alto_celda = 0;
    double calidad = 0.5;
    bool threads = false;
    int32_t concurrencia = 0;
    bool bomba = false;
    bool reload = false;
    bool barritas = true;
    bool bordes_recortados = false;
    bool cache_disco = false;
    int32_t formato_pixel = 0;
    std::vector<double> escalas_capas;

    // "key=value" lines separated by CR or LF; unknown keys and lines without "="
    // after their first character are skipped; an empty text changes nothing.
    void Lee(const DString& texto);
};

// Runs a call into a plug-in: anything it throws becomes the text given as the
// error and a failure.
template <class F> bool Llama_PlugIn(const char* texto_excepcion, DString& error, F&& llamada)
{
    try {
        return llamada();
    } catch (...) {
        error = texto_excepcion;
        return false;
    }
}

// A decimal integer at the start of the text, held within int32_t; 0 when none.
int32_t Entero_PlugIn(const char* texto);

// Copies a text into a fixed buffer of n bytes, cut to fit and NUL-terminated.
void Copia_Texto_Fijo(char* destino, size_t n, const char* texto);

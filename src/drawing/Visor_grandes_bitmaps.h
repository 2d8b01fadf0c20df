#pragma once
// TVisorGrandesBitmaps: an image viewer (or strip-by-strip writer) that a bitmap
// may stand in front of instead of holding the pixels; the raster-map viewers
// derive from it. TParamsSubTDib: the parameters of one zone read.

#include "base/Dstring.h"
#include "drawing/Dib_ig.h"

#include <cstdint>

class IDC;
class TFiltroDib;
class TMatriz3;
class TStringNomFitx;
class TMonitorProc;
class TMonitorProcHijo;
struct TRect;

// Called with -1.0 when a queued tile starts and ends being read, so that the view
// can repaint.
struct TAvisoTesela {
    void (*funcion)(void* datos, double valor) = nullptr;
    void* datos = nullptr;
};

struct TParamsSubTDib {
    // Receives the zone; made at the destination size when still empty.
    TDibIG* destino = nullptr;
    // When set, tiles are painted straight onto it.
    IDC* dc = nullptr;
    // One step per tile; cancels the read.
    TMonitorProc* monitor = nullptr;
    const TAvisoTesela* aviso = nullptr;
    // Left transparent when painting on the context.
    const TColorIG* color_transparente = nullptr;
    // 1: tiles of slow sources may be queued and drawn later; 0: all read before return.
    uint8_t multithread = 1;
    // Filled by the viewer when a read fails.
    DString error;
    // Mean completeness of the tiles read (1.0: all from their real image).
    double completitud = 1.0;
    // 0 nothing drawn, 1 copied into the target, 2 painted on the context.
    int32_t resultado = 0;
    // The viewer's last reported source level.
    double nivel_origen = -1.0;
    uint8_t muestra_progreso = 1;
    // Take only tiles already in the cache.
    uint8_t solo_cache = 0;
    // Paint through the matrix (image to device).
    uint8_t proyectivo = 0;
    const TMatriz3* matriz = nullptr;
    // Inverted by tiled reads to measure the scale at the view's centre.
    const TMatriz3* matriz_vista = nullptr;
    // Where a source may leave a tile for the disk cache, and whether it should.
    const TStringNomFitx* ruta_disco = nullptr;
    uint8_t guarda_disco = 0;
};

// The writer's further parameters and outputs; what they mean is the writer's.
struct TParamsEscritura {
    const void* parametros = nullptr;
    int32_t salidas[3] = {0, -1, -1};
};

class TVisorGrandesBitmaps {
public:
    int32_t ancho = 0;
    // Signed like a bitmap's height.
    int32_t alto = 0;
    // Set while the image is paged through the viewer.
    uint8_t paginado = 0;
    // Applied to every zone read; not owned.
    TFiltroDib* filtro = nullptr;

    virtual ~TVisorGrandesBitmaps() = default;
    virtual void Cierra() {}
    virtual bool Abre(const char* nombre, DString& error, bool completo) = 0;
    // Reads the source rectangle of the image scaled into the destination
    // rectangle of params.destino (which it creates).
    virtual bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params) = 0;
    // Whether the image is to be read whole: both sides under 2000 pixels.
    virtual bool Carga_Entera();
    virtual int Bits_Pixel() = 0;
    virtual TColorIG Retorna_Pixel(int x, int y, int extra) = 0;
    virtual TColorIG Retorna_Pixel2(int x, int y, int) { return Retorna_Pixel(x, y, 0); }
    virtual void Pon_Filtro(TFiltroDib* f) { filtro = f; }
    virtual void Quita_Filtro() { filtro = nullptr; }
    virtual bool Info(int32_t& valor, DString& texto);
    virtual void Pon_Color_Transparente(TColorIG c, uint8_t tolerancia);
    // A new colour table (owned by the caller) or null.
    virtual TTablaColores Retorna_Paleta(int& cuenta);
    virtual bool Crea_Escritura(const char* nombre, int32_t ancho, int32_t alto, int bits, int cuenta,
                                const uint32_t* tabla, TParamsEscritura& extra, DString& error);
    virtual bool Escribe_Tira(TDibIG& tira, DString& error, TMonitorProcHijo* monitor);
    virtual int Fin_Nivel(int flag, DString& error, TMonitorProcHijo* monitor);
    virtual bool Finaliza(bool para, DString& error, TMonitorProc* monitor);
};

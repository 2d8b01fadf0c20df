#pragma once
// TVisorGrandesBitmaps: an image viewer (or strip-by-strip writer) that a bitmap
// may stand in front of instead of holding the pixels; the raster-map viewers
// derive from it. TParamsSubTDib: the parameters of one zone read.

#include "base/Dstring.h"
#include "drawing/Dib_ig.h"

#include <cstdint>

class TFiltroDib;
class TMonitorProc;
class TMonitorProcHijo;
struct TRect;

struct TParamsSubTDib {
    TDibIG* destino = nullptr;
    // Set to null and 0 by the bitmap code; the viewers' own.
    void* puntero = nullptr;
    uint8_t flags[4] = {0, 0, 0, 0};
    TMonitorProc* monitor = nullptr;
    // Filled by the viewer when a read fails.
    DString error;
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

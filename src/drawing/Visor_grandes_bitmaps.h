#pragma once
// TVisorGrandesBitmaps: an image viewer (or strip-by-strip writer) that a bitmap
// may stand in front of instead of holding the pixels; the raster-map viewers
// derive from it. TParamsSubTDib: the parameters of one zone read.

#include "base/Dstring.h"
#include "drawing/Dib_ig.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>
#include <memory>
#include <vector>

class IDC;
class TDibIGformat;
class TFiltroDib;
class TGeoCode;
class TMatriz3;
class TMonitorProc;
class TMonitorProcHijo;
class TPuntoCoord;
class TStringNomFitx;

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

// A writer's options and results; what each means is the writer's.
struct TParamsEscritura {
    // Two integer options, a numeric one (a compression ratio) and a text (a
    // calibration or extra text).
    int32_t opcion1 = 0;
    int32_t opcion2 = 0;
    double opcion_numero = 0.0;
    DString opcion_texto;
    int32_t salidas[3] = {0, -1, -1};
};

class TVisorGrandesBitmaps {
public:
    // Lines a single-pixel strip spans: this many pixels divided by the width.
    static constexpr int32_t Pixeles_Tira = 128000;

    int32_t ancho = 0;
    // Signed like a bitmap's height: positive for rows stored bottom-up.
    int32_t alto = 0;
    // Set by the owning bitmap when the image stays open for zone reads.
    uint8_t mantenido_abierto = 0;
    // The whole lines last read for single-pixel access, and which lines they are
    // (borders included).
    std::unique_ptr<TDibIGformat> tira;
    TRect rect_tira;
    // Applied to every zone read; not owned.
    TFiltroDib* filtro = nullptr;
    // Palette colours of the source, 0 for none.
    int32_t colores_paleta = 0;

    TVisorGrandesBitmaps();
    virtual ~TVisorGrandesBitmaps();
    TVisorGrandesBitmaps(const TVisorGrandesBitmaps&) = delete;
    TVisorGrandesBitmaps& operator=(const TVisorGrandesBitmaps&) = delete;

    // Releases the source.
    virtual void Cierra() = 0;
    // Opens the source and sets the size and palette count; false with the reason.
    virtual bool Abre(const char* nombre, DString& error, uint8_t flag) = 0;
    // Reads the source rectangle (image pixels, borders included) scaled into the
    // destination rectangle (right and bottom excluded) of params.destino, which it
    // creates when empty. Reads nothing by default.
    virtual bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params);
    // Both sides under 2000 pixels.
    virtual bool Se_Puede_Cargar_Entero();
    virtual bool Es_Multiresolucion() { return false; }
    virtual int32_t Bits_Pixel() = 0;
    // The base ignores the reduction factor.
    virtual TColorIG Color_Pixel(int32_t x, int32_t y, int32_t factor);
    virtual TColorIG Color_Pixel_Ex(int32_t x, int32_t y, TParamsSubTDib& params);
    // Palette index, or the packed value above 16 bits.
    virtual int32_t Valor_Pixel(int32_t x, int32_t y, int32_t factor);
    virtual void Pon_Filtro(TFiltroDib* f) { filtro = f; }
    virtual void Quita_Filtro() { filtro = nullptr; }
    // Answered by plug-in rasters only, through their library.
    virtual bool Coords_a_Geocode(const TPuntoCoord& posicion, int32_t opcion1, int32_t opcion2,
                                  TGeoCode& direccion, int32_t opcion3);
    virtual int32_t Consulta_Plugin(int32_t, int32_t, int32_t) { return 0; }
    // Positions as longitude and latitude in degrees.
    virtual bool Calcula_Ruta(const vector2D& inicio, const vector2D& fin, DString& resultado);
    // 0 for local files, 2 for remote streams.
    virtual int32_t Modo_Stream() { return 0; }
    virtual bool Info_Remota(double& completitud, DString& etiqueta);
    virtual bool Escalas_Capas(std::vector<double>& escalas);
    virtual void Pon_Color_Transparente(TColorIG, uint8_t) {}
    // A new colour table (owned by the caller) or null.
    virtual TTablaColores Retorna_Paleta(int& cuenta);

    // Writing by strips: Crea_Fichero, Anyade_Lineas for every strip (Siguiente_Capa
    // between sub-layers), Cierra_Fichero. None of them writes by default.
    virtual bool Crea_Fichero(const char* nombre, int32_t ancho, int32_t alto, int& bits, int cuenta,
                              const uint32_t* tabla, TParamsEscritura& extra, DString& error);
    virtual bool Anyade_Lineas(TDibIG& lineas, DString& error, TMonitorProc* monitor);
    virtual bool Siguiente_Capa(int flag, DString& error, TMonitorProcHijo* monitor);
    // para: the conversion was interrupted.
    virtual bool Cierra_Fichero(bool para, DString& error, TMonitorProc* monitor);

    // The whole image into destino, every tile read before it returns; false with the
    // reason (the viewer's, or the image's size when it gives none).
    bool Leer_Entero(TDibIG& destino, DString& error, TMonitorProc* monitor = nullptr);

private:
    // The strip holding line y, read when the one held lies elsewhere; null when
    // (x, y) is outside the image or the read fails.
    const TDibIGformat* Tira_Con(int32_t x, int32_t y, TParamsSubTDib& params);
};

#pragma once
// The tiled viewers' common model: a viewer serves a large image as a pyramid of
// zoom layers (TCapaRaster_BASE), each cut into fixed-size tiles
// (TCeldaRaster_BASE) that live in a tile cache (TCacheCeldas_BASE). Pins
// (TBlockerCelda) keep a tile from being evicted while it is drawn.

#include "base/Nom_fitx.h"
#include "base/Thread_ulx.h"
#include "drawing/Dibig_format.h"
#include "drawing/Filtro_dib.h"
#include "drawing/Visor_grandes_bitmaps.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class TCacheCeldas_BASE;
class TVisorZarvoGPSFormat_BASE;

// Milliseconds of a monotonic clock.
int64_t Ticks_Ms();

// The pinnable part of every tile: a tile used by someone is never evicted.
class TBlockedCell {
public:
    TBlockedCell() : ultimo_bloqueo(Ticks_Ms()) {}
    std::atomic<int32_t> blocked_use{0};
    std::atomic<int64_t> ultimo_bloqueo;
};

// Holds a pin on at most one tile for its scope.
class TBlockerCelda {
public:
    TBlockerCelda() = default;
    explicit TBlockerCelda(TBlockedCell* c) { Block(c); }
    ~TBlockerCelda() { Libera(); }
    TBlockerCelda(const TBlockerCelda&) = delete;
    TBlockerCelda& operator=(const TBlockerCelda&) = delete;
    void Block(TBlockedCell* c);
    void Libera();
    TBlockedCell* Celda() const { return celda_; }

private:
    TBlockedCell* celda_ = nullptr;
};

// One zoom layer; tiles are keyed by layer address and serial together, so a
// layer made where a deleted one lived never meets its tiles.
class TCapaRaster_BASE {
public:
    int32_t serie;
    int32_t ancho = -1, alto = -1;
    int32_t columnas = 0, filas = 0;
    double nivel = 0.0;
    double escala = 0.0;
    TVisorZarvoGPSFormat_BASE* visor;
    TCapaRaster_BASE* mas_gruesa = nullptr;
    TCapaRaster_BASE* mas_fina = nullptr;

    explicit TCapaRaster_BASE(TVisorZarvoGPSFormat_BASE* v);
    virtual ~TCapaRaster_BASE();
    TCapaRaster_BASE(const TCapaRaster_BASE&) = delete;
    TCapaRaster_BASE& operator=(const TCapaRaster_BASE&) = delete;
    // Empties the layer and drops its tiles from the viewer's cache.
    virtual void Vacia();
    // Sets the size and the tile counts from the viewer's tile size.
    void Pon_Tamano(int32_t w, int32_t h);

    // Reads the zone (layer pixels) into the destination rectangle of params.
    bool Lee_Zona_Ex(double izquierda, double arriba, double derecha, double abajo, const TRect& destino,
                     TParamsSubTDib& params);
};

// Tiles across (or down) a layer side: 0 for an empty side, 64-bit throughout.
int64_t Numero_Celdas(int64_t lado, int64_t celda);

class TCeldaRaster_BASE : public TBlockedCell {
public:
    TDibIGformat imagen;
    std::unique_ptr<TDibIG> filtrada;
    uint8_t rehacer_filtro = 0;
    int32_t izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
    TVisorZarvoGPSFormat_BASE* visor = nullptr;
    TCapaRaster_BASE* capa = nullptr;
    std::atomic<uint8_t> valida{0};
    int32_t columna = 0, fila = 0;
    uint8_t filtrada_caducada = 0;

    TCeldaRaster_BASE() = default;
    virtual ~TCeldaRaster_BASE() = default;
    virtual void Progreso(double& completitud, DString& etiqueta);
    virtual bool Cargando() { return false; }
    virtual void Cargada() {}
};

// The image to draw: the filtered one when the viewer has a filter.
TDibIG* Imagen_Filtrada(TCeldaRaster_BASE& celda, bool fuerza, TMonitorProc* monitor);
void Invalida_Filtrada(TCeldaRaster_BASE& celda);
// Bytes held by the tile's image and filtered image.
int64_t Memoria(const TCeldaRaster_BASE& celda);

// The four neighbours a filter may ask for, and their pins.
struct TVecinas {
    TDibIG* imagenes[4] = {nullptr, nullptr, nullptr, nullptr};
    bool falta = false;
    TBlockerCelda pins[4];
};

class TCacheCeldas_BASE {
public:
    TCacheCeldas_BASE() = default;
    virtual ~TCacheCeldas_BASE() = default;
    TCacheCeldas_BASE(const TCacheCeldas_BASE&) = delete;
    TCacheCeldas_BASE& operator=(const TCacheCeldas_BASE&) = delete;
    virtual void VaciaCapa(TCapaRaster_BASE* capa) = 0;
    virtual void Suelta_Capa(TCapaRaster_BASE*) {}
    virtual TCeldaRaster_BASE* Busca_o_Crea(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                            TParamsSubTDib& params, TBlockerCelda& pin) = 0;
    virtual TCeldaRaster_BASE* Busca(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                     TBlockerCelda& pin) = 0;
    virtual void Invalida_Filtradas(TVisorZarvoGPSFormat_BASE* visor) = 0;
    virtual void Vecinas(TCeldaRaster_BASE&, TVecinas&) {}
    TCriticalSectionULX* Lock() { return &lock_; }

private:
    TCriticalSectionULX lock_;
};

// Leaves the colour (within the tolerance) transparent in a 32-bit copy.
class TFiltroDibColorTransp : public TFiltroDib {
public:
    TColorIG color;
    uint8_t tolerancia = 0;
    bool Aplica(TDibIG& origen, TDibIG& destino, VectorP<TDibIG>* vecinos, double escala,
                TMonitorProc* monitor) override;
    int Bits_Salida() override { return 32; }
};

// The shared light-grey tile drawn where no tile image exists.
TDibIG& Celda_Error();

class TVisorZarvoGPSFormat_BASE : public TVisorGrandesBitmaps {
public:
    // Tile sides out of this range are refused ("Bad tile size").
    static constexpr int32_t Maximo_Lado_Celda = 4096;

    int32_t bits_pixel = 0;
    int32_t ancho_celda = 64;
    int32_t alto_celda = 64;
    int32_t capas = 0;
    std::unique_ptr<uint32_t[]> paleta;
    uint8_t barras_carga = 0;
    // The image the cached viewer tiles; shared with the readers still using it.
    std::shared_ptr<TVisorGrandesBitmaps> visor_origen;
    uint8_t modo_entero = 0;
    TStringNomFitx nombre_origen;
    uint8_t cache_disco = 0;
    uint8_t remoto = 0;
    int32_t threads_lectura = 0;
    std::atomic<double> nivel_origen{-1.0};
    TCacheCeldas_BASE* cache_celdas = nullptr;
    TDibIG* celda_error;
    std::unique_ptr<TFiltroDibColorTransp> filtro_transparente;

    TVisorZarvoGPSFormat_BASE();
    ~TVisorZarvoGPSFormat_BASE() override;

    bool Es_Multiresolucion() override { return true; }
    int32_t Bits_Pixel() override { return bits_pixel; }
    void Quita_Filtro() override;
    void Pon_Color_Transparente(TColorIG color, uint8_t tolerancia) override;
    virtual bool Celdas_Borde_Recortadas() { return false; }
    // False with "Bad tile size" when a tile side is not 1 to Maximo_Lado_Celda.
    bool Comprueba_Celdas(DString& error) const;

    TColorIG Color_Pixel_Capa(TCapaRaster_BASE* capa, int32_t x, int32_t y);
    int32_t Valor_Pixel_Capa(TCapaRaster_BASE* capa, int32_t x, int32_t y);
};

// The scale to choose a layer by when params paint through a matrix: the finer of
// the given scale and the one measured at the centre of the drawing context.
double Escala_Proyectiva(TVisorZarvoGPSFormat_BASE& visor, double escala, const TParamsSubTDib& params);
// A coarser tile with an image, pinned, to draw in place of one still loading, and
// its factor (2, 4, 8...); null when none.
TCeldaRaster_BASE* Busca_Sustituta(TCacheCeldas_BASE& cache, TCapaRaster_BASE* capa, int32_t fila,
                                   int32_t columna, TParamsSubTDib& params, int32_t& factor,
                                   TBlockerCelda& pin);
// Coarser tiles drawn in place of missing ones since the start.
int64_t Sustitutas_Dibujadas();
// A progress bar (when barras) and the label over a tile still loading.
void Pinta_Marca_Carga(IDC& dc, const TRect& r, double completitud, const DString& etiqueta, bool barras);

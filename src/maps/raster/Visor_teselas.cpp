/*
 * Counts the users of each tile, ties zoom layers to their viewer's tile cache, and turns tile
 * images into filtered pictures or single pixel values. A pixel lookup converts layer coordinates
 * into a tile row and column, gets the tile pinned from the cache, and reads it filtered or raw.
 * Filtered images are built on demand and stay in the tile, with two flags that tell when to
 * rebuild them. Pin changes share one mutex. A layer must be destroyed before its viewer, because
 * emptying it goes through the viewer's cache.
 */
#include "maps/raster/Visor_teselas.h"

#include "base/Warnings.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>

int64_t Ticks_Ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Guards the check-and-change of pin counts.
std::mutex Lock_Pins;

// Atomic, so layers made on different threads still get different serials.
std::atomic<int32_t> Serie_Capas{1};

} // namespace

// Expects an empty blocker: it holds a single pointer, so call Libera before pinning another tile.
// Null is accepted and pins nothing.
void TBlockerCelda::Block(TBlockedCell* c)
{
    if (celda_) CallbackWarnings().Aviso(1211, "TBlockerCelda::Block => celda != NULL", Aviso_Registro);
    std::lock_guard<std::mutex> g(Lock_Pins);
    celda_ = c;
    if (!c) return;
    c->ultimo_bloqueo = Ticks_Ms();
    c->blocked_use++;
}

void TBlockerCelda::Libera()
{
    // Makes a second call harmless, as when the destructor runs after an explicit Libera.
    if (!celda_) return;
    {
        std::lock_guard<std::mutex> g(Lock_Pins);
        if (celda_->blocked_use > 0) {
            celda_->blocked_use--;
            celda_ = nullptr;
            return;
        }
    }
    // Reached only when the count was already zero. The inner block has ended, so the mutex is
    // free again while the warning is reported.
    CallbackWarnings().Aviso(1210, "~TBlockerCelda() => celda->blocked_use<0", Aviso_Registro);
    celda_ = nullptr;
}

int64_t Numero_Celdas(int64_t lado, int64_t celda)
{
    // A side of 128 with tiles of 64 gives 127 / 64 + 1 = 2, and 129 gives 3. Subtracting first
    // avoids the overflow that adding the tile size to a huge side could cause.
    return lado <= 0 || celda <= 0 ? 0 : (lado - 1) / celda + 1;
}

TCapaRaster_BASE::TCapaRaster_BASE(TVisorZarvoGPSFormat_BASE* v) : serie(Serie_Capas++), visor(v)
{
    // Inside a constructor or destructor this virtual call runs the base version, not an override.
    Vacia();
}

TCapaRaster_BASE::~TCapaRaster_BASE()
{
    Vacia();
}

void TCapaRaster_BASE::Vacia()
{
    ancho = alto = -1;
    columnas = filas = 0;
    nivel = escala = 0.0;
    if (!visor || !visor->cache_celdas) return;
    // The destructor also comes through here, and an exception leaving it would end the program,
    // so it is reported instead.
    try {
        visor->cache_celdas->VaciaCapa(this);
    } catch (...) {
        CallbackWarnings().Aviso(
            1212, "TCapaRaster_BASE::Vacia() undef error in mapa->CacheCeldas->VaciaCapa ", Aviso_Registro);
    }
}

void TCapaRaster_BASE::Pon_Tamano(int32_t w, int32_t h)
{
    ancho = w;
    alto = h;
    // Needs a viewer, unlike Vacia, which accepts null.
    columnas = int32_t(Numero_Celdas(w, visor->ancho_celda));
    filas = int32_t(Numero_Celdas(h, visor->alto_celda));
}

void TCeldaRaster_BASE::Progreso(double& completitud, DString& etiqueta)
{
    completitud = 1.0;
    etiqueta = "";
}

// Without fuerza the result may be null, when a filter exists but no filtered image has been built
// yet. With it, the raw image stands in if the filter fails or the tile is empty.
TDibIG* Imagen_Filtrada(TCeldaRaster_BASE& celda, bool fuerza, TMonitorProc* monitor)
{
    TFiltroDib* filtro = celda.visor ? celda.visor->filtro : nullptr;
    if (!filtro) return &celda.imagen;
    if (celda.filtrada_caducada || celda.rehacer_filtro) fuerza = true;
    if (fuerza &&
        ((!celda.filtrada && !celda.imagen.Vacio()) || celda.rehacer_filtro || celda.filtrada_caducada)) {
        // Reuses the old filtered image as the output buffer when there is one.
        std::unique_ptr<TDibIG> resultado =
            celda.filtrada ? std::move(celda.filtrada) : std::make_unique<TDibIG>();
        // Cleared before filtering, because a missing neighbour sets it again below and so asks
        // for another pass on the next call.
        celda.rehacer_filtro = 0;
        // Its pins last until the end of this block, so the neighbours stay in the cache while the
        // filter reads them.
        TVecinas vecinas;
        VectorP<TDibIG> lista(4, 4, false);
        if (filtro->Necesita_Vecinos() && celda.visor->cache_celdas) {
            celda.visor->cache_celdas->Vecinas(celda, vecinas);
            for (int i = 0; i < 4; i++)
                if (vecinas.imagenes[i]) lista.Inserta(vecinas.imagenes[i], i);
        }
        const double escala = celda.capa ? celda.capa->escala : 1.0;
        if (filtro->Aplica(celda.imagen, *resultado, &lista, escala, monitor)) {
            celda.filtrada = std::move(resultado);
            celda.filtrada_caducada = 0;
            if (vecinas.falta) celda.rehacer_filtro = 1;
        } else {
            celda.filtrada.reset();
        }
    }
    if (fuerza) return celda.filtrada ? celda.filtrada.get() : &celda.imagen;
    return celda.filtrada.get();
}

void Invalida_Filtrada(TCeldaRaster_BASE& celda)
{
    celda.filtrada.reset();
    // The flag makes the next Imagen_Filtrada rebuild even when its caller does not force it.
    celda.filtrada_caducada = 1;
}

int64_t Memoria(const TCeldaRaster_BASE& celda)
{
    const auto bytes = [](const TDibIG& d) {
        return d.Vacio() ? 0 : d.Longitud_Cabecera() + d.Memoria_Ocupada();
    };
    return bytes(celda.imagen) + (celda.filtrada ? bytes(*celda.filtrada) : 0);
}

bool TFiltroDibColorTransp::Aplica(TDibIG& origen, TDibIG& destino, VectorP<TDibIG>*, double, TMonitorProc*)
{
    // Works on a copy, so the tile's raw image keeps its colours for a later change of filter.
    destino.Copia_De(origen);
    destino.Pon_Color_Transparente(color, tolerancia);
    return true;
}

namespace {

// Made by the first tiled viewer, deleted when the program ends.
struct TDeleterTDibError {
    std::unique_ptr<TDibIG> dib;
};

TDeleterTDibError& Deleter_Error()
{
    static TDeleterTDibError d;
    return d;
}

} // namespace

TDibIG& Celda_Error()
{
    static std::once_flag una;
    // Threads arriving together wait for one to build the image; if building throws, the next call
    // tries again.
    std::call_once(una, [] {
        auto dib = std::make_unique<TDibIG>();
        dib->Crea(64, 64, 16, 0, nullptr);
        dib->Rellena(Color_RGB(153, 153, 153));
        Deleter_Error().dib = std::move(dib);
    });
    return *Deleter_Error().dib;
}

TVisorZarvoGPSFormat_BASE::TVisorZarvoGPSFormat_BASE() : celda_error(&Celda_Error()) {}

TVisorZarvoGPSFormat_BASE::~TVisorZarvoGPSFormat_BASE() = default;

void TVisorZarvoGPSFormat_BASE::Quita_Filtro()
{
    if (!modo_entero && cache_celdas) cache_celdas->Invalida_Filtradas(this);
}

void TVisorZarvoGPSFormat_BASE::Pon_Color_Transparente(TColorIG color, uint8_t tolerancia)
{
    Quita_Filtro();
    if (!filtro_transparente) filtro_transparente = std::make_unique<TFiltroDibColorTransp>();
    filtro_transparente->color = color;
    filtro_transparente->tolerancia = tolerancia;
    // Borrowed pointer: filtro_transparente keeps ownership and is reused for later colours.
    filtro = filtro_transparente.get();
}

bool TVisorZarvoGPSFormat_BASE::Comprueba_Celdas(DString& error) const
{
    // The lower bound matters to the pixel lookups, which divide by both sides.
    if (ancho_celda >= 1 && ancho_celda <= Maximo_Lado_Celda && alto_celda >= 1 &&
        alto_celda <= Maximo_Lado_Celda)
        return true;
    error = "Bad tile size";
    return false;
}

TColorIG TVisorZarvoGPSFormat_BASE::Color_Pixel_Capa(TCapaRaster_BASE* capa, int32_t x, int32_t y)
{
    if (!cache_celdas || !capa || x < 0 || y < 0) return TColorIG(0);
    TParamsSubTDib p;
    p.multithread = 0;
    TBlockerCelda pin;
    // With 64-pixel tiles, x = 130 and y = 70 fall in column 2, row 1, at pixel 2, 6 inside the
    // tile. In a 64-high bottom-up image that is stored row 64 - 1 - 6 = 57.
    TCeldaRaster_BASE* c = cache_celdas->Busca_o_Crea(capa, y / alto_celda, x / ancho_celda, p, pin);
    if (!c || !c->valida) return TColorIG(0);
    TDibIG* imagen = Imagen_Filtrada(*c, true, nullptr);
    const int32_t fy = y % alto_celda;
    // Stored rows run bottom-up in a positive-height image.
    const int32_t fila = imagen->Retorna_Alto() > 0 ? imagen->Retorna_Alto() - 1 - fy : fy;
    return imagen->Retorna_Pixel(x % ancho_celda, fila);
}

int32_t TVisorZarvoGPSFormat_BASE::Valor_Pixel_Capa(TCapaRaster_BASE* capa, int32_t x, int32_t y)
{
    if (!cache_celdas || !capa || x < 0 || y < 0) return 0;
    TParamsSubTDib p;
    TBlockerCelda pin;
    TCeldaRaster_BASE* c = cache_celdas->Busca_o_Crea(capa, y / alto_celda, x / ancho_celda, p, pin);
    if (!c || !c->valida) return 0;
    // Reads the unfiltered image, so a transparent colour or other filter does not alter the
    // value.
    const TDibIG& imagen = c->imagen;
    const int32_t fy = y % alto_celda;
    const int32_t fila = imagen.Retorna_Alto() > 0 ? imagen.Retorna_Alto() - 1 - fy : fy;
    if (imagen.Retorna_Bits_Pixel() > 16)
        return int32_t(uint32_t(imagen.Retorna_Pixel(x % ancho_celda, fila)));
    return imagen.Retorna_Indice(x % ancho_celda, fila);
}

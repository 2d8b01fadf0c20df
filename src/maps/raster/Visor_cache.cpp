/*
 * Answers zone and pixel reads over a source viewer in one of two ways: the call is handed
 * straight on when the source can be loaded whole, otherwise it is served from a chain of ever
 * coarser layers. Abre settles which way applies and builds the layers; the reads then pick a
 * layer from the scale or factor asked and convert source coordinates to that layer's. Geocoding,
 * routes and plug-in queries go to the source in both cases.
 */
#include "maps/raster/Visor_cache.h"

#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Cache_disco_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TVisorZarvoGPSFormat_Cache::TVisorZarvoGPSFormat_Cache(std::unique_ptr<TVisorGrandesBitmaps> origen,
                                                       const TOpciones& o)
    : sesgo_zoom(o.sesgo_zoom), bordes_recortados(o.bordes_recortados)
{
    visor_origen = std::move(origen);
    ancho_celda = o.ancho_celda;
    alto_celda = o.alto_celda;
    remoto = o.remoto;
    cache_disco = o.disco && TDiskCacheRaster::Activa();
    barras_carga = o.barras;
    threads_lectura = o.threads;
    cache_celdas = &Cache_General();
}

TVisorZarvoGPSFormat_Cache::~TVisorZarvoGPSFormat_Cache()
{
    Cierra();
}

bool TVisorZarvoGPSFormat_Cache::Abre(const char* nombre, DString& error, uint8_t flag)
{
    nombre_origen = nombre;
    if (!visor_origen || !visor_origen->Abre(nombre, error, flag)) return false;
    ancho = visor_origen->ancho;
    alto = visor_origen->alto;
    bits_pixel = visor_origen->Bits_Pixel();
    colores_paleta = visor_origen->colores_paleta;
    int cuenta = 0;
    if (TTablaColores t = visor_origen->Retorna_Paleta(cuenta); t && cuenta > 0) {
        paleta = std::make_unique<uint32_t[]>(size_t(cuenta));
        std::copy(t.get(), t.get() + cuenta, paleta.get());
    }
    // No layers are built in this mode, so the reads test modo_entero before they look at capas_.
    if (visor_origen->Se_Puede_Cargar_Entero()) {
        modo_entero = 1;
        return true;
    }
    if (!Comprueba_Celdas(error)) return false;
    capas_.clear();
    const std::vector<TTamanoCapa> tamanos = Tamanos_Capas();
    capas = int32_t(tamanos.size());
    for (int32_t i = 0; i < capas; i++) {
        auto c = std::make_unique<TCapaRaster_BASE>(this);
        c->Pon_Tamano(tamanos[size_t(i)].ancho, tamanos[size_t(i)].alto);
        c->nivel = i;
        c->escala = std::ldexp(1.0, i);
        if (i > 0) {
            // The links are plain pointers: capas_ owns the layers, and moving the unique_ptr into
            // it leaves the layer at the same address.
            c->mas_fina = capas_.back().get();
            capas_.back()->mas_gruesa = c.get();
        }
        capas_.push_back(std::move(c));
    }
    return true;
}

std::vector<TVisorZarvoGPSFormat_Cache::TTamanoCapa> TVisorZarvoGPSFormat_Cache::Tamanos_Capas() const
{
    const int64_t lado = std::max<int64_t>(ancho, std::llabs(int64_t(alto)));
    // A longer side of 10000 has a logarithm of 13.3, cut to 13, which gives 7 layers: 10000,
    // 5000, 2500, 1250, 625, 312 and 156. A side below 256 gives a single layer.
    const int32_t n = std::max(int32_t(std::log2(double(std::max<int64_t>(lado, 1)))) - 6, 1);
    std::vector<TTamanoCapa> tamanos;
    int64_t w = ancho, h = std::llabs(int64_t(alto));
    for (int32_t i = 0; i < n; i++, w /= 2, h /= 2) tamanos.push_back({int32_t(w), int32_t(h)});
    return tamanos;
}

void TVisorZarvoGPSFormat_Cache::Cierra()
{
    // The tile cache is shared and is given the layer's address, so each layer is released there
    // before clear() destroys it.
    for (auto& c : capas_) cache_celdas->Suelta_Capa(c.get());
    capas_.clear();
    capas = 0;
    paleta.reset();
    colores_paleta = 0;
    // A reader past its time-out keeps its own hold on the source.
    visor_origen.reset();
    filtro = nullptr;
}

int32_t TVisorZarvoGPSFormat_Cache::Capa_De_Escala(double escala) const
{
    // Rounds up with a tolerance of 0.01, after the bias has delayed the change to a coarser
    // layer. With a bias of 0.75, a scale of 3 gives 0.83 and layer 1, and a scale of 4 gives 1.25
    // and layer 2. Without layers the result would be -1, so Lee_Zona tests for that first.
    const double b = std::log2(escala) - sesgo_zoom;
    const int32_t i = std::max(int32_t(b - 0.01 + 1), 0);
    return std::min(i, int32_t(capas_.size()) - 1);
}

int32_t TVisorZarvoGPSFormat_Cache::Capa_De_Factor(int32_t factor) const
{
    int32_t i = 0;
    // Counts the halvings down to 1: a factor of 5 gives 2, 8 gives 3, and 1 or less gives 0.
    for (; factor >= 2; factor /= 2) i++;
    return std::min(i, int32_t(capas_.size()) - 1);
}

bool TVisorZarvoGPSFormat_Cache::Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params)
{
    if (modo_entero) return visor_origen && visor_origen->Lee_Zona(origen, destino, params);
    if (capas_.empty() || destino.Width() < 1) return false;
    // The source rectangle includes its edges; an edge at the size counts as the last pixel.
    const int32_t H = int32_t(std::llabs(int64_t(alto)));
    const int32_t derecha = origen.right == ancho ? ancho - 1 : origen.right;
    const int32_t abajo = origen.bottom == H ? H - 1 : origen.bottom;
    double escala = (double(derecha) - origen.left + 1) / destino.Width();
    // The corrected scale serves only to choose the layer; the rectangle passed on stays the same.
    if (params.proyectivo && params.matriz) escala = Escala_Proyectiva(*this, escala, params);
    TCapaRaster_BASE& capa = *capas_[size_t(Capa_De_Escala(escala))];
    const double s = capa.escala;
    // The right and bottom limits go as exclusive ends, hence the + 1: pixels 0 to 999 on layer 1
    // become 0 to 500.
    return capa.Lee_Zona_Ex(origen.left / s, origen.top / s, (double(derecha) + 1) / s,
                            (double(abajo) + 1) / s, destino, params);
}

TColorIG TVisorZarvoGPSFormat_Cache::Color_Pixel(int32_t x, int32_t y, int32_t factor)
{
    if (modo_entero) return visor_origen ? visor_origen->Color_Pixel(x, y, factor) : TColorIG(0);
    if (capas_.empty()) return TColorIG(0);
    const int32_t i = Capa_De_Factor(factor);
    // The shift follows the layer really taken, after the limit to the coarsest one, not the
    // factor: x = 1001 on layer 3 reads column 125.
    return Color_Pixel_Capa(capas_[size_t(i)].get(), x >> i, y >> i);
}

int32_t TVisorZarvoGPSFormat_Cache::Valor_Pixel(int32_t x, int32_t y, int32_t factor)
{
    if (modo_entero) return visor_origen ? visor_origen->Valor_Pixel(x, y, factor) : 0;
    if (capas_.empty()) return 0;
    const int32_t i = Capa_De_Factor(factor);
    return Valor_Pixel_Capa(capas_[size_t(i)].get(), x >> i, y >> i);
}

bool TVisorZarvoGPSFormat_Cache::Coords_a_Geocode(const TPuntoCoord& posicion, int32_t opcion1,
                                                  int32_t opcion2, TGeoCode& direccion, int32_t opcion3)
{
    return visor_origen && visor_origen->Coords_a_Geocode(posicion, opcion1, opcion2, direccion, opcion3);
}

int32_t TVisorZarvoGPSFormat_Cache::Consulta_Plugin(int32_t a, int32_t b, int32_t c)
{
    return visor_origen ? visor_origen->Consulta_Plugin(a, b, c) : 0;
}

bool TVisorZarvoGPSFormat_Cache::Calcula_Ruta(const vector2D& inicio, const vector2D& fin, DString& resultado)
{
    return visor_origen && visor_origen->Calcula_Ruta(inicio, fin, resultado);
}

TTablaColores TVisorZarvoGPSFormat_Cache::Retorna_Paleta(int& cuenta)
{
    cuenta = 0;
    return visor_origen ? visor_origen->Retorna_Paleta(cuenta) : nullptr;
}

int32_t TVisorZarvoGPSFormat_Cache::Modo_Stream()
{
    return remoto && visor_origen ? visor_origen->Modo_Stream() : 0;
}

bool TVisorZarvoGPSFormat_Cache::Info_Remota(double& completitud, DString& etiqueta)
{
    if (!remoto) return false;
    completitud = 0.5;
    etiqueta = nombre_origen;
    return true;
}

bool TVisorZarvoGPSFormat_Cache::Celdas_Borde_Recortadas()
{
    return nombre_origen.Es_Extension("ECW") || bordes_recortados;
}

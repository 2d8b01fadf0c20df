// Large images drawn through sub-charts: the part of the image under the view is
// read once at the view's resolution into a small chart of its own, which each
// drawing thread keeps and draws while it still covers its view finely enough.
// Also the notice of the image's tile reads.

#include "maps/raster/Mapa.h"

#include "base/Monitor_proc.h"
#include "base/Warnings.h"
#include "coords/Datums.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Submapas.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// View pixels added on every side of the view when a sub-chart is read.
constexpr int Margen_Subchart = 30;
// A sub-chart stays in use while its resolution, times these, reaches the view's or
// the image's own.
constexpr double Holgura_Vista = 1.1, Holgura_Imagen = 1.01;
// Where the sub-chart reaches the image's border, the view may go this many image
// sizes past it.
constexpr double Imagenes_Fuera = 10;
constexpr int32_t Aviso_EvEndChart = 11001;

struct TCaja {
    double x0, y0, x1, y1;
};

// The box of the view's corners, moved out by the margin, in image pixels.
bool Caja_Vista(const TMapa& m, IDC_ZarvoGPS& dc, int margen, TCaja& caja)
{
    const TRect r = dc.GetRect();
    const vector2D pantalla[4] = {{double(r.left - margen), double(r.top - margen)},
                                  {double(r.right + margen), double(r.top - margen)},
                                  {double(r.right + margen), double(r.bottom + margen)},
                                  {double(r.left - margen), double(r.bottom + margen)}};
    vector2D p[4];
    if (!m.Pantalla_a_Pixel(dc, pantalla, p)) return false;
    caja = {p[0].x, p[0].y, p[0].x, p[0].y};
    for (const vector2D& v : p) {
        caja.x0 = std::min(caja.x0, v.x);
        caja.y0 = std::min(caja.y0, v.y);
        caja.x1 = std::max(caja.x1, v.x);
        caja.y1 = std::max(caja.y1, v.y);
    }
    return true;
}

// The box of the image to read: whole pixels covering the view's box, within the image.
bool Caja_Imagen(const TCaja& c, int32_t w, int32_t h, TRect& r)
{
    r = TRect(int32_t(std::max(0.0, std::floor(c.x0))), int32_t(std::max(0.0, std::floor(c.y0))),
              int32_t(std::min(double(w), std::ceil(c.x1))), int32_t(std::min(double(h), std::ceil(c.y1))));
    return r.Width() > 0 && r.Height() > 0;
}

// The image's box scaled to the target size: through the image's zone read, else
// from its pixels, in their stored rows.
bool Lee_Caja(TMapa& m, const TRect& caja, int32_t w, int32_t h, uint8_t multithread, bool solo_cache,
              TDibIGformat& destino)
{
    TDibIGformat& imagen = *m.imagen;
    TMonitorProc monitor;
    TParamsSubTDib p;
    p.destino = &destino;
    p.monitor = &monitor;
    p.aviso = &m.aviso_tesela;
    p.multithread = multithread;
    p.solo_cache = solo_cache;
    if (imagen.Lee_Zona(TMapa::Zona_Visor(caja), TRect(0, 0, w, h), p)) {
        m.completitud = p.completitud;
        m.nivel_origen = p.nivel_origen;
        return true;
    }
    const int32_t alto = imagen.Alto_Absoluto();
    const bool abajo_arriba = imagen.Retorna_Alto() > 0;
    const TRect leida = abajo_arriba ? TRect(caja.left, alto - caja.bottom, caja.right, alto - caja.top) : caja;
    const int bits = std::max(24, imagen.Retorna_Bits_Pixel());
    return destino.Crea(w, abajo_arriba ? h : -h, bits, 0, nullptr) &&
           destino.Copia_Escalado(TRect(0, 0, w, h), leida, imagen);
}

// A chart of the image's box, calibrated on three of its corners as the chart
// places them; null when it cannot be made.
std::unique_ptr<TMapa> Crea_Subchart(TMapa& m, IDC_ZarvoGPS& dc, double z, uint8_t multithread)
{
    TCaja vista;
    TRect caja;
    if (!Caja_Vista(m, dc, Margen_Subchart, vista) ||
        !Caja_Imagen(vista, m.imagen->Retorna_Ancho(), m.imagen->Alto_Absoluto(), caja))
        return nullptr;
    const int32_t w = std::max(1, int32_t(caja.Width() * z + 0.5));
    const int32_t h = std::max(1, int32_t(caja.Height() * z + 0.5));
    auto imagen = std::make_unique<TDibIGformat>();
    if (!Lee_Caja(m, caja, w, h, multithread, dc.dibujo_rapido != 0, *imagen)) return nullptr;

    auto sub = std::make_unique<TMapa>(nullptr);
    sub->proyeccion.Copia(&m.proyeccion);
    sub->sin_proyeccion = m.sin_proyeccion;
    sub->datum = Lista_Datums().Indice_Actual();
    sub->Pon_Eventos(m.eventos);
    // Drawn with the chart's transparent colour, as the chart itself would be.
    sub->color_transparente = m.color_transparente;
    sub->tolerancia_transparente = m.tolerancia_transparente;
    const vector2D en_imagen[3] = {{double(caja.left), double(caja.top)},
                                   {double(caja.right), double(caja.top)},
                                   {double(caja.right), double(caja.bottom)}};
    const vector2D en_sub[3] = {{0, 0}, {double(w), 0}, {double(w), double(h)}};
    sub->puntos.Vacia();
    for (int i = 0; i < 3; i++) {
        auto* p = new TPuntoUnion;
        if (!m.Pixel_a_Coord(en_imagen[i], p->coordenada)) {
            delete p;
            return nullptr;
        }
        p->pixel = en_sub[i];
        sub->puntos.Inserta(p);
    }
    sub->ancho = w;
    sub->alto = h;
    DString error;
    if (!sub->Calcula_Puntos_Proyectados(error) || !sub->Calcula_Matriz_Calibracion()) return nullptr;
    sub->Calcula_Mundial();
    sub->imagen = std::move(imagen);
    sub->imagen_dibujada = sub->imagen.get();
    sub->Calcula_Constantes_Giro();
    sub->rect_origen_subchart = caja;
    return sub;
}

} // namespace

bool TMapa::Subchart_Valido(IDC_ZarvoGPS& dc, const TMapa& subchart) const
{
    TCaja vista;
    if (!imagen || !Caja_Vista(*this, dc, 0, vista)) return false;
    const double w = imagen->Retorna_Ancho(), h = imagen->Alto_Absoluto();
    const TRect& r = subchart.rect_origen_subchart;
    TCaja origen{double(r.left), double(r.top), double(r.right), double(r.bottom)};
    if (r.top < 2) origen.y0 -= Imagenes_Fuera * h;
    if (r.bottom > h - 3) origen.y1 += Imagenes_Fuera * h;
    if (r.left < 2) origen.x0 -= Imagenes_Fuera * w;
    if (r.right > w - 4) origen.x1 += Imagenes_Fuera * w;
    return vista.x0 >= origen.x0 && vista.y0 >= origen.y0 && vista.x1 <= origen.x1 && vista.y1 <= origen.y1;
}

bool TMapa::Pinta_Subchart(IDC_ZarvoGPS& dc, DString& error, bool suave, TMonitorProc* monitor,
                           TParamsSubTDib* params)
{
    const double metros_pixel = dc.Retorna_Metros_Pixel();
    if (!imagen || metros_pixel <= 0) return false;
    const double pixels_metro_vista = 1 / metros_pixel, pixels_metro = Retorna_Pixels_Metro();
    // In quick drawing (the view being dragged) a sub-chart is made anew of the tiles
    // held in memory alone, and read again by the next full paint.
    const bool rapido = dc.dibujo_rapido != 0;
    // A zone finished since: the sub-chart is read again, with what it brought.
    const bool descartar = !rapido && descarta_subchart.exchange(false);
    TMapa* sub = rapido ? nullptr : gestor_subcharts->Retorna();
    // Released once the new sub-chart has been read.
    std::unique_ptr<TDibIGformat> imagen_anterior;
    if (sub) {
        const double r = sub->Retorna_Pixels_Metro();
        const bool fino = r * Holgura_Vista >= pixels_metro_vista || r * Holgura_Imagen >= pixels_metro;
        if (descartar || !fino || sub->sin_proyeccion != sin_proyeccion || !Subchart_Valido(dc, *sub)) {
            if (sub->imagen_dibujada == sub->imagen.get()) sub->imagen_dibujada = nullptr;
            imagen_anterior = std::move(sub->imagen);
            gestor_subcharts->Libera(sub);
            sub = nullptr;
        }
    }
    if (!sub) {
        std::unique_ptr<TMapa> nuevo =
            Crea_Subchart(*this, dc, pixels_metro_vista / pixels_metro, params ? params->multithread : 1);
        if (!nuevo) return false;
        sub = nuevo.get();
        gestor_subcharts->Pon(nuevo.release());
        if (rapido) descarta_subchart = true;
    }
    const bool ok = sub->Pinta_Bitmap(dc, error, false, suave, monitor, 0, params);
    if (params) {
        params->completitud = completitud;
        params->nivel_origen = nivel_origen;
    }
    return ok;
}

void TMapa::EvEndChart(void* datos, double valor)
{
    auto& m = *static_cast<TMapa*>(datos);
    try {
        if (!m.eventos) return;
        if (valor >= 0) m.completitud = valor;
        m.descarta_subchart = true;
        // One value per chart, held while the sink reads it.
        std::lock_guard<std::mutex> cierre(m.cerrojo_evento_);
        m.completitud_evento_ = float(valor);
        m.Notifica_Evento(4, &m.completitud_evento_);
    } catch (...) {
        CallbackWarnings().Aviso(Aviso_EvEndChart, "EvEndChart undef exception", Aviso_Registro);
    }
}

// Painting the set of charts onto a map view. Opaque charts are drawn front to back,
// each only where no chart in front of it has drawn; the background colour fills
// what none covers (black at night); translucent charts are then composed back to
// front over the result, and each chart's attached waypoints and track go on top.

#include "maps/raster/Cjto_charts.h"

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Monitor_proc.h"
#include "data/Cjto_balizas.h"
#include "drawing/Dib_ig.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Region_ig.h"
#include "maps/raster/Mapa.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF;
// Where the joined error texts and the debugging notes are written.
constexpr int Texto_Error_x = 20, Texto_Error_y = 20, Texto_Debug_x = 200, Texto_Debug_y = 200;

uint32_t Color_Fondo()
{
    return Config_Base().Vision_Nocturna ? Negro : uint32_t(ConfigGPS->Color_Fondo_Mapa.Valor());
}

void Rellena(IDC& dc, const TRegionIG& region, uint32_t color)
{
    dc.SetPen(color, 1, 0);
    dc.SetBrush(color);
    dc.Pinta_Region(region);
}

// How the chart is composed: straight and opaque, or over the others, with its own
// alpha or its opacity. A transparent colour is drawn through a mask by the chart's
// own paint, so such a chart also goes over the others.
struct TComposicion {
    bool mezcla = false, alfa = false;
};

TComposicion Composicion(IDC& dc, TMapa& m)
{
    bool especial, vectorial, alfa;
    double opacidad;
    m.Modo_Transparencia(&dc, especial, vectorial, alfa, opacidad);
    return {especial || m.color_transparente != -1, alfa};
}

// The chart's region on the view, cut to its outline when other charts share the view.
bool Region_Chart(IDC_ZarvoGPS& dc, TMapa& m, bool con_contorno, TRegionIG& region)
{
    if (!m.Region_Recorte(dc, false, region, 0)) return false;
    TRegionIG contorno;
    if (con_contorno && m.Region_Contorno(dc, contorno)) {
        TRegionIG cortada;
        cortada.Combina(region, contorno, TRegionIG::Y);
        region.Toma(cortada);
    }
    return true;
}

// Paints a translucent chart into an image of the view and composes it: opaque over
// the background, blended by its opacity over what the charts beneath drew. A chart
// only holed by its transparent colour is drawn in its place in the order: over the
// charts beneath, under the opaque charts in front of it (delante).
void Mezcla_Chart(IDC_ZarvoGPS& dc, TMapa& m, const TRegionIG& cubierto, const TRegionIG& delante,
                  bool varios, bool halftone, int modo)
{
    DString error;
    if (!m.translucido && !Composicion(dc, m).alfa) {
        TRegionIG libre;
        libre.Combina(TRegionIG(dc.GetRect()), delante, TRegionIG::Diferencia);
        dc.Set_Clip_Region(libre);
        m.Pinta_Mapa(dc, error, false, halftone, nullptr, nullptr, modo);
        dc.Quita_Clip();
        return;
    }
    const TRect rect = dc.GetRect();
    TImagenIG imagen;
    if (!imagen.Crea(rect.Width(), rect.Height(), 32)) return;
    dc.Push_Imagen(imagen);
    dc.Borra(TColorIG(Blanco));
    bool ok = false;
    try {
        ok = m.Pinta_Mapa(dc, error, false, halftone, nullptr, nullptr, modo);
    } catch (...) {
        ok = false;
    }
    dc.Pop_HDC();
    TRegionIG region;
    if (!ok || !Region_Chart(dc, m, varios, region)) return;
    IDCdir fuente;
    fuente.SetHDC(imagen.Retorna_HDC());
    TRegionIG fuera, dentro;
    fuera.Combina(region, cubierto, TRegionIG::Diferencia);
    dentro.Combina(region, cubierto, TRegionIG::Y);
    dc.Set_Clip_Region(fuera);
    dc.Pinta_Imagen(rect, imagen, TPointIG(0, 0));
    dc.Set_Clip_Region(dentro);
    dc.AlphaBlend(rect, fuente, rect, std::floor(m.opacidad * 255) / 255);
    dc.Quita_Clip();
    fuente.SetHDC(nullptr);
}

} // namespace

void TCjtoCharts::Pinta(IDC_ZarvoGPS& dc, bool fondo, bool carga_en_hilo, TMonitorProc* monitor,
                        bool transparentes, bool halftone, bool, int modo, TParamsSubTDib* params)
{
    const uint32_t color = fondo ? Color_Fondo() : 0;
    const TRect rect = dc.GetRect();
    VectorP<TMapa> lista(5, 5, false);
    Lista_Pintado(lista);
    if (lista.Num() == lista.Primero()) {
        if (fondo) Rellena(dc, TRegionIG(rect), color);
        return;
    }
    const bool varios = lista.Num() - lista.Primero() >= 2;

    if (dc.Tiene_Rasterizador()) {
        // The rasterizer paints back to front without clipping.
        if (fondo && ConfigGPS->Pintar_en_BitmapBase) Rellena(dc, TRegionIG(rect), color);
        for (int i = lista.Num() - 1; i >= lista.Primero(); i--) {
            DString error;
            lista[i].Pinta_Mapa(dc, error, carga_en_hilo, halftone, nullptr, params, modo);
        }
        Pinta_Capas_Datos(dc);
        return;
    }

    if (monitor) monitor->Pon_Total(lista.Num() - lista.Primero());
    // What the opaque charts covered; the background shows through everywhere else.
    // A chart composed afterwards keeps what the opaque charts in front of it covered.
    TRegionIG cubierto;
    std::vector<std::unique_ptr<TRegionIG>> delante(size_t(lista.Num() - lista.Primero()));
    DString errores;
    for (int i = lista.Primero(); i < lista.Num(); i++) {
        TMapa& m = lista[i];
        if (!m.imagen_dibujada) continue;
        if (Composicion(dc, m).mezcla) {
            auto& d = delante[size_t(i - lista.Primero())];
            d = std::make_unique<TRegionIG>();
            d->Combina(cubierto, cubierto, TRegionIG::Copia);
            continue;
        }
        TRegionIG region;
        const bool con_region = Region_Chart(dc, m, varios, region);
        if (con_region) {
            if (varios) {
                TRegionIG libre;
                libre.Combina(region, cubierto, TRegionIG::Diferencia);
                dc.Set_Clip_Region(libre);
            }
            DString error;
            const bool ok = m.Pinta_Mapa(dc, error, carga_en_hilo, halftone, monitor, params, modo);
            errores += error;
            if (varios) dc.Quita_Clip();
            if (ok) cubierto.Une(region);
        }
        if (ConfigGPS->Paint_Info_Debug) {
            dc.SetBkMode(Fondo_Opaco);
            dc.TextOut(Texto_Debug_x, Texto_Debug_y, con_region ? "okr=true " : "okr=false ");
        }
        if (monitor) monitor->Avanza();
    }
    if (fondo) {
        TRegionIG resto;
        resto.Combina(TRegionIG(rect), cubierto, TRegionIG::Diferencia);
        Rellena(dc, resto, color);
    }
    if (transparentes)
        for (int i = lista.Num() - 1; i >= lista.Primero(); i--)
            if (const auto& d = delante[size_t(i - lista.Primero())])
                Mezcla_Chart(dc, lista[i], cubierto, *d, varios, halftone, modo);
    // Charts of vector maps draw over the images and the background, back to front.
    for (int i = lista.Num() - 1; i >= lista.Primero(); i--)
        if (lista[i].vectorial) {
            DString error;
            lista[i].Pinta_Mapa(dc, error, carga_en_hilo, halftone, monitor, params, modo);
        }
    for (int i = lista.Primero(); i < lista.Num(); i++) {
        TMapa& m = lista[i];
        if (m.balizas) m.balizas->Pinta(dc, 0, -1, -1, nullptr);
        if (m.track) m.track->Pinta(dc, 0, -1, -1, nullptr);
    }
    Pinta_Capas_Datos(dc);
    if (!errores.Es_Vacia()) {
        dc.SetBkMode(Fondo_Opaco);
        dc.TextOut(Texto_Error_x, Texto_Error_y, errores.c_str());
    }
}

void TCjtoCharts::Pinta_Capas_Datos(IDC_ZarvoGPS& dc)
{
    // A chart without chart layers draws its other layers itself.
    for (int i = orden.Num() - 1; i >= orden.Primero(); i--)
        if (orden[i].Tiene_Flag(Flag_Visible) && orden[i].Tiene_Capas_Chart()) orden[i].Pinta_Capas_Datos(dc);
}

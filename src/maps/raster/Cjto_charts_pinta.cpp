// Painting the set of charts onto a map view: the background colour fills what no
// opaque chart covers, and black replaces it at night.

#include "maps/raster/Cjto_charts.h"

#include "app/settings/Config.h"
#include "base/Monitor_proc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Region_ig.h"
#include "maps/raster/Mapa.h"

namespace {

constexpr uint32_t Negro = 0x000000;

uint32_t Color_Fondo()
{
    return ConfigGPS->Vision_Nocturna ? Negro : uint32_t(ConfigGPS->Color_Fondo_Mapa.Valor());
}

void Rellena(IDC& dc, const TRegionIG& region, uint32_t color)
{
    dc.SetPen(color, 1, 0);
    dc.SetBrush(color);
    dc.Pinta_Region(region);
}

} // namespace

void TCjtoCharts::Pinta(IDC_ZarvoGPS& dc, bool fondo, bool, TMonitorProc* monitor, bool, bool, bool, int,
                        TParamsSubTDib*)
{
    const uint32_t color = fondo ? Color_Fondo() : 0;
    const TRect rect = dc.GetRect();
    if (!Hay_Charts()) {
        if (fondo) Rellena(dc, TRegionIG(rect), color);
        return;
    }
    VectorP<TMapa> lista(5, 5, false);
    Lista_Pintado(lista);
    if (monitor) monitor->Pon_Total(lista.Num());
    // What the opaque charts covered; a chart without image covers nothing, so the
    // background shows through wherever no image is drawn.
    TRegionIG cubierto;
    if (fondo) {
        TRegionIG resto;
        resto.Combina(TRegionIG(rect), cubierto, TRegionIG::Diferencia);
        Rellena(dc, resto, color);
    }
}

// The document's share of the view's base layers: elevation models as background,
// the charts, the elevation models' own lines and the frames of the indexed maps.

#include "app/view/Datos_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Etapa_pintado.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "drawing/Idc_zarvogps.h"

#include <strings.h>

namespace {

bool Pinta_Relieves_Como_Fondo(TInterfazRelieves& relieves)
{
    return ConfigGPS->Pintar_Grid_Todo__DEM && relieves.Num() > 0 && relieves.Todos_Rejilla();
}

} // namespace

bool TDatos_ZarvoGPS::Tiene_Marco_Indice(const TElementoGPS& mapa)
{
    DString carpeta = ConfigGPS->Dir_Mapas_Marcos.Valor();
    if (carpeta.Es_Vacia()) return true;
    if (carpeta.Caracter(carpeta.Longitud() - 1) != '/') carpeta += "/";
    return strncasecmp(mapa.fichero.c_str(), carpeta.c_str(), size_t(carpeta.Longitud())) == 0;
}

void TDatos_ZarvoGPS::Pinta_Relieves_Fondo(IDC_ZarvoGPS& dc)
{
    if (!ConfigGPS->Pintar_Grid_Todo__DEM) return;
    // The charts leave the background to the models then (Pinta_Charts): what no
    // shown model covers keeps the background colour, not the last picture.
    if (Pinta_Relieves_Como_Fondo(*Relieves)) dc.Borra(Color_Fondo_Vista());
    dc.SetBrush(Color_Fondo_Vista());
    const int n = Relieves->Num();
    for (int i = n - 1; i >= 0; i--) {
        TInterfazRelieve* relieve = Relieves->Relieve(i);
        if (relieve && relieve->Tiene_Flag(Flag_Visible) && relieve->Es_Rejilla()) relieve->Pinta_Fondo(dc, n);
    }
}

void TDatos_ZarvoGPS::Pinta_Charts(IDC_ZarvoGPS& dc, TMonitorProc* monitor, bool vista_general)
{
    const TColorIG fondo = Color_Fondo_Vista();
    dc.SetPen(fondo, 1, 0);
    dc.SetBrush(fondo);
    Cjto_Charts->Pinta(dc, !Pinta_Relieves_Como_Fondo(*Relieves), !Flota->Tiempo_Real_Activo(), monitor, true,
                       ConfigGPS->Pintar_mapas_halftone, vista_general, 2, nullptr);
}

void TDatos_ZarvoGPS::Pinta_Relieves(IDC_ZarvoGPS& dc)
{
    dc.SetPen(TColorIG(0), 1, 0);
    for (int i = 0; i < Relieves->Num(); i++) {
        TInterfazRelieve* relieve = Relieves->Relieve(i);
        if (relieve && relieve->Tiene_Flag(Flag_Visible)) relieve->Pinta_Lineas(dc);
    }
}

void TDatos_ZarvoGPS::Pinta_Marcos_Indice(IDC_ZarvoGPS& dc)
{
    if (!ConfigGPS->Pintar_RecuadrosMapas || !dc.Retorna_Proyeccion()) return;
    for (int i = 0; i < Indice_Mapas->Num_Mapas(); i++) {
        try {
            TInterfazMapa* mapa = Indice_Mapas->Mapa(i);
            if (mapa && Tiene_Marco_Indice(*mapa)) mapa->Pinta_Contorno(dc);
        } catch (...) {
            // A broken indexed map is left out of the picture.
        }
    }
}

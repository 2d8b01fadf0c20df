// A picture of any area of the map at any size, drawn off screen on a drawing
// context of its own so that the screen's view stays as it is.

#include "app/view/Visor_zarvogps.h"

#include "base/Monitor_proc.h"
#include "drawing/Idc_zarvogps.h"

bool TVisor_ZarvoGPS::Exporta_Imagen_Ex(const TRectCoord& area, int ancho, int alto, TDibIG& imagen, DString& error)
{
    TVistaIDZadu vista;
    IDC_Vista->Retorna_Vista(vista);
    IDC_ZarvoGPS dc;
    dc.Asigna_Vista(vista);
    if (const TProyeccion* proyeccion = IDC_Vista->Retorna_Proyeccion()) dc.Set_Proyeccion(*proyeccion);

    const TRect rect(0, 0, ancho, alto);
    if (!dc.Inicia_Pintar_Imagen(rect)) {
        error = "Error in TVisor_ZarvoGPS::Exporta_Imagen_Ex";
        return false;
    }
    dc.viewport_explicito = 1;
    dc.rect_viewport = rect;
    dc.Calcula_Matrices();
    dc.Zoom_a_Rect(area, true);
    TMonitorProc monitor;
    Pinta_Base(&monitor, dc, true, false, true);
    if (!dc.Acaba_Pintar_Imagen(imagen)) {
        error = "Error in TVisor_ZarvoGPS::Exporta_Imagen_Ex";
        return false;
    }
    return true;
}

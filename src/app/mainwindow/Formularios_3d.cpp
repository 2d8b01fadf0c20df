/*
 * Holds the installed 3-D frame maker and the single services record that its callers share.
 */
#include "app/mainwindow/Formularios_3d.h"

namespace {

TCreaFrame3D& Instalado()
{
    static TCreaFrame3D crea;
    return crea;
}

} // namespace

void Instala_Frame_3D(TCreaFrame3D crea)
{
    Instalado() = std::move(crea);
}

TFrameAlojado* Crea_Frame_3D(QWidget* padre, TVisor_ZarvoGPS& visor, const TRectCoord& area,
                             std::function<void(int id, bool repetida)> comanda)
{
    return Instalado() ? Instalado()(padre, visor, area, std::move(comanda)) : nullptr;
}

// Callers get the shared record itself, so they can fill or clear it; test a member before calling
// it, since an empty std::function throws.
TServicios3D& Servicios_3D()
{
    static TServicios3D servicios;
    return servicios;
}

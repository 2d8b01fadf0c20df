#include "view3d/forms/Instala_view3d_forms.h"

#include "app/mainwindow/Formularios_3d.h"
#include "app/view/Visor_zarvogps.h"
#include "view3d/forms/Unit_frame_3d.h"

namespace {

// The distance of the first perspective view, in metres.
constexpr double Distancia_Inicial = 500;

} // namespace

void Instala_View3d_Forms()
{
    Instala_Frame_3D([](QWidget* padre, TVisor_ZarvoGPS& visor, const TRectCoord& area,
                        std::function<void(int, bool)> comanda) -> TFrameAlojado* {
        auto* f = new TFrame_3D(padre);
        f->Hook_Comanda = std::move(comanda);
        f->Inicializa(&visor, area, false, Distancia_Inicial);
        f->Inicia_3D(4, true);
        return f;
    });
}

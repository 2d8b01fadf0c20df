#include "view3d/forms/Instala_view3d_forms.h"

#include "app/mainwindow/Formularios_3d.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "data/forms/Pinta_propiedades.h"
#include "view3d/Cache_3di.h"
#include "view3d/Objetos_3d.h"
#include "view3d/forms/Unit_frame_3d.h"

#include <QPointer>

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
        visor.Pinta_Zona_3D = [frame = QPointer<TFrame_3D>(f)](IDC_ZarvoGPS& dc) {
            if (frame) frame->Visor().Pinta_Zona_3D_en_2D(dc);
        };
        return f;
    });
    // A model-file cell shows the named model's icon, else the flying pilot's.
    Instala_Icono_Modelo_3D([](const QString& fichero) -> TDibIGyMask* {
        TObjeto3D* m = Cache_3DI().Busca(fichero.toUtf8().constData());
        if (!m) m = Cache_3DI().Busca(ConfigGPS->Nom_Icono_Volando_3D.Valor().c_str());
        return m ? m->Icono() : nullptr;
    });
}

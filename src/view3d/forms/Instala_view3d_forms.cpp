#include "view3d/forms/Instala_view3d_forms.h"

#include "app/mainwindow/Formularios_3d.h"
#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Marco_2d.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Visor_zarvogps.h"
#include "data/forms/Pinta_propiedades.h"
#include "view3d/Cache_3di.h"
#include "view3d/Objetos_3d.h"
#include "view3d/forms/Unit_frame_3d.h"

#include <QPointer>

namespace {

// The distance of the first perspective view, in metres.
constexpr double Distancia_Inicial = 500;

// The 3-D view replays through the 2-D view's animator.
void Enlaza_Reproduccion(TVisor3D_ZarvoGPS& visor3d, TVisor_ZarvoGPS& visor)
{
    TVisor3D_ZarvoGPS::TEnlaceReproduccion& e = visor3d.enlace_reproduccion;
    TVisor_ZarvoGPS* v = &visor;
    e.inicia = [v] { return v->Avanza_Animacion(); };
    e.pausa = [v] { v->Comanda_Animacion(707); };
    e.para = [v] { v->Para_Animacion(); };
    e.desde = [v](const TTempsUTC& hora, int track) { v->Pon_Tiempo_Animacion(hora, track); };
    // The main window's step moves the graphs' time marker with the replay.
    e.paso = [v](double ms) {
        if (TAForm_Pentaloc* f = AForm_Pentaloc())
            f->EvTimerPlay3D(ms);
        else
            v->Paso_Reproduccion(ms);
    };
    e.estado = [v] { return v->Estado_Animacion(); };
    e.rapido = [v](int estado) { v->Comanda_Animacion(estado == 4 ? 714 : 715); };
    e.tiempo_track = [v](const TVolGPS& track, TTempsUTC& hora) {
        return v->Animador && v->Animador->Tiempo_Track(const_cast<TVolGPS*>(&track), hora);
    };
    e.vuelo_seguido = [v] { return v->Animador ? v->Animador->Seguido() : 0; };
}

} // namespace

void Instala_View3d_Forms()
{
    Instala_Frame_3D([](QWidget* padre, TVisor_ZarvoGPS& visor, const TRectCoord& area,
                        std::function<void(int, bool)> comanda) -> TFrameAlojado* {
        auto* f = new TFrame_3D(padre);
        f->Hook_Comanda = std::move(comanda);
        // Bound first: the tool bar made by Inicializa shows the replay commands' state.
        Enlaza_Reproduccion(f->Visor(), visor);
        f->Inicializa(&visor, area, false, Distancia_Inicial);
        f->Inicia_3D(4, true);
        visor.Pinta_Zona_3D = [frame = QPointer<TFrame_3D>(f)](IDC_ZarvoGPS& dc) {
            if (frame) frame->Visor().Pinta_Zona_3D_en_2D(dc);
        };
        // The first position after real time started turns the view to the mobile.
        Hook_Moving_Map_3D() = [frame = QPointer<TFrame_3D>(f)] {
            if (!frame) return;
            TVisor3D_ZarvoGPS& v = frame->Visor();
            if (v.tiempo_real.activo) v.Actualiza_MovingMap();
            else v.Punto_Vista_MovingMap();
        };
        // In route editing the camera follows the route point the selection names.
        if (auto* datos = dynamic_cast<TDatos_Ruvarovevov*>(&visor); datos && datos->Marco_2D) {
            std::function<void()>& cambio = datos->Marco_2D->Callbacks.Seleccion_Cambiada;
            cambio = [frame = QPointer<TFrame_3D>(f), antes = cambio] {
                if (antes) antes();
                if (frame) frame->Visor().Sigue_Punto_Ruta();
            };
        }
        // The graph strip is the docked graphs frame's picture.
        f->Visor().pinta_graficas = [](TDibIG& dib, int ancho, int alto) {
            TAForm_Pentaloc* p = AForm_Pentaloc();
            auto* g = p ? dynamic_cast<TFrameGraficasBase*>(p->Frames_Laterales[TAForm_Pentaloc::Frame_Graficas])
                        : nullptr;
            return g && g->Pinta_En_Dib(dib, ancho, alto);
        };
        // The replay the main window plays moves the view too; the graph strip
        // shows the graphs frame as it stands.
        Servicios_3D().sigue_reproduccion = [frame = QPointer<TFrame_3D>(f)] {
            if (frame) frame->Visor().Sigue_Reproduccion();
        };
        Servicios_3D().graficas_cambiadas = [frame = QPointer<TFrame_3D>(f)] {
            if (frame) frame->Visor().Refresca_Graficas();
        };
        // A mobile chosen in the grid of mobiles becomes the view's point.
        Hook_Sigue_Movil_3D() = [frame = QPointer<TFrame_3D>(f)] {
            if (frame) frame->Visor().Punto_Vista_MovingMap();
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

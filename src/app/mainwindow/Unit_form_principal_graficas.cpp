// The track graphs frame: the graph commands dock it at the bottom, in front (the
// command for all flights closes it when it is open), and it follows the document's
// flights, their ground from the elevation models and the map's pointed point. The
// route graphs window.
#include "app/mainwindow/Formularios_3d.h"
#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Ruta.h"
#include "tracks/Vec_vuelos.h"

namespace {

constexpr int Texto_Titulo_Graficas = 41;

TFrameGraficasBase* Graficas(TAForm_Pentaloc& f)
{
    return static_cast<TFrameGraficasBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Graficas]);
}

void Cierra_Graficas(TAForm_Pentaloc& f)
{
    f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Graficas);
    if (Servicios_3D().graficas_cambiadas) Servicios_3D().graficas_cambiadas();
}

// The frame follows the document: it closes once no flight is left and starts over
// when the number of flights changed.
void Enlaza_Graficas(TAForm_Pentaloc& f)
{
    if (!f.Frame_2D) return;
    TCallbacks_Frame_2D& c = f.Frame_2D->Callbacks;
    c.Listas = [&f, antes = c.Listas, vuelos = f.Visor()->Vuelos.Vuelos.Num()]() mutable {
        if (antes) antes();
        TFrameGraficasBase* g = Graficas(f);
        if (!g) return;
        const int n = f.Visor()->Vuelos.Vuelos.Num();
        if (n == 0) {
            Cierra_Graficas(f);
            return;
        }
        // Flights and elevation models opened since take their ground too.
        f.Visor()->Recalcula_Altitudes_Tracks();
        if (n != vuelos) g->Reinicia();
        vuelos = n;
        g->Repintate();
    };
    c.Seleccion_Cambiada = [&f, antes = c.Seleccion_Cambiada] {
        if (antes) antes();
        if (TFrameGraficasBase* g = Graficas(f))
            g->Muestra_Punto_Senyalado(f.Visor()->Seleccionado, f.Visor()->Indice_Seleccion[0]);
    };
}

// The graphs of the document's flights, or of one, docked at the bottom and brought
// to the front; without a flight an open frame closes instead.
void Muestra_Graficas(TAForm_Pentaloc& f, TVolGPS* vol)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (Graficas(f) && !vol) {
        Cierra_Graficas(f);
    } else if (v && v->Vuelos.Hay_Vuelos()) {
        // The ground under the flights comes from the elevation models of the view.
        v->Asegura_Relieve_Tracks();
        TFrameGraficasBase* g = Graficas(f);
        if (!g) g = Crea_Frame_Graficas(&f);
        if (!g) return;
        f.Frames_Laterales[TAForm_Pentaloc::Frame_Graficas] = g;
        g->Activa(vol, *v);
        f.Pon_Frame(g, Lado_Inferior, IdiomaVuelos.Texto(Texto_Titulo_Graficas), false);
        f.Gestor_Frames().Activa_Frame(g);
        // Linked once for each map frame.
        if (f.Frame_2D && !f.Frame_2D->property("graficas_enlazadas").toBool()) {
            Enlaza_Graficas(f);
            f.Frame_2D->setProperty("graficas_enlazadas", true);
        }
        if (Servicios_3D().graficas_cambiadas) Servicios_3D().graficas_cambiadas();
    }
    f.Actu_Checks_Global();
}

// 865: the route's graphs in the graphs window.
void Graficas_Ruta(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS* v = f.Visor();
    auto* ruta = v ? dynamic_cast<TRuta*>(c.Elemento ? c.Elemento : v->Seleccionado) : nullptr;
    if (ruta) Muestra_Ventana_Graficas(*ruta, *v, &f);
}

} // namespace

void Registra_Comandas_Graficas(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {703},
                              [](TAForm_Pentaloc& f, const TComandaComun&) { Muestra_Graficas(f, nullptr); });
    // 755: the graphs of the selected track.
    Registra<TAForm_Pentaloc>(t, {755}, [](TAForm_Pentaloc& f, const TComandaComun& c) {
        TVisor_ZarvoGPS* v = f.Visor();
        if (TVolGPS* vol = v ? v->Busca_Vuelo(c.Elemento ? c.Elemento : v->Seleccionado) : nullptr)
            Muestra_Graficas(f, vol);
    });
    Registra<TAForm_Pentaloc>(t, {865}, Graficas_Ruta);
}

// The track graphs frame: the graph command docks it at the bottom (or closes it
// when it is open), and it follows the document's flights and the map's pointed
// point.
#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "tracks/Vec_vuelos.h"

namespace {

constexpr int Texto_Titulo_Graficas = 41;

TFrameGraficasBase* Graficas(TAForm_Pentaloc& f)
{
    return static_cast<TFrameGraficasBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Graficas]);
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
            f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Graficas);
            return;
        }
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

void Comanda_Graficas(TAForm_Pentaloc& f, const TComandaComun&)
{
    if (Graficas(f)) {
        f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Graficas);
        return;
    }
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !v->Vuelos.Hay_Vuelos()) return;
    TFrameGraficasBase* g = Crea_Frame_Graficas(&f);
    if (!g) return;
    f.Frames_Laterales[TAForm_Pentaloc::Frame_Graficas] = g;
    f.Pon_Frame(g, Lado_Inferior, IdiomaVuelos.Texto(Texto_Titulo_Graficas), false);
    g->Activa(nullptr, *v);
    // Linked once for each map frame.
    if (f.Frame_2D && !f.Frame_2D->property("graficas_enlazadas").toBool()) {
        Enlaza_Graficas(f);
        f.Frame_2D->setProperty("graficas_enlazadas", true);
    }
}

} // namespace

void Registra_Comandas_Graficas(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {703}, Comanda_Graficas);
}

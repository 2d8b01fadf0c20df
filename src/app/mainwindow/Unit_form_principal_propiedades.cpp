// The main form's docked property grid: opened on the selection by the property
// commands, following the selection and the data changes while it is open.
#include "app/mainwindow/Frame_propiedades_base.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"

namespace {

// Removes the first ampersand, which marks the shortcut letter in a menu text: "&Map" becomes
// "Map" and "A && B" becomes "A & B". Null gives an empty string.
std::string Sin_Ampersand(const char* t)
{
    std::string s(t ? t : "");
    if (const size_t i = s.find('&'); i != std::string::npos) s.erase(i, 1);
    return s;
}

} // namespace

// The slot is null while the grid is closed. The cast is unchecked, so only a property frame may
// be stored there.
TFramePropiedadesBase* TAForm_Pentaloc::Frame_Propiedades_Abierto() const
{
    return static_cast<TFramePropiedadesBase*>(Frames_Laterales[Frame_Propiedades]);
}

// Shows the selected element in the grid, creating and docking the grid if needed. Without a view
// or a selection nothing happens.
void TAForm_Pentaloc::Propiedades_Seleccion()
{
    TVisor_ZarvoGPS* v = Visor();
    TElementoGPS* e = v ? v->Seleccionado : nullptr;
    if (!e) return;
    // The edited route shows its current point instead.
    if (e == v->Ruta_Editada && Frames_Laterales[Frame_Edit_Ruta] && v->Ruta_Editada->Existe_Baliza(v->Indice_Punto_Ruta))
        e = &v->Ruta_Editada->Retorna_Baliza(v->Indice_Punto_Ruta);
    TFramePropiedadesBase* f = Frame_Propiedades_Abierto();
    // If the element is already shown, the grid only comes to the front and its contents are not
    // loaded again.
    if (f && f->Elemento() == e) {
        Gestor_Frames().Activa_Frame(f);
        return;
    }
    if (!f) {
        f = Crea_Frame_Propiedades();
        if (!f) return;
        Frames_Laterales[Frame_Propiedades] = f;
        Pon_Frame(f, Lado_Izquierda, Sin_Ampersand(IdiomaVuelos.Texto(6)).c_str(), true);
        // The callbacks are chained once per form. Reopening the grid without this flag would wrap
        // them again and add one more update per event each time.
        if (Frame_2D && !Propiedades_Enlazadas) {
            TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
            // The earlier handler is kept and runs first. The grid is looked up on every event
            // instead of captured, because this callback outlives it when it is closed.
            c.Seleccion_Cambiada = [this, antes = c.Seleccion_Cambiada] {
                if (antes) antes();
                if (TFramePropiedadesBase* p = Frame_Propiedades_Abierto(); p && Visor())
                    p->Cambia_Elemento(Visor()->Seleccionado);
            };
            c.Datos_Cambiados = [this, antes = c.Datos_Cambiados](TElementoGPS* cambiado) {
                if (antes) antes(cambiado);
                TFramePropiedadesBase* p = Frame_Propiedades_Abierto();
                if (!p || !Visor()) return;
                // An element that has left the view must be dropped before the grid reads it
                // again; otherwise its values are refreshed.
                if (p->Elemento() && !Visor()->Contiene_Elemento(p->Elemento())) p->Olvida_Elemento();
                else p->Actualiza();
            };
            Propiedades_Enlazadas = true;
        }
    }
    // Docked as a tab beside other panels, the grid comes to the front.
    Gestor_Frames().Activa_Frame(f);
    f->Pon_Elemento(e, v, false);
    if (Visor()) Visor()->Actualiza_Estado_Comandas();
}

void TAForm_Pentaloc::Propiedades_Mapa()
{
    TVisor_ZarvoGPS* v = Visor();
    if (!v) return;
    TElementoGPS* chart = v->Seleccionado;
    // A selected map wins. Otherwise the map is taken only if exactly one is open; with two open
    // and neither selected the command does nothing.
    if (!chart || chart->Tipo() != Tipo_Mapa)
        chart = v->Cjto_Charts->Num() == 1 ? v->Cjto_Charts->Chart(0) : nullptr;
    if (!chart) return;
    // Must come first, as Propiedades_Seleccion takes its element from the selection.
    v->Pon_Objeto_Seleccionado(chart);
    Propiedades_Seleccion();
}

void Registra_Comandas_Propiedades(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {151, 451, 653, 751, 851},
                              [](TAForm_Pentaloc& f, const TComandaComun&) { f.Propiedades_Seleccion(); });
    Registra<TAForm_Pentaloc>(t, {354}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Propiedades_Mapa(); });
}

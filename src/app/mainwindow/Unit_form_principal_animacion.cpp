// The replay commands of the main window: play, pause, stop, rewind, fast forward,
// the section jumps and the replay from a clicked track point go to the viewer's
// animator; the play timer steps it and moves the graphs' time marker and the open
// 3-D view with it. The view's picture or replay web page (505).
#include "app/mainwindow/Formularios_3d.h"
#include "app/mainwindow/Formularios_fotos.h"
#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Registra.h"
#include "base/Warnings.h"
#include "platform/shell/Escritorio.h"

namespace {

TFrameGraficasBase* Graficas(TAForm_Pentaloc& f)
{
    return static_cast<TFrameGraficasBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Graficas]);
}

void Comanda_Animacion(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    if (c.Id == 707 || c.Id == 708) f.TimerPlay.Pon_Activo(false);
    // The media frame's video follows the replay's play and pause.
    if (c.Id == 706 || c.Id == 707) Media_Sigue_Replay(f, c.Id == 706);
    if (v->Comanda_Animacion(c.Id)) f.TimerPlay.Pon_Activo(true);
    if (TFrameGraficasBase* g = Graficas(f); g && c.Id == 708) g->Quita_Marca_Tiempo();
    v->Actualiza_Estado_Comandas();
    if (Servicios_3D().sigue_reproduccion) Servicios_3D().sigue_reproduccion();
}

// 505: the picture or the replay web page of the view, opened once written.
void Exporta_Vista(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    f.Termina_Herramienta();
    f.TimerPlay.Pon_Activo(false);
    v->Para_Animacion();
    v->Actualiza_Estado_Comandas();
    TStringNomFitx nombre;
    if (!v->Crea_Pagina_Web(nombre)) return;
    std::string error;
    if (!platform::Abre_Url(platform::Url_Fichero(nombre.Std()), error)) RegistroGPS().Escribe(error.c_str(), true);
}

} // namespace

void TAForm_Pentaloc::Paso_Animacion(double milisegundos)
{
    TVisor_ZarvoGPS* v = Visor();
    if (!v) return;
    v->Paso_Reproduccion(milisegundos);
    const int estado = v->Estado_Animacion();
    if (estado == 2 || estado == 3) TimerPlay.Pon_Activo(false);
    if (TFrameGraficasBase* g = Graficas(*this); g && estado != 3)
        g->Pon_Tiempo_Actual(v->Animador->Tiempo_Actual());
}

void TAForm_Pentaloc::EvTimerPlay3D(double milisegundos)
{
    try {
        TimerPlay.Pon_Activo(false);
        Paso_Animacion(milisegundos);
    } catch (...) {
        CallbackWarnings().Aviso(10, "Undef. Exception in TAForm_Pentaloc::EvTimerPlay3D", Aviso_Diagnostico);
    }
}

void Registra_Comandas_Animacion(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {706, 707, 708, 714, 715, 716, 717, 761}, Comanda_Animacion);
    Registra<TAForm_Pentaloc>(t, {505}, Exporta_Vista);
}

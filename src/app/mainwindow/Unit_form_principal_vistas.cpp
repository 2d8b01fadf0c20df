// The main form's magnifier and overview commands and messages, the overview's
// rectangles, and the print commands.
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_imprimir_mapa.h"
#include "app/mainwindow/Unit_form_lupa.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_vista_total.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "platform/gdi/Gdi_contexto.h"

#include <QPrinter>

// Keeps two auxiliary windows, the magnifier and the overview, in step with the settings
// Ver_Vista_Lupa and Ver_Mapa_Miniatura. A command flips its setting and then shows or hides the
// window, a close message clears the setting, and Actualiza_Ventanas_Vista compares both settings
// with what is visible and corrects the difference. Both windows are created when first needed and
// then kept, so their pointers can be null. Scrolling the 2D frame recalculates the overview's
// rectangles through the hook, which has to be linked after that frame exists.
void TAForm_Pentaloc::Pon_Rectangulo_Vista_Total()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!visor || !Form_Vista_Total || !ConfigGPS->Ver_Mapa_Miniatura || !Form_Vista_Total->isVisible()) return;
    TRect imagen, vista;
    visor->Rectangulos_Vista_Total(Form_Vista_Total->Caja(), imagen, vista);
    visor->Rect_Vista_Total = imagen;
    Form_Vista_Total->Pon_Rectangulos(imagen, vista);
}

void TAForm_Pentaloc::Enlaza_Hooks_Vistas()
{
    // The callback captures the form itself, so it must not be called once the form is gone.
    Frame_2D->Callbacks.Scroll_Cambiado = [this] { Pon_Rectangulo_Vista_Total(); };
}

void TAForm_Pentaloc::Conmuta_Lupa()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!visor) return;
    ConfigGPS->Ver_Vista_Lupa = !ConfigGPS->Ver_Vista_Lupa;
    // A full repaint: only a newly painted base asks the magnifier's thread for its picture.
    if (ConfigGPS->Ver_Vista_Lupa) visor->Repinta_Todo(&Modo_Repintado_Total);
    Muestra_Lupa(ConfigGPS->Ver_Vista_Lupa);
    Actu_Checks_Global();
}

void TAForm_Pentaloc::Muestra_Lupa(bool mostrar)
{
    // The link to the 2D frame is made only on creation, so Frame_2D has to exist by the first
    // call; later calls skip this block.
    if (!Form_Lupa) {
        Form_Lupa = new TForm_Lupa(this);
        if (Frame_2D) Frame_2D->Lupa = Form_Lupa->Frame();
    }
    Form_Lupa->Muestra(mostrar, Visor());
}

void TAForm_Pentaloc::Conmuta_Vista_Total()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!visor) return;
    ConfigGPS->Ver_Mapa_Miniatura = !ConfigGPS->Ver_Mapa_Miniatura;
    // The setting can be on with no window created, as when the view has no reference yet, so
    // switching off tests the pointer first.
    if (ConfigGPS->Ver_Mapa_Miniatura)
        Muestra_Vista_Total();
    else if (Form_Vista_Total)
        Form_Vista_Total->hide();
    Actu_Checks_Global();
}

// The view is used unchecked, so callers must have one. The window is shown before its rectangles
// are set because Pon_Rectangulo_Vista_Total returns early while it is hidden.
void TAForm_Pentaloc::Muestra_Vista_Total()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!Form_Vista_Total) Form_Vista_Total = new TForm_Vista_Total(this);
    Form_Vista_Total->Muestra(visor, MenuVerTodo);
    Pon_Rectangulo_Vista_Total();
    // Set before the repaint is requested, so that the repaint already finds it.
    visor->Vista_Total_Pendiente = true;
    visor->Repinta_Todo(&Modo_Repintado_Total);
}

// Both windows follow their settings: the overview only while the view has a
// reference, so that after the start it shows once there is something to see.
void TAForm_Pentaloc::Actualiza_Ventanas_Vista()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!ConfigGPS || !visor) return;
    const bool referencia = !visor->Sin_Referencia();
    const bool total = ConfigGPS->Ver_Mapa_Miniatura && referencia;
    // Acts only on a change: showing an already visible overview again would force a full repaint
    // at each call.
    if (total && !(Form_Vista_Total && Form_Vista_Total->isVisible()))
        Muestra_Vista_Total();
    else if (!total && Form_Vista_Total && Form_Vista_Total->isVisible())
        Form_Vista_Total->hide();
    const bool lupa = ConfigGPS->Ver_Vista_Lupa;
    // An existing magnifier follows its setting even without a reference; a missing one is created
    // only when the setting is on and there is a reference.
    if (Form_Lupa ? Form_Lupa->isVisible() != lupa : lupa && referencia) Muestra_Lupa(lupa);
}

namespace {

// Clearing the setting keeps the next Actualiza_Ventanas_Vista from reopening the window; the
// hiding is not done here.
void Cierra_Ventana_Vista(TAForm_Pentaloc& f, bool lupa)
{
    if (lupa)
        ConfigGPS->Ver_Vista_Lupa = false;
    else
        ConfigGPS->Ver_Mapa_Miniatura = false;
    f.Actu_Checks_Global();
}

void Comanda_Lupa(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Conmuta_Lupa();
}

void Comanda_Vista_Total(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Conmuta_Vista_Total();
}

// Command 504: the print setup for the extent of all data.
void Comanda_Imprime(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Termina_Herramienta();
    if (f.Frame_2D) f.Frame_2D->Imprime_Extension();
}

// Command 404: the list of the active waypoint set on the printer chosen in the
// print dialog.
void Comanda_Imprime_Balizas(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Termina_Herramienta();
    TBalizas* balizas = f.Visor() ? f.Visor()->Balizas_Activas() : nullptr;
    if (!balizas) return;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(QStringLiteral("ZarvoGPS Waypoint List"));
    if (!Dialogo_Impresora(impresora, &f)) return;
    TRelojTierra espera;
    gdi::Paginas papel(impresora);
    // An invalid page set skips the printing, and a result below 1 counts as failure: 0 shows the
    // message, 1 does not.
    if (!papel.Valida() || Imprime_Lista_Balizas(*balizas, papel) < 1)
        f.Muestra_Mensaje("The printer cannot be opened", IdiomaGPS.Texto(1), 0x10);
}

} // namespace

void Registra_Comandas_Vistas(TTablaComandasForm& t)
{
    Registra(t, {108}, Comanda_Lupa);
    Registra(t, {109}, Comanda_Vista_Total);
    Registra(t, {504}, Comanda_Imprime);
    Registra(t, {404}, Comanda_Imprime_Balizas);
}

void Registra_Mensajes_Vistas(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Cierra_Miniatura},
             [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { Cierra_Ventana_Vista(f, false); });
    Registra(t, {pentaloc::Msg_Cierra_Lupa},
             [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { Cierra_Ventana_Vista(f, true); });
    Registra(t, {pentaloc::Msg_Repinta_Lupa}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        // The magnifier is null until first needed, and a repaint request is then dropped.
        if (!f.Form_Lupa) return;
        f.Form_Lupa->Frame()->Repinta();
        f.Form_Lupa->Frame()->update();
    });
}

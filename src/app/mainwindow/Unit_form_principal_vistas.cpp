// The main form's magnifier and overview commands and messages, the overview's
// rectangles, and the print commands.
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_lupa.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_vista_total.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "platform/gdi/Gdi_contexto.h"

#include <QPrintDialog>
#include <QPrinter>

void TAForm_Pentaloc::Pon_Rectangulo_Vista_Total()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!visor || !Form_Vista_Total) return;
    TRect imagen, vista;
    visor->Rectangulos_Vista_Total(Form_Vista_Total->Caja(), imagen, vista);
    visor->Rect_Vista_Total = imagen;
    Form_Vista_Total->Pon_Rectangulos(imagen, vista);
}

void TAForm_Pentaloc::Conmuta_Lupa()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!visor) return;
    ConfigGPS->Ver_Vista_Lupa = !ConfigGPS->Ver_Vista_Lupa;
    if (ConfigGPS->Ver_Vista_Lupa) visor->Repinta_Todo(nullptr);
    if (!Form_Lupa) Form_Lupa = new TForm_Lupa(this);
    Form_Lupa->Muestra(ConfigGPS->Ver_Vista_Lupa, visor);
}

void TAForm_Pentaloc::Conmuta_Vista_Total()
{
    TVisor_ZarvoGPS* visor = Visor();
    if (!visor) return;
    ConfigGPS->Ver_Mapa_Miniatura = !ConfigGPS->Ver_Mapa_Miniatura;
    if (!ConfigGPS->Ver_Mapa_Miniatura) {
        if (Form_Vista_Total) Form_Vista_Total->hide();
        return;
    }
    if (!Form_Vista_Total) Form_Vista_Total = new TForm_Vista_Total(this);
    Form_Vista_Total->Muestra(visor, nullptr);
    Pon_Rectangulo_Vista_Total();
    visor->Vista_Total_Pendiente = true;
    visor->Repinta_Todo(nullptr);
}

namespace {

void Cierra_Ventana_Vista(TAForm_Pentaloc& f, bool lupa)
{
    if (lupa)
        ConfigGPS->Ver_Vista_Lupa = false;
    else
        ConfigGPS->Ver_Mapa_Miniatura = false;
    if (TVisor_ZarvoGPS* visor = f.Visor()) visor->Actualiza_Estado_Comandas();
}

void Comanda_Lupa(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Conmuta_Lupa();
}

void Comanda_Vista_Total(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Conmuta_Vista_Total();
}

// Command 504: the extent of all data on the printer chosen in the print dialog,
// one page fitted to it.
void Comanda_Imprime(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* visor = f.Visor();
    if (!visor) return;
    TVisor_ZarvoGPS::TPeticionImpresion pedida;
    TRectCoord datos;
    if (!visor->Extension_Datos(datos, false) || !visor->Rect_Impresion(datos, pedida.rect)) {
        f.Muestra_Mensaje(IdiomaMapas.Texto(102), IdiomaGPS.Texto(1), 0x10);
        return;
    }
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setDocName(QStringLiteral("ZarvoGPS Map Printing"));
    impresora->setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(impresora.get(), &f);
    if (dialogo.exec() != QDialog::Accepted) return;
    gdi::Paginas papel(std::move(impresora));
    if (!papel.Valida()) {
        f.Muestra_Mensaje("The printer cannot be opened", IdiomaGPS.Texto(1), 0x10);
        return;
    }
    TMonitorProc monitor;
    int columnas = 0, filas = 0;
    DString error;
    if (!visor->Imprime_Paginas(papel, pedida, monitor, columnas, filas, error))
        f.Muestra_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 0x10);
    visor->Repinta_Todo(nullptr);
}

} // namespace

void Registra_Comandas_Vistas(TTablaComandasForm& t)
{
    Registra(t, {108}, Comanda_Lupa);
    Registra(t, {109}, Comanda_Vista_Total);
    Registra(t, {504}, Comanda_Imprime);
}

void Registra_Mensajes_Vistas(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Cierra_Miniatura},
             [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { Cierra_Ventana_Vista(f, false); });
    Registra(t, {pentaloc::Msg_Cierra_Lupa},
             [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { Cierra_Ventana_Vista(f, true); });
    Registra(t, {pentaloc::Msg_Repinta_Lupa}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        if (!f.Form_Lupa) return;
        f.Form_Lupa->Frame()->Repinta();
        f.Form_Lupa->Frame()->update();
    });
}

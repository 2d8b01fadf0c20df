// The web panel: command 556 shows the page of its text in the docked web frame; with
// no text it closes the panel when it is open, and otherwise asks for the address
// (the start page offered).
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_internet.h"
#include "base/Idioma_zarvogps.h"

namespace {

constexpr int Comanda_Web = 556;

void Muestra_Web(TAForm_Pentaloc& f, const TComandaComun& c)
{
    if (c.Parametro && *c.Parametro) {
        Servicio_Internet().Muestra_Pagina(c.Parametro);
        return;
    }
    if (f.Frames_Laterales[TAForm_Pentaloc::Frame_Web]) {
        Servicio_Internet().Muestra_Pagina(nullptr);
        return;
    }
    DString direccion = ConfigGPS && !ConfigGPS->AutoOpen_Web.Valor().Es_Vacia()
                            ? ConfigGPS->AutoOpen_Web.Valor()
                            : Config_Base().Maker_Web_Address.Valor();
    if (Pregunta_Texto("Address of the web page:", IdiomaGPS.Texto(1), direccion, nullptr, false, false, false) &&
        !direccion.Es_Vacia())
        Servicio_Internet().Muestra_Pagina(direccion.c_str());
}

} // namespace

void Registra_Comandas_Web(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {Comanda_Web}, Muestra_Web);
}

// zarvo-ui route-edit ROUTE [--select ROW | --up | --down | --remove]... [--save OUT.gpx]:
// the route editor on the first route of the file, the table rows selected and the
// buttons pressed in the order given; prints the leg table (cells joined by tabs) and
// "totals: TEXT" (after a "columns:" line of headers), and with --save writes the route as the editor left it.
#include "Dialogo_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/view/Visor_zarvogps.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "data/Ruta.h"
#include "data/forms/Formas_prueba_rutas.h"
#include "data/forms/Unit_frame_edit_ruta.h"
#include "data/forms/Unit_frame_tabla_rutas.h"

#include <QTableWidget>

#include <cstdio>
#include <cstdlib>

namespace zarvo_ui {
namespace {

int Edita_Ruta(const runner::Args& args)
{
    if (args.empty()) return runner::Fail("usage: route-edit ROUTE [ACTION]... [--save OUT.gpx]");
    std::string error;
    if (!Prepara_Programa(error) || !runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    auto visor = Visor_Con_Ficheros({args[0]}, error);
    if (!visor) return runner::Fail(error);
    if (visor->Rutas.Num() == 0 || !visor->Rutas.Existe(0)) return runner::Fail("no route in " + args[0]);
    TRuta& ruta = visor->Rutas.Ruta(0);
    TFrame_Edit_Ruta editor;
    visor->Pon_Objeto_Seleccionado(&ruta);
    editor.Activa(&ruta, visor.get(), -1);
    std::string salida;
    for (size_t i = 1; i < args.size(); i++) {
        const std::string& a = args[i];
        const bool con_valor = a == "--select" || a == "--save";
        if (con_valor && i + 1 >= args.size()) return runner::Fail(a + " needs a value");
        if (a == "--select") editor.Frame_Tabla_Rutas1()->StringGridRuta()->setCurrentCell(std::atoi(args[++i].c_str()), 0);
        else if (a == "--save") salida = args[++i];
        else if (a == "--up") editor.Frame_Tabla_Rutas1BotSubirClick();
        else if (a == "--down") editor.Frame_Tabla_Rutas1BotBajarClick();
        else if (a == "--remove") editor.BotonSacarBalizaClick();
        else return runner::Fail("unknown argument " + a);
    }
    for (const std::string& l : Filas_Editor(editor)) std::printf("%s\n", l.c_str());
    if (!salida.empty()) {
        DString e;
        if (!ruta.Guarda_Como(TStringNomFitx(salida.c_str()), e, nullptr)) return runner::Fail(e.Std());
    }
    return 0;
}

const runner::Runner_Command route_edit_command("route-edit", "ROUTE [--select ROW|--up|--down|--remove]... [--save OUT.gpx]",
                                                Edita_Ruta);

} // namespace
} // namespace zarvo_ui

// zarvo-ui options [--call NAME] [--page CLASS] (--print-tree | --shot OUT.png):
// the options dialog as the program builds it, full or for one of its narrow calls
// (comm, 3d, teclas, simulador, relieves, track_movingmap), a page selected by
// class name as the folders page's link does; prints its tree (two blanks a level,
// one title a line) or grabs it into a PNG. The dialog by its name, or with a page
// selected by the page's class name, is driven with `drive`.
#include "Dialogo_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/forms/Unit_form_opciones.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

namespace {

int Opciones(const runner::Args& args)
{
    std::string llamada, pagina, foto;
    bool arbol = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--print-tree") {
            arbol = true;
            continue;
        }
        if ((a != "--call" && a != "--page" && a != "--shot") || i + 1 >= args.size())
            return runner::Fail("usage: options [--call NAME] [--page CLASS] (--print-tree | --shot OUT.png)");
        (a == "--call" ? llamada : a == "--page" ? pagina : foto) = args[++i];
    }
    std::string error;
    if (!zarvo_ui::Prepara_Programa(error) || !runner::Prepara_Datos_Programa(error))
        return runner::Fail(error);
    TForm_Opciones form;
    if (llamada.empty())
        form.Prepara_Completo({});
    else if (!form.Prepara_Llamada(llamada.c_str(), {}))
        return runner::Fail("unknown call " + llamada);
    if (!pagina.empty())
        form.Selecciona_Pagina(pagina.c_str());
    if (arbol)
        std::fputs(form.Texto_Arbol().toUtf8().constData(), stdout);
    if (!foto.empty()) {
        form.show();
        QApplication::processEvents();
        if (!form.grab().save(QString::fromStdString(foto), "PNG"))
            return runner::Fail("cannot write " + foto);
    }
    return 0;
}

const runner::Runner_Command opciones_command(
    "options", "[--call comm|3d|teclas|simulador|relieves|track_movingmap] [--page CLASS] (--print-tree | --shot OUT.png)",
    Opciones);

} // namespace

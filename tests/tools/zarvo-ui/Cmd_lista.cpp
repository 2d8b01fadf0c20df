// zarvo-ui list KIND FILE... [--rows I,J,...] [--cmd ID] [--html OUT] [--set S.K=V]...:
// the main form offscreen opens the files and the data lists panel of KIND (0 the
// points of the first track, 3 the first waypoint file, 25 charts, 26 tracks, 28
// routes, 29 elevation models), selects the rows, runs the command as a panel button
// does, and prints "title TEXT", "status TEXT", "buttons ID...", then the header and
// one line per row, cells separated by tabs; --html writes the list's page. Without
// arguments: the class names of the forms that shot and drive know.
#include "Dialogo_ui.h"
#include "Forms_ui.h"
#include "Form_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/mainwindow/Unit_frame_listas.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Visor_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zarvo_ui {
namespace {

constexpr const char* Uso = "| list KIND FILE... [--rows I,J,...] [--cmd ID] [--html OUT] [--set SECTION.KEY=VALUE]...";

// The element a list of the kind shows, or null.
TElementoGPS* Elemento_Lista(TVisor_ZarvoGPS& v, int tipo)
{
    switch (tipo) {
    case Tipo_Track: return v.Vuelos.Hay_Vuelos() ? &v.Vuelos.Vuelo(v.Vuelos.Vuelos.Primero()) : nullptr;
    case Tipo_Balizas:
        for (int i = v.Balizas.Primero(); i < v.Balizas.Num(); i++)
            if (v.Balizas.Existe(i) && !v.Balizas.Balizas(i).fichero.Es_Vacia()) return &v.Balizas.Balizas(i);
        return nullptr;
    case Tipo_Cjto_Mapas: return v.Cjto_Charts.get();
    case Tipo_Vec_Vuelos: return &v.Vuelos;
    case Tipo_Vec_Rutas: return &v.Rutas;
    case Tipo_Relieves: return v.Relieves.get();
    default: return nullptr;
    }
}

void Imprime_Tabla(QTableWidget& g)
{
    QStringList cabecera;
    for (int c = 0; c < g.columnCount(); c++)
        cabecera << (g.horizontalHeaderItem(c) ? g.horizontalHeaderItem(c)->text() : QString());
    std::printf("%s\n", cabecera.join('\t').toUtf8().constData());
    for (int r = 0; r < g.rowCount(); r++) {
        QStringList celdas;
        for (int c = 0; c < g.columnCount(); c++) celdas << (g.item(r, c) ? g.item(r, c)->text() : QString());
        std::printf("%s\n", celdas.join('\t').toUtf8().constData());
    }
}

int Lista_Datos(const runner::Args& args)
{
    if (args.empty()) return Lista_Forms();
    if (args.size() < 2) return runner::Fail(std::string("usage: list ") + Uso);
    const int tipo = std::atoi(args[0].c_str());
    std::vector<std::string> ficheros, ajustes;
    std::string filas, html;
    int comanda = 0;
    for (size_t i = 1; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a == "--rows" || a == "--cmd" || a == "--html" || a == "--set") {
            if (i + 1 >= args.size()) return runner::Fail(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--rows") filas = v;
            else if (a == "--cmd") comanda = std::atoi(v.c_str());
            else if (a == "--html") html = v;
            else ajustes.push_back(v);
        } else if (a.rfind("--", 0) == 0) {
            return runner::Fail("unknown option " + a);
        } else {
            ficheros.push_back(a);
        }
    }
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error_form;
    if (!Prepara_Form(propia, error_form)) return runner::Fail(error_form);
    std::string error;
    for (const std::string& s : ajustes)
        if (!runner::Asigna_Ajuste(s, error)) return runner::Fail(error);

    TAForm_Pentaloc form;
    if (!Arranca_Form(form, ficheros, error)) return runner::Fail(error);

    TElementoGPS* elemento = Elemento_Lista(*form.Visor(), tipo);
    if (!elemento) return runner::Fail("nothing of kind " + args[0] + " is open");
    form.Abre_Lista_Datos(elemento, "");
    TFrame_Listas& panel = *form.Lista_Datos();
    QTableWidget& g = panel.Lista().Grid();
    const std::vector<std::string> elegidas = zarvo_ui::Lista(filas);
    for (size_t i = 0; i < elegidas.size(); i++) {
        const int r = std::atoi(elegidas[i].c_str());
        if (i == 0) g.setCurrentCell(r, 0);
        g.setRangeSelected(QTableWidgetSelectionRange(r, 0, r, std::max(0, g.columnCount() - 1)), true);
    }
    if (!elegidas.empty()) panel.Aplica_Seleccion();
    if (comanda) {
        panel.Click_Boton(comanda);
        for (int i = 0; i < 5; i++) QApplication::processEvents();
    }
    std::printf("title %s\n", panel.Titulo().toUtf8().constData());
    std::printf("status %s\n", panel.Status().toUtf8().constData());
    std::printf("buttons");
    for (const int id : panel.Botones()) std::printf(" %d", id);
    std::printf("\n");
    Imprime_Tabla(g);
    DString error_html;
    const bool ok = html.empty() || panel.Lista().Escribe_HTML(html.c_str(), error_html);
    form.close();
    return ok ? 0 : runner::Fail(error_html.Std());
}

const runner::Runner_Command list_command("list", Uso, Lista_Datos);

} // namespace
} // namespace zarvo_ui

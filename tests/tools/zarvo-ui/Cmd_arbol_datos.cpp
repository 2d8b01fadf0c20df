// The data forms that shot and drive make by class name over the main form, started
// offscreen with the --open files as its command line: "TFrame_Arbol_Datos" (the
// docked data tree), "TForm_Buscar_Prox" (the proximity search at --pos LON,LAT;
// answers "file: PATH" per chosen file and "internet: 1" when asked for) and
// "TForm_Seleccion_Objetos" (routes then tracks; answers "chosen: PATH").
#include "Dialogo_ui.h"
#include "Form_ui.h"
#include "Runner.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "data/forms/Instala_data_forms.h"
#include "data/forms/Unit_form_buscar_prox.h"
#include "data/forms/Unit_form_seleccion_objetos.h"
#include "data/forms/Unit_frame_arbol_datos.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "platform/ui/Registro_forms.h"

#include <QAction>
#include <QMenu>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zarvo_ui {
namespace {

// The main form is destroyed after the form made over it (base classes go in
// reverse order).
struct TConPrincipal {
    std::unique_ptr<TAForm_Pentaloc> principal;
};

class TFormSobrePrincipal : private TConPrincipal, public ui::TForm_Creado {
public:
    TFormSobrePrincipal(std::unique_ptr<TAForm_Pentaloc> p, QWidget* w, std::function<std::vector<std::string>()> r)
        : TConPrincipal{std::move(p)}, TForm_Creado(w), respuesta_(std::move(r))
    {
    }
    std::vector<std::string> Respuesta() const override { return respuesta_ ? respuesta_() : std::vector<std::string>{}; }

private:
    std::function<std::vector<std::string>()> respuesta_;
};

std::unique_ptr<TAForm_Pentaloc> Principal(const ui::TContexto_Form& c, std::string& error)
{
    TAForm_Pentaloc::Prepara_Servicios();
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    Instala_Data_Forms();
    ConfigGPS->Mostrar_Aviso_Cerrar = false;
    ConfigGPS->Cargar_Ultimos_Objetos = false;
    ConfigGPS->Ver_Arbol = false;
    auto form = std::make_unique<TAForm_Pentaloc>();
    if (!Arranca_Form(*form, c.abiertos, error)) return nullptr;
    return form;
}

const ui::TRegistro_Form registro_arbol("TFrame_Arbol_Datos", [](const ui::TContexto_Form& c, std::string& error)
                                            -> std::unique_ptr<ui::TForm_Creado> {
    auto form = Principal(c, error);
    if (!form) return nullptr;
    form->Conmuta_Arbol_Datos();
    QWidget* arbol = form->Arbol_Datos();
    if (!arbol) {
        error = "no data tree is installed";
        return nullptr;
    }
    return std::make_unique<TFormSobrePrincipal>(std::move(form), arbol, nullptr);
});

const ui::TRegistro_Form registro_buscar("TForm_Buscar_Prox", [](const ui::TContexto_Form& c, std::string& error)
                                             -> std::unique_ptr<ui::TForm_Creado> {
    auto form = Principal(c, error);
    if (!form) return nullptr;
    auto* dialogo = new TForm_Buscar_Prox;
    TPuntoCoord p(float(c.lon), float(c.lat));
    p.Cambia_Datum(0, -1);
    dialogo->Prepara(*form->Visor(), p);
    auto respuesta = [dialogo] {
        std::vector<std::string> r;
        if (dialogo->result() == QDialog::Accepted) {
            Vector<DString> ficheros;
            dialogo->Respuesta(ficheros);
            for (int i = 0; i < ficheros.Num(); i++) r.push_back(std::string("file: ") + ficheros[i].c_str());
        }
        if (dialogo->Buscar_Internet()) r.push_back("internet: 1");
        return r;
    };
    return std::make_unique<TFormSobrePrincipal>(std::move(form), dialogo, respuesta);
});

const ui::TRegistro_Form registro_seleccion("TForm_Seleccion_Objetos", [](const ui::TContexto_Form& c,
                                                                           std::string& error)
                                                -> std::unique_ptr<ui::TForm_Creado> {
    auto form = Principal(c, error);
    if (!form) return nullptr;
    auto* dialogo = new TForm_Seleccion_Objetos;
    dialogo->Prepara(*form->Visor(), true);
    auto respuesta = [dialogo] {
        TElementoGPS* e = dialogo->result() == QDialog::Accepted ? dialogo->Elegido() : nullptr;
        return e ? std::vector<std::string>{std::string("chosen: ") + e->fichero.c_str()} : std::vector<std::string>{};
    };
    return std::make_unique<TFormSobrePrincipal>(std::move(form), dialogo, respuesta);
});

// The first element of the type below the element, depth first.
TElementoGPS* Primero_De_Tipo(TElementoGPS& e, int tipo)
{
    VectorP<TElementoGPS> hijos(8, 8, false);
    e.Retorna_Hijos(hijos);
    for (int i = hijos.Primero(); hijos.Existe(i); i++) {
        TElementoGPS& h = hijos.Elem(i);
        if (h.Tipo() == tipo) return &h;
        if (TElementoGPS* r = Primero_De_Tipo(h, tipo)) return r;
    }
    return nullptr;
}

void Imprime_Popup(const QMenu& menu, int hondo)
{
    for (QAction* a : menu.actions()) {
        if (!a->isVisible()) continue;
        const std::string texto = a->isSeparator() ? "-" : a->text().remove('&').toStdString();
        std::printf("%*s%s%s\n", 2 * hondo, "", a->isEnabled() || a->isSeparator() ? "" : "(disabled) ", texto.c_str());
        if (a->menu()) Imprime_Popup(*a->menu(), hondo + 1);
    }
}

// zarvo-ui tree-popup --type CODE [--open FILE]...: the data tree's popup on the
// first element of that type (the tree's order), as a right click shows it: one
// line an entry, two blanks a depth, "-" for a separator, "(disabled) " before a
// disabled entry. Window tests choose popup entries by name from it.
int Popup_Arbol(const runner::Args& args)
{
    ui::TContexto_Form c;
    int tipo = -1;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--open") c.abiertos.push_back(args[i + 1]);
        else if (args[i] == "--type") tipo = std::atoi(args[i + 1].c_str());
    }
    if (tipo < 0 || args.size() % 2) return runner::Fail("usage: tree-popup --type CODE [--open FILE]...");
    std::string error;
    if (!Prepara_Programa(error) || !runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    auto form = Principal(c, error);
    if (!form) return runner::Fail(error);
    form->Conmuta_Arbol_Datos();
    auto* arbol = dynamic_cast<TFrame_Arbol_Datos*>(form->Arbol_Datos());
    TElementoGPS* e = form->Visor() ? Primero_De_Tipo(form->Visor()->Elemento_Raiz, tipo) : nullptr;
    if (!arbol || !e) return runner::Fail("no data tree or no element of that type");
    arbol->Selecciona_Elemento(e);
    arbol->TreeViewDatosContextPopup(QPoint(5, 5));
    if (!arbol->PopupMenuNew) return runner::Fail("the tree shows no popup");
    Imprime_Popup(*arbol->PopupMenuNew, 0);
    arbol->PopupMenuNew->close();
    return 0;
}

const runner::Runner_Command tree_popup_command("tree-popup", "--type CODE [--open FILE]...", Popup_Arbol);

} // namespace
} // namespace zarvo_ui

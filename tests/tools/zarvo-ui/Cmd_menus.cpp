// zarvo-ui menus [--open FILE]... [--set SECTION/KEY=VALUE]... [--png OUT]: the
// program's main form, offscreen, with the files opened and the command states
// refreshed; prints each bar built from a command list ("bar NAME"), then one line
// per entry, two blanks per depth: "ID KIND CHECKED VISIBLE ENABLED CAPTION"
// (separators "10"). --png writes a picture of the window.
#include "Form_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zarvo_ui {
namespace {

// Lists the command entries of the main form's menu and bars, with their state, as text. Menus
// builds and starts the form, rebuilds its bars and refreshes the command states. Imprime_Menu
// then walks the menu recursively and Imprime_Barra walks each bar. Both ask Estado_Comanda_Ppal
// for an entry's kind and print through Linea, so menus and bars share one line format. The other
// states are read from the actions and widgets themselves, so the refresh has to come before the
// printing.
constexpr const char* Uso = "[--open FILE]... [--set SECTION/KEY=VALUE]... [--png OUT]";

// Keeps an entry on one output line: "Open\tCtrl+O" gives "Open", and a caption that starts with a
// tab or line break gives an empty text.
std::string Texto(const QString& caption)
{
    // The caption without its shown shortcut, and of a hint its first line only.
    return caption.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\t'), 0, 0).toStdString();
}

void Linea(int profundidad, int id, int tipo, bool marcado, bool visible, bool habilitado, const QString& caption)
{
    // "%*s" with an empty string prints only padding, so depth 2 gives four blanks and depth 0
    // none. The caption goes last because it may contain blanks itself.
    std::printf("%*s%d %d %d %d %d %s\n", 2 * profundidad, "", id, tipo, marcado ? 1 : 0, visible ? 1 : 0,
                habilitado ? 1 : 0, Texto(caption).c_str());
}

void Linea_Recientes(TAForm_Pentaloc& form, int profundidad, char letra)
{
    // The two tables are parallel: a letter's position in letras picks its command in ids, so M,
    // at position 2, gives 586. Keep both in the same order and length. A letter not found prints
    // nothing.
    const std::string letras = "XTMWRD";
    const int ids[] = {509, 585, 586, 587, 588, 589};
    const size_t i = letras.find(letra);
    if (i == std::string::npos) return;
    int tipo = 0;
    bool marcado = false, visible = true, habilitado = true;
    QMenu* desplegable = nullptr;
    form.Estado_Comanda_Ppal(ids[i], tipo, marcado, desplegable, visible, habilitado, nullptr);
    Linea(profundidad, ids[i], tipo, marcado, visible, habilitado, QStringLiteral("(recent files)"));
}

void Imprime_Menu(TAForm_Pentaloc& form, const QWidget* menu, int profundidad)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            std::printf("%*s10\n", 2 * profundidad, "");
            continue;
        }
        auto* z = dynamic_cast<TMenuItemZarvo*>(a);
        // A recent-files item of the list stands as its ten entries: the first one
        // names it by its letter. Other entries the list did not name (colour fields)
        // are not its items.
        if (!z) continue;
        if (z->Comanda >= 510 && z->Comanda <= 519) {
            if (z->Comanda == 510) Linea_Recientes(form, profundidad, z->Parametro.Caracter(0));
            continue;
        }
        int tipo = 0;
        bool marcado = false, visible = true, habilitado = true;
        QMenu* desplegable = nullptr;
        // Only tipo is used from this call; the line takes checked, visible and enabled from the
        // action, which shows what the menu really holds after the refresh.
        form.Estado_Comanda_Ppal(z->Comanda, tipo, marcado, desplegable, visible, habilitado, z->Parametro.c_str());
        Linea(profundidad, z->Comanda, tipo, z->isChecked(), z->isVisible(), z->isEnabled(), z->text());
        // The submenu of 711 is not entered, though its own line is printed. A submenu under an
        // action that is not a TMenuItemZarvo is left out whole, because the loop has already
        // moved on.
        if (a->menu() && z->Comanda != 711) Imprime_Menu(form, a->menu(), profundidad + 1);
    }
}

// Accepts a real QToolBar, read in the order of its actions, or a plain widget, read in the order
// of its children. A null container leaves just the heading.
void Imprime_Barra(TAForm_Pentaloc& form, const char* nombre, QWidget* contenedor)
{
    std::printf("bar %s\n", nombre);
    if (!contenedor) return;
    auto* barra = qobject_cast<QToolBar*>(contenedor);
    std::vector<QWidget*> controles;
    if (barra) {
        for (QAction* a : barra->actions()) {
            if (a->isSeparator()) {
                // A null entry holds the separator's place among the controls, and the loop below
                // prints it as 10.
                controles.push_back(nullptr);
                continue;
            }
            if (QWidget* w = barra->widgetForAction(a)) controles.push_back(w);
        }
    } else {
        for (QObject* o : contenedor->children())
            if (o->isWidgetType()) controles.push_back(static_cast<QWidget*>(o));
    }
    // These controls get their command number by pointer, since they are not looked up by object
    // name as the tool buttons are.
    const std::pair<QWidget*, int> especiales[] = {{form.TrackBarZoom, 131}, {form.TrackBarAnim, 250},
                                                   {form.Combo_Escala, 111}, {form.DateTimePickerFlota, 244},
                                                   {form.ComboBoxMoviles, 214}};
    for (QWidget* w : controles) {
        if (!w) {
            std::printf("10\n");
            continue;
        }
        int id = 0;
        for (const auto& [control, especial] : especiales)
            if (control == w) id = especial;
        auto* boton = qobject_cast<QToolButton*>(w);
        if (!id && boton) id = Id_Boton_Comanda(boton->objectName());
        // Widgets that yield no command number, such as a plain label, are left out.
        if (id <= 0) continue;
        int tipo = 0;
        bool marcado = false, visible = true, habilitado = true;
        QMenu* desplegable = nullptr;
        form.Estado_Comanda_Ppal(id, tipo, marcado, desplegable, visible, habilitado, nullptr);
        // isVisibleTo ignores whether the bar itself is shown, so the buttons of a hidden bar
        // still report their own state. For a plain container, isHidden tells only of a widget
        // hidden explicitly.
        const bool mostrado = barra ? w->isVisibleTo(barra) : !w->isHidden();
        const QString caption = boton && !boton->text().isEmpty() ? boton->text() : w->toolTip();
        Linea(0, id, tipo, boton ? boton->isChecked() : false, mostrado, w->isEnabled(), caption);
    }
}

int Menus(const runner::Args& args)
{
    std::vector<std::string> ficheros, ajustes;
    std::string salida;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if ((a != "--open" && a != "--set" && a != "--png") || i + 1 >= args.size())
            return runner::Fail(std::string("usage: menus ") + Uso);
        if (a == "--png") salida = args[++i];
        else (a == "--open" ? ficheros : ajustes).push_back(args[++i]);
    }
    // Declared before the form, so it is destroyed after it: the folder's owner outlives
    // everything the form does, closing included.
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error_form;
    if (!Prepara_Form(propia, error_form)) return runner::Fail(error_form);
    std::string error;
    // Settings go in before the form is constructed, so that its construction and start already
    // see them.
    for (const std::string& s : ajustes)
        if (!runner::Asigna_Ajuste(s, error)) return runner::Fail(error);

    // Also declared ahead of the form, to collect boxes from its start to its close. errores
    // refers to the same list, so messages added here are reported along with the boxes.
    TCajasComoErrores cajas;
    std::vector<std::string>& errores = cajas.errores;

    TAForm_Pentaloc form;
    if (!Arranca_Form(form, ficheros, error)) {
        for (const std::string& e : errores) runner::Fail(e);
        return runner::Fail(error);
    }
    // The order matters: button resources first, then the bars, and the states last, so that they
    // reach the newly made buttons.
    Form_Recursos().Carga_Botones();
    form.Recrea_Barras();
    QApplication::processEvents();
    form.Actu_Checks_Global();

    std::printf("bar main.zvo\n");
    if (form.Menu_Principal) Imprime_Menu(form, form.Menu_Principal, 0);
    Imprime_Barra(form, "buttons.zvo", form.ToolBarConfigurable);
    Imprime_Barra(form, "buttons2D.zvo", form.Frame_2D->ToolBarVistas());
    Imprime_Barra(form, "MovingMap.zvo", form.ToolBarMovingMap3);
    Imprime_Barra(form, "EditPol.zvo", form.Frame_2D->ToolBarEditPolilineas2());
    Imprime_Barra(form, "left.zvo", form.Panel_Botones_Plotter());
    // Lets pending painting finish before the picture: at least 4 rounds, then more while a
    // repaint is still requested, up to 40. At 50 ms each that is about 2 seconds, so a request
    // that never clears cannot hang the command.
    for (int i = 0; i < 40 && (form.Frame_2D->Repintado_Pedido || i < 4); i++)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!salida.empty() && !form.grab().save(QString::fromStdString(salida)))
        errores.push_back("cannot write " + salida);
    // Closing comes before the errors are read, so a box shown while closing also counts and makes
    // the exit code 1.
    form.close();
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command menus_command("menus", Uso, Menus);

} // namespace
} // namespace zarvo_ui

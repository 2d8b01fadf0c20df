/*
 * Shows a command-list editor page in a window of its own, on the submenu of one item. The
 * constructor builds the page once, Prepara points it at an item and Ejecuta then runs the window
 * modally, so Prepara has to come before any showing. The item is passed by pointer and must
 * outlive the editing.
 */
#include "app/settings/forms/Unit_form_edit_submenu.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Listas_comandas.h"
#include "app/settings/forms/Frame_opciones_teclas.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "platform/ui/Registro_forms.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>

namespace {

constexpr int Margen = 8;
constexpr int Tipo_Menu_Principal = 5;

} // namespace

TForm_Edit_Submenu::TForm_Edit_Submenu(bool* barras_cambiadas, bool ppc, QWidget* parent)
    : QDialog(parent), barras_cambiadas_(barras_cambiadas), ppc_(ppc)
{
    setObjectName("TForm_Edit_Submenu");
    Panel = new QWidget;
    Panel->setObjectName("Panel1");
    // The main menu's type is only a start value: Prepara hands the editor the type that belongs
    // to the item.
    Frame = new TFrame_Opciones_Teclas(barras_cambiadas, Tipo_Menu_Principal, Panel);
    auto* dentro = new QVBoxLayout(Panel);
    dentro->setContentsMargins(0, 0, 0, 0);
    dentro->addWidget(Frame);
    BotCerrar = new QPushButton("OK");
    BotCerrar->setObjectName("BotCerrar");
    BotCerrar->setDefault(true);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(BotCerrar);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, Margen, Margen);
    v->addWidget(Panel, 1);
    v->addLayout(abajo);
    connect(BotCerrar, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 420);
    Prepara_Form(this);
}

void TForm_Edit_Submenu::Prepara(TItemComanda* item, int tipo)
{
    BotCerrar->setText(Texto_Aceptar());
    DString titulo = item->Retorna_Nombre();
    IdiomaDefGPS().Resuelve_Referencia(titulo);
    QString texto = QString::fromUtf8(titulo.c_str());
    // A window title doesn't treat an ampersand as a shortcut mark, so it would be seen: "&View"
    // becomes "View".
    if (const qsizetype i = texto.indexOf(u'&'); i >= 0) texto.remove(i, 1);
    setWindowTitle(texto);
    Frame->Edita_Submenu(item, tipo);
    // The flag is raised on opening, before any edit, so it says that a submenu was opened, not
    // that it changed.
    if (barras_cambiadas_ && !ppc_) *barras_cambiadas_ = true;
    // The window grows so that the close button fits with its margins.
    const int alto = Panel->sizeHint().height() + BotCerrar->sizeHint().height() + 3 * Margen;
    // The window only grows: with hints of 400 and 25 the need is 400 + 25 + 24 = 449, so a height
    // of 420 becomes 449 and 500 stays.
    if (height() < alto) resize(width(), alto);
}

void TForm_Edit_Submenu::Ejecuta(TItemComanda* item, int tipo)
{
    Prepara(item, tipo);
    exec();
}

namespace {

// The runner's window on item N (--item N) of the main menu, loaded as the main
// window loads it.
const ui::TRegistro_Form registro("TForm_Edit_Submenu", [](const ui::TContexto_Form& c, std::string& error)
                                      -> std::unique_ptr<ui::TForm_Creado> {
    TVectorComandas& menu = *Lista_Comandas_Tipo(Tipo_Menu_Principal);
    DString e;
    menu.Carga(e);
    const auto it = c.opciones.find("item");
    const int n = it == c.opciones.end() ? 0 : std::atoi(it->second.c_str());
    if (!menu.Existe(n)) {
        error = "the main menu has no item " + std::to_string(n);
        return nullptr;
    }
    // Static because the form keeps this address and outlives the lambda.
    static bool cambiadas = false;
    auto* form = new TForm_Edit_Submenu(&cambiadas, false);
    form->Prepara(&menu.Elem(n), Tipo_Menu_Principal);
    // The runner stands for the parent page, which writes the menu when it applies.
    QObject::connect(form, &QDialog::finished, [&menu] {
        DString e;
        menu.Guarda(e);
    });
    return std::make_unique<ui::TForm_Creado>(form);
});

} // namespace

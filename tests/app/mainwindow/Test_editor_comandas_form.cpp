// "Customize...." of the toolbars' popup: the installed command-list editor runs
// on the list type of the last toolbar popup, and the bars are rebuilt only when it
// reports a change.
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Editor_comandas.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "base/Vector_comandas.h"
#include "common/Visor_sin_ventana.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QToolBar>

#include <memory>

namespace {

// Last list type the editor was asked for; -1 until it is called.
int tipo_pedido = -1;
bool cambia = false;

// Stands in for the real editor. It opens nothing, notes the type and gives the answer the test
// has chosen.
bool Editor_Prueba(int tipo)
{
    tipo_pedido = tipo;
    return cambia;
}

TEST(EditorComandasForm, CustomizeAbreElEditorYRehaceLasBarrasSiCambio)
{
    App_Prueba();
    Crea_Config_Global();
    Instala_Interfaz_Ventanas();
    TVisorSinVentana visor;
    auto form = std::make_unique<TAForm_Pentaloc>();
    ASSERT_EQ(form->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    form->Pon_Visor(&visor);
    // The popup must exist before its item can be looked up, so the bars are started here if
    // creating the form has not done so.
    if (!form->PopupMenuConfigBotones) form->Inicia_Barras();
    TVectorComandas& botones = Lista_Comandas(0);
    botones.Vacia();
    botones.Anyadir_Comanda(101);
    form->Recrea_Barras();
    ASSERT_EQ(form->ToolBarConfigurable->actions().size(), 1);
    Instala_Editor_Comandas(Editor_Prueba);
    QAction* customize = form->PopupMenuConfigBotones->findChild<QAction*>("MenuBotonesCustomize");
    ASSERT_NE(customize, nullptr);

    // The list now has two commands while the bar still shows one, so a rebuild can be seen in the
    // number of actions.
    botones.Anyadir_Comanda(102);
    cambia = false;
    customize->trigger();
    EXPECT_EQ(tipo_pedido, form->Grupo_Barra_Config());
    EXPECT_EQ(form->ToolBarConfigurable->actions().size(), 1) << "no change reported: the bars stay";
    cambia = true;
    customize->trigger();
    EXPECT_EQ(form->ToolBarConfigurable->actions().size(), 2);

    // The views bar's popup edits the views list.
    ASSERT_NE(form->Frame_2D, nullptr);
    QToolBar* vistas = form->Frame_2D->ToolBarVistas();
    // Asking for the menu on the views bar makes it the last bar used, and the editor is then
    // asked for list 16.
    Q_EMIT vistas->customContextMenuRequested(QPoint(1, 1));
    form->PopupMenuConfigBotones->hide();
    cambia = false;
    customize->trigger();
    EXPECT_EQ(tipo_pedido, 16);

    // The editor and the command list are shared beyond this test, so both are put back to empty.
    Instala_Editor_Comandas(nullptr);
    botones.Vacia();
    for (auto*& f : form->Frames_Laterales) f = nullptr;
    // The form goes before the global settings that were created ahead of it.
    form.reset();
    Destruye_Config_Global();
}

} // namespace

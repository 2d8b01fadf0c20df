// The main form's entry to the command-list editor.
#include "app/mainwindow/Editor_comandas.h"
#include "app/mainwindow/Unit_form_principal.h"

namespace {

// Keeps one installable editor function behind Edita_Comandas, so the form can open the command
// editor and rebuilds its bars only when that returns true.
TEditorComandas editor_instalado = nullptr;

} // namespace

void Instala_Editor_Comandas(TEditorComandas editor)
{
    editor_instalado = editor;
}

bool Edita_Comandas(int tipo)
{
    return editor_instalado && editor_instalado(tipo);
}

void TAForm_Pentaloc::MenuBotonesCustomizeClick()
{
    if (Edita_Comandas(Grupo_Barra_Config())) Recrea_Barras();
}

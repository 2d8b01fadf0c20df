#include "app/mainwindow/Editor_ruta.h"

namespace {
TCreaEditorRuta crea_editor = nullptr;
} // namespace

void Instala_Editor_Ruta(TCreaEditorRuta crea)
{
    crea_editor = crea;
}

TEditorRuta* Crea_Editor_Ruta(QWidget* padre)
{
    return crea_editor ? crea_editor(padre) : nullptr;
}

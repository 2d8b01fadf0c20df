/*
 * Keeps the installed editor opener; opening answers true once the opener was called, which itself
 * reports no result.
 */
#include "app/mainwindow/Formularios_script.h"

namespace {

TAbreEditorScript& Instalado()
{
    static TAbreEditorScript abre;
    return abre;
}

} // namespace

void Instala_Editor_Script(TAbreEditorScript abre)
{
    Instalado() = std::move(abre);
}

bool Abre_Editor_Script(const char* fichero, TAForm_Pentaloc& form)
{
    if (!Instalado()) return false;
    Instalado()(fichero, form);
    return true;
}

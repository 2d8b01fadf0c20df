/*
 * Keeps the installed line dialog and forwards edits to it; an empty one answers false and leaves
 * the line untouched.
 */
#include "app/mainwindow/Formularios_relieves.h"

namespace {

TDialogoLineaRelieve& Instalado()
{
    static TDialogoLineaRelieve dialogo;
    return dialogo;
}

} // namespace

void Instala_Dialogo_Linea_Relieve(TDialogoLineaRelieve dialogo)
{
    Instalado() = std::move(dialogo);
}

bool Edita_Linea_Relieve(QWidget* padre, TPolilineaCoords& linea, int numero)
{
    return Instalado() && Instalado()(padre, linea, numero);
}

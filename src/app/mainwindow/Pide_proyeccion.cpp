/*
 * Keeps one replaceable pointer to the projection dialog and forwards each prompt to it, giving
 * back its answer.
 */
#include "app/mainwindow/Pide_proyeccion.h"

namespace {

TDialogoProyeccion dialogo_proyeccion = nullptr;

} // namespace

void Instala_Dialogo_Proyeccion(TDialogoProyeccion dialogo)
{
    dialogo_proyeccion = dialogo;
}

bool Pide_Proyeccion(TProyeccion& proyeccion)
{
    return dialogo_proyeccion && dialogo_proyeccion(proyeccion);
}

#pragma once
// The prompt for the view's projection: the coordinate forms install the
// projection dialog; until one is installed the prompt answers false.

class TProyeccion;

// Runs the projection dialog on the holder; true when it ended with OK and the
// holder took the chosen projection.
using TDialogoProyeccion = bool (*)(TProyeccion& proyeccion);
// Installs the dialog (null: the prompt answers false).
void Instala_Dialogo_Proyeccion(TDialogoProyeccion dialogo);

bool Pide_Proyeccion(TProyeccion& proyeccion);

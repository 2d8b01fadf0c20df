/*
 * Keeps two plain function pointers, one that makes the route editor and one that starts the
 * projection form, and forwards calls to them; a later install replaces the earlier pointer.
 */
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

namespace {
TMuestraProyeccion muestra_proyeccion = nullptr;
} // namespace

void Instala_Proyeccion_Baliza(TMuestraProyeccion muestra)
{
    muestra_proyeccion = muestra;
}

bool Muestra_Proyeccion_Baliza(TBaliza* baliza, TBalizas* balizas, TVisor_ZarvoGPS* visor)
{
    if (!muestra_proyeccion) return false;
    muestra_proyeccion(baliza, balizas, visor);
    return true;
}

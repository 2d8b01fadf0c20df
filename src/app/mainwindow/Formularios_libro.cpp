/*
 * Keeps one copy of the logbook operations and hands it out by reference.
 */
#include "app/mainwindow/Formularios_libro.h"

namespace {
TOperacionesLibro operaciones;
} // namespace

void Instala_Operaciones_Libro(const TOperacionesLibro& o)
{
    operaciones = o;
}

const TOperacionesLibro& Operaciones_Libro()
{
    return operaciones;
}

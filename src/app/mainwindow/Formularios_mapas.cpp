/*
 * Holds the installed map-form operations in one function-local object, built when first asked
 * for.
 */
#include "app/mainwindow/Formularios_mapas.h"

namespace {

TFormulariosMapas& Instalados()
{
    static TFormulariosMapas f;
    return f;
}

} // namespace

void Instala_Formularios_Mapas(const TFormulariosMapas& formularios)
{
    Instalados() = formularios;
}

const TFormulariosMapas& Formularios_Mapas()
{
    return Instalados();
}

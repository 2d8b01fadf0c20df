#include "app/mainwindow/Formularios_fotos.h"

namespace {

TMuestraAsociado& Visor()
{
    static TMuestraAsociado visor;
    return visor;
}

} // namespace

void Instala_Visor_Asociados(TMuestraAsociado muestra)
{
    Visor() = std::move(muestra);
}

bool Muestra_Imagen_Asociada(QWidget* principal, TElementoGPS* elemento, const char* fichero)
{
    if (!Visor()) return false;
    Visor()(principal, elemento, fichero);
    return true;
}

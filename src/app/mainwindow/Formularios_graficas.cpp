#include "app/mainwindow/Formularios_graficas.h"

namespace {

TCreaFrameGraficas& Instalado()
{
    static TCreaFrameGraficas crea;
    return crea;
}

} // namespace

void Instala_Frame_Graficas(TCreaFrameGraficas crea)
{
    Instalado() = std::move(crea);
}

TFrameGraficasBase* Crea_Frame_Graficas(QWidget* padre)
{
    return Instalado() ? Instalado()(padre) : nullptr;
}

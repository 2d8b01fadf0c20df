/*
 * Keeps four replaceable callables, each in a function-local static behind its own accessor: two
 * make frames and two open graph windows. Installing moves a new callable over the last one; the
 * calling functions run what is installed or report its absence with null or false.
 */
#include "app/mainwindow/Formularios_graficas.h"

namespace {

TCreaFrameGraficas& Instalado()
{
    // Constructed on first use, so an install made during static initialisation already finds it
    // ready.
    static TCreaFrameGraficas crea;
    return crea;
}

TMuestraGraficaTrack& Ventana()
{
    static TMuestraGraficaTrack muestra;
    return muestra;
}

TCreaGraficaRuta& Grafica_Ruta()
{
    static TCreaGraficaRuta crea;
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

void Instala_Ventana_Graficas(TMuestraGraficaTrack muestra)
{
    Ventana() = std::move(muestra);
}

bool Muestra_Ventana_Graficas(TTrackRutaBase& elemento, TVisor_ZarvoGPS& visor, QWidget* padre)
{
    if (!Ventana()) return false;
    // The callable returns nothing, so the true below means only that it was called.
    Ventana()(elemento, visor, padre);
    return true;
}

void Instala_Grafica_Ruta(TCreaGraficaRuta crea)
{
    Grafica_Ruta() = std::move(crea);
}

TGraficaRutaBase* Crea_Grafica_Ruta(QWidget* padre)
{
    return Grafica_Ruta() ? Grafica_Ruta()(padre) : nullptr;
}

namespace {

TMuestraAltimetriaLinea& Ventana_Altimetria()
{
    static TMuestraAltimetriaLinea muestra;
    return muestra;
}

} // namespace

void Instala_Ventana_Altimetria_Linea(TMuestraAltimetriaLinea muestra)
{
    Ventana_Altimetria() = std::move(muestra);
}

bool Muestra_Altimetria_Linea(const TPolilineaCoords& linea, TVisor_ZarvoGPS& visor, QWidget* padre)
{
    if (!Ventana_Altimetria()) return false;
    Ventana_Altimetria()(linea, visor, padre);
    return true;
}

/*
 * Holds the installed maker of road networks and gives the default answers of networks that offer
 * no routing.
 */
#include "maps/vector/Seccion_redes.h"

#include "base/Dstring.h"

namespace {
TFabricaRedes fabrica_redes;
}

void Instala_Fabrica_Redes(const TFabricaRedes& fabrica)
{
    fabrica_redes = fabrica;
}

std::unique_ptr<TSeccionRedes> Crea_Redes()
{
    // Without a maker the result is null, so callers must test it before use.
    return std::unique_ptr<TSeccionRedes>(fabrica_redes.Crea_Redes ? fabrica_redes.Crea_Redes() : nullptr);
}

bool TSeccionRedes::Calcula_Ruta(const TPuntoCoord&, double, const TPuntoCoord&, TRuta&, TMonitorProc*, DString& error,
                                 TCjtoPolilineasCoords*)
{
    error = "The map has no road network";
    return false;
}

int TSeccionRedes::Test_Routing(int, const TStringNomFitx&, TMonitorProc*, DString& error)
{
    error = "The map has no road network";
    return -1;
}

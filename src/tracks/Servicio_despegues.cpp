/*
 * Names a track's take-off after the site near its first valid fix, through a lookup held in one
 * static object that installing replaces whole.
 */
#include "tracks/Servicio_despegues.h"

#include "coords/Punt_coords.h"
#include "tracks/Vol_gps.h"

namespace {

TServicioDespegues& Instalado()
{
    static TServicioDespegues servicio;
    return servicio;
}

} // namespace

void Instala_Servicio_Despegues(const TServicioDespegues& servicio)
{
    Instalado() = servicio;
}

const TServicioDespegues& Servicio_Despegues()
{
    return Instalado();
}

bool Primera_Posicion_Valida(TVolGPS& track, TPuntoCoord& posicion)
{
    for (int i = 0; i < track.Num_Puntos(); i++)
        if (track.Punto(i).Valido()) {
            posicion = track.Punto(i).Posicion;
            return true;
        }
    return false;
}

void Busca_Despegue(TVolGPS& track)
{
    TPuntoCoord posicion;
    DString nombre;
    const auto& cercano = Servicio_Despegues().Cercano;
    // Without a lookup, a valid fix or a site found, the tests stop here and Despegue keeps its
    // value.
    if (cercano && Primera_Posicion_Valida(track, posicion) && cercano(posicion, nombre)) track.Despegue = nombre;
}

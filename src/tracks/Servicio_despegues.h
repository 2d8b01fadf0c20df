#pragma once
// The take-off sites as the tracks and their property grid reach them: the nearest
// site of a position, the sites by distance and adding a site. The logbook library
// installs them at start; until then there are no sites.

#include "base/Dstring.h"

#include <functional>
#include <vector>

class TPuntoCoord;
class TVolGPS;

struct TServicioDespegues {
    // The name of the nearest site closer than 1000 m; false when none.
    std::function<bool(const TPuntoCoord& posicion, DString& nombre)> Cercano;
    // Every site nearest first, each with its text "distance unit   name".
    std::function<bool(std::vector<DString>& nombres, std::vector<DString>& textos, const TPuntoCoord& posicion)>
        Lista;
    std::function<bool(const DString& nombre)> Existe;
    // Adds a site unless one of that name exists; false with the error when the
    // sites could not be written.
    std::function<bool(const TPuntoCoord& posicion, const char* nombre, DString& error)> Anyade;
};

void Instala_Servicio_Despegues(const TServicioDespegues& servicio);
const TServicioDespegues& Servicio_Despegues();

// The position of the track's first point with a valid fix; false when none.
bool Primera_Posicion_Valida(TVolGPS& track, TPuntoCoord& posicion);
// The track's take-off becomes the nearest site closer than 1000 m to its first
// valid fix; otherwise it stays as it was.
void Busca_Despegue(TVolGPS& track);

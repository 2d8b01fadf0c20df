#pragma once
// What the view reaches of the map production tools: the map import that turns an
// image without calibration into a map file. The map production library installs its
// form at start; until then nothing is produced.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TVisor_ZarvoGPS;

class TServicioProduccionMapas {
public:
    virtual ~TServicioProduccionMapas() = default;
    // Calibrates or converts the first file of the list into a map file and puts the
    // produced file in its place; false when nothing was produced.
    virtual bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros);
};

// Installs the map production form (null: the least form again).
void Instala_Servicio_Produccion_Mapas(TServicioProduccionMapas* servicio);
bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros);

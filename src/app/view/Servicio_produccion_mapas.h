#pragma once
// What the view reaches of the map production tools: the map import that turns an
// image without calibration into a map file, the statistics report of a fast vector
// chart and the search for an element of a vector layer. The map production library
// installs its form at start; until then nothing is produced.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TElementoGPS;
class TInterfazMapa;
class TStringNomFitx;
class TMonitorProc;
class TVisor_ZarvoGPS;

class TServicioProduccionMapas {
public:
    virtual ~TServicioProduccionMapas() = default;
    // Calibrates or converts the first file of the list into a map file and puts the
    // produced file in its place; false when nothing was produced.
    virtual bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros);
    // The map import command, the elevation import and the grid of the document's
    // triangulated relief; nothing in the least form.
    virtual void Importa(TVisor_ZarvoGPS& visor);
    virtual void Importa_DEM(TVisor_ZarvoGPS& visor);
    virtual void Crea_DEM_Relieve(TVisor_ZarvoGPS& visor);
    // The ".stat2" report of the chart's fast vector map, as a slow task; nothing for
    // other charts.
    virtual void Estadisticas_Mapa_Fast(TVisor_ZarvoGPS& visor, TElementoGPS* chart);
    // The view zoomed to the first element of the layer of a vector map, searched as
    // a slow task; nothing when none is found.
    virtual void Muestra_Elemento_Capa(TVisor_ZarvoGPS& visor, TElementoGPS* capa);
    // The chart's editable vector map written as a fast vector map file, as a slow
    // task; false with the error (the least form cannot write one).
    virtual bool Compacta_Vectorial(TInterfazMapa& chart, const TStringNomFitx& destino, DString& error);
    // The map factories run on a job file (the CNIG one also without: null), false
    // with the error; `aviso` a text to show after a CNIG job that ended well. The
    // least form answers that they are not available.
    virtual bool Fabrica_TeleAtlas(const char* fichero, TMonitorProc* monitor, DString& error);
    virtual bool Fabrica_CNIG(const char* fichero, TMonitorProc* monitor, DString& error, DString& aviso);
};

// Installs the map production form (null: the least form again).
void Instala_Servicio_Produccion_Mapas(TServicioProduccionMapas* servicio);
bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros);
TServicioProduccionMapas& Servicio_Produccion_Mapas();

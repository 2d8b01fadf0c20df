// The document's construction, its own virtual operations and the element factory.

#include "app/view/Datos_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Vector_comandas.h"
#include "app/settings/Catalogo_comandas.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

// The sets behind interfaces come from their factories, in the order the members are declared. The
// fleet receives this document while the photo set and the map index do not exist yet, so its
// creation must not use them.
TDatos_ZarvoGPS::TDatos_ZarvoGPS(TElementoGPS* padre_charts)
    : Cjto_Charts(Fabrica_Mapas_Raster().Crea_Cjto_Charts(padre_charts)),
      Relieves(Fabrica_Relieves().Crea_Relieves()),
      Flota(Fabrica_Tiempo_Real().Crea_Flota(this)),
      Cjto_Fotos(Fabrica_Fotos().Crea_Cjto_Fotos(nullptr)),
      Indice_Mapas(Fabrica_Mapas_Raster().Crea_Indice_Mapas())
{
    // The charts are built before the elevation models, so the link can be made only here;
    // Relieves keeps the ownership.
    Cjto_Charts->Pon_Relieves(Relieves.get());
}

// The members go in the reverse order of their declaration: the map index, the photo
// set, the fleet, the DEMs, the routes, the POI and waypoint files, the tracks and
// last the charts.
TDatos_ZarvoGPS::~TDatos_ZarvoGPS() = default;

int TDatos_ZarvoGPS::Mensaje(const char* texto, const char* titulo, int estilo, int flags)
{
    if (Callback_Mensaje) return Callback_Mensaje(Datos_Callback_Mensaje, texto, titulo, estilo, flags);
    return Mensaje_Estilo(texto, titulo, estilo, flags);
}

double TDatos_ZarvoGPS::Indicador_Porcentaje()
{
    return 1.0;
}

double TDatos_ZarvoGPS::Indicador_Valor()
{
    return 1.0;
}

// Fills a menu with the editing commands, or with those offered outside editing; both lists end in
// a separator and 1601. The order of the calls is the order of the entries.
void TDatos_ZarvoGPS::Comandas_Edicion_Mapa_Vectorial(TVectorComandas& comandas, bool edicion,
                                                      TInterfazCjtoPolilineas* polilineas)
{
    if (edicion) {
        TPolilineaCoords* actual = polilineas ? polilineas->Polilinea_Actual() : nullptr;
        comandas.Anyadir_Comanda(1610);
        // For a current polyline of type 9, one entry replaces two: 1607 is added under the name
        // of 1609, and 1609 itself is left out.
        if (actual && actual->tipo == 9) {
            DString nombre;
            Nombre_Comanda(1609, nombre);
            comandas.Anyadir_Comanda(1607, false, nombre.c_str());
        } else {
            comandas.Anyadir_Comanda(1607);
            comandas.Anyadir_Comanda(1609);
        }
        comandas.Anyadir_Comanda(1611);
        // Offered for a polyline of type 4 and also when there is no current one, which includes
        // every call with null polilineas.
        if (!actual || actual->tipo == 4) comandas.Anyadir_Comanda(1612);
        // These commands need a polyline set, so elevation models and tracks, which pass null, do
        // not get them. While editing they get 1610, 1607, 1609, 1611, 1612, 1631, 1641, the
        // separator and 1601.
        if (polilineas)
            for (int id : {1642, 1640, 1643, 1644, 1645, 1649}) comandas.Anyadir_Comanda(id);
        comandas.Anyadir_Comanda(1631);
        comandas.Anyadir_Comanda(1641);
    } else {
        for (int id : {1602, 1603, 1604, 1605, 1606, 1637, 1638, 1639}) comandas.Anyadir_Comanda(id);
    }
    comandas.Anyadir_Comanda(TItemComanda::Separador);
    comandas.Anyadir_Comanda(1601);
}

void TDatos_ZarvoGPS::Comandas_Edicion_Relieve(TVectorComandas& comandas, bool edicion)
{
    Comandas_Edicion_Mapa_Vectorial(comandas, edicion, nullptr);
}

void TDatos_ZarvoGPS::Comandas_Edicion_Track(TVectorComandas& comandas, bool edicion)
{
    Comandas_Edicion_Mapa_Vectorial(comandas, edicion, nullptr);
}

TElementoGPS* TDatos_ZarvoGPS::Crea_Elemento(int tipo, TElementoGPS* padre)
{
    // Classes known here are built directly; maps, layers, elevation models and photos are known
    // only by their interfaces and come from the factories. An unknown code gives null, so callers
    // must test the result.
    switch (tipo) {
    case Tipo_Track: return new TVolGPS(padre);
    case Tipo_Ruta: return new TRuta(padre);
    case Tipo_Baliza: return new TBaliza(padre);
    case Tipo_Balizas: return new TBalizas(padre);
    case Tipo_Relieve: return Fabrica_Relieves().Crea_Relieve(padre);
    case Tipo_Polilinea: return new TPolilineaCoords(padre);
    case Tipo_Mapa: return Fabrica_Mapas_Raster().Crea_Mapa(padre);
    case Tipo_Capa: return Fabrica_Mapas_Vectoriales().Crea_Capa_Polilineas(padre);
    case Tipo_Capas: return Fabrica_Mapas_Vectoriales().Crea_Capas_Polilineas(padre);
    case Tipo_Punto_Track: return new TPuntVol(padre);
    case Tipo_Fotos: return Fabrica_Fotos().Crea_Fotos(padre);
    case Tipo_Foto: return Fabrica_Fotos().Crea_Foto(padre);
    default: return nullptr;
    }
}

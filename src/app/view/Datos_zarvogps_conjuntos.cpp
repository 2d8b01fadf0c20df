// The document's set operations: the active waypoint file, adding waypoint files,
// opening tracks, routes and elevation models into their sets, the map index, the
// single-chart check and the altitude queries.

#include "app/view/Datos_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr int Linea_Sin_Chart = 66;
constexpr int Linea_Varios_Charts = 95;
constexpr const char* Relieves_No_Disponibles = "Elevation models are not available";

} // namespace

TBalizas* TDatos_ZarvoGPS::Balizas_Activas()
{
    if (Balizas.Num() == 0) Balizas.balizas.Inserta(new TBalizas(&Balizas));
    for (int i = Balizas.Primero(); Balizas.Existe(i); i++)
        if (Balizas.Balizas(i).Tiene_Flag(Flag_Visible)) return &Balizas.Balizas(i);
    return &Balizas.Balizas(Balizas.Primero());
}

bool TDatos_ZarvoGPS::Anyadir_Balizas(TBalizas* nuevas)
{
    if (!Config_Base().Multiples_WaypointFiles) {
        // The files open are replaced: each modified one is offered for saving first.
        for (int i = Balizas.Primero(); Balizas.Existe(i); i++)
            if (!Pregunta_Guardar_Elemento(Balizas.Balizas(i), true)) return false;
        Balizas.balizas.Vacia();
    }
    if (Balizas.Num() > 0 && Balizas.Balizas(Balizas.Primero()).Num_Balizas() == 0)
        Balizas.balizas.Borra(Balizas.Primero());
    if (Balizas.Busca_Nombre(nuevas->fichero.c_str()) >= 0) return false;
    nuevas->Pon_Padre(&Balizas);
    Balizas.balizas.Inserta(nuevas);
    return true;
}

TVolGPS* TDatos_ZarvoGPS::Busca_o_Abre_Vuelo(const char* fichero)
{
    if (const int i = Vuelos.Busca(fichero); i >= 0) return &Vuelos.Vuelo(i);
    auto* track = new TVolGPS(&Vuelos);
    track->fichero = fichero;
    track->Ancho_Linea_Metros = Config_Base().Espesor_m_Track_MovingMap;
    track->Ancho_Linea = ConfigGPS->Espesor__Track_Movingmap;
    if (!Libro_Vuelos().Carga_Track(fichero, *track) && track->fichero.Existe()) {
        DString error; // a live track that cannot be read starts empty
        track->Abre(track->fichero, error, nullptr);
    }
    Vuelos.Anyadir(track, -1);
    return track;
}

TRuta* TDatos_ZarvoGPS::Abre_Ruta(const char* fichero)
{
    // A file of several routes is open once one of its routes is.
    for (int i = Rutas.Primero(); Rutas.Existe(i); i++)
        if (strcasecmp(Rutas.Ruta(i).fichero.c_str(), fichero) == 0 ||
            strcasecmp(Rutas.Ruta(i).fichero_origen.c_str(), fichero) == 0)
            return &Rutas.Ruta(i);
    auto* ruta = new TRuta(&Rutas);
    if (!Abre_Elemento(*ruta, fichero)) {
        delete ruta;
        return nullptr;
    }
    Rutas.Anyadir_Ruta(ruta, -1);
    // The route is what the view keeps when the data are too far apart for a chart.
    Actualiza_Vista(Vista_Tras_Apertura, ruta);
    return ruta;
}

TInterfazRelieve* TDatos_ZarvoGPS::Abre_Relieve(const char* fichero, DString& error, bool muestra_errores,
                                                  const char* opcion)
{
    if (TInterfazRelieve* abierto = Relieves->Busca_Fichero(fichero)) return abierto;
    TInterfazRelieve* relieve = Fabrica_Relieves().Crea_Relieve(Relieves.get());
    bool ok = relieve != nullptr;
    if (!ok) {
        error = Relieves_No_Disponibles;
    } else {
        relieve->Pon_Carga_En_Hilo(!Flota->Tiempo_Real_Activo() && !(opcion && std::strstr(opcion, "/nothread")));
        ok = Abre_Elemento(*relieve, fichero, error, -1, !muestra_errores, opcion);
    }
    if (!ok) {
        if (muestra_errores) Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, 0);
        delete relieve;
        return nullptr;
    }
    // A grid whose reader refused samples says so, as a warning.
    if (muestra_errores && !error.Es_Vacia()) Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Aviso, 0);
    Relieves->Anyade(relieve);
    Cjto_Charts->Actualiza_Relieves();
    Actualiza_Vista(0, nullptr);
    return relieve;
}

void TDatos_ZarvoGPS::Anyadir_Indice_Mapas(const char* fichero)
{
    Indice_Mapas->Anyade_Fichero(fichero);
}

bool TDatos_ZarvoGPS::Un_Solo_Chart()
{
    const int n = Cjto_Charts->Num();
    if (n == 1) return true;
    Mensaje(IdiomaGPS.Texto(n == 0 ? Linea_Sin_Chart : Linea_Varios_Charts), IdiomaGPS.Texto(1), 0, 0);
    return false;
}

double TDatos_ZarvoGPS::Altura(const TPuntoCoord& c, double defecto)
{
    return Relieves->Altura(c, defecto);
}

void TDatos_ZarvoGPS::Indice_Relieve_En(const TPuntoCoord& c, int* indice, bool)
{
    *indice = Relieves->Indice_En(c);
}

int64_t TDatos_ZarvoGPS::Memoria_Mapas()
{
    return Cjto_Charts->Memoria_Usada() + Relieves->Memoria_Usada();
}

// The document's finders and its containment test: they compare pointers with the
// live objects and never dereference the pointer they are given.

#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_mapas_vectoriales.h"

#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

TVolGPS* TDatos_ZarvoGPS::Busca_Vuelo(const TElementoGPS* objeto)
{
    if (!objeto) return nullptr;
    for (int i = Vuelos.Vuelos.Primero(); Vuelos.Vuelos.Existe(i); i++)
        if (&Vuelos.Vuelo(i) == objeto) return &Vuelos.Vuelo(i);
    if (TInterfazMovil* movil = Busca_Movil(objeto); movil && movil == objeto) return movil->Track();
    return Libro_Vuelos().Busca_Vuelo(const_cast<TElementoGPS*>(objeto));
}

TInterfazMovil* TDatos_ZarvoGPS::Busca_Movil(const TElementoGPS* objeto)
{
    if (!objeto) return nullptr;
    for (int i = 0; i < Flota->Num_Moviles(); i++) {
        TInterfazMovil* movil = Flota->Movil(i);
        if (movil && (movil == objeto || movil->Track() == objeto)) return movil;
    }
    return nullptr;
}

TBaliza* TDatos_ZarvoGPS::Busca_Baliza(const TElementoGPS* objeto)
{
    if (!objeto) return nullptr;
    for (int i = Balizas.Primero(); Balizas.Existe(i); i++) {
        TBalizas& fichero = Balizas.Balizas(i);
        for (int j = fichero.Primera_Baliza(); fichero.Existe_Baliza(j); j++)
            if (&fichero.Retorna_Baliza(j) == objeto) return &fichero.Retorna_Baliza(j);
    }
    for (int i = Rutas.Primero(); Rutas.Existe(i); i++) {
        TRuta& ruta = Rutas.Ruta(i);
        for (int j = ruta.Primera_Baliza(); ruta.Existe_Baliza(j); j++)
            if (&ruta.Retorna_Baliza(j) == objeto) return &ruta.Retorna_Baliza(j);
    }
    for (int i = 0; i < Cjto_Charts->Num(); i++) {
        TInterfazMapa* chart = Cjto_Charts->Chart(i);
        TBalizas* balizas = chart ? chart->Retorna_Balizas() : nullptr;
        if (!balizas) continue;
        for (int j = balizas->Primera_Baliza(); balizas->Existe_Baliza(j); j++)
            if (&balizas->Retorna_Baliza(j) == objeto) return &balizas->Retorna_Baliza(j);
    }
    return nullptr;
}

TBalizas* TDatos_ZarvoGPS::Busca_Balizas(const TElementoGPS* objeto)
{
    for (int i = Balizas.Primero(); objeto && Balizas.Existe(i); i++)
        if (&Balizas.Balizas(i) == objeto) return &Balizas.Balizas(i);
    return nullptr;
}

TRuta* TDatos_ZarvoGPS::Busca_Ruta(const TElementoGPS* objeto)
{
    for (int i = Rutas.Primero(); objeto && Rutas.Existe(i); i++)
        if (&Rutas.Ruta(i) == objeto) return &Rutas.Ruta(i);
    return nullptr;
}

TInterfazRelieve* TDatos_ZarvoGPS::Busca_Relieve(const TElementoGPS* objeto)
{
    for (int i = 0; objeto && i < Relieves->Num(); i++)
        if (Relieves->Relieve(i) == objeto) return Relieves->Relieve(i);
    return nullptr;
}

TInterfazMapa* TDatos_ZarvoGPS::Busca_Mapa(const TElementoGPS* objeto)
{
    if (!objeto) return nullptr;
    for (int i = 0; i < Cjto_Charts->Num(); i++) {
        TInterfazMapa* chart = Cjto_Charts->Chart(i);
        if (!chart) continue;
        if (chart == objeto) return chart;
        if (TInterfazMapa* sub = chart->Busca_Submapa(const_cast<TElementoGPS*>(objeto))) return sub;
    }
    return nullptr;
}

bool TDatos_ZarvoGPS::Contiene_Elemento(const TElementoGPS* elemento)
{
    if (!elemento) return false;
    if (elemento == Baliza_En_Edicion) return true;
    // The element operations take a non-const pointer; they only compare it.
    auto* e = const_cast<TElementoGPS*>(elemento);
    for (int i = Vuelos.Vuelos.Primero(); Vuelos.Vuelos.Existe(i); i++)
        if (Vuelos.Vuelo(i).Contiene(e)) return true;
    for (int i = Balizas.Primero(); Balizas.Existe(i); i++)
        if (Balizas.Balizas(i).Contiene(e)) return true;
    for (int i = Rutas.Primero(); Rutas.Existe(i); i++) {
        TRuta& ruta = Rutas.Ruta(i);
        if (&ruta == e) return true;
        for (int j = ruta.Primera_Baliza(); ruta.Existe_Baliza(j); j++)
            if (&ruta.Retorna_Baliza(j) == e) return true;
    }
    for (int i = 0; i < Relieves->Num(); i++) {
        TInterfazRelieve* relieve = Relieves->Relieve(i);
        if (relieve && (relieve == e || (relieve->Chart() && relieve->Chart() == e))) return true;
    }
    for (int i = 0; i < Flota->Num_Moviles(); i++) {
        TInterfazMovil* movil = Flota->Movil(i);
        if (movil && (movil == e || (movil->Baliza_Posicion() && movil->Baliza_Posicion() == e))) return true;
    }
    if (Cjto_Charts->Contiene(e)) return true;
    for (int i = 0; i < Indice_Mapas->Num_Mapas(); i++)
        if (Indice_Mapas->Mapa(i) == e) return true;
    if (e == Cjto_Charts.get() || e == &Vuelos || e == &Rutas || e == Relieves.get() || e == &Balizas) return true;
    if (Libro_Vuelos().Contiene(e)) return true;
    // The default layers are a root child of the data tree, their menus those of layers.
    if (auto globales = Fabrica_Mapas_Vectoriales().Capas_Globales)
        if (TElementoGPS* g = globales(); g && (g == e || g->Contiene(e))) return true;
    return Cjto_Fotos->Contiene(e);
}

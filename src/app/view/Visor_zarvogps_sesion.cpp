// Sessions of the shared viewer part: saving the open data as a workspace profile or
// a GPX/KML/KMZ file, and reopening the files that a profile lists.

#include "app/view/Visor_zarvogps_comun.h"

#include "app/settings/Config.h"
#include "app/view/Perfil.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Sesion_gpx_kml.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

namespace {

// The extension decides how a session is saved: GPX, KML and KMZ receive the waypoints, routes and
// tracks themselves, while any other name gives a profile that holds the view and file names, not
// data. Reopening a profile runs the other way: its names are completed with the folders of the
// settings, the files are opened kind by kind with the maps first, and the view is set last.
bool Es_Sesion_Xml(const TStringNomFitx& fichero)
{
    return fichero.Es_Extension("GPX") || fichero.Es_Extension("KMZ") || fichero.Es_Extension("KML");
}

// Elements without a file of their own (read from a multi-element session,
// downloaded, converted) are not listed in a profile.
bool Tiene_Fichero(TElementoGPS& e)
{
    return !e.Tiene_Flag(Flag_Nuevo);
}

// The list gets its own copy, so a later change of the element's name does not reach it.
void Anyade_Nombre(VectorP<TStringNomFitx>& lista, const TStringNomFitx& nombre)
{
    lista.Inserta(new TStringNomFitx(nombre));
}

// A route read from a file of several is listed by that file, once for all of them.
void Anyade_Ruta(VectorP<TStringNomFitx>& lista, const TRuta& ruta)
{
    if (ruta.fichero_origen.Es_Vacia()) return Anyade_Nombre(lista, ruta.fichero);
    for (int i = lista.Primero(); i < lista.Primero() + lista.Num(); i++)
        if (lista.Existe(i) && lista[i] == ruta.fichero_origen) return;
    // Three routes read from one file make one entry: the first gets here, the other two find the
    // name in the list and return above.
    Anyade_Nombre(lista, ruta.fichero_origen);
}

// A name of a profile made absolute with a data folder setting.
TStringNomFitx En_Carpeta(const TStringNomFitx& nombre, const DString& carpeta)
{
    TStringNomFitx absoluto(nombre);
    absoluto.Hace_Absoluto(carpeta.c_str());
    return absoluto;
}

// Walks from Primero(), which need not be 0, and passes over empty slots, so f gets existing
// entries only.
template <class F> void Para_Cada(const VectorP<TStringNomFitx>& lista, F f)
{
    for (int i = lista.Primero(); i < lista.Primero() + lista.Num(); i++)
        if (lista.Existe(i)) f(lista[i]);
}

} // namespace

// A false result can come with an empty error text: that happens when the view has no extent for a
// profile.
bool TVisor_ZarvoGPS_Comun::Guarda_Sesion(const TStringNomFitx& fichero, DString& error)
{
    error.Vacia();
    TVisor_ZarvoGPS& datos = *Visor;
    if (Es_Sesion_Xml(fichero)) {
        // This vector only borrows the elements; they still belong to the viewer after the session
        // is written.
        VectorP<TElementoGPS> elementos(10, 10, false);
        for (int i = datos.Balizas.Primero(); i < datos.Balizas.Primero() + datos.Balizas.Num(); i++)
            if (datos.Balizas.Existe(i)) elementos.Inserta(&datos.Balizas.Balizas(i));
        for (int i = datos.Rutas.Primero(); i < datos.Rutas.Primero() + datos.Rutas.Num(); i++)
            if (datos.Rutas.Existe(i)) elementos.Inserta(&datos.Rutas.Ruta(i));
        VectorP<TVolGPS>& vuelos = datos.Vuelos.Vuelos;
        for (int i = vuelos.Primero(); i < vuelos.Primero() + vuelos.Num(); i++)
            if (vuelos.Existe(i)) elementos.Inserta(&vuelos[i]);
        return Graba_Sesion_Datos(fichero, elementos, error);
    }
    TPerfil perfil;
    // The view is obtained before anything is collected, so without an extent no profile is
    // written.
    if (!Extension_Vista(perfil.Vista, 1)) return false;
    perfil.Hay_Vista = true;
    for (int i = 0; i < datos.Cjto_Charts->Num(); i++) {
        TInterfazMapa* chart = datos.Cjto_Charts->Chart(i);
        if (chart && !chart->Es_Nuevo()) perfil.Mapas.Inserta(new TFitxPerfil(chart->fichero.c_str()));
    }
    VectorP<TVolGPS>& vuelos = datos.Vuelos.Vuelos;
    for (int i = vuelos.Primero(); i < vuelos.Primero() + vuelos.Num(); i++)
        if (vuelos.Existe(i) && Tiene_Fichero(vuelos[i]) && !vuelos[i].Es_Vuelo_Libro())
            Anyade_Nombre(perfil.Tracks, vuelos[i].fichero);
    if (Libro_Vuelos().Abierto()) perfil.Libro = Libro_Vuelos().Fichero();
    for (int i = datos.Balizas.Primero(); i < datos.Balizas.Primero() + datos.Balizas.Num(); i++)
        if (datos.Balizas.Existe(i) && Tiene_Fichero(datos.Balizas.Balizas(i)))
            Anyade_Nombre(perfil.Balizas, datos.Balizas.Balizas(i).fichero);
    for (int i = 0; i < datos.Relieves->Num(); i++) {
        TInterfazRelieve* relieve = datos.Relieves->Relieve(i);
        if (relieve && Tiene_Fichero(*relieve)) Anyade_Nombre(perfil.Relieves, relieve->fichero);
    }
    for (int i = datos.Rutas.Primero(); i < datos.Rutas.Primero() + datos.Rutas.Num(); i++)
        if (datos.Rutas.Existe(i) && Tiene_Fichero(datos.Rutas.Ruta(i)))
            Anyade_Ruta(perfil.Rutas, datos.Rutas.Ruta(i));
    // The photo set may be absent, and then the profile lists no groups.
    if (datos.Cjto_Fotos) {
        VectorP<TElementoGPS> grupos(10, 10, false);
        datos.Cjto_Fotos->Retorna_Hijos(grupos);
        for (int i = grupos.Primero(); i < grupos.Primero() + grupos.Num(); i++)
            if (grupos.Existe(i)) perfil.Grupos_Fotos.Anyadir(grupos[i].fichero);
    }
    return perfil.Graba(fichero, error);
}

// A map that does not open ends the work with false: maps opened before it stay, but no other file
// is opened and the view is not changed. Failures of tracks, waypoints, elevation models and
// routes are ignored, and the result is still true.
bool TVisor_ZarvoGPS_Comun::Abre_Contenido_Perfil(TPerfil& perfil)
{
    TVisor_ZarvoGPS& datos = *Visor;
    // One map loads in the chart-loading thread, several at once.
    const int modo_carga = perfil.Mapas.Num() == 1 ? 2 : 1;
    for (int i = perfil.Mapas.Primero(); i < perfil.Mapas.Primero() + perfil.Mapas.Num(); i++) {
        // An entry without a name names no map.
        if (!perfil.Mapas.Existe(i) || perfil.Mapas[i].Fichero.Es_Vacia()) continue;
        TStringNomFitx nombre(perfil.Mapas[i].Fichero);
        if (!Abre_Mapa(nombre, modo_carga, true, nullptr)) return false;
    }
    if (!perfil.Libro.Es_Vacia()) Abre_Libro_Perfil();
    Para_Cada(perfil.Tracks, [&](const TStringNomFitx& n) {
        if (!n.Es_Vacia()) Anyadir_Vuelo_GPS(En_Carpeta(n, ConfigGPS->Vuelos.Valor()), nullptr);
    });
    Para_Cada(perfil.Balizas, [&](const TStringNomFitx& n) {
        if (!n.Es_Vacia()) Abre_Balizas(En_Carpeta(n, Config_Base().Balizas.Valor()));
    });
    Para_Cada(perfil.Relieves, [&](const TStringNomFitx& n) {
        if (!n.Es_Vacia()) Anyadir_Relieve(En_Carpeta(n, ConfigGPS->Relieves.Valor()), true, nullptr);
    });
    Para_Cada(perfil.Rutas, [&](const TStringNomFitx& n) {
        // Routes are tested by their extension, not by the whole name: "alps" would be skipped,
        // "alps.gpx" tried.
        if (!n.Retorna_Extension().Es_Vacia())
            datos.Abre_Ruta(En_Carpeta(n, Config_Base().Directorios_Rutas.Valor()).c_str());
    });
    // Set after all the opening, so the saved view has the last word over any move made meanwhile.
    // An invalid rectangle leaves the view alone.
    if (perfil.Vista.Es_Valido()) IDC_Vista->Zoom_a_Rect(perfil.Vista, false);
    return true;
}

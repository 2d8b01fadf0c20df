/*
 * Reads and writes sessions of waypoint sets, routes and tracks through a pair of function
 * pointers that start at the GPX functions here and can be replaced. Lee_Sesion_Datos and
 * Graba_Sesion_Datos only forward to whatever is installed. A GPX read first tries a quick pass
 * for files of tracks alone, then falls back to an XML tree whose elements gather in a local list
 * and reach the caller only when the whole file has succeeded. A GPX write works out the joint
 * extent first, then emits the elements kind by kind.
 */
#include "app/view/Sesion_gpx_kml.h"

#include "base/Xml_ulx.h"
#include "coords/Punto_proy.h"
#include "data/Cjto_balizas.h"
#include "data/Gpx_documento.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <memory>
#include <vector>

namespace {

// Neither pointer is ever null: both start at a GPX function and Instala_Archivos_Datos replaces a
// null argument, so the forwarding functions call them without a test.
TLeeArchivoDatos lector_instalado = Lee_GPX_Datos;
TGrabaArchivoDatos escritor_instalado = Graba_GPX;

} // namespace

bool Lee_GPX_Datos(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error,
                   TMonitorProc* monitor)
{
    // A file of tracks alone, as large recordings are, is read without the tree.
    std::vector<std::unique_ptr<TVolGPS>> tracks;
    // A false here, whatever its cause, leads to the tree read below, which settles the result and
    // the error text.
    if (TVolGPS::Lee_Solo_Tracks_GPX(nombre, tracks, monitor)) {
        error.Vacia();
        for (auto& t : tracks) elementos.Inserta(t.release());
        return true;
    }
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("gpx");
    if (!Lee_Fichero_XML(estado, nombre.c_str(), raiz, error, monitor)) return false;

    // This list owns its elements, so each early return below destroys what was read so far and
    // leaves the caller's list untouched.
    VectorP<TElementoGPS> leidos(10, 10, true);
    auto balizas = std::make_unique<TBalizas>(nullptr);
    balizas->Lee_Elementos_GPX(raiz, "wpt", error);
    // A file without waypoints adds no empty set; the unique_ptr then destroys it.
    if (balizas->Num_Balizas() > 0) leidos.Inserta(balizas.release());
    for (int i = raiz.Primero(); i < raiz.Num_Hijos(); i++) {
        TItemXML& hijo = *raiz.Hijo(i);
        if (hijo.Es_Atributo()) continue;
        if (hijo.Nombre == "rte" && hijo.Tiene_Lista_Hijos()) {
            auto ruta = std::make_unique<TRuta>(nullptr);
            if (!ruta->Lee_Rte_GPX(hijo, error)) return false;
            ruta->Marca_Guardado();
            leidos.Inserta(ruta.release());
        } else if (hijo.Nombre == "trk" && hijo.Tiene_Lista_Hijos()) {
            auto vol = std::make_unique<TVolGPS>(nullptr);
            if (!vol->Lee_Trk_GPX(hijo, error)) return false;
            leidos.Inserta(vol.release());
        }
    }
    if (leidos.Num() == 0) {
        error = "ZarvoGPS could not read any usefull data from ";
        error << nombre;
        return false;
    }
    // Drops text that a reader may have left, since the read counts as a success from here.
    error.Vacia();
    // Taking slot 0 each time keeps the file's order. It relies on Quita removing the element
    // without destroying it, because the caller's list already holds the same pointer.
    while (leidos.Num() > 0) {
        elementos.Inserta(&leidos[0]);
        leidos.Quita(0);
    }
    return true;
}

bool Graba_GPX(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error)
{
    TRectCoord extension;
    std::vector<TElementoGPS*> lista;
    // The list can have empty slots, so they are filtered out once and the later passes work on
    // plain pointers.
    for (int i = elementos.Primero(); i < elementos.Num(); i++)
        if (elementos.Existe(i)) lista.push_back(&elementos[i]);
    for (TElementoGPS* e : lista) {
        TRectCoord r;
        if (e->Calcula_Extension(r)) extension.Incluye_Rect(r);
    }
    // GPX lists every "wpt" before the routes and the routes before the tracks.
    return Graba_Fichero_GPX(
        nombre.c_str(), extension,
        [&](TEscritorXML& xml) {
            for (TElementoGPS* e : lista)
                if (auto* b = dynamic_cast<TBalizas*>(e)) b->Escribe_Elementos_GPX(xml, "wpt");
            for (TElementoGPS* e : lista)
                if (auto* r = dynamic_cast<TRuta*>(e)) r->Escribe_Rte_GPX(xml);
            for (TElementoGPS* e : lista)
                if (auto* v = dynamic_cast<TVolGPS*>(e)) v->Escribe_Trk_GPX(xml);
        },
        error);
}

void Instala_Archivos_Datos(TLeeArchivoDatos lee, TGrabaArchivoDatos graba)
{
    // Each argument is handled by itself: a null reader restores the GPX reader even when a writer
    // is given, and the reverse.
    lector_instalado = lee ? lee : Lee_GPX_Datos;
    escritor_instalado = graba ? graba : Graba_GPX;
}

bool Lee_Sesion_Datos(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error,
                      TMonitorProc* monitor)
{
    return lector_instalado(nombre, elementos, error, monitor);
}

bool Graba_Sesion_Datos(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error)
{
    return escritor_instalado(nombre, elementos, error);
}

// zarvo-exchange read FILE [--points]: the elements of a data file, "TYPE NAME COUNT"
// each (wpts, route, track); --points adds "TYPE I LON LAT ALT TIME" per point (tabs,
// WGS 84 degrees with 9 decimals, metres with one or "-", ISO UTC time or "-"). A
// reader's warning goes to stderr as "warning: TEXT".
// zarvo-exchange convert IN OUT: the elements of IN written by OUT's extension.
#include "Datos_runner.h"
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "app/view/Servicio_gps.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Gpx_documento.h"
#include "data/Ruta.h"
#include "exchange/Archivos_datos.h"
#include "exchange/Registro_portapapeles.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <memory>
#include <string>

namespace runner {

// Loads a data file as a list of elements, which the two commands then print as text or write out
// in another format. Lee_Elementos is the common entry: it picks a reader by extension, reports
// warnings on stderr so that stdout stays parseable, and returns false with a message on failure.
// Lee passes the loaded elements to Imprime, which finds the concrete type and sends the points
// through Imprime_Punto, while Convierte hands the whole list to the writer.
bool Lee_Elementos(const std::string& fichero, VectorP<TElementoGPS>& elementos, std::string& error)
{
    const TStringNomFitx nombre(fichero.c_str());
    DString e;
    // These formats go to a reader that fills the list itself, as one file may hold several
    // elements. Other extensions give a single element, which opens the file on its own.
    if (nombre.Es_Extension("GPX") || nombre.Es_Extension("KML") || nombre.Es_Extension("KMZ")) {
        if (!Lee_Archivo_Datos(nombre, elementos, e, nullptr)) {
            error = e.Std();
            return false;
        }
        if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
        return true;
    }
    std::unique_ptr<TElementoGPS> elemento = Crea_Elemento_Portapapeles(Tipo_Elemento_Extension(fichero.c_str()));
    if (!elemento) {
        error = "no data element reads " + fichero;
        return false;
    }
    if (!elemento->Abre(nombre, e, nullptr)) {
        error = e.Std();
        return false;
    }
    // Text left in e after a successful read is a warning, not a failure.
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    // Release passes ownership to the list. On the early returns above, the unique_ptr still frees
    // the element.
    elementos.Inserta(elemento.release());
    return true;
}

} // namespace runner

namespace {

constexpr int Datum_WGS84 = 0;

void Imprime_Punto(const char* tipo, int i, const TPuntoCoord& p, bool con_altitud, double alt,
                   const TTemps& hora)
{
    // The datum change works in place, so it is made on a copy and the element keeps its own
    // coordinates.
    TPuntoCoord w = p;
    w.Cambia_Datum(-1, Datum_WGS84);
    char texto[Largo_Tiempo_GPX];
    const std::string tiempo =
        hora.Es_Nulo() ? "-" : std::string(Texto_Tiempo_GPX(static_cast<const TTempsUTC&>(hora), texto));
    char altitud[32] = "-";
    if (con_altitud) std::snprintf(altitud, sizeof altitud, "%.1f", alt);
    std::printf("%s\t%d\t%.9f\t%.9f\t%s\t%s\n", tipo, i, double(w.longitud), double(w.latitud), altitud,
                tiempo.c_str());
}

void Imprime_Balizas(const char* tipo, const TBalizasBase& set, bool puntos)
{
    std::printf("%s %s %d\n", tipo, set.fichero.Nombre().c_str(), set.Num_Balizas());
    if (!puntos) return;
    // The index printed is the element's own, counted from Primera_Baliza; if that were 1 with a
    // count of 5, the points listed would be 1 to 4.
    for (int i = set.Primera_Baliza(); i < set.Num_Balizas(); i++) {
        const TBaliza& b = set.Retorna_Baliza(i);
        Imprime_Punto(tipo, i, b.coord, b.Tiene_Altitud(), b.altitud, b.fecha);
    }
}

void Imprime(TElementoGPS& e, bool puntos)
{
    if (auto* r = dynamic_cast<TRuta*>(&e)) return Imprime_Balizas("route", *r, puntos);
    if (auto* b = dynamic_cast<TBalizas*>(&e)) return Imprime_Balizas("wpts", *b, puntos);
    auto* v = dynamic_cast<TVolGPS*>(&e);
    // An element of another type prints nothing and is not treated as an error.
    if (!v) return;
    std::printf("track %s %d\n", v->fichero.Nombre().c_str(), v->Puntos.Num());
    if (!puntos) return;
    for (int i = 0; i < v->Puntos.Num(); i++) {
        const TPuntVol& p = v->Puntos.Elem(i);
        Imprime_Punto("track", i, p.Posicion, p.Tiene_Altitudes(), p.Retorna_Altitud(), p.Hora);
    }
}

int Lee(const runner::Args& entrada)
{
    // The arguments arrive const, so Prepara_Ajustes works on a copy. It runs before the parsing
    // below, which expects no --set options, and before the file is read, so the settings are
    // already in force.
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    bool puntos = false;
    std::string fichero;
    // The flag may stand before or after the file name; a second bare word is a usage error.
    for (const std::string& a : args) {
        if (a == "--points") puntos = true;
        else if (fichero.empty()) fichero = a;
        else return runner::Fail("usage: read FILE [--points]");
    }
    VectorP<TElementoGPS> elementos(10, 10, true);
    if (!runner::Lee_Elementos(fichero, elementos, error)) return runner::Fail(error);
    for (int i = 0; i < elementos.Num(); i++) Imprime(elementos[i], puntos);
    return 0;
}

int Convierte(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: convert IN OUT");
    VectorP<TElementoGPS> elementos(10, 10, true);
    if (!runner::Lee_Elementos(args[0], elementos, error)) return runner::Fail(error);
    DString e;
    const TStringNomFitx salida(args[1].c_str());
    // An empty message after a failure is taken to mean that no format matches the output's
    // extension; otherwise the writer's own text is reported.
    if (!Graba_Archivo_Datos(salida, elementos, e))
        return runner::Fail(e.Es_Vacia() ? "no data-set format writes " + args[1] : e.Std());
    return 0;
}

runner::Runner_Command leer("read", "FILE [--points] [--set SECTION/KEY=VALUE]...", Lee);
runner::Runner_Command convertir("convert", "IN OUT [--set SECTION/KEY=VALUE]...", Convierte);

} // namespace

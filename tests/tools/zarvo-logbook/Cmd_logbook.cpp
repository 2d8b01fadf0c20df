// zarvo-logbook: the flight logbook store on real files.
//   create FILE; add FILE IGC...; delete FILE ID; recalc FILE;
//   list FILE [--order FIELD --dir 1|-1]: id, number, take-off (local), duration in
//   seconds, site, total distance in metres, highest altitude in metres, score;
//   get FILE ID OUT: the stored flight file; open FILE ID: the track read back;
//   export-gpx FILE OUT.gpx; migrate FILE.FBK; import-mdb OLD.mdb NEW.db;
//   site LAT LON: the nearest take-off site within 1000 m.
//   tree FILE [--today YYYY-MM]: year and month nodes with their flight counts;
//   stats FILE --stat ID --period 0|1|2|3 [--from DATE --to DATE]: the bars;
//   sum FILE --stat ID --from T1 --to T2: a statistic over [T1, T2);
//   calendar FILE YYYY-MM...: rows and day labels of each month;
//   polar FILE.pol [--vz V] [--wind KMH]: points, fitted parabola, speed to fly.
// A logbook that does not open gives "error: TEXT" and exit 1; one that opens with
// refused values gives "warning: TEXT" on stderr.

#include "Entorno_ajustes.h"
#include "Runner.h"
#include "Texto_hora.h"

#include "app/settings/Config.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "flight/Basedatos_despegues.h"
#include "flight/Basedatos_logbook.h"
#include "flight/Libro_de_vuelo.h"
#include "flight/Polar.h"
#include "graphs/Graficas_barras.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Takes the settings options out of args, so the commands here call it, directly or through
// Prepara_Libro, before they check how many arguments are left.
bool Prepara(runner::Args& args, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error)) return false;
    // Set after the settings are prepared, so WGS 84 is the last datum chosen before a command
    // runs.
    Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
    return true;
}

// `columnas`: a query that reads only those flight columns.
bool Abre(TLibro_de_Vuelos& libro, const std::string& fichero, std::string& error,
          const std::vector<TColumnaVuelos>* columnas = nullptr)
{
    DString e;
    const TStringNomFitx ruta(fichero.c_str());
    // Without columnas the whole logbook is read; both ways of opening report through the same e,
    // which is handled once below.
    if (!(columnas ? libro.Abre_Libro_Columnas(ruta, *columnas, e) : libro.Abre_Libro(ruta, e))) {
        error = e.Std();
        return false;
    }
    // Text in e after a successful open is a warning, not a failure. It goes to stderr so that the
    // answer lines on stdout stay clean for whoever parses them.
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    // Marked here for both ways of opening, so each command that goes on past Abre works on a
    // logbook marked as loaded.
    libro.Cargado = true;
    return true;
}

// The settings prepared, the argument count checked and the logbook of the first
// argument opened; false with the error.
bool Prepara_Libro(runner::Args& args, size_t n, const char* uso, TLibro_de_Vuelos& libro, std::string& error)
{
    // This has to come first: it removes the options, and n counts only the plain arguments, the
    // logbook file included. "delete FILE ID" therefore passes 2.
    if (!Prepara(args, error)) return false;
    if (args.size() != n) {
        error = std::string("usage: ") + uso;
        return false;
    }
    return Abre(libro, args[0], error);
}

// Leaves id untouched when the text is not a number, so the caller reports the text it was given.
bool Lee_Id(const std::string& texto, int& id)
{
    double v = 0;
    if (!runner::Lee_Numero(texto, v)) return false;
    id = int(v);
    return true;
}

int Crea(const runner::Args& dados)
{
    // The command gets its arguments as const, while taking the options out changes the list, so
    // it works on a copy. The other commands do the same.
    runner::Args args = dados;
    std::string error;
    if (!Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: create FILE");
    DString e;
    // Static call on the path alone: no TLibro_de_Vuelos is opened, which is why this command does
    // not go through Prepara_Libro.
    if (!TBasedatosLogbook::Crea(TStringNomFitx(args[0].c_str()), e)) return runner::Fail(e.Std());
    return 0;
}

// Adds the files one by one to a single open logbook. A refused file gets its own line and the
// rest are still tried; the exit code stays 0, so a caller must read the lines to learn what was
// stored.
int Anyade(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!Prepara(args, error)) return runner::Fail(error);
    if (args.size() < 2) return runner::Fail("usage: add FILE IGC...");
    TLibro_de_Vuelos libro;
    if (!Abre(libro, args[0], error)) return runner::Fail(error);
    for (size_t i = 1; i < args.size(); i++) {
        // A new track, error text and id for each file, so nothing of the previous flight carries
        // over into the next.
        TVolGPS track(nullptr);
        DString e;
        int id = -1;
        // Opened as the program opens a flight: the analysis waits for what reads it.
        if (!track.Abre_Ex(TStringNomFitx(args[i].c_str()), e, nullptr, 2, nullptr) ||
            !libro.Guarda_Vuelo(track, e, id, true, true)) {
            // e holds the reason from whichever call failed: a track that does not open is not
            // passed on to Guarda_Vuelo.
            std::printf("refused %s: %s\n", args[i].c_str(), e.c_str());
            continue;
        }
        std::printf("added %d %s\n", id, TStringNomFitx(args[i].c_str()).Nombre().c_str());
    }
    return 0;
}

int Borra(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    int id = 0;
    TLibro_de_Vuelos libro;
    // The logbook is opened before the id is read, so a file that does not open is reported ahead
    // of a bad id.
    if (!Prepara_Libro(args, 2, "delete FILE ID", libro, error)) return runner::Fail(error);
    if (!Lee_Id(args[1], id)) return runner::Fail("not a flight id: " + args[1]);
    // Borra_Vuelo takes a position in the list, not an id, so the id is looked up first; a
    // negative position means that no flight has it.
    const int i = libro.Indice_Vuelo(id);
    if (i < 0) return runner::Fail("no flight " + args[1]);
    DString e;
    if (!libro.Borra_Vuelo(i, e)) return runner::Fail(e.Std());
    return 0;
}

// Prints nothing: after a successful open it ends with 0, and the new values are seen by running
// list.
int Recalcula(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TLibro_de_Vuelos libro;
    if (!Prepara_Libro(args, 1, "recalc FILE", libro, error)) return runner::Fail(error);
    libro.Recalcula_Vuelos(true);
    return 0;
}

int Lista(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, orden, direccion;
    if (!Prepara(args, error) || !runner::Saca_Opcion(args, "--order", orden, error) ||
        !runner::Saca_Opcion(args, "--dir", direccion, error))
        return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: list FILE [--order FIELD --dir 1|-1]");
    // The order goes into the settings before Abre runs, so that it is already in place when the
    // flights are loaded. An option left out keeps the value the settings had.
    if (!orden.empty()) ConfigGPS->Logbook_Order_Field = std::atoi(orden.c_str());
    if (!direccion.empty()) ConfigGPS->Logbook_Order_Direction = std::atoi(direccion.c_str());
    TLibro_de_Vuelos libro;
    // Columns the rows below print. Abre then asks for a query that reads only the listed columns,
    // so a new output field may need its column added here.
    const std::vector<TColumnaVuelos> columnas = {Col_Duracion, Col_NombreSitio, Col_distancia_total,
                                                  Col_altura_maxima, Col_puntos_olc};
    if (!Abre(libro, args[0], error, &columnas)) return runner::Fail(error);
    for (int i = 0; i < libro.Num_Vuelos(); i++) {
        const TCabeceraVol& v = libro.Vuelo(i);
        const TTemps& t = v.Hora_Despegue;
        // Tabs separate the fields, so a site name with spaces stays one field. The seconds are
        // cut, not rounded: 59.7 prints as 59 and can't become 60.
        std::printf("%d\t%d\t%04d-%02d-%02d %02d:%02d:%02d\t%.0f\t%s\t%.1f\t%d\t%.2f\n", v.Id, v.Numero_Vuelo, t.Anyo,
                    t.Mes, t.Dia, t.Hora, t.Minuto, int(t.Segundos), v.Duracion, v.Sitio.c_str(), v.Distancia_Total,
                    v.Altura_Maxima, v.Puntos_Olc);
    }
    return 0;
}

// Gets the bytes in one of two ways: a logbook with a database gives back the stored file, and one
// without it has the track opened and written out again as IGC. Both end in datos, which is then
// written to OUT.
int Obtiene(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    int id = 0;
    TLibro_de_Vuelos libro;
    if (!Prepara_Libro(args, 3, "get FILE ID OUT", libro, error)) return runner::Fail(error);
    if (!Lee_Id(args[1], id)) return runner::Fail("not a flight id: " + args[1]);
    std::string datos;
    DString formato, e;
    if (libro.Base) {
        if (!libro.Base->Lee_Fichero_Vuelo(id, datos, formato, e, nullptr)) return runner::Fail(e.Std());
    } else {
        TVolGPS track(nullptr);
        const int i = libro.Indice_Vuelo(id);
        // The index is tested first, so Abre_Vuelo is not called with a negative one, and the same
        // test picks the message.
        if (i < 0 || !libro.Abre_Vuelo(i, track, e, nullptr)) return runner::Fail(i < 0 ? "no flight" : e.Std());
        TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO, 100000);
        track.Guarda_IGC(f, e, true, nullptr);
        // Copied by length rather than as a C string, so the contents are taken whole whatever
        // bytes they hold.
        datos.assign(f.Datos(), size_t(f.Longitud64()));
    }
    // Opened only once the data is in hand, so a flight that can't be read leaves an existing OUT
    // as it was. Binary mode keeps the line ends unchanged.
    FILE* salida = std::fopen(args[2].c_str(), "wb");
    // A short write counts as a failure. When fopen fails, fwrite is not reached, and the file is
    // closed only if it was opened.
    if (!salida || std::fwrite(datos.data(), 1, datos.size(), salida) != datos.size()) {
        if (salida) std::fclose(salida);
        return runner::Fail("cannot write " + args[2]);
    }
    std::fclose(salida);
    return 0;
}

// Opens the flight through its composed name instead of its list position, so it exercises a
// different call from the one get uses.
int Abre_Track(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    int id = 0;
    TLibro_de_Vuelos libro;
    if (!Prepara_Libro(args, 2, "open FILE ID", libro, error)) return runner::Fail(error);
    if (!Lee_Id(args[1], id)) return runner::Fail("not a flight id: " + args[1]);
    // The name joins the prefix, the logbook path as given and the id: FILE "vuelos.db" with id 12
    // gives "FBK:vuelos.db|12".
    DString nombre("FBK:");
    nombre << args[0].c_str() << "|" << id;
    TVolGPS track(nullptr);
    DString e;
    if (!libro.Abre_Vuelo_Nombre(nombre.c_str(), track, e, nullptr)) return runner::Fail(e.Std());
    const int n = track.Num();
    // A track with no points prints "none" for both times, which keeps Punto from being asked for
    // index 0 or -1.
    std::printf("name=%s\npoints=%d\nstart=%s\nend=%s\n", track.fichero.c_str(), n,
                n > 0 ? runner::Hora_ISO(track.Punto(0).Hora).c_str() : "none",
                n > 0 ? runner::Hora_ISO(track.Punto(n - 1).Hora).c_str() : "none");
    return 0;
}

int Exporta(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TLibro_de_Vuelos libro;
    if (!Prepara_Libro(args, 2, "export-gpx FILE OUT.gpx", libro, error)) return runner::Fail(error);
    DString e;
    if (!libro.Graba_XML(TStringNomFitx(args[1].c_str()), e)) return runner::Fail(e.Std());
    return 0;
}

int Migra(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TLibro_de_Vuelos libro;
    if (!Prepara_Libro(args, 1, "migrate FILE.FBK", libro, error)) return runner::Fail(error);
    DString e;
    if (!libro.Crea_Base_Datos(e, nullptr)) return runner::Fail(e.Std());
    // Count and file name are read from libro after the conversion, so they tell what the logbook
    // object holds then, not what was typed.
    std::printf("migrated %d %s\n", libro.Num_Vuelos(), libro.fichero.c_str());
    return 0;
}

int Importa(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: import-mdb OLD.mdb NEW.db");
    int filas = 0;
    DString e;
    // Works from the two paths without opening a logbook here; filas comes back with the number
    // printed below.
    if (!TBasedatosLogbook::Importa_MDB(TStringNomFitx(args[0].c_str()), TStringNomFitx(args[1].c_str()), filas, e))
        return runner::Fail(e.Std());
    std::printf("imported %d\n", filas);
    return 0;
}

int Sitio(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    double lat = 0, lon = 0;
    if (!Prepara(args, error)) return runner::Fail(error);
    // The count is tested first, so args[0] and args[1] are read only when both exist.
    if (args.size() != 2 || !runner::Lee_Numero(args[0], lat) || !runner::Lee_Numero(args[1], lon))
        return runner::Fail("usage: site LAT LON");
    DString nombre;
    double distancia = 0;
    // TPuntoCoord takes the longitude first, while the command line gives the latitude first.
    // Finding no site is a normal answer, with exit code 0.
    if (Despegues_Global().Busca_Cercano(TPuntoCoord(float(lon), float(lat)), nombre, &distancia))
        std::printf("site %s %.0f\n", nombre.c_str(), distancia);
    else
        std::printf("site none\n");
    return 0;
}


// "YYYY-MM[-DD[ hh:mm:ss]]"; false on another text.
bool Lee_Fecha(const std::string& texto, TTempsLocal& t)
{
    // Starting values for the parts that may be left out: "2024-05" gives 2024-05-01 00:00:00.
    int a = 0, m = 0, d = 1, h = 0, mi = 0, se = 0;
    const int n = std::sscanf(texto.c_str(), "%d-%d-%d %d:%d:%d", &a, &m, &d, &h, &mi, &se);
    // Year and month are required. A lone "2024" converts one number, and an empty text gives EOF,
    // which is negative; both are refused, and t is left unchanged.
    if (n < 2 || m < 1 || m > 12) return false;
    t = TTempsLocal(a, m, d, h, mi, se);
    return true;
}

int Arbol(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, hoy;
    TLibro_de_Vuelos libro;
    if (!Prepara(args, error) || !runner::Saca_Opcion(args, "--today", hoy, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: tree FILE [--today YYYY-MM]");
    // The tree only groups flights by date, so the take-off time is the one column asked for.
    const std::vector<TColumnaVuelos> columnas = {Col_HoraDespegue};
    if (!Abre(libro, args[0], error, &columnas)) return runner::Fail(error);
    // The current time is the reference unless --today replaces it, which lets a test get the same
    // tree on whatever day it runs.
    TTempsLocal ahora;
    ahora.Ahora();
    if (!hoy.empty() && !Lee_Fecha(hoy, ahora)) return runner::Fail("not a month: " + hoy);
    libro.Actualiza_Anys_Meses(ahora);
    for (auto& a : libro.Anys) {
        // The year's count is the sum over its months, so months of 3 and 4 flights print 7 on the
        // year line.
        size_t n = 0;
        for (auto& m : a->Meses) n += m->Vuelos.size();
        std::printf("year %d %zu\n", a->Anyo(), n);
        for (auto& m : a->Meses) {
            DString nombre;
            m->Retorna_Nombre(nombre);
            std::printf("month %04d-%02d %s %zu\n", a->Anyo(), m->Inicio().Mes, nombre.c_str(), m->Vuelos.size());
        }
    }
    return 0;
}

bool Lee_Estadistica(runner::Args& args, int& id, std::string& error)
{
    std::string texto;
    double v = 0;
    if (!runner::Saca_Opcion(args, "--stat", texto, error)) return false;
    // The range is checked on the double, before the cast, so a number too large for an int is
    // refused instead of converted.
    if (!runner::Lee_Numero(texto, v) || v < 1001 || v > 1010) {
        error = "--stat takes 1001 to 1010";
        return false;
    }
    id = int(v);
    return true;
}

// Either bound may be left out, and its time then stays as the caller passed it. The callers
// decide what that means: sum refuses it, stats hands it on.
bool Lee_Intervalo(runner::Args& args, TTempsLocal& desde, TTempsLocal& hasta, std::string& error)
{
    std::string d, h;
    if (!runner::Saca_Opcion(args, "--from", d, error) || !runner::Saca_Opcion(args, "--to", h, error)) return false;
    if ((!d.empty() && !Lee_Fecha(d, desde)) || (!h.empty() && !Lee_Fecha(h, hasta))) {
        error = "dates are YYYY-MM-DD[ hh:mm:ss]";
        return false;
    }
    return true;
}

int Estadisticas(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, periodo;
    TDatosGraficasBarras peticion;
    if (!Prepara(args, error) || !Lee_Estadistica(args, peticion.Campo, error) ||
        !runner::Saca_Opcion(args, "--period", periodo, error) ||
        !Lee_Intervalo(args, peticion.Inicio, peticion.Fin, error))
        return runner::Fail(error);
    // Exactly one character from 0 to 3 is accepted, so a missing --period or "12" gets the usage
    // text, and the subtraction below yields 0 to 3.
    if (args.size() != 1 || periodo.size() != 1 || periodo[0] < '0' || periodo[0] > '3')
        return runner::Fail("usage: stats FILE --stat ID --period 0|1|2|3 [--from DATE --to DATE]");
    peticion.Periodo = periodo[0] - '0';
    TLibro_de_Vuelos libro;
    // The statistic itself names the columns it needs, so Campo must already be read from --stat
    // before the logbook is opened.
    const auto columnas = TLibro_de_Vuelos::Columnas_Estadistica(peticion.Campo);
    if (!Abre(libro, args[0], error, &columnas)) return runner::Fail(error);
    TValoresBarras barras;
    libro.Estadistica_Periodos(barras, peticion, nullptr);
    for (int k = 0; k < barras.Num_Barras; k++)
        std::printf("bar %s %.6f\n", barras.Etiquetas[size_t(k)].c_str(), barras.Valores[size_t(k)]);
    return 0;
}

int Suma(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    int id = 0;
    TTempsLocal desde, hasta;
    if (!Prepara(args, error) || !Lee_Estadistica(args, id, error) || !Lee_Intervalo(args, desde, hasta, error))
        return runner::Fail(error);
    // A bound that was not given is still as constructed, and Es_Valido is what tells it from a
    // date that was read.
    if (args.size() != 1 || !desde.Es_Valido() || !hasta.Es_Valido())
        return runner::Fail("usage: sum FILE --stat ID --from T1 --to T2");
    TLibro_de_Vuelos libro;
    const auto columnas = TLibro_de_Vuelos::Columnas_Estadistica(id);
    if (!Abre(libro, args[0], error, &columnas)) return runner::Fail(error);
    double valor = 0, peso = 0;
    libro.Suma_Campo_Intervalo(id, desde, hasta, valor, peso);
    std::printf("value %.6f weight %.6f\n", valor, peso);
    return 0;
}

int Calendario(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TLibro_de_Vuelos libro;
    if (!Prepara(args, error)) return runner::Fail(error);
    if (args.size() < 2) return runner::Fail("usage: calendar FILE YYYY-MM...");
    // Opened without a column list, because the settings decide which field the day labels show.
    if (!Abre(libro, args[0], error)) return runner::Fail(error);
    for (size_t i = 1; i < args.size(); i++) {
        TTempsLocal mes;
        // The months are handled in order, so those before a bad one are already printed when the
        // command fails.
        if (!Lee_Fecha(args[i], mes)) return runner::Fail("not a month: " + args[i]);
        std::printf("month %04d-%02d rows %d\n", mes.Anyo, mes.Mes, Filas_Calendario(mes.Anyo, mes.Mes));
        const auto dias = Vuelos_Dias_Mes(libro, mes.Anyo, mes.Mes);
        // dias counts from 0 and the calendar from 1: dias[0] prints as day 1. Days without
        // flights print nothing.
        for (size_t d = 0; d < dias.size(); d++)
            for (TCabeceraVol* v : dias[d])
                std::printf("day %zu %d %s\n", d + 1, v->Id,
                            Texto_Calendario(*v, ConfigGPS->Campo_Calendar_Libro.Valor()).c_str());
    }
    return 0;
}

int Polar(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, vz, viento;
    // Both options default to 0, so the speed printed without them is the one for no --vz value
    // and still air.
    double a = 0, w = 0;
    if (!Prepara(args, error) || !runner::Saca_Opcion(args, "--vz", vz, error) ||
        !runner::Saca_Opcion(args, "--wind", viento, error))
        return runner::Fail(error);
    if (args.size() != 1 || (!vz.empty() && !runner::Lee_Numero(vz, a)) ||
        (!viento.empty() && !runner::Lee_Numero(viento, w)))
        return runner::Fail("usage: polar FILE.pol [--vz V] [--wind KMH]");
    TPolar polar;
    DString e;
    if (!polar.Abre(TStringNomFitx(args[0].c_str()), e, nullptr)) return runner::Fail(e.Std());
    std::printf("points %d\n", polar.Puntos.Num());
    // The formula comes as a pointer that is null when there is none, and the points and speed
    // lines are printed either way.
    if (const TFormulaParabolica* f = polar.Formula())
        std::printf("formula %.12g %.12g %.12g\n", f->A, f->B, f->C);
    else
        std::printf("formula none\n");
    // A tail wind along the course.
    std::printf("speed %.4f\n", polar.Velocidad_Optima(a, 0, w / 3.6, 0) * 3.6);
    return 0;
}

// These objects tie each command word to its function and are built at program start; nothing else
// here calls the functions. The usage text is repeated in the commands' error messages, so change
// both together.
const runner::Runner_Command crea("create", "FILE", Crea);
const runner::Runner_Command anyade("add", "FILE IGC...", Anyade);
const runner::Runner_Command borra("delete", "FILE ID", Borra);
const runner::Runner_Command recalcula("recalc", "FILE", Recalcula);
const runner::Runner_Command lista("list", "FILE [--order FIELD --dir 1|-1]", Lista);
const runner::Runner_Command obtiene("get", "FILE ID OUT", Obtiene);
const runner::Runner_Command abre("open", "FILE ID", Abre_Track);
const runner::Runner_Command exporta("export-gpx", "FILE OUT.gpx", Exporta);
const runner::Runner_Command migra("migrate", "FILE.FBK", Migra);
const runner::Runner_Command importa("import-mdb", "OLD.mdb NEW.db", Importa);
const runner::Runner_Command sitio("site", "LAT LON", Sitio);
const runner::Runner_Command arbol("tree", "FILE [--today YYYY-MM]", Arbol);
const runner::Runner_Command estadisticas("stats", "FILE --stat ID --period 0|1|2|3 [--from DATE --to DATE]",
                                          Estadisticas);
const runner::Runner_Command suma("sum", "FILE --stat ID --from T1 --to T2", Suma);
const runner::Runner_Command calendario("calendar", "FILE YYYY-MM...", Calendario);
const runner::Runner_Command polar("polar", "FILE.pol [--vz V] [--wind KMH]", Polar);

} // namespace

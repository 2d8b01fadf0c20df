// zarvo-exchange csv IN OUT.csv --fields ID[,ID...]: the CSV export of IN's first
// element.
// zarvo-exchange split --sep CHARS [--sep2 CHARS] LINE: one value a line, in [ ].
// zarvo-exchange import-txt FILE OUT --fields F[,F...] --sep CHARS [--sep2 CHARS]
// [--no-break]: the text import (a track when OUT names a track file, else
// waypoints) on WGS 84 degrees, saved as OUT. Fields: x, y, name, desc, alt, date,
// time, skip or a field id.
// zarvo-exchange html-table IN.tsv OUT.html --title T --col NAME:WEIGHT...: the lines
// of IN as the rows of an HTML table page.
// zarvo-exchange open NAME: "opened TYPE NAME new=0|1 file=PATH" after opening a file
// or a web address as the program does.
#include "Datos_runner.h"
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "app/view/Nombres_descarga.h"
#include "app/view/Pagina_web_tabla.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "coords/Proyeccion.h"
#include "data/Avisos_lectura.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "exchange/Exporta_csv.h"
#include "exchange/Importa_texto.h"
#include "exchange/Registro_portapapeles.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns the comma list into columns in the order written, for both the CSV export and the text
// import: "x,name,707" gives Campo_Importa_X, 701 and 707. On false, campos may already hold the
// entries that came before the bad one, so callers must give up and not use it.
bool Lee_Campos(const std::string& lista, TCampos& campos, std::string& error)
{
    static const std::map<std::string, int> nombres = {{"x", Campo_Importa_X}, {"y", Campo_Importa_Y},
                                                       {"name", 701}, {"desc", 702}, {"alt", 707},
                                                       {"date", 1}, {"time", 2}, {"skip", -1}};
    std::vector<std::string> partes;
    Separa_Campos_Linea(lista.c_str(), partes, ",");
    for (const std::string& p : partes) {
        const auto n = nombres.find(p);
        double v = 0;
        // The words are looked up first and only an unknown one is tried as a number, so a raw
        // field id needs no entry in the table. The number is cut to a whole one: 707.9 would
        // become 707.
        if (n != nombres.end()) campos.Inserta(new TDatosCampo(n->second));
        else if (runner::Lee_Numero(p, v)) campos.Inserta(new TDatosCampo(int32_t(v)));
        else {
            error = "unknown field " + p;
            return false;
        }
    }
    // An empty list is refused here, so a caller that goes on has at least one column.
    if (campos.Num() == 0) error = "no fields";
    return campos.Num() > 0;
}

// Reads IN through Lee_Elementos, which can give several elements for a data-set file, and exports
// the first one only.
int Csv(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, campos_texto;
    // The options come out of args before the names are counted, so the size check below sees just
    // IN and OUT. The chain stops at the first call that fails, which leaves its own text in
    // error.
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--fields", campos_texto, error))
        return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: csv IN OUT.csv --fields ID[,ID...]");
    TCampos campos;
    if (!Lee_Campos(campos_texto, campos, error)) return runner::Fail(error);
    VectorP<TElementoGPS> elementos(10, 10, true);
    if (!runner::Lee_Elementos(args[0], elementos, error)) return runner::Fail(error);
    // The exchange and data calls report in a DString, the runner helpers in a std::string, so
    // both kinds of error text live side by side here.
    DString e;
    if (!Exporta_CSV(args[1].c_str(), elementos[0], campos, e)) return runner::Fail(e.Std());
    return 0;
}

// Prints the values in brackets so that an empty value or one with blanks at its ends can be told
// apart in the output. It works on the text alone and, unlike the import, prepares no settings.
int Separa(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, sep, sep2;
    if (!runner::Saca_Opcion(args, "--sep", sep, error) || !runner::Saca_Opcion(args, "--sep2", sep2, error))
        return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: split --sep CHARS [--sep2 CHARS] LINE");
    std::vector<std::string> valores;
    // A missing --sep2 is passed on as a null pointer and not as an empty set of characters.
    Separa_Campos_Linea(args[0].c_str(), valores, sep.c_str(), sep2.empty() ? nullptr : sep2.c_str());
    for (const std::string& v : valores) std::printf("[%s]\n", v.c_str());
    return 0;
}

// Imports the text into a new element in memory, reports how many points it got, and only then
// saves it. The options struct ties the steps together: it carries the columns, separators and
// projection to whichever import is called.
int Importa(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, campos_texto, sep, sep2;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--fields", campos_texto, error) ||
        !runner::Saca_Opcion(args, "--sep", sep, error) || !runner::Saca_Opcion(args, "--sep2", sep2, error))
        return runner::Fail(error);
    TOpcionesImportaTexto o;
    // The iterator moves on only when nothing is erased, because erase already returns the element
    // after the removed one. Advancing in both cases would skip an argument, and could step past
    // the end when the flag comes last.
    for (auto i = args.begin(); i != args.end();)
        if (*i == "--no-break") {
            o.corta_tramos = false;
            i = args.erase(i);
        } else {
            ++i;
        }
    if (args.size() != 2) return runner::Fail("usage: import-txt FILE OUT --fields F[,F...] --sep CHARS");
    TCampos campos;
    if (!Lee_Campos(campos_texto, campos, error)) return runner::Fail(error);
    std::string texto;
    if (!Lee_Texto_Importa(args[0].c_str(), texto)) return runner::Fail("cannot read " + args[0]);
    TProyeccion grados;
    grados.Set_Tipo(1);
    grados.Set_Metros_LatLon(false);
    // The options keep plain pointers to campos and grados, so both locals must stay alive until
    // the import call below has returned.
    o.campos = &campos;
    o.separadores = sep;
    o.secundarios = sep2;
    o.proyeccion = &grados;
    std::unique_ptr<TElementoGPS> elemento;
    TAvisosLectura avisos;
    int puntos = 0;
    // The extension of OUT decides what is built, not that of FILE. Whatever is not a track takes
    // the other branch and becomes a waypoint set.
    if (Tipo_Elemento_Extension(args[1].c_str()) == Tipo_Track) {
        auto vol = std::make_unique<TVolGPS>(nullptr);
        Importa_Track_Texto(args[0].c_str(), texto, o, *vol, avisos);
        // The count is taken before the move below, which leaves vol null.
        puntos = vol->Puntos.Num();
        std::printf("track %d\n", puntos);
        elemento = std::move(vol);
    } else {
        auto set = std::make_unique<TBalizas>(nullptr);
        Importa_Balizas_Texto(texto, o, *set, avisos);
        puntos = set->Num_Balizas();
        std::printf("wpts %d\n", puntos);
        elemento = std::move(set);
    }
    DString aviso;
    // Termina learns whether any point came in and decides if the notices gathered amount to a
    // failure. On failure nothing is saved, though the count line has already been printed.
    if (!avisos.Termina(puntos > 0, aviso)) return runner::Fail(aviso.Std());
    // A notice that does not stop the import goes to stderr, so stdout keeps the count line alone.
    if (!aviso.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", aviso.c_str());
    DString e;
    if (!elemento->Guarda_Como(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

// Builds the page in memory, columns first and then one row for each input line, and writes it at
// the end. An unreadable input therefore leaves no output file behind.
int Tabla_Html(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, titulo;
    if (!runner::Saca_Opcion(args, "--title", titulo, error)) return runner::Fail(error);
    std::vector<std::pair<std::string, int>> columnas;
    std::string col;
    // Each pass takes one --col out of args, so the option can be repeated; the pass that brings
    // back no text ends the loop.
    while (runner::Saca_Opcion(args, "--col", col, error) && !col.empty()) {
        // The last colon splits the pair, so a name may hold colons itself: "Time: UTC:3" gives
        // the name "Time: UTC" and the weight 3.
        const size_t dos = col.rfind(':');
        if (dos == std::string::npos) return runner::Fail("usage: --col NAME:WEIGHT");
        columnas.emplace_back(col.substr(0, dos), std::atoi(col.c_str() + dos + 1));
    }
    if (args.size() != 2) return runner::Fail("usage: html-table IN.tsv OUT.html --title T --col NAME:WEIGHT...");
    std::string texto;
    if (!Lee_Texto_Importa(args[0].c_str(), texto)) return runner::Fail("cannot read " + args[0]);
    TPaginaWEBTabla pagina(titulo.c_str());
    for (const auto& [nombre, peso] : columnas) pagina.Anyade_Columna(nombre.c_str(), peso);
    std::istringstream lineas(texto);
    for (std::string l; std::getline(lineas, l);) {
        // getline removes only the line feed, so a file with CR LF ends would leave a carriage
        // return in the last cell. An empty line is still added, as a row with no text.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        pagina.Anyade_Fila(l.c_str());
    }
    DString e;
    if (!pagina.Guarda(args[1].c_str(), e)) return runner::Fail(e.Std());
    return 0;
}

// Gives the word printed after "opened"; a type that is neither track nor route is reported as
// waypoints.
const char* Nombre_Tipo(int tipo)
{
    switch (tipo) {
    case Tipo_Track: return "track";
    case Tipo_Ruta: return "route";
    default: return "wpts";
    }
}

// Works out the element type from a file name, creates an empty element of that type and lets
// Abre_Elemento fill it.
int Abre(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: open NAME");
    DString extension;
    // For a web address the name comes from Nombre_Descarga, and it serves to find the type and to
    // print. The opening itself gets the argument as typed.
    const std::string nombre =
        Es_Direccion_Web(args[0].c_str()) ? Nombre_Descarga(args[0].c_str(), extension).Std() : args[0];
    // A GPX file opens as a track, as the track commands open it.
    const int tipo = TStringNomFitx(nombre.c_str()).Es_Extension("GPX") ? int(Tipo_Track)
                                                                       : Tipo_Elemento_Extension(nombre.c_str());
    std::unique_ptr<TElementoGPS> elemento = Crea_Elemento_Portapapeles(tipo);
    // A null element means that no type fits the name, so this must be tested before the element
    // is dereferenced below.
    if (!elemento) return runner::Fail("no data element reads " + args[0]);
    DString e;
    if (!Abre_Elemento(*elemento, args[0].c_str(), e)) return runner::Fail(e.Std());
    // The flag and the path are read back from the element after opening, so they show the state
    // Abre_Elemento left and not what was asked for.
    std::printf("opened %s %s new=%d file=%s\n", Nombre_Tipo(tipo), nombre.c_str(),
                elemento->Tiene_Flag(Flag_Nuevo) ? 1 : 0, elemento->fichero.c_str());
    return 0;
}

// Namespace-scope objects tie each subcommand's name and usage text to its function; nothing else
// here refers to those functions. The "usage:" texts inside them are separate strings and must be
// changed along with these.
runner::Runner_Command csv("csv", "IN OUT.csv --fields ID[,ID...]", Csv);
runner::Runner_Command separa("split", "--sep CHARS [--sep2 CHARS] LINE", Separa);
runner::Runner_Command importa("import-txt", "FILE OUT --fields F[,F...] --sep CHARS [--sep2 CHARS] [--no-break]",
                               Importa);
runner::Runner_Command html("html-table", "IN.tsv OUT.html --title T --col NAME:WEIGHT...", Tabla_Html);
runner::Runner_Command abre("open", "NAME [--set SECTION/KEY=VALUE]...", Abre);

} // namespace

// The map import in zarvo-vmap: images into IMP calibrations, vector files into
// vector maps, contour drawings and elevation files into HDR grids, with the answers
// of the import's dialogs taken from the arguments.

#include "Entorno_vmap.h"

#include "coords/Datums.h"
#include "coords/Punto_proy.h"
#include "maps/production/Importador_mapas.h"
#include "maps/raster/Mapa.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"

#include <csignal>
#include <cstdio>

namespace {

// Runs the importer with no one at the screen: the command line is parsed into one dialog object,
// and the importer is built on it and gets its answers there. Ejecuta serves both commands, picks
// the import route, then opens produced files again by extension and prints what they hold.
// Messages gather in the dialog object's error text, and text left there fails the run even when
// the importer reports success. Arguments must be parsed before the importer is built, since its
// callbacks answer from those fields.
class TDialogosArgumentos : public TDialogosImportacion {
public:
    std::string destino, datum, proyeccion, error;
    // Stays at 10 when --cell is absent; Parametros_DEM and Crea_DEM both take the cell size from
    // here.
    double celda = 10;
    // Filled from the flags in Lee_Argumentos and passed on through the last parameter of
    // Proyeccion_Datum.
    TOpciones_Importacion opciones;

    // Settles the projection, then the datum. A --proj text replaces whatever p came with; without
    // one, p must already be defined. For the datum, --datum wins over the index passed in, and a
    // negative index falls back to the current datum. On false the reason is in error.
    bool Proyeccion_Datum(const TStringNomFitx&, const TRectDouble&, bool, bool, TProyeccion& p, int& d,
                          TOpciones_Importacion& o) override
    {
        if (!proyeccion.empty() && (!p.Set_Nombre(proyeccion.c_str()) || !p.Calcula())) {
            error = "unknown projection " + proyeccion;
            return false;
        }
        if (p.No_Definida()) {
            error = "the file names no projection: give --proj";
            return false;
        }
        if (!datum.empty()) d = Lista_Datums().Busca_Datum(datum.c_str());
        // Has to come before the fallback below: a name that is not found leaves d negative, and
        // would otherwise turn into the current datum without a word.
        if (d < 0 && !datum.empty()) {
            error = "unknown datum " + datum;
            return false;
        }
        if (d < 0) d = Lista_Datums().Indice_Actual();
        o = opciones;
        return true;
    }
    // Gives the --to path whatever name was proposed, and accepts at once.
    bool Destino(TStringNomFitx& nombre, int, const char*) override
    {
        nombre = TStringNomFitx(destino.c_str());
        return true;
    }
    bool Parametros_DEM(double& paso) override
    {
        paso = celda;
        return true;
    }
    void Error(const DString& texto) override
    {
        // Appends, where Proyeccion_Datum assigns, so earlier messages survive: "a" followed by
        // "b" reads "a; b".
        if (!error.empty()) error += "; ";
        error += texto.Std();
    }
};

// The four image corners of the IMP file on WGS 84, clockwise from the top left.
bool Esquinas(const TStringNomFitx& imp, std::string& linea)
{
    TMapa chart(nullptr);
    DString e;
    TPuntoProy c[4];
    if (!chart.Abre(imp, e, nullptr) || !chart.Esquinas(c[0], c[1], c[2], c[3])) return false;
    char b[64];
    linea = "corners";
    for (const TPuntoProy& p : c) {
        TPuntoCoord g;
        // One corner that cannot be converted rejects all four. The half-built linea is not shown,
        // because Ejecuta prints it only when this returns true.
        if (!p.A_Coord(g, 0)) return false;
        std::snprintf(b, sizeof b, " %.8f %.8f", double(g.longitud), double(g.latitud));
        linea += b;
    }
    return true;
}

// The grid of a triangulated relief file, in its own projection or the one given.
bool Crea_DEM(TImportadorMapas& importador, const std::string& fichero, TDialogosArgumentos& d)
{
    TRelieve relieve(nullptr);
    DString e;
    if (!relieve.Abre(TStringNomFitx(fichero.c_str()), e, nullptr)) {
        d.Error(e);
        return false;
    }
    const TStringNomFitx destino(d.destino.c_str());
    TOpciones_Importacion o;
    // Loaded before the question below, because Proyeccion_Datum keeps this projection when there
    // is no --proj and refuses an undefined one.
    relieve.Retorna_Proyeccion(importador.proyeccion);
    // A 3DR target skips the question, so --proj and --datum are not consulted at this point. The
    // options returned in o are not used on this route.
    if (!destino.Es_Extension("3DR") &&
        !d.Proyeccion_Datum(TStringNomFitx(fichero.c_str()), TRectDouble(), false, false, importador.proyeccion, importador.datum, o))
        return false;
    importador.paso_dem = d.celda;
    if (importador.Crea_DEM(relieve, destino, e)) return true;
    d.Error(e);
    return false;
}

// The layers of a vector map file as written, read back.
void Lista_Capas(const TStringNomFitx& fichero)
{
    TMapaVectorial mapa(nullptr);
    std::string error;
    // A file that does not open simply lists no layers; the reason stays in the local error and
    // does not change the exit status.
    if (!vmap_runner::Abre_Editable(fichero.Std(), mapa, error)) return;
    for (int i = 0; i < mapa.polilineas.capas.Num(); i++)
        std::printf("layer %d %s\n", mapa.polilineas.capas.Capa(i).id, mapa.polilineas.capas.Capa(i).nombre.c_str());
}

// Takes out the options that carry a value first, so that only flags and file names remain, and
// leaves args with the file names in their given order. A false with error still empty means wrong
// usage, and Ejecuta then prints the usage text.
bool Lee_Argumentos(runner::Args& args, TDialogosArgumentos& d, bool dem, std::string& error)
{
    std::string celda;
    if (!runner::Saca_Opcion(args, "--to", d.destino, error) || !runner::Saca_Opcion(args, "--datum", d.datum, error) ||
        !runner::Saca_Opcion(args, "--proj", d.proyeccion, error) || !runner::Saca_Opcion(args, "--cell", celda, error))
        return false;
    // Zero and negative cells are refused along with text that is not a number.
    if (!celda.empty() && (!runner::Lee_Numero(celda, d.celda) || d.celda <= 0)) return false;
    runner::Args ficheros;
    for (const std::string& a : args) {
        // With dem set the three flags fail these tests and reach the "--" check, which refuses
        // them like an unknown option.
        if (!dem && a == "--folder")
            d.opciones.carpeta = true;
        else if (!dem && a == "--all-in-one")
            d.opciones.todo_en_uno = true;
        else if (!dem && a == "--layer-per-file")
            d.opciones.capa_por_fichero = true;
        else if (a.rfind("--", 0) == 0)
            return false;
        else
            ficheros.push_back(a);
    }
    args = ficheros;
    // Ejecuta reads args[0] without checking, and relies on this test for at least one file.
    return !args.empty() && !d.destino.empty();
}

int Ejecuta(const runner::Args& dados, bool dem)
{
    // A copy, since Lee_Argumentos removes the options from the list it is given.
    runner::Args args = dados;
    TDialogosArgumentos dialogos;
    std::string error;
    if (!Lee_Argumentos(args, dialogos, dem, error))
        return runner::Fail(error.empty() ? (dem ? "usage: import-dem FILE... --to OUT.hdr [--cell M] [--datum NAME] "
                                                   "[--proj TEXT]"
                                                 : "usage: import FILE... --to TARGET [--datum NAME] [--proj TEXT] "
                                                   "[--folder] [--all-in-one] [--layer-per-file]")
                                          : error);
    // A file-size limit makes writes fail instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    Vector<DString> ficheros(int(args.size()) + 1, 4);
    for (const std::string& a : args) ficheros.Anyadir(DString(a.c_str()));
    TImportadorMapas importador(dialogos);
    bool ok = false;
    // For import-dem the first file alone chooses the route: a 3DR relief, a vector file taken as
    // contours, or elevation data for the rest.
    if (!dem)
        ok = importador.Importa(ficheros);
    else if (TStringNomFitx(args[0].c_str()).Es_Extension("3DR"))
        ok = Crea_DEM(importador, args[0], dialogos);
    else if (TImportadorMapas::Es_Vectorial(TStringNomFitx(args[0].c_str())))
        ok = importador.Importa_Vectorial(ficheros, false);
    else
        ok = importador.Importa_DEM(ficheros);
    // Runs even after a failure, so files produced before it are still listed ahead of the error.
    for (const TStringNomFitx& f : importador.producidos) {
        std::printf("map %s\n", f.c_str());
        std::string linea;
        if (f.Es_Extension("IMP") && Esquinas(f, linea)) std::printf("%s\n", linea.c_str());
        if (f.Es_Extension("MPV")) Lista_Capas(f);
        Tdem grid(nullptr, nullptr);
        DString e;
        if (f.Es_Extension("HDR") && grid.Abre(f, e, nullptr)) {
            // The range is computed before minimo and maximo are read for the grid line.
            grid.Calcula_Max_Min();
            std::printf("grid %d %d %d %d\n", int(grid.columnas), int(grid.filas), int(grid.minimo),
                        int(grid.maximo));
        }
    }
    // A message from the dialogs is preferred; "nothing imported" is left for a failure that gave
    // no reason.
    if (!ok || !dialogos.error.empty()) return runner::Fail(dialogos.error.empty() ? "nothing imported" : dialogos.error);
    return 0;
}

int Cmd_Import(const runner::Args& args) { return Ejecuta(args, false); }
int Cmd_Import_Dem(const runner::Args& args) { return Ejecuta(args, true); }

const runner::Runner_Command import("import",
                                    "import FILE... --to TARGET [--datum NAME] [--proj TEXT] [--folder] [--all-in-one] "
                                    "[--layer-per-file]: images into IMP files (map FILE, corners LON LAT x4 on "
                                    "WGS 84), vector files into .mpv (map FILE, layer ID NAME), .mpvf, .3dr or .hdr maps (map "
                                    "FILE)",
                                    Cmd_Import);
const runner::Runner_Command import_dem("import-dem",
                                        "import-dem FILE... --to OUT.hdr [--cell M] [--datum NAME] [--proj TEXT]: "
                                        "elevation files, contour drawings or a triangulated relief (.3dr) into HDR "
                                        "grids (map FILE, grid NX NY MIN MAX)",
                                        Cmd_Import_Dem);

} // namespace

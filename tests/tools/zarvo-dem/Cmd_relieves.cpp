// zarvo-dem over the set of elevation models and the grid processing: altitudes and
// rays of several grids, hole filling, sub-grids, the ellipse edit, moves, merges
// and the shaded-relief picture.

#include "Entorno_dem.h"
#include "Entrada_lineas.h"

#include "coords/Punt_coords.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Visor_rmap.h"
#include "terrain/Luz.h"
#include "terrain/Malla.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"

#include <cstdio>

namespace {

// Opens the files in argument order into one set and stops at the first that fails, with its
// error; the ones opened before it stay in the set. The default option string can be replaced, as
// the merge does.
bool Abre_Conjunto(const runner::Args& ficheros, TRelieves& set, std::string& error,
                   const char* opciones = "/nofilter")
{
    for (const std::string& f : ficheros) {
        DString e;
        if (!set.Abre(TStringNomFitx(f.c_str()), opciones, e)) {
            error = e.Std();
            return false;
        }
    }
    return true;
}

// Prepares the run and takes the zone (required) and the sample budget (0 when not
// given) out of the arguments.
bool Zona_Y_Presupuesto(runner::Args& args, TRectCoord& zona, int64_t& muestras, std::string& error)
{
    std::string zona_texto, presupuesto;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--zone", zona_texto, error) ||
        !runner::Saca_Opcion(args, "--budget", presupuesto, error))
        return false;
    double n = 0;
    // The budget may be left out, but a text that is given must be a number. Both problems share
    // one message, and the caller adds its own usage text for the file arguments.
    if (!dem_runner::Lee_Zona(zona_texto, zona) || (!presupuesto.empty() && !runner::Lee_Numero(presupuesto, n))) {
        error = "--zone LON1,LAT1,LON2,LAT2 and --budget N expected";
        return false;
    }
    // A fractional budget is cut to a whole number; without the option n is still 0.
    muestras = int64_t(n);
    return true;
}

// Saves the grid and then reads the file back into a second one, so the printed report describes
// what was written and not what was in memory. A file that cannot be read again makes the
// subcommand fail.
int Guarda_E_Informa(Tdem& dem, const std::string& salida)
{
    DString e;
    dem.fichero = TStringNomFitx(salida.c_str());
    if (!dem.Guarda_Como(dem.fichero, e, nullptr)) return runner::Fail(e.Std());
    Tdem leido(nullptr, nullptr);
    std::string error;
    if (!dem_runner::Abre(salida, true, leido, error)) return runner::Fail(error);
    dem_runner::Escribe_Info(leido);
    return 0;
}

// Treats the files as one set and prints, for each position, its altitude and the index that
// Busca_Dem gives. A line without two numbers ends the run, after the answers already printed.
int Cmd_Set_Alt(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, defecto_texto;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--default", defecto_texto, error))
        return runner::Fail(error);
    double defecto = -9999;
    if (args.empty() || (!defecto_texto.empty() && !runner::Lee_Numero(defecto_texto, defecto)))
        return runner::Fail("usage: set-alt FILE... [--default D]");
    TRelieves set;
    if (!Abre_Conjunto(args, set, error)) return runner::Fail(error);
    // Kept in a named variable so that the reservation lasts through the whole loop; an unnamed
    // result would be destroyed at the end of this statement.
    const auto reserva = set.Reserva_Consultas();
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        double v[2];
        if (runner::Numeros_Linea(linea, v, 2) != 2) return runner::Fail("bad line: " + std::string(linea));
        const TPuntoCoord c{float(v[0]), float(v[1])};
        std::printf("%.3f %d\n", set.Altura(c, defecto), set.Busca_Dem(c, true));
    }
    return 0;
}

// Projects both ends of the ray into one plane, intersects it with the set and prints the position
// hit and the altitude there. A miss is an answer, not a failure, and also returns 0.
int Cmd_Ray(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, desde, hasta;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--from", desde, error) ||
        !runner::Saca_Opcion(args, "--to", hasta, error))
        return runner::Fail(error);
    double a[3], b[3];
    // At least one file is required, which is what lets the first element of the set be used
    // below.
    if (args.empty() || !dem_runner::Lee_Lista(desde, a, 3) || !dem_runner::Lee_Lista(hasta, b, 3))
        return runner::Fail("usage: ray FILE... --from LON,LAT,ALT --to LON,LAT,ALT");
    TRelieves set;
    if (!Abre_Conjunto(args, set, error)) return runner::Fail(error);
    // The ray is described in the projection of the first grid, whatever the others use. This is a
    // reference into the set, so it is valid only while the set keeps that grid.
    const TProyeccion& p = set.Elem(0)->Dem()->proyeccion;
    vector3D pa, pb;
    if (!p.Coord_a_Proy(TPuntoCoord(float(a[0]), float(a[1])), pa, -1) ||
        !p.Coord_a_Proy(TPuntoCoord(float(b[0]), float(b[1])), pb, -1))
        return runner::Fail("the points do not project");
    // The altitudes go in after projecting, because Coord_a_Proy writes to these same vectors. The
    // z axis is therefore the altitude as given in the arguments.
    pa.z = a[2];
    pb.z = b[2];
    TPuntoCoord c;
    if (!set.Interseccion_Rayo(pa, pb, p, c)) {
        std::printf("miss\n");
        return 0;
    }
    // The altitude is asked of the set at the position hit, not taken from the ray, so it is the
    // same answer that set-alt gives there.
    std::printf("hit %.7f %.7f %.3f\n", c.longitud, c.latitud, set.Altura(c, -9999));
    return 0;
}

// Counts the holes, fills them, counts again and saves. The report is the difference between the
// two counts: 10 holes before and 3 after print "filled 7 left 3".
int Cmd_Fill(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, umbral_texto, zona_texto;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--threshold", umbral_texto, error) ||
        !runner::Saca_Opcion(args, "--zone", zona_texto, error))
        return runner::Fail(error);
    // Samples strictly below the threshold are holes: with this default -9999 counts as one and
    // -9998 does not.
    double umbral = -9998;
    TRectCoord zona;
    if (args.size() != 2 || (!umbral_texto.empty() && !runner::Lee_Numero(umbral_texto, umbral)) ||
        (!zona_texto.empty() && !dem_runner::Lee_Zona(zona_texto, zona)))
        return runner::Fail("usage: fill IN OUT [--threshold T] [--zone LON1,LAT1,LON2,LAT2]");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    // Counts over the whole grid at level 1, even when --zone limits the filling, so "left"
    // includes the holes outside the zone.
    auto Huecos = [&] {
        int64_t n = 0;
        for (int32_t r = 0; r < dem.filas; r++)
            for (int32_t c = 0; c < dem.columnas; c++) n += dem.Valor(c, r, 1) < umbral;
        return n;
    };
    const int64_t antes = Huecos();
    DString e;
    // A null zone stands for no --zone given; the test is on the text, since zona itself exists in
    // both cases.
    if (!dem.Arregla_Agujeros(nullptr, umbral, e, zona_texto.empty() ? nullptr : &zona)) return runner::Fail(e.Std());
    const int64_t despues = Huecos();
    dem.fichero = TStringNomFitx(args[1].c_str());
    if (!dem.Guarda_Como(dem.fichero, e, nullptr)) return runner::Fail(e.Std());
    std::printf("filled %lld left %lld\n", static_cast<long long>(antes - despues), static_cast<long long>(despues));
    return 0;
}

// Cuts the zone out into a second grid within the sample budget, then saves and reports that one;
// the source grid is not written.
int Cmd_Subgrid(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TRectCoord zona;
    int64_t n = 0;
    if (!Zona_Y_Presupuesto(args, zona, n, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: subgrid IN OUT --zone LON1,LAT1,LON2,LAT2 --budget N");
    Tdem dem(nullptr, nullptr), sub(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    DString e;
    // Crea_SubDem can fail without leaving a text, so a message of its own covers that case.
    if (!dem.Crea_SubDem(zona, sub, n, nullptr, e)) return runner::Fail(e.Es_Vacia() ? "no sub-grid" : e.Std());
    return Guarda_E_Informa(sub, args[1]);
}

// The rectangle is written like a zone and read by the same Lee_Zona. The edit is made on the grid
// in memory, which is then saved to OUT and reported from there.
int Cmd_Ellipse(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, rect_texto, alt_texto;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--rect", rect_texto, error) ||
        !runner::Saca_Opcion(args, "--alt", alt_texto, error))
        return runner::Fail(error);
    TRectCoord rect;
    double h;
    if (args.size() != 2 || !dem_runner::Lee_Zona(rect_texto, rect) || !runner::Lee_Numero(alt_texto, h))
        return runner::Fail("usage: ellipse IN OUT --rect LON1,LAT1,LON2,LAT2 --alt H");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    dem.Pon_Altura_Elipse(rect, h, nullptr);
    return Guarda_E_Informa(dem, args[1]);
}

// Both offsets are handed to Desplaza as read, so they are in whatever units the grid's own origin
// uses, and may be negative.
int Cmd_Move(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, offset;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--offset", offset, error))
        return runner::Fail(error);
    double d[2];
    if (args.size() != 2 || !dem_runner::Lee_Lista(offset, d, 2)) return runner::Fail("usage: move IN OUT --offset DX,DY");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    dem.Desplaza(d[0], d[1]);
    return Guarda_E_Informa(dem, args[1]);
}

// The last argument is the target and the ones before it are the sources, so with two arguments a
// single grid is merged into a new file.
int Cmd_Merge(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!dem_runner::Prepara(args, error)) return runner::Fail(error);
    if (args.size() < 2) return runner::Fail("usage: merge IN... OUT");
    const std::string salida = args.back();
    args.pop_back();
    TRelieves set;
    // Header only: the merge reads each grid while its rows need it.
    if (!Abre_Conjunto(args, set, error, "/nofilter /nobits")) return runner::Fail(error);
    DString e;
    // The merge writes the target itself and leaves no merged grid in memory, which is why the
    // file is opened afterwards, with its samples, for the report.
    if (!set.Une_DEMS(TStringNomFitx(salida.c_str()), e, nullptr)) return runner::Fail(e.Std());
    Tdem leido(nullptr, nullptr);
    if (!dem_runner::Abre(salida, true, leido, error)) return runner::Fail(error);
    dem_runner::Escribe_Info(leido);
    return 0;
}

// Opens the grid with its samples, since the picture is drawn from them, and leaves both drawing
// and writing to Guarda_Imagen_Sombreada. Nothing is printed on success.
int Cmd_Shade(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!dem_runner::Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: shade IN OUT.png");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    DString e;
    if (!dem.Guarda_Imagen_Sombreada(args[1].c_str(), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

// Builds the quadrilaterals of a zone and writes them as an OBJ in the plane of the grid's own
// projection. The wall pieces are only counted in the closing line; unlike cut, they are not
// written.
int Cmd_Mesh(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TRectCoord zona;
    int64_t n = 0;
    // The budget is optional here: without it the mesh is asked for with 0.
    if (!Zona_Y_Presupuesto(args, zona, n, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: mesh IN --zone LON1,LAT1,LON2,LAT2 [--budget N] OUT.obj");
    TRelieve capa(nullptr);
    DString e;
    if (!capa.Abre_Ex(TStringNomFitx(args[0].c_str()), e, nullptr, 0, "/nofilter")) return runner::Fail(e.Std());
    std::vector<std::unique_ptr<TQuadProy>> quads;
    std::vector<TPartePared> paredes;
    Tdem sub(nullptr, nullptr);
    if (!capa.Crea_Malla_Zona(quads, zona, paredes, capa.Dem()->proyeccion, TColorIG(0xFFFFFF), sub, n))
        return runner::Fail("no mesh");
    std::FILE* f = std::fopen(args[1].c_str(), "w");
    if (!f) return runner::Fail("cannot write " + args[1]);
    // Four vertices and normals a quadrilateral, in corner order.
    for (const auto& q : quads)
        for (const auto& esquina : q->esquinas) {
            std::fprintf(f, "v %.6f %.6f %.6f\n", esquina.posicion.x, esquina.posicion.y, esquina.posicion.z);
            std::fprintf(f, "vn %.9f %.9f %.9f\n", esquina.normal.x, esquina.normal.y, esquina.normal.z);
        }
    for (size_t i = 0; i < quads.size(); i++) {
        // OBJ indices start at 1 and each quadrilateral has four corners: the first uses 1 to 4,
        // the second 5 to 8. Each corner wrote one "v" and one "vn", so the same index serves for
        // both.
        const size_t k = 4 * i + 1;
        std::fprintf(f, "f %zu//%zu %zu//%zu %zu//%zu %zu//%zu\n", k, k, k + 1, k + 1, k + 2, k + 2, k + 3, k + 3);
    }
    std::fclose(f);
    std::printf("quads %zu walls %zu\n", quads.size(), paredes.size());
    return 0;
}

// Each object is built at program start and passes its name, usage text and function to
// Runner_Command, so a new subcommand needs only another line here.
runner::Runner_Command c1("set-alt", "FILE... [--default D]  (stdin: LON LAT; out: ALT INDEX)", Cmd_Set_Alt);
runner::Runner_Command c2("ray", "FILE... --from LON,LAT,ALT --to LON,LAT,ALT", Cmd_Ray);
runner::Runner_Command c3("fill", "IN OUT [--threshold T] [--zone LON1,LAT1,LON2,LAT2]", Cmd_Fill);
runner::Runner_Command c4("subgrid", "IN OUT --zone LON1,LAT1,LON2,LAT2 --budget N", Cmd_Subgrid);
runner::Runner_Command c5("ellipse", "IN OUT --rect LON1,LAT1,LON2,LAT2 --alt H", Cmd_Ellipse);
runner::Runner_Command c6("move", "IN OUT --offset DX,DY", Cmd_Move);
runner::Runner_Command c7("merge", "IN... OUT  (.hdr, .txt or .vdem)", Cmd_Merge);
runner::Runner_Command c8("shade", "IN OUT.png", Cmd_Shade);
runner::Runner_Command c9("mesh", "IN --zone LON1,LAT1,LON2,LAT2 [--budget N] OUT.obj", Cmd_Mesh);

} // namespace

// zarvo-vmap on map production: write-mpvf writes polyline sets into a fast vector
// map, mpvf-stats reads a map's cells back into its "stat2" report, layer-lookup
// finds the first element of a layer.

#include "Entorno_vmap.h"

#include "base/Fichero_ulx.h"
#include "coords/Punto_proy.h"
#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Estadisticas_mpvf.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// "NX:NY:SMIN:SMAX,..." into levels.
bool Lee_Niveles(const std::string& texto, TParamsCreateVect& params)
{
    // Each entry is cells across, cells down, lowest and highest scale: "4:2:0:50,16:8:50:200"
    // gives a level of 4 by 2 cells for 0 to 50 and one of 16 by 8 for 50 to 200. An entry that is
    // malformed or has fewer than one cell either way rejects the whole text, though levels before
    // it have already been added to params.
    std::stringstream lista(texto);
    std::string nivel;
    while (std::getline(lista, nivel, ',')) {
        int x = 0, y = 0;
        double minimo = 0, maximo = 0;
        if (std::sscanf(nivel.c_str(), "%d:%d:%lf:%lf", &x, &y, &minimo, &maximo) != 4 || x < 1 || y < 1) return false;
        // The argument order differs from the text: scales come first here, then the cell counts.
        params.Anyade_Nivel(minimo, maximo, x, y, 12);
    }
    return params.Num() > 0;
}

int Cmd_Write_Mpvf(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string niveles, version, bandas, error;
    const char* uso = "usage: write-mpvf IN... OUT.mpvf [--levels auto|NX:NY:SMIN:SMAX,...] [--version V] [--bands N]";
    double v = 0, n_bandas = 1;
    // The last argument is the output and all before it are inputs, hence the minimum of two.
    // Without the options the version is 0 and there is one band.
    if (!runner::Saca_Opcion(args, "--levels", niveles, error) || !runner::Saca_Opcion(args, "--version", version, error) ||
        !runner::Saca_Opcion(args, "--bands", bandas, error) || args.size() < 2 ||
        (!version.empty() && !runner::Lee_Numero(version, v)) ||
        (!bandas.empty() && (!runner::Lee_Numero(bandas, n_bandas) || n_bandas < 1)))
        return runner::Fail(uso);
    // A file-size limit makes writes fail instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    const std::string salida = args.back();
    // propios owns the sets until the function returns, while cjtos holds plain pointers to the
    // same sets for the calls that take such a list. Moving a unique_ptr does not move the set, so
    // the pointers stay good as the vectors grow.
    std::vector<std::unique_ptr<TCjtoPolilineasCoords>> propios;
    std::vector<TCjtoPolilineasCoords*> cjtos;
    TRectCoord extension;
    int64_t puntos = 0;
    for (size_t i = 0; i + 1 < args.size(); i++) {
        auto c = std::make_unique<TCjtoPolilineasCoords>();
        if (!vmap_runner::Lee_Cjto(args[i], *c, error)) return runner::Fail(error);
        // The extremes must be computed before they are added to the common extent on the next
        // line.
        c->Calcula_Extremos();
        extension.Anyadir_Rectf(c->extremos);
        // Only points of existing polylines are counted; the total helps choose the default
        // levels.
        for (int k = 0; k < c->Num_Polilineas(); k++)
            if (c->Existe(k)) puntos += c->Polilinea(k).puntos.Num();
        // The plain pointer has to be taken before the move below, which leaves c null.
        cjtos.push_back(c.get());
        propios.push_back(std::move(c));
    }
    // The extent becomes valid only through the inputs, so this catches sets with nothing to place
    // before levels are worked out from it.
    if (!extension.Es_Valido()) return runner::Fail("the input holds no polylines");
    TParamsCreateVect params;
    // Default levels follow from the common extent, the number of points and the layers' lowest
    // scale, with the categories of the first input. front() is valid because the argument check
    // guarantees at least one input.
    if (niveles.empty() || niveles == "auto")
        params.Niveles_Defecto(extension, puntos, Escala_Minima_Capas(cjtos), &cjtos.front()->categorias);
    else if (!Lee_Niveles(niveles, params))
        return runner::Fail(uso);
    TProyeccion proyeccion;
    DString e;
    if (!proyeccion.Lee_IMP("Mercator", e)) return runner::Fail(e.Std());
    TMapaVectorialFastCreator mapa(nullptr);
    mapa.version = int32_t(v);
    if (!Escribe_Cjtos_Fast(mapa, cjtos, salida.c_str(), extension, proyeccion, params, int(n_bandas), e, nullptr))
        return runner::Fail(e.Std());
    // These figures come from the creator's own levels after the write, not from reading the file
    // back.
    std::printf("levels %d\n", mapa.Num_Niveles());
    for (int i = 0; i < mapa.Num_Niveles(); i++) {
        const TNivelFastCreator& n = mapa.Nivel(i);
        std::printf("level %d cells %d %d polylines %d points %d\n", i, int(n.columnas), int(n.filas),
                    int(n.estadisticas.totales.registros), int(n.estadisticas.totales.puntos));
    }
    // Opening at the end makes tellg the size of the file; it gives -1 if the file cannot be
    // opened.
    std::ifstream escrito(salida, std::ios::binary | std::ios::ate);
    std::printf("bytes %lld\n", static_cast<long long>(escrito.tellg()));
    return 0;
}

std::unique_ptr<TMapaVectorialFast> Abre_Mapa(const std::string& fichero, std::string& error)
{
    // The name is judged before anything is installed or opened, so a wrong kind of file gets its
    // own message.
    if (!vmap_runner::Es_Mapa_Fast(fichero)) {
        error = "not a fast vector map (.mpvf, .vmap)";
        return nullptr;
    }
    if (!vmap_runner::Instala(error)) return nullptr;
    auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
    if (!vmap_runner::Abre_Fast(fichero, *mapa, error)) return nullptr;
    return mapa;
}

int Cmd_Mpvf_Stats(const runner::Args& args)
{
    std::string error;
    if (args.size() != 1) return runner::Fail("usage: mpvf-stats FILE.mpvf");
    auto mapa = Abre_Mapa(args[0], error);
    if (!mapa) return runner::Fail(error);
    Escribe_Estadisticas_MPVF(*mapa, nullptr);
    TStringNomFitx nombre(args[0].c_str());
    // The report lies beside the map under the same name: roads.mpvf is read back from
    // roads.stat2. Failure to open it is reported as a failure to write it.
    nombre.Cambia_Extension("stat2");
    std::ifstream in(nombre.c_str(), std::ios::binary);
    if (!in) return runner::Fail("cannot write " + nombre.Std());
    std::printf("%s\n", nombre.c_str());
    // Per level the totals of records and points, as write-mpvf prints them.
    std::string linea;
    // Both values carry over from one line to the next. The report must give a level's "Layer"
    // line, then its vectors, then its points, because the points line triggers the printing:
    // Layer 2, 340 vectors and 5120 points come out as level 2 with polylines 340 points 5120.
    int nivel = -1, registros = 0;
    while (std::getline(in, linea)) {
        int n = 0;
        if (std::sscanf(linea.c_str(), "Layer %d", &n) == 1) nivel = n;
        if (std::sscanf(linea.c_str(), "  tot_vectors      =%d", &n) == 1) registros = n;
        if (std::sscanf(linea.c_str(), "  tot_punts        =%d", &n) == 1) {
            // The level number from the report is used as an index into the open map, so a "Layer"
            // line must have come first.
            const TCapaVectorialFast& c = mapa->niveles.Elem(nivel);
            std::printf("level %d cells %d %d polylines %d points %d\n", nivel, int(c.columnas), int(c.filas),
                        registros, n);
        }
    }
    return 0;
}

int Cmd_Layer_Lookup(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    double id = 0;
    const auto bandera = std::find(args.begin(), args.end(), std::string("--after-stats"));
    // Kept in a variable because the erase below invalidates the iterator.
    const bool con_estadisticas = bandera != args.end();
    if (con_estadisticas) args.erase(bandera);
    if (args.size() != 2 || !runner::Lee_Numero(args[1], id))
        return runner::Fail("usage: layer-lookup FILE.mpvf ID [--after-stats]");
    auto mapa = Abre_Mapa(args[0], error);
    if (!mapa) return runner::Fail(error);
    if (con_estadisticas) Escribe_Estadisticas_MPVF(*mapa, nullptr);
    // Reset after the optional statistics, so that cells-read counts what the lookup itself reads
    // and the runs with and without --after-stats can be compared.
    mapa->celdas_leidas = 0;
    TRectCoord rect;
    TPolilineaCoords* polilinea = nullptr;
    const bool hallada = mapa->Primera_Polilinea_Capa(int(id), rect, polilinea, nullptr);
    // celda_hallada is read only after a hit: level first, then the two cell numbers. The count of
    // cells read is printed for a miss too.
    if (hallada)
        std::printf("level %d cell %d,%d\n", int(mapa->celda_hallada[0]), int(mapa->celda_hallada[1]),
                    int(mapa->celda_hallada[2]));
    else
        std::printf("none\n");
    std::printf("cells-read %lld\n", static_cast<long long>(mapa->celdas_leidas));
    return 0;
}

const runner::Runner_Command write_mpvf("write-mpvf",
                                        "write-mpvf IN... OUT.mpvf [--levels auto|NX:NY:SMIN:SMAX,...] [--version V] "
                                        "[--bands N]: levels, per level its cells, polylines and points, bytes",
                                        Cmd_Write_Mpvf);
const runner::Runner_Command mpvf_stats("mpvf-stats", "mpvf-stats FILE.mpvf: writes FILE.stat2, prints its totals",
                                        Cmd_Mpvf_Stats);
const runner::Runner_Command layer_lookup("layer-lookup",
                                          "layer-lookup FILE.mpvf ID [--after-stats]: level L cell X,Y and cells-read N",
                                          Cmd_Layer_Lookup);

} // namespace

#pragma once
// What the map benchmarks share: a folder of their own for the run, which is the
// settings folder and is removed at the end (unless the environment variable named
// gives a folder to use and keep), with the datum catalogue, the language texts and
// the projections loaded; and a 1920 x 1080 picture seen in UTM 31N at 10 m a pixel
// around 2°E 41.5°N.

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyeccion.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include <cstdio>
#include <cstdlib>
#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class TCarpetaBench {
public:
    explicit TCarpetaBench(const char* nombre, const char* variable = nullptr)
    {
        const char* dada = variable ? std::getenv(variable) : nullptr;
        propia = !dada;
        carpeta = dada ? std::filesystem::path(dada)
                       : std::filesystem::temp_directory_path() /
                             ("zarvo_bench_" + std::string(nombre) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        ::setenv("ZARVOGPS_HOME", carpeta.c_str(), dada ? 0 : 1);
        DString e;
        if (!Lista_Datums().Lee(e)) {
            std::fprintf(stderr, "%s\n", e.c_str());
            std::exit(1);
        }
        static TIdiomaDefGPS idioma((Retorna_Directorio_Exe() + "/Idioma.DEF").c_str());
        idioma.Inicializa(0, e, 0);
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    }
    ~TCarpetaBench()
    {
        if (propia) std::filesystem::remove_all(carpeta);
    }
    TCarpetaBench(const TCarpetaBench&) = delete;
    TCarpetaBench& operator=(const TCarpetaBench&) = delete;

    std::filesystem::path carpeta;
    bool propia;
};

// A runner beside this program.
inline std::string Runner_Bench(const char* nombre)
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/" + nombre;
}

// One whole process under /usr/bin/time each iteration, its output dropped; its peak
// memory (which time reads for the process alone, not for this one that starts it)
// into the counter peak_kB, through the file `memoria`.
inline void Mide_Proceso(benchmark::State& state, std::vector<std::string> args, const std::string& memoria)
{
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", memoria});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    long pico = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start /usr/bin/time");
            break;
        }
        int estado = 0;
        waitpid(pid, &estado, 0);
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) state.SkipWithError((args[5] + " failed").c_str());
        std::ifstream f(memoria);
        long kb = 0;
        f >> kb;
        pico = std::max(pico, kb);
    }
    posix_spawn_file_actions_destroy(&acciones);
    state.counters["peak_kB"] = double(pico);
}

struct TVistaBench {
    TVistaBench()
    {
        gdi::Pon_Familia_Fija("DejaVu Sans");
        imagen.Crea(1920, 1080, -1);
        dc.SetHDC(imagen.Retorna_HDC());
        dc.viewport_explicito = 1;
        dc.rect_viewport = TRect(0, 0, 1920, 1080);
        TProyeccion p;
        p.Set_Nombre("UTM31N");
        p.Calcula();
        dc.Set_Proyeccion(p);
        dc.Calcula_Matrices();
        dc.Centra_Coord_Escala(TPuntoCoord(2, 41.5f), 0.1);
    }

    TImagenIG imagen;
    IDC_ZarvoGPS dc;
};

// The main of a benchmark program that "PROGRAM OPTION NAME" asks only to write
// its input there, for the script that times a peer on it.
inline int Main_Con_Escritura(int argc, char** argv, const char* opcion, bool (*escribe)(const char*))
{
    if (argc == 3 && std::strcmp(argv[1], opcion) == 0) return escribe(argv[2]) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// "PROGRAM --write-gpx FILE" writes the input track.
inline int Main_Con_GPX(int argc, char** argv, bool (*escribe_gpx)(const char*))
{
    return Main_Con_Escritura(argc, argv, "--write-gpx", escribe_gpx);
}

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
#include <filesystem>
#include <string>
#include <unistd.h>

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

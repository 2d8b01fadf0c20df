#pragma once
// The main of a forms suite: one application object (offscreen), the settings in a
// folder of the run, the language file, the datum list and the projections, then
// what the suite installs as the program does, and the tests.
#include "common/Form_prueba.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <gtest/gtest.h>

inline int Ejecuta_Suite_Forms(int argc, char** argv, const char* suite, void (*instala)())
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    std::string carpeta = std::string("/tmp/test_") + suite + "_XXXXXX";
    if (!::mkdtemp(carpeta.data())) return 1;
    ::setenv("ZARVOGPS_HOME", carpeta.c_str(), 1);
    Prepara_Form_Prueba();
    TIdiomaDefGPS& idioma = IdiomaDefGPS();
    DString error;
    if (!idioma.Inicializa(0, error, 0) || !Lista_Datums().Lee(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ListaProyecciones.Rellena();
    if (instala) instala();
    const int rc = RUN_ALL_TESTS();
    std::filesystem::remove_all(carpeta);
    return rc;
}

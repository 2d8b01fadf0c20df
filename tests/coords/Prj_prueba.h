#pragma once
// Test helper: language file, datum catalogue, in-memory coordinate settings and the
// built-in projection registry, for the text-form tests of projections.

#include "Catalogo_prueba.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Ajustes_coord.h"
#include "coords/Lista_proyecciones.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class TPruebaTextoProy : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool idioma = [] {
            TIdiomaDefGPS def((std::string(ZARVO_SOURCE_DIR) + "/data/Idioma.DEF").c_str());
            DString error;
            return def.Inicializa(0, error, 0);
        }();
        ASSERT_TRUE(idioma);
        Instala_Ajustes_Coord(&ajustes);
        Carga_Catalogo();
        carpeta = std::filesystem::temp_directory_path() /
                  ("zarvo_prj_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta);
        ListaProyecciones.Vacia();
        ListaProyecciones.Rellena(carpeta.string());
    }
    void TearDown() override
    {
        ListaProyecciones.Vacia();
        Instala_Ajustes_Coord(nullptr);
        std::filesystem::remove_all(carpeta);
    }
    int Datum(const char* nombre) const { return Lista_Datums().Busca_Datum(nombre); }

    TAjustesCoordMemoria ajustes;
    std::filesystem::path carpeta;
};

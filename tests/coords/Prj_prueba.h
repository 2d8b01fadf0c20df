#pragma once
// Test helper: datum catalogue, in-memory coordinate settings and the built-in
// projection registry, for the text-form tests of projections (the language file is
// loaded once for all tests, from a temporary copy).

#include "Catalogo_prueba.h"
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

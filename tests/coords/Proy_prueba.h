#pragma once
// Test helper: the datum catalogue and the projection registry filled for one test,
// with in-memory coordinate settings (working datum WGS 84); the language file is
// loaded once for all tests, from a temporary copy.

#include "Catalogo_prueba.h"
#include "coords/Ajustes_coord.h"
#include "coords/Lista_proyecciones.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class TPruebaProy : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instala_Ajustes_Coord(&ajustes);
        Carga_Catalogo();
        carpeta = std::filesystem::temp_directory_path() /
                  ("zarvo_proy_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta / "projections");
        ListaProyecciones.Vacia();
    }
    void TearDown() override
    {
        ListaProyecciones.Vacia();
        Lista_Datums().Vacia();
        Instala_Ajustes_Coord(nullptr);
        std::filesystem::remove_all(carpeta);
    }
    void Rellena() { ListaProyecciones.Rellena(carpeta.string()); }
    int Datum(const char* nombre) const { return Lista_Datums().Busca_Datum(nombre); }

    TAjustesCoordMemoria ajustes;
    std::filesystem::path carpeta;
};

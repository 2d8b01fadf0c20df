#pragma once
// Test helper: the datum catalogue and the projection registry filled for one test,
// with in-memory coordinate settings (working datum WGS 84).

#include "Catalogo_prueba.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Ajustes_coord.h"
#include "coords/Lista_proyecciones.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The shipped language file, loaded once, so that names read as the user sees them.
inline void Carga_Idioma_Proy()
{
    static bool cargado = [] {
        TIdiomaDefGPS idioma((std::string(ZARVO_SOURCE_DIR) + "/data/Idioma.DEF").c_str());
        DString error;
        return idioma.Inicializa(0, error, 0);
    }();
    ASSERT_TRUE(cargado);
}

class TPruebaProy : public ::testing::Test {
protected:
    void SetUp() override
    {
        Carga_Idioma_Proy();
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

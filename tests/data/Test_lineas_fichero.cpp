#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "data/Lineas_fichero.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string Contenido(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A writer that stops half-way leaves the file it was to replace as it was, and no
// temporary beside it; a writer that finishes replaces it.
TEST(LineasFichero, SafeWriteKeepsTheOldFileWhenTheWriterStops)
{
    const auto carpeta = std::filesystem::temp_directory_path() / ("zarvo_lineas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const auto destino = carpeta / "puntos.wpt";
    std::ofstream(destino, std::ios::binary) << "old lines\r\n";
    DString error;
    const TStringNomFitx nombre(destino.c_str());
    EXPECT_FALSE(Graba_Fichero_Seguro(nombre, error, [](TFicheroULX& f) {
        f << "partial";
        return false;
    }));
    EXPECT_EQ(Contenido(destino), "old lines\r\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta / "puntos.wpt.$$$"));
    EXPECT_TRUE(Graba_Fichero_Seguro(nombre, error, [](TFicheroULX& f) {
        f << "new";
        return true;
    }));
    EXPECT_EQ(Contenido(destino).rfind("new", 0), 0u);
    std::filesystem::remove_all(carpeta);
}

} // namespace

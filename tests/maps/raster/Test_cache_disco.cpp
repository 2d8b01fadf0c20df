// The disk cache of tiles: names, lookups, stores and the size limit.

#include "base/Monitor_proc.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Cache_disco_raster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Checks the tile cache against real files in a folder that is made before each test and removed
// after it. The tests place files of chosen size and age there, drive a cache through lookups,
// stores and scans, and compare the returned paths, the files left on disk, the running total and
// the list of oldest files. A lookup that misses still yields a path, and the round trip test
// needs it to save its image and store it before looking again.
class CacheDisco : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path carpeta = fs::temp_directory_path() / ("zarvo_cache_disco_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(carpeta); }
    void TearDown() override { fs::remove_all(carpeta); }

    // The text is written whole even when longer than the size asked: size 0 with ";" gives a file
    // of one byte.
    void Escribe(const fs::path& p, size_t bytes, const std::string& texto = "")
    {
        std::ofstream f(p, std::ios::binary);
        f << texto;
        // Both sizes are unsigned, so subtracting without the comparison would wrap round to a
        // huge padding length.
        f << std::string(bytes > texto.size() ? bytes - texto.size() : 0, 'x');
    }
    // A file dated that many hours ago.
    void Fechado(const std::string& nombre, size_t bytes, int horas)
    {
        Escribe(carpeta / nombre, bytes);
        // The date is set after the write, which would otherwise leave the file dated now.
        fs::last_write_time(carpeta / nombre, fs::file_time_type::clock::now() - std::chrono::hours(horas));
    }
    // Rebuilds the path expected for a tile, without extension, so 2, 10 and 7 end it in
    // "-2-10-7".
    std::string Base(const char* origen, int nivel, int c, int r)
    {
        return (carpeta / (TDiskCacheRaster::Base_Nombre(origen) + "-" + std::to_string(nivel) + "-" +
                           std::to_string(c) + "-" + std::to_string(r)))
            .string();
    }
};

TEST_F(CacheDisco, NombresLlevanLaIdentidadDeLaFuenteYQuedanDentro)
{
    const std::string a = TDiskCacheRaster::Base_Nombre("/mapas/uno/map.ecw");
    const std::string b = TDiskCacheRaster::Base_Nombre("/mapas/dos/map.ecw");
    EXPECT_NE(a, b);
    // The first 16 characters tell sources apart; the file name follows without its extension.
    EXPECT_EQ(a.substr(16), "_map");
    EXPECT_EQ(TDiskCacheRaster::Base_Nombre("http://srv/a/map.ecw").substr(16), "_map");
    // The name is joined to the cache folder, so a separator or ".." left in it could lead
    // outside.
    for (const char* malo : {"../../etc/passwd", "x/..\\..\\y..z.ecw", "c:\\a\\..", "a/b/"}) {
        const std::string n = TDiskCacheRaster::Base_Nombre(malo);
        EXPECT_EQ(n.find('/'), std::string::npos) << malo;
        EXPECT_EQ(n.find('\\'), std::string::npos) << malo;
        EXPECT_EQ(n.find(".."), std::string::npos) << malo;
    }
}

TEST_F(CacheDisco, IndiceSinExtensionDeImagenEsFallo)
{
    struct Caso {
        const char* texto;
        const char* ext;
    } casos[] = {{"png;", "png"}, {"JPG;", "jpg"}, {";", ""},        {"", ""},
                 {"xxxx;", ""},   {"exe;", ""},    {"../../x;", ""}, {"png", "png"}};
    for (const Caso& c : casos) EXPECT_EQ(TDiskCacheRaster::Extension_Indice(c.texto), c.ext) << c.texto;
    TDiskCacheRaster cache(carpeta.c_str(), 100);
    const std::string base = Base("/m/a.ecw", 2, 10, 7);
    Escribe(base + ".extt", 0, ";");
    TDibIGformat imagen;
    TStringNomFitx ruta;
    EXPECT_FALSE(cache.Busca_Disco("/m/a.ecw", 2, 10, 7, imagen, ruta, false));
    // Even on a miss the path comes back filled in, with the placeholder extension.
    EXPECT_EQ(ruta.Std(), base + ".xxxx");
}

TEST_F(CacheDisco, GuardaYEncuentraLaTesela)
{
    TDiskCacheRaster cache(carpeta.c_str(), 100);
    TDibIGformat tesela, leida;
    // The negative height asks for rows stored top-down, so row 0 is the top one.
    tesela.Crea(8, -4, 24, 0, nullptr);
    tesela.Pon_Pixel(1, 0, Color_RGB(200, 10, 30));
    TStringNomFitx ruta;
    ASSERT_FALSE(cache.Busca_Disco("/m/a.ecw", 0, 3, 4, leida, ruta, false));
    // What the source does with the placeholder path: the image under its own extension.
    TStringNomFitx png = ruta;
    png.Cambia_Extension("png");
    DString e;
    ASSERT_TRUE(tesela.Guarda(png.c_str(), e)) << e.c_str();
    // The store is given the placeholder path, yet the next lookup must return the PNG.
    EXPECT_TRUE(cache.Guarda_Disco(ruta, nullptr));
    ASSERT_TRUE(cache.Busca_Disco("/m/a.ecw", 0, 3, 4, leida, ruta, false));
    EXPECT_EQ(ruta.Std(), png.Std());
    EXPECT_LT(leida.Retorna_Alto(), 0);
    EXPECT_EQ(leida.Retorna_Pixel(1, 0), Color_RGB(200, 10, 30));
    // Bottom-up orientation asked: the rows come flipped.
    ASSERT_TRUE(cache.Busca_Disco("/m/a.ecw", 0, 3, 4, leida, ruta, true));
    // With 4 rows, row 0 becomes row 3; the column stays the same.
    EXPECT_EQ(leida.Retorna_Pixel(1, 3), Color_RGB(200, 10, 30));
    // The other source of the same name does not see it.
    EXPECT_FALSE(cache.Busca_Disco("/n/a.ecw", 0, 3, 4, leida, ruta, false));
}

TEST_F(CacheDisco, GuardarUnFicheroAusenteOAjenoNoCambiaNada)
{
    TDiskCacheRaster cache(carpeta.c_str(), 100);
    Fechado("viejo.png", 5000, 5);
    cache.Explora(nullptr);
    const int64_t total = cache.Total_KB();
    // A missing file counts as success but must leave no index file behind.
    EXPECT_TRUE(cache.Guarda_Disco(TStringNomFitx((carpeta / "nada.png").c_str()), nullptr));
    EXPECT_FALSE(fs::exists(carpeta / "nada.extt"));
    EXPECT_EQ(cache.Total_KB(), total);
    // A file outside the folder is never recorded.
    const fs::path fuera = carpeta.parent_path() / ("fuera_" + std::to_string(getpid()) + ".png");
    Escribe(fuera, 3000);
    EXPECT_FALSE(cache.Guarda_Disco(TStringNomFitx(fuera.c_str()), nullptr));
    EXPECT_EQ(cache.Total_KB(), total);
    // This file lies beside the test folder, so TearDown does not remove it.
    fs::remove(fuera);
}

TEST_F(CacheDisco, ElLimiteBorraLasOnceMasViejas)
{
    // 120 files of 1 MB, older the higher their number, against a limit of 100 MB.
    for (int i = 0; i < 120; i++) Fechado("f" + std::to_string(i) + ".png", 1048576, i + 1);
    TDiskCacheRaster cache(carpeta.c_str(), 100);
    Escribe(carpeta / "nueva.png", 2048);
    ASSERT_TRUE(cache.Guarda_Disco(TStringNomFitx((carpeta / "nueva.png").c_str()), nullptr));
    // One store removes eleven files, f119 to f109, and stops there although 109 MB is still over
    // the limit.
    for (int i = 119; i >= 109; i--)
        EXPECT_FALSE(fs::exists(carpeta / ("f" + std::to_string(i) + ".png"))) << i;
    EXPECT_TRUE(fs::exists(carpeta / "f108.png"));
    EXPECT_TRUE(fs::exists(carpeta / "nueva.extt"));
    // The new file was counted by the scan and again by the store.
    EXPECT_EQ(cache.Total_KB(), 109 * 1024 + 4);
    // The list held the 100 oldest files and loses the eleven deleted.
    EXPECT_EQ(cache.Lista().size(), 100u - 11u);
}

TEST_F(CacheDisco, UnaCarpetaGrandeGuardaSusCienMasViejas)
{
    // 7919 shares no factor with 5000, so each age from 1 to 5000 hours occurs once, in an order
    // unrelated to the file numbers.
    for (int i = 0; i < 5000; i++) Fechado("t" + std::to_string(i), 10, (i * 7919) % 5000 + 1);
    TDiskCacheRaster cache(carpeta.c_str(), 100);
    cache.Explora(nullptr);
    const auto lista = cache.Lista();
    ASSERT_EQ(lista.size(), 100u);
    for (size_t i = 1; i < lista.size(); i++) EXPECT_LE(lista[i - 1].fecha, lista[i].fecha);
    // The oldest is dated 5000 hours ago, the 100th 4901.
    const auto horas = [](const TFileDateCacheRaster& f) {
        return std::chrono::duration_cast<std::chrono::hours>(
                   fs::file_time_type::clock::now().time_since_epoch() -
                   fs::file_time_type::duration(f.fecha))
            .count();
    };
    EXPECT_EQ(horas(lista.front()), 5000);
    EXPECT_EQ(horas(lista.back()), 4901);
    // A cancelled scan stops at once, its list left empty.
    TMonitorProc monitor;
    monitor.Cancela();
    cache.Explora(&monitor);
    EXPECT_TRUE(cache.Lista().empty());
}

} // namespace

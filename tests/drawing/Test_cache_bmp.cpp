/*
 * Exercises a bitmap cache against real files: which paths share an entry, which requests add one,
 * how a folder path is answered from an archive and what preloading takes in. The fixture gives
 * each test a scratch folder and a fresh cache, writes 24-bit bitmaps there and packs them into
 * zips. Hits are told from new loads by comparing image pointers and the entry count.
 */
#include "base/Vectores_dg.h"
#include "base/Ziper.h"
#include "drawing/Bmp_prueba.h"
#include "drawing/Cache_bmp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CacheBmp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps simultaneous runs apart. Tests within one process reuse the name,
        // which works because TearDown removes the folder.
        dir = fs::temp_directory_path() / ("zarvo_cache_bmp_" + std::to_string(::getpid()));
        // The folder has to exist for a path such as set/../a.bmp to resolve when the file is
        // opened.
        fs::create_directories(dir / "set");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 24-bit BMP of w x h on magenta, padded with zero bytes to at least size bytes.
    std::string Escribe_Bmp(const fs::path& f, int w, int h, size_t size = 0)
    {
        std::string pixels;
        // Rows round up to a multiple of four bytes: w = 5 gives 15 bytes of pixels and a stride
        // of 16, so one zero byte is added.
        const int stride = (3 * w + 3) & ~3;
        for (int i = 0; i < h; i++) {
            // The explicit length is needed because the literal contains a zero byte, at which a
            // plain C string would end.
            for (int x = 0; x < w; x++) pixels += std::string("\xFF\x00\xFF", 3);
            pixels.append(size_t(stride - 3 * w), '\0');
        }
        std::string bmp = Bmp(w, h, 24, 0, {}, pixels);
        if (bmp.size() < size) bmp.append(size - bmp.size(), '\0');
        std::ofstream(f, std::ios::binary) << bmp;
        return f.string();
    }
    std::string Zip(const char* nombre, const std::vector<std::pair<std::string, std::string>>& ficheros)
    {
        // Parallel lists: the name at index i inside the archive is filled from the disk path at
        // index i.
        Vector<DString> nombres, rutas;
        for (const auto& [n, r] : ficheros) {
            nombres.Anyadir(DString(n.c_str()));
            rutas.Anyadir(DString(r.c_str()));
        }
        const std::string z = (dir / nombre).string();
        EXPECT_TRUE(Comprime_Archivos_Zip(z.c_str(), nombres, rutas));
        return z;
    }

    fs::path dir;
    TCacheBMP cache;
};

TEST_F(CacheBmp, LoadsOnceAndKeysCompareAsPaths)
{
    const std::string f = Escribe_Bmp(dir / "a.bmp", 5, 3);
    TDibIGyMask* a = cache.Busca_o_Carga(TStringNomFitx(f.c_str()));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Retorna_Ancho(), 5);
    EXPECT_EQ(cache.Busca_o_Carga(TStringNomFitx(f.c_str())), a);
    // Another letter case names another file here; an equivalent path loads a copy.
    EXPECT_EQ(cache.Busca_o_Carga(TStringNomFitx((dir / "A.bmp").c_str())), nullptr);
    // Joining with / keeps the ".." as text, so the key differs although the same file is opened.
    TDibIGyMask* b = cache.Busca_o_Carga(TStringNomFitx((dir / "set" / ".." / "a.bmp").c_str()));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(cache.Num_Entradas(), 2);
    // A missing file is not cached: a later request tries again.
    const fs::path tarde = dir / "later.bmp";
    EXPECT_EQ(cache.Busca_o_Carga(TStringNomFitx(tarde.c_str())), nullptr);
    Escribe_Bmp(tarde, 2, 2);
    EXPECT_NE(cache.Busca_o_Carga(TStringNomFitx(tarde.c_str())), nullptr);
}

TEST_F(CacheBmp, FolderMayBeAZipBesideIt)
{
    const std::string x = Escribe_Bmp(dir / "x.bmp", 7, 4);
    Zip("set.zip", {{"X.bmp", x}});
    // With the loose file gone, the image can come from the archive alone.
    fs::remove(x);
    TDibIGyMask* d = cache.Busca_o_Carga(TStringNomFitx((dir / "set" / "X.bmp").c_str()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Retorna_Ancho(), 7);
    EXPECT_EQ(cache.Busca_o_Carga(TStringNomFitx((dir / "set.zip" / "X.bmp").c_str()))->Retorna_Alto(), 4);
}

TEST_F(CacheBmp, PreloadsAZipOnceAndSkipsLargeEntries)
{
    const std::string p = Escribe_Bmp(dir / "p.bmp", 3, 3);
    // The two sizes sit on either side of the preload limit: 999999 bytes is taken, 1000000 is
    // left out.
    const std::string casi = Escribe_Bmp(dir / "casi.bmp", 4, 4, 999999);
    const std::string grande = Escribe_Bmp(dir / "grande.bmp", 4, 4, 1000000);
    const std::string z = Zip("layers.zip", {{"P.bmp", p}, {"Casi.bmp", casi}, {"Grande.bmp", grande}});
    cache.Precarga_Zip((dir / "layers.lay").c_str());
    EXPECT_EQ(cache.Num_Entradas(), 2);
    // This name leads to the same layers.zip, since just the extension differs, so nothing is
    // added.
    cache.Precarga_Zip((dir / "layers.other").c_str());
    EXPECT_EQ(cache.Num_Entradas(), 2);
    // The preloaded entry is found by its archive path; the large one loads on request.
    TDibIGyMask* d = cache.Busca_o_Carga(TStringNomFitx((fs::path(z) / "P.bmp").c_str()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(d->nombre.c_str()), (fs::path(z) / "P.bmp").string());
    EXPECT_EQ(cache.Num_Entradas(), 2);
    EXPECT_NE(cache.Busca_o_Carga(TStringNomFitx((fs::path(z) / "Grande.bmp").c_str())), nullptr);
    EXPECT_EQ(cache.Num_Entradas(), 3);
}

TEST_F(CacheBmp, ThreadsShareOneImage)
{
    const std::string f = Escribe_Bmp(dir / "t.bmp", 5, 5);
    TDibIGyMask* vistos[4] = {};
    std::vector<std::thread> hilos;
    // The lambda captures v by reference, which means the array element itself, so each thread
    // writes its own slot and the results outlive the loop.
    for (auto& v : vistos)
        hilos.emplace_back([&] {
            for (int i = 0; i < 50; i++) v = cache.Busca_o_Carga(TStringNomFitx(f.c_str()));
        });
    for (auto& h : hilos) h.join();
    for (auto* v : vistos) EXPECT_EQ(v, vistos[0]);
    EXPECT_EQ(cache.Num_Entradas(), 1);
}

TEST_F(CacheBmp, IconSetSettingNamesAnArchiveOfTheSymbolsFolder)
{
    // The folder and extension of the setting are dropped: "sets/garmin.txt" leaves "garmin",
    // looked up as a zip in the symbols folder.
    const TStringNomFitx z = TCacheBMP::Nombre_Zip_Simbolos("sets/garmin.txt");
    EXPECT_EQ(std::string(z.c_str()), std::string(TCacheBMP::Carpeta_Simbolos().c_str()) + "/garmin.zip");
    Vector<DString> lista;
    EXPECT_EQ(cache.Lista_Simbolos_Zip("no_such_set.zip", lista, true), 0);
    EXPECT_EQ(lista.Num(), 0);
}

} // namespace

// The map plug-in list, its calls and the plug-in raster viewer, over the test
// plug-in of plugin_prueba/ (which exports its entry points without the leading
// underscore) and its version-3 twin.

#include "base/Config_base.h"
#include "base/Ziper.h"
#include "coords/Lista_proyecciones.h"
#include "data/Cjto_balizas.h"
#include "data/Dibujo_vectorial.h"
#include "data/Lector_plugins.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Visor_plugin.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cryptopp/base64.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The folder the tests load the built plug-in from. Tests that need another layout copy the
// library into their own folder and load the copy.
const fs::path Carpeta_PlugIns = fs::path(ZARVO_BIN_DIR) / "plugins";

// The plug-in list, the temporary folder setting and the installed file reader are reached through
// global functions and outlive a test, so this fixture sets them up for each test and puts them
// back afterwards. SetUp leaves the list loaded from Carpeta_PlugIns; a test that wants another
// folder calls Carga again, which replaces what was loaded.
class PlugIns : public testing::Test {
protected:
    void SetUp() override
    {
        // The projection list stays filled from one test to the next, so only the first test of
        // the process fills it.
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's files.
        dir_ = fs::temp_directory_path() / ("zarvo_plugins_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an interrupted run could have this
        // very name; its files would upset the tests that count what a folder holds.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        temporal_ = dir_ / "temp";
        fs::create_directories(temporal_);
        // The old setting has to be read before the next line replaces it; TearDown restores it
        // from this copy.
        temporal_anterior_ = Config_Base().Temporal.Valor();
        Config_Base().Temporal = temporal_.c_str();
        Carga(Carpeta_PlugIns);
        Instala_Lector_PlugIns(&Lector_Ficheros_PlugIn());
    }
    void TearDown() override
    {
        // The list is emptied before the folder is deleted, since several tests load libraries
        // copied into it.
        ListaMapasPlugIn().Descarga_Todos();
        Instala_Lector_PlugIns(nullptr);
        Config_Base().Temporal = temporal_anterior_.c_str();
        fs::remove_all(dir_);
    }
    void Carga(const fs::path& carpeta)
    {
        // Cleared first, so that errores_ holds the messages of the last load alone and can be
        // compared as a whole.
        errores_ = "";
        ListaMapasPlugIn().Carga_PlugIns(errores_, DString(carpeta.c_str()));
    }
    // Writes a file in the test's folder and returns its full path. Binary mode keeps the line
    // ends as given, and the unnamed stream closes at the end of its statement, so the file is
    // complete before the path is returned.
    std::string Escribe(const std::string& nombre, const std::string& texto)
    {
        const fs::path p = dir_ / nombre;
        std::ofstream(p, std::ios::binary) << texto;
        return p.string();
    }
    // The test plug-in's count of maps open in it.
    static int Abiertos(const TPlugInMapa& p)
    {
        // The lookup gives an untyped address, so the cast has to match the exported function's
        // signature. A plug-in without this export gives -1, which cannot be taken for a count of
        // open maps.
        auto f = reinterpret_cast<int32_t (*)()>(p->Busca_Funcion("ZarvoPlugIn_Prueba_Abiertos"));
        return f ? f() : -1;
    }

    // temporal_ lies inside dir_, so deleting dir_ removes both. It is kept apart from the test's
    // other files so that a test can check that nothing was left in it.
    fs::path dir_, temporal_;
    DString temporal_anterior_, errores_;
};

// The pattern's colour at (x, y), y downwards.
TColorIG Patron(int x, int y)
{
    // The first two channels are the coordinates modulo 256 and the third alternates in squares of
    // 32 pixels. At (40, 20) the shifts give 1 + 0, which is odd, so the colour is (40, 20, 255);
    // at (238, 178) they give 7 + 5, even, so the third channel is 0. A pixel read from the wrong
    // place therefore shows in its colour.
    return Color_RGB(uint8_t(x), uint8_t(y), ((x >> 5) + (y >> 5)) & 1 ? 255 : 0);
}

} // namespace

// The table is a flat text of fields separated by bars, read in threes: type code, description,
// extension. The description is not kept; the cases fix how codes are split and what happens to
// incomplete or empty fields.
TEST(TablaTipos, CodigosYCampos)
{
    struct Caso {
        const char* tabla;
        // Each tuple holds the type, the extension and whether the type can be written, in that
        // order.
        std::vector<std::tuple<int, const char*, bool>> tipos;
    };
    // Codes above a thousand carry the writable mark: 1001 is type 1 writable, 2001 is type 1 not
    // writable and 1006 is type 6 writable. Empty fields are passed over, so the fifth table reads
    // as 8, Track, trk. Fields left over at the end that do not make three are dropped, and a code
    // that is not a number gives type 0.
    const Caso casos[] = {
        {"1|A raster|abc|2", {{1, "abc", false}}},
        {"1|A raster|abc|2|A calibration|cal", {{1, "abc", false}, {2, "cal", false}}},
        {"7|Other|xyz", {{7, "xyz", false}}},
        {"1001|W|cmx|2001|N|cmy|1006|V|vec", {{1, "cmx", true}, {1, "cmy", false}, {6, "vec", true}}},
        {"||8|Track||trk||", {{8, "trk", false}}},
        {"x|Not a number|nan", {{0, "nan", false}}},
        {"1|two fields", {}},
        {"", {}},
    };
    for (const Caso& c : casos) {
        const std::vector<TTipotFitxPlugIn> tipos = Lee_Tipos_Archivos(c.tabla);
        // An assertion and not an expectation, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(tipos.size(), c.tipos.size()) << c.tabla;
        for (size_t i = 0; i < tipos.size(); i++) {
            EXPECT_EQ(tipos[i].tipo, std::get<0>(c.tipos[i])) << c.tabla;
            EXPECT_EQ(tipos[i].extension.Std(), std::get<1>(c.tipos[i])) << c.tabla;
            EXPECT_EQ(tipos[i].escribible, std::get<2>(c.tipos[i])) << c.tabla;
        }
    }
    EXPECT_TRUE(Lee_Tipos_Archivos(nullptr).empty());
}

// One object reads several texts in turn, so each group of checks depends on the calls before it:
// values not named in a text keep what they had, except the layer scales.
TEST(ParametrosPlugIn, ClavesYValores)
{
    TAdvancedDatosDibPlugIn p;
    p.Lee(DString("cache_it=1"));
    EXPECT_TRUE(p.cache);
    // The first text names only cache_it, so this and the next three checks show the values the
    // object starts with.
    EXPECT_EQ(p.ancho_celda, 0);
    EXPECT_EQ(p.calidad, 0.5);
    EXPECT_TRUE(p.barritas);
    EXPECT_EQ(p.concurrencia, 0);
    p.Lee(DString(""));
    EXPECT_TRUE(p.cache) << "an empty text keeps what was read";
    // One text mixes the three kinds of line end with an empty key, a key without a value and an
    // unknown key. The good lines after each odd one must still be read, as cache_dx and barritas
    // show.
    p.Lee(DString("layer_scales=1,2.5,10\r\n=7\nconcurrent\ncache_dx=256\rbarritas=0\nunknown=3"));
    EXPECT_EQ(p.escalas_capas, (std::vector<double>{1, 2.5, 10}));
    EXPECT_EQ(p.ancho_celda, 256);
    EXPECT_FALSE(p.barritas);
    EXPECT_EQ(p.concurrencia, 0) << "a line without a value is skipped";
    p.Lee(DString("cache_dy=64"));
    EXPECT_TRUE(p.escalas_capas.empty()) << "each non-empty text starts the layer scales again";
}

// The folder loaded by SetUp holds both the current plug-in and its older twin. The twin must be
// turned down with a message while the other still loads, so the list has one entry and errores_
// exactly one line.
TEST_F(PlugIns, LaListaCargaLaVersionCuatroYRechazaLaTres)
{
    ASSERT_EQ(ListaMapasPlugIn().PlugIns().size(), 1u) << errores_;
    const TPlugInMapa p = ListaMapasPlugIn().PlugIn(0);
    EXPECT_EQ(p->nombre, "ZarvoPlugIn_Prueba.so");
    EXPECT_EQ(p->version, "test 1.0");
    EXPECT_EQ(p->version_priv, 7);
    EXPECT_EQ(p->valor_init, 1);
    EXPECT_EQ(errores_,
              "Error reading plugin: ZarvoPlugIn_Viejo.so Error: This PlugIn is compatible with an older "
              "version of ZarvoGPS.\r\n");
    // Names are compared without regard to case, and the result is the position in the list, here
    // 0.
    EXPECT_EQ(ListaMapasPlugIn().Busca_PlugIn("zarvoplugin_prueba.SO"), 0);
    EXPECT_EQ(ListaMapasPlugIn().Lista_Nombres(), "ZarvoPlugIn_Prueba.so,\r\n");
    EXPECT_TRUE(ListaMapasPlugIn().Es_Formato_Raster("x.PZR"));
    // The second argument asks for a type that can also be written; the same extension passes the
    // plain question above.
    EXPECT_FALSE(ListaMapasPlugIn().Es_Formato_Raster("x.pzr", true)) << "not declared writable";
    EXPECT_TRUE(ListaMapasPlugIn().Es_Formato_Calibracion("x.pzc"));
    EXPECT_FALSE(ListaMapasPlugIn().Es_Formato_Calibracion("x.pzr"));
    EXPECT_TRUE(ListaMapasPlugIn().Es_Formato_Track("x.ptk"));
    EXPECT_TRUE(ListaMapasPlugIn().Es_Formato_Waypoints("x.pwp"));
    EXPECT_FALSE(ListaMapasPlugIn().Es_Formato_Vectorial("x.pwp"));
    EXPECT_TRUE(ListaMapasPlugIn().Es_Formato_Vectorial("x.pvc"));
}

TEST_F(PlugIns, PlugInsDeSubcarpetasYElPrimeroSirve)
{
    // The program folder first, then "plugins", then its subfolders; dot folders skipped.
    for (const char* sub : {"", "plugins", "plugins/b", "plugins/.oculta"}) {
        // The empty name makes the program folder itself. Four copies are laid out, and the one in
        // the dot folder must not be counted, which leaves three.
        fs::create_directories(dir_ / "prog" / sub);
        fs::copy_file(Carpeta_PlugIns / "ZarvoPlugIn_Prueba.so",
                      dir_ / "prog" / sub / "ZarvoPlugIn_Prueba.so");
    }
    // A file with a plug-in's name that cannot be loaded: it has to give a message without
    // stopping the search of the remaining folders.
    std::ofstream(dir_ / "prog" / "ZarvoPlugIn_Roto.so") << "not a library";
    Carga(dir_ / "prog");
    const std::vector<TPlugInMapa> l = ListaMapasPlugIn().PlugIns();
    ASSERT_EQ(l.size(), 3u) << errores_;
    EXPECT_EQ(fs::path(l[0]->ruta.c_str()).parent_path(), dir_ / "prog");
    EXPECT_EQ(fs::path(l[2]->ruta.c_str()).parent_path(), dir_ / "prog" / "plugins" / "b");
    // The three loaded copies declare the same extensions, so the index shows which one serves a
    // file: the first in load order, the one of the program folder.
    EXPECT_EQ(ListaMapasPlugIn().Indice_Raster("a.pzr", false), 0);
    EXPECT_TRUE(
        errores_.Vista().starts_with("Error reading plugin: ZarvoPlugIn_Roto.so Error in LoadLibrary "))
        << errores_;
}

TEST_F(PlugIns, LosPlugInsPropiosSeCarganSalvoLosDeNombreYaCargado)
{
    // The program's own plug-ins (in a folder of their own and its subfolders) come
    // after the program folder's, but for a name the program folder already gave.
    const fs::path prog = dir_ / "prog", propios = dir_ / "propios";
    fs::create_directories(prog / "plugins");
    fs::create_directories(propios / "a");
    fs::copy_file(Carpeta_PlugIns / "ZarvoPlugIn_Prueba.so", prog / "plugins" / "ZarvoPlugIn_Prueba.so");
    // Both files are the same library under two names. Only the name counts: the first was already
    // loaded from the program folder and is passed over, the second is new and loads.
    for (const char* nombre : {"ZarvoPlugIn_Prueba.so", "ZarvoPlugIn_Otro.so"})
        fs::copy_file(Carpeta_PlugIns / "ZarvoPlugIn_Prueba.so", propios / "a" / nombre);
    // Like the fixture's Carga, but with the folder of the program's own plug-ins as a third
    // argument. It returns the new list so that each layout can be checked in one expression.
    const auto carga = [this](const fs::path& carpeta, const fs::path& suyos) {
        errores_ = "";
        ListaMapasPlugIn().Carga_PlugIns(errores_, DString(carpeta.c_str()), DString(suyos.c_str()));
        return ListaMapasPlugIn().PlugIns();
    };
    std::vector<TPlugInMapa> l = carga(prog, propios);
    ASSERT_EQ(l.size(), 2u) << errores_;
    EXPECT_EQ(fs::path(l[0]->ruta.c_str()), prog / "plugins" / "ZarvoPlugIn_Prueba.so");
    EXPECT_EQ(fs::path(l[1]->ruta.c_str()), propios / "a" / "ZarvoPlugIn_Otro.so");
    // The program folder's own "plugins" given again is read once.
    EXPECT_EQ(carga(prog, prog / "plugins").size(), 1u) << errores_;
}

TEST_F(PlugIns, ElVisorLeeElPatronYUnaSegundaAperturaNoLlama)
{
    const std::string f = Escribe("a.pzr", "PZR 300 200\n");
    TVisorPlugInRasters visor;
    DString error;
    ASSERT_TRUE(visor.Abre(f.c_str(), error, 0)) << error;
    const TPlugInMapa p = ListaMapasPlugIn().PlugIn(0);
    // The viewer already has this file open, so the call succeeds without opening a second map;
    // the plug-in's own count below proves it.
    ASSERT_TRUE(visor.Abre(f.c_str(), error, 0));
    EXPECT_EQ(Abiertos(p), 1) << "the second open reached the plug-in";
    EXPECT_EQ(visor.ancho, 300);
    EXPECT_EQ(visor.alto, 200);
    EXPECT_EQ(visor.Bits_Pixel(), 24);
    EXPECT_FALSE(visor.Se_Puede_Cargar_Entero());
    // Filled beforehand so that the next two checks show both the refusal and that the caller's
    // list is left as it was.
    std::vector<double> escalas{9};
    EXPECT_FALSE(visor.Escalas_Capas(escalas));
    EXPECT_EQ(escalas.size(), 1u);
    TVisorZarvoGPSFormat_Cache::TOpciones o;
    EXPECT_FALSE(visor.Parametros_Cache(o));

    // A zone at half size: every destination pixel is the source pixel at twice its place.
    TDibIG dib;
    TParamsSubTDib params;
    params.destino = &dib;
    // The source rectangle includes its right and bottom edges and the destination does not: 40 to
    // 239 is 200 pixels and 20 to 179 is 160, against 100 by 80, hence the level of 2.
    ASSERT_TRUE(visor.Lee_Zona(TRect{40, 20, 239, 179}, TRect{0, 0, 100, 80}, params)) << params.error;
    EXPECT_EQ(params.resultado, 1);
    EXPECT_DOUBLE_EQ(params.nivel_origen, 2.0);
    ASSERT_EQ(dib.Retorna_Ancho(), 100);
    // The two corners catch an offset or a scale that drifts: pixel (99, 79) must come from (238,
    // 178), the last step inside the zone. The other two are each other's mirror, which catches
    // swapped axes.
    for (auto [x, y] : {std::pair{0, 0}, {99, 79}, {13, 50}, {50, 13}})
        EXPECT_EQ(dib.Retorna_Pixel(x, y).color, Patron(40 + 2 * x, 20 + 2 * y).color) << x << "," << y;

    TParamsSubTDib sin_destino;
    EXPECT_FALSE(visor.Lee_Zona(TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}, sin_destino));
    EXPECT_EQ(sin_destino.error, "params.dib==NULL !");
    // Closing gives the map back to the plug-in, whose count of open maps falls from 1 to 0.
    visor.Cierra();
    EXPECT_EQ(Abiertos(p), 0);
}

TEST_F(PlugIns, ZonaVaciaEsGrisYLosParametrosPidenLaCache)
{
    // The param lines of the test file come back as the plug-in's parameters for this map, so each
    // test can choose them by writing a file.
    const std::string f = Escribe("a.pzr", "PZR 300 200\nparam cache_it=1\nparam cache_dx=128\n"
                                           "param layer_scales=1,4,16\nparam pixelformat=3\n");
    TVisorPlugInRasters visor;
    DString error;
    ASSERT_TRUE(visor.Abre(f.c_str(), error, 0)) << error;
    std::vector<double> escalas;
    ASSERT_TRUE(visor.Escalas_Capas(escalas));
    EXPECT_EQ(escalas, (std::vector<double>{1, 4, 16}));
    TVisorZarvoGPSFormat_Cache::TOpciones o;
    ASSERT_TRUE(visor.Parametros_Cache(o));
    EXPECT_EQ(o.ancho_celda, 128);
    EXPECT_EQ(o.alto_celda, 256) << "an unset tile size keeps the cache's";
    EXPECT_EQ(visor.colores_paleta, 3);
    EXPECT_FALSE(o.remoto) << "tiles read where they are asked for";
    // The same file through the factory: asking for the cache makes it build the caching viewer
    // instead of the direct one.
    EXPECT_NE(dynamic_cast<TVisorZarvoGPSFormat_Cache*>(Crea_Visor_PlugIn(f.c_str()).get()), nullptr);
    // Threaded reads: the tiles come from reader threads, as many as the reads allowed at once.
    TVisorPlugInRasters en_hilos;
    ASSERT_TRUE(en_hilos.Abre(Escribe("b.pzr", "PZR 300 200\nparam cache_it=1\nparam cache_multithread=1\n"
                                               "param concurrent=3\n").c_str(),
                              error, 0))
        << error;
    ASSERT_TRUE(en_hilos.Parametros_Cache(o));
    EXPECT_TRUE(o.remoto);
    EXPECT_EQ(o.threads, 3);

    // The test plug-in answers 2 (no image here) for an empty source rectangle.
    TDibIG dib;
    TParamsSubTDib params;
    params.destino = &dib;
    // The right edge, 49, is one short of the left, 50; with edges included that is a width of 49
    // - 50 + 1 = 0. The call still succeeds and yields a plain grey image of 10 by 10, not of the
    // 30 by 30 asked for.
    ASSERT_TRUE(visor.Lee_Zona(TRect{50, 50, 49, 60}, TRect{0, 0, 30, 30}, params));
    EXPECT_EQ(dib.Retorna_Ancho(), 10);
    EXPECT_EQ(dib.Alto_Absoluto(), 10);
    EXPECT_EQ(dib.Retorna_Pixel(5, 5).color, TColorIG(0x999999).color);
}

TEST_F(PlugIns, UnaZonaEnFicheroSoloSeBorraDentroDeLaCarpetaTemporal)
{
    TDibIGformat patron;
    ASSERT_TRUE(patron.Crea(8, 8, 24, 0, nullptr));
    patron.Rellena(Color_RGB(10, 200, 30));
    DString error;
    // The picture lies in the test's folder beside the temporary one, not inside it, so reading a
    // zone from it must not delete it.
    const std::string imagen = (dir_ / "zona.bmp").string();
    ASSERT_TRUE(patron.Guarda(imagen.c_str(), error)) << error;

    // "zona!": the plug-in names the user's file itself; "zona": a copy in the temporary folder.
    for (const char* linea : {"zona! ", "zona "}) {
        // The same picture is reached in both ways, so the colour check is the same for both and
        // only the handling of the file differs.
        const std::string f = Escribe("z.pzr", std::string("PZR 300 200\n") + linea + imagen + "\n");
        TVisorPlugInRasters visor;
        ASSERT_TRUE(visor.Abre(f.c_str(), error, 0)) << error;
        TDibIG dib;
        TParamsSubTDib params;
        params.destino = &dib;
        ASSERT_TRUE(visor.Lee_Zona(TRect{0, 0, 7, 7}, TRect{0, 0, 8, 8}, params)) << params.error;
        EXPECT_EQ(dib.Retorna_Pixel(3, 3).color, Color_RGB(10, 200, 30).color) << linea;
        EXPECT_TRUE(fs::exists(imagen)) << linea;
    }
    // The copy the plug-in left in the temporary folder was taken and removed.
    EXPECT_TRUE(fs::is_empty(temporal_));
}

TEST_F(PlugIns, UnaPaginaWebPorZonaDaSuTexto)
{
    // A page under an image's name, as a server might answer instead of a tile. The tags take
    // bytes 0 to 11 and the text starts at 12, so the 40 bytes quoted in the message start at the
    // third letter of "Service" and end inside the closing tag.
    const std::string pagina =
        Escribe("error.png", "<HTML><body>Service is down for maintenance, sorry</body>");
    const std::string f = Escribe("w.pzr", "PZR 300 200\nzona! " + pagina + "\n");
    TVisorPlugInRasters visor;
    DString error;
    ASSERT_TRUE(visor.Abre(f.c_str(), error, 0)) << error;
    TDibIG dib;
    TParamsSubTDib params;
    params.destino = &dib;
    EXPECT_FALSE(visor.Lee_Zona(TRect{0, 0, 7, 7}, TRect{0, 0, 8, 8}, params));
    // The page's bytes 14 to 53.
    EXPECT_EQ(params.error, "html error: rvice is down for maintenance, sorry</bo");
    EXPECT_TRUE(fs::exists(pagina));
}

TEST_F(PlugIns, UnMapaAbiertoRetieneSuPlugIn)
{
    const std::string f = Escribe("a.pzr", "PZR 64 64\n");
    TVisorPlugInRasters visor;
    DString error;
    ASSERT_TRUE(visor.Abre(f.c_str(), error, 0)) << error;
    // A weak pointer, so that the test itself does not keep the plug-in alive. After the list is
    // emptied, the viewer's open map is the owner that remains.
    std::weak_ptr<TFormatMapaPlugIn> plugin = ListaMapasPlugIn().PlugIn(0);
    // The address is taken while the plug-in is still listed; dladdr can later tell whether a
    // loaded library still covers it, without calling into it.
    void* direccion = plugin.lock()->Busca_Funcion("ZarvoPlugIn_Abre_Zona");
    // Emptying the list leaves the open map's library in place.
    ListaMapasPlugIn().Descarga_Todos();
    EXPECT_FALSE(plugin.expired());
    Dl_info info{};
    EXPECT_NE(dladdr(direccion, &info), 0) << "the library was unloaded under an open map";
    TDibIG dib;
    TParamsSubTDib params;
    params.destino = &dib;
    // Reading through the open map still has to work, not just leave the library mapped.
    EXPECT_TRUE(visor.Lee_Zona(TRect{0, 0, 63, 63}, TRect{0, 0, 16, 16}, params)) << params.error;
    visor.Cierra();
    EXPECT_TRUE(plugin.expired()) << "closing the map lets the removed plug-in go";
}

TEST_F(PlugIns, BombaQuitaElPlugInSinBorrarloFueraDeLaCarpetaDelPrograma)
{
    // A copy is loaded from a folder that is not the program's, so the test can see that the file
    // survives and the built plug-in is never at risk.
    const fs::path copia = dir_ / "otra" / "ZarvoPlugIn_Prueba.so";
    fs::create_directories(copia.parent_path());
    fs::copy_file(Carpeta_PlugIns / "ZarvoPlugIn_Prueba.so", copia);
    Carga(copia.parent_path());
    const std::string f = Escribe("b.pzr", "PZR 64 64\nparam bomba=1\n");
    TVisorPlugInRasters visor;
    // Given a text beforehand, so that the empty error below shows that the call cleared it: this
    // failure is silent.
    DString error("before");
    EXPECT_FALSE(visor.Abre(f.c_str(), error, 0));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(ListaMapasPlugIn().Hay_PlugIns());
    EXPECT_TRUE(fs::exists(copia));
    EXPECT_EQ(visor.Handle().plugin, nullptr) << "the map was closed in the plug-in before it went";
}

TEST_F(PlugIns, ReloadPreguntaUnaVezPorEjecucion)
{
    // Static, so that the callback can count without capturing anything. It is set to zero on its
    // own line because a static's initialiser runs only once, even if the test is repeated in the
    // same process.
    static int preguntas = 0;
    preguntas = 0;
    // The answer is false, so the update is declined and the map must still open normally each
    // time.
    ListaMapasPlugIn().Pon_Pregunta_Actualizacion([](const char* nombre) {
        EXPECT_STREQ(nombre, "ZarvoPlugIn_Prueba.so");
        preguntas++;
        return false;
    });
    const std::string f = Escribe("r.pzr", "PZR 64 64\nparam reload=1\n");
    // A new viewer each time, because one that already has the file open would not reach the
    // plug-in again, and the single question would then prove nothing.
    for (int i = 0; i < 3; i++) {
        TVisorPlugInRasters visor;
        DString error;
        EXPECT_TRUE(visor.Abre(f.c_str(), error, 0)) << error;
    }
    EXPECT_EQ(preguntas, 1);
    // The list outlives the test, so the callback is taken out before other tests open maps.
    ListaMapasPlugIn().Pon_Pregunta_Actualizacion(nullptr);
}

TEST_F(PlugIns, ActualizarComparaLaVersionPrivada)
{
    struct Caso {
        int requerida;
        bool comprobar;
        bool ok;
        const char* error;
    };
    // The loaded plug-in has private version 7. Without the check, 5 and 7 are satisfied by it,
    // while 8 needs a download, for which no service is set. With the check, 6 is refused because
    // it differs from 7, and 7 passes the comparison and goes on to the download.
    const Caso casos[] = {
        {5, false, true, ""},
        {7, false, true, ""},
        {8, false, false, "Plug-in downloads are not available"},
        {6, true, false, "VersionPriv local != mdb.version  ( 7!=6 )"},
        {7, true, false, "Plug-in downloads are not available"},
    };
    for (const Caso& c : casos) {
        DString error;
        EXPECT_EQ(ListaMapasPlugIn().Actualiza_PlugIn("ZarvoPlugIn_Prueba.so", c.requerida, nullptr, error,
                                                      c.comprobar),
                  c.ok)
            << c.requerida;
        EXPECT_EQ(error, c.error) << c.requerida;
        EXPECT_EQ(ListaMapasPlugIn().PlugIns().size(), 1u) << "the loaded plug-in stays";
    }
}

TEST_F(PlugIns, ChartsCalibradosPorElPlugIn)
{
    // This image carries its own calibration, so it can be opened directly. The second case is a
    // calibration file that names the image, and both must lead to the same picture and size.
    Escribe("a.pzr", "PZR 300 200\ngeo 2 42 3 41\n");
    struct Caso {
        const char* fichero;
        const char* texto;
    };
    for (const Caso& c : {Caso{"a.pzr", ""}, Caso{"b.pzc", "image a.pzr\nsize 300 200\ngeo 2 42 3 41\n"}}) {
        // An empty text means the file was already written above.
        if (*c.texto) Escribe(c.fichero, c.texto);
        TMapa mapa(nullptr);
        DString error;
        ASSERT_TRUE(mapa.Abre(TStringNomFitx((dir_ / c.fichero).c_str()), error, nullptr))
            << c.fichero << error;
        EXPECT_EQ(fs::path(mapa.fichero.c_str()).filename(), c.fichero);
        EXPECT_EQ(fs::path(mapa.nombre_imagen.c_str()).filename(), "a.pzr");
        EXPECT_EQ(mapa.ancho, 300);
        EXPECT_EQ(mapa.alto, 200);
    }
    // A calibration file with a size but no calibration: the chart must fail to open, with the
    // file's full path in the message.
    const std::string sin = Escribe("c.pzc", "size 3 3\n");
    TMapa mapa(nullptr);
    DString error;
    EXPECT_FALSE(mapa.Abre(TStringNomFitx(sin.c_str()), error, nullptr));
    EXPECT_EQ(error, DString("no calibration in ") + sin.c_str());
}

TEST_F(PlugIns, TracksYWaypointsDeLosPlugIns)
{
    const std::string t =
        Escribe("t.ptk", "name Flight\n2.5 42.25 1200 1700000000\n2.6 42.3 1250.5 1700000060\n");
    TVolGPS track(nullptr);
    DString error;
    // The plug-in's text reader answers with an error: the point reader was used.
    ASSERT_TRUE(track.Abre(TStringNomFitx(t.c_str()), error, nullptr)) << error;
    ASSERT_EQ(track.Num(), 2);
    EXPECT_EQ(track.Nombre_Corto, "Flight");
    EXPECT_EQ(track.Comentario, "test track");
    EXPECT_FLOAT_EQ(track.Punto(1).Altitud_GPS, 1250.5f);
    EXPECT_EQ(track.Punto(1).Hora.A_Segundos_1970(), 1700000060.0);

    // The three fields between semicolons are name, description and symbol; the second line leaves
    // the last two empty and must still count as a waypoint.
    const std::string w = Escribe("w.pwp", "2.5 42.25 Top;Summit;Flag\n2.6 42.3 Lake;;\n");
    TBalizas balizas(nullptr);
    ASSERT_TRUE(balizas.Abre_Ex(TStringNomFitx(w.c_str()), error, nullptr, 0, nullptr)) << error;
    ASSERT_EQ(balizas.Num_Balizas(), 2);
    EXPECT_EQ(balizas.Retorna_Baliza(0).nombre, "Top");
    EXPECT_EQ(balizas.Retorna_Baliza(0).descripcion, "Summit");
    EXPECT_EQ(balizas.Retorna_Baliza(0).simbolo, "Flag");

    // A file with a name but no points is an error, not an empty track.
    const std::string vacio = Escribe("v.ptk", "name Nothing\n");
    TVolGPS otro(nullptr);
    EXPECT_FALSE(otro.Abre(TStringNomFitx(vacio.c_str()), error, nullptr));
    EXPECT_EQ(error, DString("no points in ") + vacio.c_str());
}

// Each call is made with a file no loaded plug-in serves for that purpose. It must return false
// with its own fixed text, which differs between the groups of calls.
TEST_F(PlugIns, SinPlugInLasLlamadasDanSuTexto)
{
    DString error, texto;
    TManejadorRasterPlugIn h;
    TAdvancedDatosDibPlugIn p;
    EXPECT_FALSE(ListaMapasPlugIn().Abre_Raster("x.abc", h, p, error));
    EXPECT_EQ(error, "There is No plugIn for this extension");
    EXPECT_FALSE(ListaMapasPlugIn().Lee_Calibracion("x.abc", texto, error));
    EXPECT_EQ(error, "There is No plugIn for this extension");
    void* muestras = nullptr;
    uint64_t bytes = 0;
    // The extension is a known raster one, but that does not make it an elevation file: types are
    // looked up one by one.
    EXPECT_FALSE(ListaMapasPlugIn().Lee_DEM("x.pzr", texto, texto, muestras, bytes, error, false, nullptr));
    EXPECT_EQ(error, "There is No plugIn for this extension");
    TDibIG dib;
    // A valid image, so that the refusal below can come only from the extension.
    ASSERT_TRUE(dib.Crea(4, 4, 24, 0, nullptr));
    EXPECT_FALSE(ListaMapasPlugIn().Guarda_Imagen(dib, "x.pzr", error, nullptr)) << "pzr is not writable";
    EXPECT_EQ(error, "There is No plugIn for this extension");
    double a, b, c, d;
    EXPECT_FALSE(ListaMapasPlugIn().Extremos_Vectorial("x.vec", a, b, c, d, error, nullptr));
    EXPECT_EQ(error, "There is No plugIn for this...");
    TDibujoVectorial dibujo;
    EXPECT_FALSE(ListaMapasPlugIn().Guarda_Dibujo_Vectorial("x.vec", dibujo, error, nullptr));
    EXPECT_EQ(error, "There is No plugIn for this...");
    TJoystickPlugIn j{};
    j.peticion = 1;
    EXPECT_FALSE(ListaMapasPlugIn().Estado_Joystick(j, error));
    EXPECT_EQ(error, "No Joystick PlugIn found");
    TDatosDownloadMap peticion{};
    // Here the plug-in exists and is reached; the refusal is its own, built from the empty map
    // name it was given.
    EXPECT_FALSE(ListaMapasPlugIn().Descarga_Mapa("ZarvoPlugIn_Prueba.so", "", peticion, "", texto, nullptr,
                                                  error, texto));
    EXPECT_EQ(error, "no map for ") << "the plug-in's own reason";
}

// An image saved by a writable plug-in extension goes to the plug-in in the depth and
// row order it asks for; a refused write leaves no file, a paged image is refused.
// A plug-in raster's size and depth are read without loading it.
TEST_F(PlugIns, UnaImagenSeGuardaPorElPlugInDeSuExtension)
{
    Instala_Mapas_Raster();
    TDibIGformat dib;
    ASSERT_TRUE(dib.Crea(3, 2, 24, 0, nullptr));
    // Every pixel gets a different colour, so a swapped row, column or channel changes the bytes
    // written.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) dib.Pon_Pixel(x, y, Color_RGB(uint8_t(10 * x), uint8_t(100 + y), 7));
    DString error;
    const fs::path salida = dir_ / "a.pzw";
    ASSERT_TRUE(dib.Guarda(salida.c_str(), error)) << error;
    std::ifstream f(salida, std::ios::binary);
    const std::string escrito((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The plug-in asked for rows top down: a bottom-up bitmap's stored rows reversed.
    std::string esperado = "PZW 3 2\n";
    for (int fila = 0; fila < 2; fila++) {
        const int y = dib.Retorna_Alto() > 0 ? 1 - fila : fila;
        // Each pixel is three bytes in the order blue, green, red, and rows follow each other
        // without padding, 9 bytes each. For a bottom-up bitmap the first row has y = 1 and begins
        // 7, 101, 0, then 7, 101, 10.
        for (int x = 0; x < 3; x++) esperado += {char(7), char(100 + y), char(10 * x)};
    }
    EXPECT_EQ(escrito, esperado);

    // The test plug-in turns down the rows for this name, and its own text has to reach the
    // caller.
    const fs::path fallo = dir_ / "fail.pzw";
    EXPECT_FALSE(dib.Guarda(fallo.c_str(), error));
    EXPECT_EQ(error, "rows refused");
    EXPECT_FALSE(fs::exists(fallo));

    const std::string grande = Escribe("p.pzr", "PZR 4000 3000\n");
    int32_t ancho = 0, alto = 0;
    int bits = 0;
    ASSERT_TRUE(TDibIGformat::Lee_Info(grande.c_str(), ancho, alto, bits));
    // The height may come with a negative sign to tell the row order, so only its size is
    // compared.
    EXPECT_EQ(std::abs(alto), 3000);
    // Width and depth in one number: 40000 + 24.
    EXPECT_EQ(ancho * 10 + bits, 4000 * 10 + 24);
    EXPECT_FALSE(TDibIGformat::Lee_Info((dir_ / "none.pzr").c_str(), ancho, alto, bits));
    TDibIGformat paginada;
    ASSERT_TRUE(paginada.Abre(grande.c_str(), error)) << error;
    // The image was opened through a viewer and is read in parts, which is what the save below
    // refuses; the assertion makes sure the test really has that case.
    ASSERT_TRUE(paginada.Tiene_Visor());
    EXPECT_FALSE(paginada.Guarda((dir_ / "b.pzw").c_str(), error));
    EXPECT_EQ(error, "Error in TDibIGformat::Guarda_PlugIn");
    EXPECT_FALSE(fs::exists(dir_ / "b.pzw"));
}

TEST_F(PlugIns, UnDibujoVectorialSeEscribeYSeMide)
{
    TDibujoVectorial dibujo;
    auto* capa = new TCapa9;
    capa->id = 4;
    capa->nombre = "roads";
    dibujo.capas.Inserta(capa);
    auto* linea = new TPolilinea9;
    // The third value of each point is written out as it stands but takes no part in the extent.
    linea->puntos = {{10, 20, 0}, {30, -5, 1}, {25, 40, 2}};
    linea->ancho = 0.5;
    dibujo.polilineas.Inserta(linea);
    auto* punto = new TPolilinea9;
    punto->puntos = {{-7, 3, 0}};
    punto->ancho = 2;
    dibujo.polilineas.Inserta(punto);
    const std::string f = (dir_ / "d.pvc").string();
    DString error;
    ASSERT_TRUE(ListaMapasPlugIn().Guarda_Dibujo_Vectorial(f.c_str(), dibujo, error, nullptr)) << error;
    std::ifstream in(f);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Widths below 1 become 1; a single point is written as a point (type 3).
    EXPECT_EQ(texto, "layer 4 roads\npoly 0 1 3\n10 20 0\n30 -5 1\n25 40 2\npoly 3 2 1\n-7 3 0\n");
    // The extent comes back as lowest x, lowest y, highest x, highest y. The single point gives
    // the -7 and the line the other three, so both shapes must have been read back.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(ListaMapasPlugIn().Extremos_Vectorial(f.c_str(), x1, y1, x2, y2, error, nullptr)) << error;
    EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({-7, -5, 30, 40}));
}

namespace {

// A folder served over HTTP on 127.0.0.1 by Python's server for the test's life.
class ServidorWeb {
public:
    // The port depends on the process id, within 20000 to 39999: id 54321 gives 20000 + 14321 =
    // 34321. The shell starts the server in the background and writes its id to a file, so the
    // constructor can go on at once and the destructor knows what to stop.
    explicit ServidorWeb(const fs::path& carpeta) : puerto_(20000 + ::getpid() % 20000)
    {
        const fs::path pid = carpeta / ".pid";
        const std::string cmd = "/usr/bin/python3 -m http.server " + std::to_string(puerto_) +
                                " --bind 127.0.0.1 --directory '" + carpeta.string() +
                                "' >/dev/null 2>&1 & echo $! > '" + pid.string() + "'";
        if (std::system(cmd.c_str()) != 0) return;
        std::ifstream(pid) >> pid_;
        // The server needs a moment to start listening. This waits at most 100 times 50 ms, about
        // 5 seconds; the test then checks Responde itself.
        for (int i = 0; i < 100 && !Responde(); i++) ::usleep(50000);
    }
    ~ServidorWeb()
    {
        // The test for a positive id matters: kill with -1 would signal every process the user may
        // signal, and with 0 the test's own group.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }
    // The path matches the folders the test creates under the served one, and the final bar lets a
    // file name be added directly.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(puerto_) + "/download/plugins/"; }
    bool Responde() const
    {
        // A connection is opened and closed without sending anything; that it is accepted is
        // enough to know that the server listens.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(puerto_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        return ok;
    }

private:
    int puerto_;
    pid_t pid_ = -1;
};

// Tells a replaced file from an untouched one. The archive holds the same library that is already
// installed, so comparing contents would show nothing. A missing file gives 0.
ino_t Inodo(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

TEST_F(PlugIns, UnaActualizacionSoloSeDesempaquetaConFirmaValida)
{
    // The loaded plug-in, and the maker's signed archive of its next release.
    const fs::path prog = dir_ / "prog", web = dir_ / "web" / "download" / "plugins";
    fs::create_directories(prog);
    fs::create_directories(web);
    fs::copy_file(Carpeta_PlugIns / "ZarvoPlugIn_Prueba.so", prog / "ZarvoPlugIn_Prueba.so");
    Carga(prog);
    // Held until the test ends, so the old plug-in's object stays alive and a new one cannot
    // appear at the same address, which the comparisons below rely on.
    const TPlugInMapa viejo = ListaMapasPlugIn().PlugIn(0);
    ASSERT_TRUE(viejo);
    const ino_t inodo = Inodo(prog / "ZarvoPlugIn_Prueba.so");
    const std::string zip = (dir_ / "p.zip").string();
    // The entry in the archive has the installed file's name, so unpacking it replaces that file.
    ASSERT_TRUE(Comprime_Archivo_Zip(zip.c_str(), "ZarvoPlugIn_Prueba.so",
                                     (Carpeta_PlugIns / "ZarvoPlugIn_Prueba.so").c_str()));
    std::ifstream in(zip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::InvertibleRSAFunction clave;
    // A key pair made for this run; its public half is handed to the list as the maker's key.
    clave.Initialize(rng, 1024, 65537);
    std::string firma, der, b64;
    CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>::Signer firmador(clave);
    // The signature covers the whole archive. It is a raw block that is later appended to the
    // archive's bytes, so one served file carries both.
    CryptoPP::StringSource(bytes, true,
                           new CryptoPP::SignerFilter(rng, firmador, new CryptoPP::StringSink(firma)));
    CryptoPP::StringSink sink(der);
    CryptoPP::RSA::PublicKey(clave).DEREncode(sink);
    // Line breaks every 64 characters, with one after the last line, so that the closing line of
    // the key file starts on a line of its own.
    CryptoPP::StringSource(der, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(b64), true, 64));
    const std::string pem =
        Escribe("maker.pem", "-----BEGIN PUBLIC KEY-----\n" + b64 + "-----END PUBLIC KEY-----\n");
    ServidorWeb servidor(dir_ / "web");
    // Without a server the refusals below would come from a failed download and not from the
    // signature.
    ASSERT_TRUE(servidor.Responde());
    ListaMapasPlugIn().Pon_Servicio_Descarga(DString(servidor.Url().c_str()), DString(pem.c_str()));

    // A damaged archive is refused before anything is unpacked; the loaded plug-in stays.
    std::string danado = bytes + firma;
    // One bit changes in the middle of the file, inside the archive and away from the signature at
    // its end.
    danado[danado.size() / 2] ^= 1;
    std::ofstream(web / "ZarvoPlugIn_Prueba.so.zip", std::ios::binary) << danado;
    DString error;
    // Version 8 is more than the loaded 7, so the call has to download.
    EXPECT_FALSE(ListaMapasPlugIn().Actualiza_PlugIn("ZarvoPlugIn_Prueba.so", 8, nullptr, error, false));
    EXPECT_EQ(error, "The downloaded file seems to be corrupted.");
    EXPECT_EQ(ListaMapasPlugIn().PlugIn(0), viejo);
    // The folder must hold just the one library: nothing unpacked beside it and no partial file.
    EXPECT_EQ(std::distance(fs::directory_iterator(prog), fs::directory_iterator()), 1);
    EXPECT_EQ(Inodo(prog / "ZarvoPlugIn_Prueba.so"), inodo) << "the damaged archive was unpacked";
    EXPECT_TRUE(fs::is_empty(temporal_)) << "the refused archive was left behind";

    std::ofstream(web / "ZarvoPlugIn_Prueba.so.zip", std::ios::binary) << bytes + firma;
    // The same request with the undamaged file. Without the version check it succeeds although the
    // release it brings is also 7.
    EXPECT_TRUE(ListaMapasPlugIn().Actualiza_PlugIn("ZarvoPlugIn_Prueba.so", 8, nullptr, error, false))
        << error;
    ASSERT_EQ(ListaMapasPlugIn().PlugIns().size(), 1u);
    // The list must hold a newly loaded plug-in from a new file, but at the same path as before.
    EXPECT_NE(ListaMapasPlugIn().PlugIn(0), viejo);
    EXPECT_NE(Inodo(prog / "ZarvoPlugIn_Prueba.so"), inodo);
    EXPECT_EQ(ListaMapasPlugIn().PlugIn(0)->ruta, DString((prog / "ZarvoPlugIn_Prueba.so").c_str()));
    EXPECT_TRUE(fs::is_empty(temporal_));
    // The release it brought is 7, not the 8 asked for.
    EXPECT_FALSE(ListaMapasPlugIn().Actualiza_PlugIn("ZarvoPlugIn_Prueba.so", 8, nullptr, error, true));
    EXPECT_EQ(error, "VersionPriv local != mdb.version  ( 7!=8 )");
    // The service is taken away again: other tests expect the message that downloads are not
    // available, and the server stops with this test.
    ListaMapasPlugIn().Pon_Servicio_Descarga(DString(), DString());
}

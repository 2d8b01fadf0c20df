// Sessions of a viewer bound to no window: saving the open data as a profile or a
// GPX file, reopening a profile, and a profile that cannot be used.

#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Perfil.h"
#include "app/view/Servicio_mapas_raster.h"
#include "base/Idioma_zarvogps.h"
#include "common/Visor_sin_ventana.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The test data folder comes from the build as a macro, without a trailing slash, so each path
// appended to it begins with "/".
const std::string Datos = ZARVO_TESTDATA;

// Fixture that gives each test a fresh 800x600 viewer in v and an empty working folder. A test
// that reopens what v saved makes a second viewer, so that nothing still open in v can pass for
// loaded data.
class SesionVisor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests within one process reuse the name, which is why TearDown removes the folder.
        carpeta_ = fs::temp_directory_path() / ("zarvo_sesion_visor_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
        ConfigGPS->Multiples_WaypointFiles.Pon(true);
        v = Nuevo_Visor();
    }
    void TearDown() override
    {
        // The hook holds a plain pointer to a viewer, so it is cleared before v is destroyed.
        Instala_Mensaje_Estilo(nullptr, nullptr);
        v.reset();
        fs::remove_all(carpeta_);
    }

    // Each call also points the message hook at the viewer it returns. After a second call,
    // messages raised through the hook land in the newer viewer's Mensajes, so check that one.
    static std::unique_ptr<TVisorSinVentana> Nuevo_Visor()
    {
        auto visor = std::make_unique<TVisorSinVentana>(800, 600);
        Instala_Mensaje_Estilo(
            [](void* d, const char* texto, const char* titulo, int estilo, int flags) {
                // The lambda captures nothing; the viewer reaches it through d, the pointer
                // registered next to it.
                return static_cast<TVisorSinVentana*>(d)->Mensaje(texto, titulo, estilo, flags);
            },
            visor.get());
        return visor;
    }
    // Only builds the path inside the working folder; nothing is created on disk.
    TStringNomFitx Ruta(const char* nombre) const { return TStringNomFitx((carpeta_ / nombre).c_str()); }
    // tri.igc, ozi.wpt and the first route of ozi.rte in the program's own route
    // format.
    void Abre_Datos(TVisorSinVentana& visor)
    {
        // The converted route is written once per test, and a second call in the same test opens
        // the existing file again.
        const TStringNomFitx propia = Ruta("own.rte");
        if (!fs::exists(propia.c_str())) {
            TRuta r(nullptr);
            DString error;
            ASSERT_TRUE(r.Abre(TStringNomFitx((Datos + "/gpsbabel/ozi.rte").c_str()), error, nullptr));
            r.formato_ozi = 0;
            ASSERT_TRUE(r.Guarda_Como(propia, error, nullptr)) << error.c_str();
        }
        // A failed ASSERT here leaves only this helper, not the test that called it.
        for (const std::string& f : {Datos + "/flights/tri.igc", Datos + "/gpsbabel/ozi.wpt", std::string(propia.c_str())})
            ASSERT_NE(visor.Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr), nullptr) << f;
    }

    fs::path carpeta_;
    std::unique_ptr<TVisorSinVentana> v;
};

TEST_F(SesionVisor, NothingIsSavedWithoutAChart)
{
    DString error;
    EXPECT_FALSE(v->Guarda_Sesion(Ruta("s.cjt"), error));
    // An empty error tells having nothing to save apart from a save that went wrong.
    EXPECT_TRUE(error.Es_Vacia());
    EXPECT_FALSE(fs::exists(carpeta_ / "s.cjt"));
}

TEST_F(SesionVisor, SavedProfileReopensTheSameFilesAndView)
{
    Abre_Datos(*v);
    // A track without a file of its own is not listed.
    auto* suelto = new TVolGPS(&v->Vuelos);
    suelto->Pon_Flag(Flag_Nuevo, true);
    v->Vuelos.Anyadir(suelto, -1);
    DString error;
    const TStringNomFitx perfil = Ruta("s.cjt");
    ASSERT_TRUE(v->Guarda_Sesion(perfil, error)) << error.c_str();

    TPerfil leido;
    ASSERT_TRUE(leido.Lee(perfil, error));
    // The viewer holds two tracks by now, tri.igc and suelto, but only the first has a file to
    // list.
    EXPECT_EQ(leido.Tracks.Num(), 1);
    EXPECT_EQ(leido.Balizas.Num(), 1);
    EXPECT_EQ(leido.Rutas.Num(), 1);
    EXPECT_EQ(leido.Mapas.Num(), 0) << "the chart made around the data is not listed";

    TPuntoCoord antes;
    // Pixel (400, 300) is the middle of the 800x600 view. The same pixel is converted in both
    // viewers and the gap measured in metres: at 10 metres per pixel, it would have to stay under
    // 10 metres.
    ASSERT_TRUE(v->Vista.Pixel_a_Coord(vector2D(400, 300), antes));
    const double escala = v->Vista.Retorna_Metros_Pixel();
    auto otro = Nuevo_Visor();
    ASSERT_TRUE(otro->Abre_Sesion(perfil, true));
    EXPECT_EQ(otro->Vuelos.Num_Hijos(), 1);
    EXPECT_EQ(otro->Rutas.Num(), 1);
    // The text after << is evaluated only when the check fails, so Mensajes[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(otro->Mensajes.empty()) << otro->Mensajes[0].texto;
    TPuntoCoord despues;
    ASSERT_TRUE(otro->Vista.Pixel_a_Coord(vector2D(400, 300), despues));
    vector2D d;
    ASSERT_TRUE(antes.Vector_Metros(despues, d));
    // The view is centred on whole pixels.
    EXPECT_LT(std::hypot(d.x, d.y), escala);
    EXPECT_NEAR(otro->Vista.Retorna_Metros_Pixel() / escala, 1.0, 0.001);
}

// The routes of an OziExplorer file keep their names, and a profile lists that file
// once, which gives both routes back.
TEST_F(SesionVisor, RoutesOfAFileOfSeveralReopenWithTheirNames)
{
    const TStringNomFitx ozi((Datos + "/gpsbabel/ozi.rte").c_str());
    auto nombres = [](TVisorSinVentana& visor) {
        std::string s;
        // Indices start at Primero(), not necessarily at 0, and may have gaps, hence the Existe
        // test before each route is read.
        for (int i = visor.Rutas.Primero(); i < visor.Rutas.Primero() + visor.Rutas.Num(); i++)
            if (visor.Rutas.Existe(i))
                s += std::string(s.empty() ? "" : "|") + visor.Rutas.Ruta(i).fichero.c_str();
        return s;
    };
    for (int vez = 0; vez < 2; vez++)
        ASSERT_NE(v->Abre_Archivo(ozi, false, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(nombres(*v), "1 COSTANERO JA|1 PCHI COLONIA") << "opened twice, the file gives its routes once";
    DString error;
    const TStringNomFitx perfil = Ruta("s.cjt");
    ASSERT_TRUE(v->Guarda_Sesion(perfil, error)) << error.c_str();
    TPerfil leido;
    ASSERT_TRUE(leido.Lee(perfil, error));
    ASSERT_EQ(leido.Rutas.Num(), 1);
    EXPECT_EQ(leido.Rutas[leido.Rutas.Primero()], ozi);

    auto otro = Nuevo_Visor();
    ASSERT_TRUE(otro->Abre_Sesion(perfil, true));
    EXPECT_EQ(nombres(*otro), "1 COSTANERO JA|1 PCHI COLONIA");
    EXPECT_TRUE(otro->Mensajes.empty()) << otro->Mensajes[0].texto;
}

TEST_F(SesionVisor, GpxSessionHoldsEveryElement)
{
    Abre_Datos(*v);
    DString error;
    ASSERT_TRUE(v->Guarda_Sesion(Ruta("s.gpx"), error)) << error.c_str();
    auto otro = Nuevo_Visor();
    ASSERT_TRUE(otro->Abre_Sesion(Ruta("s.gpx"), true));
    EXPECT_EQ(otro->Rutas.Num(), v->Rutas.Num());
    ASSERT_EQ(otro->Vuelos.Num_Hijos(), 1);
    // The point count is compared with the source viewer's, so a track that came back cut short
    // would fail.
    EXPECT_EQ(otro->Vuelos.Vuelo(0).Num(), v->Vuelos.Vuelo(0).Num());
}

TEST_F(SesionVisor, ClosingEverythingWritesTheAutomaticSessionWhenTheSettingIsOn)
{
    // Copied up front, because the path is still needed after the viewer has closed everything.
    const TStringNomFitx sesion = v->Archivo_Sesion;
    TStringNomFitx esperado("default.cjt");
    esperado.Cambia_Directorio(Retorna_Directorio_Usuario());
    EXPECT_EQ(sesion, esperado);
    // The file is removed at the start of each pass, so its presence afterwards reflects that pass
    // alone. The enabled pass comes last because the file it leaves is read below.
    for (const bool activo : {false, true}) {
        fs::remove(sesion.c_str());
        ConfigGPS->Cargar_Ultimos_Objetos.Pon(activo);
        Abre_Datos(*v);
        ASSERT_TRUE(v->Cierra_Todo(true));
        EXPECT_EQ(v->Vuelos.Num_Hijos(), 0);
        EXPECT_EQ(fs::exists(sesion.c_str()), activo);
    }
    TPerfil leido;
    DString error;
    ASSERT_TRUE(leido.Lee(sesion, error));
    EXPECT_EQ(leido.Tracks.Num(), 1);
    EXPECT_TRUE(leido.Hay_Vista);
    // This file lies in the user's folder, outside carpeta_, so TearDown would not remove it.
    fs::remove(sesion.c_str());
}

// The profile is read before anything is closed.
TEST_F(SesionVisor, AProfileThatCannotBeReadLeavesTheDataOpen)
{
    Abre_Datos(*v);
    const TStringNomFitx nuevo = Ruta("v9.cjt");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened as a profile.
    std::ofstream(nuevo.c_str()) << "VOID\r\n0\r\n0\r\n9\r\n";
    // One file exists but is rejected, the other does not exist. The missing one goes last because
    // the check after the loop looks for its name in the latest message.
    for (const TStringNomFitx& f : {nuevo, Ruta("missing.cjt")}) {
        // Cleared on each pass so that exactly one message can be expected from each failure.
        v->Mensajes.clear();
        EXPECT_FALSE(v->Abre_Sesion(f, true)) << f.c_str();
        EXPECT_EQ(v->Vuelos.Num_Hijos(), 1);
        EXPECT_EQ(v->Rutas.Num(), 1);
        ASSERT_EQ(v->Mensajes.size(), 1u);
        EXPECT_EQ(v->Mensajes[0].estilo, 16);
    }
    EXPECT_NE(v->Mensajes.back().texto.find("missing.cjt"), std::string::npos);
}

TEST_F(SesionVisor, AProfileWhoseFirstMapIsMissingOpensNothingElse)
{
    Abre_Datos(*v);
    // The profile names one existing track and one map, gone.map, which is never created.
    const TStringNomFitx f = Ruta("m.cjt");
    std::ofstream(f.c_str()) << "VOID\r\n1\r\n" << Datos << "/flights/tri.igc\r\n0\r\n3\r\n"
                             << "280000\r\n4990000\r\n32T\r\n290000\r\n5000000\r\n32T\r\n0\r\n1\r\n"
                             << (carpeta_ / "gone.map").string() << "\r\n";
    EXPECT_FALSE(v->Abre_Sesion(f, false));
    // One track was open before, and the profile names one too, so zero shows both that the old
    // one was closed and that the new one was not loaded.
    EXPECT_EQ(v->Vuelos.Num_Hijos(), 0) << "the profile was read, the data closed, its track not opened";
    EXPECT_EQ(v->Rutas.Num(), 0);
}

} // namespace

// The viewer's paint over the blank chart: the base image reused until it is dirty,
// painted directly without it, shifted by a drag with the uncovered strip in the
// background colour, a suspended paint; the tracks with the replay's modes and a
// hidden track; colouring by a field with its presets and the alarm's clamp; the
// paint timing only on the screen in prototype mode.

#include "app/settings/Config.h"
#include "app/view/Etapa_pintado.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "base/Config_base.h"
#include "base/Modo_prototipo.h"
#include "base/Reloj_tierra.h"
#include "common/Visor_sin_ventana.h"
#include "data/Campos.h"
#include "drawing/Color_variable.h"
#include "drawing/Dibig_format.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what a viewer without a window paints, using a small in-memory image as its surface. The
// fixture writes a GPX file, opens it as a track and sizes image and view alike. The tests paint
// through En_Imagen, which lends the image to the view for one call and then copies the picture.
// Pixel reads that copy, so pixel checks concern the latest paint; other checks read the viewer's
// counters, the stage number or the screen positions stored in the track's points. Settings and
// the stage number are global and outlive a test, so they must be put back.
constexpr int Ancho = 200, Alto = 150;
// Same byte order as Pixel returns, blue highest: 0x0000FF is pure red.
constexpr uint32_t Blanco = 0xFFFFFF, Rojo = 0x0000FF;

// An animator that plays with every track at one replay time.
class TAnimadorFijo : public TInterfazAnimador {
public:
    explicit TAnimadorFijo(const TTempsUTC& t) : tiempo_(t) {}
    bool Activo() override { return true; }
    bool Retorna_Val_Campo_Global(int, TValCampo&, bool, bool) override { return false; }
    bool Tiempo_Track(TVolGPS*, TTempsUTC& t) override
    {
        // The same instant for whichever track asks, so the replay position never moves between
        // paints.
        t = tiempo_;
        return true;
    }

private:
    TTempsUTC tiempo_;
};

class VisorPinta : public ::testing::Test {
protected:
    // Runs once, before the first fixture object and therefore before any viewer member is built.
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        // The process id keeps test processes running at the same time from overwriting each
        // other's file.
        fichero_ = (std::filesystem::temp_directory_path() / ("zarvo_pinta_" + std::to_string(getpid()) + ".gpx"))
                       .string();
        // Eleven points a minute apart along a parallel, ever faster, climbing 100 m
        // each, in 2024.
        std::ofstream o(fichero_);
        o << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>\n";
        for (int i = 0; i <= 10; i++) {
            char linea[200];
            // Leg i covers 0.0002 * (2i + 1) degrees in one minute: 0.0002 for leg 0, 0.0038 for
            // leg 9. The heights run from 500 to 1500, which the colour range test relies on.
            std::snprintf(linea, sizeof linea,
                          "<trkpt lat=\"45.0\" lon=\"%.4f\"><ele>%d</ele><time>2024-06-01T10:%02d:00Z</time></trkpt>\n",
                          6.0 + 0.0002 * i * i, 500 + 100 * i, i);
            o << linea;
        }
        o << "</trkseg></trk></gpx>\n";
        // Closing flushes the text to disk before the viewer reads the file by name.
        o.close();
        track_ = v.Anyadir_Vuelo_GPS(TStringNomFitx(fichero_.c_str()), nullptr);
        // A fatal failure here skips the test body, so the tests use track_ without checking it;
        // TearDown still runs.
        ASSERT_NE(track_, nullptr);
        imagen_.Crea(Ancho, Alto, 32);
        imagen_.rect = TRect(0, 0, Ancho, Alto);
    }
    void TearDown() override
    {
        // Reset here rather than in the test bodies, because a failed ASSERT leaves a body early
        // and the next test would inherit the setting.
        Config_Base().Colorear = -1;
        ConfigGPS->Modo_Animacion = 0;
        ConfigGPS->Pintar_en_BitmapBase = true;
        Pon_Modo_Prototipo(false);
        std::filesystem::remove(fichero_);
    }

    // Runs the paint with the test's image as the view's window surface.
    void En_Imagen(const std::function<void()>& pinta)
    {
        v.Vista.SetHDC(imagen_.Retorna_HDC());
        pinta();
        // The view holds the image's context only during the paint.
        v.Vista.SetHDC(nullptr);
        // Each paint replaces the copy. A test that needs an earlier picture must move copia_ away
        // or save its pixels first.
        copia_ = std::make_unique<TDibIGformat>(imagen_.bitmap, true);
    }
    // The pixel of the last paint's picture as 0x00BBGGRR.
    uint32_t Pixel(int x, int y) { return uint32_t(copia_->Retorna_Pixel(x, Alto - 1 - y)) & 0xFFFFFF; }
    int Puntos_Situados()
    {
        int n = 0;
        // Only the first coordinate tells whether a point was placed. Positions persist between
        // paints, so a test comparing paints calls Olvida_Pantalla first.
        for (int i = 0; i < track_->Num_Puntos(); i++) n += track_->Puntos.Elem(i).Pantalla[0] != Pantalla_Fuera;
        return n;
    }

    TVisorSinVentana v{Ancho, Alto};
    TVolGPS* track_ = nullptr;
    TImagenIG imagen_;
    std::unique_ptr<TDibIGformat> copia_;
    std::string fichero_;
};

TEST_F(VisorPinta, BaseReusedUntilMarkedDirtyAndPaintedDirectlyWithoutIt)
{
    // A known start value: any stage written by the suspended paint would change it.
    Etapa_Pintado = 0;
    v.Pintura_Suspendida = true;
    En_Imagen([&] { v.Pinta(); });
    EXPECT_EQ(Etapa_Pintado, 0) << "a suspended paint writes no stage";
    v.Pintura_Suspendida = false;

    // A new viewer has no base yet, so this paint must build one and the reuse counter stays at 0.
    En_Imagen([&] { v.Pinta(); });
    EXPECT_EQ(v.Reusos_Base, 0);
    EXPECT_EQ(v.Vista.repintado_total, 0) << "the copied base is clean";
    En_Imagen([&] { v.Pinta(); });
    EXPECT_EQ(v.Reusos_Base, 1);
    // Nothing else changed, so without this mark the paint would reuse the base and the counter
    // would reach 2.
    v.Vista.repintado_total = 1;
    En_Imagen([&] { v.Pinta(); });
    EXPECT_EQ(v.Reusos_Base, 1) << "a full repaint request repaints the base";

    ConfigGPS->Pintar_en_BitmapBase = false;
    En_Imagen([&] { v.Pinta_Fondo(); });
    EXPECT_EQ(Etapa_Pintado, 33);
    EXPECT_EQ(v.Reusos_Base, 1);
}

TEST_F(VisorPinta, DragShowsTheBaseShiftedAndTheUncoveredStripInTheBackground)
{
    ConfigGPS->Color_Fondo_Mapa = 0x00FF00;
    En_Imagen([&] { v.Pinta_Fondo(); });
    int xt = -1, yt = 0;
    // Finds the first pixel, row by row, that differs from the background. Columns stop at 187 so
    // that the same pixel shifted by 12 still lies inside the image, at 199 at most.
    for (int y = 0; y < Alto && xt < 0; y++)
        for (int x = 0; x < Ancho - 12 && xt < 0; x++)
            if (Pixel(x, y) != 0x00FF00) {
                xt = x;
                yt = y;
            }
    ASSERT_GE(xt, 0) << "the track is drawn";
    // Saved now because the next En_Imagen replaces the copy.
    const uint32_t linea = Pixel(xt, yt);

    v.Vista.delta_movimiento = TPointIG(12, 0);
    En_Imagen([&] {
        // The image still holds the green of the previous paint. Filling it with white first
        // proves that the strip's green comes from the shifted paint itself.
        v.Vista.SetBrush(TColorIG(Blanco));
        v.Vista.Rectangle(TRect(0, 0, Ancho, Alto));
        v.Pinta_Fondo();
    });
    for (int x = 0; x < 12; x++) EXPECT_EQ(Pixel(x, 10), 0x00FF00u) << x;
    EXPECT_EQ(Pixel(xt + 12, yt), linea);
    EXPECT_EQ(v.Reusos_Base, 1) << "the shifted base is the old one";

    // Night vision turns the background black.
    Config_Base().Vision_Nocturna = true;
    // The 12 pixel shift is still set, so pixel (5, 10) lies in the uncovered strip and shows the
    // background alone.
    En_Imagen([&] { v.Pinta_Fondo(); });
    Config_Base().Vision_Nocturna = false;
    v.Vista.delta_movimiento = TPointIG(0, 0);
    ConfigGPS->Color_Fondo_Mapa = Blanco;
    EXPECT_EQ(Pixel(5, 10), 0u);
}

TEST_F(VisorPinta, ReplayModesTakeThePartUpToOrFromTheReplayTime)
{
    // Point 5 is the middle one of eleven, at 10:05.
    TTempsUTC mitad = track_->Hora_Punto(5);
    v.Animador = std::make_unique<TAnimadorFijo>(mitad);
    struct Caso {
        int modo;
        // Point 5 belongs to both halves: points 0 to 5 make six, and so do points 5 to 10. Mode 0
        // places the whole track and mode 1 none of it.
        int situados;
    } casos[] = {{0, 11}, {1, 0}, {2, 6}, {3, 6}};
    for (const Caso& c : casos) {
        ConfigGPS->Modo_Animacion = c.modo;
        // Otherwise positions from the previous mode could be counted again.
        track_->Olvida_Pantalla();
        En_Imagen([&] { v.Pinta_Tracks(v.Vista, true); });
        EXPECT_EQ(Puntos_Situados(), c.situados) << "mode " << c.modo;
    }
    // Mode 2 draws the first part, mode 3 the last: the 2024 track is not hidden.
    ConfigGPS->Modo_Animacion = 3;
    // Modes 2 and 3 both place six points, so the count cannot tell them apart; the two ends of
    // the track can.
    track_->Olvida_Pantalla();
    En_Imagen([&] { v.Pinta_Tracks(v.Vista, true); });
    EXPECT_EQ(track_->Puntos.Elem(0).Pantalla[0], Pantalla_Fuera);
    EXPECT_NE(track_->Puntos.Elem(10).Pantalla[0], Pantalla_Fuera);
}

TEST_F(VisorPinta, WithoutReferenceOrInRawDegreesTheBaseHoldsNoTracks)
{
    v.Vista.modo_grados = 1;
    track_->Olvida_Pantalla();
    En_Imagen([&] { v.Pinta(); });
    EXPECT_EQ(Puntos_Situados(), 0) << "raw latitude/longitude";
    v.Vista.modo_grados = 0;

    v.Cjto_Charts->Vacia();
    v.Vista.Borra_Proyeccion();
    ASSERT_TRUE(v.Sin_Referencia());
    // Forces the base to be painted again under the new conditions instead of copying the existing
    // one.
    v.Vista.repintado_total = 1;
    En_Imagen([&] { v.Pinta(); });
    EXPECT_EQ(Puntos_Situados(), 0) << "no chart, no real time";
    EXPECT_EQ(Etapa_Pintado, 23);
}

TEST_F(VisorPinta, NoHighlightWhileAReplayRuns)
{
    // Paints a fresh base each time and returns all 30000 pixels by value, so pictures can be
    // compared after later paints.
    auto picture = [&] {
        v.Vista.repintado_total = 1;
        En_Imagen([&] { v.Pinta(); });
        std::vector<uint32_t> p;
        for (int y = 0; y < Alto; y++)
            for (int x = 0; x < Ancho; x++) p.push_back(Pixel(x, y));
        return p;
    };
    const auto sin_seleccion = picture();
    v.Pon_Objeto_Seleccionado(track_);
    EXPECT_NE(picture(), sin_seleccion) << "the selected track is highlighted";
    // The track stays selected, so a picture equal to the first one shows that the running replay
    // alone suppresses the highlight.
    v.Animador = std::make_unique<TAnimadorFijo>(track_->Hora_Punto(5));
    EXPECT_EQ(picture(), sin_seleccion) << "not while a replay runs";
}

TEST_F(VisorPinta, HiddenTrackKeepsNoScreenPositions)
{
    En_Imagen([&] { v.Pinta_Tracks(v.Vista, true); });
    EXPECT_EQ(Puntos_Situados(), 11);
    track_->Pon_Flag(Flag_Visible, false);
    // No Olvida_Pantalla in between: the paint itself must clear the eleven positions of a track
    // that has become hidden.
    En_Imagen([&] { v.Pinta_Tracks(v.Vista, true); });
    EXPECT_EQ(Puntos_Situados(), 0);
}

TEST_F(VisorPinta, ColouringByAFieldTakesTheTracksRangeClampedByTheAlarm)
{
    En_Imagen([&] { v.Pinta_Tracks(v.Vista, true); });
    EXPECT_EQ(track_->Colores_Valor, nullptr) << "no colouring: the track keeps its colour";

    Config_Base().Colorear = 6;
    En_Imagen([&] { v.Pinta_Tracks(v.Vista, true); });
    // Compares addresses: the track points at the viewer's own parameters, so a later change of
    // range there reaches the track too.
    EXPECT_EQ(track_->Colores_Valor, &v.Params_Colorv);
    EXPECT_DOUBLE_EQ(v.Params_Colorv.min, 500);
    EXPECT_DOUBLE_EQ(v.Params_Colorv.max, 1500);

    v.Alarma_Colorv.Superior_Activa = true;
    v.Alarma_Colorv.Superior = 900;
    v.Alarma_Colorv.Inferior_Activa = true;
    v.Alarma_Colorv.Inferior = 600;
    // Both limits lie inside the track's 500 to 1500, so each end of the range is pulled in, to
    // 600 and 900.
    v.Calcula_Rangos_Colorv(v.Params_Colorv);
    EXPECT_DOUBLE_EQ(v.Params_Colorv.min, 600);
    EXPECT_DOUBLE_EQ(v.Params_Colorv.max, 900);
}

TEST_F(VisorPinta, SpeedColoursTheTrackOverTheWholeRampInTheUsersUnits)
{
    Config_Base().Colorear = 3;
    v.Vista.delta_movimiento = TPointIG(0, 0);
    En_Imagen([&] { v.Pinta_Fondo(); });
    // Samples the pixel halfway between the leg's two screen positions, which the preceding paint
    // must have stored.
    auto color_tramo = [&](int i) {
        const int32_t* a = track_->Puntos.Elem(i).Pantalla;
        const int32_t* b = track_->Puntos.Elem(i + 1).Pantalla;
        return Pixel((a[0] + b[0]) / 2, (a[1] + b[1]) / 2);
    };
    // A leg takes the colour of its first point's speed in km/h, the range's units.
    for (int i : {1, 5, 9}) {
        TValCampo kmh;
        ASSERT_TRUE(track_->Retorna_Val_Campo_Punto(3, i, kmh, false, false));
        EXPECT_EQ(color_tramo(i), uint32_t(v.Params_Colorv.Retorna_Color(kmh.valor)) & 0xFFFFFF) << i;
    }
    // Leg 1 spans 0.0006 degrees and leg 9 spans 0.0038 in the same minute, so their colours must
    // be apart on the ramp.
    EXPECT_NE(color_tramo(1), color_tramo(9));
}

TEST_F(VisorPinta, ColourRampPresetByField)
{
    struct Caso {
        int campo;
        void (TColorVariableParams::*preset)();
    } casos[] = {{10, &TColorVariableParams::Inicia_Termicas},
                 {31, &TColorVariableParams::Inicia_Termicas},
                 {60, &TColorVariableParams::Inicia_Termicas},
                 {33, &TColorVariableParams::Inicia_Rojo_Verde},
                 {6, &TColorVariableParams::Inicia_Defecto}};
    for (const Caso& c : casos) {
        Config_Base().Colorear = c.campo;
        TColorVariableParams calculada, esperada;
        v.Calcula_Rangos_Colorv(calculada);
        (esperada.*c.preset)();
        // Both ramps get the same range, leaving the preset's colours as the thing compared.
        esperada.Pon_Rango(calculada.min, calculada.max);
        // Fatal on purpose: the loop below indexes both lists by the expected count.
        ASSERT_EQ(calculada.colores.Num(), esperada.colores.Num()) << c.campo;
        for (int i = 0; i < esperada.colores.Num(); i++)
            EXPECT_EQ(uint32_t(calculada.colores.Elem(i).color), uint32_t(esperada.colores.Elem(i).color)) << c.campo;
    }
    // Field 29 takes the palette of random colours: ten free stops and eleven fixed.
    Config_Base().Colorear = 29;
    TColorVariableParams paleta;
    v.Calcula_Rangos_Colorv(paleta);
    EXPECT_EQ(paleta.colores.Num(), 21);
}

TEST_F(VisorPinta, SelectedPartDrawnInXorIsRemovedWhenTheDrawingEnds)
{
    En_Imagen([&] { v.Pinta_Fondo(); });
    // Moved out, not copied: the next En_Imagen fills copia_ anew while this picture stays as the
    // reference.
    const std::unique_ptr<TDibIGformat> antes = std::move(copia_);
    TSeleccionTrack parte;
    parte.Hora_Inicio = track_->Hora_Punto(2);
    parte.Hora_Final = track_->Hora_Punto(8);
    auto distintos = [&] {
        int n = 0;
        for (int y = 0; y < Alto; y++)
            for (int x = 0; x < Ancho; x++)
                n += Pixel(x, y) != (uint32_t(antes->Retorna_Pixel(x, Alto - 1 - y)) & 0xFFFFFF);
        return n;
    };
    // Draws over the background still in the image. XOR with the same value twice gives back the
    // original pixel, so the ending call can erase the part only if nothing else paints in
    // between.
    En_Imagen([&] { v.Pinta_Seleccion_Track_XOR(parte); });
    EXPECT_GT(distintos(), 20) << "the part is drawn";
    En_Imagen([&] { v.Acaba_Seleccion_Track_XOR(); });
    EXPECT_EQ(distintos(), 0) << "ending the drawing removes it";
}

// The wait cursor of a slow base paint: set and restored once per base paint.
int Cursores_Puestos = 0, Cursores_Restaurados = 0;
// The first function returns the counter's address merely to have a non-null handle; the second
// ignores what it receives.
const TCursorEspera Cursor_Prueba{[]() -> void* { return &++Cursores_Puestos; },
                                  [](void*) { ++Cursores_Restaurados; }};

TEST_F(VisorPinta, SlowBasePaintShowsTheWaitCursor)
{
    Instala_Cursor_Espera(&Cursor_Prueba);
    En_Imagen([&] { v.Pinta(); });
    EXPECT_EQ(Cursores_Puestos, 0) << "the last base paint was fast";
    // The cursor depends on how long the previous base paint took, so setting the flag stands in
    // for a slow one. The repaint mark is needed as well, since a reused base paints nothing slow.
    v.Pintado_Lento = true;
    v.Vista.repintado_total = 1;
    En_Imagen([&] { v.Pinta(); });
    // Uninstalled before the checks, so the global hook does not stay behind for later tests.
    Instala_Cursor_Espera(nullptr);
    EXPECT_EQ(Cursores_Puestos, 1);
    EXPECT_EQ(Cursores_Restaurados, 1);
    EXPECT_FALSE(v.Pintado_Lento) << "this base paint was fast again";
}

TEST_F(VisorPinta, PaintTimingOnlyOnTheScreenInPrototypeMode)
{
    auto borde_rojo = [&] { return Pixel(0, Alto / 2) == Rojo; };
    En_Imagen([&] { v.Pinta(); });
    EXPECT_FALSE(borde_rojo()) << "outside prototype mode";

    Pon_Modo_Prototipo(true);
    En_Imagen([&] { v.Pinta(); });
    EXPECT_TRUE(borde_rojo()) << "the screen shows the timing frame";

    DString error;
    TImagenIG picture;
    // Prototype mode is still on here, so a missing frame is due to painting into a picture rather
    // than to the mode.
    ASSERT_TRUE(v.Pinta_Imagen_Vista(picture, error)) << error.c_str();
    TDibIGformat dib(picture.bitmap, true);
    // Read without Pixel's row flip: row 75 from the bottom is picture row 74, still the middle of
    // the left edge.
    EXPECT_NE(uint32_t(dib.Retorna_Pixel(0, Alto / 2)) & 0xFFFFFF, Rojo) << "no timing in a picture";
}

} // namespace

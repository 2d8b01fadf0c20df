// The track tools of the shared part and the commands on one track, over a viewer
// bound to no window: the answers to prompts, questions and the track dialogs are
// queued by each test.

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Temps.h"
#include "common/Dialogos_track_sin_ventana.h"
#include "common/Visor_sin_ventana.h"
#include "data/Ruta.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Datos = ZARVO_TESTDATA;

// Answers still to be given, taken from the front, and the texts proposed by each prompt. They are
// globals because the prompt is answered by a plain function, so the fixture has to empty them
// before each test.
std::deque<std::string> textos;
std::vector<std::string> propuestos;

// A queued answer, or the proposed text when the queue holds "=".
bool Responde_Texto(void*, const char*, const char*, DString& respuesta)
{
    // The argument brings the proposed text in and takes the answer out, so it is recorded before
    // it can be overwritten. Cancelled prompts are recorded too: an empty queue means that the
    // user cancels.
    propuestos.push_back(respuesta.Std());
    if (textos.empty()) return false;
    if (textos.front() != "=") respuesta = textos.front().c_str();
    textos.pop_front();
    return true;
}

// n points 157 m apart eastwards, one a second; a pause of `pausa` seconds before
// every index listed, where the line is interrupted as a reader leaves it.
TVolGPS* Track(int n, std::vector<int> pausas = {}, double pausa = 700)
{
    auto* t = new TVolGPS(nullptr);
    TTempsUTC hora;
    hora.Desde_Segundos_1970(1714557600.0);
    for (int i = 0; i < n; i++) {
        // The pause comes on top of the usual second between points, so a pause of 30 leaves a gap
        // of 31 seconds.
        for (int k : pausas)
            if (k == i) hora = hora + TDifTemps(pausa);
        auto* p = new TPuntVol(t);
        for (int k : pausas)
            if (k == i) p->Conectado = 0;
        p->Posicion = TPuntoCoord(6.0 + 0.002 * i, 45.0 + 0.0001 * (i % 7));
        p->Hora = hora;
        // The altitude grows by one per point from 800, so a point can be told by it and an offset
        // is easy to check.
        p->Pon_Altitudes(800 + i);
        t->Anyadir_Punto(p, -1, false);
        hora = hora + TDifTemps(1.0);
    }
    t->fichero = "prueba.trk";
    // Called once after all points are in place, so that what the track derives from them covers
    // the whole line.
    t->Recalculate();
    return t;
}

// Fixture with a viewer and a set of track dialogs whose answers come from queues. The raster maps
// are installed once for the whole suite, while the text prompt is installed before each test and
// removed after it, because it is global to the program.
class ComandasTrack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        textos.clear();
        propuestos.clear();
        Instala_Pregunta_Texto(Responde_Texto, nullptr);
    }
    void TearDown() override { Instala_Pregunta_Texto(nullptr, nullptr); }

    TVolGPS& Anyade(TVolGPS* t)
    {
        v.Vuelos.Anyadir(t, -1);
        return *t;
    }
    void Ejecuta(int id, TElementoGPS& e) { v.Ejecuta_Comanda_Elemento(id, &e, 0, nullptr); }
    // The first and last points, as indices of the original, of the tracks from
    // index `desde` of the track set on.
    std::vector<std::pair<int, int>> Extremos(const TVolGPS& original, int desde)
    {
        // The parts hold copies of the points, so they are matched by time, which no two points of
        // a track made here share. An end that is not found stays at -1 and fails the comparison.
        std::vector<std::pair<int, int>> r;
        for (int i = desde; i < v.Vuelos.Vuelos.Num(); i++) {
            const TVolGPS& t = v.Vuelos.Vuelo(i);
            int a = -1, b = -1;
            for (int k = 0; k < original.Num(); k++) {
                if (original.Punto(k).Hora == t.Punto(0).Hora) a = k;
                if (original.Punto(k).Hora == t.Punto(t.Num() - 1).Hora) b = k;
            }
            r.emplace_back(a, b);
        }
        return r;
    }

    TVisorSinVentana v;
    TDialogosTrackSinVentana dialogos;
};

TEST_F(ComandasTrack, SplitByPointsSharesTheEndsAndRaisesSmallCountsTo250)
{
    struct Caso {
        const char* respuesta;
        std::vector<std::pair<int, int>> partes;
    };
    // Each part begins on the last point of the one before, so parts of 300 points advance by 299:
    // 0, 299, 598, 897. An answer of 100 is raised to 250 and advances by 249, which leaves a
    // short last part from 996 to 999.
    for (const Caso& c : {Caso{"300", {{0, 299}, {299, 598}, {598, 897}, {897, 999}}},
                          Caso{"100", {{0, 249}, {249, 498}, {498, 747}, {747, 996}, {996, 999}}}}) {
        TVolGPS& t = Anyade(Track(1000));
        // Tracks of the previous case stay in the viewer, so the new parts are those after this
        // index.
        const int desde = v.Vuelos.Vuelos.Num();
        dialogos.Elecciones = {1};
        textos = {c.respuesta};
        Ejecuta(2205, t);
        // The prompt proposes the whole count of points of the track.
        EXPECT_EQ(propuestos.back(), "1000");
        EXPECT_EQ(Extremos(t, desde), c.partes) << c.respuesta;
        EXPECT_EQ(t.Num(), 1000);
        // With a track of one segment only the pauses and the points are offered, as choices 0 and
        // 1.
        EXPECT_EQ(dialogos.Opciones_Mostradas, 2);
    }
}

TEST_F(ComandasTrack, SplitAtPausesAsksFirstAndNeedsAPause)
{
    TVolGPS& llano = Anyade(Track(50));
    dialogos.Elecciones = {0};
    Ejecuta(2205, llano);
    EXPECT_EQ(v.Vuelos.Vuelos.Num(), 1);
    ASSERT_FALSE(v.Mensajes.empty());
    // A track without pauses gets a message and is not split, so the viewer still holds one track.
    EXPECT_EQ(v.Mensajes.back().texto, IdiomaVuelos.Texto(121));

    TVolGPS& pausado = Anyade(Track(60, {20, 40}));
    dialogos.Elecciones = {0};
    // Answer 7 is No and 6 is Yes. After No the viewer holds just the two original tracks.
    v.Respuestas = {7};
    Ejecuta(2205, pausado);
    EXPECT_EQ(v.Vuelos.Vuelos.Num(), 2);
    dialogos.Elecciones = {0};
    v.Respuestas = {6};
    Ejecuta(2205, pausado);
    // The points after the pauses, 20 and 40, open new parts. Unlike the split by points, no point
    // is shared, since nothing was recorded between the parts. The index 2 skips the two
    // originals.
    EXPECT_EQ(Extremos(pausado, 2), (std::vector<std::pair<int, int>>{{0, 19}, {20, 39}, {40, 59}}));
}

TEST_F(ComandasTrack, SplitBySegmentsIsOfferedOnlyWithSegments)
{
    TVolGPS& t = Anyade(Track(30));
    t.Parte_Tramo(10);
    t.Parte_Tramo(21);
    ASSERT_GT(t.Busca_Fin_Tramo(0), 0);
    // Choice 2 exists only when the track has several segments. The two cuts make three, and each
    // becomes a track beside the original: four in all.
    dialogos.Elecciones = {2};
    Ejecuta(2205, t);
    EXPECT_EQ(dialogos.Opciones_Mostradas, 3);
    EXPECT_EQ(v.Vuelos.Vuelos.Num(), 4);
}

TEST_F(ComandasTrack, ReductionKeepsTheCountWhenNotBelowIt)
{
    TVolGPS& t = Anyade(Track(500));
    // Asking for as many points as there are, or for more, must leave the track alone and not add
    // or drop points.
    for (const char* r : {"500", "600"}) {
        textos = {r};
        Ejecuta(2207, t);
        EXPECT_EQ(t.Num(), 500) << r;
    }
    EXPECT_EQ(propuestos.front(), "500");
    textos = {"100"};
    Ejecuta(2207, t);
    EXPECT_EQ(t.Num(), 100);
}

TEST_F(ComandasTrack, TextLeftToTheHostMarksThePendingOperation)
{
    TVolGPS& t = Anyade(Track(50));
    // Once the host takes over the prompt, the command returns without an answer. It changes
    // nothing and leaves only the number of the pending operation, 10 or 11 here, from which the
    // work can go on when the text arrives.
    v.Callback_Pide_Texto.Codigo = [](void*, const char*, const char*, const DString&) {};
    Ejecuta(2207, t);
    EXPECT_EQ(v.Operacion_Pendiente, 10);
    Ejecuta(754, t);
    EXPECT_EQ(v.Operacion_Pendiente, 11);
    EXPECT_EQ(t.Num(), 50);
    EXPECT_EQ(v.Rutas.Num(), 0);
}

TEST_F(ComandasTrack, TrackToRouteTakesAtLeastThreePoints)
{
    TVolGPS& t = Anyade(Track(200));
    // The first conversion asks for 1 point and gets the minimum of 3; the second accepts the
    // proposal, which is 10 for this track of 200.
    textos = {"1", "="};
    Ejecuta(754, t);
    Ejecuta(754, t);
    ASSERT_EQ(v.Rutas.Num(), 2);
    EXPECT_EQ(propuestos.back(), "10");
    std::vector<int> puntos;
    for (int i = v.Rutas.Primero(); v.Rutas.Existe(i); i++) puntos.push_back(v.Rutas.Ruta(i).Num_Balizas());
    EXPECT_EQ(puntos, (std::vector<int>{3, 10}));

    Ejecuta(861, v.Rutas.Ruta(v.Rutas.Primero()));
    Ejecuta(861, v.Rutas.Ruta(v.Rutas.Primero()));
    EXPECT_EQ(v.Vuelos.Vuelos.Num(), 2); // the second conversion finds its track open
}

// Erroneous points and ground altitudes change a signed flight only after the
// user agrees, and the signature goes.
TEST_F(ComandasTrack, SignedFlightsAreConfirmedThenUnsigned)
{
    const fs::path carpeta = fs::temp_directory_path() / ("zarvo_comandas_track_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    for (int id : {2209, 2202}) {
        const fs::path copia = carpeta / (std::to_string(id) + ".igc");
        // The test works on a copy, so the commands cannot alter the recorded flight in the test
        // data.
        fs::copy_file(Datos + "/flights/tri.igc", copia, fs::copy_options::overwrite_existing);
        ASSERT_NE(v.Abre_Archivo(TStringNomFitx(copia.c_str()), false, nullptr, nullptr, nullptr), nullptr);
        TVolGPS& t = v.Vuelos.Vuelo(v.Vuelos.Vuelos.Num() - 1);
        // State 2 is what the signed file has when opened; the test depends on it, because a state
        // of 0 from the start would prove nothing.
        ASSERT_EQ(t.Estado_Seguridad(), 2);
        v.Respuestas = {7};
        Ejecuta(id, t);
        // After No, both the signature and the modified flag must be as they were.
        EXPECT_EQ(t.Estado_Seguridad(), 2) << id;
        EXPECT_FALSE(t.Tiene_Flag(Flag_Modificado)) << id;
        v.Respuestas = {6};
        const std::vector<float> antes = {t.Punto(0).Altitud_GPS, t.Punto(100).Altitud_GPS};
        Ejecuta(id, t);
        EXPECT_EQ(t.Estado_Seguridad(), 0) << id;
        // No elevation model is open: the recorded altitudes stay.
        if (id == 2202) {
            EXPECT_EQ(antes, (std::vector<float>{t.Punto(0).Altitud_GPS, t.Punto(100).Altitud_GPS}));
        }
    }
    fs::remove_all(carpeta);
}

// The gap of 31 seconds lies between points 3 and 4. Reversed, these become 6 and 5, so the gap
// must now be found there. Only the positions change ends: the first point takes the last position
// but keeps the original start time.
TEST_F(ComandasTrack, ReverseKeepsTheStartAndTheGaps)
{
    TVolGPS& t = Anyade(Track(10, {4}, 30));
    const TPuntoCoord ultimo = t.Punto(9).Posicion;
    const TTempsUTC inicio = t.Punto(0).Hora;
    Ejecuta(2215, t);
    EXPECT_EQ(t.Punto(0).Posicion.longitud, ultimo.longitud);
    EXPECT_TRUE(t.Punto(0).Hora == inicio);
    EXPECT_NEAR(TTemps::Diferencia(t.Punto(6).Hora, t.Punto(5).Hora).Segundos, 31.0, 1e-6);
}

TEST_F(ComandasTrack, OffsetAndTimesGoThroughTheirDialogs)
{
    TVolGPS& t = Anyade(Track(20));
    const TTempsUTC inicio = t.Punto(0).Hora;
    // The queue of offsets is empty, which the dialog gives back as a cancel.
    Ejecuta(2201, t); // cancelled
    EXPECT_TRUE(t.Punto(0).Hora == inicio);
    TOffsetTrack o;
    o.segundos = 3600;
    o.altitud = 10;
    dialogos.Offsets = {o};
    Ejecuta(2201, t);
    EXPECT_NEAR(TTemps::Diferencia(t.Punto(0).Hora, inicio).Segundos, 3600.0, 1e-6);
    EXPECT_FLOAT_EQ(t.Punto(0).Altitud_GPS, 810.0f);

    TTempsUTC nuevo;
    nuevo.Desde_Segundos_1970(1577836800.0);
    dialogos.Tiempos = {{nuevo, 10.0}};
    v.Respuestas = {7};
    Ejecuta(2208, t); // the track has times: No keeps them
    // The entry still in the queue shows that after No the times dialog was not opened at all.
    EXPECT_EQ(dialogos.Tiempos.size(), 1u);
    v.Respuestas = {6};
    Ejecuta(2208, t);
    EXPECT_TRUE(t.Punto(0).Hora == nuevo);
}

// The file dialog names one file, then cancels; the kinds asked are kept.
class TFicheroElegido : public TServicioIntercambio {
public:
    std::string nombre;
    std::vector<int> tipos;
    bool Pregunta_Nombre_Archivo(int tipo, DString& respuesta, int, const char*, Vector<DString>*,
                                 TPintorMiniatura*, bool*) override
    {
        tipos.push_back(tipo);
        // The kind is recorded before this test, so cancelled requests are counted too. Clearing
        // the name after use makes the next request cancel.
        if (nombre.empty()) return false;
        respuesta = nombre.c_str();
        nombre.clear();
        return true;
    }
};

TEST_F(ComandasTrack, JoinTakesACopyOfAnOpenTrack)
{
    TFicheroElegido fichero;
    Instala_Servicio_Intercambio(&fichero);
    TVolGPS& a = Anyade(Track(10));
    TVolGPS& b = Anyade(Track(5));
    // The name chosen in the dialog below matches this open track, and the join takes its points
    // from there; no file of that name is written by the test.
    b.fichero = "otro.trk";
    // Moved one hour on so that its points come after the ten seconds of the first track and do
    // not overlap them.
    for (int i = 0; i < b.Num(); i++) b.Punto(i).Hora = b.Punto(i).Hora + TDifTemps(3600.0);
    Ejecuta(2203, a); // cancelled
    EXPECT_EQ(a.Num(), 10);
    fichero.nombre = "otro.trk";
    dialogos.Acepta_Union = true;
    Ejecuta(2203, a);
    // The first track grows from 10 to 15 points, and the joined one keeps its 5 because only a
    // copy is used. Its first point is now point 10.
    EXPECT_EQ(a.Num(), 15);
    EXPECT_EQ(b.Num(), 5);
    EXPECT_TRUE(a.Punto(10).Hora == b.Punto(0).Hora);
    Ejecuta(2204, a);
    // Both joins ask for kind 0, the cancelled one included, and command 2204 for kind 43; it gets
    // no name, as the only one was used up.
    EXPECT_EQ(fichero.tipos, (std::vector<int>{0, 0, 43}));
    // The service is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    Instala_Servicio_Intercambio(nullptr);
}

TEST_F(ComandasTrack, DebugSignatureMarkOnlyInDebugBuilds)
{
    TVolGPS& t = Anyade(Track(20));
    // The expected state is chosen by NDEBUG as seen by this test, so the test and the code it
    // calls must be built with the same setting.
    Ejecuta(2213, t);
#ifdef NDEBUG
    EXPECT_EQ(t.Estado_Seguridad(), 0);
#else
    EXPECT_EQ(t.Estado_Seguridad(), 1);
#endif
}

} // namespace

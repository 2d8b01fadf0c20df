/*
 * Feeds made-up position records to TDatosMovilMovingMap, the object behind one moving mobile, and
 * checks what it accepts, records, counts and shows. A record passes through Anyade, whose result
 * says whether it counted as a new position; the tests then look at the short track, the recorded
 * track, the odometer or the numbered fields. The Movil fixture gives a test a mobile without a
 * name, which stands for the own GPS, and a track file in a temporary folder. Named mobiles stand
 * for the fleet and are used for file names, the menu and the daily flights of a logbook. Settings
 * are global, so they are set before the records they should affect.
 */
#include "common/Entorno_config.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "base/Config_base.h"
#include "base/Vector_comandas.h"
#include "coords/Datums.h"
#include "data/Campos.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Registro_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

ZARVO_ENTORNO_CONFIG()

namespace {

// The short tracks project on the datum catalogue of the program folder.
class TEntornoDatums : public ::testing::Environment {
public:
    // Loads the catalogue only if nothing has loaded it yet. A fatal failure here keeps the tests
    // from running, instead of letting each fail on its own.
    void SetUp() override
    {
        DString error;
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        }
    }
};
// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const entorno_datums = ::testing::AddGlobalTestEnvironment(new TEntornoDatums);

} // namespace

namespace {

class Movil : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number gives each running test program a folder of its own, which TearDown
        // can delete whole.
        carpeta = std::filesystem::temp_directory_path() / ("movil_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        ConfigGPS->Vuelos_moving_map = carpeta.c_str();
        ConfigGPS->GravarTrack_MovingMap = true;
        // Mode 0 records by time, here a point every 2 seconds; tests that need another rule
        // change these settings before the first record.
        ConfigGPS->Modo_Intervalo_Grabacion = 0;
        ConfigGPS->Intervalo_Grabacion = 2;
        movil = std::make_unique<TDatosMovilMovingMap>(nullptr, nullptr, "");
        track.fichero = (carpeta / "vivo.trk").c_str();
        movil->Inicializa(0, &track);
    }
    void TearDown() override
    {
        // The mobile goes first, while its folder and the track it points to still exist.
        movil.reset();
        std::filesystem::remove_all(carpeta);
    }
    // Gives the recorded points as whole seconds since the first one, so tests can compare the
    // kept times as a list. The track must have at least one point, because point 0 is read before
    // the loop.
    std::vector<int> Segundos_Track()
    {
        std::vector<int> r;
        const TTemps t0 = track.Punto(0).Hora;
        for (int i = 0; i < track.Num(); i++)
            r.push_back(int(std::lround(TTemps::Diferencia(track.Punto(i).Hora, t0).Segundos)));
        return r;
    }

    std::filesystem::path carpeta;
    // Declared before the mobile, which keeps a pointer to it, so that it is destroyed after the
    // mobile.
    TVolGPS track{nullptr};
    std::unique_ptr<TDatosMovilMovingMap> movil;
};

TEST_F(Movil, JumpFilterHoldsAnIsolatedJumpAndTakesAnAgreeingOne)
{
    struct Caso {
        const char* que;
        std::vector<std::pair<double, bool>> pasos; // metres north at each second, accepted
    };
    // The steps are one second apart, so metres between them are also metres per second. In the
    // third case 150010 is only 10 m from the held 150000, and that agreement lets it through; in
    // the last, 400 to 1000 is 600 m/s and is held.
    const Caso casos[] = {
        {"first position without the test", {{0, true}}},
        {"150 km away held, then near the old track", {{0, true}, {150000, false}, {20, true}}},
        {"two agreeing positions 150 km away", {{0, true}, {150000, false}, {150010, true}}},
        {"400 m in 1 s taken, 600 m in 1 s held", {{0, true}, {400, true}, {1000, false}}},
    };
    for (const Caso& c : casos) {
        // Called by hand to give each case a new mobile with no past position. The framework's own
        // TearDown then runs once more at the end, which does no harm with an empty pointer and a
        // folder already removed.
        SetUp();
        // Must follow SetUp, which switches recording on.
        ConfigGPS->GravarTrack_MovingMap = false;
        double s = 0;
        for (const auto& [norte, tomado] : c.pasos) EXPECT_EQ(movil->Anyade(true, Registro(norte, 0, s++)), tomado) << c.que;
        TearDown();
    }
}

TEST_F(Movil, SameSecondFillsTheLastPointAndCountsAsNoNewPosition)
{
    ASSERT_TRUE(movil->Anyade(true, Registro(0, 0, 0)));
    TDatosGPSActual segundo = Registro(0, 0, 0);
    segundo.Velocidad = 7.5;
    // The result is false although the record is used: its speed goes into the existing last
    // point, and no point is added to either the position count or the recorded track.
    EXPECT_FALSE(movil->Anyade(true, segundo));
    EXPECT_FLOAT_EQ(movil->Track_Corto.Punto(movil->Track_Corto.Num() - 1).Velocidad, 7.5f);
    EXPECT_EQ(track.Num(), 1);
}

TEST_F(Movil, RecordNotTakingPartAndOldDeviceDate)
{
    TDatosGPSActual r = Registro(0, 0, 0);
    r.Participa_Id = false;
    r.Textos[1] = "line two";
    // The record brings its text lines but no position, so the text can be read back while the
    // mobile still has no data.
    EXPECT_FALSE(movil->Anyade(true, r));
    EXPECT_EQ(movil->Datos_Copia().Textos[1], "line two");
    EXPECT_FALSE(movil->Tiene_Datos());

    TDatosGPSActual viejo = Registro(0, 0, 0);
    viejo.Hora.Suma_Segundos(TDifTemps(-100.0 * 86400));
    ASSERT_TRUE(movil->Anyade(true, viejo));
    // The device's date was 100 days old, yet the stored time is within 30 hours of now, so the
    // date was corrected on the way in.
    EXPECT_LT(std::fabs(TTemps::Diferencia_Hasta_Ahora(movil->Track_Corto.Punto(7).Hora).Segundos), 3600 * 30.0);
}

TEST_F(Movil, RecordingByTimeKeepsAPointEveryIntervalAndTheNewest)
{
    for (int s = 0; s <= 9; s++) ASSERT_TRUE(movil->Anyade(true, Registro(s * 10.0, 0, s)));
    // Second 9 comes only one second after the kept 8 and is there because it is the newest; the
    // odd seconds before it were newest in their turn and gave way.
    EXPECT_EQ(Segundos_Track(), (std::vector<int>{0, 2, 4, 6, 8, 9}));
}

TEST_F(Movil, RecordingByCourseKeepsTurnsAcrossNorth)
{
    // Mode 2 records by change of course, and the next setting takes the course from the record
    // itself.
    ConfigGPS->Modo_Intervalo_Grabacion = 2;
    ConfigGPS->Use_GPS_bearing = true;
    // Flying north-north-west then north-north-east: 359 to 1 degree is a 2 degree
    // change, a steady course; only a real turn keeps a point.
    std::vector<double> rumbos{359, 359, 1, 1, 359, 1, 90, 90};
    // The position is moved 10 m along each course, so that the track drawn by the positions
    // agrees with the courses sent.
    double norte = 0, este = 0;
    for (size_t i = 0; i < rumbos.size(); i++) {
        norte += 10 * std::cos(rumbos[i] * Grado);
        este += 10 * std::sin(rumbos[i] * Grado);
        ASSERT_TRUE(movil->Anyade(true, Registro(norte, este, double(i), rumbos[i] * Grado)));
    }
    // The first two points, the kept turn to 90 degrees and the passing newest one.
    EXPECT_LE(track.Num(), 4);
    // Taking 359 to 1 as a change of 358 degrees would keep points at those crossings too and
    // exceed the upper bound; missing the turn to 90 would fall below the lower one.
    EXPECT_GE(track.Num(), 3);
}

TEST_F(Movil, LongGapStartsANewSegment)
{
    ASSERT_TRUE(movil->Anyade(true, Registro(0, 0, 0)));
    ASSERT_TRUE(movil->Anyade(true, Registro(10, 0, 1)));
    // Only 10 m further but 199 s later, so it is the time that breaks the track. Conectado 0
    // marks a point not joined to the one before it.
    ASSERT_TRUE(movil->Anyade(true, Registro(20, 0, 200)));
    ASSERT_EQ(track.Num(), 3);
    EXPECT_EQ(track.Punto(0).Conectado, 0);
    EXPECT_EQ(track.Punto(1).Conectado, 1);
    EXPECT_EQ(track.Punto(2).Conectado, 0);
}

TEST_F(Movil, OdometerSkipsGapsAndSlowSteps)
{
    // Set to 0 by hand because the counter may start from the stored total.
    movil->Cuentakilometros = 0;
    ASSERT_TRUE(movil->Anyade(true, Registro(0, 0, 0)));
    ASSERT_TRUE(movil->Anyade(true, Registro(100, 0, 10))); // previous speed 0: not counted
    ASSERT_TRUE(movil->Anyade(true, Registro(200, 0, 20)));
    EXPECT_NEAR(movil->Cuentakilometros, 100, 1);
    // At 120 m/s the step stays below the speeds the jump filter holds, so the position is
    // accepted, but its 12 km are left out of the distance.
    ASSERT_TRUE(movil->Anyade(true, Registro(12200, 0, 120))); // 12 km in 100 s: a gap
    EXPECT_NEAR(movil->Cuentakilometros, 100, 1);
}

TEST_F(Movil, VerticalSpeedFieldFollowsTheNewestPoints)
{
    TValCampo v;
    ASSERT_TRUE(movil->Retorna_Val_Campo_Global(62, v, true, false));
    EXPECT_EQ(v.valor, 0); // no position yet
    // Climbing at 2 m/s, then sinking at 1.5 m/s.
    const double altitudes[] = {1000, 1002, 1004, 1006, 1004.5};
    for (int s = 0; s < 5; s++) {
        TDatosGPSActual d = Registro(10.0 * s, 0, s);
        d.Altitud_GPS = altitudes[s];
        d.Hay_Altitud_GPS = true;
        ASSERT_TRUE(movil->Anyade(true, d));
        if (s == 3) {
            ASSERT_TRUE(movil->Retorna_Val_Campo_Global(62, v, true, false));
            EXPECT_NEAR(v.valor, 2.0, 1e-6);
        }
    }
    ASSERT_TRUE(movil->Retorna_Val_Campo_Global(62, v, true, false));
    EXPECT_NEAR(v.valor, -1.5, 1e-6);
}

TEST_F(Movil, ADisplayDelayShowsTheRecordedTrackOfThatMoment)
{
    ConfigGPS->Intervalo_Grabacion = 1;
    // North at 10 m/s; the records' times lie an hour back.
    for (int s = 0; s < 60; s++) ASSERT_TRUE(movil->Anyade(true, Registro(10.0 * s, 0, s)));
    // The delay that shows second s of the flight now.
    TTempsUTC ahora;
    ahora.Ahora();
    // Seconds from the first point until now. A delay of this value less 29 shows second 29, which
    // at 10 m/s is 290 m north.
    const double inicio = ahora.A_Segundos_1970() - track.Punto(0).Hora.A_Segundos_1970();
    struct Caso {
        double retardo;
        double norte;
    };
    // The delay of 0.4 s points to a moment after the last record, so the newest position, 59 x 10
    // = 590 m, is shown. The one ending in 48.5 falls between two points and needs a place between
    // them, 485 m.
    for (const Caso& c : {Caso{0.4, 590}, Caso{inicio - 29, 290}, Caso{inicio - 48.5, 485}}) {
        Config_Base().Animacion_Retardada.Pon(TDifTemps(c.retardo));
        TPuntoCoord p;
        ASSERT_TRUE(movil->Retorna_Posicion(p));
        EXPECT_LT(p.Distancia(Registro(c.norte, 0, 0).Coord, 1), 15) << c.retardo;
        const double rumbo = movil->Rumbo_Actual();
        // A course just west of north is close to 2 pi, not to 0, so the smaller of the two
        // distances to north is compared.
        EXPECT_LT(std::min(rumbo, 2 * std::numbers::pi - rumbo), 0.05) << c.retardo;
        TValCampo v;
        ASSERT_TRUE(movil->Retorna_Val_Campo_Global(21, v, true, false));
        EXPECT_NEAR(v.valor, 10, 0.5) << c.retardo;
    }
    // The delay is global and not set by SetUp, so it is put back for the tests that follow.
    Config_Base().Animacion_Retardada.Pon(TDifTemps(0.0));
}

TEST_F(Movil, FileNamesOfOwnGpsAndFleetMobiles)
{
    Config_Base().Default_Track_Format = 1;
    Config_Base().Default_IGC_Name = "Pilot";
    TTempsLocal hoy;
    hoy.Ahora();
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d", hoy.Anyo, hoy.Mes, hoy.Dia);
    const std::string propio = movil->Nombre_Track().Nombre().c_str();
    EXPECT_EQ(propio, std::string(fecha) + "-ZVO-Pilot-01.TRK");
    // An empty file is enough: the number goes up from 01 to 02 because the name is taken.
    std::FILE* f = std::fopen((carpeta / propio).c_str(), "w");
    std::fclose(f);
    EXPECT_EQ(std::string(movil->Nombre_Track().Nombre().c_str()), std::string(fecha) + "-ZVO-Pilot-02.TRK");

    // Dots, slashes, backslashes and control characters drop out of the identifier, so the name
    // cannot lead out of the folder. When nothing is left, as with the two dots, an underscore
    // takes its place.
    const std::pair<const char*, std::string> flota[] = {
        {"Bus12", "TrackMovingMap- Bus12-"},
        {"../../etc/x", "TrackMovingMap- etcx-"},
        {"a\\b\x01/c", "TrackMovingMap- abc-"},
        {"..", "TrackMovingMap- _-"},
    };
    for (const auto& [id, inicio] : flota) {
        TDatosMovilMovingMap m(nullptr, nullptr, id);
        const TStringNomFitx n = m.Nombre_Track();
        EXPECT_EQ(std::string(n.Nombre().c_str()), inicio + fecha + ".trk") << id;
        EXPECT_EQ(std::string(n.Directorio().c_str()), std::string(TStringNomFitx(carpeta.c_str()).c_str())) << id;
    }
}

// A right click on a moving object offers its properties (282, the default entry);
// a fleet mobile, which has a name, also its position as the mark (286).
TEST(MovilMenu, TheOwnGpsOffersItsPropertiesAndAFleetMobileItsPositionToo)
{
    const std::pair<const char*, std::vector<int>> casos[] = {{"", {282}}, {"Bus12", {282, 286}}};
    for (const auto& [nombre, esperados] : casos) {
        TDatosMovilMovingMap m(nullptr, nullptr, nombre);
        TVectorComandas menu;
        EXPECT_TRUE(m.Anyade_Comandas_Menu(menu, -1)) << nombre;
        std::vector<int> ids;
        // Elements are numbered from Primero(), which need not be 0.
        for (int i = 0; i < menu.Num(); i++) ids.push_back(menu.Elem(menu.Primero() + i).Comanda);
        EXPECT_EQ(ids, esperados) << nombre;
        ASSERT_GT(menu.Num(), 0);
        EXPECT_TRUE(menu.Elem(menu.Primero()).Por_Defecto) << nombre;
    }
}

// The arguments are in radians and the result in degrees, from 0 to 180 whichever course comes
// first. Whole turns do not count: 720 and 0 differ by 0.
TEST(Rumbos, DifferenceAcrossNorth)
{
    const struct {
        double a, b, grados;
    } casos[] = {{359, 1, 2}, {1, 359, 2}, {10, 350, 20}, {0, 180, 180}, {90, 97.5, 7.5}, {720, 0, 0}};
    for (const auto& c : casos) EXPECT_NEAR(Diferencia_Rumbos_Grados(c.a * Grado, c.b * Grado), c.grados, 1e-9) << c.a << " " << c.b;
}

TEST_F(Movil, FailedSaveWarnsOnceAndRecordingGoesOn)
{
    std::vector<std::string> avisos;
    // The notice handler belongs to the class, not to one mobile, and this one refers to a local
    // list; it must be taken out again before the test ends.
    TDatosMovilMovingMap::Pon_Aviso([&](const DString& t) { avisos.push_back(t.c_str()); });
    track.fichero = (carpeta / "no_such_folder" / "vivo.trk").c_str();
    for (int s = 0; s < 4; s++) ASSERT_TRUE(movil->Anyade(true, Registro(s * 10.0, 0, s)));
    DString error;
    EXPECT_FALSE(movil->Guarda_Track(error));
    // The explicit save fails as well as those during recording, yet only one notice is given.
    EXPECT_EQ(avisos.size(), 1u);
    // Seconds 0 and 2 by the interval and 3 as the newest: the failed saves lost no points.
    EXPECT_EQ(track.Num(), 3);
    TDatosMovilMovingMap::Pon_Aviso(nullptr);
}

} // namespace

namespace {

// A fleet logbook that hands out an empty flight per mobile and day and counts the
// loads and stores.
class TLibroFlotaPrueba : public TInterfazLibroVuelos {
public:
    bool Abierto() override { return true; }
    TVolGPS* Busca_Vuelo(TElementoGPS*) override { return nullptr; }
    bool Carga_Track(const char*, TVolGPS&) override { return false; }
    bool Contiene(TElementoGPS*) override { return false; }
    bool Calcula_Extension(TRectCoord&) override { return false; }
    void Pinta(IDC_ZarvoGPS&) override {}
    bool Hay_Libro_Flota() override { return true; }
    bool Abre_Track_Flota(const char* movil, const TTemps& dia, TVolGPS& track, DString&) override
    {
        // Noted before the file name is built, so the first flight handed out ends in 1. The day
        // is written as one number, for example 20200101 for 1 January 2020.
        dias.push_back(std::string(movil) + " " + std::to_string(dia.Anyo * 10000 + dia.Mes * 100 + dia.Dia));
        track.fichero = ("FBK:/libro/LogbookFleet.db|" + std::to_string(dias.size())).c_str();
        return true;
    }
    bool Guarda_Track_Flota(TVolGPS& track, DString&) override
    {
        guardados.push_back(track.fichero.c_str());
        return true;
    }
    std::vector<std::string> dias, guardados;
};

TEST_F(Movil, AFleetMobileSwitchesToTheFlightOfANewDay)
{
    // Static, so that the factory function below can return its address without capturing
    // anything.
    static TLibroFlotaPrueba libro;
    TFabricaLibroVuelos fabrica;
    fabrica.Libro_Vuelos = [] { return static_cast<TInterfazLibroVuelos*>(&libro); };
    Instala_Fabrica_Libro_Vuelos(fabrica);
    TDatosMovilMovingMap bus(nullptr, nullptr, "Bus12");
    TVolGPS vuelo(nullptr);
    vuelo.fichero = "FBK:/libro/LogbookFleet.db|7";
    bus.Inicializa(0, &vuelo);
    // A day long past makes the very next record belong to another day, and the modified mark
    // gives the old flight something to store.
    bus.Dia_Track = TTempsLocal(2020, 1, 1, 12, 0, 0);
    vuelo.Marca_Modificado();
    const TDatosGPSActual r = Registro(0, 0, 0);
    TTempsLocal dia;
    // Records carry UTC, but flights are divided by the local day of the computer, so the expected
    // day is converted in the same way.
    TTemps::Resta_Zona_Horaria(r.Hora, dia, Zona_Horaria_PC);
    ASSERT_TRUE(bus.Anyade(true, r));
    ASSERT_TRUE(bus.Anyade(true, Registro(10, 0, 1)));
    // The old day's flight stored once, the new day's loaded once, its row saved later.
    ASSERT_FALSE(libro.guardados.empty());
    EXPECT_EQ(libro.guardados.front(), "FBK:/libro/LogbookFleet.db|7");
    // One entry after two records: the second, on the same day, opens nothing more.
    EXPECT_EQ(libro.dias, std::vector<std::string>{"Bus12 " + std::to_string(dia.Anyo * 10000 + dia.Mes * 100 + dia.Dia)});
    EXPECT_STREQ(vuelo.fichero.c_str(), "FBK:/libro/LogbookFleet.db|1");
    EXPECT_TRUE(TTemps::Mismo_Dia(bus.Dia_Track, dia));
    DString error;
    EXPECT_TRUE(bus.Guarda_Track(error));
    EXPECT_EQ(libro.guardados.back(), "FBK:/libro/LogbookFleet.db|1");
    // The flight is declared after the mobile and so destroyed before it; the mobile must let go
    // of the pointer first.
    bus.Pon_Track_Grabado(nullptr);
    Instala_Fabrica_Libro_Vuelos(TFabricaLibroVuelos{});
}

} // namespace

namespace {

// Each reset shows 0 at once, touches no other value, and the next position counts
// from 0; the odometer's setting goes to 0 with it.
TEST(MovilReinicios, ResetShowsZeroAndTheNextPositionCountsFromIt)
{
    struct TCaso {
        unsigned reinicio;
        int campo;
        double tras_un_paso; // the value after one more second north at 5 m/s, down to 990 m
    };
    const TCaso casos[] = {
        {TDatosMovilMovingMap::Reinicio_Distancia, 65, 5},
        {TDatosMovilMovingMap::Reinicio_Odometro, 64, 5},
        {TDatosMovilMovingMap::Reinicio_Altitud_Maxima, 71, 990},
        {TDatosMovilMovingMap::Reinicio_Velocidad_Maxima, 72, 5},
    };
    const int campos[] = {64, 65, 71, 72};
    // North at 10 m/s climbing 1 m/s for 5 s, then the slower, lower second.
    auto posicion = [](int s) {
        TDatosGPSActual d = Registro(s < 5 ? 10.0 * s : 45, 0, s);
        d.Altitud_GPS = s < 5 ? 1000 + s : 990;
        d.Hay_Altitud_GPS = true;
        return d;
    };
    auto valor = [](TDatosMovilMovingMap& m, int id) {
        TValCampo v;
        EXPECT_TRUE(m.Retorna_Val_Campo_Global(id, v, true, false));
        return v.valor;
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The setting must be in place before the shared total is read from it, and that before
        // the mobile is made.
        ConfigGPS->Total_Odometer = 5000.0;
        TDatosMovilMovingMap::Lee_Odometro_Total();
        TDatosMovilMovingMap m(nullptr, nullptr, "");
        m.Inicializa(0, nullptr);
        for (int s = 0; s < 5; s++) ASSERT_TRUE(m.Anyade(true, posicion(s)));
        std::map<int, double> antes;
        for (int id : campos) antes[id] = valor(m, id);
        // Makes sure the old value lies clearly above the expected one; otherwise a reset that did
        // nothing could pass.
        ASSERT_GT(antes[c.campo], c.tras_un_paso + 1);
        m.Pide_Reinicio(c.reinicio);
        // No position arrives between the request and this check, so the other fields must be
        // exactly as they were.
        for (int id : campos) EXPECT_EQ(valor(m, id), id == c.campo ? 0 : antes[id]) << id;
        EXPECT_EQ(ConfigGPS->Total_Odometer.Valor(), c.campo == 64 ? 0 : 5000);
        ASSERT_TRUE(m.Anyade(true, posicion(5)));
        EXPECT_NEAR(valor(m, c.campo), c.tras_un_paso, 0.5);
        if (c.campo != 64) {
            // Resetting another value leaves the odometer running on from its 5000.
            EXPECT_GT(valor(m, 64), 5000);
        }
    }
}

} // namespace

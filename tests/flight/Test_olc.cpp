// The contest claim: pilot data from the track, scoring under the three rules,
// the automatic choice of the route kind and the description; a declared task
// against a stored claim; the one claim of a flight in the track's fields.

#include "Vuelos_prueba.h"

#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Ruta.h"
#include "flight/Olc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace flight_prueba;

namespace {

constexpr double Radio = 6371000.0;

// A point `metros` north of p along its meridian (exact on the sphere).
TPuntoCoord Al_Norte(const TPuntoCoord& p, double metros)
{
    return TPuntoCoord(p.longitud, float(p.latitud + metros / Radio * 180 / M_PI));
}

double Perimetro(const TPuntoCoord* v)
{
    return v[0].Distancia(v[1], 1) + v[1].Distancia(v[2], 1) + v[2].Distancia(v[0], 1);
}

// A flat triangle of perimeter d (within centimetres) started and finished with the
// given closing at its first turnpoint.
void Triangulo(TRuta& ruta, double d, double cierre)
{
    double escala = 0.3;
    TPuntoCoord v[3];
    for (int paso = 0; paso < 4; paso++) {
        v[0] = TPuntoCoord(7.0f, 46.0f);
        v[1] = TPuntoCoord(float(7.0 + escala), 46.0f);
        v[2] = TPuntoCoord(float(7.0 + escala * 0.1), float(46.0 + escala * 0.1));
        escala *= d / Perimetro(v);
    }
    ruta.Vacia();
    for (const TPuntoCoord& p : {v[0], v[0], v[1], v[2], Al_Norte(v[0], cierre)}) ruta.Anyade_Punto(p, nullptr);
}

struct TClaim {
    std::unique_ptr<TVolGPS> track = Track_Aleatorio(30, 1);
    TRuta ruta{nullptr};
    TDatosOLC claim;
    TClaim()
    {
        claim.Track = track.get();
        claim.Ruta = &ruta;
    }
    void Puntua(int tipo, int regla)
    {
        claim.Tipo_Ruta = tipo;
        claim.Regla = regla;
        claim.Calcula_Puntuacion();
    }
};

} // namespace

TEST(Claim, NombreDelPilotoDiaDelVueloYDatosDelTrack)
{
    const struct {
        const char* piloto;
        const char* nombre;
        const char* apellido;
    } casos[] = {{"Ana_Maria Lopez", "Ana Maria", "Lopez"}, {"Solo", "Solo", ""}, {"  a   b ", "a", "b"}};
    for (const auto& c : casos) {
        TClaim t;
        t.track->Piloto = c.piloto;
        t.track->Tipo_Ala = "Wing 3";
        t.track->fichero = TStringNomFitx("/tmp/vuelo.trk");
        t.claim.Inicializa(t.track.get(), &t.ruta, nullptr);
        EXPECT_STREQ(t.claim.Nombre.c_str(), c.nombre);
        EXPECT_STREQ(t.claim.Apellido.c_str(), c.apellido);
        EXPECT_STREQ(t.claim.Tipo_Ala.c_str(), "Wing 3");
        EXPECT_STREQ(t.claim.Fichero_IGC.c_str(), "/tmp/vuelo.IGC");
        EXPECT_EQ(t.claim.Indice, 100);
        EXPECT_EQ(t.claim.Tipo_Ruta, Ruta_Olc_Libre_5);
    }
    // Day 0 of the date values, 30 December 1899, is day 109205 since 1601.
    for (const auto& [dia, esperado] : {std::pair{30, 109205}, std::pair{31, 109206}}) {
        const auto t = Track({{7, 46}, {7.1, 46}});
        for (int i = 0; i < 2; i++) t->Punto(i).Hora = TTempsUTC(1899, 12, dia, 12, 0, i);
        t->Hora_Inicio = TTempsUTC();
        TRuta r(nullptr);
        TDatosOLC c;
        c.Inicializa(t.get(), &r, nullptr);
        EXPECT_EQ(c.Dia_Vuelo, esperado);
    }
}

TEST(Claim, PuntosPorReglaYCierre)
{
    const struct {
        int regla;
        double cierre;
        double puntos;
        bool cerrado;
    } casos[] = {
        {Regla_Olc_Parapente, 15000, (100000 - 15000) * 1.75, true},
        {Regla_Olc_Parapente, 25000, 0, false},
        {Regla_Olc_Veleros, 15000, (100000 - 15000) * 1.75, true},
        {Regla_Cfd, 2000, 100000 * 1.2, true},
        {Regla_Cfd, 15000, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "rule " << c.regla << " closing " << c.cierre);
        TClaim t;
        Triangulo(t.ruta, 100000, c.cierre);
        t.Puntua(Ruta_Olc_Triangulo, c.regla);
        EXPECT_NEAR(t.claim.Puntos, c.puntos, 5);
        EXPECT_EQ(t.claim.No_Cerrado, !c.cerrado);
        EXPECT_NEAR(t.claim.Distancia_Recorrido, 100000, 1);
        EXPECT_NEAR(t.claim.Distancia_Cierre, c.cierre, 1);
        EXPECT_EQ(t.ruta.triangulo_concurso != 0, true);
        EXPECT_TRUE(t.claim.Texto_Nula.Es_Vacia());
    }
    // This flat triangle is no FAI triangle: the reason, no points.
    TClaim t;
    Triangulo(t.ruta, 100000, 1000);
    t.Puntua(Ruta_Olc_Triangulo_FAI, Regla_Olc_Parapente);
    EXPECT_EQ(t.claim.Puntos, 0);
    DString texto;
    EXPECT_FALSE(t.claim.Texto_Descripcion(texto));
    EXPECT_FALSE(texto.Es_Vacia());
}

TEST(Claim, DistanciaLibreEIdaYVuelta)
{
    for (const auto& [regla, puntos] : {std::pair{Regla_Olc_Parapente, 180000.0}, std::pair{Regla_Cfd, 120000.0}}) {
        TClaim t;
        const TPuntoCoord a(7.0f, 45.0f);
        t.ruta.Anyade_Punto(a, nullptr);
        t.ruta.Anyade_Punto(Al_Norte(a, 120000), nullptr);
        t.Puntua(Ruta_Olc_Libre_2, regla);
        EXPECT_NEAR(t.claim.Puntos, puntos, 2);
        EXPECT_EQ(t.claim.Distancia_Recorrido, -1);
    }
    TClaim t;
    const TPuntoCoord a(7.0f, 45.0f), b = Al_Norte(a, 30000);
    for (const TPuntoCoord& p : {a, a, b, a}) t.ruta.Anyade_Punto(p, nullptr);
    t.Puntua(Ruta_Olc_Ida_Vuelta, Regla_Olc_Parapente);
    EXPECT_NEAR(t.claim.Distancia_Recorrido, 60000, 2);
    ASSERT_EQ(t.claim.Tramos.size(), 2u);
    DString texto;
    ASSERT_TRUE(t.claim.Texto_Descripcion(texto));
    const std::string s = texto.c_str();
    EXPECT_NE(s.find("Dist. b1-b2"), std::string::npos) << s;
    EXPECT_NE(s.find("Dist. b2-b1"), std::string::npos) << s;
    EXPECT_NE(s.find("50.00%"), std::string::npos) << s;
}

TEST(Claim, EleccionAutomatica)
{
    TClaim t;
    t.track = Track_Aleatorio(120, 4);
    t.claim.Inicializa(t.track.get(), &t.ruta, nullptr);
    t.claim.Optimiza_Automatico(Regla_Olc_Veleros, nullptr);
    EXPECT_EQ(t.claim.Tipo_Ruta, Ruta_Olc_Libre_6);
    EXPECT_EQ(t.ruta.Num_Balizas(), 6);
    EXPECT_STREQ(t.ruta.Retorna_Baliza(0).nombre.c_str(), "Start");
    EXPECT_STREQ(t.ruta.Retorna_Baliza(2).nombre.c_str(), "TP2");
    EXPECT_STREQ(t.ruta.Retorna_Baliza(5).nombre.c_str(), "Finish");

    // Under rule 0 the best of the three kinds; kinds without a route score 0 and
    // equal points go to the lower kind: with no score at all, kind 0.
    t.claim.Optimiza_Automatico(Regla_Olc_Parapente, nullptr);
    double mejor = 0;
    for (int tipo = 0; tipo < 3; tipo++) {
        TClaim o;
        o.claim.Inicializa(t.track.get(), &o.ruta, nullptr);
        o.claim.Regla = Regla_Olc_Parapente;
        o.claim.Optimiza(tipo, nullptr);
        mejor = std::max(mejor, o.claim.Puntos);
    }
    EXPECT_DOUBLE_EQ(t.claim.Puntos, mejor);

    TClaim quieto;
    quieto.track = Track(std::vector<std::pair<double, double>>(20, {7.0, 46.0}));
    quieto.claim.Inicializa(quieto.track.get(), &quieto.ruta, nullptr);
    quieto.claim.Optimiza_Automatico(Regla_Olc_Parapente, nullptr);
    EXPECT_EQ(quieto.claim.Tipo_Ruta, Ruta_Olc_Triangulo);
    EXPECT_EQ(quieto.ruta.Num_Balizas(), 0);
    EXPECT_EQ(quieto.claim.Puntos, 0);
}

TEST(Claim, GuardadoEnElTrackYReapertura)
{
    TClaim t;
    t.claim.Inicializa(t.track.get(), &t.ruta, nullptr);
    t.claim.Optimiza(Ruta_Olc_Libre_3, nullptr);
    t.claim.Nombre = "Ana";
    t.claim.Apellido = "Lopez";
    t.claim.Guarda_En_Track(*t.track);
    ASSERT_TRUE(t.track->Ruta);
    EXPECT_EQ(t.track->Ruta->Num_Balizas(), 3);
    EXPECT_STREQ(t.track->Piloto.c_str(), "Ana Lopez");
    // A new claim of that track starts from the stored route and its score.
    TRuta otra(nullptr);
    TDatosOLC c;
    c.Tipo_Ruta = Ruta_Olc_Libre_3;
    c.Inicializa(t.track.get(), &otra, nullptr);
    EXPECT_EQ(otra.Num_Balizas(), 3);
    EXPECT_GT(c.Puntos, 0);
}

TEST(Claim, CodigoDeClase)
{
    const std::pair<const char*, int> casos[] = {
        {"Club", 2}, {"paraglider sport", 4}, {"Open", 7}, {"HG Rigid Wing", 2}, {"Nothing", 0}};
    for (const auto& [nombre, codigo] : casos) EXPECT_EQ(TDatosOLC::Codigo_Clase(nombre), codigo) << nombre;
}

// The flat triangle of a shared cup flight scores its published 26.37 points
// under the French cup's rule (kilometres times 1.2), to within 0.2 %.
TEST(Claim, TrianguloDeUnVueloDeLaCopa)
{
    const auto t = Vuelo_Compartido("flat-ffvl-26.37.igc");
    ASSERT_TRUE(t);
    TRuta ruta(nullptr);
    TDatosOLC c;
    c.Inicializa(t.get(), &ruta, nullptr);
    c.Regla = Regla_Cfd;
    c.Optimiza(Ruta_Olc_Triangulo, nullptr);
    ASSERT_EQ(ruta.Num_Balizas(), 5);
    EXPECT_FALSE(c.No_Cerrado);
    EXPECT_NEAR(c.Puntos / 1000, 26.37, 26.37 * 0.002);
    EXPECT_EQ(c.Hora_Inicio, t->Punto(c.Indices[0]).Hora);
    EXPECT_EQ(c.Hora_Fin, t->Punto(c.Indices[4]).Hora);
}

namespace {

// A real flight (tri.igc, a triangle in the French Alps with I-record extensions)
// whose header declares, in C records, a task in North Macedonia it never flew
// near; written into the test's folder and read back.
std::unique_ptr<TVolGPS> Vuelo_Con_Tarea()
{
    std::ifstream f(std::string(ZARVO_TESTDATA) + "/flights/tri.igc", std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t i = texto.find("\r\n", texto.find("\nI0")) + 2;
    texto.insert(i, "C150619080000150619000103Ohrid triangle\r\nC0000000N00000000ETAKEOFF\r\n"
                    "C4107000N02048000ESt Naum\r\nC4112500N02047500EOhrid\r\nC4100000N02100000EResen\r\n"
                    "C0000000N00000000ELANDING\r\n");
    const std::string ruta = std::string(std::getenv("ZARVOGPS_HOME")) + "/tri-tarea.igc";
    std::ofstream(ruta, std::ios::binary) << texto;
    auto t = std::make_unique<TVolGPS>(nullptr);
    DString error;
    if (!t->Abre(TStringNomFitx(ruta.c_str()), error, nullptr)) return nullptr;
    return t;
}

} // namespace

// The task a flight file declares is no claim of the flight: the default claim
// scores the flight as flown (the same as without the task), times and all, and
// names the task as the declared one; a claim stored from the flight's own points
// is taken back as the claim, scored as its kind.
TEST(Claim, LaTareaDeclaradaNoEsElClaim)
{
    const auto con_tarea = Vuelo_Con_Tarea();
    const auto sin_tarea = Vuelo_Compartido("tri.igc");
    ASSERT_TRUE(con_tarea && sin_tarea);
    ASSERT_TRUE(con_tarea->Ruta);
    EXPECT_EQ(con_tarea->Ruta->Num_Balizas(), 3);
    int indices[Max_Indices_Ruta];
    EXPECT_FALSE(Indices_Ruta_En_Track(*con_tarea, *con_tarea->Ruta, indices));

    TRuta r1(nullptr), r2(nullptr);
    TDatosOLC c1, c2;
    Claim_Del_Vuelo(*con_tarea, r1, c1, nullptr);
    Claim_Del_Vuelo(*sin_tarea, r2, c2, nullptr);
    EXPECT_EQ(c1.Tarea_Declarada, con_tarea->Ruta.get());
    EXPECT_EQ(c1.Tipo_Ruta, c2.Tipo_Ruta);
    EXPECT_DOUBLE_EQ(c1.Puntos, c2.Puntos);
    EXPECT_GT(c1.Puntos, 0);
    ASSERT_EQ(r1.Num_Balizas(), 5);
    DString texto;
    EXPECT_TRUE(c1.Texto_Descripcion(texto));
    EXPECT_EQ(std::string(texto.c_str()).find("00:00:00"), std::string::npos) << texto.c_str();
    EXPECT_NE(std::string(texto.c_str()).find("Declared task (not scored): Ohrid triangle, "), std::string::npos)
        << texto.c_str();
    EXPECT_NE(std::string(texto.c_str()).find(Texto_Puntos_Concurso(c1.Puntos).c_str()), std::string::npos);

    // Stored in the flight and read back from its file, the claim is the flight's.
    c1.Guarda_En_Track(*con_tarea);
    const std::string ruta = std::string(std::getenv("ZARVOGPS_HOME")) + "/tri-claim.igc";
    DString error;
    ASSERT_TRUE(con_tarea->Guarda_Como(TStringNomFitx(ruta.c_str()), error, nullptr)) << error.c_str();
    TVolGPS leido(nullptr);
    ASSERT_TRUE(leido.Abre(TStringNomFitx(ruta.c_str()), error, nullptr)) << error.c_str();
    TRuta r3(nullptr);
    TDatosOLC c3;
    c3.Inicializa(&leido, &r3, nullptr);
    EXPECT_TRUE(c3.Tiene_Claim_Guardado());
    EXPECT_EQ(c3.Tarea_Declarada, nullptr);
    EXPECT_EQ(c3.Tipo_Ruta, c1.Tipo_Ruta);
    EXPECT_NEAR(c3.Puntos, c1.Puntos, 1.0);
    for (int k = 0; k < 5; k++) EXPECT_EQ(c3.Indices[k], c1.Indices[k]) << k;
}

// The claim route is the search's, no file of the user's: unmodified, new (a save
// asks for its name), its waypoints dated by their track points; the automatic
// choice leaves the best kind's route and points as a search of that kind alone.
TEST(Claim, LaRutaDelClaimNoEsUnFicheroModificado)
{
    TClaim t;
    t.track = Track_Aleatorio(120, 7);
    t.claim.Inicializa(t.track.get(), &t.ruta, nullptr);
    t.claim.Optimiza_Automatico(Regla_Olc_Parapente, nullptr);
    ASSERT_GT(t.ruta.Num_Balizas(), 0);
    EXPECT_FALSE(t.ruta.Esta_Modificado());
    EXPECT_TRUE(t.ruta.Tiene_Flag(Flag_Nuevo));
    for (int k = 0; k < t.ruta.Num_Balizas(); k++)
        EXPECT_EQ(TTempsUTC(t.ruta.Retorna_Baliza(k).fecha), t.track->Punto(t.claim.Indices[k]).Hora) << k;
    TClaim solo;
    solo.claim.Inicializa(t.track.get(), &solo.ruta, nullptr);
    solo.claim.Regla = Regla_Olc_Parapente;
    solo.claim.Optimiza(t.claim.Tipo_Ruta, nullptr);
    EXPECT_DOUBLE_EQ(solo.claim.Puntos, t.claim.Puntos);
    ASSERT_EQ(solo.ruta.Num_Balizas(), t.ruta.Num_Balizas());
    for (int k = 0; k < t.ruta.Num_Balizas(); k++) EXPECT_EQ(solo.claim.Indices[k], t.claim.Indices[k]) << k;
}

// One claim per flight: the track's fields give the claim of the optimisation
// frame's first computation, points with their unit, kept until the track changes.
TEST(Claim, LosCamposDelTrackDanElClaimDelVuelo)
{
    Instala_Claim_Vuelos();
    const auto vuelo = Vuelo_Con_Tarea();
    ASSERT_TRUE(vuelo);
    TRuta ruta(nullptr);
    TDatosOLC claim;
    Claim_Del_Vuelo(*vuelo, ruta, claim, nullptr);
    TValCampo puntos, distancia;
    ASSERT_TRUE(vuelo->Retorna_Val_Campo_Global(148, puntos, false, true));
    ASSERT_TRUE(vuelo->Retorna_Val_Campo_Global(143, distancia, true, false));
    EXPECT_STREQ(puntos.texto.c_str(), Texto_Puntos_Concurso(claim.Puntos).c_str());
    EXPECT_NE(std::string(puntos.texto.c_str()).find(" points"), std::string::npos) << puntos.texto.c_str();
    EXPECT_DOUBLE_EQ(distancia.valor, claim.Distancia_Puntuada);
    // A changed flight is scored again.
    vuelo->Borra_Desde(vuelo->Num() / 2);
    vuelo->Recalcular = 1;
    vuelo->Recalculate();
    ASSERT_TRUE(vuelo->Retorna_Val_Campo_Global(148, puntos, true, false));
    TRuta corta(nullptr);
    TDatosOLC otro;
    Claim_Del_Vuelo(*vuelo, corta, otro, nullptr);
    EXPECT_DOUBLE_EQ(puntos.valor, otro.Puntos);
    EXPECT_NE(otro.Puntos, claim.Puntos);
}

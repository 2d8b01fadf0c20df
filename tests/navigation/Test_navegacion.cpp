#include "app/settings/Config.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_envio_posiciones.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "data/Ruta_on_road.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "maps/vector/Polilineas.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Instala_navegacion.h"
#include "navigation/Registro_prueba.h"
#include "platform/gdi/Gdi_contexto.h"
#include "routing/Red_mapa.h"
#include "tracks/Vol_gps.h"

#include "app/view/Documento_prueba.h"
#include "common/Charts_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A waypoint `norte` metres north of the records' fixed point.
TBaliza* Baliza_Norte(double norte, const char* nombre)
{
    auto* b = new TBaliza(nullptr);
    b->coord = Registro(norte, 0, 0).Coord;
    b->nombre = nombre;
    return b;
}

class Navegacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigGPS->GravarTrack_MovingMap = false;
        movil = std::make_unique<TDatosMovilMovingMap>(nullptr, nullptr, "");
        movil->Inicializa(0, nullptr);
        movil->Observador_Avisos = [this](const TBaliza& b, bool) { avisos.push_back(b.nombre.c_str()); };
    }
    void TearDown() override { movil->Reinicia_Navegacion(); }
    // Flies north at `v` m/s from `desde` metres for `n` seconds.
    void Vuela(double desde, double v, int n, int s0 = 0)
    {
        for (int i = 0; i < n; i++) movil->Anyade(true, Registro(desde + v * i, 0, s0 + i, 0));
    }
    std::string Texto(int id)
    {
        TValCampo v;
        movil->Retorna_Val_Campo_Global(id, v, true, false);
        return v.texto.c_str();
    }
    double Numero(int id)
    {
        TValCampo v;
        movil->Retorna_Val_Campo_Global(id, v, true, false);
        return v.valor;
    }

    std::unique_ptr<TDatosMovilMovingMap> movil;
    std::vector<std::string> avisos;
};

TEST_F(Navegacion, ApproachSpeedAndTimeTowardsASingleTarget)
{
    struct Caso {
        double desde, v, rumbo_deg;
    };
    // Towards the target 1 km north, then away from it.
    for (const Caso& c : {Caso{0, 10, 0}, Caso{0, -10, 0}}) {
        SCOPED_TRACE(c.v);
        std::unique_ptr<TBaliza> objetivo(Baliza_Norte(1000, "T"));
        movil = std::make_unique<TDatosMovilMovingMap>(nullptr, nullptr, "");
        movil->Inicializa(0, nullptr);
        movil->Pon_Objetivo(objetivo.get());
        Vuela(c.desde, c.v, 10);
        const auto n = movil->Navegacion_Copia();
        const double d = 1000 - 9 * c.v;
        EXPECT_NEAR(n.Distancia_Objetivo, d, 1.5);
        // Positions are held in single precision: half a metre off in a 10 m step.
        EXPECT_NEAR(n.Velocidad_Aproximacion, c.v, 0.5);
        EXPECT_NEAR(n.Tiempo_Objetivo, d / c.v, std::fabs(d / c.v) * 0.05);
        EXPECT_NEAR(std::cos(n.Rumbo_Objetivo - c.rumbo_deg * Grado), 1, 1e-4);
        EXPECT_NEAR(Numero(300), d, 1.5);
        movil->Reinicia_Navegacion();
    }
}

TEST_F(Navegacion, RouteAnnouncesEachArrivalOnceAndEnds)
{
    TRuta ruta(nullptr);
    ruta.Anyadir_Baliza(Baliza_Norte(0, "A"), -1, false);
    ruta.Anyadir_Baliza(Baliza_Norte(1000, "B"), -1, false);
    ruta.Anyadir_Baliza(Baliza_Norte(2000, "C"), -1, false);
    ASSERT_EQ(movil->Pon_Ruta(&ruta, 0), movil.get());
    Vuela(-50, 20, 150);
    EXPECT_EQ(avisos, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(movil->Tiene_Navegacion());
    EXPECT_EQ(movil->Ruta_Seguida(), nullptr);
}

// Guidance voices standing in for the road routing's: "V<code>" for the codes that
// speak, "dist" for any distance.
bool Voces_Prueba(int32_t codigo, Vector<DString>& voces)
{
    if (codigo != 201 && codigo != 302 && codigo != 402 && codigo != 600) return false;
    voces.Anyadir(DString(("V" + std::to_string(codigo) + ".wav").c_str()));
    return true;
}

bool Distancia_Prueba(double, Vector<DString>& voces)
{
    voces.Anyadir("dist.wav");
    return true;
}

// A road-route waypoint: its manoeuvre code and, when it speaks, the attached voice
// with the announcement distances 800, 300 and 40 m.
TBaliza* Maniobra_Norte(double norte, int32_t codigo)
{
    TBaliza* b = Baliza_Norte(norte, std::to_string(codigo).c_str());
    b->icono_garmin = codigo;
    Vector<DString> voz;
    if (Voces_Prueba(codigo, voz)) {
        b->Crea_Contenedor();
        b->contenedor->Anyadir_Fitx(voz[0].c_str(), 0, "");
        for (double d : {800.0, 300.0, 40.0}) b->contenedor->numeros.Anyadir(d);
    }
    return b;
}

TEST_F(Navegacion, RoadRouteSpeaksDistancesManoeuvresAndChainsANearTurn)
{
    Instala_Fabrica_Rutas_Carretera({nullptr, nullptr, &Voces_Prueba, &Distancia_Prueba});
    std::vector<std::string> colas;
    movil->Observador_Voces = [&colas](const std::vector<DString>& cola) {
        std::string t;
        for (const DString& f : cola) t += (t.empty() ? "" : " ") + std::string(f.c_str());
        colas.push_back(t);
    };
    // A right turn with a left turn 200 m after it, then the arrival 1.3 km further.
    TRuta ruta(nullptr);
    for (auto [norte, codigo] : {std::pair{0.0, 401}, {1000.0, 201}, {1200.0, 302}, {2500.0, 402}})
        ruta.Anyadir_Baliza(Maniobra_Norte(norte, codigo), -1, false);
    ruta.ruta_carretera = std::make_unique<TRutaOnRoad>();
    movil->Pon_Ruta(&ruta, 0);
    Vuela(-50, 20, 140);
    Instala_Fabrica_Rutas_Carretera({});
    // Five seconds ahead at 20 m/s: each of 800, 300 and 40 m once; the distance only
    // above 55 m; the turn within 250 m chained with "then"; no arrival voice but the
    // last one.
    const std::string derecha = "V201.wav V600.wav V302.wav";
    EXPECT_EQ(colas, (std::vector<std::string>{"dist.wav " + derecha, "dist.wav " + derecha, derecha,
                                                "dist.wav V302.wav", "V302.wav", "dist.wav V402.wav",
                                                "dist.wav V402.wav", "V402.wav", "V402.wav"}));
    EXPECT_EQ(avisos, (std::vector<std::string>{"201", "201", "201", "302", "302", "402", "402", "402", "402"}));
}

TEST_F(Navegacion, ThenIsTakenBackWhenTheNearWaypointSaysNothing)
{
    Instala_Fabrica_Rutas_Carretera({nullptr, nullptr, &Voces_Prueba, &Distancia_Prueba});
    std::vector<size_t> largos;
    movil->Observador_Voces = [&largos](const std::vector<DString>& cola) { largos.push_back(cola.size()); };
    // The waypoint 100 m after the turn has a code without voices and no sound.
    TRuta ruta(nullptr);
    for (auto [norte, codigo] : {std::pair{0.0, 401}, {500.0, 201}, {600.0, 0}, {2000.0, 0}})
        ruta.Anyadir_Baliza(Maniobra_Norte(norte, codigo), -1, false);
    ruta.ruta_carretera = std::make_unique<TRutaOnRoad>();
    movil->Pon_Ruta(&ruta, 0);
    Vuela(-50, 20, 40);
    Instala_Fabrica_Rutas_Carretera({});
    // 800 and 300 m with the distance, 40 m without: the turn alone each time.
    EXPECT_EQ(largos, (std::vector<size_t>{2, 2, 1}));
}

TEST_F(Navegacion, LegStepsStayAtTheRouteStart)
{
    TRuta ruta(nullptr);
    for (int i = 0; i < 4; i++) ruta.Anyadir_Baliza(Baliza_Norte(1000.0 * i, "W"), -1, false);
    movil->Pon_Ruta(&ruta, 1);
    EXPECT_DOUBLE_EQ(movil->Navegacion_Copia().Indice_Tramo, 0);
    EXPECT_TRUE(movil->Puede_Retroceder());
    movil->Avanza_Tramo(-5);
    EXPECT_DOUBLE_EQ(movil->Navegacion_Copia().Indice_Tramo, -1);
    EXPECT_FALSE(movil->Puede_Retroceder());
    EXPECT_TRUE(movil->Puede_Avanzar());
    movil->Avanza_Tramo(3);
    EXPECT_FALSE(movil->Puede_Avanzar());
    // A target outside the route drops the route.
    std::unique_ptr<TBaliza> fuera(Baliza_Norte(5000, "X"));
    movil->Pon_Objetivo(fuera.get());
    EXPECT_EQ(movil->Ruta_Seguida(), nullptr);
    EXPECT_TRUE(movil->Tiene_Navegacion());
}

TEST_F(Navegacion, HomeIsTheCurrentPosition)
{
    Vuela(0, 10, 3);
    movil->Pon_Home_Objetivo();
    Vuela(30, 10, 3, 3);
    EXPECT_EQ(Texto(308), "Home");
    EXPECT_NEAR(movil->Navegacion_Copia().Distancia_Objetivo, 30, 1.5);
}

TEST_F(Navegacion, FieldValuesAtTheirEdges)
{
    Vuela(0, 10, 3);
    // A record without speed: no negative speed shows.
    TDatosGPSActual sin_velocidad = Registro(30, 0, 3);
    sin_velocidad.Velocidad = -1;
    movil->Anyade(true, sin_velocidad);
    EXPECT_GE(Numero(21), 0);
    // Without a target: the relative bearing is outside any angle, distances do not exist.
    EXPECT_DOUBLE_EQ(Numero(313), -100);
    EXPECT_EQ(Texto(300), "--");
    EXPECT_EQ(Texto(302), "--");
    EXPECT_EQ(Texto(308), "");
    // A route of length 0: no percentage.
    TRuta ruta(nullptr);
    ruta.Anyadir_Baliza(Baliza_Norte(0, "A"), -1, false);
    ruta.Anyadir_Baliza(Baliza_Norte(0, "B"), -1, false);
    movil->Pon_Ruta(&ruta, 1);
    EXPECT_EQ(Texto(311), "--");
    movil->Reinicia_Navegacion();
    // Polar speed exactly 1 above the air speed: the number without a word.
    movil->Velocidad_Polar = 11;
    movil->Velocidad_Aire_Punto = 10;
    const std::string t88 = Texto(88);
    EXPECT_EQ(t88.find(' '), std::string::npos) << t88;
    movil->Velocidad_Polar = 12;
    EXPECT_NE(Texto(88).find(' '), std::string::npos);
    movil->Velocidad_Aire_Punto = -1;
    EXPECT_EQ(Texto(88), "--");
    // A stopped object answers nothing.
    movil->Para();
    TValCampo v;
    EXPECT_FALSE(movil->Retorna_Val_Campo_Global(21, v, true, false));
}

TEST_F(Navegacion, AgeOfTheLastPointInDays)
{
    TDatosGPSActual r = Registro(0, 0, 3600 - 49 * 3600.0);
    movil->Anyade(true, r);
    const std::string t = Texto(607);
    EXPECT_EQ(t.rfind("2 ", 0), 0u) << t;
}

TEST_F(Navegacion, PropertiesTextAndReceivedProperties)
{
    EXPECT_EQ([&] { DString t; movil->Texto_Propiedades(t); return std::string(t.c_str()); }(), "A*");
    TDatosMovilMovingMap bus(nullptr, nullptr, "Bus12");
    TVolGPS track(nullptr);
    bus.Inicializa(0, nullptr);
    bus.Pon_Valor_Campo(904, "Line 4", 0);
    DString t;
    bus.Texto_Propiedades(t);
    EXPECT_STREQ(t.c_str(), "ABus12*X904=Line 4*");
    // An edited label names the live track too.
    bus.Pon_Track_Grabado(&track);
    bus.Pon_Valor_Campo(904, "Line 5", 0);
    EXPECT_STREQ(track.Nombre_Corto.c_str(), "Line 5");
    bus.Pon_Track_Grabado(nullptr);

    struct Caso {
        const char* recibido;
        const char* foto; // Fichero_Foto afterwards
        const char* icono;
    };
    const Caso casos[] = {
        {"KEY4567903=plane.bmp", "", "plane.bmp"},
        {"KEY4567903=../../etc/x.bmp", "", "plane.bmp"},
        {"KEY456787=/etc/passwd", "", "plane.bmp"},
        {"KEY456787=sub/p.jpg", "", "plane.bmp"},
        {"KEY4567", "", "plane.bmp"},
        {"KEY4567905=hello", "", "plane.bmp"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recibido);
        bus.Aplica_Propiedad(c.recibido);
        EXPECT_STREQ(bus.Fichero_Foto.c_str(), c.foto);
        EXPECT_STREQ(bus.Nombre_Icono.c_str(), c.icono);
    }
    EXPECT_STREQ(bus.Texto_905.c_str(), "hello");
    // A picture of the photo folder travels by its bare name.
    bus.Aplica_Propiedad("KEY456787=p.jpg");
    EXPECT_NE(std::string(bus.Fichero_Foto.c_str()).find("p.jpg"), std::string::npos);
    t = "";
    bus.Texto_Propiedades(t);
    EXPECT_NE(std::string(t.c_str()).find("X87=p.jpg*"), std::string::npos) << t.c_str();
    EXPECT_EQ(std::string(t.c_str()).find("/"), std::string::npos) << t.c_str();
}

// The viewer's go-to request, the automation's NMEA input and the Home commands
// act on the fleet's followed mobile.
TEST(NavegacionVisor, GoToRequestHomeCommandsAndTheHistory)
{
    Instala_Navegacion();
    ConfigGPS->GravarTrack_MovingMap = false;
    TVisorSinVentana visor;
    auto* flota = dynamic_cast<TControlFlota*>(visor.Flota.get());
    ASSERT_TRUE(flota);
    for (const char* hora : {"120000.00", "120001.00"})
        flota->Recibe_NMEA(Sentencia(std::string("GPRMC,") + hora + ",A,4200.0000,N,00130.0000,E,10.0,0.0,300624,,").c_str());
    auto movil = flota->Busca_Movil_Nombre("");
    ASSERT_TRUE(movil && movil->Posicion().Es_Valido());
    auto objetivo = [&] {
        TValCampo v;
        movil->Retorna_Val_Campo_Global(308, v, true, false);
        return std::string(v.texto.c_str());
    };
    Orden_Navegacion(visor, 17, DString("2.5,41.3,0,0,Sea"));
    EXPECT_EQ(objetivo(), "Sea");
    EXPECT_NEAR(movil->Objetivo_Actual()->coord.longitud, 2.5, 1e-5);
    EXPECT_NEAR(movil->Objetivo_Actual()->coord.latitud, 41.3, 1e-5);
    // Four fields are no request.
    EXPECT_TRUE(Orden_Navegacion(visor, 17, DString("3.5,40.3,0,Other")));
    EXPECT_EQ(objetivo(), "Sea");
    // The target leaves the history: the mobile forgets it.
    for (int i = 0; i < 10; i++) flota->Anyade_Historico(TPuntoCoord(10.0f + float(i), 50.0f), "far");
    EXPECT_FALSE(movil->Tiene_Navegacion());
    EXPECT_EQ(objetivo(), "");
    // 263 marks Home here and heads for it; 277 makes that destination the Home file's.
    EXPECT_TRUE(visor.Ejecuta_Comanda(263, 0, nullptr));
    EXPECT_EQ(objetivo(), "Home");
    EXPECT_TRUE(visor.Ejecuta_Comanda(277, 0, nullptr));
    ASSERT_TRUE(flota->Home_Wpt());
    EXPECT_LT(flota->Home_Wpt()->coord.Distancia(movil->Posicion(), 1), 1);
    movil->Reinicia_Navegacion();
}

// Terrain that is flat at sea level up to a ridge `ridge` metres north of the
// records' fixed point, and `alto` metres high from there on; the model ends 10 km
// north.
class TCresta : public TRelievesPrueba {
public:
    TCresta(double cresta, double alto) : cresta_(cresta), alto_(alto) {}
    int Num() override { return 1; }
    TInterfazRelieve* Relieve(int) override { return nullptr; }
    double Altura(const TPuntoCoord& c, double) override { return Norte(c) >= cresta_ ? alto_ : 0; }
    int Indice_En(const TPuntoCoord& c) override { return Norte(c) <= 10000 ? 0 : -1; }

private:
    static double Norte(const TPuntoCoord& c) { return (c.latitud - Registro(0, 0, 0).Coord.latitud) * 111195.0; }
    double cresta_, alto_;
};

// A mobile of a document whose terrain is the ridge, flying north at 10 m/s at
// an altitude with the glide ratio its records give.
struct TVueloCresta {
    TVueloCresta(double cresta, double alto)
    {
        auto relieves = std::make_unique<TCresta>(cresta, alto);
        if (documento.Cjto_Charts) documento.Cjto_Charts->Pon_Relieves(relieves.get());
        documento.Relieves = std::move(relieves);
    }
    void Vuela(double altitud, double fineza, int desde = 0, int n = 5)
    {
        for (int i = desde; i < desde + n; i++) {
            TDatosGPSActual d = Registro(10.0 * i, 0, i);
            d.Altitud_GPS = altitud;
            d.Hay_Altitud_GPS = true;
            d.Extra_7 = fineza;
            d.Hay_Extra_7 = true;
            movil.Anyade(true, d);
        }
    }
    TDocumentoPrueba documento;
    TDatosMovilMovingMap movil{&documento, nullptr, ""};
};

TEST(PrevisionTerreno, GlidePathAgainstTheRidgeAhead)
{
    ConfigGPS->GravarTrack_MovingMap = false;
    struct Caso {
        double altitud, fineza;
        double aviso, colision, alcance; // metres ahead, -1 none
    };
    // Ridge of 1000 m at 3 km. From 1500 m at 10: 200 m above the ridge's foot
    // (warning), below it from 5 km. A glide ratio of 0 is taken as 100: clear to the
    // end of the model (10 km). From 900 m it hits the ridge's foot.
    // Profile points lie every 240 m from the last position: the ridge's foot is the
    // 13th (3120 m ahead).
    const Caso casos[] = {{1500, 10, 3120, 5040, 5040}, {1500, 0, 9840, -1, 9840}, {900, 10, 3120, 3120, 3120}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.altitud + c.fineza);
        TVueloCresta v(3000, 1000);
        v.movil.Inicializa(0, nullptr);
        v.Vuela(c.altitud, c.fineza);
        double fineza = 0, aviso = 0, alcance = 0;
        // Nothing until the forecast is asked for and a line was made.
        v.movil.Comprueba_Prevision();
        EXPECT_FALSE(v.movil.Consulta_Prevision(fineza, aviso, alcance));
        v.movil.Comprueba_Prevision();
        ASSERT_EQ(v.movil.Prevision.Perfil.size(), 42u); // 0 to 9840 m every 240 m
        ASSERT_TRUE(v.movil.Consulta_Prevision(fineza, aviso, alcance));
        EXPECT_DOUBLE_EQ(fineza, c.fineza > 0 ? c.fineza : 100);
        EXPECT_NEAR(aviso, c.aviso, 1);
        EXPECT_NEAR(alcance, c.alcance, 1);
        TValCampo campo;
        v.movil.Retorna_Val_Campo_Global(63, campo, true, false);
        TPuntoCoord punto;
        double distancia = 0;
        if (c.colision < 0) {
            EXPECT_EQ(std::string(campo.texto.c_str()), "--");
            EXPECT_FALSE(v.movil.Colision_Prevista(punto, distancia));
        } else {
            ASSERT_TRUE(v.movil.Colision_Prevista(punto, distancia));
            EXPECT_NEAR(distancia, c.colision, 1);
            EXPECT_NEAR(campo.valor, distancia, 1e-9);
            // The collision point is on the ridge, ahead along the course.
            // Placed on the ellipsoid, measured on the sphere: 0.2 % apart.
            EXPECT_NEAR(punto.Distancia(Registro(40, 0, 0).Coord, 1), distancia, distancia * 0.002 + 1);
            EXPECT_GE((punto.latitud - Registro(0, 0, 0).Coord.latitud) * 111195.0, 3000 - 1);
        }
    }
}

TEST(PrevisionTerreno, NewLineOnlyAfterThreeSecondsAndATwentyDegreeTurn)
{
    ConfigGPS->GravarTrack_MovingMap = false;
    TVueloCresta v(3000, 1000);
    v.movil.Inicializa(0, nullptr);
    v.Vuela(1500, 10);
    double f, a, r;
    v.movil.Consulta_Prevision(f, a, r);
    v.movil.Comprueba_Prevision();
    ASSERT_FALSE(v.movil.Prevision.Perfil.empty());
    const TTempsUTC primera = v.movil.Prevision.Hora_Prevision;
    auto atrasa = [&] { v.movil.Prevision.Hora_Prevision.Suma_Segundos(TDifTemps(-4)); };
    // Course unchanged: no new line even after 3 s.
    atrasa();
    const TTempsUTC atrasada = v.movil.Prevision.Hora_Prevision;
    v.movil.Comprueba_Prevision();
    EXPECT_EQ(v.movil.Prevision.Hora_Prevision, atrasada);
    v.movil.Prevision.Hora_Prevision = primera;
    // A course 30 degrees off within 3 s: none; after 3 s: the new one.
    v.movil.Prevision.Rumbo_Prevision = 30 * Grado;
    v.movil.Comprueba_Prevision();
    EXPECT_DOUBLE_EQ(v.movil.Prevision.Rumbo_Prevision, 30 * Grado);
    atrasa();
    v.movil.Comprueba_Prevision();
    EXPECT_NEAR(std::cos(v.movil.Prevision.Rumbo_Prevision), 1, 1e-6);
    // The evaluation waits for a new position, then 10 s.
    ASSERT_TRUE(v.movil.Consulta_Prevision(f, a, r));
    v.movil.Prevision.Distancia_Aviso = 1;
    v.movil.Evalua_Prevision();
    EXPECT_EQ(v.movil.Prevision.Distancia_Aviso, 1);
    v.Vuela(1500, 10, 5, 1);
    v.movil.Evalua_Prevision();
    EXPECT_EQ(v.movil.Prevision.Distancia_Aviso, 1);
    v.movil.Prevision.Hora_Evaluacion.Suma_Segundos(TDifTemps(-11));
    v.movil.Evalua_Prevision();
    EXPECT_GT(v.movil.Prevision.Distancia_Aviso, 1000);
}

// A sending worker that keeps what it is given.
class TEnvioEspia : public TServicioEnvioPosiciones, public TThreadEnvioPuntosMLP {
public:
    TThreadEnvioPuntosMLP* Hilo() override { return creado ? this : nullptr; }
    TThreadEnvioPuntosMLP* Crea_Hilo() override
    {
        creado = true;
        return this;
    }
    void Borra_Hilo() override { creado = false; }
    bool Listo() override { return listo; }
    void Envia_Posiciones(const std::vector<TPosicionEnvio>& p) override { lotes.push_back(p); }
    DString Texto_Estado() const override { return DString("Sending 3"); }
    bool Parado() const override { return false; }
    bool Fallido() const override { return false; }
    DString Texto_Error() const override { return DString(); }
    DString Texto_Detalle() const override { return DString(); }
    bool creado = false, listo = true;
    std::vector<std::vector<TPosicionEnvio>> lotes;
};

TEST_F(Navegacion, TrackingUploadSendsTheNewPositionAfterTheWaitingRecordedPoints)
{
    TEnvioEspia envio;
    Instala_Servicio_Envio_Posiciones(&envio);
    ConfigGPS->GPRS_Sending_PointsPerPacket = 4;
    ConfigGPS->GPRS_Sending_Enabled = false;
    TVolGPS track(nullptr, TVolGPS::TSinColor{});
    auto graba = [&](int s) {
        auto* p = new TPuntVol;
        Registro(10.0 * s, 0, s).A_Punto_Vol(*p);
        track.Anyadir_Punto(p, -1, false);
    };
    for (int s = 0; s < 10; s++) graba(s);
    movil->Track_Grabado = &track;
    auto segundos = [](int s) { return uint32_t(TTempsUTC(Registro(0, 0, s).Hora).A_Segundos_1970() - 946684800); };
    auto horas = [&](const std::vector<TPosicionEnvio>& lote) {
        std::vector<uint32_t> r;
        for (const TPosicionEnvio& p : lote) r.push_back(p.Hora);
        return r;
    };
    movil->Anyade(true, Registro(100, 0, 10));
    // Off: nothing, and the field says so.
    movil->Envia_Puntos_MLP();
    EXPECT_TRUE(envio.lotes.empty());
    EXPECT_EQ(Texto(81), "Off");
    ConfigGPS->GPRS_Sending_Enabled = true;
    // Ten recorded points wait: every second one of them, then the new position.
    movil->Envia_Puntos_MLP();
    ASSERT_EQ(envio.lotes.size(), 1u);
    EXPECT_EQ(horas(envio.lotes[0]), (std::vector<uint32_t>{segundos(1), segundos(3), segundos(5), segundos(7), segundos(10)}));
    EXPECT_NEAR(envio.lotes[0].back().Latitud, Registro(100, 0, 10).Coord.latitud, 1e-6);
    EXPECT_EQ(Texto(81), "Sending 3");
    // The same position goes once; a busy worker takes nothing and nothing is lost.
    movil->Envia_Puntos_MLP();
    EXPECT_EQ(envio.lotes.size(), 1u);
    graba(10);
    graba(11);
    movil->Anyade(true, Registro(120, 0, 12));
    envio.listo = false;
    movil->Envia_Puntos_MLP();
    EXPECT_EQ(envio.lotes.size(), 1u);
    envio.listo = true;
    movil->Envia_Puntos_MLP();
    ASSERT_EQ(envio.lotes.size(), 2u);
    EXPECT_EQ(horas(envio.lotes[1]), (std::vector<uint32_t>{segundos(11), segundos(12)}));
    movil->Track_Grabado = nullptr;
    ConfigGPS->GPRS_Sending_Enabled = false;
    Instala_Servicio_Envio_Posiciones(nullptr);
}

// 280 on a mobile selects it in the fleet and in the view.
TEST(NavegacionVisor, SelectingAMobileSelectsItInTheFleetAndTheView)
{
    Instala_Navegacion();
    ConfigGPS->GravarTrack_MovingMap = false;
    TVisorSinVentana visor;
    auto* flota = dynamic_cast<TControlFlota*>(visor.Flota.get());
    ASSERT_TRUE(flota);
    for (int s = 0; s < 2; s++)
        for (const auto& [id, este] : {std::pair{"a", 0.0}, std::pair{"b", 5000.0}}) {
            TDatosGPSActual d = Registro(10.0 * s, este, s);
            d.Id = id;
            flota->Anyade_Datos(0, d);
        }
    flota->Atiende();
    auto a = flota->Busca_Movil_Nombre("a"), b = flota->Busca_Movil_Nombre("b");
    ASSERT_TRUE(a && b);
    int ia = -1, ib = -1;
    for (int i = 0; i < flota->Num_Moviles(); i++) {
        if (flota->Movil(i) == a.get()) ia = i;
        if (flota->Movil(i) == b.get()) ib = i;
    }
    ASSERT_GE(ia, 0);
    ASSERT_GE(ib, 0);
    flota->Pon_Movil_Seguido(ia);
    visor.Ejecuta_Comanda_Elemento(280, b.get(), 0, nullptr);
    EXPECT_EQ(flota->Movil_Seguido(), ib);
    EXPECT_EQ(visor.Seleccionado, b.get());
}

// One RMC fix of the API's mobile at second s, `este` minutes of longitude east of
// 1°30' E at 42° N, at `nudos` knots on course `rumbo` degrees.
void Fija(TControlFlota& flota, int s, double este, double nudos, double rumbo)
{
    char cuerpo[128];
    std::snprintf(cuerpo, sizeof cuerpo, "GPRMC,12%02d%02d.00,A,4200.0000,N,%010.4f,E,%.1f,%.1f,300624,,", s / 60,
                  s % 60, 130.0 + este, nudos, rumbo);
    flota.Recibe_NMEA(Sentencia(cuerpo).c_str());
}

// A chart set with a road network: each search gives a route from the start through
// a point 3 km west of the way to the end, or fails with "No route".
class TRedPrueba : public TCjtoChartsPrueba {
public:
    bool Hay_Red_Carreteras() override { return Red; }
    // One address is known: any street of "Vic" is number 7 of Carrer Major.
    bool Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int, DString&) override
    {
        Consultas.push_back(consulta.city.c_str());
        if (consulta.city != DString("Vic")) return false;
        auto* r = new TGeoCode;
        r->position = TPuntoCoord(1.52f, 42.06f);
        r->city = "Vic";
        r->street = "Carrer Major";
        r->streetnum = 7;
        resultados.Inserta(r);
        return true;
    }
    bool Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta, TMonitorProc*,
                      DString& error, TCjtoPolilineasCoords*) override
    {
        {
            std::lock_guard<std::mutex> l(bloqueo);
            Busquedas.push_back({inicio, rumbo});
        }
        while (Retenida) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Falla) {
            error = Error;
            return false;
        }
        TPuntoCoord medio((inicio.longitud + fin.longitud) / 2 - 0.04f, (inicio.latitud + fin.latitud) / 2);
        for (const TPuntoCoord& c : {inicio, medio, fin}) {
            auto* b = new TBaliza(&ruta);
            b->coord = c;
            ruta.Anyadir_Baliza(b, -1, false);
        }
        return true;
    }
    struct TBusqueda {
        TPuntoCoord inicio;
        double rumbo;
    };
    // The searches made so far, a re-routing's on its own thread.
    size_t Num_Busquedas()
    {
        std::lock_guard<std::mutex> l(bloqueo);
        return Busquedas.size();
    }
    std::mutex bloqueo;
    // A search waits while it is held.
    std::atomic<bool> Retenida{false};
    std::vector<TBusqueda> Busquedas;
    std::vector<std::string> Consultas;
    bool Falla = false;
    const char* Error = "No route: here";
    bool Red = true;
};

// The viewer with the pickers answered by the test and the media panel recorded.
class TVisorNavegacion : public TVisorSinVentana {
public:
    bool Elige_Baliza(TBalizasBase& balizas, int& indice) override
    {
        Elegidas.push_back(balizas.Num_Balizas());
        indice = Indice_Elegido;
        return indice >= 0;
    }
    TElementoGPS* Elige_Ruta_o_Track() override { return Ruta_Elegida; }
    bool Edita_Propiedades(TElementoGPS* elemento, bool, int) override
    {
        Propiedades.push_back(elemento);
        return true;
    }
    void Muestra_Asociado(TElementoGPS*, const char* fichero, int) override { Mostrados.push_back(fichero); }
    bool Pon_Tiempo_Animacion(const TTempsUTC& tiempo, int indice) override
    {
        Replays.emplace_back(tiempo, indice);
        return TVisorSinVentana::Pon_Tiempo_Animacion(tiempo, indice);
    }

    int Indice_Elegido = -1;
    TElementoGPS* Ruta_Elegida = nullptr;
    std::vector<int> Elegidas;
    std::vector<std::string> Mostrados;
    std::vector<std::pair<TTempsUTC, int>> Replays;
    std::vector<TElementoGPS*> Propiedades;
};

class NavegacionComandas : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instala_Navegacion();
        ConfigGPS->GravarTrack_MovingMap = false;
        ConfigGPS->XX_OffRoadOnRoadMode = 0;
        flota = dynamic_cast<TControlFlota*>(visor.Flota.get());
        ASSERT_TRUE(flota);
        for (int s = 0; s < 2; s++) Fija(*flota, s, 0, 10, 90);
        movil = flota->Busca_Movil_Nombre("");
        ASSERT_TRUE(movil);
    }
    void TearDown() override
    {
        ConfigGPS->XX_OffRoadOnRoadMode = 0;
        if (movil) movil->Reinicia_Navegacion();
    }
    std::string Objetivo()
    {
        TBaliza* b = movil->Objetivo_Actual();
        return b ? b->nombre.c_str() : "";
    }
    TBaliza* Baliza(TBalizasBase& set, const char* nombre, float lon, float lat)
    {
        auto* b = new TBaliza(&set);
        b->coord = TPuntoCoord(lon, lat);
        b->nombre = nombre;
        set.Anyadir_Baliza(b, -1, false);
        return b;
    }
    TRuta* Ruta_Documento(const char* nombre)
    {
        auto* r = new TRuta(&visor.Rutas);
        r->fichero = nombre;
        Baliza(*r, "R1", 1.5f, 42.01f);
        Baliza(*r, "R2", 1.5f, 42.02f);
        visor.Rutas.Anyadir_Ruta(r, -1);
        return r;
    }
    int Rutas_Navegacion()
    {
        int n = 0;
        for (int i = visor.Rutas.Primero(); i < visor.Rutas.Num(); i++)
            n += visor.Rutas.Existe(i) && visor.Rutas.Ruta(i).fichero.Nombre() == DString("NavigationRoute.rte");
        return n;
    }

    // Until the background re-routing has made its n-th search of the test's network
    // and ended it.
    void Espera_Recalculo(TRedPrueba& red, size_t n)
    {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((red.Num_Busquedas() < n || (visor.Recalculo_Ruta && visor.Recalculo_Ruta->Ocupado())) &&
               std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The navigation's fleet is installed before the viewer makes its fleet; the road
    // routing gives the background re-routing.
    struct TInstala {
        TInstala()
        {
            Instala_Navegacion();
            Instala_Mapas_Raster();
            Instala_Mapas_Vectoriales();
            Instala_Redes_Routing();
        }
    } instala_;
    TVisorNavegacion visor;
    TControlFlota* flota = nullptr;
    TControlFlota::TMovilPtr movil;
};

TEST_F(NavegacionComandas, PickedAndElementWaypointsRoutesAndTracksBecomeTheNavigation)
{
    TBalizas& activas = *visor.Balizas_Activas();
    TBaliza* w1 = Baliza(activas, "W1", 1.6f, 42.1f);
    Baliza(activas, "W2", 1.7f, 42.2f);
    // 453 on a waypoint element.
    visor.Ejecuta_Comanda_Elemento(453, w1, 0, nullptr);
    EXPECT_EQ(Objetivo(), "W1");
    // 227: a cancelled picker changes nothing; the chosen waypoint of the active file.
    EXPECT_TRUE(visor.Ejecuta_Comanda(227, 0, nullptr));
    EXPECT_EQ(Objetivo(), "W1");
    visor.Indice_Elegido = 1;
    visor.Ejecuta_Comanda(227, 0, nullptr);
    EXPECT_EQ(Objetivo(), "W2");
    EXPECT_EQ(visor.Elegidas, (std::vector<int>{2, 2}));
    // 273 picks from the destination history, newest first.
    visor.Indice_Elegido = 1;
    visor.Ejecuta_Comanda(273, 0, nullptr);
    EXPECT_EQ(Objetivo(), "W1");
    // 853 on a route element, 228 with the chosen track; a cancelled choice keeps it.
    TRuta* ruta = Ruta_Documento("ruta.rte");
    visor.Ejecuta_Comanda_Elemento(853, ruta, 0, nullptr);
    EXPECT_EQ(movil->Ruta_Seguida(), ruta);
    EXPECT_FALSE(movil->Ruta_En_Carretera());
    EXPECT_EQ(Objetivo(), "R1");
    visor.Ejecuta_Comanda(228, 0, nullptr);
    EXPECT_EQ(movil->Ruta_Seguida(), ruta);
    visor.Ruta_Elegida = Ruta_Documento("otra.rte");
    visor.Ejecuta_Comanda(228, 0, nullptr);
    EXPECT_EQ(movil->Ruta_Seguida(), visor.Ruta_Elegida);
}

TEST_F(NavegacionComandas, OnRoadGoToFollowsARoadRouteElseAStraightOne)
{
    auto* red = new TRedPrueba;
    visor.Cjto_Charts.reset(red);
    TBalizas destinos(nullptr);
    TBaliza* cima = Baliza(destinos, "Peak", 1.5f, 42.05f);
    // Off road: straight to the waypoint, no search.
    Moving_Map_Goto_Waypoint(visor, *cima);
    EXPECT_TRUE(red->Busquedas.empty());
    EXPECT_EQ(Objetivo(), "Peak");
    // On road: the search starts at the mobile with its course; the mobile follows the
    // road route, which is the document's navigation route.
    ConfigGPS->XX_OffRoadOnRoadMode = 1;
    Moving_Map_Goto_Waypoint(visor, *cima);
    ASSERT_EQ(red->Busquedas.size(), 1u);
    EXPECT_NEAR(red->Busquedas[0].rumbo, 90 * Grado, 1e-6);
    EXPECT_LT(red->Busquedas[0].inicio.Distancia(movil->Posicion(), 1), 1);
    TTrackRutaBase* seguida = movil->Ruta_Seguida();
    ASSERT_TRUE(seguida);
    EXPECT_EQ(seguida->Num_Balizas(), 3);
    EXPECT_TRUE(movil->Ruta_En_Carretera());
    EXPECT_EQ(Rutas_Navegacion(), 1);
    ASSERT_TRUE(flota->Ultimo_Historico());
    EXPECT_STREQ(flota->Ultimo_Historico()->nombre.c_str(), "Peak");
    // A failed search: the old route goes, a straight route from the mobile is
    // followed; a standing mobile gives no course.
    for (int s = 2; s < 4; s++) Fija(*flota, s, 0, 0, 90);
    red->Falla = true;
    Moving_Map_Goto_Waypoint(visor, *cima);
    ASSERT_EQ(red->Busquedas.size(), 2u);
    EXPECT_EQ(red->Busquedas[1].rumbo, -1.0);
    seguida = movil->Ruta_Seguida();
    ASSERT_TRUE(seguida);
    EXPECT_EQ(seguida->Num_Balizas(), 2);
    EXPECT_EQ(Rutas_Navegacion(), 1);
    // A route's waypoint is never reached along roads.
    TRuta* ruta = Ruta_Documento("ruta.rte");
    Moving_Map_Goto_Waypoint(visor, ruta->Retorna_Baliza(1));
    EXPECT_EQ(red->Busquedas.size(), 2u);
    EXPECT_EQ(Objetivo(), "R2");
}

TEST_F(NavegacionComandas, OnRoadSwitchAndRoutingOptionsNavigateAgainTheWayUnderWay)
{
    const int algoritmo = ConfigGPS->Algorithm_Shortest_Route, parametros = ConfigGPS->Params_Shortest_Route;
    auto* red = new TRedPrueba;
    visor.Cjto_Charts.reset(red);
    TBalizas destinos(nullptr);
    Moving_Map_Goto_Waypoint(visor, *Baliza(destinos, "Peak", 1.5f, 42.05f));
    EXPECT_TRUE(red->Busquedas.empty());
    // 276 on: the destination is reached along roads; a routing option searches again.
    visor.Ejecuta_Comanda(276, 0, nullptr);
    EXPECT_EQ(ConfigGPS->XX_OffRoadOnRoadMode.Valor(), 1);
    EXPECT_EQ(red->Busquedas.size(), 1u);
    EXPECT_TRUE(movil->Ruta_En_Carretera());
    visor.Ejecuta_Comanda(2501, 0, nullptr);
    EXPECT_EQ(red->Busquedas.size(), 2u);
    EXPECT_EQ(Rutas_Navegacion(), 1);
    // 276 off: the road route goes and the mobile heads straight for the destination;
    // options then search nothing.
    visor.Ejecuta_Comanda(276, 0, nullptr);
    EXPECT_EQ(Rutas_Navegacion(), 0);
    EXPECT_FALSE(movil->Ruta_Seguida());
    EXPECT_EQ(Objetivo(), "Peak");
    visor.Ejecuta_Comanda(2502, 0, nullptr);
    EXPECT_EQ(red->Busquedas.size(), 2u);
    ConfigGPS->Algorithm_Shortest_Route = algoritmo;
    ConfigGPS->Params_Shortest_Route = parametros;
}

TEST_F(NavegacionComandas, AnAddressIsReachedAlongRoadsUnderItsText)
{
    auto* red = new TRedPrueba;
    visor.Cjto_Charts.reset(red);
    TGeoCode direccion;
    EXPECT_FALSE(Navega_a_Direccion(visor, direccion));
    // An address the maps do not know keeps its own position.
    direccion.position = TPuntoCoord(1.5f, 42.05f);
    direccion.street = "Carrer Major";
    direccion.city = "Ripoll";
    ASSERT_TRUE(Navega_a_Direccion(visor, direccion));
    EXPECT_EQ(ConfigGPS->XX_OffRoadOnRoadMode.Valor(), 1);
    EXPECT_EQ(red->Busquedas.size(), 1u);
    EXPECT_TRUE(movil->Ruta_En_Carretera());
    DString texto;
    direccion.Texto(texto);
    ASSERT_TRUE(flota->Ultimo_Historico());
    EXPECT_STREQ(flota->Ultimo_Historico()->nombre.c_str(), texto.c_str());
}

// Address requests (codes 19 and 20): the address text is looked up in the open maps;
// 19 navigates there along roads under the found address's text, 20 centres the view
// on it at the most detailed chart's scale. Both need a road map.
TEST_F(NavegacionComandas, AddressRequestsNavigateToOrShowTheFoundAddress)
{
    auto* red = new TRedPrueba;
    visor.Cjto_Charts.reset(red);
    Prepara_Vista_UTM(*visor.IDC_Vista, 31);
    TPuntoCoord antes, centro;
    double escala = 0;
    visor.IDC_Vista->Retorna_Centro(antes, escala);
    EXPECT_FALSE(Orden_Navegacion(visor, Orden_Muestra_Direccion, "city=Nowhere"));
    EXPECT_EQ(red->Consultas, (std::vector<std::string>{"Nowhere"}));
    visor.IDC_Vista->Retorna_Centro(centro, escala);
    EXPECT_LT(centro.Distancia(antes, 1), 1) << "an address not found moves nothing";
    EXPECT_TRUE(Orden_Navegacion(visor, Orden_Muestra_Direccion, "city=Vic;street=Carrer Major"));
    visor.IDC_Vista->Retorna_Centro(centro, escala);
    EXPECT_LT(centro.Distancia(TPuntoCoord(1.52f, 42.06f), 1), 2) << "within a pixel";
    EXPECT_DOUBLE_EQ(escala, 1.0) << "no chart defines a scale";
    EXPECT_TRUE(red->Busquedas.empty());

    EXPECT_TRUE(Orden_Navegacion(visor, Orden_Navega_Direccion, "city=Vic;street=Carrer Major"));
    EXPECT_EQ(ConfigGPS->XX_OffRoadOnRoadMode.Valor(), 1);
    ASSERT_EQ(red->Busquedas.size(), 1u);
    EXPECT_TRUE(movil->Ruta_En_Carretera());
    ASSERT_TRUE(flota->Ultimo_Historico());
    EXPECT_LT(flota->Ultimo_Historico()->coord.Distancia(TPuntoCoord(1.52f, 42.06f), 1), 1);
    EXPECT_NE(std::string(flota->Ultimo_Historico()->nombre.c_str()).find('7'), std::string::npos)
        << "named after the found address";

    red->Red = false;
    EXPECT_FALSE(Orden_Navegacion(visor, Orden_Navega_Direccion, "city=Vic"));
    EXPECT_FALSE(Orden_Navegacion(visor, Orden_Muestra_Direccion, "city=Vic"));
    EXPECT_EQ(red->Consultas.size(), 3u) << "without a road map nothing is looked up";
}

TEST_F(NavegacionComandas, LeavingTheRoadRouteSearchesAgainAndKeepsAFailedSearchForDiagnosis)
{
    auto* red = new TRedPrueba;
    visor.Cjto_Charts.reset(red);
    ConfigGPS->XX_OffRoadOnRoadMode = 1;
    ConfigGPS->Time_To_Recalc_OnRoad = 3600;
    TBalizas destinos(nullptr);
    Moving_Map_Goto_Waypoint(visor, *Baliza(destinos, "Peak", 1.5f, 42.05f));
    ASSERT_TRUE(movil->Ruta_En_Carretera());
    // Driving east leaves the route (its first leg heads north-west): a new search from
    // the mobile's position once the time away has passed, on its own thread; its
    // route goes into the followed one at the next position.
    for (int s = 2; s < 40; s++) Fija(*flota, s, 0.00373 * s, 10, 90);
    Navegacion_OnRoad(visor);
    EXPECT_EQ(red->Num_Busquedas(), 1u);
    TTrackRutaBase* seguida = movil->Ruta_Seguida();
    const TPuntoCoord primera = static_cast<TRuta*>(seguida)->Retorna_Baliza(0).coord;
    ConfigGPS->Time_To_Recalc_OnRoad = -1;
    Navegacion_OnRoad(visor);
    Espera_Recalculo(*red, 2);
    ASSERT_EQ(red->Num_Busquedas(), 2u);
    EXPECT_LT(red->Busquedas[1].inicio.Distancia(movil->Posicion(), 1), 1);
    EXPECT_EQ(static_cast<TRuta*>(seguida)->Retorna_Baliza(0).coord.Distancia(primera, 1), 0)
        << "the followed route changes only when the result is taken";
    Navegacion_OnRoad(visor);
    EXPECT_EQ(movil->Ruta_Seguida(), seguida);
    EXPECT_LT(static_cast<TRuta*>(seguida)->Retorna_Baliza(0).coord.Distancia(movil->Posicion(), 1), 1);
    EXPECT_EQ(Rutas_Navegacion(), 1);
    EXPECT_TRUE(movil->Ruta_En_Carretera());
    // A failed search keeps the route and writes its end points into "debug".
    const std::filesystem::path debug = std::filesystem::path(Retorna_Directorio_Usuario().c_str()) / "debug";
    std::filesystem::remove_all(debug);
    std::filesystem::create_directories(debug);
    TTrackRutaBase* antes = movil->Ruta_Seguida();
    red->Falla = true;
    for (int s = 40; s < 50; s++) Fija(*flota, s, 0.00373 * s + 0.5, 10, 90);
    Navegacion_OnRoad(visor);
    Espera_Recalculo(*red, 3);
    ASSERT_EQ(red->Num_Busquedas(), 3u);
    EXPECT_EQ(movil->Ruta_Seguida(), antes);
    std::vector<std::filesystem::path> ficheros;
    for (const auto& e : std::filesystem::directory_iterator(debug)) ficheros.push_back(e.path());
    ASSERT_EQ(ficheros.size(), 1u);
    EXPECT_EQ(ficheros[0].extension(), ".wpt");
    EXPECT_EQ(ficheros[0].filename().string().find('/'), std::string::npos);
    EXPECT_NE(ficheros[0].filename().string().find("No route_ here"), std::string::npos);
    TBalizas leidas(nullptr);
    DString error;
    ASSERT_TRUE(leidas.Abre(TStringNomFitx(ficheros[0].c_str()), error, nullptr)) << error.c_str();
    ASSERT_EQ(leidas.Num_Balizas(), 2);
    EXPECT_STREQ(leidas.Retorna_Baliza(0).nombre.c_str(), "start");
    EXPECT_EQ(leidas.Retorna_Baliza(0).radio, 1000);
    EXPECT_STREQ(leidas.Retorna_Baliza(1).nombre.c_str(), "end");
    std::filesystem::remove_all(debug);
    ConfigGPS->Time_To_Recalc_OnRoad = 4;
}

// While the road route is searched again the view shows "Recalc..." and a red framed
// progress bar under it at the left; the bar goes with the search.
TEST_F(NavegacionComandas, WhileTheRoadRouteIsSearchedAgainTheViewShowsItsProgress)
{
    auto* red = new TRedPrueba;
    visor.Cjto_Charts.reset(red);
    ConfigGPS->XX_OffRoadOnRoadMode = 1;
    TBalizas destinos(nullptr);
    Moving_Map_Goto_Waypoint(visor, *Baliza(destinos, "Peak", 1.5f, 42.05f));
    for (int s = 2; s < 40; s++) Fija(*flota, s, 0.00373 * s, 10, 90);
    red->Retenida = true;
    ConfigGPS->Time_To_Recalc_OnRoad = -1;
    Navegacion_OnRoad(visor);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(visor.Recalculo_Ruta && visor.Recalculo_Ruta->Ocupado()) &&
           std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto rojos_barra = [this] {
        TImagenIG imagen;
        DString error;
        EXPECT_TRUE(visor.Pinta_Imagen_Vista(imagen, error)) << error.c_str();
        const QImage& q = imagen.bitmap.Imagen()->Qimage();
        int n = 0;
        for (int x = 5; x <= 105; x++)
            for (int y = 58; y <= 70; y++) {
                const QRgb c = q.pixel(x, y);
                n += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
            }
        return n;
    };
    EXPECT_GT(rojos_barra(), 150);
    red->Retenida = false;
    Espera_Recalculo(*red, 2);
    Navegacion_OnRoad(visor);
    EXPECT_LT(rojos_barra(), 20);
    ConfigGPS->Time_To_Recalc_OnRoad = 4;
}

// The followed mobile's live track of n connected points going north.
TVolGPS* Track_Vivo(TVisor_ZarvoGPS& visor, TDatosMovilMovingMap& movil, int n)
{
    auto* track = new TVolGPS(nullptr, TVolGPS::TSinColor{});
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol;
        p->Posicion = TPuntoCoord(1.5f, 42.0f + 0.001f * float(i));
        track->Anyadir_Punto(p, -1, false);
    }
    visor.Vuelos.Anyadir(track, -1);
    movil.Pon_Track_Grabado(track);
    return track;
}

TEST_F(NavegacionComandas, SectionCommandsShapeTheFollowedMobilesLiveTrack)
{
    flota->Pon_Movil_Seguido(0);
    TVolGPS* t = Track_Vivo(visor, *movil, 5);
    // 209 on the only section: the section and the track take the next colour.
    const uint32_t antes = t->Color;
    visor.Ejecuta_Comanda(209, 0, nullptr);
    ASSERT_TRUE(t->Punto(0).Datos_Tramo);
    EXPECT_EQ(t->Color, t->Punto(0).Datos_Tramo->Color);
    EXPECT_NE(t->Color, antes);
    // 203: the last point is repeated and starts a section of another colour.
    visor.Ejecuta_Comanda(203, 0, nullptr);
    ASSERT_EQ(t->Num(), 6);
    EXPECT_LT(t->Punto(5).Posicion.Distancia(t->Punto(4).Posicion, 1), 0.01);
    EXPECT_FALSE(t->Punto(5).Conectado);
    ASSERT_TRUE(t->Punto(5).Datos_Tramo);
    EXPECT_NE(t->Punto(5).Datos_Tramo->Color, t->Punto(0).Datos_Tramo->Color);
    // 210 widens the newest section only: 1, 2, ... 10, then 1 again.
    std::vector<int> anchos;
    for (int i = 0; i < 11; i++) {
        visor.Ejecuta_Comanda(210, 0, nullptr);
        anchos.push_back(t->Punto(5).Datos_Tramo->Ancho_Linea);
    }
    EXPECT_EQ(anchos, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(t->Punto(0).Datos_Tramo->Ancho_Linea, -1);
    // 204 deletes the newest section; a new one at its last point goes on recording.
    for (int i = 0; i < 2; i++) {
        auto* p = new TPuntVol;
        p->Posicion = TPuntoCoord(1.51f, 42.01f + 0.001f * float(i));
        t->Anyadir_Punto(p, -1, false);
    }
    const TPuntoCoord ultimo = t->Punto(7).Posicion;
    visor.Ejecuta_Comanda(204, 0, nullptr);
    ASSERT_EQ(t->Num(), 6);
    EXPECT_LT(t->Punto(5).Posicion.Distancia(ultimo, 1), 0.01);
    EXPECT_EQ(t->Busca_Inicio_Tramo(4), 0);
    EXPECT_EQ(t->Busca_Inicio_Tramo(5), 5);
    // The segment delete of the view goes through the live mobile of the track only.
    TVolGPS otro(nullptr, TVolGPS::TSinColor{});
    EXPECT_FALSE(flota->Borra_Tramo_Movil(&otro, 0));
    auto* p = new TPuntVol;
    p->Posicion = TPuntoCoord(1.52f, 42.02f);
    t->Anyadir_Punto(p, -1, false);
    EXPECT_TRUE(flota->Borra_Tramo_Movil(t, 6));
    EXPECT_EQ(t->Num(), 6) << "the newest section is replaced by a new one at its last point";
    movil->Pon_Track_Grabado(nullptr);
}

TEST_F(NavegacionComandas, RouteStepsMarksAndStoppingTheNavigation)
{
    auto* r = new TRuta(&visor.Rutas);
    r->fichero = "NavigationRoute.rte";
    for (int i = 1; i <= 3; i++) Baliza(*r, ("R" + std::to_string(i)).c_str(), 1.5f, 42.0f + 0.01f * float(i));
    visor.Rutas.Anyadir_Ruta(r, -1);
    visor.Ejecuta_Comanda_Elemento(853, r, 0, nullptr);
    ASSERT_EQ(Objetivo(), "R1");
    // 224 and 225 step along the route and stop at its ends.
    const std::vector<std::pair<int, std::string>> pasos = {
        {224, "R1"}, {225, "R2"}, {225, "R3"}, {225, "R3"}, {224, "R2"}, {224, "R1"}, {224, "R1"}};
    for (const auto& [id, objetivo] : pasos) {
        visor.Ejecuta_Comanda(id, 0, nullptr);
        EXPECT_EQ(Objetivo(), objetivo) << "after " << id;
    }
    // 215 marks the position with the command's symbol; 205 also saves the file at once.
    const std::filesystem::path wpt = std::filesystem::path(Retorna_Directorio_Usuario().c_str()) / "marcas.wpt";
    std::filesystem::remove(wpt);
    TBalizas& activas = *visor.Balizas_Activas();
    activas.fichero = wpt.c_str();
    visor.Ejecuta_Comanda(215, 0, "Flag");
    ASSERT_EQ(activas.Num_Balizas(), 1);
    EXPECT_STREQ(activas.Retorna_Baliza(0).simbolo.c_str(), "Flag");
    EXPECT_LT(activas.Retorna_Baliza(0).coord.Distancia(movil->Posicion(), 1), 1);
    EXPECT_FALSE(std::filesystem::exists(wpt));
    visor.Ejecuta_Comanda(205, 0, nullptr);
    ASSERT_EQ(activas.Num_Balizas(), 2);
    EXPECT_FALSE(activas.Esta_Modificado());
    TBalizas leidas(nullptr);
    DString error;
    ASSERT_TRUE(leidas.Abre(TStringNomFitx(wpt.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(leidas.Num_Balizas(), 2);
    std::filesystem::remove(wpt);
    // 235 ends the navigation and takes the navigation route away; a plain target
    // goes too.
    visor.Ejecuta_Comanda(235, 0, nullptr);
    EXPECT_EQ(flota->Estado_Navegacion(), TNavegacionFlota::Sin_Navegacion);
    EXPECT_EQ(Rutas_Navegacion(), 0);
    visor.Ejecuta_Comanda_Elemento(453, &activas.Retorna_Baliza(0), 0, nullptr);
    ASSERT_EQ(flota->Estado_Navegacion(), TNavegacionFlota::A_Destino);
    visor.Ejecuta_Comanda(235, 0, nullptr);
    EXPECT_EQ(flota->Estado_Navegacion(), TNavegacionFlota::Sin_Navegacion);
}

// 2514 says the waypoint after the current leg again, as on arrival, every time;
// without a route it says nothing.
TEST_F(NavegacionComandas, RepeatAnnouncesTheNextWaypointAgain)
{
    std::vector<std::pair<std::string, bool>> avisos;
    movil->Observador_Avisos = [&avisos](const TBaliza& b, bool llegado) {
        avisos.emplace_back(b.nombre.c_str(), llegado);
    };
    visor.Ejecuta_Comanda(2514, 0, nullptr);
    EXPECT_TRUE(avisos.empty()) << "no route";
    auto* r = new TRuta(&visor.Rutas);
    r->fichero = "Repeat.rte";
    for (int i = 1; i <= 3; i++) Baliza(*r, ("R" + std::to_string(i)).c_str(), 1.5f, 42.0f + 0.01f * float(i));
    visor.Rutas.Anyadir_Ruta(r, -1);
    visor.Ejecuta_Comanda_Elemento(853, r, 0, nullptr);
    // North along the route past R1, halfway to R2.
    for (int i = 0; i < 40; i++) movil->Anyade(true, Registro(1000 + 20 * i, 0, 100 + i, 0));
    ASSERT_EQ(Objetivo(), "R2");
    avisos.clear();
    for (int k = 0; k < 2; k++) visor.Ejecuta_Comanda(2514, 0, nullptr);
    EXPECT_EQ(avisos, (std::vector<std::pair<std::string, bool>>{{"R2", true}, {"R2", true}}));
}

// The copy of the diagnostic road map, open already under its copied name: its own
// search finds a two-point route or fails; saving its vector part is counted.
class TChartDiagnostico : public TChartPrueba {
public:
    explicit TChartDiagnostico(const std::filesystem::path& fichero) : TChartPrueba(-180, nullptr)
    {
        this->fichero = fichero.c_str();
        vectorial.Guardado = &Guardados;
    }
    bool Calcula_Ruta_Propia(const TPuntoCoord& inicio, double, const TPuntoCoord& fin, TRuta& ruta,
                             DString& error) override
    {
        if (Falla) {
            error = "Still no route";
            return false;
        }
        for (const TPuntoCoord& c : {inicio, fin}) {
            auto* b = new TBaliza(&ruta);
            b->coord = c;
            b->nombre = "via debugmap";
            ruta.Anyadir_Baliza(b, -1, false);
        }
        return true;
    }
    TElementoGPS* Retorna_Mapa_Vectorial() override { return &vectorial; }

    struct TVectorial : public TElementoGPS {
        TVectorial() : TElementoGPS(Tipo_Balizas, nullptr) {}
        bool Guarda_Como(const TStringNomFitx&, DString&, TMonitorProc*) override
        {
            ++*Guardado;
            return true;
        }
        int* Guardado = nullptr;
    } vectorial;
    bool Falla = true;
    int Guardados = 0;
};

TEST_F(NavegacionComandas, AFailedGoToSearchLeavesANumberedDiagnosisAndTriesTheDebugMap)
{
    auto* red = new TRedPrueba;
    visor.Cjto_Charts.reset(red);
    red->Falla = true;
    red->Error = "No route: a/b, c!";
    ConfigGPS->XX_OffRoadOnRoadMode = 1;
    const std::filesystem::path debug = std::filesystem::path(Retorna_Directorio_Usuario().c_str()) / "debug";
    std::filesystem::remove_all(debug);
    TBalizas destinos(nullptr);
    TBaliza* peak = Baliza(destinos, "Peak", 1.5f, 42.05f);
    // Without a "debug" folder nothing is written and the count stays.
    ConfigGPS->ShortRuteKo = 7;
    Moving_Map_Goto_Waypoint(visor, *peak);
    EXPECT_EQ(ConfigGPS->ShortRuteKo.Valor(), 7);
    EXPECT_FALSE(std::filesystem::exists(debug));
    // With it, and the debug map there: the folder of the count, the error text, the
    // map's copy searched again; its failure saves the map and the end points.
    std::filesystem::create_directories(debug);
    std::ofstream(debug / "debugmap.MPV") << "[IMG ID]\n";
    auto* chart = new TChartDiagnostico(debug / "Debug7" / "debugmap.mpv");
    red->charts.push_back(chart);
    Moving_Map_Goto_Waypoint(visor, *peak);
    EXPECT_EQ(ConfigGPS->ShortRuteKo.Valor(), 8);
    const std::filesystem::path carpeta = debug / "Debug7";
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    ASSERT_EQ(nombres.size(), 3u);
    EXPECT_EQ(nombres[0], "No route_ a_b_ c_.txt") << "the error's text as a bare name";
    EXPECT_EQ(nombres[1], "debugmap.mpv");
    EXPECT_EQ(nombres[2], "wptsdebug.wpt");
    std::ifstream texto(carpeta / nombres[0]);
    std::string linea;
    std::getline(texto, linea);
    EXPECT_EQ(linea, "No route_ a/b, c!");
    EXPECT_EQ(chart->Guardados, 1);
    TBalizas extremos(nullptr);
    DString error;
    ASSERT_TRUE(extremos.Abre(TStringNomFitx((carpeta / "wptsdebug.wpt").c_str()), error, nullptr)) << error.c_str();
    ASSERT_EQ(extremos.Num_Balizas(), 2);
    EXPECT_EQ(extremos.Retorna_Baliza(0).radio, 1000);
    // The next failure takes the next folder; the debug map's route is then followed.
    red->charts.pop_back();
    delete chart;
    chart = new TChartDiagnostico(debug / "Debug8" / "debugmap.mpv");
    chart->Falla = false;
    red->charts.push_back(chart);
    Moving_Map_Goto_Waypoint(visor, *peak);
    EXPECT_TRUE(std::filesystem::exists(debug / "Debug8" / "debugmap.mpv"));
    EXPECT_FALSE(std::filesystem::exists(debug / "Debug8" / "wptsdebug.wpt"));
    ASSERT_TRUE(movil->Ruta_En_Carretera());
    auto* seguida = dynamic_cast<TRuta*>(movil->Ruta_Seguida());
    ASSERT_TRUE(seguida);
    EXPECT_STREQ(seguida->Retorna_Baliza(0).nombre.c_str(), "via debugmap");
    std::filesystem::remove_all(debug);
}

TEST_F(NavegacionComandas, AttachmentsOfTheSelectionShowPlayOrAskButNeverRun)
{
    const std::filesystem::path dir = std::filesystem::path(Retorna_Directorio_Usuario().c_str()) / "adjuntos";
    std::filesystem::create_directories(dir);
    for (const char* f : {"foto.jpg", "nota.html", "run.sh"}) std::ofstream(dir / f) << "x";
    TBaliza* w = Baliza(*visor.Balizas_Activas(), "W", 1.6f, 42.1f);
    ASSERT_TRUE(w->Crea_Contenedor());
    TContenedor& c = *w->Retorna_Contenedor(0);
    for (const char* f : {"foto.jpg", "nota.html", "falta.png", "run.sh"}) c.Anyadir_Fitx((dir / f).c_str(), 0, "");
    visor.Pon_Objeto_Seleccionado(w);
    // All kinds: the picture that exists is shown, the document asks first (No).
    visor.Ejecuta_Comanda_Elemento(150, w, 0, nullptr);
    EXPECT_EQ(visor.Mostrados, (std::vector<std::string>{(dir / "foto.jpg").string()}));
    ASSERT_EQ(visor.Mensajes.size(), 1u);
    EXPECT_NE(visor.Mensajes[0].texto.find("nota.html"), std::string::npos);
    // One named file: a program is refused, never asked about.
    visor.Mensajes.clear();
    visor.Ejecuta_Comanda_Elemento(150, w, 0, (dir / "run.sh").c_str());
    ASSERT_EQ(visor.Mensajes.size(), 1u);
    EXPECT_NE(visor.Mensajes[0].texto.find("not opened"), std::string::npos);
    // A named picture that is not attached shows every kind again.
    visor.Mostrados.clear();
    visor.Ejecuta_Comanda_Elemento(150, w, 0, "other.png");
    EXPECT_EQ(visor.Mostrados.size(), 1u);
    EXPECT_TRUE(visor.Replays.empty()) << "a waypoint has no moment to replay";

    // A track point's own picture: the replay goes to the point's time first; a
    // point that only shares its segment's attachments leaves the replay alone.
    auto* track = new TVolGPS(nullptr, TVolGPS::TSinColor{});
    for (int i = 0; i < 3; i++) {
        auto* p = new TPuntVol;
        p->Hora = TTempsUTC(TTemps(2024, 6, 30, 12, 0, i * 10));
        p->Posicion = TPuntoCoord(1.6f, 42.1f + 0.001f * float(i));
        track->Anyadir_Punto(p, -1, false);
    }
    track->Punto(1).Adjuntos = new TContenedor(track);
    track->Punto(1).Adjuntos->Anyadir_Fitx((dir / "foto.jpg").c_str(), 0, "");
    track->Punto(0).Datos_Tramo = new TDatosTramoTrack;
    track->Punto(0).Datos_Tramo->Adjuntos = new TContenedor(track);
    track->Punto(0).Datos_Tramo->Adjuntos->Anyadir_Fitx((dir / "foto.jpg").c_str(), 0, "");
    visor.Vuelos.Anyadir(new TVolGPS(nullptr, TVolGPS::TSinColor{}), -1);
    const int indice = visor.Vuelos.Anyadir(track, -1);
    visor.Pon_Objeto_Seleccionado(track);
    visor.Mostrados.clear();
    visor.Indice_Seleccion[0] = 2;
    visor.Ejecuta_Comanda_Elemento(150, track, 0, nullptr);
    EXPECT_EQ(visor.Mostrados.size(), 1u) << "the segment's picture";
    EXPECT_TRUE(visor.Replays.empty());
    visor.Indice_Seleccion[0] = 1;
    visor.Ejecuta_Comanda_Elemento(150, track, 0, nullptr);
    EXPECT_EQ(visor.Mostrados.size(), 2u);
    ASSERT_EQ(visor.Replays.size(), 1u);
    EXPECT_EQ(visor.Replays[0].first, track->Punto(1).Hora);
    EXPECT_EQ(visor.Replays[0].second, indice);
    std::filesystem::remove_all(dir);
}

// A new editable vector map opened as the user opens one (command 314), over the
// view of an open track around the mobile.
TCjtoPolilineasCoords& Mapa_Nuevo(TVisor_ZarvoGPS& visor)
{
    auto* zona = new TVolGPS(nullptr, TVolGPS::TSinColor{});
    for (float d : {0.0f, 0.01f}) {
        auto* p = new TPuntVol;
        p->Posicion = TPuntoCoord(1.5f + d, 42.0f + d);
        zona->Anyadir_Punto(p, -1, false);
    }
    visor.Vuelos.Anyadir(zona, -1);
    visor.Reencuadra(false, nullptr);
    const std::filesystem::path f = std::filesystem::path(Retorna_Directorio_Usuario().c_str()) / "grabacion.mpv";
    TInterfazMapa* chart = visor.Nuevo_Mapa_Vectorial(f.c_str());
    EXPECT_TRUE(chart);
    return *dynamic_cast<TMapaVectorialBase&>(*chart->Retorna_Mapa_Vectorial()).Polilineas();
}

// The input dialog answers from a queue and keeps what it was shown.
struct TPreguntasPk {
    TPreguntasPk() { Instala_Pregunta_Texto(&Responde, this); }
    ~TPreguntasPk() { Instala_Pregunta_Texto(nullptr, nullptr); }
    static bool Responde(void* datos, const char* pregunta, const char* titulo, DString& respuesta)
    {
        auto& p = *static_cast<TPreguntasPk*>(datos);
        p.Vistas.push_back({pregunta, titulo, respuesta.c_str()});
        if (p.Respuestas.empty()) return false;
        respuesta = p.Respuestas.front().c_str();
        p.Respuestas.pop_front();
        return true;
    }
    struct TVista {
        std::string pregunta, titulo, propuesta;
    };
    std::vector<TVista> Vistas;
    std::deque<std::string> Respuestas;
};

// Positions going east at 5 m/s, one a second from second `desde`, after the
// fixture's fixes.
void Avanza_Este(TDatosMovilMovingMap& movil, int desde, int n)
{
    for (int s = desde; s < desde + n; s++) movil.Anyade(true, Registro(0, 5.0 * s, 3660 + s));
}

TEST_F(NavegacionComandas, ALineRecordsTheFollowedMobilesPositionsFromTheFirstCommandToTheSecond)
{
    TCjtoPolilineasCoords& mapa = Mapa_Nuevo(visor);
    flota->Pon_Movil_Seguido(0);
    TVolGPS* vivo = Track_Vivo(visor, *movil, 3);
    vivo->Ancho_Linea = 3;
    const TPuntoCoord inicio = movil->Posicion();
    visor.Ejecuta_Comanda(265, 0, nullptr);
    TVolGPS* grabacion = flota->Track_Grabacion_Vectorial();
    ASSERT_TRUE(grabacion);
    EXPECT_EQ(grabacion->Num(), 1) << "it begins with the current position";
    EXPECT_EQ(grabacion->Ancho_Linea, 5) << "the live track's style, two units wider";
    EXPECT_EQ(grabacion->Color, vivo->Color);
    EXPECT_FALSE(TVisor_ZarvoGPS_Comun::Modo_Carretera);
    EXPECT_EQ(mapa.Num_Polilineas(), 0);
    Avanza_Este(*movil, 2, 3);
    ASSERT_EQ(grabacion->Num(), 4);
    const TPuntoCoord fin = movil->Posicion();
    visor.Ejecuta_Comanda(265, 0, nullptr);
    EXPECT_FALSE(flota->Track_Grabacion_Vectorial());
    ASSERT_EQ(mapa.Num_Polilineas(), 1);
    TPolilineaCoords& linea = mapa.Polilinea(0);
    EXPECT_EQ(linea.tipo, Polilinea_Linea);
    ASSERT_EQ(linea.puntos.Num(), 4);
    EXPECT_LT(linea.puntos.Elem(0).Distancia(inicio, 1), 0.5);
    EXPECT_LT(linea.puntos.Elem(3).Distancia(fin, 1), 0.5);
    EXPECT_GT(linea.puntos.Elem(3).Distancia(inicio, 1), 10);
    ASSERT_TRUE(linea.atributos);
    EXPECT_EQ(linea.atributos->ancho_pixels, 5);
    EXPECT_EQ(visor.Propiedades, (std::vector<TElementoGPS*>{&linea}));
    TRectCoord extension;
    ASSERT_TRUE(mapa.Calcula_Extension(extension)) << "the map's extent takes the line, which is then drawn";
    EXPECT_TRUE(extension.Contiene(fin));
    EXPECT_TRUE(visor.Mensajes.empty());
    // Positions after the save record nothing.
    Avanza_Este(*movil, 5, 2);
    EXPECT_FALSE(flota->Track_Grabacion_Vectorial());
    movil->Pon_Track_Grabado(nullptr);
}

TEST_F(NavegacionComandas, ARoadAsksTheKilometreOfItsLastPointWhereALineRecordsPointFeatures)
{
    TCjtoPolilineasCoords& mapa = Mapa_Nuevo(visor);
    TPreguntasPk preguntas;
    flota->Pon_Movil_Seguido(0);
    visor.Ejecuta_Comanda(267, 0, nullptr);
    EXPECT_TRUE(TVisor_ZarvoGPS_Comun::Modo_Carretera);
    TVolGPS* carretera = flota->Track_Grabacion_Vectorial();
    ASSERT_TRUE(carretera);
    Avanza_Este(*movil, 2, 2);
    // 266 proposes the last point's value (none yet: 0) and stores the answer, a
    // decimal comma read as a point; a cancelled question stores nothing.
    preguntas.Respuestas = {"12,5"};
    visor.Ejecuta_Comanda(266, 0, nullptr);
    ASSERT_EQ(preguntas.Vistas.size(), 1u);
    EXPECT_EQ(preguntas.Vistas[0].pregunta, "Introduzca valor del Pk");
    EXPECT_EQ(preguntas.Vistas[0].titulo, IdiomaGPS.Texto(1));
    EXPECT_EQ(preguntas.Vistas[0].propuesta, "0.0");
    const int marcado = carretera->Num() - 1;
    EXPECT_NEAR(carretera->Retorna_PK(marcado), 12.5, 1e-9);
    Avanza_Este(*movil, 4, 60);
    visor.Ejecuta_Comanda(266, 0, nullptr);
    ASSERT_EQ(preguntas.Vistas.size(), 2u);
    EXPECT_EQ(preguntas.Vistas[1].propuesta, "12.8") << "the post plus the 300 m since";
    EXPECT_NEAR(carretera->Retorna_PK(marcado), 12.5, 1e-9);
    EXPECT_EQ(mapa.Num_Polilineas(), 0) << "no point feature in the road mode";
    visor.Ejecuta_Comanda(267, 0, nullptr);
    EXPECT_FALSE(TVisor_ZarvoGPS_Comun::Modo_Carretera);
    ASSERT_EQ(mapa.Num_Polilineas(), 1);
    EXPECT_EQ(mapa.Polilinea(0).puntos.Num(), 63);

    // 265 then 266: a point feature at the position, its properties opened, no question.
    visor.Ejecuta_Comanda(265, 0, nullptr);
    ASSERT_TRUE(flota->Track_Grabacion_Vectorial());
    visor.Ejecuta_Comanda(266, 0, nullptr);
    EXPECT_EQ(preguntas.Vistas.size(), 2u);
    ASSERT_EQ(mapa.Num_Polilineas(), 2);
    TPolilineaCoords& punto = mapa.Polilinea(1);
    EXPECT_EQ(punto.tipo, Polilinea_Punto);
    ASSERT_EQ(punto.puntos.Num(), 1);
    EXPECT_LT(punto.puntos.Elem(0).Distancia(movil->Posicion(), 1), 0.5);
    EXPECT_EQ(visor.Propiedades.back(), &punto);
    visor.Ejecuta_Comanda(265, 0, nullptr);
}

TEST_F(NavegacionComandas, WithoutAVectorMapOrAMobileTheRecordingCommandsRecordNothing)
{
    // No vector map: the fixed message and no recording, whichever command.
    for (int id : {265, 267, 266}) {
        visor.Mensajes.clear();
        visor.Ejecuta_Comanda(id, 0, nullptr);
        ASSERT_EQ(visor.Mensajes.size(), 1u) << id;
        EXPECT_EQ(visor.Mensajes[0].texto, "No se puede realizar la operación porque No hay mapa vetorial cargado.");
        EXPECT_EQ(visor.Mensajes[0].estilo, 16);
        EXPECT_FALSE(flota->Track_Grabacion_Vectorial()) << id;
        EXPECT_FALSE(TVisor_ZarvoGPS_Comun::Modo_Carretera) << id;
    }
    TCjtoPolilineasCoords& mapa = Mapa_Nuevo(visor);
    visor.Mensajes.clear();
    // No followed mobile: nothing records, yet 267 keeps the road mode until a
    // recording is saved; 266 does nothing.
    flota->Pon_Movil_Seguido(-1);
    visor.Ejecuta_Comanda(267, 0, nullptr);
    visor.Ejecuta_Comanda(266, 0, nullptr);
    EXPECT_TRUE(TVisor_ZarvoGPS_Comun::Modo_Carretera);
    EXPECT_EQ(mapa.Num_Polilineas(), 0);
    // A recording saved at its first position makes no line and says so.
    flota->Pon_Movil_Seguido(0);
    visor.Ejecuta_Comanda(265, 0, nullptr);
    visor.Ejecuta_Comanda(265, 0, nullptr);
    EXPECT_FALSE(TVisor_ZarvoGPS_Comun::Modo_Carretera);
    EXPECT_EQ(mapa.Num_Polilineas(), 0);
    ASSERT_EQ(visor.Mensajes.size(), 1u);
    EXPECT_EQ(visor.Mensajes[0].texto, "Error saving polyline in the vectormap");
    EXPECT_TRUE(visor.Propiedades.empty());
}

} // namespace

#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Campos.h"
#include "data/Ruta.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_envio_posiciones.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Instala_navegacion.h"
#include "navigation/Registro_prueba.h"
#include "tracks/Vol_gps.h"

#include "app/view/Documento_prueba.h"
#include "common/Visor_sin_ventana.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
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

} // namespace

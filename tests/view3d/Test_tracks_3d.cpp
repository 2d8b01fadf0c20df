#include "Visor_prueba.h"

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "data/Baliza.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"
#include "view3d/Tracks_3d.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Inicio = 1.7e9;

// A point of a track: position, altitude (none when NAN), terrain under it, time.
TPuntVol* Punto(TVolGPS& t, float lon, double altitud, float suelo, double segundos)
{
    auto* p = new TPuntVol(&t);
    p->Posicion = TPuntoCoord(lon, 45.5f);
    if (!std::isnan(altitud)) p->Pon_Altitudes(altitud);
    p->Altitud_Suelo = suelo;
    p->Hora.Desde_Segundos_1970(segundos);
    return p;
}

// Four points over ground at 100 m: below the ground, at it, flying, flying.
void Llena(TVolGPS& t, bool con_altitud)
{
    const double a[] = {50, 102, 400, 600};
    for (int i = 0; i < 4; ++i)
        t.Anyadir_Punto(Punto(t, 6.5f + 0.001f * float(i), con_altitud ? a[i] : NAN, 100, Inicio + 10 * i), -1, true);
}

struct TEscenaTracks : TEscenaPrueba {
    TVolGPS track{nullptr};
    const TPolilinea3DExVol& Lineas()
    {
        visor.Crea_Track_3D(track, true);
        return *visor.Tracks_3D().back();
    }
};

TEST(Tracks3D, LineasPorModoYAltitudes)
{
    struct {
        int modo;
        bool altitudes, altitud, suelo;
    } casos[] = {{0, true, true, false}, {0, false, false, true}, {1, true, true, true}, {1, false, false, true},
                 {2, true, false, true}, {2, false, false, true}, {3, false, true, true}, {-1, true, true, true}};
    for (const auto& c : casos) {
        bool a = false, s = false;
        Lineas_Track_3D(c.modo, c.altitudes, a, s);
        EXPECT_EQ(a, c.altitud) << c.modo << " " << c.altitudes;
        EXPECT_EQ(s, c.suelo) << c.modo << " " << c.altitudes;
    }
}

TEST(Tracks3D, LaLineaDeAltitudNuncaBajaDelSueloYSuSombraTieneSuColor)
{
    TEscenaTracks e;
    ASSERT_TRUE(e.Abre());
    ConfigGPS->Modo_Pintar_Track_Suelo_3D = 1;
    e.track.Color = 0x0000FF;
    Llena(e.track, true);
    const TPolilinea3DExVol& r = e.Lineas();
    ASSERT_EQ(r.altitud.size(), 4u);
    ASSERT_EQ(r.suelo.size(), 4u);
    EXPECT_TRUE(r.pinta_altitud && r.pinta_suelo);
    const double f = e.visor.Proyeccion_Mundo().factor_vertical;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r.suelo[size_t(i)].p.z, 103 * f, 1e-3) << i;
        EXPECT_GE(r.altitud[size_t(i)].p.z, r.suelo[size_t(i)].p.z) << i;
        EXPECT_DOUBLE_EQ(r.altitud[size_t(i)].tiempo, Inicio + 10 * i);
    }
    // 50 m and 102 m lie on the ground line's height; the flying points keep theirs.
    EXPECT_NEAR(r.altitud[0].p.z, 103 * f, 1e-3);
    EXPECT_NEAR(r.altitud[1].p.z, 103 * f, 1e-3);
    EXPECT_NEAR(r.altitud[2].p.z, 400 * f, 1e-3);
    // On the ground the shadow keeps the track's colour; under the flight it takes its own.
    EXPECT_EQ(uint32_t(r.suelo[0].color), 0x0000FFu);
    EXPECT_EQ(uint32_t(r.suelo[2].color), uint32_t(ConfigGPS->Color_Track_Suelo.Valor()));
    EXPECT_EQ(uint32_t(r.altitud[2].color), 0x0000FFu);
    ConfigGPS->Modo_Pintar_Track_Suelo_3D = 0;
}

TEST(Tracks3D, PuntosErroneosColorDeTramoYExtension)
{
    TEscenaTracks e;
    ASSERT_TRUE(e.Abre());
    e.track.Color = 0x00FF00;
    Llena(e.track, false);
    e.track.Punto(1).Flags_Validez &= uint8_t(~Validez_Posicion);
    e.track.Punto(2).Conectado = 0;
    e.track.Punto(2).Tramo().Color = 0xFF0000;
    // A track without altitudes lies on the ground only.
    const TPolilinea3DExVol* r = &e.Lineas();
    EXPECT_FALSE(r->pinta_altitud);
    EXPECT_TRUE(r->pinta_suelo);
    EXPECT_EQ(r->suelo.size(), 4u); // error points kept by default
    EXPECT_EQ(uint32_t(r->suelo[1].color), 0x00FF00u);
    EXPECT_EQ(uint32_t(r->suelo[2].color), 0xFF0000u);
    EXPECT_EQ(uint32_t(r->suelo[3].color), 0xFF0000u); // the segment colour stays
    Config_Base().Ignore_Error_Points2 = false;
    r = &e.Lineas();
    EXPECT_EQ(r->suelo.size(), 3u);
    Config_Base().Ignore_Error_Points2 = true;
    e.Lineas();
    // Growing by one point adds one vertex to each line; a rebuild keeps one record.
    e.track.Anyadir_Punto(Punto(e.track, 6.51f, NAN, 100, Inicio + 50), -1, true);
    e.visor.Crea_Track_3D(e.track, false);
    ASSERT_EQ(e.visor.Tracks_3D().size(), 1u);
    EXPECT_EQ(e.visor.Tracks_3D()[0]->suelo.size(), 5u);
    EXPECT_EQ(e.visor.Tracks_3D()[0]->altitud.size(), 5u);
    EXPECT_EQ(e.visor.Tracks_3D()[0]->hechos, 5);
}

TEST(Tracks3D, VentanaDeTiempoEnReproduccionYTiempoReal)
{
    TVisorPrueba v;
    TVolGPS t(nullptr);
    t.Anyadir_Punto(Punto(t, 6.5f, 500, 100, Inicio), -1, true);
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        bool replay;
        int modo;
        bool real;
        int cola;
        double desde, hasta;
    } casos[] = {
        {false, 0, false, 0, -inf, inf},
        {true, 0, false, 0, -inf, inf},
        {true, 2, false, 0, -inf, Inicio + 60},
        {true, 3, false, 0, Inicio + 60, inf},
        {false, 0, true, 0, -inf, Inicio + 100},
        {false, 0, true, 1, Inicio + 100 - 7200, Inicio + 100},
        {false, 0, true, 2, Inicio + 100 - 7200, Inicio + 100},
    };
    for (const auto& c : casos) {
        ConfigGPS->Modo_Animacion = c.modo;
        Config_Base().Modo_Pintar_Track_MovingMap = c.cola;
        v.reproduccion.activa = c.replay;
        v.reproduccion.tiempo = Inicio + 60;
        v.tiempo_real.activo = c.real;
        v.tiempo_real.hora = Inicio + 100;
        double desde = 0, hasta = 0;
        v.Intervalo_Track_3D(t, desde, hasta);
        EXPECT_EQ(desde, c.desde) << c.modo << " " << c.cola;
        EXPECT_EQ(hasta, c.hasta) << c.modo << " " << c.cola;
    }
    ConfigGPS->Modo_Animacion = 0;
    Config_Base().Modo_Pintar_Track_MovingMap = 0;
}

TEST(Comandas3D, PasosDeEscalaYModoDeSuelo)
{
    TVisorPrueba v;
    ConfigGPS->Escala_Objetos3D = 1.1;
    EXPECT_TRUE(v.Ejecuta_Comanda(1339, false));
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Objetos3D.Valor(), 1.0);
    ConfigGPS->Escala_Objetos3D = 9.0;
    v.Ejecuta_Comanda(1340, false);
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Objetos3D.Valor(), 10.0);
    v.Ejecuta_Comanda(1340, false);
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Objetos3D.Valor(), 10.0);
    v.Ejecuta_Comanda(1341, false);
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Objetos3D.Valor(), 1.0);
    ConfigGPS->Escala_Objetos3D = 2.0;

    // 0 and 1 swap; 2 stays, and the command hides itself.
    TEstadoComanda3D e;
    for (auto [antes, despues, visible] : {std::tuple{0, 1, true}, {1, 0, true}, {2, 2, false}}) {
        ConfigGPS->Modo_Pintar_Track_Suelo_3D = antes;
        v.Ejecuta_Comanda(1319, false);
        EXPECT_EQ(ConfigGPS->Modo_Pintar_Track_Suelo_3D.Valor(), despues);
        ASSERT_TRUE(v.Estado_Comanda(1319, e));
        EXPECT_EQ(e.visible, visible) << antes;
        EXPECT_EQ(e.marcado, despues == 1) << antes;
    }
    ConfigGPS->Modo_Pintar_Track_Suelo_3D = 0;
}

TEST(Comandas3D, GiroContinuoYComandasAjenas)
{
    TVisorPrueba v;
    const int botones = v.botones;
    EXPECT_TRUE(v.Ejecuta_Comanda(1309, false));
    EXPECT_TRUE(v.rotacion);
    EXPECT_EQ(v.botones, botones + 1);
    TEstadoComanda3D e;
    ASSERT_TRUE(v.Estado_Comanda(1309, e));
    EXPECT_TRUE(e.marcado);
    v.Ejecuta_Comanda(1309, false);
    EXPECT_FALSE(v.rotacion);
    // The lights switch, shown checked while on.
    const bool luces = ConfigGPS->luces_activadas.Valor();
    EXPECT_TRUE(v.Ejecuta_Comanda(1306, false));
    EXPECT_NE(ConfigGPS->luces_activadas.Valor(), luces);
    ASSERT_TRUE(v.Estado_Comanda(1306, e));
    EXPECT_EQ(e.marcado, !luces);
    v.Ejecuta_Comanda(1306, false);
    for (int id : {1308, 1310, 1315, 1316, 1317, 1318, 1322, 1323, 1328, 1329, 1331, 1332, 1333, 1338})
        EXPECT_FALSE(v.Ejecuta_Comanda(id, false)) << id;
    EXPECT_FALSE(v.Estado_Comanda(999, e));
    EXPECT_EQ(e.estilo, 0);
}

TEST(Comandas3D, ComandasDelDocumento)
{
    // The document runs its own command first; the view then rebuilds its tracks
    // (750) or repaints, through a notification that comes after the command.
    TVisorPrueba v;
    for (int id : {750, 333, 353, 357, 358}) EXPECT_TRUE(v.Ejecuta_Comanda(id, false)) << id;
    EXPECT_EQ(v.comandas_documento, (std::vector<int>{750, 333, 353, 357, 358}));
    EXPECT_EQ(v.notificados, (std::vector<int>{1, 0, 0, 0, 0}));
}

TEST(Vistas3D, CentroPerspectivaYBaliza)
{
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    TVisorPrueba& v = e.visor;
    IDC_3D_Coords& c = v.Camara();
    // The centred view: the area's centre from above, orthographic, nothing followed.
    v.Ejecuta_Comanda(1303, false);
    EXPECT_FALSE(c.Perspectiva);
    EXPECT_EQ(v.seguido, nullptr);
    EXPECT_NEAR(c.Coord_Referencia.longitud, 6.5, 1e-4);
    EXPECT_NEAR(c.Coord_Referencia.latitud, 45.5, 1e-4);
    // 1304 turns it into perspective, looking the other way, clear of the ground.
    const double cabeceo = c.Cabeceo, rumbo = c.Rumbo;
    v.Ejecuta_Comanda(1304, false);
    EXPECT_TRUE(c.Perspectiva);
    EXPECT_NEAR(c.Cabeceo, -cabeceo, 1e-9);
    EXPECT_NEAR(c.Rumbo, rumbo + std::numbers::pi, 1e-9);
    EXPECT_GE(c.Altitud_Referencia, 100);
    // Following a waypoint flies to it 10 m above the ground; 1304 then lets it go.
    TBaliza w(nullptr);
    w.coord = TPuntoCoord(6.505f, 45.505f);
    v.Sigue_Movil(w, true);
    EXPECT_EQ(v.seguido, &w);
    EXPECT_TRUE(c.En_Vuelo);
    EXPECT_NEAR(c.Altitud_Referencia, 10, 1e-6);
    v.Ejecuta_Comanda(1304, false);
    EXPECT_EQ(v.seguido, nullptr);
    // Without a selected waypoint 455 follows nothing.
    v.Ejecuta_Comanda(455, false);
    EXPECT_EQ(v.seguido, nullptr);
}

} // namespace

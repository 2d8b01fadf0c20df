// The replay in the 3-D view through the host's replay: its commands, the play
// tick's step and replaying from a clicked track point.
#include "Visor_prueba.h"

#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <vector>

namespace {

constexpr double Inicio = 1.7e9;

// The host's replay: a clock that the steps advance, as the animator keeps it.
struct TReproductorPrueba {
    int estado = 3;
    double hora = Inicio;
    // Once the clock passes it, the replay ends.
    double fin = Inicio + 1000;
    std::vector<double> pasos;
    int inicios = 0, paradas = 0, pausas = 0;
    int track_desde = -1;
    void Enlaza(TVisor3D_ZarvoGPS& v)
    {
        auto& e = v.enlace_reproduccion;
        e.inicia = [this] {
            ++inicios;
            estado = 1;
            return true;
        };
        e.pausa = [this] {
            ++pausas;
            estado = estado == 2 ? 1 : 2;
        };
        e.para = [this] {
            ++paradas;
            estado = 3;
        };
        e.desde = [this](const TTempsUTC& h, int track) {
            hora = h.A_Segundos_1970();
            track_desde = track;
            estado = 1;
        };
        e.paso = [this](double ms) {
            pasos.push_back(ms);
            hora += ms > 0 ? ms / 1000 : 1;
            if (hora > fin) estado = 3;
        };
        e.estado = [this] { return estado; };
        e.rapido = [this](int modo) { estado = modo; };
        e.tiempo_track = [this](const TVolGPS&, TTempsUTC& h) {
            if (estado == 3) return false;
            h.Desde_Segundos_1970(hora);
            return true;
        };
        e.vuelo_seguido = [] { return 0; };
    }
};

class TVisorGrabando : public TVisorPrueba {
public:
    void Termina_Video() override
    {
        ++videos_terminados;
        grabando = false;
    }
    int videos_terminados = 0;
};

// The scene with a track flying east at 700 m, one point every 10 s.
struct TEscenaReproduccion {
    std::unique_ptr<gl::TContextoGL> contexto;
    TDocumentoPrueba documento;
    TVisorGrabando visor;
    TReproductorPrueba replay;
    TVolGPS* track = nullptr;
    bool Abre(bool con_track = true)
    {
        std::string error;
        contexto = gl::Crea_Contexto_EGL(400, 300, error);
        if (!contexto) return false;
        if (con_track) {
            track = new TVolGPS(nullptr);
            for (int i = 0; i < 5; ++i) {
                auto* p = new TPuntVol(track);
                p->Posicion = TPuntoCoord(6.495f + 0.002f * float(i), 45.5f);
                p->Pon_Altitudes(700);
                p->Hora.Desde_Segundos_1970(Inicio + 10 * i);
                track->Anyadir_Punto(p, -1, true);
            }
            documento.Vuelos.Anyadir(track, -1);
        }
        TRectCoord area;
        area.Set_Grados(6.49, 45.49, 6.51, 45.51);
        visor.Inicializa(&documento, area, false, 500);
        return visor.Inicia_3D(4, true, TRect(0, 0, 400, 300), contexto.get());
    }
    TEstadoComanda3D Estado(int id)
    {
        TEstadoComanda3D e;
        visor.Estado_Comanda(id, e);
        return e;
    }
};

TEST(Reproduccion3D, SinReproductorLasComandasNoHacenNada)
{
    TEscenaReproduccion e;
    ASSERT_TRUE(e.Abre());
    for (int id : {761, 1311, 1312, 1313, 1314}) {
        EXPECT_FALSE(e.Estado(id).habilitado) << id;
        EXPECT_TRUE(e.visor.Ejecuta_Comanda(id, false)) << id;
    }
    EXPECT_FALSE(e.visor.reproduciendo);
    EXPECT_EQ(e.visor.seguido, nullptr);
}

TEST(Reproduccion3D, ModosRapidosHaciaAtrasYAdelante)
{
    TEscenaReproduccion e;
    ASSERT_TRUE(e.Abre());
    e.replay.Enlaza(e.visor);
    for (auto [id, estado] : {std::pair{1355, 4}, {1356, 5}}) {
        EXPECT_TRUE(e.Estado(id).habilitado) << id;
        ASSERT_TRUE(e.visor.Ejecuta_Comanda(id, false));
        EXPECT_EQ(e.replay.estado, estado);
        EXPECT_TRUE(e.visor.reproduciendo);
        EXPECT_TRUE(e.Estado(id).marcado) << id;
    }
}

TEST(Reproduccion3D, SigueElTrackReproducidoYParaAlFinal)
{
    TEscenaReproduccion e;
    ASSERT_TRUE(e.Abre());
    e.replay.Enlaza(e.visor);
    for (int id : {761, 1311, 1312, 1313, 1314}) EXPECT_TRUE(e.Estado(id).habilitado) << id;
    e.visor.Ejecuta_Comanda(1314, false);
    EXPECT_EQ(e.replay.inicios, 1);
    EXPECT_EQ(e.visor.seguido, e.track);
    EXPECT_TRUE(e.visor.Camara().Perspectiva);
    EXPECT_TRUE(e.visor.reproduciendo);
    EXPECT_FALSE(e.Estado(1312).marcado); // playing, but following a track
    // Recording at 25 frames per second: each tick is one frame of 40 ms, and the
    // camera is at the track's position of the replay time, 20 s in.
    e.replay.hora = Inicio + 20 - 0.04;
    e.visor.grabando = true;
    e.visor.fps_grabacion = 25;
    EXPECT_TRUE(e.visor.Paso_Reproduccion());
    ASSERT_EQ(e.replay.pasos, std::vector<double>{40});
    EXPECT_NEAR(e.visor.Camara().Coord_Referencia.longitud, 6.499, 1e-5);
    EXPECT_NEAR(e.visor.Camara().Altitud_Referencia, 700, 1e-6);
    EXPECT_NEAR(e.visor.reproduccion.tiempo, Inicio + 20, 1e-3);
    // Past its end the replay stops and so does the recording.
    e.replay.fin = Inicio + 20.01;
    e.visor.Paso_Reproduccion();
    EXPECT_FALSE(e.visor.reproduciendo);
    EXPECT_FALSE(e.visor.reproduccion.activa);
    EXPECT_EQ(e.visor.videos_terminados, 1);
    // Not recording: the host measures the time itself.
    e.replay.fin = Inicio + 1000;
    e.visor.Ejecuta_Comanda(1312, false);
    e.visor.Paso_Reproduccion();
    EXPECT_EQ(e.replay.pasos.back(), -1);
    // Pause, then stop: the followed track is let go.
    e.visor.Ejecuta_Comanda(1313, false);
    EXPECT_TRUE(e.Estado(1313).marcado);
    e.visor.Ejecuta_Comanda(1311, false);
    EXPECT_EQ(e.replay.paradas, 1);
    EXPECT_TRUE(e.Estado(1311).marcado);
    EXPECT_FALSE(e.visor.reproduciendo);
}

TEST(Reproduccion3D, ReproduceDesdeElPuntoPulsado)
{
    TEscenaReproduccion e;
    ASSERT_TRUE(e.Abre());
    e.replay.Enlaza(e.visor);
    IDC_3D_Coords& c = e.visor.Camara();
    // The window pixel of the track's fourth point in the view as it is.
    const TPuntVol& q = e.track->Punto(3);
    vector3D w;
    ASSERT_TRUE(c.Coord_a_Mundo(q.Posicion, q.Retorna_Altitud(), w));
    vector2D s;
    bool visible = false;
    c.Proyecta_2D(w, s, visible, true);
    e.visor.Raton_Pulsado({int(std::lround(s.x)), int(std::lround(s.y))}, TBotonesRaton{});
    e.visor.Raton_Soltado({int(std::lround(s.x)), int(std::lround(s.y))});
    e.visor.Ejecuta_Comanda(761, false);
    EXPECT_EQ(e.replay.track_desde, 0);
    EXPECT_DOUBLE_EQ(e.replay.hora, Inicio + 30);
    EXPECT_EQ(e.visor.seguido, e.track);
    EXPECT_TRUE(e.visor.reproduciendo);
    EXPECT_TRUE(c.Perspectiva);
    EXPECT_TRUE(c.En_Vuelo);
    EXPECT_GE(c.Distancia, e.visor.Distancia_Minima());
}

TEST(Reproduccion3D, SigueElRelojDeLaReproduccionQueJuegaLaVista2D)
{
    TEscenaReproduccion e;
    ASSERT_TRUE(e.Abre());
    e.replay.Enlaza(e.visor);
    // Climbing 20 m between points 10 s apart.
    for (int i = 0; i < e.track->Num(); ++i) e.track->Punto(i).Pon_Altitudes(float(700 + 20 * i));
    e.track->Recalcular = 1;
    e.track->Recalculate();
    const double v = e.track->Punto(1).Posicion.Distancia(e.track->Punto(2).Posicion, 1) / 10;
    const TPuntoCoord antes = e.visor.Camara().Coord_Referencia;
    // The main window plays: the view follows the clock and never steps it.
    e.replay.estado = 1;
    for (const double t : {15.0, 25.0}) {
        e.replay.hora = Inicio + t;
        EXPECT_TRUE(e.visor.Paso_Reproduccion()) << t;
        EXPECT_NEAR(e.visor.valores_seguido.altitud, 700 + 2 * t, 0.01) << t;
        EXPECT_NEAR(e.visor.valores_seguido.velocidad, v, 0.05 * v) << t;
        EXPECT_NEAR(e.visor.valores_seguido.vario, 2, 0.01) << t;
        EXPECT_TRUE(e.visor.Reproduccion_Avanza());
    }
    EXPECT_TRUE(e.replay.pasos.empty());
    EXPECT_FALSE(e.visor.reproduciendo);
    // Nothing is followed, so the camera stays.
    EXPECT_DOUBLE_EQ(e.visor.Camara().Coord_Referencia.longitud, antes.longitud);
    // Paused, then stopped from the main window: the view repaints once without the
    // replay and its values.
    e.replay.estado = 2;
    e.visor.Sigue_Reproduccion();
    EXPECT_FALSE(e.visor.Reproduccion_Avanza());
    EXPECT_NEAR(e.visor.valores_seguido.altitud, 750, 0.01);
    e.replay.estado = 3;
    const int repintados = e.visor.repintados;
    e.visor.Sigue_Reproduccion();
    EXPECT_GT(e.visor.repintados, repintados);
    EXPECT_FALSE(e.visor.reproduccion.activa);
    EXPECT_EQ(e.visor.valores_seguido.altitud, 0);
    EXPECT_EQ(e.visor.valores_seguido.velocidad, 0);
    EXPECT_FALSE(e.visor.Paso_Reproduccion());
}

TEST(Reproduccion3D, SinTracksNadaQueReproducir)
{
    TEscenaReproduccion e;
    ASSERT_TRUE(e.Abre(false));
    e.replay.Enlaza(e.visor);
    EXPECT_FALSE(e.Estado(761).habilitado);
    e.visor.Raton_Pulsado({200, 150}, TBotonesRaton{});
    e.visor.Raton_Soltado({200, 150});
    e.visor.Ejecuta_Comanda(761, false);
    e.visor.Ejecuta_Comanda(1314, false);
    EXPECT_EQ(e.replay.track_desde, -1);
    EXPECT_EQ(e.replay.inicios, 0);
    EXPECT_FALSE(e.visor.reproduciendo);
}

} // namespace

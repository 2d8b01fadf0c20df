// Live mobiles in the 3-D view: their models, picking them, the moving-map
// viewpoints that follow the fleet's current mobile, and the joystick's camera
// moves of the play tick.
#include "Visor_prueba.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_tiempo_real.h"
#include "navigation/Joystick.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"
#include "view3d/Lista_objetos_z.h"
#include "view3d/Simulador.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Inicio = 1.7e9;
constexpr double Pi = std::numbers::pi;

// A mobile flying north at 800 m on its live track, one point every 10 s.
class TMovilPrueba : public TInterfazMovil {
public:
    TMovilPrueba(const char* nombre, double longitud) : TInterfazMovil(nullptr), nombre_(nombre), track_(nullptr)
    {
        Pon_Flag(Flag_Visible, true);
        for (int i = 0; i < 4; ++i) {
            auto* p = new TPuntVol(&track_);
            p->Posicion = TPuntoCoord(float(longitud), 45.495f + 0.002f * float(i));
            p->Pon_Altitudes(800);
            p->Hora.Desde_Segundos_1970(Inicio + 10 * i);
            track_.Anyadir_Punto(p, -1, true);
        }
    }
    TVolGPS* Track() override { return &track_; }
    TBaliza* Baliza_Posicion() override { return nullptr; }
    void Retorna_Nombre(DString& texto) override { texto = nombre_; }

private:
    DString nombre_;
    TVolGPS track_;
};

class TFlotaPrueba : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return activo; }
    int Num_Moviles() override { return int(moviles.size()); }
    TInterfazMovil* Movil(int i) override { return moviles[size_t(i)].get(); }
    void Pinta(IDC_ZarvoGPS&) override {}
    int Movil_Seguido() override { return seguido; }
    bool activo = true;
    int seguido = 0;
    std::vector<std::unique_ptr<TMovilPrueba>> moviles;
};

// The viewer at a fixed time with a joystick whose axes the test sets.
class TVisorMoviles : public TVisorPrueba {
public:
    double Hora_Actual() const override { return hora; }
    bool Lee_Joystick(TEstadoJoystick& e) override
    {
        e = joystick;
        joystick.anteriores = joystick.botones;
        return hay_joystick;
    }
    void Impacto(const TPuntoCoord& c) override { impactos.push_back(c); }
    double hora = Inicio + 15;
    std::vector<TPuntoCoord> impactos;
    TEstadoJoystick joystick;
    double (&ejes)[6] = joystick.ejes;
    bool hay_joystick = false;
};

struct TEscenaMoviles : TEscenaCon<TVisorMoviles> {
    TFlotaPrueba* flota = nullptr;
    bool Abre()
    {
        auto f = std::make_unique<TFlotaPrueba>(&documento);
        f->moviles.push_back(std::make_unique<TMovilPrueba>("Ana", 6.498));
        f->moviles.push_back(std::make_unique<TMovilPrueba>("Bea", 6.502));
        f->moviles.push_back(std::make_unique<TMovilPrueba>("Oculto", 6.500));
        f->moviles[2]->Pon_Flag(Flag_Visible, false);
        flota = f.get();
        documento.Flota = std::move(f);
        if (!TEscenaCon::Abre()) return false;
        visor.Repintate(false, false);
        return true;
    }
    TMovilPrueba& Movil(int i) { return *flota->moviles[size_t(i)]; }
    // The labels of the models the mobiles' paint queues.
    std::vector<std::string> Pintados()
    {
        visor.Objetos_Z().Vacia();
        visor.Pinta_Moviles_3D(visor.Camara());
        std::vector<std::string> r;
        for (int i = 0; i < visor.Objetos_Z().Num(); ++i) r.push_back(visor.Objetos_Z().Elem(i).etiqueta.c_str());
        std::sort(r.begin(), r.end());
        return r;
    }
    // The window pixel of a mobile at the viewer's time, as a click would find it.
    TPuntoRaton Pixel(int i)
    {
        TVisor3D_ZarvoGPS::TEstadoMovil3D e;
        EXPECT_TRUE(visor.Estado_Movil(Movil(i), visor.hora, e));
        visor.Eleva_Sobre_Terreno(e.c, e.altitud, 10, nullptr);
        return Pixel_De(visor.Camara(), e.c, e.altitud);
    }
};

TEST(Moviles3D, PintaLosVisiblesYElActualSalvoEnSuCabina)
{
    TEscenaMoviles e;
    ASSERT_TRUE(e.Abre());
    using V = std::vector<std::string>;
    EXPECT_EQ(e.Pintados(), (V{"Ana", "Bea"}));
    // The current mobile is drawn even when hidden.
    e.Movil(0).Pon_Flag(Flag_Visible, false);
    EXPECT_EQ(e.Pintados(), (V{"Ana", "Bea"}));
    // Flying north: the model's heading is counter-clockwise from east (the track's
    // course is the map grid's, 1.8 degrees off true north here).
    e.visor.Objetos_Z().Vacia();
    e.visor.Pinta_Moviles_3D(e.visor.Camara());
    for (int i = 0; i < e.visor.Objetos_Z().Num(); ++i)
        EXPECT_NEAR(std::remainder(e.visor.Objetos_Z().Elem(i).rumbo - Pi / 2, 2 * Pi), 0, 0.04);
    // Following it from closer than 10 m is its cockpit: it is not drawn.
    e.visor.Punto_Vista_MovingMap();
    e.visor.Camara().En_Vuelo = false;
    e.visor.Camara().Distancia = 5;
    EXPECT_EQ(e.Pintados(), (V{"Bea"}));
    e.visor.Camara().Distancia = 20;
    EXPECT_EQ(e.Pintados(), (V{"Ana", "Bea"}));
    // Without real time no mobile is drawn.
    e.flota->activo = false;
    EXPECT_EQ(e.Pintados(), V{});
}

TEST(Moviles3D, LaVistaMovingMapSigueAlMovilActual)
{
    TEscenaMoviles e;
    ASSERT_TRUE(e.Abre());
    IDC_3D_Coords& c = e.visor.Camara();
    e.flota->activo = false;
    e.visor.Punto_Vista_MovingMap();
    EXPECT_EQ(e.visor.seguido, nullptr);
    e.flota->activo = true;
    e.visor.Punto_Vista_MovingMap();
    ASSERT_EQ(e.visor.seguido, static_cast<const TElementoGPS*>(&e.Movil(0)));
    EXPECT_TRUE(c.Perspectiva);
    EXPECT_TRUE(e.visor.tiempo_real.activo);
    EXPECT_EQ(e.visor.tiempo_real.track_actual, e.Movil(0).Track());
    // Each tick puts the reference point at the mobile's position of the time: half
    // way between its second and third points, at 800 m, looking along its course.
    c.En_Vuelo = false;
    c.Siguiendo = true;
    EXPECT_TRUE(e.visor.Paso_Movil_Seguido());
    EXPECT_NEAR(c.Coord_Referencia.longitud, 6.498, 1e-5);
    EXPECT_NEAR(c.Coord_Referencia.latitud, 45.498, 1e-5);
    EXPECT_NEAR(c.Altitud_Referencia, 800, 1e-6);
    // The fleet's current mobile changes: the camera flies to the new one.
    e.flota->seguido = 1;
    EXPECT_TRUE(e.visor.Paso_Movil_Seguido());
    EXPECT_EQ(e.visor.seguido, static_cast<const TElementoGPS*>(&e.Movil(1)));
    EXPECT_TRUE(c.En_Vuelo);
    // A new position of the moving map: the camera comes to the mobile and, not
    // following at a distance, turns to look along its course.
    c.Siguiendo = false;
    c.Rumbo = 1;
    e.visor.Actualiza_MovingMap();
    EXPECT_NEAR(c.Coord_Referencia.longitud, 6.502, 1e-5);
    EXPECT_NEAR(std::remainder(c.Rumbo - Pi, 2 * Pi), 0, 0.04);
    // From behind: 1000 m.
    e.visor.Punto_Vista_MovingMap_Desplazado();
    EXPECT_DOUBLE_EQ(c.Distancia, 1000);
    // The mobile taken out of the fleet is no longer followed.
    e.flota->moviles.pop_back();
    e.flota->moviles.erase(e.flota->moviles.begin() + 1);
    e.flota->seguido = 0;
    EXPECT_FALSE(e.visor.Paso_Movil_Seguido());
}

TEST(Moviles3D, UnClicCercaEligeElMovil)
{
    TEscenaMoviles e;
    ASSERT_TRUE(e.Abre());
    const TPuntoRaton p = e.Pixel(1);
    const TObjetoCercano r = e.visor.Objeto_En_Punto(p);
    EXPECT_EQ(r.elemento, &e.Movil(1));
    EXPECT_EQ(r.indice, 1);
    EXPECT_LE(r.distancia, 1);
    // 21 pixels away nothing is picked; the hidden mobile never is.
    EXPECT_EQ(e.visor.Objeto_En_Punto({p.x + 21, p.y}).elemento, nullptr);
    EXPECT_NE(e.visor.Movil_Cercano(e.Pixel(2)).elemento, &e.Movil(2));
}

TEST(Moviles3D, ElJoystickMueveLaCamaraPorElTiempoTranscurrido)
{
    TEscenaMoviles e;
    ASSERT_TRUE(e.Abre());
    e.flota->activo = false;
    IDC_3D_Coords& c = e.visor.Camara();
    // Free flight: axes 0-5 turn, tilt, pan east and north, zoom and climb.
    TConfigJoystick& config = Config_Joystick(2);
    const TConfigJoystick guardada = config;
    config.Cargado = true;
    config.Activo = true;
    const int32_t funciones[6] = {1, 4, 7, 8, 9, 10};
    std::copy(std::begin(funciones), std::end(funciones), config.Ejes);
    e.visor.hay_joystick = true;
    struct TCaso {
        int eje;
        double valor;
        bool mueve;
    };
    // 40 ms since the last read: each value counts twice.
    for (const TCaso& caso : {TCaso{0, 0.5, true}, TCaso{1, -0.5, true}, TCaso{2, 0.5, true}, TCaso{4, 0.5, true},
                              TCaso{0, 0.005, false}, TCaso{5, 1.0, false}}) {
        std::fill(std::begin(e.visor.ejes), std::end(e.visor.ejes), 0.0);
        const double rumbo = c.Rumbo, cabeceo = c.Cabeceo, x = c.Coord_Referencia.longitud;
        e.visor.Paso_Joystick(1000);
        e.visor.ejes[caso.eje] = caso.valor;
        EXPECT_EQ(e.visor.Paso_Joystick(1040), caso.mueve) << caso.eje << " " << caso.valor;
        const double giro = caso.eje == 0 && caso.mueve ? caso.valor * 2 * 0.03 : 0;
        const double inclinacion = caso.eje == 1 ? caso.valor * 2 * 0.03 : 0;
        EXPECT_NEAR(c.Rumbo, rumbo - giro, 1e-12) << caso.eje;
        EXPECT_NEAR(c.Cabeceo, cabeceo - inclinacion, 1e-12) << caso.eje;
        EXPECT_EQ(c.Coord_Referencia.longitud != x, caso.eje == 2) << caso.eje;
    }
    // Without a joystick state nothing moves.
    e.visor.hay_joystick = false;
    e.visor.ejes[0] = 1;
    e.visor.Paso_Joystick(2000);
    EXPECT_FALSE(e.visor.Paso_Joystick(2040));
    config = guardada;
}

TEST(Moviles3D, UnBotonDelJoystickMarcaUnaBalizaDondeVuelaElSimulador)
{
    TEscenaMoviles e;
    ASSERT_TRUE(e.Abre());
    e.flota->activo = false;
    TConfigJoystick& config = Config_Joystick(0);
    const TConfigJoystick guardada = config;
    config.Cargado = true;
    config.Activo = true;
    config.Botones[0] = 1;
    ConfigGPS->Mostras_Aviso_Simulador_3D = false;
    e.visor.Activa_Simulador();
    ASSERT_TRUE(e.visor.simulador);
    e.visor.hay_joystick = true;
    e.visor.joystick.num_botones = 1;
    e.visor.joystick.botones = 1;
    e.visor.Paso_Simulador(e.visor.hora + 0.1);
    ASSERT_EQ(e.visor.impactos.size(), 1u);
    EXPECT_LT(e.visor.impactos[0].Distancia(e.visor.Simulador().posicion, 1), 1);
    // Held, it marks no second one.
    e.visor.Paso_Simulador(e.visor.hora + 0.2);
    EXPECT_EQ(e.visor.impactos.size(), 1u);
    config = guardada;
}

} // namespace

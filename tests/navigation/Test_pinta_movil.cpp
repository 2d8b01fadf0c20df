#include "app/settings/Config.h"
#include "app/view/Moving_map_visor.h"
#include "base/Configuracion.h"
#include "data/Baliza.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "drawing/Tdibigymask.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Registro_prueba.h"
#include "tracks/Vol_gps.h"

#include "common/Imagen_referencia.h"
#include "drawing/Vista_imagen_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Settings changed for one test, put back after it.
class TAjustes {
public:
    void Pon(TvarConfig& v, const char* texto)
    {
        DString antes;
        v.Valor_Texto(antes);
        viejos_.emplace_back(&v, antes);
        v.Asigna_Texto(texto);
    }
    ~TAjustes()
    {
        for (auto it = viejos_.rbegin(); it != viejos_.rend(); ++it) it->first->Asigna_Texto(it->second.c_str());
    }

private:
    std::vector<std::pair<TvarConfig*, DString>> viejos_;
};

// A moving object flying north at 10 m/s, drawn on a 400 x 400 view centred on its
// last position.
class PintaMovil : public TVistaImagenPrueba {
protected:
    PintaMovil() : TVistaImagenPrueba("pinta_movil") {}
    void SetUp() override
    {
        TVistaImagenPrueba::SetUp();
        // Only the auxiliary lines a test asks for, in their default pens.
        a.Pon(ConfigGPS->Usar_Linea_Proa, "0");
        a.Pon(ConfigGPS->Usar_Anillo_Fijo, "0");
        a.Pon(ConfigGPS->Cursor_Size, "1");
        a.Pon(ConfigGPS->Nom_Bitmap_MovingMap, "A1_red.bmp");
        a.Pon(ConfigGPS->Usar_MultiColor_MovingMap, "0");
    }
    // The object with positions every second from `desde` metres south, the last
    // one at the fixed point; the record's fields come from `ajusta`.
    void Vuela(TDatosMovilMovingMap& m, double rumbo, const std::function<void(TDatosGPSActual&)>& ajusta = {})
    {
        m.Inicializa(0, nullptr);
        for (int i = 0; i < 5; i++) {
            TDatosGPSActual d = Registro(-40.0 + 10 * i, 0, 100 + i, rumbo);
            d.Estado = TDatosGPSActual::Estado_Datos;
            if (ajusta) ajusta(d);
            m.Anyade(false, d);
        }
        v.Centra_Coord_Escala(m.Posicion(), escala);
    }
    void Dibuja(TDatosMovilMovingMap& m, bool seleccionado = false, bool etiqueta = false)
    {
        v.Borra(ColorIG_White());
        ASSERT_TRUE(m.Pinta(v, seleccionado, etiqueta));
    }
    // How far above the object its column has drawn pixels (beyond its mark).
    int Alcance_Arriba(const TDatosMovilMovingMap& m)
    {
        int y = m.Pixel_Y;
        for (int k = m.Pixel_Y - 30; k >= 0; k--)
            if (Pixel(m.Pixel_X, k) != ColorIG_White()) y = k;
        return m.Pixel_Y - y;
    }
    int Rojos()
    {
        return Cuenta([](TColorIG c) { return c.Rojo() > 200 && c.Verde() < 60 && c.Azul() < 60; });
    }

    TAjustes a;
    double escala = 1; // pixels a metre
};

TEST_F(PintaMovil, GoldenWithTailRingsHeadingLineAndWindArrow)
{
    a.Pon(ConfigGPS->Usar_Linea_Proa, "1");
    a.Pon(ConfigGPS->Pixels_Linea_Proa, "120");
    a.Pon(ConfigGPS->Usar_Anillo_Variable, "1");
    a.Pon(ConfigGPS->Numero_Anillos_Variable, "2");
    a.Pon(ConfigGPS->Radio_Anillo_Variable, "60");
    a.Pon(ConfigGPS->Usar_Anillo_Fijo, "1");
    a.Pon(ConfigGPS->Radio_Anillo_Fijo, "30");
    a.Pon(ConfigGPS->View_Wind_Arrow, "1");
    TDatosMovilMovingMap m(nullptr, nullptr, "");
    escala = 2;
    Vuela(m, 30 * Grado, [](TDatosGPSActual& d) {
        d.Hay_Viento = true;
        d.Viento_Velocidad = 4;
        d.Viento_Direccion = 240 * Grado;
    });
    // The live track: the flight so far, a hook to the west.
    TVolGPS track(nullptr, TVolGPS::TSinColor{});
    track.Color = 0x00FF0000; // blue
    for (int i = 0; i < 6; i++) {
        auto* p = new TPuntVol;
        TDatosGPSActual d = Registro(-70.0 + 14 * i, i < 3 ? -20.0 * (3 - i) : 0, 90 + i);
        d.A_Punto_Vol(*p);
        track.Anyadir_Punto(p, -1, false);
    }
    m.Track_Grabado = &track;
    Dibuja(m);
    Compara_Imagen_Con_Referencia(imagen.bitmap.Imagen()->Qimage(), "tests/navigation/golden/movil.png");
    m.Track_Grabado = nullptr;
}

// The own GPS's tail: with multi-colour on, only the newest section is drawn, in a
// new colour at every paint that the track and that section take; with it off, the
// points since the last paint in the section's own colour.
TEST_F(PintaMovil, MultiColourTailRedrawsTheNewestSection)
{
    TDatosMovilMovingMap m(nullptr, nullptr, "");
    Vuela(m, 0);
    // An older section 100 m west, the newest one 60 m east, both running north.
    TVolGPS track(nullptr, TVolGPS::TSinColor{});
    track.Color = 0x00FF0000;
    for (int i = 0; i < 8; i++) {
        auto* p = new TPuntVol;
        Registro(-70.0 + 14 * (i % 4), i < 4 ? -100 : 60, 90 + i).A_Punto_Vol(*p);
        track.Anyadir_Punto(p, -1, false);
    }
    track.Punto(4).Datos_Tramo = new TDatosTramoTrack;
    track.Punto(4).Datos_Tramo->Color = 0x0000FF00;
    m.Track_Grabado = &track;
    auto tinta = [&](int este) {
        for (int y = 0; y < 400; y++)
            if (TColorIG c = Pixel(m.Pixel_X + este, y); c != ColorIG_White()) return c;
        return ColorIG_White();
    };
    a.Pon(ConfigGPS->Usar_MultiColor_MovingMap, "1");
    std::vector<uint32_t> colores;
    for (int vez = 0; vez < 2; vez++) {
        Dibuja(m);
        EXPECT_EQ(track.Punto(4).Datos_Tramo->Color, track.Color) << "the section takes the track's new colour";
        EXPECT_EQ(tinta(60), TColorIG(track.Color));
        EXPECT_EQ(tinta(-100), ColorIG_White()) << "the older section is not drawn again";
        colores.push_back(track.Color);
    }
    EXPECT_NE(colores[0], colores[1]);
    a.Pon(ConfigGPS->Usar_MultiColor_MovingMap, "0");
    track.Punto(4).Datos_Tramo->Color = 0x0000FF00;
    Dibuja(m);
    EXPECT_EQ(track.Color, colores[1]);
    EXPECT_EQ(tinta(60), TColorIG(0x0000FF00u)) << "the section's own colour";
    m.Track_Grabado = nullptr;
}

// Along a route: the line to the target in yellow under black, and the dark grey
// arrow towards the waypoint after it.
TEST_F(PintaMovil, TargetLineAndNextLegArrow)
{
    TDatosMovilMovingMap m(nullptr, nullptr, "");
    Vuela(m, 0);
    TRuta ruta(nullptr);
    for (auto [norte, este] : {std::pair{-40.0, 0.0}, std::pair{100.0, 0.0}, std::pair{100.0, 120.0}}) {
        auto* b = new TBaliza(nullptr);
        b->coord = Registro(norte, este, 0).Coord;
        ruta.Anyadir_Baliza(b, -1, false);
    }
    m.Pon_Ruta(&ruta, 1);
    m.Actualiza_Navegacion();
    Dibuja(m);
    if (std::getenv("ZARVO_GUARDA_PINTA")) imagen.bitmap.Imagen()->Qimage().save(std::getenv("ZARVO_GUARDA_PINTA"));
    // The target is 100 m north: 100 pixels up the object's column, yellow at the
    // line's edge and black along its middle.
    const int x = m.Pixel_X, y = m.Pixel_Y - 70;
    EXPECT_LT(Pixel(x, y).Distancia(TColorIG(0)), 30);
    const TColorIG borde = Pixel(x + 2, y);
    EXPECT_TRUE(borde.Rojo() > 200 && borde.Verde() > 200 && borde.Azul() < 60) << std::hex << borde.color;
    // The arrow points from the object towards the waypoint after the target, 100 m
    // north and 120 m east of it.
    int grises = 0;
    const double ux = 120 / std::hypot(120.0, 100.0), uy = -100 / std::hypot(120.0, 100.0);
    for (int k = 10; k <= 18; k++)
        for (int j = -2; j <= 2; j++)
            grises += Pixel(m.Pixel_X + int(k * ux) + j, m.Pixel_Y + int(k * uy)).Distancia(TColorIG(0x404040)) < 30;
    EXPECT_GT(grises, 3);
    m.Reinicia_Navegacion();
}

// Away from a road route (80 m beside its line, beyond Dist_To_Recalc_OnRoad) the line
// to the target is red along its middle and yellow at its edge; on the road, or on a
// route of straight legs, it is black (above).
TEST_F(PintaMovil, TargetLineIsRedAwayFromTheRoad)
{
    a.Pon(ConfigGPS->Dist_To_Recalc_OnRoad, "50");
    TDatosMovilMovingMap m(nullptr, nullptr, "");
    Vuela(m, 0);
    TRuta ruta(nullptr);
    const std::pair<double, double> puntos[] = {{-40.0, 80.0}, {100.0, 80.0}, {100.0, 200.0}};
    for (auto [norte, este] : puntos) {
        auto* b = new TBaliza(nullptr);
        b->coord = Registro(norte, este, 0).Coord;
        ruta.Anyadir_Baliza(b, -1, false);
    }
    for (int k = 0; k < 2; k++) {
        auto camino = std::make_unique<TPolilineaCoords>();
        for (int j = k; j <= k + 1; j++)
            camino->puntos.Nuevo() = Registro(puntos[j].first, puntos[j].second, 0).Coord;
        ruta.Retorna_Baliza(k).polilinea_tramo = std::move(camino);
    }
    m.Pon_Ruta(&ruta, 1);
    m.Actualiza_Navegacion();
    ASSERT_GT(m.Navegacion_Copia().Contador_Fuera, 0);
    Dibuja(m);
    // Along the line to the target, 100 m north and 80 m east: red, yellow beside it.
    TPointIG t;
    ASSERT_TRUE(v.Coord_a_Pixel(m.Objetivo_Actual()->coord, t));
    int rojos = 0, amarillos = 0;
    for (int i = 3; i <= 7; i++) {
        const int x = m.Pixel_X + (t.x - m.Pixel_X) * i / 10, y = m.Pixel_Y + (t.y - m.Pixel_Y) * i / 10;
        for (int dx = -3; dx <= 3; dx++) {
            const TColorIG c = Pixel(x + dx, y);
            rojos += c.Rojo() > 200 && c.Verde() < 60 && c.Azul() < 60;
            amarillos += c.Rojo() > 200 && c.Verde() > 200 && c.Azul() < 60;
        }
    }
    EXPECT_GE(rojos, 5);
    EXPECT_GE(amarillos, 5);
    m.Reinicia_Navegacion();
}

// The forecast's collision point, 150 m east: the program's collision symbol
// (24 x 24) centred on it; nothing there without a collision.
TEST_F(PintaMovil, CollisionPointOfTheTerrainForecast)
{
    TDatosMovilMovingMap m(nullptr, nullptr, "");
    Vuela(m, 0);
    m.Recalcular_Prevision = false;
    m.Prevision.Punto_Colision = Registro(0, 150, 0).Coord;
    for (double colision : {-1.0, 150.0}) {
        SCOPED_TRACE(colision);
        m.Prevision.Distancia_Colision = colision;
        Dibuja(m);
        if (colision > 0 && std::getenv("ZARVO_GUARDA_PINTA"))
            imagen.bitmap.Imagen()->Qimage().save(std::getenv("ZARVO_GUARDA_PINTA"));
        int marcados = 0, fuera = 0;
        for (int dx = -20; dx <= 20; dx++)
            for (int dy = -20; dy <= 20; dy++) {
                const bool pintado = Pixel(m.Pixel_X + 150 + dx, m.Pixel_Y + dy).Distancia(ColorIG_White()) > 30;
                (std::abs(dx) <= 14 && std::abs(dy) <= 14 ? marcados : fuera) += pintado;
            }
        EXPECT_EQ(marcados > 50, colision > 0) << marcados;
        EXPECT_EQ(fuera, 0);
    }
}

// Heading lines in pixels or metres: a negative length is metres at any scale.
TEST_F(PintaMovil, HeadingLineInPixelsOrMetres)
{
    a.Pon(ConfigGPS->Usar_Linea_Proa, "1");
    a.Pon(ConfigGPS->Nom_Bitmap_MovingMap, "no_such_icon");
    struct Caso {
        const char* pixels;
        double escala;
        int alcance;
    } casos[] = {{"100", 1, 100}, {"100", 0.25, 100}, {"-400", 0.25, 100}, {"-150", 1, 150}};
    for (const Caso& c : casos) {
        TDatosMovilMovingMap m(nullptr, nullptr, "");
        a.Pon(ConfigGPS->Pixels_Linea_Proa, c.pixels);
        escala = c.escala;
        Vuela(m, 0);
        Dibuja(m);
        EXPECT_NEAR(Alcance_Arriba(m), c.alcance, 2) << c.pixels << " at " << c.escala;
    }
}

// A fleet mobile eleven minutes old is marked stale; the own GPS never by age,
// only by its state.
TEST_F(PintaMovil, StaleByAgeForFleetMobilesOnly)
{
    a.Pon(ConfigGPS->Nom_Bitmap_MovingMap, "car");
    // Records of 11 minutes ago, or of now.
    const auto hace = [](double segundos) {
        return [segundos](TDatosGPSActual& d) {
            d.Hora.Ahora();
            d.Hora.Suma_Segundos(TDifTemps(-segundos));
        };
    };
    const auto viejo = hace(660), fresco = hace(0);
    struct Caso {
        const char* nombre;
        std::function<void(TDatosGPSActual&)> ajusta;
        bool obsoleto;
    } casos[] = {{"ABC", viejo, true},
                 {"ABC", fresco, false},
                 {"", viejo, false},
                 {"", [](TDatosGPSActual& d) { d.Estado = TDatosGPSActual::Estado_Error; }, true}};
    for (const Caso& c : casos) {
        TDatosMovilMovingMap m(nullptr, nullptr, c.nombre);
        Vuela(m, 0, c.ajusta);
        Dibuja(m);
        EXPECT_EQ(Rojos() > 40, c.obsoleto) << "'" << c.nombre << "' " << Rojos();
    }
}

// The icon turns with the course unless turning is off; a missing icon gives the
// cross and circle, black, or red when stale.
TEST_F(PintaMovil, IconTurnsWithCourseUnlessOff)
{
    a.Pon(ConfigGPS->Nom_Bitmap_MovingMap, "arrow");
    // The picture around the drawn object.
    int x = 0, y = 0;
    auto picture = [&](double rumbo, bool girar) {
        TDatosMovilMovingMap m(nullptr, nullptr, "");
        m.Girar_Icono = girar;
        Vuela(m, rumbo);
        Dibuja(m);
        x = m.Pixel_X;
        y = m.Pixel_Y;
        return imagen.bitmap.Imagen()->Qimage().copy(x - 20, y - 20, 40, 40);
    };
    EXPECT_TRUE(picture(0, false) == picture(90 * Grado, false));
    EXPECT_FALSE(picture(0, true) == picture(90 * Grado, true));
    // Course 90 degrees: the arrow's point is to the east of the object.
    picture(90 * Grado, true);
    EXPECT_NE(Pixel(x + 10, y), ColorIG_White());
    EXPECT_EQ(Pixel(x - 10, y), ColorIG_White());

    a.Pon(ConfigGPS->Nom_Bitmap_MovingMap, "no_such_icon");
    TDatosMovilMovingMap m(nullptr, nullptr, "");
    Vuela(m, 0);
    Dibuja(m);
    EXPECT_EQ(m.Icono_Actual(), nullptr);
    EXPECT_EQ(Pixel(m.Pixel_X + 23, m.Pixel_Y + 3), TColorIG(0)); // the thick cross's arm
    EXPECT_EQ(Pixel(m.Pixel_X + 10, m.Pixel_Y), ColorIG_White());  // its white core
    EXPECT_EQ(Rojos(), 0);
}

// The turn circle is drawn only for radii under 10,000 pixels; the speed vector
// points ahead.
TEST_F(PintaMovil, TurnCircleOnlyUnderTenThousandPixels)
{
    a.Pon(ConfigGPS->Nom_Bitmap_MovingMap, "no_such_icon");
    a.Pon(ConfigGPS->Mostrar_Radio_Giro, "1");
    a.Pon(ConfigGPS->Mostrar_Vectores_Vel_Accel, "1");
    struct Caso {
        double radio;
        bool circulo;
    } casos[] = {{30000, false}, {120, true}};
    for (const Caso& c : casos) {
        // Ten seconds at 10 m/s on a circle of that radius, turning right.
        TDatosMovilMovingMap m(nullptr, nullptr, "");
        m.Inicializa(0, nullptr);
        for (int i = 0; i <= 10; i++) {
            const double a = 10.0 * i / c.radio;
            TDatosGPSActual d = Registro(c.radio * std::sin(a), c.radio * (1 - std::cos(a)), 100 + i);
            d.Estado = TDatosGPSActual::Estado_Datos;
            m.Anyade(false, d);
        }
        v.Centra_Coord_Escala(m.Posicion(), 1);
        Dibuja(m);
        // The circle passes through the object and has its centre to the right.
        const int derecha = Cuenta([](TColorIG k) { return k == TColorIG(0); });
        EXPECT_EQ(derecha > 900, c.circulo) << c.radio << ": " << derecha;
        if (!c.circulo) {
            EXPECT_GT(Cuenta([](TColorIG k) { return k == TColorIG(0xFFFF00); }), 40);
        }
    }
}

// The keep zone of the moving map: margins of 15 % in mode 1, a few pixels at the
// centre in modes 2 and 3, the point three quarters down in track-up mode 2.
TEST(ZonaMovingMap, KeepZonesOfTheCentreModes)
{
    const TRect cliente(0, 0, 1000, 800);
    struct Caso {
        int modo;
        bool track_up;
        TPointIG p;
        bool dentro;
    } casos[] = {{1, false, {200, 400}, true},  {1, false, {100, 400}, false}, {1, true, {500, 130}, true},
                 {1, false, {500, 100}, false}, {2, false, {500, 400}, true},  {2, false, {510, 400}, false},
                 {3, true, {500, 400}, true},   {2, true, {500, 600}, true},   {2, true, {500, 400}, false}};
    for (const Caso& c : casos) {
        const TRect z = Zona_Moving_Map(cliente, c.modo, c.track_up, false);
        const bool dentro = c.p.x >= z.left && c.p.x <= z.right && c.p.y >= z.top && c.p.y <= z.bottom;
        EXPECT_EQ(dentro, c.dentro) << c.modo << " " << c.track_up << " " << c.p.x << "," << c.p.y;
    }
    const TRect p = Zona_Moving_Map(cliente, 2, true, true);
    EXPECT_EQ((p.top + p.bottom) / 2, 800 * 5 / 6);
}

} // namespace

// Picking in the 3-D view, moving the selected waypoint or route point with the
// mouse (commands 1359 and 1360, Alt with the left button), inserting route points
// on the ground in route editing, and marking the clicked ground point (command 867).
#include "Visor_prueba.h"

#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_balizas.h"
#include "data/Vec_rutas.h"
#include "drawing/Dib_ig.h"
#include "terrain/Relieves.h"

#include <QColor>

#include <cmath>
#include <vector>

namespace {

// The bottom rows that hold the compass.
constexpr int Alto_Brujula = 80;
// The waypoint's altitude, in the middle of the first view.
constexpr double Altitud = 60;

// The viewer whose host selection and editing tool are the test's.
class TVisorEdicion : public TVisorPrueba {
public:
    TElementoGPS* Seleccionado() override { return seleccion; }
    int Indice_Seleccionado() override { return indice; }
    void Selecciona(TElementoGPS* e, int i) override
    {
        seleccion = e;
        indice = i;
        ++selecciones;
    }
    int Herramienta_Documento() const override { return herramienta; }
    void Datos_Cambiados(TElementoGPS* e) override { cambiados.push_back(e); }
    std::vector<TElementoGPS*> cambiados;
    TElementoGPS* seleccion = nullptr;
    int indice = -1, herramienta = 0, selecciones = 0;
};

constexpr TBotonesRaton Alt_Izquierdo{.alt = true, .izquierdo = true};
constexpr TBotonesRaton Alt_Mayus_Izquierdo{.alt = true, .shift = true, .izquierdo = true};
constexpr TBotonesRaton Control{.ctrl = true};

// The elevation models are made by the terrain subsystem once it is installed,
// before the scene's document exists.
struct TConTerrenos {
    TConTerrenos() { Instala_Terrenos(); }
};

struct TEscenaEdicion : TConTerrenos, TEscenaCon<TVisorEdicion> {
    TBaliza* w = nullptr;
    TRuta* ruta = nullptr;
    bool Abre()
    {
        auto* fichero = new TBalizas(nullptr);
        w = new TBaliza(fichero);
        w->coord = TPuntoCoord(6.5f, 45.5f);
        w->altitud = Altitud;
        w->nombre = "Cumbre";
        fichero->Anyadir_Baliza(w, -1, false);
        documento.Balizas.balizas.Inserta(fichero);
        // A route of two points east of the waypoint, 150 m apart.
        ruta = new TRuta(nullptr);
        for (float lon : {6.502f, 6.504f}) {
            TBaliza* b = ruta->Nueva_Baliza(TPuntoCoord(lon, 45.5f));
            b->altitud = Altitud;
            ruta->Anyadir_Baliza(b, -1, false);
        }
        documento.Rutas.Anyadir_Ruta(ruta, -1);
        // Flat ground at 0 m under the whole view, for the ground under the mouse.
        documento.Relieves->Anyade(Relieve_Plano(30, 200, 0));
        if (!TEscenaCon::Abre()) return false;
        visor.Repintate(false, false);
        return true;
    }
    TPuntoRaton Pixel(const TPuntoCoord& c, double altitud) { return Pixel_De(visor.Camara(), c, altitud); }
    TPuntoRaton Pixel(const TBaliza& b) { return Pixel(b.coord, b.altitud); }
    // The pixels of a fresh frame above the compass whose colour passes the test
    // (the frame's pixels are blue, green, red).
    template <class F>
    int Cuenta(F color)
    {
        visor.Repintate(false, false);
        TDibIG d;
        EXPECT_TRUE(visor.Camara().MakeCurrent() && visor.Camara().Captura(d));
        int n = 0;
        for (int y = Alto_Brujula; y < d.Alto_Absoluto(); ++y)
            for (int x = 0; x < d.Retorna_Ancho(); ++x) n += color(d.Retorna_Pixel(x, y).color);
        return n;
    }
    // The red pixels (the markers' spheres add them).
    int Rojos()
    {
        return Cuenta([](QRgb c) { return qBlue(c) > 200 && qGreen(c) < 80 && qRed(c) < 80; });
    }
    int Blancos()
    {
        return Cuenta([](QRgb c) { return qBlue(c) > 240 && qGreen(c) > 240 && qRed(c) > 240; });
    }
    // A click without a drag.
    void Click(TPuntoRaton p)
    {
        visor.Raton_Pulsado(p, TBotonesRaton{.izquierdo = true});
        visor.Raton_Soltado(p);
    }
    // Command id, a press at the waypoint, a drag to the point and the release.
    void Arrastra(int id, TPuntoRaton hasta)
    {
        visor.Ejecuta_Comanda(id, false);
        const TPuntoRaton desde = Pixel(w->coord, w->altitud);
        visor.Raton_Pulsado(desde, TBotonesRaton{});
        visor.Raton_Movido(hasta, TBotonesRaton{});
        visor.Raton_Soltado(hasta);
    }
};

TEST(Edicion3D, SinSeleccionNoSeMueveNada)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    e.visor.Ejecuta_Comanda(1359, false);
    EXPECT_EQ(e.visor.Modo_Objeto(), 0);
}

TEST(Edicion3D, EnHorizontalConservaLaAltitudYEnVerticalLaPosicion)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    e.visor.seleccion = e.w;
    // Horizontally to the ground position seen 40 pixels to the right: it lands at
    // the point of its altitude's plane under that pixel, still at its altitude.
    const TPuntoRaton p = e.Pixel(e.w->coord, Altitud);
    const TPuntoRaton derecha{p.x + 40, p.y};
    e.Arrastra(1359, derecha);
    EXPECT_EQ(e.visor.Modo_Objeto(), 0);
    EXPECT_DOUBLE_EQ(e.w->altitud, Altitud);
    EXPECT_GT(e.w->coord.Distancia(TPuntoCoord(6.5f, 45.5f), 1), 10);
    const TPuntoRaton llegada = e.Pixel(e.w->coord, Altitud);
    EXPECT_LE(std::abs(llegada.x - derecha.x) + std::abs(llegada.y - derecha.y), 1);
    // Vertically, 30 pixels up: higher, at the same place.
    const TPuntoCoord antes = e.w->coord;
    const TPuntoRaton q = e.Pixel(e.w->coord, Altitud);
    e.Arrastra(1360, {q.x, q.y - 30});
    EXPECT_GT(e.w->altitud, Altitud);
    EXPECT_EQ(e.w->coord.longitud, antes.longitud);
    EXPECT_EQ(e.w->coord.latitud, antes.latitud);
    EXPECT_TRUE(e.w->Esta_Modificado());
}

TEST(Edicion3D, MientrasSeMueveMarcaDondeQuedaSinTocarlo)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    const int sin_seleccion = e.Rojos();
    e.visor.seleccion = e.w;
    // The selected waypoint carries its sphere.
    const int antes = e.Rojos();
    EXPECT_GT(antes, sin_seleccion + 20);
    e.visor.Ejecuta_Comanda(1360, false);
    ASSERT_EQ(e.visor.Modo_Objeto(), 2);
    const TPuntoRaton p = e.Pixel(e.w->coord, Altitud);
    e.visor.Raton_Pulsado(p, TBotonesRaton{});
    e.visor.Raton_Movido({p.x, p.y - 20}, TBotonesRaton{});
    // The waypoint is not changed before the release; the marker paints.
    EXPECT_DOUBLE_EQ(e.w->altitud, Altitud);
    EXPECT_GT(e.visor.Altitud_Movida(), Altitud);
    const int durante = e.Rojos();
    EXPECT_GT(durante, antes + 20);
    e.visor.Raton_Soltado({p.x, p.y - 20});
    // The moving marker goes; the selection's sphere stays at the raised waypoint.
    const int despues = e.Rojos();
    EXPECT_LT(despues, durante - 200);
    EXPECT_GT(despues, sin_seleccion + 200);
}

TEST(Edicion3D, UnClickSeleccionaPuntoDeRutaBalizaONada)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    const TPuntoRaton r1 = e.Pixel(e.ruta->Retorna_Baliza(1)), w = e.Pixel(*e.w);
    struct {
        TPuntoRaton click;
        TElementoGPS* elemento;
        int indice;
    } casos[] = {
        {{r1.x + 19, r1.y}, e.ruta, 1}, // a route point within 19 pixels, with its index
        {{w.x, w.y + 10}, e.w, -1},     // a waypoint, as a whole
        {{r1.x, r1.y + 60}, nullptr, -1}, // bare ground without a chart: nothing
    };
    for (const auto& c : casos) {
        e.visor.seleccion = nullptr;
        e.visor.indice = -1;
        e.Click(c.click);
        EXPECT_EQ(e.visor.seleccion, c.elemento) << c.click.x << "," << c.click.y;
        EXPECT_EQ(e.visor.indice, c.indice);
    }
    // The clicked ground point is the point found.
    e.Click(r1);
    EXPECT_EQ(e.visor.Punto_Pulsado().longitud, e.ruta->Retorna_Baliza(1).coord.longitud);
    // A press dragged away selects nothing on release.
    const int antes = e.visor.selecciones;
    e.visor.Raton_Pulsado(w, TBotonesRaton{.izquierdo = true});
    e.visor.Raton_Movido({w.x + 5, w.y}, TBotonesRaton{.izquierdo = true});
    e.visor.Raton_Soltado({w.x + 5, w.y});
    EXPECT_EQ(e.visor.selecciones, antes);
}

TEST(Edicion3D, AltArrastraElPuntoDeRutaBajoElRaton)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    TBaliza& b = e.ruta->Retorna_Baliza(0);
    const TPuntoCoord origen = b.coord;
    // Alt: horizontally, at its altitude.
    TPuntoRaton p = e.Pixel(b);
    e.visor.Raton_Pulsado(p, Alt_Izquierdo);
    EXPECT_EQ(e.visor.seleccion, e.ruta);
    EXPECT_EQ(e.visor.Modo_Objeto(), 1);
    e.visor.Raton_Movido({p.x + 30, p.y}, Alt_Izquierdo);
    e.visor.Raton_Soltado({p.x + 30, p.y});
    EXPECT_EQ(e.visor.Modo_Objeto(), 0);
    EXPECT_DOUBLE_EQ(b.altitud, Altitud);
    EXPECT_GT(b.coord.Distancia(origen, 1), 10);
    EXPECT_EQ(e.visor.cambiados, std::vector<TElementoGPS*>{e.ruta});
    // Alt and Shift: vertically, in place.
    const TPuntoCoord aqui = b.coord;
    p = e.Pixel(b);
    e.visor.Raton_Pulsado(p, Alt_Mayus_Izquierdo);
    EXPECT_EQ(e.visor.Modo_Objeto(), 2);
    e.visor.Raton_Movido({p.x, p.y - 30}, Alt_Mayus_Izquierdo);
    e.visor.Raton_Soltado({p.x, p.y - 30});
    EXPECT_GT(b.altitud, Altitud);
    EXPECT_EQ(b.coord.longitud, aqui.longitud);
    EXPECT_EQ(b.coord.latitud, aqui.latitud);
    // The other point did not move.
    EXPECT_DOUBLE_EQ(e.ruta->Retorna_Baliza(1).altitud, Altitud);
}

TEST(Edicion3D, EnEdicionDeRutaControlMuestraLaVallaEInsertaTrasElSeleccionado)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    e.visor.seleccion = e.ruta;
    e.visor.indice = 0;
    const TPuntoRaton r0 = e.Pixel(e.ruta->Retorna_Baliza(0)), r1 = e.Pixel(e.ruta->Retorna_Baliza(1));
    const TPuntoRaton suelo{(r0.x + r1.x) / 2, (r0.y + r1.y) / 2 + 40};
    // Outside route editing Ctrl raises the camera and picks nothing.
    e.visor.Raton_Movido(suelo, Control);
    EXPECT_FALSE(e.visor.Hay_Punto_Picado());
    e.visor.herramienta = 15;
    const int sin_valla = e.Blancos();
    e.visor.Raton_Movido(suelo, Control);
    ASSERT_TRUE(e.visor.Hay_Punto_Picado());
    // The fence of the first leg (the selected point is the first one) shows.
    EXPECT_GT(e.Blancos(), sin_valla + 100);
    // Moving without Ctrl takes the fence away.
    e.visor.Raton_Movido(suelo, TBotonesRaton{});
    EXPECT_FALSE(e.visor.Hay_Punto_Picado());
    e.visor.Raton_Pulsado(suelo, Control);
    ASSERT_EQ(e.ruta->Num_Balizas(), 3);
    EXPECT_EQ(e.visor.cambiados, std::vector<TElementoGPS*>{e.ruta});
    TPuntoCoord c;
    ASSERT_TRUE(e.visor.Punto_Terreno(suelo, c));
    EXPECT_LT(e.ruta->Retorna_Baliza(1).coord.Distancia(c, 1), 1);
    EXPECT_TRUE(e.ruta->Esta_Modificado());
    // The camera follows the selected point; the press counts as no click.
    EXPECT_EQ(e.visor.seguido, &e.ruta->Retorna_Baliza(0));
    EXPECT_LT(e.visor.Pulsado().x, -9999);
    // Near a waypoint the new point takes its data.
    const TPuntoRaton w = e.Pixel(*e.w);
    e.visor.Raton_Pulsado({w.x + 5, w.y}, Control);
    ASSERT_EQ(e.ruta->Num_Balizas(), 4);
    DString nombre, de_w;
    e.ruta->Retorna_Baliza(1).Retorna_Nombre(nombre);
    e.w->Retorna_Nombre(de_w);
    EXPECT_EQ(nombre.Std(), de_w.Std());
}

TEST(Edicion3D, EnEdicionDeRutaLaCamaraSigueElPuntoSeleccionado)
{
    TEscenaEdicion e;
    ASSERT_TRUE(e.Abre());
    e.visor.seleccion = e.ruta;
    e.visor.indice = 1;
    e.visor.Sigue_Punto_Ruta();
    EXPECT_EQ(e.visor.seguido, nullptr);
    e.visor.herramienta = 15;
    e.visor.Sigue_Punto_Ruta();
    EXPECT_EQ(e.visor.seguido, &e.ruta->Retorna_Baliza(1));
}

} // namespace

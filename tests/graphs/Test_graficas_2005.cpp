// The track graphs core over flights made here in a viewer bound to no window:
// bands and axis colours, several flights, overlapped bands, the point stride,
// cursors, segment colours, the selection drag, zoom limits and image export.
#include "common/Entorno_prueba.h"
#include "common/Visor_sin_ventana.h"

#include "app/settings/Config.h"
#include "app/view/Tabla_proximidad_wpts_tracks.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Graficas_2005.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>

ZARVO_ENTORNO_PRUEBA("graficas")

namespace {

const TTempsUTC Inicio(2019, 6, 15, 10, 0, 0);

// A flight of n points a second apart going east in a gentle zigzag, altitude
// 1000 + i mod 200.
TVolGPS& Vuelo(TVisorSinVentana& v, int n, uint32_t color = 0x0000FF, int desfase = 0)
{
    auto* t = new TVolGPS(&v.Vuelos);
    t->fichero = ("vuelo" + std::to_string(v.Vuelos.Vuelos.Num()) + ".trk").c_str();
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(float(6.0 + i * 0.0001), float(45.0 + 0.0001 * (i % 50)));
        p->Hora = Inicio + TDifTemps(i + desfase);
        p->Altitud_GPS = float(1000 + i % 200);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Color = color;
    t->Recalculate();
    v.Vuelos.Anyadir(t, -1);
    return *t;
}

// The screen chart (900 x 400) painted into the image.
bool Pinta_En_Imagen(TGraficas_2005& g, TImagenIG& imagen)
{
    if (!imagen.Crea(900, 400, -1)) return false;
    IDCdir dc;
    dc.ancho = 900;
    dc.alto = 400;
    dc.SetHDC(imagen.Retorna_HDC());
    g.Pinta(dc);
    dc.SetHDC(nullptr);
    return true;
}

class Graficas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Crea_Config_Global(); }
    void SetUp() override
    {
        ConfigGPS->ParamX_Graficas = 0;
        ConfigGPS->Graficas = "6,";
        g.Chart.Ancho = 900;
        g.Chart.Alto = 400;
    }
    bool Activa(const std::vector<int>& campos, TVolGPS* uno = nullptr)
    {
        const bool ok = g.Activate(uno, &v, nullptr, &campos);
        g.Chart.Calcula();
        return ok;
    }
    TVisorSinVentana v;
    TGraficas_2005 g;
};

} // namespace

TEST_F(Graficas, Sin_Vuelos_No_Cambia_Nada)
{
    EXPECT_FALSE(Activa({6, 3}));
    EXPECT_TRUE(g.Campos.empty());
    EXPECT_EQ(g.Series_Vols.size(), 0u);
}

TEST_F(Graficas, Una_Banda_Por_Campo_Con_Sus_Colores)
{
    Vuelo(v, 300);
    ASSERT_TRUE(Activa({6, 3, 10}));
    ASSERT_EQ(g.Series_Vols.size(), 1u);
    const TVol_Serie& s = *g.Series_Vols[0];
    ASSERT_EQ(s.Series_Y.size(), 3u);
    EXPECT_EQ(s.Series_Y[0]->Nombre, "Series1");
    EXPECT_EQ(s.Series_Y[1]->Nombre, "CampY2");
    EXPECT_EQ(s.Series_Y[2]->Nombre, "CampY3");
    ASSERT_EQ(g.Chart.Ejes.size(), 3u);
    const uint32_t colores[] = {0x0000FF, 0xFF0000, 0x000000};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(g.Chart.Ejes[size_t(i)].Inicio, 33 * i);
        EXPECT_EQ(g.Chart.Ejes[size_t(i)].Fin, 33 * (i + 1));
        EXPECT_EQ(g.Chart.Ejes[size_t(i)].Color, colores[i]);
        EXPECT_EQ(s.Series_Y[size_t(i)]->Eje, i);
        EXPECT_EQ(s.Series_Y[size_t(i)]->Puntos.size(), 300u);
    }
    // Seven fields: bands of 14 % and the seventh axis red again.
    ASSERT_TRUE(Activa({6, 3, 10, 11, 27, 60, 35}));
    ASSERT_EQ(g.Chart.Ejes.size(), 7u);
    EXPECT_EQ(g.Chart.Ejes[6].Inicio, 84);
    EXPECT_EQ(g.Chart.Ejes[6].Fin, 98);
    EXPECT_EQ(g.Chart.Ejes[6].Color, 0x0000FFu);
    // Each band's labels are its own range's.
    EXPECT_GE(g.Chart.Ejes[0].Minimo, 999);
    EXPECT_LE(g.Chart.Ejes[0].Maximo, 1200);
}

TEST_F(Graficas, Varios_Vuelos_Solo_El_Primer_Campo)
{
    Vuelo(v, 100);
    Vuelo(v, 200, 0xFF0000);
    TVolGPS& tercero = Vuelo(v, 50, 0x008000);
    ASSERT_TRUE(Activa({6, 3}));
    EXPECT_EQ(g.Campos, std::vector<int>{6});
    ASSERT_EQ(g.Series_Vols.size(), 3u);
    EXPECT_EQ(g.Series_Vols[1]->Series_Y[0]->Nombre, "Track2");
    EXPECT_EQ(g.Series_Vols[2]->Series_Y[0]->Nombre, "Track3");
    EXPECT_EQ(g.Series_Vols[1]->Series_Y[0]->Puntos.size(), 200u);
    EXPECT_TRUE(g.Chart.Ejes.empty());
    // For one flight: series for every flight, points only for the active one.
    ASSERT_TRUE(Activa({6}, &tercero));
    EXPECT_TRUE(g.Un_Vol);
    EXPECT_EQ(g.Vol_Activo, 2);
    EXPECT_TRUE(g.Series_Vols[0]->Series_Y[0]->Puntos.empty());
    EXPECT_TRUE(g.Series_Vols[1]->Series_Y[0]->Puntos.empty());
    EXPECT_EQ(g.Series_Vols[2]->Series_Y[0]->Puntos.size(), 50u);
}

TEST_F(Graficas, Bandas_Solapadas_Por_Vuelo)
{
    struct Caso {
        int vuelos, tam;
    } casos[] = {{5, 20}, {7, 14}};
    for (const Caso& c : casos) {
        TVisorSinVentana visor;
        TGraficas_2005 gr;
        for (int i = 0; i < c.vuelos; i++) Vuelo(visor, 60);
        std::vector<int> campos{6};
        ASSERT_TRUE(gr.Activate(nullptr, &visor, nullptr, &campos));
        gr.Pon_Solapadas(true);
        ASSERT_EQ(gr.Chart.Ejes.size(), size_t(c.vuelos));
        for (int j = 0; j < c.vuelos; j++) {
            EXPECT_EQ(gr.Chart.Ejes[size_t(j)].Inicio, j * c.tam);
            EXPECT_EQ(gr.Chart.Ejes[size_t(j)].Fin, (j + 1) * c.tam);
            EXPECT_EQ(gr.Series_Vols[size_t(j)]->Series_Y[0]->Eje, j);
        }
        EXPECT_EQ(gr.Chart.Ejes.back().Color, c.vuelos == 7 ? 0x0000FFu : 0x00FFFFu);
        gr.Pon_Solapadas(false);
        EXPECT_TRUE(gr.Chart.Ejes.empty());
    }
}

TEST_F(Graficas, Paso_De_Puntos_Pasados_10000)
{
    Vuelo(v, 10000);
    ASSERT_TRUE(Activa({6}));
    EXPECT_EQ(g.Paso_Puntos, 1);
    EXPECT_EQ(g.Series1->Puntos.size(), 10000u);
    TVisorSinVentana largo;
    TGraficas_2005 gl;
    Vuelo(largo, 30000);
    ConfigGPS->ParamX_Graficas = 1;
    std::vector<int> campos{6};
    ASSERT_TRUE(gl.Activate(nullptr, &largo, nullptr, &campos));
    EXPECT_GT(gl.Paso_Puntos, 1);
    EXPECT_EQ(gl.Series1->Puntos.size(), size_t((30000 + gl.Paso_Puntos - 1) / gl.Paso_Puntos));
}

TEST_F(Graficas, Cursor_De_Tiempo_Guarda_Los_Segundos)
{
    Vuelo(v, 600);
    ASSERT_TRUE(Activa({6}));
    const int x = (g.Chart.Plot.left + g.Chart.Plot.right) / 2;
    g.Punto_Menu = TPointIG(x, (g.Chart.Plot.top + g.Chart.Plot.bottom) / 2);
    g.Inserta_Cursor();
    ASSERT_EQ(g.Cursores.size(), 1u);
    const double segundos = g.Segundos_UTC(g.Cursores[0].X) - Inicio.A_Segundos_1970();
    // In the middle of the ten minutes, to the second, not at midnight.
    EXPECT_NEAR(segundos, 300, 2);
    EXPECT_EQ(segundos, std::floor(segundos));
    EXPECT_EQ(g.Texto_Cursor(g.Cursores[0]).rfind("Time:10:0", 0), 0u) << g.Texto_Cursor(g.Cursores[0]);
    // Only the pointed cursor goes.
    g.Punto_Menu.x = x + 100;
    g.Inserta_Cursor();
    g.Cursores[0].Ancho_Pluma = 2;
    g.Elimina_Cursores();
    ASSERT_EQ(g.Cursores.size(), 1u);
    EXPECT_GT(g.Cursores[0].X, g.Segundos_UTC(0) * 0); // the second one stays
}

TEST_F(Graficas, El_Color_De_Un_Tramo_Solo_Colorea_Su_Tramo)
{
    TVolGPS& a = Vuelo(v, 30, 0x0000FF);
    Vuelo(v, 30, 0xFF0000);
    // Points 10 to 19 are a segment of their own colour; 20 starts one without.
    a.Puntos.Elem(10).Tramo().Color = 0x00FF00;
    a.Puntos.Elem(20).Tramo().Color = 0xFFFFFFFFu;
    ASSERT_TRUE(Activa({6}));
    const std::vector<TPuntoSerie>& p = g.Series1->Puntos;
    ASSERT_EQ(p.size(), 30u);
    EXPECT_EQ(p[9].Color, 0x0000FFu);
    EXPECT_EQ(p[10].Color, 0x00FF00u);
    EXPECT_EQ(p[19].Color, 0x00FF00u);
    EXPECT_EQ(p[20].Color, 0x0000FFu);
    for (const TPuntoSerie& q : g.Series_Vols[1]->Series_Y[0]->Puntos) EXPECT_EQ(q.Color, 0xFF0000u);
}

TEST_F(Graficas, Seleccion_Arrastrada_En_Ambos_Sentidos)
{
    TVolGPS& vol = Vuelo(v, 600);
    ASSERT_TRUE(Activa({6}));
    const TRect& p = g.Chart.Plot;
    const int x1 = p.left + (p.right - p.left) / 4, x2 = p.left + 3 * (p.right - p.left) / 4;
    auto arrastra = [&](int desde, int hasta) {
        g.Raton_Pulsa(Raton_Izquierdo, false, desde, p.top + 20);
        g.Raton_Mueve(true, false, false, hasta, p.top + 20);
        g.Raton_Suelta(Raton_Izquierdo, hasta, p.top + 20);
        return std::pair(v.Seleccion_Track.Hora_Inicio.A_Segundos_1970(),
                         v.Seleccion_Track.Hora_Final.A_Segundos_1970());
    };
    const auto adelante = arrastra(x1, x2);
    const auto atras = arrastra(x2, x1);
    EXPECT_EQ(adelante, atras);
    // The times under the pointer, within one point.
    EXPECT_NEAR(adelante.first, g.Segundos_UTC(g.Chart.Valor_X(x1)), 1);
    EXPECT_NEAR(adelante.second, g.Segundos_UTC(g.Chart.Valor_X(x2)), 1);
    EXPECT_FALSE(v.Seleccion_Track.Por_Distancia);
    // The selection area is drawn; the next press takes it away.
    EXPECT_NE(g.Chart.Busca_Serie(IdiomaVuelos.Texto(263)), nullptr);
    g.Raton_Pulsa(Raton_Izquierdo, false, x1, p.top + 20);
    EXPECT_EQ(g.Chart.Busca_Serie(IdiomaVuelos.Texto(263)), nullptr);
    // The move tool fills no selection.
    v.Seleccion_Track = TSeleccionTrack();
    g.Pon_Herramienta(Boton_Mou);
    arrastra(x1, x2);
    EXPECT_TRUE(v.Seleccion_Track.Es_Vacia());
    (void)vol;
}

TEST_F(Graficas, Puntero_Nombra_El_Punto_Y_Las_Etiquetas)
{
    Vuelo(v, 600);
    ASSERT_TRUE(Activa({6}));
    int punto = -1;
    g.Senyala_Punto = [&](TVolGPS*, int i) { punto = i; };
    const TSerieChart& s = *g.Series1;
    const int px = g.Chart.Pixel_X(s.Puntos[123].X), py = g.Chart.Pixel_Y(s, s.Puntos[123].Y);
    g.Raton_Mueve(false, false, false, px, py);
    EXPECT_NEAR(punto, 123, 1);
    EXPECT_EQ(g.Texto_X.substr(0, 5), "10:02");
    EXPECT_TRUE(g.Hint_Activo);
    // Off the line: no hint, nothing told to the map.
    punto = -1;
    g.Raton_Mueve(false, false, false, px, g.Chart.Plot.bottom - 2);
    EXPECT_EQ(punto, -1);
    EXPECT_FALSE(g.Hint_Activo);
}

TEST_F(Graficas, Zoom_En_Tiempo_Puede_Alejarse)
{
    Vuelo(v, 3600);
    ASSERT_TRUE(Activa({6}));
    const double total = g.Chart.Inferior.Maximo - g.Chart.Inferior.Minimo;
    EXPECT_TRUE(g.Paso_Zoom(400, 1));
    EXPECT_TRUE(g.Paso_Zoom(95, -1)); // the wheel out steps back on a time axis
    EXPECT_LT(g.Chart.Inferior.Maximo - g.Chart.Inferior.Minimo, total);
    // Narrowed under 1/300 of the data, zooming in is refused.
    while (g.Paso_Zoom(200, 1)) {
    }
    EXPECT_LT((g.Chart.Inferior.Maximo - g.Chart.Inferior.Minimo) * 300, total * 1.01);
    g.Deshaz_Zoom();
    g.Chart.Calcula();
    EXPECT_NEAR(g.Chart.Inferior.Maximo - g.Chart.Inferior.Minimo, total, total * 1e-9);
}

TEST_F(Graficas, Imagen_Exportada_Sin_Marca_De_Tiempo)
{
    TVolGPS& vol = Vuelo(v, 600);
    ASSERT_TRUE(Activa({6}));
    g.Pon_Tiempo_Actual(vol.Hora_Punto(300));
    auto verdes = [](TImagenIG& im) {
        int n = 0;
        const QImage& q = im.bitmap.Imagen()->Qimage();
        for (int y = 0; y < q.height(); y++)
            for (int x = 0; x < q.width(); x++) n += q.pixel(x, y) == qRgb(0, 128, 0);
        return n;
    };
    // On the screen chart the marker is drawn (its green flag); not in the export.
    TImagenIG pantalla;
    ASSERT_TRUE(Pinta_En_Imagen(g, pantalla));
    EXPECT_GT(verdes(pantalla), 10);
    const double en_pantalla = g.Pos_Marca_Tiempo;
    TImagenIG imagen;
    ASSERT_TRUE(g.Exporta_Imagen(1800, 400, imagen));
    EXPECT_EQ(verdes(imagen), 0);
    EXPECT_TRUE(g.Pintar_Marca_Tiempo);
    // Twice as wide: about twice the screen offset, plus the image's axis start.
    EXPECT_NEAR(g.Pos_Marca_Tiempo_Imagen(),
                g.Ancho_Grafica_Imagen * en_pantalla / (g.Chart.Plot.right - g.Chart.Plot.left) +
                    g.Inicio_Eje_X_Imagen,
                1e-9);
    EXPECT_NEAR(g.Pos_Marca_Tiempo_Imagen() - g.Inicio_Eje_X_Imagen, 2 * en_pantalla,
                0.05 * en_pantalla + 20);
}

TEST_F(Graficas, Marcas_De_La_Primera_Ruta)
{
    TVolGPS& vol = Vuelo(v, 600);
    auto* r = new TRuta(&v.Rutas);
    // Two waypoints on the flight's points 100 and 400, one at the same point as the
    // second, and one the flight never comes near.
    const int en[] = {100, 400, 400};
    for (int i : en) {
        auto* b = new TBaliza(r);
        b->coord = vol.Puntos.Elem(i).Posicion;
        b->radio = 50;
        r->Anyadir_Baliza(b, -1, false);
    }
    auto* lejos = new TBaliza(r);
    lejos->coord = TPuntoCoord(10.0f, 50.0f);
    lejos->radio = 50;
    r->Anyadir_Baliza(lejos, -1, false);
    v.Rutas.Anyadir_Ruta(r, -1);
    ASSERT_TRUE(Activa({6}));
    ASSERT_EQ(g.Marcas.size(), 4u);
    for (int k = 0; k < 4; k++) EXPECT_EQ(g.Marcas[size_t(k)].Nombre, "Wpt" + std::to_string(k + 1));
    EXPECT_EQ(g.Marcas[0].Ancho, 28);
    EXPECT_DOUBLE_EQ(g.Marcas[0].X, g.X_Punto(vol, 100));
    EXPECT_DOUBLE_EQ(g.Marcas[0].Y, 1100);
    // Two flags on one vertical line; the far waypoint at 0, 0, out of the plot.
    EXPECT_DOUBLE_EQ(g.Marcas[1].X, g.Marcas[2].X);
    EXPECT_EQ(g.Marcas[3].X, 0);
    EXPECT_EQ(g.Marcas[3].Y, 0);
    EXPECT_LT(g.Chart.Pixel_X(g.Marcas[3].X), g.Chart.Plot.left);
}

TEST_F(Graficas, Simbolos_De_Waypoints_Pasados_Cerca)
{
    TVolGPS& vol = Vuelo(v, 600);
    // Its extent, as a flight read from a file has it (the recalculation here has
    // no projection to measure it in).
    vol.Tiene_Extension = 1;
    auto* fichero = new TBalizas(&v.Balizas);
    auto* w = new TBaliza(fichero);
    w->coord = vol.Puntos.Elem(200).Posicion;
    w->nombre = "Cumbre";
    fichero->Anyadir_Baliza(w, -1, false);
    // A second one off the flight, so that the file spans an area.
    auto* fuera = new TBaliza(fichero);
    fuera->coord = TPuntoCoord(6.03f, 45.05f);
    fichero->Anyadir_Baliza(fuera, -1, false);
    v.Balizas.balizas.Inserta(fichero);
    ASSERT_TRUE(Activa({6}));
    ASSERT_NE(g.Proximidades, nullptr);
    std::vector<TBaliza*> balizas;
    std::vector<int32_t> indices;
    g.Proximidades->Retorna_Wpts_Track(&vol, balizas, indices);
    ASSERT_EQ(balizas.size(), 1u);
    // Drawn as a red dot on the curve at the point where it is passed.
    TImagenIG imagen;
    ASSERT_TRUE(Pinta_En_Imagen(g, imagen));
    const int px = g.Chart.Pixel_X(g.X_Punto(vol, indices[0]));
    const int py = g.Chart.Pixel_Y(*g.Series1, 1000 + indices[0] % 200);
    EXPECT_EQ(imagen.bitmap.Imagen()->Qimage().pixel(px, py), qRgb(255, 0, 0));
}

TEST_F(Graficas, Arrastrar_Un_Punto_Mueve_Solo_La_Grafica)
{
    TVolGPS& vol = Vuelo(v, 3600);
    ASSERT_TRUE(Activa({6}));
    // A whole hour is too wide: the tools go on and at once off again.
    g.Modo_Edicion_Puntos(1);
    EXPECT_TRUE(g.Modo_Edicion);
    EXPECT_FALSE(g.Edicion_Activa);
    const double x0 = g.Series1->Puntos[1000].X;
    g.Chart.Zoom_Rango(x0, x0 + 100.0 / 86400);
    g.Zoom_Cambiado();
    ASSERT_TRUE(g.Edicion_Activa);
    EXPECT_TRUE(g.Series1->Marcas_Visibles);
    const float altitud = vol.Punto(1030).Altitud_GPS;
    // Tipo_Edicion: 1 both directions, 2 horizontal only, 3 vertical only.
    for (int tipo : {1, 2, 3}) {
        SCOPED_TRACE(tipo);
        g.Tipo_Edicion = tipo;
        g.Chart.Calcula();
        const TPuntoSerie antes = g.Series1->Puntos[1030];
        const int px = g.Chart.Pixel_X(antes.X), py = g.Chart.Pixel_Y(*g.Series1, antes.Y);
        g.Raton_Pulsa(Raton_Izquierdo, false, px + 2, py - 2);
        EXPECT_EQ(g.Punto_Arrastrado, 1030);
        g.Raton_Mueve(true, false, false, px + 20, py + 30);
        g.Raton_Suelta(Raton_Izquierdo, px + 20, py + 30);
        EXPECT_EQ(g.Punto_Arrastrado, -1);
        const TPuntoSerie& p = g.Series1->Puntos[1030];
        EXPECT_EQ(g.Chart.Pixel_X(p.X), tipo == 3 ? px : px + 20);
        EXPECT_EQ(g.Chart.Pixel_Y(*g.Series1, p.Y), tipo == 2 ? py : py + 30);
        EXPECT_EQ(vol.Punto(1030).Altitud_GPS, altitud);
        g.Series1->Puntos[1030] = antes;
    }
    // A press away from every point drags nothing; the pointer marks the nearest one.
    g.Raton_Pulsa(Raton_Izquierdo, false, g.Chart.Plot.left + 5, g.Chart.Plot.top + 5);
    EXPECT_EQ(g.Punto_Arrastrado, -1);
    const TPuntoSerie& q = g.Series1->Puntos[1050];
    g.Raton_Mueve(false, false, false, g.Chart.Pixel_X(q.X), g.Chart.Pixel_Y(*g.Series1, q.Y) - 3);
    EXPECT_EQ(g.Punto_Cercano, 1050);
    // The next rebuild draws the flight's own values again.
    g.Tipo_Edicion = 1;
    const int px = g.Chart.Pixel_X(g.Series1->Puntos[1030].X);
    const int py = g.Chart.Pixel_Y(*g.Series1, g.Series1->Puntos[1030].Y);
    g.Raton_Pulsa(Raton_Izquierdo, false, px, py);
    g.Raton_Mueve(true, false, false, px, py - 40);
    g.Raton_Suelta(Raton_Izquierdo, px, py - 40);
    EXPECT_NE(g.Series1->Puntos[1030].Y, altitud);
    g.Repintate();
    EXPECT_EQ(g.Series1->Puntos[1030].Y, altitud);
}

TEST_F(Graficas, Seleccion_Pasada_Del_Vuelo_Activo_Cambia_De_Vuelo)
{
    // Seconds after the start: a 600..899, b 0..299, c 300..999.
    TVolGPS& a = Vuelo(v, 300, 0x0000FF, 600);
    TVolGPS& b = Vuelo(v, 300, 0xFF0000, 0);
    TVolGPS& c = Vuelo(v, 700, 0x008000, 300);
    ASSERT_TRUE(Activa({6}));
    const double x0 = g.Series_Vols[1]->Series_Y[0]->Min_X();
    auto px = [&](int s) { return g.Chart.Pixel_X(x0 + s / 86400.0); };
    auto arrastra = [&](TVolGPS& activo, int desde, int hasta) {
        g.Vol_Activo = g.Indice_Vol(&activo);
        g.Vol = &activo;
        const int y = g.Chart.Plot.top + 20;
        g.Raton_Pulsa(Raton_Izquierdo, false, px(desde), y);
        g.Raton_Mueve(true, false, false, px(hasta), y);
        g.Raton_Suelta(Raton_Izquierdo, px(hasta), y);
        return g.Vol;
    };
    // Backwards past a's start: b starts first; forwards past b's end: c reaches furthest.
    EXPECT_EQ(arrastra(a, 800, 100), &b);
    EXPECT_NEAR(v.Seleccion_Track.Hora_Inicio.A_Segundos_1970() - Inicio.A_Segundos_1970(), 100, 2);
    EXPECT_EQ(v.Seleccion_Track.Hora_Final.A_Segundos_1970() - Inicio.A_Segundos_1970(), 299);
    EXPECT_EQ(arrastra(b, 100, 950), &c);
    // Inside the active flight, or past the end nobody reaches, it stays.
    EXPECT_EQ(arrastra(a, 850, 650), &a);
    EXPECT_EQ(arrastra(b, 50, 250), &b);
    EXPECT_EQ(arrastra(c, 400, 1100), &c);
}

TEST_F(Graficas, Varios_Campos_Con_Varios_Vuelos_Avisan_Una_Vez)
{
    struct Con_Mensajes : TGraficas_2005 {
        std::vector<std::string> mensajes;
        void Mensaje(const char* texto, const char*) override { mensajes.push_back(texto); }
    } h;
    h.Chart.Ancho = 900;
    h.Chart.Alto = 400;
    const TVolGPS& uno = Vuelo(v, 100);
    ASSERT_TRUE(h.Activate(nullptr, &v, nullptr, nullptr));
    h.Cursores.push_back({});
    // One flight: no message; several fields take the cursors away.
    h.Pon_Campos_Y({6, 3});
    EXPECT_TRUE(h.mensajes.empty());
    EXPECT_TRUE(h.Cursores.empty());
    EXPECT_EQ(h.Campos, (std::vector<int>{6, 3}));
    EXPECT_EQ(ConfigGPS->Graficas.Valor().Std().rfind("6,3", 0), 0u);
    // Three flights: two fields tell it once; one field tells nothing and keeps the cursors.
    Vuelo(v, 100);
    Vuelo(v, 100);
    h.Pon_Campos_Y({6, 3});
    ASSERT_EQ(h.mensajes.size(), 1u);
    EXPECT_EQ(h.mensajes[0], IdiomaVuelos.Texto(274));
    h.Cursores.push_back({});
    h.Pon_Campos_Y({3});
    EXPECT_EQ(h.mensajes.size(), 1u);
    EXPECT_EQ(h.Cursores.size(), 1u);
    (void)uno;
}

TEST_F(Graficas, Imagen_De_Fondo_Detras_Del_Plot)
{
    Vuelo(v, 600);
    const std::string fichero = testing::TempDir() + "fondo_grafica.png";
    QImage fondo(16, 16, QImage::Format_RGB32);
    fondo.fill(qRgb(0, 128, 255));
    ASSERT_TRUE(fondo.save(QString::fromStdString(fichero)));
    auto del_fondo = [&] {
        g.Repintate();
        TImagenIG im;
        EXPECT_TRUE(Pinta_En_Imagen(g, im));
        const QImage& q = im.bitmap.Imagen()->Qimage();
        int n = 0;
        for (int y = g.Chart.Plot.top + 1; y < g.Chart.Plot.bottom; y++)
            for (int x = g.Chart.Plot.left + 1; x < g.Chart.Plot.right; x++) n += q.pixel(x, y) == qRgb(0, 128, 255);
        return double(n) / ((g.Chart.Plot.right - g.Chart.Plot.left) * (g.Chart.Plot.bottom - g.Chart.Plot.top));
    };
    ConfigGPS->BackImage = fichero.c_str();
    ConfigGPS->ActivaBackImage = false;
    ASSERT_TRUE(Activa({6}));
    EXPECT_EQ(del_fondo(), 0);
    ConfigGPS->ActivaBackImage = true;
    EXPECT_GT(del_fondo(), 0.5);
    // A file that cannot be read leaves the chart without a picture.
    ConfigGPS->BackImage = (testing::TempDir() + "no_hay.png").c_str();
    EXPECT_EQ(del_fondo(), 0);
    ConfigGPS->ActivaBackImage = false;
}

TEST_F(Graficas, Simbolos_De_Puntos_Con_Icono_Adjunto)
{
    TVolGPS& vol = Vuelo(v, 600);
    // An icon of 11 x 11, green with its key colour (top right) white.
    const std::string icono = testing::TempDir() + "icono_grafica.bmp";
    QImage q(11, 11, QImage::Format_RGB32);
    q.fill(qRgb(0, 200, 0));
    q.setPixel(10, 0, qRgb(255, 255, 255));
    ASSERT_TRUE(q.save(QString::fromStdString(icono), "BMP"));
    const struct {
        int punto, tipo;
        const char* fichero;
        bool bandera;
        QRgb centro;
    } casos[] = {
        {150, Fitx_Icono_Dispositivo, icono.c_str(), true, qRgb(0, 200, 0)},
        {300, Fitx_Documento, icono.c_str(), false, 0},
        {450, Fitx_Icono_Dispositivo, "/no/hay/icono.bmp", true, qRgb(255, 0, 0)},
    };
    for (const auto& c : casos) {
        TPuntVol& p = vol.Punto(c.punto);
        p.Adjuntos = new TContenedor(&vol);
        p.Adjuntos->Anyadir_Fitx(c.fichero, c.tipo, "Foto");
    }
    ASSERT_TRUE(Activa({6}));
    TImagenIG imagen;
    ASSERT_TRUE(Pinta_En_Imagen(g, imagen));
    const QImage& im = imagen.bitmap.Imagen()->Qimage();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.punto);
        const int px = g.Chart.Pixel_X(g.X_Punto(vol, c.punto));
        const int py = g.Chart.Pixel_Y(*g.Series1, 1000 + c.punto % 200);
        EXPECT_EQ(im.pixel(px, g.Chart.Plot.top - 4) == qRgb(255, 0, 0), c.bandera);
        if (c.bandera) {
            EXPECT_EQ(im.pixel(px + 1, py + 1), c.centro);
        }
    }
}

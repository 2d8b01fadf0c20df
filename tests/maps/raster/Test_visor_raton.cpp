// The viewer's mouse on the map, over a viewer bound to no window whose reference
// is the blank chart of an opened track: clicks and drags, the pan that a drag on
// empty map becomes, moving and copying waypoints, measuring (against PROJ's geod on
// the 6371000 m sphere), the rectangle selector, the tool switches and the view
// animations.

#include "app/settings/Config.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Visor_zarvogps.h"
#include "common/Visor_sin_ventana.h"
#include "maps/raster/Visor_con_track.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Colores_idc.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The viewer that counts the frames its animations show.
class TVisorRaton : public TVisorSinVentana {
public:
    // Counting replaces the drawing, so a test reads the number of frames an animation asked for
    // without a window to show them.
    void Muestra_Marco_Animacion() override { ++Marcos; }
    int Marcos = 0;
};

class VisorRaton : public ::testing::Test {
protected:
    // Runs once, ahead of the first viewer, because a viewer takes its chart set from the makers
    // installed here.
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    // A fresh viewer per test keeps tools, modes, selection and undo steps from leaking into the
    // next one. Static members of the viewer class are not covered by this and have to be restored
    // by the test that changes them.
    void SetUp() override { v = std::make_unique<TVisorRaton>(); }
    // The text prompt is installed globally, outside the viewer, so it is taken out here;
    // otherwise a later test would be answered by the previous test's function.
    void TearDown() override { Instala_Pregunta_Texto(nullptr, nullptr); }

    TVolGPS& Abre_Track(bool visible) { return Abre_Track_Tri(*v, visible); }
    TPuntoCoord Coord(int x, int y) { return Coord_Vista(*v, x, y); }
    TPointIG Pixel(const TPuntoCoord& c) { return Pixel_Vista(*v, c); }
    // Puts a waypoint in the active set at the ground position now under the pixel. The count is
    // read before the insertion, so the names run W0, W1 and so on. The object is handed to the
    // set and never deleted here; the returned reference is for comparing and reading only.
    TBaliza& Baliza_En(int x, int y)
    {
        TBalizas* b = v->Balizas_Activas();
        auto* w = new TBaliza(b);
        w->coord = Coord(x, y);
        w->nombre = "W" + std::to_string(b->Num_Balizas());
        b->Anyadir_Baliza(w, -1, false);
        return *w;
    }
    // A press, moves and a release as the frame hands them over.
    void Arrastra(TPointIG desde, const std::vector<TPointIG>& por, TPointIG hasta)
    {
        // The moves may write a cursor here; a test that cares about it makes the calls itself
        // with its own variable.
        int cursor = TVisor_ZarvoGPS::Sin_Cursor;
        v->Raton_Pulsado(desde);
        // The first flag says that the button is held, which is what tells a drag from a hover.
        // The release below sends no move of its own, so the last point of the path and the
        // release point may differ.
        for (const TPointIG& p : por) v->Raton_Movido(p, true, false, cursor);
        v->Raton_Soltado(hasta);
    }
    void Click(TPointIG p) { Arrastra(p, {}, p); }

    std::unique_ptr<TVisorRaton> v;
};

bool Cerca(const TPuntoCoord& a, const TPuntoCoord& b)
{
    // The tolerance is 1e-5 degrees, about 1.1 m of latitude. Positions are floats, whose step
    // near 45 is already about 4e-6, so an exact comparison would fail on rounding alone.
    return std::fabs(a.longitud - b.longitud) < 1e-5 && std::fabs(a.latitud - b.latitud) < 1e-5;
}

// --- Clicks, drags and the pan ---

TEST_F(VisorRaton, AReleaseWithinFourPixelsOfItsPressIsAClickThatPicks)
{
    Abre_Track(false);
    TBaliza& w = Baliza_En(400, 300);
    // Tools whose own release leaves the click to the viewer: a small zoom box and
    // the rectangle selection.
    struct {
        int herramienta, dx, dy;
        bool elegida;
    } casos[] = {{TVisor_ZarvoGPS::Herramienta_Zoom, 4, 0, true},  {TVisor_ZarvoGPS::Herramienta_Zoom, 2, 3, false},
                 {TVisor_ZarvoGPS::Herramienta_Rect, 0, 4, true},  {TVisor_ZarvoGPS::Herramienta_Rect, 5, 0, false},
                 {TVisor_ZarvoGPS::Herramienta_Rect, -3, -1, true}};
    // The distance is the sum of both axes. The offset 2,3 adds up to 5 and is no click, though it
    // is only 3.6 pixels in a straight line, while -3,-1 adds up to 4 and still picks.
    for (const auto& k : casos) {
        // Without this a waypoint picked in one case would still be selected in the next and hide
        // a missing pick.
        v->Pon_Objeto_Seleccionado(nullptr);
        v->Pon_Herramienta(k.herramienta);
        // The press is the displaced end and the release falls exactly on the waypoint, so a
        // missing pick can only come from the distance and not from a pointer that is off the
        // object.
        Arrastra(TPointIG(400 - k.dx, 300 - k.dy), {}, TPointIG(400, 300));
        EXPECT_EQ(v->Seleccionado == &w, k.elegida) << k.herramienta << " " << k.dx << "," << k.dy;
    }
}

TEST_F(VisorRaton, ADragOnEmptyMapPansOnceThePointerTravelledThreePixels)
{
    Abre_Track(false);
    const TPuntoCoord antes = Coord(200, 200);
    int cursor = TVisor_ZarvoGPS::Sin_Cursor;
    v->Raton_Pulsado(TPointIG(200, 200));
    // One pixel on each axis adds up to 2, still short of a pan. The next move, at 2,1 from the
    // press, adds up to 3 and switches to the hand tool.
    v->Raton_Movido(TPointIG(201, 201), true, false, cursor);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Selecciona);
    v->Raton_Movido(TPointIG(202, 201), true, false, cursor);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Mano);
    // Coord reads the view as it is now, so after the pan the pixel under the pointer must give
    // the position that was under the press. The three pixels spent on reaching the threshold are
    // not lost.
    EXPECT_TRUE(Cerca(Coord(202, 201), antes)) << "the step that starts the pan is taken";
    v->Raton_Movido(TPointIG(252, 231), true, false, cursor);
    v->Raton_Soltado(TPointIG(252, 231));
    // The ground grabbed at the press moved with the pointer.
    EXPECT_TRUE(Cerca(Coord(252, 231), antes));
    EXPECT_EQ(cursor, TVisor_ZarvoGPS::Sin_Cursor);
    EXPECT_EQ(v->Seleccionado, nullptr);
}

// A first move far from the press (a fast hand, a coarse pointer) is no less a part
// of the pan.
TEST_F(VisorRaton, AFarFirstMoveOfAPanKeepsTheGrabbedPointUnderThePointer)
{
    Abre_Track(false);
    const TPuntoCoord antes = Coord(200, 200);
    // One move of 60,30 both crosses the threshold and has to carry the whole displacement. The
    // release repeats the same point and so adds no travel that could hide a lost step.
    Arrastra(TPointIG(200, 200), {{260, 230}}, TPointIG(260, 230));
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Mano);
    EXPECT_TRUE(Cerca(Coord(260, 230), antes));
}

TEST_F(VisorRaton, ADragThatStartsOnAWaypointDoesNotPan)
{
    Abre_Track(false);
    TBaliza& w = Baliza_En(300, 300);
    const TPuntoCoord antes = Coord(300, 300);
    Arrastra(TPointIG(300, 300), {{310, 305}, {340, 330}}, TPointIG(340, 330));
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Selecciona);
    // The same pixel still gives the same ground, so the view did not move although the pointer
    // travelled 40,30.
    EXPECT_TRUE(Cerca(Coord(300, 300), antes));
    // The release is well away from the waypoint, so the selection has to come from the press.
    EXPECT_EQ(v->Seleccionado, &w);
}

TEST_F(VisorRaton, WithNoChartOpenMovesNeitherPanNorHover)
{
    int cursor = TVisor_ZarvoGPS::Sin_Cursor;
    v->Raton_Pulsado(TPointIG(100, 100));
    // With a chart open, 60 pixels would be far more than a pan needs; the lack of one is what
    // holds it back here.
    v->Raton_Movido(TPointIG(160, 100), true, false, cursor);
    v->Raton_Movido(TPointIG(170, 100), false, false, cursor);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Selecciona);
    EXPECT_EQ(v->Cuenta("Aviso_Senyalado"), 0);
}

TEST_F(VisorRaton, HoverPointsTheObjectUnderThePointer)
{
    Abre_Track(false);
    TBaliza& w = Baliza_En(500, 200);
    int cursor = TVisor_ZarvoGPS::Sin_Cursor;
    v->Raton_Movido(TPointIG(501, 200), false, false, cursor);
    EXPECT_EQ(v->Senyalado, &w);
    // Moving off the object has to clear the pointed one, not just leave the last one in place.
    v->Raton_Movido(TPointIG(600, 400), false, false, cursor);
    EXPECT_EQ(v->Senyalado, nullptr);
}

// --- Moving and copying elements ---

TEST_F(VisorRaton, AnAltDragMovesAWaypointOnlyBeyondTenPixelsAlongAnAxis)
{
    Abre_Track(false);
    struct {
        int dx, dy;
        bool mueve;
    } casos[] = {{10, 10, false}, {-10, 0, false}, {11, 0, true}, {0, -11, true}};
    int x = 100;
    for (const auto& k : casos) {
        // The waypoints land at x = 250, 400, 550 and 700, far enough apart for each press to find
        // its own and still inside the view.
        TBaliza& w = Baliza_En(x += 150, 300);
        const TPuntoCoord original = w.coord;
        // The start is computed back from the stored position instead of using x, 300, because
        // float rounding may shift the waypoint by a pixel and each case depends on exact offsets.
        const TPointIG p = Pixel(w.coord), q(p.x + k.dx, p.y + k.dy);
        int cursor = TVisor_ZarvoGPS::Sin_Cursor;
        v->Raton_Pulsado_Mover(p);
        ASSERT_EQ(v->Elemento_Arrastrado, &w);
        // The axes count separately: 10,10 does not move the waypoint although its sum is 20,
        // while 11,0 does. A drag that stays within the limit must leave the original position,
        // even after this intermediate move.
        v->Raton_Movido(q, true, false, cursor);
        v->Raton_Soltado(q);
        EXPECT_EQ(v->Elemento_Arrastrado, nullptr);
        EXPECT_TRUE(Cerca(w.coord, k.mueve ? Coord(q.x, q.y) : original)) << k.dx << "," << k.dy;
    }
}

TEST_F(VisorRaton, ACtrlDragCopiesTheWaypointAndTheUndoTakesTheMoveBack)
{
    Abre_Track(false);
    TBaliza& w = Baliza_En(400, 300);
    const TPuntoCoord original = w.coord;
    TBalizas& fichero = *v->Balizas_Activas();
    v->Raton_Pulsado_Copiar(Pixel(w.coord));
    // The release alone gives the place of the copy; no move is needed between it and the press.
    v->Raton_Soltado_Control(TPointIG(450, 320));
    ASSERT_EQ(fichero.Num_Balizas(), 2);
    EXPECT_TRUE(Cerca(w.coord, original));
    // Indexes are counted from Primera_Baliza, and the copy comes right after the original.
    const TBaliza& copia = fichero.Retorna_Baliza(fichero.Primera_Baliza() + 1);
    EXPECT_TRUE(Cerca(copia.coord, Coord(450, 320)));

    v->Raton_Pulsado_Mover(Pixel(w.coord));
    v->Raton_Soltado(TPointIG(300, 200));
    EXPECT_TRUE(Cerca(w.coord, Coord(300, 200)));
    // This command undoes the last element edit, here the move and not the earlier copy. Reading w
    // afterwards relies on the undo restoring the waypoint in place instead of replacing it.
    v->Ejecuta_Comanda(1901, 0, nullptr);
    EXPECT_TRUE(Cerca(w.coord, original));
}

TEST_F(VisorRaton, TracksAreNotDragged)
{
    TVolGPS& t = Abre_Track(true);
    const TPointIG p = Pixel(t.Punto(t.Num_Puntos() / 2).Posicion);
    // The middle point of a visible track is a sure hit: the press selects the track but leaves
    // nothing being dragged.
    v->Raton_Pulsado_Mover(p);
    EXPECT_EQ(v->Seleccionado, &t);
    EXPECT_EQ(v->Elemento_Arrastrado, nullptr);
}

TEST_F(VisorRaton, AGrabbedRoutePointMovesOnlyWhenReleasedBeyondTwentyPixels)
{
    Abre_Track(false);
    // The route is built first and then handed to the viewer's set, which holds it from there on;
    // the test keeps a bare pointer.
    auto* r = new TRuta(&v->Rutas);
    for (int x : {200, 400, 600}) r->Anyade_Punto(Coord(x, 300), nullptr);
    v->Rutas.Anyadir_Ruta(r, -1);
    // The edited route and the mouse mode are set by hand and belong together: the mode says that
    // a route is being edited, the pointer says which one.
    v->Ruta_Editada = r;
    v->Modo_Raton = TVisor_ZarvoGPS::Modo_Edita_Ruta;
    const int medio = r->Primera_Baliza() + 1;
    struct {
        int dx, dy;
        bool mueve;
    } casos[] = {{12, 16, false}, {0, 20, false}, {21, 0, true}};
    for (const auto& k : casos) {
        v->Pon_Objeto_Seleccionado(r);
        const TPointIG p = Pixel(r->Retorna_Baliza(medio).coord), q(p.x + k.dx, p.y + k.dy);
        const TPuntoCoord antes = r->Retorna_Baliza(medio).coord;
        // The press is 2,2 off the point and still grabs it. The limit is measured from the point,
        // not from the press: in the last case the release is 21 pixels from the point but only
        // about 19 from the press, and the point moves. The case 12,16 is exactly 20 in a straight
        // line and is refused.
        v->Raton_Pulsado(p + TPointIG(2, 2));
        ASSERT_EQ(v->Indice_Seleccion[0], medio);
        v->Raton_Soltado(q);
        EXPECT_TRUE(Cerca(r->Retorna_Baliza(medio).coord, k.mueve ? Coord(q.x, q.y) : antes)) << k.dx << "," << k.dy;
    }
}

// --- Measuring ---

// The metres of a distance text "...= 12.34 km" (or m).
double Metros_Texto(const std::string& texto)
{
    // The blank after the sign matters: an azimuth such as =180 has none and is passed over. A
    // text with "= 12.34 km" gives 12340.
    const size_t i = texto.find("= ");
    double valor = 0;
    char unidad[8] = "";
    // At most 7 characters are read so that the terminator fits in the 8 of the buffer.
    if (i == std::string::npos || std::sscanf(texto.c_str() + i + 2, "%lf %7s", &valor, unidad) != 2) return -1;
    const std::string u = unidad;
    // An unknown unit gives -1, which cannot come near a measured distance and so fails the
    // comparison.
    return u == "km" || u == "Km" ? valor * 1000 : u == "m" ? valor : -1;
}

// PROJ's distance on the 6371000 m sphere.
double Metros_Geod(const TPuntoCoord& a, const TPuntoCoord& b)
{
    char orden[256];
    // Latitude goes first for geod, and -I asks for the inverse problem: two azimuths and a
    // distance. The -f format makes the azimuths decimal; in the default degrees, minutes and
    // seconds they would break the scan of three numbers. The doubled percent sign leaves a single
    // one for geod.
    std::snprintf(orden, sizeof orden, "echo '%.7f %.7f %.7f %.7f' | geod +a=6371000 +b=6371000 -I -f %%.3f",
                  a.latitud, a.longitud, b.latitud, b.longitud);
    FILE* f = popen(orden, "r");
    if (!f) return -1;
    double az1 = 0, az2 = 0, d = -1;
    // If geod cannot run, the pipe opens but yields nothing, so the short read has to become -1 as
    // well.
    if (std::fscanf(f, "%lf %lf %lf", &az1, &az2, &d) != 3) d = -1;
    pclose(f);
    return d;
}

TEST_F(VisorRaton, MeasuringGivesTheSphereDistanceAndTheAzimuth)
{
    Abre_Track(false);
    struct {
        bool norte_sur;
        const char* rumbo;
    } casos[] = {{true, "=180"}, {false, "=090"}};
    for (const auto& k : casos) {
        // Starts a measurement only because no finished line is left: each round ends by clearing
        // its own, or the command would clear it here instead.
        v->Ejecuta_Comanda(103, 0, nullptr);
        ASSERT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Medicion);
        const TPuntoCoord a = Coord(250, 150);
        TPuntoCoord b = Coord(550, 450);
        // Sharing one coordinate makes the expected azimuth exact. The second point is lower on
        // screen, hence south, 180, or to the right, hence east, 090.
        if (k.norte_sur) b.longitud = a.longitud;
        else b.latitud = a.latitud;
        Click(Pixel(a));
        EXPECT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Midiendo);
        Click(Pixel(b));
        EXPECT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Normal);
        EXPECT_EQ(v->Linea_Medicion.Estado, TLineaMedicionDistancia::Acabada);
        DString texto;
        v->Linea_Medicion.Texto(texto, false);
        const std::string s = texto.c_str();
        // The reference uses the ends the line really holds, since a click lands on a whole pixel
        // and not exactly on a or b.
        const double geod = Metros_Geod(v->Linea_Medicion.Inicio, v->Linea_Medicion.Fin);
        // Also stops the test when geod failed and gave -1, before the logarithm. The tolerance
        // that follows is half a unit of the fourth digit: for 12345 m the floor of the logarithm
        // is 4, so it is 0.5 * 10 = 5 m.
        ASSERT_GT(geod, 1000) << s;
        // Four significant digits.
        EXPECT_NEAR(Metros_Texto(s), geod, 0.5 * std::pow(10.0, std::floor(std::log10(geod)) - 3)) << s;
        EXPECT_NE(s.find(k.rumbo), std::string::npos) << s;
        // A second use of the command clears the line.
        v->Ejecuta_Comanda(103, 0, nullptr);
        EXPECT_EQ(v->Linea_Medicion.Estado, TLineaMedicionDistancia::Borrada);
    }
    // One notice for each of the two finished measurements; clearing a line sends none.
    EXPECT_EQ(v->Cuenta("Fin_Medicion"), 2);
}

TEST_F(VisorRaton, TheReleaseThatEndsAMeasurementPicksTheObjectThere)
{
    Abre_Track(false);
    v->Ejecuta_Comanda(103, 0, nullptr);
    Click(TPointIG(200, 300));
    EXPECT_EQ(v->Seleccionado, nullptr);
    // The rubber band follows the pointer.
    TImagenIG ventana;
    ASSERT_TRUE(ventana.Crea(800, 600, -1));
    // The band is painted while the pointer moves, so the view needs something to draw on; a
    // picture in memory stands in for the window.
    v->Vista.SetHDC(ventana.Retorna_HDC());
    int cursor = TVisor_ZarvoGPS::Sin_Cursor;
    for (int x : {300, 420, 500}) {
        // The button is up: between the two clicks the free end follows a plain hover.
        v->Raton_Movido(TPointIG(x, 310), false, false, cursor);
        EXPECT_TRUE(Cerca(v->Linea_Medicion.Fin, Coord(x, 310)));
    }
    // Detached before the picture goes out of scope, since the viewer outlives it and would keep a
    // dead context.
    v->Vista.SetHDC(nullptr);
    Click(TPointIG(600, 300));
    // The line itself comes first under the pointer: its end.
    EXPECT_EQ(v->Seleccionado, &v->Linea_Medicion);
    EXPECT_EQ(v->Indice_Seleccion[0], 2);
}

TEST_F(VisorRaton, TheLabelShowsOnlyBeyondAHundredPixels)
{
    Abre_Track(false);
    TImagenIG ventana;
    ASSERT_TRUE(ventana.Crea(800, 600, -1));
    v->Vista.SetHDC(ventana.Retorna_HDC());
    // Ends whose screen points lie exactly that far apart (positions are floats: not
    // every pixel has one).
    const TPointIG a = Pixel(Coord(300, 300));
    // Looks through the 7 by 7 pixels around the wanted end for a position that converts back to
    // exactly that offset. If there is none the test is marked as failed, and the start point is
    // returned only to give the lambda a value.
    const auto fin_a = [&](int dx, int dy) {
        for (int x = a.x + dx - 3; x <= a.x + dx + 3; x++)
            for (int y = a.y + dy - 3; y <= a.y + dy + 3; y++) {
                const TPuntoCoord c = Coord(x, y);
                const TPointIG p = Pixel(c);
                if (p.x - a.x == dx && p.y - a.y == dy) return c;
            }
        ADD_FAILURE() << "no point " << dx << "," << dy;
        return Coord(300, 300);
    };
    for (const auto& [dx, dy, visible] : std::vector<std::tuple<int, int, bool>>{
             {80, 79, false}, {100, 0, false}, {101, 0, true}, {0, 101, true}, {-100, -99, false}}) {
        v->Linea_Medicion.Inicio = Coord(300, 300);
        v->Linea_Medicion.Fin = fin_a(dx, dy);
        v->Linea_Medicion.Posicion_Etiqueta = Coord(300 + dx / 2, 300 + dy / 2);
        v->Linea_Medicion.Estado = TLineaMedicionDistancia::Acabada;
        // Etiqueta_Visible is worked out while painting, so it is read only afterwards. The longer
        // axis decides: 80,79 is about 112 pixels in a straight line and still hides the label,
        // while 101,0 shows it.
        v->Linea_Medicion.Pinta(v->Vista, 0, -1, -1, nullptr);
        EXPECT_EQ(v->Linea_Medicion.Etiqueta_Visible, visible) << dx << "," << dy;
    }
    v->Vista.SetHDC(nullptr);
}

TEST_F(VisorRaton, AnAltDragNearTheStartOfAFinishedLineMovesTheStart)
{
    Abre_Track(false);
    v->Ejecuta_Comanda(103, 0, nullptr);
    Click(TPointIG(200, 200));
    Click(TPointIG(500, 400));
    const TPuntoCoord fin = v->Linea_Medicion.Fin;
    int cursor = TVisor_ZarvoGPS::Sin_Cursor;
    // The grab is 2 pixels off on each axis, yet the start then goes exactly under the pointer:
    // the offset of the grab is not kept.
    v->Raton_Pulsado_Mover(Pixel(v->Linea_Medicion.Inicio) + TPointIG(2, -2));
    ASSERT_EQ(v->Elemento_Arrastrado, &v->Linea_Medicion);
    v->Raton_Movido(TPointIG(250, 230), true, false, cursor);
    EXPECT_TRUE(Cerca(v->Linea_Medicion.Inicio, Coord(250, 230)));
    // The release is at a new place on purpose: it has to move the start once more, not just end
    // the drag.
    v->Raton_Soltado(TPointIG(260, 240));
    EXPECT_TRUE(Cerca(v->Linea_Medicion.Inicio, Coord(260, 240)));
    EXPECT_TRUE(Cerca(v->Linea_Medicion.Fin, fin));
}

// --- Rectangle selector ---

class SelectorRect : public VisorRaton {
protected:
    void SetUp() override
    {
        VisorRaton::SetUp();
        Abre_Track(false);
        // The selector is given the view's own projection, so the rectangles from Rect_De and the
        // screen pixels used in the tests describe the same places.
        v->Vista.Retorna_Proyeccion()->Escribe_Texto(proyeccion_);
        const TRectDouble limites = Rect_De(100, 500, 100, 500);
        ASSERT_TRUE(v->Inicia_Selector_Rect(limites.left, limites.bottom, limites.right, limites.top,
                                            proyeccion_.c_str(), 2.0, "EUR"));
        // A bare pointer to what the viewer owns: it is no longer valid once Acaba_Selector_Rect
        // has succeeded.
        s = v->Selector_Rect.get();
        // Replaces the starting rectangle by a known one, 100 pixels inside the limits on every
        // side.
        s->Rect = Rect_De(200, 400, 200, 400);
    }
    // A rectangle in the selector's units from screen bounds.
    TRectDouble Rect_De(int x1, int x2, int y1, int y2)
    {
        vector2D a, b;
        const TProyeccion& p = *v->Vista.Retorna_Proyeccion();
        // Screen y grows downwards and projected y upwards, so the lower left corner takes y2 and
        // the upper right one y1. Swapping them would turn the rectangle upside down.
        EXPECT_TRUE(p.Coord_a_XY(Coord(x1, y2), a, -1));
        EXPECT_TRUE(p.Coord_a_XY(Coord(x2, y1), b, -1));
        return TRectDouble(a, b);
    }
    TRectSelector* s = nullptr;
    DString proyeccion_;
};

TEST_F(SelectorRect, ACornerIsGrabbedUnderFifteenPixels)
{
    // Corner 1 is (min x, max y): the top left on screen.
    TPuntoCoord c;
    ASSERT_TRUE(s->XY_a_Coord(vector2D(s->Rect.left, s->Rect.top), c, -1));
    const TPointIG e = Pixel(c);
    struct {
        int dx, dy, handle;
    } casos[] = {{-14, 0, 1}, {-10, -10, 1}, {-15, 0, -1}, {0, -15, -1}, {100, 2, 5}, {100, 4, -1}, {100, -2, 5}};
    // The rectangle is 200 pixels wide, so an offset of 100 is halfway along the top edge, which
    // is handle 5 and is grabbed at 2 pixels on either side but not at 4. A result of -1 means
    // that no handle is there.
    for (const auto& k : casos)
        EXPECT_EQ(s->Handle_En_Punto(v->Vista, TPointIG(e.x + k.dx, e.y + k.dy)), k.handle) << k.dx << "," << k.dy;
    EXPECT_EQ(s->Handle_En_Punto(v->Vista, TPointIG(399, 300)), 6);
}

TEST_F(SelectorRect, DraggedCornersStayOrderedAndInsideTheLimits)
{
    const TRectDouble antes = s->Rect;
    int cursor = TVisor_ZarvoGPS::Sin_Cursor;
    v->Raton_Movido(TPointIG(400, 300), false, false, cursor);
    EXPECT_EQ(cursor, TRectSelector::Cursor_O_E);
    // Corner 1 dragged right of max x: refused, the move consumed.
    v->Raton_Pulsado(TPointIG(200, 200));
    ASSERT_EQ(s->Handle_Agarrado, 1);
    // The right edge is at 400, so a left corner at 450 would cross it. The comparison after it is
    // exact because a refused move must not touch the stored values at all.
    v->Raton_Movido(TPointIG(450, 250), true, false, cursor);
    EXPECT_EQ(s->Rect.left, antes.left);
    // Outside the limits: refused too.
    v->Raton_Movido(TPointIG(50, 250), true, false, cursor);
    EXPECT_EQ(s->Rect.left, antes.left);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Selecciona);
    // Inside: the corner follows.
    v->Raton_Movido(TPointIG(150, 150), true, false, cursor);
    EXPECT_LT(s->Rect.left, antes.left);
    EXPECT_GT(s->Rect.top, antes.top);
    v->Raton_Soltado(TPointIG(150, 150));
    EXPECT_EQ(s->Handle_Agarrado, -1);
}

TEST_F(SelectorRect, TheLabelAndTheEndGiveTheRectangle)
{
    // The values go left, right, top, bottom, with top the greater y; the final text below shows
    // the same order as x1=10, x2=30, y2=40, y1=20.
    s->Rect = TRectDouble(10, 30, 40, 20);
    s->Precio = 2.0;
    DString etiqueta;
    s->Texto(etiqueta);
    // 20 m by 20 m: 0.0004 km2.
    EXPECT_NE(std::string(etiqueta.c_str()).find(": 0.0 Km2"), std::string::npos) << etiqueta.c_str();
    // 3000 m by 2500 m is 7.5 km2, which at a price of 2.0 per km2 gives 15.0.
    s->Rect = TRectDouble(0, 3000, 2500, 0);
    etiqueta = "";
    s->Texto(etiqueta);
    EXPECT_NE(std::string(etiqueta.c_str()).find(": 7.5 Km2"), std::string::npos) << etiqueta.c_str();
    EXPECT_NE(std::string(etiqueta.c_str()).find(": 15.0 EUR"), std::string::npos) << etiqueta.c_str();

    s->Rect = TRectDouble(10, 30, 40, 20);
    DString fin;
    ASSERT_TRUE(v->Acaba_Selector_Rect(fin));
    EXPECT_STREQ(fin.c_str(), "x1=10.0000000&y1=20.0000000&x2=30.0000000&y2=40.0000000");
    // Ending destroys the selector, so s must not be used from here on; a second end finds none
    // and returns false.
    EXPECT_EQ(v->Selector_Rect, nullptr);
    EXPECT_FALSE(v->Acaba_Selector_Rect(fin));
}

TEST_F(VisorRaton, TheSelectorStartsOnTheCentreOfTheViewInsideTheLimits)
{
    Abre_Track(false);
    EXPECT_FALSE(v->Inicia_Selector_Rect(0, 0, 1, 1, "no such projection", 1, ""));
    DString nombre;
    v->Vista.Retorna_Proyeccion()->Escribe_Texto(nombre);
    // Limits this wide cannot cut the starting rectangle, so its size depends on the view alone.
    ASSERT_TRUE(v->Inicia_Selector_Rect(-1e8, -1e8, 1e8, 1e8, nombre.c_str(), 1, ""));
    TPointIG e[2];
    TPuntoCoord c;
    const TRectDouble& r = v->Selector_Rect->Rect;
    // A fifth of the view is left free on each side: 800 * 0.2 = 160 and 600 * 0.2 = 120 for this
    // corner, 640 and 480 for the opposite one.
    ASSERT_TRUE(v->Selector_Rect->XY_a_Coord(vector2D(r.left, r.top), c, -1));
    e[0] = Pixel(c);
    ASSERT_TRUE(v->Selector_Rect->XY_a_Coord(vector2D(r.right, r.bottom), c, -1));
    e[1] = Pixel(c);
    // The central 60 % of the 800 x 600 view.
    EXPECT_NEAR(e[0].x, 160, 2);
    EXPECT_NEAR(e[0].y, 120, 2);
    EXPECT_NEAR(e[1].x, 640, 2);
    EXPECT_NEAR(e[1].y, 480, 2);
}

// --- Tool switches and editing commands ---

int preguntas = 0;
// Keeps the text the prompt was opened with, which arrives in the same argument that takes the
// answer; it has to be copied before the answer overwrites it.
std::string propuesta;
// Plays a user who cancels: false is returned and the proposal is left as it was.
bool Cancela(void*, const char*, const char*, DString& respuesta)
{
    ++preguntas;
    propuesta = respuesta.c_str();
    return false;
}
bool Noventa(void*, const char*, const char*, DString& respuesta)
{
    ++preguntas;
    propuesta = respuesta.c_str();
    respuesta = "90";
    return true;
}

TEST_F(VisorRaton, TheBrushHeightIsAskedOnceEvenWhenCancelled)
{
    preguntas = 0;
    Instala_Pregunta_Texto(Cancela, nullptr);
    v->Ejecuta_Comanda(138, 0, nullptr);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(propuesta, "-32000");
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Selecciona);
    EXPECT_EQ(v->Altura_Pincel, -32000.0);
    // The height has not changed since the first question, so the viewer must remember having
    // asked apart from the value. This second use goes straight to the brush, and a third one puts
    // the selection tool back.
    v->Ejecuta_Comanda(138, 0, nullptr);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Pincel);
    v->Ejecuta_Comanda(138, 0, nullptr);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Selecciona);
}

TEST_F(VisorRaton, RectangleSelectionAndWaypointCreationToggle)
{
    // A value other than 0 to begin with, so that the check below proves the rectangle tool resets
    // it.
    v->Modo_Edicion = 2;
    v->Ejecuta_Comanda(110, 0, nullptr);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Rect);
    EXPECT_EQ(v->Modo_Edicion, 0);
    v->Ejecuta_Comanda(110, 0, nullptr);
    EXPECT_EQ(v->Herramienta(), TVisor_ZarvoGPS::Herramienta_Selecciona);
    v->Ejecuta_Comanda(1904, 0, nullptr);
    EXPECT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Crea_Balizas);
    v->Ejecuta_Comanda(1904, 0, nullptr);
    EXPECT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Normal);
}

TEST_F(VisorRaton, AClickInWaypointModeCreatesANamedWaypointThere)
{
    Abre_Track(false);
    v->Ejecuta_Comanda(1904, 0, nullptr);
    Click(TPointIG(320, 240));
    Click(TPointIG(420, 240));
    TBalizas& b = *v->Balizas_Activas();
    ASSERT_EQ(b.Num_Balizas(), 2);
    const TBaliza& w = b.Retorna_Baliza(b.Primera_Baliza());
    EXPECT_TRUE(Cerca(w.coord, Coord(320, 240)));
    EXPECT_NE(w.nombre, b.Retorna_Baliza(b.Primera_Baliza() + 1).nombre);
    // The mode outlasts the clicks, so several waypoints can be placed in a row until the command
    // is given again.
    EXPECT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Crea_Balizas);
    // The creation is undone like any element edit.
    v->Ejecuta_Comanda(1901, 0, nullptr);
    EXPECT_EQ(b.Num_Balizas(), 1);
}

TEST_F(VisorRaton, AWaypointHereNeedsAPositionUnderThePointer)
{
    // No track is opened here, so there is no chart to turn the pointer into a position. The
    // command must then report it and add nothing.
    v->Ejecuta_Comanda(450, 0, nullptr);
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].texto, "Imposible to calculate the coordinates of this point");
    EXPECT_EQ(v->Balizas_Activas()->Num_Balizas(), 0);
}

TEST_F(VisorRaton, WithoutATrackPointSelectedTheNextClickDeletesTheNearestPoint)
{
    TVolGPS& t = Abre_Track(true);
    const int n = t.Num_Puntos();
    // Copied before the deletion, after which the index n / 2 belongs to another point.
    const TPuntoCoord borrado = t.Punto(n / 2).Posicion;
    // The replies are lined up beforehand because nobody is there to answer a message.
    v->Respuestas.assign(4, 6);
    v->Ejecuta_Comanda(773, 0, nullptr);
    EXPECT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Borra_Punto_Track);
    Click(Pixel(borrado));
    EXPECT_EQ(v->Modo_Raton, TVisor_ZarvoGPS::Modo_Normal);
    ASSERT_EQ(t.Num_Puntos(), n - 1);
    // A click in the normal mode deletes nothing.
    Click(Pixel(t.Punto(n / 3).Posicion));
    EXPECT_EQ(t.Num_Puntos(), n - 1);
}

TEST_F(VisorRaton, TheRotationPromptProposesDegreesAndTakesThem)
{
    Abre_Track(false);
    preguntas = 0;
    Instala_Pregunta_Texto(Noventa, nullptr);
    v->Ejecuta_Comanda(116, 0, nullptr);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(propuesta, "0.0");
    // The prompt works in degrees and the view in radians, so an answer of 90 is stored as half of
    // pi.
    EXPECT_NEAR(v->Vista.rotacion_usuario, 3.14159265358979 / 2, 1e-9);
}

TEST_F(VisorRaton, RecomputingTheViewClearsASelectedPartOfATrack)
{
    TVolGPS& t = Abre_Track(true);
    v->Seleccion_Track.Hora_Inicio = t.Punto(0).Hora;
    v->Seleccion_Track.Hora_Final = t.Punto(t.Num_Puntos() - 1).Hora;
    // Makes sure there is a selected part to lose; without it the check after the recalculation
    // could pass for nothing.
    ASSERT_FALSE(v->Seleccion_Track.Es_Vacia());
    v->Pon_Objeto_Seleccionado(&t);
    v->Recalcula_Vista();
    EXPECT_TRUE(v->Seleccion_Track.Es_Vacia());
    EXPECT_EQ(v->Seleccionado, nullptr);
}

// --- Animations ---

TEST(AnimacionesVista, FrameCountsFollowTheElapsedTime)
{
    // Ten frames that took a second: five next time.
    EXPECT_EQ(Marcos_Tras_Animacion(10, 1.0), 5);
    // The next count is what fits in half a second at the measured rate: 10 frames in 0.25 s are
    // 40 a second, so 20.
    EXPECT_EQ(Marcos_Tras_Animacion(10, 0.25), 20);
    // A 100 px pan at the usual speed is slowed to half a pixel a millisecond:
    // 200 ms, in frames of at least 15 ms.
    int duracion = 1000;
    EXPECT_EQ(Marcos_Desplazamiento(100, duracion, 0.010), 13);
    EXPECT_EQ(duracion, 200);
    // The duration is passed by reference and was shortened to 200 by the call above, so it is set
    // again.
    duracion = 1000;
    // At half a pixel a millisecond 2000 px would need 4000 ms, so the 1000 ms given stay. A frame
    // of 40 ms is above the 15 ms minimum and is used as it is: 1000 / 40 = 25.
    EXPECT_EQ(Marcos_Desplazamiento(2000, duracion, 0.040), 25);
    EXPECT_EQ(duracion, 1000);
}

TEST_F(VisorRaton, AZoomOutClearsTheViewAndDrawsNoFrame)
{
    Abre_Track(false);
    TImagenIG ventana, base;
    ASSERT_TRUE(ventana.Crea(800, 600, -1));
    ASSERT_TRUE(base.Crea(800, 600, -1));
    v->Imagen_Base_Anterior = &base;
    v->Vista.SetHDC(ventana.Retorna_HDC());
    v->Vista.Borra(ColorIG_Black());
    // This count is static and shared by all viewers, so the test begins from a known value and
    // puts it back at the end.
    TVisor_ZarvoGPS::Marcos_Animacion = 10;
    // A rectangle larger than the view means zooming out. The 400 by 300 one further down lies
    // inside the view and is a zoom in, which shows the full 10 frames.
    v->Anima_Zoom(TRect(-10, -10, 810, 610), v->Vista, TRect(0, 0, 800, 600));
    EXPECT_EQ(v->Marcos, 0);
    v->Anima_Zoom(TRect(200, 150, 600, 450), v->Vista, TRect(0, 0, 800, 600));
    EXPECT_EQ(v->Marcos, 10);
    // The count is adapted to the time the frames took; it would stay at 10 only if they had taken
    // just half a second.
    EXPECT_NE(TVisor_ZarvoGPS::Marcos_Animacion, 10);
    v->Vista.SetHDC(nullptr);
    // The viewer holds only the address of a local picture, so it is cleared before that picture
    // is destroyed.
    v->Imagen_Base_Anterior = nullptr;
    TVisor_ZarvoGPS::Marcos_Animacion = 10;
}

TEST_F(VisorRaton, ASmoothPanEndsWithThePositionInTheCentre)
{
    Abre_Track(false);
    TImagenIG ventana;
    ASSERT_TRUE(ventana.Crea(800, 600, -1));
    v->Vista.SetHDC(ventana.Retorna_HDC());
    // 100 px from the centre.
    const TPuntoCoord destino = Coord(460, 380);
    // Fixing the measured frame time makes the count predictable: 10 ms is raised to the 15 ms
    // minimum, and 200 ms in such frames gives the 13 expected below.
    v->Tiempos[0] = 0.010;
    v->Desplaza_Animado(destino, 1000);
    v->Vista.SetHDC(nullptr);
    EXPECT_EQ(v->Marcos, 13);
    const TPointIG centro = Pixel(destino);
    EXPECT_NEAR(centro.x, 400, 1);
    EXPECT_NEAR(centro.y, 300, 1);
}

} // namespace

// The shared viewer part over a viewer bound to no window: the command levels, the
// zoom history, rotation and the moving-map settings, closing everything, the
// context menu, text input, position sending and the transfer guard.

#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_envio_posiciones.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps_comun.h"
#include "base/Vector_comandas.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "Prueba_charts.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a new viewer, and the derived fixture for real time builds on this one. Neither
// SetUp nor TearDown touches ConfigGPS, so a test that depends on a setting assigns it before
// running its commands.
class VisorComun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        // The viewer has to exist before the message hook is installed, because the hook receives
        // its raw pointer.
        v = std::make_unique<TVisorSinVentana>();
        // The save questions of file exchange reach the viewer's answers too.
        Instala_Mensaje_Estilo(
            [](void* d, const char* texto, const char* titulo, int estilo, int flags) {
                // The void pointer is the v.get() given as the second argument, so the cast must
                // name that same class. The lambda captures nothing and reaches the viewer through
                // this pointer alone.
                return static_cast<TVisorSinVentana*>(d)->Mensaje(texto, titulo, estilo, flags);
            },
            v.get());
    }
    void TearDown() override
    {
        // The hook is removed before the viewer is destroyed; in the other order a later question
        // would go through a dangling pointer.
        Instala_Mensaje_Estilo(nullptr, nullptr);
        v.reset();
    }

    // A view with a reference: a track opened and fitted.
    void Abre_Track()
    {
        // A fatal assertion inside a helper returns from the helper only. The calling test carries
        // on, so later checks in it may fail as a consequence of this one.
        ASSERT_NE(v->Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr),
                  nullptr);
        ASSERT_FALSE(v->Sin_Referencia());
    }

    // Converts the middle pixel of the view rectangle to coordinates. The result is that of the
    // conversion, so callers assert it before they use c.
    bool Centro(TPuntoCoord& c)
    {
        return v->Vista.Pixel_a_Coord(Rect_Centro(v->Vista.GetRect()), c);
    }

    std::unique_ptr<TVisorSinVentana> v;
};

TEST_F(VisorComun, UnknownIdsAreNotHandledAtEitherLevel)
{
    for (int id : {0, 1, 99, 9999, 2513}) {
        // The qualified name calls the shared class's own version without virtual dispatch, so an
        // override in the windowless viewer cannot answer in its place. Other tests call the
        // unqualified name when they want the whole chain.
        EXPECT_FALSE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda(id, 0, nullptr)) << id;
        EXPECT_FALSE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda_Elemento(id, &v->Vuelos, 0, nullptr)) << id;
    }
}

// Every id of both tables answers as handled, even those whose library is not there
// yet, so the levels above keep their order. None of them changes the data here. The
// general ids run twice, so that the switches among them (night vision, hints...)
// end as they began for the suites that follow.
TEST_F(VisorComun, EveryListedIdIsHandled)
{
    // A waypoint with a null parent that is never added to the viewer's files: the element
    // commands get something to act on that is not part of the open document.
    TBaliza otra_baliza(nullptr);
    for (int id : {123, 150, 280, 285, 286, 353, 355, 357, 358, 361, 367, 368, 374, 375, 403, 452, 453, 454, 580,
                   581, 582, 650, 654, 750, 752, 753, 754, 756, 768, 769, 786, 788, 852, 853, 855, 860, 861, 866,
                   2206, 2207, 2209, 2215})
        EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda_Elemento(id, &otra_baliza, 0, nullptr)) << id;
    // 403 stands in both lists. Above it ran with a waypoint as its element, here it runs as the
    // general command.
    for (int id : {101, 102, 106, 107, 117, 119, 120, 121, 122, 124, 127, 129, 130, 145, 146, 202, 203, 204, 205,
                   206, 209, 210, 213, 215, 216, 217, 218, 219, 220, 221, 222, 224, 225, 226, 231, 235, 236, 238,
                   239, 245, 246, 260, 263, 265, 266, 267, 269, 270, 271, 276, 277, 302, 323, 329, 330, 331, 333,
                   335, 403, 406, 407, 412, 413, 414, 502, 510, 519, 652, 806, 1005, 1006, 1010, 1012, 1014, 2501,
                   2502, 2503, 2504, 2505, 2506, 2507, 2510, 2511, 2512, 2514})
        for (int vez = 0; vez < 2; vez++) EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda(id, 0, nullptr)) << id;
}

TEST_F(VisorComun, ElementCommandsWithoutElementFallToTheGeneralLevel)
{
    Abre_Track();
    // 403 without an element is the general 403: with a single-file setting it
    // closes every waypoint file.
    ConfigGPS->Multiples_WaypointFiles = false;
    v->Anyadir_Balizas(new TBalizas(&v->Balizas));
    ASSERT_EQ(v->Balizas.Num(), 1);
    // The null element sends 403 to the general table, and the count going from one to zero shows
    // that the general action ran, not just that the id was accepted.
    EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda_Elemento(403, nullptr, 0, nullptr));
    EXPECT_EQ(v->Balizas.Num(), 0);
    // 102 is no element command: with an element it is tried as a general one.
    const int antes = v->Zooms_Previos.Num();
    // The proof that 102 ran as a zoom is the history: the command saves the view it leaves, so
    // the count grows by exactly one.
    EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda_Elemento(102, &v->Vuelos.Vuelo(0), 0, nullptr));
    EXPECT_EQ(v->Zooms_Previos.Num(), antes + 1);
}

TEST_F(VisorComun, ConsumedCommandsChangeNothing)
{
    Abre_Track();
    TVolGPS& track = v->Vuelos.Vuelo(0);
    const double escala = v->Vista.Retorna_Escala();
    // The scale and the repaint counter are read after the track is open, so the repaints of
    // opening it do not count against the commands.
    const int repintados = v->Vista.Repintados;
    for (int id : {285, 367, 375}) EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda_Elemento(id, &track, 0, nullptr));
    EXPECT_EQ(v->Vista.Retorna_Escala(), escala);
    EXPECT_EQ(v->Vista.Repintados, repintados);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
}

TEST_F(VisorComun, ZoomHistoryGoesBackAndStopsWhenEmpty)
{
    Abre_Track();
    TPuntoCoord c0, c1;
    ASSERT_TRUE(Centro(c0));
    const double escala0 = v->Vista.Retorna_Escala();
    // The count is compared with its earlier value, so the test does not depend on how many views
    // were saved while the track was opened and fitted.
    const int antes = v->Zooms_Previos.Num();
    ASSERT_TRUE(v->Ejecuta_Comanda_Elemento(102, nullptr, 0, nullptr));
    EXPECT_EQ(v->Zooms_Previos.Num(), antes + 1);
    EXPECT_NE(v->Vista.Retorna_Escala(), escala0);
    ASSERT_TRUE(v->Ejecuta_Comanda_Elemento(127, nullptr, 0, nullptr));
    ASSERT_TRUE(Centro(c1));
    // The scale is compared with a relative tolerance. The centre gets an absolute one of 1e-4,
    // since it is worked out again from the middle pixel of the view.
    EXPECT_NEAR(v->Vista.Retorna_Escala(), escala0, 1e-9 * escala0);
    EXPECT_NEAR(c1.longitud, c0.longitud, 1e-4);
    EXPECT_NEAR(c1.latitud, c0.latitud, 1e-4);
    while (v->Zooms_Previos.Num() > 0) ASSERT_TRUE(v->Recupera_Zoom_Previo());
    const double escala = v->Vista.Retorna_Escala();
    // With the stack drained, the direct call reports false, but command 127 still answers as
    // handled and leaves the scale alone. An empty history is therefore not an unknown command.
    EXPECT_FALSE(v->Recupera_Zoom_Previo());
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(127, nullptr, 0, nullptr));
    EXPECT_EQ(v->Vista.Retorna_Escala(), escala);
}

TEST_F(VisorComun, ZoomHistoryKeeps101Views)
{
    Abre_Track();
    // 105 zooms, 102 on even steps and 101 on odd ones, push past the limit, and the count must
    // stop at 101.
    for (int i = 0; i < 105; i++) v->Ejecuta_Comanda_Elemento(i % 2 ? 101 : 102, nullptr, 0, nullptr);
    EXPECT_EQ(v->Zooms_Previos.Num(), 101);
    // The oldest were dropped: the first entry left is the sixth view pushed.
    TPilaZoomsPrevios pila;
    // The scales pushed are 0 to 102, two more than the stack holds. Scales 0 and 1 fall off the
    // old end, so element 0 has scale 2 and element 100 has scale 102.
    for (int i = 0; i < 103; i++) pila.Empuja({TPuntoCoord(float(i), 0), double(i)});
    EXPECT_EQ(pila.Num(), 101);
    EXPECT_EQ(pila.Elem(0).Escala, 2);
    EXPECT_EQ(pila.Elem(100).Escala, 102);
}

TEST_F(VisorComun, NoReferenceNoHistory)
{
    // A viewer with nothing opened has no reference, so there is no position worth returning to
    // and the save must leave the stack empty.
    ASSERT_TRUE(v->Sin_Referencia());
    v->Guarda_Zoom_Previo();
    EXPECT_EQ(v->Zooms_Previos.Num(), 0);
}

TEST_F(VisorComun, RotationStepsCancelAndTrackUpOffLeavesASmallRotation)
{
    Abre_Track();
    const double r0 = v->Vista.Retorna_Rotacion();
    v->Ejecuta_Comanda_Elemento(145, nullptr, 0, nullptr);
    // The step is pi/12 radians, which is 15 degrees. Command 146 takes the same step back, so the
    // pair ends at the starting rotation.
    EXPECT_NEAR(v->Vista.Retorna_Rotacion(), r0 + 0.2617993877991494, 1e-12);
    v->Ejecuta_Comanda_Elemento(146, nullptr, 0, nullptr);
    EXPECT_NEAR(v->Vista.Retorna_Rotacion(), r0, 1e-12);

    // The setting is forced on so that the first 221 is known to switch it off and the second to
    // switch it on again.
    ConfigGPS->TrackUp_MovingMap = true;
    v->Ejecuta_Comanda_Elemento(221, nullptr, 0, nullptr);
    EXPECT_FALSE(ConfigGPS->TrackUp_MovingMap.Valor());
    // Switching off sets the rotation to exactly 0.01, not to zero, hence the exact comparison.
    // Switching on again changes the setting but leaves that rotation as it is.
    EXPECT_EQ(v->Vista.Retorna_Rotacion(), 0.01);
    v->Ejecuta_Comanda_Elemento(221, nullptr, 0, nullptr);
    EXPECT_TRUE(ConfigGPS->TrackUp_MovingMap.Valor());
    EXPECT_EQ(v->Vista.Retorna_Rotacion(), 0.01);
}

TEST_F(VisorComun, MapChangeModes)
{
    // Each command has a value of its own, 1 for 206 and 2 for 231. If the setting already holds
    // that value the command goes to 0; from either other value it goes to its own. So 206 turns 2
    // into 1, and 1 into 0.
    struct {
        int id, antes, despues;
    } casos[] = {{206, 2, 1}, {206, 1, 0}, {206, 0, 1}, {231, 1, 2}, {231, 2, 0}, {231, 0, 2}};
    for (const auto& c : casos) {
        ConfigGPS->CambioMapa_MovingMap = c.antes;
        v->Ejecuta_Comanda_Elemento(c.id, nullptr, 0, nullptr);
        EXPECT_EQ(ConfigGPS->CambioMapa_MovingMap.Valor(), c.despues) << c.id << " from " << c.antes;
    }
}

TEST_F(VisorComun, RoadRoutingOptionsFollowTheVehicle)
{
    // Each row gives the vehicle and option bits before and after one command. In the first, 31 is
    // 1, 2, 4, 8 and 16 together; choosing vehicle 0 clears 1 and 2, keeps 8 and leaves 4 and 16
    // alone, giving 28. In the second, 8 is dropped and 64, 1 and 2 are set, giving 67.
    struct {
        int id, vehiculo_antes, parametros_antes, vehiculo, parametros;
    } casos[] = {
        {2506, 2, 31, 0, 8 | 16 | 4},       // car: bit 8 on, bits 1 and 2 off
        {2507, 0, 8, 3, 64 | 1 | 2},        // vehicle 3: bits 64, 1 and 2
        {2511, 3, 64 | 1 | 2, 2, 1 | 2},    // vehicle 2: bits 1 and 2 only
        {2503, 2, 1 | 2, 2, 2},             // bit 1 switched, not forced back
        {2505, 0, 8, 0, 8 | 16},            // bit 16 switched
        {2501, 3, 0, 3, 64 | 1 | 2},        // the algorithm alone still fixes the bits
    };
    for (const auto& c : casos) {
        // Both settings are written before each command, so no row inherits the result of the row
        // before it.
        ConfigGPS->Vehicle_Type = c.vehiculo_antes;
        ConfigGPS->Params_Shortest_Route = c.parametros_antes;
        v->Ejecuta_Comanda_Elemento(c.id, nullptr, 0, nullptr);
        EXPECT_EQ(ConfigGPS->Vehicle_Type.Valor(), c.vehiculo) << c.id;
        EXPECT_EQ(ConfigGPS->Params_Shortest_Route.Valor(), c.parametros) << c.id;
    }
    // Read once after the loop, so it shows the algorithm as it stands after the last row, command
    // 2501.
    EXPECT_EQ(ConfigGPS->Algorithm_Shortest_Route.Valor(), 0);
}

TEST_F(VisorComun, CloseAllEmptiesTheDocumentButKeepsTheHistory)
{
    Abre_Track();
    v->Ejecuta_Comanda_Elemento(102, nullptr, 0, nullptr);
    const int zooms = v->Zooms_Previos.Num();
    // The track is selected first so that closing has a real pointer to clear. Left as it was, the
    // selection would refer to a track that is no longer in the document.
    v->Pon_Objeto_Seleccionado(&v->Vuelos.Vuelo(0));
    ASSERT_TRUE(v->TVisor_ZarvoGPS_Comun::Cierra_Todo(false));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
    EXPECT_EQ(v->Seleccionado, nullptr);
    EXPECT_EQ(v->Senyalado, nullptr);
    EXPECT_EQ(v->Zooms_Previos.Num(), zooms);
    EXPECT_EQ(v->Vista.Escalas.back(), -1);
}

TEST_F(VisorComun, CloseAllStopsAtACancelledSaveQuestion)
{
    Abre_Track();
    // The modified mark is what makes closing ask whether to save.
    v->Vuelos.Vuelo(0).Marca_Modificado();
    // Answer 2 is cancel, as in Windows message boxes. Cierra_Todo then returns false and the
    // track stays open.
    v->Respuestas.push_back(2);
    EXPECT_FALSE(v->TVisor_ZarvoGPS_Comun::Cierra_Todo(false));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
}

TEST_F(VisorComun, ContextMenuCommonEntries)
{
    TVectorComandas lista;
    v->Popup_Comandas(lista, false, false, nullptr);
    EXPECT_EQ(lista.Num(), 0) << "no reference, no menu";

    Abre_Track();
    // Turns the menu into plain ids, with -1 for an entry that opens a submenu. The list is
    // captured by reference, so each call reads its latest contents.
    auto ids = [&lista] {
        std::vector<int> r;
        for (int i = 0; i < lista.Num(); i++) r.push_back(lista.Elem(i).Submenu ? -1 : lista.Elem(i).Comanda);
        return r;
    };
    // Usable only while the first entry is a submenu, as in the full and reduced menus checked
    // below. The element-only menus have none there.
    auto submenu = [&lista] {
        std::vector<int> r;
        for (int i = 0; i < lista.Elem(0).Submenu->Num(); i++) r.push_back(lista.Elem(0).Submenu->Elem(i).Comanda);
        return r;
    };
    // The first flag asks for the reduced menu and the second for the element's entries alone. The
    // same list is passed each time and compared exactly, so the call must replace the old entries
    // and not append to them.
    v->TVisor_ZarvoGPS_Comun::Popup_Comandas(lista, false, false, nullptr);
    EXPECT_EQ(ids(), (std::vector<int>{-1, 152, 351, 10, 805, 235, 10, 329, 339}));
    EXPECT_EQ(submenu(), (std::vector<int>{450, 868, 2214}));

    TBaliza baliza(nullptr);
    v->TVisor_ZarvoGPS_Comun::Popup_Comandas(lista, true, false, &baliza);
    EXPECT_EQ(submenu(), (std::vector<int>{868}));
    const std::vector<int> reducido = ids();
    // The fatal check protects the next lines: begin() + 8 would run past the end of a shorter
    // vector. Entries after the eighth are not compared.
    ASSERT_GE(reducido.size(), 8u);
    EXPECT_EQ(std::vector<int>(reducido.begin(), reducido.begin() + 8),
              (std::vector<int>{-1, 152, 651, 351, 10, 805, 235, 10}));

    // Only the element's entries: without an element the two view entries remain,
    // and none in the reduced menu.
    v->TVisor_ZarvoGPS_Comun::Popup_Comandas(lista, false, true, nullptr);
    EXPECT_EQ(ids(), (std::vector<int>{329, 339}));
    v->TVisor_ZarvoGPS_Comun::Popup_Comandas(lista, true, true, nullptr);
    EXPECT_EQ(lista.Num(), 0);
}

TEST_F(VisorComun, ChartResolutionZooms)
{
    Abre_Track();
    // The chart's own resolution in pixels per metre. It is a divisor below, so a value near zero
    // has to stop the test here.
    const double r = v->Cjto_Charts->Retorna_Pixels_Metro_Ultimo();
    ASSERT_GT(r, 1e-8);
    struct {
        int id;
        double fraccion;
    } casos[] = {{119, 2.0}, {120, 1.0}, {121, 0.5}, {124, 0.75}, {122, 0.25}};
    for (const auto& c : casos) {
        v->Ejecuta_Comanda_Elemento(c.id, nullptr, 0, nullptr);
        // Each command sets the zoom to a fixed multiple of the chart's resolution, checked within
        // half a percent. For 121 the expected zoom is half of r, for 119 twice r.
        EXPECT_NEAR(v->Vista.zoom / (r * c.fraccion), 1.0, 0.005) << c.id;
    }
}

// Closing all charts, or the only one, keeps one new chart and leaves the data open.
TEST_F(VisorComun, ClosingAllChartsKeepsANewOne)
{
    Abre_Track();
    // 302 runs without an element and 353 on the chart itself. The second pass starts from the new
    // chart left by the first, so closing that one must also leave a new chart behind.
    for (int id : {302, 353}) {
        TElementoGPS* chart = v->Cjto_Charts->Retorna_Ultimo_Chart();
        ASSERT_NE(chart, nullptr);
        if (id == 302)
            v->Ejecuta_Comanda_Elemento(id, nullptr, 0, nullptr);
        else
            v->Ejecuta_Comanda_Elemento(id, chart, 0, nullptr);
        EXPECT_EQ(v->Cjto_Charts->Num(), 1) << id;
        EXPECT_TRUE(v->Cjto_Charts->Solo_Chart_Nuevo()) << id;
        EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1) << id;
    }
}

TEST_F(VisorComun, TranslucencyAndRotationOfTheFrontChart)
{
    Abre_Track();
    ConfigGPS->Num_Max_Mapas = 0;
    // The cast to a reference throws if the collection is of another class, so the test cannot go
    // on with a wrong type.
    auto& charts = dynamic_cast<TCjtoCharts&>(*v->Cjto_Charts);
    TMapa* mapas[2];
    for (TMapa*& m : mapas) {
        // m refers to an array slot, so its address equals the array's start only in the first
        // pass. Both charts have 500 x 500 pixels, over 0.1 degrees and over 4, which makes the
        // first one 40 times finer.
        const double lado = &m == mapas ? 0.1 : 4;
        // release() takes the chart out of its unique_ptr; otherwise it would be deleted at the
        // end of this statement and the array would hold a dangling pointer.
        m = Chart_Rect(1, 41, 1 + lado, 41 + lado, 500, 500).release();
        // A chart standing for an existing file.
        m->generado = 0;
        m->fichero = ZARVO_TESTDATA "/flights/tri.igc";
        DString error;
        bool falta = false;
        ASSERT_TRUE(charts.Anyade_Chart(m, 1, error, falta, nullptr));
    }
    TMapa &fino = *mapas[0], &grueso = *mapas[1];
    // Starting with the coarse chart translucent shows that 335 also clears the flag on the charts
    // behind, besides setting it on the front one.
    grueso.translucido = 1;
    // The finer chart is in front although the coarse one was added after it.
    ASSERT_EQ(charts.Retorna_Chart_Delante(), &fino);

    // The front chart alone becomes translucent, at half opacity; then all opaque.
    EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda(335, 0, nullptr));
    EXPECT_TRUE(fino.translucido);
    EXPECT_EQ(fino.opacidad, 0.5);
    EXPECT_FALSE(grueso.translucido);
    EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda(335, 0, nullptr));
    EXPECT_FALSE(fino.translucido);
    EXPECT_FALSE(grueso.translucido);

    EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Ejecuta_Comanda(333, 0, nullptr));
    // Command 333 changes which chart is in front: the coarse one now takes the place of the fine
    // one.
    EXPECT_EQ(charts.Retorna_Chart_Delante(), &grueso);
    ConfigGPS->Num_Max_Mapas = 2;
}

TEST_F(VisorComun, WaypointFileCommands)
{
    ConfigGPS->Multiples_WaypointFiles = true;
    Abre_Track();
    ASSERT_TRUE(v->Ejecuta_Comanda_Elemento(413, nullptr, 0, nullptr));
    ASSERT_EQ(v->Balizas.Num(), 1);
    TBalizas& primero = v->Balizas.Balizas(v->Balizas.Primero());
    EXPECT_TRUE(primero.Tiene_Flag(Flag_Modificado));
    EXPECT_FALSE(primero.fichero.Es_Vacia());
    primero.Anyadir_Baliza(new TBaliza(&primero), -1, false);
    // With several files allowed, a second 413 adds another file beside the first instead of
    // taking its place.
    v->Ejecuta_Comanda_Elemento(413, nullptr, 0, nullptr);
    ASSERT_EQ(v->Balizas.Num(), 2);

    // Closing all stops at the first cancelled save question.
    v->Respuestas.push_back(2);
    v->Ejecuta_Comanda_Elemento(414, nullptr, 0, nullptr);
    EXPECT_EQ(v->Balizas.Num(), 2);
    // With several files 403 closes the active one only.
    TBalizas* activo = v->Balizas_Activas();
    // Answer 7 is no: the file is closed without saving, unlike the cancel above, which kept both
    // files open.
    v->Respuestas.push_back(7);
    v->Ejecuta_Comanda_Elemento(403, nullptr, 0, nullptr);
    ASSERT_EQ(v->Balizas.Num(), 1);
    // activo may point to a destroyed object by now, so its address is compared and never
    // dereferenced.
    EXPECT_NE(&v->Balizas.Balizas(v->Balizas.Primero()), activo);
    ConfigGPS->Multiples_WaypointFiles = false;
}

TEST_F(VisorComun, TextInputDelegatedToTheHost)
{
    struct TRecibido {
        std::string pregunta, valor;
    } recibido;
    v->Callback_Pide_Texto.Objeto = &recibido;
    // The callback is a plain function plus an object pointer, so the lambda captures nothing and
    // finds the local record through its first argument.
    v->Callback_Pide_Texto.Codigo = [](void* o, const char* pregunta, const char*, const DString& valor) {
        auto& r = *static_cast<TRecibido*>(o);
        r.pregunta = pregunta;
        r.valor = valor.c_str();
    };
    DString valor("10");
    bool diferido = false;
    // True together with diferido means that the host has taken over the question and the answer
    // is not in valor yet. The caller has to wait for it.
    EXPECT_TRUE(v->Pide_Texto("Points?", "Reduce", valor, diferido));
    EXPECT_TRUE(diferido);
    EXPECT_EQ(recibido.pregunta, "Points?");
    EXPECT_EQ(recibido.valor, "10");

    // Without the host and without an installed dialog the question is cancelled.
    v->Callback_Pide_Texto = {};
    // diferido is still true from the call before, so the check after this one shows that a
    // cancelled question resets it.
    EXPECT_FALSE(v->Pide_Texto("Points?", "Reduce", valor, diferido));
    EXPECT_FALSE(diferido);
}

// One object plays both the service and its worker: Hilo() hands out the object itself while
// existe is set. The test drives it through existe and parado, and it always reports failure.
class TEnvioFallido : public TServicioEnvioPosiciones, public TThreadEnvioPuntosMLP {
public:
    TThreadEnvioPuntosMLP* Hilo() override { return existe ? this : nullptr; }
    TThreadEnvioPuntosMLP* Crea_Hilo() override { return this; }
    // Deleting the worker only clears the flag, because the object is a local of the test and must
    // not be freed.
    void Borra_Hilo() override { existe = false; }
    bool Listo() override { return false; }
    void Envia_Posiciones(const std::vector<TPosicionEnvio>&) override {}
    DString Texto_Estado() const override { return DString(); }
    bool Parado() const override { return parado; }
    bool Fallido() const override { return true; }
    DString Texto_Error() const override { return DString(error); }
    DString Texto_Detalle() const override { return DString("connection refused"); }
    bool existe = true, parado = true;
    const char* error = "";
};

TEST_F(VisorComun, FailedPositionSendingSwitchesSendingOff)
{
    TEnvioFallido envio;
    Instala_Servicio_Envio_Posiciones(&envio);
    ConfigGPS->GPRS_Sending_Enabled = true;

    // Fallido() already returns true here, so it is the unfinished worker alone that keeps the
    // viewer from acting.
    envio.parado = false;
    v->Fin_Envio_Posiciones();
    EXPECT_TRUE(envio.existe) << "a running worker is left alone";
    EXPECT_TRUE(ConfigGPS->GPRS_Sending_Enabled.Valor());

    envio.parado = true;
    // The real-time message reaches the same handling as the direct call: the stopped worker is
    // deleted, sending is switched off and one message is shown.
    v->MsgTiempoReal(0, 0);
    EXPECT_FALSE(envio.existe);
    EXPECT_FALSE(ConfigGPS->GPRS_Sending_Enabled.Valor());
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].texto, "Error NULL! connection refused");
    EXPECT_EQ(v->Cuenta("Actualiza_Estado_Comandas"), 1);
    // The service was installed by address and is a local, so it is uninstalled before it goes out
    // of scope.
    Instala_Servicio_Envio_Posiciones(nullptr);
}

TEST_F(VisorComun, SelectionKinds)
{
    TBaliza baliza(nullptr);
    v->Seleccionado = &baliza;
    EXPECT_TRUE(v->Seleccion_Es_Baliza());
    EXPECT_FALSE(v->Seleccion_Es_Track());
    EXPECT_FALSE(v->Seleccion_Es_Ruta());
    // The selected waypoint is a local that dies before the viewer does, so the selection is
    // cleared here. A null selection must also answer false and not be dereferenced.
    v->Seleccionado = nullptr;
    EXPECT_FALSE(v->Seleccion_Es_Baliza());
}

TEST_F(VisorComun, ReferencePositionPrefersTheSelectedWaypoint)
{
    TPuntoCoord p;
    TElementoGPS* e = &v->Vuelos;
    // The element and the index start with values that cannot be the answer, so the -1 below
    // proves that the index is reset even when the call fails.
    int indice = 5;
    EXPECT_FALSE(v->Posicion_Referencia(p, e, indice));
    EXPECT_EQ(indice, -1);

    Abre_Track();
    // With nothing selected the position comes from the mouse point, here the middle of the view,
    // and the element comes back null.
    v->Punto_Raton = TPointIG(400, 300);
    ASSERT_TRUE(v->Posicion_Referencia(p, e, indice));
    EXPECT_EQ(e, nullptr);
    TPuntoCoord centro;
    ASSERT_TRUE(Centro(centro));
    EXPECT_NEAR(p.longitud, centro.longitud, 1e-3);

    TVolGPS& track = v->Vuelos.Vuelo(0);
    v->Seleccionado = &track;
    // Point 3 of the selected track now wins over the mouse, which has not moved, and the track
    // itself is returned as the element.
    v->Indice_Seleccion[0] = 3;
    ASSERT_TRUE(v->Posicion_Referencia(p, e, indice));
    EXPECT_EQ(e, &track);
    EXPECT_FLOAT_EQ(p.longitud, track.Punto(3).Posicion.longitud);
    EXPECT_FLOAT_EQ(p.latitud, track.Punto(3).Posicion.latitud);
    v->Seleccionado = nullptr;
}

TEST_F(VisorComun, KeyboardCursorToggles)
{
    v->Ejecuta_Comanda_Elemento(130, nullptr, 0, nullptr);
    EXPECT_FALSE(v->Cursor_Teclas->activo) << "no reference";
    Abre_Track();
    v->Ejecuta_Comanda_Elemento(130, nullptr, 0, nullptr);
    EXPECT_TRUE(v->Cursor_Teclas->activo);
    // The cursor starts at the middle of the view. The next 130 switches it off again.
    EXPECT_EQ(v->Cursor_Teclas->pixel.x, 400);
    EXPECT_EQ(v->Cursor_Teclas->pixel.y, 300);
    v->Ejecuta_Comanda_Elemento(130, nullptr, 0, nullptr);
    EXPECT_FALSE(v->Cursor_Teclas->activo);
}

TEST_F(VisorComun, ZoomToElementCentresAtTheGivenScale)
{
    Abre_Track();
    TVolGPS& track = v->Vuelos.Vuelo(0);
    TRectCoord r;
    ASSERT_TRUE(track.Calcula_Extension(r));
    TPuntoCoord centro_track, centro;
    ASSERT_TRUE(r.Centro(centro_track));
    // Two zooms move the scale away from the fitted one, so the value checked below must come from
    // Zoom_A_Elemento.
    v->Ejecuta_Comanda_Elemento(102, nullptr, 0, nullptr);
    v->Ejecuta_Comanda_Elemento(102, nullptr, 0, nullptr);
    // The second argument is a zoom and the scale is its inverse: 0.5 gives 1 / 0.5 = 2.
    ASSERT_TRUE(v->Zoom_A_Elemento(&track, 0.5));
    EXPECT_NEAR(v->Vista.Retorna_Escala(), 2.0, 1e-9);
    ASSERT_TRUE(Centro(centro));
    EXPECT_NEAR(centro.longitud, centro_track.longitud, 1e-3);
    EXPECT_NEAR(centro.latitud, centro_track.latitud, 1e-3);

    TBalizas vacias(nullptr);
    // A waypoint file without points has no extent to centre on, so the call reports false.
    EXPECT_FALSE(v->Zoom_A_Elemento(&vacias, -1));
}

// A fleet whose real time runs until the view stops it.
class TFlotaEnVivo : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return activo; }
    int Num_Moviles() override { return 0; }
    TInterfazMovil* Movil(int) override { return nullptr; }
    void Pinta(IDC_ZarvoGPS&) override {}
    // Stopping clears the running flag and counts the call, which lets the tests tell one stop
    // from two or none.
    void Para_Tiempo_Real(IDC_ZarvoGPS*) override
    {
        activo = false;
        paradas++;
    }
    // The state is static because the factory creates the fleet and the tests hold no pointer to
    // it. It outlives each viewer, so SetUp has to reset it.
    static inline bool activo = false;
    static inline int paradas = 0;
};

class VisorEnVivo : public VisorComun {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base one, so the raster maps are installed only if it is
        // called by name.
        VisorComun::SetUpTestSuite();
        // The factory is installed once for the suite, before the first SetUp creates a viewer.
        Instala_Fabrica_Tiempo_Real({[](TDatos_ZarvoGPS* d) -> TInterfazFlota* { return new TFlotaEnVivo(d); }});
    }
    // An empty factory is put back so that suites run afterwards do not get this fleet.
    static void TearDownTestSuite() { Instala_Fabrica_Tiempo_Real({}); }
    void SetUp() override
    {
        VisorComun::SetUp();
        TFlotaEnVivo::activo = false;
        TFlotaEnVivo::paradas = 0;
    }
};

TEST_F(VisorEnVivo, CloseAllWhileRealTimeRunsAsksFirst)
{
    Abre_Track();
    TFlotaEnVivo::activo = true;
    // Answer 7, no, refuses to stop real time: nothing is closed and the fleet keeps running.
    v->Respuestas.push_back(7);
    EXPECT_FALSE(v->TVisor_ZarvoGPS_Comun::Cierra_Todo(false));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    EXPECT_TRUE(TFlotaEnVivo::activo);
    EXPECT_TRUE(v->Tiempo_Real_Permitido);

    // Answer 6, yes, lets the close go ahead: the fleet is stopped once and real time is no longer
    // permitted.
    v->Respuestas.push_back(6);
    EXPECT_TRUE(v->TVisor_ZarvoGPS_Comun::Cierra_Todo(false));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
    EXPECT_EQ(TFlotaEnVivo::paradas, 1);
    EXPECT_FALSE(v->Tiempo_Real_Permitido);
}

// A device transfer stops real time, and the desktop host does not restart it.
TEST_F(VisorEnVivo, TransferGuardStopsRealTime)
{
    TFlotaEnVivo::activo = true;
    {
        // The guard works by scope. Its constructor stops real time at once and refreshes the
        // command states, before any transfer would start.
        TParaMovingMapComm guarda(*v);
        EXPECT_FALSE(TFlotaEnVivo::activo);
        EXPECT_EQ(v->Cuenta("Actualiza_Estado_Comandas"), 1);
    }
    // Checked after the guard's destructor has run, which here leaves real time stopped.
    EXPECT_FALSE(TFlotaEnVivo::activo);
    {
        // With nothing running, a second guard has nothing to stop, so the count stays at 1.
        TParaMovingMapComm guarda(*v);
    }
    EXPECT_EQ(TFlotaEnVivo::paradas, 1);

    // 1010 runs the identification inside the guard and shows only its answer.
    TFlotaEnVivo::activo = true;
    // Real time was switched on again just above, so the guard inside 1010 brings the count to 2.
    // The single message is the identification's answer, and no track is added.
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(1010, nullptr, 0, nullptr));
    EXPECT_EQ(TFlotaEnVivo::paradas, 2);
    EXPECT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
}

} // namespace

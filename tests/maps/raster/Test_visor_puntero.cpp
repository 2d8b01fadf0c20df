// What the viewer answers about the pointer and the rectangle selection, over a
// viewer bound to no window whose reference is the blank chart of an opened track:
// the object under a point in the finders' order, the field texts at a position, the
// hint of the pointed object, flashing listed points, the root element, the
// rectangle selection, the zoom to a graph selection and the elevation model of the
// view.

#include "app/settings/Config.h"
#include "app/view/Documento_prueba.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "common/Visor_sin_ventana.h"
#include "maps/raster/Visor_con_track.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "drawing/Colores_idc.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace {

// A video that keeps the text of its overlay.
class TVideoPrueba : public TVideoActual {
public:
    void Pon_Texto_Campos(const char* texto) override { Texto = texto; }
    bool Grabando() override { return false; }
    std::string Texto;
};

// The viewer that records what it hands to the viewer of attached files, with a
// current video when a test gives one.
class TVisorAdjuntos : public TVisorSinVentana {
public:
    TVideoActual* Video_Actual() override { return Video; }
    TVideoActual* Video = nullptr;
    void Muestra_Asociado(TElementoGPS* elemento, const char* fichero, int modo) override
    {
        Asociados.push_back({elemento, fichero ? fichero : "", modo});
    }
    struct TAsociado {
        TElementoGPS* elemento;
        std::string fichero;
        int modo;
    };
    std::vector<TAsociado> Asociados;
};

// A grid model over a coordinate rectangle.
class TRejillaPrueba : public TRelievePrueba {
public:
    explicit TRejillaPrueba(const TRectCoord& r) : TRelievePrueba(180, 0, true), rect_(r) {}
    bool Calcula_Extension(TRectCoord& r) override
    {
        r = rect_;
        return true;
    }

private:
    TRectCoord rect_;
};

class VisorPuntero : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override { v = std::make_unique<TVisorAdjuntos>(); }

    TVolGPS& Abre_Track(bool visible) { return Abre_Track_Tri(*v, visible); }
    TPuntoCoord Coord(int x, int y) { return Coord_Vista(*v, x, y); }
    TPointIG Pixel(const TPuntoCoord& c) { return Pixel_Vista(*v, c); }
    // A waypoint file with one waypoint at each pixel.
    TBalizas& Balizas_En(const std::vector<TPointIG>& pixeles)
    {
        auto* b = new TBalizas(&v->Balizas);
        for (const TPointIG& p : pixeles) {
            auto* w = new TBaliza(b);
            w->coord = Coord(p.x, p.y);
            w->nombre = "W" + std::to_string(b->Num_Balizas());
            b->Anyadir_Baliza(w, -1, false);
        }
        v->Balizas.balizas.Inserta(b);
        return *b;
    }
    TRuta& Ruta_En(const std::vector<TPointIG>& pixeles)
    {
        auto* r = new TRuta(&v->Rutas);
        for (const TPointIG& p : pixeles) r->Anyade_Punto(Coord(p.x, p.y), nullptr);
        v->Rutas.Anyadir_Ruta(r, -1);
        return *r;
    }
    TElementoGPS* En(int x, int y, int64_t& sub)
    {
        sub = -7;
        return v->Objeto_En_Punto(TPointIG(x, y), &sub);
    }
    // The view drawn into a white picture (the window of these tests).
    void Ventana()
    {
        ASSERT_TRUE(ventana.Crea(800, 600, -1));
        v->Vista.SetHDC(ventana.Retorna_HDC());
        v->Vista.Borra(ColorIG_White());
    }
    QImage Imagen()
    {
        v->Vista.SetHDC(nullptr);
        return ventana.bitmap.Imagen()->Qimage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<TVisorAdjuntos> v;
    TImagenIG ventana;
};

TEST_F(VisorPuntero, WithoutAReferenceNothingIsEverFound)
{
    int64_t sub = 0;
    for (TPointIG p : {TPointIG(0, 0), TPointIG(400, 300), TPointIG(799, 599)})
        EXPECT_EQ(v->Objeto_En_Punto(p, &sub), nullptr);
    EXPECT_GE(v->Tiempos[1], 0.0);
}

TEST_F(VisorPuntero, AWaypointIsHitBelowThePickRadiusOnly)
{
    Abre_Track(false);
    TBalizas& b = Balizas_En({{400, 300}});
    TBaliza* w = &b.Retorna_Baliza(b.Primera_Baliza());
    const TPointIG p = Pixel(w->coord);
    struct {
        int dx, dy;
        bool hit;
    } casos[] = {{0, 0, true}, {9, 0, true}, {-5, 4, true}, {0, -9, true}, {10, 0, false}, {11, 0, false},
                 {6, 5, false}, {-3, -8, false}};
    for (const auto& k : casos) {
        int64_t sub = 0;
        TElementoGPS* e = En(p.x + k.dx, p.y + k.dy, sub);
        EXPECT_EQ(e == w, k.hit) << k.dx << "," << k.dy;
        // Off the waypoint nothing: the blank chart stands for no map file and no
        // elevation model is loaded.
        EXPECT_EQ(sub, -1) << k.dx << "," << k.dy;
        if (!k.hit) {
            EXPECT_EQ(e, nullptr) << k.dx << "," << k.dy;
        }
    }
}

TEST_F(VisorPuntero, ARouteLegGivesTheComplementOfItsIndex)
{
    Abre_Track(false);
    TRuta& r = Ruta_En({{100, 300}, {300, 300}, {500, 300}});
    int64_t sub = 0;
    EXPECT_EQ(En(400, 303, sub), &r);
    EXPECT_LT(sub, 0);
    EXPECT_EQ(~sub, 1);
    EXPECT_EQ(En(200, 297, sub), &r);
    EXPECT_EQ(~sub, 0);
    // Its points are waypoints: found before the legs.
    EXPECT_EQ(En(300, 300, sub), &r.Retorna_Baliza(1));
    EXPECT_EQ(En(400, 320, sub), nullptr);

    // Route editing finds the route itself, with the point index.
    v->Modo_Raton = 15;
    EXPECT_EQ(En(300, 301, sub), &r);
    EXPECT_EQ(sub, 1);
    EXPECT_EQ(En(400, 302, sub), &r);
    EXPECT_EQ(~sub, 1);
}

TEST_F(VisorPuntero, ATrackPointGivesTheTrackOrThePointItself)
{
    TVolGPS& t = Abre_Track(true);
    const int i = t.Num_Puntos() / 2;
    const TPointIG p = Pixel(t.Punto(i).Posicion);
    int64_t sub = 0;
    ASSERT_EQ(En(p.x, p.y, sub), &t);
    ASSERT_TRUE(t.Existe_Punto(int(sub)));
    const TPointIG q = Pixel(t.Punto(int(sub)).Posicion);
    EXPECT_LE(std::abs(q.x - p.x) + std::abs(q.y - p.y), 1);

    // The pointer hit test of another window asks for the point element.
    v->Callback_Form.Punto_Track = [](void* datos) { return *static_cast<bool*>(datos); };
    bool quiere_punto = true;
    v->Callback_Form.Datos_Punto = &quiere_punto;
    TElementoGPS* e = En(p.x, p.y, sub);
    EXPECT_EQ(e->Tipo(), Tipo_Punto_Track);
    EXPECT_EQ(sub, 0);
    quiere_punto = false;
    EXPECT_EQ(En(p.x, p.y, sub), &t);
}

TEST_F(VisorPuntero, FieldTextsAtAPosition)
{
    Abre_Track(false);
    const TPuntoCoord c = Coord(400, 300);
    DString coordenada;
    c.Texto(coordenada, false);
    const std::string datum = Lista_Datums().Nombre_Actual().Std();
    DString megas;
    megas << 0.0 << " MB";
    struct {
        const char* campos;
        int etiquetas;
        std::string esperado;
    } casos[] = {
        // Memory of the tile cache: no label, no separator.
        {"824", 1, megas.Std()},
        // No elevation model: "?", then a blank instead of the separator, so the next
        // field follows on the same line.
        {"23,0", 0, " ? " + std::string(" ") + coordenada.Std() + "|"},
        // A field that nothing answers adds nothing, not even its label.
        {"6", 1, ""},
        {"838", 2, ""},
        {"2204", 0, " " + datum + "|"},
    };
    for (const auto& k : casos) {
        TCampos campos;
        campos.Lee_Texto(k.campos);
        DString texto;
        v->Texto_Campos_Cursor(texto, campos, c, 0, 0, false, k.etiquetas, "|");
        EXPECT_EQ(texto.Std(), k.esperado) << k.campos;
    }
    // Raw latitude/longitude views show no position and no ground altitude.
    v->Vista.modo_grados = 1;
    TCampos campos;
    campos.Lee_Texto("0,23,824");
    DString texto;
    v->Texto_Campos_Cursor(texto, campos, c, 0, 0, false, 0, "|");
    EXPECT_EQ(texto.Std(), megas.Std());
}

TEST_F(VisorPuntero, TheVideoOverlayShowsTheFieldsAtThePointerLineByLine)
{
    Abre_Track(false);
    TVideoPrueba video;
    v->Campos_Video();
    v->Video = &video;
    ConfigGPS->Campos_MovingMap_Video = "";
    v->Campos_Video();
    EXPECT_TRUE(video.Texto.empty());

    ConfigGPS->Campos_MovingMap_Video = "23,0,2204";
    v->Cursor_En(TPointIG(400, 300));
    v->Campos_Video();
    DString coordenada;
    v->Cursor_Coord.Texto(coordenada, false);
    // The ground altitude ends with a blank: the position follows on its line.
    EXPECT_EQ(video.Texto, " ?  " + coordenada.Std() + "\r\n " + Lista_Datums().Nombre_Actual().Std() + "\r\n");
    ConfigGPS->Campos_MovingMap_Video = "";
}

TEST_F(VisorPuntero, TheTrackPointAnswersTheFieldsNothingElseAnswers)
{
    TVolGPS& t = Abre_Track(true);
    TCampos campos;
    campos.Lee_Texto("1");
    DString en_track, fuera;
    v->Texto_Campos_Cursor(en_track, campos, t.Punto(3).Posicion, 0, 3, true, 0, "|");
    v->Texto_Campos_Cursor(fuera, campos, t.Punto(3).Posicion, 0, 3, false, 0, "|");
    EXPECT_FALSE(en_track.Es_Vacia());
    EXPECT_EQ(en_track.Std().back(), '|');
    EXPECT_TRUE(fuera.Es_Vacia());
}

TEST_F(VisorPuntero, HoveringShowsAttachmentsOnlyInTheOwnViewer)
{
    Abre_Track(false);
    TBalizas& b = Balizas_En({{400, 300}});
    TBaliza& w = b.Retorna_Baliza(b.Primera_Baliza());
    ASSERT_TRUE(w.Crea_Contenedor());
    w.Retorna_Contenedor(-1)->Anyadir_Fitx("/tmp/foto.jpg", Fitx_Imagen, "");
    w.Retorna_Contenedor(-1)->Anyadir_Fitx("/tmp/aviso.wav", Fitx_Sonido, "");
    v->Pon_Objeto_Senyalado(&w);
    v->Indice_Punto_Ruta = -1;
    v->Indice_Tramo_Ruta = -1;

    DString hint;
    EXPECT_TRUE(v->Texto_Hint(hint));
    DString posicion;
    w.coord.Texto(posicion, false);
    EXPECT_NE(hint.Std().find(posicion.Std()), std::string::npos) << hint.Std();
    ASSERT_EQ(v->Asociados.size(), 1u);
    EXPECT_EQ(v->Asociados[0].elemento, &w);
    EXPECT_EQ(v->Asociados[0].modo, 6);
    EXPECT_EQ(v->Asociados[0].fichero, "/tmp/aviso.wav");

    // Hints switched off, or another tool: no text and nothing shown.
    for (auto ajuste : {0, 1}) {
        ConfigGPS->Ver_Hints_Mapa = ajuste != 0;
        v->Modo_Raton = ajuste ? 5 : 0;
        DString otro;
        EXPECT_FALSE(v->Texto_Hint(otro));
    }
    ConfigGPS->Ver_Hints_Mapa = true;
    EXPECT_EQ(v->Asociados.size(), 1u);
}

TEST_F(VisorPuntero, AStalePointedElementIsForgotten)
{
    Abre_Track(false);
    TBaliza suelta(nullptr);
    v->Senyalado = &suelta;
    DString hint;
    EXPECT_FALSE(v->Texto_Hint(hint));
    EXPECT_EQ(v->Senyalado, nullptr);
    v->Senyalado = &suelta;
    v->Resalta_Senyalado();
    EXPECT_EQ(v->Senyalado, nullptr);
}

TEST_F(VisorPuntero, FlashingListedPointsMarksOnlyThose)
{
    TVolGPS& t = Abre_Track(true);
    Ventana();
    for (int i = 0; i < t.Num_Puntos(); i++) {
        t.Punto(i).Pantalla[0] = 100 + 20 * (i % 30);
        t.Punto(i).Pantalla[1] = 100 + 20 * (i / 30 % 20);
    }
    const int indices[] = {0, 2};
    EXPECT_EQ(v->Marca_Puntos_Track(&t, 2, indices), 2);
    const QImage img = Imagen();
    auto negro = [&](int x, int y) { return qGray(img.pixel(x, y)) < 64; };
    EXPECT_TRUE(negro(100 + 4, 100));
    EXPECT_TRUE(negro(140 + 4, 100));
    EXPECT_FALSE(negro(120 + 4, 100));
}

TEST_F(VisorPuntero, TheRootElementListsTheSetsAndAnswersItsFields)
{
    VectorP<TElementoGPS> hijos(10, 10, false);
    v->Hijos_Raiz(hijos);
    const std::vector<TElementoGPS*> esperados = {v->Indice_Mapas.get(), v->Cjto_Charts.get(), v->Relieves.get(),
                                                 &v->Vuelos, &v->Balizas, &v->Rutas, v->Flota.get()};
    ASSERT_EQ(hijos.Num(), int(esperados.size()));
    for (size_t i = 0; i < esperados.size(); i++) EXPECT_EQ(&hijos.Elem(int(i)), esperados[i]) << i;

    TValCampo valor;
    EXPECT_TRUE(v->Retorna_Val_Campo_Global(831, valor, false, true));
    DString megas;
    megas << 0.0 << " MB";
    EXPECT_EQ(valor.texto, megas);
    EXPECT_TRUE(v->Retorna_Val_Campo_Global(2204, valor, false, true));
    EXPECT_EQ(valor.texto.Std(), Lista_Datums().Nombre_Actual().Std());
    EXPECT_TRUE(v->Retorna_Val_Campo_Global(2203, valor, false, true));
}

TEST_F(VisorPuntero, ARectangleSelectsWaypointsThenTracksThenChartsAndModels)
{
    TVolGPS& t = Abre_Track(true);
    TBalizas& b = Balizas_En({{300, 300}, {350, 320}, {700, 300}});
    // The last drawn screen positions of the track: one point inside the rectangle.
    t.Deselecciona();
    for (int i = 0; i < t.Num_Puntos(); i++) {
        t.Punto(i).Pantalla[0] = 50;
        t.Punto(i).Pantalla[1] = 50 + i % 5;
    }
    t.Punto(7).Pantalla[0] = 400;
    t.Punto(7).Pantalla[1] = 310;
    auto relieves = std::make_unique<TRelievesPrueba>();
    auto* dentro = new TRejillaPrueba(TRectCoord(Coord(100, 100), Coord(700, 500)));
    auto* cruza = new TRejillaPrueba(TRectCoord(Coord(320, 100), Coord(700, 500)));
    relieves->Anyade(dentro);
    relieves->Anyade(cruza);
    v->Relieves = std::move(relieves);

    Ventana();
    v->Selecciona_En_Rect(TRect(280, 250, 500, 400));
    const QImage img = Imagen();
    std::vector<TElementoGPS*> sel;
    for (int i = v->Seleccion.Primero(); v->Seleccion.Existe(i); i++) sel.push_back(&v->Seleccion.Elem(i));
    const std::vector<TElementoGPS*> esperada = {&b.Retorna_Baliza(0), &b.Retorna_Baliza(1), &t,
                                                v->Cjto_Charts->Chart(0), dentro};
    EXPECT_EQ(sel, esperada);
    EXPECT_TRUE(v->Rect_Seleccion.Es_Valido());
    int marcados = 0;
    for (int i = 0; i < t.Num_Puntos(); i++) marcados += (t.Punto(i).Flags_Validez & Validez_Seleccion) != 0;
    EXPECT_EQ(marcados, 1);
    EXPECT_TRUE(t.Punto(7).Flags_Validez & Validez_Seleccion);
    // The point's black square, and the dashed outline of the rectangle.
    EXPECT_LT(qGray(img.pixel(401, 311)), 64);
    EXPECT_GT(qGray(img.pixel(60, 60)), 200);

    // A new rectangle drops the old points' marks; while polylines are edited only
    // their vertices could be selected: the waypoints inside stay unselected.
    int editado = 0;
    v->Poligonos_Editados = reinterpret_cast<TCjtoPolilineasCoords*>(&editado);
    v->Selecciona_En_Rect(TRect(280, 250, 500, 400));
    v->Poligonos_Editados = nullptr;
    EXPECT_EQ(v->Seleccion.Num(), 0);
    EXPECT_FALSE(t.Punto(7).Flags_Validez & Validez_Seleccion);
}

TEST_F(VisorPuntero, AGraphSelectionZoomsToItsPointsUnlessTheTrackStandsStill)
{
    TVolGPS& t = Abre_Track(true);
    const double escala = v->Vista.Retorna_Metros_Pixel();
    v->Seleccion_Grafica.Por_Valor = false;
    v->Seleccion_Grafica.Inicio = t.Hora_Punto(10);
    v->Seleccion_Grafica.Fin = t.Hora_Punto(20);
    v->Zoom_A_Seleccion_Grafica();
    EXPECT_LT(v->Vista.Retorna_Metros_Pixel(), escala / 2);
    const TPointIG p = Pixel(t.Punto(15).Posicion);
    EXPECT_TRUE(p.x > 0 && p.x < 800 && p.y > 0 && p.y < 600);

    // By value: the points' distance along the track.
    v->Seleccion_Grafica.Por_Valor = true;
    v->Seleccion_Grafica.Minimo = 0;
    v->Seleccion_Grafica.Maximo = t.Retorna_Distancia_Total();
    v->Zoom_A_Seleccion_Grafica();
    EXPECT_NEAR(v->Vista.Retorna_Metros_Pixel(), escala, escala * 0.05);

    // Every point at one place: the view stays.
    for (int i = 0; i < t.Num_Puntos(); i++) t.Punto(i).Posicion = t.Punto(0).Posicion;
    t.Recalculate();
    const double antes = v->Vista.Retorna_Metros_Pixel();
    v->Zoom_A_Seleccion_Grafica();
    EXPECT_EQ(v->Vista.Retorna_Metros_Pixel(), antes);
}

TEST_F(VisorPuntero, TheElevationModelOfTheView)
{
    bool sin_relieve = true;
    EXPECT_FALSE(v->Asegura_Relieve_Vista(sin_relieve));
    EXPECT_FALSE(sin_relieve) << "without charts the view has no rectangle";

    Abre_Track(false);
    EXPECT_FALSE(v->Asegura_Relieve_Vista(sin_relieve));
    EXPECT_TRUE(sin_relieve) << "the empty map index has none";

    auto relieves = std::make_unique<TRelievesPrueba>();
    auto* modelo = new TRelievePrueba(180, 100, true);
    relieves->Anyade(modelo);
    v->Relieves = std::move(relieves);
    EXPECT_FALSE(v->Asegura_Relieve_Vista(sin_relieve));
    EXPECT_FALSE(sin_relieve);
    // A model that is held but not shown counts as there.
    modelo->Pon_Flag(Flag_Visible, false);
    EXPECT_TRUE(v->Asegura_Relieve_Vista(sin_relieve));
    EXPECT_FALSE(sin_relieve);
}

TEST_F(VisorPuntero, ExportingAnAreaLeavesTheScreenViewAlone)
{
    TVolGPS& t = Abre_Track(true);
    IDC_SinVentana& dc = v->Vista;
    dc.rotacion_usuario = 0.3;
    dc.Calcula_Matrices();
    const double zoom = dc.zoom, rotacion = dc.rotacion_usuario;
    DString proyeccion;
    dc.Retorna_Proyeccion()->Escribe_Texto(proyeccion);
    const TPointIG antes = Pixel(t.Punto(0).Posicion);

    TRectCoord area;
    ASSERT_TRUE(t.Calcula_Extension(area));
    TDibIGformat imagen;
    DString error;
    ASSERT_TRUE(v->Exporta_Imagen_Ex(area, 400, 300, imagen, error)) << error.c_str();
    EXPECT_EQ(imagen.Retorna_Ancho(), 400);
    EXPECT_EQ(imagen.Retorna_Alto(), 300);
    EXPECT_EQ(dc.zoom, zoom);
    EXPECT_EQ(dc.rotacion_usuario, rotacion);
    DString despues;
    dc.Retorna_Proyeccion()->Escribe_Texto(despues);
    EXPECT_EQ(despues, proyeccion);
    const TPointIG ahora = Pixel(t.Punto(0).Posicion);
    EXPECT_EQ(ahora.x, antes.x);
    EXPECT_EQ(ahora.y, antes.y);

    // A picture that cannot be made is reported, not painted.
    EXPECT_FALSE(v->Exporta_Imagen_Ex(area, 0, 0, imagen, error));
    EXPECT_EQ(error.Std(), "Error in TVisor_ZarvoGPS::Exporta_Imagen_Ex");
}

TEST_F(VisorPuntero, TheMarginsClearThePanAndTheProjectionFollowsTheCharts)
{
    Abre_Track(false);
    v->Vista.pan = vector2D(12, 7);
    v->Aplica_Margenes();
    EXPECT_EQ(v->Vista.pan.x, 0);
    EXPECT_EQ(v->Vista.pan.y, 0);
    EXPECT_NE(v->Vista.Retorna_Proyeccion(), nullptr);
    v->Cjto_Charts->Vacia();
    v->Aplica_Margenes();
    EXPECT_EQ(v->Vista.Retorna_Proyeccion(), nullptr);
}

TEST_F(VisorPuntero, TheDraggedZoomBoxIsDrawnOverTheBase)
{
    Abre_Track(false);
    Ventana();
    IDC_SinVentana& dc = v->Vista;
    dc.boton_abajo = 1;
    dc.modo = TZoomScrolls::Modo_Zoom_Caja;
    dc.caja_zoom = TRect(100, 100, 300, 250);
    v->Repinta_Con_Rectangulo();
    dc.boton_abajo = 0;
    const QImage img = Imagen();
    EXPECT_LT(qGray(img.pixel(100, 175)), 64) << "outline";
    const QRgb dentro = img.pixel(200, 175);
    EXPECT_GT(qBlue(dentro), qRed(dentro)) << "translucent blue fill";
    EXPECT_GT(qRed(dentro), 150);
}

} // namespace

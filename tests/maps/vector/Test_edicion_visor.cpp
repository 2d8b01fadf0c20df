// The view's editing of a polyline set as the mouse and the commands drive it: the
// rectangle selection of vertices, the freehand stroke, holes in polygons, tracks
// from lines, the vector map made from a folder of tracks and waypoints, the
// polygon fetched from an indexed shapefile, the drawing order, reversing, the
// screw, auxiliary vectors, point objects, deleting a line, and new, deleted and
// removed layers.

#include "app/settings/Config.h"
#include "common/Indice_mapas_prueba.h"
#include "common/Proyecciones_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Polilinea_prueba.h"
#include "maps/raster/Indice_mapas.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Carga_carpeta.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Edicion_vectorial_visor.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Polilineas.h"
#include "Tabla_dbf_prueba.h"
#include "base/Monitor_proc.h"
#include "data/Datos_extra_campos.h"
#include "maps/vector/Shapes_dbf.h"
#include "platform/gdal/Gdal_vector.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

using namespace polilinea_prueba;

namespace {

// Yes and No of a message box.
constexpr int Si = 6;

class EdicionVisor : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ConfigGPS) Crea_Config_Global();
        Grados();
        Prepara_Vista_UTM_Centrada(v.Vista, 0.1);
        v.Poligonos_Editados = &cjto;
        v.Modo_Raton = TVisor_ZarvoGPS::Modo_Edita_Vectorial;
        v.Pon_Herramienta(TVisor_ZarvoGPS::Herramienta_Selecciona);
        // A line eastwards at 0 .. 1500 m (screen 200 .. 350, 200) and a polygon
        // north of it.
        Nueva(Polilinea_Linea, {{0, 0}, {500, 0}, {1000, 0}, {1500, 0}});
        Nueva(Polilinea_Poligono, {{0, 500}, {500, 500}, {500, 1000}, {0, 500}});
    }
    void TearDown() override { v.Poligonos_Editados = nullptr; }

    TPolilineaCoords& Nueva(int8_t tipo, const Puntos& puntos)
    {
        auto* p = new TPolilineaCoords();
        Llena(*p, tipo, puntos, true);
        cjto.Anyade_Polilinea(p);
        return *p;
    }
    TPointIG Pixel(int linea, int vertice)
    {
        TPointIG p;
        v.Vista.Coord_a_Pixel(cjto.Polilinea(linea).puntos.Elem(vertice), p);
        return p;
    }
    void Comanda(int id, const char* parametro = nullptr) { s.Ejecuta_Comanda(v, id, nullptr, parametro); }

    TCjtoPolilineasCoords cjto;
    TVisorSinVentana v;
    TEdicionVectorialVisor s;
};

} // namespace

TEST_F(EdicionVisor, RectanguloEligeLineaYLuegoTramo)
{
    // Nothing current: the first line with a vertex inside, that vertex alone.
    const TPointIG c = Pixel(0, 2);
    TEdicionVectorialVisor::Selecciona_Vertices_Rect(v, TRect(c.x - 5, c.y - 5, c.x + 5, c.y + 5));
    EXPECT_EQ(cjto.linea_sel, 0);
    EXPECT_EQ(cjto.punto_sel, 2);
    EXPECT_EQ(cjto.punto_fin, 2);
    EXPECT_EQ(v.Seleccionado, &cjto.Polilinea(0));
    // With a current line: the span of its vertices inside, the polygon's ignored.
    const TPointIG a = Pixel(0, 1), b = Pixel(0, 3);
    TEdicionVectorialVisor::Selecciona_Vertices_Rect(v, TRect(a.x - 5, Pixel(1, 2).y - 5, b.x + 5, b.y + 5));
    EXPECT_EQ(cjto.linea_sel, 0);
    EXPECT_EQ(cjto.punto_sel, 1);
    EXPECT_EQ(cjto.punto_fin, 3);
}

TEST_F(EdicionVisor, TrazoAManoAlzadaAlargaLaLineaYSeDeshace)
{
    Comanda(1629);
    ASSERT_EQ(v.Modo_Edicion, 3);
    const TPointIG fin = Pixel(0, 3);
    s.Pulsado(v, fin);
    ASSERT_TRUE(v.Dibujando_Mano_Alzada);
    // Points are taken only beyond 30 pixels from the last one.
    for (int dy : {15, 35, 50, 70}) s.Movido(v, TPointIG(fin.x, fin.y + dy), false);
    EXPECT_EQ(v.Puntos_Mano_Alzada.Num(), 3);
    TPuntoCoord esperado;
    ASSERT_TRUE(v.Vista.Pixel_a_Coord(TPointIG(fin.x, fin.y + 70), esperado));
    v.Respuestas.push_back(Si);
    s.Soltado(v, TPointIG(fin.x, fin.y + 70), false);
    EXPECT_FALSE(v.Dibujando_Mano_Alzada);
    EXPECT_EQ(v.Modo_Edicion, 3) << "an applied stroke keeps the freehand mode";
    // The two points taken, the last where the stroke ended (10 m a pixel).
    const TPolilineaCoords& l = cjto.Polilinea(0);
    ASSERT_EQ(l.puntos.Num(), 6);
    EXPECT_LT(l.puntos.Elem(5).Distancia(esperado, 1), 15);
    EXPECT_TRUE(s.Deshacer(v));
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num(), 4);
}

TEST_F(EdicionVisor, TrazoRechazadoNoCambiaNadaYSaleDelModo)
{
    Comanda(1629);
    const TPointIG fin = Pixel(0, 3);
    s.Pulsado(v, fin);
    s.Movido(v, TPointIG(fin.x, fin.y + 40), false);
    s.Soltado(v, TPointIG(fin.x, fin.y + 40), false); // no answer queued: No
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num(), 4);
    EXPECT_EQ(v.Modo_Edicion, 0);
    EXPECT_EQ(v.Puntos_Mano_Alzada.Num(), 0);
    // A second 1629 in the mode leaves it.
    Comanda(1629);
    Comanda(1629);
    EXPECT_EQ(v.Modo_Edicion, 0);
}

TEST_F(EdicionVisor, AgujeroSoloEnPoligonoCerrado)
{
    struct Caso {
        int linea;
        int puntos, partes;
    };
    // The line is refused; the polygon gets a second ring of 4 points.
    for (const Caso& k : {Caso{0, 4, 0}, Caso{1, 8, 2}}) {
        cjto.linea_sel = k.linea;
        v.Punto_Raton = Pixel(1, 0);
        Comanda(1643);
        EXPECT_EQ(cjto.Polilinea(k.linea).puntos.Num(), k.puntos) << k.linea;
        EXPECT_EQ(cjto.Polilinea(k.linea).Num_Partes(), k.partes) << k.linea;
    }
    EXPECT_TRUE(s.Deshacer(v));
    EXPECT_EQ(cjto.Polilinea(1).puntos.Num(), 4);
}

TEST_F(EdicionVisor, TracksDeLineaNumeradosEnLaSesion)
{
    cjto.linea_sel = 0;
    Comanda(1642);
    Comanda(1642);
    ASSERT_EQ(v.Vuelos.Vuelos.Num(), 2);
    const std::string a = v.Vuelos.Vuelo(0).fichero.c_str(), b = v.Vuelos.Vuelo(1).fichero.c_str();
    const std::string prefijo = "Track from polyline ";
    ASSERT_EQ(a.rfind(prefijo, 0), 0u) << a;
    EXPECT_EQ(std::stoi(b.substr(prefijo.size())), std::stoi(a.substr(prefijo.size())) + 1) << b;
    EXPECT_EQ(b.substr(b.size() - 4), ".trk");
    TVolGPS& t = v.Vuelos.Vuelo(0);
    EXPECT_EQ(t.Num(), 4);
    EXPECT_TRUE(t.Tiene_Flag(Flag_Nuevo));
    EXPECT_EQ(t.Punto(3).Posicion.longitud, cjto.Polilinea(0).puntos.Elem(3).longitud);
}

namespace {

// A folder with a two-point track, a file of two waypoints and a text file.
std::string Carpeta_Objetos()
{
    const std::string d = Carpeta_Prueba() + "/objetos";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    TVolGPS t(nullptr);
    for (int i = 0; i < 2; i++) {
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(2.0 + 0.01 * i, 41.0);
        t.Anyadir_Punto(p, -1, false);
    }
    DString error;
    EXPECT_TRUE(t.Guarda_Como(TStringNomFitx((d + "/vuelo.trk").c_str()), error, nullptr)) << error.c_str();
    TBalizas w(nullptr);
    for (int i = 0; i < 2; i++) {
        auto* b = new TBaliza(&w);
        b->nombre = i ? "B" : "A";
        b->coord = TPuntoCoord(2.1, 41.0 + 0.01 * i);
        w.Anyadir_Baliza(b, -1, false);
    }
    EXPECT_TRUE(w.Guarda_Como(TStringNomFitx((d + "/puntos.wpt").c_str()), error, nullptr)) << error.c_str();
    std::ofstream(d + "/nota.txt") << "not a track\n";
    return d;
}

} // namespace

TEST(CargaCarpeta, TracksYBalizasSegunLoPedido)
{
    Grados();
    const std::string d = Carpeta_Objetos();
    struct Caso {
        bool tracks, balizas;
        int lineas, puntos;
    };
    for (const Caso& k : {Caso{true, true, 1, 2}, Caso{true, false, 1, 0}, Caso{false, true, 0, 2}}) {
        TCjtoPolilineasCoords c;
        TMonitorProc monitor;
        ASSERT_TRUE(Carga_Carpeta_En_Polilineas(d.c_str(), c, &monitor, k.tracks, k.balizas));
        int lineas = 0, puntos = 0;
        for (int i = 0; i < c.Num_Polilineas(); i++)
            (c.Polilinea(i).tipo == Polilinea_Punto ? puntos : lineas)++;
        EXPECT_EQ(lineas, k.lineas) << k.tracks << k.balizas;
        EXPECT_EQ(puntos, k.puntos) << k.tracks << k.balizas;
        EXPECT_EQ(monitor.Total(), k.lineas + (k.balizas ? 1 : 0));
        EXPECT_EQ(c.proyeccion.Retorna_Tipo(), 1);
        TRectCoord r;
        EXPECT_TRUE(c.Calcula_Extension(r));
    }
    // Cancelled while the first file is read: the second is not.
    struct TCancelaAlPrimero : TMonitorProc {
        void Avanza(int n) override
        {
            TMonitorProc::Avanza(n);
            Cancela();
        }
    } cancelado;
    TCjtoPolilineasCoords c;
    EXPECT_FALSE(Carga_Carpeta_En_Polilineas(d.c_str(), c, &cancelado, true, true));
    EXPECT_EQ(c.Num_Polilineas(), 2) << "the waypoints of puntos.wpt, read first";
    EXPECT_FALSE(Carga_Carpeta_En_Polilineas((d + "/none").c_str(), c, nullptr, true, true));
}

TEST_F(EdicionVisor, MapaDeCarpetaGuardado)
{
    const std::string d = Carpeta_Objetos();
    const std::string salida = Carpeta_Prueba() + "/carpeta.zna";
    std::filesystem::remove(salida);
    Comanda(321, (d + "|" + salida).c_str());
    ASSERT_TRUE(std::filesystem::exists(salida));
    TMapaVectorial m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx(salida.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(m.polilineas.Num_Polilineas(), 3);
}

namespace {

// Squares of UTM metres as shapefile polygons in degrees, with a table whose NAME
// column holds the given names.
std::string Shape_Cuadrados(const std::string& nombre, const std::vector<std::pair<double, double>>& esquinas,
                            const std::vector<std::string>& nombres)
{
    const std::string base = Carpeta_Prueba() + "/" + nombre;
    std::vector<gdal::Elemento_Vector> elementos;
    for (const auto& [x, y] : esquinas) {
        gdal::Elemento_Vector& e = elementos.emplace_back();
        e.clase = gdal::Elemento_Vector::Poligono;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {0, 400}, {400, 400}, {400, 0}, {0, 0}}) {
            const TPuntoCoord c = Utm(x + dx, y + dy);
            e.puntos.push_back({c.longitud, c.latitud, 0});
        }
    }
    std::string error;
    EXPECT_TRUE(gdal::Escribe_Vectorial((base + ".shp").c_str(), elementos, error)) << error;
    TTablaPrueba tabla{{{"NAME", 'C', 10}}, {}};
    for (const std::string& n : nombres) tabla.registros.push_back({n});
    std::ofstream(base + ".dbf", std::ios::binary) << tabla.Bytes();
    return base + ".shp";
}


TItemElemRectRet Item(const std::string& fichero)
{
    return {TStringNomFitx(fichero.c_str()), Tipo_Mapa, 0, 0};
}

DString Nombre_Registro(TPolilineaCoords& p)
{
    TValCampo valor;
    const int id = CamposRegistrados().Busca_Campo_Nombre("ShapesDBF::NAME");
    if (!p.datos_dbf || !p.datos_dbf->Retorna_Val_Campo_Global(id, valor, true, false)) return "";
    return valor.texto;
}

} // namespace

TEST_F(EdicionVisor, MapaEnPuntoLeeSoloLasFormasDelPuntoConSuRegistro)
{
    const std::string shp = Shape_Cuadrados("en_punto", {{1000, -1400}, {2000, -1400}}, {"uno", "dos"});
    TMapaVectorial m(nullptr);
    m.solo_en_punto = Utm(2200, -1200);
    DString error;
    ASSERT_TRUE(m.Abre_Cabecera(shp.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    ASSERT_EQ(m.polilineas.Num_Polilineas(), 1);
    EXPECT_EQ(m.polilineas.Polilinea(0).id_externo, 1);
    EXPECT_EQ(Nombre_Registro(m.polilineas.Polilinea(0)).Std(), "dos");
}

TEST_F(EdicionVisor, PoligonoDeShapeIndexadoConSuRegistro)
{
    auto indice = std::make_unique<TIndiceMapasPrueba>();
    TIndiceMapasPrueba& lista = *indice;
    v.Indice_Mapas = std::move(indice);
    const std::string primero = Shape_Cuadrados("primero", {{1000, -1400}, {2000, -1400}}, {"uno", "dos"});
    const std::string segundo = Shape_Cuadrados("segundo", {{2100, -1300}}, {"tres"});
    TTablaPrueba propia{{{"NAME", 'C', 10}}, {{"a"}, {"b"}}};
    const std::string tabla = Carpeta_Prueba() + "/editado.dbf";
    std::ofstream(tabla, std::ios::binary) << propia.Bytes();
    cjto.dbf = std::make_unique<TShapesDBFParser>();
    DString error;
    ASSERT_TRUE(cjto.dbf->Abre(tabla.c_str(), error, nullptr)) << error.c_str();
    lista.items = {Item(segundo), Item(primero)};

    // Only the file listed second holds a polygon at the point: the first is passed over.
    v.Vista.Coord_a_Pixel(Utm(2050, -1350), v.Punto_Raton);
    Comanda(1638);
    ASSERT_EQ(cjto.Num_Polilineas(), 3);
    ASSERT_EQ(cjto.linea_sel, 2);
    TPolilineaCoords& copia = cjto.Polilinea(2);
    EXPECT_EQ(copia.tipo, Polilinea_Poligono);
    EXPECT_EQ(copia.puntos.Num(), 5);
    EXPECT_EQ(Nombre_Registro(copia).Std(), "dos");

    // Both hold one: only the first listed file's is added. (The view, showing no
    // map, forgot its projection in the repaint.)
    Prepara_Vista_UTM_Centrada(v.Vista, 0.1);
    v.Vista.Coord_a_Pixel(Utm(2200, -1200), v.Punto_Raton);
    Comanda(1638);
    ASSERT_EQ(cjto.Num_Polilineas(), 4);
    EXPECT_EQ(Nombre_Registro(cjto.Polilinea(3)).Std(), "tres");

    // No polygon at the point, or no edited set: nothing is added.
    Prepara_Vista_UTM_Centrada(v.Vista, 0.1);
    v.Vista.Coord_a_Pixel(Utm(1700, -1200), v.Punto_Raton);
    Comanda(1638);
    EXPECT_EQ(cjto.Num_Polilineas(), 4);
    v.Vista.Coord_a_Pixel(Utm(2200, -1200), v.Punto_Raton);
    v.Poligonos_Editados = nullptr;
    Comanda(1638);
    EXPECT_EQ(cjto.Num_Polilineas(), 4);
}

TEST_F(EdicionVisor, UnShapeAnyadidoAlIndiceSigueTrasElEscaneoYDaSuPoligono)
{
    // The index opens a shapefile as a chart with a vector part.
    Instala_Mapas_Raster();
    Instala_Mapas_Vectoriales();
    const std::filesystem::path carpeta = Carpeta_Prueba() + "/mapas";
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    const std::string shp = Shape_Cuadrados("mapas/indexado", {{1000, -1400}}, {"uno"});
    auto indice = std::make_unique<TIndiceMapas>((carpeta / "indexmap.dat").c_str());
    TIndiceMapas& real = *indice;
    TAjustesIndice ajustes;
    ajustes.carpetas_mapas = {carpeta.c_str()};
    ajustes.ahora.Ahora();
    // The scan adds no shapefile by itself; one added to the index stays through
    // later scans while it is there.
    ASSERT_TRUE(real.Actualiza(ajustes, nullptr, true));
    EXPECT_TRUE(real.mapas.empty());
    real.Anyade(TStringNomFitx(shp.c_str()));
    ASSERT_EQ(real.mapas.size(), 1u);
    ASSERT_TRUE(real.Actualiza(ajustes, nullptr, true));
    ASSERT_EQ(real.mapas.size(), 1u);

    v.Indice_Mapas = std::move(indice);
    v.Vista.Coord_a_Pixel(Utm(1200, -1200), v.Punto_Raton);
    Comanda(1638);
    ASSERT_EQ(cjto.Num_Polilineas(), 3);
    EXPECT_EQ(cjto.Polilinea(2).tipo, Polilinea_Poligono);

    for (const char* ext : {".shp", ".shx", ".dbf"})
        std::filesystem::remove(carpeta / (std::string("indexado") + ext));
    ASSERT_TRUE(real.Actualiza(ajustes, nullptr, true));
    EXPECT_TRUE(real.mapas.empty()) << "a file that is gone leaves the index";
}

// --- Commands on the current line and on the whole set ---

TEST_F(EdicionVisor, OrdenDeDibujoEInversionDeLaLinea)
{
    Nueva(Polilinea_Linea, {{2000, 0}, {2500, 0}});
    TPolilineaCoords* linea = &cjto.Polilinea(0);
    cjto.linea_sel = 0;
    // Forward: drawn last, the selection following the line; backward: first again.
    Comanda(1620);
    EXPECT_EQ(&cjto.Polilinea(2), linea);
    EXPECT_EQ(cjto.linea_sel, 2);
    Comanda(1619);
    EXPECT_EQ(&cjto.Polilinea(0), linea);
    EXPECT_EQ(cjto.linea_sel, 0);
    const TPuntoCoord primero = linea->puntos.Elem(0), ultimo = linea->puntos.Elem(3);
    Comanda(1615);
    EXPECT_EQ(linea->puntos.Elem(0).longitud, ultimo.longitud);
    EXPECT_EQ(linea->puntos.Elem(3).longitud, primero.longitud);
    EXPECT_TRUE(cjto.Esta_Modificado());
    // Reversing is one undo step.
    EXPECT_TRUE(s.Deshacer(v));
    EXPECT_EQ(cjto.Polilinea(0).puntos.Elem(0).longitud, primero.longitud);
}

TEST_F(EdicionVisor, InvertirSinConjuntoNoHaceNada)
{
    v.Poligonos_Editados = nullptr;
    Comanda(1615);
    Comanda(1619);
    Comanda(1621);
    Comanda(1625);
    EXPECT_EQ(cjto.Polilinea(0).puntos.Elem(0).longitud, Utm(0, 0).longitud);
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num(), 4);
}

TEST_F(EdicionVisor, TornilloEntreLosExtremosDelTramo)
{
    struct Caso {
        int desde, hasta, puntos;
    };
    // A set in degrees still gets a screw of 10 m, not of 10 degrees.
    cjto.proyeccion.Set_Tipo(1);
    // A run whose end is not past its start changes nothing; 0..2 puts 10 turns of 8
    // points in place of point 1.
    for (const Caso& k : {Caso{2, 2, 4}, Caso{2, 1, 4}, Caso{-1, 2, 4}, Caso{0, 2, 83}}) {
        cjto.linea_sel = 0;
        cjto.punto_sel = k.desde;
        cjto.punto_fin = k.hasta;
        Comanda(1621);
        ASSERT_EQ(cjto.Polilinea(0).puntos.Num(), k.puntos) << k.desde << ".." << k.hasta;
    }
    const TPolilineaCoords& l = cjto.Polilinea(0);
    EXPECT_EQ(l.puntos.Elem(0).latitud, Utm(0, 0).latitud);
    EXPECT_EQ(l.puntos.Elem(81).longitud, Utm(1000, 0).longitud);
    // Every turn's point lies within the 10 m radius of the axis from 0 to 1000 m.
    double ancho = 0;
    for (int i = 1; i <= 80; i++) {
        TPuntoUTM u;
        ASSERT_TRUE(l.puntos.Elem(i).Get_UTM(u, -1));
        EXPECT_LE(std::abs(u.y - 4600000), 11.5) << i;
        EXPECT_GT(u.x - 500000, -12) << i;
        EXPECT_LT(u.x - 500000, 1012) << i;
        ancho = std::max(ancho, std::abs(u.y - 4600000));
    }
    EXPECT_GT(ancho, 8.5) << "the points go round the axis";
    EXPECT_TRUE(s.Deshacer(v));
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num(), 4);
}

TEST_F(EdicionVisor, VectoresAuxiliaresDesplazanElConjunto)
{
    cjto.proyeccion.Copia(v.Vista.Retorna_Proyeccion());
    // Without an auxiliary line nothing moves.
    Comanda(1625);
    EXPECT_EQ(cjto.Polilinea(0).puntos.Elem(1).longitud, Utm(500, 0).longitud);
    // A new auxiliary vector is an empty kind-8 line, current, in the active layer.
    Comanda(1624);
    ASSERT_EQ(cjto.Num_Polilineas(), 3);
    TPolilineaCoords& aux = cjto.Polilinea(2);
    EXPECT_EQ(aux.tipo, Polilinea_Control);
    EXPECT_EQ(aux.puntos.Num(), 0);
    EXPECT_EQ(cjto.linea_sel, 2);
    EXPECT_EQ(v.Modo_Edicion, 0) << "drawing it is the user's next step";
    // One vector 100 m north (one pair fixes no transform of its own): the whole set
    // moves 100 m north, the vector stays.
    aux.puntos.Nuevo() = Utm(0, 0);
    aux.puntos.Nuevo() = Utm(0, 100);
    Comanda(1625);
    for (int i : {0, 1}) {
        TPuntoUTM u;
        ASSERT_TRUE(cjto.Polilinea(i).puntos.Elem(1).Get_UTM(u, -1));
        EXPECT_NEAR(u.x, 500500, 1.5) << i;
        EXPECT_NEAR(u.y, 4600100 + (i ? 500 : 0), 1.5) << i;
    }
    EXPECT_EQ(aux.puntos.Elem(0).latitud, Utm(0, 0).latitud);
}

TEST_F(EdicionVisor, ObjetoPuntoConSuPuntoNoSigueDibujando)
{
    // With its point (from the map's context menu) a point object is done; without
    // it, the clicks that follow give it its point.
    const TPuntoCoord punto = Utm(200, 200), esquina = Utm(300, 300);
    s.Nueva_Linea(v, Polilinea_Punto, 0, &punto);
    ASSERT_EQ(cjto.Num_Polilineas(), 3);
    EXPECT_EQ(cjto.Polilinea(2).tipo, Polilinea_Punto);
    EXPECT_EQ(cjto.Polilinea(2).puntos.Num(), 1);
    EXPECT_EQ(v.Modo_Edicion, 0);
    s.Nueva_Linea(v, Polilinea_Punto, 0, nullptr);
    EXPECT_EQ(cjto.linea_sel, 3);
    EXPECT_EQ(v.Modo_Edicion, 1);
    // A polygon keeps drawing from its first point.
    s.Nueva_Linea(v, Polilinea_Poligono, 0, &esquina);
    EXPECT_EQ(v.Modo_Edicion, 1);
}

TEST_F(EdicionVisor, BorrarLaLineaPreguntaPrimero)
{
    cjto.linea_sel = 1;
    Comanda(1607); // no answer: No
    EXPECT_EQ(cjto.Num_Polilineas(), 2);
    v.Respuestas.push_back(Si);
    Comanda(1607);
    ASSERT_EQ(cjto.Num_Polilineas(), 1);
    EXPECT_EQ(cjto.Polilinea(0).tipo, Polilinea_Linea);
    EXPECT_EQ(cjto.linea_sel, -1);
}

// --- Layers ---

namespace {

// An editable map of three layers: 1 holds a line, 2 is empty, 3 has a sub-layer.
class CapasVisor : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ConfigGPS) Crea_Config_Global();
        Grados();
        Prepara_Vista_UTM_Centrada(v.Vista, 0.1);
        TCapasPolilineas& capas = mapa.polilineas.capas;
        for (int id : {1, 2, 3}) {
            TCapaPolilineas& c = capas.Anyade_Capa_Id(id);
            c.nombre.Formatea("Layer%d", id);
        }
        capas.Busca_Capa(3)->Subcapas().Anyade_Capa_Id(4);
        auto* p = new TPolilineaCoords();
        Llena(*p, Polilinea_Linea, {{0, 0}, {500, 0}}, true);
        p->id_capa = 1;
        mapa.polilineas.Anyade_Polilinea(p);
        mapa.polilineas.Asigna_Capas();
    }
    TCapaPolilineas* Capa(int id) { return mapa.polilineas.capas.Busca_Capa(id); }

    TMapaVectorial mapa{nullptr};
    TVisorSinVentana v;
    TEdicionVectorialVisor s;
};

} // namespace

TEST_F(CapasVisor, CapaNuevaEnElArbolOEnLasSubcapas)
{
    TCapasPolilineas& capas = mapa.polilineas.capas;
    auto* nueva = dynamic_cast<TCapaPolilineas*>(s.Nueva_Capa(v, &capas));
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(nueva->nombre.Std(), "New Layer");
    EXPECT_EQ(nueva->id, 5) << "the next id free in the whole tree";
    EXPECT_EQ(nueva->Retorna_Padre(), &capas);
    // Under a layer without sub-layers: its sub-layer tree, made for it.
    auto* sub = dynamic_cast<TCapaPolilineas*>(s.Nueva_Capa(v, Capa(2)));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->id, 6);
    EXPECT_EQ(Capa(6), sub);
    EXPECT_EQ(sub->Capa_Padre(), Capa(2));
    // Cancelled: out again, the rest unchanged.
    s.Quita_Capa(v, nueva);
    EXPECT_EQ(Capa(5), nullptr);
    EXPECT_EQ(capas.Num(), 3);
    EXPECT_EQ(s.Nueva_Capa(v, nullptr), nullptr);
}

TEST_F(CapasVisor, BorrarCapaPreguntaSoloSiSeUsa)
{
    struct Caso {
        int capa;
        std::deque<int> respuestas;
        bool preguntada, borrada;
        int lineas;
    };
    // Layer 2 holds nothing: deleted without a question. Layer 1 holds the line and
    // layer 3 a sub-layer: No keeps them, Yes deletes layer 1 with its line.
    for (const Caso& k : {Caso{2, {}, false, true, 1}, Caso{1, {7}, true, false, 1},
                          Caso{3, {7}, true, false, 1}, Caso{1, {Si}, true, true, 0}}) {
        v.Mensajes.clear();
        v.Respuestas = k.respuestas;
        s.Ejecuta_Comanda(v, 369, Capa(k.capa), nullptr);
        EXPECT_EQ(!v.Mensajes.empty(), k.preguntada) << k.capa;
        EXPECT_EQ(Capa(k.capa) == nullptr, k.borrada) << k.capa;
        EXPECT_EQ(mapa.polilineas.Num_Polilineas(), k.lineas) << k.capa;
    }
    EXPECT_TRUE(mapa.Esta_Modificado());
}

TEST_F(CapasVisor, UnShapefileNoBorraCapasYQuitarLaDejaSusLineas)
{
    mapa.fichero = "/tmp/capas.shp";
    v.Respuestas.push_back(Si);
    s.Ejecuta_Comanda(v, 369, Capa(1), nullptr);
    EXPECT_NE(Capa(1), nullptr);
    EXPECT_TRUE(v.Mensajes.empty());
    // Taken out of its tree, the layer's line stays and no longer points at it.
    s.Ejecuta_Comanda(v, 372, Capa(1), nullptr);
    EXPECT_EQ(Capa(1), nullptr);
    ASSERT_EQ(mapa.polilineas.Num_Polilineas(), 1);
    EXPECT_EQ(mapa.polilineas.Polilinea(0).capa, nullptr);
    TRectCoord r;
    EXPECT_TRUE(mapa.polilineas.Calcula_Extension(r));
}

TEST_F(CapasVisor, LasCapasPorDefectoSiguenSeleccionables)
{
    // The layer commands act on the selection: it must survive the viewer's check of
    // what it holds.
    Instala_Mapas_Vectoriales();
    TCapasPolilineas& globales = Capas_Globales();
    TCapaPolilineas& por_defecto = globales.Anyade_Capa_Id(globales.Id_Libre());
    EXPECT_TRUE(v.Contiene_Elemento(&globales));
    EXPECT_TRUE(v.Contiene_Elemento(&por_defecto));
    globales.Quita_Capa_Nivel(&por_defecto);
}

// The calibration frame's polygon is edited as a copy in a set of its own (tool
// mode 18), drawn as a closed red polygon; ending hands back the edited polygon once
// and leaves the view without an edited set.
TEST_F(EdicionVisor, MarcoDeCalibracionSeEditaEnCopiaYSeDevuelve)
{
    TPolilineaCoords marco;
    Llena(marco, Polilinea_Linea, {{0, 0}, {1000, 0}, {1000, 800}, {0, 800}}, true);
    ASSERT_TRUE(s.Edita_Marco_Calibracion(v, marco));
    EXPECT_EQ(v.Modo_Raton, TVisor_ZarvoGPS::Modo_Borde_Calibracion);
    ASSERT_NE(v.Poligonos_Editados, nullptr);
    ASSERT_NE(v.Poligonos_Editados, &cjto);
    TPolilineaCoords& editado = v.Poligonos_Editados->Polilinea(0);
    EXPECT_EQ(editado.tipo, Polilinea_Poligono);
    ASSERT_TRUE(editado.atributos);
    EXPECT_EQ(editado.atributos->color_linea, uint32_t(Color_RGB(255, 0, 0)));
    EXPECT_EQ(v.Poligonos_Editados->linea_sel, 0) << "drawn as the current line";
    const TPuntoCoord movido = cjto.Polilinea(1).puntos.Elem(2);
    editado.puntos.Elem(2) = movido;

    TPolilineaCoords devuelto;
    ASSERT_TRUE(s.Termina_Marco_Calibracion(v, devuelto));
    EXPECT_EQ(v.Poligonos_Editados, nullptr);
    ASSERT_EQ(devuelto.puntos.Num(), 4);
    EXPECT_FLOAT_EQ(devuelto.puntos.Elem(2).longitud, movido.longitud);
    EXPECT_FLOAT_EQ(devuelto.puntos.Elem(2).latitud, movido.latitud);
    EXPECT_NE(marco.puntos.Elem(2).latitud, movido.latitud) << "the chart's polygon waits for the end";
    EXPECT_FALSE(s.Termina_Marco_Calibracion(v, devuelto)) << "nothing is being edited any more";
}

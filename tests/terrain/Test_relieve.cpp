// One relief layer (opening by extension, saving, names), the display of a grid
// (the display image and its size limit, the shaded-relief picture) and the light.
#include "Rejillas_prueba.h"

#include <cstring>

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Vector_comandas.h"
#include "data/Polilinea_coords.h"
#include "drawing/Color_variable.h"
#include "drawing/Dibig_format.h"
#include "drawing/Filtro_dib_dem.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Mapa.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/gdi/Gdi_pixeles.h"
#include "terrain/Dem.h"
#include "terrain/Luz.h"
#include "terrain/Relieve.h"

#include <QImage>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

TEST(Relieve, OpensGridsByExtensionAndRefusesTheRest)
{
    Carpeta_Temporal dir;
    const std::string hdr = Escribe_Hdr(dir, Cabecera(2, 2), Muestras16({1, 2, 3, 4}, true), "minus");
    TRelieve capa(nullptr);
    DString error;
    ASSERT_TRUE(capa.Abre(TStringNomFitx(hdr.c_str()), error, nullptr)) << error.c_str();
    EXPECT_TRUE(capa.Es_Rejilla());
    EXPECT_FALSE(capa.Tiene_Flag(Flag_Nuevo));
    EXPECT_NE(capa.Chart(), nullptr);
    EXPECT_EQ(capa.Memoria_Dem(), 8);

    TRelieve otra(nullptr);
    const std::string raro = dir.Crea("x.xyz", "nada");
    EXPECT_FALSE(otra.Abre(TStringNomFitx(raro.c_str()), error, nullptr));
    EXPECT_STREQ(error.c_str(), (std::string(IdiomaMapas.Texto(24)) + " " + raro).c_str());
    EXPECT_EQ(otra.Chart(), nullptr);
    EXPECT_EQ(otra.Altura(TPuntoCoord(2, 36), -123), -123);
}

TEST(Relieve, SavingRefusesLandscapesAndVoidLayers)
{
    Carpeta_Temporal dir;
    TRelieve vacia(nullptr);
    DString error;
    EXPECT_FALSE(vacia.Guarda_Como(TStringNomFitx(dir.Ruta("a.hdr").c_str()), error, nullptr));
    EXPECT_STREQ(error.c_str(), "This is a void DEM");
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    Rejilla_UTM(*dem, 2, {1, 2, 3, 4});
    TRelieve capa(nullptr);
    capa.Pon_Dem(std::move(dem));
    EXPECT_FALSE(capa.Guarda_Como(TStringNomFitx(dir.Ruta("a.3DR").c_str()), error, nullptr));
    EXPECT_STREQ(error.c_str(), "This landscape cannot be saved as 3DR");
}

TEST(Relieve, ShownNameIsTheTextAfterTheBar)
{
    struct {
        const char *fichero, *mostrado;
    } casos[] = {{"/d/a|Alps.hdr", "Alps.hdr"}, {"/d/|x.hdr", "|x.hdr"}, {"/d/plain.hdr", "plain.hdr"}};
    for (const auto& c : casos) {
        TRelieve capa(nullptr);
        capa.fichero = TStringNomFitx(c.fichero);
        DString nombre;
        capa.Retorna_Nombre(nombre);
        EXPECT_STREQ(nombre.c_str(), c.mostrado);
    }
}

// An in-memory 16-bit grid gets a display image only below the size limit.
// The elevation tools of the view reach the grid through its layer: a layer without
// a grid has no holes to fill and gives no sub-grid.
TEST(Relieve, ToolsOfTheViewReachTheGrid)
{
    TRelieve vacia(nullptr);
    DString error;
    TRectCoord zona;
    EXPECT_TRUE(vacia.Arregla_Agujeros(nullptr, nullptr, error));
    EXPECT_EQ(vacia.Crea_SubDem(zona, 0, nullptr, error), nullptr);

    TRelieve capa(nullptr);
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    Rejilla_UTM(*dem, 4, {100, -9999, 100, 7, 100, 100, 100, 7});
    capa.Pon_Dem(std::move(dem));
    ASSERT_TRUE(capa.Arregla_Agujeros(nullptr, nullptr, error)) << error.c_str();
    EXPECT_EQ(capa.Dem()->Valor(1, 0, 1), 100);
    TPuntoCoord a, b;
    ASSERT_TRUE(capa.Dem()->proyeccion.XY_a_Coord(vector2D(500001, 3999999), a, -1));
    ASSERT_TRUE(capa.Dem()->proyeccion.XY_a_Coord(vector2D(500009, 3999991), b, -1));
    zona.Anyadir_Punto(a, 0, true);
    zona.Anyadir_Punto(b, 0, true);
    std::unique_ptr<TElementoGPS> sub(capa.Crea_SubDem(zona, 0, nullptr, error));
    ASSERT_NE(sub, nullptr) << error.c_str();
    const auto& d = static_cast<const Tdem&>(*sub);
    EXPECT_EQ(d.columnas, 2);
    EXPECT_EQ(d.filas, 2);
    EXPECT_EQ(d.Valor(1, 1, 1), 100);
    const double oeste = capa.Dem()->Rect_Proy().left;
    capa.Desplaza(1000, 0, 50);
    EXPECT_NEAR(capa.Dem()->Rect_Proy().left, oeste + 1000, 1e-6);
    EXPECT_TRUE(capa.Esta_Modificado());
}

// A model drawn highlighted (the selected element) shows its frame, as a chart does;
// drawn whole it went over the tracks and the scale bar beneath the selection.
TEST(Relieve, AHighlightDrawsTheFrameNotTheImage)
{
    TRelieve capa(nullptr);
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    Rejilla_UTM(*dem, 20, std::vector<double>(400, 300));
    capa.Pon_Dem(std::move(dem));
    capa.Dem()->Crea_Colores(true, nullptr);
    TImagenIG imagen;
    ASSERT_TRUE(imagen.Crea(200, 200, 32));
    IDC_ZarvoGPS dc;
    dc.Push_Imagen(imagen);
    dc.viewport_explicito = 1;
    dc.rect_viewport = TRect(0, 0, 200, 200);
    dc.Set_Proyeccion(capa.Dem()->proyeccion);
    dc.Calcula_Matrices();
    TPuntoCoord centro;
    ASSERT_TRUE(capa.Dem()->Grid_a_Coord(10, 10, centro));
    // 200 m of grid at 2 m a pixel: the middle 100 pixels.
    dc.Centra_Coord_Escala(centro, 0.5);
    dc.Borra(TColorIG(0xFFFFFF));
    capa.Pinta(dc, TMapa::Marco_Rojo, -1, -1, nullptr);
    dc.Pop_HDC();
    const QImage q = imagen.bitmap.Imagen()->Qimage();
    EXPECT_EQ(q.pixel(100, 100) & 0xFFFFFF, 0xFFFFFFu) << "inside the frame";
    int rojos = 0;
    for (int x = 0; x < 200; x++) rojos += (q.pixel(x, 100) & 0xFFFFFF) == 0xFF0000;
    EXPECT_EQ(rojos, 2) << "the frame's two sides across the middle row";
}

// The export as an image: a chart of the shaded picture, one pixel a node, calibrated
// on the grid; written as its calibration and a BMP of the same name beside it.
TEST(Relieve, ExportAsImageWritesTheCalibrationAndItsBmp)
{
    TRelieve vacia(nullptr);
    EXPECT_EQ(vacia.Crea_Mapa_Imagen(nullptr), nullptr);

    Carpeta_Temporal dir;
    TRelieve capa(nullptr);
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    Rejilla_UTM(*dem, 4, {100, 200, 300, 400, 500, 600, 700, 800});
    capa.Pon_Dem(std::move(dem));
    std::unique_ptr<TElementoGPS> elemento(capa.Crea_Mapa_Imagen(nullptr));
    auto* mapa = dynamic_cast<TMapa*>(elemento.get());
    ASSERT_NE(mapa, nullptr);
    ASSERT_NE(mapa->imagen, nullptr);
    EXPECT_EQ(mapa->imagen->Retorna_Ancho(), 4);
    EXPECT_EQ(std::abs(mapa->imagen->Retorna_Alto()), 2);
    TPuntoCoord nodo;
    vector2D pixel;
    ASSERT_TRUE(capa.Dem()->proyeccion.XY_a_Coord(vector2D(500005, 3999995), nodo, -1));
    ASSERT_TRUE(mapa->Coord_a_Pixel(nodo, pixel));
    EXPECT_NEAR(pixel.x, 0.5, 0.01);
    EXPECT_NEAR(pixel.y, 0.5, 0.01);

    mapa->fichero = TStringNomFitx(dir.Ruta("relieve.imp").c_str());
    DString error;
    ASSERT_TRUE(capa.Guarda_Mapa_BMP(*mapa, error)) << error.c_str();
    int32_t ancho = 0, alto = 0;
    int bits = 0;
    ASSERT_TRUE(TDibIG::Lee_Fichero_BMP_Info(dir.Ruta("relieve.BMP").c_str(), ancho, alto, bits));
    EXPECT_EQ(ancho * 100 + std::abs(alto) * 10 + bits / 8, 4 * 100 + 2 * 10 + 3);
    const std::string texto = Carpeta_Temporal::Lee(dir.Ruta("relieve.imp"));
    EXPECT_NE(texto.find("relieve.BMP"), std::string::npos) << texto;
}

// The context menu: the layer's commands, the handheld and tools submenus, and the
// map-order one while grids show as maps.
TEST(Relieve, ContextMenuListsTheLayersCommands)
{
    TRelieve capa(nullptr);
    TVectorComandas menu;
    ASSERT_TRUE(capa.Anyade_Comandas_Menu(menu, -1));
    auto ids = [](const TVectorComandas& v) {
        std::vector<int> r;
        for (int i = 0; i < v.Num(); i++) r.push_back(v.Elem(i).Comanda);
        return r;
    };
    ASSERT_TRUE(ConfigGPS && ConfigGPS->Dems_as_Maps);
    EXPECT_EQ(ids(menu), (std::vector<int>{653, 650, 654, 10, 652, 655, 10, -1, -1, -1}));
    ASSERT_EQ(menu.Num(), 10);
    EXPECT_EQ(ids(*menu.Elem(7).Submenu), std::vector<int>{656});
    EXPECT_EQ(ids(*menu.Elem(8).Submenu), (std::vector<int>{657, 658, 659, 661}));
    EXPECT_EQ(ids(*menu.Elem(9).Submenu), (std::vector<int>{358, 357}));
}

TEST(Dem_Pinta, DisplayImageWithinTheSizeLimit)
{
    struct {
        int columnas, filas;
        bool imagen;
    } casos[] = {{1000, 1000, true}, {2000, 1000, false}};
    for (const auto& c : casos) {
        Tdem d(nullptr, nullptr);
        TProyeccion p;
        ASSERT_TRUE(p.Set_Nombre("NUTM31"));
        d.Crea_Grid(p, 500000, 4000000, 500000 + c.columnas * 10.0, 4000000 + c.filas * 10.0, 10, 10);
        std::memset(d.Datos(), 0, size_t(d.tamano_datos));
        d.Crea_Colores(false, nullptr);
        EXPECT_EQ(d.chart != nullptr && d.chart->imagen != nullptr, c.imagen) << c.columnas;
        if (!c.imagen) continue;
        EXPECT_EQ(d.chart->ancho, c.columnas);
        EXPECT_EQ(d.chart->alto, c.filas);
        // The chart is calibrated on the nodes: the node (100, 900) is its pixel.
        TPuntoCoord nodo;
        ASSERT_TRUE(d.Grid_a_Coord(100, 900, nodo));
        EXPECT_TRUE(d.chart->Contiene_Coord(nodo, nullptr));
    }
}

// The display tints span the grid's own heights (141 m green, 547 m the white summits,
// not one band of the 0-4000 m ramp), and its voids are the chart's see-through colour.
TEST(Dem_Pinta, TheTintsSpanTheGridAndItsVoidsSeeThrough)
{
    ColoresHipsometricos().Pon_Defecto();
    Config_Base().Sombreado_Todo_DEM.Pon(false);
    // A tint as the unshaded picture holds it (230/256 of the ramp), within the
    // steps of the fast lookup and the 5-6-5 pixels.
    auto Tinte = [](TColorIG c, int r, int g, int b) {
        return std::abs(c.Rojo() - r * 230 / 256) < 12 && std::abs(c.Verde() - g * 230 / 256) < 12 &&
               std::abs(c.Azul() - b * 230 / 256) < 12;
    };
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 4, {141, 250, 350, 547, -9999, 300, 300, 300});
    d.Crea_Colores(false, nullptr);
    ASSERT_TRUE(d.chart && d.chart->imagen);
    const TDibIG& imagen = *d.chart->imagen;
    EXPECT_TRUE(Tinte(imagen.Retorna_Pixel(0, 0), 0, 255, 0)) << imagen.Retorna_Pixel(0, 0).color;
    EXPECT_TRUE(Tinte(imagen.Retorna_Pixel(3, 0), 255, 255, 255)) << imagen.Retorna_Pixel(3, 0).color;
    EXPECT_EQ(imagen.Retorna_Pixel(0, 1), TFiltroDibDem::Color_Sin_Dato());
    EXPECT_EQ(d.chart->color_transparente, int32_t(TFiltroDibDem::Color_Sin_Dato().color));
    // A grid without voids draws opaque.
    Tdem lleno(nullptr, nullptr);
    Rejilla_UTM(lleno, 2, {141, 547});
    lleno.Crea_Colores(false, nullptr);
    ASSERT_TRUE(lleno.chart);
    EXPECT_EQ(lleno.chart->color_transparente, -1);
    Config_Base().Sombreado_Todo_DEM.Pon(true);
}

TEST(Dem_Pinta, ShadedReliefIsBlueBelowFourNorthUp)
{
    Tdem d(nullptr, nullptr);
    // Row 0 (north) is water, the rest a slope.
    Rejilla_UTM(d, 3, {2, 3, 1, 100, 150, 200, 300, 350, 400});
    auto imagen = d.Crea_Imagen_Sombreada(nullptr);
    ASSERT_TRUE(imagen);
    const TColorIG azul = Color_RGB(0, 0, 255);
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(uint32_t(imagen->Retorna_Pixel(c, 0)) & 0xFFFFFF, uint32_t(azul)) << c;
        EXPECT_NE(uint32_t(imagen->Retorna_Pixel(c, 2)) & 0xFFFFFF, uint32_t(azul)) << c;
    }
}

// The light comes from the north: slopes facing it are brighter than slopes facing
// away, whatever the colour of the same altitude.
TEST(Dem_Pinta, ShadedReliefIsLitFromTheNorth)
{
    auto Brillo = [](bool sube_al_norte) {
        Tdem d(nullptr, nullptr);
        std::vector<double> v;
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 5; c++) v.push_back(sube_al_norte ? 100 + 2 * (4 - r) : 100 + 2 * r);
        Rejilla_UTM(d, 5, v);
        auto imagen = d.Crea_Imagen_Sombreada(nullptr);
        const TColorIG p = imagen->Retorna_Pixel(2, 2);
        return p.Rojo() + p.Verde() + p.Azul();
    };
    EXPECT_GT(Brillo(false), Brillo(true));
}

// Every node of the shaded relief as Tdem::Normal and the tints give it, and the PNG
// written row by row holding those pixels: grids with water, voids and heights
// below the sea, spacings that are no whole metres, one row, one column, one node.
TEST(Dem_Pinta, ShadedReliefByEdgesIsTheNormalsPictureAndItsPngRows)
{
    std::mt19937 azar(9);
    struct Caso {
        int columnas, filas;
        double dy;
    };
    const Caso casos[] = {{37, 23, 10}, {40, 31, 7.3}, {1, 1, 10}, {6, 1, 10}, {1, 5, 10}, {130, 70, 10}};
    const auto dir = std::filesystem::temp_directory_path() / ("zarvo_sombra_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string carpeta = dir.string();
    for (const Caso& caso : casos) {
        std::vector<double> v;
        for (int r = 0; r < caso.filas; r++)
            for (int c = 0; c < caso.columnas; c++) {
                const double z = 300 + 250 * std::sin(c / 4.0) * std::cos(r / 5.0) + double(azar() % 40);
                const int k = int(azar() % 25);
                v.push_back(k == 0 ? -9999 : k == 1 ? 2 : k == 2 ? -40 : z);
            }
        Tdem d(nullptr, nullptr);
        Rejilla_UTM(d, caso.columnas, v, caso.dy);
        auto imagen = d.Crea_Imagen_Sombreada(nullptr);
        ASSERT_TRUE(imagen);
        TColorVariableParams tintas;
        tintas.Inicia_Defecto();
        tintas.Pon_Rango(d.minimo, d.maximo);
        std::vector<uint32_t> esperado;
        for (int r = 0; r < d.filas; r++)
            for (int c = 0; c < d.columnas; c++) {
                const double h = std::trunc(d.Valor(c, r, 1));
                const TColorIG color =
                    h >= 4 ? Luz_Sombreado().Color_Iluminado(
                                 tintas.Retorna_Color(h), d.Normal(c, r, &d.proyeccion, d.dx, std::fabs(d.dy), 0, -1), true)
                           : Color_RGB(0, 0, 255);
                esperado.push_back(uint32_t(color.Rojo()) << 16 | uint32_t(color.Verde()) << 8 | color.Azul());
                const TColorIG p = imagen->Retorna_Pixel(c, r);
                ASSERT_EQ(uint32_t(p.Rojo()) << 16 | uint32_t(p.Verde()) << 8 | p.Azul(), esperado.back())
                    << caso.columnas << "x" << caso.filas << " node " << c << "," << r;
            }
        const std::string png = carpeta + "/sombra.png", entera = carpeta + "/entera.png";
        DString e;
        ASSERT_TRUE(d.Guarda_Imagen_Sombreada(png.c_str(), e, nullptr)) << e;
        ASSERT_TRUE(imagen->Guarda(entera.c_str(), e)) << e;
        std::ifstream a(png, std::ios::binary), b(entera, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(a)), {}), bytes_entera((std::istreambuf_iterator<char>(b)), {});
        EXPECT_EQ(bytes, bytes_entera);
        int w = 0, h = 0;
        std::vector<uint32_t> leidos;
        ASSERT_TRUE(gdi::Decodifica_Imagen(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), w, h, leidos));
        ASSERT_TRUE(w == d.columnas && h == d.filas);
        for (uint32_t& p : leidos) p &= 0xFFFFFF;
        EXPECT_EQ(leidos, esperado);
    }
    std::filesystem::remove_all(dir);
}

TEST(Luz, LitColours)
{
    const TLuz luz(0.2, 1.2, vector3D(0, 0, 1));
    const TColorIG gris = Color_RGB(100, 100, 100) | 0x80000000u;
    struct {
        vector3D normal;
        bool dos_caras;
        uint8_t esperado;
    } casos[] = {
        {{0, 0, 1}, false, 116},  // turned to the light: 0.2 + 1.2 x 0.8
        {{0, 0, -1}, false, 0},   // turned away, one-sided: clamped at 0
        {{0, 0, -1}, true, 116},  // turned away, two-sided
        {{1, 0, 0}, false, 20},   // at right angles: the ambient alone
    };
    for (const auto& c : casos) {
        const TColorIG r = luz.Color_Iluminado(gris, c.normal, c.dos_caras);
        // Within a unit of the factor's product (it is truncated).
        EXPECT_NEAR(r.Rojo(), c.esperado, 1) << c.normal.x << c.normal.z;
        EXPECT_NEAR(r.Azul(), c.esperado, 1);
        EXPECT_EQ(uint32_t(r) >> 24, 0x80u);
    }
    EXPECT_EQ(luz.Color_Iluminado(Color_RGB(250, 250, 250), vector3D(0, 0, 1), false).Verde(), 255);
}

TEST(Luz, WallColourByDirection)
{
    struct {
        vector3D b;
        uint8_t gris;
    } casos[] = {{{100, 0, 5}, 153}, {{0, 100, 5}, 119}, {{100, 100, 5}, 119}};
    for (const auto& c : casos) {
        const TPartePared pared(vector3D(0, 0, 10), c.b);
        EXPECT_EQ(pared.color.Rojo(), c.gris);
        EXPECT_EQ(pared.esquinas[2].z, ConfigGPS->Altura_Placa_Base_3D.Valor());
        EXPECT_EQ(pared.esquinas[3].x, 0);
        EXPECT_EQ(pared.esquinas[1].z, 5);
    }
}

// What a vector map takes from the layer: the polylines handed to it.
class TMapaRecibe : public TElementoGPS {
public:
    TMapaRecibe() : TElementoGPS(Tipo_Mapa_Vectorial, nullptr) {}
    bool Anyade_Elemento(TElementoGPS* e, int, DString&) override
    {
        lineas.emplace_back(static_cast<TPolilineaCoords*>(e));
        return true;
    }
    std::vector<std::unique_ptr<TPolilineaCoords>> lineas;
};

TEST(Relieve, ContourLinesGoIntoAVectorMapEveryHundredMetres)
{
    // A cone of 9 x 9 nodes 10 m apart, 1000 m at the top and 100 m less a node out.
    std::vector<double> cono;
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 9; c++) cono.push_back(1000 - 100 * std::hypot(c - 4, r - 4));
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    Rejilla_UTM(*dem, 9, cono);
    TRelieve capa(nullptr);
    capa.Pon_Dem(std::move(dem));
    TMapaRecibe mapa;
    ASSERT_TRUE(capa.Copia_En(Tipo_Mapa_Vectorial, &mapa));
    ASSERT_FALSE(mapa.lineas.empty());
    TPuntoCoord cima;
    ASSERT_TRUE(capa.Dem()->proyeccion.Proy_a_Coord(vector3D(500040, 4000000 - 40, 0), cima, -1));
    for (const auto& l : mapa.lineas) {
        EXPECT_EQ(l->tipo, Polilinea_Nivel);
        const double nivel = l->Retorna_Nivel();
        EXPECT_EQ(std::fmod(nivel, 100), 0) << nivel;
        // Each line lies (1000 - level) / 100 nodes of 10 m from the top.
        EXPECT_NEAR(cima.Distancia(l->puntos.Elem(0), 3), (1000 - nivel) / 10, 1.5) << nivel;
    }
    // Only into vector maps, and only from a grid.
    EXPECT_FALSE(capa.Copia_En(Tipo_Track, &mapa));
    TRelieve vacia(nullptr);
    EXPECT_FALSE(vacia.Copia_En(Tipo_Mapa_Vectorial, &mapa));
}

} // namespace

// Sea level inside a polygon answers whether it ran to the end: a cancel stops it;
// without a grid there is nothing to do. (The nodes changed are checked against GDAL
// in Rejilla_lineas_gdal.)
TEST(Relieve, ZeroInsideThePolygonStopsOnCancel)
{
    TPolilineaCoords triangulo;
    triangulo.tipo = Polilinea_Poligono;
    TRelieve vacia(nullptr);
    EXPECT_TRUE(vacia.Pon_Cero_en_Poligono(triangulo, nullptr));

    TRelieve capa(nullptr);
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    Rejilla_UTM(*dem, 8, std::vector<double>(64, 100));
    capa.Pon_Dem(std::move(dem));
    for (const vector2D& e : {vector2D(500003, 3999997), vector2D(500200, 3999997), vector2D(500003, 3999900)}) {
        TPuntoCoord c;
        ASSERT_TRUE(capa.Dem()->proyeccion.XY_a_Coord(e, c, -1));
        triangulo.puntos.Nuevo() = c;
    }
    // The user cancels once the first row is done.
    struct TMonitorCancela : TMonitorProc {
        void Avanza(int n) override
        {
            TMonitorProc::Avanza(n);
            Cancela();
        }
    } parado;
    EXPECT_FALSE(capa.Pon_Cero_en_Poligono(triangulo, &parado));
    EXPECT_FALSE(capa.Esta_Modificado());
    ASSERT_TRUE(capa.Pon_Cero_en_Poligono(triangulo, nullptr));
    EXPECT_EQ(capa.Dem()->Valor(2, 2, 1), 0);
    EXPECT_EQ(capa.Dem()->Valor(7, 7, 1), 100);
    EXPECT_TRUE(capa.Esta_Modificado());
}

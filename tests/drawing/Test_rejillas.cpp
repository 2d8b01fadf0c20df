#include "drawing/Rejillas.h"

#include "base/Config_base.h"
#include "coords/Catalogo_prueba.h"
#include "coords/Proy_utm.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include <QImage>
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

// A 400 x 400 UTM view with a kilometre grid switched on.
class Rejilla : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Carga_Catalogo(); }
    void SetUp() override
    {
        Config_Base().Escala_Rejilla_UTM.Pon(1.0);
        Config_Base().Pinta_Rejilla_UTM.Pon(true);
        Config_Base().Pinta_Rejilla_Grados.Pon(false);
        Config_Base().Sistema.Pon(0);
    }
    void Vista(int zona, double x, double y, double metros_pixel)
    {
        Prepara_Vista_UTM(v, zona);
        TPuntoCoord c;
        c.Set_UTM(TPuntoUTM(x, y, zona, 'T'));
        v.Centra_Coord_Escala(c, 1 / metros_pixel);
    }
    // A view of the named projection centred on a position.
    void Vista_Grados(const char* nombre, double lon, double lat, double metros_pixel)
    {
        v.viewport_explicito = 1;
        v.rect_viewport = {0, 0, 400, 400};
        TProyeccion p;
        ASSERT_TRUE(p.Set_Nombre(nombre) && p.Calcula()) << nombre;
        v.Set_Proyeccion(p);
        v.Calcula_Matrices();
        v.Centra_Coord_Escala(TPuntoCoord(float(lon), float(lat)), 1 / metros_pixel);
    }
    // The graticule alone with step s; the values of its lines of type tipo.
    std::vector<double> Graticula(double s, char tipo)
    {
        Config_Base().Pinta_Rejilla_UTM.Pon(false);
        Config_Base().Pinta_Rejilla_Grados.Pon(true);
        Config_Base().Escala_Rejilla_Grados.Pon(s);
        std::vector<double> valores;
        for (const TLineaRejilla& l : Dibuja())
            if (l.tipo == tipo) valores.push_back(l.valor);
        Config_Base().Escala_Rejilla_Grados.Pon(0.0);
        return valores;
    }
    TTrazasRejilla Dibuja()
    {
        TTrazasRejilla t;
        Dibuja_Rejillas(v, -1, &t);
        return t;
    }
    IDC_ZarvoGPS v;
};

} // namespace

TEST_F(Rejilla, KilometreLinesFallOnTheirPixels)
{
    Vista(31, 500000, 4600000, 10);
    const TTrazasRejilla t = Dibuja();
    int este = 0, norte = 0;
    for (const TLineaRejilla& l : t) {
        if (l.tipo == 'B') continue;
        ASSERT_GE(l.puntos.size(), 2u);
        for (const TPointIG& p : l.puntos) {
            if (l.tipo == 'E') {
                EXPECT_NEAR(p.x, (l.valor - 500000) / 10 + 200, 1) << l.valor;
            } else {
                EXPECT_NEAR(p.y, 200 - (l.valor - 4600000) / 10, 1) << l.valor;
            }
        }
        (l.tipo == 'E' ? este : norte)++;
    }
    // The view spans 4 km each way; the lines run a step beyond it.
    EXPECT_GE(este, 5);
    EXPECT_GE(norte, 5);
}

TEST_F(Rejilla, NotDrawnWithoutSpacingOrWhenTooDense)
{
    Vista(31, 500000, 4600000, 10);
    Config_Base().Escala_Rejilla_UTM.Pon(0.0);
    EXPECT_TRUE(Dibuja().empty());
    Config_Base().Escala_Rejilla_UTM.Pon(1.0);
    Vista(31, 500000, 4600000, 51); // 1 km under 20 pixels
    EXPECT_TRUE(Dibuja().empty());
    Vista(31, 500000, 4600000, 2000); // diagonal beyond 700 km
    EXPECT_TRUE(Dibuja().empty());
}

TEST_F(Rejilla, ViewAcrossAZoneBoundaryDrawsBothZones)
{
    // Zone 31 begins at 0 degrees, at an easting of about 267700 at 46 N.
    for (const auto& [km, metros_pixel] : {std::pair{10.0, 200.0}, {1.0, 10.0}}) {
        Config_Base().Escala_Rejilla_UTM.Pon(km);
        Vista(31, 267700, 5100000, metros_pixel);
        std::set<int> zonas;
        for (const TLineaRejilla& l : Dibuja())
            if (l.tipo == 'E') zonas.insert(l.zona);
        EXPECT_EQ(zonas, (std::set<int>{30, 31})) << km << " km";
    }
}

TEST_F(Rejilla, NorthingLinesOfANeighbouringZoneReachTheViewEdge)
{
    // Zone 30's grid is turned by about 4 degrees in a zone 31 view at the boundary.
    Vista(31, 267700, 5100000, 10);
    int vistas = 0;
    for (const TLineaRejilla& l : Dibuja()) {
        if (l.tipo != 'N' || l.zona != 30) continue;
        const TPointIG& oeste = l.puntos.front().x < l.puntos.back().x ? l.puntos.front() : l.puntos.back();
        if (oeste.y < 0 || oeste.y > 400) continue;
        EXPECT_LE(oeste.x, 0) << l.valor;
        vistas++;
    }
    EXPECT_GE(vistas, 3);
}

TEST_F(Rejilla, SouthernNorthingsAreLabelledAsSouthernUTM)
{
    // PROJ puts 3 E 33.9 S (WGS 84) at northing 6248931.7339 of UTM zone 31 south:
    // echo "3 -33.9" | cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +south
    const double norte_sur = 6248931.7339;
    Config_Base().Pinta_Labels_Rejilla_Proy.Pon(true);
    Prepara_Vista_UTM(v, 31);
    v.Centra_Coord_Escala(TPuntoCoord(3, -33.9f), 0.1);
    TPointIG centro;
    ASSERT_TRUE(v.Coord_a_Pixel(TPuntoCoord(3, -33.9f), centro));
    // The kilometre lines next to the point, south and north of it, at 10 m a pixel.
    const struct {
        const char* texto;
        double fila;
    } esperadas[] = {{"6248000", centro.y + (norte_sur - 6248000) / 10},
                     {"6249000", centro.y - (6249000 - norte_sur) / 10}};
    const TTrazasRejilla t = Dibuja();
    for (const auto& e : esperadas) {
        auto l = std::find_if(t.begin(), t.end(),
                              [&](const TLineaRejilla& l) { return l.tipo == 'N' && l.texto == e.texto; });
        ASSERT_NE(l, t.end()) << e.texto;
        EXPECT_DOUBLE_EQ(l->valor, std::atof(e.texto) - 10000000) << e.texto;
        ASSERT_EQ(l->puntos.size(), 2u) << e.texto;
        // The line runs level at the central meridian, which the view's centre is on.
        const TPointIG &a = l->puntos[0], &b = l->puntos[1];
        const double fila = a.y + double(b.y - a.y) * (centro.x - a.x) / (b.x - a.x);
        EXPECT_NEAR(fila, e.fila, 1) << e.texto;
    }
    Config_Base().Pinta_Labels_Rejilla_Proy.Pon(false);
}

TEST_F(Rejilla, GraticuleStepWidensOverWideViews)
{
    // 400 pixels at 41.5 N: about 3 degrees of longitude at 625 m a pixel, 8 at 1670.
    const struct {
        double s, metros_pixel, paso;
    } casos[] = {{0.25, 625, 0.25}, {0.25, 1670, 1.0}, {2.0, 1670, 2.0}};
    for (const auto& c : casos) {
        Vista_Grados("UTM31N", 2.0, 41.5, c.metros_pixel);
        const std::vector<double> meridianos = Graticula(c.s, 'M');
        ASSERT_GE(meridianos.size(), 3u) << c.s << " at " << c.metros_pixel;
        for (size_t i = 1; i < meridianos.size(); i++)
            EXPECT_NEAR(meridianos[i] - meridianos[i - 1], c.paso, 1e-9) << c.s << " at " << c.metros_pixel;
    }
    EXPECT_TRUE(Graticula(0, 'M').empty());
    // Steps that would put the lines closer than a pixel draw none (and end at once).
    Vista_Grados("UTM31N", 2.0, 41.5, 10);
    EXPECT_FALSE(Graticula(0.005, 'M').empty());
    EXPECT_TRUE(Graticula(0.0001, 'M').empty());
    EXPECT_TRUE(Graticula(1e-12, 'P').empty());
}

TEST_F(Rejilla, MercatorParallelsStopAt85)
{
    Vista_Grados("Mercator", 0, 80, 30000);
    TPuntoCoord arriba;
    ASSERT_TRUE(v.Pixel_a_Coord(TPointIG(200, 0), arriba));
    ASSERT_GT(arriba.latitud, 86); // the view reaches beyond 85 degrees
    const std::vector<double> paralelos = Graticula(5, 'P');
    ASSERT_FALSE(paralelos.empty());
    EXPECT_DOUBLE_EQ(*std::max_element(paralelos.begin(), paralelos.end()), 85);
}

TEST_F(Rejilla, FortyLabelsOrMoreAreNotDrawn)
{
    Vista(31, 500000, 4600000, 10);
    for (const auto& [n, escritas] : {std::pair{39, true}, {40, false}}) {
        TImagenIG imagen;
        ASSERT_TRUE(imagen.Crea(400, 400, -1));
        v.SetHDC(imagen.Retorna_HDC());
        v.Borra(ColorIG_White());
        TGestorTags tags(v.GetRect(), "4524000", v);
        // Each short horizontal line crosses only the left margin line: one label.
        for (int i = 0; i < n; i++) {
            const TPointIG linea[2] = {{0, 50 + 7 * i}, {100, 50 + 7 * i}};
            tags.Anyade_Cortes(linea, 2, "1");
        }
        ASSERT_EQ(tags.Num(), n);
        tags.Dibuja(v);
        v.SetHDC(nullptr);
        const QImage q = imagen.bitmap.Imagen()->Qimage().convertToFormat(QImage::Format_RGB32);
        bool tinta = false;
        for (int y = 0; y < q.height() && !tinta; y++)
            for (int x = 0; x < q.width() && !tinta; x++) tinta = qGray(q.pixel(x, y)) < 128;
        EXPECT_EQ(tinta, escritas) << n << " labels";
    }
}

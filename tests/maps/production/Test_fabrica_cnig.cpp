// The CNIG factory's sheet list (zones, extents, names of sheet files, the band test
// and the report), the sheet IMP text, and the rules each polyline passes on its way
// to the writer: contour layers by height, depth lines, rivers, short lines, labels.

#include "common/Datums_prueba.h"
#include "common/Entorno_prueba.h"

#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/production/Cnig_import.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "maps/vector/Polilineas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Two groups of checks share the scratch folders that Carpeta empties. The plain tests write small
// inputs by hand and compare what the factory's functions return, down to the line ends. The
// TransferenciaCnig tests go further: SetUp opens a real writer on a new file, Linea fills a
// source set, Transfiere_Vectores moves that set into the writer, and Tomadas reads back layer and
// name from the writer's cell. The header therefore has to exist before a transfer, and the source
// lines before the call that moves them. The last two tests change a set in place and need no
// writer.
ZARVO_ENTORNO_PRUEBA("maps_production");

namespace {

namespace fs = std::filesystem;

// Empties the folder before handing it over, so files of an earlier run or call can't decide a
// result. ZARVOGPS_HOME has to be set by then, since a path can't be built from a null getenv.
// Asking twice for one name erases what the first call's user wrote there.
fs::path Carpeta(const std::string& nombre)
{
    const fs::path c = fs::path(std::getenv("ZARVOGPS_HOME")) / "cnig" / nombre;
    fs::remove_all(c);
    fs::create_directories(c);
    return c;
}

bool Lee(const std::string& texto, THusoHojasCnig& h, DString& error)
{
    // The temporary stream closes at the end of its statement, so the text is on disk before
    // Lee_Hojas opens the folder. Binary mode keeps the "\n" ends as given.
    const fs::path c = Carpeta("hojas");
    std::ofstream(c / "hojas.txt", std::ios::binary) << texto;
    return h.Lee_Hojas(c.string(), error);
}

TEST(FabricaCnig, SheetListZonesAndExtents)
{
    THusoHojasCnig h;
    DString error;
    // The blank line ends the list: five sheets are kept, and 0808A1 after it is unknown to
    // Busca_Hoja below. In the last column 31 becomes the second zone of 0505A1, while 26 and 32
    // leave theirs at 30. 0404A1, whose line stops after the four degrees, gets zones 30 and 29
    // and no extent. 0707A1LARGO is cut to six characters.
    ASSERT_TRUE(Lee("0303B1\t30\n"
                    "0404A1\t29\t40.0\t40.2\t-13.5\t-13.0\n"
                    "0505A1\t28\t28.0\t28.2\t-13.5\t-13.0\t31\n"
                    "0606A1\t30\t0.5\t0.7\t-3.0\t-2.8\t26\n"
                    "0707A1LARGO\t30\t41.0\t41.3\t-3.0\t-2.8\t32\n"
                    "\n"
                    "0808A1\t30\n",
                    h, error))
        << error.c_str();
    ASSERT_EQ(h.hojas.size(), 5u);
    const struct {
        const char* nombre;
        int planim, altim;
        bool extension;
    } esperado[] = {{"0303B1", 30, 30, false}, {"0404A1", 30, 29, false}, {"0505A1", 28, 31, true},
                    {"0606A1", 30, 30, false}, {"0707A1", 30, 30, true}};
    for (size_t i = 0; i < h.hojas.size(); i++) {
        EXPECT_STREQ(h.hojas[i].nombre.c_str(), esperado[i].nombre);
        EXPECT_EQ(h.hojas[i].huso_planim, esperado[i].planim) << i;
        EXPECT_EQ(h.hojas[i].huso_altim, esperado[i].altim) << i;
        EXPECT_EQ(h.hojas[i].tiene_extension, esperado[i].extension) << i;
    }
    // The search skips the folder and the leading letter, ignores case and disregards what follows
    // the six characters of the sheet, so "a0303b1x.d01" still finds entry 0.
    EXPECT_EQ(h.Busca_Hoja("/x/A0303B1.dgn"), 0);
    EXPECT_EQ(h.Busca_Hoja("a0303b1x.d01"), 0);
    EXPECT_EQ(h.Busca_Hoja("A0808A1.dgn"), -1);
    // With true the call answers the altimetry zone, 31, and with false the planimetry zone, 28.
    // Both calls also mark 0505A1 as met, which is why they come before the report: without them
    // it would be listed beside 0707A1.
    EXPECT_EQ(h.Marca_Hoja("B0505A1.dgn", true), 31);
    EXPECT_EQ(h.Marca_Hoja("A0505A1.dgn", false), 28);
    // The four digits must follow one leading letter: "AB110" has a second letter there and gives
    // 0.
    EXPECT_EQ(THusoHojasCnig::Numero_Hoja("A1110B2.dgn"), 1110);
    EXPECT_EQ(THusoHojasCnig::Numero_Hoja("AB110.dgn"), 0);
    // The report lists sheets with an extent never met; 0606A1 (latitude 0.5) never.
    std::string log;
    h.Informe_No_Encontradas(log);
    EXPECT_EQ(log, "Hojas no encontradas PLANIM: 0707A1,\r\nHojas no encontradas ALTIM: 0707A1,\r\n");
    // One line without a zone makes the whole read fail, even after a good line. A folder without
    // hojas.txt fails with a different text, so the two cases can be told apart.
    EXPECT_FALSE(Lee("0303B1\t30\nsolo\n", h, error));
    EXPECT_STREQ(error.c_str(), "Error!!!");
    EXPECT_FALSE(h.Lee_Hojas((Carpeta("nada")).string(), error));
    EXPECT_STREQ(error.c_str(), "Error en hojas.txt");
}

TEST(FabricaCnig, BandTestUsesTheSheetsOverlap)
{
    THusoHojasCnig h;
    DString error;
    ASSERT_TRUE(Lee("1001A1\t30\t40.0\t40.5\t-3.0\t-2.5\n", h, error));
    // The sheet covers latitudes 40.0 to 40.5 and longitudes -3.0 to -2.5. A band counts when it
    // overlaps in both directions, and touching is enough: 39.0 to 40.0 meets the sheet only at
    // 40.0 and is inside. 40.6 to 41.0 misses in latitude and -2 to 0 in longitude. The last box
    // is narrower than the sheet but taller, so no corner of either lies in the other, and it
    // still counts.
    const struct {
        double sur, norte, oeste, este;
        bool dentro;
    } casos[] = {{40.4, 41.0, -4, 0, true},  {39.0, 40.0, -4, 0, true},  {40.1, 40.2, -4, 0, true},
                 {40.6, 41.0, -4, 0, false}, {40.1, 40.2, -2, 0, false}, {39.0, 41.0, -2.6, -2.55, true}};
    for (const auto& c : casos)
        EXPECT_EQ(h.Dentro("A1001A1.dgn", c.sur, c.norte, c.oeste, c.este), c.dentro) << c.sur << " " << c.oeste;
    // A sheet that isn't in the list is outside even for a box this large.
    EXPECT_FALSE(h.Dentro("A9999A1.dgn", 0, 90, -180, 180));
    TRectCoord r;
    // The order is west, south, east, north. The new extent doesn't touch the old one, so the box
    // tested next can only be inside if Pon_Extension replaced it.
    r.Set_Grados(-1.0, 38.0, -0.5, 38.5);
    h.Pon_Extension("A1001A1.dgn", r);
    EXPECT_TRUE(h.Dentro("A1001A1.dgn", 38.2, 38.3, -0.8, -0.7));
}

TEST(FabricaCnig, SheetFilesAndTheirIMP)
{
    // The extension decides, in either case: d01 and D04 pass but d05 doesn't, z03 needs both
    // digits, and a bare "dgn" without a dot is no sheet.
    for (const char* f : {"a.dgn", "A.DGN", "x.d01", "x.D04", "x.z03"}) EXPECT_TRUE(Es_Archivo_DGN(f)) << f;
    for (const char* f : {"a.dxf", "x.d05", "x.z0", "dgn"}) EXPECT_FALSE(Es_Archivo_DGN(f)) << f;
    // b and c share zone 30 and differ in sheet number alone, yet 1110 gets WGS84 and 1112
    // European 1950. Changing how the number is read from the name would therefore change the
    // datum.
    const std::string a = Texto_IMP_Hoja("/w/A0303B1.d01.dgn", 28), b = Texto_IMP_Hoja("/w/A1110B1.dgn", 30),
                      c = Texto_IMP_Hoja("/w/A1112B1.dgn", 30);
    EXPECT_NE(a.find("Projection=0,UTM,28,N,\r\n"), std::string::npos);
    EXPECT_NE(a.find("Datum=WGS84\r\n</Header>"), std::string::npos);
    // Only the file name is written, without "/w/", so the IMP has to lie in the folder of its
    // sheet.
    EXPECT_NE(a.find("VectorMap=A0303B1.d01.dgn\r\n"), std::string::npos);
    EXPECT_NE(b.find("Datum=WGS84\r\n"), std::string::npos);
    EXPECT_NE(c.find("Datum=European 1950\r\n"), std::string::npos);
    EXPECT_EQ(c.substr(c.size() - 16), "</Calibration>\r\n");
}

// What one writer level took: (layer, name) of each record of its only cell.
class TransferenciaCnig : public ::testing::Test {
protected:
    // params is declared before escritor and so outlives it, which matters because the writer
    // keeps its address from here on.
    void SetUp() override
    {
        params.Anyade_Nivel(0, 12, 1, 1, 11);
        params.Anyade_Nivel(12, 46, 1, 1, 11);
        TRectCoord r;
        r.Set_Grados(2.0, 41.0, 2.1, 41.1);
        mercator.Set_Tipo(2);
        DString error;
        const fs::path f = Carpeta("reglas") / "t.mpvf";
        ASSERT_TRUE(escritor.Crea_Cabecera(f.c_str(), r, mercator, error, params)) << error.c_str();
        escritor.parametros = &params;
    }

    TPolilineaCoords& Linea(int capa, int puntos, double metros, double altura = -9999)
    {
        auto* p = new TPolilineaCoords(&cjto);
        // A degree of longitude is about 84000 m at this latitude, so 5 points over 300 m lie 75 m
        // apart. The max keeps a single point from dividing by zero. With more than two points
        // every second one moves 0.0001 degrees north, so the line isn't straight; with two, the
        // length is just metros.
        for (int i = 0; i < puntos; i++)
            p->puntos.Nuevo() = TPuntoCoord(float(2.05 + metros / 84000.0 * i / std::max(puntos - 1, 1)),
                                            float(41.05 + (puntos > 2 ? 0.0001 * (i % 2) : 0)));
        p->id_capa = capa;
        // The default height means none: the line then has no attributes at all, which is a
        // different case from height 0.
        if (altura > -9999) {
            p->Crea_Atributos();
            p->atributos->nivel = float(altura);
        }
        cjto.Anyade_Polilinea(p);
        return *p;
    }

    std::vector<std::pair<int, std::string>> Tomadas(int nivel = 0)
    {
        std::vector<std::pair<int, std::string>> r;
        // Reads the writer's own cell, in the order the records were taken, without reopening the
        // file.
        const TDibVect& g = escritor.Nivel(nivel).Celda(0, 0)->geometria;
        for (int i = 0; i < g.Num_Polilineas(); i++)
            r.emplace_back(g.Polilinea(i).id_capa, g.Polilinea(i).nombre.Std());
        return r;
    }

    TParamsCreateVect params;
    TProyeccion mercator;
    TMapaVectorialFastCreator escritor{nullptr};
    TCjtoPolilineasCoords cjto;
};

TEST_F(TransferenciaCnig, ContoursGoToTheirHeightLayers)
{
    for (auto [capa, altura] : {std::pair{1000, 0.0}, {1000, 150.4}, {61, 150}, {1000, 200}, {1000, 500}, {61, 1000},
                                {1000, 120}})
        Linea(capa, 5, 300, altura);
    Transfiere_Vectores(escritor, cjto, 0, 0, -1, -1, nullptr, 2.0, &mercator, true, true);
    using V = std::vector<std::pair<int, std::string>>;
    // Height 0 leaves nothing. 150.4 is named "150" and goes to 63, while the same height coming
    // from layer 61 goes to 60. One source line may give several records: 200 gives 1061 and 1062,
    // and 500 adds 1051 to those two. 120 passes with its layer unchanged.
    EXPECT_EQ(Tomadas(), (V{{63, "150"},
                            {60, "150"},
                            {1061, "200"},
                            {1062, "200"},
                            {1061, "500"},
                            {1062, "500"},
                            {1051, "500"},
                            {61, "1000"},
                            {1051, "1000"},
                            {1000, "120"}}));
    // The source keeps its layers.
    EXPECT_EQ(cjto.Polilinea(3).id_capa, 1000);
}

TEST_F(TransferenciaCnig, DepthRiversShortLinesAndLabels)
{
    Linea(278, 5, 300, 20);
    Linea(282, 5, 300);
    Linea(280, 5, 300);
    TPolilineaCoords& punto = Linea(10, 2, 0);
    Linea(11, 2, 1.0);
    TPolilineaCoords& etiqueta = Linea(12, 1, 0);
    etiqueta.fuente = std::make_unique<TAttrFont>();
    etiqueta.fuente->altura = 100;
    Linea(1050, 5, 300);
    Transfiere_Vectores(escritor, cjto, 0, 0, -1, -1, nullptr, 2.0, &mercator, false, false);
    using V = std::vector<std::pair<int, std::string>>;
    // The two river layers, 282 and 280, stay out while the last flag is false. The 1 m line is
    // dropped, but the one of length 0 survives as a point.
    EXPECT_EQ(Tomadas(), (V{{278, "-20"}, {10, ""}, {12, ""}, {1051, ""}}));
    // Unlike the contour layers, these changes are made in the source itself: the depth turns
    // negative, the two equal points become one, and the label gets its scale limit. A second
    // transfer of the same set starts from these values.
    EXPECT_FLOAT_EQ(cjto.Polilinea(0).atributos->nivel, -20);
    EXPECT_EQ(punto.tipo, Polilinea_Punto);
    EXPECT_EQ(punto.puntos.Num(), 1);
    EXPECT_FLOAT_EQ(etiqueta.atributos->escala_max, 12);
    // Rivers are handed over with the flag; 1050 is 1052 off level 0.
    Transfiere_Vectores(escritor, cjto, 1, 1, -1, -1, nullptr, 0, &mercator, false, true);
    bool rio = false, coarse = false;
    for (auto [capa, nombre] : Tomadas(1)) {
        rio |= capa == 282;
        coarse |= capa == 1052;
    }
    EXPECT_TRUE(rio && coarse);
}

TEST(FabricaCnig, MultipointsSplitIntoPoints)
{
    TCjtoPolilineasCoords cjto;
    auto* p = new TPolilineaCoords(&cjto);
    for (int i = 0; i < 3; i++) p->puntos.Nuevo() = TPuntoCoord(float(2 + i), 41.0f);
    p->id_capa = 318;
    p->nombre = "cota";
    cjto.Anyade_Polilinea(p);
    Separa_Multipuntos(cjto);
    ASSERT_EQ(cjto.Num_Polilineas(), 4);
    for (int i = 1; i < 4; i++) {
        // Entry 0, the old multipoint, still counts towards the 4, so the new points start at 1;
        // their longitudes are 2, 3 and 4, in the original order.
        EXPECT_EQ(cjto.Polilinea(i).puntos.Num(), 1);
        EXPECT_EQ(cjto.Polilinea(i).id_capa, 318);
        EXPECT_STREQ(cjto.Polilinea(i).nombre.c_str(), "cota");
        EXPECT_FLOAT_EQ(cjto.Polilinea(i).puntos.Elem(0).longitud, float(2 + i - 1));
    }
}

// Labels from the last: a name goes to the first other unnamed polyline with a
// vertex on the label, which then goes. A "K." name, a label over nothing and the
// earlier of two labels on one line stay; a named line takes nothing.
TEST(FabricaCnig, PointLabelsNameThePolylinesBeneathThem)
{
    TCjtoPolilineasCoords cjto;
    auto anyade = [&](std::initializer_list<std::pair<float, float>> puntos, const char* nombre, int tipo) {
        auto* p = new TPolilineaCoords(&cjto);
        for (auto [x, y] : puntos) p->puntos.Nuevo() = TPuntoCoord(x, y);
        p->nombre = nombre;
        p->tipo = int8_t(tipo);
        cjto.Anyade_Polilinea(p);
    };
    anyade({{1, 1}, {2, 2}}, "Camino", Polilinea_Linea);  // named: takes nothing
    anyade({{2, 2}, {1, 1}}, "", Polilinea_Linea);        // takes "Rio Mayor"
    anyade({{3, 3}, {4, 4}}, "", Polilinea_Linea);        // takes "Sierra Alta", not "Sierra"
    anyade({{5, 5}, {6, 6}}, "", Polilinea_Linea);        // a "K." label over it stays
    anyade({{1, 1}}, "Rio Mayor", Polilinea_Punto);
    anyade({{4, 4}}, "Sierra", Polilinea_Punto);
    anyade({{3, 3}}, "Sierra Alta", Polilinea_Linea);     // one point: a label too
    anyade({{6, 6}}, "K.12", Polilinea_Punto);
    anyade({{9, 9}}, "Nada", Polilinea_Punto);
    // Going backwards, "Sierra Alta" at (3,3) names the third line first, so "Sierra" at (4,4)
    // finds it already named and stays. "Rio Mayor" at (1,1) passes over "Camino" and reaches the
    // second line through its last vertex. Two of the nine polylines go.
    Asigna_Etiquetas(cjto, -1, -1, true, 0);
    std::vector<std::string> nombres;
    // Removed polylines keep their place in the count, so each one has to be asked for with Existe
    // before it is read.
    for (int i = 0; i < cjto.Num_Polilineas(); i++)
        if (cjto.Existe(i)) nombres.emplace_back(cjto.Polilinea(i).nombre.c_str());
    EXPECT_EQ(nombres, (std::vector<std::string>{"Camino", "Rio Mayor", "Sierra Alta", "", "Sierra", "K.12", "Nada"}));
}

} // namespace

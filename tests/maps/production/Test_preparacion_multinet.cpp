// The preparation of a MultiNet delivery: gzip tables unpacked beside their ".gz",
// shapefiles merged with renumbered records, the union of the boxes and an index,
// dBase tables merged only when their fields agree, and results that exist (but not
// leftovers of an interrupted run) left alone.

#include "common/Datums_prueba.h"
#include "common/Entorno_prueba.h"

#include "coords/Lista_proyecciones.h"
#include "maps/production/Preparacion_multinet.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Parser_dbf.h"
#include "platform/gdal/Gdal_vector.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <zlib.h>

// Small shapefiles, dBase tables and gzip files are written into emptied folders, the preparation
// step is run on them, and its results are checked both byte by byte and through the readers. The
// steps follow the order of the work: unpacking, merging, simplifying, then opening the merged
// network table as a chart through its IMP. Several tests run a step twice, because what is
// already on disk decides whether it is done again. The TablasIMP tests build their table with
// Tabla_Red, or a sheet by hand, and look at the layers, names and coordinates that reach the map.
ZARVO_ENTORNO_PRUEBA("maps_production");

namespace {

namespace fs = std::filesystem;

// The folder is wiped on each call, which matters here more than usual: a result left by an
// earlier run would be taken as done, and the step under test would be skipped.
fs::path Carpeta(const std::string& nombre)
{
    const fs::path c = fs::path(std::getenv("ZARVOGPS_HOME")) / "multinet" / nombre;
    fs::remove_all(c);
    fs::create_directories(c);
    return c;
}

std::string Lee(const fs::path& f)
{
    // A file that can't be opened reads as an empty text.
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Escribe(const fs::path& f, const std::string& bytes)
{
    std::ofstream(f, std::ios::binary) << bytes;
}

// Lines of two points starting at x, one per step of 0.01.
void Lineas(const fs::path& f, double x, int n)
{
    std::vector<gdal::Elemento_Vector> v;
    for (int i = 0; i < n; i++) {
        gdal::Elemento_Vector& e = v.emplace_back();
        // Line i starts at x + 0.01 i on latitude 41 and ends 0.005 further east and 0.01 (i + 1)
        // further north. With x = 3 and three lines the highest corner is 3.025, 41.03, the
        // numbers the box test relies on.
        e.puntos = {{x + 0.01 * i, 41.0, 0}, {x + 0.01 * i + 0.005, 41.0 + 0.01 * (i + 1), 0}};
    }
    std::string error;
    ASSERT_TRUE(gdal::Escribe_Vectorial(f.string().c_str(), v, error)) << error;
}

// The return type is void because a fatal ASSERT in googletest needs it; such a failure leaves
// this helper but not the test that called it. Each row needs a value for every field, and the
// fields must be set before Crea.
void Tabla(const fs::path& f, const std::vector<TCampoDBF>& campos, const std::vector<std::vector<std::string>>& filas)
{
    TParserDBF t;
    for (const TCampoDBF& c : campos) t.campos.Nuevo() = c;
    DString error;
    ASSERT_TRUE(t.Crea(DString(f.string()), error)) << error.c_str();
    for (size_t r = 0; r < filas.size(); r++)
        for (size_t c = 0; c < campos.size(); c++) ASSERT_TRUE(t.Escribe_Valor(int(r), int(c), DString(filas[r][c])));
}

uint32_t BE(const std::string& b, size_t p)
{
    // Shapefiles keep their lengths, offsets and record numbers with the high byte first, unlike
    // the coordinates. Each byte goes through uint8_t, since a negative char would spread its sign
    // over the higher bytes.
    return uint32_t(uint8_t(b[p])) << 24 | uint32_t(uint8_t(b[p + 1])) << 16 | uint32_t(uint8_t(b[p + 2])) << 8 |
           uint8_t(b[p + 3]);
}

double Double(const std::string& b, size_t p)
{
    // Copies the bytes, as p needn't be aligned for a double. The file's doubles have the low byte
    // first, so this reads them right on a machine of the same order.
    double d;
    std::memcpy(&d, b.data() + p, 8);
    return d;
}

TEST(PreparacionMultinet, ShapefilesMergeWithNewNumbersBoxesAndIndex)
{
    const fs::path c = Carpeta("shp");
    Lineas(c / "a.shp", 2.0, 2);
    Lineas(c / "b.shp", 3.0, 3);
    // A header without records.
    std::string vacio = Lee(c / "a.shp").substr(0, 100);
    // Bytes 24 to 27 hold the file length in units of two bytes, so 50 stands for the 100 bytes of
    // the header alone. Without this the header would still announce the records that were cut
    // off.
    vacio[24] = vacio[25] = vacio[26] = 0;
    vacio[27] = 50;
    Escribe(c / "vacio.shp", vacio);
    DString error;
    const fs::path salida = c / "nw.shp";
    // The file without records comes first, so numbering and offsets can't depend on the first
    // input having any.
    ASSERT_TRUE(Fusiona_Shapefiles({(c / "vacio.shp").string(), (c / "a.shp").string(), (c / "b.shp").string()},
                                   salida.string(), error))
        << error.c_str();
    const std::string b = Lee(salida), x = Lee(c / "nw.shx");
    // The length in the header counts 16-bit words; doubled, it has to match the real size, in the
    // index as well.
    EXPECT_EQ(BE(b, 24) * 2, b.size());
    EXPECT_EQ(BE(x, 24) * 2, x.size());
    // A header of 100 bytes, then 8 for each of the 2 + 3 records.
    ASSERT_EQ(x.size(), 100u + 5 * 8);
    // The box spans both inputs.
    EXPECT_DOUBLE_EQ(Double(b, 36), 2.0);
    EXPECT_DOUBLE_EQ(Double(b, 44), 41.0);
    EXPECT_NEAR(Double(b, 52), 3.025, 1e-9);
    EXPECT_NEAR(Double(b, 60), 41.03, 1e-9);
    // Each index entry has to lead to its record: the offset, also in words, lands on a record
    // header that carries the new number and the same content length as the index. The lines of
    // b.shp, once 1 to 3, are now 3 to 5.
    for (uint32_t r = 0; r < 5; r++) {
        const uint32_t offset = BE(x, 100 + 8 * r) * 2;
        EXPECT_EQ(BE(b, offset), r + 1) << r;
        EXPECT_EQ(BE(b, offset + 4), BE(x, 104 + 8 * r)) << r;
    }
    std::vector<double> inicios;
    std::string e;
    // Reading through the library shows that the merged file is valid for others too. The callback
    // returns true to go on to the next record.
    ASSERT_TRUE(gdal::Lee_Vectorial(salida.string().c_str(), [&](const gdal::Elemento_Vector& el) {
        inicios.push_back(el.puntos.at(0).x);
        return true;
    }, e)) << e;
    ASSERT_EQ(inicios.size(), 5u);
    // Records keep the order of the inputs: the second line of a.shp at 2.01, then the first of
    // b.shp at 3.0.
    EXPECT_DOUBLE_EQ(inicios[1], 2.01);
    EXPECT_DOUBLE_EQ(inicios[2], 3.0);
    EXPECT_FALSE(fs::exists(c / "nw.shp.tmp"));
}

TEST(PreparacionMultinet, TablesMergeOnlyWithEqualFields)
{
    const fs::path c = Carpeta("dbf");
    const std::vector<TCampoDBF> campos = {{"ID", 'N', 10, 0, 0}, {"NAME", 'C', 12, 0, 0}};
    Tabla(c / "a.dbf", campos, {{"1", "uno"}, {"2", "dos"}});
    Tabla(c / "vacia.dbf", campos, {});
    Tabla(c / "b.dbf", campos, {{"3", "tres"}});
    // Same header and record lengths, another layout.
    Tabla(c / "otra.dbf", {{"ID", 'N', 12, 0, 0}, {"NAME", 'C', 10, 0, 0}}, {{"4", "cuatro"}});
    DString error;
    ASSERT_TRUE(Fusiona_DBF({(c / "a.dbf").string(), (c / "vacia.dbf").string(), (c / "b.dbf").string()},
                            (c / "t.dbf").string(), error))
        << error.c_str();
    TParserDBF t;
    ASSERT_TRUE(t.Abre(DString((c / "t.dbf").string()), error));
    ASSERT_EQ(t.Num_Registros(), 3);
    DString v;
    ASSERT_TRUE(t.Lee_Valor(2, 1, v));
    EXPECT_EQ(v.Std(), "tres");
    // One end mark closes the file. The exact size below shows that those of the three inputs were
    // not copied along in between.
    EXPECT_EQ(Lee(c / "t.dbf").back(), '\x1a');
    EXPECT_EQ(Lee(c / "t.dbf").size(), size_t(t.Tam_Cabecera() + 3 * t.Long_Registro() + 1));
    // Both layouts take 22 bytes of fields, 10 + 12 and 12 + 10, so comparing lengths would let
    // them through and the values would be cut at the wrong places. The refusal leaves no output
    // behind.
    EXPECT_FALSE(Fusiona_DBF({(c / "a.dbf").string(), (c / "otra.dbf").string()}, (c / "u.dbf").string(), error));
    EXPECT_NE(error.Std().find("different fields"), std::string::npos) << error.c_str();
    EXPECT_FALSE(fs::exists(c / "u.dbf"));
}

TEST(PreparacionMultinet, GzipTablesUnpackBesideTheirSource)
{
    const fs::path c = Carpeta("gz");
    auto gz = [&](const std::string& nombre, const std::string& texto) {
        gzFile f = gzopen((c / nombre).string().c_str(), "wb");
        gzwrite(f, texto.data(), unsigned(texto.size()));
        gzclose(f);
    };
    gz("x_jc.dbf.gz", "nuevo");
    gz("x_mn.dbf.gz", "del gz");
    Escribe(c / "x_mn.dbf", "ya estaba");
    // Plain text under a ".gz" name. zlib's gzread hands such a file through unchanged, so code
    // built on it needs a check of its own to refuse it.
    Escribe(c / "x_rs.dbf.gz", "no es gzip");
    DString error;
    // One bad file makes the call fail and is named in the error; neither a table nor its
    // temporary file is left for it.
    EXPECT_FALSE(Descomprime_Fuentes({c.string()}, nullptr, error));
    EXPECT_NE(error.Std().find("x_rs.dbf.gz"), std::string::npos) << error.c_str();
    EXPECT_FALSE(fs::exists(c / "x_rs.dbf"));
    EXPECT_FALSE(fs::exists(c / "x_rs.dbf.tmp"));
    fs::remove(c / "x_rs.dbf.gz");
    // With the bad file gone the same call succeeds. x_mn.dbf keeps its old content although its
    // gzip holds another text: a table that exists isn't unpacked again.
    ASSERT_TRUE(Descomprime_Fuentes({c.string()}, nullptr, error)) << error.c_str();
    EXPECT_EQ(Lee(c / "x_jc.dbf"), "nuevo");
    EXPECT_EQ(Lee(c / "x_mn.dbf"), "ya estaba");
    EXPECT_TRUE(fs::exists(c / "x_jc.dbf.gz"));
}

TEST(PreparacionMultinet, SimplifiedCopiesReduceLinesAndKeepTheirTable)
{
    const fs::path z = Carpeta("simplificados");
    // A road of 201 points wandering 1 m off a straight line, and a short one.
    std::vector<gdal::Elemento_Vector> v(2);
    // 0.000009 degrees of latitude is about 1 m, on every second point; the last point lies at
    // longitude 2.02.
    for (int i = 0; i <= 200; i++) v[0].puntos.push_back({2.0 + 0.0001 * i, 41.0 + (i % 2) * 0.000009, 0});
    v[1].puntos = {{2.1, 41.1, 0}, {2.1003, 41.1002, 0}};
    std::string e;
    ASSERT_TRUE(gdal::Escribe_Vectorial((z / "es1_nw.shp").string().c_str(), v, e)) << e;
    Tabla(z / "es1_nw.dbf", {{"ID", 'N', 10, 0, 0}}, {{"7"}, {"8"}});
    // A copy cut short is made again.
    Escribe(z / "es1_r-nw.parcial.shp", "cortado");
    DString error;
    ASSERT_TRUE(Simplifica_Temas({z.string()}, nullptr, error)) << error.c_str();
    // The table is copied byte for byte. Rows belong to lines by position alone, so the copy must
    // keep each line, even the short one, in its place.
    EXPECT_EQ(Lee(z / "es1_r-nw.dbf"), Lee(z / "es1_nw.dbf"));
    EXPECT_FALSE(fs::exists(z / "es1_r-nw.parcial.shp"));
    std::vector<std::vector<gdal::Punto_Vector>> leidas;
    ASSERT_TRUE(gdal::Lee_Vectorial((z / "es1_r-nw.shp").string().c_str(),
                                    [&](const gdal::Elemento_Vector& el) {
                                        leidas.push_back(el.puntos);
                                        return true;
                                    },
                                    e))
        << e;
    ASSERT_EQ(leidas.size(), 2u);
    // The wandering is gone, so a few points are enough, but the end stays at 2.02: a moved end
    // would no longer meet the roads joined to it.
    EXPECT_LT(leidas[0].size(), 10u);
    EXPECT_GE(leidas[0].size(), 2u);
    EXPECT_NEAR(leidas[0].back().x, 2.02, 1e-6);
    EXPECT_EQ(leidas[1].size(), 2u);
    // A second run leaves the copy there.
    Escribe(z / "es1_r-nw.shp", "hecho");
    // The text "hecho" isn't a shapefile, so finding it again shows that the existing copy was
    // neither read as input nor rewritten.
    ASSERT_TRUE(Simplifica_Temas({z.string()}, nullptr, error));
    EXPECT_EQ(Lee(z / "es1_r-nw.shp"), "hecho");
}

TEST(PreparacionMultinet, ThemesMergeOnceFromTheirFolders)
{
    const fs::path raiz = Carpeta("temas"), trabajo = raiz / "trabajo";
    const fs::path z1 = raiz / "z1", z2 = raiz / "z2", areas = raiz / "z1ax";
    for (const fs::path& p : {trabajo, z1, z2, areas}) fs::create_directories(p);
    const std::vector<TCampoDBF> campos = {{"ID", 'N', 10, 0, 0}};
    Lineas(z1 / "es1_jc.shp", 2.0, 2);
    Tabla(z1 / "es1_jc.dbf", campos, {{"1"}, {"2"}});
    Lineas(z2 / "es2_jc.shp", 3.0, 1);
    Tabla(z2 / "es2_jc.dbf", campos, {{"3"}});
    // Names are compared in any case.
    for (const char* e : {"shp", "shx", "dbf"}) {
        std::string mayusculas = std::string("ES2_JC.") + e;
        for (char& ch : mayusculas) ch = char(std::toupper(ch));
        fs::rename(z2 / (std::string("es2_jc.") + e), z2 / mayusculas);
    }
    // The area theme has a table and no shapefile beside it, which is why it goes through the
    // second call below, with the flag set to true.
    Tabla(areas / "es1_a0.dbf", campos, {{"9"}});
    // A leftover of an interrupted run is not a result.
    Escribe(trabajo / "jc.dbf.tmp", "cortado");
    const std::vector<std::string> carpetas = {z1.string(), z2.string(), areas.string()};
    DString error;
    // The result drops the zone prefix: es1_jc and ES2_JC become jc. Its 3 rows, 2 + 1, show that
    // the leftover ".tmp" didn't pass for a finished table.
    ASSERT_TRUE(Fusiona_Tablas(carpetas, trabajo.string(), Temas_Multinet(), false, nullptr, error)) << error.c_str();
    ASSERT_TRUE(Fusiona_Tablas(carpetas, trabajo.string(), Temas_Areas_Multinet(), true, nullptr, error))
        << error.c_str();
    TParserDBF t;
    ASSERT_TRUE(t.Abre(DString((trabajo / "jc.dbf").string()), error));
    EXPECT_EQ(t.Num_Registros(), 3);
    // The same parser is used for the next table, so this one is closed first.
    t.Cierra();
    ASSERT_TRUE(t.Abre(DString((trabajo / "a0.dbf").string()), error));
    EXPECT_EQ(t.Num_Registros(), 1);
    t.Cierra();
    EXPECT_TRUE(fs::exists(trabajo / "jc.shx"));
    EXPECT_FALSE(fs::exists(trabajo / "a0.shp"));
    // A second run leaves what is there.
    Escribe(trabajo / "jc.shp", "hecho");
    ASSERT_TRUE(Fusiona_Tablas(carpetas, trabajo.string(), Temas_Multinet(), false, nullptr, error));
    EXPECT_EQ(Lee(trabajo / "jc.shp"), "hecho");
}

// A layer definition line: id and name, black on white, visible.
std::string Capa_Vlay(int i, int id, const char* nombre)
{
    // i is the place in the list and id the layer's own number, which needn't agree: Tabla_Red
    // writes 26 in place 1.
    return "  Layer" + std::to_string(i) + "=" + std::to_string(id) + "," + nombre +
           ",0,16777215,1,0.0000,1.0000,0,1,0.0000,0.0000,,0,0,0\r\n";
}

// The network table of three roads of classes 2, 26 and 7 named A, B and C, its layer
// description, and "layers.vlay" above the work folder defining 2 and 26.
fs::path Tabla_Red(const std::string& nombre)
{
    // Returns the path of the IMP, so its checks are EXPECT: a fatal ASSERT can't be used in a
    // function that returns a value. All the parts are written before the IMP, which is made from
    // the shapefile's path.
    const fs::path raiz = Carpeta(nombre), trabajo = raiz / "trabajo";
    fs::create_directories(trabajo);
    Escribe(raiz / "layers.vlay",
            "<Layers>\r\n" + Capa_Vlay(0, 2, "Carretera") + Capa_Vlay(1, 26, "Ferry") + "</Layers>\r\n");
    Lineas(trabajo / "r-nw.shp", 2.0, 3);
    Tabla(trabajo / "r-nw.dbf", {{"FRC", 'N', 4, 0, 0}, {"NAME", 'C', 10, 0, 0}},
          {{"2", "A"}, {"26", "B"}, {"7", "C"}});
    DString error;
    // The description ties columns to properties of the polyline: FRC gives the layer and NAME the
    // name. Without it the values of the table would have no meaning for the map.
    EXPECT_TRUE(Escribe_PRT((trabajo / "r-nw.prt").string(),
                            "version=1  \r\n*.layerid = FRC  \r\n*.name    = NAME \r\n", error));
    EXPECT_TRUE(
        Escribe_IMP_Vectorial((trabajo / "r-nw.imp").string(), (trabajo / "r-nw.shp").string(), error))
        << error.c_str();
    return trabajo / "r-nw.imp";
}

class TablasIMP : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The projection list is global and outlives each test, so it is filled only once.
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        Instala_Mapas_Vectoriales();
    }
};

// A table's IMP opens as a chart of the table: the records give layers and names, the
// IMP's layers replace the file's own, and an id the IMP lacks gets a layer of its own.
TEST_F(TablasIMP, TableOpensAsAChartWithTheImpLayers)
{
    const fs::path imp = Tabla_Red("como_chart");
    TMapa chart(nullptr);
    DString error;
    ASSERT_TRUE(chart.Abre(TStringNomFitx(imp.c_str()), error, nullptr)) << error.c_str();
    bool falta = false;
    // Opening comes first and loading second; the polylines are looked at only after both.
    ASSERT_TRUE(chart.Carga(1, error, falta, 0, nullptr)) << error.c_str();
    auto* mapa = dynamic_cast<TMapaVectorial*>(chart.Retorna_Mapa_Vectorial());
    ASSERT_NE(mapa, nullptr);
    const TCjtoPolilineasCoords& cjto = mapa->polilineas;
    ASSERT_EQ(cjto.Num_Polilineas(), 3);
    // Two layers come from the IMP, and the third is made for id 7, which it doesn't define.
    EXPECT_EQ(cjto.capas.Num(), 3);
    const struct {
        int id;
        const char* nombre;
        const char* capa;
    } esperadas[] = {{2, "A", "Carretera"}, {26, "B", "Ferry"}, {7, "C", "Layer-7"}};
    for (int i = 0; i < 3; i++) {
        const TPolilineaCoords& p = cjto.polilineas[i];
        EXPECT_EQ(p.id_capa, esperadas[i].id);
        EXPECT_STREQ(p.nombre.c_str(), esperadas[i].nombre);
        EXPECT_EQ(p.capa ? p.capa->nombre.Std() : "none", esperadas[i].capa);
    }
    TRectCoord rect;
    EXPECT_TRUE(chart.Calcula_Extension(rect) && rect.Es_Valido());
}

// The polyline hook meets each record in file order before its polyline joins the
// set, its values applied and its layer linked.
TEST_F(TablasIMP, HookMeetsEachRecordAsItIsRead)
{
    const fs::path imp = Tabla_Red("gancho");
    TMapaVectorial mapa(nullptr);
    std::vector<std::string> vistas;
    int registro = 0;
    // The hook has to be set before the table is opened. It counts the records itself, which works
    // because they come in file order, and applies each row with Lee_Registro.
    mapa.polilineas.gancho_lectura = [&](TCjtoPolilineasCoords& cjto, TPolilineaCoords& p) {
        mapa.Lee_Registro(p, registro++);
        vistas.push_back(std::to_string(cjto.Num_Polilineas()) + " " + std::to_string(p.id_capa) + " " +
                         p.nombre.Std() + " " + (p.capa ? p.capa->nombre.Std() : "-"));
    };
    DString error;
    ASSERT_TRUE(Abre_Tabla_IMP(imp.string(), mapa, nullptr, error)) << error.c_str();
    // The first number is the size of the set at that moment, 0, 1 and 2, so each polyline is seen
    // before it is added. The road of layer 7 has no layer yet: at this point only the ids defined
    // by the IMP can be linked.
    EXPECT_EQ(vistas, (std::vector<std::string>{"0 2 A Carretera", "1 26 B Ferry", "2 7 C -"}));
    EXPECT_EQ(mapa.polilineas.Num_Polilineas(), 3);
}

// A sheet's IMP ("Type=6") reads its map in the IMP's zone and datum with the layer
// file beside it; the IMP's own name with "vlay" comes before "default.vlay".
TEST_F(TablasIMP, SheetTakesTheImpProjectionAndTheLayerFileBeside)
{
    const fs::path c = Carpeta("hoja");
    std::vector<gdal::Elemento_Vector> v(1);
    // These are metres in UTM zone 30, not degrees. Read without the projection of the IMP they
    // would lie far outside any longitude or latitude.
    v[0].puntos = {{440000, 4470000, 0}, {440100, 4470100, 0}};
    std::string e;
    ASSERT_TRUE(gdal::Escribe_Vectorial((c / "H0001A1.shp").string().c_str(), v, e)) << e;
    const std::string texto =
        "ZarvoGPS MAP File\r\n<Header>\r\nVersion=2\r\nVerZarvoGPS=6.4.f\r\n"
        "Projection=0,UTM,30,N,\r\nCoordinates=1\r\nDatum=WGS84\r\n</Header>\r\n<Map>\r\n"
        "VectorMap=H0001A1.shp\r\nBitmapWidth=-1\r\nBitmapHeight=-1\r\nType=6\r\n</Map>\r\n"
        "<Calibration>\r\nP0=-1.00000000,-1.00000000,A,200.00000000,0.00000000\r\n"
        "P1=-1.00000000,-1.00000000,A,200.00000000,0.00000000\r\n</Calibration>\r\n";
    Escribe(c / "H0001A1.imp", texto);
    Escribe(c / "default.vlay", "<Layers>\r\n" + Capa_Vlay(0, 100, "Carretera") + "</Layers>\r\n");
    // The order of the passes matters, since the files stay in the folder: the first finds only
    // "default.vlay", and the second adds the sheet's own file, which then has to win over it.
    for (const char* propia : {"", "Hoja propia"}) {
        SCOPED_TRACE(propia);
        if (*propia) Escribe(c / "H0001A1.vlay", "<Layers>\r\n" + Capa_Vlay(0, 7, propia) + "</Layers>\r\n");
        TMapa chart(nullptr);
        DString error;
        ASSERT_TRUE(chart.Abre(TStringNomFitx((c / "H0001A1.imp").c_str()), error, nullptr)) << error.c_str();
        // Unlike the table above, the sheet has its polylines right after Abre, without a call to
        // Carga.
        auto* mapa = dynamic_cast<TMapaVectorial*>(chart.Retorna_Mapa_Vectorial());
        ASSERT_NE(mapa, nullptr);
        ASSERT_EQ(mapa->polilineas.Num_Polilineas(), 1);
        ASSERT_GE(mapa->polilineas.capas.Num(), 1);
        EXPECT_STREQ(mapa->polilineas.capas.Capa(0).nombre.c_str(), *propia ? propia : "Carretera");
        // Where pyproj puts the first point (EPSG:32630 to degrees).
        const TPuntoCoord& p = mapa->polilineas.polilineas[0].puntos[0];
        // An easting of 440000 is 60 km west of the zone's central meridian at -3 degrees, which
        // gives about -3.707. The tolerance is about one metre.
        EXPECT_NEAR(p.longitud, -3.7068222, 1e-5);
        EXPECT_NEAR(p.latitud, 40.3784265, 1e-5);
    }
}

} // namespace

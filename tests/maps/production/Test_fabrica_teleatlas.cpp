// The rules of the TeleAtlas factory: bands of level 0, the network table's road
// classes and route names written once, settlement layers, polygons exploded into
// bounded lines, map numbering, the layer statistics text and the identifiers a
// transfer gives and skips.

#include "common/Datums_prueba.h"
#include "common/Entorno_prueba.h"

#include "maps/production/Listas_mpvf.h"
#include "maps/production/Reglas_teleatlas.h"
#include "maps/production/Teleatlas_import.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Parser_dbf.h"
#include "maps/vector/Polilineas.h"

#include <gtest/gtest.h>

#include <filesystem>

// Each test hands one rule a small input whose result can be worked out by hand. Most of the rules
// are plain functions over numbers, names or a set of polylines, and need nothing from disk. The
// network table is different: it is written as a real dBase file, rewritten in place by
// Clasifica_Red and read back, and a mark file beside it carries the fact that this was done from
// one call to the next. Map numbering also starts from an emptied folder.
ZARVO_ENTORNO_PRUEBA("maps_production");

namespace {

namespace fs = std::filesystem;

fs::path Carpeta(const std::string& nombre)
{
    const fs::path c = fs::path(std::getenv("ZARVOGPS_HOME")) / "fabrica" / nombre;
    fs::remove_all(c);
    fs::create_directories(c);
    return c;
}

TCampoDBF Campo(const char* nombre, char tipo, int longitud)
{
    TCampoDBF c;
    c.nombre = nombre;
    c.tipo = tipo;
    // The length is narrowed to one byte, so a field longer than 255 would wrap. The members not
    // set here keep their defaults.
    c.longitud = uint8_t(longitud);
    return c;
}

TPolilineaCoords* Linea(TCjtoPolilineasCoords& cjto, int n)
{
    auto* p = new TPolilineaCoords(&cjto);
    // The latitude rises over seven points and falls back, so the line keeps bending along its
    // whole length.
    for (int i = 0; i < n; i++) p->puntos.Nuevo() = TPuntoCoord(float(2.0 + 0.0001 * i), float(41.0 + 0.00005 * (i % 7)));
    cjto.Anyade_Polilinea(p);
    return p;
}

std::vector<int> Tamanos(const TCjtoPolilineasCoords& cjto)
{
    std::vector<int> t;
    // Lists the sizes in slot order and skips removed polylines, so the expected lists also fix
    // where each piece is stored.
    for (int i = 0; i < cjto.Num_Polilineas(); i++)
        if (cjto.Existe(i)) t.push_back(cjto.Polilinea(i).puntos.Num());
    return t;
}

TEST(FabricaTeleAtlas, BandsOfLevelZero)
{
    using B = std::vector<std::pair<int, int>>;
    // The results fit a band height of rows over strokes, rounded up: 100 over 6 gives 17 rows, so
    // the sixth band holds the 15 rows left, 85 to 99. Rounding up can give fewer bands than
    // asked: 10 over 6 gives 2 rows and 5 bands. More strokes than rows gives one row each, and 0
    // strokes still gives one band.
    const struct {
        int filas, pinceladas;
        size_t bandas;
        std::pair<int, int> primera, ultima;
    } casos[] = {{100, 6, 6, {0, 16}, {85, 99}}, {10, 6, 5, {0, 1}, {8, 9}}, {100, 8, 8, {0, 12}, {91, 99}},
                 {100, 1, 1, {0, 99}, {0, 99}},   {3, 10, 3, {0, 0}, {2, 2}}, {1, 0, 1, {0, 0}, {0, 0}}};
    for (const auto& c : casos) {
        const B b = Bandas_Nivel0(c.filas, c.pinceladas);
        ASSERT_EQ(b.size(), c.bandas) << c.filas << "/" << c.pinceladas;
        EXPECT_EQ(b.front(), c.primera);
        EXPECT_EQ(b.back(), c.ultima);
        // Each band starts right after the one before, so no row is drawn twice or left out.
        for (size_t i = 1; i < b.size(); i++) EXPECT_EQ(b[i].first, b[i - 1].second + 1);
    }
}

TEST(FabricaTeleAtlas, NetworkTableClassifiedOnce)
{
    const fs::path c = Carpeta("clases");
    const fs::path dbf = c / "r-nw.dbf";
    {
        // The block ends the life of this parser before Clasifica_Red opens the same file. The
        // fields have to be in place before Crea, which writes the table from them.
        TParserDBF t;
        for (const TCampoDBF& f : {Campo("FRC", 'N', 4), Campo("FOW", 'N', 4), Campo("RDCOND", 'N', 4),
                                   Campo("FEATTYP", 'N', 6), Campo("ROUTENUM", 'C', 10), Campo("NAME", 'C', 30)})
            t.campos.Nuevo() = f;
        DString e;
        ASSERT_TRUE(t.Crea(DString(dbf.string()), e)) << e.c_str();
        // The new class replaces FRC in column 0, and the name in column 5 may gain the route. The
        // row with 4130 becomes 26, and the one with FRC -1 becomes 23. Class 9 stays, and its
        // name already holds "C-12", so nothing is added.
        const std::vector<std::vector<const char*>> filas = {
            {"2", "3", "1", "4130", "", "Ferry"},       {"3", "14", "2", "4110", "", ""},
            {"9", "3", "1", "4110", "C-12", "C-12 Nord"}, {"-1", "3", "1", "4110", "A-2", "Diagonal"},
            {"4", "7", "1", "4110", "", "Parking"},     {"5", "15", "1", "4110", "", ""}};
        for (size_t r = 0; r < filas.size(); r++)
            for (size_t k = 0; k < filas[r].size(); k++) ASSERT_TRUE(t.Escribe_Valor(int(r), int(k), DString(filas[r][k])));
    }
    DString error;
    ASSERT_TRUE(Clasifica_Red(dbf.string(), nullptr, error)) << error.c_str();
    EXPECT_TRUE(fs::exists(c / "r-nw.dbfok"));
    TParserDBF t;
    ASSERT_TRUE(t.Abre(DString(dbf.string()), error));
    const std::vector<std::pair<int, const char*>> esperado = {{26, "Ferry"},  {25, ""},        {9, "C-12 Nord"},
                                                               {23, "A-2  Diagonal"}, {21, "Parking"}, {8, ""}};
    for (size_t r = 0; r < esperado.size(); r++) {
        DString frc, nombre;
        ASSERT_TRUE(t.Lee_Valor(int(r), 0, frc) && t.Lee_Valor(int(r), 5, nombre));
        EXPECT_EQ(frc.A_Entero(), esperado[r].first) << r;
        EXPECT_STREQ(nombre.c_str(), esperado[r].second) << r;
    }
    // The mark stops a second pass, which would find the table already rewritten.
    ASSERT_TRUE(t.Escribe_Valor(0, 0, DString("2")));
    // The table has to be closed before the second call and opened again after it. Classifying
    // again would turn the 2 just written back into 26, as it did the first time, so reading 2
    // shows that the table was left alone.
    t.Cierra();
    ASSERT_TRUE(Clasifica_Red(dbf.string(), nullptr, error));
    ASSERT_TRUE(t.Abre(DString(dbf.string()), error));
    DString frc;
    ASSERT_TRUE(t.Lee_Valor(0, 0, frc));
    EXPECT_EQ(frc.A_Entero(), 2);
}

TEST(FabricaTeleAtlas, RouteNumbersAndSettlementLayers)
{
    // Route and name are joined by two spaces, but a name that already starts with the route is
    // returned as it is, and two empty texts give an empty one.
    EXPECT_STREQ(Nombre_Con_Ruta(DString("N-II"), DString("Gran Via")).c_str(), "N-II  Gran Via");
    EXPECT_STREQ(Nombre_Con_Ruta(DString("N-II"), DString("N-II Gran Via")).c_str(), "N-II Gran Via");
    EXPECT_STREQ(Nombre_Con_Ruta(DString(), DString()).c_str(), "");
    const std::pair<int, int> casos[] = {{1, 11510}, {2, 11510}, {4, 11520}, {5, 11540}, {7, 11540}, {10, 11550},
                                         {11, 11560}, {12, 11570}, {13, 13},   {0, 0}};
    for (auto [clase, capa] : casos) {
        int id = clase;
        // Capa_Poblacion changes its argument in place and answers whether it did; 13 and 0 pass
        // through unchanged and answer false.
        EXPECT_EQ(Capa_Poblacion(id), clase != capa) << clase;
        EXPECT_EQ(id, capa);
    }
    // 23 is the layer that Clasifica_Red gave to the road with FRC -1, so such roads are excluded,
    // while the ferry layer 26 is not.
    EXPECT_TRUE(Es_Capa_Excluida(23) && Es_Capa_Excluida(9920) && Es_Capa_Excluida(7180) && !Es_Capa_Excluida(26));
}

TEST(FabricaTeleAtlas, PolygonsExplodeIntoBoundedLines)
{
    TCjtoPolilineasCoords cjto;
    TPolilineaCoords* p = Linea(cjto, 14);
    p->tipo = Polilinea_Poligono;
    p->partes = std::make_unique<TPolyCounts>();
    // The three parts add up to the 14 points of the line; the sizes have to cover the points
    // exactly.
    p->partes->tamanos = {5, 3, 6};
    p->partes->explicita = 1;
    Linea(cjto, 7000);
    // The first piece stays in its polyline's slot and the others go to the end, hence 5 and 1751
    // in front. The four pieces of the long line add up to 7003 points: 7000 plus one repeated at
    // each of the three cuts.
    Explota_Poligonos(cjto, nullptr);
    // The polygon: 5 (the shared sixth dropped), 3 + the shared one, 6; the long line
    // in 3501 and 3500, then each halved; pieces share their end points.
    EXPECT_EQ(Tamanos(cjto), (std::vector<int>{5, 1751, 4, 6, 1751, 1751, 1750}));
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        EXPECT_EQ(cjto.Polilinea(i).tipo, Polilinea_Linea);
        EXPECT_EQ(cjto.Polilinea(i).Num_Partes(), 0);
    }
}

TEST(FabricaTeleAtlas, MapNumbersCountFromOne)
{
    const fs::path c = Carpeta("numeros");
    // Asking is enough to use up a number: the second call gets 2 although no map was written in
    // between.
    EXPECT_EQ(Siguiente_Numero_Mapa(c.string()), 1);
    EXPECT_EQ(Siguiente_Numero_Mapa(c.string()), 2);
}

TEST(FabricaTeleAtlas, LayerStatisticsText)
{
    TStatsCapaLevels s;
    TCapaPolilineas capa(nullptr, false);
    capa.nombre = "Calles";
    // The two entries of layer 7 are added up, 10 + 15 = 25 points over 2 levels, although layer 9
    // comes between them. A null layer gives empty parentheses.
    s.Suma(7, &capa, 10);
    s.Suma(9, nullptr, 3);
    s.Suma(7, &capa, 15);
    DString t;
    s.Texto(t);
    EXPECT_STREQ(t.c_str(), "   capa=7   nv=2  np=25    (Calles)\r\n   capa=9   nv=1  np=3    ()\r\n");
    TListaCapas l;
    for (int id : {5, 3, 5}) l.Anyade(id);
    // A repeated id is ignored and the order of first arrival is kept; the list isn't sorted.
    EXPECT_EQ(l.ids, (std::vector<int32_t>{5, 3}));
}

} // namespace

// The MultiNet builder on a small delivery written here: junctions into nodes,
// element attributes into road classes, the id tables and their files, truck
// restrictions and lanes, manoeuvres and lane connectivity as turn codes, and the
// address index filled from areas and a street table.

#include "common/Datums_prueba.h"
#include "common/Entorno_prueba.h"
#include "routing/Calles_prueba.h"

#include "base/Fichero_ulx.h"
#include "coords/Datums.h"
#include "data/Ruta_on_road.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "maps/vector/Parser_dbf.h"
#include "platform/gdal/Gdal_vector.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator_teleatlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

ZARVO_ENTORNO_PRUEBA("routing");

namespace {

namespace fs = std::filesystem;
using TFila = std::vector<std::string>;

void Tabla(const fs::path& fichero, const TFila& columnas, const std::vector<TFila>& filas)
{
    TParserDBF t;
    for (const std::string& c : columnas) t.campos.Nuevo() = TCampoDBF{DString(c), 'C', 30, 0, 0};
    DString error;
    ASSERT_TRUE(t.Crea(DString(fichero.string()), error)) << error.c_str();
    for (size_t r = 0; r < filas.size(); r++)
        for (size_t c = 0; c < columnas.size(); c++)
            ASSERT_TRUE(t.Escribe_Valor(int(r), int(c), DString(filas[r][c])));
}

void Formas(const fs::path& fichero, const std::vector<gdal::Elemento_Vector>& elementos)
{
    std::string error;
    ASSERT_TRUE(gdal::Escribe_Vectorial(fichero.string().c_str(), elementos, error)) << error;
}

gdal::Elemento_Vector Forma(gdal::Elemento_Vector::Clase clase, std::initializer_list<std::pair<double, double>> p)
{
    gdal::Elemento_Vector e;
    e.clase = clase;
    for (auto [x, y] : p) e.puntos.push_back({x, y, 0});
    return e;
}

std::string Id(int n)
{
    return std::to_string(100000000000000LL + n);
}

// A cross of four arms at junction 2 (lon 2.003, lat 41), arms about 250 m long;
// junction 6 is not a network junction, junction 7 lies far north-east.
struct TEntrega {
    fs::path carpeta;
    std::map<std::string, TFila> nw_extra;
    std::vector<TFila> mn, mp, ln, lp, rs;

    explicit TEntrega(const std::string& nombre) : carpeta(fs::path(std::getenv("ZARVOGPS_HOME")) / nombre)
    {
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
    }

    static constexpr double x[8] = {0, 2.000, 2.003, 2.006, 2.003, 2.003, 2.006, 2.5};
    static constexpr double y[8] = {0, 41.000, 41.000, 41.000, 41.003, 40.997, 41.003, 41.5};

    // Elements: 1 west arm 1-2, 2 east arm 2-3, 3 north arm 2-4, 4 south arm 2-5,
    // 5 from 3 to the non-network junction 6, 6 from 3 to the far junction 7.
    void Escribe()
    {
        using C = gdal::Elemento_Vector;
        std::vector<C> puntos;
        std::vector<TFila> jc;
        for (int j = 1; j <= 7; j++) {
            puntos.push_back(Forma(C::Punto, {{x[j], y[j]}}));
            jc.push_back({Id(j), j == 6 ? "4199" : "4120", j == 7 ? "4" : "0"});
        }
        Formas(carpeta / "jc.shp", puntos);
        Tabla(carpeta / "jc.dbf", {"ID", "FEATTYP", "JNCTTYP"}, jc);
        const int ends[7][2] = {{0, 0}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}};
        std::vector<C> lineas;
        std::vector<TFila> nw;
        for (int e = 1; e <= 6; e++) {
            const int a = ends[e][0], b = ends[e][1];
            lineas.push_back(Forma(C::Linea, {{x[a], y[a]}, {x[b], y[b]}}));
            TFila f = {Id(1000 + e), Id(a), Id(b), "3", "2", "50", "", "4110", "", "0", "250", "0"};
            if (auto i = nw_extra.find(std::to_string(e)); i != nw_extra.end()) f = i->second;
            nw.push_back(f);
        }
        Formas(carpeta / "r-nw.shp", lineas);
        Tabla(carpeta / "r-nw.dbf",
              {"ID", "F_JNCTID", "T_JNCTID", "FOW", "FRC", "KPH", "TOLLRD", "FEATTYP", "ONEWAY", "PJ", "METERS", "RDCOND"},
              nw);
        Tabla(carpeta / "mn.dbf", {"ID", "FEATTYP", "JNCTID", "BIFTYP"}, mn);
        Tabla(carpeta / "mp.dbf", {"ID", "SEQNR", "TRPELID"}, mp);
        if (!ln.empty()) {
            Tabla(carpeta / "ln.dbf", {"ID", "FEATTYP", "JNCTID", "FROMTO"}, ln);
            Tabla(carpeta / "lp.dbf", {"ID", "SEQNR", "TRPELID"}, lp);
        }
        if (!rs.empty()) Tabla(carpeta / "rs.dbf", {"ID", "FEATTYP", "SEQNR", "VT", "RESTRTYP"}, rs);
    }

    // A manoeuvre at junction j over the elements in path order.
    void Maniobra(int id, int tipo, int j, std::vector<int> elementos, int biftyp = 0)
    {
        mn.push_back({std::to_string(id), std::to_string(tipo), Id(j), std::to_string(biftyp)});
        for (size_t k = 0; k < elementos.size(); k++)
            mp.push_back({std::to_string(id), std::to_string(k + 1), Id(1000 + elementos[k])});
    }
    void Carril(int id, int j, int desde, int hasta)
    {
        ln.push_back({std::to_string(id), "9", Id(j), "1"});
        lp.push_back({std::to_string(id), "1", Id(1000 + desde)});
        lp.push_back({std::to_string(id), "2", Id(1000 + hasta)});
    }

    // Builds, then writes the network's section and reads it back whole.
    bool Crea(DString& error, TIndiceGeoCodesMPVF* indice = nullptr)
    {
        creador.carpeta = creador.carpeta_salida = carpeta.string();
        creador.carpetas_fuente = {carpeta.string()};
        creador.indice = indice;
        TRedesMapa redes;
        redes.primera = std::make_unique<TRedMapa>(true);
        if (!creador.Crea(*redes.primera, nullptr, error)) return false;
        const std::string f = (carpeta / "red.sec").string();
        TFicheroULX w, r;
        if (!w.Abre(f.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO) || !redes.Escribe(w, 1) || !w.Cierra() ||
            !r.Abre(f.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO))
            return false;
        leidas = std::make_unique<TRedesMapa>();
        return leidas->Lee(r, nullptr, false, Lista_Datums().Indice_Actual(), nullptr);
    }
    TRedMapa& Red() { return *leidas->primera; }

    TRedCreator_Teleatlas creador;
    std::unique_ptr<TRedesMapa> leidas;
};

// The node of a junction, found by position.
int32_t Nodo(TRedMapa& red, int j)
{
    for (int32_t n = 0; n < red.numnodes; n++) {
        const TPuntoCoord p = red.Posicion_Nodo(n);
        if (std::abs(p.longitud - TEntrega::x[j]) < 1e-5 && std::abs(p.latitud - TEntrega::y[j]) < 1e-5) return n;
    }
    return -1;
}

// The turn code from element a to element b at the junction (element e is road e - 1).
int Giro(TRedMapa& red, int j, int a, int b)
{
    TVistaNodo v;
    red.Vista_Nodo(Nodo(red, j), v);
    int ka = -1, kb = -1;
    for (int k = 0; k < v.Num_Enlaces(); k++) {
        if (v.Carretera_Enlace(k) == a - 1) ka = k;
        if (v.Carretera_Enlace(k) == b - 1) kb = k;
    }
    return ka < 0 || kb < 0 ? -1 : v.Giro(ka, kb);
}

std::string Lee(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RedTeleatlas, JunctionsBecomeNodesAndTheIdTablesAreWritten)
{
    TEntrega d("nodos");
    d.Escribe();
    DString error;
    ASSERT_TRUE(d.Crea(error)) << error.c_str();
    TRedMapa& red = d.Red();
    // Junction 6 is not of the network kind: six nodes, and element 5 keeps one end.
    EXPECT_EQ(red.numnodes, 6);
    EXPECT_EQ(Nodo(red, 6), -1);
    TVistaNodo v;
    red.Vista_Nodo(Nodo(red, 2), v);
    EXPECT_EQ(v.Num_Enlaces(), 4);
    red.Vista_Nodo(Nodo(red, 3), v);
    EXPECT_EQ(v.Num_Enlaces(), 2);
    // Lengths are the METERS column.
    EXPECT_FLOAT_EQ(v.Longitud_Enlace(0), 250.0f);
    // Keys: 15 digits as they are; the value is the node or the NW record.
    const std::string jc = Lee(d.carpeta / "TablaJC64.txt"), nw = Lee(d.carpeta / "TablaNW64.txt");
    EXPECT_NE(jc.find(Id(2) + "\t" + std::to_string(Nodo(red, 2)) + "\r\n"), std::string::npos) << jc;
    EXPECT_EQ(nw.rfind(Id(1006) + "\t5\r\n"), nw.size() - Id(1006).size() - 4) << nw;
    TTablaTeleAtlasZarvo t;
    t.Anyade(42, 7);
    t.Anyade(-5, 1);
    t.Ordena();
    EXPECT_EQ(t.Busca(42), 7);
    EXPECT_EQ(t.Busca(-5), 1);
    EXPECT_EQ(t.Busca(41), -1);
    ASSERT_TRUE(t.Guarda((d.carpeta / "t.txt").string()));
    EXPECT_EQ(Lee(d.carpeta / "t.txt").substr(Lee(d.carpeta / "t.txt").find('\n') + 1), "000000000042\t7\r\n");
}

TEST(RedTeleatlas, BorderJunctionsAndTheAreaFilter)
{
    for (int version : {17, 20}) {
        TEntrega d("frontera" + std::to_string(version));
        d.Escribe();
        d.creador.version_mapa = version;
        DString error;
        ASSERT_TRUE(d.Crea(error)) << error.c_str();
        TRedMapa& red = d.Red();
        // The far junction 7 is a border junction with one road from format 20.
        EXPECT_EQ(red.externos.size(), version >= 20 ? 1u : 0u) << version;
    }
    TEntrega d("filtro");
    d.Maniobra(1, 2103, 7, {6, 6});
    d.Escribe();
    d.creador.filtro.Set_Grados(1.9, 40.9, 2.1, 41.1);
    DString error;
    ASSERT_TRUE(d.Crea(error)) << error.c_str();
    TRedMapa& red = d.Red();
    // Junction 7 lies outside: no node, element 6 keeps only its end at junction 3,
    // and the manoeuvre there is skipped.
    EXPECT_EQ(red.numnodes, 5);
    EXPECT_EQ(Nodo(red, 7), -1);
}

TEST(RedTeleatlas, ElementAttributesGiveTheRoadClasses)
{
    // FOW, TOLLRD, FEATTYP, KPH, PJ, METERS, FRC → category, speed class, joint kind, main
    // road. KPH 0 (speed unknown) keeps the road open at class 1.
    struct Caso {
        const char *fow, *tollrd, *feattyp, *kph, *pj, *meters, *frc;
        int categoria, velocidad, conector, principal;
    } casos[] = {
        {"1", "B", "4110", "95", "0", "250", "0", 6, 9, 0, 1},  {"1", "", "4110", "0", "0", "250", "0", 2, 1, 0, 1},
        {"1", "", "4130", "50", "0", "250", "6", 4, 5, 0, 1},   {"4", "", "4110", "160", "0", "250", "5", 3, 15, 0, 0},
        {"8", "", "4110", "50", "2", "31", "5", 5, 5, 0, 0},    {"3", "", "4110", "50", "2", "30", "5", 1, 5, 2, 0},
        {"10", "", "4110", "50", "0", "250", "5", 0, 5, 0, 0},  {"3", "", "4110", "50", "0", "250", "1", 1, 5, 0, 1},
    };
    for (const Caso& c : casos) {
        TEntrega d("clases");
        d.nw_extra["1"] = {Id(1001), Id(1), Id(2), c.fow, c.frc, c.kph, c.tollrd, c.feattyp, "", c.pj, c.meters, "0"};
        d.Escribe();
        DString error;
        ASSERT_TRUE(d.Crea(error)) << error.c_str();
        TRedMapa& red = d.Red();
        TVistaNodo v;
        red.Vista_Nodo(Nodo(red, 1), v);
        ASSERT_EQ(v.Num_Enlaces(), 1);
        const std::string caso = std::string("FOW ") + c.fow + " KPH " + c.kph + " FEATTYP " + c.feattyp;
        EXPECT_EQ(v.Categoria_Enlace(0), c.categoria) << caso;
        EXPECT_EQ(v.Velocidad_Enlace(0), c.velocidad) << caso;
        EXPECT_EQ(v.Conector_Enlace(0), c.conector) << caso;
        EXPECT_EQ(v.Principal_Enlace(0), c.principal != 0) << caso;
    }
}

TEST(RedTeleatlas, OneWaysTruckClosuresAndLanes)
{
    TEntrega d("sentidos");
    // Element 1 one-way against its digitising (TF), element 2 with it (FT).
    d.nw_extra["1"] = {Id(1001), Id(1), Id(2), "3", "2", "50", "", "4110", "TF", "0", "250", "0"};
    d.nw_extra["2"] = {Id(1002), Id(2), Id(3), "3", "2", "50", "", "4110", "FT", "0", "250", "0"};
    d.rs = {{Id(1003), "4110", "1", "20", "DF"}, {Id(1004), "4110", "1", "11", "DF"}};
    d.Escribe();
    // Merged tables keep their themes' case.
    fs::rename(d.carpeta / "rs.dbf", d.carpeta / "RS.dbf");
    Tabla(d.carpeta / "ll.dbf", {"ID", "DIVIDERTYP", "VALIDITY"}, {{Id(1001), "10", "0110"}});
    Tabla(d.carpeta / "ld.dbf", {"ID", "DIRECTION", "VALIDITY"}, {{Id(1001), "300", "0011"}, {Id(1001), "4", "01"}});
    DString error;
    ASSERT_TRUE(d.Crea(error)) << error.c_str();
    TRedMapa& red = d.Red();
    TVistaNodo v;
    red.Vista_Nodo(Nodo(red, 2), v);
    for (int k = 0; k < v.Num_Enlaces(); k++) {
        const int e = v.Carretera_Enlace(k) + 1;
        // From junction 2: element 1 runs 2 → 1 (open), element 2 runs 2 → 3 (open).
        EXPECT_GT(v.Velocidad_Enlace(k), 0) << e;
        EXPECT_EQ(v.Camiones_Enlace(k), e != 3) << e;
    }
    red.Vista_Nodo(Nodo(red, 1), v);
    EXPECT_EQ(v.Velocidad_Enlace(0), 0);
    red.Vista_Nodo(Nodo(red, 3), v);
    EXPECT_EQ(v.Velocidad_Enlace(v.Carretera_Enlace(0) == 1 ? 0 : 1), 0);
    EXPECT_EQ(d.creador.camiones, (std::vector<uint8_t>{1, 1, 0, 1, 1, 1}));
    const TInfoCarrilesVia* c = d.creador.carriles.Busca(0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Num_Carriles(), 4);
    EXPECT_EQ(c->Separador(1), 2);
    EXPECT_EQ(c->Separador(2), 2);
    EXPECT_EQ(c->Separador(3), 0);
    EXPECT_EQ(c->Flecha(1), 4);
    EXPECT_EQ(c->Flecha(2), 300 & 0xFF);
    EXPECT_EQ(c->Flecha(3), 300 & 0xFF);
    EXPECT_EQ(c->Flecha(4), 0);
    EXPECT_EQ(d.creador.carriles.Busca(1), nullptr);
}

TEST(RedTeleatlas, ManoeuvresAndLaneConnectivityBecomeTurnCodes)
{
    TEntrega d("maniobras");
    d.Maniobra(1, 2103, 2, {1, 2});       // forbids 1 → 2
    d.Maniobra(2, 2103, 2, {3, 1, 4});    // three elements: nothing
    d.Maniobra(3, 2102, 2, {4, 2});       // from 4 only to 2
    d.Maniobra(4, 2104, 2, {3, 1});       // 3 → 1 gets 2
    d.Maniobra(5, 9401, 2, {3, 1}, 9);    // keeps the 2
    d.Maniobra(6, 2103, 2, {3, 4, 2, 1}); // four elements: ignored
    d.Maniobra(7, 2103, 6, {5, 2});       // junction without node: skipped
    d.Maniobra(8, 9401, 2, {1, 4}, 1);    // bifurcation: 1 → 4 gets 1
    d.Carril(1, 2, 1, 2);                 // on a forbidden turn: stays 0
    d.Carril(2, 2, 1, 3);                 // on a default turn: 1
    d.Escribe();
    DString error;
    ASSERT_TRUE(d.Crea(error)) << error.c_str();
    TRedMapa& red = d.Red();
    EXPECT_EQ(Giro(red, 2, 1, 2), 0);
    EXPECT_EQ(Giro(red, 2, 1, 3), 1);
    EXPECT_EQ(Giro(red, 2, 1, 4), 1);
    EXPECT_EQ(Giro(red, 2, 3, 4), 3);
    EXPECT_EQ(Giro(red, 2, 3, 1), 2);
    EXPECT_EQ(Giro(red, 2, 3, 2), 3);
    EXPECT_EQ(Giro(red, 2, 4, 2), 3);
    EXPECT_EQ(Giro(red, 2, 4, 1), 0);
    EXPECT_EQ(Giro(red, 2, 4, 3), 0);
    EXPECT_EQ(Giro(red, 2, 2, 1), 3);
    EXPECT_EQ(Giro(red, 3, 2, 6), 3);
}

TEST(RedTeleatlas, ASplitJunctionGivesOneInstructionAtItsMergedNode)
{
    // From the north arm to the far junction 7: a left turn at junction 2 onto element
    // 2, then on through junction 3. When element 2 is a short connector (part of a
    // junction), 2 and 3 are one junction whose turn, from the north arm to element 6,
    // is a sharp left, told where the route enters it.
    struct Caso {
        const char *pj, *metros;
        std::vector<std::string> balizas;
    } casos[] = {
        {"0", "250", {"Start:401", ":302", "End:402"}},
        {"2", "20", {"Start:401", ":303", "End:402"}},
    };
    for (const Caso& c : casos) {
        TEntrega d(std::string("conectores") + c.pj);
        d.nw_extra["2"] = {Id(1002), Id(2), Id(3), "3", "2", "50", "", "4110", "", c.pj, c.metros, "0"};
        d.Escribe();
        DString error;
        ASSERT_TRUE(d.Crea(error)) << error.c_str();
        TRutaHallada r(d.Red(), TPuntoCoord(float(TEntrega::x[4]), float(TEntrega::y[4])),
                       TPuntoCoord(float(TEntrega::x[7]), float(TEntrega::y[7])));
        EXPECT_EQ(r.Balizas(), c.balizas) << "PJ " << c.pj;
        EXPECT_EQ(r.ruta.ruta_carretera->Num(), r.ruta.Num_Balizas());
        EXPECT_NEAR(r.ruta.Retorna_Baliza(1).coord.longitud, TEntrega::x[2], 1e-5);
    }
}

TEST(RedTeleatlas, BrokenDeliveriesFailWithTheirText)
{
    const struct {
        const char* nombre;
        void (*rompe)(TEntrega&);
        const char* texto;
    } casos[] = {
        {"sin_mn", [](TEntrega& d) { fs::remove(d.carpeta / "mn.dbf"); }, "The MultiNet tables jc, mn and mp are not in the folder"},
        {"sin_nw", [](TEntrega& d) { fs::remove(d.carpeta / "r-nw.dbf"); }, "Error!"},
        {"sin_nodos", [](TEntrega& d) { Tabla(d.carpeta / "jc.dbf", {"ID", "FEATTYP", "JNCTTYP"}, {{Id(1), "4199", "0"}}); },
         "Error: No hay extremos en JC"},
        {"sin_meters",
         [](TEntrega& d) {
             Tabla(d.carpeta / "r-nw.dbf", {"ID", "F_JNCTID", "T_JNCTID", "FOW", "FRC", "KPH", "TOLLRD", "FEATTYP", "PJ"},
                   {{Id(1001), Id(1), Id(2), "3", "2", "50", "", "4110", "0"}});
         },
         "Error RedTeleatlas 3"},
        {"sin_carpeta", [](TEntrega& d) { d.creador.carpeta_salida.clear(); }, "No folder given for the MultiNet tables"},
    };
    for (const auto& c : casos) {
        TEntrega d(c.nombre);
        d.Escribe();
        d.creador.carpeta = d.creador.carpeta_salida = d.carpeta.string();
        c.rompe(d);
        TRedMapa red(true);
        DString error;
        EXPECT_FALSE(d.creador.Crea(red, nullptr, error)) << c.nombre;
        EXPECT_EQ(error.Std(), c.texto) << c.nombre;
        EXPECT_FALSE(fs::exists("/TablaJC64.txt")) << c.nombre;
    }
}

TEST(RedTeleatlas, StreetSectionsAreTiedToNodes)
{
    TEntrega d("calles");
    // Element 1 starts at junction 9, missing from the junction table.
    d.nw_extra["1"] = {Id(1001), Id(9), Id(1), "3", "2", "50", "", "4110", "", "0", "250", "0"};
    d.Escribe();
    using C = gdal::Elemento_Vector;
    const auto caja = Forma(C::Poligono, {{1.99, 40.99}, {2.02, 40.99}, {2.02, 41.01}, {1.99, 41.01}, {1.99, 40.99}});
    Formas(d.carpeta / "a0.shp", {caja});
    Tabla(d.carpeta / "a0.dbf", {"ID", "NAME", "ORDER00"}, {{"1", "Espanya", "ESP"}});
    Formas(d.carpeta / "a1.shp", {caja});
    Tabla(d.carpeta / "a1.dbf", {"ID", "NAME", "ORDER00", "ORDER01"}, {{"2", "Catalunya", "ESP", "CAT"}});
    TFila cols = {"ID", "NAME"}, fila = {"3", "Barcelona"};
    for (int k = 0; k <= 8; k++) {
        char n[24];
        std::snprintf(n, sizeof n, "ORDER%02d", k);
        cols.push_back(n);
        fila.push_back(k == 0 ? "ESP" : k == 1 ? "CAT" : k == 8 ? "BCN" : "");
    }
    Formas(d.carpeta / "a8.shp", {caja});
    Tabla(d.carpeta / "a8.dbf", cols, {fila});
    const TFila calle_cols = {"ID", "NAME", "NAMEPREFIX", "NAMESUFFIX", "L_F_ADD", "L_T_ADD", "L_ORDER00", "L_ORDER01", "L_ORDER08"};
    Tabla(d.carpeta / "prueba_GC.dbf", calle_cols,
          {{Id(1001), "Major", "Carrer", "", "1", "99", "ESP", "CAT", "BCN"},
           {Id(1002), "Nou", "Carrer", "", "2", "40", "ESP", "CAT", "BCN"},
           {Id(1999), "Fora", "Carrer", "", "2", "40", "ESP", "CAT", "BCN"}});
    TIndiceGeoCodesMPVF indice(nullptr, 0);
    DString error;
    ASSERT_TRUE(d.Crea(error, &indice)) << error.c_str();
    TRedMapa& red = d.Red();
    // The element outside the network adds nothing; a road without a start node
    // ties its section to its end node.
    EXPECT_EQ(indice.num_calles, 2);
    std::map<std::string, int32_t> nodos;
    for (int g = 0; g < indice.num_grupos; g++)
        for (const auto& c : indice.Calles_Grupo(g)) nodos[std::string(c.nombre)] = c.Tramo(0).nodo;
    EXPECT_EQ(nodos, (std::map<std::string, int32_t>{{"Major", Nodo(red, 1)}, {"Nou", Nodo(red, 2)}}));
}

} // namespace

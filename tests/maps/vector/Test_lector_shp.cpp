// The own shapefile reader against GDAL's reading of the same files, made by
// ogr2ogr: the files it takes give the same elements (geometry class, points with
// their heights, parts, layer, record numbers); the ones it leaves (damaged, cut
// short, several outer rings, a table naming texts) go to GDAL whole.

#include "maps/vector/Lector_shp.h"
#include "maps/vector/Mapa_vectorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gdal {

bool operator==(const Punto_Vector& a, const Punto_Vector& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace gdal

namespace {

namespace fs = std::filesystem;

struct Leido {
    bool ok = false;
    std::string error;
    std::vector<gdal::Elemento_Vector> elementos;
};

std::string Texto(const gdal::Elemento_Vector& e)
{
    std::string t = "#" + std::to_string(e.registro) + " clase " + std::to_string(int(e.clase)) + " capa " + e.capa +
                    " texto " + e.texto + (e.danyado ? " danyado" : "") + " partes";
    for (int32_t n : e.partes) t += " " + std::to_string(n);
    t += " puntos";
    for (const auto& p : e.puntos) t += " " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    return t;
}

void Iguales(const Leido& a, const Leido& b)
{
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.error, b.error);
    ASSERT_EQ(a.elementos.size(), b.elementos.size());
    for (size_t i = 0; i < a.elementos.size(); i++) {
        const auto& x = a.elementos[i];
        const auto& y = b.elementos[i];
        // Exact: the same doubles from the same bytes.
        const bool igual = x.clase == y.clase && x.registro == y.registro && x.puntos == y.puntos &&
                           x.partes == y.partes && x.capa == y.capa && x.texto == y.texto && x.danyado == y.danyado;
        EXPECT_TRUE(igual) << "own  " << Texto(x) << "\ngdal " << Texto(y);
    }
}

// A shapefile written by ogr2ogr from rows of WKT (an empty one: no geometry) with
// a NAME field, or `campo` in its place, as geometry type `tipo`.
std::string Shapefile(const std::string& nombre, const char* tipo, const std::vector<std::string>& wkt,
                      const char* campo = "NAME")
{
    const fs::path dir = fs::temp_directory_path() / "lector_shp";
    fs::create_directories(dir);
    const fs::path csv = dir / (nombre + ".csv"), shp = dir / (nombre + ".shp");
    {
        std::ofstream f(csv);
        f << campo << ",WKT\n";
        for (size_t i = 0; i < wkt.size(); i++) f << "r" << i << ",\"" << wkt[i] << "\"\n";
    }
    for (const char* ext : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) fs::remove(dir / (nombre + ext));
    const std::string orden = "/usr/bin/ogr2ogr -q -f 'ESRI Shapefile' -oo GEOM_POSSIBLE_NAMES=WKT "
                              "-oo KEEP_GEOM_COLUMNS=NO -nlt " + std::string(tipo) + " '" + shp.string() + "' '" +
                              csv.string() + "' 2>/dev/null";
    return std::system(orden.c_str()) == 0 ? shp.string() : std::string();
}

Leido Por_Gdal(const std::string& fichero)
{
    Leido l;
    l.ok = gdal::Lee_Vectorial(fichero.c_str(), [&](const gdal::Elemento_Vector& e) {
        l.elementos.push_back(e);
        return true;
    }, l.error);
    return l;
}

// Through the own reader when it takes the file, else through GDAL; `propio` says which.
Leido Por_Lector(const std::string& fichero, bool& propio)
{
    Leido l;
    const gdal::Lector_Vector lector = [&](const gdal::Elemento_Vector& e) {
        l.elementos.push_back(e);
        return true;
    };
    propio = Lee_Shp(fichero.c_str(), lector);
    l.ok = propio || gdal::Lee_Vectorial(fichero.c_str(), lector, l.error);
    return l;
}

void Modifica(const std::string& fichero, size_t posicion, const std::string& bytes)
{
    std::fstream f(fichero, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(posicion));
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

void Corta(const std::string& fichero, size_t menos)
{
    fs::resize_file(fichero, fs::file_size(fichero) - menos);
}

const std::vector<std::string> Lineas = {"LINESTRING (6 45, 6.1 45.1, 6.2 45)",
                                         "MULTILINESTRING ((7 45, 7.1 45), (7.2 45.2, 7.3 45.3, 7.4 45.2))", "",
                                         "LINESTRING (8 46, 8.5 46.5)"};

struct Caso {
    const char* nombre;
    const char* tipo;
    std::vector<std::string> wkt;
};

} // namespace

TEST(LectorShp, TakesPlainShapefilesAndGivesGdalsElements)
{
    const std::vector<Caso> casos = {
        {"lineas", "MULTILINESTRING", Lineas},
        {"poligonos", "MULTIPOLYGON",
         {"POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))", "",
          "POLYGON ((20 0, 20 10, 30 10, 30 0, 20 0), (21 1, 22 1, 22 2, 21 1), (25 5, 27 5, 27 7, 25 5))",
          // A ring wound the wrong way alone stays the polygon's ring.
          "POLYGON ((40 0, 50 0, 50 10, 40 0))"}},
        {"lineas_z", "MULTILINESTRING25D",
         {"LINESTRING Z (6 45 100, 6.1 45.1 150.5, 6.2 45 -3)", "MULTILINESTRING Z ((7 45 1, 7.1 45 2), (7.2 45 3, 7.3 45 4))"}},
        {"lineas_m", "MULTILINESTRINGM", {"LINESTRING M (6 45 1, 6.1 45.1 2)", "MULTILINESTRING M ((7 45 1, 7.1 45 2), (8 45 3, 8.1 45 4))"}},
        {"lineas_zm", "MULTILINESTRINGZM", {"LINESTRING ZM (6 45 10 1, 6.1 45.1 20 2, 6.3 45 30 3)"}},
        {"poligonos_z", "MULTIPOLYGON25D", {"POLYGON Z ((0 0 5, 0 10 5, 10 10 6, 10 0 6, 0 0 5))"}},
        {"puntos", "POINT", {"POINT (6 45)", "", "POINT (-170.5 -80.25)"}},
        {"puntos_z", "POINT25D", {"POINT Z (6 45 1200)", "POINT Z (7 46 -5)"}},
        {"puntos_m", "POINTM", {"POINT M (6 45 3)"}},
        {"multipuntos", "MULTIPOINT", {"MULTIPOINT ((6 45))", "MULTIPOINT ((6 45), (7 46), (8 47))", ""}},
        {"multipuntos_z", "MULTIPOINT25D", {"MULTIPOINT Z ((6 45 1), (7 46 2))"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string shp = Shapefile(c.nombre, c.tipo, c.wkt);
        if (shp.empty()) GTEST_SKIP() << "ogr2ogr is missing";
        bool propio = false;
        const Leido leido = Por_Lector(shp, propio);
        EXPECT_TRUE(propio);
        Iguales(leido, Por_Gdal(shp));
        EXPECT_EQ(leido.elementos.size(), c.wkt.size());
    }
}

TEST(LectorShp, LeavesOtherShapefilesToGdalWhole)
{
    struct Dejado {
        const char* nombre;
        const char* tipo;
        std::vector<std::string> wkt;
        const char* campo;
        // Damage done to the written file.
        void (*estropea)(const std::string& shp);
    };
    const auto nada = [](const std::string&) {};
    const std::vector<Dejado> casos = {
        // The last record cut short.
        {"cortada", "MULTILINESTRING", Lineas, "NAME", [](const std::string& shp) { Corta(shp, 20); }},
        // The second record claims 1000 parts.
        {"danyada", "MULTILINESTRING", Lineas, "NAME",
         [](const std::string& shp) {
             // Header, the first record (8 + 44 + one part + three points), the second's header and box.
             Modifica(shp, 100 + 8 + 44 + 4 + 3 * 16 + 8 + 36, std::string("\xe8\x03\0\0", 4));
         }},
        // The third part of a line starting far below the second (a start that
        // wrapped round in 32 bits).
        {"partes", "MULTILINESTRING", {"MULTILINESTRING ((0 0, 1 1), (2 2, 3 3), (4 4, 5 5))"}, "NAME",
         [](const std::string& shp) { Modifica(shp, 100 + 8 + 44 + 8, std::string("\0\0\0\x80", 4)); }},
        // An index entry pointing elsewhere.
        {"indice", "MULTILINESTRING", Lineas, "NAME",
         [](const std::string& shp) { Modifica(shp.substr(0, shp.size() - 3) + "shx", 108, std::string("\0\0\0\x40", 4)); }},
        // Two outer rings: GDAL organises them.
        {"multipoligono", "MULTIPOLYGON",
         {"MULTIPOLYGON (((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 4 2, 4 4, 2 2)), ((20 0, 20 10, 30 10, 30 0, 20 0)))"},
         "NAME", nada},
        // ogr2ogr winds the hole of a 3-D polygon as its outer ring.
        {"agujero_z", "MULTIPOLYGON25D",
         {"POLYGON Z ((0 0 5, 0 10 5, 10 10 6, 10 0 6, 0 0 5), (2 2 1, 4 2 1, 4 4 1, 2 2 1))"}, "NAME", nada},
        // A table whose Text column names the elements.
        {"textos", "MULTILINESTRING", Lineas, "Text", nada},
        // No table beside it.
        {"sin_tabla", "MULTILINESTRING", Lineas, "NAME",
         [](const std::string& shp) { fs::remove(shp.substr(0, shp.size() - 3) + "dbf"); }},
    };
    for (const Dejado& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string shp = Shapefile(c.nombre, c.tipo, c.wkt, c.campo);
        if (shp.empty()) GTEST_SKIP() << "ogr2ogr is missing";
        c.estropea(shp);
        bool propio = true;
        const Leido leido = Por_Lector(shp, propio);
        EXPECT_FALSE(propio);
        Iguales(leido, Por_Gdal(shp));
    }
}

TEST(LectorShp, StopsWhenTheReaderSaysSo)
{
    const std::string shp = Shapefile("parada", "MULTILINESTRING", Lineas);
    if (shp.empty()) GTEST_SKIP() << "ogr2ogr is missing";
    int vistos = 0;
    EXPECT_TRUE(Lee_Shp(shp.c_str(), [&](const gdal::Elemento_Vector& e) {
        EXPECT_EQ(e.registro, vistos);
        return ++vistos < 2;
    }));
    EXPECT_EQ(vistos, 2);
}

// A line read into a map keeps its heights as the file has them, -0 included, and
// they grow as if pushed one by one (a stored memory figure counts their capacity);
// a line all at 0 keeps none.
TEST(LectorShp, ReadLinesKeepTheirHeights)
{
    const std::vector<std::vector<double>> alturas = {
        {0, 0, 0}, {0, 0, 0, 0, 7.5}, {-0.0, 0, 3}, {4, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, -2}};
    std::vector<std::string> wkt;
    for (const auto& h : alturas) {
        std::string t = "LINESTRING Z (";
        for (size_t i = 0; i < h.size(); i++)
            t += (i ? ", " : "") + std::to_string(6 + 0.01 * double(i)) + " 45 " +
                 (std::signbit(h[i]) && h[i] == 0 ? "-0" : std::to_string(h[i]));
        wkt.push_back(t + ")");
    }
    const std::string shp = Shapefile("alturas", "LINESTRING25D", wkt);
    if (shp.empty()) GTEST_SKIP() << "ogr2ogr is missing";
    TMapaVectorial m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre_Cabecera(shp.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    ASSERT_EQ(m.polilineas.Num_Polilineas(), int(alturas.size()));
    for (size_t k = 0; k < alturas.size(); k++) {
        const std::vector<float>& leidas = m.polilineas.Polilinea(int(k)).altitudes;
        std::vector<float> esperadas;
        for (double h : alturas[k]) esperadas.push_back(float(h));
        if (std::all_of(alturas[k].begin(), alturas[k].end(), [](double h) { return h == 0; })) {
            EXPECT_TRUE(leidas.empty()) << "line " << k;
            continue;
        }
        ASSERT_EQ(leidas.size(), esperadas.size()) << "line " << k;
        for (size_t i = 0; i < leidas.size(); i++) {
            EXPECT_EQ(leidas[i], esperadas[i]) << "line " << k << " point " << i;
            EXPECT_EQ(std::signbit(leidas[i]), std::signbit(esperadas[i])) << "line " << k << " point " << i;
        }
        EXPECT_EQ(leidas.capacity(), esperadas.capacity()) << "line " << k;
    }
}

/*
 * Checks the session profiles that TPerfil writes with Graba and reads back with Lee: a text of
 * one value per line, with counted lists of file names around a version number and the two corners
 * of a view. Most tests either save a profile and read it into a second object, or write the text
 * by hand and read that. The fixture gives them a scratch folder and helpers to create data files
 * and fetch raw text, and the Nombres overloads turn the lists into plain strings for comparison.
 * Config_Base().Precision_Display is shared by the whole process, so it is put back after each
 * test.
 */
#include "app/view/Perfil.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder name carries the process number, so test processes running at the same time do not
// delete each other's files.
class Perfil : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_perfil_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    void TearDown() override
    {
        // Reset here and not in the test that changes it, because a failed ASSERT leaves the test
        // body early but still runs TearDown.
        Config_Base().Precision_Display = 0;
        fs::remove_all(carpeta_);
    }

    std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }
    // An existing (empty) data file.
    std::string Fichero(const std::string& nombre) const
    {
        // Graba leaves out tracks, routes and local maps that are not on disk, so a name that must
        // survive saving needs a real file first.
        std::ofstream(Ruta(nombre)) << "x";
        return Ruta(nombre);
    }
    // Binary mode keeps the line ends exactly as given, so a test decides whether the reader meets
    // LF or CR LF.
    TStringNomFitx Escribe(const std::string& nombre, const std::string& texto) const
    {
        std::ofstream(Ruta(nombre), std::ios::binary) << texto;
        return TStringNomFitx(Ruta(nombre).c_str());
    }
    static std::string Lee_Texto(const TStringNomFitx& nombre)
    {
        std::ifstream f(nombre.c_str(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path carpeta_;
};

// One overload per list type, since TFitxPerfil keeps its name in a field. The order is kept, so
// comparisons also check the order of the list.
std::vector<std::string> Nombres(const VectorP<TStringNomFitx>& lista)
{
    std::vector<std::string> r;
    for (int i = lista.Primero(); i < lista.Num(); i++) r.push_back(lista[i].c_str());
    return r;
}

std::vector<std::string> Nombres(const VectorP<TFitxPerfil>& lista)
{
    std::vector<std::string> r;
    for (int i = lista.Primero(); i < lista.Num(); i++) r.push_back(lista[i].Fichero.c_str());
    return r;
}

std::vector<std::string> Nombres(const Vector<TStringNomFitx>& lista)
{
    std::vector<std::string> r;
    for (int i = lista.Primero(); i < lista.Num(); i++) r.push_back(lista[i].c_str());
    return r;
}

using Lista = std::vector<std::string>;

// A view over the Alps spanning two UTM zones (31 and 32).
TRectCoord Vista_Alpes()
{
    // The border between the zones is at 6 E: the west corner at 5.5 falls in zone 31 and the east
    // one at 6.5 in zone 32, so each corner needs its own zone in the file.
    TRectCoord r;
    r.Set_Grados(5.5, 45.0, 6.5, 45.5);
    return r;
}

void Esperado_Cerca(const TRectCoord& a, const TRectCoord& b)
{
    double a1, a2, a3, a4, b1, b2, b3, b4;
    a.Limites_Grados(a1, a2, a3, a4);
    b.Limites_Grados(b1, b2, b3, b4);
    // Whole metres of UTM are about 1e-5 degrees.
    for (auto [x, y] : {std::pair{a1, b1}, {a2, b2}, {a3, b3}, {a4, b4}}) EXPECT_NEAR(x, y, 2e-5);
}

// Uses one entry in each list, so that a group written or read out of turn shows up as a name in
// the wrong list.
TEST_F(Perfil, WrittenProfileReadsBackWithItsListsAndView)
{
    TPerfil p;
    const std::string track = Fichero("a.igc"), baliza = Fichero("b.wpt"), relieve = Fichero("c.hdr"),
                      ruta = Fichero("d.rte"), mapa = Fichero("e.map");
    p.Tracks.Inserta(new TStringNomFitx(track.c_str()));
    p.Balizas.Inserta(new TStringNomFitx(baliza.c_str()));
    p.Relieves.Inserta(new TStringNomFitx(relieve.c_str()));
    p.Rutas.Inserta(new TStringNomFitx(ruta.c_str()));
    p.Mapas.Inserta(new TFitxPerfil(mapa.c_str()));
    p.Grupos_Fotos.Anyadir(TStringNomFitx("fotos.fgrp"));
    p.Libro = "libro.mdb";
    p.Vista = Vista_Alpes();
    p.Hay_Vista = true;
    DString error;
    const TStringNomFitx nombre(Ruta("s.CJT").c_str());
    ASSERT_TRUE(p.Graba(nombre, error)) << error.c_str();

    const std::string texto = Lee_Texto(nombre);
    // Searching backwards from position 0 can only match at the start. The order is the first map
    // line, here VOID, then the counted tracks, the counted elevation models and the version, 8.
    EXPECT_EQ(texto.rfind("VOID\r\n1\r\n" + track + "\r\n1\r\n" + relieve + "\r\n8\r\n", 0), 0u) << texto;
    // Every line ends with CR LF, and the empty texts are written as VOID.
    size_t lf = 0;
    for (size_t i = 0; (i = texto.find('\n', i)) != std::string::npos; i++, lf++) EXPECT_EQ(texto[i - 1], '\r');
    // The 24 lines are 1 for the first map, 2 each for tracks and elevation models, 1 for the
    // version, 6 for the corners, 2 each for routes and maps, 2 texts, 2 for waypoints, 1 for
    // Archivo_Final, 2 for photo groups and 1 for Libro. A new field changes this number.
    EXPECT_EQ(lf, 24u);
    EXPECT_NE(texto.find("\r\nVOID\r\nVOID\r\n1\r\n" + baliza + "\r\nVOID\r\n1\r\nfotos.fgrp\r\nlibro.mdb\r\n"),
              std::string::npos)
        << texto;

    TPerfil q;
    ASSERT_TRUE(q.Lee(nombre, error)) << error.c_str();
    EXPECT_EQ(Nombres(q.Tracks), Lista{track});
    EXPECT_EQ(Nombres(q.Balizas), Lista{baliza});
    EXPECT_EQ(Nombres(q.Relieves), Lista{relieve});
    EXPECT_EQ(Nombres(q.Rutas), Lista{ruta});
    EXPECT_EQ(Nombres(q.Mapas), Lista{mapa});
    EXPECT_EQ(Nombres(q.Grupos_Fotos), Lista{"fotos.fgrp"});
    EXPECT_STREQ(q.Libro.c_str(), "libro.mdb");
    EXPECT_TRUE(q.Texto_A.Es_Vacia() && q.Texto_B.Es_Vacia() && q.Archivo_Final.Es_Vacia());
    ASSERT_TRUE(q.Hay_Vista && q.Vista.Es_Valido());
    Esperado_Cerca(q.Vista, p.Vista);
}

// The existence check applies to local names only. A chart on a server is kept by its prefix, and
// a photo group is kept even when its file is missing.
TEST_F(Perfil, SavingDropsMissingFilesButKeepsServerChartsAndPhotoGroups)
{
    TPerfil p;
    const std::string track = Fichero("a.igc");
    p.Tracks.Inserta(new TStringNomFitx(Ruta("gone.igc").c_str()));
    p.Tracks.Inserta(new TStringNomFitx(track.c_str()));
    for (const char* m : {"http://server/map.ecw", "/nowhere/map.map", "ecwp://server/b.ecw", "HTTP://x/up.ecw"})
        p.Mapas.Inserta(new TFitxPerfil(m));
    p.Rutas.Inserta(new TStringNomFitx(Ruta("gone.rte").c_str()));
    p.Grupos_Fotos.Anyadir(TStringNomFitx("/nowhere/fotos.fgrp"));
    p.Vista = Vista_Alpes();
    DString error;
    const TStringNomFitx nombre(Ruta("s.prf").c_str());
    ASSERT_TRUE(p.Graba(nombre, error));
    TPerfil q;
    ASSERT_TRUE(q.Lee(nombre, error));
    EXPECT_EQ(Nombres(q.Tracks), Lista{track});
    EXPECT_EQ(Nombres(q.Mapas), (Lista{"http://server/map.ecw", "ecwp://server/b.ecw"}));
    EXPECT_TRUE(Nombres(q.Rutas).empty());
    EXPECT_EQ(Nombres(q.Grupos_Fotos), Lista{"/nowhere/fotos.fgrp"});
}

// Hand-made profiles of every version: the groups a version lacks stay empty.
TEST_F(Perfil, ReadsEveryVersionOfTheLayout)
{
    // Corners of a view near 45 N 6 E in zone 32.
    const std::string esquinas = "280000\n4990000\n32T\n290000\n5000000\n32T\n";
    // What a file of the given version must yield. A group that the version does not have is
    // expected empty.
    struct Caso {
        int version;
        Lista rutas, mapas, balizas, fotos;
        std::string archivo_final, libro;
    };
    // The map on the first line belongs to every version and comes ahead of the list of maps added
    // in version 3, hence "first.map" before "m.map".
    const std::vector<Caso> casos = {
        {1, {}, {"first.map"}, {}, {}, "", ""},
        {2, {"r.rte"}, {"first.map"}, {}, {}, "", ""},
        {3, {"r.rte"}, {"first.map", "m.map"}, {}, {}, "", ""},
        {4, {"r.rte"}, {"first.map", "m.map"}, {"single.wpt"}, {}, "", ""},
        {5, {"r.rte"}, {"first.map", "m.map"}, {"single.wpt"}, {}, "final.trk", ""},
        {6, {"r.rte"}, {"first.map", "m.map"}, {"single.wpt"}, {"g.fgrp"}, "final.trk", ""},
        {7, {"r.rte"}, {"first.map", "m.map"}, {"w1.wpt", "w2.wpt"}, {"g.fgrp"}, "final.trk", ""},
        {8, {"r.rte"}, {"first.map", "m.map"}, {"w1.wpt", "w2.wpt"}, {"g.fgrp"}, "final.trk", "book.mdb"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        // The part common to all versions: first map, tracks, elevation models, version and
        // corners. The version comes after the first lists, so the reader knows the layout only
        // from there on. Lines end in a bare LF here, which must read as well as CR LF.
        std::string t = "first.map\n1\nt.igc\n1\nd.hdr\n" + std::to_string(c.version) + "\n" + esquinas;
        const int v = c.version;
        if (v > 1) t += "1\nr.rte\n";
        if (v > 2) t += "1\nm.map\n";
        if (v > 3) t += "text a\ntext b\n";
        // Versions 4 to 6 hold one waypoint name without a count; from 7 on it is a counted list
        // in the same place. Reading one form as the other would shift every line after it.
        if (v > 3 && v <= 6) t += "single.wpt\n";
        if (v > 6) t += "2\nw1.wpt\nw2.wpt\n";
        if (v > 4) t += "final.trk\n";
        if (v > 5) t += "1\ng.fgrp\n";
        if (v > 7) t += "book.mdb\n";
        TPerfil p;
        DString error;
        // None of the named files exist: reading keeps the names as they are, and only saving
        // filters them.
        ASSERT_TRUE(p.Lee(Escribe("v.cjt", t), error)) << error.c_str();
        EXPECT_EQ(Nombres(p.Tracks), Lista{"t.igc"});
        EXPECT_EQ(Nombres(p.Relieves), Lista{"d.hdr"});
        EXPECT_EQ(Nombres(p.Rutas), c.rutas);
        EXPECT_EQ(Nombres(p.Mapas), c.mapas);
        EXPECT_EQ(Nombres(p.Balizas), c.balizas);
        EXPECT_EQ(Nombres(p.Grupos_Fotos), c.fotos);
        EXPECT_STREQ(p.Archivo_Final.c_str(), c.archivo_final.c_str());
        EXPECT_STREQ(p.Libro.c_str(), c.libro.c_str());
        EXPECT_TRUE(p.Hay_Vista && p.Vista.Es_Valido());
    }
}

// The text stops where the version would be, and that still counts as a success. VOID on the first
// line adds no map, so Mapas is empty.
TEST_F(Perfil, ProfileEndingAfterTheElevationModelsHasNoView)
{
    TPerfil p;
    DString error;
    ASSERT_TRUE(p.Lee(Escribe("old.cjt", "VOID\r\n2\r\nx.igc\r\ny.igc\r\n0\r\n"), error));
    EXPECT_EQ(Nombres(p.Tracks), (Lista{"x.igc", "y.igc"}));
    EXPECT_TRUE(p.Mapas.Num() == 0 && !p.Hay_Vista && !p.Vista.Es_Valido());
}

// The highest version that reads is 8. A file marked 9 is refused with a message that also names
// the file.
TEST_F(Perfil, NewerVersionIsRefused)
{
    TPerfil p;
    DString error;
    const TStringNomFitx nombre = Escribe("v9.cjt", "VOID\r\n1\r\nt.igc\r\n0\r\n9\r\n");
    EXPECT_FALSE(p.Lee(nombre, error));
    EXPECT_NE(std::string(error.c_str()).find(IdiomaGPS.Texto(49)), std::string::npos) << error.c_str();
    EXPECT_NE(std::string(error.c_str()).find("v9.cjt"), std::string::npos);
}

TEST_F(Perfil, ErrorsByExtensionAndMissingFile)
{
    DString error;
    TPerfil p;
    // Gpx is turned down without a message and without creating a file, so a caller must tell this
    // false from a real failure by the empty error text.
    EXPECT_FALSE(p.Graba(TStringNomFitx(Ruta("s.gpx").c_str()), error));
    EXPECT_TRUE(error.Es_Vacia());
    EXPECT_FALSE(fs::exists(Ruta("s.gpx")));
    // The upper case GPX shows that the extension is matched whatever its case.
    for (const char* ext : {"s.GPX", "s.txt"}) {
        EXPECT_FALSE(p.Lee(Escribe(ext, "VOID\r\n"), error)) << ext;
        EXPECT_TRUE(error.Es_Vacia()) << ext;
    }
    const TStringNomFitx raro(Ruta("s.abc").c_str());
    EXPECT_FALSE(p.Graba(raro, error));
    EXPECT_EQ(std::string(error.c_str()), "Unknown file format: " + Ruta("s.abc"));
    EXPECT_FALSE(p.Lee(Escribe("s.abc", "VOID\r\n"), error));
    EXPECT_EQ(std::string(error.c_str()), "Unknown file format: " + Ruta("s.abc"));
    // Txt is only skipped by the reader.
    EXPECT_FALSE(p.Graba(TStringNomFitx(Ruta("s.txt").c_str()), error));
    EXPECT_FALSE(error.Es_Vacia());

    const TStringNomFitx ausente(Ruta("missing.cjt").c_str());
    EXPECT_FALSE(p.Lee(ausente, error));
    DString esperado;
    // Text 50 is a format that takes the file name, so the expected message is built from the same
    // entry and holds in any language.
    esperado.Formatea(IdiomaGPS.Texto(50), ausente.c_str());
    EXPECT_STREQ(error.c_str(), esperado.c_str());
    // A file that cannot be created: false, nothing to show.
    EXPECT_FALSE(p.Graba(TStringNomFitx(Ruta("no/such/folder/s.cjt").c_str()), error));
    // The error still held the message of the missing file, so this also shows that Graba clears
    // it.
    EXPECT_TRUE(error.Es_Vacia());
}

// Names are whole lines: ";" and leading blanks belong to them, blank lines between
// groups are skipped and VOID is the empty name everywhere.
TEST_F(Perfil, NamesAreWholeLines)
{
    // VOID inside a counted list is an entry with an empty name and uses up one of the count: the
    // routes become one empty name, and the maps an empty name and "m;1.map". On the first line it
    // adds nothing, so there are two maps and not three. The last VOID has no line end and must
    // still be read.
    const std::string t = "VOID\r\n\r\n2\r\n  lead.igc\r\nfly;2.igc\r\n\r\n   \r\n0\r\n8\r\n"
                          "280000\r\n4990000\r\n32T\r\n290000\r\n5000000\r\n32T\r\n"
                          "1\r\nVOID\r\n2\r\nVOID\r\nm;1.map\r\nVOID\r\nB;b\r\n1\r\nVOID\r\nVOID\r\n0\r\nVOID";
    TPerfil p;
    DString error;
    ASSERT_TRUE(p.Lee(Escribe("n.cjt", t), error)) << error.c_str();
    EXPECT_EQ(Nombres(p.Tracks), (Lista{"  lead.igc", "fly;2.igc"}));
    EXPECT_EQ(Nombres(p.Rutas), Lista{""});
    EXPECT_EQ(Nombres(p.Mapas), (Lista{"", "m;1.map"}));
    EXPECT_TRUE(p.Texto_A.Es_Vacia());
    EXPECT_STREQ(p.Texto_B.c_str(), "B;b");
    EXPECT_EQ(Nombres(p.Balizas), Lista{""});
    EXPECT_TRUE(p.Archivo_Final.Es_Vacia() && p.Libro.Es_Vacia() && p.Grupos_Fotos.Num() == 0);
    EXPECT_TRUE(p.Hay_Vista);

    // A count past the end of the file stops at the end.
    TPerfil q;
    // The count is only an upper limit. Two thousand million names are announced and one is there,
    // so the reader must not size anything by the count.
    ASSERT_TRUE(q.Lee(Escribe("c.cjt", "VOID\n2000000000\na.igc\n"), error));
    EXPECT_EQ(Nombres(q.Tracks), Lista{"a.igc"});
}

TEST_F(Perfil, CornersWithTwoDecimalsReadBackWithAnySetting)
{
    TPerfil p;
    p.Vista = Vista_Alpes();
    DString error;
    // With this setting the corners are written with two decimals. It may change how they are
    // written, but not how they are read.
    Config_Base().Precision_Display = 2;
    const TStringNomFitx nombre(Ruta("d.cjt").c_str());
    ASSERT_TRUE(p.Graba(nombre, error));
    const std::string texto = Lee_Texto(nombre);
    // Easting, northing, zone of the south-west corner, in its own zone 31.
    const size_t v = texto.find("\r\n8\r\n") + 5;
    std::istringstream lineas(texto.substr(v));
    std::string este, norte, zona;
    std::getline(lineas, este);
    std::getline(lineas, norte);
    std::getline(lineas, zona);
    // The line still carries its CR, so the distance from the point to the end is 4: the point,
    // two digits and the CR. A value such as 280000.12 has its point at 6 and a size of 10.
    EXPECT_EQ(este.size() - este.find('.'), 4u) << este;
    EXPECT_EQ(norte.size() - norte.find('.'), 4u) << norte;
    EXPECT_EQ(zona, "31T\r");
    TPerfil con, sin;
    ASSERT_TRUE(con.Lee(nombre, error));
    Config_Base().Precision_Display = 0;
    ASSERT_TRUE(sin.Lee(nombre, error));
    double a[4], b[4];
    con.Vista.Limites_Grados(a[0], a[1], a[2], a[3]);
    sin.Vista.Limites_Grados(b[0], b[1], b[2], b[3]);
    // Compared exactly, not within a tolerance: both objects read the same text, so any difference
    // would come from the setting.
    for (int i = 0; i < 4; i++) EXPECT_EQ(a[i], b[i]);
    Esperado_Cerca(con.Vista, p.Vista);
}

TEST_F(Perfil, RejectedCornersLeaveTheProfileWithoutView)
{
    TPerfil p;
    DString error;
    // An easting of 12 m lies far outside a UTM zone, so the corner is refused. The other corner
    // lines must still be consumed, or the route list that follows would be read from the wrong
    // line.
    ASSERT_TRUE(p.Lee(Escribe("r.cjt", "VOID\n1\nt.igc\n0\n2\n12\n4990000\n32T\n290000\n5000000\n32T\n1\nr.rte\n"),
                      error));
    EXPECT_FALSE(p.Hay_Vista || p.Vista.Es_Valido());
    EXPECT_EQ(Nombres(p.Rutas), Lista{"r.rte"});
}

} // namespace

/*
 * Writes routes to files and reads them back, and reads hand-made files, in the program's own
 * format, OziExplorer, Magellan NMEA, GPX and the C records of IGC flight logs. Most checks
 * compare the waypoint names in order, then the route's name, number, altitudes or leg geometry;
 * failing input is judged by the error text left in the string passed in. Each test works in a
 * temporary folder of its own. The save system and the routes folder are global settings, so a
 * test that changes them relies on the teardown to put them back.
 */
#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Xml_ulx.h"
#include "coords/Punt_coords.h"
#include "data/Campos.h"
#include "data/Comanda_nmea.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

class FicherosRuta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time in different
        // processes out of each other's folder.
        carpeta_ = std::filesystem::temp_directory_path() /
                   ("zarvo_rte_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta_);
    }
    void TearDown() override
    {
        // Runs even when an ASSERT ends the test early, so neither the folder nor a changed
        // setting reaches the next test.
        std::filesystem::remove_all(carpeta_);
        Config_Base().Sistema_Guardar.Pon(1);
        Config_Base().Directorios_Rutas.Pon(".");
    }

    TStringNomFitx Ruta(const char* nombre) const { return TStringNomFitx(DString((carpeta_ / nombre).c_str())); }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its name is returned. Binary mode keeps the \r\n of the text as given.
    TStringNomFitx Escribe(const char* nombre, const std::string& texto) const
    {
        std::ofstream(carpeta_ / nombre, std::ios::binary) << texto;
        return Ruta(nombre);
    }
    // Binary again, so line ends can be compared byte by byte. A file that cannot be opened gives
    // an empty string.
    static std::string Lee(const TStringNomFitx& f)
    {
        std::ifstream in(f.c_str(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path carpeta_;
};

// Takes longitude before latitude, the order of TPuntoCoord; Ozi_W below takes them the other way
// round.
TBaliza& Anade(TRuta& r, const char* nombre, float lon, float lat)
{
    auto* b = new TBaliza(&r);
    b->nombre = nombre;
    b->coord = TPuntoCoord(lon, lat);
    r.Anyadir_Baliza(b, -1, false);
    return *b;
}

// Names in route order with one space between them, as in "A B", so a single comparison checks
// count, order and names.
std::string Nombres(const TRuta& r)
{
    std::string s;
    for (int i = 0; i < r.Num_Balizas(); i++) s += (i ? " " : "") + r.Retorna_Baliza(i).nombre.Std();
    return s;
}

// The first line carries the version and the second the datum, the two lines that the failing
// cases of the OziExplorer test change.
const std::string Ozi_Cabecera = "OziExplorer Route File Version 1.0\r\nWGS 84\r\nReserved 1\r\nReserved 2\r\n";

// One waypoint line, latitude first, with six decimals. snprintf cuts anything over 199
// characters, so names have to stay short.
std::string Ozi_W(const char* nombre, double lat, double lon)
{
    char l[200];
    std::snprintf(l, sizeof l, "W,0,1,1,%s, %.6f, %.6f,0.0,0, 0, 3, 0, 65535,, 0, 0\r\n", nombre, lat, lon);
    return l;
}

} // namespace

TEST_F(FicherosRuta, PropioIdaYVueltaConGeometriasEnGradosYEnUTM)
{
    // Both values of the save setting have to give the same route back, hence the system number in
    // the failure messages.
    for (int sistema : {1, 0}) {
        Config_Base().Sistema_Guardar.Pon(sistema);
        TRuta a(nullptr);
        a.Color_Ruta = 0x00AA00;
        a.ancho_linea = 4;
        a.num_ruta = 12;
        Anade(a, "Start", 2.0f, 41.0f).altitud = 420.5;
        Anade(a, "Turn", 2.1f, 41.05f);
        Anade(a, "End", 2.2f, 41.0f);
        auto* g = new TPolilineaCoords(nullptr);
        // The first pair is spelled out so that the type of the list can be deduced; the others
        // can then be plain braces.
        for (auto [lon, lat] : {std::pair{2.0f, 41.0f}, {2.03f, 41.07f}, {2.07f, 41.08f}, {2.1f, 41.05f}})
            g->puntos.Nuevo() = TPuntoCoord(lon, lat);
        a.Asigna_Polilinea_Tramo(g, 0);
        DString e;
        const TStringNomFitx f = Ruta("a.rte");
        ASSERT_TRUE(a.Guarda_Como(f, e, nullptr)) << e.c_str();
        EXPECT_FALSE(a.Esta_Modificado());
        const std::string texto = Lee(f);
        // The R line holds colour, name, width and number: 0x00AA00 is 170 * 256 = 43520 in
        // decimal, and the name is that of the file without its extension.
        EXPECT_NE(texto.find("\r\nR  43520,a,4,12\r\n"), std::string::npos) << texto;
        EXPECT_EQ(texto.substr(texto.size() - 4), "\r\n\r\n");

        TRuta b(nullptr);
        ASSERT_TRUE(b.Abre(f, e, nullptr)) << e.c_str();
        EXPECT_EQ(Nombres(b), "Start Turn End");
        EXPECT_EQ(b.Color_Ruta, 0x00AA00u);
        EXPECT_EQ(b.ancho_linea, 4);
        EXPECT_EQ(b.num_ruta, 12);
        EXPECT_EQ(b.Retorna_Baliza(0).altitud, 420.5);
        ASSERT_TRUE(b.Retorna_Baliza(0).polilinea_tramo);
        EXPECT_FALSE(b.Retorna_Baliza(1).polilinea_tramo);
        const TPolilineaCoords& h = *b.Retorna_Baliza(0).polilinea_tramo;
        // The geometry starts at its waypoint, so no vertex is added on reading: four go in and
        // four come out.
        ASSERT_EQ(h.puntos.Num(), 4) << sistema;
        EXPECT_NEAR(h.puntos.Elem(2).latitud, 41.08f, 1e-5) << sistema;
        // The geometry is finished as attached: distances read back as saved.
        EXPECT_NEAR(b.Retorna_Distancia_Total(), a.Retorna_Distancia_Total(), 0.05) << sistema;
        // The geometry makes a detour north of the first leg, so the total has to exceed the two
        // straight distances. It would not if the vertices were read but left out of the length.
        EXPECT_GT(b.Retorna_Distancia_Total(), b.Retorna_Baliza(0).coord.Distancia(b.Retorna_Baliza(1).coord, 1) +
                                                   b.Retorna_Baliza(1).coord.Distancia(b.Retorna_Baliza(2).coord, 1));
        // The p lines' geometry takes the width of the route, set to 4 above.
        EXPECT_EQ(h.atributos->ancho_pixels, 4);
        EXPECT_FALSE(b.Esta_Modificado());
        EXPECT_FALSE(b.Tiene_Flag(Flag_Nuevo));
    }
}

// The altitudes of the leg geometry survive saving and reading; a vertex without one
// reads back without one, and a first vertex added at the leg's start keeps the others
// in their places.
TEST_F(FicherosRuta, AltitudesDeLosVerticesIdaYVuelta)
{
    TRuta a(nullptr);
    Anade(a, "Start", 2.0f, 41.0f);
    Anade(a, "End", 2.1f, 41.05f);
    auto* g = new TPolilineaCoords(nullptr);
    for (auto [lon, lat] : {std::pair{2.0f, 41.0f}, {2.03f, 41.07f}, {2.07f, 41.08f}, {2.1f, 41.05f}})
        g->puntos.Nuevo() = TPuntoCoord(lon, lat);
    // The altitudes cover a whole number, a fraction and a negative one. Vertex 3 is left without
    // any on purpose, to be found again as Sin_Altitud_Polilinea.
    g->Pon_Altitud(0, 410);
    g->Pon_Altitud(1, 615.5);
    g->Pon_Altitud(2, -3.5);
    a.Asigna_Polilinea_Tramo(g, 0);
    DString e;
    const TStringNomFitx f = Ruta("alt.rte");
    ASSERT_TRUE(a.Guarda_Como(f, e, nullptr)) << e.c_str();
    TRuta b(nullptr);
    ASSERT_TRUE(b.Abre(f, e, nullptr)) << e.c_str();
    ASSERT_TRUE(b.Retorna_Baliza(0).polilinea_tramo);
    const TPolilineaCoords& h = *b.Retorna_Baliza(0).polilinea_tramo;
    ASSERT_EQ(h.puntos.Num(), 4);
    EXPECT_DOUBLE_EQ(h.Altitud(0), 410);
    EXPECT_DOUBLE_EQ(h.Altitud(1), 615.5);
    EXPECT_DOUBLE_EQ(h.Altitud(2), -3.5);
    EXPECT_DOUBLE_EQ(h.Altitud(3), Sin_Altitud_Polilinea);
    // The altitude field of a vertex (offset k is vertex k - 1); none without one.
    TValCampo v;
    // Offset 2 is vertex 1, with 615.5. Offset 4 below is vertex 3, which has no altitude, so the
    // call returns false instead of handing out the marker value.
    ASSERT_TRUE(b.Retorna_Val_Campo_Punto(6, 0, 2, v, true, false));
    EXPECT_DOUBLE_EQ(v.valor, 615.5);
    EXPECT_FALSE(b.Retorna_Val_Campo_Punto(6, 0, 4, v, true, false));

    // A file whose geometry starts away from its waypoint, one line without altitude.
    TRuta c(nullptr);
    ASSERT_TRUE(c.Abre(Escribe("lejos.rte", "G  WGS 84\r\nU  1\r\nW  A A 41N 2E 27-MAR-62 00:00:00 300\r\n"
                                            "p  A 41.5N 2.5E 700\r\np  A 41.6N 2.6E\r\np  A 41.7N 2.7E 800\r\n"
                                            "W  B A 42N 3E 27-MAR-62 00:00:00 0\r\n"),
                       e, nullptr))
        << e.c_str();
    // Three p lines give four vertices: the first p is half a degree from A, so A's own position
    // goes in front with its altitude of 300. The 700, the gap and the 800 each move up by one
    // index and have to keep to their vertices.
    const TPolilineaCoords& l = *c.Retorna_Baliza(0).polilinea_tramo;
    ASSERT_EQ(l.puntos.Num(), 4);
    EXPECT_DOUBLE_EQ(l.Altitud(0), 300);
    EXPECT_DOUBLE_EQ(l.Altitud(1), 700);
    EXPECT_DOUBLE_EQ(l.Altitud(2), Sin_Altitud_Polilinea);
    EXPECT_DOUBLE_EQ(l.Altitud(3), 800);
}

TEST_F(FicherosRuta, SoloExtensionSeDetieneEnLaLineaZ)
{
    TRuta a(nullptr);
    Anade(a, "A", 2.0f, 41.0f);
    Anade(a, "B", 2.5f, 41.5f);
    DString e;
    const TStringNomFitx f = Ruta("a.rte");
    ASSERT_TRUE(a.Guarda_Como(f, e, nullptr)) << e.c_str();
    TRuta b(nullptr);
    // With 1 as the fourth argument the read ends at the z line: the route has an extent but no
    // waypoints yet.
    ASSERT_TRUE(b.Abre_Ex(f, e, nullptr, 1, nullptr));
    EXPECT_EQ(b.Num_Balizas(), 0);
    TRectCoord r;
    ASSERT_TRUE(b.Calcula_Extension(r));
    double lon1, lat1, lon2, lat2;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    // West edge and north edge, one from each waypoint, so both corners of the saved extent are
    // checked.
    EXPECT_NEAR(lon1, 2.0, 1e-5);
    EXPECT_NEAR(lat2, 41.5, 1e-5);
    // Without a z line the whole file is read.
    const TStringNomFitx sin_z = Escribe("b.rte", "G  WGS 84\r\nU  1\r\nW  X A 41N 2E 27-MAR-62 00:00:00 0\r\n");
    TRuta c(nullptr);
    ASSERT_TRUE(c.Abre_Ex(sin_z, e, nullptr, 1, nullptr));
    EXPECT_EQ(c.Num_Balizas(), 1);
}

TEST_F(FicherosRuta, LineasQueFallanYFormatosDesconocidos)
{
    DString e;
    TRuta r(nullptr);
    const TStringNomFitx f =
        Escribe("m.rte", "G  WGS 84\r\nU  1\r\nW  A A 41N 2E 27-MAR-62 00:00:00 0\r\nW  broken\r\n"
                         "p  A 41.5N 2.5E 0\r\np  nonsense\r\nW  B A 42N 3E 27-MAR-62 00:00:00 0\r\n");
    EXPECT_FALSE(r.Abre(f, e, nullptr));
    EXPECT_NE(e.Vista().find("(line 4)"), std::string_view::npos) << e.c_str();
    // The rest of the file is read; a p line that does not parse is skipped.
    EXPECT_EQ(Nombres(r), "A B");
    ASSERT_TRUE(r.Retorna_Baliza(0).polilinea_tramo);
    // The p line after the broken waypoint goes to A, the last one read. Only that vertex is
    // there: none is added at A's position, as happens in lejos.rte, which reads without error.
    EXPECT_EQ(r.Retorna_Baliza(0).polilinea_tramo->puntos.Num(), 1);

    // Ruta() only builds the name and no such file exists, so the format is refused by its
    // extension before the file is looked for.
    EXPECT_FALSE(r.Abre(Ruta("x.kml"), e, nullptr));
    EXPECT_EQ(e, DString("Unknown file format: ") + Ruta("x.kml"));
    e = "kept";
    // For this extension the read fails without touching the message, so a caller cannot count on
    // finding a new text after every failure.
    EXPECT_FALSE(r.Abre(Ruta("x.rcg"), e, nullptr));
    EXPECT_EQ(e, "kept");
    EXPECT_FALSE(r.Abre(Ruta("missing.rte"), e, nullptr));
    EXPECT_EQ(e, IdiomaGPS.Error_Abrir(Ruta("missing.rte").c_str()));
    EXPECT_FALSE(r.Guarda_Como(Ruta("x.txt"), e, nullptr));
    EXPECT_EQ(e, DString("Unknown file format: ") + Ruta("x.txt"));
}

TEST_F(FicherosRuta, NombreSinCarpetaVaALaCarpetaDeRutas)
{
    Config_Base().Directorios_Rutas.Pon(carpeta_.c_str());
    TRuta r(nullptr);
    Anade(r, "A", 2.0f, 41.0f);
    DString e;
    ASSERT_TRUE(r.Guarda_Como(TStringNomFitx("bare.rte"), e, nullptr)) << e.c_str();
    EXPECT_TRUE(std::filesystem::exists(carpeta_ / "bare.rte"));
    // The route remembers the full path, not the bare name it was given.
    EXPECT_EQ(r.fichero, Ruta("bare.rte"));
}

TEST_F(FicherosRuta, OziExplorer)
{
    DString e;
    TRuta r(nullptr);
    // The version is checked first, then the datum; the message for an unknown datum ends with its
    // name as it stands in the file.
    EXPECT_FALSE(r.Abre(Escribe("v.rte", "OziExplorer Route File Version 2.0\r\nWGS 84\r\n"), e, nullptr));
    EXPECT_EQ(e, "Unknown OziExplorer route format");
    EXPECT_FALSE(r.Abre(Escribe("d.rte", "OziExplorer Route File Version 1.0\r\nMars 2000\r\n"), e, nullptr));
    EXPECT_EQ(e, DString(IdiomaGPS.Texto(56)) + "Mars 2000");

    // Three routes, the second without waypoints: the route and one sub-route.
    const std::string tres = Ozi_Cabecera + "R,0,one,,255\r\n" + Ozi_W("A1", 41.0, 2.0) + Ozi_W("A2", 41.1, 2.1) +
                             "R,1,two,,255\r\nR,2,three,,255\r\n" + Ozi_W("C1", -34.5, -58.5);
    // The route "one" goes into r itself, "two" is dropped for having no waypoints, and "three"
    // becomes sub-route 0, not 1. The same r has failed twice before, so nothing of those reads
    // may be left in it.
    ASSERT_TRUE(r.Abre(Escribe("t.rte", tres), e, nullptr)) << e.c_str();
    EXPECT_EQ(Nombres(r), "A1 A2");
    // Each route is named by its route line and remembers the file it came from.
    EXPECT_EQ(r.fichero, "one");
    EXPECT_EQ(r.fichero_origen, Ruta("t.rte"));
    EXPECT_EQ(r.Retorna_Baliza(1).coord.latitud, 41.1f);
    ASSERT_TRUE(r.subrutas);
    ASSERT_EQ(r.subrutas->Num(), 1);
    EXPECT_EQ(Nombres(r.subrutas->Elem(0)), "C1");
    EXPECT_EQ(r.subrutas->Elem(0).fichero, "three");
    EXPECT_EQ(r.subrutas->Elem(0).fichero_origen, Ruta("t.rte"));
    EXPECT_EQ(r.subrutas->Elem(0).Retorna_Baliza(0).coord.longitud, -58.5f);
    // Such a route is not saved back as a route file of the program.
    EXPECT_FALSE(r.Guarda_Como(Ruta("back.rte"), e, nullptr));
    // Compares only the first 54 characters, the length of this sentence, so the message may go on
    // after it.
    EXPECT_EQ(e.Compara_N("ZarvoGPS cannot save routes in the OZI original format", 54), 0);
    // The refusal comes before the file is created, and the route still knows where it came from.
    EXPECT_FALSE(std::filesystem::exists(carpeta_ / "back.rte"));
    EXPECT_EQ(r.fichero_origen, Ruta("t.rte"));
    // Saved in a file of its own, it no longer stands for the file of several.
    EXPECT_TRUE(r.Guarda_Como(Ruta("back.gpx"), e, nullptr)) << e.c_str();
    EXPECT_TRUE(r.fichero_origen.Es_Vacia());

    // A waypoint before any route line starts a route.
    TRuta s(nullptr);
    ASSERT_TRUE(s.Abre(Escribe("w.rte", Ozi_Cabecera + Ozi_W("W1", 41.0, 2.0)), e, nullptr)) << e.c_str();
    EXPECT_EQ(Nombres(s), "W1");
    // A route line alone is not enough: with no waypoints at all the file counts as having no
    // routes.
    EXPECT_FALSE(s.Abre(Escribe("n.rte", Ozi_Cabecera + "R,0,empty,,255\r\n"), e, nullptr));
    EXPECT_EQ(e, "There are no routes in this file");
}

// gpsbabel's reading of its OziExplorer route file: route names and waypoints.
TEST_F(FicherosRuta, OziExplorerDeGpsbabel)
{
    struct Punto {
        const char* nombre;
        double lat, lon;
    };
    struct Esperada {
        const char* nombre;
        Punto puntos[2];
    };
    const Esperada esperadas[] = {
        {"1 COSTANERO JA", {{"MPCHIC", -34.445850, -58.523720}, {"JA12", -34.447380, -58.507270}}},
        {"1 PCHI COLONIA", {{"COLONI", -34.467500, -57.854170}, {"COLBO3W", -34.477470, -57.861670}}},
    };
    const TStringNomFitx fichero(DString((std::string(ZARVO_TESTDATA) + "/gpsbabel/ozi.rte").c_str()));
    TRuta r(nullptr);
    DString e;
    ASSERT_TRUE(r.Abre(fichero, e, nullptr)) << e.c_str();
    ASSERT_TRUE(r.subrutas);
    ASSERT_EQ(r.subrutas->Num(), 1);
    // The first route is the object read into and the second its sub-route, so pointers to both
    // let one loop check them alike.
    const TRuta* leidas[] = {&r, &r.subrutas->Elem(0)};
    for (int k = 0; k < 2; k++) {
        const TRuta& ruta = *leidas[k];
        EXPECT_EQ(ruta.fichero, esperadas[k].nombre);
        EXPECT_EQ(ruta.fichero_origen, fichero);
        ASSERT_EQ(ruta.Num_Balizas(), 2) << esperadas[k].nombre;
        for (int i = 0; i < 2; i++) {
            const Punto& p = esperadas[k].puntos[i];
            // A copy, because the route is const here. Stripping it lets names that are padded
            // with spaces in the file match.
            DString nombre(ruta.Retorna_Baliza(i).nombre);
            nombre.Quita_Espacios();
            EXPECT_EQ(nombre, p.nombre);
            // Coordinates are held as float, whose steps near 58 degrees are about 4e-6, so 1e-5
            // is close to the tightest usable limit.
            EXPECT_NEAR(ruta.Retorna_Baliza(i).coord.latitud, p.lat, 1e-5) << p.nombre;
            EXPECT_NEAR(ruta.Retorna_Baliza(i).coord.longitud, p.lon, 1e-5) << p.nombre;
        }
    }
}

TEST_F(FicherosRuta, MagellanLeeMensajesPartidosYDisposicionesConYSinNombre)
{
    DString e;
    // Builds a waypoint sentence with the program's own writer, always at longitude 2, so only
    // name and latitude tell the points apart.
    auto wpl = [](const char* nombre, const char* lat) {
        TComandaNMEA s;
        TBaliza b(nullptr);
        b.nombre = nombre;
        b.coord = TPuntoCoord(2.0f, float(std::atof(lat)));
        s.Escribe_WPL_Magellan(b);
        DString t;
        s.Compone(t);
        return t.Std();
    };
    // Wraps a body in $, * and its checksum in two hex digits, so the sentences below fail for
    // their contents and not for a wrong sum.
    auto sentencia = [](const char* cuerpo) {
        DString t;
        t.Formatea("$%s*%02X\r\n", cuerpo, TComandaNMEA_Base::Checksum(cuerpo, -1));
        return t.Std();
    };
    const std::string puntos = wpl("P1", "41.0") + wpl("P2", "41.1") + wpl("P3", "41.2") + wpl("P4", "41.3");
    // Icons that are letters other than "a" are never names.
    TRuta r(nullptr);
    ASSERT_TRUE(r.Abre(Escribe("p.rte", puntos + sentencia("PMGNRTE,2,1,c,3,P1,i,P2,k") +
                                            sentencia("PMGNRTE,2,2,c,3,P3,a,")),
                       e, nullptr))
        << e.c_str();
    // The route comes in two messages, 1 and 2 of 2, and is joined in that order. The letters i
    // and k are taken as icons, and the empty field at the end adds no waypoint.
    EXPECT_EQ(Nombres(r), "P1 P2 P3");
    EXPECT_EQ(r.num_ruta, 3);
    // Without a name in the messages, the route takes its number as text.
    EXPECT_EQ(r.fichero, "3");
    // A route name stands before the pairs when their count is odd.
    ASSERT_TRUE(r.Abre(Escribe("n.rte", puntos + sentencia("PMGNRTE,1,1,c,4,Coast,P4,a,P1,a")), e, nullptr))
        << e.c_str();
    // After the number come five fields, so the first is the name and P4,a and P1,a are the pairs.
    // The three waypoints of the previous read are gone, so opening replaces the route.
    EXPECT_EQ(Nombres(r), "P4 P1");
    EXPECT_EQ(r.fichero, "Coast");

    // Three failures, each with its own text: P9 has no waypoint sentence, the second message ends
    // before the route number, and the third lacks its leading $.
    EXPECT_FALSE(r.Abre(Escribe("x.rte", puntos + sentencia("PMGNRTE,1,1,c,4,P9,a")), e, nullptr));
    EXPECT_NE(e.Vista().find("NMEA-Mag: Baliza de ruta no encontrada"), std::string_view::npos) << e.c_str();
    EXPECT_FALSE(r.Abre(Escribe("y.rte", puntos + sentencia("PMGNRTE,1,1,c")), e, nullptr));
    EXPECT_NE(e.Vista().find("NMEA-Mag: Error en el mensaje NMEA GGA"), std::string_view::npos) << e.c_str();
    EXPECT_FALSE(r.Abre(Escribe("z.rte", puntos + "PMGNRTE,1,1,c,4,P1,a\r\n"), e, nullptr));
    EXPECT_NE(e.Vista().find("($ symbol not found)"), std::string_view::npos) << e.c_str();
}

TEST_F(FicherosRuta, MagellanEscritoConNombresDeDispositivo)
{
    TRuta r(nullptr);
    r.fichero = Ruta("Costa.rte");
    r.num_ruta = 2;
    // Device names are plain capitals: the accents and the tilde go, and "peak" becomes PEAK.
    // Reading back therefore gives the device names and not the original ones.
    Anade(r, "Ñandú", 2.0f, 41.0f).simbolo = "Flag";
    Anade(r, "peak", 2.1f, 41.1f);
    DString e;
    const TStringNomFitx f = Ruta("dev.rte");
    ASSERT_TRUE(TRuta::Escribe_Magellan(r, f, e)) << e.c_str();
    const std::string texto = Lee(f);
    EXPECT_EQ(texto.find("$PMGNFMT,%RTE,NUM_MSG,ID,FLAG,NUM,NAME,WPT_NAME1,ICON1"), 0u);
    EXPECT_NE(texto.find(",M,NANDU,,"), std::string::npos) << texto;
    EXPECT_NE(texto.find("$PMGNRTE,1,1,c,2,Costa,NANDU,"), std::string::npos) << texto;
    EXPECT_NE(texto.find(",PEAK,ai*"), std::string::npos) << texto;
    // The file ends with this sentence and nothing after it: 15 characters and \r\n make the 17
    // taken from the end.
    EXPECT_EQ(texto.substr(texto.size() - 17), "$PMGNCMD,END*3D\r\n");
    TRuta b(nullptr);
    ASSERT_TRUE(b.Abre(f, e, nullptr)) << e.c_str();
    EXPECT_EQ(Nombres(b), "NANDU PEAK");
    EXPECT_EQ(b.fichero, "Costa");
    EXPECT_EQ(b.num_ruta, 2);
    EXPECT_NEAR(b.Retorna_Baliza(1).coord.latitud, 41.1f, 2e-5);
    // The folder does not exist, so the file cannot be created and the write has to return false.
    EXPECT_FALSE(TRuta::Escribe_Magellan(r, TStringNomFitx("/nonexistent/dev.rte"), e));
}

TEST_F(FicherosRuta, GPXPrimeraRutaYNombres)
{
    const TStringNomFitx f = Escribe(
        "r.gpx", "<?xml version=\"1.0\"?><gpx version=\"1.1\"><rte><name>First</name>"
                 "<rtept lat=\"41.0\" lon=\"2.0\"><ele>312.5</ele><name>A</name></rtept>"
                 "<rtept lat=\"41.1\" lon=\"2.1\"><name>B</name></rtept></rte>"
                 "<rte><name>Second</name><rtept lat=\"40\" lon=\"1\"><name>C</name></rtept></rte></gpx>");
    TRuta r(nullptr);
    DString e;
    ASSERT_TRUE(r.Abre(f, e, nullptr)) << e.c_str();
    // Only the first rte element is read; C of the second must not show up.
    EXPECT_EQ(Nombres(r), "A B");
    EXPECT_EQ(r.Retorna_Baliza(0).altitud, 312.5);
    EXPECT_FALSE(r.Retorna_Baliza(1).Tiene_Altitud());
    // Opened as a file, the route is called by its path and the name "First" is not used, unlike
    // in the reading by element below.
    EXPECT_EQ(r.fichero, f);
    // Read as an element of a GPX file, an unnamed route takes the element's name.
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("gpx");
    // Parses the XML by hand, so that Lee_Rutas_GPX gets the root element with no file name to
    // fall back on.
    ASSERT_TRUE(Lee_Fichero_XML(estado, f.c_str(), raiz, e));
    TRuta s(nullptr);
    ASSERT_TRUE(s.Lee_Rutas_GPX(raiz, e));
    EXPECT_EQ(s.fichero, "First");

    EXPECT_FALSE(r.Abre(Escribe("n.gpx", "<gpx version=\"1.1\"><wpt lat=\"1\" lon=\"2\"/></gpx>"), e, nullptr));
    EXPECT_EQ(e, "There are no routes in this GPX file!");

    // Written with its name and elevations, and read back.
    const TStringNomFitx g = Ruta("w.gpx");
    ASSERT_TRUE(r.Guarda_Como(g, e, nullptr)) << e.c_str();
    const std::string texto = Lee(g);
    // The name written is that of the new file without folder or extension, so saving under
    // another name renames the route.
    EXPECT_NE(texto.find("<name>w</name>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<ele>312.5</ele>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<bounds"), std::string::npos) << texto;
    TRuta t(nullptr);
    ASSERT_TRUE(t.Abre(g, e, nullptr)) << e.c_str();
    EXPECT_EQ(Nombres(t), "A B");
}

TEST_F(FicherosRuta, StreamsPropioYGPX)
{
    TRuta a(nullptr);
    a.fichero = "s.rte";
    Anade(a, "A", 2.0f, 41.0f);
    Anade(a, "B", 2.1f, 41.1f);
    for (const char* formato : {"rte", "gpx"}) {
        const TStringNomFitx f = Ruta("stream.bin");
        DString e;
        {
            // The block closes the writer before the file is opened for reading, so everything
            // written has reached it.
            TFicheroULX w;
            ASSERT_TRUE(w.Abre(f.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO));
            ASSERT_TRUE(a.GravaStream(w, formato, e, nullptr, 0)) << formato;
        }
        TFicheroULX lectura;
        ASSERT_TRUE(lectura.Abre(f.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO));
        TRuta b(nullptr);
        DString mayusculas(formato);
        mayusculas.Mayusculas(false);
        // The format comes from the argument, not from the .bin extension, and is written in small
        // letters but read in capitals: case must not matter.
        ASSERT_TRUE(b.LeeStream(lectura, mayusculas.c_str(), e, nullptr)) << formato << " " << e.c_str();
        EXPECT_EQ(Nombres(b), "A B") << formato;
    }
    TFicheroULX nada;
    DString e;
    EXPECT_FALSE(a.GravaStream(nada, "kml", e, nullptr, 0));
}

TEST_F(FicherosRuta, RegistrosCDeUnaTarea)
{
    TRuta r(nullptr);
    // The fields are date 15-08-07, time 10:15:30, flight date, task number 0001, the count 03 and
    // the name. True marks this first record, which holds the declaration instead of a position.
    r.Lee_Registro_C("C150807101530150807000103Task\r\n", true);
    EXPECT_EQ(r.fecha_declaracion.Dia, 15);
    EXPECT_EQ(r.fecha_declaracion.Mes, 8);
    EXPECT_EQ(r.fecha_declaracion.Anyo, 2007);
    EXPECT_EQ(r.fecha_declaracion.Hora, 10);
    EXPECT_EQ(r.fecha_declaracion.Minuto, 15);
    EXPECT_EQ(r.fecha_declaracion.Segundos, 30);
    EXPECT_EQ(r.id_tarea, "0001");
    EXPECT_EQ(r.fichero, "Task");
    // An all-zero position adds no waypoint; one far south and west does.
    r.Lee_Registro_C("C0000000N00000000ETakeoff", false);
    EXPECT_EQ(r.Num_Balizas(), 0);
    r.Lee_Registro_C("C4530000S07310500WTP1", false);
    r.Lee_Registro_C("C4600000N00700000ETP2", false);
    r.Lee_Registro_C("C4630000N00715000ELanding", false);
    ASSERT_EQ(r.Num_Balizas(), 3);
    // Degrees, then minutes with three decimals: 4530000S is 45 + 30.000 / 60 = 45.5 south, and
    // 07310500W is 73 + 10.500 / 60 = 73.175 west. South and west turn the sign.
    EXPECT_NEAR(r.Retorna_Baliza(0).coord.latitud, -45.5, 1e-5);
    EXPECT_NEAR(r.Retorna_Baliza(0).coord.longitud, -73.175, 1e-5);
    EXPECT_EQ(Nombres(r), "TP1 TP2 Landing");
    EXPECT_FALSE(r.Esta_Modificado());

    const TStringNomFitx f = Ruta("c.igc");
    {
        TFicheroULX w;
        ASSERT_TRUE(w.Abre(f.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO));
        w.Pon_Separador(0);
        // The 09:00:00 passed in does not show in the file: the route has a declaration time of
        // its own, 10:15:30, and that one is written.
        ASSERT_TRUE(r.Escribe_Registros_C(w, TTempsUTC(2007, 8, 15, 9, 0, 0)));
    }
    EXPECT_EQ(Lee(f), "C150807101530150807000103Task\r\nC4530000S07310500WTP1\r\n"
                      "C4600000N00700000ETP2\r\nC4630000N00715000ELanding\r\n");
    // A task id is cut to four characters or padded with zeros on the left.
    r.id_tarea = "123456";
    TRuta s(nullptr);
    s.id_tarea = "7";
    for (auto [ruta, id] : {std::pair<TRuta*, const char*>{&r, "1234"}, {&s, "0007"}}) {
        TFicheroULX w;
        ASSERT_TRUE(w.Abre(f.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO));
        w.Pon_Separador(0);
        ruta->Escribe_Registros_C(w, TTempsUTC(2007, 8, 15, 9, 0, 0));
        // The writer is still in scope at the check, so it has to be closed here for the file to
        // be complete.
        w.Cierra();
        // The task number follows the C and three fields of six digits: 1 + 18 = 19.
        EXPECT_EQ(Lee(f).substr(19, 4), id);
    }
}

// The claim string, the claim file and its reader, and the server and region lists.

#include "Vuelos_prueba.h"

#include "data/Baliza.h"
#include "data/Ruta.h"
#include "flight/Olc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace flight_prueba;

namespace {

// The process id in the folder name keeps test processes that run at the same time out of each
// other's files. Creating a folder that is already there is no error, so each helper can call this
// again and get the same path.
std::string Carpeta()
{
    const auto c = std::filesystem::temp_directory_path() / ("zarvo_flight_olc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(c);
    return c.string();
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. Binary mode keeps "\r\n" as written on every platform. A second call with
// the same name replaces the file, which the loop over b.olc relies on.
std::string Escribe(const std::string& nombre, const std::string& texto)
{
    const std::string ruta = Carpeta() + "/" + nombre;
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
}

std::string Lee(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The claim works on the track and route held beside it through pointers, so the three must live
// together and the object should not be copied or moved. The points go in after Inicializa,
// straight into the route that the claim string is later built from.
struct TClaim {
    std::unique_ptr<TVolGPS> track = Track_Aleatorio(30, 2);
    TRuta ruta{nullptr};
    TDatosOLC claim;
    explicit TClaim(std::initializer_list<TPuntoCoord> puntos)
    {
        claim.Inicializa(track.get(), &ruta, nullptr);
        for (const TPuntoCoord& p : puntos) ruta.Anyade_Punto(p, nullptr);
    }
    // Uses EXPECT because the fatal ASSERT macros return without a value and cannot stand in a
    // function that returns a string; after a failure the test goes on with whatever text there
    // is.
    std::string Cadena() const
    {
        DString s;
        EXPECT_TRUE(claim.Compone_String_OLC(s));
        return s.c_str();
    }
};

} // namespace

TEST(Reclamacion, CoordenadasDeLasBalizas)
{
    // Degrees, whole minutes and thousandths of a minute are separate keys, and the sign shows
    // only in the hemisphere letter. Longitude 7.0125 is 7 degrees 0.750 minutes, hence w0lg=7,
    // w0lm=00 and w0lmd=750; latitude -46.2 is S, 46 degrees, 12.000 minutes.
    const struct {
        TPuntoCoord p;
        const char* esperado;
    } casos[] = {
        {TPuntoCoord(7.0125f, -46.2f), "w0bh=S&w0bg=46&w0bm=12&w0bmd=000&w0lh=E&w0lg=7&w0lm=00&w0lmd=750&"},
        // 12.9999 minutes round to 13.000; 59.9999 carry into the degrees.
        {TPuntoCoord(-0.5f, float(46 + 12.9999 / 60)), "w0bh=N&w0bg=46&w0bm=13&w0bmd=000&w0lh=W&w0lg=0&w0lm=30&w0lmd=000&"},
        {TPuntoCoord(7.1f, float(45 + 59.9999 / 60)), "w0bh=N&w0bg=46&w0bm=00&w0bmd=000&w0lh=E&w0lg=7&w0lm=06&w0lmd=000&"},
    };
    for (const auto& c : casos) {
        TClaim t({c.p});
        EXPECT_NE(t.Cadena().find(c.esperado), std::string::npos) << t.Cadena();
    }
}

TEST(Reclamacion, CodificacionYOrdenDeLasClaves)
{
    TClaim t({TPuntoCoord(7, 46), TPuntoCoord(7.1f, 46)});
    t.claim.Nombre = "Ana Maria";
    t.claim.Apellido = "de_la";
    t.claim.Clase = "Paraglider Sport";
    t.claim.Fecha_Nacimiento = TTemps(1971, 11, 23, 0, 0, 0);
    t.claim.Fichero_IGC = TStringNomFitx("/v/f.IGC");
    // A value cannot add a parameter of its own.
    t.claim.Despegue = "X&klasse=7";
    // Searching backwards from position 0 can match only at the start, so the next check fixes the
    // order of the first keys. The space becomes %20 while the underscore stays, and the birth
    // date is written as day, month and two-digit year.
    const std::string s = t.Cadena();
    EXPECT_EQ(s.rfind("OLCvnolc=Ana%20Maria&na=de_la&geb=23.11.71&", 0), 0u) << s;
    EXPECT_NE(s.find("&sta=X%26klasse%3D7&"), std::string::npos) << s;
    EXPECT_NE(s.find("&klasse=4&t0=10%3A00%3A00&"), std::string::npos) << s;
    EXPECT_NE(s.find("w0lmd=000&w1bh=N&"), std::string::npos) << s;
    // Only the file name of the flight is sent, without its folder.
    EXPECT_NE(s.find("s4=10%3A00%3A29&&ligcfn=f.IGC"), std::string::npos) << s;
    // A raw space or line break would split the claim, which has to stay one line in the file and
    // one piece in a request.
    EXPECT_EQ(s.find_first_of("\r\n "), std::string::npos);
}

// The five points mix north, south, east and west, so a lost hemisphere letter would show up as a
// wrong sign after the round trip.
TEST(Reclamacion, FicheroIdaYVuelta)
{
    TClaim t({TPuntoCoord(7, 46), TPuntoCoord(7.1f, 46.05f), TPuntoCoord(7.2f, -46.1f), TPuntoCoord(-7.3f, 46.2f),
              TPuntoCoord(7.4f, 46.3f)});
    const std::string nombre = Carpeta() + "/claim.olc";
    DString error;
    ASSERT_TRUE(t.claim.Obten_String_OLC(TStringNomFitx(nombre.c_str()), error)) << error.c_str();
    const std::string contenido = Lee(nombre);
    DString cadena;
    t.claim.Compone_String_OLC(cadena);
    // The claim string is the first line of the file and the flight's own records, A first and
    // then B, follow it.
    EXPECT_EQ(contenido.rfind(std::string(cadena.c_str()) + "\r\nA", 0), 0u);
    EXPECT_NE(contenido.find("\nB"), std::string::npos);

    // Read back through the route reader, as a route file.
    Instala_Lector_Ruta_OLC(&Lee_Ruta_OLC);
    TRuta leida(nullptr);
    // This point must be gone after the read: five waypoints are expected below, not six.
    leida.Anyade_Punto(TPuntoCoord(1, 1), "old");
    ASSERT_TRUE(leida.Abre(TStringNomFitx(nombre.c_str()), error, nullptr)) << error.c_str();
    // The reader is installed for the whole process, so it is taken out again before other tests
    // open routes.
    Instala_Lector_Ruta_OLC(nullptr);
    ASSERT_EQ(leida.Num_Balizas(), 5);
    for (int k = 0; k < 5; k++) {
        // A thousandth of a minute is 1/60000 degree, about 1.7e-5, so rounding costs at most half
        // of that; the rest of the tolerance covers float coordinates.
        EXPECT_NEAR(leida.Retorna_Baliza(k).coord.longitud, t.ruta.Retorna_Baliza(k).coord.longitud, 2e-5) << k;
        EXPECT_NEAR(leida.Retorna_Baliza(k).coord.latitud, t.ruta.Retorna_Baliza(k).coord.latitud, 2e-5) << k;
    }
}

TEST(Reclamacion, FicherosMalos)
{
    TRuta ruta(nullptr);
    TDatosOLC c;
    // Reading needs only a route to fill; no track is set here.
    c.Ruta = &ruta;
    DString error;
    EXPECT_FALSE(c.Lee_Fichero_OLC(TStringNomFitx("/nonexistent/x.olc"), error));
    EXPECT_NE(std::string(error.c_str()).find("/nonexistent/x.olc"), std::string::npos);
    // Parts without "=" or without a waypoint key are skipped; a claim without any
    // waypoint is none.
    EXPECT_FALSE(c.Lee_Fichero_OLC(TStringNomFitx(Escribe("n.olc", "\r\nna=x&junk&=3&s4=1\r\n").c_str()), error));
    EXPECT_NE(std::string(error.c_str()).find("is empty, cut short or not of its kind"), std::string::npos);
    EXPECT_EQ(ruta.Num_Balizas(), 0);
    // Writing fails as well, since the folder does not exist.
    EXPECT_FALSE(c.Obten_String_OLC(TStringNomFitx("/nonexistent/y.olc"), error));
}

// Waypoints whose degrees or minutes are no numbers or beyond what they hold, or whose
// position is off the globe, are refused by their number; a claim of nothing else
// fails.
TEST(Reclamacion, BalizasImposiblesSeRechazan)
{
    // A valid waypoint at 45 degrees 30.500 minutes north, put before the bad ones to show that
    // they do not stop it from being read. Its latitude is 45.5 + 500/60000, about 45.50833.
    const std::string bien = "w0bh=N&w0bg=45&w0bm=30&w0bmd=500&w0lh=E&w0lg=6&w0lm=15&w0lmd=0&";
    struct Caso {
        std::string texto;
        int balizas; // -1: the read fails
        const char* aviso;
    } casos[] = {
        {bien + "w1bh=N&w1bg=999&w1bm=0&w1bmd=0&w1lh=E&w1lg=6&w1lm=0&w1lmd=0&", 1,
         "waypoint 1 refused: the position is no number or off the globe"},
        {bien + "w1bh=N&w1bg=45&w1bm=0&w1bmd=0&w1lh=E&w1lg=nan&w1lm=0&w1lmd=0&w2bh=N&w2bg=45&w2bm=75&w2lg=6&",
         1, "waypoint 1 refused: the position is no number or off the globe; waypoint 2 refused"},
        {bien + "w1bh=S&w1bg=90&w1bm=30&w1lg=6&", 1, "waypoint 1 refused"},
        {"w0bh=N&w0bg=999&w0lg=6&", -1, "No point of this file could be read; waypoint 0 refused"},
    };
    // The refused values are 999 degrees, "nan", 75 minutes and a latitude of 90 degrees 30
    // minutes, which passes the pole although each part alone is in range.
    for (const Caso& c : casos) {
        TRuta ruta(nullptr);
        TDatosOLC claim;
        claim.Ruta = &ruta;
        DString error;
        const bool ok = claim.Lee_Fichero_OLC(TStringNomFitx(Escribe("b.olc", c.texto + "\r\n").c_str()), error);
        EXPECT_EQ(ok, c.balizas >= 0) << c.texto << error.c_str();
        if (ok) {
            ASSERT_EQ(ruta.Num_Balizas(), c.balizas) << c.texto;
            EXPECT_NEAR(ruta.Retorna_Baliza(0).coord.latitud, 45.5 + 500 / 60000.0, 1e-5);
        }
        // Checked after successful reads too: the error text also carries the warnings about
        // refused waypoints, so a filled text does not mean that the read failed.
        EXPECT_NE(std::string(error.c_str()).find(c.aviso), std::string::npos) << error.c_str();
    }
}

TEST(Reclamacion, Servidores)
{
    TDatosOLC c;
    TListaServidoresOLC lista;
    const std::string f = Escribe("servers.dat", "3\r\n\r\n; a comment\r\nOne | http://a/claim? | 2\r\nTwo|x\r\n"
                                                 "Three|http://b/c?x;cut|1\r\n  Four | http://d | 0 | more\r\n");
    // With the rule a new claim starts with, the list is one built-in server and the entries of
    // the file are not used.
    lista.Carga(c, f.c_str());
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_STREQ(lista[0].Nombre.c_str(), "HG/PG International Flightclaim");
    EXPECT_NE(std::string(lista[0].Direccion.c_str()).find("/olc-cgi/2006/holc-i/olc?"), std::string::npos);

    // Under this rule the entries come from the file. Of its lines only One and Four give an
    // entry: "3", the blank line, the comment, Two with its two fields and Three with a semicolon
    // inside its address are all passed over.
    c.Regla = Regla_Olc_Veleros;
    lista.Carga(c, f.c_str());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_STREQ(lista[0].Direccion.c_str(), "http://a/claim?");
    EXPECT_EQ(lista[0].Flag, 2);
    // Blanks before the name are dropped but the one after it stays, while the address loses both.
    // The fourth field of this line is ignored.
    EXPECT_STREQ(lista[1].Nombre.c_str(), "Four ");
    EXPECT_STREQ(lista[1].Direccion.c_str(), "http://d");
    // A missing file leaves the list as it was.
    lista.Carga(c, "/nonexistent/servers.dat");
    EXPECT_EQ(lista.size(), 2u);

    std::vector<DString> regiones;
    ASSERT_TRUE(Lee_Regiones_OLC(TStringNomFitx(Escribe("r.dat", "<region=\"DE\">Germany\r\n<region=\"AT\">Austria\r\n").c_str()),
                                 regiones));
    ASSERT_EQ(regiones.size(), 2u);
    // The code inside the region tag and the text after it are joined with a dash, in the order of
    // the file.
    EXPECT_STREQ(regiones[0].c_str(), "DE - Germany");
    EXPECT_STREQ(regiones[1].c_str(), "AT - Austria");
    EXPECT_FALSE(Lee_Regiones_OLC(TStringNomFitx("/nonexistent/r.dat"), regiones));

    // The program's own lists read as these.
    const std::string datos = std::string(ZARVO_SOURCE_DIR) + "/data/";
    // Loading replaces the earlier entries, so the two counted here are the shipped ones and not
    // the test's own.
    lista.Carga(c, (datos + "olcservers.dat").c_str());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(std::string(lista[0].Direccion.c_str()).rfind("https://", 0), 0u);
    std::vector<DString> propias;
    ASSERT_TRUE(Lee_Regiones_OLC(TStringNomFitx((datos + "olcregions.dat").c_str()), propias));
    EXPECT_STREQ(propias[0].c_str(), "AT - Austria");
}

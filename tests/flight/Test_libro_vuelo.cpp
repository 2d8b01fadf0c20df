// The flight logbook store: names, storing and numbering, the database's layouts and
// its refusals, the flight book, the XML logbook and the take-off sites.

#include "Vuelos_prueba.h"
#include "base/Proceso_prueba.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_internet.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "flight/Basedatos_despegues.h"
#include "tracks/Servicio_despegues.h"
#include "flight/Basedatos_logbook.h"
#include "flight/Cabecera_vol.h"
#include "flight/Libro_de_vuelo.h"
#include "platform/db/Sqlite_db.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A flight of `segundos` seconds (one point a second) starting at the UTC time, going
// north from the position.
std::unique_ptr<TVolGPS> Vuelo(const TTempsUTC& inicio, int segundos, double lon = 7.0, double lat = 46.0)
{
    // The loop runs to `segundos` inclusive, so a flight of 10 seconds has 11 points. The tests'
    // point counts rest on this: 4 seconds give 5 points, 6 give 7, 30 give 31.
    auto t = std::make_unique<TVolGPS>(nullptr);
    t->Pon_Zona_Horaria(TDifTemps(0));
    for (int i = 0; i <= segundos; i++) {
        auto* p = new TPuntVol(t.get());
        // 0.0005 degrees of latitude a second is about 55.6 m, or some 200 km/h: fast, but below
        // the speeds the logbook takes for impossible and refills.
        p->Posicion = TPuntoCoord(float(lon), float(lat + 0.0005 * i));
        p->Hora = inicio + TDifTemps(double(i));
        // The height climbs a metre a second from 1000, so the highest point tells the length: a 4
        // second flight peaks at 1004.
        p->Pon_Altitudes(1000 + i);
        t->Anyadir_Punto(p, -1, false);
    }
    // The figures are worked out once the last point is in, since the stored duration, distance
    // and heights depend on the whole track.
    t->Recalculate();
    return t;
}

// Days of May 2024 at 10 UTC unless told otherwise. Flights of a few seconds on different days
// can't overlap, so a test that wants a clash adds seconds to a day already used.
TTempsUTC Dia(int d, int hora = 10)
{
    return TTempsUTC(2024, 5, d, hora, 0, 0);
}

// Gives each test an empty folder of its own and a known sort order. Logbooks are made and filled
// through the real classes, while `Filas` and `Sql` go to the database file by a separate
// connection, so a test can check or spoil what lies on disk without the logbook object's help.
class LibroVuelos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name together keep tests that run at the same time in
        // different processes out of each other's folders.
        carpeta_ = fs::temp_directory_path() / ("zarvo_libro_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off before `TearDown` may have left the folder behind, and a database
        // in it would get in the way of creating a new one.
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
        // The settings are shared by the whole process and some tests change the sort field, so it
        // is put back before each test. Field 110 sorts by `HoraDespegue`, the take-off time.
        ConfigGPS->Logbook_Order_Field = 110;
        ConfigGPS->Logbook_Order_Direction = 1;
    }
    void TearDown() override { fs::remove_all(carpeta_); }
    std::string Ruta(const char* nombre) const { return (carpeta_ / nombre).string(); }
    // A new database logbook, open.
    void Crea(TLibro_de_Vuelos& libro, const char* nombre = "LOGBOOK.db")
    {
        // A failed ASSERT leaves this helper, not the test that called it. A test that must stop
        // there wraps the call in ASSERT_NO_FATAL_FAILURE.
        DString e;
        ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta(nombre).c_str()), e)) << e.c_str();
        ASSERT_TRUE(libro.Abre_Libro(TStringNomFitx(Ruta(nombre).c_str()), e)) << e.c_str();
    }
    // A new logbook holding one flight, a real IGC file's.
    void Crea_Con_Vuelo(TLibro_de_Vuelos& libro)
    {
        Crea(libro);
        TVolGPS vuelo(nullptr);
        DString e;
        ASSERT_TRUE(vuelo.Abre(TStringNomFitx(ZARVO_TESTDATA "/gpsbabel/27GLQKF3.igc"), e, nullptr)) << e.c_str();
        ASSERT_TRUE(Guarda(libro, vuelo, e)) << e.c_str();
    }
    bool Guarda(TLibro_de_Vuelos& libro, TVolGPS& t, DString& e)
    {
        // The id the logbook gives is dropped here; tests take it from the stored flight's `Id` or
        // from the track's `fichero`, which storing fills in.
        int id = -1;
        return libro.Guarda_Vuelo(t, e, id, true, true);
    }
    // LOGBOOK.db with a real flight (id 1, its file over many pages) and a short one;
    // left open in `libro` when given.
    void Crea_Dos_Vuelos(TLibro_de_Vuelos* libro = nullptr)
    {
        // Without a logbook from the caller, this local one does the storing and closes as it goes
        // out of scope, so the caller finds the file complete and free to read or change.
        TLibro_de_Vuelos propio;
        TLibro_de_Vuelos& l = libro ? *libro : propio;
        Crea(l);
        TVolGPS real(nullptr);
        DString e;
        ASSERT_TRUE(real.Abre(TStringNomFitx(ZARVO_TESTDATA "/gpsbabel/27GLQKF3.igc"), e, nullptr)) << e.c_str();
        ASSERT_TRUE(Guarda(l, real, e)) << e.c_str();
        auto corto = Vuelo(Dia(1), 10);
        ASSERT_TRUE(Guarda(l, *corto, e)) << e.c_str();
    }
    // Counts the rows in the file itself, not in the logbook's memory. When the query yields no
    // row the answer is -1, which matches no count a test expects.
    int Filas(const char* nombre)
    {
        platform::TBaseSqlite b;
        std::string e;
        b.Abre(Ruta(nombre), false, e);
        platform::TSentenciaSqlite s(b, "SELECT count(*) FROM TablaVuelos");
        return s.Paso() ? int(s.Columna(0).Como_Entero()) : -1;
    }
    // Changes a database behind the logbook's back. Call it before the logbook opens the file or
    // after `Cierra`: a logbook already open has read its rows and header and would not show the
    // change.
    void Sql(const char* nombre, const char* sql)
    {
        platform::TBaseSqlite b;
        std::string e;
        ASSERT_TRUE(b.Abre(Ruta(nombre), false, e) && b.Ejecuta(sql, e)) << e;
    }
    fs::path carpeta_;
};

TEST(NombresLibro, LogbookNamesAndIds)
{
    // The last bar parts the path from the id, so a bar inside a folder name survives. The id is
    // read with or without the "FBK:" prefix, but it takes both the prefix and an id to make a
    // logbook flight: "/x/flights.GPX|7" gives 7 and is none, and a bar with nothing after it
    // gives -1.
    struct {
        const char* nombre;
        bool libro;
        int id;
        const char* ruta;
    } const casos[] = {{"FBK:C:\\X\\LOGBOOK.MDB|7", true, 7, "C:\\X\\LOGBOOK.MDB"},
                       {"FBK:/home/p/LOGBOOK.db|12", true, 12, "/home/p/LOGBOOK.db"},
                       {"FBK:/a|b/LOGBOOK.db|3", true, 3, "/a|b/LOGBOOK.db"},
                       {"C:\\X\\LOGBOOK.MDB", false, -1, "C:\\X\\LOGBOOK.MDB"},
                       {"/x/flights.GPX|7", false, 7, "/x/flights.GPX"},
                       {"FBK:/x/LOGBOOK.db|", false, -1, "/x/LOGBOOK.db"}};
    for (const auto& c : casos) {
        TVolGPS t(nullptr);
        t.fichero = c.nombre;
        EXPECT_EQ(t.Es_Vuelo_Libro(), c.libro) << c.nombre;
        EXPECT_EQ(TLibro_de_Vuelos::Id_De_Nombre(c.nombre), c.id) << c.nombre;
        EXPECT_STREQ(TLibro_de_Vuelos::Ruta_De_Nombre(c.nombre).c_str(), c.ruta) << c.nombre;
    }
}

TEST_F(LibroVuelos, StoresNumbersAndReadsBack)
{
    TLibro_de_Vuelos libro;
    Crea(libro);
    // Stored out of date order, with lengths of 10, 4 and 6 seconds, so that ids, flight numbers
    // and running sums all differ and a mix-up between them shows.
    auto a = Vuelo(Dia(2), 10), b = Vuelo(Dia(1), 4), c = Vuelo(Dia(3), 6);
    DString e;
    ASSERT_TRUE(Guarda(libro, *a, e)) << e.c_str();
    ASSERT_TRUE(Guarda(libro, *b, e)) << e.c_str();
    ASSERT_TRUE(Guarda(libro, *c, e)) << e.c_str();
    // Ids in the order stored, numbers and the running sum in take-off order.
    ASSERT_EQ(libro.Num_Vuelos(), 3);
    // In the logbook that stored them the flights keep the order of storing, so position 0 is the
    // flight of May 2.
    EXPECT_EQ(libro.Vuelo(0).Id, 1);
    EXPECT_EQ(libro.Vuelo(0).Numero_Vuelo, 2);
    // The flight of May 1 comes first with 4 seconds, so this one is number 2 with 4 + 10 = 14.
    EXPECT_DOUBLE_EQ(libro.Vuelo(0).Tiempo_Acumulado, 14);
    EXPECT_EQ(libro.Vuelo(1).Numero_Vuelo, 1);
    EXPECT_DOUBLE_EQ(libro.Vuelo(1).Tiempo_Acumulado, 4);
    // Storing also renames the track to its logbook name, and that is how a later save knows which
    // row to update.
    EXPECT_STREQ(a->fichero.c_str(), ("FBK:" + Ruta("LOGBOOK.db") + "|1").c_str());

    // An overlapping track is refused and changes nothing.
    auto solapa = Vuelo(Dia(2) + TDifTemps(5), 20);
    // This track starts 5 seconds into the 10 second flight of May 2 and so shares its last half.
    EXPECT_FALSE(Guarda(libro, *solapa, e));
    EXPECT_STREQ(e.c_str(), IdiomaVuelos.Texto(76));
    EXPECT_EQ(Filas("LOGBOOK.db"), 3);

    // Deleting the middle flight renumbers; another logbook object reads the same.
    ASSERT_TRUE(libro.Borra_Vuelo(libro.Indice_Vuelo(1), e));
    // With id 1 gone, ids 2 and 3 remain with 4 and 6 seconds. Ids stay as they were; the flight
    // of May 3 goes from number 3 to 2 and its running sum from 20 to 10.
    TLibro_de_Vuelos otro;
    ASSERT_TRUE(otro.Abre_Libro(TStringNomFitx(Ruta("LOGBOOK.db").c_str()), e)) << e.c_str();
    ASSERT_EQ(otro.Num_Vuelos(), 2);
    // Opening sorts by the order in the settings, so the flight of May 1 now comes first although
    // it was stored second.
    EXPECT_EQ(otro.Vuelo(0).Id, 2); // take-off order
    EXPECT_EQ(otro.Vuelo(1).Numero_Vuelo, 2);
    EXPECT_DOUBLE_EQ(otro.Vuelo(1).Tiempo_Acumulado, 10);
    EXPECT_DOUBLE_EQ(otro.Vuelo(0).Duracion, 4);
    EXPECT_EQ(otro.Vuelo(0).Altura_Maxima, 1004);
    // All 5 points of so short a flight stay in the reduced track.
    EXPECT_EQ(otro.Vuelo(0).Num_Puntos_Reducido(), 5);

    // The track read back by its logbook name, and an absent id.
    TVolGPS leido(nullptr);
    ASSERT_TRUE(otro.Abre_Vuelo_Nombre(c->fichero.c_str(), leido, e, nullptr)) << e.c_str();
    EXPECT_EQ(leido.Num(), 7);
    TVolGPS nada(nullptr);
    // The message must quote the whole name asked for, path and id, not the id alone.
    EXPECT_FALSE(otro.Abre_Vuelo_Nombre("FBK:x.db|99", nada, e, nullptr));
    EXPECT_STREQ(e.c_str(), "Oppening Track: Track not found in the logbook nom=FBK:x.db|99");

    // Storing the opened track again updates its flight: the count stays.
    leido.Comentario = "again";
    // The comment is written straight into the field, so the change is marked by hand before the
    // track is stored.
    leido.Marca_Modificado();
    ASSERT_TRUE(Guarda(otro, leido, e)) << e.c_str();
    EXPECT_EQ(Filas("LOGBOOK.db"), 2);
    // The id is turned into a position again after the save, since positions follow the list and
    // only the id belongs to the flight.
    EXPECT_STREQ(otro.Vuelo(otro.Indice_Vuelo(3)).Comentario.c_str(), "again");
}

// A flight stored with a highest speed no flight has (the ground-speed extension
// read without its decimals) is refilled from its track when the logbook is read
// again, and its row keeps the repair.
TEST_F(LibroVuelos, RepairsImpossibleStoredSpeeds)
{
    TLibro_de_Vuelos libro;
    Crea_Con_Vuelo(libro);
    DString e;
    // The speed worked out at storing serves as the measure for the repair. It is in metres per
    // second: 186 km/h is about 51.67.
    const double bien = libro.Vuelo(0).Velocidad_Maxima;
    EXPECT_NEAR(bien * 3.6, 186, 0.01);
    // Closed first, so that the change below is made to a file no logbook holds open and the next
    // open has to read it.
    libro.Cierra();
    // 2090.28 metres per second is about 7525 km/h, far beyond a glider.
    Sql("LOGBOOK.db", "UPDATE TablaVuelos SET velocidad_maxima = 2090.28");

    TLibro_de_Vuelos otro;
    ASSERT_TRUE(otro.Abre_Libro(TStringNomFitx(Ruta("LOGBOOK.db").c_str()), e)) << e.c_str();
    ASSERT_EQ(otro.Num_Vuelos(), 1);
    EXPECT_NEAR(otro.Vuelo(0).Velocidad_Maxima, bien, 1e-6);
    EXPECT_FALSE(otro.Vuelo(0).Necesita_Revision);
    // A look at the row with plain SQL shows that the repair was written to the file, not just
    // made in memory.
    platform::TBaseSqlite b;
    std::string error;
    ASSERT_TRUE(b.Abre(Ruta("LOGBOOK.db"), false, error)) << error;
    platform::TSentenciaSqlite fila(b, "SELECT velocidad_maxima FROM TablaVuelos");
    ASSERT_TRUE(fila.Paso());
    EXPECT_NEAR(fila.Columna(0).Como_Real(), bien, 1e-6);
}

// Values that are no number or out of range, in a database another program wrote
// and in an XML logbook, read as 0 with a warning naming the flight and the value.
TEST_F(LibroVuelos, ValuesThatAreNoNumberReadAsZeroWithAWarning)
{
    TLibro_de_Vuelos libro;
    Crea_Con_Vuelo(libro);
    DString e;
    // Taken before closing, because the warnings name the flight by its id. The straight-line
    // distance is kept as the value that must come through untouched.
    const int id = libro.Vuelo(0).Id;
    const double lineal = libro.Vuelo(0).Distancia_Lineal;
    libro.Cierra();
    // 9e999 is too large for a double, so SQLite stores plus infinity, and minus infinity for the
    // negative one. 1e300 is a proper number but out of range, which tests the other half of the
    // rule.
    Sql("LOGBOOK.db", "UPDATE TablaVuelos SET Duracion = 9e999, distancia_total = -9e999, max_vario = 1e300");

    TLibro_de_Vuelos otro;
    // The open succeeds and still fills `e`: here the text holds warnings, so a caller can't take
    // a non-empty text for a failure.
    ASSERT_TRUE(otro.Abre_Libro(TStringNomFitx(Ruta("LOGBOOK.db").c_str()), e)) << e.c_str();
    ASSERT_EQ(otro.Num_Vuelos(), 1);
    const std::string aviso = "flight " + std::to_string(id) + ": ";
    // The three are looked for one by one, so the order in which the warnings are put together
    // doesn't matter.
    for (const char* valor : {"Duracion", "max_vario", "distancia_total"})
        EXPECT_NE(std::string(e.c_str()).find(aviso + valor + " is no number or out of range and reads as 0"),
                  std::string::npos)
            << e.c_str();
    EXPECT_EQ(otro.Vuelo(0).Duracion, 0);
    EXPECT_EQ(otro.Vuelo(0).Vario_Maximo, 0);
    EXPECT_EQ(otro.Vuelo(0).Distancia_Total, 0);
    // A bad value costs its own field and not the rest of the row.
    EXPECT_DOUBLE_EQ(otro.Vuelo(0).Distancia_Lineal, lineal);

    // Of the three points one is good, one has a latitude that is no number and one lies at
    // longitude 999. The positions are child elements here, where the other XML test gives them as
    // attributes; both forms have to be read.
    std::ofstream(Ruta("v.gpx")) << "<gpx><trk><desc>x</desc><trkseg><trkpt><lat>45</lat><lon>6</lon></trkpt>"
                                    "<trkpt><lat>nan</lat><lon>6</lon></trkpt><trkpt><lat>45</lat><lon>999</lon>"
                                    "</trkpt></trkseg><zarvologbook><place>A</place><real_dist>inf</real_dist>"
                                    "<opt_dist>1e308</opt_dist><duration>-nan</duration></zarvologbook></trk></gpx>";
    TLibro_de_Vuelos xml;
    ASSERT_TRUE(xml.Abre_Libro(TStringNomFitx(Ruta("v.gpx").c_str()), e)) << e.c_str();
    ASSERT_EQ(xml.Num_Vuelos(), 1);
    // The warnings name the logbook's fields and not the XML tags: `real_dist` is reported as
    // distancia_total and `opt_dist` as distancia_optimizada. Flights in an XML logbook count from
    // 1, hence "flight 1".
    for (const char* valor : {"Duracion", "distancia_total", "distancia_optimizada"})
        EXPECT_NE(std::string(e.c_str()).find(std::string("flight 1: ") + valor), std::string::npos) << e.c_str();
    EXPECT_EQ(xml.Vuelo(0).Distancia_Total, 0);
    EXPECT_EQ(xml.Vuelo(0).Num_Puntos_Reducido(), 1) << "points off the globe are no points";
}

// The data tree drops or pastes a copy of a track on the logbook: stored as a flight
// and owned (deleted) by it; what it refuses stays the caller's. A flight offers
// copy only while its track is open.
TEST_F(LibroVuelos, ATrackDroppedOrPastedInTheTreeBecomesAFlight)
{
    TLibro_de_Vuelos libro;
    Crea(libro);
    // The answer is a set of bits: 4 is paste, and a flight with its track open answers 1, which
    // is copy.
    EXPECT_EQ(libro.Comandas_Extra(), 4) << "paste only";
    auto track = Vuelo(Dia(2), 10);
    TBalizas set(nullptr);
    // The second argument tells a copy (true) from a move (false).
    EXPECT_TRUE(libro.Admite_Soltar(track.get(), true));
    EXPECT_FALSE(libro.Admite_Soltar(track.get(), false)) << "a move would take the track from the document";
    EXPECT_FALSE(libro.Admite_Soltar(&set, true));
    DString e;
    // `release` gives the track up before the call, so nothing here frees it any more: on success
    // it belongs to the logbook.
    ASSERT_TRUE(libro.Anyade_Elemento(track.release(), 0, e)) << e.c_str();
    EXPECT_EQ(Filas("LOGBOOK.db"), 1);
    auto solapa = Vuelo(Dia(2) + TDifTemps(5), 20);
    // The refused ones go in by plain pointer. `solapa` is still freed by its unique_ptr and `set`
    // lives on the stack, so a logbook that deleted what it refuses would break this test.
    EXPECT_FALSE(libro.Anyade_Elemento(solapa.get(), 0, e));
    EXPECT_FALSE(libro.Anyade_Elemento(&set, 0, e));
    EXPECT_EQ(Filas("LOGBOOK.db"), 1);
    TCabeceraVol& vuelo = libro.Vuelo(0);
    EXPECT_EQ(vuelo.Comandas_Extra(), 0);
    TVolGPS abierto(nullptr);
    vuelo.Track_Abierto = &abierto;
    EXPECT_EQ(vuelo.Comandas_Extra(), 1);
    // `abierto` is declared after the logbook and destroyed before it, so the flight must not keep
    // a pointer to it.
    vuelo.Track_Abierto = nullptr;
}

TEST_F(LibroVuelos, RefusesWhatItCannotStore)
{
    TLibro_de_Vuelos libro;
    Crea(libro);
    DString e;
    // A track without fixes.
    TVolGPS vacio(nullptr);
    // No points means no take-off time to number or sort by, so there is nothing to store.
    EXPECT_FALSE(Guarda(libro, vacio, e));
    // A read-only logbook still reads.
    auto a = Vuelo(Dia(1), 5);
    ASSERT_TRUE(Guarda(libro, *a, e)) << e.c_str();
    // The flag is set by hand on a logbook already holding a flight, so the same row can show both
    // that storing is refused and that reading goes on working.
    libro.Solo_Lectura = true;
    libro.Cargado = true;
    auto b = Vuelo(Dia(2), 5);
    EXPECT_FALSE(Guarda(libro, *b, e));
    EXPECT_STREQ(e.c_str(), IdiomaVuelos.Texto(126));
    // 0 stands for "no flight made"; a flight that was made gives an id above 0.
    EXPECT_EQ(libro.Nuevo_Vuelo_Manual(e), 0);
    TVolGPS leido(nullptr);
    EXPECT_TRUE(libro.Abre_Vuelo(0, leido, e, nullptr));
    EXPECT_EQ(Filas("LOGBOOK.db"), 1);
}

namespace {

// The track-upload service as a folder: an upload copies the file there (or fails
// when told to); the folder is served over HTTP as the service's base address.
class TServicioCarpeta : public TServicioInternet {
public:
    TServicioCarpeta(std::string carpeta, std::string base) : carpeta_(std::move(carpeta)), base_(std::move(base)) {}
    DString Direccion_Servicio() const override { return base_.c_str(); }
    // Plays the upload without a network: `remoto` becomes a file name in the served folder, so
    // whatever was sent can be fetched back over HTTP.
    bool Envia_Fichero_Servicio(const char* local, const char* remoto, const char* email, DString& error) override
    {
        // Each attempt is noted before the failure switch is looked at, so a refused upload is
        // listed too. The entry is the remote name, a space and the address; without an address it
        // ends in the space.
        envios.push_back(std::string(remoto) + " " + email);
        if (falla) {
            error = "No upload host";
            return false;
        }
        // Without this option a second upload under the same name would throw instead of replacing
        // the first.
        fs::copy_file(local, fs::path(carpeta_) / remoto, fs::copy_options::overwrite_existing);
        return true;
    }
    std::vector<std::string> envios;
    bool falla = false;

private:
    std::string carpeta_, base_;
};

} // namespace

// Save mode 1: each flight is a zipped IGC file beside the logbook, uploaded to the
// track-upload service and named in its row; it reads back from beside the logbook,
// else from the service; the zipped logbook goes up when it closes. A failed upload
// stores nothing. Other modes keep the row alone.
TEST_F(LibroVuelos, UploadModesZipUploadAndReadBack)
{
    // Inside the test's own folder, so `TearDown` clears it along with the rest.
    const fs::path servicio = carpeta_ / "servicio";
    fs::create_directories(servicio);
    // Port 0 lets the system pick a free port, which the script prints as its first line for the
    // test to read. The flush matters, since output to a pipe is otherwise held back and the test
    // would wait for it. The server runs in a daemon thread and ends with the script once its
    // standard input is closed.
    Proceso_Prueba http({"/usr/bin/python3", "-c",
                         "import functools,http.server,sys,threading\n"
                         "class H(http.server.SimpleHTTPRequestHandler):\n"
                         "    def log_message(self,*a): pass\n"
                         "s=http.server.HTTPServer(('127.0.0.1',0),functools.partial(H,directory=sys.argv[1]))\n"
                         "print(s.server_address[1],flush=True)\n"
                         "threading.Thread(target=s.serve_forever,daemon=True).start()\n"
                         "sys.stdin.read()\n",
                         servicio.string()});
    ASSERT_FALSE(http.primera_linea.empty());
    // The installed service owns the object. This plain pointer is for looking into it and is good
    // until another service, or none, is installed.
    auto* falso = new TServicioCarpeta(servicio.string(), "http://127.0.0.1:" + http.primera_linea + "/");
    Instala_Servicio_Internet(std::unique_ptr<TServicioInternet>(falso));
    auto vuelo = Vuelo(Dia(1), 5);
    vuelo->Email = "ana@example.org";
    {
        // The block's end destroys the logbook and so closes it, and it is the closing that sends
        // the logbook's own zip checked afterwards.
        TLibro_de_Vuelos libro;
        DString e;
        ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta("LOG1.db").c_str()), e));
        // The mode is set between creating and opening because the logbook takes it from the
        // header when it opens.
        Sql("LOG1.db", "UPDATE TablaCabecera SET SaveTrackMode=1, url=''");
        ASSERT_TRUE(libro.Abre_Libro(TStringNomFitx(Ruta("LOG1.db").c_str()), e)) << e.c_str();
        falso->falla = true;
        EXPECT_FALSE(Guarda(libro, *vuelo, e));
        EXPECT_STREQ(e.c_str(), "No upload host");
        EXPECT_EQ(Filas("LOG1.db"), 0);
        // The name is the logbook's, LOG1, followed by the flight's id. The refused flight would
        // have been id 1, hence LOG11; neither its zip nor the IGC file may stay behind.
        EXPECT_FALSE(fs::exists(Ruta("LOG11.zip")));
        EXPECT_FALSE(fs::exists(Ruta("LOG11.igc")));
        falso->falla = false;
        // A fresh track of the same time. It doesn't clash with the refused one, since that left
        // no row; `vuelo` is kept for the second logbook.
        auto otro = Vuelo(Dia(1), 5);
        otro->Email = "ana@example.org";
        ASSERT_TRUE(Guarda(libro, *otro, e)) << e.c_str();
        const int id = libro.Vuelo(0).Id;
        const std::string zip = "LOG1" + std::to_string(id) + ".zip";
        EXPECT_TRUE(fs::exists(Ruta(zip.c_str())));
        // The IGC file is a step on the way to the zip and is gone once that is made.
        EXPECT_FALSE(fs::exists(Ruta(("LOG1" + std::to_string(id) + ".igc").c_str())));
        EXPECT_EQ(falso->envios.back(), zip + " ana@example.org");
        {
            platform::TBaseSqlite b;
            std::string se;
            b.Abre(Ruta("LOG1.db"), false, se);
            // The row holds the zip's name in place of the flight's file, which stays NULL.
            platform::TSentenciaSqlite q(b, "SELECT UrlServer, FicheroVuelo IS NULL FROM TablaVuelos");
            ASSERT_TRUE(q.Paso());
            EXPECT_EQ(q.Columna(0).Como_Texto(), zip);
            EXPECT_EQ(q.Columna(1).Como_Entero(), 1);
        }
        // Read back from beside the logbook, then from the service once that is gone.
        for (int vez = 0; vez < 2; vez++) {
            TVolGPS leido(nullptr);
            ASSERT_TRUE(libro.Abre_Vuelo(0, leido, e, nullptr)) << vez << " " << e.c_str();
            EXPECT_EQ(leido.Num(), otro->Num()) << vez;
            // After the first round the zip beside the logbook is removed, so the second can only
            // read from the service. Removing a file that isn't there is no error, so the second
            // removal does no harm.
            fs::remove(Ruta(zip.c_str()));
        }
        ASSERT_TRUE(libro.Base);
        // The stored flight has changed the logbook since it was opened, and its upload waits for
        // the close.
        EXPECT_TRUE(libro.Base->Envio_Pendiente());
    }
    // Closed, the logbook itself went up zipped.
    EXPECT_EQ(falso->envios.back(), "LOG1.zip ");
    EXPECT_TRUE(fs::exists(servicio / "LOG1.zip"));

    TLibro_de_Vuelos libro;
    DString e;
    ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta("LOG2.db").c_str()), e));
    Sql("LOG2.db", "UPDATE TablaCabecera SET SaveTrackMode=2");
    ASSERT_TRUE(libro.Abre_Libro(TStringNomFitx(Ruta("LOG2.db").c_str()), e)) << e.c_str();
    const size_t envios = falso->envios.size();
    // The track whose upload failed before can be stored now, and the unchanged number of attempts
    // shows that mode 2 doesn't call the service at all.
    EXPECT_TRUE(Guarda(libro, *vuelo, e)) << e.c_str();
    EXPECT_EQ(Filas("LOG2.db"), 1);
    EXPECT_EQ(falso->envios.size(), envios);
    libro.Cierra();
    // The service is shared by the whole process, so it is taken out for the tests that follow.
    // This deletes the object behind `falso`.
    Instala_Servicio_Internet(nullptr);
}

TEST_F(LibroVuelos, AHeaderAddressMakesAServerLogbook)
{
    // A non-empty "url" in the header marks the logbook as the track-upload service's.
    for (const char* url : {"", "https://tracks.example/"}) {
        TLibro_de_Vuelos libro;
        DString e;
        ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta("SRV.db").c_str()), e)) << e.c_str();
        // Written after creating and before opening, since the address is read from the header at
        // the open.
        Sql("SRV.db", (std::string("UPDATE TablaCabecera SET url='") + url + "'").c_str());
        ASSERT_TRUE(libro.Abre_Libro(TStringNomFitx(Ruta("SRV.db").c_str()), e)) << e.c_str();
        EXPECT_EQ(libro.Es_Libro_Internet(), *url != 0) << url;
        libro.Cierra();
        // The next round creates the same name again, and creating needs the place free.
        fs::remove(Ruta("SRV.db"));
    }
}

TEST_F(LibroVuelos, OlderLayoutAndSortColumns)
{
    // A layout-1 file holds the base columns only.
    {
        // The block closes this connection before the logbook opens the file.
        platform::TBaseSqlite b;
        std::string e;
        ASSERT_TRUE(b.Abre(Ruta("OLD.db"), true, e));
        // There is no `puntos_olc` column here; the sort below asks for it on purpose.
        ASSERT_TRUE(b.Ejecuta(
            "CREATE TABLE TablaCabecera (VersionLibroVuelo INTEGER, SaveTrackMode INTEGER, CamposTabla TEXT);"
            "INSERT INTO TablaCabecera VALUES (1, 0, '130,102,');"
            "CREATE TABLE TablaVuelos (Id INTEGER PRIMARY KEY, IdVuelo INTEGER, lenf INTEGER, NumeroVuelo INTEGER,"
            " HoraDespegue TEXT, Duracion REAL, HorasAcumuladas REAL, NombreSitio TEXT, Comentario TEXT,"
            " desnivel_desp_att INTEGER, desnivel_max_min INTEGER, ascension_acumulada INTEGER,"
            " ganancia_maxima INTEGER, altura_maxima INTEGER, altura_minima INTEGER, max_vario REAL,"
            " min_vario REAL, distancia_lineal REAL, distancia_total REAL, velocidad_maxima REAL,"
            " velocidad_media REAL, pasajero TEXT, FormatoFicheroTexto TEXT, FicheroVuelo BLOB,"
            " UrlServer TEXT, IGCReducido TEXT, PilotName TEXT, GliderType TEXT, GliderId TEXT)",
            e))
            << e;
    }
    // Field 148 sorts by `puntos_olc`, which this file lacks, so the open must fall back to
    // `IdVuelo` instead of failing on an unknown column.
    ConfigGPS->Logbook_Order_Field = 148;
    TLibro_de_Vuelos libro;
    DString e;
    ASSERT_TRUE(libro.Abre_Libro(TStringNomFitx(Ruta("OLD.db").c_str()), e)) << e.c_str();
    EXPECT_STREQ(libro.Base->Columna_Orden().c_str(), "IdVuelo");
    auto a = Vuelo(Dia(1), 5);
    ASSERT_TRUE(Guarda(libro, *a, e)) << e.c_str();
    TLibro_de_Vuelos otro;
    ASSERT_TRUE(otro.Abre_Libro(TStringNomFitx(Ruta("OLD.db").c_str()), e)) << e.c_str();
    // Storing into the older layout keeps the reduced track as well: 5 seconds, 6 points.
    EXPECT_EQ(otro.Vuelo(0).Num_Puntos_Reducido(), 6);

    // The names are worked out without looking at a file, so 148 gives `puntos_olc` here although
    // the older file above had to do without it. A field the table doesn't know sorts by id.
    struct {
        int campo;
        const char* columna;
    } const columnas[] = {{109, "HoraDespegue"}, {110, "HoraDespegue"}, {130, "HoraDespegue"},
                          {131, "HoraDespegue"}, {148, "puntos_olc"},   {999, "IdVuelo"}};
    for (const auto& c : columnas) {
        DString n;
        Nombre_Columna_Campo(c.campo, n);
        EXPECT_STREQ(n.c_str(), c.columna) << c.campo;
    }
}

// The rows come in the order of the id index, however they lie in the file, and the
// stored take-off texts read as the general scan reads them: whole seconds, decimals,
// and the texts the logbook itself does not write.
TEST_F(LibroVuelos, RowsInIdOrderAndTakeOffTexts)
{
    DString e;
    ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta("LOGBOOK.db").c_str()), e)) << e.c_str();
    // The id is an SQL literal, so a text id carries its own quotes and the same struct serves
    // numbers and texts. The numbers are the date and time expected from reading `despegue`.
    struct Fila {
        const char* id;
        const char* despegue;
        int anyo, mes, dia, hora, minuto;
        double segundos;
    };
    // File order 2, 1, 3 and two text ids that sort alike without regard to case: the
    // order is the index's, 1 2 3 A a, whatever the sort after.
    const Fila filas[] = {
        {"2", "2024-05-01 10:07:09.25", 2024, 5, 1, 10, 7, 9.25},
        {"1", "2023-11-30 21:04:05", 2023, 11, 30, 21, 4, 5},
        {"3", "2024-5-1 9:03:07", 2024, 5, 1, 9, 3, 7},
        {"'a'", "2024-05-02", 2024, 5, 2, 0, 0, 0},
        {"'A'", "2024-05-02 10:00:00Z", 2024, 5, 2, 10, 0, 0},
    };
    // The insertion order is the order in the file, and it is deliberately not the order expected
    // back.
    for (const Fila& f : filas) {
        const std::string sql =
            std::string("INSERT INTO TablaVuelos (IdVuelo, HoraDespegue) VALUES (") + f.id + ", '" + f.despegue + "')";
        // `Sql` returns nothing and its ASSERT leaves only itself; this wrapper stops the test
        // when an insert fails.
        ASSERT_NO_FATAL_FAILURE(Sql("LOGBOOK.db", sql.c_str()));
    }
    // An unknown field sorts by `IdVuelo`, the case in which the order of ids that compare alike
    // depends on how the rows were read.
    ConfigGPS->Logbook_Order_Field = 999;
    // SQLite puts numbers before texts, and by byte "A" (65) comes before "a" (97). A read in file
    // order would give "a" first, as it was inserted first.
    const char* orden[] = {"1", "2", "3", "A", "a"};
    // Both ways of opening, with every column and with a chosen few, must agree on the order and
    // the times.
    for (const bool parcial : {false, true}) {
        TBasedatosLogbook base;
        const std::vector<TColumnaVuelos> columnas{Col_HoraDespegue};
        // A null list of columns means that all of them are read.
        ASSERT_TRUE(base.Abre(TStringNomFitx(Ruta("LOGBOOK.db").c_str()), e, parcial ? &columnas : nullptr))
            << e.c_str();
        base.Ordena();
        TTablaVuelos& t = *base.Tabla();
        size_t k = 0;
        for (t.Primero(); !t.Fin(); t.Siguiente(), k++) {
            // Stops at a surplus row before `orden` is read past its end.
            ASSERT_LT(k, std::size(orden));
            // The id isn't among the columns asked for, yet the partial open has to supply it.
            EXPECT_STREQ(t.Campos[Col_IdVuelo].Lee_Texto().c_str(), orden[k]) << k;
            const Fila* f = nullptr;
            // Finds the row by its id as written in SQL, bare for numbers and in quotes for texts.
            // The match minds case, so A and a stay two rows.
            for (const Fila& x : filas)
                if (std::string(x.id) == orden[k] || std::string(x.id) == std::string("'") + orden[k] + "'") f = &x;
            ASSERT_TRUE(f);
            const TTempsLocal h = t.Campos[Col_HoraDespegue].Lee_Fecha();
            EXPECT_EQ(h.Anyo, f->anyo) << f->despegue;
            EXPECT_EQ(h.Mes, f->mes) << f->despegue;
            EXPECT_EQ(h.Dia, f->dia) << f->despegue;
            EXPECT_EQ(h.Hora, f->hora) << f->despegue;
            EXPECT_EQ(h.Minuto, f->minuto) << f->despegue;
            EXPECT_DOUBLE_EQ(h.Segundos, f->segundos) << f->despegue;
        }
        // The loop alone would pass with rows missing; this is what catches them.
        EXPECT_EQ(k, std::size(orden));
    }
}

TEST_F(LibroVuelos, DamagedFilesAreReportedAndLeftAlone)
{
    DString e;
    ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta("A.db").c_str()), e));
    // The header table stays, so the file is a sound SQLite database and still no usable logbook.
    Sql("A.db", "DROP TABLE TablaVuelos");
    // The size is kept to show that the failed open added nothing, such as a new empty table in
    // place of the lost one.
    const auto tamanyo = fs::file_size(Ruta("A.db"));
    TLibro_de_Vuelos libro;
    EXPECT_FALSE(libro.Abre_Libro(TStringNomFitx(Ruta("A.db").c_str()), e));
    EXPECT_STREQ(e.c_str(), "The logbook file is damaged: A.db (no table TablaVuelos)");
    EXPECT_EQ(fs::file_size(Ruta("A.db")), tamanyo);
    // After the refusal the object isn't left as half an open database.
    EXPECT_FALSE(libro.Es_Base_Datos());
    // An MDB file offers the import instead.
    std::ofstream(Ruta("B.mdb"), std::ios::binary).write("\0\1\0\0Standard Jet DB\0\0\0\0\0\0\0\0", 27);
    // The little file above has just the opening bytes of an Access database, which is enough to
    // know it by. Its length is given outright because the text contains zero bytes.
    TBasedatosLogbook base;
    EXPECT_FALSE(base.Abre(TStringNomFitx(Ruta("B.mdb").c_str()), e));
    EXPECT_TRUE(base.Es_MDB());
    // Creating over an existing file is refused, so a logbook can't be wiped by making a new one
    // of the same name.
    EXPECT_FALSE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta("A.db").c_str()), e));
}

// Damage only in a flight file's pages: the flights still list, but the first write
// of the session meets the whole-file check, and neither it nor any later write
// touches the file.
TEST_F(LibroVuelos, DamageInAFlightFileRefusesEveryWrite)
{
    // No logbook is passed, so the file is closed on return and the bytes read next are all there
    // is.
    ASSERT_NO_FATAL_FAILURE(Crea_Dos_Vuelos());
    DString e;

    // The chain pointer of an overflow page in the middle of the stored IGC file.
    std::string bytes;
    {
        std::ifstream f(Ruta("LOGBOOK.db"), std::ios::binary);
        // These bytes, once altered, are also the yardstick at the end: the file must still equal
        // them after four attempts to write.
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    std::ifstream igc(ZARVO_TESTDATA "/gpsbabel/27GLQKF3.igc", std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(igc)), {});
    // The flight's file must be much larger than a page, so that its middle lies in an overflow
    // page of its own and not beside the row.
    ASSERT_GT(texto.size(), 20000u);
    // 64 characters from the middle are enough to find the place. Should the piece straddle two
    // pages it isn't found, and the next check stops the test.
    const size_t donde = bytes.find(texto.substr(texto.size() / 2, 64));
    ASSERT_NE(donde, std::string::npos);
    // SQLite keeps its page size in bytes 16 and 17, high byte first: 0x10 0x00 is 4096. The casts
    // stop a byte above 127 from turning negative.
    const size_t pagina = size_t(uint8_t(bytes[16])) << 8 | uint8_t(bytes[17]);
    // Integer division rounds down to the start of the page: with 4096, position 10000 gives 2 *
    // 4096 = 8192.
    const size_t inicio = donde / pagina * pagina;
    // The page at 0 holds the database header; damage there would stop the file from opening,
    // which is not the case wanted here.
    ASSERT_GT(inicio, 0u);
    // An overflow page begins with the number of the next one in four bytes. 0x7fffffff lies far
    // beyond the file, so the chain breaks while the list of flights stays readable.
    bytes.replace(inicio, 4, "\x7f\xff\xff\xff");
    std::ofstream(Ruta("LOGBOOK.db"), std::ios::binary | std::ios::trunc) << bytes;

    TLibro_de_Vuelos danyado;
    ASSERT_TRUE(danyado.Abre_Libro(TStringNomFitx(Ruta("LOGBOOK.db").c_str()), e)) << e.c_str();
    ASSERT_EQ(danyado.Num_Vuelos(), 2);
    auto nuevo = Vuelo(Dia(5), 10);
    TVolGPS leido(nullptr);
    // Flight 2 has a small file of its own outside the broken chain, so it still opens and can be
    // changed for the update below.
    ASSERT_TRUE(danyado.Abre_Vuelo(danyado.Indice_Vuelo(2), leido, e, nullptr)) << e.c_str();
    leido.Comentario = "changed";
    leido.Marca_Modificado();
    // The first of these meets the whole-file check and the others come after a failed one, so the
    // table covers both the finding and the remembering.
    struct {
        const char* que;
        std::function<bool(DString&)> escribe;
    } const escrituras[] = {
        {"add", [&](DString& x) { return Guarda(danyado, *nuevo, x); }},
        {"update", [&](DString& x) { return Guarda(danyado, leido, x); }},
        {"delete", [&](DString& x) { return danyado.Borra_Vuelo(danyado.Indice_Vuelo(2), x); }},
        {"manual", [&](DString& x) { return danyado.Nuevo_Vuelo_Manual(x) > 0; }},
    };
    for (const auto& w : escrituras) {
        DString x;
        EXPECT_FALSE(w.escribe(x)) << w.que;
        EXPECT_NE(std::string(x.c_str()).find("damaged"), std::string::npos) << w.que << ": " << x.c_str();
    }
    // Closed before comparing, so that anything written at the close would show up too.
    danyado.Cierra();
    std::ifstream f(Ruta("LOGBOOK.db"), std::ios::binary);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print two whole databases on a failure.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(f), {}) == bytes) << "the damaged file was written";
}

// A query's open reads only its columns, the take-off among them, and stays
// read-only; a logbook the open would mend is read whole and mended.
TEST_F(LibroVuelos, AQueryReadsOnlyItsColumns)
{
    TLibro_de_Vuelos libro;
    ASSERT_NO_FATAL_FAILURE(Crea_Dos_Vuelos(&libro));
    DString e;
    const TCabeceraVol& leido = libro.Vuelo(libro.Indice_Vuelo(1));
    // The values are copied, since `leido` refers into the logbook's list and is of no use after
    // `Cierra`.
    const struct {
        TTempsLocal Hora_Despegue;
        double Distancia_Total, Velocidad_Maxima;
        int Altura_Maxima, Numero_Vuelo;
    } entero{leido.Hora_Despegue, leido.Distancia_Total, leido.Velocidad_Maxima, leido.Altura_Maxima,
             leido.Numero_Vuelo};
    libro.Cierra();

    TLibro_de_Vuelos consulta;
    const TStringNomFitx ruta(Ruta("LOGBOOK.db").c_str());
    // Just one column is asked for; the take-off and the id come along, as sorting, numbering and
    // finding a flight need them.
    ASSERT_TRUE(consulta.Abre_Libro_Columnas(ruta, {Col_distancia_total}, e)) << e.c_str();
    ASSERT_EQ(consulta.Num_Vuelos(), 2);
    const TCabeceraVol& v = consulta.Vuelo(consulta.Indice_Vuelo(1));
    EXPECT_EQ(v.Numero_Vuelo, entero.Numero_Vuelo);
    EXPECT_TRUE(v.Hora_Despegue == entero.Hora_Despegue);
    EXPECT_DOUBLE_EQ(v.Distancia_Total, entero.Distancia_Total);
    // A column left out reads as 0 and looks like a real value. That is why such an open must stay
    // read-only: a save would put these zeros over good data.
    EXPECT_EQ(v.Altura_Maxima, 0);
    EXPECT_EQ(v.Num_Puntos_Reducido(), 0);
    EXPECT_TRUE(consulta.Es_Solo_Lectura());
    auto nuevo = Vuelo(Dia(5), 10);
    EXPECT_FALSE(Guarda(consulta, *nuevo, e));
    EXPECT_FALSE(consulta.Borra_Vuelo(0, e));
    EXPECT_EQ(Filas("LOGBOOK.db"), 2);
    // The whole open after a query's reads every column again, and writes.
    ASSERT_TRUE(consulta.Abre_Libro(ruta, e)) << e.c_str();
    EXPECT_EQ(consulta.Vuelo(consulta.Indice_Vuelo(1)).Altura_Maxima, entero.Altura_Maxima);
    EXPECT_FALSE(consulta.Es_Solo_Lectura());
    EXPECT_TRUE(Guarda(consulta, *nuevo, e)) << e.c_str();
    consulta.Cierra();

    // The same impossible speed as in the repair test, for one flight.
    Sql("LOGBOOK.db", "UPDATE TablaVuelos SET velocidad_maxima = 2090.28 WHERE IdVuelo = 1");
    TLibro_de_Vuelos mendado;
    ASSERT_TRUE(mendado.Abre_Libro_Columnas(ruta, {Col_distancia_total}, e)) << e.c_str();
    // Neither the speed nor the height was asked for. That both are there shows the open turned to
    // reading everything, as the repair needs the whole row.
    EXPECT_NEAR(mendado.Vuelo(mendado.Indice_Vuelo(1)).Velocidad_Maxima, entero.Velocidad_Maxima, 1e-6);
    EXPECT_EQ(mendado.Vuelo(mendado.Indice_Vuelo(1)).Altura_Maxima, entero.Altura_Maxima);
}

TEST_F(LibroVuelos, NearbySiteNamesANewTrack)
{
    TLibro_de_Vuelos libro;
    Crea(libro);
    auto a = Vuelo(Dia(1), 5);
    a->Despegue = "Home";
    DString e;
    ASSERT_TRUE(Guarda(libro, *a, e));
    // 0.081 degrees of latitude are about 9 km (south), 0.099 about 11 km (north).
    auto cerca = Vuelo(Dia(2), 5, 7.0, 45.919), lejos = Vuelo(Dia(3), 5, 7.0, 46.099);
    ASSERT_TRUE(Guarda(libro, *cerca, e));
    ASSERT_TRUE(Guarda(libro, *lejos, e));
    // `cerca` has no site name of its own and takes the one stored 9 km away, so the limit lies
    // between 9 and 11 km.
    EXPECT_STREQ(libro.Vuelo(1).Sitio.c_str(), "Home");
    // By now `cerca` is stored as "Home" as well, but it lies some 20 km from this track and can't
    // name it either.
    EXPECT_STREQ(libro.Vuelo(2).Sitio.c_str(), "");
}

// A flight book with no flight: the header and an empty index at 48.
void Libro_FBK_Vacio(const std::string& ruta)
{
    std::ofstream f(ruta, std::ios::binary);
    // The second number is where the index starts: 8 bytes of header and 40 of padding make 48.
    const int32_t cabecera[2] = {1, 48};
    f.write(reinterpret_cast<const char*>(cabecera), 8);
    f.write(std::string(40, '\0').data(), 40);
    // The index opens with the number of flights, here 0.
    const int32_t indice[2] = {0, 3};
    f.write(reinterpret_cast<const char*>(indice), 8);
}

TEST_F(LibroVuelos, FlightBookBlocksMoveAndAreChecked)
{
    Libro_FBK_Vacio(Ruta("FLYBOOK.FBK"));
    TLibro_de_Vuelos libro;
    DString e;
    ASSERT_TRUE(libro.Abre_Libro(TStringNomFitx(Ruta("FLYBOOK.FBK").c_str()), e)) << e.c_str();
    libro.Cargado = true;
    for (int d = 1; d <= 3; d++) {
        auto t = Vuelo(Dia(d), 3);
        ASSERT_TRUE(Guarda(libro, *t, e)) << e.c_str();
    }
    // The first block takes the place where the empty index was; the index goes behind the data.
    EXPECT_EQ(libro.Vuelo(0).Posicion_Datos, 48);
    // Growing the first block moves the others, their last byte included.
    const int p2 = libro.Vuelo(1).Posicion_Datos, fin = libro.Fin_Datos();
    // The last byte is the one a move short by one would lose. It sits at fin - 1, and after
    // growing by 10 it must be found at fin + 9.
    std::string ultimo(1, '\0');
    libro.Fichero_FBK.Seek(fin - 1);
    libro.Fichero_FBK.Lee(ultimo.data(), 1);
    ASSERT_TRUE(libro.Redimensiona_Datos(0, libro.Vuelo(0).Longitud_Datos + 10, e));
    EXPECT_EQ(libro.Vuelo(1).Posicion_Datos, p2 + 10);
    std::string movido(1, '\0');
    libro.Fichero_FBK.Seek(fin + 9);
    libro.Fichero_FBK.Lee(movido.data(), 1);
    EXPECT_EQ(movido, ultimo);
    // Shrinking by the same 10 brings the blocks back together. The index is then written by hand,
    // since the resizing was called outside a save.
    ASSERT_TRUE(libro.Redimensiona_Datos(0, libro.Vuelo(0).Longitud_Datos - 10, e));
    ASSERT_TRUE(libro.Graba_Indice(e));
    libro.Cierra();

    TLibro_de_Vuelos otro;
    ASSERT_TRUE(otro.Abre_Libro(TStringNomFitx(Ruta("FLYBOOK.FBK").c_str()), e)) << e.c_str();
    ASSERT_EQ(otro.Num_Vuelos(), 3);
    TVolGPS t(nullptr);
    // The third flight was moved twice, so reading its 4 points shows that its block came back
    // whole and where the index says.
    ASSERT_TRUE(otro.Abre_Vuelo(2, t, e, nullptr)) << e.c_str();
    EXPECT_EQ(t.Num(), 4);
    otro.Cierra();

    // A count beyond the file is damage, not a long read.
    {
        std::fstream f(Ruta("FLYBOOK.FBK"), std::ios::in | std::ios::out | std::ios::binary);
        int32_t p = 0;
        f.seekg(4);
        f.read(reinterpret_cast<char*>(&p), 4);
        // 268435456 flights, far more than the file could hold. The count must be measured against
        // the file's size before anything is read or reserved for it.
        const int32_t enorme = 1 << 28;
        // Going from reading to writing on the same stream needs a seek in between, which this one
        // also provides.
        f.seekp(p);
        f.write(reinterpret_cast<const char*>(&enorme), 4);
    }
    TLibro_de_Vuelos danyado;
    EXPECT_FALSE(danyado.Abre_Libro(TStringNomFitx(Ruta("FLYBOOK.FBK").c_str()), e));
    EXPECT_STREQ(e.c_str(), "Damaged flight book: FLYBOOK.FBK");
    danyado.Cierra();
    // An index position at the end of the 32-bit range is damage too, not an overflow.
    {
        std::fstream f(Ruta("FLYBOOK.FBK"), std::ios::in | std::ios::out | std::ios::binary);
        // Adding even the size of the count to this position passes the 32-bit range, so the check
        // has to be made without such a sum.
        const int32_t final = INT32_MAX;
        f.seekp(4);
        f.write(reinterpret_cast<const char*>(&final), 4);
    }
    TLibro_de_Vuelos lejos;
    EXPECT_FALSE(lejos.Abre_Libro(TStringNomFitx(Ruta("FLYBOOK.FBK").c_str()), e));
    EXPECT_STREQ(e.c_str(), "Damaged flight book: FLYBOOK.FBK");
}

TEST(LibroFBK, StartLineAndVersion2Record)
{
    // Empty lines before the mark are skipped and a trailing space is allowed, but the word must
    // be exact and an IGC file's first line doesn't do.
    struct {
        const char* bloque;
        bool bien;
    } const casos[] = {{"INITRACK 7 \r\n G  WGS 84\r\n", true},
                       {"\r\n\r\nINITRACK 1\r\n", true},
                       {"AXGD001\r\nB1000004600000N00700000EA0100001000\r\n", false},
                       {"INITRACX 7\r\n", false}};
    for (const auto& c : casos) {
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, c.bloque, int32_t(std::strlen(c.bloque)));
        DString e;
        EXPECT_EQ(TLibro_de_Vuelos::Comprueba_Marca_Inicio(f, e), c.bien) << c.bloque;
        if (!c.bien) {
            EXPECT_STREQ(e.c_str(), "Error 4 in FlightBook");
        }
    }
    // Version 2 keeps its distances in kilometres.
    TCabeceraVol v(nullptr);
    // The distances are written as they stand and then read as version 2, which takes them for
    // kilometres: 12.5 becomes 12500 metres.
    v.Distancia_Lineal = 12.5;
    v.Distancia_Total = 30;
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO, 1000);
    v.Graba_FBK(f);
    // Reads the very bytes just written, as many as the writer put there and not the size it
    // reserved.
    TFicheroULXdatos g(FITX_ULX_LECTURA | FITX_ULX_BINARIO, f.Datos(), int32_t(f.Longitud64()));
    TCabeceraVol leido(nullptr);
    ASSERT_TRUE(leido.Lee_FBK(g, 2));
    EXPECT_DOUBLE_EQ(leido.Distancia_Lineal, 12500);
    EXPECT_DOUBLE_EQ(leido.Distancia_Total, 30000);
    // A record cut short reads as damaged.
    TFicheroULXdatos corto(FITX_ULX_LECTURA | FITX_ULX_BINARIO, f.Datos(), 40);
    // 40 bytes end in the middle of the record, so the reader must say so instead of giving a
    // half-filled flight.
    EXPECT_FALSE(leido.Lee_FBK(corto, 3));
}

TEST_F(LibroVuelos, XmlLogbookRoundTripAndRefusesStoring)
{
    TLibro_de_Vuelos libro;
    Crea(libro);
    auto a = Vuelo(Dia(1), 30), b = Vuelo(Dia(2), 8);
    // Angle brackets and the ampersand mean something in XML, so they come back right only if they
    // are escaped on writing and undone on reading.
    a->Despegue = "Site <A>";
    a->Comentario = "first & best";
    a->Piloto = "Pilot";
    DString e;
    ASSERT_TRUE(Guarda(libro, *a, e));
    ASSERT_TRUE(Guarda(libro, *b, e));
    ASSERT_TRUE(libro.Graba_XML(TStringNomFitx(Ruta("out.gpx").c_str()), e)) << e.c_str();
    TLibro_de_Vuelos xml;
    ASSERT_TRUE(xml.Abre_Libro(TStringNomFitx(Ruta("out.gpx").c_str()), e)) << e.c_str();
    ASSERT_EQ(xml.Num_Vuelos(), 2);
    const TCabeceraVol &v = xml.Vuelo(0), &w = libro.Vuelo(0);
    EXPECT_EQ(v.Id, 1);
    EXPECT_EQ(xml.Vuelo(1).Id, 2);
    EXPECT_STREQ(v.Sitio.c_str(), "Site <A>");
    EXPECT_STREQ(v.Comentario.c_str(), "first & best");
    EXPECT_STREQ(v.Piloto.c_str(), "Pilot");
    // The distance goes through text and may lose decimals, so it is compared within 5 cm.
    EXPECT_NEAR(v.Distancia_Total, w.Distancia_Total, 0.05);
    EXPECT_DOUBLE_EQ(v.Duracion, 30);
    EXPECT_EQ(v.Hora_Despegue.Hora, w.Hora_Despegue.Hora);
    EXPECT_EQ(v.Num_Reducido, w.Num_Puntos_Reducido());
    // The XML logbook carries no heights. The stored flight reached 1030, and 0 here marks the
    // field as absent.
    EXPECT_EQ(v.Altura_Maxima, 0);
    // Nothing can be stored in it.
    auto c = Vuelo(Dia(5), 8);
    EXPECT_FALSE(Guarda(xml, *c, e));
    EXPECT_EQ(xml.Num_Vuelos(), 2);

    // An empty logbook writes the root alone; a point without longitude is no point.
    TLibro_de_Vuelos vacio;
    // This logbook was never opened: with no flights the writing needs no file behind it.
    ASSERT_TRUE(vacio.Graba_XML(TStringNomFitx(Ruta("empty.gpx").c_str()), e));
    std::ifstream f(Ruta("empty.gpx"));
    const std::string texto((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(texto.find("<gpx"), std::string::npos);
    EXPECT_EQ(texto.find("<trk"), std::string::npos);
    std::ofstream(Ruta("half.gpx")) << "<gpx><trk><trkseg><trkpt lat=\"46\"/><trkpt lat=\"46\" lon=\"7\"/>"
                                       "</trkseg></trk></gpx>";
    TLibro_de_Vuelos medio;
    ASSERT_TRUE(medio.Abre_Libro(TStringNomFitx(Ruta("half.gpx").c_str()), e)) << e.c_str();
    EXPECT_EQ(medio.Vuelo(0).Num_Reducido, 1);
}

// The viewer reaches the program's logbook file, and its close shuts the fleet's too.
TEST_F(LibroVuelos, TheViewersLogbookGivesItsFileAndClosesBoth)
{
    // The two logbooks behind the interface are shared by the whole process, not made for this
    // test, so they have to be closed again before the folder is removed.
    Instala_Libro_Vuelos();
    TInterfazLibroVuelos& interfaz = Libro_Vuelos();
    Crea(Libro_Vuelos_Global());
    Crea(Libro_Flota(), "LogbookFleet.db");
    ASSERT_TRUE(interfaz.Abierto());
    EXPECT_EQ(interfaz.Fichero().Std(), Ruta("LOGBOOK.db"));
    interfaz.Cierra();
    EXPECT_FALSE(interfaz.Abierto());
    EXPECT_TRUE(interfaz.Fichero().Es_Vacia());
    EXPECT_FALSE(Libro_Flota().Cargado);
    EXPECT_FALSE(Libro_Flota().Es_Base_Datos());
}

// A fleet mobile's flight of a day: made empty on first demand, stored and read
// back; another day is another row.
TEST_F(LibroVuelos, FleetMobilesKeepOneFlightADay)
{
    Instala_Libro_Vuelos();
    TInterfazLibroVuelos& interfaz = Libro_Vuelos();
    // An earlier test may have left the fleet's logbook open; closed, it is opened afresh from the
    // name set below.
    Libro_Flota().Cierra();
    DString e;
    ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(Ruta("flota.db").c_str()), e)) << e.c_str();
    // A full path keeps the fleet's logbook in the test's folder instead of the data folder.
    ConfigGPS->Logbook_Movingmap_Name = Ruta("flota.db").c_str();
    ASSERT_TRUE(interfaz.Hay_Libro_Flota());
    const TTempsLocal dia(2024, 5, 3, 8, 0, 0);
    TVolGPS track(nullptr);
    ASSERT_TRUE(interfaz.Abre_Track_Flota("Bus12", dia, track, e)) << e.c_str();
    EXPECT_TRUE(track.Es_Vuelo_Libro());
    EXPECT_EQ(track.Num(), 0);
    auto vuelo = Vuelo(TTempsUTC(2024, 5, 3, 9, 0, 0), 30);
    // The name given for the empty track carries the row's id, so this save fills that row rather
    // than adding another.
    vuelo->fichero = track.fichero;
    ASSERT_TRUE(interfaz.Guarda_Track_Flota(*vuelo, e)) << e.c_str();
    TVolGPS otra(nullptr);
    ASSERT_TRUE(interfaz.Abre_Track_Flota("Bus12", dia, otra, e)) << e.c_str();
    EXPECT_STREQ(otra.fichero.c_str(), track.fichero.c_str());
    // The same mobile on the same day finds the same row, now with 30 seconds of flight in 31
    // points.
    EXPECT_EQ(otra.Num(), 31);
    TVolGPS siguiente(nullptr);
    // One second past midnight is already another day and gets a row of its own.
    ASSERT_TRUE(interfaz.Abre_Track_Flota("Bus12", TTempsLocal(2024, 5, 4, 0, 0, 1), siguiente, e)) << e.c_str();
    EXPECT_STRNE(siguiente.fichero.c_str(), track.fichero.c_str());
    EXPECT_EQ(Libro_Flota().Num_Vuelos(), 2);
    EXPECT_EQ(Filas("flota.db"), 2);
    interfaz.Cierra();
    // The setting outlives the test, and the test of the fleet logbook's names expects to find the
    // default.
    ConfigGPS->Logbook_Movingmap_Name = "LogbookFleet.db";
}

// The fleet's logbook of the default, the old default and no name is the database
// in the data folder; a full path stays.
TEST(NombresLibro, FleetLogbookOfTheSettings)
{
    const std::string datos = Retorna_Directorio_Datos().Std() + "/";
    EXPECT_STREQ(ConfigGPS->Logbook_Movingmap_Name.c_str(), "LogbookFleet.db");
    // A bare name lands in the data folder, and the old .mdb default turns into the .db one. A
    // full path is taken as it is.
    const std::pair<const char*, std::string> casos[] = {{"LogbookFleet.db", datos + "LogbookFleet.db"},
                                                         {"LogbookFleet.mdb", datos + "LogbookFleet.db"},
                                                         {"", datos + "LogbookFleet.db"},
                                                         {"/d/flota.db", "/d/flota.db"}};
    for (const auto& [valor, ruta] : casos) {
        ConfigGPS->Logbook_Movingmap_Name = valor;
        EXPECT_EQ(Libro_Flota().Fichero_Ajustes().Std(), ruta) << valor;
    }
    ConfigGPS->Logbook_Movingmap_Name = "LogbookFleet.db";
}

TEST(CabeceraVol, ReducedTrackText)
{
    TCabeceraVol v(nullptr);
    // IGC fix lines hold a time of day but no date, so the flight's day is set here for the points
    // to take.
    v.Hora_Despegue = TTempsLocal();
    v.Hora_Despegue.Anyo = 2024;
    v.Hora_Despegue.Mes = 5;
    v.Hora_Despegue.Dia = 1;
    // The latitude has six digits where the format has seven, so the line is no fix and none is
    // counted.
    v.Lee_Reducido("B100000460000N00700000EA010000100");
    EXPECT_EQ(v.Num_Reducido, 0);
    // The line of noise is passed over without ending the read. The two fixes are one minute of
    // latitude apart, about 1853 m.
    v.Lee_Reducido("B1000004600000N00700000EA0100001000\r\nnoise\r\nB1000104601000N00700000EA0100001000\r\n");
    EXPECT_EQ(v.Num_Reducido, 2);
    EXPECT_NEAR(v.Distancia_Optimizada, 1853, 3);
    DString texto;
    v.Texto_Reducido(texto);
    // The text is compared up to the validity letter, so the heights behind it are left out of the
    // check.
    EXPECT_NE(std::string(texto.c_str()).find("B1000104601000N00700000EA"), std::string::npos);
}

TEST(LibroPais, CountryLogbookNames)
{
    // The wing type gives the ending (HG, PG, Horse) and spaces in the country become underscores,
    // while Switzerland has a name of its own, swiss. A wing type without a logbook gives false.
    struct {
        const char* ala;
        const char* pais;
        const char* nombre;
    } const casos[] = {{"Hangliding", "United Kingdom", "/p/United_Kingdom_HG.db"},
                       {"parapente", "Switzerland", "/p/swiss_PG.db"},
                       {"Horse", "Spain", "/p/Spain_Horse.db"},
                       {"Balloon", "Spain", nullptr}};
    for (const auto& c : casos) {
        TVolGPS t(nullptr);
        t.Tipo_Ala = c.ala;
        DString n;
        EXPECT_EQ(Nombre_Libro_Pais(n, c.pais, t, "/p/"), c.nombre != nullptr) << c.ala;
        if (c.nombre) {
            EXPECT_STREQ(n.c_str(), c.nombre);
        }
    }
}

TEST(Despegues, NearestSiteWithinAKilometre)
{
    // This test has no fixture, so it makes and removes its folder itself.
    const fs::path carpeta = fs::temp_directory_path() / ("zarvo_despegues_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const std::string fichero = (carpeta / "takeoffs.wpt").string();
    DString e;
    {
        TBasedatosDespegues d;
        d.Carga(fichero.c_str());
        // 0.00898 degrees of latitude are about 999 m, 0.009 about 1000.8 m.
        ASSERT_TRUE(d.Anyade(TPuntoCoord(7.0f, 46.00898f), "Near", e)) << e.c_str();
        ASSERT_TRUE(d.Anyade(TPuntoCoord(8.0f, 46.0045f), "Mid", e));
        ASSERT_TRUE(d.Anyade(TPuntoCoord(8.0f, 46.0072f), "Far", e));
        ASSERT_TRUE(d.Anyade(TPuntoCoord(8.0f, 46.0072f), "far", e));
        ASSERT_TRUE(d.Anyade(TPuntoCoord(8.0f, 46.0072f), "Far", e));
        // Five were added and four are kept: "far" counts as a name apart from "Far", while the
        // same name at the same place again is accepted without a second entry.
        EXPECT_EQ(d.Num(), 4);
        // Past 200 sites the nearest is still measured.
        for (int i = 0; i < 250; i++) d.Anyade(TPuntoCoord(20.0f + 0.1f * float(i), 40.0f), std::to_string(i).c_str(), e);
        // Added after more than 250 others, so a search that stopped at 200 would miss it.
        ASSERT_TRUE(d.Anyade(TPuntoCoord(9.0f, 46.0f), "Last", e));
    }
    TBasedatosDespegues d;
    d.Carga(fichero.c_str());
    DString n;
    EXPECT_TRUE(d.Busca_Cercano(TPuntoCoord(7.0f, 46.0f), n));
    EXPECT_STREQ(n.c_str(), "Near");
    // From here the site is 0.009 degrees away, about 1000.8 m, just past the limit that the
    // search above kept within by a metre.
    EXPECT_FALSE(d.Busca_Cercano(TPuntoCoord(7.0f, 45.99998f), n));
    // "Mid" at about 500 m and "Far" at about 800 m are both within reach; the nearer one must
    // win.
    EXPECT_TRUE(d.Busca_Cercano(TPuntoCoord(8.0f, 46.0f), n));
    EXPECT_STREQ(n.c_str(), "Mid");
    EXPECT_TRUE(d.Busca_Cercano(TPuntoCoord(9.0f, 46.001f), n));
    EXPECT_STREQ(n.c_str(), "Last");
    std::vector<DString> nombres, textos;
    ASSERT_TRUE(d.Lista(nombres, textos, TPuntoCoord()));
    // With a default position there is nothing to measure from, and the text is the bare name.
    EXPECT_STREQ(textos[0].c_str(), nombres[0].c_str());
    fs::remove_all(carpeta);
}

// Installed for the tracks, the sites name a track after the site within 1000 m of
// its first valid fix; a farther site leaves its take-off as it was.
TEST(Despegues, TrackTakesTheSiteOfItsFirstValidFix)
{
    Instala_Libro_Vuelos();
    DString e;
    ASSERT_TRUE(Despegues_Global().Anyade(TPuntoCoord(7.3f, 46.3f), "Hook", e)) << e.c_str();
    // At 0.005 degrees the site is about 556 m away and names the track; at 0.011 it is about 1223
    // m and the old name stays. In the last case the first fix is invalid, so the second counts,
    // about 56 m from the site.
    struct {
        float lat;
        bool primero_invalido;
        const char* despegue;
    } const casos[] = {{46.305f, false, "Hook"}, {46.311f, false, "Before"}, {46.311f, true, "Hook"}};
    for (const auto& c : casos) {
        auto t = flight_prueba::Track({{7.3, c.lat}, {7.3, 46.3005}, {7.3, 46.301}});
        // 0 clears every validity flag of the fix and 255 sets them all.
        t->Punto(0).Flags_Validez = c.primero_invalido ? 0 : 255;
        t->Despegue = "Before";
        Busca_Despegue(*t);
        EXPECT_STREQ(t->Despegue.c_str(), c.despegue) << c.lat;
    }
    std::vector<DString> nombres, textos;
    ASSERT_TRUE(Servicio_Despegues().Lista(nombres, textos, TPuntoCoord(7.3f, 46.3f)));
    EXPECT_TRUE(Servicio_Despegues().Existe("Hook"));
}

} // namespace

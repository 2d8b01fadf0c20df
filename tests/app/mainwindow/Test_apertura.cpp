// The open hub: how names are read, downloads from a loopback server, the several
// files open, the automation requests, dropped files, favourites and power events.
#include "common/Form_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Resuelve_apertura.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "app/view/Servicio_tiempo_real.h"
#include "coords/Punt_coords.h"
#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Proceso_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "data/Catalogo_campos.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "data/Cjto_balizas.h"
#include "platform/system/logind/Energia_logind.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Sample files that the cases open in place. A test that needs a file in a particular folder
// copies it into the fixture's own folder first, so these stay as they are.
const std::string Datos_Prueba = ZARVO_TESTDATA;
const std::string Tri = Datos_Prueba + "/flights/tri.igc";
const std::string Ozi_Wpt = Datos_Prueba + "/gpsbabel/ozi.wpt";
const std::string Ozi_Rte = Datos_Prueba + "/gpsbabel/ozi.rte";

// ---------------------------------------------------------------------------------
// Reading names.

struct CasoNombre {
    const char* nombre;
    // File of the selected track. Its folder replaces the "|sel:" token: with /data/trips/t.igc
    // selected, "|sel:b.wpt" gives /data/trips/b.wpt. Empty means no selection, and the token then
    // stays as written.
    const char* seleccionado;
    // The same name can resolve differently by origin: /d/run.vmq is a script when it comes from
    // the user and nothing when it comes from a profile.
    TOrigenNombre origen;
    TTipoApertura tipo;
    const char* resuelto; // "@" stands for the program folder
    // What follows the closing quote of a quoted program, with its leading space kept, as in "
    // -s".
    const char* parametros;
};

// Needs no form or configuration, because Resuelve_Nombre receives the selection, the origin and
// the program folder as arguments.
class NombreHub : public ::testing::TestWithParam<CasoNombre> {};

TEST_P(NombreHub, ResolvesAsTheOpenRoutineReadsIt)
{
    const CasoNombre& c = GetParam();
    const TResolucion r = Resuelve_Nombre(c.nombre, c.seleccionado, c.origen, "/opt/zarvo");
    // The kinds are compared through their texts so that a failure prints readable names instead
    // of enumerator values.
    EXPECT_STREQ(Texto_Tipo_Apertura(r.tipo), Texto_Tipo_Apertura(c.tipo)) << c.nombre;
    std::string esperado = c.resuelto;
    // Only a leading "@" is expanded, to the same folder that was passed to Resuelve_Nombre:
    // "@/tracks/a.igc" becomes "/opt/zarvo/tracks/a.igc".
    if (esperado.rfind('@', 0) == 0) esperado = "/opt/zarvo" + esperado.substr(1);
    EXPECT_EQ(r.nombre.Std(), esperado) << c.nombre;
    EXPECT_STREQ(r.parametros.c_str(), c.parametros) << c.nombre;
}

constexpr TOrigenNombre U = TOrigenNombre::Usuario, P = TOrigenNombre::Perfil, D = TOrigenNombre::Descarga;
using T = TTipoApertura;

// The rows pair each rule with its near misses. A quoted name is split only when it is a properly
// closed program; an unclosed quote, a quoted start followed by more name and an empty pair of
// quotes leave the text untouched. The $(ZarvoGPS) token depends on case, while the extensions
// .MgA, .EXE and .IGN_ZARVO match in mixed or upper case.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombreHub,
    ::testing::Values(
        CasoNombre{"/m/roads.ta_creatorB", "", U, T::Fabrica, "/m/roads.ta_creatorB", ""},
        CasoNombre{"/m/SHEET.IGN_ZARVO", "", U, T::Fabrica, "/m/SHEET.IGN_ZARVO", ""},
        CasoNombre{"\"/usr/bin/tool.exe\" -s", "", U, T::Programa, "/usr/bin/tool.exe", " -s"},
        CasoNombre{"\"/d/a.igc", "", U, T::Abrir, "\"/d/a.igc", ""},
        CasoNombre{"\"a\"b.igc", "", U, T::Abrir, "\"a\"b.igc", ""},
        CasoNombre{"\"\"x.igc", "", U, T::Abrir, "\"\"x.igc", ""},
        CasoNombre{"$(ZarvoGPS)/tracks/a.igc", "", U, T::Abrir, "@/tracks/a.igc", ""},
        CasoNombre{"$(zarvogps)/a.igc", "", U, T::Abrir, "$(zarvogps)/a.igc", ""},
        CasoNombre{"https://example.org/a.gpx", "", U, T::Descarga, "https://example.org/a.gpx", ""},
        CasoNombre{"http://example.org/a.php?x=1", "", U, T::Descarga, "http://example.org/a.php?x=1", ""},
        CasoNombre{"|sel:b.wpt", "/data/trips/t.igc", U, T::Abrir, "/data/trips/b.wpt", ""},
        CasoNombre{"|sel:b.wpt", "", U, T::Abrir, "|sel:b.wpt", ""},
        CasoNombre{"/d/x.MgA", "", U, T::Rechazado, "/d/x.MgA", ""},
        CasoNombre{"/d/run.vmq", "", U, T::Script, "/d/run.vmq", ""},
        CasoNombre{"/d/run.vmq", "", P, T::Nada, "/d/run.vmq", ""},
        CasoNombre{"/d/setup.EXE", "", D, T::Nada, "/d/setup.EXE", ""},
        CasoNombre{"", "", U, T::Nada, "", ""}));

TEST(NombreDescarga, ServerNamesBecomeBareNamesAndQueriesAskForANewFile)
{
    // Both kinds of slash count as separators, and a name made only of dots or slashes leaves
    // nothing, so a server's name cannot lead out of the download folder.
    EXPECT_STREQ(Nombre_Desnudo("../../etc/passwd").c_str(), "passwd");
    EXPECT_STREQ(Nombre_Desnudo("..\\..\\x.igc").c_str(), "x.igc");
    EXPECT_STREQ(Nombre_Desnudo("..").c_str(), "");
    EXPECT_STREQ(Nombre_Desnudo("/").c_str(), "");
    // Output argument: it stays empty when the address itself supplies a file name, and receives
    // the extension when a new temporary name has to be made.
    DString ext;
    EXPECT_STREQ(Nombre_Descarga("http://h/p/a.igc", ext).c_str(), "a.igc");
    EXPECT_TRUE(ext.Es_Vacia());
    // The slash inside the query must not be read as part of the path: the empty name asks for a
    // new file, and "gpx" comes from get.gpx, before the question mark.
    EXPECT_STREQ(Nombre_Descarga("http://h/get.gpx?id=3&f=a/b", ext).c_str(), "");
    EXPECT_STREQ(ext.c_str(), "gpx");
}

// Closes every message box while it lives, keeping their texts.
struct Cajas {
    Cajas()
    {
        // A modal box runs its own event loop, so this timer still fires while the code that
        // opened the box is blocked, and closing the box lets that code go on. Without it the test
        // would hang.
        temporizador.setInterval(5);
        QObject::connect(&temporizador, &QTimer::timeout, [this] {
            // With no modal window, or with one that is not a message box, the cast gives null and
            // the tick does nothing; other dialogs stay open.
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is copied before closing, since the box may be gone once its owner
                // resumes.
                textos.push_back(caja->text().toStdString());
                caja->close();
            }
        });
        temporizador.start();
    }
    QTimer temporizador;
    std::vector<std::string> textos;
};

// ---------------------------------------------------------------------------------
// The form with a viewer that answers its own questions.

// Power services that record what they are asked.
class EnergiaPrueba : public platform::TEnergia {
public:
    // Assigns and returns the new state, so a request to block answers true and a release answers
    // false.
    bool Bloquea_Suspension(bool b) override { return bloqueada = b; }
    bool Suspension_Bloqueada() const override { return bloqueada; }
    // Keeps the callback so that a test can call it itself, as the system would on a suspend.
    void Al_Suspender(std::function<void(bool)> a) override { aviso = std::move(a); }
    bool Apaga(std::string&) override
    {
        // Counts the request and reports success without switching anything off.
        ++apagados;
        return true;
    }
    bool bloqueada = false;
    int apagados = 0;
    std::function<void(bool)> aviso;
};

// Fleet without any mobiles, whose real-time state a test sets through activo and whose stop
// requests are counted in paradas.
class FlotaPrueba : public TInterfazFlota {
public:
    explicit FlotaPrueba(TDatos_ZarvoGPS* d) : TInterfazFlota(d) {}
    bool Tiempo_Real_Activo() override { return activo; }
    int Num_Moviles() override { return 0; }
    TInterfazMovil* Movil(int) override { return nullptr; }
    void Pinta(IDC_ZarvoGPS&) override {}
    void Para_Tiempo_Real(IDC_ZarvoGPS*) override { ++paradas; }
    bool activo = false;
    int paradas = 0;
};

// Fixture with a real main form attached to a viewer without a window. The form only borrows the
// viewer and the power recorder, both owned here, which is why TearDown undoes the links in a
// fixed order.
class Hub : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        Instala_Catalogo_Campos();
        Instala_Mapas_Raster();
        // Installed before the form is made, so that what the form asks of the power services
        // during its creation already reaches the recorder.
        platform::Instala_Energia(&energia_);
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        // Favourites stored by an earlier test of the suite are gone.
        ConfigGPS->Favorites_Files.Asigna_Texto("");
        visor_ = std::make_unique<TVisorSinVentana>();
        form_->Pon_Visor(visor_.get());
        // The process id in the folder name keeps test programs that run at the same time from
        // sharing or deleting each other's files.
        dir_ = fs::path(Config_Base().Temporal.Valor().c_str()).parent_path() /
               ("hub_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // The viewer is detached first, then the form is destroyed, then the viewer, so the form
        // does not hold a pointer to a destroyed viewer at any point.
        form_->Pon_Visor(nullptr);
        form_.reset();
        visor_.reset();
        // The recorder is a member of the fixture and dies with it, so the global pointer to it
        // must be cleared here.
        platform::Instala_Energia(nullptr);
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
        // The overload with an error code does not throw on a file system error, so a failed
        // cleanup cannot break off the teardown.
        std::error_code e;
        fs::remove_all(dir_, e);
    }
    int Tracks() const { return visor_->Vuelos.Vuelos.Num(); }
    void Api(int codigo, const char* texto, intptr_t numero = 0)
    {
        DString t(texto ? texto : "");
        // A null text reaches the form as a null pointer and not as an empty string, so requests
        // that carry only a number can be tested as such. The string lives only until the call
        // returns.
        form_->MsgZarvoGPS_API(codigo, texto ? &t : nullptr, numero);
    }

    EnergiaPrueba energia_;
    std::unique_ptr<TAForm_Pentaloc> form_;
    std::unique_ptr<TVisorSinVentana> visor_;
    fs::path dir_;
};

TEST_F(Hub, OpensFilesMapsTokensAndRefusedNamesAsTheirKindSays)
{
    TStringNomFitx n(Tri.c_str());
    EXPECT_NE(form_->Abre_Archivo_o_URL(n, true, nullptr, nullptr), nullptr);
    EXPECT_EQ(Tracks(), 1);
    TStringNomFitx mga((dir_ / "x.MGA").c_str());
    // The file really exists, so the refusal can only come from its extension and not from a
    // missing file.
    std::ofstream(mga.c_str()) << "x";
    EXPECT_EQ(form_->Abre_Archivo_o_URL(mga, true, nullptr, nullptr), nullptr);
    EXPECT_TRUE(visor_->Mensajes.empty()) << "a refused name shows nothing";
    // A name beside the selected track: the track's folder.
    fs::copy_file(Ozi_Wpt, dir_ / "ozi.wpt");
    TStringNomFitx t((dir_ / "t.igc").c_str());
    fs::copy_file(Tri, t.c_str());
    TElementoGPS* track = form_->Abre_Archivo_o_URL(t, true, nullptr, nullptr);
    ASSERT_NE(track, nullptr);
    // The selected track lies in the fixture's folder, next to the copied waypoint file, which is
    // where "|sel:" has to look.
    visor_->Pon_Objeto_Seleccionado(track);
    TStringNomFitx sel("|sel:ozi.wpt");
    EXPECT_NE(form_->Abre_Archivo_o_URL(sel, true, nullptr, nullptr), nullptr);
    // The name is also an output: after opening, it holds the resolved path.
    EXPECT_EQ(sel.Std(), (dir_ / "ozi.wpt").string());
}

TEST_F(Hub, AnAutomationOpenSkipsEmptyPartsAndOtherCodesDoNothing)
{
    // The doubled semicolon makes an empty part between the two files; the route after it must
    // still open.
    Api(API_Abre_Ficheros, (Tri + ";;" + Ozi_Rte).c_str());
    EXPECT_EQ(Tracks(), 1);
    // The list of routes need not start at index zero, so the number of routes is the difference
    // between Num and Primero.
    EXPECT_GT(visor_->Rutas.Num() - visor_->Rutas.Primero(), 0);
    for (int codigo : {0, 1, 4, 5, 15, 20}) Api(codigo, "x", 5);
    // This request normally carries a text; a null one must be tolerated and change nothing.
    Api(API_NMEA, nullptr);
    EXPECT_EQ(Tracks(), 1);
    EXPECT_FALSE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Comanda));
    // The command is posted to the form and not run inside the call. No events are processed here,
    // so it must still be pending on the next line.
    Api(API_Comanda, nullptr, 106);
    EXPECT_TRUE(ui::Mensaje_Pendiente(form_.get(), pentaloc::Msg_Comanda));
}

TEST_F(Hub, TheViewportRequestSizesTheMapDrawingArea)
{
    form_->show();
    // The number packs the width in the low 16 bits and the height above them: 800 + 65536 * 600 =
    // 39322400. The size asked for is that of the drawing area, not of the window.
    Api(API_Tamanyo_Mapa, nullptr, 800 + 65536 * 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(form_->Frame_2D->PaintBox()->size(), QSize(800, 600));
    // A second, smaller request shows that the area can shrink as well as grow.
    Api(API_Tamanyo_Mapa, nullptr, 640 + 65536 * 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(form_->Frame_2D->PaintBox()->size(), QSize(640, 480));
}

TEST_F(Hub, AViewportRequestBeforeTheWindowShowsTakesEffectWhenItShows)
{
    ASSERT_FALSE(form_->isVisible()) << "as behind the splash";
    Api(API_Tamanyo_Mapa, nullptr, 800 + 65536 * 600);
    QCoreApplication::processEvents();
    EXPECT_NE(form_->Frame_2D->PaintBox()->size(), QSize(800, 600));
    form_->show();
    // Showing and laying out the window may take several rounds of events, so up to 20 are
    // processed, stopping as soon as the size is right.
    for (int i = 0; i < 20 && form_->Frame_2D->PaintBox()->size() != QSize(800, 600); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(form_->Frame_2D->PaintBox()->size(), QSize(800, 600));
}

TEST_F(Hub, CentringOnACoordinateFirstGivesAnEmptyViewAProjection)
{
    ASSERT_TRUE(visor_->Sin_Referencia());
    Api(API_Centra_Coordenada, "6.5,45.9");
    EXPECT_TRUE(visor_->Sin_Referencia()) << "two parts: ignored";
    // The parts are longitude, latitude and the scale's denominator; 25000 gives a scale of
    // 1/25000 = 0.00004, far above the tolerance used below.
    Api(API_Centra_Coordenada, "6.5,45.9,25000");
    ASSERT_FALSE(visor_->Sin_Referencia());
    TPuntoCoord centro;
    double escala = 0;
    ASSERT_TRUE(visor_->Vista.Retorna_Centro(centro, escala));
    EXPECT_NEAR(escala, 1.0 / 25000, 1e-9);
}

TEST_F(Hub, CentringOnANumberThatIsNoneOrOffTheGlobeChangesNothing)
{
    // One case for each way to fail: no number, an infinite longitude or latitude, a latitude
    // beyond 90 and a longitude beyond 180. The view starts without a projection, so its still
    // having none proves that the request was dropped whole.
    for (const char* peticion : {"nan,nan,nan", "inf,45,25000", "6.5,-inf,25000", "6.5,91,25000", "181,45,25000"}) {
        Api(API_Centra_Coordenada, peticion);
        EXPECT_TRUE(visor_->Sin_Referencia()) << peticion;
    }
    Api(API_Centra_Coordenada, "6.5,45.9,25000");
    Api(API_Centra_Coordenada, "6.6,45.9,nan");
    TPuntoCoord centro;
    double escala = 0;
    ASSERT_TRUE(visor_->IDC_Vista->Retorna_Centro(centro, escala));
    EXPECT_NEAR(escala, 1.0 / 25000, 1e-9) << "a scale that is no number keeps the scale";
}

TEST_F(Hub, SeveralFilesStopAtTheFirstFailureWithoutABoxOfTheirOwn)
{
    Vector<TStringNomFitx> nombres(4, 4);
    // The missing file stands between two good ones, so the counts below tell apart what was
    // opened before the failure and what came after it.
    for (const std::string& n : {Tri, (dir_ / "missing.igc").string(), Ozi_Rte}) nombres.Anyadir(TStringNomFitx(n.c_str()));
    Cajas cajas;
    EXPECT_FALSE(form_->Abre_Archivos(nombres, nullptr, false));
    EXPECT_TRUE(cajas.textos.empty()) << "the failed open reports itself; the task adds no box";
    EXPECT_EQ(Tracks(), 1) << "the first stays open";
    EXPECT_EQ(visor_->Rutas.Num() - visor_->Rutas.Primero(), 0) << "the one after the failure is not opened";

    Vector<TStringNomFitx> dos(4, 4);
    dos.Anyadir(TStringNomFitx(Ozi_Wpt.c_str()));
    dos.Anyadir(TStringNomFitx(Ozi_Rte.c_str()));
    EXPECT_TRUE(form_->Abre_Archivos(dos, nullptr, true));
    EXPECT_GT(visor_->Rutas.Num() - visor_->Rutas.Primero(), 0);
}

TEST_F(Hub, ARecentFileCommandOpensTheEntryOfTheListItsParameterNames)
{
    // The third entry of a list: the file added first of three.
    auto Tercero = [](TConfigRecent& lista, const std::string& fichero) {
        // Each added name goes to the top, so the first one added ends at index 2, below /d/a.igc
        // and /d/b.igc, which only fill the places above it.
        for (const char* n : {fichero.c_str(), "/d/b.igc", "/d/a.igc"}) lista.Anyade_Reciente(n);
    };
    Tercero(ConfigGPS->Recent_Tracks, Tri);
    TComandaComun c;
    c.Id = 512;
    c.Parametro = "T9";
    EXPECT_TRUE(Ejecuta(Tabla_Comandas_Form(), *form_, c));
    EXPECT_EQ(Tracks(), 1);
    EXPECT_EQ(visor_->Rutas.Num() - visor_->Rutas.Primero(), 0);
    Tercero(ConfigGPS->Recent, Ozi_Rte); // after the open that the list records
    c.Parametro = "T";                   // one letter: the general list
    Ejecuta(Tabla_Comandas_Form(), *form_, c);
    EXPECT_GT(visor_->Rutas.Num() - visor_->Rutas.Primero(), 0);
    // The track count is unchanged, so the second command took its file from the general list and
    // did not reopen the track.
    EXPECT_EQ(Tracks(), 1);
}

// ---------------------------------------------------------------------------------
// Downloads from a server on the loopback interface.

class Descargas : public Hub {
protected:
    // One server process serves the whole suite, which is why it is static and created here and
    // not in SetUp.
    static void SetUpTestSuite()
    {
        // Tells clients that honour this variable to bypass any proxy for every host; otherwise a
        // proxy set on the machine could swallow the loopback requests.
        setenv("no_proxy", "*", 1);
        servidor_ = new Proceso_Prueba({"/usr/bin/python3", std::string(ZARVO_SOURCE_DIR) +
                                                                "/tests/app/mainwindow/Servidor_archivos_prueba.py",
                                        Datos_Prueba + "/flights"});
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    // The first line that the server prints is its port number, so the address is known only once
    // the server has started.
    std::string Url(const char* ruta) const { return "http://127.0.0.1:" + servidor_->primera_linea + ruta; }
    static Proceso_Prueba* servidor_;
};
Proceso_Prueba* Descargas::servidor_ = nullptr;

TEST_F(Descargas, ATemporaryDownloadIsOpenedThenDeleted)
{
    // An empty first line means that the server did not start; stopping here avoids misleading
    // download failures further on.
    ASSERT_FALSE(servidor_->primera_linea.empty());
    TStringNomFitx n(Url("/tracks/tri.igc").c_str());
    EXPECT_NE(form_->Abre_Archivo_o_URL(n, true, nullptr, nullptr), nullptr);
    // The address passed in has been replaced by the path of the local file, which keeps its name
    // even after the file is deleted.
    EXPECT_EQ(n.Nombre().Std(), "tri.igc");
    EXPECT_FALSE(fs::exists(n.c_str())) << n.c_str();

    TStringNomFitx q(Url("/get.igc?file=tri.igc").c_str());
    EXPECT_NE(form_->Abre_Archivo_o_URL(q, true, nullptr, nullptr), nullptr);
    // An address with a query gives no usable file name, so a new one beginning with TEMP is made,
    // with the extension taken from get.igc.
    EXPECT_EQ(q.Nombre().Std().rfind("TEMP", 0), 0u) << q.c_str();
    EXPECT_TRUE(q.Es_Extension("igc")) << q.c_str();
    EXPECT_FALSE(fs::exists(q.c_str()));
}

TEST_F(Descargas, APermanentDownloadStaysAndAServerNameLosesItsFolders)
{
    Config_Base().Save_Downloads_Permanent = true;
    Config_Base().dir_downloads = dir_.c_str();
    TStringNomFitx n(Url("/x/tri.igc?file=tri.igc&name=../../flight.igc").c_str());
    ASSERT_NE(form_->Abre_Archivo_o_URL(n, true, nullptr, nullptr), nullptr);
    const fs::path temporal = Config_Base().Temporal.Valor().c_str();
    // Even with permanent downloads on, an address with a query is saved in the temporary folder
    // and deleted after opening. The "../../" in the server's name is stripped, leaving
    // flight.igc.
    EXPECT_EQ(fs::path(n.c_str()), temporal / "flight.igc") << "a query's temporary file takes the server's bare name";
    EXPECT_FALSE(fs::exists(n.c_str()));
    Config_Base().Save_Downloads_Permanent = false;
    TStringNomFitx p(Url("/keep/tri.igc").c_str());
    Config_Base().Save_Downloads_Permanent = true;
    ASSERT_NE(form_->Abre_Archivo_o_URL(p, true, nullptr, nullptr), nullptr);
    // An address without a query keeps its own name and goes to the configured download folder,
    // where the file must remain after opening.
    EXPECT_EQ(p.Std(), (dir_ / "tri.igc").string());
    EXPECT_TRUE(fs::exists(dir_ / "tri.igc"));
    Config_Base().Save_Downloads_Permanent = false;
}

TEST_F(Descargas, ADownloadedProgramIsNotStartedAndAFailureLeavesNoFile)
{
    // The server sends the contents of tri.igc under the name setup.exe, so it is the name that
    // decides the kind, whatever the data holds.
    TStringNomFitx exe(Url("/bin/setup.exe?file=tri.igc&name=setup.exe").c_str());
    EXPECT_EQ(form_->Abre_Archivo_o_URL(exe, true, nullptr, nullptr), nullptr);
    EXPECT_TRUE(exe.Es_Extension("exe"));
    EXPECT_FALSE(fs::exists(exe.c_str())) << "the temporary copy is deleted";

    // Created only for this download: its failure opens a message box that would block the test
    // unless something closes it.
    Cajas cajas;
    TStringNomFitx falta(Url("/nothing/gone.igc").c_str());
    EXPECT_EQ(form_->Abre_Archivo_o_URL(falta, true, nullptr, nullptr), nullptr);
    EXPECT_EQ(cajas.textos.size(), 1u) << "the download window reports the failure";
    EXPECT_FALSE(fs::exists(fs::path(Config_Base().Temporal.Valor().c_str()) / "gone.igc"));
}

// ---------------------------------------------------------------------------------
// Dropped files and favourites.

QMimeData* Urls(std::initializer_list<std::string> ficheros)
{
    // The caller takes ownership of the returned object; the tests hold it in a unique_ptr.
    auto* m = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& f : ficheros) urls << QUrl::fromLocalFile(QString::fromStdString(f));
    m->setUrls(urls);
    return m;
}

int Botones(TAForm_Pentaloc& f)
{
    // The toolbar pointer may be null, which counts as having no buttons.
    return f.ToolBarFavoritos ? int(f.ToolBarFavoritos->actions().size()) : 0;
}

TEST_F(Hub, FavouritesKeepTenNewestFirstAndRemoveTheOlderCopy)
{
    form_->Actualiza_Favoritos();
    EXPECT_TRUE(form_->ToolBarFavoritos->isHidden());
    form_->Anyade_Favorito("/d/a.igc");
    EXPECT_FALSE(form_->ToolBarFavoritos->isHidden());
    EXPECT_EQ(Botones(*form_), 1);
    // With /d/a.igc this makes eleven additions for ten places, so the first one falls off the
    // end: f10 is at index 0 and f1 at index 9.
    for (int i = 1; i <= 10; ++i) form_->Anyade_Favorito(("/d/f" + std::to_string(i) + ".igc").c_str());
    const TConfigRecent& lista = ConfigGPS->Favorites_Files;
    EXPECT_EQ(Botones(*form_), 10);
    EXPECT_STREQ(lista.Entrada(0).c_str(), "/d/f10.igc");
    EXPECT_STREQ(lista.Entrada(9).c_str(), "/d/f1.igc") << "the oldest, /d/a.igc, was dropped";
    // Names match without regard to case, so this moves the existing entry up instead of adding an
    // eleventh.
    form_->Anyade_Favorito("/D/F3.IGC");
    EXPECT_STREQ(lista.Entrada(0).c_str(), "/d/f3.igc") << "moved to the top, spelling kept";

    form_->Quita_Favorito("/d/f5.igc");
    EXPECT_EQ(Botones(*form_), 9);
    EXPECT_TRUE(lista.Entrada(9).Es_Vacia());
    // Removing from the context menu of a button.
    auto* boton = qobject_cast<QToolButton*>(form_->ToolBarFavoritos->widgetForAction(form_->ToolBarFavoritos->actions()[0]));
    ASSERT_NE(boton, nullptr);
    // Stands in for the context menu, which has to say which button it was opened on before its
    // command runs.
    form_->Favorito_Actual = boton;
    // Removing an entry rebuilds the toolbar and destroys its buttons, so the local pointer must
    // not be used after this call.
    form_->MenuQuitarFavoritoClick();
    EXPECT_EQ(form_->Favorito_Actual, nullptr) << "the rebuild forgets the destroyed button";
    EXPECT_EQ(Botones(*form_), 8);
    EXPECT_STRNE(lista.Entrada(0).c_str(), "/d/f3.igc");
}

TEST_F(Hub, ADroppedFileOnTheToolbarBecomesAFavouriteAndTwoAreOpened)
{
    form_->show();
    // An empty favourites bar is hidden, so one entry is added first to give the drop a visible
    // bar to land on.
    form_->Anyade_Favorito(Ozi_Wpt.c_str());
    QToolBar* barra = form_->ToolBarFavoritos;
    const QPoint sobre_barra = barra->mapToGlobal(barra->rect().center());
    std::unique_ptr<QMimeData> uno(Urls({Tri}));
    // One file dropped on the bar is only stored as a favourite; the track count stays at zero.
    ASSERT_TRUE(form_->Suelta_Archivos(uno.get(), sobre_barra));
    EXPECT_STREQ(ConfigGPS->Favorites_Files.Entrada(0).c_str(), Tri.c_str());
    EXPECT_EQ(Tracks(), 0);

    std::unique_ptr<QMimeData> dos(Urls({Tri, Ozi_Rte}));
    // Two files dropped at the same point are opened instead, and the favourites stay at two: the
    // waypoint file and the track.
    ASSERT_TRUE(form_->Suelta_Archivos(dos.get(), sobre_barra));
    EXPECT_EQ(Tracks(), 1);
    EXPECT_EQ(Botones(*form_), 2);
    // A long name is not cut.
    const fs::path carpeta = dir_ / std::string(200, 'n') / std::string(100, 'm');
    // Each folder name stays below the usual limit of 255 characters for one name, while the whole
    // path exceeds 300, so a fixed short buffer would cut it.
    fs::create_directories(carpeta);
    const std::string largo = (carpeta / "t.igc").string();
    fs::copy_file(Tri, largo);
    std::unique_ptr<QMimeData> otro(Urls({largo}));
    // A point near the lower edge of the form, away from the favourites bar, so even a single file
    // is opened.
    ASSERT_TRUE(form_->Suelta_Archivos(otro.get(), form_->mapToGlobal(QPoint(5, form_->height() - 5))));
    EXPECT_EQ(Tracks(), 2);
    std::unique_ptr<QMimeData> texto(new QMimeData);
    texto->setText("x");
    // Data without file addresses is not accepted, even over the bar.
    EXPECT_FALSE(form_->Suelta_Archivos(texto.get(), sobre_barra));
}

TEST_F(Hub, OnlySavedElementsOfAKnownTypeMayBecomeFavourites)
{
    TStringNomFitx n(Tri.c_str());
    TElementoGPS* track = form_->Abre_Archivo_o_URL(n, true, nullptr, nullptr);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(form_->ToolBarFavoritosDragOver(track));
    const TStringNomFitx guardado = track->fichero;
    track->fichero = "";
    EXPECT_FALSE(form_->ToolBarFavoritosDragOver(track)) << "never saved";
    track->fichero = "/d/notes.xyz";
    EXPECT_FALSE(form_->ToolBarFavoritosDragOver(track)) << "unknown type";
    track->fichero = guardado;
    TBalizas ajeno(nullptr);
    // The file itself exists and has a known type, so only the element's absence from the document
    // can cause the refusal.
    ajeno.fichero = Ozi_Wpt.c_str();
    EXPECT_FALSE(form_->ToolBarFavoritosDragOver(&ajeno)) << "not in the document";
    form_->ToolBarFavoritosDragDrop(track);
    EXPECT_STREQ(ConfigGPS->Favorites_Files.Entrada(0).c_str(), Tri.c_str());
}

// ---------------------------------------------------------------------------------
// Power.

TEST_F(Hub, SleepIsBlockedOnlyWhileRealTimeRunsWithTheSettingOn)
{
    auto* flota = new FlotaPrueba(visor_.get());
    // The viewer takes ownership; the raw pointer stays valid for changing the state as long as
    // the viewer keeps this fleet.
    visor_->Flota.reset(flota);
    struct Caso {
        bool activo, prohibir;
        intptr_t respuesta;
    };
    // An answer of 1 allows the sleep and the other value refuses it. Only real time running
    // together with the setting gives the refusal.
    for (const Caso& c : {Caso{false, true, 1}, Caso{true, false, 1}, Caso{true, true, 0x424D5144}}) {
        flota->activo = c.activo;
        ConfigGPS->Prohibir_Hibernar = c.prohibir;
        EXPECT_EQ(form_->MsgPowerBroadcast(0), c.respuesta) << c.activo << c.prohibir;
        form_->Actualiza_Inhibicion_Suspension();
        // The decision goes out in two ways, as the answer to the message and as the block held in
        // the power services, and both must agree in each case.
        EXPECT_EQ(energia_.bloqueada, c.respuesta != 1) << c.activo << c.prohibir;
    }
    ASSERT_TRUE(energia_.aviso);
    // The loop ends with real time active, so this simulated suspend has something to stop.
    energia_.aviso(true);
    EXPECT_EQ(flota->paradas, 1) << "a suspend stops the real-time threads";
    ConfigGPS->Prohibir_Hibernar = false;
}

TEST_F(Hub, SwitchOffPowersOffOnlyAfterTheQuestionIsAnsweredYes)
{
    ConfigGPS->Mostrar_Aviso_Cerrar = false;
    for (const QString& boton : {QString("No"), QString("Yes")}) {
        // Set before the command runs, because the question blocks until it is answered; the
        // button's text is captured by value so that it is still valid when the dialog opens.
        Al_Abrirse_Modal([boton](QWidget* w) { Boton_Con_Texto(w, boton)->click(); });
        form_->show();
        TComandaComun c;
        c.Id = 507;
        Ejecuta(Tabla_Comandas_Form(), *form_, c);
    }
    // The count covers both rounds: "No" must add nothing and "Yes" exactly one.
    EXPECT_EQ(energia_.apagados, 1);
}

} // namespace

// What a new user meets first in the main form: saving and closing the waypoint
// files, Save As of a track under a new name and format, and no enabled command
// that only answers that it is not available.
#include "common/Form_prueba.h"

#include "app/mainwindow/Dialogos_ventana.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Sesion_gpx_kml.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Vector_comandas.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_balizas.h"
#include "drawing/Idc_zarvogps.h"
#include "exchange/Archivos_datos.h"
#include "exchange/forms/Intercambio_forms.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "terrain/Relieves.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Folder of the shared fixtures, supplied by the build. Copia is the only reader, so the tests
// work on copies and the shared files stay as they are.
const std::string Datos_Prueba = ZARVO_TESTDATA;

// Reads the whole file in binary, so comparing two results compares exact bytes. A file that
// cannot be opened gives an empty string rather than an error.
std::string Lee(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Names of the direct entries of a folder, subfolders included but not entered. Two of these sets
// taken before and after a command show a backup or any other file it left behind.
std::set<std::string> Ficheros(const fs::path& carpeta)
{
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.insert(e.path().filename().string());
    return r;
}

// Save As answers the name the test gives; the save questions answer No.
class TIntercambioPrueba : public TServicioIntercambio {
public:
    // The answer to both questions. An empty name stands for a cancelled dialog, since both
    // methods then return false.
    std::string Nombre;
    // Counts only the save questions, so a test can require that a plain save asks nothing and
    // that Save As asks exactly once.
    int Preguntas_Nombre = 0;
    // The open dialogs choose Nombre too.
    bool Pregunta_Nombre_Archivo(int, DString& nombre, int, const char*, Vector<DString>*, TPintorMiniatura*,
                                 bool*) override
    {
        nombre = Nombre.c_str();
        return !Nombre.empty();
    }
    bool Pregunta_Nombre_Guardar(TElementoGPS&, int, TStringNomFitx& nombre) override
    {
        ++Preguntas_Nombre;
        nombre = TStringNomFitx(Nombre.c_str());
        return !Nombre.empty();
    }
};

int Sin_Caja(void*, const char*, const char*, int, int)
{
    // Answering without showing a box keeps a test from stopping at a modal window, and No means
    // that a question about unsaved changes does not write files.
    return Respuesta_No;
}

class FormGuardar : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        // Installed by address and owned by the fixture, so TearDown has to uninstall it before
        // the members are destroyed.
        Instala_Servicio_Intercambio(&intercambio_);
        Instala_Mensaje_Estilo(Sin_Caja, nullptr);
        ASSERT_TRUE(tmp_.isValid());
        carpeta_ = tmp_.path().toStdString();
    }
    void TearDown() override
    {
        // The recent-files lists in the shared settings lose the test's files.
        for (const std::string& f : abiertos_)
            for (TConfigRecent* r : {static_cast<TConfigRecent*>(&ConfigGPS->Recent), &ConfigGPS->Recent_Tracks,
                                     &ConfigGPS->Recent_Wpts})
                r->Quita_Reciente(f.c_str());
        // The message and exchange hooks are global: they are cleared before the form goes, and
        // the configuration is destroyed last because the recent lists above belong to it.
        Instala_Mensaje_Estilo(nullptr, nullptr);
        Instala_Servicio_Intercambio(nullptr);
        form_.reset();
        Destruye_Config_Global();
    }
    TVisor_ZarvoGPS& V() { return *form_->Visor(); }
    // A copy of a shared fixture in a folder of its own.
    fs::path Copia(const std::string& relativo, const char* subcarpeta)
    {
        const fs::path destino = fs::path(carpeta_) / subcarpeta;
        fs::create_directories(destino);
        const fs::path copia = destino / fs::path(relativo).filename();
        // Without an overwrite option copy_file throws when the target exists, so a test can copy
        // the same fixture into one subfolder only once.
        fs::copy_file(Datos_Prueba + "/" + relativo, copia);
        return copia;
    }
    TElementoGPS* Abre(const fs::path& p)
    {
        // Noted before opening, so TearDown takes the path out of the recent lists even when the
        // opening fails.
        abiertos_.push_back(p.string());
        // The result is the general element type, null when nothing was opened; tests that need a
        // track or a waypoint set cast it dynamically and assert the cast.
        return V().Abre_Archivo(TStringNomFitx(p.string().c_str()), false, nullptr, nullptr, nullptr);
    }

    std::unique_ptr<TAForm_Pentaloc> form_;
    TIntercambioPrueba intercambio_;
    // Removes the folder and all it holds when the fixture is destroyed.
    QTemporaryDir tmp_;
    std::string carpeta_;
    std::vector<std::string> abiertos_;
};

// --- Waypoint files ---

TEST_F(FormGuardar, SavingTheWaypointsWritesAnEditedWaypointToItsFile)
{
    // A file in the program's own format, made from the shared one.
    const fs::path wpt = fs::path(carpeta_) / "propio.wpt";
    {
        // The inner block ends this object's life before the form opens the file, so the form's
        // set is the only one left on it.
        TBalizas ozi(nullptr);
        DString error;
        ASSERT_TRUE(ozi.Abre_Ex(TStringNomFitx(Copia("gpsbabel/ozi.wpt", "w").string().c_str()), error, nullptr, 0,
                                nullptr));
        // With this mark cleared, Guarda_Como writes the program's own format instead of the one
        // the waypoints were read from.
        ozi.origen_ozi = false;
        ASSERT_TRUE(ozi.Guarda_Como(TStringNomFitx(wpt.string().c_str()), error, nullptr)) << error.c_str();
    }
    auto* balizas = dynamic_cast<TBalizas*>(Abre(wpt));
    ASSERT_TRUE(balizas);
    TBaliza& primera = balizas->Retorna_Baliza(balizas->Primera_Baliza());
    primera.nombre = "EDITED";
    // Writing the name straight into the waypoint does not go through the set, so the change is
    // flagged by hand; the save below must then clear the flag.
    balizas->Marca_Modificado();

    form_->Ejecuta_Comanda(406, nullptr, 0);
    EXPECT_FALSE(balizas->Esta_Modificado());
    EXPECT_EQ(intercambio_.Preguntas_Nombre, 0) << "saving a named file asks for no name";
    // A fresh set read from disk shows what was really written, which the set in the form could
    // not.
    TBalizas leidas(nullptr);
    DString error;
    ASSERT_TRUE(leidas.Abre_Ex(TStringNomFitx(wpt.string().c_str()), error, nullptr, 0, nullptr)) << error.c_str();
    EXPECT_STREQ(leidas.Retorna_Baliza(leidas.Primera_Baliza()).nombre.c_str(), "EDITED");
    EXPECT_EQ(leidas.Num_Balizas(), balizas->Num_Balizas());
}

TEST_F(FormGuardar, SaveAsAndCloseOfTheWaypointsRunFromTheForm)
{
    const fs::path wpt = Copia("gpsbabel/ozi.wpt", "w");
    ASSERT_TRUE(Abre(wpt));
    const std::string original = Lee(wpt);
    const fs::path gpx = fs::path(carpeta_) / "otra" / "marcas.gpx";
    fs::create_directories(gpx.parent_path());
    // The extension of the chosen name selects the format, which is why the result is searched for
    // a GPX tag.
    intercambio_.Nombre = gpx.string();

    form_->Ejecuta_Comanda(407, nullptr, 0);
    EXPECT_EQ(intercambio_.Preguntas_Nombre, 1);
    EXPECT_NE(Lee(gpx).find("<wpt"), std::string::npos);
    EXPECT_EQ(Lee(wpt), original);

    form_->Ejecuta_Comanda(403, nullptr, 0);
    // Holds both when the set is removed from the list, where the loop may not run at all, and
    // when an emptied one stays in it.
    for (int i = 0; i < V().Balizas.Num(); i++)
        EXPECT_EQ(V().Balizas.Balizas(i).Num_Balizas(), 0) << "the file was closed";
}

TEST_F(FormGuardar, ShowingAllWaypointsWhateverTheZoomIsAToggleTheMenuShowsChecked)
{
    // Asks the form again at each call, so the three checks see the state after the command and
    // not a remembered one.
    auto marcado = [&] {
        int tipo = 0;
        bool marcado = false, visible = true, habilitado = true;
        QMenu* desplegable = nullptr;
        form_->Estado_Comanda_Ppal(401, tipo, marcado, desplegable, visible, habilitado, nullptr);
        return marcado;
    };
    EXPECT_FALSE(marcado());
    form_->Ejecuta_Comanda(401, nullptr, 0);
    EXPECT_TRUE(marcado());
    form_->Ejecuta_Comanda(401, nullptr, 0);
    EXPECT_FALSE(marcado());
}

// --- Save As of a track ---

struct Fix {
    double lat, lon;
    // Date and time joined as gpsbabel prints them, compared as text.
    std::string hora;
};

// The track fixes gpsbabel reads from a file: latitude, longitude, date and time,
// each time once (it reads an IGC file as one track for each altitude source).
std::vector<Fix> Fixes_Gpsbabel(const char* formato, const fs::path& p)
{
    // Converts the tracks only (-t) to comma-separated text on standard output and throws the
    // error messages away. The quotes let a path hold spaces.
    const std::string orden = std::string("gpsbabel -t -i ") + formato + " -f '" + p.string() + "' -o unicsv -F - 2>/dev/null";
    std::vector<Fix> r;
    FILE* f = popen(orden.c_str(), "r");
    // A pipe that cannot be made gives an empty list, which Compara_Fixes turns into a failure
    // because it wants more than 10 fixes.
    if (!f) return r;
    char linea[512];
    // -1 means that the header has no such column. Columns are found by name because their places
    // can differ between input formats.
    int col_lat = -1, col_lon = -1, col_fecha = -1, col_hora = -1;
    bool cabecera = true;
    std::set<std::string> vistos;
    while (std::fgets(linea, sizeof linea, f)) {
        std::vector<std::string> campos;
        std::stringstream s(linea);
        std::string c;
        while (std::getline(s, c, ',')) {
            while (!c.empty() && (c.back() == '\n' || c.back() == '\r')) c.pop_back();
            campos.push_back(c);
        }
        // The first line names the columns. If "Latitude" is its second field, col_lat becomes 1
        // and each later line is read there.
        if (cabecera) {
            for (size_t i = 0; i < campos.size(); i++) {
                if (campos[i] == "Latitude") col_lat = int(i);
                if (campos[i] == "Longitude") col_lon = int(i);
                if (campos[i] == "Date") col_fecha = int(i);
                if (campos[i] == "Time") col_hora = int(i);
            }
            cabecera = false;
            continue;
        }
        // The highest column needed must exist before any is indexed: with the time in column 4, a
        // line of four fields is skipped.
        if (col_lat < 0 || col_lon < 0 || col_fecha < 0 || col_hora < 0 ||
            int(campos.size()) <= std::max({col_lat, col_lon, col_fecha, col_hora}))
            continue;
        const std::string hora = campos[col_fecha] + " " + campos[col_hora];
        // insert() reports true only for a time not seen yet, so the second altitude series of an
        // IGC file is dropped. Fixes sharing one second also become one, in the same way for both
        // files compared.
        if (vistos.insert(hora).second) r.push_back({std::stod(campos[col_lat]), std::stod(campos[col_lon]), hora});
    }
    pclose(f);
    return r;
}

void Compara_Fixes(const std::vector<Fix>& guardados, const std::vector<Fix>& leidos)
{
    // Without this, two empty lists, as from a conversion that failed on both sides, would count
    // as equal.
    ASSERT_GT(leidos.size(), 10u);
    // Stops the comparison when it fails, because the loop indexes both lists with one counter. It
    // leaves this helper only; the calling test goes on.
    ASSERT_EQ(guardados.size(), leidos.size());
    for (size_t i = 0; i < leidos.size(); i++) {
        // 1e-5 degrees is about 1.1 m of latitude, room for the rounding of the text formats;
        // times have to agree exactly.
        EXPECT_NEAR(guardados[i].lat, leidos[i].lat, 1e-5) << i;
        EXPECT_NEAR(guardados[i].lon, leidos[i].lon, 1e-5) << i;
        EXPECT_EQ(guardados[i].hora, leidos[i].hora) << i;
    }
}

TEST_F(FormGuardar, SaveAsWritesTheFlightAsGpxUnderANewNameAndLeavesTheOriginal)
{
    if (std::system("command -v gpsbabel >/dev/null") != 0) GTEST_SKIP() << "gpsbabel missing";
    // The original lies in "vuelos" and the result goes to "salida", so the listing of the first
    // folder shows any side effect by itself.
    const fs::path igc = Copia("flights/tri.igc", "vuelos");
    const std::string bytes = Lee(igc);
    const std::set<std::string> antes = Ficheros(igc.parent_path());
    auto* track = dynamic_cast<TVolGPS*>(Abre(igc));
    ASSERT_TRUE(track);
    // Command 753 is given no file or element, so it works on the selection.
    V().Pon_Objeto_Seleccionado(track);
    const fs::path gpx = fs::path(carpeta_) / "salida" / "tri.gpx";
    fs::create_directories(gpx.parent_path());
    intercambio_.Nombre = gpx.string();

    form_->Ejecuta_Comanda(753, nullptr, 0);
    EXPECT_EQ(intercambio_.Preguntas_Nombre, 1) << "Save As always asks for the name";
    EXPECT_EQ(Lee(igc), bytes);
    EXPECT_EQ(Ficheros(igc.parent_path()), antes) << "no backup or other file beside the original";
    EXPECT_STREQ(track->fichero.c_str(), gpx.string().c_str()) << "the track now is the saved file";

    Compara_Fixes(Fixes_Gpsbabel("gpx", gpx), Fixes_Gpsbabel("igc", igc));
}

// KML is offered among the track formats and written beside other data: the flight's
// fixes and times go into it, and the track stays the IGC file.
TEST_F(FormGuardar, SaveAsKmlExportsTheFlightWithItsTimesAndTheTrackKeepsItsFile)
{
    if (std::system("command -v gpsbabel >/dev/null") != 0) GTEST_SKIP() << "gpsbabel missing";
    const fs::path igc = Copia("flights/tri.igc", "vuelos");
    auto* track = dynamic_cast<TVolGPS*>(Abre(igc));
    ASSERT_TRUE(track);
    V().Pon_Objeto_Seleccionado(track);
    // Needed before the command can write KML or KMZ; the call with two nulls at the end removes
    // it again for the other tests.
    Instala_Archivos_Datos();
    for (const char* nombre : {"tri.kml", "tri.kmz"}) {
        SCOPED_TRACE(nombre);
        const fs::path kml = fs::path(carpeta_) / "salida" / nombre;
        fs::create_directories(kml.parent_path());
        intercambio_.Nombre = kml.string();
        form_->Ejecuta_Comanda(753, nullptr, 0);
        // Unlike the GPX case above, where the track takes the saved name, an export leaves it
        // tied to the IGC file.
        EXPECT_STREQ(track->fichero.c_str(), igc.string().c_str());
        ASSERT_TRUE(fs::exists(kml));
        fs::path doc = kml;
        if (kml.extension() == ".kmz") {
            // A KMZ is a zip archive with the KML inside, so its doc.kml is unpacked beside it and
            // gpsbabel reads that.
            doc = kml.parent_path() / "doc.kml";
            ASSERT_EQ(
                std::system(("unzip -p '" + kml.string() + "' doc.kml > '" + doc.string() + "'").c_str()), 0);
        }
        Compara_Fixes(Fixes_Gpsbabel("kml", doc), Fixes_Gpsbabel("igc", igc));
    }
    Instala_Archivos_Datos(nullptr, nullptr);
}

// The tracks' open dialog lists KML files: one opens as the data file it is, its
// flight with its times in the track list.
TEST_F(FormGuardar, AKmlChosenInTheTracksDialogOpensItsFlight)
{
    const fs::path igc = Copia("flights/tri.igc", "vuelos");
    VectorP<TElementoGPS> lista(1, 1, true);
    auto* vuelo = new TVolGPS(nullptr);
    DString error;
    ASSERT_TRUE(vuelo->Abre(TStringNomFitx(igc.string().c_str()), error, nullptr)) << error.c_str();
    lista.Inserta(vuelo);
    const fs::path kml = fs::path(carpeta_) / "vuelos" / "tri.kml";
    // The program writes the KML itself, so the test covers its own round trip and needs neither
    // gpsbabel nor a KML fixture.
    ASSERT_TRUE(Graba_Archivo_Datos(TStringNomFitx(kml.string().c_str()), lista, error)) << error.c_str();
    std::vector<std::string> cajas;
    // Collects the frame's messages instead of showing them, so a failed opening is reported with
    // its text and does not block.
    form_->Frame_2D->Callbacks.Caja_Mensaje = [&cajas](const char* texto, const char*, int) {
        cajas.push_back(texto);
        return int(Respuesta_OK);
    };
    Instala_Archivos_Datos();
    intercambio_.Nombre = kml.string();
    // The command opens the file without going through Abre, so the path is added here for
    // TearDown to clear from the recent lists.
    abiertos_.push_back(kml.string());
    form_->Ejecuta_Comanda(701, nullptr, 0);
    Instala_Archivos_Datos(nullptr, nullptr);
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(cajas.empty()) << cajas.front();
    ASSERT_EQ(V().Vuelos.Vuelos.Num(), 1);
    const TVolGPS& leido = V().Vuelos.Vuelo(0);
    ASSERT_EQ(leido.Puntos.Num(), vuelo->Puntos.Num());
    EXPECT_EQ(leido.Puntos.Elem(0).Hora, vuelo->Puntos.Elem(0).Hora);
}

// The picture of the view by the extension of the name the command is given: the
// view's size, and the flight drawn on it.
TEST_F(FormGuardar, SavingTheImageOfTheViewWritesThePictureShown)
{
    // The view gets its real size only once the window is laid out, so the window is shown and the
    // pending events are handled before the size is read.
    form_->resize(800, 600);
    form_->show();
    QApplication::processEvents();
    const fs::path igc = Copia("flights/tri.igc", "vuelos");
    ASSERT_TRUE(Abre(igc));
    QApplication::processEvents();
    const TRect ventana = V().IDC_Vista->GetRect();
    // Guards against a view that was never laid out, whose tiny picture would make the size checks
    // worthless.
    ASSERT_GT(ventana.Width(), 300);
    for (const char* nombre : {"vista.png", "vista.jpg", "vista.bmp"}) {
        SCOPED_TRACE(nombre);
        const fs::path imagen = fs::path(carpeta_) / nombre;
        // With a name as argument the command writes directly and no dialog is needed.
        form_->Ejecuta_Comanda(550, imagen.string().c_str(), 0);
        QImage leida(QString::fromStdString(imagen.string()));
        ASSERT_FALSE(leida.isNull());
        EXPECT_EQ(leida.width(), ventana.Width());
        EXPECT_EQ(leida.height(), ventana.Height());
        // Counts pixels with a grey level under 100 out of 255. A picture of the right size but
        // blank has none and fails the limit of 200.
        int oscuros = 0;
        for (int y = 0; y < leida.height(); y++)
            for (int x = 0; x < leida.width(); x++) oscuros += qGray(leida.pixel(x, y)) < 100;
        EXPECT_GT(oscuros, 200) << "the track is drawn";
    }
}

TEST_F(FormGuardar, ACancelledSaveAsWritesNothingAndKeepsTheName)
{
    const fs::path igc = Copia("flights/tri.igc", "vuelos");
    auto* track = dynamic_cast<TVolGPS*>(Abre(igc));
    ASSERT_TRUE(track);
    V().Pon_Objeto_Seleccionado(track);
    const std::set<std::string> antes = Ficheros(igc.parent_path());
    // An empty name makes the exchange service answer as a cancelled dialog; the count below
    // proves that the question was still asked.
    intercambio_.Nombre.clear();
    form_->Ejecuta_Comanda(753, nullptr, 0);
    EXPECT_EQ(intercambio_.Preguntas_Nombre, 1);
    EXPECT_STREQ(track->fichero.c_str(), igc.string().c_str());
    EXPECT_EQ(Ficheros(igc.parent_path()), antes);
}

// The window's Save As: the file dialog of the element's kind, with its formats and
// the name it proposes; the dialog is cancelled.
struct DialogoVisto {
    QString titulo, nombre;
    QStringList filtros;
};

// Guarda_Elemento_Como does not return while its modal dialog is up, so a timer running in the
// dialog's own event loop reads the dialog and rejects it. If no file dialog appears, the answer
// stays empty and the caller's title check fails.
DialogoVisto Cancela_Save_As(TElementoGPS& elemento, bool& guardado)
{
    DialogoVisto visto;
    QTimer temporizador;
    temporizador.setInterval(10);
    QObject::connect(&temporizador, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Read before reject(), while the dialog is still the active one. value(0) gives an
            // empty string when no name is proposed.
            visto = {d->windowTitle(), d->selectedFiles().value(0), d->nameFilters()};
            d->reject();
        }
    });
    temporizador.start();
    // Puts the real dialogs in place of the fixture's service. Afterwards none is installed, so a
    // test that still needs intercambio_ has to install it again.
    Instala_Exchange_Forms();
    guardado = Guarda_Elemento_Como(elemento, -1);
    Instala_Servicio_Intercambio(nullptr);
    return visto;
}

TEST_F(FormGuardar, TheWindowsSaveAsOfARouteAsksWithItsFormatsAndWritesNothingWhenCancelled)
{
    const fs::path carpeta = fs::path(carpeta_) / "datos";
    fs::create_directories(carpeta);
    TRuta ruta(nullptr);
    ruta.Anyade_Punto(TPuntoCoord(2.0, 41.0), "A");
    ruta.Anyade_Punto(TPuntoCoord(2.1, 41.1), "B");
    ruta.fichero = TStringNomFitx((carpeta / "Route1.rte").string().c_str());
    ruta.Pon_Flag(Flag_Nuevo, true);
    // Starts true so that the false expected below must come from the call.
    bool guardado = true;
    const DialogoVisto visto = Cancela_Save_As(ruta, guardado);
    EXPECT_FALSE(guardado);
    EXPECT_EQ(visto.titulo.toStdString(), "Save the route as...");
    EXPECT_TRUE(visto.filtros.contains("GPX files (*.GPX)")) << visto.filtros.join("|").toStdString();
    // The proposed name in its folder, its format chosen by the type.
    EXPECT_TRUE(visto.nombre.endsWith("datos/Route1")) << visto.nombre.toStdString();
    EXPECT_TRUE(fs::is_empty(carpeta)) << "nothing written without a chosen name";
}

// --- Commands not built in this version ---

// The ids the command catalogue knows.
std::vector<int> Ids_Catalogo()
{
    std::vector<int> ids;
    // Tries every number below 3100 and keeps those with a name; "!!!!" is what marks a number
    // without a command. An id of 3100 or more would need a higher limit.
    for (int id = 1; id < 3100; id++) {
        DString nombre;
        Nombre_Comanda(id, nombre);
        if (std::string(nombre.c_str()) != "!!!!") ids.push_back(id);
    }
    return ids;
}

bool Habilitada(TAForm_Pentaloc& f, int id)
{
    int tipo = 0;
    // Both start as true, so a command whose state query leaves them alone counts as enabled and
    // is checked, not passed over.
    bool marcado = false, visible = true, habilitado = true;
    QMenu* desplegable = nullptr;
    f.Estado_Comanda_Ppal(id, tipo, marcado, desplegable, visible, habilitado, nullptr);
    return visible && habilitado;
}

// The log lines written while the command runs.
std::string Responde(TAForm_Pentaloc& f, int id)
{
    const std::string log = RegistroGPS().Nombre_Fichero().c_str();
    // The size before marks where the new text begins: with 500 bytes before and 560 after, the
    // last 60 are returned. A log that did not exist counts from 0, and one that did not grow
    // gives an empty string.
    const size_t antes = fs::exists(log) ? fs::file_size(log) : 0;
    f.Ejecuta_Comanda(id, nullptr, 0);
    const std::string todo = Lee(log);
    return todo.size() > antes ? todo.substr(antes) : std::string();
}

TEST_F(FormGuardar, NoEnabledCommandAnswersNotAvailableAndThoseThatDoAreGreyWithAHint)
{
    const std::vector<int> ids = Ids_Catalogo();
    // A catalogue that failed to load would give few ids or none, and the loops below would then
    // pass without testing anything.
    ASSERT_GT(ids.size(), 500u);
    // Charts give the view the reference its context menu needs.
    Instala_Mapas_Raster();
    V().Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    auto* track = dynamic_cast<TVolGPS*>(Abre(Copia("flights/tri.igc", "v")));
    auto* balizas = dynamic_cast<TBalizas*>(Abre(Copia("gpsbabel/ozi.wpt", "w")));
    ASSERT_TRUE(track && balizas);
    // The normal states: nothing, a track or a waypoint file selected.
    for (TElementoGPS* seleccion : {static_cast<TElementoGPS*>(nullptr), static_cast<TElementoGPS*>(track),
                                    static_cast<TElementoGPS*>(balizas)}) {
        V().Pon_Objeto_Seleccionado(seleccion);
        for (int id : ids)
            if (Habilitada(*form_, id)) {
                // Checked for each selection because a command may be enabled only when a track or
                // a waypoint file is selected.
                EXPECT_FALSE(form_->Comanda_Pendiente(id)) << "enabled but not built: " << id;
            }
    }
    // Each command found not built does answer so, and changes nothing.
    V().Pon_Objeto_Seleccionado(nullptr);
    int pendientes = 0;
    for (int id : ids) {
        if (!form_->Comanda_Pendiente(id)) continue;
        ++pendientes;
        const std::string respuesta = Responde(*form_, id);
        // The number is part of the text searched for, so a line logged about another command does
        // not satisfy the check.
        EXPECT_NE(respuesta.find("Command " + std::to_string(id) + ": not available"), std::string::npos) << id;
    }
    EXPECT_GT(pendientes, 0);
    // The track and the waypoint file opened above are still the only ones, so none of these
    // commands opened or closed anything.
    EXPECT_EQ(V().Vuelos.Vuelos.Num(), 1);
    EXPECT_EQ(V().Balizas.Num(), 1);

    // Menus and bars, as the window shows them: grey with the hint, the others not.
    form_->Recrea_Barras();
    // The rebuilt entries take their enabled and checked states here; without this step the checks
    // below would see them as they were created.
    form_->Actu_Checks_Global();
    const QString aviso = QString::fromUtf8(IdiomaMenu.Texto(183));
    int grises = 0;
    for (QAction* accion : form_->Menu_Principal->findChildren<QAction*>()) {
        auto* a = dynamic_cast<TMenuItemZarvo*>(accion);
        if (!a) continue;
        const bool pendiente = form_->Comanda_Pendiente(a->Comanda);
        // Checks both directions: the hint must be there on a command that is not built and absent
        // from every other one.
        EXPECT_EQ(a->toolTip().endsWith(aviso), pendiente) << a->Comanda;
        if (pendiente) {
            EXPECT_FALSE(a->isEnabled()) << a->Comanda;
            ++grises;
        }
    }
    EXPECT_GT(grises, 0) << "the main menu holds commands not built in this version";

    // Context menus: the map view's on the selected track, and a frame's.
    V().Pon_Objeto_Seleccionado(track);
    // Builds the menu without showing it and leaves it in the frame, where the next line picks it
    // up.
    form_->Menu_Contextual_Mapa();
    QMenu* mapa = form_->Frame_2D->Popup_Paint_Box;
    ASSERT_TRUE(mapa);
    TVectorComandas lista;
    V().Popup_Comandas(lista, false, true, track);
    QMenu frame;
    Crea_Menu_Comandas(lista, &V(), nullptr, nullptr, &frame, &frame, false, true);
    for (QMenu* menu : {mapa, &frame}) {
        std::set<int> vistos;
        for (QAction* accion : menu->findChildren<QAction*>()) {
            auto* a = dynamic_cast<TMenuItemZarvo*>(accion);
            // The other entries are passed over; only these two commands are compared in both
            // menus.
            if (!a || (a->Comanda != 753 && a->Comanda != 755)) continue;
            vistos.insert(a->Comanda);
            // Both are built: enabled, without the hint of a command not built.
            EXPECT_TRUE(a->isEnabled()) << a->Comanda;
            EXPECT_FALSE(a->toolTip().endsWith(aviso)) << a->Comanda;
        }
        // Proves that both were found. Without it a menu lacking them would pass, since the loop
        // would have checked nothing.
        EXPECT_EQ(vistos, (std::set<int>{753, 755}));
    }
}

// --- Every entry a user can choose does something ---

const char* Texto_Respuesta(TRespuestaTabla r)
{
    switch (r) {
    case TRespuestaTabla::Ausente: return "no handler";
    case TRespuestaTabla::No_Disponible: return "not available";
    case TRespuestaTabla::Sin_Efecto: return "no effect";
    case TRespuestaTabla::Ejecuta: break;
    }
    return "runs";
}

// Checks the entries of a menu, bar or panel that a user can choose and that run
// their command (submenu holders only open their submenu): each one whose command
// does nothing goes into fallos as "where: id caption: answer". Answers how many
// entries it checked.
class TRecorridoEntradas {
public:
    // Keeps references to both arguments, so the visor and the set have to outlive the walk. The
    // set is shared by all walks and gathers every failure before the test reports.
    TRecorridoEntradas(const TVisor_ZarvoGPS& visor, std::set<std::string>& fallos) : visor_(visor), fallos_(fallos) {}
    int Menu(const QWidget* menu, const std::string& donde)
    {
        int vistas = 0;
        for (QAction* accion : menu->actions()) {
            if (!accion->isVisible() || !accion->isEnabled()) continue;
            // A submenu is walked in place of its holder, which is not counted. A hidden or
            // disabled holder was already skipped above, and its whole submenu with it, since a
            // user cannot reach it.
            if (QMenu* sub = accion->menu()) {
                vistas += Menu(sub, donde);
                continue;
            }
            if (auto* a = dynamic_cast<TMenuItemZarvo*>(accion); a && a->Comanda != 10)
                vistas += Comprueba(a->Comanda, a->text(), donde);
        }
        return vistas;
    }
    int Barra(QToolBar* barra, const std::string& donde)
    {
        int vistas = 0;
        // Separators and other widgets are not tool buttons, so the cast gives null and they are
        // left out.
        for (QAction* accion : barra->actions())
            if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(accion)); b && accion->isVisible())
                vistas += Boton(b, donde);
        return vistas;
    }
    int Panel(const QWidget* panel, const std::string& donde)
    {
        int vistas = 0;
        // Looks through all levels of the panel. isHidden() is true only for a button hidden
        // itself, so a panel not on screen is still walked.
        for (auto* b : panel->findChildren<QToolButton*>())
            if (!b->isHidden()) vistas += Boton(b, donde);
        return vistas;
    }

private:
    int Boton(QToolButton* b, const std::string& donde)
    {
        // The command number comes from the button's object name; a result of 0 or less means that
        // the button runs none. Buttons with a menu only open it and are not counted either.
        const int id = Id_Boton_Comanda(b->objectName());
        // Panel buttons stay enabled and show a disabled look instead.
        if (id <= 0 || !b->isEnabled() || b->property("deshabilitado").toBool() || b->menu()) return 0;
        return Comprueba(id, b->toolTip(), donde);
    }
    int Comprueba(int id, const QString& caption, const std::string& donde)
    {
        // Asks how the form would answer and does not run the command, so hundreds of entries can
        // be checked without opening dialogs or closing files.
        const TRespuestaTabla r = Respuesta_Comanda_Form(id, &visor_);
        if (r != TRespuestaTabla::Ejecuta)
            fallos_.insert(donde + ": " + std::to_string(id) + " " + caption.toStdString() + ": " + Texto_Respuesta(r));
        // Counts the entry whether it failed or not, so the totals tell how much was walked and
        // the set tells what went wrong.
        return 1;
    }
    const TVisor_ZarvoGPS& visor_;
    std::set<std::string>& fallos_;
};

TEST_F(FormGuardar, EveryEnabledEntryOfTheMenusBarsAndContextMenusRunsItsCommand)
{
    Instala_Mapas_Raster();
    V().Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    auto* rutas = Abre(Copia("gpsbabel/ozi.rte", "r"));
    auto* balizas = dynamic_cast<TBalizas*>(Abre(Copia("gpsbabel/ozi.wpt", "w")));
    auto* track = Abre(Copia("flights/tri.igc", "v"));
    auto* plt = Abre(Copia("gpsbabel/20070813_short.plt", "p"));
    VectorP<TElementoGPS> hijos(8, 8, false);
    // Collects the single routes of the opened file, so that one of them can be selected and not
    // just the whole file.
    V().Rutas.Retorna_Hijos(hijos);
    ASSERT_TRUE(track && plt && balizas && balizas->Num_Balizas() > 0 && rutas && hijos.Num() > 0);
    Form_Recursos().Carga_Botones();
    form_->resize(1000, 700);
    form_->show();
    std::set<std::string> fallos;
    TRecorridoEntradas recorrido(V(), fallos);
    int menu = 0, botones = 0, panel = 0, contextuales = 0;
    // Seven selections. The minimum counts after the loop are multiplied by this 7, so a case
    // added or removed here changes them too.
    const std::pair<const char*, TElementoGPS*> selecciones[] = {
        {"nothing", nullptr}, {"flight", track}, {"track", plt}, {"waypoints", balizas},
        {"waypoint", &balizas->Retorna_Baliza(0)}, {"routes", rutas}, {"route", &hijos.Elem(0)}};
    for (const auto& [nombre, seleccion] : selecciones) {
        V().Pon_Objeto_Seleccionado(seleccion);
        // The order matters: the bars are rebuilt for the selection, events let them settle, and
        // the states are then refreshed. Walking earlier would judge entries by the previous
        // selection.
        form_->Recrea_Barras();
        QApplication::processEvents();
        form_->Actu_Checks_Global();
        const std::string con = std::string(" with ") + nombre + " selected";
        menu += recorrido.Menu(form_->Menu_Principal, "main menu" + con);
        for (QToolBar* barra : form_->findChildren<QToolBar*>())
            botones += recorrido.Barra(barra, "toolbar " + barra->objectName().toStdString() + con);
        panel += recorrido.Panel(form_->Panel_Botones_Plotter(), "left panel" + con);
        // The map's context menu, and the one lists and other frames build from the
        // viewer's list for the element.
        form_->Menu_Contextual_Mapa();
        if (QMenu* mapa = form_->Frame_2D->Popup_Paint_Box) contextuales += recorrido.Menu(mapa, "map context menu" + con);
        TVectorComandas lista;
        V().Popup_Comandas(lista, false, false, seleccion);
        QMenu frame;
        Crea_Menu_Comandas(lista, &V(), nullptr, nullptr, &frame, &frame, false, true);
        contextuales += recorrido.Menu(&frame, "frame context menu" + con);
    }
    // Each kind of place was walked.
    EXPECT_GT(menu, 7 * 150);
    // An empty set of failures means nothing if a walk found no entries. Over seven selections
    // this asks for more than 140 buttons, or 20 for each on average.
    EXPECT_GT(botones, 7 * 20);
    EXPECT_GT(panel, 7 * 3);
    EXPECT_GT(contextuales, 7 * 10);
    std::string todos;
    // Joined into one message so that a single run shows every entry to be corrected.
    for (const std::string& f : fallos) todos += "\n  " + f;
    EXPECT_TRUE(fallos.empty()) << "entries that do nothing:" << todos;
}

TEST_F(FormGuardar, WaypointFileCommandsOfTheMenuRunWhenAFileIsOpen)
{
    ASSERT_TRUE(Abre(Copia("gpsbabel/ozi.wpt", "w")));
    for (int id : {403, 406, 407}) {
        // Both checks are needed: a command could be enabled without being built, or built but
        // grey while the file is open.
        EXPECT_TRUE(Habilitada(*form_, id)) << id;
        EXPECT_FALSE(form_->Comanda_Pendiente(id)) << id;
    }
}

// --- Sub-model of a marked area ---

// An SRTM tile of 1201 x 1201 samples at N45 E6, heights rising eastwards.
fs::path Tesela_Srtm(const fs::path& carpeta)
{
    const fs::path p = carpeta / "N45E006.hgt";
    std::ofstream f(p, std::ios::binary);
    // All rows are equal, so the heights depend only on the column and the order in which rows are
    // read does not matter.
    for (int fila = 0; fila < 1201; fila++)
        for (int col = 0; col < 1201; col++) {
            const int h = 500 + col;
            // High byte first, as SRTM files store heights: column 0 is 500, written as 01 F4, and
            // column 1200 is 1700, written as 06 A4.
            const char b[2] = {char(h >> 8), char(h & 0xFF)};
            f.write(b, 2);
        }
    return p;
}

// The value of a key of a header grid file, -1 without it.
long Clave_Hdr(const fs::path& hdr, const std::string& clave)
{
    std::istringstream s(Lee(hdr));
    // Reads the header as pairs of words, so it relies on every key having exactly one value
    // without spaces.
    for (std::string k, v; s >> k >> v;)
        if (k == clave) return std::stol(v);
    return -1;
}

struct CasoSubDem {
    const char* nombre;
    bool marcada;        // an area is marked
    const char* puntos;  // the answer to the number of points
    // An upper limit, not an exact count: the saved grid may have fewer nodes, down to a quarter
    // of this.
    long nodos;          // nodes of the saved model, 0: nothing saved
};

// The form opens elevation models with the terrain makers installed before it is
// made; the other suites keep the empty ones.
class SubDem : public FormGuardar, public ::testing::WithParamInterface<CasoSubDem> {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which makes the form.
        Instala_Terrenos();
        FormGuardar::SetUp();
    }
    void TearDown() override
    {
        // The form is destroyed first, while the makers it was created with are still installed,
        // and then the earlier ones return.
        FormGuardar::TearDown();
        Instala_Fabrica_Relieves(anterior_);
    }
    // Copied when the fixture is constructed, which is before SetUp installs the terrain makers,
    // so it holds what the other suites use.
    const TFabricaRelieves anterior_ = Fabrica_Relieves();
};

// An overload apart from the log reader above: this one is the hook for text questions, and its
// `datos` is the answer to give.
bool Responde(void* datos, const char*, const char*, DString& respuesta)
{
    respuesta = static_cast<const char*>(datos);
    return true;
}

int Cuenta_Caja(void* datos, const char*, const char*, int, int)
{
    ++*static_cast<int*>(datos);
    return Respuesta_OK;
}

TEST_P(SubDem, TheMarkedAreaIsCutWithAtMostTheNodesAskedAndSavedUnderTheNameGiven)
{
    const CasoSubDem& c = GetParam();
    int cajas = 0;
    // Takes the place of the fixture's silent box, so the test can tell a refusal with a message
    // from one without.
    Instala_Mensaje_Estilo(Cuenta_Caja, &cajas);
    // The hook's data is an untyped, non-const pointer, hence the cast; Responde only reads the
    // text.
    Instala_Pregunta_Texto(Responde, const_cast<char*>(c.puntos));
    ASSERT_TRUE(V().Anyadir_Relieve(TStringNomFitx(Tesela_Srtm(carpeta_).c_str()), true, nullptr));
    // A tenth of a degree each way: 121 x 121 nodes, 123 x 123 with the nodes that
    // frame it.
    if (c.marcada) V().Rect_Seleccion.Set_Grados(6.2, 45.3, 6.3, 45.4);
    const fs::path hdr = fs::path(carpeta_) / "sub.HDR";
    intercambio_.Nombre = hdr.string();

    form_->Ejecuta_Comanda(611, nullptr, 0);
    Instala_Pregunta_Texto(nullptr, nullptr);
    if (c.nodos == 0) {
        // A missing area or an unusable number must be found before the name is asked for, so the
        // user does not choose a file in vain.
        EXPECT_EQ(intercambio_.Preguntas_Nombre, 0);
        EXPECT_EQ(cajas, 1) << "one error box tells why";
        EXPECT_FALSE(fs::exists(hdr));
        return;
    }
    EXPECT_EQ(cajas, 0);
    ASSERT_TRUE(fs::exists(hdr));
    const long filas = Clave_Hdr(hdr, "NROWS"), columnas = Clave_Hdr(hdr, "NCOLS");
    // With a budget of 400 the grid must have between 100 and 400 nodes. If both keys were
    // missing, -1 * -1 would give 1, which passes this line but fails the next.
    EXPECT_LE(filas * columnas, c.nodos);
    EXPECT_GE(filas * columnas, c.nodos / 4) << "no coarser than the budget needs";
}

// The last argument names each case after its `nombre`, so those names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SubDem,
    ::testing::Values(CasoSubDem{"EveryNode", true, "-1", 123 * 123}, CasoSubDem{"Budget", true, "400", 400},
                      CasoSubDem{"NoArea", false, "-1", 0}, CasoSubDem{"NotANumber", true, "many", 0},
                      CasoSubDem{"Zero", true, "0", 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

} // namespace

// The file-name dialog of the data kinds: its file types, the proposed name, the
// completion of the chosen one, and the dialog run as a user answers it.
#include "app/mainwindow/Dialogos_ventana.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/settings/Config.h"

#include "platform/ui/Aplicacion_prueba.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> Extensiones(const TTipoFicheroDialogo& t)
{
    return t.extensiones;
}

TEST(PreguntaNombreArchivo, OpeningTracksPutsTheGroupOfEveryTypeFirst)
{
    TDatosDialogoArchivo d;
    ASSERT_TRUE(Prepara_Dialogo_Archivo(0, "", Abrir_Uno, nullptr, d));
    // Twelve file types and the group in front of them. The group has code -1 and gathers 13
    // extensions, since the last type, Google Earth, brings both KMZ and KML.
    ASSERT_EQ(d.tipos.size(), 13u);
    EXPECT_EQ(d.tipos[0].codigo, -1);
    const std::vector<std::string> todas = {"TRK", "IGC", "IGZ", "GPX", "LOG", "NMEA", "FPT",
                                            "PLT", "CMP", "TXT", "APRS", "KMZ", "KML"};
    EXPECT_EQ(Extensiones(d.tipos[0]), todas);
    EXPECT_EQ(d.tipos[0].descripcion,
              "Tracks (*.trk,*.igc,*.igz,*.gpx,*.log,*.nmea,*.fpt,*.plt,*.cmp,*.txt,*.aprs,*.kmz,*.kml)");
    // The index counts from 1, so 1 is tipos[0], the group.
    EXPECT_EQ(d.indice, 1);
    EXPECT_FALSE(d.guardar);
    const std::vector<std::string> filtros = Filtros_Dialogo(d);
    // The filters do not reuse the description's own list of patterns: they write it in capitals
    // and separated by spaces, as a Qt name filter expects.
    EXPECT_EQ(filtros[0], "Tracks (*.TRK *.IGC *.IGZ *.GPX *.LOG *.NMEA *.FPT *.PLT *.CMP *.TXT *.APRS *.KMZ *.KML)");
    EXPECT_EQ(filtros[1], "Tracks (*.TRK)");
    EXPECT_EQ(filtros[7], "Tracks Binarios Fishing Plot (*.FPT)");
    EXPECT_EQ(filtros[12], "Google Earth Track Files (*.KMZ *.KML)");
}

TEST(PreguntaNombreArchivo, SavingTracksListsTheWritableFormatsWithoutGroup)
{
    TDatosDialogoArchivo d;
    ASSERT_TRUE(Prepara_Dialogo_Archivo(0, "", Guardar_Aviso, nullptr, d));
    std::vector<std::string> primeras;
    for (const TTipoFicheroDialogo& t : d.tipos) primeras.push_back(t.extensiones[0]);
    // Without a group the first entry is TRK itself, so index 2 is IGC and 3 is GPX; the cases
    // below count on this order.
    EXPECT_EQ(primeras, std::vector<std::string>({"TRK", "IGC", "GPX", "LOG", "NMEA", "FPT", "PLT", "DGN", "SHP",
                                                  "DWG", "DXF", "CSV", "E00"}));
    EXPECT_TRUE(d.guardar);
    EXPECT_EQ(d.extension_defecto, "TRK");
}

// One case in two steps. tipo, propuesto and modo go into Prepara_Dialogo_Archivo, which must give
// carpeta, campo and indice; then elegido and indice_elegido go into Completa_Nombre_Elegido,
// which must give resultado. nombre becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct CasoNombre {
    const char* nombre;
    int tipo, modo;
    const char* propuesto;
    const char* carpeta;   // expected start folder (empty: not checked)
    const char* campo;     // the file-name field
    int indice;            // the type selected at start
    const char* elegido;   // what the user confirms
    int indice_elegido;    // with the type then selected (0: as at start)
    const char* resultado; // the name handed back
};

class NombresArchivo : public ::testing::TestWithParam<CasoNombre> {};

TEST_P(NombresArchivo, PreparesTheProposedNameAndCompletesTheChosenOne)
{
    const CasoNombre& k = GetParam();
    TDatosDialogoArchivo d;
    ASSERT_TRUE(Prepara_Dialogo_Archivo(k.tipo, k.propuesto, k.modo, nullptr, d));
    if (*k.carpeta) {
        EXPECT_EQ(d.carpeta, k.carpeta);
    }
    EXPECT_EQ(d.nombre, k.campo);
    EXPECT_EQ(d.indice, k.indice);
    // Indexes start at 1, which leaves 0 free to mean that the user did not touch the type.
    const int indice = k.indice_elegido ? k.indice_elegido : d.indice;
    EXPECT_STREQ(Completa_Nombre_Elegido(d, k.elegido, indice).c_str(), k.resultado);
}

// A name with an extension stays as it is. One without, or ending in a dot, gets that of the
// selected type: "/t/x" with type 3 when saving tracks becomes "/t/x.GPX". Where no single
// extension applies, as with a group, a bare dot is added.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombresArchivo,
    ::testing::Values(
        CasoNombre{"SavedIgcStartsInItsFolderOnItsType", 0, Guardar_Aviso, "/data/flight.igc", "/data", "flight", 2,
                   "/data/x", 0, "/data/x.IGC"},
        CasoNombre{"ATypedExtensionStays", 0, Guardar_Aviso, "/data/flight.igc", "/data", "flight", 2,
                   "/data/x.gpx", 0, "/data/x.gpx"},
        CasoNombre{"TheSelectedTypeCompletes", 0, Guardar, "", "", "", 1, "/t/x", 3, "/t/x.GPX"},
        CasoNombre{"AnAddressIsNoName", 0, Abrir_Uno, "http://host/a.trk", "", "", 1, "/t/b.trk", 0, "/t/b.trk"},
        CasoNombre{"AColonBecomesAnUnderscore", 4, Guardar, "a:b", "", "a_b", 1, "/t/a_b", 0, "/t/a_b.WPT"},
        CasoNombre{"ABarEmptiesTheField", 4, Guardar, "a|b", "", "", 1, "/t/c", 0, "/t/c.WPT"},
        CasoNombre{"AFixedFilterTakesTheDefault", 11, Guardar_Aviso, "", "", "", 1, "/t/page", 0, "/t/page.HTML"},
        CasoNombre{"NeitherGivesATrailingDot", 43, Abrir_Uno, "", "", "", 1, "/t/pulse", 0, "/t/pulse."},
        CasoNombre{"TheGroupHasNoExtension", 23, Abrir_Uno, "", "", "", 1, "/t/dem", 0, "/t/dem."},
        CasoNombre{"ANameEndingInADotGetsTheExtension", 25, Guardar, "", "", "", 1, "/t/map.", 0, "/t/map.MPV"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(PreguntaNombreArchivo, AKindNeverAskedStartsInTheUsersHomeOrTheGivenFolder)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/piloto", 1);
    TDatosDialogoArchivo d;
    // The result is kept and checked after HOME is put back: a failing ASSERT leaves the test at
    // once and would leave the false home to the tests that follow. Kind 13 must not have been
    // asked before in this process, because a kind remembers its last folder.
    const bool preparado = Prepara_Dialogo_Archivo(13, "session.cjt", Abrir_Uno, nullptr, d);
    ::setenv("HOME", home.c_str(), 1);
    ASSERT_TRUE(preparado);
    EXPECT_EQ(d.carpeta, "/home/piloto");
    EXPECT_EQ(d.nombre, "session.cjt");
    // A folder given by the caller goes before the home folder.
    ASSERT_TRUE(Prepara_Dialogo_Archivo(13, "session.cjt", Abrir_Uno, "/srv", d));
    EXPECT_EQ(d.carpeta, "/srv");
}

TEST(PreguntaNombreArchivo, AnUnknownKindHasNoDialog)
{
    TDatosDialogoArchivo d;
    // Numbers without a kind are refused with false, above the range as well as below it.
    EXPECT_FALSE(Prepara_Dialogo_Archivo(57, "", Abrir_Uno, nullptr, d));
    EXPECT_FALSE(Prepara_Dialogo_Archivo(-1, "", Abrir_Uno, nullptr, d));
}

class DialogoArchivo : public ::testing::Test {
protected:
    // The application object has to exist before any widget. The two files are really created
    // because a dialog for opening accepts only names that exist; what they contain does not
    // matter.
    DialogoArchivo()
    {
        App_Prueba();
        carpeta = std::filesystem::temp_directory_path() / ("zarvo_dialogo_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
        for (const char* f : {"a.trk", "b.trk"}) std::ofstream(carpeta / f) << "x";
    }
    ~DialogoArchivo() override { std::filesystem::remove_all(carpeta); }

    // Answers the next file dialog with names of the test folder, or cancels it when
    // there are none.
    void Responde(std::vector<std::string> nombres)
    {
        // The handler runs later, when the dialog opens, so the names are captured by value: the
        // argument of Responde is gone by then.
        Al_Abrirse_Modal([this, nombres](QWidget* w) {
            auto* dialogo = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialogo, nullptr);
            titulo = dialogo->windowTitle();
            // Read before setDirectory below, so that it holds the folder the dialog itself
            // started in.
            directorio = dialogo->directory().absolutePath().toStdString();
            modo_guardar = dialogo->acceptMode() == QFileDialog::AcceptSave;
            if (nombres.empty()) return dialogo->reject();
            // Typed in the name field, as a user does: one name, or several in quotes.
            QString texto;
            // A single name is typed bare; several go in quotes with a space between them, the
            // form in which the dialog's field takes a list.
            for (const std::string& n : nombres)
                texto += nombres.size() == 1 ? QString::fromStdString(n) : "\"" + QString::fromStdString(n) + "\" ";
            dialogo->setDirectory(QString::fromStdString(carpeta.string()));
            // What the list shows selected would win over the typed names.
            for (QAbstractItemView* vista : dialogo->findChildren<QAbstractItemView*>()) vista->clearSelection();
            // The field is found by the object name it has in Qt's own dialog, so this does not
            // work with a native one.
            dialogo->findChild<QLineEdit*>("fileNameEdit")->setText(texto.trimmed());
            // accept is protected in QFileDialog but public in QDialog. The cast makes the call
            // possible, and being virtual it still runs the file dialog's version.
            static_cast<QDialog*>(dialogo)->accept();
        });
    }

    std::filesystem::path carpeta;
    // This and the two below keep what the dialog showed on opening, for checks made after it has
    // closed.
    QString titulo;
    std::string directorio;
    bool modo_guardar = false;
};

TEST_F(DialogoArchivo, SavingCompletesTheNameAndTheKindRemembersItsFolder)
{
    // The name goes in as the proposal and comes back as the answer.
    TStringNomFitx nombre((carpeta / "flight.trk").c_str());
    Responde({"new"});
    ASSERT_TRUE(Pregunta_Nombre_Archivo(0, nombre, Guardar_Aviso, "&Save track"));
    EXPECT_EQ(std::string(nombre.c_str()), (carpeta / "new.TRK").string());
    // The & that marks a menu's shortcut letter is taken out of the title.
    EXPECT_EQ(titulo, "Save track");
    EXPECT_TRUE(modo_guardar);

    TStringNomFitx otro;
    Responde({});
    // No folder is passed, so the dialog opens where the previous one saved. The kind shares that
    // folder between saving and opening, and cancelling leaves the name empty.
    EXPECT_FALSE(Pregunta_Nombre_Archivo(0, otro, Abrir_Uno, "Open"));
    EXPECT_EQ(directorio, carpeta.string()) << "the last folder of tracks";
    EXPECT_FALSE(modo_guardar);
    EXPECT_TRUE(otro.Es_Vacia());
}

TEST_F(DialogoArchivo, OpeningSeveralFillsTheList)
{
    TStringNomFitx nombre;
    Vector<TStringNomFitx> lista;
    Responde({"a.trk", "b.trk"});
    ASSERT_TRUE(Pregunta_Nombre_Archivo(0, nombre, Abrir_Varios, "Open", &lista, carpeta.c_str()));
    ASSERT_EQ(lista.Num(), 2);
    std::vector<std::string> nombres = {lista[0].Nombre().c_str(), lista[1].Nombre().c_str()};
    // Sorted first, so the test does not depend on the order in which the dialog returns the
    // files.
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, std::vector<std::string>({"a.trk", "b.trk"}));
}

// The chosen files lead the list of recent files and that of their kind.
TEST_F(DialogoArchivo, ChosenFilesGoToTheRecentListsWithTheFirstOnTop)
{
    Crea_Config_Global();
    TStringNomFitx nombre;
    Vector<TStringNomFitx> lista;
    Responde({"a.trk", "b.trk"});
    ASSERT_TRUE(Pregunta_Nombre_Archivo(0, nombre, Abrir_Varios, "Open", &lista, carpeta.c_str()));
    std::vector<std::string> recientes, tracks;
    for (int i = 0; i < 2; i++) {
        recientes.push_back(ConfigGPS->Recent.Entrada(i).Std());
        tracks.push_back(ConfigGPS->Recent_Tracks.Entrada(i).Std());
    }
    // The entries were copied out above because ConfigGPS cannot be read after this.
    Destruye_Config_Global();
    // The name handed back is the one on top of the recent files, and the list of tracks must hold
    // the same names in the same order.
    EXPECT_EQ(recientes.front(), std::string(nombre.c_str()));
    EXPECT_EQ(tracks, recientes);
    std::sort(recientes.begin(), recientes.end());
    EXPECT_EQ(recientes,
              std::vector<std::string>({(carpeta / "a.trk").string(), (carpeta / "b.trk").string()}));
}

TEST_F(DialogoArchivo, TheViewersQuestionGoesThroughTheDialog)
{
    DString nombre = (carpeta / "a.trk").c_str();
    Responde({"b.trk"});
    // The same question asked through TDialogosVentana with a plain DString, which is also both
    // proposal and answer.
    EXPECT_TRUE(TDialogosVentana().Pregunta_Nombre_Archivo(0, nombre, Abrir_Uno, "Open"));
    EXPECT_EQ(std::string(nombre.c_str()), (carpeta / "b.trk").string());
}

} // namespace

/*
 * Drives two download windows, the catalogue list and the elevation map downloader, without a real
 * server. Rows are written to an SQLite file and zipped, and a function that copies the archive
 * takes the place of the download when a form opens its catalogue; the tests then read the table
 * the form filled. Message boxes block the call that opens them, so whatever is to answer a box
 * has to be queued on the event loop before that call. The temporary folder and the global
 * configuration are shared by the whole process and are set before the forms use them.
 */
#include "net/forms/Unit_form_descargador_2005.h"
#include "net/forms/Unit_form_descargamapasinternet.h"

#include "app/settings/Config.h"
#include "base/Proceso_prueba.h"
#include "base/Config_base.h"
#include "base/Ziper.h"
#include "net/Catalogo_prueba.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

ZARVO_ENTORNO_APLICACION()

namespace {

// A zipped catalogue of the rows given, as the server ships it.
std::string Zip_Catalogo(const QTemporaryDir& dir, const std::string& filas)
{
    const std::string db = dir.filePath("MapasDescargar.sqlite").toStdString();
    Crea_Tabla_Mapas(db, filas);
    const std::string zip = dir.filePath("MapasDescargar.zip").toStdString();
    // The entry name inside the archive matters: a zip holding another name downloads well but
    // fails at unpacking, which a later test relies on. A failed compression is recorded here, and
    // the path is returned all the same.
    EXPECT_TRUE(Comprime_Archivo_Zip(zip.c_str(), "MapasDescargar.sqlite", db.c_str()));
    return zip;
}

// The catalogue's download and unpacking go to a folder of the test's own: the
// settings' temporary folder is the working folder, which the suite's programs share.
void Temporales_En(const QTemporaryDir& dir)
{
    // The setting holds a path, not the folder object, so dir has to outlive every use the forms
    // make of it.
    Config_Base().Temporal = dir.path().toUtf8().constData();
}

// The download of the catalogue copies the prepared archive.
TDescargaFichero Copia_De(const std::string& zip)
{
    // The path is captured by value, so the function stays usable after the string passed in is
    // gone. An address without the archive's name yields false, which the form takes for a failed
    // download. QFile::copy does not overwrite, so false also comes back when the target already
    // exists.
    return [zip](const char* url, const char* fichero, const char*) {
        return std::string(url).find("MapasDescargar.zip") != std::string::npos &&
               QFile::copy(QString::fromStdString(zip), QString::fromUtf8(fichero));
    };
}

// Closes the next message box and keeps its text.
void Cierra_Caja(std::string& texto)
{
    // The zero timer fires inside the box's own event loop, which is why this has to be called
    // before the code that opens the box. texto is held by reference and must live until a box has
    // been closed.
    QTimer::singleShot(0, [&texto] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = m->text().toStdString();
            m->accept();
        } else {
            // No box is up yet, so another try is queued for the next turn of the loop. This lets
            // one call wait for a box that a worker's failure opens much later.
            Cierra_Caja(texto);
        }
    });
}

TEST(Descargador2005, ListsTheVisibleEntriesWithTheirResolutionAndShowsAllOnRequest)
{
    QTemporaryDir dir, temporales;
    Temporales_En(temporales);
    const std::string zip =
        Zip_Catalogo(dir, "INSERT INTO Mapas VALUES (1, 2, 'Near', 2.7, 'd', '', '', '', '', '', '', 0, '', '', 0, 0,"
                          " 0, 42.0, 1.0, 43.0, 2.0, '');"
                          "INSERT INTO Mapas VALUES (2, 4, 'Web only', 0.5, '', '', '', '', '', '', '', 0, '', '', 0,"
                          " 0, 0, 42.0, 1.0, 43.0, 2.0, '');"
                          "INSERT INTO Mapas VALUES (3, 2, 'Far', 10, '', '', '', '', '', '', '', 0, '', '', 0, 0, 0,"
                          " -40.0, 170.0, -39.0, 171.0, '');");
    TForm_Descargador_2005 f;
    TRectCoord vista;
    // The order is west, south, east, north, while the rows hold south, west, north, east. The
    // view, 1.2 to 1.8 by 42.2 to 42.8, lies inside the first two entries' 1 to 2 by 42 to 43; the
    // third entry lies at 170 to 171 by -40 to -39.
    vista.Set_Grados(1.2, 42.2, 1.8, 42.8);
    DString error;
    ASSERT_TRUE(f.Abre_Catalogo("http://s", vista, Copia_De(zip), error)) << error.c_str();
    QTableWidget* g = f.Tabla();
    // An assertion that ends the test, because the cells read below would be null pointers if a
    // row were missing.
    ASSERT_EQ(g->rowCount(), 2) << "the far entry is not listed";
    EXPECT_EQ(g->columnCount(), 10);
    EXPECT_EQ(g->item(0, 1)->text().toStdString(), "Near");
    // The scale is the resolution times 10000: 2.7 gives 1:27000 and 0.5 gives 1:5000. The metres
    // shown lose their fraction at 2.7 but keep it at 0.5.
    EXPECT_EQ(g->item(0, 2)->text().toStdString(), "2 m/pix\n1:27000");
    EXPECT_EQ(g->item(1, 2)->text().toStdString(), "0.5 m/pix\n1:5000");
    // The same catalogue is listed again without the limit to the view, so the far entry joins as
    // the third row.
    f.PopupVerTodosClick();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(2, 1)->text().toStdString(), "Far");

}

// The popup's items shown, by their texts.
std::vector<std::string> Items_Visibles(TForm_Descargador_2005& f)
{
    std::vector<std::string> v;
    // isVisible on an action reads its own flag, so the menu need not be open. findChild gives the
    // first menu below the form, and separators are left out because they are not entries to
    // choose.
    for (QAction* a : f.findChild<QMenu*>()->actions())
        if (a->isVisible() && !a->isSeparator()) v.push_back(a->text().toStdString());
    return v;
}

TEST(Descargador2005, TheExtentAndOwnMapsItemsAreOfferedOnlyWhileTheLocalCopyIsEdited)
{
    QTemporaryDir dir, temporales;
    Temporales_En(temporales);
    const std::vector<std::string> todos = {"Compute the extent", "Add own MPV maps"};
    auto tiene = [](const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    TForm_Descargador_2005 f;
    TRectCoord vista;
    vista.Set_Grados(1, 42, 2, 43);
    DString error;
    ASSERT_TRUE(f.Abre_Catalogo("http://s", vista, Copia_De(Zip_Catalogo(dir, "")), error));
    for (const std::string& t : todos) EXPECT_FALSE(tiene(Items_Visibles(f), t)) << t << ": the server's list";
    EXPECT_TRUE(tiene(Items_Visibles(f), "Check the plug-ins"));

    // The user's way to the local copy: Next (no readme with the local emulation),
    // then Yes to editing it.
    Crea_Tabla_Mapas(TForm_Descargador_2005::Catalogo_Local().Std(), "");
    // ConfigGPS may be used between this call and Destruye_Config_Global, so the flag is set after
    // it and the button is pressed before the configuration goes.
    Crea_Config_Global();
    ConfigGPS->Local_Emulation = true;
    TForm_Descargador_2005 local;
    local.show();
    // Queued before the click, since the question box holds BotSiguienteClick until it is
    // answered. Cierra_Caja would not do here: it accepts the box, while this needs the button
    // with the Yes role.
    QTimer::singleShot(0, [] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            for (QAbstractButton* b : m->buttons())
                if (m->buttonRole(b) == QMessageBox::YesRole) b->click();
    });
    local.BotSiguienteClick();
    Destruye_Config_Global();
    ASSERT_FALSE(local.Tabla()->isHidden()) << "the local copy is listed";
    for (const std::string& t : todos) EXPECT_TRUE(tiene(Items_Visibles(local), t)) << t << ": the local copy";
    QFile::remove(QString::fromUtf8(TForm_Descargador_2005::Catalogo_Local().c_str()));
}

TEST(Descargador2005, AnEmptyListKeepsOneRowAndFailuresAreReported)
{
    QTemporaryDir dir, temporales;
    Temporales_En(temporales);
    TForm_Descargador_2005 f;
    TRectCoord vista;
    vista.Set_Grados(1, 42, 2, 43);
    DString error;
    ASSERT_TRUE(f.Abre_Catalogo("http://s", vista, Copia_De(Zip_Catalogo(dir, "")), error));
    EXPECT_EQ(f.Tabla()->rowCount(), 1);
    // A row without items returns a null pointer, so code that reads this table has to test the
    // item before taking its text.
    EXPECT_FALSE(f.Tabla()->item(0, 0)) << "the row is empty";

    QTemporaryDir otro;
    const std::string malo = otro.filePath("bad.zip").toStdString();
    const std::string texto = otro.filePath("x.txt").toStdString();
    std::FILE* t = std::fopen(texto.c_str(), "w");
    std::fputs("x", t);
    std::fclose(t);
    ASSERT_TRUE(Comprime_Archivo_Zip(malo.c_str(), "Other.txt", texto.c_str()));
    // Emptied so that the text compared below can come from the second opening alone.
    error.Vacia();
    // The archive is a valid zip with the wrong entry, so the copy succeeds and it is the
    // unpacking that reports the error.
    EXPECT_FALSE(f.Abre_Catalogo("http://s", vista, Copia_De(malo), error));
    EXPECT_EQ(error.Std(), "Error unziping the map list");
}

TEST(Descargador2005, StreamsGiveTheirAddressAndMissingPlugInsAreRefused)
{
    TForm_Descargador_2005 f;
    TRectCoord vista;
    DString resultado;
    // The entry is a list of name=value pairs parted by bars. For this kind the result is the
    // address itself, taken from URLprivate.
    EXPECT_TRUE(f.Descarga_Directa(resultado, "Tipo=1|URLprivate=ecwp://h/m.ecw|VersionZarvo=1", vista));
    EXPECT_EQ(resultado.Std(), "ecwp://h/m.ecw");
    std::string caja;
    Cierra_Caja(caja);
    EXPECT_FALSE(f.Descarga_Directa(resultado, "Tipo=1|URLprivate=ecwp://h/m.ecw|VersionZarvo=99999", vista));
    // Versions count in hundredths, so 99999 reads as 999.99. rfind with position 0 tests the
    // start of the text alone, as the message may go on after it.
    EXPECT_EQ(caja.rfind("This map needs a newer version of the program (999.99)", 0), 0u) << caja;
    caja.clear();
    Cierra_Caja(caja);
    EXPECT_FALSE(f.Descarga_Directa(resultado, "Tipo=2|DLLDownload=ZarvoPlugIn_None.so|VersionZarvo=1", vista));
    EXPECT_EQ(caja, "There is No plugIn for this...");
}

TEST(DescargadorMapasInternet, KindSelectsTheDownloaderAndKindOneIsRefused)
{
    TForm_DescargadorMapasInternet f;
    TStringNomFitx resultado;
    TRectCoord europa, oceano;
    europa.Set_Grados(2.3, 41.2, 2.9, 41.8);
    // A zone at 85 degrees north lies beyond the SRTM data, which end near 60 degrees north, so
    // relief has to come from the other downloader.
    oceano.Set_Grados(-140.5, 85.2, -140.2, 85.5);
    f.Muestra(TForm_DescargadorMapasInternet::Tipo_Relieve, europa, resultado, nullptr);
    // The cast brings both sides to the base class, so the comparison is of the same pointer type.
    EXPECT_EQ(f.Descargador(), static_cast<TDescargadorMapas*>(&f.Srtm()));
    EXPECT_TRUE(f.Boton_Descargar()->isEnabled());
    // Shown already: a second request changes nothing.
    f.Muestra(TForm_DescargadorMapasInternet::Tipo_Relieve, oceano, resultado, nullptr);
    EXPECT_EQ(f.Descargador(), static_cast<TDescargadorMapas*>(&f.Srtm()));
    // Hiding the window is what lets the next request choose a downloader anew; while it is shown
    // the first choice stands.
    f.hide();
    f.Muestra(TForm_DescargadorMapasInternet::Tipo_Relieve, oceano, resultado, nullptr);
    EXPECT_EQ(f.Descargador(), static_cast<TDescargadorMapas*>(&f.Nima())) << "outside every tile zone";
    f.hide();
    std::string caja;
    // The refusal box opens inside Muestra itself, so its closing is queued first.
    Cierra_Caja(caja);
    f.Muestra(TForm_DescargadorMapasInternet::Tipo_DCW, europa, resultado, nullptr);
    EXPECT_EQ(caja, "No downloader serves this kind of map");
    EXPECT_FALSE(f.isVisible());
    // A failed run leaves only Cancel.
    f.Muestra(TForm_DescargadorMapasInternet::Tipo_DTED, europa, resultado, nullptr);
    caja.clear();
    Cierra_Caja(caja);
    f.BotonDescargarClick();
    // The failure arrives after the click has returned. qWait keeps the event loop turning, which
    // both delivers the failure and runs the queued closing, for about 5 seconds at most (500
    // times 10 ms).
    for (int i = 0; i < 500 && caja.empty(); i++) QTest::qWait(10);
    EXPECT_FALSE(caja.empty()) << "the server question fails without a server";
    EXPECT_FALSE(f.Boton_Descargar()->isEnabled());
    EXPECT_TRUE(f.isVisible());
    f.BotCancelClick();
    EXPECT_FALSE(f.isVisible());
}

// The worker of the elevation window against the NIMA service emulator, which keeps
// the extract waiting: a cancel hides the window while the worker still polls; the
// window opened again for another zone keeps Download off until the cancelled
// worker's end arrives, then downloads for the new zone; closing the window while a
// worker runs stops and joins it. Run under ThreadSanitizer as well.
TEST(DescargadorMapasInternet, ACancelledWorkerEndsBeforeTheNextRunAndTheWindowsEndStopsItsWorker)
{
    QTemporaryDir archivos;
    Proceso_Prueba nima({"/usr/bin/python3", std::string(ZARVO_SOURCE_DIR) + "/tests/net/Emulador_nima.py",
                         archivos.path().toStdString(), "100000", "none.zip", "1"});
    // The emulator's first output line is its port, joined to the server address below; an empty
    // one means there is nothing to connect to.
    ASSERT_FALSE(nima.primera_linea.empty()) << "the NIMA emulator did not start";
    Crea_Config_Global();
    ConfigGPS->Download_Server = ("http://127.0.0.1:" + nima.primera_linea).c_str();
    // Long enough for a sanitized run on a machine busy with the whole suite.
    auto espera = [](auto&& hecho) {
        QElapsedTimer reloj;
        reloj.start();
        while (!hecho() && reloj.elapsed() < 60000) QTest::qWait(10);
        // Asked once more after the loop, so a condition that comes true right at the deadline
        // still counts.
        return hecho();
    };
    auto sondeando = [](TForm_DescargadorMapasInternet& f) {
        // A status text ending in 2 is the sign that the worker is polling. The form is held by
        // reference and must outlive the returned function.
        return [&f] { return f.Estado()->text().endsWith(QString::number(2)); };
    };
    TStringNomFitx resultado;
    TRectCoord a, b;
    a.Set_Grados(2.3, 41.2, 2.9, 41.8);
    b.Set_Grados(-3.9, 40.2, -3.5, 40.6);
    {
        // The form lives in this inner block so that it is destroyed, with its worker still
        // polling, before Destruye_Config_Global takes the configuration away.
        auto f = std::make_unique<TForm_DescargadorMapasInternet>();
        f->Muestra(TForm_DescargadorMapasInternet::Tipo_DTED, a, resultado, nullptr);
        // Set before the click, so the worker starts with the short wait and reaches its polls
        // quickly.
        f->Nima().espera_ms = 20;
        f->BotonDescargarClick();
        ASSERT_TRUE(espera(sondeando(*f))) << "polling: " << f->Estado()->text().toStdString();
        f->BotCancelClick();
        EXPECT_FALSE(f->isVisible());
        f->Muestra(TForm_DescargadorMapasInternet::Tipo_DTED, b, resultado, nullptr);
        EXPECT_FALSE(f->Boton_Descargar()->isEnabled()) << "the cancelled worker still runs";
        ASSERT_TRUE(espera([&] { return f->Boton_Descargar()->isEnabled(); })) << "the cancelled worker's end";
        double o, s, e, n;
        // Read once the button is enabled again: the west limit must be -3.9 from zone b, not 2.3
        // from the cancelled run.
        f->Descargador()->zona.Limites_Grados(o, s, e, n);
        EXPECT_NEAR(o, -3.9, 1e-4) << "the new run's zone";
        // The text left by the first run may still end in 2, and the next wait would then succeed
        // before the new worker had polled at all.
        f->Estado()->clear();
        f->BotonDescargarClick();
        ASSERT_TRUE(espera(sondeando(*f)));
        // The window goes while its worker polls.
    }
    Destruye_Config_Global();
}

} // namespace

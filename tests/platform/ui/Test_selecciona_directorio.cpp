/*
 * Tests the folder dialog and the dialog that picks files or a whole folder, without a user. A
 * function set with Pon_Respuesta_Directorio receives the prepared dialog, acts on it and returns
 * whether it was accepted; setting an empty function takes it away again. The tests then compare
 * the caller's folder and file list with what that answer should leave there.
 */
#include "platform/ui/Aplicacion_prueba.h"
#include "platform/ui/Selecciona_directorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

TEST(SeleccionaDirectorio, TituloInicioCallbackYCancelar)
{
    App_Prueba();
    QTemporaryDir raiz;
    QDir(raiz.path()).mkdir("sub");
    const std::string sub = (raiz.path() + "/sub").toStdString();
    std::vector<std::string> vistos;
    int valor = 7;
    QFileDialog dialogo;
    ui::Prepara_Dialogo_Directorio(
        dialogo, "Elige", "", raiz.path().toStdString(),
        [&](void* v, const std::string& carpeta) {
            EXPECT_EQ(v, &valor);
            vistos.push_back(carpeta);
        },
        &valor);
    EXPECT_EQ(dialogo.windowTitle().toStdString(), "Elige");
    EXPECT_EQ(dialogo.directory().absolutePath(), raiz.path()) << "no folder: starts at the root";
    // The signal is emitted by hand, as if the user had moved to the folder, so the dialog need
    // not be shown.
    Q_EMIT dialogo.currentChanged(QString::fromStdString(sub));
    EXPECT_EQ(vistos, std::vector<std::string>{sub});

    // Cancelled: false, the folder unchanged.
    std::string carpeta = sub;
    ui::Pon_Respuesta_Directorio([](QFileDialog&) { return false; });
    // The folder is passed in and out through the same variable, so a cancelled dialog must leave
    // the start value in it.
    EXPECT_FALSE(ui::Selecciona_Directorio(nullptr, "t", carpeta));
    ui::Pon_Respuesta_Directorio({});
    EXPECT_EQ(carpeta, sub);
}

// Files picked and accepted, the folder button, or Cancel.
TEST(SeleccionaFicherosOCarpeta, FilesOrTheWholeFolder)
{
    App_Prueba();
    QTemporaryDir raiz;
    QDir(raiz.path()).mkdir("dia");
    const QString dia = raiz.path() + "/dia";
    for (const char* n : {"a.jpg", "b.JPG"}) {
        QFile f(dia + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // ficheros is the list expected after the call: full paths for picked files, empty when the
    // whole folder was chosen.
    struct Caso {
        const char* nombre;
        std::function<bool(QFileDialog&)> respuesta;
        bool ok;
        std::string carpeta;
        std::vector<std::string> ficheros;
    };
    const std::string inicio = raiz.path().toStdString(), en_dia = dia.toStdString();
    const Caso casos[] = {
        {"two files",
         [&](QFileDialog& d) {
             d.setDirectory(dia);
             // QFileDialog reads several names from one text when each is in quotes.
             d.selectFile("\"a.jpg\" \"b.JPG\"");
             // accept is protected in QFileDialog but public in QDialog, so the call goes through
             // the base type; being virtual, it still runs the version of QFileDialog.
             static_cast<QDialog&>(d).accept();
             return true;
         },
         true,
         en_dia,
         {en_dia + "/a.jpg", en_dia + "/b.JPG"}},
        {"the folder shown",
         [&](QFileDialog& d) {
             d.setDirectory(dia);
             d.findChild<QPushButton*>("BotonCarpeta")->click();
             return true;
         },
         true,
         en_dia,
         {}},
        {"the folder picked in the list",
         [&](QFileDialog& d) {
             EXPECT_EQ(d.windowTitle().toStdString(), "Photos");
             EXPECT_EQ(d.findChild<QPushButton*>("BotonCarpeta")->text().toStdString(), "Whole folder");
             // The dialog still shows the start folder here, so the button has to take the
             // selected entry "dia" and not the folder shown.
             d.selectFile("dia");
             d.findChild<QPushButton*>("BotonCarpeta")->click();
             return true;
         },
         true,
         en_dia,
         {}},
        {"cancelled", [](QFileDialog&) { return false; }, false, inicio, {"x"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string carpeta = inicio;
        // The "x" put in beforehand must survive a cancel and vanish in every accepted case.
        std::vector<std::string> ficheros = {"x"};
        ui::Pon_Respuesta_Directorio(c.respuesta);
        EXPECT_EQ(ui::Selecciona_Ficheros_O_Carpeta(nullptr, "Photos", "Photos (*.jpg *.JPG)", "Whole folder",
                                                    carpeta, ficheros),
                  c.ok);
        ui::Pon_Respuesta_Directorio({});
        EXPECT_EQ(carpeta, c.carpeta);
        // Sorting makes the comparison independent of the order in which the dialog returns the
        // files.
        std::sort(ficheros.begin(), ficheros.end());
        EXPECT_EQ(ficheros, c.ficheros);
    }
}

} // namespace

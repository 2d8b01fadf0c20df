// The column mapping of the text import: the preview's lines and columns with the
// separators chosen, the Space box that needs another separator, one chooser per
// field or column, and OK refused without both coordinates; the units and offsets
// dialog.
#include "common/Cajas_prueba.h"

#include "data/Campos.h"
#include "exchange/Importa_texto.h"
#include "exchange/forms/Unit_form_importar_txt.h"
#include "exchange/forms/Unit_form_importar_unidades_offsets.h"
#include "coords/Proyeccion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Each call in one process writes to the same path, so a second call replaces the first text; the
// process id keeps test programs running side by side apart. Binary mode lets "\r\n" and "\n"
// reach the import unchanged.
std::string Fichero(const std::string& texto)
{
    const auto p = std::filesystem::temp_directory_path() / ("zarvo_importar_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(p, std::ios::binary) << texto;
    return p.string();
}

// Runs the dialog and, once it shows, the steps; true when it closed with OK.
bool Ejecuta(TForm_Importar_TXT& d, const std::string& fichero, const TCampos& campos, TCampos& elegidos,
             const std::function<void()>& pasos, bool* corta = nullptr)
{
    // Muestra does not return until the dialog closes, so the steps are queued first and run from
    // its event loop.
    QTimer::singleShot(0, [&] {
        pasos();
        // Steps that leave the dialog open, or a failed ASSERT that returns early from them, would
        // otherwise keep Muestra waiting forever.
        if (d.isVisible()) d.reject();
    });
    DString sep, sep2;
    return d.Muestra("Import", fichero.c_str(), campos, elegidos, sep, sep2, corta);
}

QCheckBox* Caja(TForm_Importar_TXT& d, const char* nombre)
{
    return d.findChild<QCheckBox*>(nombre);
}

TEST(ImportarTxt, SeparatorsCutThePreviewAndSpaceNeedsAnotherOne)
{
    // The adjacent commas, the blank line and the mixed line ends are deliberate. With the 120
    // lines added below, the file is longer than the 100 rows the preview shows.
    std::string texto = "a,,c\n\n1 2,3\r\n";
    for (int i = 0; i < 120; i++) texto += "x" + std::to_string(i) + "\n";
    const std::string f = Fichero(texto);
    TCampos campos, elegidos;
    for (int id : {-1, Campo_Importa_X, Campo_Importa_Y}) campos.Inserta(new TDatosCampo(id));
    TForm_Importar_TXT d;
    Ejecuta(d, f, campos, elegidos, [&] {
        EXPECT_EQ(d.Num_Filas(), 100);
        EXPECT_EQ(d.Num_Columnas(), 1);
        EXPECT_FALSE(Caja(d, "CheckBoxEspacio")->isEnabled());
        Caja(d, "CheckBoxComa")->click();
        EXPECT_EQ(d.Separadores(), ",");
        // The three columns come from "a,,c", whose empty middle value counts; "1 2,3" gives two
        // with the comma alone.
        EXPECT_EQ(d.Num_Columnas(), 3);
        EXPECT_TRUE(Caja(d, "CheckBoxEspacio")->isEnabled());
        Caja(d, "CheckBoxEspacio")->click();
        EXPECT_EQ(d.Num_Columnas(), 3); // "1 2,3" gives 1, 2 and 3
        // Taking away the comma must also clear Space. Were Space still cutting, "1 2,3" would
        // give two columns instead of one.
        Caja(d, "CheckBoxComa")->click();
        EXPECT_FALSE(Caja(d, "CheckBoxEspacio")->isChecked());
        EXPECT_FALSE(Caja(d, "CheckBoxEspacio")->isEnabled());
        EXPECT_EQ(d.Num_Columnas(), 1);
    });
    std::filesystem::remove(f);
}

TEST(ImportarTxt, EveryFieldHasAChooserAndOkNeedsBothCoordinates)
{
    const std::string f = Fichero("1,2,3\n");
    TCampos campos, elegidos;
    // The order fixes the chooser indices used below: 0 is id -1, 1 is X and 2 is Y.
    for (int id : {-1, Campo_Importa_X, Campo_Importa_Y, 701, 702, 704, 706, 707, 708, 709})
        campos.Inserta(new TDatosCampo(id));
    TForm_Importar_TXT d;
    TCajas cajas;
    bool corta = false;
    const bool ok = Ejecuta(
        d, f, campos, elegidos,
        [&] {
            Caja(d, "CheckBoxComa")->click();
            const std::vector<QComboBox*> combos = d.Combos();
            // Ten entries in campos give ten choosers although the file has three columns; those
            // from index 3 on have no column and take a width of 100.
            ASSERT_EQ(combos.size(), 10u);
            for (size_t i = 3; i < combos.size(); i++) EXPECT_EQ(combos[i]->width(), 100);
            EXPECT_EQ(combos[0]->objectName(), "ComboCampo0");
            combos[0]->setCurrentIndex(1); // X alone
            // With X alone the dialog stays open and one message is recorded in cajas, so the
            // steps can go on to choose Y.
            d.accept();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(cajas.textos.size(), 1u);
            combos[1]->setCurrentIndex(2);
            d.accept();
        },
        &corta);
    EXPECT_TRUE(ok);
    // The result keeps one entry per chooser, in chooser order, with -1 where nothing was chosen.
    ASSERT_EQ(elegidos.Num(), 10);
    EXPECT_EQ(elegidos[0].id, Campo_Importa_X);
    EXPECT_EQ(elegidos[1].id, Campo_Importa_Y);
    EXPECT_EQ(elegidos[2].id, -1);
    EXPECT_TRUE(corta);
    std::filesystem::remove(f);
}

} // namespace

namespace {

TEST(ImportarUnidadesOffsets, OkStoresTheUnitsAndOffsetsUpToTheFirstNonNumber)
{
    TProyeccion p;
    // The 10 is a marker: the steps touch the XY chooser alone, so unidades_h must move away from
    // it and unidades_v must keep it.
    p.unidades_h = 10;
    p.unidades_v = 10;
    TForm_Importar_Unidades_Offsets d;
    QTimer::singleShot(0, [&] {
        d.findChild<QComboBox*>("ComboBoxUnidadesXY")->setCurrentIndex(1);
        d.findChild<QLineEdit*>("EditOffsetX")->setText("1,5");
        d.findChild<QLineEdit*>("EditOffsetY")->setText("-20.25");
        d.findChild<QLineEdit*>("EditOffsetZ")->setText("none");
        d.accept();
    });
    EXPECT_EQ(d.Muestra(p), QDialog::Accepted);
    EXPECT_NE(p.unidades_h, 10);
    EXPECT_EQ(p.unidades_v, 10);
    // Reading stops at the comma, so "1,5" gives 1, and "none" has no leading number and gives 0.
    EXPECT_DOUBLE_EQ(p.desplazamiento.x, 1);
    EXPECT_DOUBLE_EQ(p.desplazamiento.y, -20.25);
    EXPECT_DOUBLE_EQ(p.desplazamiento.z, 0);
    // Cancel changes nothing.
    QTimer::singleShot(0, [&] {
        d.findChild<QLineEdit*>("EditOffsetY")->setText("7");
        d.reject();
    });
    EXPECT_EQ(d.Muestra(p), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(p.desplazamiento.y, -20.25);
}

} // namespace

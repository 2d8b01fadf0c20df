/*
 * Drives the coordinate options frame and the datum table through their real widgets, found by
 * object name, and checks what reaches the global settings and the datum list. The frame tests
 * choose combo entries between Carga and Guarda and read ConfigGPS after each step. The table
 * tests write into cells or click buttons, then compare the cell with the record in
 * Lista_Datums(). Both the settings and the list are shared by the whole process, so each fixture
 * puts them back in TearDown.
 */
#include "app/settings/Config.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/forms/Unit_form_datums.h"
#include "coords/forms/Unit_frame_opciones_coords.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Resets the settings that the frame writes, because ConfigGPS outlives the test.
// Precision_Display is not among them: a test that changes it must restore it itself.
class Opciones_Coords : public ::testing::Test {
protected:
    void TearDown() override
    {
        ConfigGPS->Sistema.Pon(1);
        ConfigGPS->Datum.Pon(0);
        ConfigGPS->Modo_Grados_Min_Seg.Pon(1);
    }
};

// A display system whose projection prefers a datum other than the first.
int Sistema_Con_Datum()
{
    // The list index and the projection type are different numbers: the loop walks indices and
    // returns Tipo(i) of the first match. With no match the result is -1, which the caller must
    // rule out before using it.
    for (int i = 0; i < ListaProyecciones.Num(); i++)
        if (ListaProyecciones.Es_Sistema_Display(i) && ListaProyecciones.Proyeccion(i).datum_preferido > 0)
            return ListaProyecciones.Tipo(i);
    return -1;
}

TEST_F(Opciones_Coords, ThePreferredDatumIsChosenButAppliedOnlyOnSave)
{
    const int sistema = Sistema_Con_Datum();
    ASSERT_GE(sistema, 0);
    TFrame_Opciones_Coords f;
    f.Carga();
    auto* sistemas = f.findChild<QComboBox*>("ComboBoxSistCoords");
    auto* datums = f.findChild<QComboBox*>("ComboDatum");
    // The combo carries the projection type as item data, so the position has to be looked up.
    // Choosing an entry writes Sistema at once, while the datum waits for Guarda.
    sistemas->setCurrentIndex(sistemas->findData(sistema));
    EXPECT_EQ(ConfigGPS->Sistema.Valor(), sistema);
    const int preferido = ListaProyecciones.Busca_Tipo(sistema)->datum_preferido;
    EXPECT_EQ(datums->currentText().toStdString(), Lista_Datums().Datum(preferido).nombre.Std());
    EXPECT_EQ(ConfigGPS->Datum.Valor(), 0);
    f.Guarda();
    EXPECT_EQ(ConfigGPS->Datum.Valor(), preferido);
}

TEST_F(Opciones_Coords, TheDegreeFormatIsOfferedOnlyForDegrees)
{
    TFrame_Opciones_Coords f;
    f.Carga();
    auto* sistemas = f.findChild<QComboBox*>("ComboBoxSistCoords");
    auto* formato = f.findChild<QComboBox*>("ComboBoxGradosMins");
    auto* precision = f.findChild<QComboBox*>("ComboBoxPrecisionProy");
    // The frame is never shown, so isVisible() would be false for both combos. isHidden() tells
    // what the frame itself decided.
    EXPECT_FALSE(formato->isHidden());
    EXPECT_TRUE(precision->isHidden());
    sistemas->setCurrentIndex(sistemas->findData(0));
    EXPECT_TRUE(formato->isHidden());
    EXPECT_FALSE(precision->isHidden());
    precision->setCurrentIndex(1);
    // The entry at index 1 is stored as 2, so the setting does not hold the combo's index.
    EXPECT_EQ(ConfigGPS->Precision_Display.Valor(), 2);
    ConfigGPS->Precision_Display.Pon(0);
}

// The table with one user datum added; closing answers the question with `boton`.
class Tabla_Datums : public ::testing::Test {
protected:
    void SetUp() override
    {
        tabla_ = std::make_unique<TForm_Lista_Datums>();
        tabla_->findChild<QPushButton*>("BotAnyadir")->click();
        fila_ = tabla_->Tabla()->rowCount() - 1;
    }
    // The order matters: the answer must be waiting before reject() opens its modal question, and
    // it is queued only when there are changes, or it would stay for a later box. Reading the list
    // again drops what the test did to it in memory.
    void TearDown() override
    {
        if (tabla_->Modificado()) Responde_No();
        tabla_->reject();
        DString error;
        Lista_Datums().Vacia();
        Lista_Datums().Lee(error);
    }
    static void Responde_No()
    {
        Al_Abrirse_Modal([](QWidget* w) { Boton_Con_Texto(w, "No")->click(); });
    }
    void Escribe(int fila, int columna, const char* texto)
    {
        tabla_->Tabla()->item(fila, columna)->setText(texto);
    }
    std::string Celda(int fila, int columna) const
    {
        return tabla_->Tabla()->item(fila, columna)->text().toStdString();
    }
    std::unique_ptr<TForm_Lista_Datums> tabla_;
    int fila_ = 0;
};

TEST_F(Tabla_Datums, RadiusAndFlatteningAreStoredOnlyWithinTheirLimits)
{
    // The cases point straight into the live record, so they check the stored value and not the
    // cell. They run in order: 637813 and 7000001 are refused and leave the 6378137 of the first
    // case, and 50 leaves 298.257223563.
    const TDatum& d = Lista_Datums().Datum(fila_);
    struct Caso {
        int columna;
        const char* texto;
        double esperado;
        const double* campo;
    } casos[] = {{1, "6378137", 6378137, &d.semieje_mayor},     {1, "637813", 6378137, &d.semieje_mayor},
                 {1, "7000001", 6378137, &d.semieje_mayor},     {2, "298.257223563", 298.257223563, &d.inv_aplanamiento},
                 {2, "50", 298.257223563, &d.inv_aplanamiento}, {3, "-87.5", -87.5, &d.dx}};
    for (const Caso& c : casos) {
        Escribe(fila_, c.columna, c.texto);
        EXPECT_DOUBLE_EQ(*c.campo, c.esperado) << c.texto;
    }
    // A refused value does not stay in the cell.
    EXPECT_EQ(Celda(fila_, 2), "298.257224");
    EXPECT_TRUE(tabla_->Modificado());
}

TEST_F(Tabla_Datums, BuiltInDatumsCannotBeChangedOrDeleted)
{
    const int num = Lista_Datums().Num_Datums();
    const std::string nombre = Celda(0, 0);
    Escribe(0, 0, "Mine");
    EXPECT_EQ(Celda(0, 0), nombre);
    EXPECT_EQ(Lista_Datums().Datum(0).nombre.Std(), nombre);
    tabla_->Tabla()->setCurrentCell(1, 0);
    tabla_->findChild<QPushButton*>("BotEliminar")->click();
    EXPECT_EQ(Lista_Datums().Num_Datums(), num);
    EXPECT_FALSE(tabla_->Modificado());
}

TEST_F(Tabla_Datums, OnlyAddingClosesWithoutAQuestion)
{
    // A watcher of this test alone, so that no waiting answer is left for the
    // boxes of later tests.
    bool preguntado = false;
    // A modal question would block reject() in its own event loop, where this timer still fires:
    // it notes the box and closes it, so a failure is reported instead of hanging.
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&preguntado] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            preguntado = true;
            w->close();
        }
    });
    vigia.start();
    tabla_->reject();
    QApplication::processEvents();
    EXPECT_FALSE(preguntado);
    EXPECT_FALSE(tabla_->isVisible());
}

// "No" drops the deletion and the edits: memory goes back to the saved list and the
// working datum keeps naming the same datum.
TEST_F(Tabla_Datums, NoReadsTheSavedListAgain)
{
    // The count includes the datum that SetUp added, hence num - 1 once it is gone.
    const int num = Lista_Datums().Num_Datums();
    ConfigGPS->Datum.Pon(fila_ - 1);
    tabla_->Tabla()->setCurrentCell(fila_, 0);
    tabla_->findChild<QPushButton*>("BotEliminar")->click();
    EXPECT_TRUE(tabla_->Modificado());
    Responde_No();
    tabla_->reject();
    EXPECT_EQ(Lista_Datums().Num_Datums(), num - 1);
    EXPECT_EQ(ConfigGPS->Datum.Valor(), fila_ - 1);
    ConfigGPS->Datum.Pon(0);
}

} // namespace

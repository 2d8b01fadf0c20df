/*
 * Tests the projection frame on its own and inside the two dialogs that hold it. A test hands a
 * TProyeccion to Inicializa, Ejecuta or Prepara, fills the editors by object name and then reads
 * the projection, the datum and the remembered settings. Choosing another projection changes the
 * holder at once, while the typed parameters reach it only through a successful read. Modal
 * dialogs and message boxes block their caller, so the action for them is registered with
 * Al_Abrirse_Modal before the call that opens them.
 */
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/forms/Unit_form_proyeccion.h"
#include "coords/forms/Unit_form_proyeccion_datum.h"
#include "coords/forms/Unit_frame_coordenada_angular.h"
#include "coords/forms/Unit_frame_proyecciones.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class Frame_Proyecciones : public ::testing::Test {
protected:
    // Pon_Angulo writes the whole angle into EditGr2 alone, which needs this degree mode; TearDown
    // sets it back to 1.
    void SetUp() override { ConfigGPS->Modo_Grados_Min_Seg.Pon(0); }
    void TearDown() override
    {
        ConfigGPS->Modo_Grados_Min_Seg.Pon(1);
        ConfigGPS->Default_Projection.Pon("19,Automatic,0");
        ConfigGPS->Datum_Import.Pon(0);
        ConfigGPS->Datum.Pon(0);
    }

    // The written text holds the type, the name and the parameters, so comparing two texts shows
    // whether anything in the projection changed.
    static DString Texto(const TProyeccion& p)
    {
        DString t;
        p.Escribe_Texto(t);
        return t;
    }
    // Gives null when there is no such editor, which tests use to see that a row is gone.
    static QLineEdit* Edit(QWidget& w, const char* nombre) { return w.findChild<QLineEdit*>(nombre); }
    // The row must exist for the projection chosen, since the result of findChild is used
    // unchecked.
    static void Pon_Angulo(QWidget& w, const char* nombre, const char* texto)
    {
        w.findChild<TFrame_Coordenada_Angular*>(nombre)->EditGr2()->setPlainText(texto);
    }
    // Fills the transverse Mercator rows with usable values (9 E, 0 N, 0, 500000, 0.9996).
    static void Pon_TM_Valido(TFrame_Proyecciones& f)
    {
        Pon_Angulo(f, "FrameCoords0", "9");
        Pon_Angulo(f, "FrameCoords1", "0");
        Edit(f, "EditDouble2")->setText("0");
        Edit(f, "EditDouble3")->setText("500000");
        Edit(f, "EditDouble4")->setText("0.9996");
    }
    // The text of the next message box, which is closed.
    static void Recoge_Mensaje(QString& texto)
    {
        // The lambda keeps a reference to texto, so the string must live until the box has opened.
        // A modal window of another kind is closed too, leaving texto as it was, so that the
        // blocked caller can go on.
        Al_Abrirse_Modal([&texto](QWidget* w) {
            if (auto* m = qobject_cast<QMessageBox*>(w)) texto = m->text();
            w->close();
        });
    }
    // The error message names the field by its label without the ampersand of the keyboard
    // shortcut, so the expected text is built from the same language entry.
    static std::string Etiqueta_Zona()
    {
        DString zona = IdiomaGPS.Texto(12);
        return zona.Sin_Ampersand();
    }
};

TEST_F(Frame_Proyecciones, TheUtmZoneIsTakenOnlyFromOneToSixty)
{
    // Blanks around the number are accepted and decimals are cut: " 33 " and "33.9" both give 33,
    // the same as the atoi used for the check below. The limits are tried on both sides, 0 and 61
    // refused, 1 and 60 taken.
    struct Caso {
        const char* zona;
        bool valida;
    } casos[] = {{"61", false}, {"0", false}, {"-3", false},  {"zone", false}, {"", false},
                 {"1", true},   {"60", true}, {" 33 ", true}, {"33.9", true}};
    for (const Caso& c : casos) {
        TProyeccion p;
        p.Set_Tipo(0);
        // The zone is a raw byte followed by the band letter: \x1e is 30. The escape ends there
        // because T is not a hexadecimal digit.
        p.Set_Zona_UTM("\x1eT");
        TFrame_Proyecciones f;
        f.Inicializa(p, 0, true);
        ASSERT_EQ(Edit(f, "EditInt80")->text().toStdString(), "30");
        Edit(f, "EditInt80")->setText(c.zona);
        // The hemisphere is changed in the refused cases as well, so a read that stored it before
        // checking the zone would show up as a G in place of the T.
        f.findChild<QComboBox*>("ComboBoxNS1")->setCurrentIndex(1);
        DString error;
        ASSERT_EQ(f.Lee_Parametros(error), c.valida) << c.zona;
        char zona[2];
        p.Get_Zona(zona);
        if (c.valida) {
            EXPECT_EQ(int(zona[0]), std::atoi(c.zona)) << c.zona;
            EXPECT_EQ(zona[1], 'G') << "southern hemisphere: " << c.zona;
        } else {
            EXPECT_EQ(error.Std(), "Wrong value for " + Etiqueta_Zona()) << c.zona;
            EXPECT_EQ(int(zona[0]), 30) << c.zona;
            EXPECT_EQ(zona[1], 'T') << "the hemisphere stays north: " << c.zona;
        }
    }
}

// A value refused after good ones, or parameters that do not compute, leave the
// projection as it was; the message box tells the error and the datum and the
// remembered projection stay.
TEST_F(Frame_Proyecciones, ARefusedReadLeavesTheHolderTheDatumAndTheSettingUnchanged)
{
    TProyeccion p;
    p.Set_Tipo(3);
    TFrame_Proyecciones f;
    f.Inicializa(p, 0, true);
    const DString antes = Texto(p);
    // Three ways to fail: a blank inside the number, a scale of 0 that is a number but cannot be
    // computed with, and a value too large for a double. Each comes with valid values in the other
    // rows.
    struct Caso {
        const char* edit;
        const char* valor;
        const char* error;
    } casos[] = {{"EditDouble3", "500 000", "Wrong value for False Easting"},
                 {"EditDouble4", "0", "Error in the Projection calculations."},
                 {"EditDouble2", "1e999", "Wrong value for False Northing"}};
    for (const Caso& c : casos) {
        // Every row is filled again, since the refused text of the previous case is still in its
        // editor.
        Pon_TM_Valido(f);
        Edit(f, c.edit)->setText(c.valor);
        f.Datums()->setCurrentIndex(f.Datums()->findText("Ord Srvy Grt Britn"));
        // 77 is only a mark: another datum is selected above, so any write to the variable by a
        // failed read would be seen.
        int datum = 77;
        QString mensaje;
        // Must come before Lee, which does not return until its message box is closed.
        Recoge_Mensaje(mensaje);
        EXPECT_FALSE(f.Lee(datum)) << c.valor;
        EXPECT_EQ(mensaje.toStdString(), c.error);
        EXPECT_EQ(Texto(p), antes) << c.valor;
        EXPECT_EQ(datum, 77);
        EXPECT_EQ(ConfigGPS->Default_Projection.Valor().Std(), "19,Automatic,0");
    }

    Pon_TM_Valido(f);
    Edit(f, "EditDouble3")->setText("400000.5");
    int datum = -1;
    ASSERT_TRUE(f.Lee(datum));
    EXPECT_EQ(datum, Lista_Datums().Busca_Datum("Ord Srvy Grt Britn"));
    // The numbers follow the rows: longitude 9, latitude 0, false northing 0, false easting
    // 400000.5 and scale 0.9996, each with eight decimals. The northing stands before the easting.
    EXPECT_EQ(Texto(p).Std(),
              "3,Transversal Mercator,9.00000000,0.00000000,0.00000000,400000.50000000,0.99960000,");
    EXPECT_EQ(ConfigGPS->Default_Projection.Valor(), Texto(p));
    // A second read goes on from the holder's new projection.
    Edit(f, "EditDouble2")->setText("-100");
    ASSERT_TRUE(f.Lee(datum));
    EXPECT_NE(Texto(p).Busca("-100.00000000"), -1) << Texto(p).c_str();
}

TEST_F(Frame_Proyecciones, AnEmptyHolderStartsFromTheRememberedProjectionWhenItIsOffered)
{
    // The default is the Automatic projection: offered to a map calibration only.
    TProyeccion importar, calibrar;
    TFrame_Proyecciones dialogo, calibracion;
    // The last argument makes the difference: with true the units button is shown and type 19 is
    // not in the combo, so the remembered "19,Automatic,0" cannot be used and the holder becomes
    // type 0. With false the remembered type is taken.
    dialogo.Inicializa(importar, -1, true);
    calibracion.Inicializa(calibrar, -1, false);
    EXPECT_EQ(importar.Retorna_Tipo(), 0);
    EXPECT_EQ(dialogo.Proyecciones()->currentData().toInt(), 0);
    EXPECT_EQ(dialogo.Proyecciones()->findData(19), -1);
    EXPECT_FALSE(dialogo.findChild<QPushButton*>("BotUnidades")->isHidden());
    EXPECT_EQ(calibrar.Retorna_Tipo(), 19);
    EXPECT_EQ(calibracion.Proyecciones()->currentData().toInt(), 19);
    EXPECT_TRUE(calibracion.findChild<QPushButton*>("BotUnidades")->isHidden());

    // A remembered text without parameters is enough to set the type. One that cannot be read, as
    // further down, falls back to type 0.
    ConfigGPS->Default_Projection.Pon("2,Mercator");
    TProyeccion mercator;
    dialogo.Inicializa(mercator, -1, true);
    EXPECT_EQ(mercator.Retorna_Tipo(), 2);
    ConfigGPS->Default_Projection.Pon("no such projection");
    TProyeccion mala;
    dialogo.Inicializa(mala, -1, true);
    EXPECT_EQ(mala.Retorna_Tipo(), 0);
}

TEST_F(Frame_Proyecciones, ChoosingAProjectionRebuildsTheEditorsAndPicksItsDatum)
{
    ConfigGPS->Datum.Pon(0);
    TProyeccion p;
    p.Set_Tipo(0);
    TFrame_Proyecciones f;
    f.Inicializa(p, -1, true);
    auto* unidades = f.findChild<QPushButton*>("BotUnidades");
    auto* panel = f.findChild<QFrame*>("PanelOpcionesProys");
    EXPECT_EQ(f.Datums()->currentIndex(), f.Datums()->findText("WGS 84"));
    EXPECT_TRUE(Edit(f, "EditInt80"));

    // The choice reaches the holder without any call to Lee.
    f.Proyecciones()->setCurrentIndex(f.Proyecciones()->findData(1));
    EXPECT_EQ(p.Retorna_Tipo(), 1);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(unidades->isEnabled());
    // findChild also finds hidden widgets, so null means that the old editor was removed and not
    // just hidden.
    EXPECT_FALSE(Edit(f, "EditInt80"));
    EXPECT_EQ(f.Datums()->currentText().toStdString(), "WGS 84") << "geographic has no datum of its own";

    // Unlike type 1, this projection brings a preferred datum, which replaces the WGS 84 selected
    // so far.
    f.Proyecciones()->setCurrentIndex(f.Proyecciones()->findData(6));
    EXPECT_EQ(p.Retorna_Tipo(), 6);
    EXPECT_EQ(f.Datums()->currentText().toStdString(), "Ord Srvy Grt Britn");
    EXPECT_TRUE(unidades->isEnabled());
    // Static so that the lambda can set it without capturing anything. The handler belongs to the
    // class and not to the frame, so it is taken out again after the click, or later tests would
    // call it.
    static TProyeccion* editada = nullptr;
    TFrame_Proyecciones::Instala_Editor_Unidades([](QWidget*, TProyeccion& h) { editada = &h; });
    unidades->click();
    TFrame_Proyecciones::Instala_Editor_Unidades(nullptr);
    EXPECT_EQ(editada, &p) << "the units button edits the holder";

    f.Proyecciones()->setCurrentIndex(f.Proyecciones()->findData(3));
    EXPECT_FALSE(panel->isHidden());
    // Type 3 has two angle rows, 0 and 1; the rows from 2 on are plain numbers, so there is no
    // FrameCoords2.
    EXPECT_TRUE(panel->findChild<QWidget*>("FrameCoords1"));
    EXPECT_FALSE(panel->findChild<QWidget*>("FrameCoords2"));
    ASSERT_TRUE(Edit(f, "EditDouble4"));
    EXPECT_EQ(Edit(f, "EditDouble4")->text().toStdString(), "0.999600");
}

TEST_F(Frame_Proyecciones, TheDialogClosesOnOkButAnswersOnlyWhatItCouldRead)
{
    TProyeccion p;
    p.Set_Tipo(0);
    int datum = 5;
    TForm_Proyeccion d;
    // Runs once Ejecuta has opened the dialog; Ejecuta itself returns only when the dialog closes.
    Al_Abrirse_Modal([&d](QWidget*) {
        Edit(*d.Frame(), "EditInt80")->setText("31");
        d.Frame()->Datums()->setCurrentIndex(d.Frame()->Datums()->findText("WGS 84"));
        d.findChild<QPushButton*>("BotOk")->click();
    });
    ASSERT_TRUE(d.Ejecuta(p, &datum));
    EXPECT_EQ(datum, 0);
    EXPECT_EQ(Texto(p).Std(), "0,UTM,31,N,");

    QString mensaje;
    Al_Abrirse_Modal([&](QWidget*) {
        Edit(*d.Frame(), "EditInt80")->setText("61");
        // Registered from inside the dialog's own action, so that it meets the message box and not
        // the dialog.
        Recoge_Mensaje(mensaje);
        d.findChild<QPushButton*>("BotOk")->click();
    });
    datum = 5;
    // Ejecuta returning at all shows that the dialog closed after the refused zone; false tells
    // the caller that nothing was read, and p and datum keep their earlier values.
    EXPECT_FALSE(d.Ejecuta(p, &datum));
    EXPECT_EQ(mensaje.toStdString(), "Wrong value for " + Etiqueta_Zona());
    EXPECT_EQ(datum, 5);
    EXPECT_EQ(Texto(p).Std(), "0,UTM,31,N,");
}

TEST_F(Frame_Proyecciones, TheImportDialogStaysOpenOnARefusedValueAndRemembersTheDatum)
{
    const int osgb = Lista_Datums().Busca_Datum("Ord Srvy Grt Britn");
    // The incoming datum is -1, so the dialog has to start from this remembered one.
    ConfigGPS->Datum_Import.Pon(osgb);
    TProyeccion p;
    p.Set_Tipo(0);
    int datum = -1;
    TOpciones_Importacion opciones;
    TForm_Proyeccion_Datum d;
    bool abierto = false;
    QString mensaje, datum_mostrado;
    // One action plays the whole session: the first Ok is refused with zone 61, abierto records
    // that the dialog survived it, then the values are corrected and the second Ok ends it.
    // Without the second Ok, Ejecuta would never return.
    Al_Abrirse_Modal([&](QWidget*) {
        datum_mostrado = d.Frame()->Datums()->currentText();
        Edit(*d.Frame(), "EditInt80")->setText("61");
        Recoge_Mensaje(mensaje);
        d.findChild<QPushButton*>("BotOk")->click();
        abierto = d.isVisible();
        Edit(*d.Frame(), "EditInt80")->setText("30");
        d.Frame()->Datums()->setCurrentIndex(d.Frame()->Datums()->findText("WGS 84"));
        d.findChild<QCheckBox*>("CheckBoxImportWholeDir")->click();
        d.findChild<QPushButton*>("BotOk")->click();
    });
    ASSERT_TRUE(
        d.Ejecuta(p, datum, "Import", TRectDouble(1, 2, 4, 3), true, "/data/tracks/a.gpx", opciones, true));
    EXPECT_EQ(datum_mostrado.toStdString(), "Ord Srvy Grt Britn");
    EXPECT_TRUE(abierto);
    EXPECT_EQ(mensaje.toStdString(), "Wrong value for " + Etiqueta_Zona());
    EXPECT_EQ(datum, 0);
    // The accepted datum replaces the remembered one, so the next import would start from WGS 84.
    EXPECT_EQ(ConfigGPS->Datum_Import.Valor(), 0);
    EXPECT_EQ(Texto(p).Std(), "0,UTM,30,N,");
    EXPECT_TRUE(opciones.carpeta);
    EXPECT_FALSE(opciones.todo_en_uno);
    for (const char* edit : {"EditTop", "EditBottom", "EditLeft", "EditRight"})
        EXPECT_TRUE(Edit(d, edit)->isReadOnly()) << edit;
    // The rectangle's third number goes to the top editor and its first to the left one.
    EXPECT_EQ(Edit(d, "EditTop")->text().toStdString(), "4");
    EXPECT_EQ(Edit(d, "EditLeft")->text().toStdString(), "1");
}

// Which folder options are shown: the folder's box needs a file path and the
// offer; the two under it need all-in-one allowed and the folder's box ticked;
// the layer's box needs the all-in-one box ticked.
TEST_F(Frame_Proyecciones, TheFolderOptionsAppearOnlyWhenTheyApply)
{
    // The rows build up one condition at a time. "a.gpx" has no folder in it, so nothing is
    // offered even though the offer is made. The last row ticks the folder's box with all-in-one
    // not allowed, so the two boxes below it stay hidden.
    struct Caso {
        const char* fichero;
        bool ofrece_carpeta, permite_todo;
        bool marca_carpeta, marca_todo;
        bool ve_carpeta, ve_todo, ve_capa;
    } casos[] = {
        {"", true, true, false, false, false, false, false},
        {"a.gpx", true, true, false, false, false, false, false},
        {"/d/a.gpx", false, true, false, false, false, false, false},
        {"/d/a.gpx", true, true, false, false, true, false, false},
        {"/d/a.gpx", true, true, true, false, true, true, false},
        {"/d/a.gpx", true, true, true, true, true, true, true},
        {"/d/a.gpx", true, false, true, false, true, false, false},
    };
    for (const Caso& c : casos) {
        TProyeccion p;
        TForm_Proyeccion_Datum d;
        // Prepara fills the dialog without running it, so no modal loop is needed; as it is never
        // shown, the checks use isHidden().
        d.Prepara(p, 0, "Import", TRectDouble(), c.permite_todo, c.fichero, c.ofrece_carpeta);
        auto* carpeta = d.findChild<QCheckBox*>("CheckBoxImportWholeDir");
        auto* todo = d.findChild<QCheckBox*>("CheckBoxAllFilesInOne");
        auto* capa = d.findChild<QCheckBox*>("CheckBoxCreateLayerForFile");
        // The folder's box goes first because the all-in-one box appears only once that is ticked.
        if (c.marca_carpeta) carpeta->click();
        if (c.marca_todo) todo->click();
        const std::string caso = std::string(c.fichero) + (c.ofrece_carpeta ? " offered" : "") +
                                 (c.permite_todo ? " all" : "") + (c.marca_carpeta ? " +folder" : "") +
                                 (c.marca_todo ? " +all" : "");
        EXPECT_EQ(!carpeta->isHidden(), c.ve_carpeta) << caso;
        EXPECT_EQ(!todo->isHidden(), c.ve_todo) << caso;
        EXPECT_EQ(!capa->isHidden(), c.ve_capa) << caso;
        if (c.ve_carpeta) {
            EXPECT_EQ(carpeta->text().toStdString(), "Import every file of the folder /d");
        }
    }
}

} // namespace

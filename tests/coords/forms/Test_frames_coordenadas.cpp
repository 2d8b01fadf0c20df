/*
 * Drives the coordinate entry widgets as a user would, from one angular field up to the dialog
 * that the main window opens. A field joins its text boxes and hemisphere list into one value, the
 * frame joins two fields with zone, datum, system and altitude into a point, and the dialog copies
 * the point to the caller on OK. Formats and units come from the global ConfigGPS, which the
 * shared fixture resets after each test. Modal windows block their caller, so a test arms the
 * handler that answers one before making the call that opens it.
 */
#include "app/mainwindow/Formularios_mapas.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "common/Visor_sin_ventana.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/forms/Instala_coords_forms.h"
#include "coords/forms/Unit_form_dialog_coords.h"
#include "coords/forms/Unit_frame_coordenada_angular.h"
#include "coords/forms/Unit_frame_coordenadas.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Restores the coordinate settings a test changes.
class Ajustes_Coords : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The tests use format 0 for decimal degrees, 1 for degrees and minutes, 2 for added
        // seconds and 3 for grads.
        ConfigGPS->Modo_Grados_Min_Seg.Pon(1);
        ConfigGPS->Precision_Display.Pon(0);
        ConfigGPS->Sistema.Pon(1);
        ConfigGPS->Unidad_Alturas.Pon(-1);
    }
    // The text of the next message box, which is closed.
    static void Recoge_Mensaje(QString& texto)
    {
        // The text is written through the reference when the box opens, so the caller's string has
        // to live until then. Closing the box lets the blocked call return.
        Al_Abrirse_Modal([&texto](QWidget* w) {
            if (auto* m = qobject_cast<QMessageBox*>(w)) texto = m->text();
            w->close();
        });
    }
};

using Frame_Angular = Ajustes_Coords;

TEST_F(Frame_Angular, ReadsDegreesMinutesSecondsWithTheHemisphere)
{
    ConfigGPS->Modo_Grados_Min_Seg.Pon(2);
    TFrame_Coordenada_Angular f;
    // The arguments are the axis (true for latitude), the value, whether there is a value to show,
    // and the system, 1 for degrees and 0 for projected.
    f.Set_Valor(true, 0, false, 1);
    f.EditGr2()->setPlainText("41");
    f.findChild<QLineEdit*>("EditMin")->setText("23");
    f.findChild<QLineEdit*>("EditSeg")->setText("30.5");
    f.Signo()->setCurrentIndex(1);
    double v = 0;
    ASSERT_TRUE(f.Lee_Valor(v, false));
    // Index 1 of the list is the southern hemisphere, so 41 + 0.383333 + 0.008472 comes back as
    // -41.391806.
    EXPECT_NEAR(v, -(41 + 23 / 60.0 + 30.5 / 3600), 1e-12);
}

TEST_F(Frame_Angular, TypingTakesTheHemisphereLetterAndCutsTheDegrees)
{
    struct Caso {
        int formato;
        const char* tecleado;
        const char* queda;
        int signo;
    } casos[] = {{0, "45.5N", "45.5", 0}, {0, "45.5s", "45.5", 1}, {1, "4530", "453", -1}};
    for (const Caso& c : casos) {
        ConfigGPS->Modo_Grados_Min_Seg.Pon(c.formato);
        TFrame_Coordenada_Angular f;
        f.Set_Valor(true, 0, false, 1);
        // No hemisphere is selected beforehand, so the index shows whether a typed letter set it.
        // The row without a letter leaves it at -1, and its degrees field stops at three digits.
        f.Signo()->setCurrentIndex(-1);
        f.EditGr2()->setFocus();
        QTest::keyClicks(f.EditGr2(), c.tecleado);
        EXPECT_EQ(f.EditGr2()->toPlainText().toStdString(), c.queda) << c.tecleado;
        EXPECT_EQ(f.Signo()->currentIndex(), c.signo) << c.tecleado;
    }
}

TEST_F(Frame_Angular, GradsShowNoHemisphereAndReadTheSignFromTheText)
{
    ConfigGPS->Modo_Grados_Min_Seg.Pon(3);
    // With the hemisphere list hidden, the minus sign has to survive in the text on both axes.
    for (const auto& [latitud, valor] : {std::pair{true, -45.0}, {false, -1.0}, {false, 10.0}}) {
        TFrame_Coordenada_Angular f;
        f.Set_Valor(latitud, valor, true, 1);
        EXPECT_TRUE(f.Signo()->isHidden());
        double v = 0;
        ASSERT_TRUE(f.Lee_Valor(v, false));
        EXPECT_NEAR(v, valor, 1e-6) << latitud;
    }
}

// The last digits (and the decimals) of a projected value are blue.
TEST_F(Frame_Angular, ProjectedValueRoundsAndPaintsTheLastDigitsBlue)
{
    // The three last whole digits are blue; with two decimals the point and the decimals join
    // them, so "456.79" makes six characters.
    struct Caso {
        int precision;
        const char* texto;
        int azules;
    } casos[] = {{0, "4523457", 3}, {2, "4523456.79", 6}};
    for (const Caso& c : casos) {
        ConfigGPS->Precision_Display.Pon(c.precision);
        TFrame_Coordenada_Angular f;
        f.Set_Valor(false, 4523456.789, true, 0);
        const QString texto = f.EditGr2()->toPlainText();
        EXPECT_EQ(texto.toStdString(), c.texto);
        const QTextBlock b = f.EditGr2()->document()->firstBlock();
        for (int i = 0; i < texto.size(); i++) {
            QTextCursor cur(b);
            // A cursor reports the format of the character before it, so character i is examined
            // from position i + 1.
            cur.setPosition(b.position() + i + 1);
            const bool azul = cur.charFormat().foreground().color() == QColor(Qt::blue);
            EXPECT_EQ(azul, i >= texto.size() - c.azules) << c.texto << " at " << i;
        }
    }
}

// A latitude beyond 90 degrees or a longitude beyond 180 is no position: it is
// reported as a wrong coordinate of its axis, the limits themselves read.
TEST_F(Frame_Angular, ALatitudeOrLongitudeOutOfTheGlobeIsAWrongCoordinate)
{
    // The limit applies to the whole value, so half a minute is enough to push 180 out. In grads a
    // right angle is 100, which makes 100 the last latitude that reads.
    struct Caso {
        int formato;
        bool latitud;
        const char* grados;
        const char* minutos;
        bool lee;
    } casos[] = {{1, true, "95", "10", false}, {1, true, "90", "0", true},  {1, true, "89", "59.999", true},
                 {0, true, "90.5", "", false}, {0, false, "180", "", true}, {0, false, "181", "", false},
                 {1, false, "180", "0.5", false}, {3, true, "100", "", true}, {3, true, "101", "", false}};
    for (const Caso& c : casos) {
        ConfigGPS->Modo_Grados_Min_Seg.Pon(c.formato);
        TFrame_Coordenada_Angular f;
        f.Set_Valor(c.latitud, 0, false, 1);
        f.EditGr2()->setPlainText(c.grados);
        f.findChild<QLineEdit*>("EditMin")->setText(c.minutos);
        f.Signo()->setCurrentIndex(0);
        double v = 0;
        // The first reading is silent. Rejected rows are read a second time with the message
        // switched on.
        EXPECT_EQ(f.Lee_Valor(v, false), c.lee) << c.formato << " " << c.grados << " " << c.minutos;
        if (c.lee) continue;
        QString mensaje;
        Recoge_Mensaje(mensaje);
        EXPECT_FALSE(f.Lee_Valor(v, true));
        // The message names the axis and not the row: latitude is Y and longitude is X.
        EXPECT_EQ(mensaje.toStdString(), c.latitud ? "Wrong Y coordinate" : "Wrong X coordinate") << c.grados;
    }
}

TEST_F(Frame_Angular, AnEmptyFieldIsReportedOnlyWhenAsked)
{
    TFrame_Coordenada_Angular f;
    // The false in third place leaves the field empty, which is what makes the reading fail.
    f.Set_Valor(false, 0, false, 0);
    double v = 0;
    EXPECT_FALSE(f.Lee_Valor(v, false));
    QString mensaje;
    Recoge_Mensaje(mensaje);
    EXPECT_FALSE(f.Lee_Valor(v, true));
    EXPECT_EQ(mensaje.toStdString(), "Wrong X coordinate");
}

using Frame_Coordenadas = Ajustes_Coords;

// Finds a row by its object name. The first row holds the easting in UTM but the latitude in
// degrees, so its meaning swaps with the system.
TFrame_Coordenada_Angular& Fila(TFrame_Coordenadas& f, bool x)
{
    return *f.findChild<TFrame_Coordenada_Angular*>(x ? "Frame_Coordenada_X_o_lat" : "Frame_Coordenada_Y_o_lon");
}

TEST_F(Frame_Coordenadas, AnUnsetPointShowsTheDefaultHemispheres)
{
    TFrame_Coordenadas f;
    f.Inicializa(TPuntoProy(), 1, false, 0, 0, nullptr, 'S', 'W');
    EXPECT_TRUE(Fila(f, true).EditGr2()->toPlainText().isEmpty());
    EXPECT_EQ(Fila(f, true).Signo()->currentText(), "S");
    EXPECT_EQ(Fila(f, false).Signo()->currentText(), "W");
}

TEST_F(Frame_Coordenadas, AZoneWithoutBandTakesItFromTheHemisphere)
{
    TFrame_Coordenadas f;
    f.Inicializa(TPuntoProy(), 0, false, 0, 0);
    auto* zona = f.findChild<QLineEdit*>("EditZona");
    auto* ns = f.findChild<QComboBox*>("ComboBoxNS_UTM");
    // A zone with a northern band selects the northern hemisphere in the list.
    zona->setText("31T");
    EXPECT_EQ(ns->currentIndex(), 0);
    Fila(f, true).EditGr2()->setPlainText("500000");
    Fila(f, false).EditGr2()->setPlainText("4500000");
    zona->setText("31");
    // Chosen after the zone loses its letter, so the hemisphere comes from the list alone. The
    // same northing is then counted from the southern origin and the latitude turns negative.
    ns->setCurrentIndex(1);
    TPuntoProy p;
    ASSERT_TRUE(f.Lee(p, false));
    TPuntoGrados g;
    ASSERT_TRUE(p.A_Grados(g, 0));
    EXPECT_LT(g.y, 0);
    // Easting 500000 is the central meridian of zone 31.
    EXPECT_NEAR(g.x, 3, 1e-6);
}

TEST_F(Frame_Coordenadas, AZoneOfOneOrFourCharactersIsAWrongZone)
{
    // Two and three characters are the accepted lengths, as "31" and "31T" in the previous test.
    for (const char* z : {"3", "31TT"}) {
        TFrame_Coordenadas f;
        f.Inicializa(TPuntoProy(), 0, false, 0, 0);
        Fila(f, true).EditGr2()->setPlainText("500000");
        Fila(f, false).EditGr2()->setPlainText("4500000");
        f.findChild<QLineEdit*>("EditZona")->setText(z);
        TPuntoProy p;
        EXPECT_FALSE(f.Lee(p, false)) << z;
        QString mensaje;
        Recoge_Mensaje(mensaje);
        EXPECT_FALSE(f.Lee(p, true)) << z;
        EXPECT_EQ(mensaje.toStdString(), "Wrong zone") << z;
    }
}

TEST_F(Frame_Coordenadas, SwitchingFromUtmToDegreesKeepsThePosition)
{
    TFrame_Coordenadas f;
    TPuntoProy p;
    p.Set_Grados(TPuntoGrados(2.5, 41.25));
    f.Inicializa(p, 0, false, 0, 0);
    auto* sistemas = f.findChild<QComboBox*>("ComboBoxSistema");
    // findData looks for the system code, so the test does not depend on the order of the entries.
    sistemas->setCurrentIndex(sistemas->findData(1));
    EXPECT_EQ(f.Retorna_Sistema(), 1);
    TPuntoProy leido;
    ASSERT_TRUE(f.Lee(leido, false));
    // A thousandth of a minute, the last digit shown, is about 1.7e-5 degrees.
    EXPECT_NEAR(leido.x, 2.5, 2e-5);
    EXPECT_NEAR(leido.y, 41.25, 2e-5);
}

// The shown texts round the point (to a thousandth of a minute, to the metre in
// UTM): fields the user left alone give the point back as it came, also after a
// change of the shown datum or system, while a typed field is read as typed.
TEST_F(Frame_Coordenadas, UntouchedFieldsGiveThePointBackUnrounded)
{
    const TPuntoGrados g(5.123456789, 45.987654321);
    TPuntoProy p;
    p.Set_Grados(g);
    // Returns the position in WGS 84 degrees whatever the frame shows, so results can be compared
    // after a change of system or datum. The check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    auto lee = [](TFrame_Coordenadas& f) {
        TPuntoProy leido;
        TPuntoGrados r(0, 0);
        EXPECT_TRUE(f.Lee(leido, true) && leido.A_Grados(r, 0));
        return r;
    };
    for (int sistema : {1, 0}) {
        TFrame_Coordenadas f;
        f.Inicializa(p, sistema, false, 0, 0);
        TPuntoGrados r = lee(f);
        EXPECT_NEAR(r.x, g.x, 1e-9) << sistema;
        EXPECT_NEAR(r.y, g.y, 1e-9) << sistema;
        auto* datums = f.findChild<QComboBox*>("ComboBoxDatums");
        ASSERT_GT(datums->count(), 1);
        datums->setCurrentIndex(1);
        r = lee(f);
        EXPECT_NEAR(r.x, g.x, 1e-9) << sistema;
        EXPECT_NEAR(r.y, g.y, 1e-9) << sistema;
    }
    TFrame_Coordenadas f;
    f.Inicializa(p, 1, false, 0, 0);
    auto* sistemas = f.findChild<QComboBox*>("ComboBoxSistema");
    sistemas->setCurrentIndex(sistemas->findData(0));
    EXPECT_NEAR(lee(f).y, g.y, 1e-9);
    sistemas->setCurrentIndex(sistemas->findData(1));
    Fila(f, true).EditGr2()->setPlainText("46");
    // The format is degrees and minutes, so the old minutes have to be replaced too or they would
    // be added to the 46.
    Fila(f, true).findChild<QLineEdit*>("EditMin")->setText("0");
    const TPuntoGrados r = lee(f);
    EXPECT_NEAR(r.y, 46, 1e-9);
    // Once a field is typed the point is read from the texts, so the untouched longitude now
    // carries its rounding: at most half a thousandth of a minute, about 8.3e-6 degrees.
    EXPECT_NEAR(r.x, g.x, 1e-5);
}

TEST_F(Frame_Coordenadas, AltitudeInFeetAndEmptyAltitude)
{
    // Feet: the setting holds the offset from metres in the unit table.
    ConfigGPS->Unidad_Alturas.Pon(4);
    TFrame_Coordenadas f;
    TPuntoProy p;
    p.Set_Grados(TPuntoGrados(2.5, 41.25));
    p.Pon_Altitud(1000);
    f.Inicializa(p, 1, false, 0, 0);
    auto* altura = f.findChild<QLineEdit*>("EditAltura");
    // 1000 / 0.3048 = 3280.84, shown with one decimal.
    EXPECT_EQ(altura->text().toStdString(), "3280.8");
    TPuntoProy leido;
    ASSERT_TRUE(f.Lee(leido, false));
    // The altitude is read from the rounded text and gives 999.988 m, not the original 1000.
    EXPECT_NEAR(leido.Altitud(), 3280.8 * 0.3048, 1e-3);
    altura->clear();
    ASSERT_TRUE(f.Lee(leido, false));
    // An empty field gives -9999, the same value a new UTM point carries as its altitude.
    EXPECT_EQ(leido.Altitud(), -9999);
}

TEST_F(Frame_Coordenadas, CompactLayoutHidesAltitudeAndDatum)
{
    TFrame_Coordenadas f;
    f.Inicializa(TPuntoProy(), 1, false, 0, TFrame_Coordenadas::Compacto);
    EXPECT_EQ(f.height(), 115);
    // isHidden reports a widget hidden on purpose. isVisible would be false for everything here,
    // since the frame itself is never shown.
    EXPECT_TRUE(f.findChild<QLineEdit*>("EditAltura")->isHidden());
    EXPECT_TRUE(f.findChild<QComboBox*>("ComboBoxDatums")->isHidden());
}

using Dialog_Coords = Ajustes_Coords;

TEST_F(Dialog_Coords, CancelKeepsThePositionAndABadEntryKeepsTheDialogOpen)
{
    TForm_Dialog_Coords d;
    TPuntoCoord p(2.5f, 41.25f);
    Al_Abrirse_Modal([&d](QWidget*) {
        TFrame_Coordenada_Angular& lat = Fila(*d.Frame(), true);
        lat.EditGr2()->setPlainText("10");
        // Leaves through cancel with a changed latitude on screen, so the unchanged p shows that
        // edits stay in the dialog.
        d.reject();
    });
    EXPECT_FALSE(d.Ejecuta(p, "Where?", 0, false));
    EXPECT_EQ(p.longitud, 2.5f);
    EXPECT_EQ(p.latitud, 41.25f);

    TForm_Dialog_Coords e;
    QString mensaje;
    bool abierto = false;
    Al_Abrirse_Modal([&](QWidget*) {
        Fila(*e.Frame(), true).EditGr2()->clear();
        // Armed inside the dialog's own handler, because the click on the next line opens the
        // message box and does not return until it is closed.
        Recoge_Mensaje(mensaje);
        e.findChild<QPushButton*>("BotOk")->click();
        // Read before the reject, which would hide the dialog in any case.
        abierto = e.isVisible();
        e.reject();
    });
    EXPECT_FALSE(e.Ejecuta(p, "Where?", 0, false));
    EXPECT_TRUE(abierto);
    EXPECT_EQ(mensaje.toStdString(), "Wrong Y coordinate");
}

TEST_F(Dialog_Coords, TheKilometrePointRowNeedsItsCaption)
{
    TForm_Dialog_Coords d;
    TPuntoCoord p(2.5f, 41.25f);
    DString pk("12.5");
    Al_Abrirse_Modal([&d](QWidget*) { d.findChild<QPushButton*>("BotOk")->click(); });
    // A text holder without a caption leaves the row hidden, and OK then returns the text
    // untouched.
    EXPECT_TRUE(d.Ejecuta(p, "Where?", 0, false, nullptr, &pk));
    EXPECT_TRUE(d.findChild<QLineEdit*>("EditPk")->isHidden());
    EXPECT_EQ(pk.Std(), "12.5");
    EXPECT_NEAR(p.latitud, 41.25, 1e-4);
}

// The main window's coordinate prompt runs the dialog once the coordinate forms
// are installed: the title is the explaining text, the second field goes with its
// text holder, and only OK changes the point.
TEST_F(Dialog_Coords, ThePromptRunsTheDialogOnceInstalled)
{
    // Decimal degrees, so the "10.5" typed below is the whole latitude with no minutes field
    // involved.
    ConfigGPS->Modo_Grados_Min_Seg.Pon(0);
    TPuntoCoord p(2.5f, 41.25f);
    Instala_Dialogo_Coordenadas(nullptr);
    // With no dialog installed the prompt answers false at once, and no modal handler is needed.
    EXPECT_FALSE(Pide_Coordenada(p, "Place to Go?", true, false, 1, -1));

    Instala_Coords_Forms();
    DString pk("12.5");
    QString titulo;
    Al_Abrirse_Modal([&titulo](QWidget* w) {
        auto* d = dynamic_cast<TForm_Dialog_Coords*>(w);
        // A failed ASSERT here leaves the handler alone and not the test.
        ASSERT_TRUE(d);
        titulo = d->findChild<QLabel*>("LabelPunto")->text();
        Fila(*d->Frame(), true).EditGr2()->setPlainText("10.5");
        d->findChild<QLineEdit*>("EditPk")->setText("13");
        d->findChild<QPushButton*>("BotOk")->click();
    });
    ASSERT_TRUE(Pide_Coordenada(p, "Place to Go?", true, false, 1, -1, "Km", &pk));
    EXPECT_EQ(titulo.toStdString(), "Place to Go?");
    EXPECT_NEAR(p.latitud, 10.5, 1e-5);
    EXPECT_NEAR(p.longitud, 2.5, 1e-5);
    EXPECT_EQ(pk.Std(), "13");

    // The second run is cancelled after an edit, so the position and text accepted in the first
    // run must remain.
    Al_Abrirse_Modal([](QWidget* w) {
        Fila(*dynamic_cast<TForm_Dialog_Coords*>(w)->Frame(), true).EditGr2()->setPlainText("20");
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(Pide_Coordenada(p, "Place to Go?", true, false, 1, -1, "Km", &pk));
    EXPECT_NEAR(p.latitud, 10.5, 1e-5);
    EXPECT_EQ(pk.Std(), "13");
}

// "Address..." is offered only with a viewer and the address search installed; the
// chosen address's position replaces the shown one, and OK returns it.
TEST_F(Dialog_Coords, TheAddressSearchFillsThePosition)
{
    // The table of forms is shared by the program, so it is copied here and put back at the end.
    const TFormulariosMapas antes = Formularios_Mapas();
    TFormulariosMapas f = antes;
    // Stands in for the search form and answers at once with a fixed position, as if the user had
    // picked an address.
    f.Busca_Direccion = [](QWidget*, TVisor_ZarvoGPS&, TGeoCode& d) {
        d.position = TPuntoCoord(3.25f, 42.5f);
        return true;
    };
    Instala_Formularios_Mapas(f);
    TVisorSinVentana visor;
    TPuntoCoord p(2.5f, 41.25f);
    // Starts as true, so it can become false only if the handler ran and found the button
    // disabled.
    bool sin_visor = true;
    TForm_Dialog_Coords d;
    Al_Abrirse_Modal([&](QWidget*) {
        sin_visor = d.findChild<QPushButton*>("BotGeoCodeToCoords")->isEnabled();
        d.reject();
    });
    d.Ejecuta(p, "Where?", 0, false);
    EXPECT_FALSE(sin_visor);

    // The search click has already replaced the shown position when OK is pressed, so the dialog
    // returns the address and not the starting point.
    Al_Abrirse_Modal([&d](QWidget*) {
        d.findChild<QPushButton*>("BotGeoCodeToCoords")->click();
        d.findChild<QPushButton*>("BotOk")->click();
    });
    ASSERT_TRUE(d.Ejecuta(p, "Where?", 0, false, nullptr, nullptr, &visor));
    EXPECT_NEAR(p.longitud, 3.25, 1e-4);
    EXPECT_NEAR(p.latitud, 42.5, 1e-4);
    Instala_Formularios_Mapas(antes);
}

} // namespace

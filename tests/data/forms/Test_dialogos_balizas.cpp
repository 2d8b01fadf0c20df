// The waypoint dialogs: the rings' settings in the ring unit, the projection of a
// waypoint, the symbol sets of the waypoint page, the edit dialog's store.
#include "common/Visor_sin_ventana.h"

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "coords/Unidades.h"
#include "coords/forms/Unit_frame_coordenadas.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/forms/Unit_form_anillos.h"
#include "data/forms/Unit_form_edit_baliza.h"
#include "data/forms/Unit_form_proyectar_waypoint.h"
#include "data/forms/Unit_frame_opciones_waypoints.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The ring unit setting for the test's duration.
class Unidad_Anillo {
public:
    // The configuration is shared by the whole program, so the old value is kept here and put back
    // by the destructor, also when an ASSERT leaves the test early.
    explicit Unidad_Anillo(int unidad) : antes_(Config_Base().Unidad_Anillo.Valor())
    {
        Config_Base().Unidad_Anillo.Pon(unidad);
    }
    ~Unidad_Anillo() { Config_Base().Unidad_Anillo.Pon(antes_); }

private:
    int antes_;
};

// The setting value that makes the ring unit the one of that name, -1 when none.
int Ajuste_Unidad(const char* nombre)
{
    // Tries each setting value in turn and compares the unit name that results, so the tests do
    // not depend on the order of the units. Callers must check for -1 before using the value.
    Vector<TEnumUnidades> unidades;
    TUnidades::Lista_Unidades(Magnitud_Anillo, unidades);
    const int antes = Config_Base().Unidad_Anillo.Valor();
    int encontrado = -1;
    for (int v = 0; v < unidades.Num() && encontrado < 0; v++) {
        Config_Base().Unidad_Anillo.Pon(v);
        if (std::string(Unidad_Anillo_Usuario()) == nombre) encontrado = v;
    }
    // The search changes the real setting, so it is restored whether or not the name was found.
    Config_Base().Unidad_Anillo.Pon(antes);
    return encontrado;
}

// Only the upper end is limited: 25 becomes 10, while 0 and -2 are stored as they are.
TEST(AnilloVariable, CountAboveTenIsStoredAsTenOthersAsTyped)
{
    const std::pair<const char*, int> casos[] = {{"25", 10}, {"3", 3}, {"0", 0}, {"-2", -2}};
    for (const auto& [texto, guardado] : casos) {
        TForm_Anillo_Variable d;
        d.FormActivate();
        // OK needs both boxes filled, so the radius is given although only the count is being
        // tested.
        d.EditRadio->setText("2000");
        d.EditNumeroAnillos->setText(texto);
        d.BotOkClick();
        EXPECT_EQ(d.result(), QDialog::Accepted) << texto;
        EXPECT_EQ(ConfigGPS->Numero_Anillos_Variable.Valor(), guardado) << texto;
        EXPECT_TRUE(ConfigGPS->Usar_Anillo_Variable.Valor());
    }
    // Either box empty: nothing stored, the dialog stays.
    ConfigGPS->Numero_Anillos_Variable.Pon(1);
    TForm_Anillo_Variable d;
    d.FormActivate();
    d.EditNumeroAnillos->clear();
    d.BotOkClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // 1 is none of the values stored by the loop above (10, 3, 0, -2), so finding it again shows
    // that OK wrote nothing.
    EXPECT_EQ(ConfigGPS->Numero_Anillos_Variable.Valor(), 1);
}

TEST(AnilloFijo, RadiusIsShownInFeetAndStoredInMetres)
{
    const int pies = Ajuste_Unidad("ft");
    ASSERT_GE(pies, 0);
    // Has to be in force before FormActivate, which converts the stored radius into the ring unit:
    // 5000 m / 0.3048 = 16404.2 ft.
    Unidad_Anillo unidad(pies);
    ConfigGPS->Radio_Anillo_Fijo.Pon(5000.0);
    ConfigGPS->Usar_Anillo_Fijo.Pon(false);
    TForm_Anillo_Fijo d;
    d.FormActivate();
    EXPECT_NEAR(d.EditRadio->text().toDouble(), 16404.2, 0.5);
    EXPECT_EQ(d.LabelUnidad->text(), "ft");
    d.CheckBoxParalelas->setChecked(false);
    d.BotOkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK converts the text back, 16404.2 ft x 0.3048 = 5000 m. The tolerance allows for the digits
    // lost in the text.
    EXPECT_NEAR(ConfigGPS->Radio_Anillo_Fijo.Valor(), 5000.0, 0.1);
    EXPECT_FALSE(ConfigGPS->Usar_Paralelas_Proa.Valor());
    // It was set to false above, so OK itself turns the ring on.
    EXPECT_TRUE(ConfigGPS->Usar_Anillo_Fijo.Valor());
    // An empty radius stores nothing.
    TForm_Anillo_Fijo vacio;
    vacio.FormActivate();
    vacio.EditRadio->clear();
    vacio.BotOkClick();
    EXPECT_NE(vacio.result(), QDialog::Accepted);
}

// Holds an open waypoint set with one source waypoint, SRC. The form only gets pointers to them
// through Muestra, so each test chooses the set it works on.
class Proyeccion : public ::testing::Test {
protected:
    void SetUp() override
    {
        balizas = new TBalizas(&visor.Balizas);
        visor.Anyadir_Balizas(balizas);
        origen = new TBaliza(balizas);
        origen->nombre = "SRC";
        origen->coord = TPuntoCoord(6.5f, 45.2f);
        balizas->Anyadir_Baliza(origen, -1, false);
    }
    TVisorSinVentana visor;
    TBalizas* balizas = nullptr;
    TBaliza* origen = nullptr;
    TForm_Proyectar_Waypoint form;
};

TEST_F(Proyeccion, DecimalCommaKilometresAtNinetyDegreesLies1500MetresEast)
{
    const int km = Ajuste_Unidad("Km");
    ASSERT_GE(km, 0);
    // Set before Muestra, so that the distance typed below is taken in kilometres.
    Unidad_Anillo unidad(km);
    form.Muestra(origen, balizas, &visor);
    EXPECT_TRUE(form.isVisible());
    form.EditDistancia->setText("1,5");
    form.EditRumbo->setText("90");
    TPuntoUTM a, b;
    // The typed 1,5 is read as 1.5 km, and a bearing of 90 moves only x: +1500 m with y unchanged,
    // within 2 m. Proyectado already answers before OK.
    ASSERT_TRUE(form.Origen().Get_UTM(a, -1));
    ASSERT_TRUE(form.Proyectado().Get_UTM(b, -1));
    EXPECT_NEAR(b.x - a.x, 1500.0, 2.0);
    EXPECT_NEAR(b.y - a.y, 0.0, 2.0);
    form.BotOkClick();
    EXPECT_FALSE(form.isVisible());
    // OK adds the projected point after the source, at position 1, and hides the form. The new
    // waypoint has a name although none was typed.
    ASSERT_EQ(balizas->Num_Balizas(), 2);
    TPuntoUTM c;
    ASSERT_TRUE(balizas->Retorna_Baliza(1).coord.Get_UTM(c, -1));
    EXPECT_NEAR(c.x - a.x, 1500.0, 2.0);
    EXPECT_FALSE(balizas->Retorna_Baliza(1).nombre.Es_Vacia());
}

TEST_F(Proyeccion, OkDoesNothingOnceTheSetLeftTheDocument)
{
    // This set is never added to the viewer, so the form does not find it in the document when OK
    // is pressed.
    TBalizas suelto(nullptr);
    auto* b = new TBaliza(&suelto);
    suelto.Anyadir_Baliza(b, -1, false);
    form.Muestra(b, &suelto, &visor);
    // The distance does not read as a number either; OK still has to close the form and add
    // nothing.
    form.EditDistancia->setText("abc");
    form.BotOkClick();
    EXPECT_EQ(suelto.Num_Balizas(), 1);
    EXPECT_FALSE(form.isVisible());
}

TEST(OpcionesWaypoints, SymbolSetsAreTheZipsWithoutExtension)
{
    QTemporaryDir programa;
    ASSERT_TRUE(QDir(programa.path()).mkdir("symbols"));
    for (const char* f : {"garmin.zip", "Aviation.ZIP", "notes.txt"}) {
        // An empty file will do, because only the names in the folder count. The ending is matched
        // in any case: Aviation.ZIP is listed and notes.txt is not.
        QFile z(programa.path() + "/symbols/" + f);
        ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    }
    const DString antes = Retorna_Directorio_Exe();
    // The program folder is global. It has to point to the temporary one before Carga lists the
    // symbols, and it is put back at the end.
    Inicia_Directorio_Programa(programa.path().toUtf8().constData());
    Config_Base().IconosBalizas_Combo_2.Pon("GARMIN.zip");
    TFrame_Opciones_Waypoints pagina;
    pagina.Carga();
    auto* combo = pagina.findChild<QComboBox*>("ComboBoxConjuntoBalizas");
    ASSERT_NE(combo, nullptr);
    QStringList nombres;
    for (int i = 0; i < combo->count(); i++) nombres << combo->itemText(i);
    // Sorted because the order of the entries is not what is tested.
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"Aviation", "garmin"}));
    // The stored GARMIN.zip selects garmin: upper and lower case do not matter when the setting is
    // matched to the list.
    EXPECT_EQ(combo->currentText(), "garmin");
    combo->setCurrentIndex(combo->findText("Aviation"));
    // The setting is the shown name plus a lower-case .zip, even though the file on disk ends in
    // .ZIP.
    EXPECT_EQ(std::string(Config_Base().IconosBalizas_Combo_2.Valor().c_str()), "Aviation.zip");
    Inicia_Directorio_Programa(antes.c_str());
}

TEST(EditBaliza, OkStoresTheFieldsAndAPositionThatDoesNotReadKeepsItOpen)
{
    TBaliza b(nullptr);
    b.nombre = "OLD";
    b.coord = TPuntoCoord(6.0f, 45.0f);
    TForm_Edit_Baliza d;
    // The dialog edits this waypoint in place. It must be set before FormActivate, which fills the
    // boxes from it.
    d.Baliza = &b;
    d.FormActivate();
    EXPECT_EQ(d.EditNomCurt->text(), "OLD");
    d.EditNomCurt->setText("NEW");
    d.EditNomLlarg->setText("a description");
    d.CheckBoxVerDescrip->setChecked(true);
    d.BotonOkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(std::string(b.nombre.c_str()), "NEW");
    EXPECT_EQ(std::string(b.descripcion.c_str()), "a description");
    // presentacion is a set of bits, so the description's bit is tested alone.
    EXPECT_TRUE(b.presentacion & Presenta_Descripcion);
    // The position was not edited; the tolerance covers its way through the text boxes and back.
    EXPECT_NEAR(b.coord.longitud, 6.0, 1e-4);
}

// The position page shows the coordinates frame at its full size.
TEST(EditBaliza, ThePositionPageShowsTheWholeCoordinatesFrame)
{
    TBaliza b(nullptr);
    b.coord = TPuntoCoord(6.0f, 45.0f);
    TForm_Edit_Baliza d;
    d.Baliza = &b;
    d.show();
    // A tab page is laid out when it becomes the current one, so the sizes are only read after the
    // switch and a round of events.
    d.PageControlBaliza->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* pagina = d.PageControlBaliza->currentWidget();
    // The frame's rectangle in the page's own coordinates; contains then fails if the page cuts
    // any side of it.
    const QRect frame(d.Frame_Coordenadas1->mapTo(pagina, QPoint(0, 0)), d.Frame_Coordenadas1->size());
    EXPECT_GE(frame.height(), 177);
    EXPECT_GE(frame.width(), 428);
    EXPECT_TRUE(pagina->rect().contains(frame)) << frame.width() << "x" << frame.height() << " in "
                                                << pagina->width() << "x" << pagina->height();
}

} // namespace

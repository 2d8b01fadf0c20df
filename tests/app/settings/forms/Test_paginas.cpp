/*
 * Checks at which moment the pages of the options dialog write to ConfigGPS, at the change itself
 * or only when saved, and what they make of unusual stored values. A test sets ConfigGPS, lets
 * Carga bring it into the widgets, acts on them and reads the settings again, before and after
 * Guarda or the dialog's buttons. What is written at once survives Cancel. ConfigGPS is shared by
 * the tests, so several of them restore a usable value at the end.
 */
#include "app/mainwindow/Listbox_iconos.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_seleccion_campos.h"
#include "app/settings/Config.h"
#include "app/settings/forms/Frame_opciones_navegacion_onroad.h"
#include "app/settings/forms/Frame_opciones_tracks.h"
#include "app/settings/forms/Frames_opciones_carpetas_video.h"
#include "app/settings/forms/Frames_opciones_generales.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "base/Nom_fitx.h"
#include "platform/ui/Aplicacion_prueba.h"
#include "platform/ui/Selecciona_directorio.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace {

TEST(PaginaVisNocturna, BrilloEnLosExtremosYModoQueQuedaTrasCancelar)
{
    ConfigGPS->Brightness_Night_Map = -50.0;
    ConfigGPS->Vision_Nocturna = true;
    ConfigGPS->Vision_Nocturna_Auto = false;
    TForm_Opciones form;
    form.Prepara_Completo({});
    form.Selecciona_Pagina("TFrame_Opciones_Vis_Nocturna");
    form.show();
    auto* pagina = static_cast<TFrame_Opciones_Vis_Nocturna*>(form.Pagina_Activa());
    ASSERT_STREQ(pagina->Clase(), "TFrame_Opciones_Vis_Nocturna");
    EXPECT_TRUE(pagina->Modos[1]->isChecked());
    // The slider starts at 0 and the setting at -128, so the value shown is the brightness plus
    // 128: -50 gives 78, and the ends 0 and 255 give -128 and 127.
    EXPECT_EQ(pagina->TrackBarBrillo->value(), 78);

    pagina->TrackBarBrillo->setValue(0);
    EXPECT_EQ(ConfigGPS->Brightness_Night_Map.Valor(), -128);
    pagina->TrackBarBrillo->setValue(255);
    EXPECT_EQ(ConfigGPS->Brightness_Night_Map.Valor(), 127);
    pagina->Modos[2]->click();
    QTest::mouseClick(form.Boton_Cancel(), Qt::LeftButton);
    // The mode is stored as two flags that the click has already written: entry 2 sets the
    // automatic one and clears the manual one, and Cancel takes neither back.
    EXPECT_TRUE(ConfigGPS->Vision_Nocturna_Auto.Valor());
    EXPECT_FALSE(ConfigGPS->Vision_Nocturna.Valor());
}

// The box is ticked for mode 2 alone. Saving writes 2 or 1, so a stored 0, 3 or -1 turns into 1 by
// loading and saving without touching anything.
TEST(PaginaGeneral, SoloElModoDosEsMaximizado)
{
    TFrame_Opciones_Generales pagina;
    for (int modo : {0, 1, 3, -1}) {
        ConfigGPS->WindowsMaximizeMode = modo;
        pagina.Carga();
        EXPECT_FALSE(pagina.CheckBoxMaximizado->isChecked()) << modo;
        pagina.Guarda();
        EXPECT_EQ(ConfigGPS->WindowsMaximizeMode.Valor(), 1) << modo;
    }
    ConfigGPS->WindowsMaximizeMode = 2;
    pagina.Carga();
    EXPECT_TRUE(pagina.CheckBoxMaximizado->isChecked());
    pagina.Guarda();
    EXPECT_EQ(ConfigGPS->WindowsMaximizeMode.Valor(), 2);
}

TEST(PaginaGeneral, UnaBarraStatusVaciaSeEligeDesdeElCampo3)
{
    ConfigGPS->BarraStatus = "";
    TFrame_Opciones_Generales pagina;
    pagina.Carga();
    std::vector<int> al_abrir;
    // Set before the click, which does not return until the chooser is closed. The chosen fields
    // are read first and OK is pressed last, while the dialog still exists.
    Al_Abrirse_Modal([&](QWidget* w) {
        const TListBoxIconos& elegidos = static_cast<TForm_Seleccion_Campos&>(*w).Frame().Elegidos();
        for (int i = 0; i < elegidos.Num(); i++)
            al_abrir.push_back(elegidos.Item(i)->valor);
        w->findChild<QPushButton*>("BotOk")->click();
    });
    pagina.BotonStatus->click();
    EXPECT_EQ(al_abrir, std::vector<int>{3});
    // The list is kept as numbers each followed by a comma, so a single field still has one.
    EXPECT_STREQ(ConfigGPS->BarraStatus.Valor().c_str(), "3,") << "OK writes the list at once";
    ConfigGPS->BarraStatus = "0,1,2,6,23,3,";
}

TEST(PaginaInternacional, LaUnidadSeGuardaAlMomentoYElIdiomaSoloConOk)
{
    ConfigGPS->num_idioma = 0;
    ConfigGPS->Unidad_Distancia = -1;
    uint8_t idioma_cambiado = 0;
    TFrame_Opciones_Internacional pagina(&idioma_cambiado, {});
    pagina.Carga();
    QComboBox* distancia = pagina.Combos[0];
    ASSERT_GT(distancia->count(), 1);
    const int antes = ConfigGPS->Unidad_Distancia.Valor();
    // Picks whichever of the first two entries is not current, because choosing the current one
    // again emits no signal and nothing would be written.
    distancia->setCurrentIndex(distancia->currentIndex() == 1 ? 0 : 1);
    EXPECT_NE(ConfigGPS->Unidad_Distancia.Valor(), antes) << "written at once, so Cancel keeps it";

    // Two languages, as a language file with two would give.
    while (pagina.ComboBoxIdiomas->count() < 2)
        pagina.ComboBoxIdiomas->addItem("Language");
    pagina.ComboBoxIdiomas->setCurrentIndex(1);
    // The flag is raised by the pick itself, through the pointer given to the constructor, while
    // the setting changes only in Guarda.
    EXPECT_EQ(idioma_cambiado, 1);
    EXPECT_EQ(ConfigGPS->num_idioma.Valor(), 0) << "the language waits for OK";
    pagina.Guarda();
    EXPECT_EQ(ConfigGPS->num_idioma.Valor(), 1);
    ConfigGPS->num_idioma = 0;
}

TEST(PaginaVista2D, LosChecksSeEscribenAlMomentoSoloTrasCargar)
{
    ConfigGPS->View_Scrolls = true;
    ConfigGPS->Use_Cursor_Arrows = true;
    TFrame_Opciones_Vista_2D pagina(nullptr);
    pagina.CheckBoxScrolls->setChecked(false);
    EXPECT_TRUE(ConfigGPS->View_Scrolls.Valor()) << "before the load a click writes nothing";
    pagina.Carga();
    pagina.CheckBoxFlechasPanBordeMouse->setChecked(false);
    EXPECT_TRUE(ConfigGPS->Use_Cursor_Arrows.Valor()) << "the arrows wait for apply";
    // One handler writes the three boxes together, so this click also saves the arrows box, whose
    // change was still pending.
    pagina.CheckBoxScrolls->setChecked(false);
    EXPECT_FALSE(ConfigGPS->View_Scrolls.Valor());
    EXPECT_FALSE(ConfigGPS->Use_Cursor_Arrows.Valor()) << "the scrolls click writes all three";
    ConfigGPS->View_Scrolls = true;
    ConfigGPS->Use_Cursor_Arrows = true;
}

// Separators and signs are dropped, blanks and letters such as ñ are kept, the rest is cut to four
// characters and then filled with Y up to three. "A-B" becomes "AB" and then "ABY"; "ab c d" is
// cut to "ab c". The length counts characters and not bytes, as "ñandú" gives "ñand".
TEST(PaginaTracks, NombreDelLogger)
{
    const struct {
        const char* tecleado;
        const char* guardado;
    } casos[] = {
        {"A-B", "ABY"},       {"X", "XYY"},          {"abc", "abc"},        {"ab c d", "ab c"},
        {"", "YYY"},          {"º·¿¡ªa¨", "aYY"},    {"ñandú", "ñand"},     {"a_b/c\\d", "abcd"},
        {"(x)", "xYY"},       {"Ñ", "ÑYY"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nombre_Logger_IGC(QString::fromUtf8(c.tecleado)).toStdString(), c.guardado) << c.tecleado;
}

struct PaginaTracksCargada : ::testing::Test {
    void SetUp() override
    {
        ConfigGPS->Default_Track_Format = 2;
        ConfigGPS->Default_Naming_Track = 3;
        ConfigGPS->Default_IGC_Name = "xYYY";
        ConfigGPS->DrawTrackArrows = false;
        pagina.Carga();
    }
    // Running SetUp again puts the known settings back, whatever the test wrote.
    void TearDown() override { SetUp(); }
    TFrame_Opciones_Tracks pagina;
};

TEST_F(PaginaTracksCargada, ElNombreTecleadoCambiaElEjemploAlMomento)
{
    EXPECT_TRUE(pagina.LabelExample->text().contains("ZVO-xYYY-")) << pagina.LabelExample->text().toStdString();
    pagina.EditNomIGC->setText("A-B");
    // Only the setting gets the cleaned name. Writing it back into the box would change the text
    // under the user's typing.
    EXPECT_STREQ(ConfigGPS->Default_IGC_Name.c_str(), "ABY");
    EXPECT_EQ(pagina.EditNomIGC->text().toStdString(), "A-B") << "the box keeps what was typed";
    EXPECT_TRUE(pagina.LabelExample->text().contains("2002-03-23-ZVO-ABY-")) << pagina.LabelExample->text().toStdString();
}

TEST_F(PaginaTracksCargada, UnClicDeRadioGuardaTodoYLosChecksEsperan)
{
    pagina.CheckBoxFlechasTrack->setChecked(true);
    EXPECT_FALSE(ConfigGPS->DrawTrackArrows.Valor());
    const QString antes = pagina.LabelExample->text();
    // A radio click saves the whole page, including the arrows box that was ticked but not yet
    // written. The button with id 0 stores format 1.
    QTest::mouseClick(pagina.ItemsTRKIGC->button(0), Qt::LeftButton);
    EXPECT_EQ(ConfigGPS->Default_Track_Format.Valor(), 1);
    EXPECT_TRUE(ConfigGPS->DrawTrackArrows.Valor());
    EXPECT_NE(pagina.LabelExample->text(), antes);
    EXPECT_TRUE(pagina.LabelExample->text().endsWith(".TRK")) << pagina.LabelExample->text().toStdString();
}

// The polars folder beside the program, for one test.
struct CarpetaPolares {
    QTemporaryDir dir;
    CarpetaPolares(std::initializer_list<const char*> nombres)
    {
        QDir(dir.path()).mkdir("polars");
        for (const char* n : nombres)
            std::ofstream((dir.path() + "/polars/" + n).toStdString()) << "polar\n";
        Inicia_Directorio_Programa(dir.path().toUtf8().constData());
    }
    // The program folder is a global setting, reset here before the member dir removes the folder
    // from the disk.
    ~CarpetaPolares() { Inicia_Directorio_Programa(""); }
};

TEST(PaginaTracks, PolaresSinMirarMayusculas)
{
    CarpetaPolares polares({"sport2_paraglider.POL", "a.pol", "notas.txt"});
    ConfigGPS->Default_Polar = "SPORT2_paraglider.pol";
    TFrame_Opciones_Tracks pagina;
    pagina.Carga();
    // The extension is matched in any case, so ".POL" and ".pol" both count and "notas.txt" is
    // left out.
    EXPECT_EQ(pagina.ComboBoxPolars->count(), 2);
    EXPECT_EQ(pagina.ComboBoxPolars->currentText().toStdString(), "sport2_paraglider.POL");
    EXPECT_STREQ(ConfigGPS->Default_Polar.c_str(), "SPORT2_paraglider.pol") << "loading writes nothing";
    pagina.ComboBoxPolars->setCurrentIndex(pagina.ComboBoxPolars->findText("a.pol"));
    EXPECT_STREQ(ConfigGPS->Default_Polar.c_str(), "a.pol");

    ConfigGPS->Default_Polar = "ninguna.pol";
    pagina.Carga();
    // A stored polar that is not in the folder selects nothing, and the setting keeps its name
    // instead of being replaced.
    EXPECT_EQ(pagina.ComboBoxPolars->currentIndex(), -1);
    EXPECT_STREQ(ConfigGPS->Default_Polar.c_str(), "ninguna.pol");
    ConfigGPS->Default_Polar = "sport2_paraglider.POL";
}

TEST(PaginaVideo, FrameRateYSinCompresion)
{
    // Zero, a negative number, an empty text and a text that is no number all fall back to 15.
    for (const char* t : {"0", "abc", "-3", ""})
        EXPECT_EQ(Frame_Rate_De(t), 15) << t;
    EXPECT_EQ(Frame_Rate_De("25"), 25);

    ConfigGPS->Modo_compresion = "nocompress";
    TFrame_Opciones_Video pagina;
    pagina.Carga();
    EXPECT_FALSE(pagina.CalidadCombo->isEnabled());
    EXPECT_FALSE(pagina.CodecVideoCombo->isEnabled());
    EXPECT_FALSE(pagina.CodecAudioCombo->isEnabled());
    pagina.ModoCompresCombo->setCurrentIndex(0);
    EXPECT_STREQ(ConfigGPS->Modo_compresion.c_str(), "onthefly");
    EXPECT_TRUE(pagina.CalidadCombo->isEnabled());
    // The rate is written at each keystroke; with the "x" the text is no number, so the setting
    // becomes 15.
    QTest::keyClicks(pagina.Edit3, "x");
    EXPECT_EQ(ConfigGPS->Frame_rate.Valor(), 15);
    pagina.Edit3->setText("0");
    pagina.Guarda();
    EXPECT_EQ(ConfigGPS->Frame_rate.Valor(), 15);
}

TEST(PaginaCarpetas, ExaminarGuardaTodasLasFilasAlMomento)
{
    ConfigGPS->Balizas = "/viejo/balizas";
    ConfigGPS->Fotos = "/viejo/fotos";
    TFrame_Opciones_Carpetas pagina;
    pagina.Carga();
    pagina.Carga(); // rebuilt rows replace the old ones
    ASSERT_EQ(pagina.Filas().size(), size_t(TFrame_Opciones_Carpetas::Num_Filas));
    // Counts the edit boxes that are really children of the page: after two loads, rows left from
    // the first would double the number.
    EXPECT_EQ(pagina.findChildren<QLineEdit*>().size(), TFrame_Opciones_Carpetas::Num_Filas);
    EXPECT_FALSE(pagina.BotRegistrar->isVisibleTo(&pagina));
    pagina.Filas()[8]->edit->setText("/nuevo/fotos");
    EXPECT_STREQ(ConfigGPS->Fotos.c_str(), "/viejo/fotos");

    QTemporaryDir elegido;
    QString titulo, inicio;
    // The answer stands in for the user in the folder dialog, and returning true accepts it. It
    // stays installed until it is replaced, so it is cleared right after the click.
    ui::Pon_Respuesta_Directorio([&](QFileDialog& d) {
        titulo = d.windowTitle();
        inicio = d.directory().absolutePath();
        d.selectFile(elegido.path());
        return true;
    });
    QTest::mouseClick(pagina.Filas()[2]->boton, Qt::LeftButton);
    ui::Pon_Respuesta_Directorio({});
    EXPECT_EQ(titulo, pagina.Filas()[2]->caption);
    EXPECT_EQ(ConfigGPS->Balizas.c_str(), elegido.path().toStdString());
    // Typing in row 8 wrote nothing by itself; the folder accepted in row 2 saved that pending
    // text as well.
    EXPECT_STREQ(ConfigGPS->Fotos.c_str(), "/nuevo/fotos") << "every row written at once";
}

} // namespace

namespace {

TEST(PaginaNavegacionOnRoad, DefectosYLosBitsQueNoMuestraSeBorranAlGuardar)
{
    ConfigGPS->Algorithm_Shortest_Route = 1;
    // 31 is bits 0 to 4, one for each of the five boxes checked below.
    ConfigGPS->Params_Shortest_Route = 31;
    TForm_Opciones form;
    form.Prepara_Completo({});
    form.Selecciona_Pagina("TFrame_Opciones_Navegacion_OnRoad");
    form.show();
    auto* p = dynamic_cast<TFrame_Opciones_Navegacion_OnRoad*>(form.Pagina_Activa());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Titulo(), "OnRoad Navigation");
    EXPECT_EQ(p->RadioGroupAlgoritmType->title(), "Shortest Algorith by");
    EXPECT_EQ(p->ItemsAlgoritmType->checkedId(), 1);
    for (QCheckBox* c : {p->CheckBoxPeajes, p->CheckBoxAutopistas, p->CheckBoxFerrys, p->CheckBoxUnpaved,
                         p->CheckBoxWalking})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(p->CheckBoxTruck->isChecked());
    // Bit 5 (closed links) has no box: 63 saves back as 31; the truck box is bit 6.
    ConfigGPS->Params_Shortest_Route = 63;
    p->Carga();
    p->Guarda();
    EXPECT_EQ(ConfigGPS->Params_Shortest_Route.Valor(), 31);
    p->CheckBoxTruck->setChecked(true);
    p->CheckBoxFerrys->setChecked(false);
    p->ItemsAlgoritmType->button(0)->setChecked(true);
    p->Guarda();
    // From 31, unticking the ferries takes away bit 2 (4) and ticking the truck adds bit 6 (64),
    // which gives 91.
    EXPECT_EQ(ConfigGPS->Params_Shortest_Route.Valor(), 31 - 4 + 64);
    EXPECT_EQ(ConfigGPS->Algorithm_Shortest_Route.Valor(), 0);
}

} // namespace

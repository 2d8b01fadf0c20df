// The relief forms: the colour-ramp editor's stops, edits, gradient and files, the
// line-kind dialog's kinds, altitudes and units, and the relief page's stepped
// colours and filter size.
#include "app/settings/Config.h"
#include "common/Cajas_prueba.h"
#include "base/Config_base.h"
#include "base/Configuracion.h"
#include "data/Polilinea_coords.h"
#include "drawing/Color_variable.h"
#include "terrain/forms/Unit_form_edit_linea.h"
#include "terrain/forms/Unit_frame_edit_color_variable.h"
#include "terrain/forms/Unit_frame_opciones_relieves.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A ramp of fixed stops (altitude, red), stored under the hypsometric ramp's name.
class TRampa_Prueba : public TColorVariableHipsometrico {
public:
    // Whatever stops the base class starts with are dropped first, so the ramp holds just the ones
    // passed, in the order given. Callers list them by rising altitude, and the stop indices in
    // the tests count on that.
    explicit TRampa_Prueba(std::initializer_list<std::pair<double, int>> paradas)
    {
        colores.Vacia();
        for (const auto& [altitud, rojo] : paradas) colores.Inserta(new TColorDeg(Color_RGB(uint8_t(rojo), 0, 0), altitud, true));
    }
    std::vector<double> Altitudes() const
    {
        // Taken in index order without sorting, so a comparison with this list also shows whether
        // the editor kept the ramp in order.
        std::vector<double> v;
        for (int i = 0; i < colores.Num(); i++) v.push_back(colores[i].Valor());
        return v;
    }
};

std::filesystem::path Fichero_Rampa()
{
    return std::filesystem::path(Nombre_En_Carpeta_Config(TColorVariableHipsometrico::Nombre_Fichero).c_str());
}

// The frame on a ramp, its dialogs answered: the colour given (none: cancelled),
// the file given (empty: cancelled); it counts its change reports.
struct TEditor {
    // The frame edits the ramp it is given in place, so the ramp must outlive the editor. The
    // handlers capture this object and read its members on each call, which lets a test set color
    // or fichero after construction.
    explicit TEditor(TColorVariableParams& rampa)
    {
        frame.Cambiado = [this](TFrame_Edit_Color_Variable*) { cambios++; };
        frame.Pide_Color = [this](uint32_t& c) {
            if (color) c = *color;
            return color.has_value();
        };
        frame.Pide_Fichero = [this](bool, TStringNomFitx& f) {
            f = TStringNomFitx(fichero.c_str());
            return !fichero.empty();
        };
        frame.Asigna(&rampa);
        frame.resize(200, 300);
        // Any ramp stored by an earlier test is removed, so a file found later was written by this
        // editor.
        std::filesystem::remove(Fichero_Rampa());
    }
    void Celda(int fila, int columna) { frame.StringGridColors->setCurrentCell(fila, columna); }
    // Follows the user's path: select the altitude cell, double-click to open the edit box, type,
    // and leave the box, which is what commits the text. Rows count from the top, so row 0 is the
    // highest stop.
    void Escribe_Altitud(int fila, const char* texto)
    {
        Celda(fila, 1);
        frame.StringGridColorsDblClick();
        frame.EditAlt->setText(texto);
        frame.EditAltExit();
    }
    TFrame_Edit_Color_Variable frame;
    std::optional<uint32_t> color;
    std::string fichero;
    int cambios = 0;
};

TEST(Editor_Colores, El_Texto_De_La_Altitud_Se_Trunca_Mas_Alla_De_Diez)
{
    // The cut goes towards zero, so -10.5 gives -10 and not -11, while values within ten keep
    // their decimals.
    const std::pair<double, const char*> casos[] = {
        {1.001, "1.001"}, {10, "10"}, {-10, "-10"}, {12.7, "12"}, {-10.5, "-10"}, {4000, "4000"}, {0.5, "0.5"}};
    for (const auto& [v, texto] : casos) EXPECT_EQ(Texto_Altitud_Parada(v).toStdString(), texto) << v;
}

TEST(Editor_Colores, Las_Filas_Muestran_La_Parada_Mas_Alta_Arriba)
{
    TRampa_Prueba rampa{{0, 10}, {1000, 20}, {2500.9, 30}};
    TEditor e(rampa);
    QTableWidget& g = *e.frame.StringGridColors;
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.item(0, 0)->text(), "1");
    EXPECT_EQ(g.item(0, 1)->text(), "2500");
    EXPECT_EQ(g.item(2, 1)->text(), "0");
    // Column 2 shows the packed colour as a decimal number. Rows run against the ramp's order: row
    // r shows stop count - 1 - r, so row 0 is stop 2, with red 30.
    EXPECT_EQ(g.item(0, 2)->text(), QString::number(uint32_t(Color_RGB(30, 0, 0))));
    EXPECT_EQ(g.columnWidth(0), 16);
    EXPECT_GE(g.columnWidth(1), 40);
}

TEST(Editor_Colores, Borrar_Deja_Al_Menos_Dos_Paradas)
{
    TRampa_Prueba rampa{{0, 10}, {1000, 20}, {2000, 30}};
    TEditor e(rampa);
    // Row 1 of three is stop 3 - 1 - 1 = 1, the one at 1000, so 0 and 2000 remain.
    e.Celda(1, 0);
    e.frame.PopupDeleteItemClick();
    EXPECT_EQ(rampa.Altitudes(), (std::vector<double>{0, 2000}));
    EXPECT_EQ(e.cambios, 1);
    e.frame.PopupDeleteItemClick();
    EXPECT_EQ(rampa.Altitudes(), (std::vector<double>{0, 2000})) << "two stops cannot lose one";
    EXPECT_EQ(e.cambios, 1);
}

TEST(Editor_Colores, La_Parada_Nueva_Toma_Su_Altitud_De_Las_Vecinas)
{
    struct Caso {
        std::initializer_list<std::pair<double, int>> paradas;
        int fila;
        double nueva;
    };
    // The top row goes as far above as the next stop lies below; a middle row halves
    // the way up; a single stop gives 5000.
    const Caso casos[] = {{{{500, 1}, {1000, 2}}, 0, 1500}, {{{500, 1}, {1000, 2}, {3000, 3}}, 1, 2000},
                          {{{0, 1}, {1000, 2}}, 1, 500}, {{{200, 1}}, 0, 5000}};
    for (const Caso& c : casos) {
        TRampa_Prueba rampa(c.paradas);
        TEditor e(rampa);
        e.color = Color_RGB(0, 0, 255);
        e.Celda(c.fila, 0);
        e.frame.PopupNuevoItemClick();
        const std::vector<double> a = rampa.Altitudes();
        // A count of exactly one shows that the stop was added once and at the expected altitude;
        // the next check shows that it went to its sorted place instead of the end.
        EXPECT_EQ(std::count(a.begin(), a.end(), c.nueva), 1) << c.nueva;
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
        EXPECT_TRUE(std::filesystem::exists(Fichero_Rampa()));
    }
    TRampa_Prueba rampa{{0, 1}, {1000, 2}};
    TEditor e(rampa);
    e.Celda(0, 0);
    e.frame.PopupNuevoItemClick();
    EXPECT_EQ(rampa.colores.Num(), 2) << "a cancelled colour adds nothing";
    EXPECT_EQ(e.cambios, 0);
}

TEST(Editor_Colores, Una_Altitud_Tecleada_Ordena_La_Rampa_Y_La_Guarda)
{
    TRampa_Prueba rampa{{0, 10}, {1000, 20}, {2000, 30}};
    TEditor e(rampa);
    // Within 0.0001 of the stop's altitude nothing changes and nothing is stored.
    e.Escribe_Altitud(1, "1000.00005");
    EXPECT_EQ(e.cambios, 0);
    EXPECT_FALSE(std::filesystem::exists(Fichero_Rampa()));
    // The frame is not shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() asks whether the edit box itself has been hidden again.
    EXPECT_FALSE(e.frame.EditAlt->isVisibleTo(&e.frame));
    e.Escribe_Altitud(1, "abc");
    EXPECT_EQ(e.cambios, 0) << "a text that is no number changes nothing";
    // The middle stop moved above the top one: the ramp is sorted, the red 20 stop
    // now on top, and the file of the settings folder holds it.
    e.Escribe_Altitud(1, "2500");
    EXPECT_EQ(rampa.Altitudes(), (std::vector<double>{0, 2000, 2500}));
    EXPECT_EQ(rampa.colores[2].color.Rojo(), 20);
    EXPECT_EQ(e.frame.StringGridColors->item(0, 1)->text(), "2500");
    EXPECT_EQ(e.cambios, 1);
    // Read back into a separate ramp, so the check is on the file's content and not on the stops
    // in memory.
    TColorVariableParams leida;
    DString error;
    ASSERT_TRUE(leida.Lee(TStringNomFitx(Fichero_Rampa().c_str()), error)) << error.c_str();
    EXPECT_EQ(leida.colores.Num(), 3);
}

TEST(Editor_Colores, El_Doble_Clic_En_El_Color_Lo_Cambia)
{
    TRampa_Prueba rampa{{0, 10}, {1000, 20}};
    TEditor e(rampa);
    e.color = Color_RGB(1, 2, 3);
    // Column 2 leads to the colour dialog, where column 1 leads to the altitude box. Row 0 of two
    // is stop 1.
    e.Celda(0, 2);
    e.frame.StringGridColorsDblClick();
    EXPECT_EQ(rampa.colores[1].color.color, Color_RGB(1, 2, 3).color);
    EXPECT_EQ(e.cambios, 1);
}

// The colour of the gradient column's pixel at the height given as a part of the
// row (0 top, 1 bottom).
QColor Pixel_Gradiente(TEditor& e, int fila, double parte)
{
    QTableWidget& g = *e.frame.StringGridColors;
    // The table needs a laid-out window before its cell rectangles and painting mean anything,
    // hence the show and the event round. The rectangle is in viewport coordinates, so the
    // viewport is what gets grabbed.
    e.frame.show();
    QApplication::processEvents();
    const QRect celda = g.visualItemRect(g.item(fila, 3));
    const QImage imagen = g.viewport()->grab().toImage();
    // Scaling by height - 1 keeps part 1.0 inside the cell: with a height of 20 it gives top + 19,
    // the last row of pixels.
    return imagen.pixelColor(celda.center().x(), celda.top() + int(parte * (celda.height() - 1)));
}

TEST(Editor_Colores, Las_Paradas_Vecinas_Casi_Iguales_No_Dibujan_Degradado)
{
    // Red 200 at 1 between red 0 at 0 and red 100 at 1.005.
    TRampa_Prueba rampa{{0, 0}, {1, 200}, {1.005, 100}};
    // From the top, the rows are 1.005, 1 and 0. The upper two are only 0.005 apart, too close for
    // a blend.
    TEditor e(rampa);
    const QColor cara = e.frame.palette().color(QPalette::Button);
    // Row 1 (altitude 1): the upper half meets 1.005, so it stays the face colour;
    // the lower half blends towards stop 0.
    EXPECT_EQ(Pixel_Gradiente(e, 1, 0.1), cara);
    const QColor abajo = Pixel_Gradiente(e, 1, 1.0);
    EXPECT_NEAR(abajo.red(), 100, 3) << "half way to the stop below at the bottom";
    // The top of row 2 meets the bottom of row 1 at the same halfway red, 100, so the gradient
    // runs on across the cell border. The mask takes red from the lowest byte of the packed
    // colour.
    EXPECT_EQ(Pixel_Gradiente(e, 2, 0.0).red(), Mezcla_Colores(Color_RGB(200, 0, 0), Color_RGB(0, 0, 0), 0.5) & 0xFF);
    // Halves are cut, not rounded: 255 and 0 mix to 127, and 10 and 0 to 5.
    EXPECT_EQ(Mezcla_Colores(Color_RGB(255, 10, 0), Color_RGB(0, 0, 255), 0.5), Color_RGB(127, 5, 127).color);
}

TEST(Editor_Colores, Guardar_Y_Cargar_Un_Fichero_De_Colores)
{
    QTemporaryDir carpeta;
    TRampa_Prueba rampa{{0, 10}, {1000, 20}, {2000, 30}};
    TEditor e(rampa);
    e.fichero = (carpeta.path() + "/mis.hipcolrs").toStdString();
    e.frame.PopupSaveColorsAsClick();
    // Replacing the three stops with the built-in ones makes the load prove something: without it
    // the ramp would already hold the expected altitudes.
    e.frame.PopupSetAsDefaultClick();
    EXPECT_EQ(rampa.colores.Num(), 9) << "the built-in ramp";
    e.frame.PopupLoadColorsClick();
    EXPECT_EQ(rampa.Altitudes(), (std::vector<double>{0, 1000, 2000}));
    EXPECT_EQ(e.frame.StringGridColors->rowCount(), 3);

    // A file that is no ramp file is reported and leaves the ramp as it was.
    const std::string malo = (carpeta.path() + "/malo.hipcolrs").toStdString();
    std::FILE* f = std::fopen(malo.c_str(), "wb");
    std::fputs("not a ramp", f);
    std::fclose(f);
    e.fichero = malo;
    // Created before the failing load so that the message box's text is gathered in textos, where
    // the test can read it.
    TCajas cajas;
    e.frame.PopupLoadColorsClick();
    ASSERT_EQ(cajas.textos.size(), 1u);
    EXPECT_NE(cajas.textos[0].find("malo.hipcolrs"), std::string::npos) << cajas.textos[0];
    EXPECT_EQ(rampa.Altitudes(), (std::vector<double>{0, 1000, 2000}));
    // The folder does not exist, so the file cannot be created and the save has to report a write
    // error as the second message.
    e.fichero = carpeta.path().toStdString() + "/no/such/folder/x.hipcolrs";
    e.frame.PopupSaveColorsAsClick();
    ASSERT_EQ(cajas.textos.size(), 2u);
    EXPECT_NE(cajas.textos[1].find("Error writing"), std::string::npos) << cajas.textos[1];
}

// --- The line-kind dialog ---

struct TDialogoLinea {
    TDialogoLinea(int tipo, double altitud)
    {
        // Three points, so index 2 is the last one. The kind and altitude are set before Prepara,
        // which fills the form from the line.
        for (int i = 0; i < 3; i++) linea.puntos.Nuevo() = TPuntoCoord(float(2 + 0.01 * i), 42.f);
        linea.tipo = int8_t(tipo);
        linea.Crea_Atributos();
        linea.Pon_Altura(altitud, -9999);
        form.Prepara(&linea, 7);
        // Children report isVisible() only once their window is shown, and the tests on hidden
        // fields depend on that.
        form.show();
        QApplication::processEvents();
    }
    // findChild gives null when no widget has that name and type, and the tests use the result
    // unchecked, so these names must match the form's object names.
    template <class T> T* Hijo(const char* nombre) { return form.findChild<T*>(nombre); }
    bool Altura_Visible() { return Hijo<QLineEdit>("EditAltura")->isVisible(); }
    // Declared before the form, so it is built first and destroyed last: the form is given its
    // address.
    TPolilineaCoords linea;
    TForm_Edit_Linea form;
};

TEST(Dialogo_Linea, Un_Rio_Oculta_La_Altitud_Hasta_Elegir_Curva_De_Nivel)
{
    TDialogoLinea d(Polilinea_Rio, 1234.9);
    EXPECT_TRUE(d.Hijo<QRadioButton>("RadioBotRio")->isChecked());
    EXPECT_FALSE(d.Altura_Visible());
    EXPECT_FALSE(d.Hijo<QLabel>("LabelMetros")->isVisible());
    EXPECT_EQ(d.form.windowTitle().toStdString(), "Line 7");
    d.Hijo<QRadioButton>("RadioBotNivel")->click();
    EXPECT_TRUE(d.Altura_Visible());
    EXPECT_EQ(d.Hijo<QLineEdit>("EditAltura")->text(), "1234") << "the style's level, truncated";
    d.Hijo<QLineEdit>("EditAltura")->setText("800");
    d.Hijo<QPushButton>("BotCerrar2")->click();
    EXPECT_EQ(d.form.result(), QDialog::Accepted);
    EXPECT_EQ(d.linea.tipo, Polilinea_Nivel);
    EXPECT_EQ(d.linea.Altura(), 800);
    // The altitude asked for a single point follows the new level too.
    EXPECT_EQ(d.linea.Altitud(2), 800);
}

TEST(Dialogo_Linea, Los_Tipos_Y_Las_Altitudes_Al_Cerrar)
{
    struct Caso {
        int tipo;
        const char* boton;
        const char* texto;
        int tipo_final;
        double altura_final;
    };
    // An altitude not above -1 or no number is not stored; a kind outside the three
    // checks no button and stays.
    const Caso casos[] = {{Polilinea_Nivel, "RadioBotNivel", "-5", Polilinea_Nivel, 300},
                          {Polilinea_Rio, "RadioBotNivel", "-5", Polilinea_Nivel, 300},
                          {Polilinea_Nivel, "RadioBotArista", "900", Polilinea_Arista, 300},
                          {Polilinea_Nivel, "RadioBotNivel", "x", Polilinea_Nivel, 300},
                          {Polilinea_Linea, nullptr, "900", Polilinea_Linea, 300}};
    for (const Caso& c : casos) {
        TDialogoLinea d(c.tipo, 300);
        if (c.boton) d.Hijo<QRadioButton>(c.boton)->click();
        else
            for (const char* b : {"RadioBotNivel", "RadioBotArista", "RadioBotRio"})
                EXPECT_FALSE(d.Hijo<QRadioButton>(b)->isChecked());
        // Text can be set in a hidden field as well, so the kinds that take no altitude are still
        // tried with one in the box.
        d.Hijo<QLineEdit>("EditAltura")->setText(c.texto);
        d.form.BotCerrarClick();
        EXPECT_EQ(d.linea.tipo, c.tipo_final) << c.texto;
        EXPECT_EQ(d.linea.atributos->nivel, c.altura_final) << c.texto;
    }
}

TEST(Dialogo_Linea, La_Altitud_En_Pies_Se_Guarda_En_Metros)
{
    // Altitude unit 14 (feet) is the setting's 4.
    Config_Base().Unidad_Alturas = 4;
    {
        // 3048 / 0.3048 = 10000 ft is shown, and the 2000 ft typed below come back as 2000 *
        // 0.3048 = 609.6 m.
        TDialogoLinea d(Polilinea_Nivel, 3048);
        EXPECT_EQ(d.Hijo<QLineEdit>("EditAltura")->text(), "10000");
        EXPECT_EQ(d.Hijo<QLabel>("LabelMetros")->text(), "ft");
        d.Hijo<QLineEdit>("EditAltura")->setText("2000");
        d.form.BotCerrarClick();
        EXPECT_NEAR(d.linea.Altura(), 609.6, 1e-4);
    }
    // The unit is a global setting, and the other dialog tests expect metres. The inner block ends
    // first, so the dialog is gone before the unit changes back.
    Config_Base().Unidad_Alturas = -1;
}

// --- The relief options page ---

struct TPagina {
    explicit TPagina(double salto)
    {
        // Stored before Carga, which sets the controls from the settings. The setting is global,
        // so each new page overwrites the step left by the one before.
        Config_Base().Salto_Color_Todo_DEM = salto;
        pagina.Carga();
    }
    template <class T> T* Hijo(const char* nombre) { return pagina.findChild<T*>(nombre); }
    TFrame_Opciones_Relieves pagina{nullptr};
};

TEST(Pagina_Relieves, Un_Salto_Que_No_Esta_En_La_Lista_No_Elige_Ninguno)
{
    TPagina p(75);
    auto* saltos = p.Hijo<QComboBox>("ComboBoxSaltoDemColor");
    EXPECT_TRUE(p.Hijo<QCheckBox>("CheckBoxEscalonado")->isChecked());
    EXPECT_EQ(saltos->currentIndex(), -1);
    EXPECT_EQ(saltos->count(), 7);
    EXPECT_EQ(Config_Base().Salto_Color_Todo_DEM.Valor(), 75) << "loading writes nothing";
    // Changing the index from code emits the combo box's change signal just as a user's choice
    // does, and so stores the step. findText needs the whole item text.
    saltos->setCurrentIndex(saltos->findText("50 m"));
    EXPECT_EQ(Config_Base().Salto_Color_Todo_DEM.Valor(), 50);
    // Each stored step selects its own item.
    for (int i = 0; i < 7; i++) {
        // atoi reads the leading digits and stops at the unit, so "50 m" gives 50. Each q changes
        // the shared step, but saltos belongs to p, whose list stays as it was.
        TPagina q(std::atoi(saltos->itemText(i).toUtf8().constData()));
        EXPECT_EQ(q.Hijo<QComboBox>("ComboBoxSaltoDemColor")->currentIndex(), i);
    }
}

TEST(Pagina_Relieves, Quitar_El_Escalonado_Guarda_Cero_Y_Desactiva_El_Salto)
{
    TPagina p(200);
    auto* escalonado = p.Hijo<QCheckBox>("CheckBoxEscalonado");
    auto* saltos = p.Hijo<QComboBox>("ComboBoxSaltoDemColor");
    auto* curvas = p.Hijo<QCheckBox>("CheckBoxPintarCurvas");
    EXPECT_TRUE(saltos->isEnabled() && curvas->isEnabled());
    // Zero is the stored form of "not stepped", so the check box has no setting of its own. The
    // combo box keeps its selection while disabled, which is how 200 can return below.
    escalonado->click();
    EXPECT_EQ(Config_Base().Salto_Color_Todo_DEM.Valor(), 0);
    EXPECT_FALSE(saltos->isEnabled());
    EXPECT_FALSE(curvas->isEnabled());
    // Checked again with the step still chosen: that step is stored again.
    escalonado->click();
    EXPECT_EQ(Config_Base().Salto_Color_Todo_DEM.Valor(), 200);
    TPagina q(0);
    EXPECT_FALSE(q.Hijo<QComboBox>("ComboBoxSaltoDemColor")->isEnabled());
    q.Hijo<QCheckBox>("CheckBoxEscalonado")->click();
    EXPECT_EQ(Config_Base().Salto_Color_Todo_DEM.Valor(), 100) << "the first item when none was chosen";
}

TEST(Pagina_Relieves, El_Tamano_De_Filtrado_Toma_Las_Cifras_Iniciales)
{
    // Leading blanks are skipped and reading stops at the first character that is no digit; with
    // no digits at all the size is 0.
    const std::pair<const char*, int> casos[] = {{"12x", 12}, {"abc", 0}, {" 4500000", 4500000}, {"", 0}};
    for (const auto& [texto, valor] : casos) {
        TPagina p(0);
        p.Hijo<QLineEdit>("EditDemFilters")->setText(texto);
        // The edit box is stored by Guarda, so the value is checked only after that call.
        p.pagina.Guarda();
        EXPECT_EQ(ConfigGPS->DEM_Max_Size_Filtering.Valor(), valor) << texto;
    }
    // Puts the shared setting back for whatever runs next, as the cases leave it at 0.
    ConfigGPS->DEM_Max_Size_Filtering = 3000000;
}

TEST(Pagina_Relieves, Las_Casillas_Se_Guardan_Al_Pulsarlas)
{
    // Both settings start as true, so that one click on each box must turn it false.
    ConfigGPS->Pinter_Recuadros_DEM = true;
    Config_Base().Sombreado_Todo_DEM = true;
    TPagina p(0);
    EXPECT_EQ(p.pagina.Titulo().toStdString(), "Elevation models");
    p.Hijo<QCheckBox>("CheckBoxRecuadrosDEM")->click();
    p.Hijo<QCheckBox>("CheckBoxSombreados2D")->click();
    EXPECT_FALSE(ConfigGPS->Pinter_Recuadros_DEM.Valor());
    EXPECT_FALSE(Config_Base().Sombreado_Todo_DEM.Valor());
    // The autoload box waits for OK.
    p.Hijo<QCheckBox>("CheckBoxCargarDEMAutom")->setChecked(!ConfigGPS->Autoload_3D_Map.Valor());
    // Read after the box was flipped: it still holds the old value, because that box is stored
    // only by Guarda.
    const bool antes = ConfigGPS->Autoload_3D_Map.Valor();
    // Expects the setting to be true on entry, since one click has to leave it false. It also
    // checks that storing this box does not carry the pending autoload box along.
    p.Hijo<QCheckBox>("CheckBoxDemsAsMaps")->click();
    EXPECT_FALSE(ConfigGPS->Dems_as_Maps.Valor()) << "written at once";
    EXPECT_EQ(ConfigGPS->Autoload_3D_Map.Valor(), antes);
    p.pagina.Guarda();
    EXPECT_NE(ConfigGPS->Autoload_3D_Map.Valor(), antes);
    // Compared by address: the page's editor works on the program's shared ramp itself, not on a
    // copy.
    EXPECT_EQ(p.pagina.Editor_Colores()->Rampa(), &ColoresHipsometricos());
    ConfigGPS->Pinter_Recuadros_DEM = true;
    Config_Base().Sombreado_Todo_DEM = true;
    ConfigGPS->Dems_as_Maps = true;
    ConfigGPS->Autoload_3D_Map = true;
}

} // namespace

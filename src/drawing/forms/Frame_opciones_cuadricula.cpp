/*
 * Fills the grid options page from ConfigGPS, writes the user's choices back and repaints the map.
 * Carga builds the lists and picks the entry for each stored spacing, Guarda turns the chosen
 * texts back into numbers, and Cambio runs Guarda and then the repaint. A spacing and its list
 * entry are linked by the entry's text alone, so the functions that format and parse a spacing
 * must agree with the texts added in Carga. The flag cargando_, true from construction until the
 * first Carga ends, keeps signals of half-filled controls from overwriting the settings.
 */
#include "drawing/forms/Frame_opciones_cuadricula.h"

#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Idc_coord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <cmath>

namespace {

QString Texto(const TIdiomaSeccion& s, int n)
{
    return QString::fromUtf8(s.Texto(n));
}

QString Grado()
{
    return Texto(IdiomaGPS, 97);
}

// The leading integer of a text, 0 when it has none.
int Entero_Inicial(const QString& texto)
{
    // The scan stops at the first character that is not a digit: "25 Km" gives 2, then 25, and
    // ends at the blank. A leading blank or sign gives 0.
    int n = 0;
    for (QChar c : texto) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

void Selecciona_Texto(QComboBox* combo, const QString& texto)
{
    // findText gives -1 for a text the list does not hold, and the first entry is chosen instead.
    // A stored spacing of 0 takes this way, since "0 m" and 0 degrees are not among the entries.
    const int i = combo->findText(texto);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

QString Texto_Rejilla_UTM(double km)
{
    // 25 gives "25 Km" and 0.5 gives "500 m". Blank and capitals must match the entries in Carga,
    // or the lookup falls back to the first one.
    if (km > 0.99)
        return QString::number(int(km)) + QStringLiteral(" Km");
    return QString::number(int(km * 1000)) + QStringLiteral(" m");
}

QString Texto_Rejilla_Grados(double grados)
{
    // The tolerance has to stay below 1/60 = 0.0167, or a spacing of one minute would count as
    // whole degrees.
    if (std::fabs(grados - std::round(grados)) < 0.01)
        return QString::number(int(grados)) + Grado();
    // 0.25 * 60 gives 15'. The product is rounded, not cut, because a stored fraction such as 1/60
    // need not come back as exactly 1.
    return QString::number(int(std::lround(grados * 60)) % 60) + u'\'';
}

double Escala_Rejilla_UTM(const QString& texto)
{
    const int n = Entero_Inicial(texto);
    // "5 Km" gives 5 and "500 m" gives 500 * 0.001 = 0.5; a text without a leading number gives 0,
    // which Guarda takes as no grid.
    return texto.contains(QStringLiteral("Km")) ? n : n * 0.001;
}

double Escala_Rejilla_Grados(const QString& texto)
{
    const int n = Entero_Inicial(texto);
    // "15'" gives 15 / 60 = 0.25, while a text without the minute mark counts as whole degrees.
    // The search starts at 1 because a digit has to come before the mark.
    return texto.indexOf(u'\'', 1) > 0 ? n / 60.0 : n;
}

TFrame_Opciones_Cuadricula::TFrame_Opciones_Cuadricula(TDatos_ZarvoGPS* visor, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Cuadricula", parent), visor_(visor)
{
    auto* g = new QGridLayout(this);
    LabelRejillaUTM = new QLabel(QStringLiteral("Tamaño de la Rejilla UTM:"), this);
    LabelRejillaUTM->setObjectName("LabelRejillaUTM");
    ComboBoxRejilla_UTM = new QComboBox(this);
    ComboBoxRejilla_UTM->setObjectName("ComboBoxRejilla_UTM");
    Frame_Boton_Color_Grad_UTM = new TFrame_Boton_Color(this);
    Frame_Boton_Color_Grad_UTM->setObjectName("Frame_Boton_Color_Grad_UTM");
    CheckLabelsCuadProy = new QCheckBox(this);
    CheckLabelsCuadProy->setObjectName("CheckLabelsCuadProy");
    LabelRejillaGrados = new QLabel(this);
    LabelRejillaGrados->setObjectName("LabelRejillaGrados");
    ComboBoxRejilla_Grados = new QComboBox(this);
    ComboBoxRejilla_Grados->setObjectName("ComboBoxRejilla_Grados");
    Frame_Boton_Color_Grad_Grados = new TFrame_Boton_Color(this);
    Frame_Boton_Color_Grad_Grados->setObjectName("Frame_Boton_Color_Grad_Grados");
    CheckBoxLabelsCuadGrados = new QCheckBox(this);
    CheckBoxLabelsCuadGrados->setObjectName("CheckBoxLabelsCuadGrados");
    CheckBoxUsarDatumMapaPrimario = new QCheckBox(this);
    CheckBoxUsarDatumMapaPrimario->setObjectName("CheckBoxUsarDatumMapaPrimario");
    g->addWidget(LabelRejillaUTM, 0, 0);
    g->addWidget(ComboBoxRejilla_UTM, 1, 0);
    g->addWidget(Frame_Boton_Color_Grad_UTM, 1, 1);
    g->addWidget(CheckLabelsCuadProy, 1, 2);
    g->addWidget(LabelRejillaGrados, 2, 0);
    g->addWidget(ComboBoxRejilla_Grados, 3, 0);
    g->addWidget(Frame_Boton_Color_Grad_Grados, 3, 1);
    g->addWidget(CheckBoxLabelsCuadGrados, 3, 2);
    g->addWidget(CheckBoxUsarDatumMapaPrimario, 4, 0, 1, 3);
    g->setRowStretch(5, 1);
    g->setColumnStretch(3, 1);
    for (QComboBox* c : {ComboBoxRejilla_UTM, ComboBoxRejilla_Grados})
        QObject::connect(c, &QComboBox::currentIndexChanged, this, [this] { Cambio(); });
    for (QCheckBox* c : {CheckLabelsCuadProy, CheckBoxLabelsCuadGrados})
        QObject::connect(c, &QCheckBox::toggled, this, [this] { Cambio(); });
    for (TFrame_Boton_Color* b : {Frame_Boton_Color_Grad_UTM, Frame_Boton_Color_Grad_Grados})
        b->Cambiado = [this](TFrame_Boton_Color*) { Cambio(); };
}

void TFrame_Opciones_Cuadricula::Carga()
{
    // Raised before the lists are touched: clear() and addItem() change the current index, and the
    // signal would reach Guarda with a half-filled list. As each list is emptied first, the page
    // can be loaded again.
    cargando_ = true;
    LabelRejillaUTM->setText(Texto(IdiomaOpciones, 18));
    ComboBoxRejilla_UTM->clear();
    ComboBoxRejilla_UTM->addItem(Texto(IdiomaOpciones, 20));
    for (const char* t : {"50 Km", "25 Km", "10 Km", "5 Km", "2 Km", "1 Km", "500 m", "200 m", "100 m", "50 m", "20 m",
                          "10 m", "5 m", "2 m", "1 m"})
        ComboBoxRejilla_UTM->addItem(QString::fromLatin1(t));
    Selecciona_Texto(ComboBoxRejilla_UTM, Texto_Rejilla_UTM(ConfigGPS->Escala_Rejilla_UTM.Valor()));

    LabelRejillaGrados->setText(Texto(IdiomaOpciones, 59));
    ComboBoxRejilla_Grados->clear();
    ComboBoxRejilla_Grados->addItem(Texto(IdiomaOpciones, 20));
    for (int g : {30, 20, 15, 12, 10, 9, 6, 5, 3, 2, 1})
        ComboBoxRejilla_Grados->addItem(QString::number(g) + Grado());
    for (int m : {30, 15, 10, 6, 5, 2, 1})
        ComboBoxRejilla_Grados->addItem(QString::number(m) + u'\'');
    Selecciona_Texto(ComboBoxRejilla_Grados, Texto_Rejilla_Grados(ConfigGPS->Escala_Rejilla_Grados.Valor()));

    Frame_Boton_Color_Grad_UTM->Inicializa(uint32_t(ConfigGPS->Color_Malla_UTM.Valor()), false, nullptr, false);
    Frame_Boton_Color_Grad_Grados->Inicializa(uint32_t(ConfigGPS->Color_Malla_Grados.Valor()), false, nullptr, false);
    // The buttons' controls are placed by hand: the layout keeps room for them.
    for (TFrame_Boton_Color* b : {Frame_Boton_Color_Grad_UTM, Frame_Boton_Color_Grad_Grados})
        b->setMinimumSize(QSize(b->childrenRect().right() + 1, b->childrenRect().bottom() + 1));
    CheckBoxLabelsCuadGrados->setChecked(ConfigGPS->Pinta_Labels_Rejilla_Grad.Valor());
    CheckLabelsCuadProy->setChecked(ConfigGPS->Pinta_Labels_Rejilla_Proy.Valor());
    CheckBoxUsarDatumMapaPrimario->setChecked(ConfigGPS->Grid_with_Primary_Map_Datum.Valor());
    CheckLabelsCuadProy->setText(Texto(IdiomaOpciones, 100));
    CheckBoxLabelsCuadGrados->setText(Texto(IdiomaOpciones, 100));
    CheckBoxUsarDatumMapaPrimario->setText(Texto(IdiomaOpciones, 149));
    // Lowered only after the check boxes are set, since setChecked emits toggled whenever it
    // changes the state.
    cargando_ = false;
}

void TFrame_Opciones_Cuadricula::Guarda()
{
    // Before the first Carga the lists are empty, and saving them would store spacing 0 and switch
    // both grids off.
    if (cargando_)
        return;
    const double utm = Escala_Rejilla_UTM(ComboBoxRejilla_UTM->currentText());
    ConfigGPS->Escala_Rejilla_UTM = utm;
    // The drawing flag is derived from the spacing: "500 m" stores 0.5 and true, an entry without
    // a number stores 0 and false. The exact comparison holds because that 0 comes from an integer
    // and not from rounding.
    ConfigGPS->Pinta_Rejilla_UTM = utm != 0;
    const double grados = Escala_Rejilla_Grados(ComboBoxRejilla_Grados->currentText());
    ConfigGPS->Escala_Rejilla_Grados = grados;
    ConfigGPS->Pinta_Rejilla_Grados = grados != 0;
    ConfigGPS->Color_Malla_UTM = int32_t(Frame_Boton_Color_Grad_UTM->Retorna_Color());
    ConfigGPS->Color_Malla_Grados = int32_t(Frame_Boton_Color_Grad_Grados->Retorna_Color());
    ConfigGPS->Pinta_Labels_Rejilla_Grad = CheckBoxLabelsCuadGrados->isChecked();
    ConfigGPS->Pinta_Labels_Rejilla_Proy = CheckLabelsCuadProy->isChecked();
    ConfigGPS->Grid_with_Primary_Map_Datum = CheckBoxUsarDatumMapaPrimario->isChecked();
}

QString TFrame_Opciones_Cuadricula::Titulo()
{
    return Texto(IdiomaOpciones, 126);
}

void TFrame_Opciones_Cuadricula::Cambio()
{
    if (cargando_)
        return;
    // The settings are written before the repaint is asked for, and they are stored even when the
    // page has no viewer.
    Guarda();
    if (visor_)
        visor_->Repinta_Todo(&Modo_Repintado_Total);
}

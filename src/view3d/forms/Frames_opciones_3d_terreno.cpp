/*
 * Builds two pages of the options dialog and ties their controls to ConfigGPS. The light page's
 * handlers write the setting first and then call Avisa, so its Guarda has nothing left to do. The
 * terrain page keeps copies of some settings from Carga, and Guarda compares the edited values
 * with them, or with the current settings, to choose the level it raises in the shared context.
 * Both pages hold a loading flag, with opposite senses (cargado_ and cargando_), so that filling
 * the controls does not write back or notify. Until Carga has run once, the handlers do nothing.
 */
#include "view3d/forms/Frames_opciones_3d_terreno.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Unidades.h"
#include "view3d/forms/Frames_opciones_3d.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

// The kind of unit given to TUnidades. Both conversions and the unit's name must use the same
// kind, or the number in the box and the label beside it would disagree.
constexpr int Tipo_Distancia = 2;
// Indexed by the position in ComboBoxTamTexturas, so the order here and the order of the entries
// added in Carga must stay the same. Position 3, for example, stores 1024.
constexpr int Tamanyos_Textura[] = {0, 256, 512, 1024, 2048};

// The parent owns the slider, so nobody deletes it by hand. The range is set here, before a
// handler is connected, so that setting it writes no setting.
QSlider* Barra(QWidget* padre, const char* nombre, Qt::Orientation o, int minimo, int maximo, int frecuencia)
{
    auto* b = new QSlider(o, padre);
    b->setObjectName(nombre);
    b->setRange(minimo, maximo);
    b->setTickInterval(frecuencia);
    b->setTickPosition(o == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
    return b;
}

// Works for a widget type that can be built from its parent alone. The parent owns the result.
template <class T>
T* Control(QWidget* padre, const char* nombre)
{
    auto* c = new T(padre);
    c->setObjectName(nombre);
    return c;
}

// The light's pair of angles in use: the sun's or the fixed light's.
TfloatConfig& Angulo_Horizontal()
{
    // Returns the setting itself, not its value, so that the handlers can assign through it. The
    // choice is made again at each call: after Usar_Sol_3D changes, the same call reaches the
    // other pair.
    return ConfigGPS->Usar_Sol_3D.Valor() ? ConfigGPS->Angulo_Horiz_Solar_3D : ConfigGPS->Angulo_Horiz_Luz_3D;
}

TfloatConfig& Angulo_Vertical()
{
    return ConfigGPS->Usar_Sol_3D.Valor() ? ConfigGPS->Angulo_Vert_Solar_3D : ConfigGPS->Angulo_Vert_Luz_3D;
}

} // namespace

// --- Lights ---

TFrame_Opciones3D_Luces::TFrame_Opciones3D_Luces(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Luces", parent)
{
    auto* g = new QGridLayout(this);
    auto* panel3 = new QGroupBox(this);
    auto* v3 = new QVBoxLayout(panel3);
    RadioButtonNoLuz = Control<QRadioButton>(panel3, "RadioButtonNoLuz");
    RadioButtonLuzSolar = Control<QRadioButton>(panel3, "RadioButtonLuzSolar");
    v3->addWidget(RadioButtonNoLuz);
    v3->addWidget(RadioButtonLuzSolar);

    auto* panel1 = new QGroupBox(this);
    auto* g1 = new QGridLayout(panel1);
    TrackBarHorizontal = Barra(panel1, "TrackBarHorizontal", Qt::Horizontal, -90, 90, 30);
    LabelHorizontal = Control<QLabel>(panel1, "LabelHorizontal");
    // This bar runs opposite to its angle: position 0 stands for 180 degrees and position 180 for
    // 0. Code that reads or sets it subtracts from 180.
    TrackBarVertical = Barra(panel1, "TrackBarVertical", Qt::Vertical, 0, 180, 30);
    LabelVertical = Control<QLabel>(panel1, "LabelVertical");
    g1->addWidget(LabelHorizontal, 0, 0);
    g1->addWidget(TrackBarHorizontal, 1, 0);
    // The sun-hour button stays hidden: the sun's angles are set by the bars.
    BotHoraSolar = Control<QPushButton>(panel1, "BotHoraSolar");
    BotHoraSolar->hide();
    g1->addWidget(LabelVertical, 0, 1);
    g1->addWidget(TrackBarVertical, 1, 1, 2, 1);
    g1->addWidget(BotHoraSolar, 2, 0);

    auto* panel2 = new QGroupBox(this);
    auto* g2 = new QGridLayout(panel2);
    LabelLuzAmbiente = Control<QLabel>(panel2, "LabelLuzAmbiente");
    TrackBarAmbient = Barra(panel2, "TrackBarAmbient", Qt::Horizontal, 0, 10, 1);
    LabelLuzTotal = Control<QLabel>(panel2, "LabelLuzTotal");
    TrackBarLuzMaxima = Barra(panel2, "TrackBarLuzMaxima", Qt::Horizontal, 0, 10, 1);
    CheckBoxShadeSuave = Crea_Check(panel2, "CheckBoxShadeSuave");
    g2->addWidget(LabelLuzAmbiente, 0, 0);
    g2->addWidget(TrackBarAmbient, 0, 1);
    g2->addWidget(LabelLuzTotal, 1, 0);
    g2->addWidget(TrackBarLuzMaxima, 1, 1);
    g2->addWidget(CheckBoxShadeSuave, 2, 0, 1, 2);

    g->addWidget(panel3, 0, 0);
    g->addWidget(panel1, 1, 0);
    g->addWidget(panel2, 2, 0);
    // Row 3 is empty and takes the spare height, which keeps the three groups together at the top.
    g->setRowStretch(3, 1);

    // The clicked signal comes from the user and not from setChecked, so Carga can mark a button
    // without running this handler.
    QObject::connect(RadioButtonNoLuz, &QRadioButton::clicked, this, [this] {
        if (!cargado_) return;
        ConfigGPS->luces_activadas = false;
        Avisa();
    });
    QObject::connect(RadioButtonLuzSolar, &QRadioButton::clicked, this, [this] {
        if (!cargado_) return;
        // The sun's pair must be chosen before Pon_Barras_Angulos, which reads the angles through
        // this setting. In the other order the bars would show the pair used until now.
        ConfigGPS->Usar_Sol_3D = true;
        ConfigGPS->luces_activadas = true;
        Pon_Barras_Angulos();
        Avisa();
    });
    QObject::connect(TrackBarHorizontal, &QSlider::valueChanged, this, [this](int p) {
        if (!cargado_) return;
        Angulo_Horizontal() = double(p);
        Rotula();
        Avisa();
    });
    QObject::connect(TrackBarVertical, &QSlider::valueChanged, this, [this](int p) {
        if (!cargado_) return;
        // Position 150 gives an angle of 30. The setting and the labels are touched only when the
        // angle differs by more than 0.01, while the notice goes out in both cases.
        const double v = 180.0 - p;
        if (std::fabs(v - Angulo_Vertical().Valor()) > 0.01) {
            Angulo_Vertical() = v;
            Rotula();
        }
        Avisa();
    });
    QObject::connect(TrackBarAmbient, &QSlider::valueChanged, this, [this](int p) {
        if (!cargado_) return;
        // Positions 0 to 10 become proportions 0 to 1: position 3 stores 0.3.
        ConfigGPS->Proporcion_Ambient_Luz3D = double(p) / TrackBarAmbient->maximum();
        Avisa();
    });
    QObject::connect(TrackBarLuzMaxima, &QSlider::valueChanged, this, [this](int p) {
        if (!cargado_) return;
        // The middle of the bar is proportion 1, so the range is 0 to 2: position 5 stores 1.0 and
        // position 10 stores 2.0.
        ConfigGPS->Proporcion_Luz_Maxima3D = double(p) / (TrackBarLuzMaxima->maximum() * 0.5);
        Avisa();
    });
    QObject::connect(CheckBoxShadeSuave, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!cargado_) return;
        ConfigGPS->Modo_Shade = marcado;
        Avisa();
    });
}

void TFrame_Opciones3D_Luces::Carga()
{
    // The setValue and setChecked calls below emit signals. With the flag down their handlers
    // return at once, so loading neither rounds the stored settings to whole bar steps nor
    // notifies the view.
    cargado_ = false;
    RadioButtonNoLuz->setText(Texto_Seccion(IdiomaRelieves, 67));
    RadioButtonLuzSolar->setText(Texto_Seccion(IdiomaRelieves, 69));
    LabelLuzAmbiente->setText(Texto_Seccion(IdiomaRelieves, 70));
    LabelLuzTotal->setText(Texto_Seccion(IdiomaRelieves, 87));
    CheckBoxShadeSuave->setText(Texto_Seccion(IdiomaRelieves, 73));
    BotHoraSolar->setText(Texto_Seccion(IdiomaRelieves, 72));
    setWindowTitle(Texto_Seccion(IdiomaRelieves, 71));
    (ConfigGPS->luces_activadas.Valor() ? RadioButtonLuzSolar : RadioButtonNoLuz)->setChecked(true);
    Pon_Barras_Angulos();
    // The fraction of a step is dropped: a stored 0.35 gives 3.5 and the bar stands at 3.
    TrackBarAmbient->setValue(int(std::trunc(ConfigGPS->Proporcion_Ambient_Luz3D.Valor() * TrackBarAmbient->maximum())));
    // The inverse of the handler's division: 1.5 times 5 is 7.5, shown as 7. Here the halving is
    // an integer division, so the two agree only while the bar's maximum is even.
    TrackBarLuzMaxima->setValue(
        int(std::trunc(ConfigGPS->Proporcion_Luz_Maxima3D.Valor() * (TrackBarLuzMaxima->maximum() / 2))));
    CheckBoxShadeSuave->setChecked(ConfigGPS->Modo_Shade.Valor());
    cargado_ = true;
}

void TFrame_Opciones3D_Luces::Pon_Barras_Angulos()
{
    // Moving the bars here must not write the truncated positions back.
    const QSignalBlocker h(TrackBarHorizontal), v(TrackBarVertical);
    // Both bars take their angles from the pair in use, cut to whole degrees: 45.8 is shown as 45.
    TrackBarHorizontal->setValue(int(std::trunc(Angulo_Horizontal().Valor())));
    TrackBarVertical->setValue(int(std::trunc(180.0 - Angulo_Vertical().Valor())));
    // With their signals blocked the bars do not run the handlers that refresh the labels, so it
    // is done here.
    Rotula();
}

void TFrame_Opciones3D_Luces::Rotula()
{
    // The labels follow the bars' positions and not the settings, so they show whole degrees. A
    // vertical bar at 135 reads 45.
    LabelHorizontal->setText(Texto_Seccion(IdiomaRelieves, 74) + QString::number(TrackBarHorizontal->value()));
    LabelVertical->setText(Texto_Seccion(IdiomaRelieves, 75) + QString::number(180 - TrackBarVertical->value()));
}

void TFrame_Opciones3D_Luces::Avisa()
{
    // Silent during Carga, and also when no view has been given to the page, since calling an
    // empty std::function would throw.
    if (cargado_ && Notifica) Notifica(1);
}

QString TFrame_Opciones3D_Luces::Titulo()
{
    return Texto_Seccion(IdiomaRelieves, 120);
}

// --- Terrain ---

TFrame_Opciones3D_Montanyas::TFrame_Opciones3D_Montanyas(TContexto_Opciones_3D* contexto, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Montanyas", parent), contexto_(contexto)
{
    auto* g = new QGridLayout(this);
    ImageExtension = Control<QLabel>(this, "ImageExtension");
    LabelExtension = Control<QLabel>(this, "LabelExtension");
    EditExtension = Control<QLineEdit>(this, "EditExtension");
    LabelUnidadDistancia = Control<QLabel>(this, "LabelUnidadDistancia");
    LabelInfoActual = Control<QLabel>(this, "LabelInfoActual");
    LabelNumMaxTriangulos = Control<QLabel>(this, "LabelNumMaxTriangulos");
    EditNumTriang = Control<QLineEdit>(this, "EditNumTriang");
    CheckBoxMultiResolucion = Crea_Check(this, "CheckBoxMultiResolucion");
    CheckBoxMipMapping = Crea_Check(this, "CheckBoxMipMapping");
    CheckBoxRegen = Crea_Check(this, "CheckBoxRegen");
    CheckBoxParedes = Crea_Check(this, "CheckBoxParedes");
    LabelModoRender = Control<QLabel>(this, "LabelModoRender");
    ComboBoxModoRender = Control<QComboBox>(this, "ComboBoxModoRender");
    LabelTamanyoTexturas = Control<QLabel>(this, "LabelTamanyoTexturas");
    ComboBoxTamTexturas = Control<QComboBox>(this, "ComboBoxTamTexturas");
    Frame_Boton_Color_Quads = new TFrame_Boton_Color(this);
    Frame_Boton_Color_Quads->setObjectName("Frame_Boton_Color_Quads");
    // The colour frame places its controls itself: it keeps its form's size.
    Frame_Boton_Color_Quads->setMinimumSize(Frame_Boton_Color_Quads->size());
    // Each ++fila opens a new row, and a plain fila stays on the row just opened. A control
    // inserted with ++fila moves the following ones down without renumbering.
    int fila = 0;
    g->addWidget(ImageExtension, fila, 0, 1, 3);
    g->addWidget(LabelExtension, ++fila, 0);
    g->addWidget(EditExtension, fila, 1);
    g->addWidget(LabelUnidadDistancia, fila, 2);
    g->addWidget(LabelNumMaxTriangulos, ++fila, 0);
    g->addWidget(EditNumTriang, fila, 1);
    // The casts give the braced list a single element type, which the range loop needs. The list's
    // order is the order on the page.
    for (QWidget* w : {static_cast<QWidget*>(CheckBoxMultiResolucion), static_cast<QWidget*>(CheckBoxRegen),
                       static_cast<QWidget*>(CheckBoxParedes), static_cast<QWidget*>(CheckBoxMipMapping)})
        g->addWidget(w, ++fila, 0, 1, 3);
    g->addWidget(LabelTamanyoTexturas, ++fila, 0);
    g->addWidget(ComboBoxTamTexturas, fila, 1);
    g->addWidget(LabelModoRender, ++fila, 0);
    g->addWidget(ComboBoxModoRender, fila, 1);
    g->addWidget(Frame_Boton_Color_Quads, ++fila, 0, 1, 3);
    g->addWidget(LabelInfoActual, ++fila, 0, 1, 3);
    g->setRowStretch(++fila, 1);
    g->setColumnStretch(3, 1);

    // The render mode is stored and shown at once, and Guarda does not write it again. Index -1
    // means that the combo box has no current entry, for example after clear().
    QObject::connect(ComboBoxModoRender, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_ || i < 0) return;
        ConfigGPS->Modo_Render_3D = i;
        if (Notifica) Notifica(0);
    });
    Frame_Boton_Color_Quads->Cambiado = [this](TFrame_Boton_Color*) { Color_Cambiado(); };
}

void TFrame_Opciones3D_Montanyas::Carga()
{
    // Emptying and refilling the combo boxes below changes their current index. The flag keeps
    // those changes out of the settings until the last line.
    cargando_ = true;
    const DString carpeta = Retorna_Directorio_Exe() + "/symbols/internal/";
    // If the picture cannot be loaded the pixmap is null and the label shows no picture.
    ImageExtension->setPixmap(QPixmap(QString::fromUtf8((carpeta + "3Dextension.bmp").c_str())));
    // These three copies are the values before editing. Guarda compares with them after it has
    // written the new ones, when the old settings are gone.
    triangulos_ = ConfigGPS->Numero_Triangulos_DEM.Valor();
    textura_ = ConfigGPS->Tamanyo_Textura_3D.Valor();
    mipmap_ = ConfigGPS->Usar_Texturas_Mipmap.Valor();
    const double extension =
        TUnidades::Convierte_a_Usuario(ConfigGPS->Extension_Montanyas_3D.Valor(), Tipo_Distancia);
    EditExtension->setText(QString::number(static_cast<long long>(std::trunc(extension))));
    LabelUnidadDistancia->setText(QString::fromUtf8(TUnidades::Retorna_Nombre_Usuario(Tipo_Distancia)));
    LabelExtension->setText(Texto_Seccion(IdiomaMapas, 89));
    LabelNumMaxTriangulos->setText(Texto_Seccion(IdiomaRelieves, 66));
    EditNumTriang->setText(QString::number(triangulos_));
    LabelTamanyoTexturas->setText(Texto_Seccion(IdiomaRelieves, 59));
    ComboBoxTamTexturas->clear();
    ComboBoxTamTexturas->addItem(Texto_Seccion(IdiomaRelieves, 60));
    // A stored size that is not in the table leaves entry 0 chosen, and accepting the page then
    // stores 0.
    int elegido = 0;
    for (int i = 1; i < 5; ++i) {
        ComboBoxTamTexturas->addItem(QStringLiteral("%1 x %1").arg(Tamanyos_Textura[i]));
        if (textura_ == Tamanyos_Textura[i]) elegido = i;
    }
    ComboBoxTamTexturas->setCurrentIndex(elegido);
    CheckBoxMultiResolucion->setText(Texto_Seccion(Idioma3D, 58));
    CheckBoxMultiResolucion->setChecked(ConfigGPS->Use_2004__3D_System.Valor() == 2);
    // An ampersand in a check box's text marks a shortcut letter and is not shown as such, so it
    // is taken out.
    CheckBoxRegen->setText(Texto_Seccion(IdiomaRelieves, 127).remove(u'&'));
    CheckBoxRegen->setChecked(ConfigGPS->Regenerate_all3D__Automaticly.Valor());
    CheckBoxParedes->setText(QStringLiteral("Draw vertical walls at the borders"));
    CheckBoxParedes->setChecked(ConfigGPS->Draw_Landscape_Walls.Valor());
    CheckBoxMipMapping->setText(Texto_Seccion(Idioma3D, 29));
    CheckBoxMipMapping->setChecked(mipmap_);
    LabelModoRender->setText(Texto_Seccion(IdiomaRelieves, 88));
    ComboBoxModoRender->clear();
    // The entry's position is the stored mode: mode 2 is the third entry, with text 78.
    for (int i = 0; i < 4; ++i) ComboBoxModoRender->addItem(Texto_Seccion(IdiomaRelieves, 76 + i));
    ComboBoxModoRender->setCurrentIndex(ConfigGPS->Modo_Render_3D.Valor());
    // The string is held in a local so that the pointer given to Inicializa stays valid during the
    // call.
    const std::string color = Texto_Seccion(IdiomaRelieves, 112).toStdString();
    Frame_Boton_Color_Quads->Inicializa(uint32_t(ConfigGPS->Surface_3D_Color.Valor()), false, color.c_str(), false);
    if (contexto_ && !contexto_->info.Es_Vacia()) LabelInfoActual->setText(QString::fromUtf8(contexto_->info.c_str()));
    cargando_ = false;
}

void TFrame_Opciones3D_Montanyas::Guarda()
{
    // A stand-alone context takes the raised levels when the page has none. Its aplica is empty,
    // so Pide_Aplicar at the end does nothing and the code needs no null checks.
    TContexto_Opciones_3D sin_vista;
    TContexto_Opciones_3D& c = contexto_ ? *contexto_ : sin_vista;
    const double extension = TUnidades::Convierte_de_Usuario(
        std::strtod(EditExtension->text().toUtf8().constData(), nullptr), Tipo_Distancia);
    // Differences up to 0.1, in the stored unit, count as no change and do not ask for new layers.
    if (std::fabs(extension - ConfigGPS->Extension_Montanyas_3D.Valor()) > 0.1) {
        ConfigGPS->Extension_Montanyas_3D = extension;
        c.Sube(TContexto_Opciones_3D::Capas);
    }
    const QString triangulos = EditNumTriang->text().trimmed();
    const long n = std::strtol(triangulos.toUtf8().constData(), nullptr, 10);
    // Empty text, text that does not start with a number, zero and negative numbers keep the
    // stored count. Comparing the setting afterwards, and not the text, means that a refused entry
    // raises no level.
    if (!triangulos.isEmpty() && n > 0) ConfigGPS->Numero_Triangulos_DEM = int32_t(n);
    if (ConfigGPS->Numero_Triangulos_DEM.Valor() != triangulos_) c.Sube(TContexto_Opciones_3D::Capas);
    // Only the value 2 counts as checked. If the box still agrees with the setting, the stored
    // value stays as it is, even when it is neither 1 nor 2.
    if (CheckBoxMultiResolucion->isChecked() != (ConfigGPS->Use_2004__3D_System.Valor() == 2)) {
        ConfigGPS->Use_2004__3D_System = CheckBoxMultiResolucion->isChecked() ? 2 : 1;
        c.Sube(TContexto_Opciones_3D::Capas);
    }
    ConfigGPS->Regenerate_all3D__Automaticly = CheckBoxRegen->isChecked();
    ConfigGPS->Draw_Landscape_Walls = CheckBoxParedes->isChecked();
    const int32_t color = int32_t(Frame_Boton_Color_Quads->Retorna_Color());
    // When Color_Cambiado has already stored this colour the two are equal, and the level it
    // raised stands.
    if (color != ConfigGPS->Surface_3D_Color.Valor()) {
        ConfigGPS->Surface_3D_Color = color;
        c.Sube(TContexto_Opciones_3D::Texturas);
    }
    const int i = ComboBoxTamTexturas->currentIndex();
    // An index outside the table, such as -1 for no entry, falls back to entry 0.
    ConfigGPS->Tamanyo_Textura_3D = Tamanyos_Textura[i >= 0 && i < 5 ? i : 0];
    ConfigGPS->Usar_Texturas_Mipmap = CheckBoxMipMapping->isChecked();
    if (ConfigGPS->Tamanyo_Textura_3D.Valor() != textura_ || ConfigGPS->Usar_Texturas_Mipmap.Valor() != mipmap_)
        c.Sube(TContexto_Opciones_3D::Texturas);
    c.Pide_Aplicar();
}

TFrame_Opciones3D_Montanyas::~TFrame_Opciones3D_Montanyas()
{
    // The context is not owned and must outlive the page. After an accepted dialog this is the
    // second request, since Guarda has already made one.
    if (contexto_) contexto_->Pide_Aplicar();
}

void TFrame_Opciones3D_Montanyas::Color_Cambiado()
{
    const int32_t color = int32_t(Frame_Boton_Color_Quads->Retorna_Color());
    // Without a context the colour waits for Guarda, so cancelling then leaves the setting alone.
    // Choosing the same colour again raises no level.
    if (cargando_ || !contexto_ || color == ConfigGPS->Surface_3D_Color.Valor()) return;
    ConfigGPS->Surface_3D_Color = color;
    contexto_->Sube(TContexto_Opciones_3D::Colores);
    if (Notifica) Notifica(0);
}

QString TFrame_Opciones3D_Montanyas::Titulo()
{
    return Texto_Seccion(Idioma3D, 70);
}

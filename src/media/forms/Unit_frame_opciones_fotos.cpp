/*
 * Builds an options page for photos and moves its values between the controls and ConfigGPS. The
 * constructor creates and connects the controls, Carga fills in captions and current settings, and
 * Guarda writes the choices back. The thumbnail size is the exception: TrackBar1Change stores it
 * as soon as the slider moves, without waiting for Guarda. The other handlers enable or disable
 * dependent controls and tidy the seconds field.
 */
#include "media/forms/Unit_frame_opciones_fotos.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

QString Texto(int linea)
{
    return QString::fromUtf8(IdiomaFotos.Texto(linea));
}

// The new control belongs to padre, which deletes it; the object name lets it be found by name.
template <class T> T* Control(QWidget* padre, const char* nombre)
{
    auto* c = new T(padre);
    c->setObjectName(nombre);
    return c;
}

// A picture of the internal symbols, left out when it does not load.
void Carga_Imagen(QLabel* destino, const char* nombre)
{
    TStringNomFitx f(DString("symbols/internal/") + nombre);
    f.Pon_Dir_Programa();
    QPixmap p;
    if (p.load(QString::fromUtf8(f.Ruta_Sistema().c_str()))) destino->setPixmap(p);
}

// The preview sizes of the thumbnail steps 0, 2 and 3.
struct Vista_Previa {
    int ancho, alto, izquierda;
};
// Indexed by the slider's value, so it needs an entry for each position from 0 to 3. Entry 1
// repeats entry 0 and merely fills the gap, as TrackBar1Change turns 1 into 2 before reading the
// table.
constexpr Vista_Previa Previas[] = {{161, 121, 155}, {161, 121, 155}, {80, 60, 195}, {53, 40, 208}};

} // namespace

TFrame_Opciones_Fotos::TFrame_Opciones_Fotos(QWidget* parent) : TFrame_Opciones("TFrame_Opciones_Fotos", parent)
{
    setObjectName("TFrame_Opciones_Fotos");
    resize(476, 339);
    auto* capas = new QVBoxLayout(this);
    QWidget* arriba = Panel_Blanco(this, "Panel1");
    auto* r = new QGridLayout(arriba);
    Label1 = Control<QLabel>(arriba, "Label1");
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Label6 = Control<QLabel>(arriba, "Label6");
    RadioButton1 = Control<QRadioButton>(arriba, "RadioButton1");
    RadioButton2 = Control<QRadioButton>(arriba, "RadioButton2");
    Image1 = Control<QLabel>(arriba, "Image1");
    Image1->setFixedSize(34, 34);
    Image2 = Control<QLabel>(arriba, "Image2");
    Image2->setScaledContents(true);
    Label2 = Control<QLabel>(arriba, "Label2");
    TrackBar1 = Control<QSlider>(arriba, "TrackBar1");
    TrackBar1->setOrientation(Qt::Vertical);
    TrackBar1->setRange(0, 3);
    // A vertical slider has its minimum at the bottom; inverting it puts 0 at the top, beside the
    // "100%" label.
    TrackBar1->setInvertedAppearance(true);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    Label3 = Control<QLabel>(arriba, "Label3");
    Label3->setText("100%");
    Label4 = Control<QLabel>(arriba, "Label4");
    Label4->setText("50%");
    Label5 = Control<QLabel>(arriba, "Label5");
    Label5->setText("25%");
    auto* grupo_dibujo = new QButtonGroup(arriba);
    grupo_dibujo->addButton(RadioButton1);
    grupo_dibujo->addButton(RadioButton2);
    r->addWidget(Label1, 0, 0, 1, 4);
    r->addWidget(Label6, 1, 0, 1, 4);
    r->addWidget(RadioButton1, 2, 0);
    r->addWidget(RadioButton2, 2, 1);
    r->addWidget(Image1, 3, 0, Qt::AlignTop);
    r->addWidget(Image2, 3, 1, 3, 1, Qt::AlignTop);
    r->addWidget(Label2, 1, 2, 1, 2);
    r->addWidget(TrackBar1, 2, 2, 3, 1);
    r->addWidget(Label3, 2, 3);
    r->addWidget(Label4, 3, 3);
    r->addWidget(Label5, 4, 3);
    capas->addWidget(arriba);

    auto* abajo = new QHBoxLayout;
    QWidget* izquierda = Panel_Blanco(this, "Panel2");
    auto* ri = new QGridLayout(izquierda);
    Label8 = Control<QLabel>(izquierda, "Label8");
    Label8->setFont(negrita);
    // These three radio buttons share a parent and no button group, so Qt's automatic exclusivity
    // leaves one of them checked at a time. Guarda depends on that.
    RadioButton3 = Control<QRadioButton>(izquierda, "RadioButton3");
    RadioButton4 = Control<QRadioButton>(izquierda, "RadioButton4");
    Edit1 = Control<QLineEdit>(izquierda, "Edit1");
    Edit1->setMaximumWidth(60);
    RadioButton5 = Control<QRadioButton>(izquierda, "RadioButton5");
    ri->addWidget(Label8, 0, 0, 1, 2);
    ri->addWidget(RadioButton3, 1, 0, 1, 2);
    ri->addWidget(RadioButton4, 2, 0);
    ri->addWidget(Edit1, 2, 1);
    ri->addWidget(RadioButton5, 3, 0, 1, 2);
    QWidget* derecha = Panel_Blanco(this, "Panel3");
    auto* rd = new QVBoxLayout(derecha);
    Label7 = Control<QLabel>(derecha, "Label7");
    Label7->setFont(negrita);
    CheckBox1 = Control<QCheckBox>(derecha, "CheckBox1");
    CheckBox2 = Control<QCheckBox>(derecha, "CheckBox2");
    CheckBox3 = Control<QCheckBox>(derecha, "CheckBox3");
    // The casts give the braced list a single element type; with mixed widget classes the loop
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(CheckBox3)})
        rd->addWidget(w);
    rd->addStretch(1);
    abajo->addWidget(izquierda);
    abajo->addWidget(derecha);
    capas->addLayout(abajo);
    capas->addStretch(1);

    // The radio buttons use clicked and the text field textEdited, which code calling setChecked
    // or setText does not emit. The slider's valueChanged does fire from code, which is why
    // setValue is wrapped in a QSignalBlocker elsewhere.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    connect(RadioButton4, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
    connect(RadioButton5, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
}

QString TFrame_Opciones_Fotos::Titulo()
{
    return Texto(27);
}

// Reads the settings into the controls. It can also change one, because the TrackBar1Change call
// near the end writes the thumbnail size back: a stored 1 becomes 2, and a value above 3 is cut to
// 3 by the slider's range.
void TFrame_Opciones_Fotos::Carga()
{
    Label1->setText(Texto(31));
    Label2->setText(Texto(32));
    Label6->setText(Texto(33));
    RadioButton1->setText(Texto(28));
    RadioButton2->setText(Texto(29));
    CheckBox1->setText(Texto(34));
    CheckBox2->setText(Texto(35));
    Label7->setText(Texto(36));
    Label8->setText(Texto(37));
    RadioButton3->setText(Texto(38));
    RadioButton4->setText(Texto(39));
    RadioButton5->setText(Texto(40));
    CheckBox3->setText(Texto(45));
    TConfig& c = *ConfigGPS;
    (c.Pinta_thumbnail ? RadioButton2 : RadioButton1)->setChecked(true);
    (c.Visualizar_Fotos_tiempo ? RadioButton4 : RadioButton3)->setChecked(true);
    // Comes after the choice between the other two, so pausing wins if both settings are on;
    // checking this button releases RadioButton4.
    if (c.Pausar_Animacion_Fotos) RadioButton5->setChecked(true);
    Edit1->setText(QString::number(int(c.Segundos_Visualizar_Foto)));
    {
        // Holds back the signal so that the explicit call below does the work once. That call is
        // needed in any case, since setting an unchanged value emits nothing and the preview would
        // not get its size.
        const QSignalBlocker sin_aviso(TrackBar1);
        TrackBar1->setValue(c.Thumbnail);
    }
    CheckBox1->setChecked(c.Pinta_Nom_Fotos);
    CheckBox2->setChecked(c.Abre_Subdirectorios_Fotos);
    CheckBox3->setChecked(c.reproductor_defecto);
    TrackBar1Change();
    Carga_Imagen(Image1, "foto.bmp");
    Carga_Imagen(Image2, "thumbnail.bmp");
}

void TFrame_Opciones_Fotos::Guarda()
{
    TConfig& c = *ConfigGPS;
    c.Pinta_thumbnail = RadioButton2->isChecked();
    c.Thumbnail = TrackBar1->value();
    c.Pinta_Nom_Fotos = CheckBox1->isChecked();
    c.Abre_Subdirectorios_Fotos = CheckBox2->isChecked();
    c.reproductor_defecto = CheckBox3->isChecked();
    // Turns the three buttons into two settings that are not both true: RadioButton3 gives false
    // and false, RadioButton4 gives timed display, RadioButton5 gives pausing. The seconds are
    // stored with RadioButton4 alone, so another choice keeps the earlier number.
    c.Visualizar_Fotos_tiempo = false;
    if (RadioButton4->isChecked()) {
        c.Visualizar_Fotos_tiempo = true;
        // Text that does not start with a number is stored as 0, and with 0 seconds
        // TFrame_Media::Muestra starts no countdown.
        c.Segundos_Visualizar_Foto = std::atoi(Edit1->text().toUtf8().constData());
    }
    c.Pausar_Animacion_Fotos = RadioButton5->isChecked();
}

void TFrame_Opciones_Fotos::RadioButton1Click()
{
    Habilita_Miniatura(false);
}

void TFrame_Opciones_Fotos::RadioButton2Click()
{
    RadioButton2->setChecked(true);
    Habilita_Miniatura(true);
}

// The track bar, the thumbnail preview and the size labels.
void TFrame_Opciones_Fotos::Habilita_Miniatura(bool habilitado)
{
    for (QWidget* w : {static_cast<QWidget*>(TrackBar1), static_cast<QWidget*>(Image2),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Label5)})
        w->setEnabled(habilitado);
}

// Skips position 1, resizes the preview to match and stores the size at once.
void TFrame_Opciones_Fotos::TrackBar1Change()
{
    if (TrackBar1->value() == 1) {
        // Without the blocker, setValue would call this method again from inside itself.
        const QSignalBlocker sin_aviso(TrackBar1);
        TrackBar1->setValue(2);
    }
    // The clamp keeps the index inside the table's four entries.
    const Vista_Previa& v = Previas[std::clamp(TrackBar1->value(), 0, 3)];
    Image2->setFixedSize(v.ancho, v.alto);
    ConfigGPS->Thumbnail = TrackBar1->value();
}

void TFrame_Opciones_Fotos::RadioButton3Click()
{
    if (RadioButton3->isChecked()) Edit1->setEnabled(false);
}

void TFrame_Opciones_Fotos::RadioButton4Click()
{
    if (RadioButton4->isChecked()) Edit1->setEnabled(true);
}

// Rewrites the field after each edit by the user: "12a" becomes "12", "007" becomes "7" and an
// empty field becomes "0". setText does not emit textEdited, so this does not call itself.
void TFrame_Opciones_Fotos::Edit1Change()
{
    Edit1->setText(QString::number(std::atoi(Edit1->text().toUtf8().constData())));
}

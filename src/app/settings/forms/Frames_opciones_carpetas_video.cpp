/*
 * Edits the data folders and the video capture settings, both held in ConfigGPS. The folders page
 * builds its rows from a table at each Carga; a row keeps a pointer to its setting, through which
 * Guarda writes the text back. The video page fills its lists with cargando_ set, so that its
 * handlers ignore the signals this causes; later changes in the lists and the frame rate are
 * stored as they happen. Some handlers store a single value and others call Guarda, which leaves
 * out the quality.
 */
#include "app/settings/forms/Frames_opciones_carpetas_video.h"

#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/settings/Config.h"
#include "app/settings/Tipos_archivo.h"
#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "base/Idioma_zarvogps.h"
#include "data/Listas_campos.h"
#include "platform/system/Procesos.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Selecciona_directorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

// --- Folders page ---

namespace {

// setting is a function and not a pointer, so ConfigGPS is read when Carga builds the row and not
// when the table is initialised. The caption is kept as a section and a line number, so its text
// is looked up again at each load.
struct TFilaCarpeta {
    TstringConfig& (*setting)();
    const TIdiomaSeccion& seccion;
    int linea;
};

// The position here is the row number used in the object names and by Examina. A new folder needs
// Num_Filas raised, and one put among the first two changes which folders stand above the gap that
// Carga leaves after the second row.
const TFilaCarpeta Filas_Carpetas[TFrame_Opciones_Carpetas::Num_Filas] = {
    {[]() -> TstringConfig& { return ConfigGPS->Vuelos; }, IdiomaOpciones, 12},
    {[]() -> TstringConfig& { return ConfigGPS->Vuelos_moving_map; }, IdiomaOpciones, 131},
    {[]() -> TstringConfig& { return ConfigGPS->Balizas; }, IdiomaOpciones, 21},
    {[]() -> TstringConfig& { return ConfigGPS->Directorios_Rutas; }, IdiomaOpciones, 22},
    {[]() -> TstringConfig& { return ConfigGPS->Zarvos; }, IdiomaOpciones, 23},
    {[]() -> TstringConfig& { return ConfigGPS->Relieves; }, IdiomaOpciones, 25},
    {[]() -> TstringConfig& { return ConfigGPS->Velta; }, IdiomaConcurso, 230},
    {[]() -> TstringConfig& { return ConfigGPS->Perfiles; }, IdiomaOpciones, 135},
    {[]() -> TstringConfig& { return ConfigGPS->Fotos; }, IdiomaFotos, 30},
};

} // namespace

TFrame_Opciones_Carpetas::TFrame_Opciones_Carpetas(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Carpetas", parent)
{
    LabelCarpetasMapas = new QLabel(this);
    LabelCarpetasMapas->setObjectName("LabelCarpetasMapas");
    LabelCarpetasMapas->setGeometry(8, 8, 420, 16);
    LabelCarpetasMapas->setCursor(Qt::PointingHandCursor);
    // linkActivated needs a link in the label's text; it comes from the anchor that Carga writes.
    QObject::connect(LabelCarpetasMapas, &QLabel::linkActivated, this, [this] { LabelCarpetasMapasClick(); });
    BotRegistrar = new QPushButton(this);
    BotRegistrar->setObjectName("BotRegistrar");
    BotRegistrar->hide();
    QObject::connect(BotRegistrar, &QPushButton::clicked, this, [this] { BotRegistrarClick(); });
}

TFrame_Opciones_Carpetas::~TFrame_Opciones_Carpetas() = default;

void TFrame_Opciones_Carpetas::Carga()
{
    // Escaped so that an ampersand or angle bracket in the translated text is not read as HTML.
    LabelCarpetasMapas->setText(QStringLiteral("<a href=\"#\" style=\"color: blue;\">%1</a>")
                                    .arg(Texto_Seccion(IdiomaOpciones, 11).toHtmlEscaped()));
    // Rows of an earlier load are found by the prefix of their object names, so no other direct
    // child may have a name starting with "aaa". They are deleted at once, and filas_, whose
    // pointers then lead nowhere, is cleared straight after.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(QStringLiteral("aaa")))
            delete w;
    filas_.clear();
    int y = 0;
    for (int i = 0; i < Num_Filas; ++i) {
        const TFilaCarpeta& f = Filas_Carpetas[i];
        auto fila = std::make_unique<TItemPathCarpetas>();
        fila->caption = Texto_Seccion(f.seccion, f.linea);
        // The address stays in use until the next Carga, so the ConfigGPS object must not be
        // replaced in between.
        fila->setting = &f.setting();
        fila->label = new QLabel(fila->caption, this);
        fila->label->setObjectName(QStringLiteral("aaaLabelX%1").arg(i));
        fila->label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila->label->setGeometry(8, y + 46 - 2, 146, 17);
        fila->edit = new QLineEdit(QString::fromUtf8(fila->setting->c_str()), this);
        fila->edit->setObjectName(QStringLiteral("aaaEditX%1").arg(i));
        fila->edit->setGeometry(160, y + 40, 265, 21);
        fila->boton = new QPushButton(QStringLiteral("..."), this);
        fila->boton->setObjectName(QStringLiteral("aaaButtonX%1").arg(i));
        fila->boton->setGeometry(432, y + 40, 25, 21);
        // i is captured by value, and the connection goes away with the button, so a reload leaves
        // no second handler.
        QObject::connect(fila->boton, &QPushButton::clicked, this, [this, i] { Examina(i); });
        // Widgets added to a page that is already visible stay hidden until they are shown.
        for (QWidget* w : {static_cast<QWidget*>(fila->label), static_cast<QWidget*>(fila->edit),
                           static_cast<QWidget*>(fila->boton)})
            w->show();
        filas_.push_back(std::move(fila));
        // An extra 8 pixels set the first two rows apart: the edits stand at 40, 64, 96, 120 and
        // so on, the ninth at 240.
        y += i == 1 ? 32 : 24;
    }
    BotRegistrar->hide();
}

// Needs no loaded flag: before the first Carga filas_ is empty and nothing is written.
void TFrame_Opciones_Carpetas::Guarda()
{
    for (const auto& f : filas_)
        f->setting->Pon(f->edit->text().toUtf8().constData());
}

QString TFrame_Opciones_Carpetas::Titulo()
{
    return Texto_Seccion(IdiomaOpciones, 13);
}

void TFrame_Opciones_Carpetas::Ayuda()
{
    Abre_Ayuda_Pagina(this, 214);
}

// fila must be the number of a row built by Carga. The dialog is given the text now in the edit,
// even if it is not yet stored, and a false result leaves the row and the settings as they were.
void TFrame_Opciones_Carpetas::Examina(int fila)
{
    TItemPathCarpetas& f = *filas_[size_t(fila)];
    std::string carpeta = f.edit->text().toStdString();
    if (!ui::Selecciona_Directorio(this, f.caption.toUtf8().constData(), carpeta))
        return;
    f.edit->setText(QString::fromStdString(carpeta));
    Guarda();
}

// Does nothing unless the page stands in a TForm_Opciones. The form is the timer's context, so the
// call is dropped if the form is destroyed first, and the posted lambda holds no pointer to this
// page.
void TFrame_Opciones_Carpetas::LabelCarpetasMapasClick()
{
    // Posted, as the dialog may be rebuilding its pages while the click runs.
    if (auto* form = dynamic_cast<TForm_Opciones*>(window()))
        QTimer::singleShot(0, form, [form] { form->Selecciona_Pagina("TFrame_Opciones_Carpetas_Mapas"); });
}

void TFrame_Opciones_Carpetas::BotRegistrarClick()
{
    DString error;
    if (!Registra_Tipos_Archivo_Zarvo(platform::Ruta_Ejecutable_Actual().c_str(), error))
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
}

// --- Video page ---

namespace {

const char* const Modos_Compresion[] = {"onthefly", "aftercapture", "nocompress"};

QComboBox* Crea_Combo(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    return c;
}

// Fills a list of devices or codecs from the grabber's names; none gives the
// placeholder line, selected. The capture component is not part of the program
// yet, so the lists hold the placeholders.
void Llena_Lista(QComboBox* combo, const QStringList& nombres, int elegido, int linea_vacia)
{
    combo->clear();
    if (nombres.isEmpty()) {
        combo->addItem(Texto_Seccion(IdiomaVideo, linea_vacia));
        combo->setCurrentIndex(0);
        return;
    }
    combo->addItems(nombres);
    // A saved position beyond the list selects nothing: with two names, 1 picks the second and 5
    // gives -1.
    combo->setCurrentIndex(elegido < nombres.size() ? elegido : -1);
}

// No selection counts as position 0, so a negative number is not stored.
int Posicion(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentIndex();
}

} // namespace

// toInt() takes whole numbers, so "25" gives 25 while "29.97", "0" and an empty text give 15.
int Frame_Rate_De(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 15;
}

TFrame_Opciones_Video::TFrame_Opciones_Video(QWidget* parent) : TFrame_Opciones("TFrame_Opciones_Video", parent)
{
    auto* g = new QGridLayout(this);
    CapturaVideoCombo = Crea_Combo(this, "CapturaVideoCombo");
    VideoInputsCombo = Crea_Combo(this, "VideoInputsCombo");
    CapturaAudioCombo = Crea_Combo(this, "CapturaAudioCombo");
    CodecVideoCombo = Crea_Combo(this, "CodecVideoCombo");
    CodecAudioCombo = Crea_Combo(this, "CodecAudioCombo");
    ModoCompresCombo = Crea_Combo(this, "ModoCompresCombo");
    CalidadCombo = Crea_Combo(this, "CalidadCombo");
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName("Edit3");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    // Row i pairs control i with Labels[i]. Carga uses label 1 and Habilita_Compresion labels 3, 4
    // and 6 by number, so a change of order here must be carried over there.
    QWidget* controles[9] = {CapturaVideoCombo, VideoInputsCombo, CapturaAudioCombo, CodecVideoCombo, CodecAudioCombo,
                             ModoCompresCombo,  CalidadCombo,     Edit3,             Edit2};
    for (int i = 0; i < 9; ++i) {
        Labels[i] = new QLabel(this);
        Labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(Labels[i], i, 0);
        g->addWidget(controles[i], i, 1);
    }
    // Carga replaces this text with the translated one; the check box below keeps the text it gets
    // here.
    Button1 = new QPushButton(QStringLiteral("Seleccionar Campos Overlay"), this);
    Button1->setObjectName("Button1");
    CheckBox1 = new QCheckBox(QString::fromUtf8(IdiomaMenu.Texto(374)), this);
    CheckBox1->setObjectName("CheckBox1");
    g->addWidget(Button1, 9, 1, Qt::AlignLeft);
    g->addWidget(CheckBox1, 10, 1);
    // Where the capture component shows its preview.
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelVideoGrabber");
    // Spans rows 0 to 10, beside the controls, and column 2 takes the spare width.
    g->addWidget(panel, 0, 2, 11, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(11, 1);

    // An index of -1, which clear() produces, must be stopped before it is used to read
    // Modos_Compresion.
    QObject::connect(ModoCompresCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_ || i < 0)
            return;
        ConfigGPS->Modo_compresion = Modos_Compresion[i];
        Habilita_Compresion();
    });
    // The value is taken from the entry's text and rounded to hundredths, so "0.7" is stored as
    // 0.7. Guarda does not write the quality, so it has to be stored here.
    QObject::connect(CalidadCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!cargando_ && i >= 0)
            ConfigGPS->Calidad_video = std::round(CalidadCombo->currentText().toDouble() * 100) / 100;
    });
    QObject::connect(CodecVideoCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            ConfigGPS->Codec_video = Posicion(CodecVideoCombo);
    });
    QObject::connect(CodecAudioCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            ConfigGPS->Codec_audio = Posicion(CodecAudioCombo);
    });
    QObject::connect(CapturaAudioCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            ConfigGPS->Capturadora_Audio = Posicion(CapturaAudioCombo);
    });
    // textEdited reports typing and not setText(). The rate is stored at each keystroke: typing 30
    // stores 3 and then 30, and an emptied box stores 15.
    QObject::connect(Edit3, &QLineEdit::textEdited, this, [this] {
        if (!cargando_)
            ConfigGPS->Frame_rate = Frame_Rate_De(Edit3->text());
    });
    for (QComboBox* c : {CapturaVideoCombo, VideoInputsCombo})
        QObject::connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!cargando_)
                Guarda();
        });
    QObject::connect(CheckBox1, &QCheckBox::toggled, this, [this] {
        if (!cargando_)
            Guarda();
    });
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// With "nocompress" chosen, the quality, the two codecs and their labels are greyed. No selection
// (-1) counts as compressing.
void TFrame_Opciones_Video::Habilita_Compresion()
{
    const bool comprime = ModoCompresCombo->currentIndex() != 2;
    for (QWidget* w : {static_cast<QWidget*>(CalidadCombo), static_cast<QWidget*>(CodecVideoCombo),
                       static_cast<QWidget*>(CodecAudioCombo), static_cast<QWidget*>(Labels[3]),
                       static_cast<QWidget*>(Labels[4]), static_cast<QWidget*>(Labels[6])})
        w->setEnabled(comprime);
}

void TFrame_Opciones_Video::Carga()
{
    // Filling the combos emits currentIndexChanged; without the flag the first quality entry, 0.0,
    // would be stored over the saved value as soon as it was added.
    cargando_ = true;
    for (int i = 0; i < 9; ++i)
        Labels[i]->setText(Texto_Seccion(IdiomaVideo, i));
    Button1->setText(Texto_Seccion(IdiomaVideo, 16));
    CalidadCombo->clear();
    const double calidad = ConfigGPS->Calidad_video.Valor();
    // q gathers float error (ten steps give about 1.0000001), hence the limit of 1.1 to be sure of
    // reaching 1.0, the text with one decimal and the tolerance of 0.001 in the comparison. The
    // list runs from 0.0 to 1.0 in eleven entries.
    for (float q = 0; q < 1.1f; q += 0.1f) {
        CalidadCombo->addItem(QString::number(double(q), 'f', 1));
        if (std::fabs(double(q) - calidad) < 0.001)
            CalidadCombo->setCurrentIndex(CalidadCombo->count() - 1);
    }
    ModoCompresCombo->clear();
    // An unknown saved mode leaves the first entry selected, as Qt makes the first item added to
    // an empty combo current.
    for (int i = 0; i < 3; ++i) {
        ModoCompresCombo->addItem(Texto_Seccion(IdiomaVideo, 9 + i));
        if (ConfigGPS->Modo_compresion.Es_Igual(Modos_Compresion[i]))
            ModoCompresCombo->setCurrentIndex(i);
    }
    // The mode handler is silent during the load, so the controls are enabled or greyed here, once
    // the mode is selected.
    Habilita_Compresion();
    Edit3->setText(QString::number(ConfigGPS->Frame_rate.Valor()));
    Llena_Lista(CodecVideoCombo, {}, ConfigGPS->Codec_video.Valor(), 12);
    Llena_Lista(CodecAudioCombo, {}, ConfigGPS->Codec_audio.Valor(), 13);
    Llena_Lista(CapturaAudioCombo, {}, ConfigGPS->Capturadora_Audio.Valor(), 15);
    Llena_Lista(CapturaVideoCombo, {}, ConfigGPS->Capturadora_Video.Valor(), 14);
    // No device, no inputs: the list stays empty and disabled with its label.
    VideoInputsCombo->clear();
    VideoInputsCombo->setEnabled(false);
    Labels[1]->setEnabled(false);
    cargando_ = false;
}

// Expects Carga to have run: with the controls still empty it would store positions of 0 and a
// frame rate of 15.
void TFrame_Opciones_Video::Guarda()
{
    ConfigGPS->Capturadora_Video = Posicion(CapturaVideoCombo);
    ConfigGPS->Capturadora_Audio = Posicion(CapturaAudioCombo);
    ConfigGPS->Codec_video = Posicion(CodecVideoCombo);
    ConfigGPS->Codec_audio = Posicion(CodecAudioCombo);
    ConfigGPS->Tipo_compresion = "AudioVideo";
    // While there are no inputs the saved channel is kept; Posicion would replace it with 0.
    if (VideoInputsCombo->count() > 0)
        ConfigGPS->Canal_capturadora_Audio = Posicion(VideoInputsCombo);
    if (ModoCompresCombo->currentIndex() >= 0)
        ConfigGPS->Modo_compresion = Modos_Compresion[ModoCompresCombo->currentIndex()];
    ConfigGPS->Frame_rate = Frame_Rate_De(Edit3->text());
}

void TFrame_Opciones_Video::Button1Click()
{
    TCampos ofrecidos, elegidos;
    Campos_Moving_Map(ofrecidos);
    // The saved fields are the starting choice. Ejecuta works on elegidos itself, and a false
    // result leaves before the setting is rewritten.
    elegidos.Lee_Texto(ConfigGPS->Campos_MovingMap_Video.c_str());
    if (!Crea_Form_Seleccion_Campos().Ejecuta(elegidos, ofrecidos, true))
        return;
    DString texto;
    elegidos.Retorna_Texto(texto);
    ConfigGPS->Campos_MovingMap_Video = texto;
}

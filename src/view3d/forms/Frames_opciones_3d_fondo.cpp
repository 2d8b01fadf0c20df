/*
 * Runs the background page and the world page of the 3-D options. The background page works live:
 * a change goes straight to ConfigGPS, and Avisa then passes a refresh code to the view, 0 for sea
 * colour and fog and 2 for the background itself. The world page keeps its edits in the widgets
 * until Guarda, which compares them with the settings and asks for a refresh only if something
 * differs. In both, cargado_ is false while Carga fills the widgets. The dialogs sit behind
 * function members, so they can be replaced without touching the handlers.
 */
#include "view3d/forms/Frames_opciones_3d_fondo.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "platform/gdi/Gdi_objetos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

namespace {

constexpr int Tipo_Fondo = 27;
constexpr int Tipo_Imagen = 30;
constexpr int Ayuda_Fondo = 214;
constexpr int Linea_Mundial = 68;        // "3D": the globe's picture
constexpr int Linea_Titulo_Mundial = 69; // "3D": title of the world page
// The refresh code the world page leaves in the shared context when its settings have changed.
constexpr int Refresco_Mundo = 3;

// The preview box paints what the page says.
class TCajaFondo : public QWidget {
public:
    TCajaFondo(TFrame_Opciones3D_Fondo* pagina, QWidget* padre) : QWidget(padre), pagina_(pagina)
    {
        setObjectName("PaintBoxFondo");
        setMinimumSize(96, 96);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The picture is made afresh from the settings on each paint, so a change needs no more
        // than update() on the box to show.
        p.drawImage(0, 0, pagina_->Vista_Previa(width(), height()));
    }

private:
    TFrame_Opciones3D_Fondo* pagina_;
};

QPushButton* Boton(QWidget* padre, const char* nombre)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    return b;
}

// Takes one byte of a colour that has red in the low byte: 0x00FF8040 gives 64 at shift 0, 128 at
// 8 and 255 at 16.
int Canal(uint32_t c, int desplazamiento)
{
    return int((c >> desplazamiento) & 0xFF);
}

} // namespace

// Accepts square pictures with a side of 128, 256, 512, 1024 or 2048. A picture of 512 x 256 or
// 300 x 300 is refused.
bool Es_Tamanyo_Fondo_3D(int ancho, int alto)
{
    if (ancho != alto) return false;
    for (int lado = 128; lado <= 2048; lado *= 2)
        if (ancho == lado) return true;
    return false;
}

// --- Background ---

TFrame_Opciones3D_Fondo::TFrame_Opciones3D_Fondo(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Fondo", parent)
{
    auto* g = new QGridLayout(this);
    RadioButtonSinFondo = new QRadioButton(this);
    RadioButtonSinFondo->setObjectName("RadioButtonSinFondo");
    RadioButtonDegradado = new QRadioButton(this);
    RadioButtonDegradado->setObjectName("RadioButtonDegradado");
    RadioButtonFondoBMP = new QRadioButton(this);
    RadioButtonFondoBMP->setObjectName("RadioButtonFondoBMP");
    RadioButtonNoche = new QRadioButton(this);
    RadioButtonNoche->setObjectName("RadioButtonNoche");
    BotColor = Boton(this, "BotColor");
    BotColorSuperior = Boton(this, "BotColorSuperior");
    BotColorInferior = Boton(this, "BotColorInferior");
    EditNomFondo = new QLineEdit(this);
    EditNomFondo->setObjectName("EditNomFondo");
    EditNomFondo->setReadOnly(true);
    BotExplorarBMP = Boton(this, "BotExplorarBMP");
    PaintBoxFondo = new TCajaFondo(this, this);
    Frame_Boton_Color_Mar = new TFrame_Boton_Color(this);
    Frame_Boton_Color_Mar->setObjectName("Frame_Boton_Color_Mar");
    // The frame's present size becomes its minimum, so the grid can't squeeze it.
    Frame_Boton_Color_Mar->setMinimumSize(Frame_Boton_Color_Mar->size());
    CheckBoxNiebla = Crea_Check(this, "CheckBoxNiebla");
    TrackBarNiebla = new QSlider(Qt::Horizontal, this);
    TrackBarNiebla->setObjectName("TrackBarNiebla");
    TrackBarNiebla->setRange(0, 100);
    TrackBarNiebla->setPageStep(10);
    TrackBarNiebla->setTickInterval(10);
    TrackBarNiebla->setTickPosition(QSlider::TicksBelow);

    g->addWidget(RadioButtonSinFondo, 0, 0);
    g->addWidget(BotColor, 0, 1);
    g->addWidget(RadioButtonDegradado, 1, 0);
    g->addWidget(BotColorSuperior, 1, 1);
    g->addWidget(BotColorInferior, 1, 2);
    g->addWidget(RadioButtonFondoBMP, 2, 0);
    g->addWidget(EditNomFondo, 2, 1, 1, 2);
    g->addWidget(BotExplorarBMP, 2, 3);
    g->addWidget(RadioButtonNoche, 3, 0);
    g->addWidget(PaintBoxFondo, 4, 0, 1, 4, Qt::AlignLeft);
    g->addWidget(Frame_Boton_Color_Mar, 5, 0, 1, 4);
    g->addWidget(CheckBoxNiebla, 6, 0);
    g->addWidget(TrackBarNiebla, 6, 1, 1, 3);
    g->setRowStretch(7, 1);
    g->setColumnStretch(2, 1);

    // The palette is stored again only when the dialog is accepted. A false result tells
    // Edita_Color to keep the old colour.
    Elige_Color = [this](uint32_t& color) {
        std::vector<uint32_t> paleta = Lee_Colores_Basicos();
        if (!Pide_Color_Paleta(color, paleta, this)) return false;
        Guarda_Colores_Basicos(paleta);
        return true;
    };
    Elige_Fichero = [](QString& fichero) {
        TStringNomFitx nombre(fichero.toUtf8().constData());
        // A name without a folder is given the sky folder, the same place where Lee_Imagen looks
        // for it.
        if (nombre.Directorio().Es_Vacia()) nombre.Cambia_Directorio(ConfigGPS->Sky3D.c_str());
        if (!Pregunta_Nombre_Archivo(Tipo_Fondo, nombre, Abrir_Uno, "")) return false;
        fichero = QString::fromUtf8(nombre.c_str());
        return true;
    };
    Mensaje = [this](const QString& texto) {
        QMessageBox::warning(this, QString::fromUtf8(IdiomaGPS.Texto(1)), texto);
    };

    const std::pair<QRadioButton*, int> tipos[] = {
        {RadioButtonSinFondo, 0}, {RadioButtonDegradado, 1}, {RadioButtonFondoBMP, 2}, {RadioButtonNoche, 3}};
    for (const auto& [boton, tipo] : tipos)
        QObject::connect(boton, &QRadioButton::toggled, this, [this, t = tipo](bool marcado) {
            if (marcado) Tipo_Elegido(t);
        });
    // The plain background and the lower end of the gradient share one setting, so this button and
    // BotColorInferior change the same colour.
    QObject::connect(BotColor, &QPushButton::clicked, this, [this] { Edita_Color(ConfigGPS->Color_Degradado_Abajo3); });
    QObject::connect(BotColorInferior, &QPushButton::clicked, this,
                     [this] { Edita_Color(ConfigGPS->Color_Degradado_Abajo3); });
    QObject::connect(BotColorSuperior, &QPushButton::clicked, this,
                     [this] { Edita_Color(ConfigGPS->Color_Degradado_Arriba3); });
    QObject::connect(BotExplorarBMP, &QPushButton::clicked, this, [this] { Explora(); });
    // The colour is stored without testing cargado_; only the notice to the view waits for the
    // page to be loaded.
    Frame_Boton_Color_Mar->Cambiado = [this](TFrame_Boton_Color* b) {
        ConfigGPS->Ocean_Color = int32_t(b->Retorna_Color());
        Avisa(0);
    };
    QObject::connect(CheckBoxNiebla, &QCheckBox::toggled, this, [this](bool marcado) {
        // Placed before the cargado_ test so that the slider also follows the box while the page
        // is loading.
        TrackBarNiebla->setVisible(marcado);
        if (!cargado_) return;
        ConfigGPS->Use_3D_Fog = marcado;
        Avisa(0);
    });
    QObject::connect(TrackBarNiebla, &QSlider::valueChanged, this, [this](int p) {
        if (!cargado_) return;
        // Positions 0 to 100 stand for densities 0 to 1: position 35 stores 0.35.
        ConfigGPS->Density_3D_Fog = p * 0.01;
        Avisa(0);
    });
}

// Copies the settings into the page. The radios, the fog box and the slider send their signals
// during this, and cargado_ = false keeps those from writing back or reaching the view.
void TFrame_Opciones3D_Fondo::Carga()
{
    cargado_ = false;
    RadioButtonDegradado->setText(Texto_Seccion(IdiomaRelieves, 9));
    RadioButtonFondoBMP->setText(Texto_Seccion(IdiomaRelieves, 10));
    BotColorSuperior->setText(Texto_Seccion(IdiomaRelieves, 11));
    BotColorInferior->setText(Texto_Seccion(IdiomaRelieves, 12));
    RadioButtonSinFondo->setText(Texto_Seccion(IdiomaRelieves, 13));
    BotColor->setText(Texto_Seccion(IdiomaVuelos, 21));
    BotExplorarBMP->setText(Texto_Seccion(IdiomaWindows, 13));
    RadioButtonNoche->setText(Texto_Seccion(Idioma3D, 56));
    // The night background is offered only while the space view is enabled.
    RadioButtonNoche->setVisible(ConfigGPS->Space_3D_Enabled.Valor());
    QRadioButton* tipos[] = {RadioButtonSinFondo, RadioButtonDegradado, RadioButtonFondoBMP, RadioButtonNoche};
    const int tipo = ConfigGPS->Tipo_Fondo_3D.Valor();
    // The check protects the array; a stored type outside 0 to 3 leaves the radios as they are.
    if (tipo >= 0 && tipo < 4) tipos[tipo]->setChecked(true);
    const std::string mar = Texto_Seccion(Idioma3D, 14).toStdString();
    Frame_Boton_Color_Mar->Inicializa(uint32_t(ConfigGPS->Ocean_Color.Valor()), false, mar.c_str(), false);
    // Read without messages, so opening the page with a missing picture raises no warning.
    // Warnings belong to Explora, where the user has just picked a file.
    if (tipo == 2) Lee_Imagen(false);
    CheckBoxNiebla->setText(Texto_Seccion(Idioma3D, 55));
    CheckBoxNiebla->setChecked(ConfigGPS->Use_3D_Fog.Valor());
    TrackBarNiebla->setValue(int(std::trunc(ConfigGPS->Density_3D_Fog.Valor() * 100)));
    // Needed as well as the handler, because toggled isn't sent when setChecked finds the box
    // already in that state.
    TrackBarNiebla->setVisible(CheckBoxNiebla->isChecked());
    // Called directly because Tipo_Elegido returns early while the page is loading.
    Habilita();
    cargado_ = true;
}

// The type is stored first, since Habilita and the preview both read it from the settings and not
// from the radios.
void TFrame_Opciones3D_Fondo::Tipo_Elegido(int tipo)
{
    if (!cargado_) return;
    ConfigGPS->Tipo_Fondo_3D = tipo;
    if (tipo == 2) Lee_Imagen(false);
    Habilita();
    Avisa(2);
}

// Leaves active only the controls that belong to the stored type: 0 the single colour, 1 the two
// gradient colours, 2 the picture. Night has none of its own. It also asks for a new preview.
void TFrame_Opciones3D_Fondo::Habilita()
{
    const int tipo = ConfigGPS->Tipo_Fondo_3D.Valor();
    EditNomFondo->setEnabled(tipo == 2);
    BotExplorarBMP->setEnabled(tipo == 2);
    // For other types the name is only hidden; it stays in the settings and comes back when type 2
    // is chosen again.
    EditNomFondo->setText(tipo == 2 ? QString::fromUtf8(ConfigGPS->Dibujo_Fondo_3D.c_str()) : QString());
    BotColorSuperior->setEnabled(tipo == 1);
    BotColorInferior->setEnabled(tipo == 1);
    BotColor->setEnabled(tipo == 0);
    PaintBoxFondo->update();
}

void TFrame_Opciones3D_Fondo::Edita_Color(TintConfig& ajuste)
{
    // The dialog works on a copy, so whatever a cancelled dialog did to it never reaches the
    // setting.
    uint32_t color = uint32_t(ajuste.Valor());
    if (!Elige_Color || !Elige_Color(color)) return;
    ajuste = int32_t(color);
    PaintBoxFondo->update();
    Avisa(2);
}

void TFrame_Opciones3D_Fondo::Explora()
{
    QString fichero = EditNomFondo->text();
    if (!Elige_Fichero || !Elige_Fichero(fichero)) return;
    EditNomFondo->setText(fichero);
    // Stored before the read, because Lee_Imagen takes the name from the settings and not from the
    // edit.
    ConfigGPS->Dibujo_Fondo_3D = DString(fichero.toUtf8().constData());
    Lee_Imagen(true);
    PaintBoxFondo->update();
    Avisa(2);
}

// Loads the picture for the preview into imagen_ and sets leida_ to tell whether that worked.
// Messages appear only if avisos is set.
void TFrame_Opciones3D_Fondo::Lee_Imagen(bool avisos)
{
    // As the view reads it: the name as stored, else in the sky folder.
    TStringNomFitx nombre(ConfigGPS->Dibujo_Fondo_3D.c_str());
    // Cleared before anything can fail, so an empty or unreadable name doesn't leave the previous
    // picture in the preview.
    imagen_ = QImage();
    leida_ = false;
    if (nombre.Es_Vacia()) return;
    QImageReader lector(QString::fromUtf8(nombre.c_str()));
    imagen_ = lector.read();
    // Taken before the second attempt, so the message shows the name as stored and the reason why
    // that one failed.
    const QString error = lector.fileName() + u'\n' + lector.errorString();
    if (imagen_.isNull()) {
        nombre.Cambia_Directorio(ConfigGPS->Sky3D.c_str());
        imagen_ = QImageReader(QString::fromUtf8(nombre.c_str())).read();
    }
    leida_ = !imagen_.isNull();
    // A picture of the wrong size brings a warning but still counts as read, so the preview shows
    // it.
    if (!avisos || !Mensaje) return;
    if (!leida_)
        Mensaje(error);
    else if (!Es_Tamanyo_Fondo_3D(imagen_.width(), imagen_.height()))
        Mensaje(Texto_Seccion(Idioma3D, 15));
}

QImage TFrame_Opciones3D_Fondo::Vista_Previa(int ancho, int alto) const
{
    // At least one pixel each way, because a QImage of zero size is null and can't be painted on.
    QImage v(std::max(ancho, 1), std::max(alto, 1), QImage::Format_RGB32);
    const uint32_t abajo = uint32_t(ConfigGPS->Color_Degradado_Abajo3.Valor());
    switch (ConfigGPS->Tipo_Fondo_3D.Valor()) {
    case 0: v.fill(gdi::Color_Qt(abajo)); break;
    case 1: {
        const uint32_t arriba = uint32_t(ConfigGPS->Color_Degradado_Arriba3.Valor());
        for (int y = 0; y < v.height(); ++y) {
            // t goes from 0 in the top row to 1 in the bottom row, and a height of 1 avoids the
            // division by zero. With 101 rows, row 25 mixes a top channel of 200 and a bottom one
            // of 100 into 175.
            const double t = v.height() > 1 ? double(y) / (v.height() - 1) : 0.0;
            auto mezcla = [&](int d) { return int(std::trunc(Canal(arriba, d) * (1 - t) + Canal(abajo, d) * t)); };
            const QRgb fila = qRgb(mezcla(0), mezcla(8), mezcla(16));
            for (int x = 0; x < v.width(); ++x) v.setPixel(x, y, fila);
        }
        break;
    }
    case 2:
        if (leida_) {
            QPainter p(&v);
            // The picture is stretched to fill the box, whatever its proportions.
            p.drawImage(v.rect(), imagen_);
        } else {
            v.fill(Qt::lightGray);
        }
        break;
    // Night is shown as plain black, as is a type outside the known ones.
    default: v.fill(Qt::black); break;
    }
    return v;
}

// The gate for notices to the view: silent while the page is loading and when no listener is set.
void TFrame_Opciones3D_Fondo::Avisa(int codigo)
{
    if (cargado_ && Notifica) Notifica(codigo);
}

QString TFrame_Opciones3D_Fondo::Titulo()
{
    return Texto_Seccion(IdiomaRelieves, 108);
}

void TFrame_Opciones3D_Fondo::Ayuda()
{
    Abre_Ayuda_Pagina(this, Ayuda_Fondo);
}

// --- World ---

TFrame_Opciones3D_Mundial::TFrame_Opciones3D_Mundial(TContexto_Opciones_3D* contexto, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones3D_Mundial", parent), contexto_(contexto)
{
    auto* g = new QGridLayout(this);
    CheckBoxEspacio = Crea_Check(this, "CheckBoxEspacio");
    LabelImagenMundial = new QLabel(this);
    LabelImagenMundial->setObjectName("LabelImagenMundial");
    EditImagenMundial = new QLineEdit(this);
    EditImagenMundial->setObjectName("EditImagenMundial");
    BotExplorar = new QPushButton(QStringLiteral("..."), this);
    BotExplorar->setObjectName("BotExplorar");
    g->addWidget(CheckBoxEspacio, 0, 0, 1, 3);
    g->addWidget(LabelImagenMundial, 1, 0, 1, 3);
    g->addWidget(EditImagenMundial, 2, 0, 1, 2);
    g->addWidget(BotExplorar, 2, 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    // The picker changes the name only when accepted. The handler below then puts it in the edit,
    // and the settings wait for Guarda.
    Elige_Fichero = [](QString& fichero) {
        TStringNomFitx nombre(fichero.toUtf8().constData());
        const std::string titulo = Texto_Seccion(Idioma3D, Linea_Mundial).toStdString();
        if (!Pregunta_Nombre_Archivo(Tipo_Imagen, nombre, Abrir_Uno, titulo.c_str())) return false;
        fichero = QString::fromUtf8(nombre.c_str());
        return true;
    };
    // Only the availability of the picture controls changes here; the box itself is stored by
    // Guarda.
    QObject::connect(CheckBoxEspacio, &QCheckBox::toggled, this, [this](bool marcado) {
        EditImagenMundial->setEnabled(marcado);
        BotExplorar->setEnabled(marcado);
    });
    QObject::connect(BotExplorar, &QPushButton::clicked, this, [this] {
        QString fichero = EditImagenMundial->text();
        if (Elige_Fichero && Elige_Fichero(fichero)) EditImagenMundial->setText(fichero);
    });
}

void TFrame_Opciones3D_Mundial::Carga()
{
    cargado_ = false;
    CheckBoxEspacio->setText(Texto_Seccion(Idioma3D, 19));
    CheckBoxEspacio->setChecked(ConfigGPS->Space_3D_Enabled.Valor());
    LabelImagenMundial->setText(Texto_Seccion(Idioma3D, Linea_Mundial));
    EditImagenMundial->setText(QString::fromUtf8(ConfigGPS->Globe_3D_Map.c_str()));
    // Set again here because toggled stays silent when the stored state equals the box's present
    // one.
    EditImagenMundial->setEnabled(CheckBoxEspacio->isChecked());
    BotExplorar->setEnabled(CheckBoxEspacio->isChecked());
    cargado_ = true;
}

void TFrame_Opciones3D_Mundial::Guarda()
{
    // A page that was never loaded has empty widgets, and saving them would wipe the stored
    // picture and switch.
    if (!cargado_) return;
    const DString imagen(EditImagenMundial->text().toUtf8().constData());
    bool cambio = false;
    // When the switch changes, the picture is stored with it, so the comparison below finds both
    // names equal and does nothing more. If only the name was edited, that comparison stores it.
    if (CheckBoxEspacio->isChecked() != ConfigGPS->Space_3D_Enabled.Valor()) {
        ConfigGPS->Space_3D_Enabled = CheckBoxEspacio->isChecked();
        ConfigGPS->Globe_3D_Map = imagen;
        cambio = true;
    }
    if (imagen != ConfigGPS->Globe_3D_Map.Valor()) {
        ConfigGPS->Globe_3D_Map = imagen;
        cambio = true;
    }
    // The view makes its globe again when the dialog closes.
    if (cambio && contexto_) {
        // The code is set before the request, so it is in place when the request is handled.
        // Without a context the settings are still saved, but no refresh is asked for.
        contexto_->refresco = Refresco_Mundo;
        contexto_->Pide_Aplicar();
    }
}

QString TFrame_Opciones3D_Mundial::Titulo()
{
    return Texto_Seccion(Idioma3D, Linea_Titulo_Mundial);
}

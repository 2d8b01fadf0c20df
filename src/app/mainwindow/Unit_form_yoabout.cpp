/*
 * Builds an about box at fixed design positions and fills it each time it is shown. The
 * constructor only creates the widgets and their connections; showEvent calls FormActivate, which
 * reads the picture, the texts and the settings. The same picture feeds two looks: the layered
 * window in blend_, and a copy flattened on white for the plain window. The plain look remains
 * when blending is switched off, has no compositor or fails to start.
 */
#include "app/mainwindow/Unit_form_yoabout.h"

#include "app/mainwindow/Unit_form_splash.h"
#include "app/mainwindow/Ventana_sin_marco.h"
#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Modo_prototipo.h"
#include "base/Nom_fitx.h"
#include "platform/ui/Fuente_interfaz.h"
#include "platform/ui/Layered_ulx.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int Ancho_Diseno = 664;
constexpr int Alto_Diseno = 469;
constexpr int Linea_Titulo = 40;
constexpr int Linea_Ok = 0;
// The distributor's link is shown only when the language number in the settings equals this.
constexpr int Idioma_Distribuidor = 5;
constexpr const char* Imagen_About = "About_ZarvoGPS.png";

QString Qs(const char* texto)
{
    // A null text becomes an empty string.
    return QString::fromUtf8(texto ? texto : "");
}

QString Sin_Ampersand(const char* texto)
{
    // Menu captions mark their shortcut letter with '&', which a window title would show as it is:
    // "&About" becomes "About".
    return Qs(texto).remove('&');
}

} // namespace

TForm_YoAbout::TForm_YoAbout(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("TForm_YoAbout");
    resize(Ancho_Diseno, Alto_Diseno);
    // Created before the labels and buttons, so as siblings they are stacked above the picture.
    ImageFondoZarvoGPS = new QLabel(this);
    ImageFondoZarvoGPS->setGeometry(0, 0, Ancho_Diseno, Alto_Diseno);
    LabelVersion = new QLabel(this);
    LabelVersion->setStyleSheet("color: white; background: transparent; font: bold 18px Arial;");
    LabelVersion->setGeometry(24, 250, 400, 26);
    LabelFecha = new QLabel(this);
    LabelFecha->setStyleSheet("color: white; background: transparent;");
    LabelFecha->setGeometry(24, 278, 400, 18);
    Label_Yo = new QLabel(this);
    Label_Yo->setStyleSheet("color: white; background: transparent;");
    Label_Yo->setGeometry(24, 300, 400, 18);
    // The link reads its label when clicked, not now: the address is filled in later by
    // FormActivate.
    Label_WEB = Crea_Enlace(this, [this] { Abre_Enlace(Label_WEB->text()); });
    Label_WEB->setGeometry(24, 322, 400, 18);
    LabelEmail = Crea_Enlace(this, [this] { Abre_Enlace(Url_Email()); });
    LabelEmail->setGeometry(24, 344, 400, 18);
    Label_WEB_JP = Crea_Enlace(this, [this] { Abre_Enlace(Label_WEB_JP->text()); });
    Label_WEB_JP->setGeometry(24, 366, 400, 18);
    LabelError = new QLabel(this);
    LabelError->setStyleSheet("color: red; background: white;");
    LabelError->setGeometry(24, 20, Ancho_Diseno - 48, 40);
    LabelError->setWordWrap(true);
    LabelError->hide();
    BotOk = new QPushButton(this);
    BotOk->setObjectName("BotOk");
    BotOk->setGeometry(Ancho_Diseno - 110, Alto_Diseno - 44, 90, 28);
    BotOk->setDefault(true);
    connect(BotOk, &QPushButton::pressed, this, [this] {
        // Refreshes the blended window before the button closes the box.
        if (blend_ && blend_->Activo()) blend_->Activa();
    });
    connect(BotOk, &QPushButton::clicked, this, &QDialog::accept);
    ButtonBlend = new QPushButton("Blend", this);
    ButtonBlend->setGeometry(Ancho_Diseno - 210, Alto_Diseno - 44, 90, 28);
    connect(ButtonBlend, &QPushButton::clicked, this, [this] { ButtonBlendClick(); });
    new TArrastreVentana(this, ImageFondoZarvoGPS);
    ui::Ajusta_Fuentes_Form(this);
}

// Defined here because the header only declares TLayeredULXWin, and unique_ptr needs the full type
// to delete it.
TForm_YoAbout::~TForm_YoAbout() = default;

void TForm_YoAbout::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    FormActivate();
}

void TForm_YoAbout::FormActivate()
{
    // Lines up the two centres. A parent at (100, 100) of 1000 x 800 has its centre at (599, 499)
    // and this box at (331, 234), so the box goes to (268, 265).
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    setWindowTitle(Sin_Ampersand(IdiomaMenu.Texto(Linea_Titulo)));
    ButtonBlend->setVisible(Modo_Prototipo());
    const QString fichero = QString::fromUtf8((Retorna_Directorio_Exe() + "/" + Imagen_About).c_str());
    QImage leida(fichero);
    if (!leida.isNull()) {
        imagen_ = leida.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The layered window gets the address of imagen_, so the image must outlive it; imagen_ is
        // declared before blend_ and is therefore destroyed after it.
        blend_ = std::make_unique<TLayeredULXWin>(this, &imagen_, false);
        // The plain label gets a copy without transparency: the see-through parts of the picture
        // turn white.
        QImage opaca(imagen_.size(), QImage::Format_RGB32);
        opaca.fill(Qt::white);
        QPainter(&opaca).drawImage(0, 0, imagen_);
        ImageFondoZarvoGPS->setPixmap(QPixmap::fromImage(opaca));
        ImageFondoZarvoGPS->resize(imagen_.size());
    } else {
        LabelError->setText("Cannot read " + fichero);
        // Outside prototype mode a missing picture gives no message; the box just appears without
        // it.
        LabelError->setVisible(Modo_Prototipo());
    }
    LabelVersion->setText(Qs(Texto_Version_Programa().c_str()));
    LabelFecha->setText(__DATE__);
    BotOk->setText(Qs(IdiomaWindows.Texto(Linea_Ok)));
    Label_Yo->setText(Qs(ConfigGPS->About_Maker_Line.c_str()));
    Label_WEB->setText(Qs(Config_Base().Maker_Web_Address.c_str()));
    LabelEmail->setText(Qs(ConfigGPS->Support_Email_Address.c_str()));
    Label_WEB_JP->setText(Qs(ConfigGPS->Distributor_Web_Address.c_str()));
    Label_WEB_JP->setVisible(int(Config_Base().num_idioma.Valor()) == Idioma_Distribuidor);
    // When blending starts, the plain sizing below is skipped. Otherwise the window takes the
    // picture's size, provided both sides exceed 200 px; with no picture the width is 0 and the
    // design size stays.
    if (!Blend_Desactivado() && blend_ && ui::Hay_Composicion() && blend_->Activa()) return;
    if (imagen_.width() > 200 && imagen_.height() > 200) resize(imagen_.size());
}

QString TForm_YoAbout::Url_Email() const
{
    // The label is filled on showing, so before that the result is just "mailto:".
    return "mailto:" + LabelEmail->text();
}

bool TForm_YoAbout::Blend_Activo() const
{
    return blend_ && blend_->Activo();
}

void TForm_YoAbout::ButtonBlendClick()
{
    // Without a loaded picture there is no layered window and nothing to switch.
    if (!blend_) return;
    if (blend_->Activo()) blend_->Desactiva();
    else blend_->Activa();
}

QImage TForm_YoAbout::Captura()
{
    // While blended, the picture comes from the layered window; grab() would render the plain
    // widgets instead.
    if (Blend_Activo()) return blend_->Imagen();
    return grab().toImage();
}

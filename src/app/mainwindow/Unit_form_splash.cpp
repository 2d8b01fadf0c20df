/*
 * Shows the start-up picture with version and web link, and hands over to the main window on a
 * timer. The first show loads texts and picture, tries a layered window with the picture's alpha
 * and falls back to a plain one. Timer ticks then drive the rest: the language question, the
 * activation of the main window, and finally Termina, which hides the splash and reports the end.
 * One-shot flags keep these steps from repeating, and the outside work is done through the
 * callbacks in enlaces_.
 */
#include "app/mainwindow/Unit_form_splash.h"

#include "app/mainwindow/Ventana_sin_marco.h"
#include "app/settings/Version_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Registra.h"
#include "platform/ui/Fuente_interfaz.h"
#include "platform/ui/Layered_ulx.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>

namespace {

constexpr int Ancho_Diseno = 654;
constexpr int Alto_Diseno = 474;
constexpr int Alto_Fondo = 457;
constexpr int Periodo_Ms = 500;
// Times are counted in ticks of 500 ms: the handover falls on tick 4 (2000) and the end on tick 10
// (5000).
constexpr int Entrega_Ms = 2000;
constexpr int Fin_Ms = 5000;
constexpr int Linea_Version = 571;
constexpr const char* Imagen_Splash = "Splash_Virn_V6.png";
constexpr const char* Color_Enlace_Splash = "#8cc8ff";

// Once per process, as the question must not come back within a run.
bool idioma_preguntado = false;

QString Qs(const char* texto)
{
    return QString::fromUtf8(texto ? texto : "");
}

void Traza(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

} // namespace

DString Texto_Version_Programa()
{
    DString t = IdiomaGPS.Texto(Linea_Version);
    t += " ";
    t += Version_Texto();
    return t;
}

TForm_Splash::TForm_Splash(TEnlaces enlaces, QWidget* dueno)
    : QWidget(dueno, Qt::Window | Qt::FramelessWindowHint), enlaces_(std::move(enlaces))
{
    setObjectName("TForm_Splash");
    setWindowTitle("Buscando Mapas...");
    resize(Ancho_Diseno, Alto_Diseno);
    ImageFondoZarvoGPS = new QLabel(this);
    ImageFondoZarvoGPS->setGeometry(0, 0, Ancho_Diseno, Alto_Fondo);
    ImageInferior = new QLabel(this);
    ImageInferior->setGeometry(0, Alto_Fondo, Ancho_Diseno, Alto_Diseno - Alto_Fondo);
    ImageInferior->setStyleSheet("background: black;");
    LabelTitulo = new QLabel(this);
    LabelTitulo->hide();
    LabelVersion2 = new QLabel(this);
    LabelVersion2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelVersion2->setStyleSheet("color: white; background: transparent; font: bold 16px Arial;");
    LabelVersion2->setGeometry(Ancho_Diseno - 330, Alto_Fondo - 60, 310, 24);
    // A light blue that reads on the black strip below the picture.
    Label_WEB3 = Crea_Enlace(
        this, [this] { Abre_Enlace(web_.Es_Vacia() ? Label_WEB3->text() : Qs(web_.c_str())); },
        Color_Enlace_Splash);
    Label_WEB3->setGeometry(20, Alto_Fondo + 1, 400, Alto_Diseno - Alto_Fondo - 2);
    BotCerrar = new QPushButton("&Close", this);
    BotCerrar->setObjectName("BotCerrar");
    BotCerrar->setGeometry(Ancho_Diseno - 100, Alto_Fondo + 1, 96, Alto_Diseno - Alto_Fondo - 2);
    // Goes through the callback, since closeEvent refuses to close this window. The sleep blocks
    // the interface thread for 200 ms first.
    connect(BotCerrar, &QPushButton::clicked, this, [this] {
        QThread::msleep(200);
        if (enlaces_.Cierra) enlaces_.Cierra();
    });
    BotBlendKK = new QPushButton("Blend", this);
    BotBlendKK->hide();
    connect(BotBlendKK, &QPushButton::clicked, this, [this] { BotBlendKKClick(); });
    new TArrastreVentana(this, ImageFondoZarvoGPS);
    timer_.setInterval(Periodo_Ms);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerSplashTimer(); });
    ui::Ajusta_Fuentes_Form(this);
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->geometry().center() - rect().center());
}

TForm_Splash::~TForm_Splash() = default;

void TForm_Splash::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    FormActivate();
}

// Runs on each show, but past the guard only once; later shows just refresh the layered picture.
void TForm_Splash::FormActivate()
{
    InvalidateBlend();
    if (activado_) return;
    activado_ = true;
    Pon_Textos();
    // The blend gets the address of imagen_, which Pon_Textos has loaded just before.
    if (!blend_) blend_ = std::make_unique<TLayeredULXWin>(this, &imagen_, false);
    tiempo_ms_ = 0;
    timer_.start();
    // Activa is tried last, only when blending is allowed, composition is present and a picture
    // was loaded. On success the window keeps its size; otherwise it shrinks or grows to the
    // picture, unless that is 200 pixels or less in a direction, as a null image is.
    if (!Blend_Desactivado() && ui::Hay_Composicion() && !imagen_.isNull() && blend_->Activa()) return;
    if (imagen_.width() > 200 && imagen_.height() > 200) resize(imagen_.width(), imagen_.height());
}

// Called on the first show and again after a language change, so it must stay repeatable. It also
// reloads the picture.
void TForm_Splash::Pon_Textos()
{
    setWindowTitle(Qs(IdiomaGPS.Texto(1)));
    LabelTitulo->setText(windowTitle());
    LabelVersion2->setText(Qs(Texto_Version_Programa().c_str()));
    web_ = Config_Base().Maker_Web_Address.Valor();
    Label_WEB3->setText(Qs(web_.c_str()));
    resize(660, height());
    Carga_Imagen(Imagen_Splash);
}

bool TForm_Splash::Carga_Imagen(const char* nombre)
{
    QImage leida(QString::fromUtf8((Retorna_Directorio_Exe() + "/" + nombre).c_str()));
    const bool ok = !leida.isNull();
    if (ok) {
        // The blend keeps the picture's own alpha; the plain picture is composed over white.
        imagen_ = leida.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage opaca(imagen_.size(), QImage::Format_RGB32);
        opaca.fill(Qt::white);
        // The temporary painter ends with this statement, before opaca is turned into a pixmap.
        QPainter(&opaca).drawImage(0, 0, imagen_);
        ImageFondoZarvoGPS->setPixmap(QPixmap::fromImage(opaca));
        ImageFondoZarvoGPS->resize(imagen_.width(), imagen_.height() - 1);
    } else {
        // Without a picture the label collapses to height 0, and imagen_ keeps whatever it held
        // before.
        ImageFondoZarvoGPS->resize(ImageFondoZarvoGPS->width(), 0);
    }
    return ok;
}

void TForm_Splash::Activa_Principal()
{
    if (principal_activada_) return;
    // Set before the callback, so a nested call cannot activate the main window twice.
    principal_activada_ = true;
    if (enlaces_.Activa) enlaces_.Activa();
}

void TForm_Splash::TimerSplashTimer()
{
    if (estado_lectura_ == 0) estado_lectura_ = 2;
    tiempo_ms_ += Periodo_Ms;
    // The question comes before the handover, so on tick 4 the language is settled before the main
    // window is activated.
    if (tiempo_ms_ >= Entrega_Ms) Pregunta_Idioma();
    if (tiempo_ms_ >= Entrega_Ms && primera_entrega_ && estado_lectura_ == 2) {
        Activa_Principal();
        // The main window has just been activated, so the splash is brought back to the front for
        // its remaining time.
        raise();
        activateWindow();
        primera_entrega_ = false;
    }
    if (tiempo_ms_ >= Fin_Ms && estado_lectura_ == 2) Termina();
}

bool TForm_Splash::Idioma_Preguntado()
{
    return idioma_preguntado;
}

void TForm_Splash::Pregunta_Idioma()
{
    // Asks only while the setting allows it and the language number is still 0; any other number
    // counts as a choice already made.
    if (idioma_preguntado || !enlaces_.Pregunta_Idioma || !Config_Base().Preguntar_Idiomas_Inicio.Valor() ||
        Config_Base().num_idioma.Valor() != 0)
        return;
    idioma_preguntado = true;
    const bool activo = timer_.isActive();
    // The time is a count of ticks, so stopping the timer keeps the splash from ending while the
    // question is open.
    timer_.stop();
    if (enlaces_.Pregunta_Idioma()) {
        ui::Ajusta_Fuentes_Form(this);
        Pon_Textos();
        // Pon_Textos has replaced imagen_, so an active blend must be drawn again.
        InvalidateBlend();
    }
    if (activo) timer_.start();
}

void TForm_Splash::Termina()
{
    if (terminado_) return;
    terminado_ = true;
    timer_.stop();
    // Does nothing if the handover already took place; otherwise the main window is activated
    // before the splash disappears.
    Activa_Principal();
    if (blend_ && blend_->Activo()) blend_->Desactiva();
    hide();
    if (enlaces_.Terminado) enlaces_.Terminado();
}

void TForm_Splash::InvalidateBlend()
{
    // Activa on an already active blend redraws it. If that fails, the error is logged and the
    // window goes back to plain drawing.
    if (blend_ && blend_->Activo() && !blend_->Activa()) {
        Traza("Undef. Exception in TForm_Splash::InvalidateBlend");
        blend_->Desactiva();
    }
}

void TForm_Splash::BotBlendKKClick()
{
    if (!blend_) return;
    if (blend_->Activo()) blend_->Desactiva();
    else blend_->Activa();
}

QImage TForm_Splash::Captura()
{
    // With the blend active the picture comes from the blend itself; otherwise the widgets are
    // rendered.
    if (blend_ && blend_->Activo()) return blend_->Imagen();
    return grab().toImage();
}

void TForm_Splash::closeEvent(QCloseEvent* evento)
{
    // Never closed by the user or the system: it ends through Termina.
    evento->ignore();
}

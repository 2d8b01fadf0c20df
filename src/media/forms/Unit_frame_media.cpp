/*
 * Shows one picture, plays one video file or runs the capture device inside a docked panel.
 * Muestra is the entry point: it stores its arguments, hides the child panels and then picks a
 * branch from the mode and the file's suffix. Pictures and video frames are painted by the same
 * TCaja, which takes its source from modo_, imagen_ and video_ at paint time, while Coloca_Caja
 * computes the rectangle and the scroll bars for that same source. Zoom buttons, wheel, scroll
 * bars and panel resizes all end in Coloca_Caja. Replay commands and the request to close go to
 * the main form as messages.
 */
#include "media/forms/Unit_frame_media.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Caja_mensaje.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Alto_Panel_Video = 80;
constexpr int Paso_Zoom = 5;
// Command numbers sent to the main form with Msg_Comanda: Muestra sends the pause and the
// destructor the play, both under the same setting.
constexpr int Comanda_Play_Replay = 706;
constexpr int Comanda_Pausa_Replay = 707;

// Expects the suffix without its dot; folding it to upper case makes "jpg" and "JPG" match alike.
bool Es_Imagen(const QString& ext)
{
    return QStringList{"JPG", "TIF", "PNG", "BMP", "GIF", "JPEG"}.contains(ext.toUpper());
}

bool Es_Video(const QString& ext)
{
    return QStringList{"AVI", "WMV", "MPG", "MPEG", "ASF", "VOB", "MP4"}.contains(ext.toUpper());
}

// Paints the frame's picture, or the video's current frame, stretched over itself.
class TCaja : public QWidget {
public:
    // Takes a function instead of an image pointer, so the source is looked up at each paint and
    // may change between picture and video without telling this widget.
    TCaja(QWidget* padre, std::function<const QImage*()> imagen) : QWidget(padre), imagen_(std::move(imagen))
    {
        setObjectName("PaintBox");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage* i = imagen_();
        // With no source, or an empty one, nothing is drawn and the background stays visible.
        if (!i || i->isNull()) return;
        QPainter p(this);
        p.drawImage(rect(), *i);
    }

private:
    std::function<const QImage*()> imagen_;
};

// Appends a fixed title and an empty value label to the row and returns the value label, so that
// the caller can fill it in later.
QLabel* Etiqueta(QWidget* padre, QHBoxLayout* fila, const char* titulo, const char* nombre)
{
    fila->addWidget(new QLabel(QString::fromUtf8(titulo), padre));
    fila->addSpacing(4);
    auto* valor = new QLabel(padre);
    valor->setObjectName(nombre);
    fila->addWidget(valor);
    fila->addSpacing(12);
    return valor;
}

} // namespace

// Stacks the picture panel, the horizontal bar, the video panel and the zoom buttons; the picture
// panel has the stretch and takes the spare height. PanelCaja and BarraV are children of
// PanelPrincipal outside any layout, so Coloca_Caja has to place them by hand.
TFrame_Media::TFrame_Media(QWidget* principal, QWidget* padre) : TFrameMediaBase(padre), principal_(principal)
{
    setObjectName("TFrame_Media");
    resize(300, 400);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    PanelPrincipal = new QWidget(this);
    PanelPrincipal->setObjectName("PanelPrincipal");
    PanelPrincipal->setAutoFillBackground(true);
    // Lets eventFilter see the panel's resizes, which also happen when BarraH appears or goes and
    // the layout gives the panel another height.
    PanelPrincipal->installEventFilter(this);
    raiz->addWidget(PanelPrincipal, 1);
    PanelCaja = new QWidget(PanelPrincipal);
    PanelCaja->setObjectName("PanelCaja");
    auto* caja = new TCaja(PanelCaja, [this]() -> const QImage* {
        // Must choose the same source as Coloca_Caja, otherwise one image would be stretched into
        // the rectangle worked out for another.
        return modo_ == 0 && !imagen_.isNull() ? &imagen_ : video_ ? &video_->Imagen_Actual() : nullptr;
    });
    auto* l = new QVBoxLayout(PanelCaja);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(caja);
    BarraV = new QScrollBar(Qt::Vertical, PanelPrincipal);
    BarraH = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* b : {BarraV, BarraH}) {
        // A wide starting range, because Coloca_Caja sets a bar's first value before its real
        // maximum; with Qt's default maximum of 99 that value would be cut down.
        b->setMaximum(300000);
        b->setPageStep(10);
        b->hide();
        connect(b, &QScrollBar::valueChanged, this, [this] { Repinta(); });
    }
    raiz->addWidget(BarraH);

    PanelVideo = new QWidget(this);
    PanelVideo->setObjectName("PanelVideo");
    PanelVideo->setFixedHeight(Alto_Panel_Video);
    auto* v = new QVBoxLayout(PanelVideo);
    v->setContentsMargins(8, 1, 8, 1);
    v->setSpacing(0);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(8);
    Record = new QToolButton(PanelVideo);
    Record->setObjectName("Record");
    Record->setText("Record");
    Preview = new QToolButton(PanelVideo);
    Preview->setObjectName("Preview");
    Preview->setText("Preview");
    for (QToolButton* b : {Record, Preview}) {
        b->setCheckable(true);
        botones->addWidget(b);
    }
    Preview->setChecked(true);
    Estat = Etiqueta(PanelVideo, botones, "Estat:", "Estat");
    botones->addStretch();
    v->addLayout(botones);
    auto* fila1 = new QHBoxLayout;
    Fichero_Grabado = Etiqueta(PanelVideo, fila1, "Recorded file:", "Fichero_Grabado");
    fila1->addStretch();
    v->addLayout(fila1);
    // Two labels a row, so that the values fit a narrow panel.
    auto* fila2 = new QHBoxLayout;
    Capturadora = Etiqueta(PanelVideo, fila2, "Capturadora:", "Capturadora");
    Frame_Rate = Etiqueta(PanelVideo, fila2, "Frame rate:", "Frame_Rate");
    fila2->addStretch();
    v->addLayout(fila2);
    auto* fila3 = new QHBoxLayout;
    Codec_Video = Etiqueta(PanelVideo, fila3, "Codec Video:", "Codec_Video");
    Calidad = Etiqueta(PanelVideo, fila3, "Calidad:", "Calidad");
    fila3->addStretch();
    v->addLayout(fila3);
    raiz->addWidget(PanelVideo);
    // Connected to clicked, which setChecked does not emit, so RecordClick can release its own
    // button after a failed start without being called again.
    connect(Record, &QToolButton::clicked, this, [this](bool abajo) { RecordClick(abajo); });
    connect(Preview, &QToolButton::clicked, this, [this](bool abajo) { PreviewClick(abajo); });

    PanelFoto = new QWidget(this);
    PanelFoto->setObjectName("PanelFoto");
    auto* f = new QHBoxLayout(PanelFoto);
    f->setContentsMargins(4, 2, 4, 2);
    // Holds the addresses of the member pointers, so the loop both creates the buttons and fills
    // in the four fields.
    const std::pair<QPushButton**, const char*> zoom[] = {
        {&ZoomIN, "ZoomIN"}, {&ZoomOUT, "ZoomOUT"}, {&TamReal, "TamReal"}, {&VeuraTot, "VeuraTot"}};
    for (auto [b, nombre] : zoom) {
        *b = new QPushButton(PanelFoto);
        (*b)->setObjectName(nombre);
        f->addWidget(*b);
    }
    ZoomIN->setText("+");
    ZoomOUT->setText("-");
    TamReal->setText("1:1");
    VeuraTot->setText("[ ]");
    connect(ZoomIN, &QPushButton::clicked, this, [this] { ZoomINClick(); });
    connect(ZoomOUT, &QPushButton::clicked, this, [this] { ZoomOUTClick(); });
    connect(TamReal, &QPushButton::clicked, this, [this] { TamRealClick(); });
    connect(VeuraTot, &QPushButton::clicked, this, [this] { VeuraTotClick(); });
    raiz->addWidget(PanelFoto);
    PanelVideo->hide();
    PanelFoto->hide();

    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

// Destroys the video before anything else: its Muestra callback reads modo_ and imagen_, and
// members declared after video_ would otherwise be gone before it. Then the replay is asked to
// play again, under the setting and ratio test with which Muestra asked for the pause.
TFrame_Media::~TFrame_Media()
{
    video_.reset();
    if (ConfigGPS && ConfigGPS->Pausar_Animacion_Fotos.Valor() && ratio_ > 0) Pide_Replay(Comanda_Play_Replay);
}

void TFrame_Media::Pide_Replay(int comanda)
{
    if (principal_) pentaloc::Posta_Mensaje(principal_, pentaloc::Msg_Comanda, comanda, 0);
}

// Creates the video object on first need and keeps it for later calls. It is built with
// propietario_, so Muestra has to store the owner before calling this.
void TFrame_Media::Crea_Wrapper()
{
    if (video_) return;
    video_ = std::make_unique<TVideoZarvo>(propietario_);
    video_->Muestra = [this](const QImage&) {
        // A frame moves and repaints the box in capture mode or when no still picture is loaded;
        // while a picture is on screen the frame is ignored.
        if (modo_ == 1 || imagen_.isNull()) Coloca_Caja();
    };
}

// A null propietario or fichero keeps the value from the previous call, whereas a null inicio
// means there is no start time. A ratio above 0 is required for the closing countdown and for
// pausing the replay. The early returns, capture mode among them, skip both.
void TFrame_Media::Muestra(int modo, TDatos_ZarvoGPS* propietario, const double* inicio, const char* fichero,
                           double ratio)
{
    const DString nuevo = fichero ? DString(fichero) : fichero_;
    // Has to run before fichero_ is overwritten, since it compares the new name with the old one.
    // Showing the same file again does not stop its video here.
    if (mostrado_ && video_ && !(nuevo == fichero_)) video_->Para_Video();
    mostrado_ = true;
    PanelVideo->hide();
    // Stays hidden until a branch has something to show; eventFilter relies on this to skip
    // placing a picture after a missing or unreadable file.
    PanelCaja->hide();
    BarraH->hide();
    BarraV->hide();
    PanelFoto->setVisible(modo == 0);
    QPalette colores = PanelPrincipal->palette();
    colores.setColor(QPalette::Window, palette().color(modo == 0 ? QPalette::Base : QPalette::Button));
    PanelPrincipal->setPalette(colores);
    if (propietario) propietario_ = propietario;
    con_inicio_ = inicio != nullptr;
    if (inicio) inicio_ = *inicio;
    fichero_ = nuevo;
    ratio_ = ratio;
    modo_ = modo;
    if (modo == 1) {
        // Dropping the still picture makes TCaja and Coloca_Caja turn to the video's frames.
        imagen_ = QImage();
        Crea_Wrapper();
        PanelVideo->show();
        video_->Inicia_Preview();
        grabando_ = false;
        reproduciendo_ = true;
        PanelCaja->show();
        Actualiza_Estado();
        return;
    }
    const QString nombre = QString::fromUtf8(fichero_.c_str());
    if (!QFileInfo::exists(nombre)) {
        const QString texto = QStringLiteral("File not found");
        if (Muestra_Error)
            Muestra_Error(texto);
        else
            ui::Caja_Mensaje("File not found", IdiomaGPS.Texto(1), 0x10, this);
        return;
    }
    const QString ext = QFileInfo(nombre).suffix();
    if (Es_Imagen(ext)) {
        if (video_) video_->Para_Video();
        QImageReader lector(nombre);
        // Applies the orientation stored in the file while reading, so the width and height used
        // for fitting are those of the upright picture.
        lector.setAutoTransform(true);
        imagen_ = lector.read();
        if (imagen_.isNull()) return;
        PanelCaja->show();
        // zoom_ is not reset by Muestra, so a new picture opens at the zoom of the one before.
        Repinta();
    } else if (Es_Video(ext)) {
        imagen_ = QImage();
        Crea_Wrapper();
        reproduciendo_ = video_->Abre_Video(fichero_.c_str(), con_inicio_ ? &inicio_ : nullptr, ratio_);
        PanelCaja->show();
        Coloca_Caja();
    } else {
        return;
    }
    if (ConfigGPS->Visualizar_Fotos_tiempo.Valor() && ConfigGPS->Segundos_Visualizar_Foto.Valor() > 0 && ratio_ > 0) {
        // TimerTimer counts this down once a second and then asks for the frame to be closed.
        cuenta_atras_ = ConfigGPS->Segundos_Visualizar_Foto.Valor();
        Timer->start();
    }
    if (ConfigGPS->Pausar_Animacion_Fotos.Valor() && ratio_ > 0) Pide_Replay(Comanda_Pausa_Replay);
}

void TFrame_Media::Pausa_Video()
{
    if (!video_) return;
    video_->Pausa_Video();
    reproduciendo_ = false;
}

void TFrame_Media::Continua_Video()
{
    if (!video_) return;
    video_->Reproduce_Video();
    reproduciendo_ = true;
}

// True for an open video that is not playing and has not reached its end. reproduciendo_ is kept
// by this class, so Pausa_Video and Continua_Video must go on updating it.
bool TFrame_Media::Puede_Continuar() const
{
    return video_ && !reproduciendo_ && video_->Video_Abierto() && !video_->fin_alcanzado;
}

// Runs once a second. Starting from 3, three ticks leave 2, 1 and 0, and the fourth stops the
// timer and posts the close, with this frame's address telling the main form which one to close.
void TFrame_Media::TimerTimer()
{
    if (cuenta_atras_ > 0) {
        cuenta_atras_--;
        return;
    }
    Timer->stop();
    if (principal_) pentaloc::Posta_Mensaje(principal_, pentaloc::Msg_Cierra_Frame, reinterpret_cast<intptr_t>(this), 0);
}

// abajo is the button's new checked state. If the recording cannot start, the button is released
// and grabando_ keeps its value; stopping clears both flags, so the state reads "Stop".
void TFrame_Media::RecordClick(bool abajo)
{
    if (!video_) return;
    if (abajo) {
        DString error;
        if (video_->Inicia_Grabacion(error, true)) {
            Fichero_Grabado->setText(QFileInfo(QString::fromUtf8(video_->fichero_grabacion.c_str())).fileName());
            grabando_ = true;
        } else {
            Record->setChecked(false);
        }
    } else {
        video_->Para_Grabacion();
        grabando_ = reproduciendo_ = false;
    }
    Actualiza_Estado();
}

void TFrame_Media::PreviewClick(bool abajo)
{
    if (!video_) return;
    if (abajo) {
        reproduciendo_ = true;
        PanelVideo->setFixedHeight(Alto_Panel_Video);
        video_->Inicia_Preview();
    } else {
        video_->Para_Preview();
        reproduciendo_ = false;
    }
    Actualiza_Estado();
}

void TFrame_Media::Actualiza_Estado()
{
    if (modo_ != 1) return;
    const bool rojo = grabando_;
    Estat->setText(grabando_ ? "Recording" : reproduciendo_ ? "Playing" : "Stop");
    Estat->setStyleSheet(rojo ? "color: red" : "");
    Record->setEnabled(grabando_ || reproduciendo_);
    // Recording over a running preview gives Record enabled and Preview disabled, so the preview
    // cannot be stopped under a recording. Once the recording stops both flags are false and the
    // two buttons swap.
    Preview->setEnabled(!(grabando_ && reproduciendo_));
    const int dispositivo = ConfigGPS->Capturadora_Video.Valor();
    const auto lista = media::Dispositivos_Video();
    Capturadora->setText(dispositivo == media::Dispositivo_Sintetico ? QStringLiteral("Test pattern")
                         : dispositivo < int(lista.size()) ? QString::fromStdString(lista[size_t(dispositivo)])
                                                           : QStringLiteral("-"));
    Codec_Video->setText(ConfigGPS->Modo_compresion.Valor() == "nocompress" ? QStringLiteral("raw")
                                                                            : QStringLiteral("MJPEG"));
    Calidad->setText(QString::number(ConfigGPS->Calidad_video.Valor(), 'f', 2));
    Frame_Rate->setText(QString::number(ConfigGPS->Frame_rate.Valor()));
}

void TFrame_Media::ZoomINClick()
{
    zoom_ = std::min(Zoom_Maximo, zoom_ + Paso_Zoom);
    Repinta();
}

void TFrame_Media::ZoomOUTClick()
{
    zoom_ = std::max(Zoom_Minimo, zoom_ - Paso_Zoom);
    Repinta();
}

void TFrame_Media::TamRealClick()
{
    zoom_ = 100;
    Repinta();
}

// Zooms in mode 0 and returns false in capture mode. A delta of 0 changes nothing but still
// returns true.
bool TFrame_Media::Rueda_Raton(Qt::KeyboardModifiers, int delta, const QPoint&)
{
    if (modo_ != 0) return false;
    if (delta > 0)
        ZoomINClick();
    else if (delta < 0)
        ZoomOUTClick();
    return true;
}

bool TFrame_Media::eventFilter(QObject* objeto, QEvent* e)
{
    // A resize of the panel places the picture again.
    if (objeto == PanelPrincipal && e->type() == QEvent::Resize && !PanelCaja->isHidden()) Coloca_Caja();
    return false;
}

// Fits the width in a panel taller than wide and the height otherwise, without enlarging at 100
// percent. A 1000x500 picture in a 400x600 panel gets width 400, ratio 2.5, height 200 and top
// 200. An 800x600 picture in a 600x300 panel gets height 300, ratio 2, width 400 and left 100. An
// empty picture gives an empty rectangle.
QRect TFrame_Media::Ajusta_Imagen(int iw, int ih, int pw, int ph, int zoom)
{
    if (iw <= 0 || ih <= 0) return {};
    double l, t, w, h;
    if (pw < ph) {
        l = std::max(0, pw / 2 - iw / 2);
        w = std::min(pw, iw);
        const double ratio = w < iw ? iw / w : 1;
        h = ih / ratio;
        t = std::trunc(ph / 2.0 - h / 2);
    } else {
        t = std::max(0, ph / 2 - ih / 2);
        h = std::min(ph, ih);
        const double ratio = h < ih ? ih / h : 1;
        w = iw / ratio;
        l = std::trunc(pw / 2.0 - w / 2);
    }
    const double z = zoom / 100.0;
    double r = l + w, b = t + h;
    // Above 100 the whole growth goes to both sides: a width of 400 at 150 percent gains 200 left
    // and right and becomes 800. Below 100 each side gives up half: 400 at 50 percent loses 100
    // left and right and becomes 200.
    if (z > 1) {
        const double dx = w * z - w, dy = h * z - h;
        l -= dx, r += dx, t -= dy, b += dy;
    } else if (z < 1) {
        const double dx = (w - w * z) / 2, dy = (h - h * z) / 2;
        l += dx, r -= dx, t += dy, b -= dy;
        // Keeps a very small result visible by pushing the edges out 2 pixels each, so a width of
        // 0.5 becomes 4.5.
        if (r - l < 1 || b - t < 1) l -= 2, t -= 2, r += 2, b += 2;
    }
    // This QRect constructor takes the last pixel inside the rectangle, hence the minus 1: edges 0
    // and 400 give a width of 400.
    return QRect(QPoint(int(l), int(t)), QPoint(int(r) - 1, int(b) - 1));
}

void TFrame_Media::Repinta()
{
    Coloca_Caja();
    PanelCaja->update();
}

// The picture's rectangle in the principal panel, moved by the scroll bars, with
// the bars shown while the picture is larger than the panel.
void TFrame_Media::Coloca_Caja()
{
    const QImage* i = modo_ == 0 && !imagen_.isNull() ? &imagen_ : video_ ? &video_->Imagen_Actual() : nullptr;
    if (!i || i->isNull()) return;
    const int pw = PanelPrincipal->width(), ph = PanelPrincipal->height();
    // The zoom applies to still pictures; video frames are fitted at 100.
    QRect r = Ajusta_Imagen(i->width(), i->height(), pw, ph, modo_ == 0 && !imagen_.isNull() ? zoom_ : 100);
    auto relativa = [](const QScrollBar* b) {
        // The bar's value over its maximum less one page; the test avoids dividing by zero when no
        // range is left.
        const int d = b->maximum() - b->pageStep();
        return d > 0 ? double(b->value()) / d : 0.0;
    };
    if (BarraH->isVisible()) r.translate(-int((r.width() - pw) * relativa(BarraH)), 0);
    if (BarraV->isVisible()) r.translate(0, -int(r.height() * relativa(BarraV) * 0.1));
    PanelCaja->setGeometry(r);
    if (r.height() > ph) {
        // Starts the bar in the middle the first time, then leaves it where the user put it.
        // setValue emits valueChanged, which re-enters this method through Repinta; the inner call
        // sets the same value, emits nothing and sets the flag, so the recursion ends.
        if (!barra_v_vista_) BarraV->setValue(r.height() / 2);
        barra_v_vista_ = true;
        BarraV->setMaximum(r.height());
        BarraV->setPageStep(std::max(1, r.height() / 10));
        BarraV->setSingleStep(std::max(1, r.height() / 10));
        BarraV->setGeometry(pw - BarraV->sizeHint().width(), 0, BarraV->sizeHint().width(), ph);
        BarraV->show();
        // Keeps the bar above PanelCaja, its sibling, which covers the same area when the picture
        // overflows.
        BarraV->raise();
    } else {
        BarraV->hide();
    }
    if (r.width() > pw) {
        if (!barra_h_vista_) BarraH->setValue(r.width() / 2);
        barra_h_vista_ = true;
        BarraH->setMaximum(r.width());
        BarraH->setPageStep(std::max(1, r.width() - pw));
        // This bar sits in the frame's layout, so showing it lowers PanelPrincipal, and the resize
        // brings eventFilter back here with the new height.
        BarraH->show();
    } else {
        BarraH->hide();
    }
    // Needed for a new frame of the same size: setGeometry with an unchanged rectangle causes no
    // repaint.
    PanelCaja->update();
}

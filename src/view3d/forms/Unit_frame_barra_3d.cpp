/*
 * Shows one numeric value as a slider with a text label, in either direction and with the range,
 * step and unit that its command selects. Inicializa must come first, since it loads the settings
 * that the conversions divide by and scale with. From then on Pon_Valor carries a value from the
 * program to the slider, while a slider move goes through Cambio_Barra to the value, the label and
 * the Al_Cambiar callback. The fijando_ flag keeps the first path from setting off the second.
 */
#include "view3d/forms/Unit_frame_barra_3d.h"

#include "app/settings/Catalogo_comandas.h"
#include "base/Idioma_zarvogps.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int Linea_Grados = 97; // "Pentaloc": the unit of angles

} // namespace

// Each row gives minimum, maximum, step, display factor, inverted, angular and unit. An unknown
// command keeps the defaults, 0 to 10 in steps of 1.
TAjustesBarra Ajustes_Barra(int comanda)
{
    TAjustesBarra a;
    switch (comanda) {
    case 1315: a = {1, 10, 1, 1, true, false, "x"}; break;
    // Angles are held in radians and shown in degrees: Pi/12 is a step of 15 degrees, so the full
    // turn has 24 steps.
    case 1316: a = {0, 2 * Pi, Pi / 12, 180 / Pi, false, true, IdiomaGPS.Texto(Linea_Grados)}; break;
    case 1317: a = {-Pi / 2, Pi / 2, Pi / 24, 180 / Pi, true, false, IdiomaGPS.Texto(Linea_Grados)}; break;
    case 1318: a = {0, 5000, 1, 1, true, false, "m"}; break;
    case 1333: a = {1, 10, 1, 1, false, false, "x"}; break;
    default: break;
    }
    return a;
}

TFrame_Barra_3D::TFrame_Barra_3D(QWidget* padre) : QFrame(padre)
{
    setObjectName("Frame_Barra_3D");
    barra_ = new QSlider(Qt::Horizontal, this);
    barra_->setFocusPolicy(Qt::NoFocus);
    barra_->setTickPosition(QSlider::TicksBelow);
    barra_->setSingleStep(1);
    barra_->setPageStep(1);
    etiqueta_ = new QLabel(this);
    apaga_ = new QTimer(this);
    apaga_->setInterval(100);
    setMouseTracking(true);
    installEventFilter(this);
    barra_->installEventFilter(this);
    QObject::connect(barra_, &QSlider::valueChanged, this, [this](int p) {
        if (!fijando_) Cambio_Barra(p);
    });
    // The light is put out by polling the pointer, so moving from the frame onto its own slider
    // does not make it flicker.
    QObject::connect(apaga_, &QTimer::timeout, this, [this] {
        if (!rect().contains(mapFromGlobal(QCursor::pos()))) Ilumina(false);
    });
}

void TFrame_Barra_3D::Inicializa(int comanda, double valor, bool vertical)
{
    comanda_ = comanda;
    valor_ = valor;
    // Qt ignores a second layout on a widget that has one, so the old one goes first and
    // Inicializa can be called again.
    delete layout();
    if (vertical) {
        barra_->setOrientation(Qt::Vertical);
        barra_->setFixedSize(24, 150);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(1, 0, 1, 4);
        l->addWidget(barra_);
        l->addWidget(etiqueta_);
        setFixedWidth(30);
    } else {
        barra_->setOrientation(Qt::Horizontal);
        barra_->setFixedSize(150, 24);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(barra_);
        l->addWidget(etiqueta_);
        setFixedSize(200, 30);
    }
    ajustes_ = Ajustes_Barra(comanda);
    // A new range can move the slider's value, which must not be taken for a user's change.
    fijando_ = true;
    barra_->setRange(0, Posicion_Maxima());
    fijando_ = false;
    Posiciona();
    Etiqueta();
    DString nombre;
    Nombre_Comanda(comanda, nombre);
    barra_->setToolTip(QString::fromUtf8(nombre.c_str()));
}

int TFrame_Barra_3D::Posicion_Maxima() const
{
    // The 1e-9 keeps a quotient such as 23.9999999999 from being cut to 23.
    return int(std::trunc((ajustes_.maximo - ajustes_.minimo) / ajustes_.paso + 1e-9));
}

int TFrame_Barra_3D::Posicion() const
{
    return barra_->value();
}

QString TFrame_Barra_3D::Texto() const
{
    return etiqueta_->text();
}

void TFrame_Barra_3D::Pon_Valor(double valor)
{
    if (valor == valor_) return;
    valor_ = valor;
    // Wraps into 0 to 2 Pi: -Pi/2 becomes 3 Pi/2, while exactly 2 Pi stays.
    if (ajustes_.angular) {
        while (valor_ > 2 * Pi) valor_ -= 2 * Pi;
        while (valor_ < 0) valor_ += 2 * Pi;
    }
    Posiciona();
    Etiqueta();
}

void TFrame_Barra_3D::Posiciona()
{
    double x = (valor_ - ajustes_.minimo) / ajustes_.paso;
    // With command 1315, value 1 gives x = 0 and a maximum position of 9, so the slider stands at
    // 9.
    if (ajustes_.invertida) x = Posicion_Maxima() - x;
    fijando_ = true;
    barra_->setValue(int(std::trunc(x + 1e-9)));
    fijando_ = false;
}

void TFrame_Barra_3D::Etiqueta()
{
    etiqueta_->setText(QString::number(static_cast<long long>(std::trunc(valor_ * ajustes_.factor + 1e-9))) +
                       QString::fromUtf8(ajustes_.unidad.c_str()));
}

void TFrame_Barra_3D::Mueve_A(int posicion)
{
    barra_->setValue(posicion);
}

// The reverse of Posiciona: for command 1317, position 0 of 24 gives x = 24 and a value of Pi/2.
// Value and label are updated before Al_Cambiar, so the callback reads the new state.
void TFrame_Barra_3D::Cambio_Barra(int posicion)
{
    Ilumina(true);
    const int x = ajustes_.invertida ? Posicion_Maxima() - posicion : posicion;
    valor_ = x * ajustes_.paso + ajustes_.minimo;
    Etiqueta();
    if (Al_Cambiar) Al_Cambiar(*this);
}

void TFrame_Barra_3D::Ilumina(bool on)
{
    iluminada_ = on;
    setFrameStyle(on ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    // Each mouse move restarts the 100 ms wait.
    if (on) apaga_->start();
    else apaga_->stop();
}

bool TFrame_Barra_3D::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter) Ilumina(true);
    return QFrame::eventFilter(objeto, evento);
}

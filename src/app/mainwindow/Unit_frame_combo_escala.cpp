/*
 * Builds a one-line scale selector from a label, an arrow button, a popup list and a polling
 * timer. Pon_Escala stores the reference scale and both display texts; list choices, a double
 * click and typed percentages are then worked out against that stored reference. A choice does not
 * change the label when a callback is set: the callback receives the new scale, and the text
 * follows when Pon_Escala is called again. Mouse events on the label and the button come through
 * eventFilter, which also keeps the raised border up to date.
 */
#include "app/mainwindow/Unit_frame_combo_escala.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// These literals live as long as the program, so the menu actions can capture bare pointers to
// them. The padding blanks are skipped by atoi in Escala_De_Item.
constexpr const char* Items[] = {"  10%", "  25%", "  50%", "  75%", " 100%", " 200%", " 400%", "1000%"};
constexpr double Minimo = 1e-11;
// The data field of the view's metres per pixel.
constexpr int Campo_Metros_Pixel = 805;

QString Q(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

// The added 0.1 keeps a quotient that falls just short of an integer from losing one per cent:
// 0.29 over 1 gives 28.999999999999996, which is shown as 29%. On false, texto keeps its old
// content.
bool Texto_Porcentaje_Escala(double x, double base, DString& texto)
{
    if (x < Minimo || base < Minimo) return false;
    texto.Formatea("%d%%", int(std::trunc(x / base * 100 + 0.1)));
    return true;
}

// Accepts whole percentages from 5 to 5000: " 200%" over a reference of 0.5 gives 1.0. Text
// without digits reads as 0 and is refused, and escala is then left as it was.
bool Escala_De_Item(const char* caption, double referencia, double& escala)
{
    std::string t = caption ? caption : "";
    t = t.substr(0, t.find('%'));
    if (const size_t y = t.find('&'); y != std::string::npos) t.erase(y, 1);
    const int valor = std::atoi(t.c_str());
    if (valor <= 4 || valor >= 5001) return false;
    escala = valor * 0.01 * referencia;
    return true;
}

TFrame_Combo_Escala::TFrame_Combo_Escala(QWidget* padre)
    : QWidget(padre), PanelBordes(new QFrame(this)), LabelComboEscala(new QLabel(PanelBordes)),
      BotComboDown(new QToolButton(PanelBordes)), PopupMenuEscalas(new QMenu(this)), TimerApaga(new QTimer(this))
{
    resize(220, 25);
    auto* borde = static_cast<QFrame*>(PanelBordes);
    borde->setFrameShape(QFrame::Panel);
    borde->setFrameShadow(QFrame::Sunken);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(PanelBordes);
    auto* dentro = new QHBoxLayout(PanelBordes);
    dentro->setContentsMargins(1, 1, 1, 1);
    dentro->addWidget(LabelComboEscala, 1);
    dentro->addWidget(BotComboDown);
    LabelComboEscala->setAutoFillBackground(true);
    LabelComboEscala->setStyleSheet(QStringLiteral("background: white"));
    BotComboDown->setArrowType(Qt::DownArrow);
    // Without tracking, moves would arrive only while a button is held and the border would not
    // rise on hover.
    setMouseTracking(true);
    LabelComboEscala->setMouseTracking(true);
    LabelComboEscala->installEventFilter(this);
    BotComboDown->installEventFilter(this);
    QObject::connect(BotComboDown, &QToolButton::clicked, this, [this] { Abre_Lista(); });
    TimerApaga->setInterval(100);
    // Polls the cursor instead of waiting for a leave event, and lowers the border once the
    // pointer is outside the whole frame, children included.
    QObject::connect(TimerApaga, &QTimer::timeout, this, [this] {
        if (!rect().contains(mapFromGlobal(QCursor::pos()))) Apaga();
    });
    Actualiza_Textos();
}

// Can be called again to take new texts: clear() deletes the actions the menu owns, and their
// connections go with them. The hint loses its scale lines until the next Pon_Escala.
void TFrame_Combo_Escala::Actualiza_Textos()
{
    PopupMenuEscalas->clear();
    for (const char* item : Items) {
        QAction* a = PopupMenuEscalas->addAction(Q(item));
        QObject::connect(a, &QAction::triggered, this, [this, item] { Elige_Item(item); });
    }
    QObject::connect(PopupMenuEscalas->addAction(Q(IdiomaGPS.Texto(110))), &QAction::triggered, this, [this] {
        // The dialog edits a copy, so the stored text stays as it is unless Pregunta_Texto returns
        // true.
        DString t = porcentaje_;
        if (Pregunta_Texto(IdiomaGPS.Texto(112), IdiomaGPS.Texto(1), t, nullptr, false, false, false))
            Elige_Porcentaje(t);
    });
    QObject::connect(PopupMenuEscalas->addAction(Q(IdiomaGPS.Texto(111))), &QAction::triggered, this, [this] {
        DString t = metros_pixel_;
        if (Pregunta_Texto(IdiomaGPS.Texto(113), IdiomaGPS.Texto(1), t, nullptr, false, false, false))
            Elige_Metros_Pixel(t);
    });
    setToolTip(Q(IdiomaMenu.Texto(115)));
}

void TFrame_Combo_Escala::Pon_Escala(double escala, double referencia, const char* chart)
{
    DString porcentaje;
    // With no valid percentage only the label is emptied; the reference, both texts and the hint
    // stay from the last valid call.
    if (!Texto_Porcentaje_Escala(escala, referencia, porcentaje)) {
        LabelComboEscala->clear();
        return;
    }
    referencia_ = referencia;
    porcentaje_ = porcentaje;
    LabelComboEscala->setText(Q(porcentaje.c_str()));
    // Pixels per metre are inverted for display: a scale of 0.5 reads as 2.00 metres per pixel.
    const double mpp = escala > 0.00001 ? 1 / escala : escala;
    metros_pixel_.Formatea("%.2f", mpp);
    QString hint = Q(IdiomaMenu.Texto(115)) + QStringLiteral("\n") + Q(porcentaje.c_str());
    if (chart && *chart) hint += QStringLiteral(" ") + Q(IdiomaMapas.Texto(75)) + QStringLiteral(" ") + Q(chart);
    // Metres per pixel as the data field shows them, in the user's units.
    TValCampo metros;
    metros.valor = mpp;
    Formatea_Val_Campo(Campo_Metros_Pixel, metros, false, true);
    hint += QStringLiteral("\n") + Q(metros.texto.c_str());
    setToolTip(hint);
}

QString TFrame_Combo_Escala::Texto_Label() const
{
    return LabelComboEscala->text();
}

void TFrame_Combo_Escala::Entrega(double escala)
{
    // Without a callback the reference becomes 1.0, so a scale of 0.5 is shown as 50% and later
    // choices are relative to 1.
    if (cambio_)
        cambio_(datos_, *this, escala);
    else
        Pon_Escala(escala, 1.0, nullptr);
}

void TFrame_Combo_Escala::Elige_Item(const char* caption)
{
    double escala = 0;
    if (Escala_De_Item(caption, referencia_, escala)) Entrega(escala);
}

void TFrame_Combo_Escala::Elige_Referencia()
{
    Entrega(referencia_);
}

void TFrame_Combo_Escala::Elige_Porcentaje(const DString& texto)
{
    // Stored first, so the dialog offers the same text next time. atof stops at the percent sign:
    // "75%" over a reference of 2 delivers 1.5.
    porcentaje_ = texto;
    // A typed percentage is passed on unchecked.
    if (cambio_) cambio_(datos_, *this, std::atof(texto.c_str()) * 0.01 * referencia_);
}

void TFrame_Combo_Escala::Elige_Metros_Pixel(const DString& texto)
{
    metros_pixel_ = texto;
    const double n = std::atof(texto.c_str());
    // The lower limit on n keeps the division away from zero; 4 metres per pixel delivers 0.25.
    // The reference is not part of the result but must have been set.
    if (referencia_ >= 1e-6 && n >= 1e-6 && cambio_) cambio_(datos_, *this, 1 / n);
}

void TFrame_Combo_Escala::Abre_Lista()
{
    // popup() returns at once; the choice arrives later through the triggered signals.
    PopupMenuEscalas->popup(LabelComboEscala->mapToGlobal(LabelComboEscala->rect().bottomLeft()));
}

// eventFilter calls this with a null event, so the parameter must stay unused. Each move restarts
// the 100 ms interval.
void TFrame_Combo_Escala::mouseMoveEvent(QMouseEvent*)
{
    static_cast<QFrame*>(PanelBordes)->setFrameShadow(QFrame::Raised);
    TimerApaga->start();
}

bool TFrame_Combo_Escala::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove) mouseMoveEvent(nullptr);
    if (objeto == LabelComboEscala && evento->type() == QEvent::MouseButtonDblClick) {
        Elige_Referencia();
        // The double click is consumed here, while the release below still reaches the label after
        // opening the list.
        return true;
    }
    if (objeto == LabelComboEscala && evento->type() == QEvent::MouseButtonRelease) Abre_Lista();
    return QWidget::eventFilter(objeto, evento);
}

void TFrame_Combo_Escala::Apaga()
{
    static_cast<QFrame*>(PanelBordes)->setFrameShadow(QFrame::Sunken);
    TimerApaga->stop();
}

// The frame keeps datos as a bare pointer and hands it back on each change, so it must stay valid
// as long as changes can arrive.
TFrame_Combo_Escala* Crea_Combo_Escala(QWidget* padre, TFrame_Combo_Escala::TCambio cambio, void* datos)
{
    auto* f = new TFrame_Combo_Escala(padre);
    f->setFixedWidth(64);
    f->Pon_Callback(cambio, datos);
    return f;
}

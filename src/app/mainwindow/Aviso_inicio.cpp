/*
 * Builds a framed panel over the map widget with a title, a text and three buttons, each bound to
 * a command id from Comandas. The constructor makes the controls once and leaves the panel hidden;
 * Actualiza then shows or hides it as the document empties or fills. New texts, a resized map and
 * a fresh showing all lead to Centra, which fits the panel and places it.
 */
#include "app/mainwindow/Aviso_inicio.h"

#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int Linea_Titulo = 607, Linea_Texto = 608;

// A command's caption without its menu accelerator.
QString Nombre_Comanda(int id)
{
    return QString::fromUtf8(TItemComanda(id).Retorna_Nombre().c_str()).remove(QChar('&'));
}

} // namespace

TAviso_Inicio::TAviso_Inicio(QWidget* mapa, std::function<void(int)> ejecuta) : QFrame(mapa)
{
    setObjectName("AvisoInicio");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(250, 250, 245));
    p.setColor(QPalette::WindowText, QColor(40, 40, 40));
    setPalette(p);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(10);
    Titulo = new QLabel(this);
    QFont f = Titulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    Titulo->setFont(f);
    Titulo->setAlignment(Qt::AlignCenter);
    Texto = new QLabel(this);
    Texto->setAlignment(Qt::AlignCenter);
    Texto->setWordWrap(true);
    v->addWidget(Titulo);
    v->addWidget(Texto);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    for (int i = 0; i < 3; i++) {
        Botones[i] = new QPushButton(this);
        Botones[i]->setObjectName(QString("BotonAvisoInicio%1").arg(i));
        // The id is copied into the handler when the button is made, so a click passes the command
        // and not the index: button 0 runs 701.
        connect(Botones[i], &QPushButton::clicked, this, [ejecuta, id = Comandas[i]] { ejecuta(id); });
        fila->addWidget(Botones[i]);
    }
    v->addLayout(fila);
    mapa->installEventFilter(this);
    Pon_Textos();
    hide();
}

// Needs the labels and buttons to exist, so the constructor calls it after making them. It centres
// again because new captions change the size the layout asks for.
void TAviso_Inicio::Pon_Textos()
{
    Titulo->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Titulo)));
    Texto->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Texto)));
    for (int i = 0; i < 3; i++) Botones[i]->setText(Nombre_Comanda(Comandas[i]));
    Centra();
}

void TAviso_Inicio::Actualiza(bool documento_vacio)
{
    if (documento_vacio == isVisible()) return;
    setVisible(documento_vacio);
    if (documento_vacio) {
        Centra();
        raise();
    }
}

void TAviso_Inicio::Centra()
{
    const QWidget* mapa = parentWidget();
    adjustSize();
    // The wanted size is cut to the map's: 400x200 in a map of 300x500 becomes 300x200, placed at
    // 0, 150.
    const QSize s = size().boundedTo(mapa->size());
    resize(s);
    move((mapa->width() - s.width()) / 2, (mapa->height() - s.height()) / 2);
}

bool TAviso_Inicio::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize) Centra();
    return QFrame::eventFilter(objeto, evento);
}

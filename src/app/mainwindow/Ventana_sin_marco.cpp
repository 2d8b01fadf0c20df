/*
 * Adds mouse behaviour to ordinary widgets with event filters, so neither the labels nor the
 * windows need a subclass. One filter turns a mouse release on a label into a callback; the other
 * turns press, move and release on a handle into moves of the window. Each filter is a child of
 * the widget it watches and is deleted with it.
 */
#include "app/mainwindow/Ventana_sin_marco.h"

#include "base/Nom_fitx.h"
#include "base/Registra.h"
#include "platform/shell/Escritorio.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

class TClickLabel : public QObject {
public:
    TClickLabel(QLabel* label, std::function<void()> accion) : QObject(label), accion_(std::move(accion))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            accion_();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> accion_;
};

} // namespace

QLabel* Crea_Enlace(QWidget* padre, std::function<void()> accion, const char* color)
{
    auto* l = new QLabel(padre);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QString("color: %1; text-decoration: underline; background: transparent;").arg(color));
    new TClickLabel(l, std::move(accion));
    return l;
}

void Abre_Enlace(const QString& direccion)
{
    std::string error;
    if (!platform::Abre_Url(direccion.toStdString(), error)) RegistroGPS().Escribe(error.c_str(), true);
}

bool Blend_Desactivado()
{
    // Only the existence of the file counts; its contents are not read.
    return QFileInfo::exists(QString::fromUtf8((Retorna_Directorio_Exe() + "/noblend.dat").c_str()));
}

TArrastreVentana::TArrastreVentana(QWidget* ventana, QWidget* asa) : QObject(asa), ventana_(ventana)
{
    asa->installEventFilter(this);
}

bool TArrastreVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() != Qt::LeftButton) break;
        arrastrando_ = true;
        // Keeps the distance from the window's corner to the mouse: a press at (500,300) with the
        // window at (420,260) stores (80,40), and moving to (510,300) then puts the window at
        // (430,260). Screen coordinates are used because handle coordinates would shift as the
        // window moves.
        desde_ = e->globalPosition().toPoint() - ventana_->pos();
        return true;
    }
    case QEvent::MouseMove:
        // Moves without a left press on the handle keep their normal handling.
        if (!arrastrando_) break;
        ventana_->move(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint() - desde_);
        return true;
    case QEvent::MouseButtonRelease:
        if (!arrastrando_) break;
        arrastrando_ = false;
        return true;
    default: break;
    }
    return QObject::eventFilter(objeto, evento);
}

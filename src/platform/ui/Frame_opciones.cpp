/*
 * Gives options pages their object name, taken from the class name, and builds white panels for
 * them.
 */
#include "platform/ui/Frame_opciones.h"

#include <QPalette>

// The pointer is stored, not the text, so the string must outlive the page.
TFrame_Opciones::TFrame_Opciones(const char* clase, QWidget* parent) : QWidget(parent), clase_(clase)
{
    setObjectName(QString::fromLatin1(clase));
}

QWidget* TFrame_Opciones::Panel_Blanco(QWidget* padre, const char* nombre)
{
    auto* p = new QWidget(padre);
    p->setObjectName(nombre);
    // Without this a plain child widget would not paint its own palette's white.
    p->setAutoFillBackground(true);
    QPalette paleta = p->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    p->setPalette(paleta);
    return p;
}

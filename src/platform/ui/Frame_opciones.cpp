#include "platform/ui/Frame_opciones.h"

TFrame_Opciones::TFrame_Opciones(const char* clase, QWidget* parent) : QWidget(parent), clase_(clase)
{
    setObjectName(QString::fromLatin1(clase));
}

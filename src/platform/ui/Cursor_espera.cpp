/*
 * Pushes and pops Qt's application-wide override cursor, with a mark telling the restoring call
 * whether there is anything to pop.
 */
#include "platform/ui/Cursor_espera.h"

#include "platform/ui/Aplicacion_ui.h"

#include <QApplication>
#include <QCursor>

namespace ui {

void* Pon_Cursor_Espera()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !Es_Hilo_Interfaz()) return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Just its address matters, as a non-null mark shared by nested calls.
    static int marca;
    return &marca;
}

void Restaura_Cursor(void* marca)
{
    if (marca && Es_Hilo_Interfaz()) QApplication::restoreOverrideCursor();
}

} // namespace ui

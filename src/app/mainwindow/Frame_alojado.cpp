/*
 * Gives hosted frames their plumbing: a lay-out request is posted to the frame itself and comes
 * back through event, which runs Recoloca.
 */
#include "app/mainwindow/Frame_alojado.h"

#include "platform/ui/Mensajes_ventana.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

TFrameAlojado::TFrameAlojado(QWidget* padre) : QFrame(padre) {}

bool TFrameAlojado::Rueda_Raton(Qt::KeyboardModifiers, int, const QPoint&)
{
    return false;
}

void TFrameAlojado::Pide_Recoloca()
{
    ui::Posta_Si_No_Pendiente(this, Msg_Frame_Recoloca);
}

void TFrameAlojado::Notifica_Uso()
{
    if (al_usar_) al_usar_();
}

std::string TFrameAlojado::Nombre_Clase() const
{
    const char* nombre = typeid(*this).name();
    int estado = 0;
    // The demangler allocates its result with malloc, so it must go back through free.
    std::unique_ptr<char, decltype(&std::free)> limpio(abi::__cxa_demangle(nombre, nullptr, nullptr, &estado),
                                                       &std::free);
    return estado == 0 && limpio ? std::string(limpio.get()) : std::string(nombre);
}

bool TFrameAlojado::event(QEvent* evento)
{
    if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento)) {
        if (m->numero == Msg_Frame_Recoloca) Recoloca();
        // Window messages with other numbers end here too and do not reach QFrame.
        return true;
    }
    return QFrame::event(evento);
}

/*
 * Carries numbered messages to a QObject through Qt's event queue and keeps a count of those still
 * waiting. Posting counts the message first and then queues an event that owns it; the target's
 * event() takes it out through Mensaje_De_Evento, which uncounts it before the handler runs. The
 * counts are shared by the posting and receiving threads under one mutex, so a poster can refuse a
 * duplicate while one waits.
 */
#include "platform/ui/Mensajes_ventana.h"

#include <QCoreApplication>
#include <QEvent>

#include <map>
#include <mutex>
#include <utility>

namespace ui {

namespace {

// registerEventType reserves a number for this use alone, so a matching type is enough for the
// static_cast in Mensaje_De_Evento.
const QEvent::Type tipo_mensaje = QEvent::Type(QEvent::registerEventType());

// Messages posted and not yet handled, by target and number.
class TPendientes {
public:
    void Suma(const QObject* destino, unsigned numero)
    {
        std::lock_guard<std::mutex> l(bloqueo_);
        cuenta_[{destino, numero}]++;
    }
    // Adds one unless one is pending; true when it added.
    bool Suma_Si_Ninguno(const QObject* destino, unsigned numero)
    {
        // The test and the add share one lock: with Hay followed by Suma, two threads could both
        // find nothing waiting and both post.
        std::lock_guard<std::mutex> l(bloqueo_);
        int& n = cuenta_[{destino, numero}];
        if (n > 0) return false;
        n = 1;
        return true;
    }
    void Resta(const QObject* destino, unsigned numero)
    {
        std::lock_guard<std::mutex> l(bloqueo_);
        auto it = cuenta_.find({destino, numero});
        // The entry goes when its count reaches zero, because Hay looks for the key and not at the
        // number. After two posts, the first Resta leaves 1 and the second erases the entry.
        if (it != cuenta_.end() && --it->second <= 0) cuenta_.erase(it);
    }
    bool Hay(const QObject* destino, unsigned numero)
    {
        std::lock_guard<std::mutex> l(bloqueo_);
        return cuenta_.count({destino, numero}) != 0;
    }

private:
    std::mutex bloqueo_;
    std::map<std::pair<const QObject*, unsigned>, int> cuenta_;
};

TPendientes& Pendientes()
{
    static TPendientes p;
    return p;
}

// The event that carries a message. It stops counting as pending when handled or,
// never handled, when Qt deletes it with its target.
class TEventoMensaje : public QEvent {
public:
    TEventoMensaje(const QObject* destino, TMensajeVentana m)
        : QEvent(tipo_mensaje), destino_(destino), mensaje_(std::move(m))
    {
    }
    ~TEventoMensaje() override { Atendido(); }
    TMensajeVentana& Mensaje()
    {
        Atendido();
        return mensaje_;
    }

private:
    void Atendido()
    {
        // Reached at each access to the message and again from the destructor; the flag lets only
        // the first subtract, so a newer message of the same number keeps its count.
        if (pendiente_) Pendientes().Resta(destino_, mensaje_.numero);
        pendiente_ = false;
    }

    // Serves only as a map key and is never dereferenced, since the target may be half destroyed
    // when Qt deletes the event.
    const QObject* destino_;
    TMensajeVentana mensaje_;
    bool pendiente_ = true;
};

bool Posta(QObject* destino, unsigned numero, intptr_t param1, intptr_t param2,
           std::unique_ptr<TCargaMensaje> carga, bool solo_si_no_pendiente)
{
    if (!destino || !QCoreApplication::instance()) return false;
    if (solo_si_no_pendiente) {
        if (!Pendientes().Suma_Si_Ninguno(destino, numero)) return false;
    } else {
        // Counting comes before queuing: otherwise the target's thread could handle the event
        // first, its Resta would find no entry, and the late count would stay for good.
        Pendientes().Suma(destino, numero);
    }
    QCoreApplication::postEvent(destino,
                                new TEventoMensaje(destino, {numero, param1, param2, std::move(carga)}));
    return true;
}

} // namespace

bool Posta_Mensaje(QObject* destino, unsigned numero, intptr_t param1, intptr_t param2,
                   std::unique_ptr<TCargaMensaje> carga)
{
    return Posta(destino, numero, param1, param2, std::move(carga), false);
}

bool Posta_Si_No_Pendiente(QObject* destino, unsigned numero, intptr_t param1, intptr_t param2,
                           std::unique_ptr<TCargaMensaje> carga)
{
    return Posta(destino, numero, param1, param2, std::move(carga), true);
}

bool Mensaje_Pendiente(const QObject* destino, unsigned numero)
{
    return Pendientes().Hay(destino, numero);
}

TMensajeVentana* Mensaje_De_Evento(QEvent* evento)
{
    if (!evento || evento->type() != tipo_mensaje) return nullptr;
    return &static_cast<TEventoMensaje*>(evento)->Mensaje();
}

bool Posta_Ventana(void* ventana, unsigned numero, intptr_t param1, intptr_t param2)
{
    // The void* must have been made from a QObject*, because this cast adjusts nothing.
    return Posta_Mensaje(static_cast<QObject*>(ventana), numero, param1, param2);
}

TReceptorMensajes::TReceptorMensajes(TManejador manejador, QObject* padre)
    : QObject(padre), manejador_(std::move(manejador))
{
}

bool TReceptorMensajes::event(QEvent* evento)
{
    if (TMensajeVentana* m = Mensaje_De_Evento(evento)) {
        // The message lives inside the event, so a handler that needs the payload after returning
        // must move it out.
        if (manejador_) manejador_(*m);
        return true;
    }
    return QObject::event(evento);
}

} // namespace ui

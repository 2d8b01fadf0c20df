#pragma once
// Numbered window messages: posted from any thread to an object of the
// user-interface thread, which handles them there in posting order. A message may
// carry a payload that it owns: handled or dropped (its target deleted first), the
// payload is freed with the message.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class QEvent;

namespace ui {

// Base of the payloads that messages own.
class TCargaMensaje {
public:
    virtual ~TCargaMensaje() = default;
};

// A payload holding one value.
template <class T> class TCarga : public TCargaMensaje {
public:
    explicit TCarga(T v) : valor(std::move(v)) {}
    T valor;
};

template <class T> std::unique_ptr<TCargaMensaje> Nueva_Carga(T v)
{
    return std::make_unique<TCarga<T>>(std::move(v));
}

struct TMensajeVentana {
    unsigned numero = 0;
    intptr_t param1 = 0;
    intptr_t param2 = 0;
    std::unique_ptr<TCargaMensaje> carga;

    // The payload's value when it is a TCarga<T>, else null.
    template <class T> T* Carga() const
    {
        auto* c = dynamic_cast<TCarga<T>*>(carga.get());
        return c ? &c->valor : nullptr;
    }
};

// Posts the message to the target; false (the payload freed) when the target is
// null or no application object exists.
bool Posta_Mensaje(QObject* destino, unsigned numero, intptr_t param1 = 0, intptr_t param2 = 0,
                   std::unique_ptr<TCargaMensaje> carga = nullptr);
// Posts the message unless one of that number waits for the target still
// unhandled; false (the payload freed) when it did not post.
bool Posta_Si_No_Pendiente(QObject* destino, unsigned numero, intptr_t param1 = 0, intptr_t param2 = 0,
                           std::unique_ptr<TCargaMensaje> carga = nullptr);
// True while a message of that number waits for the target unhandled.
bool Mensaje_Pendiente(const QObject* destino, unsigned numero);

// The message an event carries, or null for any other event. A target handles its
// messages from its event() override through this; from the first call the
// message no longer counts as pending.
TMensajeVentana* Mensaje_De_Evento(QEvent* evento);

// The poster that the base library's window registry installs: the window is the
// target QObject; no payload.
bool Posta_Ventana(void* ventana, unsigned numero, intptr_t param1, intptr_t param2);

// A plain target that hands each message to a function.
class TReceptorMensajes : public QObject {
public:
    using TManejador = std::function<void(TMensajeVentana& mensaje)>;
    explicit TReceptorMensajes(TManejador manejador, QObject* padre = nullptr);

protected:
    bool event(QEvent* evento) override;

private:
    TManejador manejador_;
};

} // namespace ui

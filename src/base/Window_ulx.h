#pragma once
// The registry of windows that receive numbered messages posted from any thread.
// The user interface installs the function that posts a message to a window
// object; until then nothing is posted.

#include <cstdint>

// Posts message number mensaje with two parameters to the window; true when posted.
using TPostaMensaje = bool (*)(void* ventana, unsigned mensaje, intptr_t param1, intptr_t param2);

// Installs the poster of the user interface (null: none).
void Instala_Posta_Mensajes(TPostaMensaje posta);

// Base of a registered window: the window object of the user interface.
class TWindowObjULX {
public:
    explicit TWindowObjULX(void* ventana) : ventana_(ventana) {}
    virtual ~TWindowObjULX() = default;
    TWindowObjULX(const TWindowObjULX&) = delete;
    TWindowObjULX& operator=(const TWindowObjULX&) = delete;
    void* Ventana() const { return ventana_; }

private:
    void* ventana_;
};

// A window registered for as long as the object lives, to which workers post.
class TWindowULX : public TWindowObjULX {
public:
    explicit TWindowULX(void* ventana);
    ~TWindowULX() override;
    // Posts the message to the window; false when no poster is installed or the
    // post fails.
    bool Envia_Mensaje(unsigned mensaje, intptr_t param1, intptr_t param2) const;
};

// The first registered window object for the window, or null.
TWindowULX* Busca_Ventana(const void* ventana);

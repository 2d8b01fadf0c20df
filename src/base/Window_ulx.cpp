/*
 * Keeps a locked list of the live window objects, which enter and leave it in their constructor
 * and destructor, and sends messages through one replaceable function.
 */
#include "base/Window_ulx.h"

#include "base/Vectores_dg.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<TPostaMensaje> posta_instalada{nullptr};

struct Registro {
    std::mutex bloqueo;
    VectorP<TWindowULX> ventanas{10, 10, false};
};

Registro& Ventanas()
{
    static Registro r;
    return r;
}

} // namespace

void Instala_Posta_Mensajes(TPostaMensaje posta)
{
    posta_instalada = posta;
}

TWindowULX::TWindowULX(void* ventana) : TWindowObjULX(ventana)
{
    Registro& r = Ventanas();
    std::lock_guard<std::mutex> l(r.bloqueo);
    r.ventanas.Inserta(this);
}

TWindowULX::~TWindowULX()
{
    Registro& r = Ventanas();
    std::lock_guard<std::mutex> l(r.bloqueo);
    // The index is looked up and used under one lock, since another removal could shift it.
    r.ventanas.Quita(r.ventanas.Indice(this));
}

bool TWindowULX::Envia_Mensaje(unsigned mensaje, intptr_t param1, intptr_t param2) const
{
    // Loaded once, so the test and the call use the same function even if another thread replaces
    // it in between.
    const TPostaMensaje posta = posta_instalada.load();
    return posta && posta(Ventana(), mensaje, param1, param2);
}

TWindowULX* Busca_Ventana(const void* ventana)
{
    Registro& r = Ventanas();
    std::lock_guard<std::mutex> l(r.bloqueo);
    for (int i = 0; i < r.ventanas.Num(); i++)
        if (r.ventanas.Existe(i) && r.ventanas[i].Ventana() == ventana) return &r.ventanas[i];
    return nullptr;
}

/*
 * Sends user messages to the installed function, or to stderr and RegistroGPS() while none is set.
 */
#include "base/Interfaz_usuario.h"

#include "base/Registra.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<TFuncionMensaje> funcion_mensaje{nullptr};
}

void Instala_Mensaje_Usuario(TFuncionMensaje funcion)
{
    funcion_mensaje.store(funcion);
}

void Mensaje_Usuario(const char* texto, const char* titulo, TIconoMensaje icono)
{
    // Loaded once, so the pointer tested is the pointer called even if another thread installs a
    // different one meanwhile.
    if (TFuncionMensaje f = funcion_mensaje.load()) {
        f(texto, titulo, icono);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", titulo, texto);
    RegistroGPS().Escribe(texto, true);
}

/*
 * Sends a styled message to the one installed function or, while there is none, to the base
 * message hook, and then makes up the answer from the button bits alone.
 */
#include "app/view/Mensaje_zarvo.h"

#include "base/Interfaz_usuario.h"

namespace {

TFuncionMensajeEstilo funcion_instalada = nullptr;
void* datos_instalados = nullptr;

TIconoMensaje Icono(int estilo)
{
    // The icon bits are read as one number, not as separate flags: style 35 leaves 32, the
    // question icon, and 48 is an icon of its own rather than 16 and 32 together.
    switch (estilo & 0xF0) {
    case 16: return TIconoMensaje::Error;
    case 32: return TIconoMensaje::Pregunta;
    case 48: return TIconoMensaje::Aviso;
    default: return TIconoMensaje::Informacion;
    }
}

// The answer no one chose: Cancel where the buttons offer it, else No, else OK.
int Respuesta_Sin_Usuario(int estilo)
{
    switch (estilo & 0x0F) {
    case 1: // OK/Cancel
    case 3: // Yes/No/Cancel
    case 5: // Retry/Cancel
        return Respuesta_Cancelar;
    case 4: return Respuesta_No;
    default: return Respuesta_OK;
    }
}

} // namespace

void Instala_Mensaje_Estilo(TFuncionMensajeEstilo funcion, void* datos)
{
    funcion_instalada = funcion;
    datos_instalados = datos;
}

int Mensaje_Estilo(const char* texto, const char* titulo, int estilo, int flags)
{
    // Only the installed function receives flags; the fallback has no use for them.
    if (funcion_instalada) return funcion_instalada(datos_instalados, texto, titulo, estilo, flags);
    return Mensaje_Sin_Caja(texto, titulo, estilo);
}

int Mensaje_Sin_Caja(const char* texto, const char* titulo, int estilo)
{
    Mensaje_Usuario(texto, titulo, Icono(estilo));
    return Respuesta_Sin_Usuario(estilo);
}

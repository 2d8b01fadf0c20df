/*
 * Passes each question to the installed dialog with its user data; with none installed the result
 * is false and the proposed answer stays untouched.
 */
#include "app/view/Pregunta_texto.h"

namespace {

TFuncionPreguntaTexto funcion_instalada = nullptr;
void* datos_instalados = nullptr;

} // namespace

void Instala_Pregunta_Texto(TFuncionPreguntaTexto funcion, void* datos)
{
    funcion_instalada = funcion;
    datos_instalados = datos;
}

bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta)
{
    return funcion_instalada && funcion_instalada(datos_instalados, pregunta, titulo, respuesta);
}

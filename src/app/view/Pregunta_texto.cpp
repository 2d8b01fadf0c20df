#include "app/view/Pregunta_texto.h"

namespace {
TFuncionPreguntaTexto instalada = nullptr;
}

void Instala_Pregunta_Texto(TFuncionPreguntaTexto funcion)
{
    instalada = funcion;
}

bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& valor)
{
    return instalada && instalada(pregunta, titulo, valor);
}

/*
 * Keeps one copy of the contest form makers, whose members start out empty.
 */
#include "app/mainwindow/Formularios_concurso.h"

namespace {
TFormulariosConcurso formularios;
} // namespace

void Instala_Formularios_Concurso(const TFormulariosConcurso& f)
{
    formularios = f;
}

const TFormulariosConcurso& Formularios_Concurso()
{
    return formularios;
}

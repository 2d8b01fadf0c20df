// zarvo-ui fields KIND: the offered and the chosen field ids of one stored field
// choice (status, panel, mobiles, mobiles-history, hint, 3d) as the dialog opens it:
// "offered ID..." and "chosen ID...".
#include "Dialogo_ui.h"
#include "Runner.h"

#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "data/Campos.h"

#include <cstdio>
#include <string>

namespace zarvo_ui {
namespace {

void Imprime(const char* titulo, const TCampos& campos)
{
    std::printf("%s", titulo);
    for (int i = 0; i < campos.Num(); i++) std::printf(" %d", campos.Elem(campos.Primero() + i).id);
    std::printf("\n");
}

int Campos(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("fields needs one kind");
    std::string error;
    if (!Prepara_Programa(error)) return runner::Fail(error);
    TCampos ofrecidos, elegidos;
    if (!Lee_Eleccion_Campos(args[0].c_str(), ofrecidos, elegidos)) return runner::Fail("unknown kind " + args[0]);
    Imprime("offered", ofrecidos);
    Imprime("chosen", elegidos);
    return 0;
}

const runner::Runner_Command fields_command("fields", "status|panel|mobiles|mobiles-history|hint|3d", Campos);

} // namespace
} // namespace zarvo_ui

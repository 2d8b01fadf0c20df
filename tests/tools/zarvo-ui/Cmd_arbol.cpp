// zarvo-ui tree [--open FILE]...: every element of the document made from the
// files, depth first, as PATH<TAB>TYPECODE<TAB>NAME; PATH is the element's child
// indexes from the root ("2/0/5"), as --element takes it.
#include "Dialogo_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "base/Dstring.h"
#include "data/Elemento_gps.h"
#include "data/forms/Documento_forms.h"

#include <cstdio>

namespace zarvo_ui {
namespace {

int Arbol(const runner::Args& args)
{
    std::vector<std::string> ficheros;
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] != "--open" || i + 1 >= args.size()) return runner::Fail("usage: tree [--open FILE]...");
        ficheros.push_back(args[++i]);
    }
    std::string error;
    if (!Prepara_Programa(error) || !runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    TDocumentoForms documento;
    if (!documento.Abre(ficheros, error)) return runner::Fail(error);
    for (const auto& [ruta, elemento] : documento.Recorre()) {
        DString nombre;
        elemento->Retorna_Nombre(nombre);
        std::printf("%s\t%d\t%s\n", ruta.c_str(), int(elemento->Tipo()), nombre.c_str());
    }
    return 0;
}

const runner::Runner_Command tree_command("tree", "[--open FILE]...", Arbol);

} // namespace
} // namespace zarvo_ui

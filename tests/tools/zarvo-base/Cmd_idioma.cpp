// zarvo-base lang: prints one text of a language file.
#include "Runner.h"

#include "base/Idioma_zarvogps.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

int Lang(const runner::Args& args)
{
    if (args.size() != 4) return runner::Fail("usage: lang FILE LANGUAGE SECTION NUMBER");
    // A relative name is taken from the current folder, not the program folder.
    const std::string fichero = std::filesystem::absolute(args[0]).string();
    TIdiomaDefGPS lang(fichero.c_str());
    DString error;
    if (!lang.Inicializa(std::atoi(args[1].c_str()), error, 0)) return runner::Fail(error.Std());
    // The section is named by its letter or by its name in the file.
    const std::string& nombre = args[2];
    for (int i = 0; i < lang.Num_Secciones(); i++) {
        const TIdiomaSeccion* s = lang.Seccion(i);
        if (nombre == s->Nombre() || (nombre.size() == 1 && nombre[0] == s->Letra())) {
            std::printf("%s\n", s->Texto(std::atoi(args[3].c_str())));
            return 0;
        }
    }
    return runner::Fail("no section " + nombre);
}

runner::Runner_Command lang("lang", "FILE LANGUAGE SECTION NUMBER", Lang);

} // namespace

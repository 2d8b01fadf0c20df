// Folder listing subcommand of the base runner.

#include "Runner.h"

#include "base/Ficheros_sistema.h"

#include <cstdio>

namespace {

// Every entry matching a mask such as 'maps/*.IMP', ignoring case, one path a line;
// folders end with '/'.
int Lista(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: ls 'FOLDER/*.EXT'");
    TIteradorFitx it(args[0].c_str());
    bool alguno = false;
    while (it.Siguiente()) {
        std::printf("%s%s\n", it.Ruta().c_str(), it.Es_Directorio() ? "/" : "");
        alguno = true;
    }
    return alguno ? 0 : runner::Fail("nothing matches " + args[0]);
}

runner::Runner_Command ls("ls", "'FOLDER/*.EXT'", Lista);

} // namespace

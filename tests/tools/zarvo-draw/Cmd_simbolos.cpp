// zarvo-draw symbols --symbols DIR [--set SECTION/KEY=VALUE] NAME...: each name or
// path through the symbol cache, with DIR (a folder called "symbols") as the
// symbols folder of the program folder; prints "NAME PATH WxH" with the file the
// image came from, or "NAME none".

#include "Argumentos_draw.h"
#include "Runner.h"
#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "drawing/Cache_bmp.h"

#include <cstdio>

namespace {

int Symbols(const runner::Args& args)
{
    TArgumentos o;
    std::string error;
    if (!Separa_Argumentos(args, {"--symbols", "--set"}, {}, o, error)) return runner::Fail(error);
    const TStringNomFitx carpeta(o.valores["--symbols"].c_str());
    if (o.sueltos.empty() || !(TStringNomFitx(carpeta.Nombre()) == "symbols"))
        return runner::Fail(
            "usage: symbols --symbols DIR [--set SECTION/KEY=VALUE] NAME... (DIR named symbols)");
    Inicia_Directorio_Programa(carpeta.Directorio().c_str());
    for (const auto& [opcion, valor] : o.todos) {
        if (opcion != "--set") continue;
        const size_t barra = valor.find('/'), igual = valor.find('=');
        if (barra == std::string::npos || igual == std::string::npos || igual < barra ||
            !Config_Base().Asigna_Texto_Item(valor.substr(0, barra).c_str(),
                                             valor.substr(barra + 1, igual - barra - 1).c_str(),
                                             valor.substr(igual + 1).c_str()))
            return runner::Fail("unknown setting " + valor);
    }
    for (const std::string& nombre : o.sueltos) {
        TDibIGyMask* d = CacheBMP().Busca_Simbolo(nombre.c_str());
        if (d)
            std::printf("%s %s %dx%d\n", nombre.c_str(), d->nombre.c_str(), d->Retorna_Ancho(),
                        d->Retorna_Alto());
        else
            std::printf("%s none\n", nombre.c_str());
    }
    return 0;
}

runner::Runner_Command symbols("symbols", "--symbols DIR [--set SECTION/KEY=VALUE] NAME...", Symbols);

} // namespace

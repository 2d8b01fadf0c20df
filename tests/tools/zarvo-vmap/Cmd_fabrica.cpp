// zarvo-vmap factory JOB [--out DIR]: runs a TeleAtlas job (".ta_creator",
// ".ta_creatorB", ".ta_creatorX") or a CNIG job (".ign_zarvo"): its progress texts,
// then "map FILE" for each map made, or "error TEXT" and exit 1.

#include "Entorno_vmap.h"

#include "maps/production/Cnig_import.h"
#include "maps/production/Teleatlas_import.h"

#include <cstdio>

namespace {

int Factory(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string salida, error;
    if (!runner::Saca_Opcion(args, "--out", salida, error) || args.size() != 1)
        return runner::Fail("usage: factory JOB [--out DIR]");
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    vmap_runner::TMonitorPasos monitor;
    DString e;
    TResultadoFabrica resultado;
    resultado.carpeta_salida = salida;
    const bool cnig = TStringNomFitx(args[0].c_str()).Es_Extension("ign_zarvo");
    const bool ok = cnig ? Crea_Mapa_CNIG(&monitor, args[0].c_str(), e, &resultado)
                         : Crea_Mapa_TeleAtlas(args[0].c_str(), &monitor, e, &resultado);
    for (const std::string& m : resultado.mapas) std::printf("map %s\n", m.c_str());
    if (!ok) {
        std::printf("error %s\n", e.c_str());
        return 1;
    }
    if (!e.Es_Vacia()) std::printf("%s\n", e.c_str());
    return 0;
}

const runner::Runner_Command factory("factory", "JOB [--out DIR]", Factory);

} // namespace

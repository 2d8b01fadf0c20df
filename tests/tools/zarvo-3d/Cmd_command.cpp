// zarvo-3d command ID... [options] FILE...: runs the viewer's commands in order;
// after each prints "state ID ENABLED CHECKED VISIBLE" (or "state ID none" for an
// id that is not the viewer's), then the camera line.

#include "Entorno_3d.h"

#include <cstdio>

namespace {

int Command(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    std::vector<int> ids;
    double v = 0;
    while (!args.empty() && runner::Lee_Numero(args.front(), v)) {
        ids.push_back(int(v));
        args.erase(args.begin());
    }
    if (ids.empty()) return runner::Fail("usage: command ID... [options] FILE...");
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    for (int id : ids) {
        const bool propio = escena.visor.Ejecuta_Comanda(id, false);
        TEstadoComanda3D e;
        if (escena.visor.Estado_Comanda(id, e))
            std::printf("state %d %d %d %d\n", id, int(e.habilitado), int(e.marcado), int(e.visible));
        else
            std::printf("state %d none\n", id);
        if (!propio) std::printf("not-run %d\n", id);
        v3d_runner::Imprime_Camara_Corta(escena.visor);
    }
    return 0;
}

runner::Runner_Command command("command", "ID... [--camera ...] [--set S/K=V] FILE...", Command);

} // namespace

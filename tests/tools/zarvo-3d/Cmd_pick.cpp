// zarvo-3d pick X,Y [options] FILE...: paints one frame and prints what a click at
// window pixel X,Y (y down) picks: "hit route NAME INDEX", "hit waypoint NAME",
// "hit photo NAME", "hit track NAME INDEX" or "hit none"; then "pixel X Y" of each
// waypoint.

#include "Entorno_3d.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <cstdio>

namespace {

const char* Tipo(const TElementoGPS& e)
{
    if (dynamic_cast<const TRuta*>(&e)) return "route";
    if (dynamic_cast<const TVolGPS*>(&e)) return "track";
    if (e.Tipo() == Tipo_Foto) return "photo";
    return "waypoint";
}

int Pick(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    double x = 0, y = 0;
    const size_t coma = args.empty() ? std::string::npos : args.front().find(',');
    if (coma == std::string::npos || !runner::Lee_Numero(args.front().substr(0, coma), x) ||
        !runner::Lee_Numero(args.front().substr(coma + 1), y))
        return runner::Fail("usage: pick X,Y [options] FILE...");
    args.erase(args.begin());
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    escena.visor.Repintate(false, false);
    const TObjetoCercano r = escena.visor.Objeto_En_Punto({int(x), int(y)});
    if (r.distancia < 0) {
        std::printf("hit none\n");
    } else {
        DString nombre;
        r.elemento->Retorna_Nombre(nombre);
        if (dynamic_cast<TRuta*>(r.elemento) || dynamic_cast<TVolGPS*>(r.elemento))
            std::printf("hit %s %s %d\n", Tipo(*r.elemento), nombre.c_str(), r.indice);
        else
            std::printf("hit %s %s\n", Tipo(*r.elemento), nombre.c_str());
    }
    return 0;
}

runner::Runner_Command pick("pick", "X,Y [--size WxH] [--camera ...] [--set S/K=V] FILE...", Pick);

} // namespace

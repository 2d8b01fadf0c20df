// zarvo-view api CODE TEXT [WAYPOINTS]: applies an automation waypoint request to the
// active waypoint file (read from WAYPOINTS when given) and prints "wpt NAME LON LAT
// SYMBOL" per waypoint, in degrees on WGS 84 with 7 decimals.
// zarvo-view cameras DIR: loads DIR as the speed-camera folder and prints per set
// "set NAME", its attachment lines "attach a FILE,0" (FILE without its folder) and "wpt NAME SYMBOL RADIUS" per waypoint.
#include "Entorno_view.h"
#include "Runner.h"

#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* Uso_Api = "CODE TEXT [WAYPOINTS]";
constexpr const char* Uso_Camaras = "DIR";

template <typename F>
void Por_Baliza(const TBalizas& balizas, F f)
{
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++)
        if (balizas.Existe_Baliza(i)) f(balizas.Retorna_Baliza(i));
}

int Api(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    if (resto.size() < 2 || resto.size() > 3) return runner::Fail(std::string("usage: api ") + Uso_Api);
    char* fin = nullptr;
    const long codigo = std::strtol(resto[0].c_str(), &fin, 10);
    if (fin == resto[0].c_str() || *fin) return runner::Fail("bad code " + resto[0]);

    view_runner::TDocumentoSinVista documento;
    if (resto.size() == 3 && !view_runner::Abre_En_Documento(documento, resto[2], error)) return runner::Fail(error);
    documento.Peticion_Balizas(int(codigo), resto[1].c_str());
    Por_Baliza(*documento.Balizas_Activas(), [](const TBaliza& b) {
        TPuntoCoord c = b.coord;
        c.Cambia_Datum(-1, 0);
        std::printf("wpt %s %.7f %.7f %s\n", b.nombre.c_str(), double(c.longitud), double(c.latitud),
                    b.simbolo.c_str());
    });
    return 0;
}

int Cameras(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    if (resto.size() != 1) return runner::Fail(std::string("usage: cameras ") + Uso_Camaras);

    view_runner::TDocumentoSinVista documento;
    documento.Carga_Carpeta_POI(resto[0].c_str(), true);
    for (int i = documento.Balizas_POI.Primero(); documento.Balizas_POI.Existe(i); i++) {
        TBalizas& balizas = documento.Balizas_POI.Balizas(i);
        std::printf("set %s\n", balizas.fichero.Nombre().c_str());
        for (int k = 0; balizas.contenedor && k < balizas.contenedor->Num(); k++) {
            std::printf("attach a %s,0\n", balizas.contenedor->Elem(k).fichero.Nombre().c_str());
        }
        Por_Baliza(balizas, [](const TBaliza& b) {
            std::printf("wpt %s %s %.6g\n", b.nombre.c_str(), b.simbolo.c_str(), double(b.radio));
        });
    }
    return 0;
}

const runner::Runner_Command api("api", Uso_Api, Api);
const runner::Runner_Command camaras("cameras", Uso_Camaras, Cameras);

} // namespace

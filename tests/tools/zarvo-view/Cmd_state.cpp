// zarvo-view state: files opened into a viewer bound to no window, then commands run
// on it, and the state of the view printed.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "maps/raster/Instala_mapas_raster.h"

#include <string>
#include <vector>

namespace {

constexpr const char* Uso = "[--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... FILE...";

int State(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    view_runner::TOpcionesVista o;
    if (!view_runner::Lee_Opciones_Vista(resto, o, std::string("state ") + Uso, error)) return runner::Fail(error);
    Instala_Mapas_Raster();

    TVisorSinVentana visor(o.ancho, o.alto);
    const std::vector<std::string> errores = view_runner::Abre_Y_Ejecuta(visor, o);
    view_runner::Imprime_Estado(visor, o);
    return view_runner::Acaba(errores);
}

const runner::Runner_Command estado("state", Uso, State);

} // namespace

// zarvo-vmap render: polyline sets drawn over a white map view into a PNG, each set
// taken as grouped by layer (double lines merge at crossings).

#include "Entorno_vmap.h"
#include "Vista_mapa.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Without --proj the view is in the UTM zone of its centre.
runner::Args Con_Proyeccion(runner::Args args)
{
    auto c = std::find(args.begin(), args.end(), "--center");
    double lon = 0, lat = 0;
    if (std::find(args.begin(), args.end(), "--proj") != args.end() || c == args.end() ||
        c + 1 == args.end() || !runner::Lee_Par(*(c + 1), ',', lon, lat))
        return args;
    const int zona = std::clamp(static_cast<int>(std::floor((lon + 180) / 6)) + 1, 1, 60);
    args.push_back("--proj");
    args.push_back("UTM" + std::to_string(zona) + (lat < 0 ? "S" : "N"));
    return args;
}

int Cmd_Render(const runner::Args& dados)
{
    const runner::Args args = Con_Proyeccion(dados);
    const char* uso = "usage: render FILE... --center LON,LAT --mpp M --size WxH OUT.png";
    size_t ficheros = 0;
    while (ficheros < args.size() && args[ficheros].rfind("--", 0) != 0) ficheros++;
    runner::Opciones_Vista o;
    std::string error;
    if (ficheros < 1 || !runner::Lee_Opciones_Vista(args, ficheros, o, error, uso + 7))
        return runner::Fail(error.empty() ? uso : error);
    runner::TCarpetaPropia carpeta;
    if (!carpeta.Valida()) return runner::Fail("cannot make a settings folder");
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    std::vector<std::unique_ptr<TCjtoPolilineasCoords>> cjtos;
    for (size_t i = 0; i < ficheros; i++) {
        cjtos.push_back(std::make_unique<TCjtoPolilineasCoords>());
        if (!vmap_runner::Lee_Cjto(args[i], *cjtos.back(), error)) return runner::Fail(error);
        cjtos.back()->ordenado_por_capa = true;
    }
    runner::TVistaMapa vista;
    if (!runner::Prepara_Datos_Programa(error) || !vista.Prepara(o, error)) return runner::Fail(error);
    for (auto& c : cjtos) c->Pinta_Polilineas(vista.dc);
    if (!vista.Guarda(o.salida)) return runner::Fail("cannot write " + o.salida);
    return 0;
}

const runner::Runner_Command
    render("render", "render FILE... --center LON,LAT --mpp M --size WxH [--proj P] OUT.png", Cmd_Render);

} // namespace

// zarvo-vmap render: polyline sets and fast vector maps drawn over a white map view into a PNG, each set
// taken as grouped by layer (double lines merge at crossings); with --mode one
// polyline of the first set drawn again in an editing form (1 selected, 2
// highlighted, 23 zone mask) in its layer's style, vertices --vertex A,B marked.

#include "Entorno_vmap.h"
#include "Vista_mapa.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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

// The editing form asked for: mode, polyline and selected vertices.
struct Forma_Edicion {
    int modo = 0;
    double polilinea = 0, a = -1, b = -1;

    bool Lee(const std::string& nombre, const std::string& valor)
    {
        double m = 0;
        if (nombre == "--mode") {
            if (!runner::Lee_Numero(valor, m) || (m != 1 && m != 2 && m != 23)) return false;
            modo = int(m);
            return true;
        }
        if (nombre == "--select") return runner::Lee_Numero(valor, polilinea) && polilinea >= 0;
        if (valor.find(',') != std::string::npos) return runner::Lee_Par(valor, ',', a, b);
        b = -1;
        return runner::Lee_Numero(valor, a);
    }
};

int Cmd_Render(const runner::Args& dados)
{
    const runner::Args args = Con_Proyeccion(dados);
    const char* uso =
        "usage: render FILE... --center LON,LAT --mpp M --size WxH [--mode 1|2|23 [--select I] "
        "[--vertex A[,B]]] OUT.png";
    size_t ficheros = 0;
    while (ficheros < args.size() && args[ficheros].rfind("--", 0) != 0) ficheros++;
    runner::Opciones_Vista o;
    Forma_Edicion forma;
    std::string error;
    const auto extra = [&forma](const std::string& nombre, const std::string& valor) {
        return forma.Lee(nombre, valor);
    };
    if (ficheros < 1 ||
        !runner::Lee_Opciones_Vista(args, ficheros, o, error, uso + 7, {"--mode", "--select", "--vertex"}, extra))
        return runner::Fail(error.empty() ? uso : error);
    runner::TCarpetaPropia carpeta;
    if (!carpeta.Valida()) return runner::Fail("cannot make a settings folder");
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    std::vector<std::unique_ptr<TCjtoPolilineasCoords>> cjtos;
    std::vector<std::unique_ptr<TMapaVectorialFast>> rapidos;
    for (size_t i = 0; i < ficheros; i++) {
        if (vmap_runner::Es_Mapa_Fast(args[i])) {
            rapidos.push_back(std::make_unique<TMapaVectorialFast>(nullptr));
            if (!vmap_runner::Abre_Fast(args[i], *rapidos.back(), error)) return runner::Fail(error);
            continue;
        }
        cjtos.push_back(std::make_unique<TCjtoPolilineasCoords>());
        if (!vmap_runner::Lee_Cjto(args[i], *cjtos.back(), error)) return runner::Fail(error);
        cjtos.back()->ordenado_por_capa = true;
    }
    runner::TVistaMapa vista;
    if (!runner::Prepara_Datos_Programa(error) || !vista.Prepara(o, error)) return runner::Fail(error);
    for (auto& c : cjtos) c->Pinta_Polilineas(vista.dc);
    for (auto& m : rapidos) m->Pinta(vista.dc);
    if (forma.modo != 0) {
        if (cjtos.empty()) return runner::Fail("--mode needs a polyline set");
        TCjtoPolilineasCoords& primero = *cjtos.front();
        const int i = int(forma.polilinea);
        if (!primero.Existe(i)) return runner::Fail("no polyline " + std::to_string(i));
        primero.Polilinea(i).Pinta_Ex(vista.dc, forma.modo, int(forma.a), int(forma.b), nullptr, true);
    }
    if (!vista.Guarda(o.salida)) return runner::Fail("cannot write " + o.salida);
    return 0;
}

const runner::Runner_Command
    render("render",
           "render FILE... --center LON,LAT --mpp M --size WxH [--proj P] [--mode 1|2|23 [--select I] "
           "[--vertex A[,B]]] OUT.png",
           Cmd_Render);

} // namespace

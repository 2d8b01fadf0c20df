// zarvo-map wms: a WMS server read by the WMS client: its version, the GetMap format
// chosen, each layer with its box, and the calibration file written (kept in DIR
// with its layer files when --keep is given). The requests go to stderr: the
// capabilities request and, for each layer file read back, the GetMap request of its
// whole box 256 pixels wide.

#include "Entorno_ajustes.h"
#include "Runner.h"
#include "maps/raster/Wms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const char* const Uso = "wms URL [--keep DIR]";

std::string Lee(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The calibration file and its layer files copied into the folder, the calibration
// naming the copies.
bool Guarda(const TWms& wms, const TStringNomFitx& imp, const std::string& carpeta, std::string& destino,
            std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code e;
    fs::create_directories(carpeta, e);
    const fs::path origen(wms.Carpeta().Std());
    const fs::path absoluta = fs::absolute(carpeta, e);
    for (const auto& entrada : fs::directory_iterator(origen, e)) {
        if (entrada.path().extension() != ".cwms") continue;
        if (!fs::copy_file(entrada.path(), absoluta / entrada.path().filename(), fs::copy_options::overwrite_existing, e))
            break;
    }
    std::string texto = Lee(imp.c_str());
    for (size_t p = 0; (p = texto.find(origen.string() + "/", p)) != std::string::npos;) {
        texto.replace(p, origen.string().size(), absoluta.string());
        p += absoluta.string().size();
    }
    destino = (absoluta / "Wms.imp").string();
    std::ofstream(destino, std::ios::binary) << texto;
    if (e) error = destino + ": " + e.message();
    return !e;
}

int Cmd_Wms(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, carpeta;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--keep", carpeta, error))
        return runner::Fail(error);
    if (args.size() != 1) return runner::Fail(std::string("usage: ") + Uso);
    TWms wms;
    wms.Pon_URL(args[0].c_str());
    std::fprintf(stderr, "request %s\n", wms.Peticion_Capacidades().c_str());
    TStringNomFitx imp;
    DString e;
    if (!wms.Prepara_Mapa(args[0].c_str(), imp, e)) return runner::Fail(e.Std());
    DString mime, nombre;
    wms.Formato_Elegido(mime, nombre);
    std::printf("version %s\nformat %s\n", wms.Version().c_str(), mime.c_str());
    for (int i = wms.Primero(); i < wms.Num(); i++) {
        const TLayer& l = wms[i];
        std::printf("layer %s %s %s %s %s\n", l.Nombre.c_str(), l.Min_X.c_str(), l.Min_Y.c_str(), l.Max_X.c_str(),
                    l.Max_Y.c_str());
    }
    namespace fs = std::filesystem;
    for (const auto& entrada : fs::directory_iterator(wms.Carpeta().Std())) {
        if (entrada.path().extension() != ".cwms") continue;
        TCapaWms c;
        std::string motivo;
        if (!Lee_Capa_Wms(entrada.path().c_str(), c, motivo)) return runner::Fail(entrada.path().string() + ": " + motivo);
        const int alto = std::max(1, int(std::lround(256 * (c.Lat2 - c.Lat1) / (c.Lon2 - c.Lon1))));
        std::fprintf(stderr, "request %s\n", Peticion_GetMap(c, c.Lon1, c.Lat1, c.Lon2, c.Lat2, 256, alto).c_str());
    }
    std::string guardado = imp.Std();
    if (!carpeta.empty() && !Guarda(wms, imp, carpeta, guardado, error)) return runner::Fail(error);
    std::printf("imp %s\n", guardado.c_str());
    return 0;
}

runner::Runner_Command c1("wms", Uso, Cmd_Wms);

} // namespace

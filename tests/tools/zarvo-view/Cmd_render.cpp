// zarvo-view render: files opened into a viewer bound to no window, the view fitted
// as the window fits it (or centred at a scale), painted in full into a picture
// saved by its extension, then the state of the view printed.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "coords/Punt_coords.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/gdi/Gdi_objetos.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* Uso =
    "[--center LON,LAT --mpp M] [--rotation DEG] [--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... "
    "FILE... OUT.png";
constexpr double Min_Metros_Pixel = 0.0002, Max_Metros_Pixel = 100000;

struct TVistaPedida {
    bool centrada = false;
    double lon = 0, lat = 0, metros_pixel = 0;
    bool rotada = false;
    double grados = 0;
    std::string salida;
};

// Takes the options of the view out of the arguments, and the picture's name (the
// last file named).
bool Lee_Vista(runner::Args& args, TVistaPedida& v, std::string& error)
{
    runner::Args resto;
    bool con_centro = false, con_mpp = false;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a != "--center" && a != "--mpp" && a != "--rotation") {
            resto.push_back(a);
            if (a == "--size" || a == "--cmd") {
                if (i + 1 < args.size()) resto.push_back(args[++i]);
            }
            continue;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& valor = args[++i];
        bool ok;
        if (a == "--center") {
            ok = runner::Lee_Par(valor, ',', v.lon, v.lat) && std::fabs(v.lon) <= 180 && std::fabs(v.lat) < 85;
            con_centro = true;
        } else if (a == "--mpp") {
            ok = runner::Lee_Numero(valor, v.metros_pixel) && v.metros_pixel >= Min_Metros_Pixel &&
                 v.metros_pixel <= Max_Metros_Pixel;
            con_mpp = true;
        } else {
            ok = runner::Lee_Numero(valor, v.grados) && std::isfinite(v.grados);
            v.rotada = true;
        }
        if (!ok) {
            error = "bad argument " + a + " " + valor;
            return false;
        }
    }
    if (con_centro != con_mpp) {
        error = "--center and --mpp go together";
        return false;
    }
    v.centrada = con_centro;
    // The picture is the last argument that is no option's value.
    for (size_t i = resto.size(); i-- > 0;) {
        const bool valor = i > 0 && (resto[i - 1] == "--size" || resto[i - 1] == "--cmd");
        if (valor || resto[i].rfind("--", 0) == 0) continue;
        v.salida = resto[i];
        resto.erase(resto.begin() + long(i));
        break;
    }
    args = resto;
    if (v.salida.empty()) error = std::string("usage: render ") + Uso;
    return !v.salida.empty();
}

void Aplica_Vista(IDC_ZarvoGPS& dc, const TVistaPedida& v)
{
    if (v.rotada) {
        dc.rotacion_usuario = v.grados * M_PI / 180;
        dc.Calcula_Matrices();
    }
    if (v.centrada) {
        TPuntoCoord c(float(v.lon), float(v.lat));
        c.Cambia_Datum(0, -1);
        dc.Centra_Coord_Escala(c, 1 / v.metros_pixel);
    }
}

int Render(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    TVistaPedida pedida;
    if (!Lee_Vista(resto, pedida, error)) return runner::Fail(error);
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: render ") + Uso);
    Instala_Mapas_Raster();
    gdi::Pon_Familia_Fija("DejaVu Sans");

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    Aplica_Vista(visor.Vista, pedida);
    DString fallo;
    if (!visor.Guarda_Imagen_Vista(TStringNomFitx(pedida.salida.c_str()), fallo))
        errores.push_back(fallo.c_str());
    view_runner::Imprime_Estado(visor, o);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command render("render", Uso, Render);

} // namespace

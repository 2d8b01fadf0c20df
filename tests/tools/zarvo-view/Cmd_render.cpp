// zarvo-view render: files opened into a viewer bound to no window, the view fitted
// as the window fits it (or centred at a scale), painted in full into a picture
// saved by its extension, then the state of the view printed. Tiles that reader
// threads bring in are waited for, as the window repaints when they arrive.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/view/Sesion_gpx_kml.h"
#include "base/Config_base.h"
#include "coords/Punt_coords.h"
#include "drawing/Colores_idc.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "media/Fotos.h"
#include "terrain/Relieves.h"
#include "platform/gdi/Gdi_objetos.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* Uso =
    "[--center LON,LAT --mpp M] [--rotation DEG] [--legend] [--select-route SUB] [--size WxH] [--cmd LIST] "
    "[--plugins DIR] [--set SECTION/KEY=VALUE]... FILE... OUT.png";
// The strip on the left where --legend draws the colour legend.
constexpr int Ancho_Leyenda = 120;
constexpr double Min_Metros_Pixel = 0.0002, Max_Metros_Pixel = 100000;
constexpr auto Espera_Teselas = std::chrono::seconds(60);

struct TVistaPedida {
    bool centrada = false;
    double lon = 0, lat = 0, metros_pixel = 0;
    bool rotada = false;
    double grados = 0;
    bool leyenda = false;
    int sub_ruta = -1;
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
        if (a == "--legend") {
            v.leyenda = true;
            continue;
        }
        if (a != "--center" && a != "--mpp" && a != "--rotation" && a != "--select-route") {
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
        } else if (a == "--rotation") {
            ok = runner::Lee_Numero(valor, v.grados) && std::isfinite(v.grados);
            v.rotada = true;
        } else {
            double sub = 0;
            ok = runner::Lee_Numero(valor, sub) && sub >= 0 && sub < 100000 && sub == std::floor(sub);
            v.sub_ruta = int(sub);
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

// A GPX file of tracks alone read with the flight analysis left pending, for a
// picture that reads none of its results; any other GPX file as the viewer reads it.
bool Lee_GPX_Sin_Analisis(const TStringNomFitx& nombre, VectorP<TElementoGPS>& elementos, DString& error,
                          TMonitorProc* monitor)
{
    std::vector<std::unique_ptr<TVolGPS>> tracks;
    const TVolGPS::TDiferirAnalisis diferir;
    if (!TVolGPS::Lee_Solo_Tracks_GPX(nombre, tracks, monitor))
        return Lee_GPX_Datos(nombre, elementos, error, monitor);
    error.Vacia();
    for (auto& t : tracks) elementos.Inserta(t.release());
    return true;
}

// Whether the picture reads results of the flight analysis: the colour by a value
// and its legend, the wind arrows, and commands, which may read anything.
bool Dibujo_Con_Analisis(const view_runner::TOpciones& o, const TVistaPedida& v)
{
    return !o.comandas.empty() || v.leyenda || Config_Base().Colorear >= 0 || Config_Base().ShowWindArrows.Valor();
}

// Selects the first route with its point or leg, as a click on it does.
bool Selecciona_Ruta(TVisorSinVentana& visor, int sub, std::string& error)
{
    for (int i = visor.Rutas.Primero(); i < visor.Rutas.Num(); i++) {
        if (!visor.Rutas.Existe(i)) continue;
        visor.Pon_Objeto_Seleccionado(&visor.Rutas.Ruta(i));
        visor.Indice_Seleccion[0] = sub;
        return true;
    }
    error = "--select-route: no route is open";
    return false;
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
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    Instala_Fotos();
    gdi::Pon_Familia_Fija("DejaVu Sans");
    Pon_Colores_Basicos(view_runner::Colores_Tracks);

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    if (!Dibujo_Con_Analisis(o, pedida)) Instala_Archivos_Datos(Lee_GPX_Sin_Analisis, nullptr);
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    Aplica_Vista(visor.Vista, pedida);
    if (pedida.sub_ruta >= 0 && !Selecciona_Ruta(visor, pedida.sub_ruta, error)) errores.push_back(error);
    DString fallo;
    TImagenIG imagen;
    // Painted again, base and all, while a paint made tiles be read (by reader
    // threads, which may end before or after it), as the window repaints when they arrive.
    const auto limite = std::chrono::steady_clock::now() + Espera_Teselas;
    const auto a_tiempo = [&] { return std::chrono::steady_clock::now() < limite; };
    bool hecho = true;
    for (int64_t leidas = -1; hecho && leidas != Cache_General().Lecturas() && a_tiempo();) {
        leidas = Cache_General().Lecturas();
        visor.Imagen_Base.reset();
        hecho = visor.Pinta_Imagen_Vista(imagen, fallo);
        while (Cache_General().Pendientes() > 0 && a_tiempo())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (hecho && pedida.leyenda) {
        // The legend of the colouring field, as the form's legend panel shows it.
        visor.Vista.Push_Imagen(imagen);
        visor.Pinta_Leyenda_Colorv(visor.Vista, TRect(0, 0, Ancho_Leyenda, o.alto));
        visor.Vista.Pop_HDC();
    }
    hecho = hecho && TVisor_ZarvoGPS::Guarda_Imagen(imagen, TStringNomFitx(pedida.salida.c_str()), fallo);
    if (!hecho) errores.push_back(fallo.c_str());
    view_runner::Imprime_Estado(visor, o);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command render("render", Uso, Render);

} // namespace

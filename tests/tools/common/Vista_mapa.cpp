/*
 * Turns the view options into a drawing context over a picture. Lee_Opciones_Vista checks the
 * arguments, Prepara_Datos_Programa loads the lists that projections need, and TVistaMapa then
 * prepares the view and saves it. The settings folder and Asigna_Ajuste serve the configuration,
 * which has to exist before a setting is assigned.
 */
#include "Vista_mapa.h"

#include "app/settings/Config.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Punt_coords.h"
#include "drawing/Colores_idc.h"
#include "platform/gdi/Gdi_contexto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace runner {
namespace {

// The scales a map view can take (its zoom is kept within 0.00001 .. 5000 pixels
// a metre).
constexpr double Min_Metros_Pixel = 0.0002, Max_Metros_Pixel = 100000;

} // namespace

// Reads from index desde on, in any order. A caller that names extras must also pass extra, since
// calling an empty std::function throws.
bool Lee_Opciones_Vista(const Args& args, size_t desde, Opciones_Vista& o, std::string& error,
                        const char* uso, const std::vector<std::string>& extras, const Opcion_Extra& extra)
{
    std::string& centro = o.centro;
    std::string tamano;
    for (size_t i = desde; i < args.size(); i++) {
        const std::string& a = args[i];
        const bool propia = std::find(extras.begin(), extras.end(), a) != extras.end();
        const bool con_valor = a == "--proj" || a == "--center" || a == "--mpp" || a == "--size" || propia;
        if (con_valor && i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        bool ok = true;
        if (a == "--proj")
            o.proyeccion = args[++i];
        else if (a == "--center")
            centro = args[++i];
        else if (a == "--size")
            tamano = args[++i];
        else if (a == "--mpp")
            ok = Lee_Numero(args[++i], o.metros_pixel) && o.metros_pixel >= Min_Metros_Pixel &&
                 o.metros_pixel <= Max_Metros_Pixel;
        else if (propia)
            ok = extra(a, args[++i]);
        else if (a == "--dump")
            o.dump = true;
        else if (o.salida.empty() && a.rfind("--", 0) != 0)
            o.salida = a;
        else
            ok = false;
        // For an option with a value, i already stands on the value, so "--mpp 0" is reported as
        // "bad argument --mpp 0".
        if (!ok) {
            error = "bad argument " + a + (con_valor ? " " + args[i] : "");
            return false;
        }
    }
    double w = 0, h = 0;
    // A scale still at its initial 0 means that --mpp was not given.
    if (o.proyeccion.empty() || centro.empty() || tamano.empty() || o.metros_pixel <= 0 || o.salida.empty()) {
        error = std::string("usage: ") + uso;
        return false;
    }
    if (!Lee_Par(centro, ',', o.lon, o.lat) || o.lon < -180 || o.lon > 180 || o.lat < -90 || o.lat > 90) {
        error = "bad centre " + centro;
        return false;
    }
    // Sizes are read as doubles and cut to whole pixels below: "640.9x480" gives 640 by 480.
    if (!Lee_Par(tamano, 'x', w, h) || w < 16 || h < 16 || w > 8000 || h > 8000) {
        error = "bad size " + tamano;
        return false;
    }
    o.ancho = int(w);
    o.alto = int(h);
    return true;
}

// When the folder cannot be made, carpeta_ stays empty and the environment is left alone; Valida
// tells the caller.
TCarpetaPropia::TCarpetaPropia()
{
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char plantilla[] = "/tmp/zarvo-run-XXXXXX";
    if (::mkdtemp(plantilla)) carpeta_ = plantilla;
    if (!carpeta_.empty()) ::setenv("ZARVOGPS_HOME", carpeta_.c_str(), 1);
}

// ZARVOGPS_HOME goes on naming the removed folder, so the object must outlive any use of the
// settings.
TCarpetaPropia::~TCarpetaPropia()
{
    std::error_code e;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (!carpeta_.empty()) std::filesystem::remove_all(carpeta_, e);
}

// Splits at the first '/' and the first '=', so the value may hold more of both: "A/B=c=d/e" sets
// key B of section A to "c=d/e". A slash found only after the '=' is rejected.
bool Asigna_Ajuste(const std::string& texto, std::string& error)
{
    const size_t barra = texto.find('/'), igual = texto.find('=');
    if (barra == std::string::npos || igual == std::string::npos || barra > igual) {
        error = "bad setting " + texto + " (SECTION/KEY=VALUE)";
        return false;
    }
    const std::string seccion = texto.substr(0, barra), clave = texto.substr(barra + 1, igual - barra - 1);
    if (!ConfigGPS->Asigna_Texto_Item(seccion.c_str(), clave.c_str(), texto.substr(igual + 1).c_str())) {
        error = "unknown setting " + seccion + "/" + clave;
        return false;
    }
    return true;
}

// Can be called again: what is already loaded is skipped, and a language load that failed is tried
// anew.
bool Prepara_Datos_Programa(std::string& error)
{
    DString e;
    if (Lista_Datums().Num_Datums() == 0 && !Lista_Datums().Lee(e)) {
        error = e.Std();
        return false;
    }
    TIdiomaDefGPS& idioma = IdiomaDefGPS();
    static bool idioma_leido = false;
    if (!idioma_leido && !idioma.Inicializa(0, e, 0)) {
        error = e.Std();
        return false;
    }
    idioma_leido = true;
    if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    return true;
}

// The order counts: the context needs the picture's surface, the viewport and the projection
// before its matrices are calculated and the view is centred.
bool TVistaMapa::Prepara(const Opciones_Vista& o, std::string& error)
{
    if (!proyeccion.Set_Nombre(o.proyeccion.c_str()) || !proyeccion.Calcula()) {
        error = "unknown projection " + o.proyeccion;
        return false;
    }
    gdi::Pon_Familia_Fija("DejaVu Sans");
    if (!imagen.Crea(o.ancho, o.alto, -1)) {
        error = "cannot make the picture";
        return false;
    }
    dc.SetHDC(imagen.Retorna_HDC());
    dc.viewport_explicito = 1;
    dc.rect_viewport = TRect(0, 0, o.ancho, o.alto);
    dc.Set_Proyeccion(proyeccion);
    dc.Calcula_Matrices();
    const TPuntoCoord centro(float(o.lon), float(o.lat));
    // The scale is in pixels a metre, the inverse of the option: 4 metres a pixel gives 0.25.
    dc.Centra_Coord_Escala(centro, 1 / o.metros_pixel);
    // The centre must come back from its pixel: off its projection's domain (a pole,
    // the far side of a transverse Mercator) the picture would show nothing true.
    vector2D en_vista;
    TPuntoCoord vuelta;
    // The tolerance is two pixels plus one metre, 21 metres at 10 metres a pixel. Written as a
    // negated <= so that a NaN distance fails too.
    if (!dc.Coord_a_Pixel(centro, en_vista) || !dc.Pixel_a_Coord(en_vista, vuelta) ||
        !(centro.Distancia(vuelta, 1) <= 2 * o.metros_pixel + 1)) {
        error = "the centre " + o.centro + " is not on the projection " + o.proyeccion;
        return false;
    }
    dc.Borra(ColorIG_White());
    return true;
}

// Returns whether the file was written; the format is PNG whatever the extension.
bool TVistaMapa::Guarda(const std::string& fichero)
{
    // The context lets go of the picture before it is saved, so all drawing must be done by now.
    dc.SetHDC(nullptr);
    return imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(fichero), "PNG");
}

} // namespace runner

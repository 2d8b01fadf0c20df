// zarvo-view export --area LON1,LAT1,LON2,LAT2 FILE... OUT.png: the picture of a
// WGS 84 area at --size drawn off screen, then the state lines of the screen view,
// which the export leaves as it was.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "coords/Punto_proy.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "platform/gdi/Gdi_objetos.h"

#include <string>

namespace {

constexpr const char* Uso =
    "--area LON1,LAT1,LON2,LAT2 [--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... FILE... OUT.png";

// Two WGS 84 corners on the working datum.
bool Lee_Area(const std::string& texto, TRectCoord& area)
{
    double v[4];
    if (!view_runner::Lee_Cuatro(texto, v)) return false;
    // Both corners are tested while still in WGS 84 degrees, before the change to the working
    // datum; the rectangle built from the moved corners is then tested again.
    TPuntoCoord a{float(v[0]), float(v[1])}, b{float(v[2]), float(v[3])};
    if (!a.Es_Valido() || !b.Es_Valido()) return false;
    a.Cambia_Datum(0, -1);
    b.Cambia_Datum(0, -1);
    area = TRectCoord(a, b);
    return area.Es_Valido();
}

// Bad arguments end the command at once, but once the viewer exists, failures are collected in
// errores and the run goes on to the state lines.
int Export(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error, texto_area;
    // --area is taken out first, so Lee_Opciones sees only the remaining options and the file
    // names.
    if (!view_runner::Prepara(resto, error) || !runner::Saca_Opcion(resto, "--area", texto_area, error))
        return runner::Fail(error);
    view_runner::TOpciones o;
    const std::string uso = std::string("export ") + Uso;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: export ") + Uso);
    TRectCoord area;
    // Two names are the minimum, one input and the picture: with "a b out.png", a and b stay in
    // o.ficheros and out.png becomes salida.
    if (texto_area.empty() || o.ficheros.size() < 2) return runner::Fail("usage: " + uso);
    if (!Lee_Area(texto_area, area)) return runner::Fail("bad area " + texto_area);
    const std::string salida = o.ficheros.back();
    o.ficheros.pop_back();
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    gdi::Pon_Familia_Fija("DejaVu Sans");

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    TDibIGformat imagen;
    DString texto;
    if (!visor.Exporta_Imagen_Ex(area, o.ancho, o.alto, imagen, texto)) {
        errores.push_back(texto.Std());
    } else {
        imagen.Convierte_32_a_24();
        if (!imagen.Guarda(salida.c_str(), texto)) errores.push_back(texto.Std());
    }
    // Printed after the export, even a failed one, so a view changed by it would show here.
    view_runner::Imprime_Estado(visor, o);
    // Fail only reports here; its result is dropped and the exit code comes from errores.
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command exporta("export", Uso, Export);

} // namespace

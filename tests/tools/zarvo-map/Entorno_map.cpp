/*
 * Opens a chart for the subcommands in two steps: Abre takes the options out of the arguments,
 * installs the chart sources and fills the TMapa, then Carga reads its data. The file's extension
 * picks the way in: an image is calibrated here, step by step, in Abre_Imagen, and anything else
 * goes to the chart's own opening. A failure comes back as false with its text in error, so the
 * subcommand decides how to report it.
 */
#include "Entorno_map.h"

#include <cstdio>

#include "Entorno_ajustes.h"
#include "Plugins_runner.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "data/Catalogo_campos.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"

namespace map_runner {

namespace {

bool Es_Imagen(const TStringNomFitx& f)
{
    for (const char* e : {"tif", "tiff", "jpg", "jpeg", "png", "gif", "bmp"})
        if (f.Es_Extension(e)) return true;
    return false;
}

// An image calibrated by its companion files in the projection and datum given.
bool Abre_Imagen(const TStringNomFitx& fichero, const std::string& proyeccion, int datum, TMapa& mapa,
                 std::string& error)
{
    // An empty name leaves the chart's projection as it was; a given one must be known and
    // computable before the georeference is read.
    if (!proyeccion.empty() && (!mapa.proyeccion.Set_Nombre(proyeccion.c_str()) || !mapa.proyeccion.Calcula())) {
        error = "unknown projection " + proyeccion;
        return false;
    }
    mapa.fichero = fichero;
    mapa.nombre_imagen = fichero;
    mapa.datum = datum;
    DString e;
    bool calibrado = false;
    if (!mapa.Lee_Georreferencia(fichero, e, calibrado)) {
        error = e.Std();
        return false;
    }
    // A negative width or height after the georeference means the size is still unknown, so both
    // are read from the image itself.
    if ((mapa.ancho < 0 || mapa.alto < 0) && !Lee_Tamano_Imagen(fichero.c_str(), mapa.ancho, mapa.alto)) {
        error = "cannot read the size of the image " + fichero.Std();
        return false;
    }
    // Points given in the projection get their coordinates computed, and points given as
    // coordinates get projected, before the matrix is calculated.
    const bool puntos = mapa.puntos_en_proyeccion ? mapa.Calcula_Coordenadas_Puntos(e)
                                                  : mapa.Calcula_Puntos_Proyectados(e);
    if (!puntos) {
        error = e.Std();
        return false;
    }
    if (!mapa.Calcula_Matriz_Calibracion()) {
        error = "Error creating transformation matrix for this map";
        return false;
    }
    mapa.Construye_Poligono();
    mapa.Calcula_Mundial();
    mapa.Actualiza_Tipo();
    return true;
}

} // namespace

void Instala()
{
    Instala_Catalogo_Campos();
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    // Every position the runner reads or writes is on WGS 84.
    Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
}

bool Abre(runner::Args& args, size_t ficheros, const char* uso, TMapa& mapa, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_PlugIns(args, error)) return false;
    std::string proyeccion, nombre_datum;
    if (!runner::Saca_Opcion(args, "--proj", proyeccion, error) || !runner::Saca_Opcion(args, "--datum", nombre_datum, error))
        return false;
    // Counted once the options are out, so only file names remain; zone asks for 2 because its
    // output picture is one of them.
    if (args.size() != ficheros) {
        error = std::string("usage: ") + uso;
        return false;
    }
    Instala();
    const TStringNomFitx fichero(args[0].c_str());
    if (Es_Imagen(fichero)) {
        const std::string dado = nombre_datum.empty() ? "WGS 84" : nombre_datum;
        const int datum = Lista_Datums().Busca_Datum(dado.c_str());
        if (datum < 0) {
            error = std::string(IdiomaGPS.Texto(56)) + dado;
            return false;
        }
        return Abre_Imagen(fichero, proyeccion, datum, mapa, error);
    }
    // Refused rather than ignored, since this path would not use them.
    if (!proyeccion.empty() || !nombre_datum.empty()) {
        error = "--proj and --datum are for images only";
        return false;
    }
    DString e;
    if (!mapa.Abre(fichero, e, nullptr)) {
        error = e.Std();
        return false;
    }
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return true;
}

bool Carga(TMapa& mapa, int modo, std::string& error)
{
    DString e;
    bool falta = false;
    if (mapa.Carga(modo, e, falta, 0, nullptr)) return true;
    error = e.Std();
    return false;
}

bool Grados(const TPuntoProy& c, double& lon, double& lat)
{
    TPuntoGrados g;
    // On false lon and lat keep the values they had.
    if (!c.A_Grados(g, -1)) return false;
    lon = g.x;
    lat = g.y;
    return true;
}

} // namespace map_runner

// Pictures of the view painted in full by zarvo-view render, compared with their
// golden copies: a track, a track coloured by its altitude with the legend, waypoints
// with their symbols, and a route with its selected point and leg.
#include "common/Imagen_referencia.h"

namespace {

std::string Render(const std::string& opciones, const std::string& fichero)
{
    return "render --size 400x300 " + opciones + " " + fichero;
}

const std::string Tri = std::string(ZARVO_TESTDATA) + "/flights/tri.igc";
const std::string Fixtures = std::string(ZARVO_SOURCE_DIR) + "/tests/data/fixtures/";

} // namespace

TEST(VisorPintaImagen, Track)
{
    Compara_Con_Referencia("zarvo-view", Render("", Tri), "tests/app/view/golden/vista_track.png");
}

TEST(VisorPintaImagen, TrackColoreadoPorAltitudConLeyenda)
{
    Compara_Con_Referencia("zarvo-view", Render("--set Campos/Colorear=6 --legend", Tri),
                           "tests/app/view/golden/vista_track_altitud.png");
}

TEST(VisorPintaImagen, BalizasConSimbolos)
{
    Compara_Con_Referencia("zarvo-view",
                           Render("--center 1.9996,41.5 --mpp 2.6", Fixtures + "simbolos_garmin.gpx"),
                           "tests/app/view/golden/vista_balizas.png");
}

TEST(VisorPintaImagen, RutaConTramoSeleccionado)
{
    Compara_Con_Referencia("zarvo-view", Render("--select-route 3", Fixtures + "ruta_flechas.rte"),
                           "tests/app/view/golden/vista_ruta_tramo.png");
}

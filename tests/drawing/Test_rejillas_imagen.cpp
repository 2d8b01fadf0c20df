// Grid overlays drawn by the zarvo-draw runner against their golden pictures: a
// 1 km UTM grid with labels, compass and scale bar, a view across the boundary of
// two UTM zones, and a half-degree graticule with degree and minute labels.

#include "drawing/Imagen_referencia.h"

namespace {

TEST(RejillaImagen, MatchesGoldenPictures)
{
    Compara_Con_Referencia("grid --proj UTM31N --center 2.0,41.5 --mpp 10 --size 400x300",
                           "grid_utm31n_1km.png");
    Compara_Con_Referencia("grid --proj UTM31N --center 0.0,45 --mpp 10 --size 400x300",
                           "grid_zones_30_31.png");
    Compara_Con_Referencia("grid --proj UTM31N --center 2.5,41.5 --mpp 600 --km 0 --deg 0.5 --size 500x400",
                           "grid_graticule.png");
}

} // namespace

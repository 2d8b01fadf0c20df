#include "maps/raster/Puntos_union.h"

#include "base/Fichero_ulx.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"

namespace {

// The northing that a southern UTM point carries besides its negative stored form.
constexpr double Falso_Norte_Sur = 10000000.0;

} // namespace

TPuntosUnion::TPuntosUnion() : VectorP<TPuntoUnion>(2, 8, true)
{
    Inserta(new TPuntoUnion);
    Inserta(new TPuntoUnion);
}

void TPuntoUnion::Escribe_Binario(TFicheroULX& f, bool grados, int datum) const
{
    f << pixel.x << pixel.y;
    if (grados) {
        TPuntoGrados g;
        coordenada.A_Grados(g, datum);
        f << g.x << g.y;
        return;
    }
    TPuntoUTM u;
    coordenada.A_UTM(u, datum);
    // The sign of the northing carries the hemisphere, as the reader takes it.
    u.A_Hemisferio_Norte();
    f << u.x << u.y << int32_t(u.zona);
}

void TPuntoUnion::Lee_Binario(TFicheroULX& f, bool grados)
{
    f >> pixel.x >> pixel.y;
    if (grados) {
        TPuntoGrados g;
        f >> g.x >> g.y;
        coordenada.Set_Grados(g);
        return;
    }
    TPuntoUTM u;
    int32_t zona = 0;
    f >> u.x >> u.y >> zona;
    u.zona = int8_t(zona);
    u.altitud = 0;
    u.banda = u.y > 0 ? 'T' : 'C';
    if (u.y <= 0) u.y += Falso_Norte_Sur;
    coordenada.Set_UTM(u);
}

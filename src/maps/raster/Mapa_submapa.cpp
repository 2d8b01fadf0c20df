// A new chart cut from a coordinate rectangle of a chart's image, at full resolution.

#include "maps/raster/Mapa.h"

#include "coords/Datums.h"
#include "drawing/Dibig_format.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The rectangle's corners as whole image pixels within the image.
TRect Rect_Pixels(const TMapa& m, const TRectCoord& area, int32_t ancho, int32_t alto, bool& ok)
{
    vector2D a, b;
    // The second corner is not converted when the first fails, so the caller must check ok before
    // using the rectangle.
    ok = m.Coord_a_Pixel(area.p1, a) && m.Coord_a_Pixel(area.p2, b);
    // Sorting the corners lets the area be given in either order. Clamping can leave a negative
    // size for an area off the image: with width 1000, x from 1200 to 1500 gives left 1200 and
    // right 1000, which Crea_Submapa rejects.
    return TRect(std::max(0, TMapa::Pixel_Truncado(std::min(a.x, b.x))),
                 std::max(0, TMapa::Pixel_Truncado(std::min(a.y, b.y))),
                 std::min(ancho, TMapa::Pixel_Truncado(std::max(a.x, b.x))),
                 std::min(alto, TMapa::Pixel_Truncado(std::max(a.y, b.y))));
}

// The part through the image's zone read, else copied from its stored rows.
bool Lee_Parte(TDibIGformat& imagen, const TRect& r, TDibIG& destino, TMonitorProc* monitor, DString& error)
{
    TParamsSubTDib p;
    p.destino = &destino;
    p.monitor = monitor;
    p.multithread = 0;
    if (imagen.Lee_Zona(TMapa::Zona_Visor(r), TRect(0, 0, r.Width(), r.Height()), p)) return true;
    const int32_t alto = imagen.Alto_Absoluto();
    // A positive height means rows stored bottom-up, so the rectangle is mirrored: in 1000 rows,
    // top 100 and bottom 300 become 700 and 900.
    const TRect guardada =
        imagen.Retorna_Alto() > 0 ? TRect(r.left, alto - r.bottom, r.right, alto - r.top) : r;
    if (imagen.Recorta(destino, guardada)) return true;
    error = DString("Error creating submap ") + p.error;
    return false;
}

} // namespace

// Fills the caller's image first, then replaces the target chart's points, projection and size. A
// failure after the pixels are read can therefore leave both partly changed. The image is not
// attached to the chart here; Recorta_Submapa does that.
bool TMapa::Crea_Submapa(TInterfazMapa& destino, TDibIG& imagen_destino, const TRectCoord& area,
                         TMonitorProc* monitor, DString& error)
{
    auto* sub = dynamic_cast<TMapa*>(&destino);
    if (!imagen || (imagen->Vacio() && !imagen->Tiene_Visor()) || !sub) {
        error = "Error creating submap, (no dib)";
        return false;
    }
    bool ok = false;
    const TRect r = Rect_Pixels(*this, area, imagen->Retorna_Ancho(), imagen->Alto_Absoluto(), ok);
    // Held in 64 bits so that the size test below cannot overflow: 30000 x 30000 x 3 is already
    // beyond int32_t.
    const int64_t w = int64_t(r.right) - r.left, h = int64_t(r.bottom) - r.top;
    // An area that does not convert, or one off the image, gives nothing to cut.
    if (!ok || w < 1 || h < 1) {
        error = "Error creating submap, the area lies outside the map";
        return false;
    }
    if (h * w * 3 > Maximo_Submapa) {
        error = DString("ZarvoGPS cannot create a map of this size (") + std::to_string(w).c_str() + "x" +
                std::to_string(h).c_str() + " pixels). Please, select a smaller area.";
        return false;
    }
    if (!Lee_Parte(*imagen, r, imagen_destino, monitor, error)) return false;

    // Three corners, not on one line, tie the new chart's pixels to coordinates. For a cut from
    // (100, 50) to (500, 250), the corner (500, 250) becomes (400, 200) in the new image.
    const vector2D en_imagen[3] = {{double(r.left), double(r.top)},
                                   {double(r.right), double(r.bottom)},
                                   {double(r.right), double(r.top)}};
    const vector2D en_sub[3] = {{0, 0}, {double(w), double(h)}, {double(w), 0}};
    sub->puntos.Vacia();
    for (int i = 0; i < 3; i++) {
        auto* p = new TPuntoUnion;
        if (!Pixel_a_Coord(en_imagen[i], p->coordenada)) {
            // The list has not taken the point yet, so it is freed here.
            delete p;
            error = "Error creating submap, the area lies outside the map";
            return false;
        }
        p->pixel = en_sub[i];
        sub->puntos.Inserta(p);
    }
    // The projection, its flag and the datum are set before the points are projected, and the
    // matrix comes last because it is worked out from those points.
    sub->proyeccion.Copia(&proyeccion);
    sub->sin_proyeccion = sin_proyeccion;
    sub->datum = Lista_Datums().Indice_Actual();
    sub->ancho = int32_t(w);
    sub->alto = int32_t(h);
    const bool proyectados = sub->Calcula_Puntos_Proyectados(error);
    sub->Calcula_Matriz_Calibracion();
    return proyectados;
}

bool TMapa::Recorta_Submapa(TInterfazMapa& destino, const TRectCoord& area, TMonitorProc* monitor, DString& error)
{
    auto* sub = dynamic_cast<TMapa*>(&destino);
    auto imagen_sub = std::make_unique<TDibIGformat>();
    if (!sub || !Crea_Submapa(destino, *imagen_sub, area, monitor, error)) return false;
    // The new image is handed over only after success, so a failed cut frees it and leaves the
    // target's image as it was. The drawn image is a plain pointer to the one owned here.
    sub->imagen = std::move(imagen_sub);
    sub->imagen_dibujada = sub->imagen.get();
    return true;
}

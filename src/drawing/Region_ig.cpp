/*
 * Turns rectangles, quadrilaterals and polygons in device pixels into painter regions held as a Qt
 * QRegion, and joins them with set operations. The shape constructors first delegate to the empty
 * one, so region_ exists before its QRegion is assigned. Polygon points are clamped one by one,
 * while a quadrilateral that passes the limit is cut to the box, which keeps the slope of its
 * edges.
 */
#include "drawing/Region_ig.h"

#include "base/Poligono_2d.h"
#include "drawing/Rect4_ig.h"
#include "platform/gdi/Gdi_objetos.h"

#include <algorithm>

namespace {

int Limita(int v)
{
    return std::clamp(v, -TRegionIG::Limite, TRegionIG::Limite);
}

// The clamped points are also written back to the caller's array; a negative count gives an empty
// polygon.
QPolygon Poligono_Limitado(TPointIG* points, int count)
{
    QPolygon p(std::max(0, count));
    for (int i = 0; i < count; i++) {
        points[i] = TPointIG(Limita(points[i].x), Limita(points[i].y));
        p.setPoint(i, points[i].x, points[i].y);
    }
    return p;
}

} // namespace

TRegionIG::TRegionIG() : region_(std::make_unique<gdi::Region>()) {}

TRegionIG::TRegionIG(const TRect& r) : TRegionIG()
{
    // QRect counts both corners as inside, hence the - 1: a span of 0 to 10 covers pixels 0 to 9.
    region_->region = QRegion(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

TRegionIG::TRegionIG(const Rect4& q) : TRegionIG()
{
    vector2D corners[4];
    bool clamped = false;
    for (int i = 0; i < 4; i++) {
        double x = Redondea(q.p[i].x), y = Redondea(q.p[i].y);
        double cx = std::clamp(x, double(-Limite), double(Limite)),
               cy = std::clamp(y, double(-Limite), double(Limite));
        clamped = clamped || cx != x || cy != y;
        // Keeps the unclamped values, since the cut needs the true corners.
        corners[i] = vector2D(x, y);
    }
    QPolygon p;
    if (!clamped) {
        for (const vector2D& c : corners) p << QPoint(int(c.x), int(c.y));
    } else {
        // Cut the quadrilateral to the box; the first piece becomes the region.
        VectorP<TPoligono2D> pieces;
        TPoligono2D quad(corners);
        if (!Recorta_Rectangulo(quad, TRectDouble(-Limite, Limite, Limite, -Limite), pieces)) return;
        const TPoligono2D& first = pieces[pieces.Primero()];
        for (int i = 0; i < first.Num(); i++) p << QPoint(int(first[i].x), int(first[i].y));
    }
    region_->region = QRegion(p, Qt::WindingFill);
}

TRegionIG::TRegionIG(TPointIG* points, int count) : TRegionIG()
{
    region_->region = QRegion(Poligono_Limitado(points, count), Qt::WindingFill);
}

TRegionIG::TRegionIG(TPointIG* points, const int* counts, int polygons) : TRegionIG()
{
    for (int k = 0; k < polygons; k++) {
        int n = std::max(0, counts[k]);
        // Uniting keeps overlaps between the polygons filled.
        region_->region = region_->region.united(QRegion(Poligono_Limitado(points, n), Qt::WindingFill));
        points += n;
    }
}

TRegionIG::~TRegionIG() = default;

void TRegionIG::Combina(const TRegionIG& a, const TRegionIG& b, Modo mode)
{
    // Each operation builds its result before the assignment, so a or b may be this object.
    const QRegion &ra = a.region_->region, &rb = b.region_->region;
    switch (mode) {
    case Y:
        region_->region = ra.intersected(rb);
        break;
    case O:
        region_->region = ra.united(rb);
        break;
    case Xor:
        region_->region = ra.xored(rb);
        break;
    case Diferencia:
        region_->region = ra.subtracted(rb);
        break;
    case Copia:
        region_->region = ra;
        break;
    }
}

void TRegionIG::Une(const TRegionIG& other)
{
    region_->region = region_->region.united(other.region_->region);
}

void TRegionIG::Toma(TRegionIG& other)
{
    region_ = std::move(other.region_);
    // Une, Caja and Handle use region_ without a null check, so other needs a new one.
    other.region_ = std::make_unique<gdi::Region>();
}

bool TRegionIG::Caja(TRect& out) const
{
    if (region_->region.isEmpty()) return false;
    QRect b = region_->region.boundingRect();
    // QRect's right and bottom are the last pixels inside; 1 more makes them exclusive again.
    out = TRect(b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    return true;
}

#pragma once
// TRegionIG: an owned painter region (never null: an empty region stands for
// nothing) whose constructors bring coordinates into -8000 ... 8000.

#include <memory>

namespace gdi {
class Region;
}
struct TRect;
struct Rect4;
class TPointIG;

class TRegionIG {
public:
    // How Combina joins two regions.
    enum Modo { Y = 1, O = 2, Xor = 3, Diferencia = 4, Copia = 5 };
    static constexpr int Limite = 8000;

    TRegionIG();
    explicit TRegionIG(const TRect& r);
    explicit TRegionIG(const Rect4& r);
    // Polygon and poly-polygon, winding fill; the points are clamped in place.
    TRegionIG(TPointIG* points, int count);
    TRegionIG(TPointIG* points, const int* counts, int polygons);
    ~TRegionIG();
    TRegionIG(const TRegionIG&) = delete;
    TRegionIG& operator=(const TRegionIG&) = delete;

    void Combina(const TRegionIG& a, const TRegionIG& b, Modo mode);
    void Une(const TRegionIG& other);
    // Takes the other's region and leaves it empty.
    void Toma(TRegionIG& other);
    // The bounding box; false when the region is empty.
    bool Caja(TRect& out) const;
    const gdi::Region& Handle() const { return *region_; }

private:
    std::unique_ptr<gdi::Region> region_;
};

// Contour lines of a layer's grid copied into a vector map: the grid read through the
// contour generator's grid interface, its lines taken from the grid's plane to the
// working datum.

#include "terrain/Relieve.h"

#include "data/Curvas_nivel.h"
#include "data/Polilinea_coords.h"
#include "terrain/Dem.h"

#include <memory>

namespace {

constexpr double Intervalo_Curvas = 100.0;

// The nodes of a grid as the contour generator reads them.
class TRejillaDem : public TRejillaAltitudes {
public:
    explicit TRejillaDem(const Tdem& dem) : dem_(dem) {}
    int Num_Filas() const override { return dem_.filas; }
    int Num_Columnas() const override { return dem_.columnas; }
    double Altitud_Nodo(int columna, int fila) const override
    {
        const double v = dem_.Valor(columna, fila, 0);
        // Every no-data node gets the same altitude, 1 under Altitud_Minima_Curvas, whatever mark
        // this grid uses for its holes.
        return v <= dem_.sin_datos ? Altitud_Minima_Curvas - 1 : v;
    }
    bool Punto_Nodo(int columna, int fila, vector3D& p) const override
    {
        // Row 0 is the top of the grid, so y falls as the row grows: with the corner node at
        // (1000, 5000) and a cell of 25, column 2 of row 3 lies at (1050, 4925).
        p = vector3D(dem_.nodo_sup_izq.x + columna * dem_.dx, dem_.nodo_sup_izq.y - fila * dem_.dy,
                     Altitud_Nodo(columna, fila));
        return true;
    }
    const TProyeccion* Proyeccion() const override { return &dem_.proyeccion; }

private:
    const Tdem& dem_;
};

} // namespace

bool TRelieve::Copia_En(int tipo, TElementoGPS* destino)
{
    // Callers of the copy get only true or false; the reason for a failure stays in this local
    // text.
    DString error;
    return destino && (tipo == Tipo_Zona_Mapa || tipo == Tipo_Mapa_Vectorial) &&
           Curvas_Nivel(*destino, Intervalo_Curvas, nullptr, error);
}

bool TRelieve::Curvas_Nivel(TElementoGPS& destino, double intervalo, TMonitorProc* monitor, DString& error)
{
    if (!dem_) {
        error = "The model has no grid";
        return false;
    }
    // Written as a negated test so that a step that is not a number is refused together with 0 and
    // negative ones.
    if (!(intervalo > 0)) {
        error = "The contour step must be above 0";
        return false;
    }
    if (destino.Tipo() != Tipo_Zona_Mapa && destino.Tipo() != Tipo_Mapa_Vectorial) {
        error = "Contour lines go only into a vector map";
        return false;
    }
    TDibujoVectorial dibujo;
    // The reader only refers to the grid and lives until this call ends, so the drawing must hold
    // finished points by then.
    if (!Genera_Curvas_Nivel(TRejillaDem(*dem_), dibujo, intervalo, monitor)) {
        error = "Contour lines cancelled";
        return false;
    }
    for (int i = 0; i < dibujo.polilineas.Num(); i++) {
        const TPolilinea9& l = dibujo.polilineas.Elem(i);
        auto p = std::make_unique<TPolilineaCoords>();
        p->tipo = Polilinea_Nivel;
        for (const vector3D& v : l.puntos) {
            TPuntoCoord c;
            // The conversion gets z 0 because the altitude travels as the line's level, set below.
            // A point that cannot be converted is left out and its neighbours are joined directly;
            // fewer than two survivors make no line.
            if (dem_->proyeccion.Proy_a_Coord(vector3D(v.x, v.y, 0), c, -1)) p->puntos.Nuevo() = c;
        }
        if (p->puntos.Num() < 2) continue;
        p->Pon_Nivel(l.puntos.front().z, 0);
        p->Calcula_Extremos();
        // The destination owns the line only once it has accepted it; a refused one is still held
        // by p and is deleted at the end of the pass.
        if (destino.Anyade_Elemento(p.get(), 0, error)) p.release();
    }
    return true;
}

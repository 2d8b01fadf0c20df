/*
 * Prepares a set of landscape lines by running the work of each line over the whole set. Failures
 * leave as TErrorTriang. The cutting and self-crossing steps poll the relief stopper after each
 * line, so a long run can be interrupted between lines.
 */
#include "terrain/Polilineas_3d_cjto.h"

#include "base/Idioma_zarvogps.h"
#include "drawing/Idc_coord.h"
#include "terrain/Dem.h"

namespace {

constexpr int Texto_Autocruce = 58;

void Pinta_Tramo(IDCcoord& dc, const vector2D& a, const vector2D& b)
{
    TPointIG pa, pb;
    // Nothing is drawn unless both ends convert to pixels.
    if (dc.XY_a_Pixel(a, pa) && dc.XY_a_Pixel(b, pb)) dc.Linea(pa, pb);
}

} // namespace

void Pinta(const TPolilinea3D& linea, IDCcoord& dc)
{
    dc.SetPen(TColorIG(0x00FF00), 1, 0);
    TSegmento2D s;
    for (int k = 0; linea.Segmento(k, s); k++) Pinta_Tramo(dc, s.origen, s.Final());
}

void TCjtoPolilineas3D::Divide_Cerradas(IDCcoord* dc)
{
    // The count is taken first because Inserta appends the second halves, which this loop must not
    // visit.
    const int n = Num();
    for (int i = 0; i < n; i++) {
        TPolilinea3Drel& linea = Elem(i);
        if (linea.Es_Cerrada()) {
            auto* otra = new TPolilinea3Drel;
            TSegmento2D corte;
            linea.Divide_Cerrada(*otra, corte);
            Inserta(otra);
            if (dc) Pinta_Tramo(*dc, corte.origen, corte.Final());
        }
        Stopper_Relieve().Comprueba();
    }
}

void TCjtoPolilineas3D::Comprueba_Autocruces()
{
    for (int i = 0; i < Num(); i++) {
        vector2D cruce;
        if (Elem(i).Autocruce(cruce))
            throw TErrorTriang(DString(IdiomaRelieves.Texto(Texto_Autocruce)), cruce);
        Stopper_Relieve().Comprueba();
    }
}

void TCjtoPolilineas3D::Inserta_Nodos(IDCcoord* dc, double tolerancia)
{
    for (int i = 0; i < Num(); i++) {
        try {
            Elem(i).Inserta_Nodos(tolerancia);
        } catch (const TErrorTriang&) {
            // The line is drawn while it is still known, then the same exception goes on.
            if (dc) Pinta(Elem(i), *dc);
            throw;
        }
    }
}

bool TCjtoPolilineas3D::Simplifica(double distancia_minima)
{
    bool quitados = false;
    // The |= calls Simplifica on each line even after one has already returned true.
    for (int i = 0; i < Num(); i++) quitados |= Elem(i).Simplifica(distancia_minima);
    return quitados;
}

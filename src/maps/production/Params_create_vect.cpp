// The default levels of a fast vector map from its extent and point count.

#include "maps/production/Params_create_vect.h"

#include "coords/Punto_proy.h"
#include "maps/vector/Capas.h"

#include <algorithm>
#include <cmath>

// The counts are raised to 1 here, so callers may pass a grid that came out as zero in one
// direction.
void TParamsCreateVect::Anyade_Nivel(double escala_min, double escala_max, int celdas_x, int celdas_y, int bits)
{
    niveles.Inserta(new TParamsCreateVectCapa{escala_min, escala_max, std::max(celdas_x, 1), std::max(celdas_y, 1),
                                              bits});
}

void TParamsCreateVect::Niveles_Defecto(const TRectCoord& extension, int64_t puntos, double x,
                                        const TCapasPolilineas* clases)
{
    niveles.Vacia();
    const double w = extension.Ancho_Metros();
    const double r = w > 0 ? extension.Alto_Metros() / w : 1;
    // Splits the wanted cells so that each is about square: 600000 points on an extent half as
    // high as wide ask for 400 cells, d is 28.28, and the grid is 29 by 15.
    const double d = r > 0 ? std::sqrt(double(puntos / 1500) / r) : 0;
    int e = int(d + 1), f = int(r * d + 1);
    if (x > 0 && w > 0) {
        // The scale limit can only make the grid finer: 100 km across with x = 1 gives 50 columns,
        // which replace 29.
        const int h = int(w / (x * 2000));
        if (h > e) {
            e = h;
            f = int(h * r);
        }
    }
    if (clases && clases->Num() >= 2) {
        // One level per class; each is drawn up to the next class's limit, the last
        // one at every scale.
        const int n = clases->Num();
        for (int k = 0; k < n; k++) {
            const bool ultimo = k == n - 1;
            const double minimo = ultimo ? 0 : clases->Capa(k).escala_max;
            const double maximo = ultimo ? 0 : clases->Capa(k + 1).escala_max;
            Anyade_Nivel(minimo, maximo, k == 0 ? e : 1, k == 0 ? f : 1, 12);
        }
        return;
    }
    double inferior = 0.00001;
    for (int k = 0; e > 0 && f > 0; k++) {
        // Each upper limit becomes the next level's lower one, so the ranges leave no gap. A 29 by
        // 15 grid is followed by 9 by 5 and 3 by 1, where the loop ends.
        const double superior = k == 0 && x > 0 ? x : w / e / 2000;
        Anyade_Nivel(inferior, superior, e, f, 12);
        if (e < 2 || f < 2) break;
        e = std::max(e / 3, 1);
        f = std::max(f / 3, 1);
        inferior = superior;
    }
    if (Num() > 0) {
        TParamsCreateVectCapa& ultimo = Nivel(Num() - 1);
        // The coarsest level gets 1000 in place of its computed limits.
        ultimo.escala_min = ultimo.escala_max = 1000;
    }
}

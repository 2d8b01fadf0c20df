// The drawing of a polyline set over a map view.

#include "coords/Punto_proy.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_coord.h"
#include "maps/vector/Polilineas.h"

void TCjtoPolilineasCoords::Pinta_Polilineas(IDCcoord& dc)
{
    if (!extremos.Es_Valido()) return;
    TRectCoord caja;
    extremos.A_RectCoord(caja);
    if (!dc.Rect_Visible(caja)) return;
    const double s = dc.Retorna_Escala();
    const double m = s > 0 ? 1 / s : s;
    const double m2 = s < 0.00001 ? 0 : dc.Retorna_Metros_Pixel();
    bool categoria_visible[10];
    for (int c = 0; c < 10; c++) categoria_visible[c] = categorias.Capa_Visible(m, c);
    TAttrLines estilo;
    TCapaPolilineas* actual = nullptr;
    bool visible = true;
    // First polyline of the double-line layer being drawn; -1 none.
    int doble = -1;
    auto dibujable = [&](TPolilineaCoords& p) {
        TRectCoord r;
        if (!visible || !p.extremos.Es_Valido()) return false;
        if (p.categoria < 10 && !categoria_visible[p.categoria]) return false;
        p.extremos.A_RectCoord(r);
        if (!dc.Rect_Visible(r) || !p.Calcula_Proyectados(dc.Retorna_Proyeccion(), dc.modo_grados != 0))
            return false;
        return !(p.atributos && p.atributos->escala_max > 0 && p.atributos->escala_max < m2);
    };
    // The inner lines of the double-line layer drawn from `doble` up to `fin`.
    auto interiores = [&](int fin) {
        TAttrLines interior = estilo;
        interior.estilo_linea = Linea_Interior;
        for (int j = doble; j < fin; j++)
            if (Existe(j) && dibujable(Polilinea(j))) Polilinea(j).Pinta_Ex(dc, 0, 0, -1, &interior, false);
        doble = -1;
    };
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        TPolilineaCoords& p = Polilinea(i);
        if (p.capa != actual) {
            if (doble >= 0) interiores(i);
            actual = p.capa;
            visible = !actual || actual->Visible_Escala(m);
            if (actual) estilo = actual->atributos;
            if (ordenado_por_capa && actual && estilo.estilo_linea == Linea_Doble) doble = i;
        }
        if (!dibujable(p)) continue;
        TAttrLines e = estilo;
        // The outer line of a double line, solid in the line colour.
        if (doble >= 0) e.estilo_linea = Linea_Solida;
        p.Pinta_Ex(dc, 0, 0, -1, &e, false);
    }
    if (doble >= 0) interiores(Num_Polilineas());
}

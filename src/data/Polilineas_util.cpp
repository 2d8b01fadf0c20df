/*
 * Turns waypoints and routes into polylines and a polyline into a two-waypoint route, joins lines
 * end to end and clips them to a rectangle. The conversions fill an object that the caller
 * supplies, and refresh its extent and projected points where its points change. The join works
 * greedily on a list of borrowed pointers and grows the first line. The clipping sends polygons
 * through a polygon intersection and walks lines point by point, opening a piece on entry and
 * closing it on exit. New pieces go straight into the caller's list, which owns them from then on.
 */
#include "data/Polilineas_util.h"

#include "base/Gpc_polygon.h"
#include "base/Rect_double.h"
#include "coords/Proyeccion.h"
#include "data/Baliza.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"

#include <memory>

void Convierte_Baliza_a_Polilinea(TBaliza& baliza, TPolilineaCoords& polilinea, int id_capa)
{
    polilinea.puntos.Vacia();
    // Part sizes of an earlier shape would no longer add up to the single point.
    polilinea.partes.reset();
    polilinea.puntos.Nuevo() = baliza.coord;
    polilinea.nombre = baliza.nombre;
    // Has to come before the icon is copied below, which takes whatever the waypoint holds by
    // then.
    baliza.Carga_Icono();
    polilinea.Crea_Atributos();
    polilinea.atributos->icono = baliza.icono;
    // A zoom level of zero or nearly so counts as not set, and escala_max then keeps its value.
    if (baliza.nivel_zoom > 1e-10) polilinea.atributos->escala_max = baliza.nivel_zoom;
    polilinea.tipo = Polilinea_Punto;
    polilinea.id_capa = id_capa;
    polilinea.Borra_Proyectados();
    polilinea.Calcula_Extremos();
}

void Convierte_Ruta_a_Polilinea(TRuta& ruta, TPolilineaCoords& polilinea)
{
    if (ruta.Num_Balizas() < 2) return;
    polilinea.tipo = Polilinea_Linea;
    polilinea.Crea_Atributos();
    polilinea.atributos->color_linea = ruta.Color_Ruta;
    polilinea.atributos->ancho_pixels = ruta.ancho_linea;
    for (int i = 0; i < ruta.Num_Balizas(); i++) {
        if (!ruta.Existe_Baliza(i)) continue;
        const TBaliza& b = ruta.Retorna_Baliza(i);
        polilinea.puntos.Nuevo() = b.coord;
        if (b.polilinea_tramo) polilinea.Anyade_Puntos(*b.polilinea_tramo);
    }
    polilinea.Borra_Proyectados();
    polilinea.Calcula_Extremos();
}

void Convierte_Polilinea_a_Ruta(const TPolilineaCoords& polilinea, TRuta& ruta)
{
    const int n = polilinea.puntos.Num();
    // Leaves before the route is emptied, so a polyline of 0 or 1 points does not cost the route
    // its contents.
    if (n < 2) return;
    auto inicio = std::make_unique<TBaliza>(nullptr);
    auto fin = std::make_unique<TBaliza>(nullptr);
    inicio->nombre = "Start";
    inicio->coord = polilinea.puntos.Elem(0);
    fin->nombre = "End";
    fin->coord = polilinea.puntos.Elem(n - 1);
    inicio->radio = fin->radio = 0;
    ruta.Vacia();
    ruta.Anyadir_Baliza(inicio.release(), -1, true);
    ruta.Anyadir_Baliza(fin.release(), -1, true);
    // Set before the geometry is assigned, because Asigna_Polilinea_Tramo stamps the route's width
    // and colour on the leg. The polyline's own width and colour are therefore not kept.
    ruta.ancho_linea = 5;
    auto geometria = std::make_unique<TPolilineaCoords>(&ruta);
    geometria->Copia(polilinea);
    ruta.Asigna_Polilinea_Tramo(geometria.release(), 0);
}

// The strict comparison keeps the earlier of equal values: 5, 2, 2 gives index 1. Starting from -1
// lets the first value in whatever its size.
int Indice_Minimo(const double* valores, int n)
{
    int k = -1;
    for (int i = 0; i < n; i++)
        if (k < 0 || valores[i] < valores[k]) k = i;
    return k;
}

// Each round measures every pending line against the present ends of the base, since the last join
// may have moved them, and takes the nearest. The joined lines stay in the caller's list, some of
// them reversed in place.
int Une_Polilineas(VectorP<TPolilineaCoords>& lista)
{
    if (lista.Num() < 2 || !lista.Existe(0)) return 0;
    TPolilineaCoords& base = lista.Elem(0);
    // Holds borrowed pointers: the false keeps this list from owning lines that belong to the
    // caller's.
    VectorP<TPolilineaCoords> pendientes(lista.Num(), 10, false);
    for (int i = 1; i < lista.Num(); i++)
        if (lista.Existe(i)) pendientes.Inserta(&lista.Elem(i));
    while (pendientes.Num() > 0) {
        int elegido = -1, emparejamiento = -1;
        double mejor = 0;
        for (int i = 0; i < pendientes.Num(); i++) {
            const TPolilineaCoords& c = pendientes.Elem(i);
            if (base.puntos.Num() == 0 || c.puntos.Num() == 0) continue;
            double d = 0;
            const int e = Emparejamiento_Extremos(base.puntos.Elem(0), base.puntos.Elem(base.puntos.Num() - 1),
                                                  c.puntos.Elem(0), c.puntos.Elem(c.puntos.Num() - 1), d);
            if (elegido < 0 || d < mejor) {
                elegido = i;
                emparejamiento = e;
                mejor = d;
            }
        }
        // A line without points has no ends: it only leaves the work list.
        if (elegido < 0) break;
        TPolilineaCoords& c = pendientes.Elem(elegido);
        // Pairings 0 and 2 join like ends, so the line is turned round first. With base A-B, a
        // line C-D and B nearest to D, the pairing is 2: reversed to D-C and appended, it gives
        // A-B-D-C.
        if (emparejamiento == 0 || emparejamiento == 2) c.Invierte();
        if (emparejamiento <= 1)
            base.Anyade_Puntos_Inicio(c);
        else
            base.Anyade_Puntos(c);
        pendientes.Quita(elegido);
    }
    return 0;
}

namespace {

// Drops the last polyline of the list when it has fewer than 2 points.
void Quita_Corta(VectorP<TPolilineaCoords>& salida, TPolilineaCoords*& actual)
{
    // The pointer ends null whether or not the piece was dropped, so the next point inside has to
    // open a new one.
    if (actual && actual->puntos.Num() < 2) salida.Borra_Puntero(actual);
    actual = nullptr;
}

void Anyade_Punto(TPolilineaCoords& l, const TPuntoCoord& p)
{
    l.puntos.Nuevo() = p;
}

TPolilineaCoords* Nueva_Pieza(const TPolilineaCoords& origen, VectorP<TPolilineaCoords>& salida)
{
    auto* l = new TPolilineaCoords(origen.Retorna_Padre());
    // Inserted before it has any points, so the list owns the piece while it is being filled and
    // the returned pointer is only borrowed.
    salida.Inserta(l);
    l->Copia_Atributos(origen);
    return l;
}

void Recorta_Poligono(const TPolilineaCoords& poligono, const TRectCoord& rect, const TProyeccion& grados,
                      VectorP<TPolilineaCoords>& salida)
{
    Tgpc_polygon sujeto, recorte, resultado;
    poligono.Convierte_a_Gpc(sujeto, grados);
    TRectDouble r;
    rect.Limites_RectDouble(r);
    recorte.Rectangulo(r);
    // An empty intersection adds nothing; otherwise all its contours go into one polyline.
    if (!Tgpc_polygon::Opera(1, sujeto, recorte, resultado) || resultado.Num_Contornos() < 1) return;
    auto* l = new TPolilineaCoords(poligono.Retorna_Padre());
    l->tipo = Polilinea_Poligono;
    l->Asigna_Gpc(resultado, grados);
    salida.Inserta(l);
}

} // namespace

void Recorta_Polilinea_Rectangulo(const TPolilineaCoords& polilinea, const TRectCoord& rect,
                                  VectorP<TPolilineaCoords>& salida)
{
    const int n = polilinea.puntos.Num();
    if (n < 2) return;
    TProyeccion grados;
    grados.Set_Tipo(1);
    if (polilinea.tipo == Polilinea_Poligono) {
        Recorta_Poligono(polilinea, rect, grados, salida);
        return;
    }
    // Marks where this call's pieces begin, so that the passes at the end leave the caller's
    // earlier entries alone.
    const int primera = salida.Num();
    TPolilineaCoords* actual = nullptr;
    bool dentro_antes = false;
    // Taking one axis, with the rectangle from 0 to 10 and points at 5, 15 and 7: 5 opens a piece,
    // 15 closes it with the cut at 10, and 7 opens a second from 10. The pieces are 5-10 and 10-7.
    for (int i = 0; i < n; i++) {
        const TPuntoCoord& p = polilinea.puntos.Elem(i);
        const bool dentro = rect.Contiene(p);
        TPuntoCoord corte;
        if (dentro && dentro_antes) {
            Anyade_Punto(*actual, p);
        } else if (!dentro && dentro_antes) {
            // The outside end goes first here as on entry, though the line runs the other way.
            if (rect.Corte_Segmento(p, polilinea.puntos.Elem(i - 1), corte, grados)) Anyade_Punto(*actual, corte);
            Quita_Corta(salida, actual);
        } else if (dentro) {
            Quita_Corta(salida, actual);
            actual = Nueva_Pieza(polilinea, salida);
            if (i > 0 && rect.Corte_Segmento(polilinea.puntos.Elem(i - 1), p, corte, grados))
                Anyade_Punto(*actual, corte);
            Anyade_Punto(*actual, p);
        } else if (i > 0) {
            // Both ends outside: the segment may still cross the rectangle, and its
            // inside piece is kept.
            const TPuntoCoord& q = polilinea.puntos.Elem(i - 1);
            TPuntoCoord salida_rect;
            // The segment is cut from each end in turn to get both border points. If they coincide
            // it only touches the border, for instance at a corner, and leaves no piece.
            if (rect.Corte_Segmento(q, p, corte, grados) && rect.Corte_Segmento(p, q, salida_rect, grados) &&
                (corte.longitud != salida_rect.longitud || corte.latitud != salida_rect.latitud)) {
                TPolilineaCoords* pieza = Nueva_Pieza(polilinea, salida);
                Anyade_Punto(*pieza, corte);
                Anyade_Punto(*pieza, salida_rect);
            }
        }
        dentro_antes = dentro;
    }
    // Goes backwards so that a removal does not shift the pieces still to be tested. It catches a
    // piece left with one point, such as one opened by the line's last point when no cut was
    // found.
    for (int k = salida.Num() - 1; k >= primera; k--)
        if (salida.Existe(k) && salida.Elem(k).puntos.Num() < 2) salida.Borra(k);
    for (int k = primera; k < salida.Num(); k++)
        if (salida.Existe(k)) salida.Elem(k).Calcula_Extremos();
}

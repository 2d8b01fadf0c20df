/*
 * Traces closed cells through a network of crossings, filters them and records the bad ones.
 * Calcula_Contornos tries four directions from each eligible crossing: Recorre_Contorno gathers
 * the line pieces while Elige_Giro picks the exit at each corner, then Cierra normalises the
 * polygon and Anyade_Contorno accepts or refuses it. Walks share state through the crossings,
 * which carry entry marks and a count of kept cells. Marca_Aislados and Comprueba_Cruces store
 * cell indices, so they must run after Quita_Exterior, whose removal shifts them.
 */
#include "terrain/Contornos.h"

#include "base/Idioma_zarvogps.h"
#include "drawing/Idc_coord.h"
#include "terrain/Dem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double Separacion_Puntos = 10.0;
constexpr double Separacion_Centros = 2.0;
constexpr int Max_Contornos_Cruce = 5;
constexpr int Max_Pasos = 100;
constexpr double Parte_Exterior = 0.502;
constexpr double Parte_Exterior_Con_Interior = 0.4;
constexpr int Texto_Aislados = 56;

// Greater for the direction met first turning counter-clockwise from u.
double Clave_Giro(const vector2D& u, const vector2D& v)
{
    // For unit vectors the key falls steadily from 1 to -3 over the full circle. With u = (-1, 0),
    // the direction (0, -1) scores 0, (1, 0) scores -1 and (0, 1) scores -2.
    const double escalar = u.Producto_Escalar(v);
    return u.Producto_Vectorial(v) > 0 ? escalar : -escalar - 2;
}

} // namespace

void TContorno::Anyade_Punto(const vector3D& p, bool nodo)
{
    const int n = poligono.Num();
    if (n > 0 && poligono.Elem(n - 1).Distancia(p) < Separacion_Puntos) {
        // The crossing's own position is dropped and the earlier point stands for it; nodos gets
        // no new entry, so it stays parallel to poligono.
        if (nodo) nodos.Elem(n - 1) = true;
        return;
    }
    poligono.Anyade_Punto(new vector3D(p));
    nodos.Anyadir(nodo);
}

void TContorno::Anyade_Tramo(TPolilinea3Drel& linea, const TInterseccion& a, const TInterseccion& b)
{
    TPolilinea3D tramo;
    linea.Extrae_Tramo(a.punto, b.punto, tramo);
    for (int i = 0; i < tramo.Num(); i++) Anyade_Punto(tramo.Elem(i), false);
    // Marca_Aislados adds one use per entry, so a line listed twice by one cell would look shared.
    if (lineas.Indice(&linea) < 0) lineas.Inserta(&linea);
}

void TContorno::Registra_Cruce(TInterseccion& cruce)
{
    if (cruces.Indice(&cruce) < 0) cruces.Inserta(&cruce);
}

void TContorno::Cierra()
{
    const int n = poligono.Num();
    if (n < 3) return;
    std::vector<vector3D> puntos;
    // The last point gives way to an exact copy of the first, because Anyade_Punto may have merged
    // the final crossing into a nearby point.
    for (int i = 0; i < n - 1; i++) puntos.push_back(poligono.Elem(i));
    puntos.push_back(puntos.front());
    double a = 0;
    for (int i = 1; i < n; i++) {
        const vector3D &p = puntos[i - 1], &q = puntos[i];
        // Subtracting the trapezoid under each side makes counter-clockwise positive: (0,0),
        // (2,0), (2,2), (0,2) gives 0 + 0 + 4 + 0 = 4.
        a -= (q.x - p.x) * (p.y + q.y) / 2;
    }
    area = a;
    if (area < 0) {
        area = -area;
        std::reverse(puntos.begin(), puntos.end());
        // The flags turn with the points so that each keeps its own.
        for (int i = 0, j = n - 1; i < j; i++, j--) std::swap(nodos.Elem(i), nodos.Elem(j));
    }
    poligono.Vacia();
    for (const vector3D& p : puntos) poligono.Anyade_Punto(new vector3D(p));
}

bool TContorno::Calcula_Centro()
{
    const int n = poligono.Num();
    if (n < 2) return false;
    vector2D suma(0, 0);
    for (int i = 0; i < n - 1; i++) suma = suma + vector2D(poligono.Elem(i).x, poligono.Elem(i).y);
    centro = suma / (n - 1);
    return true;
}

bool TContorno::Es_Aislado() const
{
    if (lineas.Num() > 2) return false;
    // Relies on the uses that Marca_Aislados counts beforehand over all the cells.
    for (int i = 0; i < lineas.Num(); i++)
        if (lineas.Elem(i).usos > 1) return false;
    return true;
}

void TContorno::Pinta(IDCcoord& dc, int numero, TColorIG color) const
{
    std::vector<TPointIG> puntos;
    for (int i = 0; i + 1 < poligono.Num(); i++) {
        TPointIG p;
        if (dc.XY_a_Pixel(vector2D(poligono.Elem(i).x, poligono.Elem(i).y), p)) puntos.push_back(p);
    }
    if (puntos.empty()) return;
    dc.SetPen(Color_RGB(0, 255, 255), 1, 0);
    dc.SetBrush(color);
    dc.Polygon(puntos.data(), int(puntos.size()));
    TPointIG c;
    if (numero >= 0 && dc.XY_a_Pixel(centro, c)) dc.TextOut(c.x + 5, c.y, std::to_string(numero).c_str());
}

void TCjtoContornos::Calcula_Contornos(TCjtoIntersecciones& cruces, bool solo_seleccionados)
{
    for (int x = 0; x < cruces.Num(); x++) {
        const TInterseccion& cruce = cruces.Elem(x);
        if (cruce.contornos >= Max_Contornos_Cruce || (solo_seleccionados && !cruce.seleccionada)) continue;
        for (int d = 0; d < 4; d++) {
            // Stays outside the try, so whatever it throws ends the whole calculation instead of
            // just dropping one cell.
            Stopper_Relieve().Comprueba();
            auto contorno = std::make_unique<TContorno>();
            try {
                if (!Recorre_Contorno(cruces, x, d, *contorno)) continue;
            } catch (const DString&) {
                continue;
            }
            contorno->Cierra();
            // The set owns the cell only if Anyade_Contorno returns true; a refused one is deleted
            // here.
            TContorno* tomado = contorno.release();
            if (!Anyade_Contorno(tomado)) {
                delete tomado;
                continue;
            }
            // Only kept cells count towards Max_Contornos_Cruce, which is tested once per
            // crossing, before its four directions.
            for (int i = 0; i < tomado->cruces.Num(); i++) tomado->cruces.Elem(i).contornos++;
        }
    }
    Quita_Exterior();
}

bool TCjtoContornos::Recorre_Contorno(TCjtoIntersecciones& cruces, int a, int dir, TContorno& contorno)
{
    contorno.Anyade_Punto(cruces.Elem(a).punto, true);
    contorno.Registra_Cruce(cruces.Elem(a));
    int c = a;
    for (int paso = 0; paso < Max_Pasos; paso++) {
        int n, vuelta;
        int32_t linea;
        if (!cruces.Busca_Siguiente(c, dir, n, vuelta, linea)) return false;
        // Back at the start no exit is needed, so the arrival there leaves no entry mark.
        if (n != a) {
            contorno.Registra_Cruce(cruces.Elem(n));
            if (!Elige_Giro(cruces, n, c, linea, vuelta, dir)) return false;
        }
        // c and linea still describe the stretch just walked, although dir may already hold the
        // next exit.
        contorno.Anyade_Tramo(cruces.Elem(c).Polilinea_Inter(linea), cruces.Elem(c), cruces.Elem(n));
        c = n;
        contorno.Anyade_Punto(cruces.Elem(n).punto, true);
        contorno.Registra_Cruce(cruces.Elem(n));
        if (c == a) return true;
    }
    return false;
}

bool TCjtoContornos::Elige_Giro(TCjtoIntersecciones& cruces, int n, int previo, int32_t linea, int vuelta, int& dir)
{
    TInterseccion& cruce = cruces.Elem(n);
    // Each arm of a crossing can be entered once across all walks, which stops a cell being traced
    // again from most of its other corners. Nothing here clears the marks, even when the walk
    // fails later.
    if (cruce.entrada[vuelta]) return false;
    cruce.entrada[vuelta] = true;
    vector2D u;
    // u points back along the arrival line, so the first direction counter-clockwise from it is
    // the sharpest right turn.
    cruce.Vector_Dir4(vuelta, u);
    double mejor = -10;
    int elegida = -1;
    for (int k = 0; k < 4; k++) {
        int siguiente, atras;
        int32_t l;
        // Another line leading to the previous crossing is still allowed, which makes cells with
        // two corners possible.
        if (!cruces.Busca_Siguiente(n, k, siguiente, atras, l)) continue;
        // Going back the way the walk came is no turn.
        if (siguiente == previo && l == linea) continue;
        vector2D v;
        cruce.Vector_Dir4(k, v);
        const double clave = Clave_Giro(u, v);
        if (clave >= mejor) {
            mejor = clave;
            elegida = k;
        }
    }
    if (elegida < 0) return false;
    dir = elegida;
    return true;
}

bool TCjtoContornos::Anyade_Contorno(TContorno* contorno)
{
    if (!contorno->Calcula_Centro()) return false;
    // Catches repeats that the entry marks let through, such as a two-corner cell walked from each
    // end.
    for (int i = 0; i < contornos.Num(); i++)
        if (Distancia(contornos.Elem(i).centro, contorno->centro) < Separacion_Centros) return false;
    contornos.Inserta(contorno);
    return true;
}

void TCjtoContornos::Quita_Exterior()
{
    const int n = contornos.Num();
    if (n < 3) return;
    int mayor = 0;
    double total = 0;
    for (int i = 0; i < n; i++) {
        total += contornos.Elem(i).area;
        if (contornos.Elem(i).area > contornos.Elem(mayor).area) mayor = i;
    }
    const TContorno& exterior = contornos.Elem(mayor);
    // If the inner cells fill the outline, its area equals their sum, about half the total. Areas
    // 30, 30, 40 and 100 total 200: 100 is not above 100.4 but is above 80, so the test for a cell
    // inside decides.
    bool quita = exterior.area > Parte_Exterior * total;
    if (!quita && exterior.area > Parte_Exterior_Con_Interior * total)
        for (int i = 0; i < n && !quita; i++) {
            const TPolilinea3D& otro = contornos.Elem(i).poligono;
            quita = i != mayor && otro.Num() > 0 && exterior.Punto_Interior(otro.Elem(0));
        }
    if (quita) contornos.Borra(mayor);
}

void TCjtoContornos::Marca_Aislados()
{
    // Counting must finish for all cells before the first test, or a line shared with a later cell
    // would seem unshared.
    for (int i = 0; i < contornos.Num(); i++) {
        const TContorno& c = contornos.Elem(i);
        for (int l = 0; l < c.lineas.Num(); l++) c.lineas.Elem(l).usos++;
    }
    for (int i = 0; i < contornos.Num(); i++)
        if (contornos.Elem(i).Es_Aislado()) {
            errores.Anyadir(i);
            texto_error = IdiomaRelieves.Texto(Texto_Aislados);
        }
}

void TCjtoContornos::Comprueba_Cruces()
{
    for (int i = 0; i < contornos.Num(); i++) {
        vector2D cruce;
        if (contornos.Elem(i).Autocruce(cruce)) {
            // Stored before the throw so that Pinta_Errores can still show the cell.
            errores.Anyadir(i);
            throw TErrorTriang(DString("Contorno con cruce interno"), cruce);
        }
    }
}

void TCjtoContornos::Pinta_Errores(IDCcoord& dc) const
{
    for (int i = 0; i < errores.Num(); i++) {
        const int k = errores.Elem(i);
        if (k >= 0 && k < contornos.Num()) contornos.Elem(k).Pinta(dc, k, Color_RGB(255, 0, 0));
    }
}

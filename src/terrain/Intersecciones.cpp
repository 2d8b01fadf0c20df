/*
 * Finds where terrain polylines cross in plan, gives each crossing a height and uses those heights
 * to fill the vertices that have none. Calcula_Todas compares the lines pair by pair and stores
 * the crossings in a TCjtoIntersecciones; the Alturas methods then try to settle the ones still
 * without height, and Comprueba_Alturas throws if one remains. Interpola_Lineas comes after that,
 * because it takes the crossings' heights unchecked. Heights below -0.5 mean unknown throughout,
 * so 0 is a valid height. Busca_Siguiente walks from crossing to crossing along a line.
 */
#include "terrain/Intersecciones.h"

#include "base/Idioma_zarvogps.h"
#include "terrain/Dem.h"

#include <algorithm>
#include <cmath>

namespace {

// Within this distance, a new crossing of the same two lines is taken for a repeat, as happens
// when they meet at a vertex shared by two consecutive segments.
constexpr double Radio_Cercana = 2.0;
constexpr double Diferencia_Niveles = 1.0;
constexpr int Texto_Cruces_Cercanos = 51;
constexpr int Texto_Cruce_Sin_Altura = 52;

vector3D En_Plano(const vector2D& p)
{
    return vector3D(p.x, p.y, 0);
}

vector2D XY(const vector3D& p)
{
    return vector2D(p.x, p.y);
}

// Throws a DString by value, not a standard exception, so a handler has to catch that type. Being
// noreturn, it lets the callers end without a return value.
[[noreturn]] void Falla(const char* metodo)
{
    DString texto("Error en TInterseccion::");
    texto += metodo;
    throw texto;
}

} // namespace

// The four directions out of a crossing: 0 and 1 follow line a forward and backward, 2 and 3 do
// the same for line b. The other methods with Dir in their name share this code, and a value
// outside 0 to 3 throws.
int32_t TInterseccion::Num_Linea_Dir(int dir) const
{
    if (dir == 0 || dir == 1) return indice_a;
    if (dir == 2 || dir == 3) return indice_b;
    Falla("Num_Linea_Dir");
}

TPolilinea3Drel& TInterseccion::Polilinea_Dir4(int dir) const
{
    if (dir == 0 || dir == 1) return *linea_a;
    if (dir == 2 || dir == 3) return *linea_b;
    Falla("Polilinea_Dir4");
}

int TInterseccion::Sentido_Linea_Dir(int dir) const
{
    if (dir == 0 || dir == 2) return 1;
    if (dir == 1 || dir == 3) return -1;
    Falla("Sentido_Linea_Dir");
}

// The direction that leads back after arriving along the given line with the given sense, so the
// sense is reversed: arriving forward on line a gives 1, its backward direction, and arriving
// backward on line b gives 2. A sense of 0 or a line not in this crossing throws.
int TInterseccion::Calcula_Dir4(int32_t linea, int sentido) const
{
    if (sentido != 0) {
        if (linea == indice_b) return sentido > 0 ? 3 : 2;
        if (linea == indice_a) return sentido > 0 ? 1 : 0;
    }
    Falla("Calcula_Dir4");
}

void TInterseccion::lineas(int i, int32_t& indice, TPolilinea3Drel*& linea) const
{
    if (i == 0) {
        indice = indice_a;
        linea = linea_a;
    } else if (i == 1) {
        indice = indice_b;
        linea = linea_b;
    } else
        Falla("lineas");
}

TPolilinea3Drel& TInterseccion::Polilinea_Inter(int32_t linea) const
{
    const int i = Indice_Linea(linea);
    if (i < 0) Falla("Polilinea_Inter");
    return i == 0 ? *linea_a : *linea_b;
}

int TInterseccion::Indice_Linea(int32_t linea) const
{
    if (linea == indice_a) return 0;
    if (linea == indice_b) return 1;
    return -1;
}

void TInterseccion::Vector_Dir4(int dir, vector2D& v) const
{
    vector3D d;
    Polilinea_Dir4(dir).Vector_Director(punto, Sentido_Linea_Dir(dir), d);
    v = XY(d);
}

// Writes the height into the crossing and into the matching vertex of both lines, so that the
// three agree. A line where no vertex is found at the point is left alone.
void TInterseccion::Pon_Altura(double altura)
{
    punto.z = altura;
    for (TPolilinea3Drel* l : {linea_a, linea_b}) {
        const int k = l->Busca_Vertice(punto);
        if (k >= 0) l->Elem(k).z = altura;
    }
}

// Type 0 counts as no type, so a line with it differs from none.
bool TInterseccion::Tipos_Distintos() const
{
    return linea_a->tipo != 0 && linea_b->tipo != 0 && linea_a->tipo != linea_b->tipo;
}

bool TInterseccion::Ambas_Tipo(int32_t tipo) const
{
    return linea_a->tipo == tipo && linea_b->tipo == tipo;
}

TPolilinea3Drel* TInterseccion::Linea_Tipo(int32_t tipo) const
{
    if (linea_a->tipo == tipo) return linea_a;
    if (linea_b->tipo == tipo) return linea_b;
    return nullptr;
}

int TCjtoIntersecciones::Anyade_Interseccion(const vector2D& x, int32_t i, TPolilinea3Drel& linea_i, int32_t j,
                                             TPolilinea3Drel& linea_j, bool seleccionada)
{
    auto* c = new TInterseccion;
    c->punto = En_Plano(x);
    c->indice_a = i;
    c->linea_a = &linea_i;
    c->indice_b = j;
    c->linea_b = &linea_j;
    c->seleccionada = seleccionada;
    const double ha = linea_i.Altura_En_Punto(c->punto, true, true, false);
    const double hb = linea_j.Altura_En_Punto(c->punto, true, true, false);
    // The mean when both lines know their height, otherwise the one that does: 100 and 104 give
    // 102, while 100 and a negative value give 100. With neither, -2 falls under the -0.5 limit
    // and leaves the crossing to the later passes.
    if (ha >= 0 && hb >= 0)
        c->punto.z = (ha + hb) / 2;
    else if (ha >= 0 || hb >= 0)
        c->punto.z = std::max(ha, hb);
    else
        c->punto.z = -2;
    // Both lines receive the point with its height already set, so the heights above are taken
    // before the crossing is added to either line.
    linea_i.Anyade_Cruce(c->punto);
    linea_j.Anyade_Cruce(c->punto);
    return Inserta(c);
}

int TCjtoIntersecciones::Busca_Cercana(const vector2D& x) const
{
    for (int i = 0; i < Num(); i++)
        if (Distancia(XY(Elem(i).punto), x) < Radio_Cercana) return i;
    return -1;
}

// Looks along the line of dir for the nearest crossing ahead, by distance from the line's origin.
// From 100 with others at 40, 130 and 180, going forward finds 130 and going backward finds 40.
// The search does not pass the line's ends; when nothing lies ahead it returns false and leaves
// the outputs untouched.
bool TCjtoIntersecciones::Busca_Siguiente(int a, int dir, int& siguiente, int& dir_vuelta, int32_t& linea) const
{
    const TInterseccion& ca = Elem(a);
    const int32_t l = ca.Num_Linea_Dir(dir);
    const int s = ca.Sentido_Linea_Dir(dir);
    const double da = ca.Polilinea_Dir4(dir).Distancia_Origen(ca.punto);
    int mejor = -1;
    double mejor_d = 0;
    for (int b = 0; b < Num(); b++) {
        const TInterseccion& cb = Elem(b);
        if (b == a || cb.Indice_Linea(l) < 0) continue;
        const double db = cb.Polilinea_Inter(l).Distancia_Origen(cb.punto);
        // Crossings at the very same distance are skipped too, so each step makes progress along
        // the line.
        if (s > 0 ? db <= da : db >= da) continue;
        if (mejor < 0 || std::fabs(db - da) < mejor_d) {
            mejor = b;
            mejor_d = std::fabs(db - da);
        }
    }
    if (mejor < 0) return false;
    siguiente = mejor;
    dir_vuelta = Elem(mejor).Calcula_Dir4(l, s);
    linea = l;
    return true;
}

// Measured along the line, not straight across. Crossing a must lie on that line or
// Polilinea_Inter throws; crossing b is not checked.
double TCjtoIntersecciones::Distancia_Entre(int a, int b, int32_t linea) const
{
    return Elem(a).Polilinea_Inter(linea).Distancia_Entre(Elem(a).punto, Elem(b).punto);
}

// Stops at the first pair closer than the minimum in plan, heights ignored, and throws with the
// position of one of them.
void TCjtoIntersecciones::Comprueba_Distancias(double minimo) const
{
    for (int i = 0; i < Num(); i++)
        for (int j = i + 1; j < Num(); j++)
            if (Distancia(XY(Elem(i).punto), XY(Elem(j).punto)) < minimo)
                throw TErrorTriang(DString(IdiomaRelieves.Texto(Texto_Cruces_Cercanos)), XY(Elem(i).punto));
}

void TCjtoIntersecciones::Alturas_Cruces_Rios()
{
    for (int i = 0; i < Num(); i++) {
        TInterseccion& c = Elem(i);
        if (c.punto.z >= -0.5 || !c.Ambas_Tipo(TPolilinea3Drel::Linea_Rio)) continue;
        double f = c.linea_a->Altura_En_Punto(c.punto, false, true, true);
        double g = c.linea_b->Altura_En_Punto(c.punto, false, true, true);
        if (f < 0 && g < 0) continue;
        // With only one usable height the larger value picks it, as the missing one is negative.
        // Two heights less than 1 apart count as equal and line a's is kept: 50 and 50.4 give 50.
        if (!(f > 0 && g > 0))
            c.Pon_Altura(std::max(f, g));
        else if (std::fabs(f - g) < 1.0)
            c.Pon_Altura(f);
        else {
            // Heights far apart: taken again from the neighbours only.
            f = c.linea_a->Altura_En_Punto(c.punto, false, false, true);
            g = c.linea_b->Altura_En_Punto(c.punto, false, false, true);
            c.Pon_Altura(std::max(f, g));
        }
    }
}

// Where a river meets a line of another type the river's height rules, and Pon_Altura imposes it
// on the other line's vertex as well. Crossings without a river are left as they are.
void TCjtoIntersecciones::Alturas_Cruces_Mixtos()
{
    for (int i = 0; i < Num(); i++) {
        TInterseccion& c = Elem(i);
        if (c.punto.z >= -0.5 || !c.Tipos_Distintos()) continue;
        const TPolilinea3Drel* rio = c.Linea_Tipo(TPolilinea3Drel::Linea_Rio);
        if (!rio) continue;
        const double h = rio->Altura_En_Punto(c.punto, false, true, true);
        if (h > -0.5) c.Pon_Altura(h);
    }
}

// For two lines of the given type: the mean of both heights, or the only one known. As in the
// other passes, a crossing that already has a height is skipped, so the pass that runs first
// decides.
void TCjtoIntersecciones::Alturas_Cruces_Tipo(int32_t tipo)
{
    for (int i = 0; i < Num(); i++) {
        TInterseccion& c = Elem(i);
        if (c.punto.z >= -0.5 || !c.Ambas_Tipo(tipo)) continue;
        const double f = c.linea_a->Altura_En_Punto(c.punto, true, true, true);
        const double g = c.linea_b->Altura_En_Punto(c.punto, true, true, true);
        if (f < 0 && g < 0) continue;
        c.Pon_Altura(f >= 0 && g >= 0 ? (f + g) / 2 : std::max(f, g));
    }
}

void TCjtoIntersecciones::Comprueba_Alturas() const
{
    for (int i = 0; i < Num(); i++)
        if (Elem(i).punto.z < -0.5)
            throw TErrorTriang(DString(IdiomaRelieves.Texto(Texto_Cruce_Sin_Altura)), XY(Elem(i).punto));
}

void TCjtoIntersecciones::Interpola_Lineas()
{
    for (int k = 0; k < lineas_.Num(); k++)
        if (lineas_.Elem(k).Tiene_Puntos_Sin_Altura()) Interpola_Linea(k);
}

// Here k serves both as position in lineas_ and as the line index stored in the crossings, so the
// crossings must have been computed over the same lines in the same order.
void TCjtoIntersecciones::Interpola_Linea(int32_t k)
{
    TPolilinea3Drel& linea = lineas_.Elem(k);
    if (linea.Num() < 2) return;
    TTablaInterpolar tabla;
    for (int i = 0; i < linea.Num(); i++)
        if (linea.Elem(i).z > -0.5) tabla.Anyade(linea.Distancia_Origen(linea.Elem(i)), linea.Elem(i).z);
    for (int c = 0; c < Num(); c++)
        if (Elem(c).Indice_Linea(k) >= 0) tabla.Anyade(linea.Distancia_Origen(Elem(c).punto), Elem(c).punto.z);
    // The table is complete before the first vertex is filled, so filled values do not feed later
    // ones and known heights stay unchanged.
    for (int i = 0; i < linea.Num(); i++) {
        vector3D& p = linea.Elem(i);
        if (p.z < -0.5) p.z = tabla.Interpola(linea.Distancia_Origen(p));
    }
}

void Calcula_Intersecciones(TPolilinea3Drel& linea_i, int32_t i, TPolilinea3Drel& linea_j, int32_t j,
                            TCjtoIntersecciones& cruces, bool seleccionada, double tolerancia)
{
    // A level line has one height, so its first vertex speaks for the whole line. Levels 100 and
    // 120 are not compared at all; 100 and 100.5 are.
    if (linea_i.tipo == TPolilinea3Drel::Linea_Nivel && linea_j.tipo == TPolilinea3Drel::Linea_Nivel &&
        linea_i.Num() > 0 && linea_j.Num() > 0 &&
        std::fabs(linea_i.Elem(0).z - linea_j.Elem(0).z) > Diferencia_Niveles)
        return;
    TSegmento2D s, t;
    for (int a = 0; linea_i.Segmento(a, s); a++)
        for (int b = 0; linea_j.Segmento(b, t); b++) {
            vector2D x;
            const int r = TSegmento2D::Interseccion(s, t, x, tolerancia);
            if (r != 1 && r != 3) continue;
            const int c = cruces.Busca_Cercana(x);
            // A crossing near one of another pair of lines is a crossing of its own.
            if (c < 0 || cruces.Elem(c).linea_a != &linea_i || cruces.Elem(c).linea_b != &linea_j)
                cruces.Anyade_Interseccion(x, i, linea_i, j, linea_j, seleccionada);
        }
}

// Each pair is visited once with i below j, and a line is not tested against itself. With
// solo_seleccionadas, one selected line of the two is enough.
void Calcula_Todas(TCjtoPolilineas3D& lineas, TCjtoIntersecciones& cruces, bool solo_seleccionadas,
                   double tolerancia)
{
    for (int i = 0; i < lineas.Num(); i++)
        for (int j = i + 1; j < lineas.Num(); j++) {
            Stopper_Relieve().Comprueba();
            TPolilinea3Drel &a = lineas.Elem(i), &b = lineas.Elem(j);
            const bool seleccionada = a.seleccionada || b.seleccionada;
            if (!solo_seleccionadas || seleccionada)
                Calcula_Intersecciones(a, i, b, j, cruces, seleccionada, tolerancia);
        }
}

// Binary search for the first entry not below the distance. With entries at 0, 50 and 80, a
// distance of 50 gives 1, 60 gives 2 and 90 gives 3, the size of the table.
int TTablaInterpolar::Posicion(double distancia) const
{
    int bajo = 0, alto = tabla_.Num();
    while (bajo < alto) {
        const int medio = (bajo + alto) / 2;
        if (tabla_.Elem(medio).distancia < distancia)
            bajo = medio + 1;
        else
            alto = medio;
    }
    return bajo;
}

// Inserting at that position keeps the table sorted, which the search relies on, whatever the
// order of the calls.
void TTablaInterpolar::Anyade(double distancia, double altura)
{
    tabla_.Anyadir(TDistAlt{distancia, altura}, Posicion(distancia));
}

// Linear between the two neighbours and flat beyond the ends: with 100 at distance 0 and 110 at
// 50, distance 20 gives 104 and distance 70 gives 110. An empty table gives -1, which still reads
// as unknown.
double TTablaInterpolar::Interpola(double d) const
{
    const int n = tabla_.Num();
    if (n == 0) return -1;
    const int c = Posicion(d);
    if (c == 0) return tabla_.Elem(0).altura;
    if (c >= n) return tabla_.Elem(n - 1).altura;
    const TDistAlt &a = tabla_.Elem(c - 1), &b = tabla_.Elem(c);
    // Avoids dividing by a gap that is zero or nearly so; the answer is again -1.
    if (b.distancia - a.distancia < 0.1) return -1;
    return a.altura + (d - a.distancia) / (b.distancia - a.distancia) * (b.altura - a.altura);
}

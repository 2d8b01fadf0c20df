/*
 * Joins river pieces end to end inside one polyline set. Each river line looks for a neighbour at
 * both ends, takes over its points and searches again from the new ends until nothing more fits or
 * the ring closes. Absorbed pieces are only moved to a marker layer during the pass, which hides
 * them from later searches, and are deleted at the end. Indices therefore stay valid while the set
 * is being walked.
 */
#include "maps/vector/Union_rios.h"

#include "maps/vector/Polilineas.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

constexpr int Capa_Absorbida = 999;
constexpr int Capa_Afluente = 280;
constexpr int Metodo_Esfera = 1;
constexpr double Union_Cercana = 1.0, Union_Lejana = 50.0;

bool En_Grupo(int capa, TGrupoRios grupo)
{
    auto en = [capa](std::initializer_list<int> capas) { return std::ranges::find(capas, capa) != capas.end(); };
    switch (grupo) {
    case TGrupoRios::Rios:
        return en({271, 282, 287});
    case TGrupoRios::Capa_280:
        return capa == Capa_Afluente;
    case TGrupoRios::Aguas:
        return en({16, 17, 20, 211});
    case TGrupoRios::Capa_211:
        return capa == 211;
    }
    return false;
}

double Distancia(const TPuntoCoord& a, const TPuntoCoord& b)
{
    return a.Distancia(b, Metodo_Esfera);
}

const TPuntoCoord& Primero(const TPolilineaCoords& p)
{
    return p.puntos.Elem(0);
}

const TPuntoCoord& Ultimo(const TPolilineaCoords& p)
{
    return p.puntos.Elem(p.puntos.Num() - 1);
}

double Hueco(const TPolilineaCoords& p)
{
    return Distancia(Primero(p), Ultimo(p));
}

// The marker layer belongs to no search group, so a marked piece is neither found as a neighbour
// nor grown as a river. The layer pointer is cleared because it would no longer agree with the id.
void Marca_Borrada(TPolilineaCoords& p)
{
    p.id_capa = Capa_Absorbida;
    p.capa = nullptr;
}

} // namespace

bool Busca_Vecinas_Tipo(const TCjtoPolilineasCoords& cjto, int indice, const TPuntoCoord& extremo, TGrupoRios grupo,
                        double tolerancia, std::vector<int>& candidatas)
{
    candidatas.clear();
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (i == indice || !cjto.Existe(i)) continue;
        const TPolilineaCoords& q = cjto.Polilinea(i);
        if (!En_Grupo(q.id_capa, grupo) || q.puntos.Num() < 2) continue;
        // A piece with both ends in reach is listed once, and a distance equal to the tolerance
        // does not count.
        if (Distancia(extremo, Primero(q)) < tolerancia || Distancia(extremo, Ultimo(q)) < tolerancia)
            candidatas.push_back(i);
    }
    return !candidatas.empty();
}

void Busca_Vecinas_Extremo(const TCjtoPolilineasCoords& cjto, int indice, const TPuntoCoord& extremo, int& union_,
                           int& extra)
{
    union_ = extra = -1;
    std::vector<int> c, extras;
    c.reserve(10);
    bool hallada = false;
    for (double tolerancia : {Union_Cercana, Union_Lejana})
        for (auto grupo : {TGrupoRios::Rios, TGrupoRios::Capa_280, TGrupoRios::Aguas, TGrupoRios::Capa_211}) {
            // This leaves only the inner loop, but the 50 m round then stops here at once too, so
            // the nearer find in `c` is not overwritten.
            if (hallada) break;
            hallada = Busca_Vecinas_Tipo(cjto, indice, extremo, grupo, tolerancia, c);
            // A layer-280 piece beside the river found is dropped with the join, so
            // it is sought at the same distance.
            if (hallada && grupo == TGrupoRios::Rios &&
                Busca_Vecinas_Tipo(cjto, indice, extremo, TGrupoRios::Capa_280, tolerancia, extras))
                c.insert(c.end(), extras.begin(), extras.end());
        }
    // A single candidate is joined. Of two, exactly one must be on layer 280: with layers 282 and
    // 280 the first is joined and the second dropped. Two of the same kind, or three and more,
    // leave both results at -1.
    if (c.size() == 1) {
        union_ = c[0];
    } else if (c.size() == 2) {
        const bool a280 = cjto.Polilinea(c[0]).id_capa == Capa_Afluente;
        const bool b280 = cjto.Polilinea(c[1]).id_capa == Capa_Afluente;
        if (a280 != b280) {
            union_ = a280 ? c[1] : c[0];
            extra = a280 ? c[0] : c[1];
        }
    }
}

void Une_Rios(TCjtoPolilineasCoords& cjto)
{
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        TPolilineaCoords& p = cjto.Polilinea(i);
        if (!En_Grupo(p.id_capa, TGrupoRios::Rios) || p.puntos.Num() <= 3 || p.tipo != Polilinea_Linea) continue;
        const double d0 = Hueco(p);
        bool parada = false;
        // `d0` is the gap before any joining, so it only keeps out lines that were closed from the
        // start. The loop ends because each pass that goes on has marked at least one more piece.
        while (d0 > 1e-6 && !parada && p.tipo == Polilinea_Linea) {
            // Copies, since adding points to `p` changes its ends before the second join is
            // measured.
            const TPuntoCoord s = Primero(p), e = Ultimo(p);
            int a, a2, b, b2;
            Busca_Vecinas_Extremo(cjto, i, s, a, a2);
            Busca_Vecinas_Extremo(cjto, i, e, b, b2);
            // One piece touching both ends is added only once, at the start; the gap test below
            // can then close the ring.
            if (a >= 0 && b == a) b = -1;
            if (a >= 0) {
                TPolilineaCoords& q = cjto.Polilinea(a);
                // The piece must end at `s`. If its first point is 0.5 m away and its last 200 m,
                // it is reversed before going in front.
                if (Distancia(s, Primero(q)) < Distancia(s, Ultimo(q))) q.Invierte();
                p.Anyade_Puntos_Inicio(q);
                Marca_Borrada(q);
            }
            if (b >= 0) {
                TPolilineaCoords& q = cjto.Polilinea(b);
                if (Distancia(e, Ultimo(q)) < Distancia(e, Primero(q))) q.Invierte();
                p.Anyade_Puntos(q);
                Marca_Borrada(q);
            }
            for (int x : {a2, b2})
                if (x >= 0) Marca_Borrada(cjto.Polilinea(x));
            if (Hueco(p) < Union_Cercana) {
                p.tipo = Polilinea_Poligono;
                parada = true;
            }
            if (a < 0 && b < 0) parada = true;
        }
        // The wider limit applies only after growth has ended; lines closed from the start, which
        // skipped the loop, also become polygons here.
        if (p.tipo != Polilinea_Poligono && Hueco(p) < Union_Lejana) p.tipo = Polilinea_Poligono;
    }
    bool borradas = false;
    // Going backwards, a deletion cannot shift the indices still to be visited.
    for (int i = cjto.Num_Polilineas() - 1; i >= 0; i--)
        if (cjto.Existe(i) && cjto.Polilinea(i).id_capa == Capa_Absorbida) {
            cjto.Borra_Polilinea(i);
            borradas = true;
        }
    // The edited indices no longer name the same polylines.
    if (borradas) cjto.linea_sel = cjto.punto_sel = cjto.punto_fin = cjto.punto_ancla = -1;
    cjto.Marca_Modificado();
}

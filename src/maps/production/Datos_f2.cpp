// Features of the fast vector map writer: loading a polyline with thinning and
// clipping lines and polygons to rectangles.

#include "maps/production/Datos_f2.h"

#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

vector2D V(const TPuntoFloat& p)
{
    return vector2D(p.x, p.y);
}

TPuntoFloat F(const vector2D& v)
{
    return TPuntoFloat{float(v.x), float(v.y)};
}

// The crossing of segment a-b with the border farthest from `desde` (the segment's
// end on the inside), so that a vertex lying on the border is not taken for it.
bool Cruce(const TRectDouble& r, const vector2D& a, const vector2D& b, const vector2D& desde, vector2D& cruce)
{
    vector2D c1(0, 0), c2(0, 0);
    const int n = TRectDouble::Corta_Segmento(r, a, b, c1, c2);
    if (n <= 0) return false;
    cruce = n >= 2 && Distancia2(c2, desde) > Distancia2(c1, desde) ? c2 : c1;
    return Distancia2(cruce, desde) > 0;
}

// The sides of the rectangle the point lies beyond (1 left, 2 right, 4 below, 8
// above), none for a point inside: a segment whose two ends share one cannot cross
// it. A NaN coordinate lies beyond both its sides; no crossing comes of its segments.
int Lado(const TRectDouble& r, const TPuntoFloat& p)
{
    return int(!(p.x >= r.left)) | int(!(p.x <= r.right)) << 1 | int(!(p.y >= r.bottom)) << 2 |
           int(!(p.y <= r.top)) << 3;
}

// The first vertex from `desde` on that does not lie beyond one of the sides in
// `lado` (the lowest): those before it leave no piece, as each shares that side
// with the vertex before it.
int Fin_Fuera(const TRectDouble& r, int lado, const TPuntoFloat* v, int desde, int n)
{
    int j = desde;
    if (lado & 1)
        while (j < n && !(v[j].x >= r.left)) j++;
    else if (lado & 2)
        while (j < n && !(v[j].x <= r.right)) j++;
    else if (lado & 4)
        while (j < n && !(v[j].y >= r.bottom)) j++;
    else
        while (j < n && !(v[j].y <= r.top)) j++;
    return j;
}

} // namespace

TRectDouble Rect_Holgado(const TRectDouble& r)
{
    TRectDouble holgado = r;
    const double margen = std::max({std::abs(r.left), std::abs(r.right), std::abs(r.top), std::abs(r.bottom)}) *
                          std::numeric_limits<float>::epsilon();
    holgado.Amplia(margen, margen);
    return holgado;
}

int TDatosF2::Salto_Adelgazado(const TPolilineaCoords& p, int paso)
{
    const int n = p.puntos.Num();
    const double longitud = p.longitud;
    if (n <= 2 || longitud <= 0) return 1;
    int t = int(longitud / paso);
    if (t >= n) return 1;
    if (t < 2) t = 2;
    return n / t + 1;
}

void TDatosF2::Carga_Polilinea(const TPolilineaCoords& p, int32_t indice_, int paso, const TProyeccion& proyeccion,
                               bool adelgaza, const TDatosExtraPolilinea* extra_, int32_t id)
{
    const int n = p.puntos.Num();
    const int s = adelgaza ? Salto_Adelgazado(p, paso) : 1;
    vertices.clear();
    vertices.reserve(size_t(s == 1 ? n : n / s + 2));
    // The working datum, found once rather than at every point; the points go to
    // the projection in runs.
    const int datum = Lista_Datums().Indice_Actual();
    constexpr int Tanda = 64;
    TPuntoCoord tanda[Tanda];
    // Kept from call to call, as Coords_a_XY keeps its own.
    thread_local vector2D planos[Tanda];
    int m = 0;
    const auto proyecta = [&] {
        proyeccion.Coords_a_XY(tanda, m, planos, datum);
        for (int k = 0; k < m; k++) vertices.push_back(F(planos[k]));
        m = 0;
    };
    const auto toma = [&](int i) {
        tanda[m++] = p.puntos.Elem(i);
        if (m == Tanda) proyecta();
    };
    if (s == 1) {
        for (int i = 0; i < n; i++) toma(i);
    } else {
        for (int i = 0; i < n - s / 2 - 1; i += s) toma(i);
        if (n > 0) toma(n - 1);
    }
    proyecta();
    tipo = uint8_t(p.tipo) & 0x7F;
    alto = (uint8_t(p.tipo) & 0x80) != 0;
    sentido_unico = p.sentido_unico ? 1 : 0;
    id_capa = id;
    indice = indice_;
    nombre = p.nombre;
    extra = extra_ ? *extra_ : TDatosExtraPolilinea{};
    poligono.reset();
    if (Es_Poligono() && n > 0) {
        poligono = std::make_unique<Tgpc_polygon>();
        p.Convierte_a_Gpc(*poligono, proyeccion);
    }
    Calcula_Extremos();
}

void TDatosF2::Calcula_Extremos()
{
    if (poligono && poligono->Num_Contornos() > 0) {
        poligono->Caja(caja);
        return;
    }
    if (vertices.empty()) return;
    // Taken in a local box, which stays in registers over the points.
    TRectDouble c(vertices[0].x, vertices[0].x, vertices[0].y, vertices[0].y);
    for (const TPuntoFloat& v : vertices) c.Anyadir_Punto(v.x, v.y);
    caja = c;
}

void TDatosF2::Copia_Atributos(const TDatosF2& o)
{
    tipo = o.tipo;
    alto = o.alto;
    sentido_unico = o.sentido_unico;
    id_capa = o.id_capa;
    indice = o.indice;
    nombre = o.nombre;
    extra = o.extra;
}

bool TDatosF2::Recorta(const TRectDouble& rect, const Tgpc_polygon& recorte,
                       std::vector<std::unique_ptr<TDatosF2>>& salida, bool entera) const
{
    if (Es_Poligono()) return poligono && Recorta_Poligono(recorte, salida, entera);
    Recorta_Linea(rect, salida);
    return true;
}

bool TDatosF2::Recorta_Poligono(const Tgpc_polygon& recorte, std::vector<std::unique_ptr<TDatosF2>>& salida,
                                bool entera) const
{
    auto resultado = std::make_unique<Tgpc_polygon>();
    try {
        if (!Tgpc_polygon::Opera(1, *poligono, recorte, *resultado)) return false;
    } catch (const std::exception&) {
        return false;
    }
    if (resultado->Num_Contornos() == 0) return true;
    if (entera) {
        auto pieza = std::make_unique<TDatosF2>();
        pieza->Copia_Atributos(*this);
        pieza->poligono = std::move(resultado);
        pieza->Calcula_Extremos();
        salida.push_back(std::move(pieza));
        return true;
    }
    VectorP<Tgpc_polygon> lista{4, 4, true};
    lista.Inserta(resultado.release());
    Tgpc_polygon::Quita_Agujeros(lista);
    for (int k = 0; k < lista.Num(); k++) {
        const Tgpc_polygon& g = lista.Elem(k);
        for (int c = 0; c < g.Num_Contornos(); c++) {
            const int m = g.Num_Vertices(c);
            if (g.Es_Agujero(c) || m < 3) continue;
            auto pieza = std::make_unique<TDatosF2>();
            pieza->Copia_Atributos(*this);
            for (int i = 0; i < m; i++) pieza->vertices.push_back(F(g.Vertice(c, i)));
            // Rings are stored closed, as the program's polygons are.
            pieza->vertices.push_back(pieza->vertices.front());
            pieza->Calcula_Extremos();
            salida.push_back(std::move(pieza));
        }
    }
    return true;
}

void TDatosF2::Recorta_Linea(const TRectDouble& r, std::vector<std::unique_ptr<TDatosF2>>& salida) const
{
    TPiezasLinea piezas;
    Recorta_Linea(r, piezas);
    for (int k = 0; k < piezas.Num(); k++) {
        auto pieza = std::make_unique<TDatosF2>();
        pieza->Copia_Atributos(*this);
        pieza->vertices.assign(piezas.Puntos(k), piezas.Puntos(k) + piezas.Num_Puntos(k));
        salida.push_back(std::move(pieza));
    }
}

void TDatosF2::Recorta_Linea(const TRectDouble& r, TPiezasLinea& piezas) const
{
    const TRectDouble holgado = Rect_Holgado(r);
    std::vector<TPuntoFloat>& puntos = piezas.puntos;
    puntos.clear();
    piezas.inicios.clear();
    const TPuntoFloat* v = vertices.data();
    const int n = int(vertices.size());
    vector2D cruce(0, 0);
    // The sides of the vertex before, kept from its turn.
    int lado_previo = 0;
    for (int i = 0; i < n; i++) {
        const int lado = Lado(holgado, v[i]);
        if (lado != 0) {
            // Outside, with nothing open: a piece only of a segment across the rectangle.
            if (i > 0 && !(lado_previo & lado)) {
                vector2D c1(0, 0), c2(0, 0);
                if (TRectDouble::Corta_Segmento(r, V(v[i - 1]), V(v[i]), c1, c2) == 2 &&
                    Distancia2(c1, c2) > 0) {
                    piezas.inicios.push_back(puntos.size());
                    // In the line's direction.
                    const bool orden = Distancia2(c1, V(v[i - 1])) <= Distancia2(c2, V(v[i - 1]));
                    puntos.push_back(F(orden ? c1 : c2));
                    puntos.push_back(F(orden ? c2 : c1));
                }
            }
            const int j = Fin_Fuera(holgado, lado, v, i + 1, n);
            lado_previo = j == i + 1 ? lado : Lado(holgado, v[j - 1]);
            i = j - 1;
            continue;
        }
        // A run of vertices inside, with the crossings where it enters and leaves.
        piezas.inicios.push_back(puntos.size());
        if (i > 0 && Cruce(r, V(v[i - 1]), V(v[i]), V(v[i]), cruce)) puntos.push_back(F(cruce));
        int j = i + 1;
        while (j < n && Dentro_Rect(holgado, v[j])) j++;
        puntos.insert(puntos.end(), v + i, v + j);
        if (j < n) {
            if (Cruce(r, V(v[j - 1]), V(v[j]), V(v[j - 1]), cruce)) puntos.push_back(F(cruce));
            lado_previo = Lado(holgado, v[j]);
        }
        // A line piece needs two points: a line that only touches the rectangle at a
        // vertex leaves nothing there.
        if (puntos.size() - piezas.inicios.back() < 2 && n >= 2) {
            puntos.resize(piezas.inicios.back());
            piezas.inicios.pop_back();
        }
        i = j;
    }
}

// The meshes of 3-D models: polylines, densification, quad meshes between rings,
// extrusions along a path and surfaces of revolution.
#include "view3d/Elementos_3d.h"

#include "terrain/Luz.h"
#include "view3d/Idc_opengl.h"
#include "view3d/Objetos_3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr const char* Fin_Linea = "\r\n";
constexpr int Anillos_Revolucion = 16;

} // namespace

// Needs at least two fields between colons. A shorter value appends to mensaje and returns false
// with the points already cleared, while a bad number inside a field throws from Lee_Punto_3Di
// instead.
bool TElementoPolilinea::Lee(const std::string& valor, std::string& mensaje)
{
    const std::vector<std::string> c = Divide_Campos_3Di(valor, ':', 0);
    puntos.clear();
    if (c.size() < 2) {
        mensaje += std::string("Error reading POLYLINE ") + Fin_Linea;
        return false;
    }
    for (const std::string& f : c) puntos.push_back(Lee_Punto_3Di(f));
    Calcula_Longitudes();
    return true;
}

// The fields alternate point and number, so an odd last field is dropped: five fields give two
// pairs. The numbers are appended to valores, which must arrive empty for its indices to match
// those of puntos.
bool TElementoPolilinea::Lee_Con_Numeros(const std::string& valor, std::vector<double>& valores,
                                         std::string& mensaje)
{
    const std::vector<std::string> c = Divide_Campos_3Di(valor, ':', 0);
    const size_t n = c.size() / 2;
    puntos.clear();
    if (n < 2) {
        mensaje += std::string("Error reading POLYLINE Number ") + Fin_Linea;
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        puntos.push_back(Lee_Punto_3Di(c[2 * i]));
        valores.push_back(Lee_Numero_3Di(c[2 * i + 1]));
    }
    Calcula_Longitudes();
    return true;
}

void TElementoPolilinea::Calcula_Longitudes()
{
    // Entry i is the segment from point i to point i + 1. The last entry stays 0, which keeps the
    // list as long as puntos and lets Crea_Malla index both alike.
    longitudes.assign(puntos.size(), 0);
    total = 0;
    for (size_t i = 0; i + 1 < puntos.size(); ++i) {
        longitudes[i] = (puntos[i + 1] - puntos[i]).Modulo();
        total += longitudes[i];
    }
}

// Twice the vector area of the polygon that the points form with the origin; its direction follows
// the sense of the outline by the right-hand rule. (0,0), (1,0), (1,1), (0,1) add 0, 1 and 1 along
// z: 2 for an area of 1.
vector3D TElementoPolilinea::Suma_Productos() const
{
    vector3D s(0, 0, 0);
    for (size_t i = 0; i + 1 < puntos.size(); ++i) s = s + puntos[i].Producto_Vectorial(puntos[i + 1]);
    return s;
}

// Scales about the polyline's own origin before shifting, so k does not affect o or d: (1,0,0)
// with k = 2, o = (10,0,0) and d = (0,0,5) lands on (12,0,5). The stored lengths keep their old
// values.
void TElementoPolilinea::Coloca(const vector3D& o, const vector3D& d, double k)
{
    for (vector3D& p : puntos) p = o + p * k + d;
}

void TElementoPolilinea::Inserta_Puntos(int indice, const std::vector<vector3D>& nuevos)
{
    puntos.insert(puntos.begin() + indice, nuevos.begin(), nuevos.end());
    Calcula_Longitudes();
}

// Works on a list with one value per point and keeps both in step. The more two neighbouring
// values differ in ratio, the more points go between them, limited by the segment's length.
void Densifica(TElementoPolilinea& p, std::vector<double>& v)
{
    int n = p.Num();
    if (n < 2 || int(v.size()) < n) return;
    p.Calcula_Longitudes();
    // A fifth of the mean segment length, fixed before the loop so that inserted points do not
    // change it. No piece made below is shorter than this.
    const double a = 0.2 * p.total / (n - 1);
    if (a < 0.00001) return;
    for (int b = 1; b < n; ++b) {
        const double lo = std::min(v[size_t(b - 1)], v[size_t(b)]), hi = std::max(v[size_t(b - 1)], v[size_t(b)]);
        // The first test also keeps the division from a zero or negative divisor.
        if (hi <= 0.001 || lo / hi >= 0.7) continue;
        const double r = lo / hi;
        const int K = r >= 0.6 ? 1 : r >= 0.4 ? 2 : r >= 0.3 ? 3 : r >= 0.2 ? 4 : 5;
        const vector3D p0 = p.puntos[size_t(b - 1)], p1 = p.puntos[size_t(b)];
        // With two points valued 1 and 0.5, r = 0.5 allows K = 2; the length allows about 4, so k
        // = 2 and the new values are 0.83 and 0.67.
        const int k = int(std::trunc(std::min((p1 - p0).Modulo() / a - 1, double(K))));
        if (k < 1) continue;
        std::vector<vector3D> nuevos;
        std::vector<double> valores;
        for (int j = 1; j <= k; ++j) {
            const double f = double(j) / (k + 1);
            nuevos.push_back(p0 + (p1 - p0) * f);
            valores.push_back(v[size_t(b - 1)] + (v[size_t(b)] - v[size_t(b - 1)]) * f);
        }
        p.Inserta_Puntos(b, nuevos);
        v.insert(v.begin() + b, valores.begin(), valores.end());
        // Steps over the new points, so the next pair starts at the old point b and nothing just
        // inserted is split again.
        b += k;
        n += k;
    }
}

// Point j of ring i is stored at i * m + j, so every ring needs as many points as the first. The
// rings follow camino and the points within one follow perfil, which matters for the texture
// coordinates.
void TElementoQuads::Crea_Malla(const std::vector<std::vector<vector3D>>& anillos, TElementoPolilinea& perfil,
                                TElementoPolilinea& camino)
{
    const int n = int(anillos.size());
    if (n <= 0) return;
    const int m = int(anillos[0].size());
    puntos.clear();
    for (const auto& a : anillos) puntos.insert(puntos.end(), a.begin(), a.begin() + std::min(int(a.size()), m));
    normales.assign(puntos.size(), vector3D(0, 0, 0));
    // u and v are the shares of path and profile length covered so far, from 0 to 1. Lengths are
    // computed here because a revolution fills its path's points directly. A zero total gives 0
    // instead of a division by zero.
    if (textura) {
        perfil.Calcula_Longitudes();
        camino.Calcula_Longitudes();
        mapa.assign(puntos.size(), vector2D(0, 0));
        double u = 0;
        for (int i = 0; i < n; ++i) {
            double v = 0;
            for (int j = 0; j < m; ++j) {
                mapa[size_t(i * m + j)] = vector2D(camino.total > 0 ? u / camino.total : 0,
                                                   perfil.total > 0 ? v / perfil.total : 0);
                if (j < perfil.Num()) v += perfil.longitudes[size_t(j)];
            }
            if (i < camino.Num()) u += camino.longitudes[size_t(i)];
        }
    }
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j + 1 < m; ++j) {
            // Corners go round the outline, not row by row: with m = 3 the first quad is 0, 1, 4,
            // 3. Both the normal below and the split in Triangulos depend on this order.
            const std::array<int32_t, 4> q = {i * m + j, i * m + j + 1, (i + 1) * m + j + 1, (i + 1) * m + j};
            const vector3D &p0 = puntos[size_t(q[0])], &p1 = puntos[size_t(q[1])], &p2 = puntos[size_t(q[2])];
            vector3D nrm = (p1 - p0).Producto_Vectorial(p2 - p1);
            if (invierte_normales) nrm = -nrm;
            // A quad with a collapsed first edge, as on a ring scaled to zero, has no usable
            // direction. Left unnormalised, it adds next to nothing to the sums of its corners.
            if (nrm.Modulo() > 0.001) nrm.Normaliza();
            for (int32_t k : q) normales[size_t(k)] = normales[size_t(k)] + nrm;
            quads.push_back(q);
        }
    // The sum of the unit normals of the adjoining quads becomes their average direction; sums
    // near zero are left alone, as they have no direction to scale.
    for (vector3D& nrm : normales)
        if (nrm.Modulo() >= 1e-9) nrm.Normaliza();
}

void TElementoQuads::Pinta(IDCOpenGL& dc)
{
    const TTexturaIG* t = nullptr;
    // The map exists only if the texture was set before the mesh was built. Without a map or a
    // usable texture the quads are drawn in plain shaded colours.
    if (textura && !mapa.empty()) {
        textura->Crea_Textura(dc);
        t = textura->Usable();
    }
    if (t) {
        dc.Activa_Textura(*t);
        // Must come before the shading in the loop, and color stays white after the draw.
        if (blanco_con_textura) color = 0xFFFFFF;
    }
    for (const auto& q : quads) {
        vector3D p[4];
        vector2D st[4];
        TColorIG c[4];
        float f[4][3];
        for (int k = 0; k < 4; ++k) {
            p[k] = puntos[size_t(q[size_t(k)])];
            c[k] = Sombreado(normales[size_t(q[size_t(k)])], false);
            if (t) st[k] = mapa[size_t(q[size_t(k)])];
            Color_a_Vec3(c[k], f[k]);
        }
        if (t)
            dc.Pinta_Quad_Colores(p, st, t, 0, f);
        else
            dc.Pinta_Poligono(p, 4, c, 2);
    }
    if (t) dc.Desactiva_Textura(*t);
}

void TElementoQuads::Triangulos(std::vector<vector3D>& t) const
{
    for (const auto& q : quads) {
        const vector3D &a = puntos[size_t(q[0])], &b = puntos[size_t(q[1])], &c = puntos[size_t(q[2])],
                       &d = puntos[size_t(q[3])];
        // Cuts along the diagonal a-c; both halves keep the quad's turning sense.
        t.insert(t.end(), {a, b, c, a, c, d});
    }
}

void TElementoXtrusion::Lee(const std::string& valor, std::string& mensaje)
{
    const std::vector<std::string> c = Divide_Campos_3Di(valor, '|', 4);
    origen = c.empty() ? vector3D(0, 0, 0) : Lee_Punto_3Di(c[0]);
    if (c.size() < 3) {
        mensaje += std::string("XTRUSION: Needs three fields separated by | ") + Fin_Linea;
        return;
    }
    if (!perfil.Lee(c[1], mensaje) || !camino.Lee_Con_Numeros(c[2], escalas, mensaje)) return;
    // Must precede the rings, since each path point with its scale becomes one ring.
    if (textura) Densifica(camino, escalas);
    if (c.size() > 3) {
        // The optional fourth field decides alone: a positive number keeps the normals, while
        // zero, a negative or text that is no number flips them.
        invierte_normales = std::atol(c[3].c_str()) <= 0;
    } else {
        const vector3D s = perfil.Suma_Productos();
        // Flips when the path starts against the profile's area vector. An anticlockwise square in
        // x-y pushed along +z has a bottom edge of x cross z = -y, already outward; pushed along
        // -z it needs the flip. Lee_Con_Numeros has ensured two path points.
        invierte_normales = (camino.puntos[1] - camino.puntos[0]).Producto_Escalar(s) <= 0;
    }
    std::vector<std::vector<vector3D>> anillos;
    for (int i = 0; i < camino.Num(); ++i) {
        // A fresh copy per ring, so scales do not build up and perfil keeps the unscaled lengths
        // used for v.
        TElementoPolilinea anillo = perfil;
        anillo.Coloca(origen, camino.puntos[size_t(i)], escalas[size_t(i)]);
        anillos.push_back(anillo.puntos);
    }
    Crea_Malla(anillos, perfil, camino);
}

void TElementoRevolution::Lee(const std::string& valor, std::string& mensaje)
{
    const std::vector<std::string> c = Divide_Campos_3Di(valor, '|', 3);
    if (c.size() < 3) {
        mensaje += std::string("REVOLUTION: Needs three fields separated by | ") + Fin_Linea;
        return;
    }
    a = Lee_Punto_3Di(c[0]);
    b = Lee_Punto_3Di(c[1]);
    if (!perfil.Lee(c[2], mensaje)) return;
    if (textura) {
        // The distance of each profile point from the axis.
        vector3D eje = b - a;
        // The projection below needs a unit axis. With the axis along z through the origin,
        // (3,4,7) loses its 7 and leaves a distance of 5.
        eje.Normaliza();
        std::vector<double> distancias;
        for (const vector3D& p : perfil.puntos) {
            const vector3D d = p - a;
            distancias.push_back((d - eje * d.Producto_Escalar(eje)).Modulo());
        }
        Densifica(perfil, distancias);
    }
    std::vector<std::vector<vector3D>> anillos;
    TElementoPolilinea camino;
    // Seventeen rings 22.5 degrees apart. The modulo gives the last the very angle of the first,
    // so the surface closes without a rounding gap, yet its points are separate and can carry u =
    // 1 where the first have u = 0.
    for (int k = 0; k <= Anillos_Revolucion; ++k) {
        const TMatriz4 giro = Matriz_Rotacion_Recta(a, b, 2 * std::numbers::pi * (k % Anillos_Revolucion) /
                                                              Anillos_Revolucion);
        std::vector<vector3D> anillo;
        for (const vector3D& p : perfil.puntos) anillo.push_back(giro.Transforma(p));
        anillos.push_back(std::move(anillo));
        camino.puntos.push_back(vector3D(k, 0, 0));
    }
    Crea_Malla(anillos, perfil, camino);
}

/*
 * Turns positions into heights, normals and profiles on a regular elevation grid, and keeps the
 * grid's geometry consistent. Geographic positions pass through proyeccion to the plane,
 * Proy_a_Grid turns plane units into fractional columns and rows, and Valor fetches the samples
 * from the memory block or the paged source. The conversions rest on rect_proy, dx and dy, so
 * Calcula_Extension has to run after the corners, projection or datum change and before any
 * position is asked for. Libera returns the sample state to empty, while Libera_Datos drops only
 * the samples, so that Recarga can read them again from the same file.
 */
#include "terrain/Dem.h"

#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "data/Campos.h"
#include "data/Polilinea_coords.h"
#include "drawing/Color_variable.h"
#include "drawing/Filtro_dib_dem.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Visor_rmap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Brings an index into 0 ... n - 1. The argument is 64-bit so that a column plus its offset cannot
// overflow before it is limited.
int32_t Limita(int64_t v, int32_t n)
{
    return v < 0 ? 0 : v >= n ? n - 1 : int32_t(v);
}

// The nearest integer, an exact half going down.
int32_t Mas_Cercano(double v)
{
    // For example 2.5 gives ceil(2.0) = 2 and 2.6 gives ceil(2.1) = 3.
    return int32_t(std::ceil(v - 0.5));
}

// A zero vector comes back unchanged, which avoids a division by zero and the NaN that would
// spread through a sum of normals.
vector3D Unitario(const vector3D& v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? vector3D(v.x / n, v.y / n, v.z / n) : v;
}

// The order of the operands sets the sign: swapping them reverses the vector. Normal makes up for
// this by turning every product upwards.
vector3D Cruz(const vector3D& a, const vector3D& b)
{
    return vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The same datum once the working datum is resolved.
bool Mismo_Datum(int a, int b)
{
    const int actual = Lista_Datums().Indice_Actual();
    return (a < 0 ? actual : a) == (b < 0 ? actual : b);
}

} // namespace

// Touches only the coordinates and the valid flag. The points' system and zone stay as they were,
// so Crea_Grid sets them right afterwards.
void Pon_Esquinas(TRectCoord& r, const vector2D& a, const vector2D& b)
{
    r.p1.x = std::min(a.x, b.x);
    r.p1.y = std::min(a.y, b.y);
    r.p2.x = std::max(a.x, b.x);
    r.p2.y = std::max(a.y, b.y);
    r.valido = 1;
}

// The limits are tested before the cast because converting a double outside the int32 range is
// undefined in C++. For example 3e9 gives INT32_MAX.
int32_t Trunca_Int32(double v)
{
    return std::isnan(v) ? 0 : v <= -2147483648.0 ? INT32_MIN : v >= 2147483647.0 ? INT32_MAX : int32_t(v);
}

// For example -2.7 is cut to -2, whose bits are 0xFFFE; with orden 1 the bytes stored are FE FF,
// with orden 0 they are FF FE.
void Escribe_Int16(uint8_t* p, double valor, uint8_t orden)
{
    const double t = std::trunc(valor);
    const int16_t v = std::isnan(t) ? 0 : t < -32768.0 ? -32768 : t > 32767.0 ? 32767 : int16_t(t);
    const uint16_t u = uint16_t(v);
    p[orden ? 0 : 1] = uint8_t(u & 0xFF);
    p[orden ? 1 : 0] = uint8_t(u >> 8);
}

Tdem::Tdem(TElementoGPS* padre, TMapa* chart_) : TElementoGPS(Tipo_Dem, padre), chart(chart_)
{
    Libera();
}

// Releasing here, before the members are destroyed, lets the chart close its bitmap while the
// filter and the paged source still exist. The chart must therefore still be alive at this point.
Tdem::~Tdem()
{
    Libera();
}

// Spacings, projection, rectangles and the no-data value are not reset; whoever fills the grid
// again has to set them.
void Tdem::Libera()
{
    // The display image may hold the filter and read the paged source.
    if (chart) chart->Cierra_Bitmap();
    datos.reset();
    visor.reset();
    filtro.reset();
    tamano_datos = 0;
    bytes_muestra = filas = columnas = 0;
    bytes_fila = 0;
    bandas = 1;
    orden_bytes = 0;
    maximo = minimo = -9999;
    tamano_celda = 5000.0;
    datum = -1;
    offset_columna = offset_fila = 0;
}

// Indices outside the grid give the nearest edge sample. The result is -1 when the block is too
// short for the position or the sample size is neither 2 nor 4, and 0 when there is no source at
// all. The offsets apply only to the memory block, and nivel matters only to the paged source.
double Tdem::Valor(int32_t c, int32_t r, int32_t nivel) const
{
    if (datos) {
        c = Limita(int64_t(c) + offset_columna, columnas);
        r = Limita(int64_t(r) + offset_fila, filas);
        const int64_t pos = int64_t(r) * bytes_fila + int64_t(c) * bytes_muestra;
        if (pos < 0 || pos + bytes_muestra > tamano_datos) return -1;
        const uint8_t* p = datos.get() + pos;
        // The cast to int16_t restores the sign. With orden_bytes 0 the bytes 01 2C give 300, and
        // FF FE gives -2.
        if (bytes_muestra == 2) return int16_t(orden_bytes ? p[1] << 8 | p[0] : p[0] << 8 | p[1]);
        if (bytes_muestra == 4) {
            uint8_t b[4];
            // The bytes are laid out lowest first, as a little-endian processor holds a float.
            // Copying them with memcpy avoids a misaligned read, since pos need not be a multiple
            // of 4.
            for (int i = 0; i < 4; i++) b[i] = p[orden_bytes ? i : 3 - i];
            float f;
            std::memcpy(&f, b, 4);
            return f;
        }
        return -1;
    }
    if (visor) {
        // Clamped like the block, so that the neighbours of the last column and row
        // are the edge's samples and not what lies past the image.
        const uint16_t u = uint16_t(visor->Valor_Pixel(Limita(c, columnas), Limita(r, filas), nivel));
        return int16_t(orden_bytes ? u : uint16_t(u << 8 | u >> 8));
    }
    return 0;
}

// Unlike Valor, this neither adds the offsets nor limits the indices: a position outside the block
// is refused with false. A paged grid has no block, so it cannot be changed here.
bool Tdem::Pon_Valor(int32_t c, int32_t r, double valor)
{
    const int64_t pos = int64_t(r) * bytes_fila + int64_t(c) * bytes_muestra;
    if (!datos || pos < 0 || pos + bytes_muestra > tamano_datos) return false;
    if (bytes_muestra == 2) Escribe_Int16(datos.get() + pos, valor, orden_bytes);
    return true;
}

void Tdem::Pon_Altura_Nodo(int32_t c, int32_t r, double valor)
{
    const int64_t pos = int64_t(r) * bytes_fila + int64_t(c) * bytes_muestra;
    if (!datos || bytes_muestra != 2 || pos < 0 || pos + 2 > tamano_datos) return;
    Escribe_Int16(datos.get() + pos, valor, orden_bytes);
}

// Nodes lie on the edges of rect_proy, not half a cell inside. With left 500, top 1000 and both
// spacings 30, column 2 and row 3 give x = 560 and y = 910. With a negative dy the rows start at
// the bottom and go up, through Y0.
vector2D Tdem::Grid_a_Proy(double c, double r) const
{
    return vector2D(rect_proy.left + c * dx, Y0() - r * dy);
}

// The exact inverse of Grid_a_Proy, with fractions kept for interpolation. Neither spacing may be
// zero.
vector2D Tdem::Proy_a_Grid(double x, double y) const
{
    return vector2D((x - rect_proy.left) / dx, (Y0() - y) / dy);
}

// Only negative indices are refused; a column or row past the last one is still converted.
bool Tdem::Grid_a_Coord(double c, double r, TPuntoCoord& p) const
{
    if (c < 0 || r < 0) return false;
    return proyeccion.XY_a_Coord(Grid_a_Proy(c, r), p, -1);
}

// A negative nivel asks for the position alone and sets the altitude to -1. Otherwise the height
// is that of the node at the truncated indices, without interpolation.
bool Tdem::Grid_a_Coord_Altura(double c, double r, int32_t nivel, TPuntoCoord& p, float& altura) const
{
    if (!Grid_a_Coord(c, r, p)) return false;
    altura = nivel < 0 ? -1.0f : float(Valor(int32_t(c), int32_t(r), nivel));
    return true;
}

vector3D Tdem::Grid_a_Proy_Altura(int32_t c, int32_t r) const
{
    const vector2D p = Grid_a_Proy(c, r);
    return vector3D(p.x, p.y, Valor(c, r, 0));
}

double Tdem::Altura(const TPuntoCoord& c, int modo, double defecto) const
{
    vector3D p;
    if (!proyeccion.Coord_a_Proy(c, p, -1)) return defecto;
    return Altura_Proy(p.x, p.y, modo, defecto, 1);
}

// Modes 1 and 2 split the cell into two flat triangles along one diagonal or the other, mode 3
// takes the higher of both, mode 4 gives the raw sample, and other modes interpolate bilinearly. A
// nivel of 2 or more skips interpolation and the no-data test and returns the coarser sample
// directly.
double Tdem::Altura_Proy(double x, double y, int modo, double defecto, int32_t nivel) const
{
    const vector2D g = Proy_a_Grid(x, y);
    double c = g.x, r = g.y;
    // Up to one cell outside the grid is accepted and later moved to the edge. The negated form
    // also rejects NaN, for which every comparison is false.
    if (!(c >= -1 && r >= -1 && c <= columnas && r <= filas)) return defecto;
    if (modo == 4) return Valor(int32_t(c), int32_t(r), 1);
    if (c < 0) c = 0;
    if (c >= columnas) c = columnas - 1;
    if (r < 0) r = 0;
    if (r >= filas) r = filas - 1;
    if (nivel >= 2) return Valor(int32_t(c), int32_t(r), nivel);
    const int32_t c0 = int32_t(c), c1 = int32_t(c + 1), r0 = int32_t(r), r1 = int32_t(r + 1);
    const double lim = sin_datos;
    double h00 = Valor(c0, r0, 1), h10 = Valor(c1, r0, 1), h11 = Valor(c1, r1, 1), h01 = Valor(c0, r1, 1);
    // A sample counts as a height only above sin_datos, so values below that mark are left out as
    // well.
    const bool v00 = h00 > lim, v10 = h10 > lim, v11 = h11 > lim, v01 = h01 > lim;
    if (!v00) h00 = defecto;
    if (!v10) h10 = defecto;
    if (!v11) h11 = defecto;
    if (!v01) h01 = defecto;
    const double wx0 = c - c0, wx1 = c1 - c, wy0 = r - r0, wy1 = r1 - r;
    // When only one of the two nodes has a height, that height stands for the whole row. Dividing
    // by the sum of the weights keeps the mean right even if rounding in c + 1 puts c1 two columns
    // after c0.
    auto Fila = [&](double a, bool va, double b, bool vb) {
        if (va && vb) return (a * wx1 + b * wx0) / (wx0 + wx1);
        return va ? a : vb ? b : defecto;
    };
    const double arriba = Fila(h00, v00, h10, v10), abajo = Fila(h01, v01, h11, v11);
    double h = (arriba * wy1 + abajo * wy0) / (wy0 + wy1);
    // A row that does not rise above the default gives way to the other one, so a hole on one side
    // does not drag the height down. With both rows empty the result is the default.
    if (!(arriba > defecto)) h = abajo;
    if (!(abajo > defecto)) h = arriba;
    if (modo < 1 || modo > 3) return h;
    const double izq = (h00 * wy1 + h01 * wy0) / (wy0 + wy1), der = (h10 * wy1 + h11 * wy0) / (wy0 + wy1);
    // With h00 = 10, h10 = 20, h01 = 30, h11 = 60, wx0 = 0.25 and wy0 = 0.5, the bilinear height
    // is 25. Here wy0 > wx0, so the triangle h00, h01, h11 gives 20 + 7.5 = 27.5. The other
    // diagonal gives 20 + 2.5 = 22.5.
    const double a = wy0 > wx0 ? izq + (abajo - h01) : der + (arriba - h10);
    const double b = wy0 < wx1 ? izq + (arriba - h00) : der + (abajo - h11);
    return modo == 1 ? a : modo == 2 ? b : std::max(a, b);
}

bool Tdem::Contiene_Coord(const TPuntoCoord& c, bool con_margen, bool excluye_sin_datos) const
{
    vector2D p;
    if (!proyeccion.Coord_a_XY(c, p, -1)) return false;
    return Contiene_Proy(p.x, p.y, con_margen, excluye_sin_datos);
}

bool Tdem::Contiene_Proy(double x, double y, bool con_margen, bool excluye_sin_datos) const
{
    TRectDouble r = rect_proy;
    if (con_margen) r.Amplia(std::fabs(dx), std::fabs(dy));
    if (!(x >= r.left && x <= r.right && y >= r.bottom && y <= r.top)) return false;
    if (excluye_sin_datos) {
        const vector2D g = Proy_a_Grid(x, y);
        // Truncated because sin_datos is an integer while the samples may be floats.
        if (std::trunc(Valor(int32_t(g.x), int32_t(g.y), 1)) == sin_datos) return false;
    }
    return true;
}

bool Tdem::Rango_Grid(const TRectCoord& r, bool limita, int32_t& c0, int32_t& c1, int32_t& f0, int32_t& f1) const
{
    TPuntoCoord a, b;
    r.p1.A_Coord(a, -1);
    r.p2.A_Coord(b, -1);
    vector2D pa, pb;
    if (!proyeccion.Coord_a_XY(a, pa, -1) || !proyeccion.Coord_a_XY(b, pb, -1)) return false;
    const vector2D ga = Proy_a_Grid(pa.x, pa.y), gb = Proy_a_Grid(pb.x, pb.y);
    c0 = Trunca_Int32(std::min(ga.x, gb.x));
    c1 = Trunca_Int32(std::max(ga.x, gb.x) + 1);
    f0 = Trunca_Int32(std::min(ga.y, gb.y));
    f1 = Trunca_Int32(std::max(ga.y, gb.y) + 1);
    if (limita) {
        c0 = Limita(c0, columnas);
        c1 = Limita(c1, columnas);
        f0 = Limita(f0, filas);
        f1 = Limita(f1, filas);
    }
    return true;
}

// Adds up the normals of the triangles between a node and its neighbours: four for tipo 0, six for
// 1, eight otherwise. The neighbours lie q columns and p rows away, which is sx and sy in
// distance; with sx = 90 and dx = 30, q is 3. A positive nivel replaces both counts and is also
// the level read.
vector3D Tdem::Normal(int32_t a, int32_t b, const TProyeccion*, double sx, double sy, int tipo, int32_t nivel) const
{
    int32_t q = std::max(1, Trunca_Int32(sx / dx)), p = std::max(1, Trunca_Int32(sy / dy));
    int32_t lectura = std::min(q, p);
    if (nivel > 0) q = p = lectura = nivel;
    static const int Cuatro[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    static const int Seis[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}};
    static const int Ocho[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    const int(*vecinos)[2] = tipo == 0 ? Cuatro : tipo == 1 ? Seis : Ocho;
    const int n = tipo == 0 ? 4 : tipo == 1 ? 6 : 8;
    auto Punto = [&](int64_t c, int64_t r) {
        double z = Valor(int32_t(c), int32_t(r), lectura);
        // Negative heights and no-data marks count as height 0, so a hole does not become a deep
        // pit in the normal.
        if (z < 0) z = 0;
        return vector3D(double(c) * sx / q, double(r) * sy / p, z);
    };
    const vector3D p0 = Punto(a, b);
    vector3D d[8];
    for (int i = 0; i < n; i++) {
        const vector3D v = Punto(a + int64_t(vecinos[i][0]) * q, b + int64_t(vecinos[i][1]) * p);
        d[i] = Unitario(vector3D(v.x - p0.x, v.y - p0.y, v.z - p0.z));
    }
    vector3D suma(0, 0, 0);
    auto Suma = [&](vector3D c) {
        // Each product is turned upwards before it is added; otherwise neighbours taken in the
        // opposite turning direction would cancel out.
        if (!(c.z >= 0)) c = vector3D(-c.x, -c.y, -c.z);
        suma = vector3D(suma.x + c.x, suma.y + c.y, suma.z + c.z);
    };
    if (tipo == 0) {
        // Cuatro does not list its directions in turning order, so the adjacent pairs are written
        // out. Ground rising 30 eastwards over a step of 30 gives (-0.707, 0, 0.707) from each
        // pair, a normal leaning west.
        Suma(Cruz(d[2], d[1]));
        Suma(Cruz(d[1], d[3]));
        Suma(Cruz(d[3], d[0]));
        Suma(Cruz(d[0], d[2]));
    } else
        for (int i = 0; i < n; i++) Suma(Unitario(Cruz(d[i], d[(i + 1) % n])));
    vector3D r = Unitario(suma);
    // Rows were counted downwards as y, so the sign is changed to make y point up the plane.
    r.y = -r.y;
    return r;
}

// The normal is preset to vertical and replaced only when the height exceeds the default. Without
// a height the result is true just when the default is not 0. The scale factors at the position
// correct the spacings before the number of nodes per step is taken.
bool Tdem::Altura_Normal(const TPuntoCoord& c, const TProyeccion* proy, vector3D& normal, double& altura, int modo,
                         double sx, double sy, double defecto) const
{
    normal = vector3D(0, 0, 1);
    vector3D p;
    if (!proyeccion.Coord_a_Proy(c, p, -1)) return defecto != 0;
    double fx = 1, fy = 1;
    proyeccion.Factores_Escala(c, fx, fy);
    const int32_t qx = std::max(1, Trunca_Int32(sx / (dx * fx))), qy = std::max(1, Trunca_Int32(sy / (dy * fy)));
    const int32_t nivel = std::min(qx, qy);
    altura = Altura_Proy(p.x, p.y, modo, defecto, nivel);
    if (altura > defecto) {
        const vector2D g = Proy_a_Grid(p.x, p.y);
        normal = Normal(Mas_Cercano(g.x), Mas_Cercano(g.y), proy, sx, sy, 3, nivel);
        return true;
    }
    return defecto != 0;
}

void Tdem::Perfil(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& linea, double paso_minimo,
                  bool suelo_linea) const
{
    vector3D pa, pb;
    if (!proyeccion.Coord_a_Proy(a, pa, -1) || !proyeccion.Coord_a_Proy(b, pb, -1)) return;
    pa.z = a.Altitud();
    pb.z = b.Altitud();
    Perfil_Proy(pa, pb, linea, true, paso_minimo, suelo_linea);
}

// Samples the stretch at steps of a cell or paso_minimo, whichever is larger. With cells of 30, a
// minimum of 100 and a length of 1000, it reads level 3 at 10 points 100 apart. The last point
// lies one step before b, so stretches sharing a vertex do not repeat it.
void Tdem::Perfil_Proy(const vector3D& a, const vector3D& b, TPolilineaCoords& linea, bool inversa,
                       double paso_minimo, bool suelo_linea) const
{
    const double celda = std::min(dx, std::fabs(dy));
    const double paso = std::max(celda, paso_minimo);
    const int32_t nivel = Trunca_Int32(paso / celda);
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    // Coincident ends, or a NaN length, add nothing.
    if (!(d >= 1e-7)) return;
    const int64_t n = std::max<int64_t>(2, int64_t(d / paso));
    const double px = (b.x - a.x) / double(n), py = (b.y - a.y) / double(n), pz = (b.z - a.z) / double(n);
    double x = a.x, y = a.y, altura_linea = a.z;
    for (int64_t i = 0; i < n; i++, x += px, y += py) {
        double h = Altura_Proy(x, y, 0, -9999, nivel);
        if (suelo_linea) {
            h = std::max(h, altura_linea);
            // Advanced before the sample can be skipped, so the line's altitude stays in step with
            // x and y.
            altura_linea += pz;
        }
        // Drops the -9999 of positions without a height, and also heights of -0.5 or lower.
        if (!(h > -0.5)) continue;
        TPuntoCoord c;
        if (inversa) {
            if (!proyeccion.Proy_a_Coord(vector3D(x, y, 0), c, -1)) continue;
        } else
            c = TPuntoCoord(float(x), float(y));
        c.Pon_Altitud(h);
        linea.puntos.Anyadir(new TPuntoCoord(c));
    }
}

void Tdem::Altura_Polilinea(TPolilineaCoords& linea, int modo) const
{
    for (int i = linea.puntos.Primero(); i < linea.puntos.Num(); i++)
        if (linea.puntos.Existe(i)) linea.puntos[i].Pon_Altitud(Altura(linea.puntos[i], modo, -1.0));
}

// Runs only on a memory block, and not again once maximo is positive. Samples outside -499 ...
// 9999 are ignored; if none is left, maximo stays -9999 and minimo 9999, so maximo < minimo marks
// a grid without heights.
void Tdem::Calcula_Max_Min()
{
    if (!datos || maximo > 0) return;
    maximo = -9999;
    minimo = 9999;
    for (int32_t r = 0; r < filas; r++)
        for (int32_t c = 0; c < columnas; c++) {
            const double v = std::trunc(Valor(c, r, 1));
            if (v < -499 || v > 9999 || v == sin_datos) continue;
            maximo = std::max(maximo, int32_t(v));
            minimo = std::min(minimo, int32_t(v));
        }
}

// If either corner cannot be brought to the plane, rect_proy keeps its previous value. The cell
// size is the mean of both directions: 3000 m over 100 columns and 2800 m over 100 rows give 29.
void Tdem::Calcula_Extension()
{
    proyeccion.Set_Metros_LatLon(false);
    // A corner in the projection's own system is taken as it is, so that the plane
    // keeps the header's digits (a position is held in single precision).
    char zona[2] = {0, 0};
    proyeccion.Get_Zona(zona);
    auto Plano = [&](const TPuntoProy& e, vector2D& p) {
        if (e.sistema == proyeccion.Retorna_Tipo() && (e.sistema != Sistema_UTM || e.zona[0] == zona[0])) {
            p = e;
            return true;
        }
        TPuntoCoord c;
        return e.A_Coord(c, -1) && proyeccion.Coord_a_XY(c, p, -1);
    };
    vector2D a, b;
    if (Plano(rect.p1, a) && Plano(rect.p2, b)) {
        rect_proy = TRectDouble(std::min(a.x, b.x), std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.y, b.y));
    }
    rect.Normaliza();
    rect_leido.Normaliza();
    if (columnas > 0 && filas > 0) tamano_celda = (rect.Ancho_Metros() / columnas + rect.Alto_Metros() / filas) / 2;
}

// Starts again from the corners as read, so repeated calls do not pile up datum shifts.
void Tdem::Aplica_Datum()
{
    rect.p1 = rect_leido.p1;
    rect.p2 = rect_leido.p2;
    rect.valido = rect_leido.valido;
    Cambia_Datum(datum, -1);
}

// Equal datums leave the corners alone, but the extents are still recomputed and the chart is
// still told.
void Tdem::Cambia_Datum(int anterior, int nuevo)
{
    if (!Mismo_Datum(anterior, nuevo)) {
        rect.p1.Cambia_Datum(anterior, nuevo);
        rect.p2.Cambia_Datum(anterior, nuevo);
    }
    Calcula_Extension();
    if (chart) chart->Cambia_Datum(anterior, nuevo);
}

uint64_t Tdem::Memoria() const
{
    return uint64_t(uint32_t(filas)) * uint64_t(uint32_t(bytes_fila));
}

double Tdem::Inversa_Resolucion() const
{
    return tamano_celda > 0.0001 ? 1.0 / tamano_celda : 0;
}

// Counts are truncated: a height of 1000 with dy 30 gives 33 rows, from y1 down to y1 - 960. The
// samples start uninitialised and have to be filled by the caller; a failed allocation shows
// through Tiene_Datos.
void Tdem::Crea_Grid(const TProyeccion& p, double x0, double y0, double x1, double y1, double dx_, double dy_)
{
    datos.reset();
    visor.reset();
    proyeccion.Copia(&p);
    dx = dx_;
    dy = dy_;
    filas = Trunca_Int32((y1 - y0) / dy);
    columnas = Trunca_Int32((x1 - x0) / dx);
    bytes_muestra = 2;
    orden_bytes = 1;
    bytes_fila = int64_t(columnas) * 2;
    tamano_datos = int64_t(filas) * bytes_fila;
    nodo_sup_izq = vector2D(x0, y1);
    nodo_inf_der = vector2D((columnas - 1) * dx + x0, y1 - (filas - 1) * dy);
    char zona[2] = {0, 0};
    proyeccion.Get_Zona(zona);
    for (TRectCoord* r : {&rect_leido, &rect}) {
        Pon_Esquinas(*r, nodo_sup_izq, nodo_inf_der);
        for (TPuntoProy* e : {&r->p1, &r->p2}) {
            // Set before Calcula_Extension, which takes a corner's coordinates directly only when
            // its system and zone match the projection's.
            e->sistema = proyeccion.Retorna_Tipo();
            if (e->sistema == Sistema_UTM) std::memcpy(e->zona, zona, 2);
        }
    }
    Calcula_Extension();
    DString error;
    Crea_Buffer(error);
}

bool Tdem::Crea_Buffer(DString& error)
{
    // The old block goes first, so that both are never held at once.
    datos.reset();
    if (tamano_datos > 0 && tamano_datos <= Maximo_Memoria)
        datos.reset(new (std::nothrow) uint8_t[size_t(tamano_datos)]);
    if (datos) return true;
    error = "Out of menory creating the DEM memory buffer";
    return false;
}

// ---- Element operations

bool Tdem::Calcula_Extension(TRectCoord& r)
{
    TPuntoCoord a, b;
    if (Grid_a_Coord(0, 0, a)) r.Anyadir_Punto(a, 0, true);
    if (Grid_a_Coord(columnas - 1, filas - 1, b)) r.Anyadir_Punto(b, 0, true);
    return true;
}

bool Tdem::Calcula_Extension_Proyectada(TExtensionProyectada& e)
{
    if (e.rect) Calcula_Extension(*e.rect);
    return false;
}

bool Tdem::Esta_Cargado()
{
    return Tiene_Datos();
}

// Removing "/nobits" makes the reading include the samples; the other options pass through
// unchanged. A grid that already has data is not read again.
bool Tdem::Recarga(DString& error, int opcion, const char* parametro)
{
    if (Tiene_Datos()) return true;
    DString opciones(parametro ? parametro : "");
    opciones.Reemplaza("/nobits", "", false);
    return Abre_Ex(fichero, error, nullptr, opcion, opciones.c_str());
}

void Tdem::Libera_Datos()
{
    datos.reset();
    visor.reset();
}

// Returns false for an id it does not handle, with the text and value already cleared.
bool Tdem::Retorna_Val_Campo_Global(int id, TValCampo& v, bool, bool)
{
    v.texto.Vacia();
    v.valor = 0;
    DString nombre;
    switch (id) {
    case 807:
        // Counts only the memory block, so a paged grid shows 0. A grid of 1201 x 1201 16-bit
        // samples gives about 2.88.
        v.valor = datos ? double(filas) * double(bytes_fila) * 1e-6 : 0;
        v.texto << v.valor << " Mb";
        return true;
    case 812: v.texto = proyeccion.Nombre(); return true;
    case 813: v.texto << columnas << " x " << filas; return true;
    case 815: return true;
    case 816:
        Lista_Datums().Nombre(datum, nombre);
        v.texto = nombre;
        return true;
    case 1602: {
        double fx = 1, fy = 1;
        TPuntoCoord c;
        rect.p1.A_Coord(c, -1);
        // The factors are those at corner p1, so the spacing shown holds for that position.
        proyeccion.Factores_Escala(c, fx, fy);
        v.texto << dx * fx << " x " << dy * fy;
        return true;
    }
    case 1603:
        v.valor = filas;
        v.texto << filas;
        return true;
    case 1604:
        v.valor = columnas;
        v.texto << columnas;
        return true;
    default: return false;
    }
}

/*
 * Answers altitude queries on a triangulated landscape, draws its level lines, and shifts,
 * converts and regenerates the network. A query turns the position into UTM, tests the triangles
 * in list order with Contiene, brings the vertices of the first hit into the point's zone and
 * reads the height off its plane. Lines are the source and triangles the result: marking a change
 * raises lineas_cambiadas, and Regenera hands the landscape to Regenera_Tin. Vertex altitudes are
 * set aside around datum and zone changes, so that only the horizontal position moves.
 */
#include "terrain/Tin.h"

#include "data/Atributos_lineas.h"
#include "drawing/Idc_coord.h"
#include "terrain/Tin_construccion.h"

#include <cmath>

namespace {

// Edges closer than this (twice the area of the triangle they make with the point)
// neither hold nor reject a point.
constexpr double Tolerancia_Lado = 0.001;

// The vertex through degrees from one datum to the other, altitude kept.
void Cambia_Datum_UTM(TPuntoUTM& u, int anterior, int nuevo)
{
    TPuntoProy p;
    p.Set_UTM(u);
    p.Cambia_Datum(anterior, nuevo);
    const float altitud = u.altitud;
    TPuntoUTM r;
    // When the conversion back to UTM fails, the vertex keeps its former coordinates.
    if (p.A_UTM(r, nuevo)) u = r;
    u.altitud = altitud;
}

} // namespace

bool TTriangulo::Calcula_Normal(vector3D& n) const
{
    const TPuntoUTM &a = vertices[0], &b = vertices[1], &c = vertices[2];
    const vector3D ab(b.x - a.x, b.y - a.y, double(b.altitud) - a.altitud);
    const vector3D ac(c.x - a.x, c.y - a.y, double(c.altitud) - a.altitud);
    n = vector3D(ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z, ab.x * ac.y - ab.y * ac.x);
    const double largo = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The cross product's length is twice the triangle's area, so collapsed triangles leave here,
    // before the division by it.
    if (largo < 0.0001) {
        n = vector3D(0, 0, 1);
        return false;
    }
    const double s = (n.z < 0 ? -1.0 : 1.0) / largo;
    n = vector3D(n.x * s, n.y * s, n.z * s);
    return true;
}

// Takes the sign of a cross product for each edge in turn; the point is inside when the signs
// agree, whichever way the vertices wind. For (0,0), (10,0), (0,10) the point (2,2) gives -20,
// -60, -20 and is held, while (12,2) gives -20, then 40, and is rejected.
bool TTriangulo::Contiene(const vector2D& p) const
{
    int signo = 0;
    for (int j = 0; j < 3; j++) {
        const TPuntoUTM &vj = vertices[j], &vk = vertices[(j + 1) % 3];
        const double c = (vj.x - vk.x) * (p.y - vk.y) - (vj.y - vk.y) * (p.x - vk.x);
        if (std::fabs(c) <= Tolerancia_Lado) continue;
        const int s = c > 0 ? 1 : -1;
        if (signo == 0)
            signo = s;
        else if (s != signo)
            return false;
    }
    // No sign at all means that the point was within tolerance of all three edges, as in a sliver,
    // which holds nothing.
    return signo != 0;
}

double TTriangulo::Altura_Plano(const vector2D& p) const
{
    vector3D n;
    // A flat-out degenerate or vertical triangle has no single height at a point, so the first
    // vertex's altitude stands in and the division by n.z is avoided.
    if (!Calcula_Normal(n) || std::fabs(n.z) < 1e-12) return vertices[0].altitud;
    const TPuntoUTM& a = vertices[0];
    // Solves n · (P - A) = 0 for the altitude. With A (0,0,100), B (10,0,110) and C (0,10,100),
    // the point (5,0) gives 105.
    return a.altitud - (n.x * (p.x - a.x) + n.y * (p.y - a.y)) / n.z;
}

Ttin::Ttin() : TElementoGPS(Tipo_Relieve, nullptr) {}

Ttin::~Ttin() = default;

bool Ttin::Es_Vacio()
{
    return triangulos.Num() == 0 && lineas.Num() == 0;
}

void Ttin::Vacia()
{
    triangulos.Vacia();
    vertices.Vacia();
    lineas.Vacia();
    triangulado = false;
    formato_antiguo = false;
    error_mostrado = false;
    version_fichero = 0;
    contornos.Vacia();
}

void Ttin::Cambia_Datum(int anterior, int nuevo)
{
    if (anterior == nuevo) return;
    for (int i = 0; i < triangulos.Num(); i++)
        for (TPuntoUTM& v : triangulos.Elem(i).vertices) Cambia_Datum_UTM(v, anterior, nuevo);
    for (int i = 0; i < vertices.Num(); i++) Cambia_Datum_UTM(vertices.Elem(i), anterior, nuevo);
    for (int i = 0; i < lineas.Num(); i++) lineas.Elem(i).Cambia_Datum(anterior, nuevo);
    // The stored extent moves with them, so that it keeps bounding them.
    extension.p1.Cambia_Datum(anterior, nuevo);
    extension.p2.Cambia_Datum(anterior, nuevo);
}

bool Ttin::Calcula_Extension(TRectCoord& rect)
{
    for (int i = 0; i < lineas.Num(); i++) lineas.Elem(i).Calcula_Extension(rect);
    for (int i = 0; i < vertices.Num(); i++) rect.Anyadir_UTM(vertices.Elem(i));
    if (extension.Es_Valido()) rect.Incluye_Rect(extension);
    // The triangles are walked only if the rectangle is still invalid after the cheaper sources.
    if (rect.Es_Valido()) return true;
    for (int i = 0; i < triangulos.Num(); i++)
        for (const TPuntoUTM& v : triangulos.Elem(i).vertices) rect.Anyadir_UTM(v);
    return true;
}

double Ttin::Altura(const TPuntoCoord& c, double defecto) const
{
    TPuntoUTM p;
    if (!c.Get_UTM(p, -1)) return defecto;
    for (int i = 0; i < triangulos.Num(); i++) {
        const TTriangulo& t = triangulos.Elem(i);
        if (!t.Contiene(p)) continue;
        // The vertices in the point's own zone, each with its stored altitude.
        TTriangulo en_zona = t;
        for (TPuntoUTM& v : en_zona.vertices) {
            if (v.Misma_Zona(p)) continue;
            char zona[2];
            p.Codigo_Zona(zona);
            const float altitud = v.altitud;
            v.Cambia_Zona(zona);
            v.altitud = altitud;
        }
        return en_zona.Altura_Plano(p);
    }
    return defecto;
}

void Ttin::Pinta(IDCcoord& dc)
{
    dc.SetPen(TColorIG(0), 1, 0);
    for (int i = 0; i < lineas.Num(); i++) lineas.Elem(i).Pinta_Ex(dc, 0, -1, -1, nullptr, true);
    TPointIG p;
    if (error_mostrado && dc.Coord_a_Pixel(posicion_error, p)) {
        dc.SetPen(Color_RGB(255, 0, 0), 4, 0);
        dc.Circunferencia(p.x, p.y, 10);
    }
    contornos.Pinta_Errores(dc);
}

void Ttin::Regenera(TProyeccion& proyeccion, TMonitorProc* monitor, bool parcial)
{
    // A whole run works as if no line were selected; the selection stays.
    const int seleccionada = lineas.linea_sel;
    if (!parcial) lineas.linea_sel = -1;
    try {
        Regenera_Tin(*this, proyeccion, contornos, monitor);
    } catch (...) {
        // Regenera_Tin reports failure by throwing, so the selection has to be put back on this
        // path too.
        lineas.linea_sel = seleccionada;
        throw;
    }
    lineas.linea_sel = seleccionada;
}

void Ttin::Marca_Modificado()
{
    lineas_cambiadas = true;
    TElementoGPS::Marca_Modificado();
}

void Ttin::Desplaza(const vector3D& d)
{
    // Lines and triangles move together: the network stays as it was.
    const bool cambiadas = lineas_cambiadas;
    for (int i = 0; i < triangulos.Num(); i++)
        for (TPuntoUTM& v : triangulos.Elem(i).vertices) {
            v.x += d.x;
            v.y += d.y;
            v.altitud = float(v.altitud + d.z);
        }
    for (int i = 0; i < lineas.Num(); i++) {
        TPolilineaCoords& l = lineas.Elem(i);
        for (int k = 0; k < l.puntos.Num(); k++) l.puntos.Elem(k).Desplaza_Metros(d);
        // Points without an altitude keep their marker; adding the offset would turn it into a
        // real height.
        for (float& a : l.altitudes)
            if (a != Sin_Altitud_Polilinea) a = float(a + d.z);
        l.Calcula_Extremos();
        l.Marca_Modificado();
    }
    // Putting the flag back keeps the shift from making the triangles pending, and keeps an
    // earlier edit pending.
    lineas_cambiadas = cambiadas;
}

bool Ttin::Copia_Linea_Seleccionada(Ttin& destino) const
{
    const int s = lineas.linea_sel;
    if (s < 0 || s >= lineas.Num()) return false;
    auto* copia = new TPolilineaCoords(&destino);
    copia->Copia(lineas.Elem(s));
    destino.lineas.Inserta(copia);
    return true;
}

void Ajusta_Nivel_Linea(TPolilineaCoords& linea)
{
    double minimo = 0, maximo = 0;
    for (int i = 0; i < linea.puntos.Num(); i++) {
        const double a = linea.Altitud(i);
        if (i == 0 || a < minimo) minimo = a;
        if (i == 0 || a > maximo) maximo = a;
    }
    // A style level of -9998 or lower is not applied. An empty line skips both loops and ends as a
    // level line.
    if (maximo < 0.01 && linea.atributos && linea.atributos->nivel > -9998) {
        minimo = maximo = linea.atributos->nivel;
        for (int i = 0; i < linea.puntos.Num(); i++) linea.Pon_Altitud(i, maximo);
    }
    // Altitudes from 120 to 120.4 make a level line, from 120 to 121 a ridge.
    linea.tipo = maximo - minimo >= 1.0 ? Polilinea_Arista : Polilinea_Nivel;
}

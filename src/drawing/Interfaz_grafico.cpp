/*
 * Maps points between world and device with a direct matrix and its inverse, and saves and
 * restores the direct one on a stack. The double paths go through Aplica, while integer points use
 * the fixed-point copy when it is valid. Push_Matriz, Pop_Matriz and Asigna_Vista do not refresh
 * that copy, so Prepara_Enteros has to run after a matrix change before integer points are mapped
 * with it. Device integers are clamped on the way out.
 */
#include "drawing/Interfaz_grafico.h"

#include <cmath>

void TPilaMatrices::Push(const TMatriz3& m)
{
    pila_.Inserta(Comprueba_Memoria_VectoresDG(new (std::nothrow) TMatriz3(m)));
}

TMatriz3 TPilaMatrices::Pop()
{
    const int ultimo = pila_.Num() - 1;
    // Copied by value before Borra, because the stack owns the element.
    TMatriz3 m = pila_.Elem(ultimo);
    pila_.Borra(ultimo);
    return m;
}

namespace {

double Limita_Dispositivo(double v)
{
    // NaN fails both comparisons below and would reach the integer conversion, which is undefined
    // for it.
    if (std::isnan(v)) return 0;
    if (v > Limite_Entero_Dispositivo) return Limite_Entero_Dispositivo;
    if (v < -Limite_Entero_Dispositivo) return -Limite_Entero_Dispositivo;
    return v;
}

int32_t Limita_Entero(int64_t v)
{
    const auto limite = int64_t(Limite_Entero_Dispositivo);
    return int32_t(v > limite ? limite : v < -limite ? -limite : v);
}

} // namespace

int32_t Redondea_Dispositivo(double v)
{
    // Truncation after the half is toward zero, so 2.7 gives 3 but -2.7 becomes -2.2 and gives -2.
    return int32_t(Limita_Dispositivo(v + 0.5));
}
int32_t Trunca_Dispositivo(double v)
{
    return int32_t(Limita_Dispositivo(v));
}

bool TInterfaceGraficoCVAR::Aplica(const TMatriz3& m, double x, double y, vector2D& r) const
{
    const double X = m.m[0][0] * x + m.m[0][1] * y + m.m[0][2];
    const double Y = m.m[1][0] * x + m.m[1][1] * y + m.m[1][2];
    if (!proyectivo) {
        r = {X, Y};
        return true;
    }
    const double W = m.m[2][0] * x + m.m[2][1] * y + m.m[2][2];
    // The quotient is written even when W is zero or negative; a zero W yields infinity or NaN,
    // which the device conversions clamp or turn into 0. The result tells whether the point lies
    // in front.
    r = {X / W, Y / W};
    return W > 0;
}

bool TInterfaceGraficoCVAR::Mundo_a_Pixel(const TPuntoFloat& p, TPointIG& r)
{
    vector2D d;
    Aplica(directa, p.x, p.y, d);
    r = {Redondea_Dispositivo(d.x), Redondea_Dispositivo(d.y)};
    return true;
}

bool TInterfaceGraficoCVAR::Mundo_a_Pixel(const TPuntoFloat& p, vector2D& r)
{
    Aplica(directa, p.x, p.y, r);
    return true;
}

bool TInterfaceGraficoCVAR::Mundo_a_Pixel(const vector2D& p, TPointIG& r)
{
    vector2D d;
    const bool delante = Aplica(directa, p.x, p.y, d);
    r = {Redondea_Dispositivo(d.x), Redondea_Dispositivo(d.y)};
    return delante;
}

bool TInterfaceGraficoCVAR::Mundo_a_Pixel(const vector2D& p, vector2D& r)
{
    return Aplica(directa, p.x, p.y, r);
}

bool TInterfaceGraficoCVAR::Mundo_a_Pixel(const vector3D& p, TPointIG& r)
{
    return Mundo_a_Pixel(vector2D(p.x, p.y), r);
}

bool TInterfaceGraficoCVAR::Mundo_a_Pixel(const vector3D& p, vector2D& r)
{
    return Aplica(directa, p.x, p.y, r);
}

bool TInterfaceGraficoCVAR::Mundo_a_Pixel(const TPointIG& p, TPointIG& r)
{
    if (!enteros_validos) return Mundo_a_Pixel(vector2D(p.x, p.y), r);
    // 64-bit sums: callers' coordinates cannot overflow the products.
    auto fila = [&](int i) {
        return int64_t(enteros[i][0]) * p.x + int64_t(enteros[i][1]) * p.y + enteros[i][2];
    };
    const int64_t X = fila(0), Y = fila(1);
    if (!proyectivo) {
        // The shift removes the 2^18 scale and rounds down, also for negative values: -0.5 gives
        // -1. No half is added, unlike in the double path.
        r = {Limita_Entero(X >> desplazamiento_enteros), Limita_Entero(Y >> desplazamiento_enteros)};
        return true;
    }
    const int64_t W = fila(2);
    // Integer division by zero is undefined, so r is left untouched here. Below, the fixed-point
    // scale cancels out in X / W.
    if (W == 0) return false;
    r = {Limita_Entero(X / W), Limita_Entero(Y / W)};
    return W > 0;
}

bool TInterfaceGraficoCVAR::Pixel_a_Mundo(const TPointIG& p, vector2D& r)
{
    Aplica(inversa, p.x, p.y, r);
    return true;
}

bool TInterfaceGraficoCVAR::Pixel_a_Mundo(const TPointIG& p, vector3D& r)
{
    vector2D w;
    Aplica(inversa, p.x, p.y, w);
    r = {w.x, w.y, proyectivo ? 1.0 : 0.0};
    return true;
}

bool TInterfaceGraficoCVAR::Pixel_a_Mundo(const vector2D& p, vector2D& r)
{
    Aplica(inversa, p.x, p.y, r);
    return true;
}

bool TInterfaceGraficoCVAR::Push_Matriz(const TMatriz3& m, bool antes, bool componer)
{
    // Saved before anything can fail, so a push that returns false still needs its Pop_Matriz.
    // Points are column vectors: m * directa applies m to the device result, directa * m applies
    // it to the world point first.
    pila.Push(directa);
    if (!componer)
        directa = m;
    else if (antes)
        directa = m * directa;
    else
        directa = directa * m;
    return Recalcula_Inversa();
}

bool TInterfaceGraficoCVAR::Pop_Matriz()
{
    directa = pila.Pop();
    return Recalcula_Inversa();
}

void TInterfaceGraficoCVAR::Asigna_Vista(const TVistaIDC& vista)
{
    // Both matrices are taken as given, without recomputing the inverse; proyectivo and the stack
    // are not part of a view.
    directa = vista.directa;
    inversa = vista.inversa;
}

void TInterfaceGraficoCVAR::Retorna_Vista(TVistaIDC& vista)
{
    vista.directa = directa;
    vista.inversa = inversa;
}

void TInterfaceGraficoCVAR::Prepara_Enteros()
{
    desplazamiento_enteros = 18;
    double mayor = 0;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            const double a = std::fabs(directa.m[i][j]);
            // NaN would slip through the comparison, so it is replaced by a huge value that fails
            // the limit.
            if (a > mayor || std::isnan(a)) mayor = std::isnan(a) ? 1e300 : a;
        }
    enteros_validos = mayor < 2000;
    // 262144 is 2^18, matching the shift: 1.5 is stored as 393216, and 10 times that shifted by 18
    // gives 15. Below 2000 the stored value stays under 524288000, well inside 32 bits.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) enteros[i][j] = enteros_validos ? int32_t(262144.0 * directa.m[i][j]) : 0;
}

bool TInterfaceGraficoCVAR::Mundo_a_Homogeneo(const vector2D& p, vector3D& r) const
{
    const TMatriz3& m = directa;
    const double X = m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2];
    const double Y = m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2];
    // W is returned undivided, so a caller can still see a zero or negative one.
    const double W = proyectivo ? m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] : 1.0;
    r = {X, Y, W};
    return true;
}

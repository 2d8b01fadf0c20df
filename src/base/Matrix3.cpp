#include "base/Matrix3.h"

#include <cmath>

void Error_Funcion_Matematica()
{
    throw Texto_Error_Matematico;
}

namespace {

// A finite argument that gives an infinite or NaN result overflowed or left the domain.
double Comprueba(double r, double argumento)
{
    if (std::isnan(argumento) || std::isnan(r) || (std::isinf(r) && std::isfinite(argumento)))
        Error_Funcion_Matematica();
    return r;
}

} // namespace

double Mat_sqrt(double x)
{
    return Comprueba(x < 0 ? NAN : std::sqrt(x), x);
}
double Mat_asin(double x)
{
    return Comprueba(std::fabs(x) > 1 ? NAN : std::asin(x), x);
}
double Mat_acos(double x)
{
    return Comprueba(std::fabs(x) > 1 ? NAN : std::acos(x), x);
}
double Mat_log(double x)
{
    return Comprueba(x <= 0 ? NAN : std::log(x), x);
}
double Mat_log10(double x)
{
    return Comprueba(x <= 0 ? NAN : std::log10(x), x);
}
double Mat_exp(double x)
{
    return Comprueba(std::exp(x), x);
}

double Mat_pow(double x, double y)
{
    if (std::isnan(y) || (x == 0 && y < 0)) Error_Funcion_Matematica();
    return Comprueba(std::pow(x, y), x);
}

vector2D::vector2D(const vector2Df& f) : x(f.x), y(f.y) {}

double vector2D::Modulo() const
{
    return std::sqrt(Modulo2());
}

bool vector2D::Normaliza()
{
    const double l = Modulo();
    if (l < 1e-9) return false;
    x /= l;
    y /= l;
    return true;
}

void vector2D::Pon_Polar(double modulo, double angulo)
{
    x = modulo * std::cos(angulo);
    y = modulo * std::sin(angulo);
}

void vector2D::Polar(double& modulo, double& angulo) const
{
    if (std::fabs(y) < 1e-5 && std::fabs(x) < 1e-5) {
        modulo = angulo = 0;
        return;
    }
    modulo = Modulo();
    angulo = std::atan2(y, x);
}

bool vector2D::Es_Dibujable() const
{
    return std::fabs(x) <= 32000 && std::fabs(y) <= 32000;
}

double vector3D::Modulo() const
{
    return std::sqrt(Modulo2());
}

bool vector3D::Normaliza()
{
    const double l = Modulo();
    if (l < 1e-9) return false;
    x /= l;
    y /= l;
    z /= l;
    return true;
}

vector3D vector3D::Producto_Vectorial(const vector3D& o) const
{
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

vector3D vector3D::Perpendicular() const
{
    if (std::fabs(x) > 1e-6 || std::fabs(y) > 1e-5) return {y, -x, 0};
    if (std::fabs(z) > 1e-5) return {z, 0, -x};
    return {0, 0, 0};
}

void vector3D::Pon_Esfericas(double modulo, double azimut, double elevacion)
{
    z = modulo * std::sin(elevacion);
    const double h = modulo * std::cos(elevacion);
    x = h * std::cos(azimut);
    y = h * std::sin(azimut);
}

double Distancia_2D(const vector2D& a, const vector2D& b)
{
    return (a - b).Modulo();
}
double Distancia(const vector2D& a, const vector2D& b)
{
    return (a - b).Modulo();
}
double Distancia2_2D(const vector2D& a, const vector2D& b)
{
    return (a - b).Modulo2();
}

double Redondea(double v)
{
    const double c = std::ceil(v), f = std::floor(v);
    return std::fabs(v - c) >= std::fabs(v - f) ? f : c;
}

bool Es_Entero(double v, double tolerancia)
{
    return std::fabs(Redondea(v) - v) < tolerancia;
}

// Angles so large that a turn no longer changes them are first reduced by fmod,
// so that the loops below always end.
static void Reduce_Angulo_Enorme(double& a)
{
    if (std::fabs(a) > 1e6) a = std::fmod(a, 2 * M_PI);
}

void Normaliza_Angulo(double& a)
{
    if (!std::isfinite(a)) return;
    Reduce_Angulo_Enorme(a);
    while (a > M_PI) a -= 2 * M_PI;
    while (a < -M_PI) a += 2 * M_PI;
}

void Normaliza_Angulo_Positivo(double& a)
{
    if (!std::isfinite(a)) return;
    Reduce_Angulo_Enorme(a);
    while (a > 2 * M_PI) a -= 2 * M_PI;
    while (a < 0) a += 2 * M_PI;
}

void TMatriz2::Identidad()
{
    m[0][0] = m[1][1] = 1, m[0][1] = m[1][0] = 0;
}

TMatriz2 TMatriz2::operator*(double k) const
{
    TMatriz2 r;
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++) r.m[i][j] = m[i][j] * k;
    return r;
}

void TMatriz2::Pon_Fila(int i, const vector2D& v)
{
    m[i][0] = v.x, m[i][1] = v.y;
}

vector2D TMatriz2::Multiplica(const vector2D& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y};
}

bool TMatriz2::Inversa(TMatriz2& r) const
{
    const double d = Determinante();
    if (!(std::fabs(d) >= 1e-12)) return false;
    r.m[0][0] = m[1][1] / d;
    r.m[0][1] = -m[0][1] / d;
    r.m[1][0] = -m[1][0] / d;
    r.m[1][1] = m[0][0] / d;
    return true;
}

void TMatriz3::Identidad()
{
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) m[i][j] = i == j;
}

TMatriz3 TMatriz3::operator*(const TMatriz3& o) const
{
    TMatriz3 r;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

TMatriz3 TMatriz3::operator*(double k) const
{
    TMatriz3 r;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r.m[i][j] = m[i][j] * k;
    return r;
}

void TMatriz3::Pon_Fila(int i, const vector3D& v)
{
    m[i][0] = v.x, m[i][1] = v.y, m[i][2] = v.z;
}
void TMatriz3::Pon_Fila(int i, const vector2D& v, double z)
{
    m[i][0] = v.x, m[i][1] = v.y, m[i][2] = z;
}
void TMatriz3::Pon_Columna(int j, const vector3D& v)
{
    m[0][j] = v.x, m[1][j] = v.y, m[2][j] = v.z;
}

vector3D TMatriz3::Multiplica(const vector3D& v) const
{
    return {Fila(0).Producto_Escalar(v), Fila(1).Producto_Escalar(v), Fila(2).Producto_Escalar(v)};
}

vector2D TMatriz3::Transforma(const vector2D& p) const
{
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]};
}

double TMatriz3::Determinante() const
{
    return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
           m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

bool TMatriz3::Inversa(TMatriz3& r) const
{
    long double a[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) a[i][j] = m[i][j];
    const long double d = a[0][0] * a[1][1] * a[2][2] + a[0][1] * a[1][2] * a[2][0] +
                          a[0][2] * a[1][0] * a[2][1] - a[0][2] * a[1][1] * a[2][0] -
                          a[0][0] * a[1][2] * a[2][1] - a[0][1] * a[1][0] * a[2][2];
    if (!(std::fabs(d) >= 1e-12L)) return false;
    // Element (i, j) of the inverse: the cofactor of element (j, i) over d.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            r.m[i][j] = static_cast<double>((a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / d);
        }
    return true;
}

void TMatriz4::Identidad()
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) m[i][j] = i == j;
}

TMatriz4 TMatriz4::operator*(const TMatriz4& o) const
{
    TMatriz4 r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) r.m[i][j] = Fila(i).Producto_Escalar(o.Columna(j));
    return r;
}

void TMatriz4::Pon_Fila(int i, const vector4D& v)
{
    m[i][0] = v.x, m[i][1] = v.y, m[i][2] = v.z, m[i][3] = v.w;
}

vector4D TMatriz4::Multiplica(const vector4D& v) const
{
    return {Fila(0).Producto_Escalar(v), Fila(1).Producto_Escalar(v), Fila(2).Producto_Escalar(v),
            Fila(3).Producto_Escalar(v)};
}

vector3D TMatriz4::Transforma(const vector3D& p) const
{
    vector3D r;
    double* salida[3] = {&r.x, &r.y, &r.z};
    for (int i = 0; i < 3; i++) *salida[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3];
    return r;
}

bool TMatriz4::Inversa(TMatriz4& r) const
{
    // 2x2 minors of the two upper rows (s) and of the two lower rows (c).
    const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1], s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3], s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3], s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3], c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2], c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2], c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    const double d = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (!(std::fabs(d) >= 1e-11)) return false;
    const double k = 1 / d;
    r.m[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * k;
    r.m[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * k;
    r.m[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * k;
    r.m[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * k;
    r.m[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * k;
    r.m[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * k;
    r.m[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * k;
    r.m[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * k;
    r.m[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * k;
    r.m[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * k;
    r.m[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * k;
    r.m[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * k;
    r.m[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * k;
    r.m[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * k;
    r.m[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * k;
    r.m[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * k;
    return true;
}

void TMatriz4::A_Columnas(double* c) const
{
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) c[j * 4 + i] = m[i][j];
}

void TMatriz4::De_Columnas(const double* c)
{
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) m[i][j] = c[j * 4 + i];
}

TMatriz3 Matriz_Traslacion(const vector2D& t)
{
    TMatriz3 r;
    r.m[0][2] = t.x;
    r.m[1][2] = t.y;
    return r;
}

TMatriz4 Matriz_Traslacion(const vector3D& t)
{
    TMatriz4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

TMatriz3 Matriz_Rotacion(double angulo)
{
    TMatriz3 r;
    const double c = std::cos(angulo), s = std::sin(angulo);
    r.m[0][0] = c, r.m[0][1] = -s, r.m[1][0] = s, r.m[1][1] = c;
    return r;
}

TMatriz4 Matriz_Rotacion(int eje, double angulo)
{
    TMatriz4 r;
    const double c = std::cos(angulo), s = std::sin(angulo);
    // The two axes that turn, in the order that puts -sin at (a, b).
    const int a = eje == 0 ? 1 : 0, b = eje == 0 || eje == 1 ? 2 : 1;
    r.m[a][a] = c, r.m[a][b] = -s, r.m[b][a] = s, r.m[b][b] = c;
    return r;
}

TMatriz4 Matriz_Rotacion_Eje(const vector3D& u, double angulo)
{
    TMatriz4 r;
    const double c = std::cos(angulo), s = std::sin(angulo), k = 1 - c;
    const double x = u.x, y = u.y, z = u.z;
    r.Pon_Fila(0, {c + k * x * x, k * x * y - s * z, k * x * z + s * y, 0});
    r.Pon_Fila(1, {k * x * y + s * z, c + k * y * y, k * y * z - s * x, 0});
    r.Pon_Fila(2, {k * x * z - s * y, k * y * z + s * x, c + k * z * z, 0});
    return r;
}

TMatriz4 Matriz_Rotacion_Recta(const vector3D& p, const vector3D& q, double angulo)
{
    vector3D eje = q - p;
    eje.Normaliza(); // too short: the difference itself serves as the axis
    return Matriz_Traslacion(p) * Matriz_Rotacion_Eje(eje, angulo) * Matriz_Traslacion(-p);
}

TMatriz3 Matriz_Escala(double s)
{
    TMatriz3 r;
    r.m[0][0] = r.m[1][1] = s;
    return r;
}

TMatriz4 Matriz_Escala_3D(double s)
{
    TMatriz4 r;
    r.m[0][0] = r.m[1][1] = r.m[2][2] = s;
    return r;
}

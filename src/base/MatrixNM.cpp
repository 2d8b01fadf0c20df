#include "base/MatrixNM.h"

#include "base/Matrix3.h"

#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void Lanza(const char* texto)
{
    throw texto;
}

int Dimension(int n)
{
    return n > 0 ? n : 0;
}

} // namespace

vectorN::vectorN(int n) : v_(new double[Dimension(n)]), n_(Dimension(n)) {}

vectorN::vectorN(const vectorN& o) : v_(new double[o.n_]), n_(o.n_)
{
    std::copy(o.v_, o.v_ + n_, v_);
}

vectorN& vectorN::operator=(const vectorN& o)
{
    if (this == &o) return *this;
    double* v = new double[o.n_];
    std::copy(o.v_, o.v_ + o.n_, v);
    delete[] v_;
    v_ = v;
    n_ = o.n_;
    return *this;
}

void vectorN::Asigna_A(vector3D& r) const
{
    if (n_ != 3) Lanza("Error en vectorN::Asigna_A (vector3D)");
    r = vector3D(v_[0], v_[1], v_[2]);
}

double Producto_Escalar(const vectorN& a, const vectorN& b)
{
    if (a.Num() != b.Num()) Lanza("Error en prod. escalar");
    double s = 0;
    for (int i = 0; i < a.Num(); i++) s += a[i] * b[i];
    return s;
}

TMatrizNM::TMatrizNM(int n, int m) : n_(Dimension(n)), m_(Dimension(m))
{
    e_ = new double[static_cast<std::size_t>(n_) * m_];
}

TMatrizNM::TMatrizNM(const TMatrizNM& o)
    : n_(o.n_), m_(o.m_), e_(new double[static_cast<std::size_t>(o.n_) * o.m_])
{
    std::copy(o.e_, o.e_ + static_cast<std::size_t>(n_) * m_, e_);
}

TMatrizNM& TMatrizNM::operator=(const TMatrizNM& o)
{
    if (this == &o) return *this;
    const std::size_t total = static_cast<std::size_t>(o.n_) * o.m_;
    double* e = new double[total];
    std::copy(o.e_, o.e_ + total, e);
    delete[] e_;
    e_ = e;
    n_ = o.n_;
    m_ = o.m_;
    return *this;
}

double& TMatrizNM::Elem(int i, int j)
{
    if (i < 0 || i >= n_ || j < 0 || j >= m_) Lanza("Error en TMatrizNM::Elem");
    return e_[i * m_ + j];
}

double TMatrizNM::Elem(int i, int j) const
{
    return const_cast<TMatrizNM*>(this)->Elem(i, j);
}

double* TMatrizNM::Fila(int i)
{
    if (i < 0 || i >= n_) Lanza("Error en TMatrizNM::Elem");
    return e_ + i * m_;
}

void TMatrizNM::GetFila(int i, vectorN& r) const
{
    if (r.Num() != m_ || i < 0 || i >= n_) Lanza("Error en TMatrizNM::GetFila");
    for (int j = 0; j < m_; j++) r[j] = At(i, j);
}

void TMatrizNM::GetColm(int j, vectorN& r) const
{
    if (r.Num() != n_ || j < 0 || j >= m_) Lanza("Error en TMatrizNM::GetColm");
    for (int i = 0; i < n_; i++) r[i] = At(i, j);
}

TMatrizNM TMatrizNM::operator*(const TMatrizNM& b) const
{
    if (m_ != b.n_) Lanza("Error en TMatrizNM::operator * (const TMatrizNM &");
    TMatrizNM r(n_, b.m_);
    for (int i = 0; i < n_; i++)
        for (int j = 0; j < b.m_; j++) {
            double s = 0;
            for (int k = 0; k < m_; k++) s += At(i, k) * b.At(k, j);
            r.e_[i * b.m_ + j] = s;
        }
    return r;
}

vectorN TMatrizNM::operator*(const vectorN& v) const
{
    if (v.Num() != m_) Lanza("Error en TMatrizNM::operator * (const vectorN&");
    vectorN r(n_);
    for (int i = 0; i < n_; i++) {
        double s = 0;
        for (int k = 0; k < m_; k++) s += At(i, k) * v[k];
        r[i] = s;
    }
    return r;
}

void TMatrizNM::Pon_Fila(int i, const vector2D& p, double relleno)
{
    if (i < 0 || i >= n_ || m_ < 2) return;
    double* f = e_ + i * m_;
    f[0] = p.x;
    f[1] = p.y;
    std::fill(f + 2, f + m_, relleno);
}

bool TMatrizNM::Traspuesta(TMatrizNM& r) const
{
    if (r.n_ != m_ || r.m_ != n_) return false;
    for (int i = 0; i < n_; i++)
        for (int j = 0; j < m_; j++) r.e_[j * n_ + i] = At(i, j);
    return true;
}

bool TMatrizNM::Copia_A(TMatriz3& r) const
{
    if (n_ != 3 || m_ != 3) return false;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r.m[i][j] = At(i, j);
    return true;
}

double TMatrizNM::Determinante2x2() const
{
    const double* a = const_cast<TMatrizNM*>(this)->Fila(0);
    const double* b = const_cast<TMatrizNM*>(this)->Fila(1);
    return a[0] * b[1] - a[1] * b[0];
}

bool TMatrizNM::Inversa2x2(TMatrizNM& r) const
{
    if (n_ != 2 || m_ != 2 || r.n_ != 2 || r.m_ != 2) return false;
    const double d = Determinante2x2();
    if (!(std::fabs(d) >= 1e-12)) return false;
    const double a00 = At(0, 0), a01 = At(0, 1), a10 = At(1, 0), a11 = At(1, 1);
    r.e_[0] = a11 / d;
    r.e_[1] = -a01 / d;
    r.e_[2] = -a10 / d;
    r.e_[3] = a00 / d;
    return true;
}

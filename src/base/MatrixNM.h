#pragma once
// Dense real vectors of any length and real matrices of any size, for the small
// least-squares systems of control-point transforms. Size mismatches and bad
// indices are broken invariants, thrown as plain-text exceptions (const char*).

#include <cstdint>

class vector2D;
class vector3D;
class TMatriz3;

// A vector of n doubles (elements not initialised at construction).
class vectorN {
public:
    explicit vectorN(int n);
    vectorN(const vectorN& o);
    vectorN& operator=(const vectorN& o);
    ~vectorN() { delete[] v_; }

    int Num() const { return n_; }
    double& operator[](int i) { return v_[i]; }
    double operator[](int i) const { return v_[i]; }
    // Copies a vector of three elements into a vector3D.
    void Asigna_A(vector3D& r) const;

private:
    double* v_;
    int32_t n_;
};

// Sum of the element products; the lengths must be equal.
double Producto_Escalar(const vectorN& a, const vectorN& b);

// An n x m matrix of doubles, row-major (elements not initialised).
class TMatrizNM {
public:
    TMatrizNM(int n, int m);
    TMatrizNM(const TMatrizNM& o);
    TMatrizNM& operator=(const TMatrizNM& o);
    ~TMatrizNM() { delete[] e_; }

    int Filas() const { return n_; }
    int Columnas() const { return m_; }
    double& Elem(int i, int j);
    double Elem(int i, int j) const;
    // First element of row i.
    double* Fila(int i);
    void GetFila(int i, vectorN& r) const;
    void GetColm(int j, vectorN& r) const;
    TMatrizNM operator*(const TMatrizNM& b) const;
    vectorN operator*(const vectorN& v) const;
    // Row i := (p.x, p.y, relleno, relleno, ...); nothing when i or the width do not fit.
    void Pon_Fila(int i, const vector2D& p, double relleno);
    // The transpose into r, which must be m x n.
    bool Traspuesta(TMatrizNM& r) const;
    // Only for a 3 x 3 matrix.
    bool Copia_A(TMatriz3& r) const;
    double Determinante2x2() const;
    // False unless 2 x 2 with |determinant| >= 1e-12.
    bool Inversa2x2(TMatrizNM& r) const;

private:
    double At(int i, int j) const { return e_[i * m_ + j]; }

    int32_t n_, m_;
    double* e_;
};

#pragma once
// TInterfaceGraficoCVAR: the world-to-device transform of every drawing context
// that draws in world units (a 3x3 matrix, affine or projective), with its inverse,
// a stack of saved matrices and a fixed-point copy for integer points.
// TVistaIDC: a saved view (the direct and inverse matrices).

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>

// Stack of owned copies of saved matrices.
class TPilaMatrices {
public:
    void Push(const TMatriz3& m);
    // Copies the top entry out and removes it; an empty stack raises the
    // containers' index error.
    TMatriz3 Pop();
    int Num() const { return pila_.Num(); }

private:
    VectorP<TMatriz3> pila_{5, 5, true};
};

// A saved view: the direct and inverse matrices of a transform.
class TVistaIDC {
public:
    virtual void Vacia_Vista() {}
    virtual ~TVistaIDC() = default;

    TMatriz3 directa;
    TMatriz3 inversa;
};

// Float point of compact point lists.
struct TPuntoFloat {
    float x, y;
};

// Device integers are kept within this range so that no conversion overflows and
// drawing code can add offsets safely.
inline constexpr double Limite_Entero_Dispositivo = 1.0e9;
// A double device coordinate as a device integer: plus 0.5, truncated toward zero,
// clamped to the device range (NaN gives 0).
int32_t Redondea_Dispositivo(double v);
// The same without the half: truncated toward zero, clamped.
int32_t Trunca_Dispositivo(double v);

class TInterfaceGraficoCVAR {
public:
    TInterfaceGraficoCVAR() = default;
    virtual ~TInterfaceGraficoCVAR() = default;

    virtual bool Mundo_a_Pixel(const TPuntoFloat& p, TPointIG& r);
    virtual bool Mundo_a_Pixel(const TPuntoFloat& p, vector2D& r);
    virtual bool Mundo_a_Pixel(const vector2D& p, TPointIG& r);
    virtual bool Mundo_a_Pixel(const vector2D& p, vector2D& r);
    virtual bool Mundo_a_Pixel(const vector3D& p, TPointIG& r);
    virtual bool Mundo_a_Pixel(const vector3D& p, vector2D& r);
    virtual bool Mundo_a_Pixel(const TPointIG& p, TPointIG& r);
    virtual bool Pixel_a_Mundo(const TPointIG& p, vector2D& r);
    // The third component is 1.0 in projective mode and 0.0 in affine mode.
    virtual bool Pixel_a_Mundo(const TPointIG& p, vector3D& r);
    virtual bool Pixel_a_Mundo(const vector2D& p, vector2D& r);
    // Device pixels per world unit of the owner's view.
    virtual double Retorna_Escala() = 0;
    virtual double Pixels_Metro_Fila(int fila) { return (void)fila, Retorna_Escala(); }
    // Saves the direct matrix and replaces it with m x D (componer and antes),
    // D x m (componer only) or m; false when the result cannot be inverted.
    virtual bool Push_Matriz(const TMatriz3& m, bool antes, bool componer);
    virtual bool Pop_Matriz();
    virtual void Asigna_Vista(const TVistaIDC& vista);
    virtual void Retorna_Vista(TVistaIDC& vista);

    // Fixed-point copy of the direct matrix, valid when every element is below 2000.
    void Prepara_Enteros();
    // (X, Y, W) without division; W = 1 in affine mode.
    bool Mundo_a_Homogeneo(const vector2D& p, vector3D& r) const;
    // Recomputes the inverse; false (inverse unchanged) for a singular matrix.
    bool Recalcula_Inversa() { return directa.Inversa(inversa); }

    int32_t proyectivo = 0;
    TMatriz3 directa;
    TMatriz3 inversa;
    TMatriz3 normalizada;
    int32_t enteros[3][3] = {};
    int32_t desplazamiento_enteros = 0;
    uint8_t enteros_validos = 0;
    TPilaMatrices pila;
    // Device row of the perspective horizon; no horizon until the map context sets it.
    int32_t Fila_Horizonte = -1;

private:
    bool Aplica(const TMatriz3& m, double x, double y, vector2D& r) const;
};

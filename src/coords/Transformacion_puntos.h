#pragma once
// The plane affine transform that carries n source points onto n target points:
// with two points an axis scaling or a similarity, with three an exact affine
// transform, with any other number the least-squares affine transform. The result
// is two rows (a, b, c), (d, e, f): X = a x + b y + c, Y = d x + e y + f.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"

using TFilasTransformacion = Vector<vector3D>;

// False, rows untouched, when the system cannot be solved.
bool Calcula_Transformacion_Puntos(int n, const vector2D* origen, const vector2D* destino, bool escalas,
                                   TFilasTransformacion& filas);
bool Transformacion_2_Puntos(const vector2D* origen, const vector2D* destino, bool escalas,
                             TFilasTransformacion& filas);
bool Transformacion_Escalas(const vector2D* origen, const vector2D* destino, TFilasTransformacion& filas);
bool Transformacion_Semejanza(const vector2D* origen, const vector2D* destino, TFilasTransformacion& filas);
bool Transformacion_Afin_3_Puntos(const vector2D* origen, const vector2D* destino,
                                  TFilasTransformacion& filas);
bool Transformacion_Minimos_Cuadrados(int n, const vector2D* origen, const vector2D* destino,
                                      TFilasTransformacion& filas);
bool Par_Degenerado(const vector2D& a, const vector2D& b);
bool Triangulo_Valido(const vector2D& p0, const vector2D& p1, const vector2D& p2);

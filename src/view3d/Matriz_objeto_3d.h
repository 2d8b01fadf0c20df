#pragma once
// The placement of a 3-D model: translations, uniform scalings and rotations read
// from the model's companion ".matrix" file and composed into one 4 x 4 matrix that
// acts on the model's points before everything else.

#include "base/Matrix3.h"
#include "base/Nom_fitx.h"

#include <cstdint>
#include <memory>
#include <vector>

class TTransformacionMat3D {
public:
    enum { Ninguna = 0, Traslacion = 1, Escalado = 2, Giro = 3 };
    // "trans|scale|turn,x,y,z,value"; a line of fewer fields stays the identity.
    void Lee(const char* linea);
    const char* Nombre() const;
    TMatriz4 Matriz() const;

    int32_t tipo = Ninguna;
    vector3D vector{0, 0, 0};
    double valor = 0;
};

class TObjeto3Dmatrix {
public:
    // Reads the file named like the model with ".matrix" appended; false when it
    // cannot be opened (the list stays as it was).
    bool Lee(const char* fichero_modelo);
    void Calcula();
    void Borra();
    void Anyade(std::unique_ptr<TTransformacionMat3D> t);
    void Quita(int i);
    int Num() const { return int(transformaciones.size()); }
    const TTransformacionMat3D& Transformacion(int i) const { return *transformaciones[size_t(i)]; }
    const TMatriz4& Matriz() const { return matriz; }
    // Column order, for glMultMatrixd.
    const double* Matriz_GL() const { return matriz_gl; }

    TStringNomFitx fichero;

private:
    std::vector<std::unique_ptr<TTransformacionMat3D>> transformaciones;
    TMatriz4 matriz;
    double matriz_gl[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

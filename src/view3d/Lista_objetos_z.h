#pragma once
// The models to draw in the current frame, ordered by their window depth (near
// first), so that only the nearest ones are drawn, the farthest of them first.

#include "base/Dstring.h"
#include "base/Matrix3.h"

#include <memory>
#include <vector>

class TObjeto3D;

struct TObjetoZ {
    TObjeto3D* modelo = nullptr; // not owned
    vector3D posicion{0, 0, 0};
    double escala = 1, rumbo = 0, cabeceo = 0;
    vector3D ancla{0, 0, 0};
    DString etiqueta;
    double clave = 0; // window depth, 0 near, 1 far
};

class TListaObjetosZ {
public:
    // An entry goes before any of the same key; the label is kept only with an anchor.
    void Anyadir(TObjeto3D* modelo, const vector3D& posicion, double rumbo, double escala, double cabeceo,
                 double clave, const vector3D* ancla, const char* etiqueta);
    void Vacia() { entradas_.clear(); }
    int Num() const { return int(entradas_.size()); }
    const TObjetoZ& Elem(int i) const { return *entradas_[size_t(i)]; }

private:
    std::vector<std::unique_ptr<TObjetoZ>> entradas_;
};

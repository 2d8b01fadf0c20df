/*
 * Turns text lines into transformations and keeps their product up to date. Reading a file or
 * changing the list ends in Calcula, which rebuilds both the matrix and its column-order copy, so
 * the two agree with the list.
 */
#include "view3d/Matriz_objeto_3d.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"

#include <cstring>
#include <string>
#include <vector>

void TTransformacionMat3D::Lee(const char* linea)
{
    std::vector<std::string> campos;
    std::string t(linea);
    size_t desde = 0;
    while (desde <= t.size()) {
        size_t i = t.find(',', desde);
        if (i == std::string::npos) i = t.size();
        // Empty fields are dropped, so "turn,,0,1,90" has four fields and leaves the
        // transformation unchanged.
        if (i > desde) campos.push_back(t.substr(desde, i - desde));
        desde = i + 1;
    }
    if (campos.size() < 5) return;
    auto numero = [&](size_t i) { return DString(campos[i].c_str()).A_Double(); };
    tipo = campos[0] == "trans" ? Traslacion : campos[0] == "scale" ? Escalado : campos[0] == "turn" ? Giro : Ninguna;
    vector = vector3D(numero(1), numero(2), numero(3));
    valor = numero(4);
}

const char* TTransformacionMat3D::Nombre() const
{
    switch (tipo) {
    case Traslacion: return "Desplazamiento";
    case Escalado: return "Escalado";
    case Giro: return "Giro";
    default: return "";
    }
}

TMatriz4 TTransformacionMat3D::Matriz() const
{
    switch (tipo) {
    case Traslacion: return Matriz_Traslacion(vector);
    case Escalado: return Matriz_Escala_3D(valor);
    case Giro: return Matriz_Rotacion_Eje(vector, valor);
    default: return TMatriz4();
    }
}

// The first two lines are passed over and the first empty line ends the reading. New
// transformations are added to those already held.
bool TObjeto3Dmatrix::Lee(const char* fichero_modelo)
{
    fichero = fichero_modelo;
    fichero += ".matrix";
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return false;
    DString linea;
    for (int n = 0;; ++n) {
        f.Lee_Linea(linea);
        if (linea.Es_Vacia()) break;
        if (n < 2) continue;
        auto t = std::make_unique<TTransformacionMat3D>();
        t->Lee(linea.c_str());
        transformaciones.push_back(std::move(t));
    }
    Calcula();
    return true;
}

void TObjeto3Dmatrix::Calcula()
{
    matriz.Identidad();
    // Each matrix multiplies from the right, so the list's order counts: a translation and a turn
    // swapped give another placement.
    for (const auto& t : transformaciones) matriz = matriz * t->Matriz();
    matriz.A_Columnas(matriz_gl);
}

void TObjeto3Dmatrix::Borra()
{
    transformaciones.clear();
    Calcula();
}

void TObjeto3Dmatrix::Anyade(std::unique_ptr<TTransformacionMat3D> t)
{
    transformaciones.push_back(std::move(t));
    Calcula();
}

void TObjeto3Dmatrix::Quita(int i)
{
    // An index out of range changes nothing.
    if (i < 0 || i >= Num()) return;
    transformaciones.erase(transformaciones.begin() + i);
    Calcula();
}

#pragma once
// The crossings of the lines of a landscape under construction (TInterseccion, held
// in TCjtoIntersecciones): where they are, which two lines meet there, their height
// and the bookkeeping of the cell walks through them. Also the crossing search of
// all line pairs and the interpolation of the heights still missing along a line.

#include "terrain/Polilineas_3d_cjto.h"

#include <cstdint>

// One crossing of two lines; line A is the one of lower index. Its four directions:
// 0 along line A forward (towards higher distances), 1 along A backward, 2 along
// line B forward, 3 along B backward.
class TInterseccion {
public:
    // Position and height (-2 while unknown).
    vector3D punto;
    int32_t indice_a = -1, indice_b = -1;
    TPolilinea3Drel* linea_a = nullptr;
    TPolilinea3Drel* linea_b = nullptr;
    // The contour cells that use the crossing.
    int32_t contornos = 0;
    // Per direction: a cell walk has entered the crossing through it.
    bool entrada[4] = {false, false, false, false};
    bool seleccionada = false;

    // These throw a text naming the method on a direction or line the crossing lacks.
    int32_t Num_Linea_Dir(int dir) const;
    TPolilinea3Drel& Polilinea_Dir4(int dir) const;
    int Sentido_Linea_Dir(int dir) const;
    // The direction along the line that points back against the sense.
    int Calcula_Dir4(int32_t linea, int sentido) const;
    void lineas(int i, int32_t& indice, TPolilinea3Drel*& linea) const;
    TPolilinea3Drel& Polilinea_Inter(int32_t linea) const;
    // 0 for line A, 1 for line B, -1 for another line.
    int Indice_Linea(int32_t linea) const;
    void Vector_Dir4(int dir, vector2D& v) const;
    // The height of the crossing and of the point of each line at it.
    void Pon_Altura(double altura);
    bool Tipos_Distintos() const;
    bool Ambas_Tipo(int32_t tipo) const;
    TPolilinea3Drel* Linea_Tipo(int32_t tipo) const;
};

class TCjtoIntersecciones : public VectorP<TInterseccion> {
public:
    explicit TCjtoIntersecciones(TCjtoPolilineas3D& lineas)
        : VectorP<TInterseccion>(1000, 1000, true), lineas_(lineas)
    {
    }

    // Adds a crossing of lines i < j, its height from theirs, and copies it into
    // both lines' crossings; returns its index.
    int Anyade_Interseccion(const vector2D& x, int32_t i, TPolilinea3Drel& linea_i, int32_t j,
                            TPolilinea3Drel& linea_j, bool seleccionada);
    // The first crossing closer than 2.0, or -1.
    int Busca_Cercana(const vector2D& x) const;
    // The nearest crossing from a along its direction: its index, the direction at
    // it that points back to a, and the line; false when there is none.
    bool Busca_Siguiente(int a, int dir, int& siguiente, int& dir_vuelta, int32_t& linea) const;
    double Distancia_Entre(int a, int b, int32_t linea) const;
    // Throws TErrorTriang (text 51) when two crossings are closer than the minimum.
    void Comprueba_Distancias(double minimo) const;
    void Alturas_Cruces_Rios();
    void Alturas_Cruces_Mixtos();
    void Alturas_Cruces_Tipo(int32_t tipo);
    // Throws TErrorTriang (text 52) at the first crossing without a height.
    void Comprueba_Alturas() const;
    void Interpola_Lineas();
    void Interpola_Linea(int32_t k);

private:
    TCjtoPolilineas3D& lineas_;
};

// The crossings of lines i and j (level lines of different altitudes never meet).
void Calcula_Intersecciones(TPolilinea3Drel& linea_i, int32_t i, TPolilinea3Drel& linea_j, int32_t j,
                            TCjtoIntersecciones& cruces, bool seleccionada, double tolerancia);
// The crossings of every pair of lines, or only of pairs holding a selected line.
void Calcula_Todas(TCjtoPolilineas3D& lineas, TCjtoIntersecciones& cruces, bool solo_seleccionadas,
                   double tolerancia);

// Heights by distance along a line, kept in ascending order of distance.
class TTablaInterpolar {
public:
    void Anyade(double distancia, double altura);
    // Linear between the neighbours of the distance, the end heights beyond the
    // ends; -1 for an empty table or neighbours closer than 0.1.
    double Interpola(double distancia) const;

private:
    struct TDistAlt {
        double distancia, altura;
    };
    int Posicion(double distancia) const;
    Vector<TDistAlt> tabla_{100, 100};
};

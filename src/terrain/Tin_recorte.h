#pragma once
// A landscape cut to a rectangular zone for the 3-D view: the triangles wholly
// inside are copied, those across the border are split along the zone's sides into
// smaller triangles whose outside pieces are dropped, and every stretch of a split
// that runs along a side becomes a wall piece whose heights follow the triangle.

#include "base/Segmentos.h"
#include "base/Vectores_dg.h"

#include <vector>

class TPartePared;
class TPolilinea3D;
class TProyeccion;
class TRectCoord;
class TTriangulo;
class TTriangulo3D;
class Ttin;

// The triangle in the plane of the projection, each vertex at its stored altitude
// (times the vertical factor); false when a vertex does not convert.
bool A_Triangulo3D(const TTriangulo& t, const TProyeccion& proyeccion, TTriangulo3D& r);
// Back to UTM points in their natural zones with the heights as altitudes; the
// colour only when the 3-D triangle carries one.
bool De_Triangulo3D(const TTriangulo3D& t, const TProyeccion& proyeccion, TTriangulo& r);

// The closed five-point polyline of the zone's corners in the projection, height 0.
bool Poligono_Zona(const TRectCoord& zona, const TProyeccion& proyeccion, TPolilinea3D& poligono);
// 1 inside (every vertex on the zone polygon or in it), 2 crossing, 0 outside.
int Clasifica_Zona(const TPolilinea3D& zona, const TTriangulo3D& t);
// Splits the triangle along the line of the zone side (prolonged by its length at
// both ends): three new triangles into `trabajo` and the part of the cut on the side
// into `paredes`; false when the line does not cut it in two points 1 apart or more.
bool Corta_Por_Lado(const TTriangulo3D& t, const TSegmento2D& lado, VectorP<TTriangulo3D>& trabajo,
                    VectorP<TPolilinea3D>& paredes);

// The pieces of one triangle inside the zone into `triangulos` and the wall
// stretches of its splits into `paredes`; returns the number of triangles out.
int Recorta_Triangulo(const Ttin& tin, int indice, const TRectCoord& zona, VectorP<TTriangulo>& triangulos,
                      VectorP<TPolilinea3D>& paredes, const TProyeccion& proyeccion);
// The whole landscape cut to the zone: triangles and wall pieces appended.
void Recorta_Zona(const Ttin& tin, VectorP<TTriangulo>& triangulos, const TRectCoord& zona,
                  std::vector<TPartePared>& paredes, const TProyeccion& proyeccion);

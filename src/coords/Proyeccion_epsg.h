#pragma once
// The planes of EPSG codes that the program knows: geographic WGS 84 (4326) and the
// UTM zones on WGS 84 (326zz north, 327zz south), ETRS89 (258zz) and ED50 (230zz).

class TProyeccion;

// The projection and the index of its datum in the datum list; false for a code
// not known here or a datum missing from the list.
bool Proyeccion_EPSG(int epsg, TProyeccion& proyeccion, int& datum);

#pragma once
// Vector files through OGR: shapefiles, DXF, DGN (v7) and MapInfo files read
// element by element in the file's own coordinates, and shapefiles and DXF written
// from elements. Attributes stay with the caller: a shapefile's table is read and
// written beside this by the program's own dBase code.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gdal {

struct Punto_Vector {
    double x = 0, y = 0, z = 0;
};

// One element: its geometry class, its points with the sizes of its parts (one
// entry per ring or line; empty for a single part), the layer it belongs to (the
// DXF layer name, the DGN level number as text, else the file layer's name) and
// the text of a text element, and its record number in its file layer (from 0).
struct Elemento_Vector {
    enum Clase : uint8_t { Linea = 0, Poligono = 1, Punto = 3 };
    Clase clase = Linea;
    int64_t registro = 0;
    std::vector<Punto_Vector> puntos;
    std::vector<int32_t> partes;
    std::string capa;
    std::string texto;
    // GDAL reported a fault while reading it: its record is cut short or damaged.
    bool danyado = false;
};

// Called for every element in file order (an element without geometry too, with
// no points, so that elements keep their record numbers); false stops the read.
using Lector_Vector = std::function<bool(const Elemento_Vector&)>;

// Whether OGR reads (or writes) files of the name's extension here: SHP, DXF, DGN,
// TAB and MIF are read; SHP and DXF are written.
bool Lee_Formato_Vectorial(const char* fichero);
bool Escribe_Formato_Vectorial(const char* fichero);

// Reads every element of every layer of the file; with `en_punto` (in the file's
// coordinates) only those whose box holds that point (a shapefile's spatial index
// serves it). False with the reason.
bool Lee_Vectorial(const char* fichero, const Lector_Vector& lector, std::string& error,
                   const Punto_Vector* en_punto = nullptr);

// Writes the elements as a new file (an old one is replaced). A shapefile holds
// one geometry class, that of the first element: an element of another class is
// refused. A shapefile's table is left with one column; the caller writes its own.
bool Escribe_Vectorial(const char* fichero, const std::vector<Elemento_Vector>& elementos, std::string& error);

} // namespace gdal

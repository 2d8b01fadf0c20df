// The diagnostic export of one cell: its elements as Polish map sections, once in
// packed cell units and once in degrees, then its geometry through the cell codec
// and back.

#include "maps/vector/Mapa_vectorial_fast.h"

#include "coords/Datums.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes the cell under a point in two text files that differ only in their coordinates, packed
// integers in one and degrees in the other, and then tests the cell codec on it. The geometry is
// written to a binary file, read into a second object and compared with the first. Failing to
// write is an error of the export, while a read-back that fails or differs only leaves releida
// false. The text goes first, while the packed coordinates are still there to print.
const char* Cabecera_Seccion(const TPolilineaFast& p)
{
    // Tested before Es_Area, so an element of one point is a POI whatever its other flags say.
    if (p.num_puntos == 1) return "[POI]\r\n";
    return p.Es_Area() ? "[POLYGON]\r\n" : "[POLYLINE]\r\n";
}

// Both files get the same section; only the points differ.
void Escribe_Secciones(TMapaVectorialFast& mapa, const TDibVect& g, TFicheroULX& enteros, TFicheroULX& grados)
{
    const int actual = Lista_Datums().Indice_Actual();
    for (int i = 0; i < g.Num_Polilineas(); i++) {
        const TPolilineaFast& p = g.Polilinea(i);
        const char* nombre = g.Nombre(i);
        DString cabecera;
        cabecera.Formatea("%sType=%d\r\nLabel=%s\r\nData0=", Cabecera_Seccion(p), int(p.id_capa), nombre ? nombre : "");
        DString a = cabecera, b = cabecera;
        for (int k = 0; k < p.num_puntos; k++) {
            const int j = p.primer_punto + k;
            int x = 0, y = 0;
            // Cells without packed coordinates leave x and y at 0, so the integer file shows (0,0)
            // for their points; the degrees file is still complete.
            if (g.Tiene_Empaquetados()) g.Coords_Punto(j, x, y);
            TPuntoCoord c;
            mapa.proyeccion.XY_a_Coord(g.Punto(j), c, mapa.datum);
            c.Cambia_Datum(actual, mapa.datum);
            DString t;
            // The pair is written y first, to match latitude before longitude in the other file.
            t.Formatea("%s(%d,%d)", k ? "," : "", y, x);
            a += t;
            t.Formatea("%s(%.7f,%.7f)", k ? "," : "", double(c.latitud), double(c.longitud));
            b += t;
        }
        a += "\r\n[END]\r\n\r\n";
        b += "\r\n[END]\r\n\r\n";
        enteros.Escribe(a.c_str(), a.Longitud());
        grados.Escribe(b.c_str(), b.Longitud());
    }
}

// The read-back holds the same elements with the same packed points.
bool Misma_Geometria(const TDibVect& a, const TDibVect& b)
{
    // Equal counts come first because the loops below index both geometries with the limits of a.
    if (a.Num_Polilineas() != b.Num_Polilineas() || a.Num_Puntos() != b.Num_Puntos()) return false;
    for (int i = 0; i < a.Num_Polilineas(); i++) {
        const TPolilineaFast &p = a.Polilinea(i), &q = b.Polilinea(i);
        if (p.Cabecera() != q.Cabecera() || p.primer_punto != q.primer_punto) return false;
        const char *na = a.Nombre(i), *nb = b.Nombre(i);
        // A missing name and an empty one count as equal.
        if (DString(na ? na : "") != DString(nb ? nb : "")) return false;
    }
    // Float cells are compared within a packed unit of the cell.
    const double unidad = std::max(a.rectangulo.right - a.rectangulo.left, a.rectangulo.top - a.rectangulo.bottom) / 4000;
    for (int j = 0; j < a.Num_Puntos(); j++) {
        if (!a.Tiene_Empaquetados()) {
            const vector2D p = a.Punto(j), q = b.Punto(j);
            // The unit is the longer side over 4000: a cell 8000 wide accepts differences up to 2
            // on either axis.
            if (std::abs(p.x - q.x) > unidad || std::abs(p.y - q.y) > unidad) return false;
            continue;
        }
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        a.Coords_Punto(j, x1, y1);
        b.Coords_Punto(j, x2, y2);
        if (x1 != x2 || y1 != y2) return false;
    }
    return true;
}

} // namespace

// The result and releida answer different questions: true means the files were written, and
// releida whether the cell came back the same. error is set when the result is false.
bool TMapaVectorialFast::Exporta_Celda_MP(const TPuntoCoord& c, const char* carpeta, bool& releida, DString& error)
{
    releida = false;
    // Must outlive g, which refers into the cached cell until the last comparison.
    TBlockerCelda pin;
    TCeldaMapaVectFast* celda = Celda_Primer_Nivel(c, pin);
    if (!celda) {
        error = "no cell of the first level at that point";
        return false;
    }
    const DString dir(carpeta);
    TFicheroULX enteros, grados;
    if (!enteros.Abre((dir + "/intcords.mp").c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO) ||
        !grados.Abre((dir + "/floatcoords.mp").c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) {
        error = DString("cannot write into ") + dir;
        return false;
    }
    TDibVect& g = celda->geometria;
    Escribe_Secciones(*this, g, enteros, grados);
    // Closing is tested too, since buffered text may fail to reach the disk only then.
    if (!enteros.Cierra() || !grados.Cierra()) {
        error = DString("cannot write into ") + dir;
        return false;
    }
    if (g.Tiene_Empaquetados()) g.Desempaqueta_Coords();
    const DString binario = dir + "/binarycell.xxx";
    TFicheroULX salida;
    // The chain stops at the first failure, and the message of Escribe, if it left one, is kept
    // over the general one below.
    if (!salida.Abre(binario.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO) ||
        !g.Escribe(salida, Celda_Comprimida, &capas, 12, 12, error) || !salida.Cierra()) {
        if (error.Es_Vacia()) error = DString("cannot write ") + binario;
        return false;
    }
    TFicheroULX entrada;
    TDibVect vuelta;
    // Reading must use the same mode, layers and pair of 12s as the writing above, or the
    // comparison would say nothing about the codec.
    releida = entrada.Abre(binario.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) &&
              vuelta.Lee(entrada, Celda_Comprimida, &capas, 12, 12) && Misma_Geometria(g, vuelta);
    return true;
}

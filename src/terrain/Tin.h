#pragma once
// Ttin: a landscape, a triangulated network built from level, ridge and river lines,
// kept with those lines and read from and written to its own binary file (3DR).
// TTriangulo: one triangle of a landscape, three UTM vertices with altitude, one
// normal per vertex and a fill colour.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "data/Elemento_gps.h"
#include "data/Polilinea_coords.h"
#include "drawing/Objetos_idc.h"
#include "maps/vector/Polilineas.h"
#include "terrain/Contornos.h"

#include <cstdint>

class IDCcoord;
class TFicheroULX;
class TMonitorProc;
class TProyeccion;

class TTriangulo {
public:
    static TColorIG Color_Defecto() { return Color_RGB(0, 200, 75); }

    // n = (B - A) x (C - A) over (x, y, altitude), unit and turned up; false, and
    // n = (0, 0, 1), for a triangle without area.
    bool Calcula_Normal(vector3D& n) const;
    // Whether the point (x, y) lies in the triangle, edges within 0.001 included.
    bool Contiene(const vector2D& p) const;
    // The altitude of the triangle's plane at (x, y) of the vertices' plane.
    double Altura_Plano(const vector2D& p) const;

    TPuntoUTM vertices[3];
    vector3D normales[3] = {vector3D(0, 0, 1), vector3D(0, 0, 1), vector3D(0, 0, 1)};
    TColorIG color = Color_Defecto();
};

// The level lines of a landscape: a polyline set in drawing order, so that the view
// edits them as it edits a vector map's lines; its edited line (`linea_sel`) is the
// one a partial regeneration works on.
class TLineasNivel : public TCjtoPolilineasCoords {
public:
    explicit TLineasNivel(TElementoGPS* paisaje) : TCjtoPolilineasCoords(paisaje) {}
    int Num() const { return Num_Polilineas(); }
    TPolilineaCoords& Elem(int i) const { return Polilinea(i); }
    int Inserta(TPolilineaCoords* linea) { return Anyade_Polilinea(linea); }
};

class Ttin : public TElementoGPS {
public:
    static constexpr int32_t Version_3DR = 8;

    Ttin();
    ~Ttin() override;

    // --- Element operations
    // New while it holds neither triangles nor lines.
    bool Es_Vacio() override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Vacia() override;
    // A change of the lines leaves the triangles to be regenerated.
    void Marca_Modificado() override;

    // --- The 3DR file
    // A failed read leaves the landscape empty with the reason in `error`.
    bool Lee_3DR(const TStringNomFitx& nombre, DString& error);
    bool Graba_3DR(const TStringNomFitx& nombre, DString& error);

    // The altitude of the first triangle holding the position, else the default.
    double Altura(const TPuntoCoord& c, double defecto) const;
    // The 2-D drawing: the level lines in a black pen of width 1, a red circle
    // around the position where the last regeneration stopped and the cells that
    // failed in it.
    void Pinta(IDCcoord& dc);
    // Rebuilds the triangles from the lines in the projection, only around the
    // selected line when partial; failures are thrown as their text. The caller
    // holds the landscape's writer hold.
    void Regenera(TProyeccion& proyeccion, TMonitorProc* monitor, bool parcial);
    // Adds the offset (metres and altitude) to every vertex and level-line point.
    void Desplaza(const vector3D& desplazamiento);
    bool Copia_Linea_Seleccionada(Ttin& destino) const;
    // Appends a copy of every polyline of the vector map file (a zone or a file of
    // the built-in loaders) to the level lines; false when the file cannot be read.
    bool Importa_Lineas(const TStringNomFitx& nombre);
    bool Admite_Regeneracion() const { return !formato_antiguo; }
    bool Triangulos_Pendientes() const
    {
        return triangulos.Num() > 0 && !formato_antiguo && (lineas_cambiadas || !triangulado);
    }

    VectorP<TTriangulo> triangulos{100, 1000, true};
    // Shared vertices; only files older than version 5 fill it.
    VectorP<TPuntoUTM> vertices{100, 1000, true};
    TLineasNivel lineas{this};
    // Datum index of the stored coordinates, and the one of the file read.
    int32_t datum = -1;
    int32_t datum_fichero = -1;
    bool lineas_cambiadas = false;
    TRectCoord extension;
    bool error_mostrado = false;
    TPuntoCoord posicion_error;
    bool triangulado = false;
    // Read from a file older than version 4: neither saved nor regenerated.
    bool formato_antiguo = false;
    // The version of the file last read; 0 for none.
    int32_t version_fichero = 0;
    // The contour cells of the last regeneration, with the failed ones.
    TCjtoContornos contornos;

private:
    void Lee_Contenido(TFicheroULX& f, int32_t version);
};

// The kind of an imported line from its altitudes: 1 (ridge) when they span 1 m or
// more, else 0 (level); a line at 0 takes the level of its style first.
void Ajusta_Nivel_Linea(TPolilineaCoords& linea);

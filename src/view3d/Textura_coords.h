#pragma once
// TTexturaCoords: a picture of the map that knows where it lies on the ground: the
// picture drawn from the charts, the affine georeference from the 3-D world's
// projected metres to its pixels, and the OpenGL texture made from it. The picture
// may be drawn and georeferenced in the terrain thread; the OpenGL texture is made
// later on the interface thread, after which the picture is freed.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Rect_double.h"
#include "coords/Punto_proy.h"
#include "view3d/Textura_ig.h"

#include <memory>

class IDCOpenGL;
class IDCcoord;
class TDibIG;
class TProyeccion;

class TTexturaCoords {
public:
    TTexturaCoords();
    ~TTexturaCoords();
    TTexturaCoords(const TTexturaCoords&) = delete;
    TTexturaCoords& operator=(const TTexturaCoords&) = delete;

    // Georeferences the picture from the context that painted it (pixel corners
    // to coordinates, then to the world's projection); with crea_gl also makes the
    // OpenGL texture.
    bool Create(IDCOpenGL* gl, IDCcoord& dc, const TProyeccion& mundo, bool crea_gl, DString& error);
    // The OpenGL texture from the picture; the picture is freed whatever the result.
    bool Crea_Textura_GL(IDCOpenGL& gl, DString& error);
    // Releases the OpenGL texture and drops the georeference.
    void Libera();
    // The picture pixel of a world point; false without a georeference.
    bool Pixel(const vector2D& p, vector2D& pixel) const;
    // (s, t) of a world point in the made texture.
    bool Coord_Textura(const vector2D& p, double& s, double& t) const;
    bool Georreferenciada() const { return georreferencia_; }

    std::unique_ptr<TDibIG> dib;
    TTexturaIG textura;
    TRectCoord rect_coord;
    // The world rectangle of the picture's corners, normalised.
    TRectDouble rect_proy;
    double pixels_metro = 0.1;
    bool baja_resolucion = false;
    int32_t serie = 0;

private:
    bool georreferencia_ = false;
    // pixel = m · (x, y, 1).
    double m_[6] = {0, 0, 0, 0, 0, 0};
};

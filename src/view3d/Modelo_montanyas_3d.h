#pragma once
// TModeloVisor3D: the terrain of the 3-D viewer. It holds the chain of quad layers
// (used while it is valid; the viewer builds and drives it) and the single-grid
// model built once for a rectangle: a mesh of projected quads per elevation grid,
// the triangles of landscapes cut to the rectangle, the walls at its borders and
// one map texture over it all. It draws whichever is current and answers the
// terrain altitude.

#include "coords/Punto_proy.h"
#include "terrain/Luz.h"
#include "view3d/Modelo_visor3d_base.h"

#include <memory>
#include <vector>

class IDCOpenGL;
class IDC_3D_Coords;
class TDatos_ZarvoGPS;
class TProyeccion;
class TQuadProy;
class TQuadsCapaTotal;
class TTexturaCoords;
class TTriangulo;
class Tdem;
struct TEstadisticaTexturas;

// A wall piece drawn as one polygon of its colour.
void Pinta_Pared(const TPartePared& pared, IDCOpenGL& gl);

class TModeloVisor3D : public TModeloVisor3D_Base {
public:
    // The world's projection (not owned).
    explicit TModeloVisor3D(const TProyeccion* mundo);
    ~TModeloVisor3D() override;

    int Num_Elementos() override;
    void Copia_Vista(TDatos_ZarvoGPS* documento);
    void Inicia_Colores();
    void Regenera_Modelo(IDC_3D_Coords& gl, const TRectCoord& rect, bool crea_gl);
    void Pinta(IDC_3D_Coords& gl);
    double Altura(const TPuntoCoord& c, double defecto);
    void Pon_Alturas_Tracks();
    void Estadisticas(DString& texto, TEstadisticaTexturas& e);

    TQuadsCapaTotal& Cadena() { return *cadena_; }
    // The globe projection of the space view, or null in the flat view.
    void Pon_Globo(const TProyeccion* globo);
    bool Cadena_Valida() const;
    int Num_Quads() const { return int(quads_.size()); }
    int Num_Triangulos() const { return int(triangulos_.size()); }
    int Num_Paredes() const;
    const TTexturaCoords& Textura() const { return *textura_; }

private:
    void Crea_Modelo(const TProyeccion& proyeccion);
    void Crea_Textura(IDC_3D_Coords& gl, bool crea_gl);
    void Pinta_Poligono(IDC_3D_Coords& gl, int k, const vector3D* p, const vector3D* normales, const vector3D& normal);

    const TProyeccion* mundo_;
    TDatos_ZarvoGPS* documento_ = nullptr;
    int32_t elementos_ = 0;
    TRectCoord rect_;
    std::vector<std::unique_ptr<TTriangulo>> triangulos_;
    std::vector<TPartePared> paredes_;
    std::vector<std::unique_ptr<TQuadProy>> quads_;
    std::vector<std::unique_ptr<Tdem>> grids_;
    std::unique_ptr<TQuadsCapaTotal> cadena_;
    std::unique_ptr<TTexturaCoords> textura_;
};

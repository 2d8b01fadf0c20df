#pragma once
// TProyeccion: the projection holder that maps, elevation models, views and files
// carry: it owns one projection object and adds the units of the plane, an origin
// shift and a vertical factor, with the conversions between positions and its plane.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "coords/Transformacion_puntos.h"

#include <cstdint>

class TProyeccionVirtual;
class TParamsProy;
class TPuntoCoord;
class TPuntoGrados;
class TPuntoProy;
class TPuntoProyZona;
class TRectCoord;
class TRectDouble;
class TFicheroULX;

class TProyeccion {
public:
    TProyeccion() = default;
    virtual ~TProyeccion();
    TProyeccion(const TProyeccion&) = delete;
    TProyeccion& operator=(const TProyeccion&) = delete;

    void Vacia();
    bool No_Definida() const { return !proyeccion; }
    int Retorna_Tipo() const;
    DString Nombre() const;
    int Datum_Preferido() const;
    bool Es_Metrica() const;

    bool Set_Tipo(int tipo);
    // By a registry name, a UTM zone name ("UTM31N", "NUTM30", "SUTM56", "MGA55") or
    // one of the names other programs give projections; false leaves no projection.
    // Takes a clone of the projection (none: the holder is emptied).
    void Set_Proyeccion(const TProyeccionVirtual* p);
    void Set_Zona_UTM(const char* zona);
    void Get_Zona(char* zona) const;
    void Set_TM(double meridiano_central);
    void Set_Metros_LatLon(bool metros);
    // Centres a Lat/Long or Mercator plane on the longitude (see meridiano_plano).
    void Set_Meridiano_Plano(double longitud);
    void Lista_Params(TParamsProy& params);
    bool Calcula();
    bool Es_Sistema_Display() const;
    bool Admite_Uso(bool explicito) const;
    void Factores_Escala(const TPuntoCoord& c, double& fx, double& fy) const;
    void Limita_Rectangulo(TRectCoord& r) const;

    bool Coord_a_Proy(const TPuntoCoord& c, vector3D& p, int datum) const;
    bool Coord_a_XY(const TPuntoCoord& c, vector2D& p, int datum) const;
    // Coord_a_XY over a run: p[i] from c[i]; false when any fails. The projection
    // takes the points in batches, looking its datum up once a batch.
    bool Coords_a_XY(const TPuntoCoord* c, int n, vector2D* p, int datum) const;
    bool PuntoProy_a_Proy(const TPuntoProy& punto, vector3D& p, int datum) const;
    bool Proy_a_Coord(const vector3D& p, TPuntoCoord& c, int datum) const;
    bool XY_a_Coord(const vector2D& p, TPuntoCoord& c, int datum) const;
    bool Proy_a_PuntoProy(const vector3D& p, TPuntoProy& punto, int datum) const;
    bool Zona_a_Coord(const TPuntoProyZona& z, TPuntoCoord& c, int datum) const;
    // Extents between positions on the working datum and this plane.
    bool Rect_a_Proy(const TRectCoord& r, TRectDouble& plano) const;
    bool Proy_a_Rect(const TRectDouble& plano, TRectCoord& r) const;
    // The affine transform from this plane to the other holder's over a rectangle
    // of this plane.
    bool Transformacion_a(const TRectDouble& plano, int datum, const TProyeccion& otra, int datum_otra,
                          TFilasTransformacion& filas) const;

    // Text forms: names, calibration text, OziExplorer lines, header names.
    bool Set_Nombre(const char* nombre);
    void Escribe_Texto(DString& texto) const;
    bool Lee_IMP(const char* texto, DString& error);
    bool Lee_MAP_Ozi(const char* linea_proyeccion, const char* linea_setup, DString& error);
    bool Escribe_MAP_Ozi(DString& nombre, DString& setup, DString& error) const;
    bool Lee_DEM(const char* nombre, DString& error);
    bool Lee_ECW(const char* nombre, DString& error);
    bool Nombre_ECW(DString& nombre) const;
    // PRJ side files (keyword form and WKT).
    bool Graba_PRJ(const char* fichero_datos, DString& error, int datum) const;
    bool Escribe_PRJ(TFicheroULX& f, DString& error, int datum) const;
    bool Lee_PRJ(const char* fichero, DString& error, int& datum);
    bool Lee_PRJ_Fichero(TFicheroULX& f, DString& error, int& datum);
    bool Lee_PRJ_Claves(TFicheroULX& f, DString& error, int& datum);
    bool Lee_WKT(TFicheroULX& f, DString& error, int& datum);
    bool Escribe_WKT(DString& texto, int datum) const;

    bool Igual(const TProyeccion& otra) const;
    void Copia(const TProyeccion* origen);
    void Detecta_UTM();
    // The type id alone (-1 when none); reading sets the class defaults, and ids of
    // 10 and above are read back as geographic.
    void Graba_Tipo(TFicheroULX& f) const;
    bool Lee_Tipo(TFicheroULX& f);
    // The plane is degrees taken as they are (Lat/Long in degrees, cut at 180°, in
    // metres as units, on no datum of its own): Proy_a_Coord of (x, y) gives the
    // longitude float(x + desplazamiento.x) and the latitude float(y + desplazamiento.y)
    // whenever those lie on the globe.
    bool Grados_Tal_Cual() const;

    int32_t unidades_h = 10;
    int32_t unidades_v = 10;
    vector3D desplazamiento{0, 0, 0};
    double factor_vertical = 1.0;
    TProyeccionVirtual* proyeccion = nullptr;

private:
    // The degrees and the starting plane point Coord_a_Proy projects.
    void Prepara(const TPuntoCoord& c, TPuntoGrados& g, vector3D& p) const;
    void Saliente(double& x, double& y) const;
    void Entrante(double& x, double& y) const;
};

// The projection and datum in which exports to GIS formats write plane coordinates.
extern TProyeccion ProyeccionExport;
extern int DatumExport;

// Projection description files (PRJ, WKT, transverse Mercator definitions) are a
// few lines; a file beyond this many bytes is refused before it is read.
constexpr int64_t Max_Fichero_Proyeccion = int64_t(16) << 20;
// False with the error "too large" when the rest of the open file exceeds the bound.
bool Tamano_Fichero_Proyeccion(TFicheroULX& f, DString& error);
// Text taken from outside the program, cut to 80 characters, for an error text.
DString Texto_Citado(const char* texto);

/*
 * Projects through TM_Directa and TM_Inversa, handing them the datum and the one set of parameters
 * the object holds; the text readers, the WKT reader and the editor list work on that same set.
 * The fixed grids pass their constants and a preferred datum to a shared constructor. The BNG and
 * Irish grids also turn plane points into lettered squares and back, and both directions must use
 * the same letter table with the same offsets.
 */
#include "coords/Proy_tm.h"

#include "base/Matrix3.h"
#include "base/Xml_ulx.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"

#include <cmath>

namespace {

// Grid-square letters, rows from south to north.
constexpr const char* Filas_Letras[5] = {"VWXYZ", "QRSTU", "LMNOP", "FGHJK", "ABCDE"};

bool Busca_Letra(char c, int& fila, int& columna, int columnas = 5)
{
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < columnas; j++)
            if (Filas_Letras[i][j] == c) {
                fila = i;
                columna = j;
                return true;
            }
    return false;
}

// The plain point as a zoned one, northern, with no square named yet.
void Inicia_Zona(const vector3D& p, TPuntoProyZona& z)
{
    z.x = p.x;
    z.y = p.y;
    z.norte = 1;
    z.zona.Vacia();
}

// Names the square of `lado` metres at column c, row d by its letter and takes its
// corner off the point.
void Quita_Cuadro(TPuntoProyZona& z, char letra, int c, int d, double lado)
{
    z.zona << letra;
    z.x -= c * lado;
    z.y -= d * lado;
}

TParamsTM Params(double lon0, double lat0, double k0, double fe, double fn)
{
    TParamsTM p;
    p.meridiano_central = lon0;
    p.latitud_origen = lat0;
    p.factor_escala = k0;
    p.falso_este = fe;
    p.falso_norte = fn;
    return p;
}

} // namespace

bool TProyeccionTransversalMercator::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    vector2D xy;
    if (!TM_Directa(g, xy, datum, params)) return false;
    p = vector3D(xy.x, xy.y, g.altitud);
    return true;
}

bool TProyeccionTransversalMercator::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    if (!TM_Inversa(vector2D(p.x, p.y), g, datum, params)) return false;
    g.altitud = p.z;
    return true;
}

// The caller creates `clon` with its final type, so the copy keeps that grid's own overrides; only
// the parameters and the base state are filled in here.
TProyeccionVirtual* TProyeccionTransversalMercator::Copia_TM(TProyeccionTransversalMercator* clon) const
{
    clon->params = params;
    return Copia_Base(clon);
}

TProyeccionVirtual* TProyeccionTransversalMercator::Clona() const
{
    return Copia_TM(new TProyeccionTransversalMercator);
}

// Lee_Params reads the values back in this same order, starting at element 1, so the two must
// change together. Eight decimals of a degree are about a millimetre on the ground.
void TProyeccionTransversalMercator::Escribe_Params(DString& texto) const
{
    for (double v : {params.meridiano_central, params.latitud_origen, params.falso_norte, params.falso_este,
                     params.factor_escala}) {
        DString n;
        n.Formatea("%.8lf,", v);
        texto += n;
    }
}

bool TProyeccionTransversalMercator::Lee_Params(const Vector<DString>& t)
{
    if (t.Num() < 6) return false;
    params.meridiano_central = t.Elem(1).A_Double();
    params.latitud_origen = t.Elem(2).A_Double();
    params.falso_norte = t.Elem(3).A_Double();
    params.falso_este = t.Elem(4).A_Double();
    params.factor_escala = t.Elem(5).A_Double();
    return Calcula();
}

// Computes nothing: it only judges whether the parameters are usable. The finite test comes first
// because an infinite scale factor would pass the comparison with 0, and the false origin has no
// other check.
bool TProyeccionTransversalMercator::Calcula()
{
    const TParamsTM& p = params;
    for (double v : {p.meridiano_central, p.latitud_origen, p.falso_norte, p.falso_este, p.factor_escala})
        if (!std::isfinite(v)) return false;
    return p.factor_escala > 0 && std::fabs(p.latitud_origen) <= 90 && std::fabs(p.meridiano_central) <= 360;
}

// This layout has its own order: latitude before longitude, then scale, easting and northing,
// unlike Lee_Params.
bool TProyeccionTransversalMercator::Lee_Params_Completos(const Vector<DString>& t)
{
    if (t.Num() < 6) return false;
    params.latitud_origen = t.Elem(1).A_Double();
    params.meridiano_central = t.Elem(2).A_Double();
    params.factor_escala = t.Elem(3).A_Double();
    params.falso_este = t.Elem(4).A_Double();
    params.falso_norte = t.Elem(5).A_Double();
    return true;
}

// Each table entry points straight into params, so values are stored as they are met and a
// repeated parameter keeps its last one. Names match in any case of letters; all five must appear,
// in whatever order, and then pass Calcula.
bool TProyeccionTransversalMercator::Lee_Params_WKT(const TItemXML& projcs, DString& error)
{
    struct TCampo {
        const char* nombre;
        double* valor;
        bool visto;
    } campos[] = {{"latitude_of_origin", &params.latitud_origen, false},
                  {"central_meridian", &params.meridiano_central, false},
                  {"scale_factor", &params.factor_escala, false},
                  {"false_easting", &params.falso_este, false},
                  {"false_northing", &params.falso_norte, false}};
    for (int i = 0; i < projcs.Num_Hijos(); i++) {
        if (!projcs.Existe_Hijo(i)) continue;
        const TItemXML& p = *projcs.Hijo(i);
        if (p.Nombre != "PARAMETER" || p.Num_Hijos() != 1 || !p.Existe_Hijo(0)) continue;
        DString nombre = p.Valor;
        nombre.A_Minusculas(true);
        for (TCampo& c : campos)
            if (nombre == c.nombre) {
                *c.valor = p.Hijo(0)->Valor.A_Double();
                c.visto = true;
            }
    }
    for (const TCampo& c : campos)
        if (!c.visto) {
            error = "WKT parameters needed for projection TM";
            return false;
        }
    if (Calcula()) return true;
    error = "Unusable WKT parameters for projection TM";
    return false;
}

void TProyeccionTransversalMercator::Lista_Params(TParamsProy& l, bool)
{
    l.Anyade_Angulo(&params.meridiano_central, "Lon Origin", false);
    l.Anyade_Angulo(&params.latitud_origen, "Lat Origin", true);
    l.Anyade_Real(&params.falso_norte, "False Northing");
    l.Anyade_Real(&params.falso_este, "False Easting");
    l.Anyade_Real(&params.factor_escala, "Scale Factor");
}

void TProyeccionTransversalMercator::Limita_Rectangulo(TRectCoord& r) const
{
    r.Limita_Longitudes(params.meridiano_central - 90.5, params.meridiano_central + 90.5);
}

// ---- fixed grids ----

TProyeccionTM_Fija::TProyeccionTM_Fija(int tipo_grid, const TParamsTM& p, const char* datum)
{
    tipo = tipo_grid;
    params = p;
    Pon_Datum_Preferido(datum, true);
}

// The scale factor of the grid's definition (0.9996012717), not a rounded one.
TProyeccion_TM_BNG::TProyeccion_TM_BNG()
    : TProyeccionTM_Fija(6, Params(-2.0, 49.0, 0.9996012717, 400000, -100000), "Ord Srvy Grt Britn")
{
}

TProyeccionVirtual* TProyeccion_TM_BNG::Clona() const
{
    return Copia_TM(new TProyeccion_TM_BNG);
}

bool TProyeccion_TM_BNG::A_Punto_Zona(const vector3D& p, TPuntoProyZona& z)
{
    Inicia_Zona(p, z);
    // Division truncates towards zero, so -1 m would also give square 0; that is why the signs of
    // x and y are tested apart. A point outside the lettered area gets "--" and keeps its full
    // coordinates.
    int a = int(z.x / 500000), b = int(z.y / 500000);
    if (z.x < 0 || z.y < 0 || a > 2 || b > 3) {
        z.zona = "--";
        return true;
    }
    // The 500 km squares start at S, row 1 and column 2 of the table, and the 100 km ones at its
    // south-west corner. For 530000, 180000 the first letter is T, leaving 30000, 180000; the
    // second is Q, leaving 30000, 80000.
    Quita_Cuadro(z, Filas_Letras[b + 1][a + 2], a, b, 500000);
    int c = int(z.x / 100000), d = int(z.y / 100000);
    if (c <= 4 && d <= 4) Quita_Cuadro(z, Filas_Letras[d][c], c, d, 100000);
    return true;
}

// Adds back the corners of both squares: for TQ with 30000, 80000, T adds 500000 east and Q adds
// 100000 north, giving 530000, 180000. The "--" of a point off the grid matches no letter, so its
// coordinates pass through whole.
bool TProyeccion_TM_BNG::De_Punto_Zona(const TPuntoProyZona& z, vector3D& p)
{
    p = vector3D(z.x, z.y, z.z);
    int i, j;
    if (Busca_Letra(z.zona.Caracter(0), i, j)) {
        p.x += (j - 2) * 500000.0;
        p.y += (i - 1) * 500000.0;
    }
    if (Busca_Letra(z.zona.Caracter(1), i, j)) {
        p.x += j * 100000.0;
        p.y += i * 100000.0;
    }
    return true;
}

TProyeccion_TM_Irish::TProyeccion_TM_Irish()
    : TProyeccionTM_Fija(7, Params(-8.0, 53.5, 1.000035, 200000, 250000), "Ireland 1965")
{
}

TProyeccionVirtual* TProyeccion_TM_Irish::Clona() const
{
    return Copia_TM(new TProyeccion_TM_Irish);
}

// One letter is enough here, over 4 columns and 5 rows of 100 km: 315000, 234000 is column 3, row
// 2, so O with 15000, 34000 left.
bool TProyeccion_TM_Irish::A_Punto_Zona(const vector3D& p, TPuntoProyZona& z)
{
    Inicia_Zona(p, z);
    int c = int(z.x / 100000), d = int(z.y / 100000);
    if (z.x < 0 || z.y < 0 || c > 3 || d > 4)
        z.zona = "--";
    else
        Quita_Cuadro(z, Filas_Letras[d][c], c, d, 100000);
    return true;
}

bool TProyeccion_TM_Irish::De_Punto_Zona(const TPuntoProyZona& z, vector3D& p)
{
    p = vector3D(z.x, z.y, z.z);
    int i, j;
    // The limit of 4 columns matches the range A_Punto_Zona accepts; a letter of the fifth column,
    // such as E, adds nothing.
    if (Busca_Letra(z.zona.Caracter(0), i, j, 4)) {
        p.x += j * 100000.0;
        p.y += i * 100000.0;
    }
    return true;
}

// The meridian is 15 degrees 48 minutes 29.8 seconds written in decimals.
TProyeccionSuecia::TProyeccionSuecia()
    : TProyeccionTM_Fija(15, Params(15.808277777778, 0.0, 1.0, 1500000, 0), "RT 90")
{
}

// Northings are counted from the equator, so the large negative false northing brings them down to
// the grid's range: 5779592 m of scaled distance becomes 463000.
TProyeccionHolanda::TProyeccionHolanda()
    : TProyeccionTM_Fija(22, Params(5.38763, 0.0, 0.9999079, 155000, -5316592), "Rijksdriehoeksmeting")
{
}

// Reading OziExplorer MAP calibration files: the image name, the datum, the image
// scale factor, the projection, the calibration points, the image size and the
// outline of the valid area, and the chart's calibration built from them.

#include "maps/raster/Mapa.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Transforma_datum.h"
#include "data/Avisos_lectura.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// A chart whose error over its larger side exceeds this, read as Lat/Long, is
// calibrated again in UTM.
constexpr double Error_Maximo_LatLon = 0.05;

// The fields of a line split at commas, each without surrounding blanks; empty
// fields keep their place or are dropped.
Vector<DString> Campos(const DString& linea, bool vacios)
{
    Vector<DString> campos;
    linea.Separa(",", campos, -1, vacios);
    for (int i = 0; i < campos.Num(); i++) campos.Elem(i).Quita_Espacios_Tabs();
    return campos;
}

// A text of the file: UTF-8 as it is, other bytes as Windows-1252.
DString Texto_Fichero(DString linea)
{
    TItemXML::A_UTF8(linea);
    linea.Quita_Espacios_Tabs();
    return linea;
}

// The image named by the file. Paths written on Windows use '\'. An absolute path
// that names no file here (a Windows drive path never does) gives way to the bare
// name in the MAP file's folder when that file exists; a relative name is taken
// against the MAP file; none stays none.
TStringNomFitx Ruta_Imagen(const DString& linea, const TStringNomFitx& fichero_map)
{
    TStringNomFitx imagen(Texto_Fichero(linea));
    if (imagen.Es_Vacia()) return imagen;
    imagen.Reemplaza_Caracter('\\', '/');
    if (imagen.Es_Ruta_Completa()) {
        const bool unidad = imagen.Caracter(0) != '/';
        if (unidad || !imagen.Existe()) {
            TStringNomFitx local(fichero_map);
            local.Cambia_Nombre(imagen.Nombre());
            if (local.Existe()) imagen = local;
        }
    }
    imagen.Hace_Absoluto(fichero_map);
    return imagen;
}

// Line 6: "MSF," and the factor by which the image's pixels were scaled.
double Factor_Escala(const DString& linea)
{
    if (!linea.Vista().starts_with("MSF,")) return 1.0;
    const double f = DString(linea.c_str() + 4).A_Double();
    return std::isfinite(f) && f >= 0.01 ? f : 1.0;
}

// Every line from the start through the comment-aware reader.
void Recorre_Lineas(TFicheroULX& f, const std::function<void(const DString&)>& trata)
{
    f.Seek(0);
    DString linea;
    for (;;) {
        f.Lee_Linea(linea);
        if (linea.Es_Vacia() && f.Fin_Fichero()) return;
        trata(linea);
    }
}

// Fields of a line that starts with the key as its own first field, empty fields
// dropped; none when the line is not one.
bool Campos_Clave(const DString& linea, const char* clave, int minimo, Vector<DString>& campos)
{
    if (!linea.Vista().starts_with(clave)) return false;
    campos = Campos(linea, false);
    return campos.Num() >= minimo && campos.Elem(0) == clave;
}

// The easting of a zone's middle, how far from it a UTM position may lie (2,000 km,
// past any neighbouring zone's ground that a chart may be calibrated in) and the
// largest northing, in metres.
constexpr double Este_Central_UTM = 5e5;
constexpr double Alcance_Este_UTM = 2e6;
constexpr double Maximo_Norte_UTM = 1e7;

// Projection types whose point lines may give grid positions of their own kind.
bool Es_Rejilla_Propia(int tipo)
{
    return tipo == 3 || tipo == 6 || tipo == 7 || (tipo >= 8 && tipo <= 11) || tipo == 14;
}

// Degrees that name a place: the latitude within the poles, the longitude within
// a turn either way (charts across 180° go beyond it).
bool Es_Posicion(const TPuntoGrados& g)
{
    return std::fabs(g.x) <= 360 && std::fabs(g.y) <= 90;
}

bool Es_Sur(const DString& campo)
{
    return campo.Caracter(0) == 'S' || campo.Caracter(0) == 's';
}

// The fit of the points read, the world flag and the calibration error.
bool Ajusta_Calibracion(TMapa& mapa, DString& error)
{
    mapa.Calcula_Matriz_Calibracion();
    mapa.Calcula_Mundial();
    return mapa.Calcula_Error_Calibracion(error);
}

} // namespace

int32_t TMapa::Pixel_Truncado(double v)
{
    constexpr double maximo = std::numeric_limits<int32_t>::max();
    if (std::isnan(v)) return 0;
    return int32_t(std::clamp(v, -maximo, maximo));
}

bool TPuntoUnion::Lee_MAP(const DString& linea, const TProyeccion& proyeccion, int datum, double escala)
{
    const Vector<DString> c = Campos(linea, true);
    if (c.Num() < 16 || c.Elem(2).Es_Vacia() || c.Elem(3).Es_Vacia()) return false;
    pixel = vector2D(c.Elem(2).A_Double() / escala, c.Elem(3).A_Double() / escala);
    if (!c.Elem(6).Es_Vacia()) {
        TPuntoGrados g(c.Elem(9).A_Double() + c.Elem(10).A_Double() / 60,
                       c.Elem(6).A_Double() + c.Elem(7).A_Double() / 60);
        if (Es_Sur(c.Elem(8))) g.y = -g.y;
        if (c.Elem(11).Caracter(0) == 'W' || c.Elem(11).Caracter(0) == 'w') g.x = -g.x;
        if (!Es_Posicion(g)) return false;
        coordenada.Set_Grados(g);
        return true;
    }
    const bool sur = c.Num() > 16 && Es_Sur(c.Elem(16));
    if (Es_Rejilla_Propia(proyeccion.Retorna_Tipo())) {
        TPuntoProyZona z;
        z.zona = c.Elem(13);
        z.norte = !sur;
        if (!Lee_Valor_En_Rango(c.Elem(14).Vista(), -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida, z.x) ||
            !Lee_Valor_En_Rango(c.Elem(15).Vista(), -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida, z.y))
            return false;
        vector3D plano(0, 0, 0);
        return proyeccion.proyeccion->De_Punto_Zona(z, plano) &&
               proyeccion.proyeccion->Proyeccion_Zona_a_Grados(plano, coordenada, datum);
    }
    // A UTM position alone: the grid fields must be the line's last.
    if (c.Num() > 17) return false;
    const long zona = c.Elem(13).A_Entero();
    if (zona < 1 || zona > 60) return false;
    TPuntoUTM u;
    u.Set_Textos(c.Elem(14).Vista(), c.Elem(15).Vista(), int(zona), sur ? 'S' : 'N');
    // An easting of 0 is an empty field; northings run from the equator (or the false
    // northing of the south) to the pole: none is negative.
    if (!(std::fabs(u.x) >= 0.5) ||
        !Valor_En_Rango(u.x, Este_Central_UTM - Alcance_Este_UTM, Este_Central_UTM + Alcance_Este_UTM) ||
        !Valor_En_Rango(u.y, 0, Maximo_Norte_UTM))
        return false;
    coordenada.Set_UTM(u);
    return true;
}

bool TMapa::Abre_MAP(const TStringNomFitx& nombre, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        nombre_imagen = "";
        error = "Map file not found.";
        return false;
    }
    fichero = nombre;
    DString lineas[8];
    for (DString& l : lineas) f.Lee_Linea_Simple(l);
    if (lineas[0].Busca("OziExplorer") < 0) {
        error = "This .MAP seems not to be an OziExplorer map file";
        return false;
    }
    nombre_imagen = Ruta_Imagen(lineas[2], nombre);
    const Vector<DString> campos_datum = Campos(Texto_Fichero(lineas[4]), true);
    const DString nombre_datum = campos_datum.Num() > 0 ? campos_datum.Elem(0) : DString();
    const int datum_mapa = Lista_Datums().Busca_Datum(nombre_datum.c_str());
    if (datum_mapa < 0) {
        error = DString(IdiomaGPS.Texto(56)) + Texto_Citado(nombre_datum.c_str());
        return false;
    }
    const double escala = Factor_Escala(lineas[5]);
    TAvisosLectura avisos("Point");
    if (!Lee_Proyeccion_MAP(f, error) || !Lee_Puntos_MAP(f, error, datum_mapa, escala, avisos) ||
        !Lee_Poligono_MAP(f, error, datum_mapa, escala))
        return false;
    const int tipo = proyeccion.Retorna_Tipo();
    escalas_dos_puntos = tipo == Proy_LatLon || tipo == Proy_Mercator ? 1 : 0;
    datum = datum_mapa;
    puntos_en_proyeccion = 0;
    if (!Calcula_Puntos_Proyectados(error) || !Ajusta_Calibracion(*this, error)) return false;
    avisos.Escribe(error);
    if (error_calibracion <= Error_Maximo_LatLon || tipo != Proy_LatLon) return true;

    // Read as Lat/Long the points fit badly: the image is taken to be a UTM map,
    // unless the points have no UTM position.
    TProyeccion latlon;
    latlon.Copia(&proyeccion);
    proyeccion.Set_Tipo(Proy_UTM);
    DString error_utm;
    if (!Calcula_Puntos_Proyectados(error_utm)) {
        proyeccion.Copia(&latlon);
        Calcula_Puntos_Proyectados(error_utm);
    }
    return Ajusta_Calibracion(*this, error);
}

bool TMapa::Lee_Proyeccion_MAP(TFicheroULX& f, DString& error)
{
    DString linea_proyeccion, linea_setup;
    Recorre_Lineas(f, [&](const DString& linea) {
        if (linea.Vista().starts_with("Map Projection,"))
            linea_proyeccion = linea;
        else if (linea.Vista().starts_with("Projection Setup,"))
            linea_setup = linea;
    });
    if (proyeccion.Lee_MAP_Ozi(linea_proyeccion.c_str(), linea_setup.c_str(), error)) return true;
    if (error.Es_Vacia()) error = DString("Error reading MAP file: ") + Texto_Citado(linea_setup.c_str());
    return false;
}

bool TMapa::Lee_Puntos_MAP(TFicheroULX& f, DString& error, int datum_mapa, double escala, TAvisosLectura& avisos)
{
    puntos.Vacia();
    Recorre_Lineas(f, [&](const DString& linea) {
        if (!linea.Vista().starts_with("Point")) return;
        auto punto = std::make_unique<TPuntoUnion>();
        if (punto->Lee_MAP(linea, proyeccion, datum_mapa, escala)) {
            puntos.Inserta(punto.release());
            return;
        }
        // A point with its pixel given and its position refused is named; the
        // unused lines of a calibration have no pixel.
        const Vector<DString> c = Campos(linea, true);
        if (c.Num() > 3 && !c.Elem(2).Es_Vacia() && !c.Elem(3).Es_Vacia())
            avisos.Anyade(std::atoi(linea.c_str() + 5), Motivo_Aviso::Posicion);
    });
    if (puntos.Num() - puntos.Primero() >= 2) return true;
    // The list keeps its two points, blank ones where none was read.
    while (puntos.Num() - puntos.Primero() < 2) puntos.Inserta(new TPuntoUnion);
    error = "Error: Could not read 2 calibration points.";
    avisos.Escribe(error);
    return false;
}

bool TMapa::Lee_Poligono_MAP(TFicheroULX& f, DString&, int datum_mapa, double escala)
{
    ancho = alto = -1;
    poligono_pixels.Vacia();
    Vector<TPuntoCoord> vertices(8, 8);
    const int trabajo = Datum_Trabajo();
    Vector<DString> c;
    auto crece = [&](int32_t x, int32_t y) {
        ancho = std::max(ancho, x);
        alto = std::max(alto, y);
    };
    Recorre_Lineas(f, [&](const DString& linea) {
        if (Campos_Clave(linea, "IWH", 4, c)) {
            crece(Pixel_Truncado(c.Elem(2).A_Double() / escala),
                  Pixel_Truncado(c.Elem(3).A_Double() / escala));
        } else if (Campos_Clave(linea, "MMPXY", 4, c)) {
            const int32_t x = Pixel_Truncado(c.Elem(2).A_Double() / escala);
            const int32_t y = Pixel_Truncado(c.Elem(3).A_Double() / escala);
            crece(x, y);
            poligono_pixels.Inserta(new vector2D(x, y));
        } else if (Campos_Clave(linea, "MMPLL", 4, c)) {
            TPuntoGrados g(c.Elem(2).A_Double(), c.Elem(3).A_Double());
            DString e;
            if (!Es_Posicion(g) || !Transforma_Grados_Datum(g, datum_mapa, trabajo, e)) return;
            TPuntoCoord v;
            v.Set_Grados(g);
            vertices.Anyadir(v);
        }
    });
    if (vertices.Num() > 3) {
        poligono.puntos.Vacia();
        for (int i = 0; i < vertices.Num(); i++) poligono.puntos.Nuevo() = vertices.Elem(i);
        poligono.Borra_Proyectados();
        poligono.Calcula_Extremos();
        poligono.tipo = Polilinea_Cerrada;
    }
    if (ancho < 0)
        for (int i = puntos.Primero(); i < puntos.Num(); i++)
            crece(Pixel_Truncado(puntos[i].pixel.x), Pixel_Truncado(puntos[i].pixel.y));
    return true;
}

bool TMapa::Calcula_Error_Calibracion(DString& error)
{
    error_calibracion = 0;
    const int primero = puntos.Primero();
    if (puntos.Num() - primero <= 2) return true;
    double suma = 0;
    int n = 0;
    for (int i = primero + 2; i < puntos.Num(); i++) {
        const TPuntoUnion& p = puntos[i];
        if (!p.Valido()) continue;
        TPuntoProy c;
        TPuntoGrados calculado, dado;
        if (!Pixel_a_Coord(p.pixel, c) || !c.A_Grados(calculado, -1) ||
            !p.coordenada_trabajo.A_Grados(dado, -1)) {
            error = "Error in the projection calculations. (proy=>coords)";
            return false;
        }
        suma += calculado.Distancia(dado, 1);
        n++;
    }
    const double lado = std::max(ancho, alto) / Resolucion();
    if (n > 0 && lado > 0) error_calibracion = suma / n / lado;
    return true;
}

// Calibrations from an image's companion files: world files (six numbers of an
// affine transform) and INF files (two corner positions of a GIF map); writing a
// world file; and the chart's calibration expressed as an ECW header.
//
// A world file's six lines are the ground x and y change per pixel column, the x
// and y change per pixel row, and the ground position of the centre of the first
// pixel, as every program that writes them has it. Pixel positions here count from
// the image's corner: pixel (0.5, 0.5) is the position of lines 5 and 6, both when
// reading and when writing.

#include "maps/raster/Mapa.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "data/Avisos_lectura.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Calibracion_ecw.h"
#include "maps/raster/Visor_ecw.h"
#include "platform/gdal/Gdal_raster.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <string>

namespace {

// Pentaloc texts of the readers and writers.
constexpr int No_Abre = 50, No_Crea = 51, Linea_Rechazada = 561, Posicion_Rechazada = 562,
              Valor_Rechazado = 568;
constexpr int Sin_Calibracion = 56;
constexpr int Matriz_Singular = 619;

// The centre of the first pixel, where the world file's position lies.
constexpr double Centro = 0.5;

// World files by the extension of their image ("WLD" serves any image); each
// extension is tried as written and in lower case.
struct TWorldFile {
    const char* extension;
    const char* imagen;
};
constexpr TWorldFile World_Files[] = {
    {"TFW", "tif"}, {"TIFW", "tif"}, {"JGW", "jpg"}, {"JPGW", "jpg"}, {"JPW", "jpg"},
    {"PGW", "png"}, {"RSW", "rs"}, {"WLD", nullptr},
};

// The file beside the image with the extension, in the case found on disk; the
// name with the extension as written when neither case exists.
TStringNomFitx Companero(const TStringNomFitx& imagen, const char* extension)
{
    TStringNomFitx nombre = imagen;
    nombre.Cambia_Extension(extension);
    if (nombre.Existe()) return nombre;
    std::string ext(extension);
    for (char& c : ext) c = char(std::tolower((unsigned char)c));
    TStringNomFitx minusculas = imagen;
    minusculas.Cambia_Extension(ext.c_str());
    return minusculas.Existe() ? minusculas : nombre;
}

// One number of a world file in the C locale, a decimal comma accepted; the whole
// line must be the number.
bool Lee_Numero(const DString& linea, double& v)
{
    std::string t(linea.Vista());
    for (char& c : t)
        if (c == ',') c = '.';
    const char* p = t.c_str() + (t.size() > 1 && t[0] == '+');
    const char* fin = t.c_str() + t.size();
    const auto [resto, ec] = std::from_chars(p, fin, v);
    // Beyond the coordinates a file can carry a value is no ground size or position,
    // and the corners computed from it might overflow.
    return ec == std::errc() && resto == fin && Valor_En_Rango(v, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida);
}

DString Texto_Linea(const TStringNomFitx& nombre, int linea, int motivo)
{
    return DString(nombre) + ": " +
           Formatea_Seguro(IdiomaGPS.Texto(Linea_Rechazada), {linea, IdiomaGPS.Texto(motivo)});
}

TPuntoUnion* Punto_Plano(const vector2D& pixel, const vector2D& plano)
{
    auto* p = new TPuntoUnion;
    p->pixel = pixel;
    p->proyectado = p->proyectado_dado = plano;
    return p;
}

TPuntoUnion* Punto_Grados(const vector2D& pixel, const TPuntoGrados& g)
{
    auto* p = new TPuntoUnion;
    p->pixel = pixel;
    p->coordenada.Set_Grados(g);
    return p;
}

// After a companion file read: with a projection, the points' coordinates and
// positions on the plane; then the matrices. Without one, the plane positions of
// corner coordinates wait for the projection the caller chooses.
bool Completa_Georreferencia(TMapa& mapa, DString& error)
{
    const bool con_proyeccion = !mapa.proyeccion.No_Definida();
    if (!con_proyeccion && !mapa.puntos_en_proyeccion) return true;
    if (con_proyeccion && !mapa.Calcula_Coordenadas_Puntos(error)) return false;
    if (!mapa.Calcula_Matriz_Calibracion()) {
        error = "Error creating transformation matrix for this map";
        return false;
    }
    mapa.Calcula_Mundial();
    return true;
}

// The projection and datum of a GeoTIFF's own tags, for the world file's positions
// of a chart that has no projection: a world file names none.
void Proyeccion_De_Etiquetas(TMapa& mapa, const TStringNomFitx& imagen)
{
    if (!mapa.proyeccion.No_Definida() || !(imagen.Es_Extension("TIF") || imagen.Es_Extension("TIFF"))) return;
    TDatosCalibracionECW d;
    DString ignorado;
    if (!TVisorECW(gdal::Tipo_Raster::Plana).Lee_Info_ECW(imagen.c_str(), d, ignorado) || d.proyeccion == "RAW")
        return;
    TProyeccion p;
    const int datum = d.datum.Es_Vacia() ? 0 : Lista_Datums().Busca_Datum_WKT(d.datum.c_str());
    if (datum < 0 || !p.Lee_ECW(d.proyeccion.c_str(), ignorado) || !p.Calcula()) return;
    mapa.proyeccion.Copia(&p);
    mapa.datum = datum;
}

} // namespace

bool TMapa::Imagen_Es(const TStringNomFitx& nombre) const
{
    TStringNomFitx imagen;
    std::error_code e;
    return Nombre_Bitmap_Completo(imagen) &&
           (imagen == nombre || std::filesystem::equivalent(imagen.c_str(), nombre.c_str(), e));
}

bool TMapa::Calibra_Con_Companero(const TStringNomFitx& imagen, const char* extension)
{
    const TStringNomFitx companero = Companero(imagen, extension);
    if (!companero.Existe()) return false;
    DString ignorado;
    const bool leido =
        companero.Es_Extension("IMP") ? Abre_IMP(companero, ignorado) : Abre_MAP(companero, ignorado);
    return leido && Imagen_Es(imagen);
}

bool TMapa::Abre_TOP50(const TStringNomFitx&, DString& error)
{
    // Without the TOP50 library there is no calibration to ask it for.
    Comprueba_Instalacion_TOP50(error);
    return false;
}

bool TMapa::Lee_World_File(const TStringNomFitx& nombre, DString& error, int ancho_imagen, int alto_imagen)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(No_Abre), {nombre.c_str()});
        return false;
    }
    double l[6];
    for (double& v : l) {
        DString linea;
        const int numero = f.Lee_Linea(linea, 0, false) + 1;
        if (!Lee_Numero(linea, v)) {
            error = Texto_Linea(nombre, numero, Valor_Rechazado);
            return false;
        }
    }
    // Steps that put every pixel on one line (or one point) place no image.
    const double determinante = l[0] * l[3] - l[1] * l[2];
    const double escala = std::fabs(l[0]) + std::fabs(l[1]) + std::fabs(l[2]) + std::fabs(l[3]);
    if (!(std::fabs(determinante) > 1e-12 * escala * escala)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Matriz_Singular), {nombre.c_str()});
        return false;
    }
    // Pixel (column, row) counted from the centre of the first pixel.
    auto plano = [&l](double columna, double fila) {
        return vector2D(l[0] * columna + l[2] * fila + l[4], l[1] * columna + l[3] * fila + l[5]);
    };
    int w = ancho_imagen, h = std::abs(alto_imagen);
    if (w <= 0 || h <= 0) w = h = 100;
    puntos.Vacia();
    puntos.Inserta(Punto_Plano(vector2D(Centro, Centro), plano(0, 0)));
    puntos.Inserta(Punto_Plano(vector2D(w, h), plano(w - Centro, h - Centro)));
    puntos.Inserta(Punto_Plano(vector2D(w, 0), plano(w - Centro, -Centro)));
    escalas_dos_puntos = 0;
    puntos_en_proyeccion = 1;
    ancho = alto = -1;
    return true;
}

bool TMapa::Lee_INF(const TStringNomFitx& nombre, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(No_Abre), {nombre.c_str()});
        return false;
    }
    TPuntoGrados esquinas[2];
    for (TPuntoGrados& g : esquinas) {
        DString linea;
        const int numero = f.Lee_Linea(linea, 0, false) + 1;
        if (!g.Lee_GMS(linea.Vista())) {
            error = Texto_Linea(nombre, numero, Posicion_Rechazada);
            return false;
        }
    }
    const TStringNomFitx gif = Companero(nombre, "GIF");
    int32_t w = 0, h = 0;
    if (!Lee_Tamano_Imagen(gif.c_str(), w, h)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(No_Abre), {gif.c_str()});
        return false;
    }
    nombre_imagen = gif;
    ancho = w;
    alto = h;
    puntos.Vacia();
    puntos.Inserta(Punto_Grados(vector2D(0, 0), esquinas[0]));
    puntos.Inserta(Punto_Grados(vector2D(ancho, alto), esquinas[1]));
    escalas_dos_puntos = 0;
    puntos_en_proyeccion = 0;
    return true;
}

bool TMapa::Lee_Georreferencia(const TStringNomFitx& imagen, DString& error, bool& calibrado)
{
    calibrado = false;
    puntos_en_proyeccion = 1;
    // A companion that exists but does not read is reported when no other one reads.
    DString error_companero;
    // The world file of a MrSID image goes before every other reader, on the size
    // the chart has.
    const TStringNomFitx sdw = Companero(imagen, "SDW");
    const int32_t ancho_actual = ancho, alto_actual = alto;
    if (sdw.Existe() && Lee_World_File(sdw, error_companero, ancho_actual, alto_actual)) {
        nombre_imagen = imagen;
        if (imagen.Es_Extension("sdw")) nombre_imagen.Cambia_Extension("sid");
        ancho = ancho_actual;
        alto = alto_actual;
        return Completa_Georreferencia(*this, error);
    }
    if (imagen.Es_Extension("ECW") || imagen.Es_Extension("JP2"))
        return Lee_Georreferencia_ECW(imagen, error, calibrado);
    if (Formato_No_Disponible(imagen.c_str(), error)) return false;
    // A world file given in place of its image stands for the image.
    TStringNomFitx nombre = imagen;
    for (const TWorldFile& wf : World_Files)
        if (wf.imagen && imagen.Es_Extension(wf.extension)) nombre.Cambia_Extension(wf.imagen);
    // A TIFF whose tags do not fit its data is its own error, whatever calibrates it:
    // its size would be taken as the chart's.
    if (std::string e; (nombre.Es_Extension("TIF") || nombre.Es_Extension("TIFF")) &&
                       !gdal::Tiff_Cabe_En_Fichero(nombre.c_str(), e)) {
        error = e.c_str();
        return false;
    }
    int32_t w = -1, h = -1;
    if (!Lee_Tamano_Imagen(nombre.c_str(), w, h) || w <= 0 || h <= 0) w = h = -1;
    for (const TWorldFile& wf : World_Files) {
        const TStringNomFitx companero = Companero(imagen, wf.extension);
        if (companero.Existe() && Lee_World_File(companero, error_companero, w, h)) {
            nombre_imagen = nombre;
            // The size from the header, when it gave one, before the image is loaded.
            ancho = w;
            alto = h;
            Proyeccion_De_Etiquetas(*this, nombre);
            return Completa_Georreferencia(*this, error);
        }
    }
    // A GeoTIFF without world file: the georeference its tags carry.
    if (imagen.Es_Extension("TIF") || imagen.Es_Extension("TIFF")) {
        DString sin_tags;
        if (Lee_Georreferencia_ECW(imagen, sin_tags, calibrado, true)) return true;
        calibrado = false;
    }
    const TStringNomFitx inf = Companero(imagen, "INF");
    if (inf.Existe() && Lee_INF(inf, error_companero)) {
        nombre_imagen = nombre;
        return Completa_Georreferencia(*this, error);
    }
    error = error_companero.Es_Vacia() ? DString(IdiomaMapas.Texto(Sin_Calibracion)) : error_companero;
    return false;
}

bool TMapa::Lee_Georreferencia_ECW(const TStringNomFitx& nombre, DString& error, bool& calibrado, bool tiff)
{
    calibrado = true;
    TDatosCalibracionECW d;
    if (!TVisorECW(tiff ? gdal::Tipo_Raster::Plana : gdal::Tipo_Raster::JP2).Lee_Info_ECW(nombre.c_str(), d, error)) {
        calibrado = false;
        return false;
    }
    ancho = d.ancho;
    alto = d.alto;
    if (std::fabs(d.origen_x) < 0.0000001 && std::fabs(d.origen_y) < 0.0000001 && d.proyeccion == "RAW") {
        calibrado = false;
        error = "This ECW map has no calibration information on it";
        return false;
    }
    if (d.unidades < TDatosCalibracionECW::Metros || d.unidades > TDatosCalibracionECW::Pies) {
        error = " ECW with invalid eCellSizeUnits ";
        error << d.unidades;
        return false;
    }
    DString error_proyeccion;
    if (!proyeccion.Lee_ECW(d.proyeccion.c_str(), error_proyeccion) || !proyeccion.Calcula()) {
        error = error_proyeccion;
        calibrado = false;
    }
    // A file without a datum name is on WGS 84, the datum of every projection it names.
    const int indice = d.datum.Es_Vacia() ? 0 : Lista_Datums().Busca_Datum_WKT(d.datum.c_str());
    if (indice < 0) {
        error = DString(IdiomaGPS.Texto(56)) + d.datum;
        calibrado = false;
    }
    datum = indice;
    puntos_en_proyeccion = 1;
    const double x1 = d.origen_x + ancho * d.incremento_x, y1 = d.origen_y + alto * d.incremento_y;
    puntos.Vacia();
    puntos.Inserta(Punto_Plano(vector2D(0, 0), vector2D(d.origen_x, d.origen_y)));
    puntos.Inserta(Punto_Plano(vector2D(ancho, alto), vector2D(x1, y1)));
    puntos.Inserta(Punto_Plano(vector2D(ancho, 0), vector2D(x1, d.origen_y)));
    nombre_imagen = nombre;
    fichero = nombre;
    return !calibrado || Calcula_Coordenadas_Puntos(error);
}

bool TMapa::Guarda_World_File(const TStringNomFitx& nombre, DString& error)
{
    // A Lat/Long chart in metres writes its world file in degrees.
    const bool en_metros = proyeccion.Retorna_Tipo() == Proy_LatLon && proyeccion.Es_Metrica();
    auto recalcula = [this](bool metros) {
        proyeccion.Set_Metros_LatLon(metros);
        DString ignorado;
        Calcula_Puntos_Proyectados(ignorado);
        Calcula_Matriz_Calibracion();
    };
    if (en_metros) recalcula(false);
    // Pixels to the plane, on the pixel row negated.
    const TMatriz3 m = matriz_inversa;
    if (en_metros) recalcula(true);
    const double l1 = m.m[0][0], l2 = m.m[1][0], l3 = -m.m[0][1], l4 = -m.m[1][1];
    const double l5 = m.m[0][2] + (l1 + l3) * Centro, l6 = m.m[1][2] + (l2 + l4) * Centro;

    TFicheroULX f;
    if (f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO)) {
        f.Pon_Separador(0);
        for (double v : {l1, l2, l3, l4, l5, l6}) f.Printf("%.15f\r\n", v);
        if (f.Cierra()) return true;
    }
    error = Formatea_Seguro(IdiomaGPS.Texto(No_Crea), {nombre.c_str()});
    return false;
}

bool TMapa::Calcula_Calibracion_ECW(DString& error, bool& georreferenciado, TDatosCalibracionECW& datos)
{
    georreferenciado = false;
    try {
        const double w = ancho, h = alto;
        const vector2D pixels[3] = {{0, 0}, {w, h}, {w, 0}};
        const bool grados = proyeccion.Retorna_Tipo() == Proy_LatLon;
        vector2D pos[3];
        bool ok = ancho >= 1 && alto >= 1;
        for (int i = 0; ok && i < 3; i++) {
            TPuntoProy c;
            TPuntoGrados g;
            ok = Pixel_a_Coord(pixels[i], c) && (grados ? c.A_Grados(g, -1) : Coord_a_Proy(c, pos[i]));
            if (grados) pos[i] = g;
        }
        if (!ok) {
            error = "Error calculating ECW calibration";
            return false;
        }
        datos.unidades = grados ? TDatosCalibracionECW::Grados : TDatosCalibracionECW::Metros;
        datos.origen_x = pos[0].x;
        datos.origen_y = pos[0].y;
        datos.incremento_x = (pos[1].x - pos[0].x) / w;
        datos.incremento_y = (pos[1].y - pos[0].y) / h;
        datos.ancho = ancho;
        datos.alto = alto;
        // North-up: the top edge runs along the plane's x axis.
        const vector2D borde = pos[2] - pos[0];
        const bool largo = std::fabs(borde.x) > 0.0001 || std::fabs(borde.y) > 0.0001;
        const bool norte_arriba = !largo || std::fabs(std::atan2(borde.y, borde.x)) < 0.001;
        datos.datum = Lista_Datums().Datum_Actual().Nombre_ECW();
        georreferenciado = proyeccion.Nombre_ECW(datos.proyeccion) && norte_arriba;
        return true;
    } catch (...) {
        error = "Undefined error in TMapa::Calcula_Calibracion_ECW";
        return false;
    }
}

// The test map plug-in: a raster type whose pixels are a known pattern, a
// calibration type, a track type and a waypoint type, all small text files.
//
//   x.pzr  "PZR W H" then optional lines "geo LON1 LAT1 LON2 LAT2" (its own
//          calibration), "param KEY=VALUE" (display parameters) and
//          "zona FILE" (zones answered with a copy of that image file, placed in
//          the temporary folder, or "zona! FILE": the file itself).
//   x.pzc  "image NAME", "size W H", "geo LON1 LAT1 LON2 LAT2".
//   x.ptk  "name TEXT" then "LON LAT ELE SECONDS" per point.
//   x.pwp  "LON LAT NAME;DESCRIPTION;SYMBOL" per waypoint.
//   x.pvc  (writable) "layer ID NAME", "poly TYPE WIDTH COUNT" and its
//          "X Y Z" point lines.
//   x.pzw  (written only) "PZW W H" then the rows of 24-bit pixels top down,
//          blue, green, red; a name holding "fail" is refused at the first rows.
//   x.pdm  "PDM COLS ROWS" (optionally "short": one sample too few): an elevation
//          grid on 0.01 degree nodes from 2 E 42 N, sample 100 * row + column.
//
// Download_Map answers the request by its parameter text:
//   "grid COLS ROWS"  an ArcInfo ASCII grid "grid_N.asc" (N the request's counter)
//                     in the temporary folder on 0.01 degree cells from the
//                     request's first corner, sample 10 * row - column + 7 (row
//                     0 the northern one), asking for its import as WGS 84
//                     degrees (IMPORTDEM);
//   "none"            success without a file;
//   anything else     failure with the text "no map for PARAM".
//
// Pixel (x, y), y downwards: red x mod 256, green y mod 256, blue 255 on the
// light squares of a 32-pixel checkerboard, else 0.

#include "maps/raster/plugins/ZarvoPlugIn.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifndef ZPI_PRUEBA_VERSION
// A build can define this beforehand, so the same source can also give a plug-in that reports
// another interface version.
#define ZPI_PRUEBA_VERSION ZARVO_PLUGIN_VERSION
#endif

// C linkage keeps the function names unmangled so they can be looked up by name, and default
// visibility exports them even in a build that hides symbols.
#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

// Holds its own copy of the path, so the caller's text need not outlive ZarvoPlugIn_SetTempFolder.
std::string Carpeta_Temporal = ".";
// Raised only by an Abre_Raster that succeeds and lowered by Cierra_Raster, so balanced calls
// bring it back to 0.
int Mapas_Abiertos = 0;

// State of an open vector map, kept in mapa->reservado. The stream is opened only for writing; the
// reader needs just the name.
struct TVectorial {
    std::string fichero;
    std::ofstream salida;
};

// State of an open raster, owned through dib->reservado from Abre_Raster until Cierra_Raster.
struct TRaster {
    int ancho = 0, alto = 0;
    // Empty means that zones are drawn from the pattern.
    std::string zona;
    bool zona_propia = false;
};

// A file that cannot be opened gives an empty list, the same as an empty file, so callers check
// both cases at once.
std::vector<std::string> Lineas(const char* fichero)
{
    std::ifstream f(fichero);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) {
        // getline removes only the line feed; without this, names from files with CR LF ends would
        // keep a stray '\r'.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

// A null s drops the text, so callers need no check before reporting.
void Pon(TStringPlugIn* s, const std::string& t)
{
    if (s) s->Pon_Texto(s, t.c_str());
}

// resto changes only on a match: "geo 2 42 3 41" with "geo " leaves "2 42 3 41". Prefixes carry
// their final space, which is what keeps "zona " from matching a "zona! " line.
bool Empieza(const std::string& l, const char* p, std::string& resto)
{
    const size_t n = std::strlen(p);
    if (l.compare(0, n, p) != 0) return false;
    resto = l.substr(n);
    return true;
}

// Builds a calibration from two points: pixel (0, 0) at the first corner and (w, h), the outer
// edge rather than the last pixel, at the second. With "2 42 3 41" and 100 x 50, P0 is 0,0 at 2,
// 42 and P1 is 100,50 at 3, 41. Numbers missing from geo stay 0.
std::string Imp(const std::string& imagen, int w, int h, const std::string& geo)
{
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    std::istringstream(geo) >> lon1 >> lat1 >> lon2 >> lat2;
    char t[512];
    std::snprintf(
        t, sizeof t,
        "ZarvoGPS MAP File\r\n<Header>\r\nProjection=1,Lat/Long,\r\nCoordinates=1\r\nDatum=WGS 84\r\n"
        "</Header>\r\n<Map>\r\nBitmap=%s\r\nBitmapWidth=%d\r\nBitmapHeight=%d\r\n</Map>\r\n"
        "<Calibration>\r\nP0=0,0,A,%.9f,%.9f\r\nP1=%d,%d,A,%.9f,%.9f\r\n</Calibration>\r\n",
        imagen.c_str(), w, h, lon1, lat1, w, h, lon2, lat2);
    return t;
}

} // namespace

EXPORTA int32_t ZarvoPlugIn_Version()
{
    return ZPI_PRUEBA_VERSION;
}

EXPORTA const char* ZarvoPlugIn_VersionStr()
{
    return "test 1.0";
}

EXPORTA int32_t ZarvoPlugIn_VersionPriv()
{
    return 7;
}

// A null folder goes back to the current one.
EXPORTA void ZarvoPlugIn_SetTempFolder(const char* carpeta)
{
    Carpeta_Temporal = carpeta ? carpeta : ".";
}

EXPORTA uint8_t ZarvoPlugIn_Init(int32_t* valor)
{
    *valor = 1;
    return 1;
}

EXPORTA void ZarvoPlugIn_Close() {}

// Triples of number, label and extension, all parted by bars. The bar that ends the first literal
// is needed, as the two literals are joined into one text.
EXPORTA const char* ZarvoPlugIn_GetTipoArchivos()
{
    return "1|Test pattern raster|pzr|1001|Test raster output|pzw|2|Test calibration|pzc|3|Test elevation|pdm|8|"
           "Test track|ptk|9|Test waypoints|pwp|1006|Test vector|pvc";
}

// Maps open now, for tests that watch the handles.
EXPORTA int32_t ZarvoPlugIn_Prueba_Abiertos()
{
    return Mapas_Abiertos;
}

// Until release() the unique_ptr owns the raster, so a refused file frees it and leaves dib and
// the open count untouched.
EXPORTA uint8_t ZarvoPlugIn_Abre_Raster(const char* fichero, TDatosDibPlugIn* dib, TStringPlugIn* error)
{
    const std::vector<std::string> l = Lineas(fichero);
    auto r = std::make_unique<TRaster>();
    if (l.empty() || std::sscanf(l[0].c_str(), "PZR %d %d", &r->ancho, &r->alto) != 2 || r->ancho <= 0 ||
        r->alto <= 0) {
        Pon(error, std::string("not a test pattern file: ") + fichero);
        return 0;
    }
    std::string parametros, resto;
    // Each param line adds to the text, while a later zone line replaces the file of an earlier
    // one. The geo lines are left to Lee_Calibracion, which reads the file again.
    for (const std::string& x : l) {
        if (Empieza(x, "param ", resto)) parametros += resto + "\n";
        if (Empieza(x, "zona ", resto)) r->zona = resto;
        if (Empieza(x, "zona! ", resto)) {
            r->zona = resto;
            r->zona_propia = true;
        }
    }
    Pon(dib->parametros, parametros);
    dib->ancho = r->ancho;
    dib->alto = r->alto;
    dib->bits_pixel = 24;
    dib->cargar_entero = 0;
    // Ownership passes to dib here, after the last step that can refuse the file; Cierra_Raster
    // deletes it.
    dib->reservado = r.release();
    Mapas_Abiertos++;
    return 1;
}

// Answers in one of two ways: a file name in zona->fichero, or pixels written into a bitmap that
// zona creates. It returns 0 with an error text, 1 when answered, and 2 without a text for a
// reversed source rectangle.
EXPORTA int32_t ZarvoPlugIn_Abre_Zona(TDatosDibPlugIn* dib, int32_t izquierda, int32_t derecha,
                                      int32_t arriba, int32_t abajo, int32_t* ancho, int32_t* alto,
                                      TDatosZonaPlugIn* zona, TStringPlugIn* error, TMonitorProcPlugIn*)
{
    const auto* r = static_cast<const TRaster*>(dib->reservado);
    if (!r || *ancho <= 0 || *alto <= 0) {
        Pon(error, "bad zone");
        return 0;
    }
    // Zone files come before the rectangle check, so they are answered whatever rectangle is asked
    // for.
    if (!r->zona.empty()) {
        std::string ruta = r->zona;
        if (!r->zona_propia) {
            // A copy in the temporary folder, which the host takes over.
            ruta = Carpeta_Temporal + "/pzr_zona_" + std::filesystem::path(r->zona).filename().string();
            std::error_code ec;
            // Each zone of a map uses the same temporary name, so the copy must be allowed to
            // replace the previous one.
            std::filesystem::copy_file(r->zona, ruta, std::filesystem::copy_options::overwrite_existing, ec);
        }
        std::snprintf(zona->fichero, sizeof zona->fichero, "%s", ruta.c_str());
        return 1;
    }
    // Both ends are inclusive: equal values mean one pixel, and only a reversed pair is empty.
    if (izquierda > derecha || arriba > abajo) return 2;
    zona->ancho = *ancho;
    // The negative height marks rows stored top down, which matches the loop below: row 0 is
    // arriba, at the start of the buffer.
    zona->alto = -*alto;
    zona->bits = 24;
    // Size and bits must be set before this call; pixeles and bytes_fila are read only after it.
    zona->Crea_Bitmap(zona);
    if (!zona->pixeles) {
        Pon(error, "no bitmap");
        return 0;
    }
    for (int j = 0; j < *alto; j++) {
        uint8_t* fila = zona->pixeles + int64_t(j) * zona->bytes_fila;
        // Picks the nearest earlier source row. The + 1 counts the inclusive end: rows 0 to 63 on
        // 16 output rows give j = 3 the row 3 * 64 / 16 = 12. The 64-bit product avoids overflow
        // on large maps.
        const int y = arriba + int(int64_t(j) * (abajo - arriba + 1) / *alto);
        for (int i = 0; i < *ancho; i++) {
            const int x = izquierda + int(int64_t(i) * (derecha - izquierda + 1) / *ancho);
            // The shift by 5 gives the square's number on each axis, and an odd sum is light: (40,
            // 10) gives 1 + 0, so 255; (40, 40) gives 1 + 1, so 0.
            fila[3 * i] = ((x >> 5) + (y >> 5)) & 1 ? 255 : 0;
            // The cast keeps the low byte, which is the mod 256 of the pattern: y = 300 gives 44.
            fila[3 * i + 1] = uint8_t(y);
            fila[3 * i + 2] = uint8_t(x);
        }
    }
    // Source pixels per output pixel across: columns 0 to 63 on a width of 16 give 4.
    zona->nivel_origen = float(double(derecha - izquierda + 1) / *ancho);
    return 1;
}

// Call once for each successful open, as the count drops every time. Clearing reservado makes a
// later Abre_Zona answer "bad zone" instead of using the freed raster.
EXPORTA void ZarvoPlugIn_Cierra_Raster(TDatosDibPlugIn* dib)
{
    delete static_cast<TRaster*>(dib->reservado);
    dib->reservado = nullptr;
    Mapas_Abiertos--;
}

// Takes a calibration file or a pattern file that carries its own geo line; both end in the same
// text from Imp.
EXPORTA uint8_t ZarvoPlugIn_Lee_Calibracion(const char* fichero, TStringPlugIn* calibracion,
                                            TStringPlugIn* error)
{
    const std::vector<std::string> l = Lineas(fichero);
    std::string imagen, geo, resto;
    int w = 0, h = 0;
    // For a pattern file the image is the file itself, named without its folder, and the size
    // comes from its header.
    if (!l.empty() && std::sscanf(l[0].c_str(), "PZR %d %d", &w, &h) == 2)
        imagen = std::filesystem::path(fichero).filename().string();
    for (const std::string& x : l) {
        if (Empieza(x, "image ", resto)) imagen = resto;
        if (Empieza(x, "geo ", resto)) geo = resto;
        if (Empieza(x, "size ", resto)) std::sscanf(resto.c_str(), "%d %d", &w, &h);
    }
    if (imagen.empty() || geo.empty() || w <= 0 || h <= 0) {
        Pon(error, std::string("no calibration in ") + fichero);
        return 0;
    }
    Pon(calibracion, Imp(imagen, w, h, geo));
    return 1;
}

// With leer_datos 0 only the header and projection texts are filled, and no sample memory is asked
// for.
EXPORTA uint8_t ZarvoPlugIn_Lee_DEM(const char* fichero, TDemPlugIn* dem, TStringPlugIn* error,
                                    TMonitorProcPlugIn*, uint8_t leer_datos)
{
    const std::vector<std::string> l = Lineas(fichero);
    int columnas = 0, filas = 0;
    if (l.empty() || std::sscanf(l[0].c_str(), "PDM %d %d", &columnas, &filas) != 2 || columnas <= 0 ||
        filas <= 0) {
        Pon(error, std::string("no elevation grid in ") + fichero);
        return 0;
    }
    char cabecera[256];
    std::snprintf(cabecera, sizeof cabecera,
                  "BYTEORDER I\r\nNROWS %d\r\nNCOLS %d\r\nNBITS 16\r\nULXMAP 2\r\nULYMAP 42\r\n"
                  "XDIM 0.01\r\nYDIM 0.01\r\n",
                  filas, columnas);
    Pon(dem->cabecera, cabecera);
    Pon(dem->proyeccion, "Projection    GEOGRAPHIC\r\nDatum         WGS 84\r\nUnits         DD\r\n");
    if (!leer_datos) return 1;
    const bool corto = l[0].find("short") != std::string::npos;
    // The header still promises the full grid, so "short" makes the data disagree with it: 4 x 3
    // gives 11 samples instead of 12.
    const uint64_t n = uint64_t(columnas) * uint64_t(filas) - (corto ? 1 : 0);
    // The memory comes from dem and is handed back in dem->muestras, so it is not freed here.
    auto* muestras = static_cast<uint8_t*>(dem->Reserva(n * 2));
    if (!muestras) return 0;
    for (uint64_t i = 0; i < n; i++) {
        const int v = 100 * int(i / uint64_t(columnas)) + int(i % uint64_t(columnas));
        muestras[2 * i] = uint8_t(v & 0xFF);
        muestras[2 * i + 1] = uint8_t(v >> 8);
    }
    dem->muestras = muestras;
    return 1;
}

EXPORTA uint8_t ZarvoPlugIn_Download_Map(const char* parametro, TDatosDownloadMap* peticion, const char* carpeta,
                                         TStringPlugIn* ficheros, TStringPlugIn* error, TMonitorProcPlugIn*,
                                         TStringPlugIn* respuesta)
{
    const std::string p = parametro ? parametro : "";
    int columnas = 0, filas = 0;
    // Tested before the request is looked at, so "none" succeeds even with a null peticion, and
    // ficheros stays untouched.
    if (p == "none") return 1;
    // The null test must precede the size test, and both must precede the reads of contador, lon1
    // and lat1 below.
    if (std::sscanf(p.c_str(), "grid %d %d", &columnas, &filas) != 2 || columnas <= 0 || filas <= 0 ||
        !peticion || peticion->size < int32_t(sizeof(TDatosDownloadMap))) {
        Pon(error, "no map for " + p);
        return 0;
    }
    const std::string nombre =
        std::string(carpeta ? carpeta : ".") + "/grid_" + std::to_string(peticion->contador) + ".asc";
    std::ofstream f(nombre);
    f << "ncols " << columnas << "\nnrows " << filas << "\nxllcorner " << peticion->lon1 << "\nyllcorner "
      << peticion->lat1 << "\ncellsize 0.01\nNODATA_value -9999\n";
    // Rows go from north to south, the order of an ASCII grid: row 2, column 3 holds 20 - 3 + 7 =
    // 24.
    for (int fila = 0; fila < filas; fila++) {
        for (int col = 0; col < columnas; col++)
            f << 10 * fila - col + 7 << (col + 1 < columnas ? " " : "\n");
    }
    // The stream keeps an earlier failure, so this check also covers a file that could not be
    // opened.
    if (!f) {
        Pon(error, "cannot write " + nombre);
        return 0;
    }
    Pon(ficheros, nombre + ";");
    Pon(respuesta, "IMPORTDEM=1\nPROYECTION=Lat/Long\nDATUM=WGS 84\n");
    return 1;
}

// The image being written (one at a time) and its name.
static std::FILE* Salida = nullptr;
// Kept because AddLines and Close are not given the name: one looks for "fail" in it, the other
// may have to delete the file.
static std::string Nombre_Salida;

// A Create while another image is open fails before reaching fopen, so the open image is not
// disturbed.
EXPORTA uint8_t ZarvoPlugIn_Save_Raster_Create(const char* fichero, TDatosSaveDibPlugIn* datos,
                                               TStringPlugIn* error)
{
    if (Salida || !(Salida = std::fopen(fichero, "wb"))) {
        Pon(error, std::string("cannot write ") + fichero);
        return 0;
    }
    Nombre_Salida = fichero;
    // Asks for the only depth that AddLines accepts.
    datos->bits_deseados = 24;
    datos->orden_filas = 0;
    // The sign of the height is dropped for the header: -48 is written as 48.
    std::fprintf(Salida, "PZW %d %d\n", int(datos->ancho), int(datos->alto < 0 ? -datos->alto : datos->alto));
    return 1;
}

// Refusing here rather than in Create lets a test meet a failure once the file already exists. The
// search covers the whole path, folders included.
EXPORTA uint8_t ZarvoPlugIn_Save_Raster_AddLines(TDatosSaveDibPlugIn*, TLineasSaveDibPlugIn* lineas,
                                                 TMonitorProcPlugIn*, TStringPlugIn* error)
{
    if (Nombre_Salida.find("fail") != std::string::npos || lineas->bits != 24) {
        Pon(error, "rows refused");
        return 0;
    }
    // Source rows are padded to 4 bytes: a width of 5 takes 15 bytes of pixels in a row of 16.
    // Only the 15 are written.
    const size_t fila = size_t((lineas->ancho * 24 + 31) / 32 * 4);
    for (int32_t y = 0; y < lineas->filas; y++)
        std::fwrite(lineas->pixeles + size_t(y) * fila, 1, size_t(lineas->ancho) * 3, Salida);
    return 1;
}

// Needs a Create that succeeded, since fclose must have an open stream. Clearing Salida allows the
// next Create, and a nonzero fallo deletes the partial file after it is closed.
EXPORTA uint8_t ZarvoPlugIn_Save_Raster_Close(TDatosSaveDibPlugIn*, uint8_t fallo, TMonitorProcPlugIn*,
                                              TStringPlugIn*)
{
    std::fclose(Salida);
    Salida = nullptr;
    if (fallo) std::remove(Nombre_Salida.c_str());
    return 1;
}

// Gathers all points before the first callback, because the header passed with each one already
// holds the total count. A file without points therefore makes no callback.
EXPORTA uint8_t ZarvoPlugIn_Read_Track2(const char* fichero, TCallbackTrackPlugIn* lector,
                                        TStringPlugIn* error)
{
    const std::vector<std::string> l = Lineas(fichero);
    std::string nombre, resto;
    std::vector<TPuntoTrackPlugIn> puntos;
    for (const std::string& x : l) {
        if (Empieza(x, "name ", resto)) {
            nombre = resto;
            continue;
        }
        TPuntoTrackPlugIn p{};
        p.size = sizeof p;
        long long t = 0;
        // Lines without all four numbers, blank ones included, are skipped without an error.
        if (std::sscanf(x.c_str(), "%lf %lf %lf %lld", &p.lon, &p.lat, &p.altitud_gps, &t) != 4) continue;
        p.altitud_baro = p.altitud_gps;
        p.tiempo = t;
        puntos.push_back(p);
    }
    if (puntos.empty()) {
        Pon(error, std::string("no points in ") + fichero);
        return 0;
    }
    TTrackPlugIn cabecera{};
    cabecera.size = sizeof cabecera;
    cabecera.num_puntos = int32_t(puntos.size());
    // Points into a local string, valid only until this function returns.
    cabecera.texto1 = nombre.c_str();
    cabecera.texto2 = "test track";
    cabecera.texto3 = "";
    for (const TPuntoTrackPlugIn& p : puntos) lector->Punto(lector, &cabecera, &p);
    return 1;
}

// Present to show that the callback reader is preferred.
EXPORTA uint8_t ZarvoPlugIn_Read_Track(const char*, TStringPlugIn*, TStringPlugIn* error)
{
    Pon(error, "ZarvoPlugIn_Read_Track was called");
    return 0;
}

// Hands over each waypoint as its line is read, so nothing is gathered; a file that yields none is
// a failure.
EXPORTA uint8_t ZarvoPlugIn_Read_Wpts2(const char* fichero, TCallbackWptsPlugIn* lector, TStringPlugIn* error)
{
    int n = 0;
    for (const std::string& x : Lineas(fichero)) {
        TWptPlugIn w{};
        w.size = sizeof w;
        int usados = 0;
        // %n stores the offset of the name but does not count as a field, hence 2: for "2.5 41.5
        // Home" usados is 9.
        if (std::sscanf(x.c_str(), "%lf %lf %n", &w.lon, &w.lat, &usados) != 2) continue;
        std::string textos[3];
        std::istringstream resto(x.substr(size_t(usados)));
        // Fields that are absent stay empty: "Home;;Flag" gives "Home", "" and "Flag".
        for (std::string& t : textos) std::getline(resto, t, ';');
        // These pointers refer to textos, which ends with this turn of the loop, so they hold only
        // during the callback.
        w.nombre = textos[0].c_str();
        w.descripcion = textos[1].c_str();
        w.texto3 = textos[2].c_str();
        lector->Waypoint(lector, &w);
        n++;
    }
    if (n == 0) Pon(error, std::string("no waypoints in ") + fichero);
    return n > 0;
}

// Writing creates or empties the file at once; reading only checks that it exists and leaves the
// contents to Read_Vector_Map3.
EXPORTA uint8_t ZarvoPlugIn_Open_Vector_Map(const char* fichero, TVectorMapPlugIn* mapa, TStringPlugIn* error)
{
    auto v = std::make_unique<TVectorial>();
    v->fichero = fichero;
    if (mapa->escritura) v->salida.open(fichero);
    if (mapa->escritura ? !v->salida : !std::filesystem::exists(fichero)) {
        Pon(error, std::string("cannot open ") + fichero);
        return 0;
    }
    mapa->reservado = v.release();
    return 1;
}

// Deleting the state also closes its stream, which flushes the last lines written.
EXPORTA uint8_t ZarvoPlugIn_Close_Vector_Map(TVectorMapPlugIn* mapa, TStringPlugIn*)
{
    delete static_cast<TVectorial*>(mapa->reservado);
    mapa->reservado = nullptr;
    return 1;
}

EXPORTA uint8_t ZarvoPlugIn_Add_Layer(TVectorMapPlugIn* mapa, TPolilineaPlugIn* capa, TStringPlugIn*)
{
    // A null name is written as empty text, since streaming a null char pointer is undefined.
    static_cast<TVectorial*>(mapa->reservado)->salida << "layer " << capa->capa << " "
                                                      << (capa->nombre ? capa->nombre : "") << "\n";
    return 1;
}

EXPORTA uint8_t ZarvoPlugIn_Add_Poliline_Vector_Map(TVectorMapPlugIn* mapa, TPolilineaPlugIn* l, int32_t n,
                                                    TPuntoPlugIn* puntos, TStringPlugIn*)
{
    std::ofstream& f = static_cast<TVectorial*>(mapa->reservado)->salida;
    // The count goes ahead of the points because the reader uses it to know how many lines belong
    // to the polyline.
    f << "poly " << l->tipo << " " << l->ancho << " " << n << "\n";
    for (int32_t i = 0; i < n; i++) f << puntos[i].x << " " << puntos[i].y << " " << puntos[i].z << "\n";
    return 1;
}

// Reads the file by the name kept at opening. Lines that are not a poly header, such as the layer
// ones, are passed over.
EXPORTA uint8_t ZarvoPlugIn_Read_Vector_Map3(TVectorMapPlugIn* mapa, TReadVectorMapPlugIn* lector,
                                             TStringPlugIn*, TMonitorProcPlugIn*)
{
    const std::vector<std::string> l = Lineas(static_cast<TVectorial*>(mapa->reservado)->fichero.c_str());
    for (size_t i = 0; i < l.size(); i++) {
        TPolilineaPlugIn r{};
        r.size = sizeof r;
        int n = 0;
        if (std::sscanf(l[i].c_str(), "poly %d %f %d", &r.tipo, &r.ancho, &n) != 3) continue;
        // The number returned by the callback ties the points that follow to this polyline.
        const int32_t numero = lector->Polilinea(lector, &r);
        for (int k = 0; k < n && i + 1 < l.size(); k++) {
            TPuntoPlugIn p{};
            p.size = sizeof p;
            std::sscanf(l[++i].c_str(), "%lf %lf %lf", &p.x, &p.y, &p.z);
            lector->Punto(lector, numero, &p, k == n - 1);
        }
    }
    return 1;
}

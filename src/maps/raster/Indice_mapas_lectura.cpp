// The index file "indexmap.dat" and the header record of an indexed elevation model.

#include "base/Fichero_ulx.h"
#include "base/Lanza_error.h"
#include "base/Registra.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "maps/raster/Indice_mapas.h"
#include "maps/raster/Submapas.h"
#include "platform/gdal/Gdal_raster.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// Lee_Listas refuses a file with any other number, which leads to a rebuild by scanning. A change
// to the order or types of what Escribe_Listas writes needs a new number here.
constexpr int32_t Version_Indice = 7;
// A map, model or data-file entry takes at least this many bytes of the file: what
// bounds a count read from it before anything is made.
constexpr int64_t Min_Bytes_Entrada = 3 + 28;

// Checks a count just read against the bytes that follow it. At 31 bytes an entry, 310 remaining
// bytes allow 10 entries and refuse 11. The product is made in 64 bits so that a huge damaged
// count cannot overflow and pass. Zero is a valid, empty list.
bool Cuenta_Valida(TFicheroULX& f, int32_t n)
{
    return !f.Hay_Fallo() && n >= 0 && int64_t(n) * Min_Bytes_Entrada <= f.Longitud64() - f.Retorna_Posicion();
}

bool Valido(double v)
{
    return std::isfinite(v);
}

// The record already passed its checks: a calibration that no longer fits the
// points leaves the chart without matrices, as its open would. Chart layers too.
void Calibra_Leido(TMapa& mapa)
{
    DString error;
    if (mapa.Calcula_Puntos_Proyectados(error)) mapa.Calcula_Matriz_Calibracion();
    if (!mapa.submapas) return;
    for (int i = mapa.submapas->mapas.Primero(); i < mapa.submapas->mapas.Num(); i++)
        Calibra_Leido(mapa.submapas->mapas[i]);
}

} // namespace

// Derives the extent from the north-west node and the steps, with y decreasing southwards: x0 = 0,
// y0 = 45, steps of 0.01, 1000 columns and 500 rows reach x1 = 10 and y1 = 40. The four corners
// are all added because a rectangle in UTM is not one in degrees. On failure the extent may be
// left empty or partial, so the result must be checked.
bool TDemIndice::Calcula_Extension()
{
    extension.Vacia();
    // Written as !(dx > 0) so that a NaN is refused along with zero and negative steps; Valido
    // then refuses infinity.
    if (columnas <= 0 || filas <= 0 || !Valido(x0) || !Valido(y0) || !(dx > 0) || !(dy > 0) || !Valido(dx) ||
        !Valido(dy))
        return false;
    const double x1 = x0 + dx * columnas, y1 = y0 - dy * filas;
    for (const double x : {x0, x1})
        for (const double y : {y0, y1}) {
            TPuntoCoord c;
            if (zona == 0) {
                // Longitudes up to 360 pass, which admits grids counted eastwards from 0 as well
                // as from -180.
                if (std::fabs(y) > 90 || std::fabs(x) > 360) return false;
                c.Set_Grados(TPuntoGrados(x, y));
            } else {
                // The sign of zona carries the hemisphere: -19 is zone 19 south. T and C are
                // merely band letters that lie north and south of the equator.
                TPuntoUTM u(x, y, std::abs(zona), zona > 0 ? 'T' : 'C');
                if (!c.Set_UTM(u)) return false;
            }
            extension.Anyadir_Punto(c, 0, false);
        }
    return extension.Es_Valido();
}

// Reads a text header of one key and value per line, in any order and letter case. Short lines and
// unknown keys are passed over. A missing key leaves its field as it was, and Calcula_Extension
// then decides whether the whole makes a usable grid.
bool TDemIndice::Abre_Cabecera(const TStringNomFitx& nombre, DString& error)
{
    if (Es_Tiff_Elevacion(nombre)) return Abre_Tiff(nombre, error);
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = f.Error();
        return false;
    }
    DString texto;
    f.Lee_Todo(texto);
    fichero = nombre;
    Vector<DString> lineas;
    texto.Separa("\r\n", lineas, -1, false);
    for (int i = lineas.Primero(); i < lineas.Num(); i++) {
        Vector<DString> partes;
        lineas[i].Separa(" \t", partes, -1, false);
        // Num() is the end of the index range that starts at Primero(), so the number of parts is
        // their difference.
        if (partes.Num() - partes.Primero() < 2) continue;
        DString clave = partes[partes.Primero()];
        clave.Mayusculas(false);
        const double v = partes[partes.Primero() + 1].A_Double();
        if (clave == "NCOLS") columnas = int32_t(v);
        else if (clave == "NROWS") filas = int32_t(v);
        else if (clave == "ULXMAP") x0 = v;
        else if (clave == "ULYMAP") y0 = v;
        else if (clave == "XDIM") dx = v;
        else if (clave == "YDIM") dy = v;
        else if (clave == "ZONE") zona = int32_t(v);
    }
    if (Calcula_Extension()) return true;
    error = DString("Not an elevation header: ") + nombre;
    return false;
}

// Fills the same fields as a text header from a TIFF's georeference, so that later code need not
// know where a model came from.
bool TDemIndice::Abre_Tiff(const TStringNomFitx& nombre, DString& error)
{
    gdal::Info_Raster info;
    gdal::Georreferencia g;
    std::string motivo;
    fichero = nombre;
    if (!gdal::Lee_Info_Tiff(nombre.c_str(), info, motivo, &g)) {
        error = motivo.c_str();
        return false;
    }
    // The grids read as elevation models: geographic degrees or a UTM zone (NUTMzz,
    // SUTMzz); the nodes at the pixels' centres.
    const std::string& p = g.proyeccion;
    // NUTM30 gives zone 30 and SUTM19 gives -19: the number starts at the fifth character. Other
    // projections get 0 here, the value for degrees, and are refused by name before
    // Calcula_Extension can take them for that.
    const bool utm = p.size() == 6 && p.compare(1, 3, "UTM") == 0 && (p[0] == 'N' || p[0] == 'S');
    zona = utm ? std::atoi(p.c_str() + 4) * (p[0] == 'N' ? 1 : -1) : 0;
    columnas = info.ancho;
    filas = info.alto;
    dx = g.incremento_x;
    // Rows that run southwards have a negative increment, which becomes a positive dy. A raster
    // stored the other way round ends with a negative dy, and Calcula_Extension refuses it.
    dy = -g.incremento_y;
    // Moves from the pixel's outer corner to its centre: with an origin of (10, 50) and steps of
    // 0.5, the first node is at (10.25, 49.75).
    x0 = g.origen_x + dx / 2;
    y0 = g.origen_y - dy / 2;
    if ((utm || p == "GEOGRAPHIC") && Calcula_Extension()) return true;
    error = DString("Not an elevation model in degrees or UTM: ") + nombre;
    return false;
}

// The order and types must match Lee_Cabecera exactly, since the record carries no field names.
void TDemIndice::Escribe_Cabecera(TFicheroULX& f) const
{
    f << columnas << filas << zona << x0 << y0 << dx << dy;
}

// The extent is not stored but worked out again, which also rejects a record whose numbers make no
// grid.
bool TDemIndice::Lee_Cabecera(TFicheroULX& f)
{
    f >> columnas >> filas >> zona >> x0 >> y0 >> dx >> dy;
    return !f.Hay_Fallo() && Calcula_Extension();
}

// Replaces the lists in memory with those of the file. A false result covers a file that cannot be
// opened, has another version or is damaged, and may leave the lists partly filled; Actualiza
// answers it with a scan and a new file.
bool TIndiceMapas::Lee()
{
    mapas.clear();
    dems.clear();
    datos.clear();
    TFicheroULX f;
    if (!f.Abre(fichero_indice.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return false;
    bool ok = false;
    // A damaged record may make a reader throw; that counts as a failed read like any other and
    // must not stop the program.
    try {
        ok = Lee_Listas(f);
    } catch (...) {
        ok = false;
    }
    // An empty file fails too, but gives no line in the log.
    if (!ok && f.Longitud64() > 0) {
        DString linea;
        linea.Formatea("The map index %s is not whole: it is rebuilt by the next scan", fichero_indice.c_str());
        Registra_Linea(linea.c_str());
    }
    return ok;
}

// The file holds a version, a total and three lists, each with its own count in front: maps,
// models and data files. Any failure ends the read, because without record lengths there is no way
// to find where the next entry starts.
bool TIndiceMapas::Lee_Listas(TFicheroULX& f)
{
    int32_t version = 0, total = 0, n = 0;
    f >> version >> total >> n;
    if (f.Hay_Fallo() || version != Version_Indice || !Cuenta_Valida(f, n)) return false;
    for (int i = 0; i < n; i++) {
        auto mapa = std::make_unique<TChartIndex>();
        DString error;
        f >> mapa->fichero;
        if (f.Hay_Fallo() || !mapa->Lee_IMP_Binario(f, error)) return false;
        f >> mapa->fecha_indice;
        if (f.Hay_Fallo()) return false;
        Calibra_Leido(*mapa);
        // Entries from the file begin unseen; a scan has to find the map on disk to keep it.
        mapa->marca_indice = 0;
        Inserta_Mapa(std::move(mapa));
    }
    f >> n;
    if (!Cuenta_Valida(f, n)) return false;
    for (int i = 0; i < n; i++) {
        auto dem = std::make_unique<TDemIndice>();
        // Read just to reach the next record; the entry does not keep it.
        TTempsUTC fecha;
        f >> dem->fichero;
        if (f.Hay_Fallo() || !dem->Lee_Cabecera(f)) return false;
        f >> fecha;
        if (f.Hay_Fallo()) return false;
        Inserta_Dem(std::move(dem));
    }
    f >> n;
    if (!Cuenta_Valida(f, n)) return false;
    for (int i = 0; i < n; i++) {
        auto e = std::make_unique<TIndexElemRect>();
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        f >> e->fichero >> e->tipo >> lon1 >> lat1 >> lon2 >> lat2 >> e->fecha;
        if (f.Hay_Fallo()) return false;
        // Four zeros are what Escribe_Listas puts for an entry without a valid extent, so the
        // extent stays unset instead of becoming a point at 0, 0.
        if (lon1 != 0 || lat1 != 0 || lon2 != 0 || lat2 != 0) e->extension.Set_Grados(lon1, lat1, lon2, lat2);
        datos.push_back(std::move(e));
    }
    return true;
}

// Writes the lists over the old file. No error is reported to the caller: on failure the file is
// deleted, so the next Lee returns false.
void TIndiceMapas::Graba()
{
    // The data folder is not made until something is written there.
    std::error_code e;
    // The error code form does not throw on a failed creation; if the folder is missing, opening
    // the file below fails and ends the save.
    std::filesystem::create_directories(fichero_indice.Directorio().c_str(), e);
    TFicheroULX f;
    if (!f.Abre(fichero_indice.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) return;
    bool ok = false;
    try {
        ok = Escribe_Listas(f);
    } catch (...) {
        ok = false;
    }
    // Cierra() stands first so that the file is closed even when ok is false, before it is
    // deleted. A failed close counts as a failed save.
    if (f.Cierra() && ok) return;
    // A file left half written would be read back as a shorter index.
    fichero_indice.Borra_Fichero();
}

// Mirrors Lee_Listas field by field. The stored dates are taken from the files on disk at this
// moment, which also updates the entries of maps and data files in memory.
bool TIndiceMapas::Escribe_Listas(TFicheroULX& f)
{
    f << Version_Indice << int32_t(mapas.size() + dems.size()) << int32_t(mapas.size());
    for (auto& mapa : mapas) {
        DString error;
        f << mapa->fichero;
        if (!mapa->Escribe_IMP_Binario(f, error)) return false;
        mapa->fichero.Fecha_Modificacion(mapa->fecha_indice);
        f << mapa->fecha_indice;
    }
    f << int32_t(dems.size());
    for (auto& dem : dems) {
        TTempsUTC fecha;
        dem->fichero.Fecha_Modificacion(fecha);
        f << dem->fichero;
        dem->Escribe_Cabecera(f);
        f << fecha;
    }
    f << int32_t(datos.size());
    for (auto& e : datos) {
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        if (e->extension.Es_Valido()) e->extension.Limites_Grados(lon1, lat1, lon2, lat2);
        e->fichero.Fecha_Modificacion(e->fecha);
        f << e->fichero << e->tipo << lon1 << lat1 << lon2 << lat2 << e->fecha;
    }
    return !f.Hay_Fallo();
}

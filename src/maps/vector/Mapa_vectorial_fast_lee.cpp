// Reading a fast vector map file: the header, the layer tree and symbols archive, the
// network section skipped by its size, the address index, and the level headers.
// Every size, count and offset is checked against the file before it is used.

#include "maps/vector/Mapa_vectorial_fast.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"

#include <cmath>
#include <vector>

#include <sys/stat.h>

namespace {

// The bytes left from the position to the end of the file.
int64_t Resto(TFicheroULX& f)
{
    // A size read from the file is compared with this before memory is reserved or a block is
    // skipped, so a damaged count fails early.
    return f.Longitud64() - f.Retorna_Posicion();
}

void Texto_Monitor(TMonitorProc* monitor, int texto)
{
    if (monitor) monitor->Texto = IdiomaMapas.Texto(texto);
}

// A header corner: longitude and latitude on the file's datum; the altitude is read
// and dropped.
TPuntoCoord Lee_Punto(TFicheroULX& f)
{
    // All three doubles must be taken even though the altitude is not used, or the next read would
    // start 8 bytes too soon.
    double lon = 0, lat = 0, alt = 0;
    f >> lon >> lat >> alt;
    return TPuntoCoord(float(lon), float(lat));
}

DString Texto_Version(const char* antes, int32_t version, const char* despues)
{
    // With "Old version mpvf file ", version 3 and an empty tail the result is "Old version mpvf
    // file (3)"; the caller uses the tail to add the highest version accepted.
    DString t;
    t.Formatea("%s(%d%s)", antes, int(version), despues);
    return t;
}

} // namespace

DString Nombre_Archivo_Simbolos(const DString& nombre)
{
    // The name comes from inside the map file and is then joined to a folder path, so one that
    // could lead out of that folder gives an empty string, which Lee_Capas turns into an error.
    // Two dots in a row are refused anywhere, even in "a..b".
    const std::string_view v = nombre.Vista();
    if (v.empty() || v.find_first_of("/\\") != std::string_view::npos || v.find("..") != std::string_view::npos)
        return DString();
    return nombre;
}

int16_t TMapaVectorialFast::Version_Celda() const
{
    // Several file versions share one cell layout, so the bounds are the last file version of
    // each: 13 and 14 give 9, 15 to 19 give 10, 20 and 21 give 11, later ones 12.
    if (version <= 12) return 0;
    if (version <= 14) return 9;
    if (version <= 19) return 10;
    if (version <= 21) return 11;
    return 12;
}

bool TMapaVectorialFast::Abre_Cabecera(const char* nombre, DString& error, TMonitorProc* monitor,
                                       TPolilineaCoords*, bool solo_cabecera)
{
    return Lee_Cabecera(nombre, error, solo_cabecera, monitor);
}

// The fields have no tags, so each must be read in this order and under its version condition; one
// read too many or too few shifts all that follow. On failure the reason is left in error. The
// method can run again on the same object, as it drops the levels and reopens the file first.
bool TMapaVectorialFast::Lee_Cabecera(const char* nombre, DString& error, bool solo_cabecera,
                                      TMonitorProc* monitor)
{
    fichero = nombre;
    TFicheroULX& f = fichero_datos;
    // Reading again after the header alone: the levels and their cells go first.
    niveles.Vacia();
    if (f.Esta_Abierto()) f.Cierra();
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {nombre});
        return false;
    }
    f >> version;
    if (f.Hay_Fallo()) {
        error = "Not a fast vector map file: too short";
        return false;
    }
    // Both version limits are tested before anything else is read, because the version decides
    // which fields exist.
    if (version < Version_Minima) {
        error = Texto_Version("Old version mpvf file ", version, "");
        return false;
    }
    if (version > Version_Actual) {
        DString tope;
        tope.Formatea(",%d", int(Version_Actual));
        error = DString(IdiomaGPS.Texto(49)) + " " + Texto_Version("", version, tope.c_str());
        return false;
    }
    if (!Lee_Datum(f, error)) return false;
    TPuntoCoord so = Lee_Punto(f), ne = Lee_Punto(f);
    const int actual = Lista_Datums().Indice_Actual();
    // The corners are stored on the file's datum, so the datum has to be known first. After this
    // step extension is on the working datum, while limites below stays in the plane units of the
    // map's projection.
    so.Cambia_Datum(datum, actual);
    ne.Cambia_Datum(datum, actual);
    extension = TRectCoord(so, ne);
    DString texto_proyeccion;
    f >> texto_proyeccion;
    if (f.Hay_Fallo()) {
        error = "Fast vector map header cut short";
        return false;
    }
    if (!proyeccion.Lee_IMP(texto_proyeccion.c_str(), error)) return false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    f >> x0 >> y0 >> x1 >> y1;
    // The file holds left, bottom, right, top, but the rectangle takes left, right, top, bottom,
    // hence the changed order.
    limites = TRectDouble(x0, x1, y1, y0);
    if (version >= 11) f >> escala;
    // Older files lack these fields, so defaults are set before each conditional read.
    flags_mapa = 1;
    if (version >= 14) f >> flags_mapa;
    pagina_codigos = 0;
    if (version >= 19) f >> pagina_codigos;
    // The comparisons are written negated so that a NaN bound, for which every comparison is
    // false, is rejected as well.
    if (f.Hay_Fallo() || !(x1 > x0) || !(y1 > y0)) {
        error = "Fast vector map header cut short or with empty bounds";
        return false;
    }
    // A header-only read ends here with no levels loaded and the file still open.
    if (solo_cabecera) return true;
    if (version >= 6 && !Lee_Capas(error, monitor)) return false;
    if (version >= 7) f >> modo_celdas;
    if (version >= 9) {
        int32_t reservado = 0;
        DString texto;
        f >> reservado >> texto;
    }
    if (version >= 10) {
        uint8_t con_indice = 0;
        f >> con_indice;
        if (con_indice) {
            // The address index is read on demand and then passed by its size, its
            // first 4 bytes included.
            int32_t s = 0;
            f >> s;
            const int64_t p = f.Retorna_Posicion();
            // The size counts its own 4 bytes, which lie before p. With s = 100 and p = 504 the
            // index takes 96 bytes and the next field starts at 600.
            if (f.Hay_Fallo() || s < 4 || s - 4 > Resto(f)) {
                error = "Error Reading the geocodes index";
                return false;
            }
            Texto_Monitor(monitor, 219);
            Lee_Indice_Geocodes(s - 4);
            // The jump is made from the saved position, so the fields that follow are found
            // wherever the index reader stopped.
            f.Seek(p + s - 4);
        }
    }
    if (version >= 15) {
        int32_t anyo = 0, mes = 0, dia = 0;
        f >> anyo >> mes >> dia >> periodo >> nota;
        // A month or day out of range is ignored and does not make the file unreadable;
        // fecha_creacion then keeps its earlier value.
        if (mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31) fecha_creacion = TTempsUTC(anyo, mes, dia, 0, 0, 0);
    }
    if (f.Hay_Fallo()) {
        error = "Fast vector map header cut short";
        return false;
    }
    Texto_Monitor(monitor, 220);
    return Lee_Niveles(error);
}

bool TMapaVectorialFast::Lee_Capas(DString& error, TMonitorProc* monitor)
{
    TFicheroULX& f = fichero_datos;
    Texto_Monitor(monitor, 217);
    capas.fichero = fichero;
    DString nombre = "teleatlas.zip";
    if (version >= 19) f >> nombre;
    int32_t n = 0;
    if (version >= 20) f >> n;
    // The size is checked before the buffer for the archive is created with it.
    if (f.Hay_Fallo() || n < 0 || n > Resto(f)) {
        error = "Fast vector map: symbols archive larger than the file";
        return false;
    }
    nombre = Nombre_Archivo_Simbolos(nombre);
    if (nombre.Es_Vacia()) {
        error = "Fast vector map: symbols archive name is not a bare file name";
        return false;
    }
    if (n > 0) {
        // An embedded archive goes to the user's symbols folder, written once.
        nombre += ".zip";
        const DString carpeta = Retorna_Directorio_Datos() + "/symbols";
        ::mkdir(carpeta.c_str(), 0755);
        carpeta_simbolos = carpeta + "/" + nombre;
        const TStringNomFitx archivo(carpeta_simbolos);
        std::vector<char> bytes(static_cast<size_t>(n));
        // The bytes are read even when the archive is already on disk, since the layer tree comes
        // right after them in the file.
        if (!f.Lee(bytes.data(), n)) {
            error = "Fast vector map: symbols archive cut short";
            return false;
        }
        TFicheroULX salida;
        if (!archivo.Existe() && salida.Abre(archivo.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) {
            salida.Escribe(bytes.data(), n);
            salida.Cierra();
        }
    } else {
        carpeta_simbolos = Retorna_Directorio_Exe() + "/symbols/" + nombre;
    }
    if (!capas.Lee_Binario_Mapa(f, error, carpeta_simbolos)) {
        // A message set by the layer reader is more precise, so the general one only fills an
        // empty error.
        if (error.Es_Vacia()) error = "Fast vector map: the layer tree cannot be read";
        return false;
    }
    uint8_t con_red = 0;
    f >> con_red;
    if (con_red) {
        // The road network is skipped by its length, its own 8 bytes included.
        const int64_t inicio = f.Retorna_Posicion();
        int64_t longitud = 0;
        f >> longitud;
        // The length includes the 8 bytes that hold it. With inicio = 1000 and longitud = 508 the
        // network ends at 1508, and 500 bytes must remain after the length.
        if (f.Hay_Fallo() || longitud < 8 || longitud - 8 > Resto(f)) {
            error = "Error reading routing info";
            return false;
        }
        inicio_redes = inicio;
        fin_redes = inicio + longitud;
        redes = Crea_Redes();
        if (redes) redes->Pon_Mapa(this);
        // Without a network object the block is just skipped. With one, a reader that goes past
        // the end of the block has misread it, so the network is discarded and the load fails.
        if (redes && (!redes->Lee(f, &fichero_datos.seccion, true, datum, monitor) || f.Retorna_Posicion() > fin_redes)) {
            redes.reset();
            error = "Error reading routing info";
            return false;
        }
        f.Seek(fin_redes);
    }
    if (f.Hay_Fallo()) {
        error = "Fast vector map: layer section cut short";
        return false;
    }
    return true;
}

// Works in two passes: first all the offsets, then the headers. Reading a header moves the file
// position, which would break the reading of the offset table if both were done in one loop.
bool TMapaVectorialFast::Lee_Niveles(DString& error)
{
    TFicheroULX& f = fichero_datos;
    int32_t n = 0;
    f >> n;
    niveles.Vacia();
    if (f.Hay_Fallo() || n < 0 || n > Max_Niveles || int64_t(n) * 8 > Resto(f)) {
        error = "Fast vector map: bad level count";
        return false;
    }
    for (int i = 0; i < n; i++) {
        int64_t offset = 0;
        f >> offset;
        // An offset of zero or less marks a level without data. Offsets 0, 500, 900 give two
        // elements in niveles, at positions 0 and 1, whose numero is 1 and 2, so position and
        // number can differ.
        if (offset <= 0) continue;
        auto nivel = std::make_unique<TCapaVectorialFast>(this, i);
        nivel->offset_cabecera = offset;
        niveles.Inserta(nivel.release());
    }
    for (int i = 0; i < niveles.Num(); i++)
        if (!niveles.Elem(i).Lee_Cabecera(error)) return false;
    return true;
}

TCapaVectorialFast::TCapaVectorialFast(TMapaVectorialFast* mapa_, int32_t numero_) : mapa(mapa_), numero(numero_) {}

TCapaVectorialFast::~TCapaVectorialFast()
{
    // The cache is asked for cells by the address of their level, so they have to go before that
    // address stops being valid.
    Cache_Celdas_MPVF().VaciaCapa(this);
}

bool TCapaVectorialFast::Lee_Cabecera(DString& error)
{
    if (cabecera_leida) return true;
    TFicheroThreaded& f = mapa->fichero_datos;
    // The file position is shared with other users of the file, so the seek and the reads that
    // depend on it stay under one lock.
    TCriticalSectionULXEntra cierre(&f.seccion);
    limites = mapa->limites;
    const int64_t longitud = f.Longitud64();
    // The message is prepared before the test that may return and is emptied once the header
    // proves good.
    error.Formatea("Fast vector map: level %d header out of the file", int(numero));
    if (offset_cabecera >= longitud || f.Seek(offset_cabecera) < 0) return false;
    f >> columnas >> filas >> umbral;
    if (mapa->version >= 20) {
        int8_t bits = 12;
        f >> bits;
        bits_coordenadas = bits;
    }
    inicio_tabla = f.Retorna_Posicion();
    // The cell table takes 8 bytes per cell: a grid of 10 by 20 needs 1600 bytes after
    // inicio_tabla. Dividing the bytes left, instead of multiplying the cells by 8, keeps the test
    // from overflowing.
    if (f.Hay_Fallo() || columnas < 1 || filas < 1 ||
        int64_t(columnas) * filas > (longitud - inicio_tabla) / 8) {
        error.Formatea("Fast vector map: level %d has a bad cell grid", int(numero));
        return false;
    }
    error.Vacia();
    cabecera_leida = 1;
    return true;
}

bool TCapaVectorialFast::Celda_De_XY(double x, double y, int& columna, int& fila) const
{
    // Gives a position in cells, with its fraction. With limits 0 to 1000 and 10 columns, 250
    // gives 2.5, so column 2. When the limits have almost no extent the result is 0, which avoids
    // dividing by zero.
    const auto celda = [](double v, double minimo, double maximo, int n) {
        const double ancho = maximo - minimo;
        if (std::abs(ancho * n) < 0.00001) return 0.0;
        return (v - minimo) * n / ancho;
    };
    const double cx = celda(x, limites.left, limites.right, columnas);
    const double cy = celda(y, limites.bottom, limites.top, filas);
    // The range is tested on the doubles, before the conversion to int, and a NaN fails it too. A
    // point exactly on the right or top limit gives the count itself and is outside.
    if (!(cx >= 0 && cx < columnas && cy >= 0 && cy < filas)) return false;
    columna = int(cx);
    fila = int(cy);
    return true;
}

bool TCapaVectorialFast::Celda_De_Coord(const TPuntoCoord& c, int& columna, int& fila) const
{
    vector2D p;
    return mapa->proyeccion.Coord_a_XY(c, p, mapa->datum) && Celda_De_XY(p.x, p.y, columna, fila);
}

TRectDouble TCapaVectorialFast::Rect_Celda(int columna, int fila) const
{
    // Inverse of Celda_De_XY: row 0 is the bottom one and rows grow upwards. The header must have
    // been read, as it gives the counts used as divisors.
    const double w = (limites.right - limites.left) / columnas, h = (limites.top - limites.bottom) / filas;
    const double x = limites.left + columna * w, y = limites.bottom + fila * h;
    return TRectDouble(x, x + w, y + h, y);
}

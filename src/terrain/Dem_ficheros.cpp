// The files of an elevation grid: the open dispatch by extension, the header grid
// (".HDR" with ".BIL"/".DEM" samples, ".PRJ", ".EXT", ".BLW"), the Swiss text grid,
// the header record of the map index, and the writers.

#include "terrain/Dem.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "data/Avisos_lectura.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Visor_rmap.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

// Offsets files are a few lines.
constexpr int64_t Max_EXT = 1 << 16;

// Key and value of a header line, split at its first run of blanks or tabs; the
// key upper-cased. False when the line does not split into two parts.
bool Clave_Valor(const DString& linea, DString& clave, DString& valor)
{
    // For "NROWS   4800" p stops just after the key and v at the 4, which gives "NROWS" and
    // "4800". The value runs to the end of the line, later blanks included.
    const char* s = linea.c_str();
    const char* p = s;
    while (*p && *p != ' ' && *p != '\t') p++;
    if (!*p || p == s) return false;
    const char* v = p;
    while (*v == ' ' || *v == '\t') v++;
    if (!*v) return false;
    clave.Asigna_N(s, int(p - s));
    clave.Quita_Espacios();
    clave.Mayusculas(true);
    valor = v;
    return true;
}

// The leading decimal integer of the text, 0 when there is none; in 64 bits so
// that a value past 32 bits is seen as such.
// The numeric fields of a header and the values they can hold: positions and steps
// in the projection's units, the column step not negative (a negative row step puts
// the southern row first), a skip within what a file holds.
struct TCampoHDR {
    // This spelling is both the one looked up and the one named in the error message.
    const char* clave;
    double minimo, maximo;
};
// A key added here also needs its branch in Pon_Campo_HDR, or its value is checked and then
// dropped. An XDIM of 0 passes this table but is refused later by Comprueba_Dxy, which wants steps
// of at least 1e-6.
constexpr TCampoHDR Campos_HDR[] = {
    {"ULXMAP", -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida},
    {"ULYMAP", -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida},
    {"XDIM", 0, Coordenada_Maxima_Leida},
    {"YDIM", -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida},
    {"SKIPBYTES", 0, 1e15},
};

// The comparison is exact and relies on Clave_Valor having upper-cased the key. Null means that
// the key has no range here, and Lee_Claves_HDR then passes over the line.
const TCampoHDR* Campo_HDR(const DString& clave)
{
    for (const TCampoHDR& c : Campos_HDR)
        if (clave == c.clave) return &c;
    return nullptr;
}

// Reading stops at the first character that does not belong to the number: "1200.5" gives 1200. A
// number past 64 bits comes back as the largest int64_t, so the count check in Lee_Claves_HDR
// still catches it.
int64_t Entero(const DString& v)
{
    return std::strtoll(v.c_str(), nullptr, 10);
}

// One lower-case ASCII letter is enough for false, so "Hdr" counts as lower case; an empty
// extension is not upper case either.
bool Es_Mayuscula(const DString& ext)
{
    for (const char* c = ext.c_str(); *c; c++)
        if (*c >= 'a' && *c <= 'z') return false;
    return !ext.Es_Vacia();
}

// Labels both corners without converting their coordinates, which must already be in the
// projection's system.
void Pon_Sistema(TRectCoord& r, const TProyeccion& p)
{
    r.p1.sistema = r.p2.sistema = p.Retorna_Tipo();
}

void Pon_Zona(TRectCoord& r, const TProyeccion& p)
{
    if (p.Retorna_Tipo() != Sistema_UTM) return;
    char zona[2] = {0, 0};
    p.Get_Zona(zona);
    std::memcpy(r.p1.zona, zona, 2);
    std::memcpy(r.p2.zona, zona, 2);
}

} // namespace

// The extension follows the case of the current one: "PRJ" gives "alps.prj" from "alps.hdr" and
// "ALPS.PRJ" from "ALPS.HDR". Callers pass it in capitals, since nothing here raises it. Whether
// the file exists is not looked at.
TStringNomFitx Tdem::Con_Extension(const char* ext) const
{
    TStringNomFitx n = fichero;
    DString e(ext);
    if (!Es_Mayuscula(fichero.Retorna_Extension())) e.A_Minusculas(true);
    n.Cambia_Extension(e.c_str());
    return n;
}

// Tries the extension in the case of the grid's own name and then in the other, which matters
// where file names distinguish case. An empty result means that neither exists.
TStringNomFitx Tdem::Companero(const char* ext) const
{
    TStringNomFitx n = Con_Extension(ext);
    if (n.Existe()) return n;
    DString e(ext);
    if (Es_Mayuscula(fichero.Retorna_Extension())) e.A_Minusculas(true);
    n.Cambia_Extension(e.c_str());
    return n.Existe() ? n : TStringNomFitx();
}

// ---- Open dispatch

bool Tdem::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    return Lee2(nombre, error, true, true, monitor);
}

bool Tdem::Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int, const char* parametro)
{
    const DString opciones(parametro ? parametro : "");
    // The options are searched for anywhere in the text, so their order does not matter.
    const bool solo_cabecera = opciones.Busca("/nobits") >= 0;
    return Lee2(nombre, error, !solo_cabecera, opciones.Busca("/nofilter") < 0, monitor);
}

bool Tdem::Lee_Solo_Cabecera(const TStringNomFitx& nombre, DString& error)
{
    return Lee2(nombre, error, false, false, nullptr);
}

bool Tdem::Lee2(const TStringNomFitx& nombre, DString& error, bool con_datos, bool, TMonitorProc* monitor)
{
    // The step lives out here so that the handler can still report it once Lee_Paso has been
    // unwound.
    int paso = 1;
    try {
        return Lee_Paso(paso, nombre, error, con_datos, monitor);
    } catch (...) {
        // For a header grid "tr=3" places the exception in Comprueba_Dxy, the call made after paso
        // became 3; the other formats stay at 1. The members keep whatever had been read by then.
        error = "Undefined error in Tdem::Lee2 ";
        error << "tr=" << paso;
        return false;
    }
}

bool Tdem::Lee_Paso(int& paso, const TStringNomFitx& nombre, DString& error, bool con_datos, TMonitorProc* monitor)
{
    // The colours of the display image belong to the display (with_colours is kept
    // for the callers).
    fichero = nombre;
    // Lee_HGT also ends in Lee_Bloque, which subtracts this skip from the file's length. A value
    // left by an earlier header grid would make a good tile fail the size check.
    saltar_bytes_ = 0;
    if (fichero.Es_Extension("GZ")) {
        if (!Descomprime_Bundle(error)) return false;
        TStringNomFitx base = fichero;
        base.Quita_Extension();
        if (base.Es_Extension("tar")) base.Quita_Extension();
        // "alps.tar.gz" has lost both extensions by now and becomes "alps.HDR". Companero then
        // looks for "HDR" and "hdr"; if neither exists, the capital name stays and Lee_HDR fails
        // on it.
        fichero = base + ".HDR";
        const TStringNomFitx hdr = Companero("HDR");
        if (!hdr.Es_Vacia()) fichero = hdr;
    }
    if (fichero.Es_Extension("HDR")) {
        // The order matters: Lee_HDR sets the nodes and corners, Lee_PRJ adds the projection and
        // puts its zone on those corners, and Comprueba_Dxy picks its limits by that projection.
        // The samples come last because their size check needs the row length from the header.
        if (!Lee_HDR(error)) return false;
        paso = 2;
        if (!Lee_PRJ(error)) return false;
        paso = 3;
        if (!Comprueba_Dxy(error)) return false;
        paso = 4;
        Lee_EXT();
        paso = 5;
        Aplica_Datum();
        paso = 6;
        Calcula_Extension();
        paso = 7;
        return !con_datos || Lee_Datos(error, monitor);
    }
    if (fichero.Es_Extension("tif") || fichero.Es_Extension("tiff")) return Lee_TIFF(error, con_datos);
    // The corners of this grid follow its heights in the file, so it is read whole even when only
    // the header is asked for.
    if (fichero.Es_Extension("DAT")) return Lee_DAT(error);
    if (fichero.Es_Extension("HGT")) return Lee_HGT(error, con_datos);
    // Plug-ins are asked after the formats above, so they cannot take over those extensions.
    if (ListaMapasPlugIn().Es_Formato_DEM(fichero)) return Lee_PlugIn(error, con_datos, monitor);
    if (fichero.Es_Extension("VDEM")) return Lee_VDEM(fichero, error, con_datos);
    error = IdiomaMapas.Texto(24);
    error << " " << fichero;
    return false;
}

// ---- Header grid

bool Tdem::Lee_HDR(DString& error)
{
    TStringNomFitx nombre = Companero("HDR");
    // With no header in either case the grid's own name is tried, which also gives the error
    // message a name.
    if (nombre.Es_Vacia()) nombre = fichero;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {nombre.c_str()});
        return false;
    }
    if (!Lee_Claves_HDR(f, error)) return false;
    // This goes after the keys and before the nodes, because a world file replaces the steps and
    // the upper-left node of the header.
    if (!fichero.Es_Extension("vdem") && !Lee_BLW(error)) return false;
    if (columnas <= 0 || filas <= 0) {
        error = "Wrong HDR format, no NROWS or NCOLS defined.";
        return false;
    }
    Nodos_De_Cabecera();
    return true;
}

// Follows Lee_HDR for a header held in memory, except that no world file is looked for.
bool Tdem::Lee_Texto_HDR(const char* texto, DString& error)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto, int32_t(std::strlen(texto)));
    if (!Lee_Claves_HDR(f, error)) return false;
    if (columnas <= 0 || filas <= 0) {
        error = "Wrong HDR format, no NROWS or NCOLS defined.";
        return false;
    }
    Nodos_De_Cabecera();
    return true;
}

bool Tdem::Lee_Claves_HDR(TFicheroULX& f, DString& error)
{
    DString linea, clave, valor;
    // The first line is read ahead to recognise ENVI; the loop starts with that same line, so it
    // is not lost as a key.
    f.Lee_Linea(linea);
    if (linea == "ENVI") {
        error = "ZarvoGPS cannot read ENVI dem files";
        return false;
    }
    // These steps hold when the header gives no XDIM or YDIM.
    dx = dy = 1.0;
    saltar_bytes_ = 0;
    // The first empty line ends the header; keys after it are not seen.
    for (; !linea.Es_Vacia(); f.Lee_Linea(linea)) {
        if (!Clave_Valor(linea, clave, valor)) {
            error = "Error 1 in DEM HDR";
            return false;
        }
        if (clave == "BYTEORDER") {
            if (valor != "I" && valor != "M") {
                error = "Error in BYTEORDER DEM HDR";
                return false;
            }
            // 1 stands for little-endian samples and 0 for big-endian ones, here and in the other
            // readers.
            orden_bytes = valor == "I" ? 1 : 0;
        } else if (clave == "NROWS" || clave == "NCOLS") {
            // The count stays in 64 bits until it is checked: 4294967297 cut to 32 bits would pass
            // as 1. A negative count becomes 0, which both callers refuse as missing.
            const int64_t n = Entero(valor);
            // A count past 32 bits is no grid this program can address.
            if (n > 0x7FFFFFFF) {
                error = "Wrong HDR format, too many rows or columns: ";
                error += valor;
                return false;
            }
            (clave == "NROWS" ? filas : columnas) = int32_t(n < 0 ? 0 : n);
        } else if (clave == "NBANDS") {
            bandas = int32_t(Entero(valor));
        } else if (clave == "NBITS") {
            // The size is kept in whole bytes: 16 bits give 2 and 32 bits give 4.
            bytes_muestra = int32_t(Entero(valor) / 8);
        } else if (clave == "NODATA") {
            sin_datos = Trunca_Int32(valor.A_Double());
        } else if (const TCampoHDR* c = Campo_HDR(clave)) {
            double v = 0;
            if (!Lee_Valor_En_Rango(valor.Vista(), c->minimo, c->maximo, v)) {
                error = Error_Campo(c->clave);
                return false;
            }
            Pon_Campo_HDR(clave, v);
        }
    }
    return true;
}

// The value has already passed the limits of Campos_HDR. For SKIPBYTES that means at most 1e15,
// which a double holds exactly and which fits the cast to int64_t.
void Tdem::Pon_Campo_HDR(const DString& clave, double v)
{
    if (clave == "ULXMAP") nodo_sup_izq.x = v;
    else if (clave == "ULYMAP") nodo_sup_izq.y = v;
    else if (clave == "XDIM") dx = v;
    else if (clave == "YDIM") dy = v;
    else if (clave == "SKIPBYTES") saltar_bytes_ = int64_t(v);
}

bool Tdem::Lee_BLW(DString& error)
{
    const TStringNomFitx nombre = Companero("BLW");
    TFicheroULX f;
    // The world file is optional: when it is missing or cannot be opened, the header's values
    // stand and this is no error.
    if (nombre.Es_Vacia() || !f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return true;
    // In order: column step, two rotation terms, row step, and the x and y of the upper-left node.
    // The rotation terms must be numbers in range but are not used further.
    double v[6];
    for (double& x : v) {
        DString linea;
        f.Lee_Linea(linea);
        if (!Lee_Valor_En_Rango(linea.Vista(), -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida, x)) {
            error = Error_Campo(nombre.Nombre().c_str());
            return false;
        }
    }
    // Its steps as a header's: east for columns, either way for rows.
    if (!(v[0] > 0) || v[3] == 0) {
        error = Error_Campo(nombre.Nombre().c_str());
        return false;
    }
    dx = v[0];
    // A world file counts a step southwards as negative: a fourth line of -25 gives a dy of 25,
    // with the northern row first.
    dy = -v[3];
    nodo_sup_izq = vector2D(v[4], v[5]);
    return true;
}

void Tdem::Nodos_De_Cabecera()
{
    // Between n nodes there are n - 1 steps: 5 columns of 10 from x = 100 end at 140, and 3 rows
    // of 10 from y = 500 end at 480. With a negative dy the last row lies north of the first.
    nodo_inf_der = vector2D((columnas - 1) * dx + nodo_sup_izq.x, nodo_sup_izq.y - (filas - 1) * dy);
    Pon_Esquinas(rect_leido, nodo_sup_izq, nodo_inf_der);
    rect = rect_leido;
    rect_proy = TRectDouble(rect.p1.x, rect.p2.x, rect.p2.y, rect.p1.y);
    bytes_fila = int64_t(columnas) * bytes_muestra;
}

bool Tdem::Lee_PRJ(DString& error)
{
    TStringNomFitx nombre = Companero("PRJ");
    if (nombre.Es_Vacia()) {
        // One "default.prj" can serve the grids of a folder that have no projection file of their
        // own.
        nombre.Pon_Dir_Nombre(fichero.Directorio().c_str(), "default.prj");
        if (!nombre.Existe()) {
            error = Formatea_Seguro(IdiomaGPS.Texto(50), {Con_Extension("PRJ").c_str()});
            return false;
        }
    }
    int d = -1;
    if (!proyeccion.Lee_PRJ(nombre.c_str(), error, d)) return false;
    // The datum is taken over after a successful read, so a failure leaves the old one in place.
    datum = d;
    Pon_Zona(rect_leido, proyeccion);
    return true;
}

bool Tdem::Lee_Texto_PRJ(const char* texto, DString& error)
{
    while (*texto == ' ' || *texto == '\t' || *texto == '\r' || *texto == '\n') texto++;
    // Blanks and line breaks ahead of the text have been skipped, so that it does not begin with
    // an empty line.
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto, int32_t(std::strlen(texto)));
    int d = -1;
    if (!proyeccion.Lee_PRJ_Fichero(f, error, d)) return false;
    datum = d;
    Pon_Zona(rect_leido, proyeccion);
    return true;
}

bool Tdem::Comprueba_Dxy(DString& error)
{
    Pon_Sistema(rect_leido, proyeccion);
    // The negated comparisons also refuse a NaN, for which a plain "less than" would be false. The
    // absolute value lets a negative dy through.
    if (!(std::fabs(dx) >= 1e-6) || !(std::fabs(dy) >= 1e-6)) {
        error = "Error in dx or dy value";
        return false;
    }
    // The corner nodes in the projection's units: on the globe for degrees (longitudes
    // up to 360 for grids that count them from Greenwich eastwards).
    const bool grados = proyeccion.Retorna_Tipo() == Sistema_Grados;
    auto en_rango = [grados](double v, bool latitud) {
        const double limite = grados ? (latitud ? 90 : 360) : Coordenada_Maxima_Leida;
        return Valor_En_Rango(v, -limite, limite);
    };
    // The last node depends on the step, so its error names the step: 21 columns of 1 degree from
    // longitude 350 end at 370, past the 360 allowed, and are reported as XDIM.
    const std::pair<bool, const char*> esquinas[] = {
        {en_rango(nodo_sup_izq.x, false), "ULXMAP"}, {en_rango(nodo_sup_izq.y, true), "ULYMAP"},
        {en_rango(nodo_inf_der.x, false), "XDIM"}, {en_rango(nodo_inf_der.y, true), "YDIM"}};
    for (const auto& [bien, campo] : esquinas)
        if (!bien) {
            error = Error_Campo(campo);
            return false;
        }
    // Only the copy is normalised; rect_leido keeps the corners that Guarda_Cabecera and
    // Escribe_Texto_HDR write out.
    rect = rect_leido;
    rect.Normaliza();
    return true;
}

void Tdem::Lee_EXT()
{
    const TStringNomFitx nombre = Companero("EXT");
    TFicheroULX f;
    if (nombre.Es_Vacia() || !f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        // Without an offsets file two tiles, recognised by their base names, get a fixed shift of
        // one column; other grids keep the offsets they have.
        const DString base = fichero.Nombre_Sin_Ext();
        if (base == "W020N90" || base == "W020N40") {
            offset_columna = -1;
            offset_fila = 0;
        }
        return;
    }
    // A few lines: read whole (bounded), so that an empty line is seen as one.
    DString texto;
    // A file that is too long or cannot be read is passed over in silence, since the offsets are
    // optional.
    if (f.Longitud64() > Max_EXT || !f.Lee_Todo(texto)) return;
    Vector<DString> lineas;
    // With its "\r" left on, an empty line would hold one character and would not end the loop
    // below.
    texto.Reemplaza("\r\n", "\n", false);
    texto.Separa("\n", lineas, -1, true);
    for (int i = 0; i < lineas.Num(); i++) {
        const DString& linea = lineas[i];
        if (linea.Es_Vacia()) break;
        const int igual = linea.Busca_Caracter('=');
        if (igual < 0) continue;
        // "offset_grid_x = -1" gives the key "offset_grid_x" once trimmed and the value " -1",
        // whose leading blank strtoll skips. Unlike the header's keys, these are not upper-cased
        // and must match as written.
        DString clave = Sub_Texto_N(linea, 0, igual), valor = Sub_Texto_N(linea, igual + 1, linea.Longitud());
        clave.Quita_Espacios();
        if (clave == "offset_grid_x") offset_columna = int32_t(Entero(valor));
        if (clave == "offset_grid_y") offset_fila = int32_t(Entero(valor));
    }
}

bool Tdem::Tamano_Valido(DString& error) const
{
    // A grid of 3601 x 3601 samples of 2 bytes needs 25934402 bytes.
    const int64_t total = int64_t(filas) * int64_t(columnas) * bytes_muestra;
    if (filas >= 1 && columnas >= 1 && total <= Maximo_Memoria) return true;
    error = "The DEM is too large to be held in memory: ";
    error << columnas << " x " << filas << " samples of " << bytes_muestra << " bytes";
    return false;
}

bool Tdem::Lee_Datos(DString& error, TMonitorProc* monitor)
{
    // A ".BIL" wins over a ".DEM" when both exist. A ".VDEM" is the last resort and goes to
    // Abre_Visor instead of Lee_Bloque.
    TStringNomFitx nombre = Companero("BIL");
    if (nombre.Es_Vacia()) nombre = Companero("DEM");
    if (nombre.Es_Vacia()) {
        const TStringNomFitx paginado = Companero("VDEM");
        if (!paginado.Es_Vacia()) return Abre_Visor(paginado, error);
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {Con_Extension("DEM").c_str()});
        return false;
    }
    return Lee_Bloque(nombre, error, monitor);
}

bool Tdem::Lee_Bloque(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {nombre.c_str()});
        return false;
    }
    // The old block is released before the new one is created, so that both are not held at once.
    datos.reset();
    // The samples start after the bytes the header says to skip.
    tamano_datos = f.Longitud64() - saltar_bytes_;
    // The length must match exactly: 1201 rows of 2402 bytes want 2884802, and spare bytes at the
    // end are refused like missing ones. A skip longer than the file makes the size negative and
    // fails here too.
    if (int64_t(filas) * bytes_fila != tamano_datos) {
        error = IdiomaRelieves.Texto(65);
        tamano_datos = 0;
        return false;
    }
    if (!Tamano_Valido(error) || !Crea_Buffer(error)) return false;
    if (saltar_bytes_ > 0 && f.Seek(saltar_bytes_) != saltar_bytes_) {
        datos.reset();
        error = IdiomaRelieves.Texto(65);
        return false;
    }
    // One step for each 10000 bytes and one for the rest: 2884802 bytes give 289. The cap keeps
    // the count within an int.
    if (monitor) monitor->Pon_Total(int(std::min<int64_t>(tamano_datos / 10000 + 1, 0x7FFFFFFF)));
    if (!f.Lee(datos.get(), tamano_datos, monitor, 10000)) {
        datos.reset();
        error = IdiomaGPS.Texto(81);
        return false;
    }
    return true;
}

// ---- Swiss text grid

bool Tdem::Lee_DAT(DString& error)
{
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {fichero.c_str()});
        return false;
    }
    filas = 49;
    columnas = 71;
    bytes_muestra = 2;
    // The fixed sizes hang together: 71 columns of 2 bytes make 142 a row, and 49 such rows make
    // 6958.
    bytes_fila = 142;
    orden_bytes = 1;
    tamano_datos = 6958;
    if (!Crea_Buffer(error)) return false;
    f.Pon_Separadores_Token(" \t\r\n");
    auto Numero = [&f]() {
        DString t;
        f.get_dato_texto(t);
        return t.A_Double();
    };
    // The file gives the southern row first while row 0 in memory is the northern one, so the
    // first number lands in row 48.
    for (int32_t r = filas - 1; r >= 0; r--)
        for (int32_t c = 0; c < columnas; c++) Escribe_Int16(datos.get() + r * bytes_fila + c * 2, Numero(), 1);
    // These ten numbers come from the same run of tokens as the heights and can be read only after
    // them. Those at 4 to 7 give the corners, in hundreds of the projection's units.
    double v[10];
    for (double& x : v) x = Numero();
    proyeccion.Set_Tipo(14);
    proyeccion.Calcula();
    Pon_Esquinas(rect_leido, vector2D(v[4] * 100, v[7] * 100), vector2D(v[5] * 100, v[6] * 100));
    Pon_Sistema(rect_leido, proyeccion);
    nodo_sup_izq = vector2D(rect_leido.p1.x, rect_leido.p2.y);
    nodo_inf_der = vector2D(rect_leido.p2.x, rect_leido.p1.y);
    rect = rect_leido;
    rect_proy = TRectDouble(rect.p1.x, rect.p2.x, rect.p2.y, rect.p1.y);
    dx = dy = 250.0;
    Aplica_Datum();
    Calcula_Extension();
    return true;
}

// ---- Header record of the map index

bool Tdem::Guarda_Cabecera(TFicheroULX& f)
{
    DString texto, nombre;
    proyeccion.Escribe_Texto(texto);
    Lista_Datums().Nombre(datum, nombre);
    // Lee_Cabecera reads the same fields in this order and with these types, so a change here
    // needs the same change there. The datum goes by name, and its index is looked up again on
    // reading.
    f << int32_t(1) << filas << columnas << dx << dy << rect_leido.p1.x << rect_leido.p1.y << rect_leido.p2.x
      << rect_leido.p2.y << texto << nombre;
    return true;
}

bool Tdem::Lee_Cabecera(TFicheroULX& f)
{
    int32_t version = 0;
    DString texto, nombre;
    f >> version >> filas >> columnas >> dx >> dy >> rect_leido.p1.x >> rect_leido.p1.y >> rect_leido.p2.x >>
        rect_leido.p2.y >> texto >> nombre;
    if (f.Hay_Fallo()) return false;
    rect_leido.valido = 1;
    if (!proyeccion.Set_Nombre(texto.c_str()) && !proyeccion.Lee_IMP(texto.c_str(), texto)) return false;
    proyeccion.Calcula();
    datum = Lista_Datums().Busca_Datum(nombre.c_str());
    // A datum name that the list does not know fails the read, so the grid is not placed on some
    // other datum.
    if (datum < 0) return false;
    DString error;
    const bool ok = Comprueba_Dxy(error);
    Pon_Zona(rect_leido, proyeccion);
    if (!ok) return false;
    Aplica_Datum();
    Calcula_Extension();
    return true;
}

// ---- Writers

bool Tdem::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (nombre.Es_Extension("hdr") || nombre.Es_Extension("txt")) {
        // A grid behind a viewer can still go out as text, since Guarda_TXT asks for one height at
        // a time; Guarda_Datos needs the whole block in datos.
        if (nombre.Es_Extension("hdr") && visor) {
            error = "Error: ZarvoGPS cannot save a VDEM to other formats.";
            return false;
        }
        return Guarda_Seguro(nombre, error, monitor);
    }
    if (nombre.Es_Extension("vdem")) {
        const TStringNomFitx anterior = fichero;
        fichero = nombre;
        if (Guarda_VDEM(error, monitor)) return true;
        fichero = anterior;
        return false;
    }
    error = "Unknown dem format for saving: ";
    error += fichero;
    return false;
}

// The writers work on the element's file name: it becomes the target for the
// writing and stays so only when everything was written.
bool Tdem::Guarda_Seguro(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    const TStringNomFitx anterior = fichero;
    fichero = nombre;
    // Header, projection and samples are written in turn and the first failure stops the chain, so
    // error speaks of that step. All of them derive their names from fichero, which is why it is
    // changed first.
    const bool ok = nombre.Es_Extension("txt") ? Guarda_TXT(error, monitor)
                                               : Guarda_HDR(error) && Guarda_PRJ(error) && Guarda_Datos(error, monitor);
    if (!ok) fichero = anterior;
    return ok;
}

bool Tdem::Escribe_Texto_HDR(DString& t, DString& error) const
{
    auto Linea = [&t](const char* clave, const DString& valor) { t << clave << valor << "\r\n "; };
    DString v;
    t << "BYTEORDER     " << (orden_bytes ? "I" : "M") << "\r\n ";
    t << "LAYOUT        BIL\r\n ";
    // The comma expression empties v and fills it again, so that one string serves for each value.
    Linea("NROWS         ", (v = "", v << filas));
    Linea("NCOLS         ", (v = "", v << columnas));
    t << "NBANDS        1\r\n ";
    Linea("NBITS         ", (v = "", v << bytes_muestra * 8));
    // Other readers take unsigned integers unless told.
    t << "PIXELTYPE     " << (bytes_muestra == 4 ? "FLOAT" : "SIGNEDINT") << "\r\n ";
    // The upper-left node, in the projection's own units.
    TPuntoProy a = rect_leido.p1, b = rect_leido.p2;
    const int tipo = proyeccion.Retorna_Tipo();
    if (tipo == Sistema_UTM) {
        char zona[2] = {0, 0};
        proyeccion.Get_Zona(zona);
        for (TPuntoProy* p : {&a, &b}) {
            // After the conversion a corner beyond a zone border would have its x counted from
            // another central meridian. Forcing the projection's zone keeps both corners in one
            // plane.
            if (p->sistema != Sistema_UTM && !p->Cambia_Sistema(Sistema_UTM, true, datum)) {
                error = "Error converting the DEM corners to UTM";
                return false;
            }
            if (p->zona[0] != zona[0]) p->Pon_Zona(zona, true);
        }
    } else if (a.sistema != tipo) {
        for (TPuntoProy* p : {&a, &b})
            if (!p->Cambia_Sistema(tipo, true, datum)) {
                error = "Error converting the DEM corners to the projection";
                return false;
            }
    }
    // ULYMAP is the y of row 0: the northern corner for a positive dy, the southern one for a
    // negative dy, as Nodos_De_Cabecera takes it on reading.
    const double arriba = dy > 0 ? b.y : a.y;
    // Degrees with fifteen decimals, plane units with enough for a millimetre.
    const char* formato = tipo == Sistema_Grados ? "%.15f" : tipo == Sistema_UTM ? "%.3f" : "%.6f";
    for (const auto& [clave, x] : {std::pair<const char*, double>{"ULXMAP       ", a.x}, {"ULYMAP       ", arriba},
                                    {"XDIM         ", dx}, {"YDIM         ", dy}}) {
        // A step of 1/3600 of a degree comes out as 0.000277777777778; with three decimals it
        // would be 0.000, which Comprueba_Dxy refuses.
        v.Formatea(formato, x);
        t << clave << v << "\r\n";
    }
    t << " ";
    Linea("NODATA       ", (v = "", v << sin_datos));
    return true;
}

bool Tdem::Guarda_HDR(DString& error)
{
    const TStringNomFitx nombre = Con_Extension("HDR");
    DString texto;
    // The text is built before the file is opened, so an error in converting the corners leaves an
    // existing header untouched.
    if (!Escribe_Texto_HDR(texto, error)) return false;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
        return false;
    }
    // The close counts as part of the writing, since data still buffered can fail there.
    if (!f.Escribe(texto.c_str(), texto.Longitud()) || !f.Cierra()) {
        error = f.Error();
        return false;
    }
    return true;
}

bool Tdem::Guarda_PRJ(DString& error)
{
    return proyeccion.Graba_PRJ(Con_Extension("HDR").c_str(), error, datum);
}

bool Tdem::Guarda_Datos(DString& error, TMonitorProc* monitor)
{
    // When Guarda_Seguro saves "alps.hdr", the samples go to "alps.dem" beside it.
    const TStringNomFitx nombre = fichero.Es_Extension("BIL") || fichero.Es_Extension("HGT") ? fichero
                                                                                              : Con_Extension("DEM");
    // A grid of which only the header was read has no block.
    if (!datos) {
        error = "This DEM has no data to save";
        return false;
    }
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO) ||
        !f.Escribe(datos.get(), tamano_datos, monitor, 100000) || !f.Cierra()) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
        return false;
    }
    return true;
}

bool Tdem::Guarda_TXT(DString& error, TMonitorProc* monitor)
{
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {fichero.c_str()});
        return false;
    }
    f.Pon_Separador(0);
    if (monitor) monitor->Pon_Total(filas);
    // In the grid's own plane the nodes are written as they are, without a round
    // trip through a single-precision position.
    const bool propia = ProyeccionExport.No_Definida() ||
                        (ProyeccionExport.Igual(proyeccion) && (DatumExport < 0 || DatumExport == datum));
    const TProyeccion& salida = ProyeccionExport.No_Definida() ? proyeccion : ProyeccionExport;
    int64_t n = 0;
    for (int32_t r = 0; r < filas; r++) {
        for (int32_t c = 0; c < columnas; c++) {
            TPuntoCoord p;
            float h = 0;
            // Heights of -777 or less count as no data, and the negated comparison drops a NaN as
            // well. Nodes left out take no number, so the points written are numbered from 1
            // without gaps.
            if (!Grid_a_Coord_Altura(c, r, 1, p, h) || !(h > -777)) continue;
            vector3D q;
            if (propia) {
                const vector2D g = Grid_a_Proy(c, r);
                q = vector3D(g.x, g.y, h * salida.factor_vertical);
            } else {
                p.Cambia_Datum(-1, DatumExport);
                if (!salida.Coord_a_Proy(p, q, DatumExport)) continue;
                // The height comes from the grid, scaled to the projection's vertical unit, and
                // replaces the z that the conversion left.
                q.z = h * salida.factor_vertical;
            }
            f.Printf("%lld  %.3f  %.3f  %.3f  0\r\n", static_cast<long long>(++n), q.x, q.y, q.z);
        }
        if (monitor) {
            monitor->Avanza();
            // Cancelling is noticed once a row. The false result makes Guarda_Seguro put the old
            // file name back.
            if (monitor->Cancelado()) {
                f.Cierra();
                error = "Canceled!";
                return false;
            }
        }
    }
    if (!f.Cierra()) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {fichero.c_str()});
        return false;
    }
    return true;
}

// Imports of elevation grids whose projection the caller gives: header grids
// without a projection file and ArcView ASCII grids.

#include "terrain/Dem.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Unidades.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Unit kind of altitudes and the code of the metre.
constexpr TTipoUnidad Tipo_Altitud = 2;
constexpr TEnumUnidades Unidad_Metros = 10;

// Key (upper-cased) and value of an ArcView header line.
bool Clave_Valor_Arcview(const DString& linea, DString& clave, DString& valor)
{
    Vector<DString> partes;
    linea.Separa(" \t", partes, 2, false);
    if (partes.Num() != 2 || partes[1].Es_Vacia()) return false;
    clave = partes[0];
    clave.Mayusculas(true);
    valor = partes[1];
    valor.Quita_Espacios();
    return true;
}

// A line that is a number first: the header has ended and the heights begin.
bool Es_Numerica(const DString& linea)
{
    const char* s = linea.c_str();
    char* fin = nullptr;
    std::strtod(s, &fin);
    // The number must end at a blank or at the end of the line. "3DEM" stops at the D and so stays
    // a key, which the header loop can then refuse by name.
    return fin != s && (*fin == 0 || *fin == ' ' || *fin == '\t');
}

} // namespace

bool Tdem::Importa(const TStringNomFitx& nombre, bool& necesita, DString& error, const TProyeccion* p, int d,
                   TMonitorProc* monitor)
{
    // DTED is recognised by its first bytes, whatever the extension, and brings its own projection
    // and datum, so p and d are not used.
    if (Es_DTED(nombre)) {
        fichero = nombre;
        necesita = false;
        return Lee_DTED(error, true);
    }
    if (!nombre.Es_Extension("HDR")) return Importa_ArcView(nombre, necesita, error, p, d, monitor);
    fichero = nombre;
    if (!Lee_HDR(error)) return false;
    // A separate text takes the message of a failed projection read, because here that is no error
    // but a reason to ask the caller.
    DString sin_prj;
    if (Lee_PRJ(sin_prj)) {
        necesita = false;
        // With a projection file present the normal open does the whole work again from the start.
        return Lee2(nombre, error, true, true, monitor);
    }
    // True together with necesita means that the header is good but no heights were read; the
    // caller has to come back with a projection and a datum.
    if (!p || d < 0) {
        necesita = true;
        return true;
    }
    necesita = false;
    // From here on the steps are those of Lee_Paso, with the caller's projection in place of
    // Lee_PRJ.
    Pon_Proyeccion(*p, d);
    if (!Comprueba_Dxy(error)) return false;
    Lee_EXT();
    Aplica_Datum();
    Calcula_Extension();
    return Lee_Datos(error, monitor);
}

void Tdem::Pon_Proyeccion(const TProyeccion& p, int d)
{
    datum = d;
    proyeccion.Copia(&p);
    rect_leido.p1.sistema = rect_leido.p2.sistema = proyeccion.Retorna_Tipo();
    if (proyeccion.Retorna_Tipo() == Sistema_UTM) {
        proyeccion.Get_Zona(rect_leido.p1.zona);
        proyeccion.Get_Zona(rect_leido.p2.zona);
    }
}

bool Tdem::Pon_Cabecera(const vector2D& sup_izq, double dx_, double dy_, const TProyeccion& p, int d,
                        DString& error)
{
    nodo_sup_izq = sup_izq;
    dx = dx_;
    dy = dy_;
    // The caller must have set filas, columnas and bytes_muestra before this. The corners are made
    // first, since Pon_Proyeccion then marks them with system and zone, and Comprueba_Dxy needs
    // both. For "N45E006" the upper-left node is (6, 46).
    Nodos_De_Cabecera();
    Pon_Proyeccion(p, d);
    if (!Comprueba_Dxy(error)) return false;
    Aplica_Datum();
    Calcula_Extension();
    return true;
}

bool Tdem::Importa_ArcView(const TStringNomFitx& nombre, bool& necesita, DString& error, const TProyeccion* p,
                           int d, TMonitorProc* monitor)
{
    fichero = nombre;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {nombre.c_str()});
        return false;
    }
    double x0 = 0, y0 = 0;
    // A corner is half a cell outside the lower-left node; a centre is the node.
    bool esquina_x = false, esquina_y = false;
    // Zeros mark what the header has not given, so the check after the loop finds a missing key.
    filas = columnas = 0;
    dx = dy = 0;
    DString linea, clave, valor;
    for (;;) {
        // The start of each line is kept so that the first row of heights, once recognised, can be
        // read again by tokens.
        const int64_t inicio = f.Retorna_Posicion();
        f.Lee_Linea(linea);
        if (linea.Es_Vacia()) break;
        // The header ends at the first line that begins with a number.
        if (Es_Numerica(linea)) {
            f.Seek(inicio);
            break;
        }
        if (!Clave_Valor_Arcview(linea, clave, valor)) {
            error = "This file seems not to be a TXT Arcview DEM";
            return false;
        }
        if (clave == "NCOLS" || clave == "NROWS") {
            const int64_t n = std::strtoll(valor.c_str(), nullptr, 10);
            if (n > 0x7FFFFFFF || n < 1) {
                error = "Wrong ArcView grid: bad ";
                error << clave << " " << valor;
                return false;
            }
            (clave == "NCOLS" ? columnas : filas) = int32_t(n);
        } else if (clave == "XLLCORNER" || clave == "XLLCENTER") {
            x0 = valor.A_Double();
            esquina_x = clave == "XLLCORNER";
        } else if (clave == "YLLCORNER" || clave == "YLLCENTER") {
            y0 = valor.A_Double();
            esquina_y = clave == "YLLCORNER";
        } else if (clave == "CELLSIZE")
            dx = dy = valor.A_Double();
        else if (clave == "XCELLSIZE" || clave == "XDIM" || clave == "DX")
            dx = valor.A_Double();
        else if (clave == "YCELLSIZE" || clave == "YDIM" || clave == "DY")
            dy = valor.A_Double();
        else if (clave == "NODATA_VALUE")
            sin_datos = Trunca_Int32(valor.A_Double());
        else if (clave == "3DEM") {
            error = "ZarvoGPS cannot import this DEM format. (3DEM)";
            return false;
        } else {
            // Unlike in a ".HDR" header, an unknown key here fails the import.
            error = "Unknown line: ";
            error += linea;
            return false;
        }
    }
    if (filas < 1 || columnas < 1 || !(std::fabs(dx) >= 1e-6) || !(std::fabs(dy) >= 1e-6)) {
        error = "This file seems not to be a TXT Arcview DEM";
        return false;
    }
    // With XLLCORNER 1000 and cells of 50 the first node lies at 1025. The shift has to wait for
    // the end of the header, as the cell size may follow the corner.
    if (esquina_x) x0 += dx / 2;
    if (esquina_y) y0 += dy / 2;
    // The header gives the lower row, so the upper one is filas - 1 steps further: from y0 = 2025,
    // 3 rows of 50 reach 2125.
    nodo_sup_izq = vector2D(x0, y0 + (filas - 1) * dy);
    nodo_inf_der = vector2D((columnas - 1) * dx + x0, y0);
    Pon_Esquinas(rect_leido, nodo_sup_izq, nodo_inf_der);
    rect = rect_leido;
    rect_proy = TRectDouble(rect.p1.x, rect.p2.x, rect.p2.y, rect.p1.y);
    if (!p || d < 0) {
        necesita = true;
        return true;
    }
    necesita = false;
    Pon_Proyeccion(*p, d);
    // Copied again because Pon_Proyeccion has just changed the system and zone in rect_leido.
    rect = rect_leido;
    rect_proy = TRectDouble(rect.p1.x, rect.p2.x, rect.p2.y, rect.p1.y);
    Calcula_Extension();
    return Lee_Texto_Arcview(f, error, monitor);
}

// The heights, row 0 first: integers as 16-bit samples, any decimal point in the
// first rows makes them floats.
bool Tdem::Lee_Texto_Arcview(TFicheroULX& f, DString& error, TMonitorProc* monitor)
{
    if (int64_t(filas) * columnas * 2 > Maximo_Memoria) {
        error = "The DEM is too large to be held in memory";
        return false;
    }
    const int64_t inicio = f.Retorna_Posicion();
    // Looks at 30 characters for each column, 36000 for 1200 columns, or at what is left of the
    // file when that is less.
    const int64_t muestra = std::min<int64_t>(int64_t(columnas) * 30, f.Longitud64() - inicio);
    std::string vista(size_t(std::max<int64_t>(muestra, 0)), '\0');
    if (muestra > 0) f.Lee(vista.data(), muestra);
    f.Seek(inicio);
    // One point within that stretch makes the whole grid 4-byte floats; a point further on no
    // longer changes the type.
    bytes_muestra = vista.find('.') != std::string::npos ? 4 : 2;
    orden_bytes = 1;
    bytes_fila = int64_t(columnas) * bytes_muestra;
    tamano_datos = bytes_fila * filas;
    if (!Crea_Buffer(error)) return false;
    if (monitor) monitor->Pon_Total(filas);
    f.Pon_Separadores_Token(" \t\r\n");
    const bool metros = proyeccion.unidades_v == Unidad_Metros;
    for (int32_t r = 0; r < filas; r++) {
        for (int32_t c = 0; c < columnas; c++) {
            DString t;
            f.get_dato_texto(t);
            // An empty token means that the text has run out; the partly filled block is dropped.
            if (t.Es_Vacia()) {
                datos.reset();
                error = "The ArcView grid ends before its last height";
                return false;
            }
            double v = t.A_Double();
            // Values of -998 or less stay as they are, so that a no-data mark such as -9999 is not
            // scaled into a height and still equals sin_datos.
            if (!metros && v > -998) v = TUnidades::Convierte(v, Tipo_Altitud, proyeccion.unidades_v, Unidad_Metros);
            uint8_t* p = datos.get() + r * bytes_fila + c * bytes_muestra;
            if (bytes_muestra == 2)
                Escribe_Int16(p, v, 1);
            else {
                // The float is copied byte by byte because datos is a plain byte buffer.
                const float x = float(v);
                std::memcpy(p, &x, 4);
            }
        }
        if (monitor) {
            monitor->Avanza();
            // Cancelling drops the block, so no half-read grid remains.
            if (monitor->Cancelado()) {
                datos.reset();
                error = "Canceled!";
                return false;
            }
        }
    }
    return true;
}

/*
 * Reads and writes the parts that line-based files have in common. On reading, Recorre_Lineas
 * keeps the datum and system in a TCabeceraLineas and hands the other lines to a callback, which
 * can pass those values on to Lee_Linea_Baliza; header lines therefore affect just the lines after
 * them. On writing, Graba_Fichero_Seguro opens the file and lets a callback fill it.
 */
#include "data/Lineas_fichero.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"

DString Resto_Linea(const DString& linea)
{
    // A line of two characters or fewer has no rest and gives an empty text; "U  1\r\n" gives "1".
    DString r(linea.Longitud() > 2 ? linea.c_str() + 2 : "");
    r.Corta_En('\n');
    r.Quita_Espacios();
    return r;
}

DString Corta_Linea(const DString& linea)
{
    DString r(linea);
    r.Corta_En('\n');
    r.Corta_En('\r');
    return r;
}

void Error_Linea(DString& error, const DString& texto, int numero, const DString& linea)
{
    error = texto.Es_Vacia() ? "Error in WPT file" : texto.c_str();
    error << " (line " << numero << "): " << linea;
}

bool Cancelado(TMonitorProc* monitor)
{
    return monitor && monitor->Cancelado();
}

int Sistema_Guardar()
{
    return Config_Base().Sistema_Guardar == 0 ? 0 : 1;
}

void Escribe_Lineas_Cabecera(TFicheroULX& f, int sistema)
{
    Lista_Datums().Escribe_Linea_G(f);
    // UTM needs no line, because TCabeceraLineas starts with system 0.
    if (sistema != 0) f << "U  " << int32_t(sistema) << "\r\n";
}

void Escribe_Linea_Extension(TFicheroULX& f, const TRectCoord& r)
{
    double lon1, lat1, lon2, lat2;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    DString z;
    z.Formatea("z  %.6f,%.6f,%.6f,%.6f\r\n", lon1, lat1, lon2, lat2);
    f << z;
}

bool Lee_Linea_Extension(const DString& linea, TRectCoord& extension)
{
    Vector<DString> n;
    Resto_Linea(linea).Separa(",", n, -1, false);
    if (n.Num() != 4) return false;
    extension.Set_Grados(n.Elem(0).A_Double(), n.Elem(1).A_Double(), n.Elem(2).A_Double(), n.Elem(3).A_Double());
    return true;
}

std::unique_ptr<TBaliza> Lee_Linea_Baliza(const DString& linea, int numero, int datum, int sistema,
                                          TElementoGPS* padre, bool& fallo, DString& error)
{
    const DString l = Corta_Linea(linea);
    auto b = std::make_unique<TBaliza>(padre);
    DString e;
    // The first letter picks the reader: "W" goes to the WPT one and any other letter to the mark
    // one.
    const bool ok = linea.Caracter(0) == 'W' ? b->Lee_Linea_WPT(l.c_str(), datum, e, sistema)
                                             : b->Lee_Linea_Marca(l.c_str(), datum, e, sistema);
    if (ok) return b;
    // fallo belongs to the caller and stays set across lines, so a later failure does not
    // overwrite the first error.
    if (!fallo) Error_Linea(error, e, numero, l);
    fallo = true;
    return nullptr;
}

Fin_Lineas Recorre_Lineas(TFicheroULX& f, DString& linea, int numero, TMonitorProc* monitor,
                          TCabeceraLineas& cabecera, const std::function<bool(const DString&, int)>& trata)
{
    if (monitor) monitor->Pon_Total(int(f.Longitud()));
    int64_t avanzado = 0;
    // The line passed in is handled before another is read, and the walk ends when linea comes
    // back empty.
    for (; !linea.Es_Vacia(); numero = f.Lee_Linea(linea) + 1) {
        // Converted before anything looks at the line, so the callback also receives UTF-8.
        TItemXML::A_UTF8(linea);
        if (linea.Caracter(0) == 'G')
            cabecera.datum = Lista_Datums().Busca_Datum(Resto_Linea(linea).c_str());
        else if (linea.Caracter(0) == 'U')
            cabecera.sistema = int(Resto_Linea(linea).A_Entero());
        else if (!trata(linea, numero))
            return Fin_Lineas::Parada;
        if (monitor) {
            if (Cancelado(monitor)) return Fin_Lineas::Cancelada;
            const int64_t posicion = f.Retorna_Posicion();
            // The monitor takes steps, not positions: moving from byte 4096 to 5000 advances it by
            // 904. The first step also covers what was read before the call.
            monitor->Avanza(int(posicion - avanzado));
            avanzado = posicion;
        }
    }
    return Fin_Lineas::Final;
}

bool Graba_Fichero_Seguro(const TStringNomFitx& nombre, DString& error,
                          const std::function<bool(TFicheroULX&)>& escribe)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO)) {
        error = IdiomaGPS.Error_Crear(nombre.c_str(), f.Motivo());
        return false;
    }
    const bool escrito = escribe(f);
    // A writer that stops leaves the old file as it was, not the lines it had written.
    if (!escrito) f.Abandona();
    // Cierra stands first in the test so that it runs even when the writer failed.
    if (!f.Cierra() || !escrito) {
        // The writer's own text, if it left one, is more precise and is kept.
        if (error.Es_Vacia()) error = IdiomaGPS.Error_Crear(nombre.c_str(), f.Motivo());
        return false;
    }
    return true;
}

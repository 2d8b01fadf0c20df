// PRJ side files of the projection holder: the keyword form of one key and value per
// line, and the OGC well-known text.

#include "coords/Proyeccion.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Lector_wkt.h"
#include "coords/Proy_utm.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A southern UTM zone is written as the northern zone with a false-northing shift,
// the way other GIS programs read the keyword form.
constexpr double Desplazamiento_Sur = -10000000.0;

void Linea(DString& t, const char* clave, const char* valor)
{
    DString c(clave);
    while (c.Longitud() < 14) c += " ";
    t << c << valor << "\r\n";
}

DString Real_1(double v)
{
    DString n;
    n.Formatea("%.1lf", v);
    return n;
}

bool Escribe_Todo(TFicheroULX& f, const DString& t, DString& error)
{
    if (f.Escribe(t.c_str(), t.Longitud())) return true;
    error = f.Error();
    return false;
}

// Key and value of one keyword line: split at the first run of tabs, else of blanks.
bool Clave_Valor(const DString& linea, DString& clave, DString& valor)
{
    for (char sep : {'\t', ' '}) {
        int i = linea.Busca_Caracter(sep);
        if (i < 0) continue;
        int j = i;
        while (linea.Caracter(j) == sep) j++;
        clave = Sub_Texto_N(linea, 0, i);
        valor = Sub_Texto_N(linea, j, linea.Longitud() - j);
        clave.Quita_Espacios();
        return true;
    }
    return false;
}

// A number with a decimal point and nothing else but blanks after it.
bool Lee_Real(const DString& texto, double& v)
{
    const char* inicio = texto.c_str();
    char* fin = nullptr;
    const double r = std::strtod(inicio, &fin);
    while (*fin == ' ' || *fin == '\t') fin++;
    if (fin == inicio || *fin || !std::isfinite(r)) return false;
    v = r;
    return true;
}

bool Falla_Valor(DString& error, const char* texto, const DString& valor)
{
    error = texto;
    error += Texto_Citado(valor.c_str());
    return false;
}

// The plane of a PROJCS is read in metres: its own UNIT, when it gives one, must be
// the metre (GEOGCS units are angles and are not looked at).
bool Unidad_Metros_WKT(const TItemXML& projcs, DString& error)
{
    for (int i = 0; i < projcs.Num_Hijos(); i++) {
        if (!projcs.Existe_Hijo(i)) continue;
        const TItemXML& u = *projcs.Hijo(i);
        if (u.Nombre != "UNIT" || u.Num_Hijos() < 1 || !u.Existe_Hijo(0)) continue;
        if (std::fabs(u.Hijo(0)->Valor.A_Double() - 1) > 1e-9)
            return Falla_Valor(error, "WKT linear unit other than metres: ", u.Valor);
    }
    return true;
}

// Projection names of WKT texts that name no projection of the registry.
bool Proyeccion_WKT(TProyeccion& p, const DString& nombre)
{
    if (p.Set_Nombre(nombre.c_str())) return true;
    if (nombre == "Hotine Oblique Mercator Azimuth Center" || nombre == "Swiss Oblique Cylindrical")
        return p.Set_Tipo(14);
    return false;
}

// File names are case-sensitive here: the side file's extension follows the case of
// the data file's, so that "roads.shp" gets "roads.prj" and "ROADS.SHP" "ROADS.PRJ".
const char* Extension_PRJ(const char* fichero_datos)
{
    const char* punto = std::strrchr(fichero_datos, '.');
    const char* barra = std::strrchr(fichero_datos, '/');
    bool mayusculas = punto && (!barra || punto > barra) && punto[1];
    for (const char* c = punto ? punto + 1 : ""; *c && mayusculas; c++)
        if (std::islower((unsigned char)*c)) mayusculas = false;
    return mayusculas ? "PRJ" : "prj";
}

} // namespace

bool TProyeccion::Graba_PRJ(const char* fichero_datos, DString& error, int datum) const
{
    TStringNomFitx nombre(fichero_datos);
    nombre.Cambia_Extension(Extension_PRJ(fichero_datos));
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
        return false;
    }
    f.Pon_Separador(0);
    bool ok = Escribe_PRJ(f, error, datum);
    if (!f.Cierra() && ok) {
        error = f.Error();
        return false;
    }
    return ok;
}

bool TProyeccion::Escribe_PRJ(TFicheroULX& f, DString& error, int datum) const
{
    int tipo = Retorna_Tipo();
    bool por_defecto = unidades_h == 10 && unidades_v == 10 && std::fabs(factor_vertical - 1) <= 0.001 &&
                       std::fabs(desplazamiento.x) <= 0.001 && std::fabs(desplazamiento.y) <= 0.001;
    // Other programs do not read the calibration text: projections with a WKT form
    // are written as WKT.
    DString t;
    if (tipo != 0 && tipo != 1 && por_defecto && Escribe_WKT(t, datum)) return Escribe_Todo(f, t, error);
    t.Vacia();
    double shift_y = desplazamiento.y;
    if (tipo == 0) {
        auto* utm = static_cast<const TProyeccionUTM*>(proyeccion);
        Linea(t, "Projection", "UTM");
        DString zona;
        zona << int(utm->zona);
        Linea(t, "Zone", zona.c_str());
        if (utm->Banda_Sur()) shift_y += Desplazamiento_Sur;
    } else if (tipo == 1)
        Linea(t, "Projection", "GEOGRAPHIC");
    else {
        DString calibracion;
        Escribe_Texto(calibracion);
        Linea(t, "Projection", calibracion.c_str());
    }
    DString nombre_datum;
    Lista_Datums().Nombre(datum, nombre_datum);
    Linea(t, "Datum", nombre_datum.c_str());
    Linea(t, "Zunits", "METERS");
    Linea(t, "Units", tipo == 1 ? "DD" : "METERS");
    if (std::sqrt(desplazamiento.x * desplazamiento.x + shift_y * shift_y +
                  desplazamiento.z * desplazamiento.z) > 1e-6) {
        Linea(t, "Xshift", Real_1(desplazamiento.x).c_str());
        Linea(t, "Yshift", Real_1(shift_y).c_str());
    }
    return Escribe_Todo(f, t, error);
}

bool Tamano_Fichero_Proyeccion(TFicheroULX& f, DString& error)
{
    const int64_t resto = f.Longitud64() - f.Retorna_Posicion();
    if (resto <= Max_Fichero_Proyeccion) return true;
    error.Formatea("File too large for a projection description: %lld bytes (at most %lld)",
                   static_cast<long long>(resto), static_cast<long long>(Max_Fichero_Proyeccion));
    return false;
}

bool TProyeccion::Lee_PRJ(const char* fichero, DString& error, int& datum)
{
    TFicheroULX f;
    if (!f.Abre(fichero, FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {fichero});
        return false;
    }
    if (Lee_PRJ_Fichero(f, error, datum)) return true;
    // The readers do not know the file: name it.
    DString motivo = error;
    error = fichero;
    error << ": " << motivo;
    return false;
}

bool TProyeccion::Lee_PRJ_Fichero(TFicheroULX& f, DString& error, int& datum)
{
    if (!Tamano_Fichero_Proyeccion(f, error)) return false;
    int64_t inicio = f.Retorna_Posicion();
    DString primera;
    f.Lee_Linea(primera);
    bool wkt = primera.Busca_Caracter('[') > 0;
    f.Seek(inicio);
    return wkt ? Lee_WKT(f, error, datum) : Lee_PRJ_Claves(f, error, datum);
}

bool TProyeccion::Lee_PRJ_Claves(TFicheroULX& f, DString& error, int& datum)
{
    DString todo;
    f.Lee_Todo(todo);
    const std::string_view texto = todo.Vista();
    bool proyeccion_hallada = false, datum_hallado = false, hay_zona = false;
    // Every line in turn, the last one also without a line end.
    for (size_t i = 0; i < texto.size();) {
        size_t fin = std::min(texto.find_first_of("\r\n", i), texto.size());
        const DString linea(texto.substr(i, fin - i));
        i = fin + 1;
        DString clave, valor;
        if (!Clave_Valor(linea, clave, valor)) continue;
        if (clave == "Projection") {
            valor.Quita_Espacios();
            if (!Lee_DEM(valor.c_str(), error) &&
                !(valor.Busca_Caracter(',') >= 0 && Lee_IMP(valor.c_str(), error)))
                return false;
            proyeccion_hallada = true;
        } else if (clave == "Datum") {
            valor.Quita_Espacios();
            datum = Lista_Datums().Busca_Datum(valor.c_str());
            if (datum < 0) return Falla_Valor(error, IdiomaGPS.Texto(56), valor);
            datum_hallado = true;
        } else if (clave == "Zone") {
            // A zone number outside 1..60 would put a held UTM grid on a meridian of
            // no zone (or wrap in the zone byte).
            long numero = valor.A_Entero();
            if (Retorna_Tipo() == 0 && (numero < 1 || numero > 60))
                return Falla_Valor(error, "Invalid UTM zone in PRJ file: ", valor);
            char zona[2] = {char(numero), 0};
            Set_Zona_UTM(zona);
            hay_zona = true;
        } else if (clave == "Xshift" || clave == "Yshift") {
            double& d = clave == "Xshift" ? desplazamiento.x : desplazamiento.y;
            if (!Lee_Real(valor, d)) return Falla_Valor(error, "Invalid shift in PRJ file: ", valor);
        } else if (clave == "Units") {
            // Plane coordinates are metres (degrees for geographic data).
            valor.Quita_Espacios();
            if (valor.Compara_Sin_Mayusculas("FEET") == 0)
                return Falla_Valor(error, "PRJ units not supported: ", valor);
        }
    }
    if (!proyeccion_hallada || !datum_hallado) {
        error = "Data not found in PRJ file.";
        return false;
    }
    if (auto* utm = dynamic_cast<const TProyeccionUTM*>(proyeccion);
        utm && Retorna_Tipo() == 0 && utm->zona == 0) {
        error = "UTM projection without a zone in PRJ file.";
        return false;
    }
    // The false-northing shift of a southern zone gives its hemisphere back.
    if (auto* utm = dynamic_cast<TProyeccionUTM*>(proyeccion);
        utm && hay_zona && Retorna_Tipo() == 0 && desplazamiento.y <= Desplazamiento_Sur / 2) {
        desplazamiento.y -= Desplazamiento_Sur;
        utm->norte = false;
        utm->banda = 'G';
        utm->Calcula();
    }
    Detecta_UTM();
    return true;
}

bool TProyeccion::Lee_WKT(TFicheroULX& f, DString& error, int& datum)
{
    TItemXML raiz;
    if (!Lee_Elemento_WKT(f, raiz, error)) return false;
    TItemXML* projcs = raiz.Busca_Item("PROJCS");
    TItemXML* geogcs = raiz.Busca_Item("GEOGCS");
    if (projcs) {
        TItemXML* nodo = projcs->Busca_Item("PROJECTION");
        if (!nodo) {
            error = "PROJECTION tag not found";
            return false;
        }
        DString nombre = nodo->Valor;
        nombre.Reemplaza_Caracter('_', ' ');
        if (!Proyeccion_WKT(*this, nombre)) {
            error = "WKT Projection not found ";
            error += Texto_Citado(nombre.c_str());
            return false;
        }
        error.Vacia();
        if (!proyeccion->Lee_Params_WKT(*projcs, error)) {
            if (error.Es_Vacia()) error = "Cannot read this proyection params.";
            return false;
        }
        if (!Unidad_Metros_WKT(*projcs, error)) return false;
        Detecta_UTM();
    } else
        Set_Tipo(1);
    if (!geogcs) {
        error = "Datum info not found in WKT prj file";
        return false;
    }
    datum = Lista_Datums().Busca_Datum_WKT(geogcs->Valor.c_str());
    if (datum < 0) {
        if (TItemXML* d = (projcs ? projcs : geogcs)->Busca_Item("DATUM")) {
            // ESRI datum names begin with "D_".
            const char* n = d->Valor.c_str();
            datum = Lista_Datums().Busca_Datum_WKT(n);
            if (datum < 0 && std::strncmp(n, "D_", 2) == 0) datum = Lista_Datums().Busca_Datum_WKT(n + 2);
        }
    }
    if (datum < 0) {
        error = "Unknown Datum in WKT prj file:";
        error += Texto_Citado(geogcs->Valor.c_str());
        return false;
    }
    if (projcs) Detecta_Rejilla_Fija(*this, datum);
    return true;
}

// WKT forms of the projections: the parameters read from a PROJCS element, the
// ESRI-style WKT text a holder writes, and the recognition of the fixed grids whose
// parameters a WKT text spells out.

#include "coords/Proyeccion.h"

#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Lector_wkt.h"
#include "coords/Proy_lambert.h"
#include "coords/Proy_suiza.h"
#include "coords/Proy_tm.h"
#include "coords/Proy_utm.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// The PARAMETER entries of a PROJCS element: each wanted name (small letters) that
// is present sets its value; a later entry of the same name wins. Returns the mask
// of the names found.
unsigned Lee_Parametros(const TItemXML& projcs, std::initializer_list<const char*> nombres, double* valores)
{
    // Bit k of the mask stands for the k-th wanted name, so six names all found give 0x3f. A name
    // that is absent leaves its place in valores as the caller set it.
    unsigned encontrados = 0;
    for (int i = 0; i < projcs.Num_Hijos(); i++) {
        TItemXML* h = projcs.Hijo(i);
        if (h->Nombre != "PARAMETER" || h->Num_Hijos() != 1) continue;
        DString nombre = h->Valor;
        nombre.A_Minusculas(true);
        int k = 0;
        for (const char* n : nombres) {
            if (nombre == n) {
                valores[k] = h->Hijo(0)->Valor.A_Double();
                encontrados |= 1u << k;
            }
            k++;
        }
    }
    return encontrados;
}

// In degrees; 1e-7 is about 1 cm on the ground.
constexpr double Tolerancia_Angulo = 1e-7;
constexpr double Tolerancia_Metros = 1e-3;

bool Cerca(double a, double b, double tolerancia)
{
    return std::fabs(a - b) <= tolerancia;
}

// The WKT constants of the Swiss grid (oblique Mercator of Bern on CH-1903).
constexpr double Suiza_Lat = 46.9524055555556, Suiza_Lon = 7.43958333333333, Suiza_Azimut = 90;
// Reader and writer of the Swiss grid share these constants, so a text written by Escribe_WKT
// passes the check in TProyeccionSuiza::Lee_Params_WKT.
constexpr double Suiza_Este = 600000, Suiza_Norte = 200000;

// The name a datum or ellipsoid carries in ESRI WKT, where the datum list's own
// name differs from it.
struct TNombreWKT {
    const char* nuestro;
    const char* wkt;
};
constexpr TNombreWKT Nombres_Datum_WKT[] = {
    {"WGS 84", "WGS_1984"},
    {"Ord Srvy Grt Britn", "OSGB_1936"},
    {"NAD83", "North_American_1983"},
    {"NTF France", "Nouvelle_Triangulation_Francaise"},
    {"CH-1903", "CH1903"},
};

struct TElipsoideWKT {
    const char* nombre;
    double a, inv_f;
};
constexpr TElipsoideWKT Elipsoides_WKT[] = {
    {"WGS_1984", 6378137.0, 298.257223563},   {"GRS_1980", 6378137.0, 298.257222101},
    {"Airy_1830", 6377563.396, 299.3249646},  {"Bessel_1841", 6377397.155, 299.1528128},
    {"International_1924", 6378388.0, 297.0}, {"Clarke_1880_IGN", 6378249.2, 293.4660212936269},
};

DString Con_Subrayados(const char* texto)
{
    DString t(texto);
    t.Reemplaza_Caracter(' ', '_');
    return t;
}

// The table goes first because underscores alone would turn "WGS 84" into "WGS_84" instead of
// "WGS_1984".
DString Nombre_Datum_WKT(const TDatum& d)
{
    for (const TNombreWKT& n : Nombres_Datum_WKT)
        if (d.nombre == n.nuestro) return DString(n.wkt);
    return Con_Subrayados(d.nombre.c_str());
}

// Matches by the figures of the ellipsoid, not by name. WGS_1984 and GRS_1980 share the major
// semiaxis and differ by about 1.46e-6 in the inverse flattening, so the 1e-6 tolerance is what
// keeps them apart; a looser one would name both WGS_1984.
DString Nombre_Elipsoide_WKT(const TDatum& d)
{
    for (const TElipsoideWKT& e : Elipsoides_WKT)
        if (Cerca(d.semieje_mayor, e.a, 1e-3) && Cerca(d.inv_aplanamiento, e.inv_f, 1e-6))
            return DString(e.nombre);
    return Nombre_Datum_WKT(d) + "_Ellipsoid";
}

// Fifteen digits keep 0.9996 as it is, without the binary tail that 17 digits would show; 500000
// comes out as "500000" and gains ".0".
void Anyade_Numero(DString& t, double v)
{
    DString n;
    n.Formatea("%.15g", v);
    // WKT numbers keep a decimal point, as other writers give them.
    if (n.Busca_Caracter('.') < 0 && n.Busca_Caracter('e') < 0) n += ".0";
    t += n;
}

void Anyade_Parametro(DString& t, const char* nombre, double v)
{
    t << ",PARAMETER[\"" << nombre << "\",";
    Anyade_Numero(t, v);
    t << ']';
}

// Writes a closed element that either stands alone (type 1) or sits inside an open PROJCS. Lee_WKT
// retries without the "D_" when the full datum name is unknown. The datum has to be an index of
// the datum list.
void Escribe_GEOGCS(DString& t, int datum)
{
    const TDatum& d = Lista_Datums().Datum(datum);
    DString nombre = Nombre_Datum_WKT(d);
    t << "GEOGCS[\"GCS_" << nombre << "\",DATUM[\"D_" << nombre << "\",SPHEROID[\"" << Nombre_Elipsoide_WKT(d)
      << "\",";
    Anyade_Numero(t, d.semieje_mayor);
    t << ',';
    Anyade_Numero(t, d.inv_aplanamiento);
    t << "]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
}

// Appends to a PROJCS still open after its GEOGCS: each piece begins with a comma, and Escribe_WKT
// adds the closing bracket.
void Escribe_TM(DString& t, const TParamsTM& p)
{
    t << ",PROJECTION[\"Transverse_Mercator\"]";
    Anyade_Parametro(t, "False_Easting", p.falso_este);
    Anyade_Parametro(t, "False_Northing", p.falso_norte);
    Anyade_Parametro(t, "Central_Meridian", p.meridiano_central);
    Anyade_Parametro(t, "Scale_Factor", p.factor_escala);
    Anyade_Parametro(t, "Latitude_Of_Origin", p.latitud_origen);
}

// The scale tolerance of 1e-9 amounts to 1 cm over 10,000 km, in line with the angle tolerance.
bool Mismos_TM(const TParamsTM& a, const TParamsTM& b)
{
    return Cerca(a.meridiano_central, b.meridiano_central, Tolerancia_Angulo) &&
           Cerca(a.latitud_origen, b.latitud_origen, Tolerancia_Angulo) &&
           Cerca(a.falso_este, b.falso_este, Tolerancia_Metros) &&
           Cerca(a.falso_norte, b.falso_norte, Tolerancia_Metros) &&
           Cerca(a.factor_escala, b.factor_escala, 1e-9);
}

// The two standard parallels are compared in order, so a text giving them swapped does not match.
bool Mismos_Lambert(const TProyeccionLambert_2SP& a, const TProyeccionLambert_2SP& b)
{
    return Cerca(a.lat0, b.lat0, Tolerancia_Angulo) && Cerca(a.lat1, b.lat1, Tolerancia_Angulo) &&
           Cerca(a.lat2, b.lat2, Tolerancia_Angulo) && Cerca(a.lon0, b.lon0, Tolerancia_Angulo) &&
           Cerca(a.fe, b.fe, Tolerancia_Metros) && Cerca(a.fn, b.fn, Tolerancia_Metros);
}

// The fixed grids a WKT text may describe by their parameters.
TProyeccionVirtual* Nueva_Rejilla(int i)
{
    // The numbers have to run from 0 without a gap, since Detecta_Rejilla_Fija stops at the first
    // null. The caller owns the object.
    switch (i) {
    case 0:
        return new TProyeccion_TM_BNG;
    case 1:
        return new TProyeccion_TM_Irish;
    case 2:
        return new TProyeccionSuecia;
    case 3:
        return new TProyeccionLambert_I;
    case 4:
        return new TProyeccionLambert_II;
    case 5:
        return new TProyeccionLambert_III;
    case 6:
        return new TProyeccionLambert_IV;
    case 7:
        return new TProyeccionLambert_II_etendu;
    default:
        return nullptr;
    }
}

// Both sides must belong to the same family, transverse Mercator or two-parallel Lambert; a mixed
// pair or another kind is no match.
bool Misma_Rejilla(const TProyeccionVirtual& leida, const TProyeccionVirtual& rejilla)
{
    auto* tm = dynamic_cast<const TProyeccionTransversalMercator*>(&leida);
    auto* tm_r = dynamic_cast<const TProyeccionTransversalMercator*>(&rejilla);
    if (tm && tm_r) return Mismos_TM(tm->params, tm_r->params);
    auto* lc = dynamic_cast<const TProyeccionLambert_2SP*>(&leida);
    auto* lc_r = dynamic_cast<const TProyeccionLambert_2SP*>(&rejilla);
    return lc && lc_r && Mismos_Lambert(*lc, *lc_r);
}

} // namespace

// All six parameters must be present, so the current values put in v never survive into a success.
// The order of the names has to match that of the arguments of Pon_Params; when one is missing the
// projection is left as it was.
bool TProyeccionLambert_2SP::Lee_Params_WKT(const TItemXML& projcs, DString& error)
{
    double v[6] = {lat1, lat2, lat0, lon0, fe, fn};
    unsigned m = Lee_Parametros(projcs,
                                {"standard_parallel_1", "standard_parallel_2", "latitude_of_origin",
                                 "central_meridian", "false_easting", "false_northing"},
                                v);
    if (m != 0x3f) {
        error = "WKT parameters needed for projection Lambert";
        return false;
    }
    Pon_Params(v[0], v[1], v[2], v[3], v[4], v[5]);
    return Calcula();
}

bool TProyeccionSuiza::Lee_Params_WKT(const TItemXML& projcs, DString& error)
{
    // The grid is fixed: the text must give its own constants.
    double v[6] = {0, 0, 0, 0, 0, 0};
    unsigned m = Lee_Parametros(projcs,
                                {"latitude_of_center", "longitude_of_center", "azimuth", "scale_factor",
                                 "false_easting", "false_northing"},
                                v);
    if (m == 0x3f && Cerca(v[0], Suiza_Lat, Tolerancia_Angulo) && Cerca(v[1], Suiza_Lon, Tolerancia_Angulo) &&
        Cerca(v[2], Suiza_Azimut, Tolerancia_Angulo) && Cerca(v[3], 1.0, 1e-9) &&
        Cerca(v[4], Suiza_Este, Tolerancia_Metros) && Cerca(v[5], Suiza_Norte, Tolerancia_Metros))
        return true;
    error = "WKT parameters of the Swiss grid needed";
    return false;
}

// Swaps a projection read with general parameters for the fixed grid it equals. The datum must be
// the grid's preferred one too, since equal parameters on another datum describe another plane.
void Detecta_Rejilla_Fija(TProyeccion& holder, int datum)
{
    if (!holder.proyeccion) return;
    for (int i = 0;; i++) {
        // The grid is freed on each turn and at the return, so Set_Proyeccion must not hold on to
        // the pointer it gets.
        std::unique_ptr<TProyeccionVirtual> rejilla(Nueva_Rejilla(i));
        if (!rejilla) return;
        if (rejilla->datum_preferido == datum && Misma_Rejilla(*holder.proyeccion, *rejilla)) {
            holder.Set_Proyeccion(rejilla.get());
            return;
        }
    }
}

// Builds the text in t and appends it to texto only at the end, so a false result leaves texto as
// it was. Units, vertical factor and shift are not written; Escribe_PRJ calls this only when they
// have their default values.
bool TProyeccion::Escribe_WKT(DString& texto, int datum) const
{
    if (!proyeccion) return false;
    DString t;
    int tipo = proyeccion->tipo;
    if (tipo == 1) {
        Escribe_GEOGCS(t, datum);
        texto += t;
        return true;
    }
    DString nombre_datum = Nombre_Datum_WKT(Lista_Datums().Datum(datum));
    if (tipo == 0) {
        auto* utm = static_cast<const TProyeccionUTM*>(proyeccion);
        if (utm->zona < 1 || utm->zona > 60) return false;
        t.Formatea("PROJCS[\"%s_UTM_Zone_%d%c\",", nombre_datum.c_str(), int(utm->zona),
                   utm->norte ? 'N' : 'S');
        Escribe_GEOGCS(t, datum);
        // The fields not set here, false easting, scale and latitude of origin, keep the defaults
        // of TParamsTM, so those have to be the UTM ones.
        TParamsTM p;
        // Zone 1 gives -177, zone 30 gives -3 and zone 60 gives 177.
        p.meridiano_central = utm->zona * 6.0 - 183.0;
        p.falso_norte = utm->norte ? 0.0 : 10000000.0;
        Escribe_TM(t, p);
    } else if (auto* tm = dynamic_cast<const TProyeccionTransversalMercator*>(proyeccion)) {
        t << "PROJCS[\"" << Con_Subrayados(proyeccion->Nombre_Corto()) << "\",";
        Escribe_GEOGCS(t, datum);
        Escribe_TM(t, tm->params);
    } else if (auto* lc = dynamic_cast<const TProyeccionLambert_2SP*>(proyeccion)) {
        t << "PROJCS[\"" << Con_Subrayados(proyeccion->Nombre_Corto()) << "\",";
        Escribe_GEOGCS(t, datum);
        t << ",PROJECTION[\"Lambert_Conformal_Conic\"]";
        Anyade_Parametro(t, "False_Easting", lc->fe);
        Anyade_Parametro(t, "False_Northing", lc->fn);
        Anyade_Parametro(t, "Central_Meridian", lc->lon0);
        Anyade_Parametro(t, "Standard_Parallel_1", lc->lat1);
        Anyade_Parametro(t, "Standard_Parallel_2", lc->lat2);
        Anyade_Parametro(t, "Latitude_Of_Origin", lc->lat0);
    } else if (tipo == 14) {
        t << "PROJCS[\"CH1903_LV03\",";
        Escribe_GEOGCS(t, datum);
        // Proyeccion_WKT maps this name, its underscores turned into spaces, back to type 14.
        t << ",PROJECTION[\"Hotine_Oblique_Mercator_Azimuth_Center\"]";
        Anyade_Parametro(t, "False_Easting", Suiza_Este);
        Anyade_Parametro(t, "False_Northing", Suiza_Norte);
        Anyade_Parametro(t, "Scale_Factor", 1.0);
        Anyade_Parametro(t, "Azimuth", Suiza_Azimut);
        Anyade_Parametro(t, "Longitude_Of_Center", Suiza_Lon);
        Anyade_Parametro(t, "Latitude_Of_Center", Suiza_Lat);
    } else
        return false;
    // One bracket closes UNIT, the other the PROJCS opened in the branches above. Metres are what
    // Unidad_Metros_WKT demands on reading.
    t << ",UNIT[\"Meter\",1.0]]";
    texto += t;
    return true;
}

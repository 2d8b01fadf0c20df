// The text forms of the projection holder: lookup by name, the projection text of
// calibration files, the two OziExplorer lines and the names of elevation-model
// headers and ECW images.

#include "coords/Proyeccion.h"

#include "base/Vectores_dg.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proy_utm.h"
#include "coords/Unidades.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int Unidad_Metros = 10;

bool Empieza(const char* texto, const char* prefijo)
{
    return std::strncmp(texto, prefijo, std::strlen(prefijo)) == 0;
}

// The foreign names understood besides the registry, compared exactly; a name in
// parentheses compares with the name cut after its first ")".
struct TNombreFijo {
    const char* nombre;
    bool cabeza;
    int tipo;
};

constexpr TNombreFijo Nombres_Fijos[] = {
    {"Latitude/Longitude", false, 1},
    {"geographic", false, 1},
    {"GEOGRAPHIC", false, 1},
    {"GEODETIC", false, 1},
    {"Mercator", false, 2},
    {"MERCATOR", false, 2},
    {"Transverse Mercator", false, 3},
    {"TRANSVERSE MERCATOR", false, 3},
    {"Lambert Conformal Conic", false, 4},
    {"LAMBERT CONFORMAL CONIC", false, 4},
    {"(IG) Irish Grid", false, 7},
    {"Irish Grid", false, 7},
    {"(IG)", true, 7},
    {"(BNG) British National Grid", false, 6},
    {"BGN (British National Grid)", false, 6},
    {"(BNG)", true, 6},
    {"TMOSGB", false, 6},
    {"(SUI) Swiss Grid", false, 14},
    {"Swiss Grid", false, 14},
    {"(SUI)", true, 14},
    {"Polyconic (American)", false, 18},
    {"Polyconic", false, 18},
    {"(I)", true, 8},
    {"(II)", true, 9},
    {"LM2FRANC", false, 9},
    {"LM1FRE2D", false, 9},
    {"LM1FRA2D", false, 9},
    {"(III)", true, 10},
    {"(IV)", true, 11},
    {"(SG) Swedish Grid", false, 15},
    {"(SG)", true, 15},
};

// The type id of a foreign name (-1 when none).
int Tipo_Nombre_Fijo(const char* nombre)
{
    std::string_view completo(nombre);
    size_t cierre = completo.find(')');
    // The head runs through the first ")": "(IG) Ireland" gives "(IG)" and so meets the head
    // entry, though it equals no full name. Without a ")" the head is the whole name.
    std::string_view cabeza = cierre == std::string_view::npos ? completo : completo.substr(0, cierre + 1);
    for (const TNombreFijo& n : Nombres_Fijos)
        if ((n.cabeza ? cabeza : completo) == n.nombre) return n.tipo;
    return -1;
}

// The caller owns the new object; Set_Nombre hands it to the holder. Zone 0 stands for a grid
// whose zone is still to be given, which Lee_PRJ_Claves checks for.
TProyeccionVirtual* Nueva_UTM(int zona, bool norte)
{
    auto* utm = new TProyeccionUTM(zona, norte);
    utm->Calcula();
    return utm;
}

} // namespace

// Tries the registry, then the UTM spellings, the numbered prefixes and last the fixed foreign
// names; the first step that recognises the text decides. The holder is emptied beforehand, so a
// refused name also loses the previous projection.
bool TProyeccion::Set_Nombre(const char* nombre)
{
    Vacia();
    if (!nombre) return false;
    if (TProyeccionVirtual* p = ListaProyecciones.Busca_Nombre(nombre)) {
        proyeccion = p->Clona();
        return true;
    }
    std::string_view n(nombre);
    // With no ")" in the name, npos + 1 wraps to 0 and the last test compares an empty text, which
    // fails. These spellings carry no zone, so they have to be caught before the "UTM" prefix test
    // below.
    if (n == "(UTM) Universal Transverse Mercator" || n == "Universal Transverse Mercator" || n == "UTM" ||
        n.substr(0, n.find(')') + 1) == "(UTM)") {
        proyeccion = Nueva_UTM(0, true);
        return true;
    }
    // What follows "UTM" is the zone: "UTM30" passes "30" on. A zone text that is refused ends the
    // search here, without trying the foreign names.
    if (Empieza(nombre, "UTM")) {
        auto* utm = new TProyeccionUTM(0, true);
        if (!utm->Lee_Nombre_Zona(nombre + 3)) {
            delete utm;
            return false;
        }
        proyeccion = utm;
        return true;
    }
    // Zone numbers after a prefix; outside 1..60 the name is refused.
    const struct {
        const char* prefijo;
        bool norte;
    } prefijos[] = {{"NUTM", true}, {"MGA", false}, {"SUTM", false}};
    for (const auto& p : prefijos)
        if (Empieza(nombre, p.prefijo)) {
            // atoi stops at the first character that is no digit and gives 0 when there is no
            // number, so "NUTM30" and "NUTM30X" both mean zone 30, while "MGA" alone yields 0 and
            // is refused.
            int zona = std::atoi(nombre + std::strlen(p.prefijo));
            if (zona < 1 || zona > 60) return false;
            proyeccion = Nueva_UTM(zona, p.norte);
            return true;
        }
    int tipo = Tipo_Nombre_Fijo(nombre);
    if (tipo < 0 || !Set_Tipo(tipo)) return false;
    proyeccion->Calcula();
    return true;
}

// Lee_IMP reads this form back: type id, short name and parameters, then after a "|" five fields
// in fixed order. The second part is left out when the units are metres and the factor and shifts
// differ from 1 and 0 by at most 0.001, so a factor of 1.0005 is not kept.
void TProyeccion::Escribe_Texto(DString& texto) const
{
    if (!proyeccion) return;
    texto << int(proyeccion->tipo);
    texto << ',' << proyeccion->Nombre_Corto() << ',';
    texto.Pon_Decimales(8);
    proyeccion->Escribe_Params(texto);
    if (unidades_h == Unidad_Metros && unidades_v == Unidad_Metros &&
        std::fabs(factor_vertical - 1) <= 0.001 && std::fabs(desplazamiento.x) <= 0.001 &&
        std::fabs(desplazamiento.y) <= 0.001)
        return;
    texto << '|' << TUnidades::Retorna_Nombre_Unidad(unidades_h, false) << ','
          << TUnidades::Retorna_Nombre_Unidad(unidades_v, false) << ',' << factor_vertical << ','
          << desplazamiento.x << ',' << desplazamiento.y;
}

// Shortens a text for an error message; null counts as empty. Exactly 80 characters come back
// whole, and anything from the 81st on is replaced by "...".
DString Texto_Citado(const char* texto)
{
    constexpr int Max_Caracteres = 80;
    const std::string_view t(texto ? texto : "");
    size_t fin = 0;
    // Counts UTF-8 characters by their first bytes, so none is cut in two.
    for (int n = 0; fin < t.size(); fin++) {
        if ((static_cast<unsigned char>(t[fin]) & 0xC0) == 0x80) continue;
        if (n++ == Max_Caracteres) break;
    }
    DString r(t.substr(0, fin));
    if (fin < t.size()) r += "...";
    return r;
}

// Accepts a bare type id such as "14", an id followed by name and parameters, or name and
// parameters without an id. Set_Nombre has to pick the projection before Lee_Params can fill it
// in, and the part after "|" is applied last.
bool TProyeccion::Lee_IMP(const char* texto, DString& error)
{
    DString todo(texto), parte = todo, extra;
    int barra = todo.Busca_Caracter('|');
    if (barra > 0) {
        parte = Sub_Texto_N(todo, 0, barra);
        extra = Sub_Texto(todo, barra + 1, todo.Longitud());
    }
    if (parte.Es_Vacia()) {
        Vacia();
        error = "Projection not found";
        return false;
    }
    Vector<DString> partes;
    parte.Separa(",", partes, 1000, false);
    bool con_id = std::isdigit((unsigned char)parte.Caracter(0));
    if (con_id && partes.Num() <= 1) {
        if (Set_Tipo(int(parte.A_Entero()))) return true;
        error = "Projection not found: ";
        error += Texto_Citado(parte.c_str());
        return false;
    }
    // Once a name follows, the id is dropped unchecked and the name alone decides. The name stays
    // as element 0 of the list given to Lee_Params.
    if (con_id) partes.Borra(0);
    DString nombre = partes.Elem(0);
    if (!Set_Nombre(nombre.c_str())) {
        error = "Error reading IMP file, projection not accepted: ";
        error += Texto_Citado(nombre.c_str());
        return false;
    }
    if (!proyeccion->Lee_Params(partes)) {
        error = "Error reading IMP file: ";
        error += Texto_Citado(nombre.c_str());
        return false;
    }
    if (extra.Es_Vacia()) return true;
    Vector<DString> extras;
    extra.Separa(",", extras, 1000, false);
    if (extras.Num() >= 5) {
        // The units are read back when known; an unknown abbreviation keeps metres.
        for (int i = 0; i < 2; i++) {
            int unidad = TUnidades::Unidad_De_Nombre(extras.Elem(i).Vista());
            (i == 0 ? unidades_h : unidades_v) = unidad > 0 ? unidad : Unidad_Metros;
        }
        // All three are parsed and tested before any is stored, so a refusal leaves the factor and
        // shift as they were; the projection and the units have already changed by then.
        const double f = extras.Elem(2).A_Double(), x = extras.Elem(3).A_Double(),
                     y = extras.Elem(4).A_Double();
        // An infinite factor or shift would carry every point off the Earth.
        if (!std::isfinite(f) || !std::isfinite(x) || !std::isfinite(y)) {
            error = "Error reading IMP file, invalid factor or shift: ";
            error += Texto_Citado(extra.c_str());
            return false;
        }
        factor_vertical = f;
        desplazamiento.x = x;
        desplazamiento.y = y;
    }
    return true;
}

// The name is the second comma field of the first line; the setup fields are then read by the
// projection which that name selected.
bool TProyeccion::Lee_MAP_Ozi(const char* linea_proyeccion, const char* linea_setup, DString& error)
{
    Vector<DString> partes;
    DString(linea_proyeccion).Separa(",", partes, 1000, false);
    if (partes.Num() < 2) {
        Vacia();
        error = "Error reading MAP file.";
        return false;
    }
    if (!Set_Nombre(partes.Elem(1).c_str())) {
        error = "Error reading MAP file: projection not compatible with Zarvo-GPS: ";
        error += Texto_Citado(partes.Elem(1).c_str());
        return false;
    }
    Vector<DString> setup;
    DString(linea_setup).Separa(",", setup, 1000, true);
    return proyeccion->Lee_Params_Completos(setup);
}

// Only UTM and geographic grids are written. The setup holds separators without values, and a UTM
// zone appears in neither text.
bool TProyeccion::Escribe_MAP_Ozi(DString& nombre, DString& setup, DString& error) const
{
    int tipo = Retorna_Tipo();
    if (tipo != 0 && tipo != 1) {
        error = "This ZarvoGPS version does not accept saving this proyection for Ozi";
        return false;
    }
    setup = ",,,,,,,,,";
    nombre = tipo == 0 ? "(UTM) Universal Transverse Mercator" : "Latitude/Longitude";
    return true;
}

bool TProyeccion::Lee_DEM(const char* nombre, DString& error)
{
    if (Set_Nombre(nombre)) return true;
    error = "Error reading DEM, projection not accepted: ";
    error += Texto_Citado(nombre);
    return false;
}

bool TProyeccion::Lee_ECW(const char* nombre, DString& error)
{
    if (Set_Nombre(nombre)) {
        error.Vacia();
        return true;
    }
    error = "Error reading ECW, projection not accepted: ";
    error += Texto_Citado(nombre);
    return false;
}

// The names written are ones Set_Nombre takes back: zone 5 north gives "NUTM05", read again as 5.
// A false result leaves nombre untouched.
bool TProyeccion::Nombre_ECW(DString& nombre) const
{
    switch (Retorna_Tipo()) {
    case 0: {
        auto* utm = static_cast<const TProyeccionUTM*>(proyeccion);
        nombre.Formatea(utm->Banda_Sur() ? "SUTM%02d" : "NUTM%02d", int(utm->zona));
        return true;
    }
    case 1:
        nombre = "GEOGRAPHIC";
        return true;
    case 6:
        nombre = "TMOSGB";
        return true;
    default:
        return false;
    }
}

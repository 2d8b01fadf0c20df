// Properties of objects read and written through dotted names: the settings on the
// application object, coordinates and extents, visibility, the texts of broadcast
// channels, the attached files of waypoints and data fields by property name.
#include "script/Zarvoscript.h"

#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Contenedor.h"

namespace {

// Resolves the dotted property names of a script, already split into parts, against a data
// element. Lee_Propiedad leaves the value in a token and Escribe_Propiedad takes it from one. Both
// try the names with their own handling first (coordinates, visibility and, by direction,
// settings, extents, channels, children or attached files) and only then look the name up in a
// table of field numbers. Both may change the list of parts they are given, so a caller must not
// reuse it. Projected coordinates also need the script's projection to be set beforehand.
struct TPropiedad {
    const char* nombre;
    int campo;
};

// Scripts must spell the names as they stand here, MaximunZoom included; the number is the field
// asked of the element.
constexpr TPropiedad Propiedades[] = {
    {"Associated", 717},  {"shortname", 701}, {"symbol", 703},      {"BottomAltitude", 2310},
    {"TopAltitude", 2309}, {"Description", 2301}, {"Layer", 2313},  {"ShapeType", 2302},
    {"FillColor", 2304},  {"ImageName", 810}, {"Coord", 705},       {"MaximunZoom", 834},
    {"MinimumZoom", 833},
};

// Being noreturn, it lets callers use the field number after the check without another branch.
[[noreturn]] void Propiedad_Desconocida(const DString& parte)
{
    DString t;
    t.Formatea("Unknown propery '%s' ", parte.c_str());
    throw TXErrorScript(t);
}

// True for a script's own coordinate value only; a waypoint, though it has a position, is reached
// through its Coord property.
bool Es_Coordenada(const TElementoGPS& e)
{
    auto* v = dynamic_cast<const TVarZarvo*>(&e);
    return v && v->tipo == VZ_Coordenada;
}

// The projection is checked at the point of use, so a script without one can still work with lat
// and lon.
const TProyeccion& Proyeccion(const TZarvoScript& s)
{
    Comprueba(s.proyeccion != nullptr, "Projection Not defined!");
    return *s.proyeccion;
}

int Datum_Trabajo() { return Config_Base().Datum.Valor(); }

} // namespace

// Gives -1 for a name outside the table and leaves it to the caller to raise the error.
int TZarvoScript::Id_Campo_Propiedad(const char* nombre)
{
    for (const TPropiedad& p : Propiedades)
        if (DString(nombre) == p.nombre) return p.campo;
    return -1;
}

void TZarvoScript::Lee_Propiedad(TElementoGPS& e, Vector<DString>& partes, TTokenCS& token)
{
    // On a coordinate value the leading Coord may be left out: "lat" becomes "Coord", "lat", and
    // an empty list becomes "Coord", the whole position. The check for an empty list therefore
    // comes after this line.
    if (Es_Coordenada(e)) partes.Anyadir(DString("Coord"), 0);
    Comprueba(partes.Num() > 0, "Internal ZarvoScript Error");
    const DString primera = partes.Elem(0);
    // Settings are reached only through the root element of the view, as Config, a group and an
    // item, hence exactly three parts.
    if (visor && &e == &visor->Elemento_Raiz && primera == "Config") {
        Comprueba(partes.Num() == 3, "Wrong Config Property");
        TvarConfig* item = Config_Script().Busca_Item(partes.Elem(1).c_str(), partes.Elem(2).c_str());
        Comprueba(item != nullptr, "Error In Config");
        DString texto;
        // A script must not read passwords: a page could send them away.
        if (!dynamic_cast<TPasswordConfig*>(item)) item->Valor_Texto(texto);
        token.Pon_Texto(texto.c_str());
        return;
    }
    if (primera == "Coord") {
        TPuntoCoord* c = e.Retorna_Coord(0);
        Comprueba(c != nullptr, "This object has no coordinate property");
        if (partes.Num() == 1) {
            Pon_Coord_Token(token, *c);
            return;
        }
        Comprueba(partes.Num() == 2, "Invalid property in Coord");
        const DString& p = partes.Elem(1);
        if (p == "alt") {
            token.Pon_Numero(0);
            return;
        }
        if (p == "lat" || p == "lon") {
            TPuntoGrados g;
            c->Get_Grados(g);
            // In degrees y is the latitude and x the longitude.
            token.Pon_Numero(p == "lat" ? g.y : g.x);
            return;
        }
        if (p == "x" || p == "y") {
            vector3D v;
            Proyeccion(*this).Coord_a_Proy(*c, v, Datum_Trabajo());
            token.Pon_Numero(p == "x" ? v.x : v.y);
            return;
        }
        // Another name after Coord is looked up as a property of the element itself: "Coord",
        // "visible" goes on as "visible".
        partes.Borra(0);
        if (partes.Num() == 0) return;
    }
    const DString siguiente = partes.Elem(0);
    if (siguiente == "Rect") {
        TRectCoord r;
        // The extent is calculated at each read, and an element without a valid one is an error
        // rather than a zero.
        Comprueba(e.Calcula_Extension(r) && r.Es_Valido(), "This object has no rect property");
        Comprueba(partes.Num() >= 2, "Cannot read Rect directly");
        double lon1, lat1, lon2, lat2;
        r.Limites_Grados(lon1, lat1, lon2, lat2);
        const DString& p = partes.Elem(1);
        if (p == "lat1") token.Pon_Numero(lat1);
        else if (p == "lon1") token.Pon_Numero(lon1);
        else if (p == "lat2") token.Pon_Numero(lat2);
        else if (p == "lon2") token.Pon_Numero(lon2);
        else throw TXErrorScript("Wrong Rect property");
        return;
    }
    if (siguiente == "visible") {
        token.Pon_Numero(e.Tiene_Flag(Flag_Visible) ? 1 : 0);
        return;
    }
    const int campo = Id_Campo_Propiedad(siguiente.c_str());
    if (campo < 0) Propiedad_Desconocida(siguiente);
    TValCampo v;
    Comprueba(e.Retorna_Val_Campo_Global(campo, v, true, false), "Error reading property.");
    // Fields come back as text, the numeric ones too, unlike coordinates and visibility, which
    // give numbers.
    token.Pon_Texto(v.texto.c_str());
}

void TZarvoScript::Escribe_Propiedad(TElementoGPS& e, Vector<DString>& partes, const TTokenCS& valor)
{
    Comprueba(partes.Num() > 0, "Internal ZarvoScript Error");
    if (auto* canal = dynamic_cast<TBroadCastChannel*>(&e)) {
        Comprueba(partes.Num() == 1, "Error in TBroadcast");
        DString p = partes.Elem(0);
        p.Quita_Espacios_Tabs();
        Comprueba(valor.tipo == TK_Texto, "Should be a String");
        if (p == "Id") canal->Id = valor.texto;
        else if (p == "Name") canal->Name = valor.texto;
        else if (p == "Web") canal->Web = valor.texto;
        return;
    }
    // Applies the rest of the name to each direct child: "AllChilds", "visible" hands "visible" to
    // every one, and a second AllChilds would reach the grandchildren.
    if (partes.Elem(0) == "AllChilds") {
        partes.Borra(0);
        VectorP<TElementoGPS> hijos(10, 10, false);
        e.Retorna_Hijos(hijos);
        for (int i = 0; i < hijos.Num(); i++) {
            // Each child gets a fresh copy, because the call may insert or remove parts and would
            // spoil the list for the next child.
            Vector<DString> resto(10, 10);
            for (int k = 0; k < partes.Num(); k++) resto.Anyadir(partes.Elem(k));
            Escribe_Propiedad(hijos.Elem(i), resto, valor);
        }
        return;
    }
    if (partes.Elem(0) == "Associated") {
        auto* b = dynamic_cast<TBaliza*>(&e);
        // Elements other than waypoints are passed over without error, so a write through
        // AllChilds works on mixed children.
        if (!b) return;
        if (!b->contenedor) b->Crea_Contenedor();
        // The type is checked before the old list is emptied, so a wrong value does not lose the
        // attached files. The text replaces the list and does not add to it.
        Comprueba(valor.tipo == TK_Texto, "Should be a String");
        TContenedor& c = *b->contenedor;
        while (c.Num() > 0) c.Borra(c.Num() - 1);
        c.Lee_Linea_a(valor.texto.c_str());
        return;
    }
    if (Es_Coordenada(e)) partes.Anyadir(DString("Coord"), 0);
    const DString primera = partes.Elem(0);
    if (primera == "Coord") {
        TPuntoCoord* c = e.Retorna_Coord(0);
        Comprueba(c != nullptr, "This object has no coordinate property");
        if (partes.Num() == 1) {
            *c = Lee_Coord_Token(valor);
            return;
        }
        Comprueba(partes.Num() == 2, "Error in Coord property");
        Comprueba(valor.tipo == TK_Numero, "Should be Numeric");
        const double x = valor.Numero();
        const DString& p = partes.Elem(1);
        // One projected axis can't be set alone in degrees: the point is projected, one axis
        // replaced and the result converted back. With x = 500000, a point at (430000, 4580000)
        // goes to (500000, 4580000), and both its latitude and longitude may change.
        if (p == "x" || p == "y") {
            const TProyeccion& proy = Proyeccion(*this);
            vector3D v;
            proy.Coord_a_Proy(*c, v, Datum_Trabajo());
            (p == "x" ? v.x : v.y) = x;
            proy.Proy_a_Coord(v, *c, Datum_Trabajo());
        } else if (p == "lat" || p == "lon") {
            TPuntoGrados g;
            c->Get_Grados(g);
            (p == "lat" ? g.y : g.x) = x;
            c->Set_Grados(g);
        } else if (p != "alt") {
            throw TXErrorScript("Error in Coord property");
        }
        return;
    }
    if (primera == "visible") {
        Comprueba(valor.tipo == TK_Numero, "Should be Numeric");
        // Only the lowest bit counts: 1 and 3 show the element, 0 and 2 hide it.
        e.Pon_Flag(Flag_Visible, (valor.Entero() & 1) != 0);
        return;
    }
    const int campo = Id_Campo_Propiedad(primera.c_str());
    if (campo < 0) Propiedad_Desconocida(primera);
    // Object references, coordinates among them, stop here; a field takes a text or a number.
    Comprueba(valor.tipo == TK_Texto || valor.tipo == TK_Numero, "Numeric or string property required.");
    TValCampo v;
    if (valor.tipo == TK_Texto) v.texto = valor.texto;
    else v.valor = valor.Numero();
    DString error;
    // A value the element refuses leaves the field as it was.
    e.Asigna_Val_Campo(campo, v, error);
}

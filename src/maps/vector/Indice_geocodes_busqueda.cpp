// Searches of the address index: cities by a piece of their name, the streets of one
// city with the section of a house number, and the city and house number of a road
// element at a point. Each holds the index's lock from start to end.

#include "maps/vector/Indice_geocodes_mpvf.h"

#include "coords/Punto_proy.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Where the folded query occurs in a name: the name's byte index of the match and
// of the byte after it; exact when the folded name is the query.
struct TCoincidencia {
    // Both stay at -1 when the query does not occur, and the searches test inicio < 0 for that.
    int inicio = -1, fin = -1;
    bool exacta = false;
};

// Takes the first occurrence in the folded name. An empty query is found at 0, so it matches
// whatever name it is given.
TCoincidencia Coincide(std::string_view nombre, std::string_view plegado, const std::string& consulta)
{
    TCoincidencia c;
    const size_t k = plegado.find(consulta);
    if (k == std::string_view::npos) return c;
    // The name is folded a second time to get the map from folded bytes to its own bytes. That is
    // done after a hit, so names that do not match cost a single find.
    std::vector<int> mapa;
    Texto_Busqueda(nombre, &mapa);
    c.inicio = mapa[k];
    // A match may end at the end of the folded name, so the map needs one entry past its last
    // byte.
    c.fin = mapa[k + consulta.size()];
    c.exacta = plegado.size() == consulta.size();
    return c;
}

// The whole character (one UTF-8 sequence) that begins at byte i of the name.
std::string Caracter_En(std::string_view nombre, int i)
{
    // A match that ends the name has no next character, and the callers leave the empty result out
    // of their letters.
    if (i < 0 || size_t(i) >= nombre.size()) return std::string();
    const auto b = static_cast<unsigned char>(nombre[size_t(i)]);
    // The lead byte gives the length: 0xC3 starts a sequence of 2 bytes, 0xE2 one of 3. If the
    // bytes that follow are missing or are not continuation bytes, the single byte is returned, so
    // the read stays inside the name.
    size_t n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    for (size_t k = 1; k < n; k++)
        if (size_t(i) + k >= nombre.size() ||
            (static_cast<unsigned char>(nombre[size_t(i) + k]) & 0xC0) != 0x80) {
            n = 1;
            break;
        }
    return std::string(nombre.substr(size_t(i), n));
}

// The set has already removed duplicates and put the characters in byte order.
DString Junta_Letras(const std::set<std::string>& letras)
{
    std::string t;
    for (const std::string& l : letras) t += l;
    return DString(t);
}

// Results over the maximum: only an exact one first in the list stays. Otherwise
// the list ordered by the length of the text, shortest first, equal ones in order.
void Ordena_Resultados(VectorP<TGeoCode>& lista, int cuenta, int maximo, bool exacta, bool por_calle)
{
    // cuenta counts the matches, including those not stored, so it can pass maximo while the list
    // does not. With maximo 10 and 11 matches the list is cut to its first entry if there was an
    // exact match, and emptied otherwise.
    if (cuenta > maximo) {
        while (lista.Num() > (exacta ? 1 : 0)) lista.Borra(lista.Num() - 1 + lista.Base());
        return;
    }
    // The pointers taken out here go back in below, so Quita must leave the objects alive. Taking
    // from the end and inserting at the front keeps the original order, which the stable sort then
    // preserves between equal lengths.
    std::vector<TGeoCode*> orden;
    while (lista.Num() > 0) {
        orden.insert(orden.begin(), &lista.Elem(lista.Num() - 1 + lista.Base()));
        lista.Quita(lista.Num() - 1 + lista.Base());
    }
    std::stable_sort(orden.begin(), orden.end(), [por_calle](const TGeoCode* a, const TGeoCode* b) {
        return (por_calle ? a->street : a->city).Longitud() < (por_calle ? b->street : b->city).Longitud();
    });
    for (TGeoCode* g : orden) lista.Inserta(g);
}

// The list takes over the object through release. Exact results go to the front because
// Ordena_Resultados keeps the first entry when there are too many; of several exact ones, the last
// found ends up first.
void Anyade_Resultado(VectorP<TGeoCode>& lista, std::unique_ptr<TGeoCode> g, bool exacta)
{
    if (exacta)
        lista.Inserta(g.release(), lista.Base());
    else
        lista.Inserta(g.release());
}

// Compares level by level from the top area down: {1,3,0,0} comes before {1,3,5,0}, so an area
// sorts ahead of the areas inside it.
bool Ruta_Menor_Igual(const int16_t a[], const int16_t b[])
{
    return std::lexicographical_compare(a, a + TIndiceGeoCodesMPVF::Niveles_Ruta, b,
                                        b + TIndiceGeoCodesMPVF::Niveles_Ruta) ||
           std::equal(a, a + TIndiceGeoCodesMPVF::Niveles_Ruta, b);
}

} // namespace

// Joins the parts with single spaces, except after a prefix that ends in an apostrophe: "L'" and
// "Illa" give "L'Illa". Empty prefixes and suffixes add no space.
DString Texto_Calle(const DString& prefijo, const DString& nombre, const DString& sufijo)
{
    DString t = prefijo;
    if (!prefijo.Es_Vacia() && prefijo.Vista().back() != '\'') t += " ";
    t += nombre;
    if (!sufijo.Es_Vacia()) t += DString(" ") + sufijo;
    return t;
}

// The rectangle holds its low longitude, low latitude, high longitude and high latitude in that
// order, as Siguiente_Ciudad_En tests them.
TPuntoCoord TIndiceGeoCodesMPVF::Centro_Area(const TArea& a) const
{
    return TPuntoCoord((a.rect[0] + a.rect[2]) / 2, (a.rect[1] + a.rect[3]) / 2);
}

TRectCoord TIndiceGeoCodesMPVF::Rect_Area(const TArea& a) const
{
    return TRectCoord(TPuntoCoord(a.rect[0], a.rect[1]), TPuntoCoord(a.rect[2], a.rect[3]));
}

// Without a street text this is a city search by piece of name. With one, the city must match a
// whole folded name, and an unknown city gives 0 with no letters. The methods called from here
// enter the same section again, so the lock has to be re-entrant.
int TIndiceGeoCodesMPVF::Busca(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int, int maximo,
                               DString& letras)
{
    TCriticalSectionULXEntra cierre(&seccion);
    letras.Vacia();
    if (consulta.street.Es_Vacia() && consulta.street_short.Es_Vacia())
        return Busca_Ciudades(consulta, resultado, maximo, letras);
    const int ciudad = Busca_Ciudad(consulta.city);
    return ciudad < 0 ? 0 : Busca_Calles(ciudad, consulta, resultado, maximo, letras);
}

// Runs backwards, so of several cities with the same folded name the last in the table is taken.
// Returns -1 when there is none.
int TIndiceGeoCodesMPVF::Busca_Ciudad(const DString& ciudad)
{
    TCriticalSectionULXEntra cierre(&seccion);
    const std::string q = Texto_Busqueda(ciudad.Vista(), nullptr);
    for (int i = int(areas.size()) - 1; i >= 0; i--)
        if (areas[size_t(i)].nivel == 8 && areas[size_t(i)].plegado == q) return i;
    return -1;
}

// Returns 1 or 0, not the number of matches. The letters come from every match, stored or not, so
// they can still guide the user when Ordena_Resultados empties an overlong list.
int TIndiceGeoCodesMPVF::Busca_Ciudades(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int maximo,
                                        DString& letras)
{
    TCriticalSectionULXEntra cierre(&seccion);
    const std::string q = Texto_Busqueda(consulta.city.Vista(), nullptr);
    std::set<std::string> siguientes;
    int cuenta = 0;
    bool exacta = false;
    for (const TArea& a : areas) {
        if (a.nivel != 8 || a.nombre.empty()) continue;
        const TCoincidencia m = Coincide(a.nombre, a.plegado, q);
        if (m.inicio < 0) continue;
        // An exact match gets in even when the list is full, since it is the one that may survive
        // the cut.
        if (resultado.Num() < maximo || m.exacta) {
            // The result starts as a copy of the query, so fields not set here keep the caller's
            // values; the street is cleared because this result is a whole city.
            auto g = std::make_unique<TGeoCode>(consulta);
            g->city = DString(a.nombre);
            g->city.Pon_Etiqueta(pagina_codigos);
            g->street = DString();
            TPuntoCoord esquina_a(a.rect[0], a.rect[1]), esquina_b(a.rect[2], a.rect[3]);
            // The place search is optional. Without it, or when it finds nothing, the centre of
            // the city's rectangle stands in.
            if (!busca_lugar || !busca_lugar(datos_busca_lugar, esquina_a, esquina_b, g->city, g->position))
                g->position = Centro_Area(a);
            Anyade_Resultado(resultado, std::move(g), m.exacta);
        }
        exacta = exacta || m.exacta;
        // The character after the match is taken from the original name: "bar" in "Barcelona"
        // gives "c".
        if (const std::string l = Caracter_En(a.nombre, m.fin); !l.empty()) siguientes.insert(l);
        cuenta++;
    }
    letras = Junta_Letras(siguientes);
    Ordena_Resultados(resultado, cuenta, maximo, exacta, false);
    return cuenta > 0 ? 1 : 0;
}

// Climbs from the city to the root, which has index 0 and is left out, and pads with zeros. City 7
// inside 3 inside 1 gives {1,3,7,0}. The climb ends because a parent's index is lower than its
// area's.
void TIndiceGeoCodesMPVF::Ruta_Ciudad(int ciudad, int16_t ruta[Niveles_Ruta]) const
{
    std::vector<int16_t> cadena;
    for (int a = ciudad; a > 0 && cadena.size() < size_t(Niveles_Ruta); a = areas[size_t(a)].padre)
        cadena.insert(cadena.begin(), int16_t(a));
    for (int k = 0; k < Niveles_Ruta; k++) ruta[k] = k < int(cadena.size()) ? cadena[size_t(k)] : 0;
}

// Groups follow the order of the paths, and a group's path is that of its first street. A group
// can hold the city if its path is not after the city's and the next group's path is not before
// it.
std::vector<int> TIndiceGeoCodesMPVF::Grupos_De_Ruta(const int16_t ruta[Niveles_Ruta]) const
{
    // Compila may leave groups at the end unused, with a zero path. The last one with records is
    // therefore taken without looking at the next, whose zeros would rule it out.
    int ultimo = -1;
    for (int g = 0; g < num_grupos; g++)
        if (grupos[size_t(g)].registros > 0) ultimo = g;
    std::vector<int> lista;
    for (int g = 0; g <= ultimo; g++) {
        const TGrupo& gr = grupos[size_t(g)];
        if (gr.registros == 0 || !Ruta_Menor_Igual(gr.ruta, ruta)) continue;
        // Equality counts because a city's streets may start at the end of one group and go on in
        // the next. For groups starting at {1,2,0,0}, {1,5,0,0} and {1,9,0,0}, city {1,5,0,0}
        // needs the first two.
        if (g == ultimo || Ruta_Menor_Igual(ruta, grupos[size_t(g) + 1].ruta)) lista.push_back(g);
    }
    return lista;
}

// Reads the groups that may hold the city, filters their streets by path, prefix, suffix and name,
// and stores one result per matching street, placed at the section chosen for the house number.
int TIndiceGeoCodesMPVF::Busca_Calles(int ciudad, const TGeoCode& consulta, VectorP<TGeoCode>& resultado,
                                      int maximo, DString& letras)
{
    int16_t ruta[Niveles_Ruta];
    Ruta_Ciudad(ciudad, ruta);
    // A negative index turns the filter off.
    const int filtro_prefijo = consulta.prefix.Es_Vacia() ? -1 : Indice_Prefijo(consulta.prefix);
    const int filtro_sufijo = consulta.suffix.Es_Vacia() ? -1 : Indice_Sufijo(consulta.suffix);
    // Stored names carry no prefix or suffix, so the short form is preferred as the text to look
    // for.
    const DString& texto = consulta.street_short.Es_Vacia() ? consulta.street : consulta.street_short;
    if (texto.Es_Vacia()) return 0;
    const std::string q = Texto_Busqueda(texto.Vista(), nullptr);
    const TRectCoord zona = Rect_Area(areas[size_t(ciudad)]);
    std::set<std::string> siguientes;
    int cuenta = 0;
    bool exacta = false;
    for (int g : Grupos_De_Ruta(ruta))
        for (const TCalleLeida& c : Calles_Grupo(g)) {
            // A group can also hold streets of neighbouring areas, so the whole path must be
            // equal.
            if (!std::equal(c.ruta, c.ruta + Niveles_Ruta, ruta)) continue;
            if ((filtro_prefijo >= 0 && c.prefijo != filtro_prefijo) ||
                (filtro_sufijo >= 0 && c.sufijo != filtro_sufijo))
                continue;
            // Streets keep no folded name, so it is made here. The temporary lasts until Coincide
            // returns, and the result holds indexes, not views.
            const TCoincidencia m = Coincide(c.nombre, Texto_Busqueda(c.nombre, nullptr), q);
            // A street without sections has nothing to be placed on, and reading section 0 would
            // run into its name.
            if (m.inicio < 0 || c.num_tramos == 0) continue;
            if (resultado.Num() < maximo || m.exacta) {
                // The section of the house number: the one holding it, else the one
                // whose farther end is nearest.
                int elegido = 0;
                const int numero = consulta.streetnum;
                if (c.num_tramos > 1 && numero > 0) {
                    int mejor = -1;
                    for (int i = 0; i < c.num_tramos; i++) {
                        const TTramoCalle t = c.Tramo(i);
                        // The upper number is left out so that touching sections do not compete:
                        // number 20 skips 1-20 and falls in 20-40. A section whose numbers run
                        // down does not pass and is judged by distance.
                        if (t.primer_numero <= numero && numero < t.ultimo_numero) {
                            elegido = i;
                            break;
                        }
                        // For number 50, section 20-40 gives max(30, 10) = 30 and section 60-62
                        // gives max(10, 12) = 12, so the second is chosen. On a tie the earlier
                        // one stays.
                        const int d =
                            std::max(std::abs(numero - t.primer_numero), std::abs(numero - t.ultimo_numero));
                        if (mejor < 0 || d < mejor) mejor = d, elegido = i;
                    }
                }
                const TTramoCalle t = c.Tramo(elegido);
                auto r = std::make_unique<TGeoCode>(consulta);
                r->street_short = DString(std::string(c.nombre));
                // The index comes from the record and is checked against the table before use.
                if (c.prefijo >= 0 && size_t(c.prefijo) < prefijos.size())
                    r->prefix = prefijos[size_t(c.prefijo)];
                if (c.sufijo >= 0 && size_t(c.sufijo) < sufijos.size()) r->suffix = sufijos[size_t(c.sufijo)];
                r->street = Texto_Calle(r->prefix, r->street_short, r->suffix);
                r->city = DString(areas[size_t(ciudad)].nombre);
                r->city.Pon_Etiqueta(pagina_codigos);
                r->street.Pon_Etiqueta(pagina_codigos);
                r->element_id = t.id_elemento;
                // A house number is placed along its section; without one the
                // section's start stands for the street.
                double f = 0;
                // Equal end numbers would divide by zero, so they leave f at 0. Number 30 in 20-40
                // gives 0.5, and so it does in 40-20; number 50 in 20-40 gives 1.5, cut to 1.
                if (numero > 0 && t.ultimo_numero != t.primer_numero)
                    f = std::clamp(double(numero - t.primer_numero) / (t.ultimo_numero - t.primer_numero),
                                   0.0, 1.0);
                // Tries the point along the road element, then the section's node, then the centre
                // of the city, so the result gets a position even without a network.
                if (!red || (!red->Punto_Elemento(t.id_elemento, f, zona, r->position) &&
                             !red->Posicion_Nodo(t.nodo, r->position)))
                    r->position = Centro_Area(areas[size_t(ciudad)]);
                Anyade_Resultado(resultado, std::move(r), m.exacta);
            }
            exacta = exacta || m.exacta;
            if (const std::string l = Caracter_En(c.nombre, m.fin); !l.empty()) siguientes.insert(l);
            cuenta++;
        }
    letras = Junta_Letras(siguientes);
    Ordena_Resultados(resultado, cuenta, maximo, exacta, true);
    return cuenta > 0 ? 1 : 0;
}

// City rectangles can overlap, so callers go on from the last index returned, starting with -1.
// The comparisons are strict: a point on the border is outside.
int TIndiceGeoCodesMPVF::Siguiente_Ciudad_En(int despues, const TPuntoCoord& c) const
{
    for (int i = despues + 1; i < int(areas.size()); i++) {
        const TArea& a = areas[size_t(i)];
        if (a.nivel == 8 && a.rect[0] < c.longitud && c.longitud < a.rect[2] && a.rect[1] < c.latitud &&
            c.latitud < a.rect[3])
            return i;
    }
    return -1;
}

// A linear search through the records of the candidate groups. The section is copied out, because
// the records point into a buffer that loading another group replaces. On false, tramo is
// untouched.
bool TIndiceGeoCodesMPVF::Busca_Tramo(int ciudad, int32_t id_elemento, TTramoCalle& tramo)
{
    int16_t ruta[Niveles_Ruta];
    Ruta_Ciudad(ciudad, ruta);
    for (int g : Grupos_De_Ruta(ruta))
        for (const TCalleLeida& c : Calles_Grupo(g))
            for (int i = 0; i < c.num_tramos; i++)
                if (c.Tramo(i).id_elemento == id_elemento) {
                    tramo = c.Tramo(i);
                    return true;
                }
    return false;
}

// Tries the cities whose rectangle holds the point until one has the road element. If none has it,
// direccion is left as it was.
bool TIndiceGeoCodesMPVF::Direccion_De_Punto(const TPuntoCoord& c, int32_t id_elemento, double t,
                                             const DString&, TGeoCode& direccion)
{
    TCriticalSectionULXEntra cierre(&seccion);
    for (int ciudad = Siguiente_Ciudad_En(-1, c); ciudad >= 0; ciudad = Siguiente_Ciudad_En(ciudad, c)) {
        TTramoCalle tramo;
        if (!Busca_Tramo(ciudad, id_elemento, tramo)) continue;
        direccion.city = DString(areas[size_t(ciudad)].nombre);
        direccion.city.Pon_Etiqueta(pagina_codigos);
        // The top area of the city's path is its country when its level is 0.
        int16_t ruta[Niveles_Ruta];
        Ruta_Ciudad(ciudad, ruta);
        if (ruta[0] > 0 && areas[size_t(ruta[0])].nivel == 0) {
            direccion.country = DString(areas[size_t(ruta[0])].nombre);
            direccion.country.Pon_Etiqueta(pagina_codigos);
        }
        // A negative t, or one that is not a number, counts as the start of the element.
        const double f = t >= 0 ? std::min(t, 1.0) : 0.0;
        // The number is interpolated and its fraction dropped: halfway along 20-41 gives 30.5,
        // stored as 30.
        direccion.streetnum = int32_t((1 - f) * tramo.primer_numero + f * tramo.ultimo_numero);
        return true;
    }
    return false;
}

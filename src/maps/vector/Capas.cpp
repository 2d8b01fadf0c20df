/*
 * Keeps a tree of layers for vector maps in which two kinds of node alternate: a layer may own one
 * list of sublayers, and that list's parent is the layer. Lookups, counts and edits go down the
 * tree through each layer's sublayer list, while visibility and ownership questions climb it by
 * parent links. The id, style, scale range and active mark sit in the layer itself, whereas
 * visibility is a flag of the base element and has to be copied separately. Drawing code asks a
 * list for a layer's style or visibility by id at a given number of metres a pixel. The element
 * counters are only reset, summed and tested here, so they must be up to date before empty layers
 * are pruned.
 */
#include "maps/vector/Capas.h"

#include "app/view/Servicio_mapas_raster.h"
#include "base/Idioma_zarvogps.h"
#include "maps/vector/Polilineas.h"

#include <set>
#include <utility>

namespace {

// Layer ids that have a default name, with their line in the "Layers" section.
constexpr std::pair<int, int> Nombres_Defecto[] = {
    {1000, 0},   {101, 1},    {3000, 2},   {3001, 3},   {3002, 4},   {3010, 5},   {3020, 6},
    {3030, 7},   {3090, 8},   {3040, 9},   {3050, 10},  {3060, 11},  {3070, 12},  {4000, 13},
    {5000, 14},  {6000, 15},  {7000, 16},  {8001, 17},  {9000, 18},  {10000, 19}, {10010, 20},
    {10020, 21}, {10031, 22}, {10032, 23}, {10033, 24}, {10034, 25}, {10040, 26}, {10050, 27},
    {10060, 28}, {11000, 29}, {12000, 30}, {13000, 31}, {15000, 32}, {16000, 33}};

} // namespace

// --- TCapaPolilineas ---

TCapaPolilineas::TCapaPolilineas(TElementoGPS* padre, bool fija_)
    : TElementoGPS(Tipo_Capa, padre), fija(fija_)
{
    atributos.ancho_pixels = 1;
    atributos.ancho_metros = 0;
    atributos.estilo_linea = 0;
    // Without this flag Visible_Escala rejects the layer at every scale, and its sublayers with
    // it.
    Pon_Flag(Flag_Visible, true);
}

TCapaPolilineas::~TCapaPolilineas() = default;

bool TCapaPolilineas::Nombre_Defecto(int id_capa, DString& texto)
{
    for (const auto& [i, linea] : Nombres_Defecto)
        if (i == id_capa) {
            texto = IdiomaCapas.Texto(linea);
            return true;
        }
    return false;
}

// A name set on the layer wins over the default for its id; with neither, the result is empty.
void TCapaPolilineas::Retorna_Nombre(DString& texto)
{
    texto = nombre;
    if (texto.Es_Vacia() && !Nombre_Defecto(id, texto)) texto = DString();
}

// Both limits are inclusive and a limit of 0 or less is no limit: with escala_min 2 and escala_max
// 50, a scale of 50 shows the layer, 51 and 1.9 hide it.
bool TCapaPolilineas::Visible_Escala(double m)
{
    if (!Tiene_Flag(Flag_Visible)) return false;
    if (escala_max > 0 && escala_max < m) return false;
    if (escala_min > 0 && m < escala_min) return false;
    // The direct parent is the list, so the enclosing layer is two steps up. Its own test must
    // pass too, which makes a hidden ancestor hide the whole branch.
    TElementoGPS* arbol = Retorna_Padre();
    TElementoGPS* encierra = arbol ? arbol->Retorna_Padre() : nullptr;
    if (encierra && encierra->Tipo() == Tipo_Capa)
        return static_cast<TCapaPolilineas*>(encierra)->Visible_Escala(m);
    return true;
}

// Creates the list on first use, so a caller that only wants to know whether there are sublayers
// should ask Tiene_Subcapas, which creates nothing.
TCapasPolilineas& TCapaPolilineas::Subcapas()
{
    if (!subcapas) subcapas = std::make_unique<TCapasPolilineas>(this, false);
    return *subcapas;
}

bool TCapaPolilineas::Tiene_Subcapas() const
{
    return subcapas && subcapas->Num() > 0;
}

// Carries the id and name as well as the look, but not the visible flag, the element count or the
// sublayers; callers handle those where they need them.
void TCapaPolilineas::Copia_Estilo(const TCapaPolilineas& otra)
{
    id = otra.id;
    nombre = otra.nombre;
    atributos = otra.atributos;
    activa = otra.activa;
    escala_min = otra.escala_min;
    escala_max = otra.escala_max;
    velocidad = otra.velocidad;
    nombre_icono = otra.nombre_icono;
    clase_routing = otra.clase_routing;
    mostrar_nombres = otra.mostrar_nombres;
}

// Replaces the sublayers with deep copies. The old ones are destroyed before the source is read,
// so otra must not be this layer or one below it.
void TCapaPolilineas::Copia(const TCapaPolilineas& otra)
{
    Copia_Estilo(otra);
    ocultar_subcapas = otra.ocultar_subcapas;
    subcapas.reset();
    if (otra.subcapas) Subcapas().Copia_Capas(*otra.subcapas);
}

void TCapaPolilineas::Impone_Propiedades()
{
    if (!subcapas) return;
    for (int i = 0; i < subcapas->Num(); i++) {
        TCapaPolilineas& hija = subcapas->Capa(i);
        // Copia_Estilo overwrites id and name, so the sublayer's own are saved first and put back
        // after.
        const int32_t id_propio = hija.id;
        const DString nombre_propio = hija.nombre;
        hija.Copia_Estilo(*this);
        hija.id = id_propio;
        hija.nombre = nombre_propio;
        // The sublayer already holds the new style here, so the recursion hands the same values
        // down to every depth.
        hija.Impone_Propiedades();
    }
}

// Leaves out this layer's own elements: sublayers with 3 and 4 elements, the second with a
// sublayer of 5, give 12.
int TCapaPolilineas::Num_Elementos_Subcapas() const
{
    int n = 0;
    if (subcapas)
        for (int i = 0; i < subcapas->Num(); i++)
            n += subcapas->Capa(i).num_elementos + subcapas->Capa(i).Num_Elementos_Subcapas();
    return n;
}

TCapaPolilineas* TCapaPolilineas::Capa_Padre() const
{
    TElementoGPS* arbol = Retorna_Padre();
    TElementoGPS* encierra = arbol ? arbol->Retorna_Padre() : nullptr;
    return encierra && encierra->Tipo() == Tipo_Capa ? static_cast<TCapaPolilineas*>(encierra) : nullptr;
}

// The layer counts as belonging to itself, then each enclosing layer is tried up to the top.
bool TCapaPolilineas::Pertenece_A_Capa(int id_buscado) const
{
    for (const TCapaPolilineas* c = this; c; c = c->Capa_Padre())
        if (c->id == id_buscado) return true;
    return false;
}

// Climbs in turns with the list's method of the same name until a list's parent is not a layer.
TCjtoPolilineasCoords* TCapaPolilineas::Conjunto_Propietario() const
{
    TElementoGPS* arbol = Retorna_Padre();
    return arbol && arbol->Tipo() == Tipo_Capas
               ? static_cast<TCapasPolilineas*>(arbol)->Conjunto_Propietario()
               : nullptr;
}

// When the layer is hidden at this scale it returns false before writing, so a keeps its earlier
// values.
bool TCapaPolilineas::Aplica_Estilo(double metros_pixel, TAttrLines& a)
{
    if (!Visible_Escala(metros_pixel)) return false;
    a.icono = atributos.icono;
    a.opacidad = atributos.opacidad;
    a.color_linea = atributos.color_linea;
    a.color_relleno = atributos.color_relleno;
    a.estilo_relleno = atributos.estilo_relleno;
    a.estilo_linea = atributos.estilo_linea;
    a.ancho_pixels = atributos.ancho_pixels;
    a.ancho_metros = atributos.ancho_metros;
    return true;
}

// --- TCapasPolilineas ---

TCapasPolilineas::TCapasPolilineas(TElementoGPS* padre, bool fija_)
    : TElementoGPS(Tipo_Capas, padre), fija(fija_)
{
}

TCapasPolilineas::~TCapasPolilineas() = default;

void TCapasPolilineas::Vacia()
{
    capas.Vacia();
}

// Depth first: a layer is tested before its sublayers, and those before the next layer of this
// list, so with duplicate ids the first in that order is found.
TCapaPolilineas* TCapasPolilineas::Busca_Capa(int id)
{
    for (int i = 0; i < capas.Num(); i++) {
        TCapaPolilineas& c = capas.Elem(i);
        if (c.id == id) return &c;
        if (c.subcapas)
            if (TCapaPolilineas* s = c.subcapas->Busca_Capa(id)) return s;
    }
    return nullptr;
}

// Returns the id, with 0 standing for not found.
int TCapasPolilineas::Busca_Capa_Nombre(const DString& nombre)
{
    for (int i = 0; i < capas.Num(); i++) {
        TCapaPolilineas& c = capas.Elem(i);
        if (c.nombre == nombre) return c.id;
        if (c.subcapas)
            if (const int id = c.subcapas->Busca_Capa_Nombre(nombre)) return id;
    }
    return 0;
}

TCapaPolilineas* TCapasPolilineas::Busca_Activa(bool con_subcapas)
{
    for (int i = 0; i < capas.Num(); i++) {
        TCapaPolilineas& c = capas.Elem(i);
        if (c.activa) return &c;
        if (con_subcapas && c.subcapas)
            if (TCapaPolilineas* s = c.subcapas->Busca_Activa(true)) return s;
    }
    return nullptr;
}

// With no active layer the answer is -1, or, if por_defecto is set, the first layer's id, or 0 for
// an empty list.
int TCapasPolilineas::Capa_Activa(bool por_defecto, bool con_subcapas)
{
    if (const TCapaPolilineas* c = Busca_Activa(con_subcapas)) return c->id;
    if (!por_defecto) return -1;
    return capas.Num() > 0 ? capas.Elem(0).id : 0;
}

void TCapasPolilineas::Quita_Activas()
{
    for (int i = 0; i < capas.Num(); i++) {
        capas.Elem(i).activa = false;
        if (capas.Elem(i).subcapas) capas.Elem(i).subcapas->Quita_Activas();
    }
}

// Clears the marks from this list downwards only, so one active layer in the whole tree requires
// calling it on the root list. A null capa leaves none active.
void TCapasPolilineas::Pon_Capa_Activa(TCapaPolilineas* capa)
{
    Quita_Activas();
    if (!capa) return;
    capa->activa = true;
    capa->Pon_Flag(Flag_Visible, true);
}

// Gives the smallest positive id not used in this list or below it: with 1, 2 and 4 taken it
// returns 3. Ids elsewhere in the tree are not seen, so call it on the root for an id unique in
// the tree.
int TCapasPolilineas::Id_Libre()
{
    Vector<int32_t> lista(50, 50);
    Lista_Ids(lista);
    std::set<int> ids;
    for (int i = 0; i < lista.Num(); i++) ids.insert(lista[i]);
    int id = 1;
    while (ids.count(id)) id++;
    return id;
}

TCapaPolilineas& TCapasPolilineas::Anyade_Capa_Id(int id)
{
    auto* c = new TCapaPolilineas(this, fija);
    c->id = id;
    c->atributos.estilo_relleno = -1;
    capas.Inserta(c);
    return *c;
}

int TCapasPolilineas::Anyade_Capa_Nombre(const DString& nombre, bool visible, double escala_max,
                                         const uint32_t* color_linea, const uint32_t* color_relleno,
                                         float opacidad, int id)
{
    // A layer already bearing the name, at any depth below, is returned as it stands; the other
    // arguments are then ignored.
    if (const int existente = Busca_Capa_Nombre(nombre)) return existente;
    if (id < 0) id = Num() + 1;
    TCapaPolilineas& c = Anyade_Capa_Id(id);
    c.nombre = nombre;
    c.Pon_Flag(Flag_Visible, visible);
    c.escala_max = escala_max;
    if (color_linea) c.atributos.color_linea = *color_linea;
    if (color_relleno) c.atributos.color_relleno = *color_relleno;
    c.atributos.opacidad = opacidad;
    return id;
}

bool TCapasPolilineas::Quita_Capa_Nivel(TCapaPolilineas* capa)
{
    const int i = capas.Indice(capa);
    if (i < 0) return false;
    capas.Borra(i);
    return true;
}

// This level is tried first, then each sublayer list in turn until one of them removes the layer.
bool TCapasPolilineas::Quita_Capa(TCapaPolilineas* capa)
{
    if (Quita_Capa_Nivel(capa)) return true;
    for (int i = 0; i < Num(); i++)
        if (Capa(i).subcapas && Capa(i).subcapas->Quita_Capa(capa)) return true;
    return false;
}

void TCapasPolilineas::Elimina_Vacias()
{
    // Runs backwards so that erasing a layer does not shift those still to be visited.
    for (int i = Num() - 1; i >= 0; i--) {
        TCapaPolilineas& c = Capa(i);
        if (c.subcapas) {
            // Sublayers are pruned first, so a layer without elements whose only sublayer is also
            // empty goes in the same pass, while one sublayer with elements keeps its parent.
            c.subcapas->Elimina_Vacias();
            if (c.subcapas->Num() == 0) c.subcapas.reset();
        }
        if (!c.subcapas && c.num_elementos == 0) capas.Borra(i);
    }
}

void TCapasPolilineas::Lista_Ids(Vector<int32_t>& ids) const
{
    for (int i = 0; i < Num(); i++) {
        ids.Anyadir(Capa(i).id);
        if (Capa(i).subcapas) Capa(i).subcapas->Lista_Ids(ids);
    }
}

// Looks at this level only. An unknown id returns true with atributos unchanged, so elements of an
// unlisted layer are still drawn with the style they had.
bool TCapasPolilineas::Estilo_Capa(double metros_pixel, int id, TAttrLines& atributos)
{
    for (int i = 0; i < Num(); i++)
        if (Capa(i).id == id) return Capa(i).Aplica_Estilo(metros_pixel, atributos);
    return true;
}

bool TCapasPolilineas::Capa_Visible(double metros_pixel, int id)
{
    for (int i = 0; i < Num(); i++)
        if (Capa(i).id == id) return Capa(i).Visible_Escala(metros_pixel);
    return true;
}

// Keeps overwriting the result while climbing, so the outermost list remains; null if e is neither
// a layer nor a list.
TCapasPolilineas* TCapasPolilineas::Raiz(TElementoGPS* e)
{
    TCapasPolilineas* raiz = nullptr;
    for (; e && (e->Tipo() == Tipo_Capa || e->Tipo() == Tipo_Capas); e = e->Retorna_Padre())
        if (e->Tipo() == Tipo_Capas) raiz = static_cast<TCapasPolilineas*>(e);
    return raiz;
}

TCjtoPolilineasCoords* TCapasPolilineas::Conjunto_Propietario() const
{
    TElementoGPS* padre = Retorna_Padre();
    if (!padre) return nullptr;
    if (padre->Tipo() == Tipo_Capa) return static_cast<TCapaPolilineas*>(padre)->Conjunto_Propietario();
    return padre->Tipo() == Tipo_Cjto_Polilineas ? static_cast<TCjtoPolilineasCoords*>(padre) : nullptr;
}

// The nearest map above decides: a vector map is returned itself, another map is asked for its
// vector map, and the climb ends there even if that gives null.
TElementoGPS* TCapasPolilineas::Mapa_Vectorial(TElementoGPS* e)
{
    for (; e; e = e->Retorna_Padre()) {
        if (e->Tipo() == Tipo_Mapa_Vectorial) return e;
        if (e->Tipo() == Tipo_Mapa) {
            auto* mapa = dynamic_cast<TInterfazMapa*>(e);
            return mapa ? mapa->Retorna_Mapa_Vectorial() : nullptr;
        }
    }
    return nullptr;
}

void TCapasPolilineas::Reinicia_Contadores()
{
    for (int i = 0; i < capas.Num(); i++) {
        capas.Elem(i).num_elementos = 0;
        if (capas.Elem(i).subcapas) capas.Elem(i).subcapas->Reinicia_Contadores();
    }
}

void TCapasPolilineas::Copia_Capas(const TCapasPolilineas& otro)
{
    capas.Vacia();
    for (int i = 0; i < otro.Num(); i++) {
        // The copies take this list's fija, not the source's.
        auto* c = new TCapaPolilineas(this, fija);
        c->Copia(otro.Capa(i));
        // Copia leaves out the visible flag, so without this line hidden layers would come back
        // visible, as the constructor sets it.
        c->Pon_Flag(Flag_Visible, otro.Capa(i).Tiene_Flag(Flag_Visible));
        capas.Inserta(c);
    }
}

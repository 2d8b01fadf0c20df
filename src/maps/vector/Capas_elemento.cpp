// What layers and layer trees answer as data elements: the layer's fields, the
// children the data tree shows, icons, context menus, moves and drops.

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Objetos_idc.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Polilineas.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Vol_gps.h"

#include <memory>

namespace {

// Each number indexes a different language table, so they are not interchangeable: 143 is looked
// up in IdiomaGPS, 26 in IdiomaBalizas, 136 in IdiomaMenu and 157 in IdiomaMapas.
constexpr int Texto_Sin_Escala = 143; // "Pentaloc": no scale limit
constexpr int Texto_Sin_Simbolo = 26; // "Balizas": no icon
constexpr int Texto_Arbol_Fijo = 136; // "Menu": the category tree
constexpr int Texto_Arbol = 157;      // "Mapas": a layer tree
constexpr int Icono_Capa = 6;
constexpr int Icono_Capa_Activa = 12;

// The position in this table is the value kept in clase_routing: choosing "Rotondas" stores 3.
// Reordering the entries would change what existing layers mean.
constexpr const char* Clases_Routing[] = {
    "No usado en routing", "Via normal routing", "Autopistas", "Rotondas", "Ferry", "Andando", "Peajes",
    "Pista de Tierra"};

void Nombres_Estilos(int id, Vector<DString>& nombres)
{
    // Only 1110 selects the brush list. Any other id gets the line styles, so callers test for
    // 1110 or 1111 first.
    if (id == 1110)
        Lista_Estilos_Brocha(nombres);
    else
        Lista_Estilos_Linea(nombres);
}

// A scale limit: its number, or the "no limit" text (final) below 0.0001.
bool Valor_Escala(double escala, TValCampo& v)
{
    // The number is stored before the test, so a caller gets the raw limit even when the text says
    // there is none. A limit of 0 yields the text and true; 25 yields false and is left for the
    // caller to format.
    v.valor = escala;
    if (escala >= 0.0001) return false;
    v.texto = IdiomaGPS.Texto(Texto_Sin_Escala);
    return true;
}

} // namespace

// --- TCapaPolilineas ---

void TCapaPolilineas::Retorna_Campos(TCampos& campos)
{
    // A fixed layer offers just 1102, 1101, 1105, 1106 and 1112. The rest of the list is for
    // layers that can be edited.
    campos.Anyadir_Campo(1102);
    campos.Anyadir_Campo(1101);
    campos.Anyadir_Campo(1105);
    if (!fija)
        for (int id : {1117, 1103, 1104}) campos.Anyadir_Campo(id);
    campos.Anyadir_Campo(1106);
    campos.Anyadir_Campo(1112);
    if (fija) return;
    for (int id : {1107, 1108, 1110, 2319, 1111, 1109, 1114}) campos.Anyadir_Campo(id);
    // The speed is listed only for a layer with a road class, and below, 1119 only when there are
    // sub-layers for it to act on.
    if (clase_routing != 0) campos.Anyadir_Campo(1116);
    campos.Anyadir_Campo(1115);
    campos.Anyadir_Campo(1118);
    if (Tiene_Subcapas()) campos.Anyadir_Campo(1119);
    for (int id : {1120, 1121, 1122, 1123, 1124}) campos.Anyadir_Campo(id);
}

// Each case fills the number, the text or both. `final` records that the text is already complete;
// otherwise the common formatter at the end builds it from the number, the units and the field id.
bool TCapaPolilineas::Retorna_Val_Campo_Global(int id_campo, TValCampo& v, bool unidades_base,
                                               bool con_unidad)
{
    bool final = false;
    switch (id_campo) {
    case 1101:
        v.valor = id;
        break;
    case 1102:
        Retorna_Nombre(v.texto);
        final = true;
        break;
    case 1103:
        v.valor = atributos.color_linea;
        break;
    case 1104:
        v.valor = atributos.color_relleno;
        break;
    case 1105:
        v.valor = Tiene_Flag(Flag_Visible) ? 1 : 0;
        break;
    case 1106:
        final = Valor_Escala(escala_max, v);
        break;
    case 1112:
        final = Valor_Escala(escala_min, v);
        break;
    case 1107:
        v.valor = atributos.ancho_pixels;
        break;
    case 1108:
        v.valor = atributos.ancho_metros;
        break;
    case 1109:
        v.valor = atributos.opacidad;
        break;
    case 1110:
    case 1111: {
        v.valor = id_campo == 1110 ? atributos.estilo_relleno : atributos.estilo_linea;
        Vector<DString> nombres(20, 10);
        Nombres_Estilos(id_campo, nombres);
        const int i = v.Entero();
        // A style number outside the list keeps `final` false and is formatted as a plain number.
        // With 5 names, style 2 shows the third name, while -1 or 5 shows no name.
        if (i >= 0 && i < nombres.Num()) {
            v.texto = nombres[i];
            final = true;
        }
        break;
    }
    case 1114:
        v.valor = clase_routing;
        break;
    case 1115:
        // The layer's own count plus that of its descendants, since Num_Elementos_Subcapas leaves
        // this layer out.
        v.valor = num_elementos + Num_Elementos_Subcapas();
        break;
    case 1116:
        v.valor = velocidad;
        break;
    case 1117:
        v.valor = tipo_global;
        v.texto.Vacia();
        v.texto << tipo_global;
        final = true;
        break;
    case 1118:
        v.valor = mostrar_nombres;
        break;
    case 1119:
        v.valor = ocultar_subcapas;
        break;
    case 1120:
        v.valor = relleno_poligono;
        break;
    case 1121:
        v.valor = fuente.altura;
        break;
    case 1122:
        v.texto.Vacia();
        final = true;
        break;
    case 1123:
        v.valor = fuente.justificacion;
        break;
    case 1124:
        v.valor = fuente.angulo;
        break;
    case 2319:
        // The "no icon" label is set first and replaced when there is a bitmap. Pon_Campo
        // recognises this same label as the request to clear the icon.
        v.texto = IdiomaBalizas.Texto(Texto_Sin_Simbolo);
        if (atributos.icono) {
            v.icono = atributos.icono;
            v.dato = atributos.icono;
            v.texto = CacheBMP().Nombre_Imagen(atributos.icono);
        }
        final = true;
        break;
    default:
        v.texto = "Internal Error";
        return false;
    }
    if (!final) Formatea_Val_Campo(id_campo, v, unidades_base, con_unidad);
    return true;
}

// Both assignment entry points end in Pon_Campo, so a new field needs its case only there. The
// error text is left as it was, even when the field is unknown.
bool TCapaPolilineas::Asigna_Val_Campo(int id_campo, const TValCampo& v, DString&)
{
    return Pon_Campo(id_campo, v.texto, v.valor);
}

void TCapaPolilineas::Asigna_Val_Campo_Texto(int id_campo, const char* texto, double numero)
{
    // A null text is treated as an empty one, because DString is built here before Pon_Campo reads
    // it.
    Pon_Campo(id_campo, DString(texto ? texto : ""), numero);
}

// Takes the value as text and as number, and each case reads the one it needs: the id, name and
// icon come from the text, the others from the number. An unknown field returns before the layer
// is marked as modified.
bool TCapaPolilineas::Pon_Campo(int id_campo, const DString& texto, double numero)
{
    const int entero = int(numero);
    switch (id_campo) {
    case 1101: {
        const int nuevo = int(texto.A_Entero());
        // Polylines refer to their layer by id, so those of the owning set are renumbered along
        // with it. This must come before `id` is overwritten, since the old id is what finds them:
        // going from 12 to 40 moves each polyline with id_capa 12 to 40. A layer outside a
        // polyline set just changes its own id.
        if (nuevo != id)
            if (TCjtoPolilineasCoords* cjto = Conjunto_Propietario())
                for (int i = 0; i < cjto->Num_Polilineas(); i++)
                    if (cjto->Existe(i) && cjto->Polilinea(i).id_capa == id)
                        cjto->Polilinea(i).id_capa = nuevo;
        id = nuevo;
        break;
    }
    case 1102:
        nombre = texto;
        break;
    case 1103:
        atributos.color_linea = uint32_t(int64_t(numero));
        break;
    case 1104:
        atributos.color_relleno = uint32_t(int64_t(numero));
        break;
    case 1105:
        // Only the lowest bit counts: 1 and 3 make the layer visible, 0 and 2 hide it.
        Pon_Flag(Flag_Visible, (entero & 1) != 0);
        break;
    case 1106:
        escala_max = numero;
        break;
    case 1112:
        escala_min = numero;
        break;
    case 1107:
        atributos.ancho_pixels = entero;
        break;
    case 1108:
        atributos.ancho_metros = float(numero);
        break;
    case 1109:
        atributos.opacidad = float(numero);
        break;
    case 1110:
        atributos.estilo_relleno = int8_t(entero);
        break;
    case 1111:
        atributos.estilo_linea = int16_t(entero);
        break;
    case 1114:
        clase_routing = int8_t(entero);
        break;
    case 1116:
        velocidad = float(numero);
        break;
    case 1118:
        mostrar_nombres = uint8_t(entero);
        break;
    case 1119:
        ocultar_subcapas = numero != 0;
        break;
    case 1120:
        relleno_poligono = entero;
        break;
    case 1121:
        fuente.altura = int16_t(entero);
        break;
    case 1122:
        // Accepted without storing a value, in line with the empty text that reading this field
        // gives.
        break;
    case 1123:
        fuente.justificacion = uint8_t(entero);
        break;
    case 1124:
        fuente.angulo = int16_t(entero);
        break;
    case 2319:
        // Compared with the label in the current language, the same one the field shows when there
        // is no icon. Both the bitmap and its name are cleared, because Carga_Icono works from the
        // name.
        if (texto == IdiomaBalizas.Texto(Texto_Sin_Simbolo)) {
            atributos.icono = nullptr;
            nombre_icono.Vacia();
        } else {
            atributos.icono = CacheBMP().Busca_o_Carga(texto.c_str());
            TStringNomFitx f(texto.c_str());
            // The name is kept without its extension, while the bitmap itself is looked up by the
            // full text given.
            nombre_icono = f.Nombre_Sin_Ext();
        }
        break;
    default:
        return false;
    }
    Marca_Modificado();
    return true;
}

bool TCapaPolilineas::Campo_Editable(int id_campo)
{
    // 1115 is a count worked out from the polylines, so it cannot be typed in.
    return id_campo != 1115;
}

bool TCapaPolilineas::Retorna_Valores_Campo(IDCcoord* vista, int id_campo, VectorP<TValCampo>& valores)
{
    if (id_campo == 1110 || id_campo == 1111) {
        Vector<DString> nombres(20, 10);
        Nombres_Estilos(id_campo, nombres);
        // The value of each choice is its index in the style list, which is what Pon_Campo stores
        // and what the field's text is later looked up by.
        for (int i = 0; i < nombres.Num(); i++)
            valores.Inserta(new TValCampo(i, nombres[i].c_str(), nullptr));
        return true;
    }
    if (id_campo == 1114) {
        for (int i = 0; i < int(std::size(Clases_Routing)); i++)
            valores.Inserta(new TValCampo(i, Clases_Routing[i], nullptr));
        return true;
    }
    return TElementoGPS::Retorna_Valores_Campo(vista, id_campo, valores);
}

void TCapaPolilineas::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    // The sub-layers are listed while `ocultar_subcapas` is true, its initial value, and left out
    // when it is false. Num_Hijos uses the same condition, and the two must agree.
    if (ocultar_subcapas && subcapas)
        for (int i = 0; i < subcapas->Num(); i++) hijos.Inserta(&subcapas->Capa(i));
}

int TCapaPolilineas::Num_Hijos()
{
    return ocultar_subcapas && subcapas ? subcapas->Num() : 0;
}

TDibIGyMask* TCapaPolilineas::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    indice = activa ? Icono_Capa_Activa : Icono_Capa;
    if (!atributos.icono) return nullptr;
    // With a symbol of its own the layer returns that bitmap and its file name, and -1 replaces
    // the stock icon index. Without one, the null result leaves the index to pick the active or
    // ordinary icon.
    indice = -1;
    fichero_icono = CacheBMP().Nombre_Imagen(atributos.icono).c_str();
    return atributos.icono;
}

bool TCapaPolilineas::Mueve_Hijo(TElementoGPS* hijo, int desplazamiento)
{
    // The sub-layer tree holds the children, so the move is made there; without such a tree the
    // answer is false.
    return subcapas && subcapas->Mueve_Hijo(hijo, desplazamiento);
}

bool TCapaPolilineas::Quita_Hijo(TElementoGPS* hijo)
{
    return subcapas && subcapas->Quita_Hijo(hijo);
}

void TCapaPolilineas::Marca_Modificado()
{
    TElementoGPS* padre = Retorna_Padre();
    // Asks each ancestor in turn, nearest first, whether it handles the change of this layer. The
    // first that says yes ends the walk, and the base class marking is used only when none does.
    for (TElementoGPS* e = padre; e; e = e->Retorna_Padre())
        if (e->Polilinea_Modificada(this)) return;
    TElementoGPS::Marca_Modificado();
}

int TCapaPolilineas::Modos_Arrastre(int modo)
{
    return modo == 2 && !fija ? 2 : 0;
}

bool TCapaPolilineas::Admite_Soltar(TElementoGPS* e, bool convertir)
{
    if (fija || !e) return false;
    switch (e->Tipo()) {
    case Tipo_Track:
    case Tipo_Tramo_Track:
    case Tipo_Baliza:
    case Tipo_Balizas:
        // Tracks, track sections and waypoints are taken only as a conversion, not as a plain
        // move.
        return convertir;
    case Tipo_Capa:
        // A conversion refuses a layer that already shares this layer's parent. A plain move needs
        // both layers in the same vector map, and the first Mapa_Vectorial test keeps two layers
        // without a map from matching as null equals null.
        if (convertir) return e->Retorna_Padre() != Retorna_Padre();
        return TCapasPolilineas::Mapa_Vectorial(e) &&
               TCapasPolilineas::Mapa_Vectorial(e) == TCapasPolilineas::Mapa_Vectorial(this);
    default:
        return false;
    }
}

bool TCapaPolilineas::Anyade_Elemento(TElementoGPS* e, int reservado, DString& error)
{
    if (!e) return false;
    if (e->Tipo() == Tipo_Capa) {
        auto* capa = static_cast<TCapaPolilineas*>(e);
        // A layer never goes under itself.
        if (capa->Contiene_Capa(this)) return false;
        // Quita_Hijo takes the layer out of its old level without deleting it. That must happen
        // before the insertion, or two owning lists would hold the same layer.
        if (TElementoGPS* antes = capa->Retorna_Padre()) antes->Quita_Hijo(capa);
        Subcapas().capas.Inserta(capa);
        capa->Pon_Padre(subcapas.get());
        Marca_Modificado();
        return true;
    }
    // The owner of this layer's tree takes polylines of this layer.
    TElementoGPS* arbol = Retorna_Padre();
    // Layers and trees alternate on the way up, so each pass climbs two steps. For a layer two
    // levels deep the path is layer, tree, layer, tree, set, and the loop stops at the first owner
    // that is not a layer.
    TElementoGPS* duenyo = arbol ? arbol->Retorna_Padre() : nullptr;
    while (duenyo && duenyo->Tipo() == Tipo_Capa) {
        TElementoGPS* otro_arbol = duenyo->Retorna_Padre();
        duenyo = otro_arbol ? otro_arbol->Retorna_Padre() : nullptr;
    }
    if (!duenyo || (duenyo->Tipo() != Tipo_Cjto_Polilineas && duenyo->Tipo() != Tipo_Mapa_Vectorial))
        return false;
    if (e->Tipo() == Tipo_Polilinea) {
        static_cast<TPolilineaCoords*>(e)->id_capa = id;
        return duenyo->Anyade_Elemento(e, reservado, error);
    }
    if (e->Tipo() != Tipo_Track) return false;
    auto& track = static_cast<TVolGPS&>(*e);
    // The track is converted into a temporary set that stays owned here until the owner accepts
    // it. If it refuses, the set is destroyed and the track is left in place; on success release()
    // gives the set up.
    auto temporal = std::make_unique<TCjtoPolilineasCoords>();
    temporal->Anyade_Track(track, id);
    if (!duenyo->Anyade_Elemento(temporal.get(), reservado, error)) return false;
    temporal.release();
    // The track now lives on as polylines.
    TElementoGPS* padre_track = track.Retorna_Padre();
    // The track is deleted only when it has no parent or its parent has let go of it, so no list
    // keeps a dangling pointer. After a true result the caller must not use the element again.
    if (!padre_track || padre_track->Quita_Hijo(&track)) delete &track;
    return true;
}

bool TCapaPolilineas::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(151, true);
    if (!fija) comandas.Anyadir_Comanda(372);
    for (int id : {369, 379, 384}) comandas.Anyadir_Comanda(id);
    if (Tiene_Subcapas())
        for (int id : {381, 383}) comandas.Anyadir_Comanda(id);
    for (int id : {1649, 382, 366}) comandas.Anyadir_Comanda(id);
    return true;
}

bool TCapaPolilineas::GravaStream(TFicheroULX& f, const char*, DString& error, TMonitorProc* monitor, int)
{
    TCjtoPolilineasCoords* cjto = Conjunto_Propietario();
    // Passes on this layer's own id alone. A layer outside a polyline set has no stream and gives
    // false.
    return cjto && cjto->Graba_Stream_Capa(f, id, error, monitor);
}

bool TCapaPolilineas::Contiene_Capa(const TCapaPolilineas* capa) const
{
    // Climbs from the given layer through its enclosing layers rather than searching downwards. A
    // layer contains itself, and null gives false.
    for (const TCapaPolilineas* c = capa; c; c = c->Capa_Padre())
        if (c == this) return true;
    return false;
}

// --- TCapasPolilineas ---

void TCapasPolilineas::Retorna_Nombre(DString& texto)
{
    texto = fija ? IdiomaMenu.Texto(Texto_Arbol_Fijo) : IdiomaMapas.Texto(Texto_Arbol);
}

bool TCapasPolilineas::Retorna_Valores_Campo(IDCcoord* vista, int id_campo, VectorP<TValCampo>& valores)
{
    // Lists the whole tree depth first, whatever the field id. Each value carries the layer's id
    // as its number and a pointer to the layer in `dato`, which is good only while that layer
    // lives.
    for (int i = 0; i < Num(); i++) {
        TCapaPolilineas& c = Capa(i);
        DString nombre;
        c.Retorna_Nombre(nombre);
        auto* v = new TValCampo(c.id, nombre.c_str(), nullptr);
        v->dato = &c;
        valores.Inserta(v);
        if (c.subcapas) c.subcapas->Retorna_Valores_Campo(vista, id_campo, valores);
    }
    return true;
}

void TCapasPolilineas::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = 0; i < Num(); i++) hijos.Inserta(&Capa(i));
}

TDibIGyMask* TCapasPolilineas::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = Icono_Capa;
    return nullptr;
}

bool TCapasPolilineas::Mueve_Hijo(TElementoGPS* hijo, int desplazamiento)
{
    if (fija) return false;
    // A shift of 0 moves nothing and only asks whether there is anything to reorder.
    if (desplazamiento == 0) return Num() > 1;
    const int i = capas.Indice(static_cast<TCapaPolilineas*>(hijo));
    const int destino = i + desplazamiento;
    if (i < 0 || destino < 0 || destino >= Num()) return false;
    TCapaPolilineas* c = &Capa(i);
    capas.Quita(i);
    // The destination is counted after the removal. In A B C D E, moving B by 2 gives A C D E and
    // then an insertion at 3: A C D B E, with B at index 1 + 2.
    capas.Inserta(c, destino);
    Marca_Modificado();
    return true;
}

bool TCapasPolilineas::Quita_Hijo(TElementoGPS* hijo)
{
    // Detaches the child without deleting it, so the caller becomes its owner. Anyade_Elemento
    // relies on this to move layers between trees.
    const int i = capas.Indice(static_cast<TCapaPolilineas*>(hijo));
    if (i < 0) return false;
    capas.Quita(i);
    return true;
}

bool TCapasPolilineas::Contiene(TElementoGPS* e)
{
    if (e == this) return true;
    // Matches layers and also nested trees, as the recursive call compares the element with the
    // sub-tree itself first.
    for (int i = 0; i < Num(); i++)
        if (&Capa(i) == e || (Capa(i).subcapas && Capa(i).subcapas->Contiene(e))) return true;
    return false;
}

int TCapasPolilineas::Modos_Arrastre(int modo)
{
    return modo == 2 && !fija ? 2 : 0;
}

bool TCapasPolilineas::Admite_Soltar(TElementoGPS* e, bool convertir)
{
    if (fija || !e) return false;
    // A whole tree is taken only as a conversion. A single layer must come from another level and,
    // for a plain move, from the same vector map.
    if (e->Tipo() == Tipo_Capas) return convertir && e != this;
    if (e->Tipo() != Tipo_Capa || e->Retorna_Padre() == this) return false;
    return convertir || (Mapa_Vectorial(e) && Mapa_Vectorial(e) == Mapa_Vectorial(this));
}

bool TCapasPolilineas::Anyade_Elemento(TElementoGPS* e, int, DString&)
{
    if (!e || e == this) return false;
    if (e->Tipo() == Tipo_Capas) {
        auto* otro = static_cast<TCapasPolilineas*>(e);
        // A tree never goes under itself.
        if (otro->Contiene(this)) return false;
        // Takes the first layer each time and appends it, which keeps the order: A B receiving C D
        // becomes A B C D. Each pass shortens the other list, so index 0 is the next layer.
        while (otro->Num() > 0) {
            TCapaPolilineas* c = &otro->Capa(0);
            otro->capas.Quita(0);
            c->Pon_Padre(this);
            capas.Inserta(c);
        }
        // Only a tree nobody holds is deleted (the program's global tree lives to the
        // end, empty); a layer drops its emptied sub-layers, and the trees of sets
        // stay, empty, with their sets.
        TElementoGPS* padre = otro->Retorna_Padre();
        if (!padre) {
            if (otro != &Capas_Globales()) delete otro;
        } else if (padre->Tipo() == Tipo_Capa && static_cast<TCapaPolilineas*>(padre)->subcapas.get() == otro)
            static_cast<TCapaPolilineas*>(padre)->subcapas.reset();
        Marca_Modificado();
        return true;
    }
    if (e->Tipo() != Tipo_Capa) return false;
    auto* c = static_cast<TCapaPolilineas*>(e);
    // This tree may itself hold the sub-layers of a layer. If that layer is the dropped one or
    // lies under it, the move would close a loop of owners, so it is refused.
    TElementoGPS* encierra = Retorna_Padre();
    if (encierra && encierra->Tipo() == Tipo_Capa &&
        c->Contiene_Capa(static_cast<TCapaPolilineas*>(encierra)))
        return false;
    // Detaching first also covers a layer already at this level, which then simply moves to the
    // end.
    if (TElementoGPS* antes = c->Retorna_Padre()) antes->Quita_Hijo(c);
    c->Pon_Padre(this);
    capas.Inserta(c);
    Marca_Modificado();
    return true;
}

bool TCapasPolilineas::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {366, 371, 376, 378, 370, 377}) comandas.Anyadir_Comanda(id);
    return true;
}

TStringNomFitx TCapasPolilineas::Retorna_Nombre_Guardar()
{
    // A tree that has a file keeps that name; otherwise its displayed name is offered with the
    // "vlay" extension.
    if (!fichero.Es_Vacia()) return fichero;
    DString nombre;
    Retorna_Nombre(nombre);
    TStringNomFitx f(nombre.c_str());
    f.Cambia_Extension("vlay");
    return f;
}

bool TCapasPolilineas::GravaStream(TFicheroULX& f, const char* formato, DString&, TMonitorProc*, int)
{
    // Only the binary form goes through the stream, so a named format is refused. Version 0 asks
    // Escribe_Binario for its default, and write errors show up in the state of the file
    // afterwards.
    if (formato) return false;
    Escribe_Binario(f, 0);
    return !f.Hay_Fallo();
}

bool TCapasPolilineas::LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc*)
{
    if (formato) return false;
    // A stream has no folder of its own, so the symbols get an empty base path.
    return Lee_Binario(f, error, DString());
}

void TCjtoPolilineasCoords::Anyade_Track(const TVolGPS& track, int id_capa)
{
    const int n = track.Puntos.Num();
    for (int a = 0; a < n;) {
        // Each section of the track becomes one polyline. With 10 points and section ends at 3 and
        // 9, the polylines cover 0 to 3 and 4 to 9. The clamp keeps `b` a valid index, and the
        // loop advances only if the end found is not before `a`. An empty track adds nothing.
        const int b = std::min(track.Busca_Fin_Tramo(a), n - 1);
        auto* p = new TPolilineaCoords(this);
        Convierte_Tramo_Track_a_Polilinea(track, *p, a, b);
        // The layer id is set before the polyline is handed to the set, so it is already in place
        // when the set receives it.
        p->id_capa = id_capa;
        Anyade_Polilinea(p);
        a = b + 1;
    }
}

// The data fields of a polyline (the property grid's rows and what a script or a
// list reads and sets), the style its shape record gives it, and the polygon style
// kept as the default of new zones.

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Proyeccion.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Polilinea_coords.h"
#include "data/Registro_atributos.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Objetos_idc.h"

#include <cmath>

namespace {

// The numbers matter, not just the names: Campo_Usa_Atributos tests them as ranges, so a new or
// renumbered id that falls within 2303 to 2307 or 2309 to 2312 is treated as one stored in the
// attributes.
enum : int {
    Campo_Nombre = 2301,
    Campo_Tipo = 2302,
    Campo_Color_Linea = 2303,
    Campo_Color_Relleno = 2304,
    Campo_Estilo_Relleno = 2305,
    Campo_Opacidad = 2306,
    Campo_Escala_Max = 2307,
    Campo_Sentido = 2308,
    Campo_Altura = 2309,
    Campo_Nivel = 2310,
    Campo_Ancho_Pixels = 2311,
    Campo_Ancho_Metros = 2312,
    Campo_Capa = 2313,
    Campo_Longitud = 2314,
    Campo_Area = 2315,
    Campo_Num_Puntos = 2316,
    Campo_Estilo_Linea = 2317,
    Campo_Dato_Aux = 2318,
    Campo_Icono = 2319,
    Campo_Fuente = 2320,
    Campo_Categoria = 2404,
};

// The language lines these fields show.
constexpr int Texto_Ninguno = 164;    // "Mapas": an unset colour, style or width
constexpr int Texto_Sin_Simbolo = 26; // "Balizas": no icon
constexpr int Texto_Sin_Escala = 143; // "Pentaloc": no scale limit

// Both shown and read back: Retorna_Val_Campo_Global gives this text for an unset value, and
// Asigna_Val_Campo_Texto recognises the same text as an unset colour. The two must keep using one
// source, or a colour copied from one polyline to another would stop coming through as unset.
DString Texto_Ninguno_Campo()
{
    return IdiomaMapas.Texto(Texto_Ninguno);
}

// A closed line (Polilinea_Cerrada) is not an area here, so it gets no fill or area rows and keeps
// its one-way row.
bool Es_Area(int tipo)
{
    return tipo == Polilinea_Poligono || tipo == Polilinea_Cuadrilateros;
}

// The values of a style list: the unset entry, then the names numbered from 0.
void Lista_Estilos(const Vector<DString>& nombres, VectorP<TValCampo>& valores)
{
    // The -1 is also the value Retorna_Val_Campo_Global reports for a polyline without attributes,
    // so such a style selects this entry. From 0 on, the position in the list is the style number
    // stored in the attributes; reordering the names would change the style of existing polylines.
    valores.Inserta(new TValCampo(-1, Texto_Ninguno_Campo().c_str(), nullptr));
    for (int i = 0; i < nombres.Num(); i++) valores.Inserta(new TValCampo(i, nombres[i].c_str(), nullptr));
}

// The text of the entry numbered `numero` in the list; false when none has it.
bool Texto_De_Lista(const VectorP<TValCampo>& valores, double numero, DString& texto)
{
    // The list need not start at 0 and may have holes, hence Primero() and Existe(). The exact
    // comparison of doubles works because the numbers sought are whole: types, styles, layers and
    // categories.
    for (int i = valores.Primero(); i < valores.Primero() + valores.Num(); i++)
        if (valores.Existe(i) && valores[i].valor == numero) {
            texto = valores[i].texto;
            return true;
        }
    return false;
}

// The data pointer of the entry numbered `numero`; null when none.
void* Dato_De_Lista(const VectorP<TValCampo>& valores, double numero)
{
    // A null result can also mean that the entry exists but carries no pointer, as the style
    // entries do.
    for (int i = valores.Primero(); i < valores.Primero() + valores.Num(); i++)
        if (valores.Existe(i) && valores[i].valor == numero) return valores[i].dato;
    return nullptr;
}

} // namespace

// Tells which ids are read and written through `atributos`, which may be null. Sentido (2308) sits
// between the two ranges because it is a member of the polyline itself. Icono is left out too, so
// both the reader and the writer handle it by name.
bool TPolilineaCoords::Campo_Usa_Atributos(int id)
{
    return (id >= Campo_Color_Linea && id <= Campo_Escala_Max) ||
           (id >= Campo_Altura && id <= Campo_Ancho_Metros) || id == Campo_Estilo_Linea;
}

// Chooses the rows by kind of polyline; the order of the calls is the order in which the fields
// are added. The record's own fields come last.
void TPolilineaCoords::Retorna_Campos(TCampos& campos)
{
    const bool area = Es_Area(tipo), punto = tipo == Polilinea_Punto;
    const TElementoGPS* padre = Retorna_Padre();
    const TElementoGPS* abuelo = padre ? padre->Retorna_Padre() : nullptr;
    // The file looked at is that of the grandparent, two levels up. Under a shape file the style
    // rows are left out, while name, type, layer, measures and record fields remain.
    const bool de_shape = abuelo && abuelo->fichero.Es_Extension("SHP");
    for (int id : {Campo_Nombre, Campo_Tipo, Campo_Capa}) campos.Anyadir_Campo(id);
    // 255 stands for no category.
    if (categoria != 255) campos.Anyadir_Campo(Campo_Categoria);
    if (!de_shape) {
        campos.Anyadir_Campo(Campo_Color_Linea);
        // Line styles from 6 up are drawn with the fill colour as well, so a plain line with style
        // 6 gets this row and one with style 5 does not.
        if (atributos && (area || atributos->estilo_linea > 5)) campos.Anyadir_Campo(Campo_Color_Relleno);
        if (area)
            for (int id : {Campo_Estilo_Relleno, Campo_Opacidad}) campos.Anyadir_Campo(id);
        if (!punto) campos.Anyadir_Campo(Campo_Estilo_Linea);
        if (punto)
            for (int id : {Campo_Icono, Campo_Fuente}) campos.Anyadir_Campo(id);
        campos.Anyadir_Campo(Campo_Escala_Max);
        if (!area && !punto) campos.Anyadir_Campo(Campo_Sentido);
        for (int id : {Campo_Altura, Campo_Nivel}) campos.Anyadir_Campo(id);
        if (!punto)
            for (int id : {Campo_Ancho_Pixels, Campo_Ancho_Metros, Campo_Dato_Aux}) campos.Anyadir_Campo(id);
    }
    if (!punto) {
        for (int id : {Campo_Num_Puntos, Campo_Longitud}) campos.Anyadir_Campo(id);
        if (area) campos.Anyadir_Campo(Campo_Area);
    }
    if (datos_dbf) datos_dbf->Retorna_Campos(campos);
}

// Fills the value and text of one field. Cases that end in `break` have set only the number and go
// on to Formatea_Val_Campo for the text; cases that return have already put their own text in
// place.
bool TPolilineaCoords::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    // Must stay ahead of the switch: the cases for these ids use `atributos` without testing it.
    if (Campo_Usa_Atributos(id) && !atributos) {
        v.valor = -1;
        v.texto = Texto_Ninguno_Campo();
        return true;
    }
    // The text of the entry of a list that holds the number, for the layer, the
    // category and the styles.
    auto texto_lista = [&](TElementoGPS* fuente_lista) {
        VectorP<TValCampo> valores(20, 20, true);
        // False when there is no source, no list or no matching entry; the callers then fall
        // through and show the bare number.
        return fuente_lista && fuente_lista->Retorna_Valores_Campo(nullptr, id, valores) &&
               Texto_De_Lista(valores, v.valor, v.texto);
    };
    switch (id) {
    case Campo_Nombre:
        v.texto = nombre;
        break;
    case Campo_Tipo:
        v.valor = tipo;
        v.texto = Nombre_Tipo(tipo);
        return true;
    case Campo_Color_Linea:
    case Campo_Color_Relleno: {
        const uint32_t c = id == Campo_Color_Linea ? atributos->color_linea : atributos->color_relleno;
        v.valor = c;
        // The raw number stays in `valor` even when the colour counts as unset; only the text
        // changes.
        if (!TAttrLines::Color_Definido(c)) {
            v.texto = Texto_Ninguno_Campo();
            return true;
        }
        break;
    }
    case Campo_Estilo_Relleno:
    case Campo_Estilo_Linea:
        v.valor = id == Campo_Estilo_Relleno ? atributos->estilo_relleno : atributos->estilo_linea;
        if (texto_lista(this)) return true;
        break;
    case Campo_Opacidad:
        v.valor = atributos->opacidad;
        break;
    case Campo_Altura:
        v.valor = atributos->altura;
        break;
    case Campo_Nivel:
        v.valor = atributos->nivel;
        break;
    case Campo_Sentido:
        v.valor = sentido_unico;
        break;
    case Campo_Dato_Aux:
        v.valor = tipo_dato_aux;
        break;
    case Campo_Escala_Max:
        // With no limit, `valor` is left as the caller passed it and the result is false, although
        // the text is set.
        if (atributos->escala_max < 0.0001) {
            v.texto = IdiomaGPS.Texto(Texto_Sin_Escala);
            return false;
        }
        v.valor = atributos->escala_max;
        break;
    case Campo_Ancho_Pixels:
    case Campo_Ancho_Metros:
        v.valor =
            id == Campo_Ancho_Pixels ? double(atributos->ancho_pixels) : double(atributos->ancho_metros);
        if (v.valor < 0) {
            v.texto = Texto_Ninguno_Campo();
            return true;
        }
        break;
    case Campo_Capa:
    case Campo_Categoria:
        v.valor = id == Campo_Capa ? id_capa : categoria;
        // Layers and categories are listed by the parent, whereas the style lists above come from
        // the polyline itself.
        if (texto_lista(Retorna_Padre())) return true;
        break;
    case Campo_Longitud:
        // The length is worked out on first request and then kept. A line with no length stays
        // under the threshold and is calculated again at each request.
        if (longitud < 0.0001) Calcula_Longitud();
        v.valor = longitud;
        break;
    case Campo_Area:
        // The sign is dropped, so the direction in which a ring was drawn does not show.
        v.valor = std::fabs(Area());
        break;
    case Campo_Num_Puntos:
        v.valor = puntos.Num();
        break;
    case Campo_Icono:
        v.texto = IdiomaBalizas.Texto(Texto_Sin_Simbolo);
        // Tested here because the check at the top does not cover this id.
        if (atributos && atributos->icono) {
            v.icono = atributos->icono;
            v.texto = CacheBMP().Nombre_Imagen(atributos->icono);
        }
        return true;
    case Campo_Fuente:
        v.dato = nullptr;
        v.texto = fuente ? fuente->nombre_fuente : Texto_Ninguno_Campo();
        return true;
    default:
        // Ids not listed above belong to the data record; without a record the field is unknown
        // and the result is false.
        return datos_dbf && datos_dbf->Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
    }
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

// Name, colours and icon are taken from `texto`, the other own fields from `numero`, whose
// fraction is cut where the member is an integer. A record field receives both.
void TPolilineaCoords::Asigna_Val_Campo_Texto(int id, const char* texto, double numero)
{
    // The cases below write through `atributos`, so it has to exist first; the icon is named apart
    // because Campo_Usa_Atributos leaves it out.
    if (Campo_Usa_Atributos(id) || id == Campo_Icono) Crea_Atributos();
    const DString t(texto ? texto : "");
    auto color = [&]() { return t == Texto_Ninguno_Campo() ? 0xFFFFFFFFu : uint32_t(t.A_Entero()); };
    switch (id) {
    case Campo_Nombre:
        nombre = t;
        break;
    case Campo_Tipo:
        tipo = int8_t(numero);
        break;
    case Campo_Color_Linea:
        atributos->color_linea = color();
        break;
    case Campo_Color_Relleno:
        atributos->color_relleno = color();
        break;
    case Campo_Estilo_Relleno:
        atributos->estilo_relleno = int8_t(numero);
        break;
    case Campo_Ancho_Pixels:
        atributos->ancho_pixels = int32_t(numero);
        break;
    case Campo_Estilo_Linea:
        atributos->estilo_linea = int16_t(numero);
        break;
    case Campo_Categoria:
        categoria = uint8_t(numero);
        break;
    case Campo_Opacidad:
        atributos->opacidad = float(numero);
        break;
    case Campo_Escala_Max:
        atributos->escala_max = float(numero);
        break;
    case Campo_Altura:
        atributos->altura = float(numero);
        break;
    case Campo_Nivel:
        atributos->nivel = float(numero);
        break;
    case Campo_Ancho_Metros:
        atributos->ancho_metros = float(numero);
        break;
    case Campo_Sentido:
        sentido_unico = numero != 0;
        break;
    case Campo_Capa: {
        id_capa = int32_t(numero);
        // Cleared before the search, so that an id the parent does not list leaves no pointer to
        // the previous layer, whose style would go on being drawn.
        capa = nullptr;
        VectorP<TValCampo> valores(20, 20, true);
        if (TElementoGPS* padre = Retorna_Padre();
            padre && padre->Retorna_Valores_Campo(nullptr, id, valores))
            capa = static_cast<TCapaPolilineas*>(Dato_De_Lista(valores, id_capa));
        break;
    }
    case Campo_Dato_Aux:
        // The kind of auxiliary point data is fixed by the polyline's source.
        break;
    case Campo_Icono:
        atributos->icono =
            t == IdiomaBalizas.Texto(Texto_Sin_Simbolo) ? nullptr : CacheBMP().Busca_o_Carga(t.c_str());
        break;
    default:
        // Leaves without marking the polyline as modified, since nothing was stored.
        if (!datos_dbf) return;
        datos_dbf->Asigna_Val_Campo_Texto(id, texto, numero);
        // The field just changed may be one that gives colour, symbol, name, layer or visibility,
        // so the record is applied to the polyline again.
        Aplica_Datos_DBF();
        break;
    }
    Marca_Modificado();
}

// Measures are computed from the points and cannot be typed in, nor can the font be set here. For
// the remaining ids the record decides when there is one.
bool TPolilineaCoords::Campo_Editable(int id)
{
    if (id == Campo_Longitud || id == Campo_Area || id == Campo_Num_Puntos || id == Campo_Fuente)
        return false;
    return !datos_dbf || datos_dbf->Campo_Editable(id);
}

bool TPolilineaCoords::Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores)
{
    switch (id) {
    case Campo_Tipo:
        if (puntos.Num() > 0) valores.Inserta(new TValCampo(Polilinea_Punto, "Point", nullptr));
        for (int t : {Polilinea_Poligono, Polilinea_Linea})
            valores.Inserta(new TValCampo(t, Nombre_Tipo(t), nullptr));
        return true;
    case Campo_Estilo_Relleno:
    case Campo_Estilo_Linea: {
        Vector<DString> nombres(20, 10);
        if (id == Campo_Estilo_Relleno)
            Lista_Estilos_Brocha(nombres);
        else
            Lista_Estilos_Linea(nombres);
        Lista_Estilos(nombres, valores);
        return true;
    }
    case Campo_Capa:
    case Campo_Categoria: {
        TElementoGPS* padre = Retorna_Padre();
        return padre && padre->Retorna_Valores_Campo(vista, id, valores);
    }
    case Campo_Icono:
        return false;
    default:
        // The record is asked first and the base class answers only when it has no list.
        if (datos_dbf && datos_dbf->Retorna_Valores_Campo(vista, id, valores)) return true;
        return TElementoGPS::Retorna_Valores_Campo(vista, id, valores);
    }
}

// Copies into the polyline whatever the record supplies; a value it does not supply leaves the
// current one as it is.
void TPolilineaCoords::Aplica_Datos_DBF()
{
    if (!datos_dbf) return;
    int32_t relleno = 0, linea = 0;
    const bool hay_relleno = datos_dbf->Retorna_Color(relleno, false);
    const bool hay_linea = datos_dbf->Retorna_Color(linea, true);
    if (hay_relleno || hay_linea) {
        // Attributes are created only when there is something to put in them, so a polyline whose
        // record has no colour or symbol can stay without its own and take the layer's style.
        Crea_Atributos();
        if (hay_relleno) atributos->color_relleno = uint32_t(relleno);
        if (hay_linea) atributos->color_linea = uint32_t(linea);
    }
    DString texto;
    if (datos_dbf->Retorna_Simbolo(texto)) {
        Crea_Atributos();
        atributos->icono = CacheBMP().Busca_Simbolo(texto.c_str());
    }
    // An empty name in the record does not erase the one the polyline has.
    if (datos_dbf->Retorna_Nombre_DBF(texto) && !texto.Es_Vacia()) nombre = texto;
    int valor = 0;
    if (datos_dbf->Retorna_Capa(valor)) id_capa = valor;
    if (datos_dbf->Retorna_Sentido(valor)) {
        sentido_unico = valor != 0;
        if (valor < 0) Invierte();
    }
    bool marca = true;
    if (datos_dbf->Retorna_Marca(marca)) Pon_Flag(Flag_Visible, marca);
}

void TPolilineaCoords::Guarda_Estilo_Defecto()
{
    // Without own attributes the stored defaults stay as they were.
    if (!atributos) return;
    TConfigBase& c = Config_Base();
    c.Tipo_Relleno = atributos->estilo_relleno;
    c.Color_Extremo = int(atributos->color_linea);
    c.Color_Relleno = int(atributos->color_relleno);
}

// Area measured in a transverse Mercator projection centred on the polyline's own middle
// longitude, which keeps distortion low whatever projection the map uses. Gives 0 when the extent
// has no centre or the points cannot be projected.
double TPolilineaCoords::Area_Metros()
{
    TPuntoCoord centro;
    if (!extremos.Centro(centro)) return 0;
    TProyeccion tm;
    tm.Set_TM(centro.longitud);
    const double a = Calcula_Proyectados(&tm, false) ? std::fabs(Area()) : 0;
    // The points were projected with `tm`, which ends with this method, and must not be taken for
    // the map's. Code that was using projected points has to calculate them again after this call.
    Borra_Proyectados();
    return a;
}

bool TPolilineaCoords::Texto_Dato_Aux(int i, DString& etiqueta, DString& valor) const
{
    if (tipo_dato_aux != 2 || i < 0 || i >= puntos.Num()) return false;
    etiqueta = "Pk";
    // Emptied first because `<<` appends to what the caller's string already holds.
    valor = DString();
    valor << puntos[i].Pk();
    return true;
}

// Does nothing for other kinds of auxiliary data or an index out of range. Datos_Km takes a value
// of -0.01 or more as a kilometre post, so storing -1 makes the vertex an ordinary one, while 0 is
// a valid post.
void TPolilineaCoords::Pon_Dato_Aux(int i, const DString& valor)
{
    if (tipo_dato_aux == 2 && i >= 0 && i < puntos.Num()) puntos[i].Pon_Pk(valor.A_Double(true));
}

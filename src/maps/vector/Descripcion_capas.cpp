/*
 * Reads the text description of a shapes table and answers questions about its fields. Lee_PRT
 * splits each line into section, property and value and stores the settings under field names.
 * Asigna_Id_Campo then ties those names to the numeric ids of the open table, and it has to run
 * before the queries by id can find anything. Those queries fall back to a visible, editable field
 * without a list when the id has no settings. Colours and symbols are looked up by the value's
 * text.
 */
#include "maps/vector/Descripcion_capas.h"

#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "data/Campos.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The text from a to b (b excluded), without blanks and tabs at either end.
DString Trozo(const DString& s, int a, int b)
{
    DString t = Sub_Texto(s, a, b);
    t.Quita_Espacios_Tabs();
    return t;
}

// The rest is set only on a match and may be empty, as for "color." alone; the callers test for
// that.
bool Empieza(const DString& s, const char* prefijo, DString& resto)
{
    const int n = int(std::strlen(prefijo));
    if (s.Compara_N(prefijo, n) != 0) return false;
    resto = Sub_Texto(s, n, s.Longitud());
    return true;
}

int32_t Color_Hex(const DString& t)
{
    // A text that is not hexadecimal leaves the 0, which is black. "FF0000" gives 0xFF0000, which
    // is blue, as the low byte is red.
    unsigned v = 0;
    std::sscanf(t.c_str(), "%X", &v);
    return int32_t(v);
}

} // namespace

void TRelacionDbfPolyZarvo::Asigna(const DString& nombre_campo, const DString& texto_tabla)
{
    campo = nombre_campo;
    tabla.Vacia();
    if (texto_tabla.Es_Vacia()) return;
    Vector<DString> piezas;
    texto_tabla.Separa(",", piezas, -1, false);
    for (int i = 0; i < piezas.Num(); i++) {
        const DString& p = piezas[i];
        const int igual = p.Busca_Caracter('=');
        // Skips a piece without "=" or with nothing before it, so no pair has an empty key through
        // a missing name.
        if (igual < 1) continue;
        TTablaRels& r = tabla.Nuevo();
        r.clave = Trozo(p, 0, igual);
        r.valor = Trozo(p, igual + 1, p.Longitud());
    }
}

void TRelacionDbfPolyZarvo::Traduce(DString& texto) const
{
    for (int i = 0; i < tabla.Num(); i++)
        if (tabla[i].clave == texto) {
            texto = tabla[i].valor;
            return;
        }
}

bool TDatosAuxDBF::Lee_PRT(const DString& ruta)
{
    TFicheroULX f;
    if (!f.Abre(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return false;
    DString linea;
    f.Lee_Linea(linea); // the first line is a title
    // The first empty line ends the description; whatever follows it is not read.
    for (f.Lee_Linea(linea); !linea.Es_Vacia(); f.Lee_Linea(linea)) {
        TItemXML::A_UTF8(linea);
        const int igual = linea.Busca_Caracter('=');
        // A line has the form section.property=value. In "*.name=NOMBRE{A=Alpha,B=Beta}" the
        // section is "*", the property "name" and the value all the rest, whose own "=" signs
        // belong to the translation table.
        if (igual < 1) continue;
        const DString clave = Sub_Texto(linea, 0, igual);
        const int punto = clave.Busca_Caracter('.');
        if (punto < 1) continue;
        const DString seccion = Sub_Texto(clave, 0, punto);
        DString propiedad = Sub_Texto(clave, punto + 1, clave.Longitud());
        propiedad.Quita_Espacios();
        DString valor = Sub_Texto(linea, igual + 1, linea.Longitud());
        valor.Quita_Espacios();
        if (seccion == "*") {
            DString tabla;
            const int llave = valor.Busca_Caracter('{');
            // The example above has its brace at position 6, so the table becomes "A=Alpha,B=Beta"
            // and the value is cut to "NOMBRE". Without a closing brace the table runs to the end
            // of the line.
            if (llave >= 1) {
                const int cierre = valor.Busca_Caracter_Desde(llave, '}');
                tabla = Sub_Texto(valor, llave + 1, cierre < 0 ? valor.Longitud() : cierre);
                valor = Trozo(valor, 0, llave);
            }
            TRelacionDbfPolyZarvo* rol = propiedad == "oneway"     ? &sentido
                                         : propiedad == "layerid"  ? &capa
                                         : propiedad == "name"     ? &nombre
                                         : propiedad == "routenum" ? &num_ruta
                                                                   : nullptr;
            // A property that is none of the four roles is ignored.
            if (rol) rol->Asigna(valor, tabla);
        } else if (seccion == "@") {
            if (propiedad == "cache") cache = valor.A_Entero() != 0;
        } else {
            Lee_Linea_Campo(seccion, propiedad, valor);
        }
    }
    return true;
}

// Finds the settings of a field or adds them with default values. The reference points into the
// vector, so it must not be kept across another call that may add a field.
TDatoAuxCampoDBF& TDatosAuxDBF::Campo(const DString& nombre_campo)
{
    const int i = Busca_Campo(nombre_campo.c_str());
    if (i >= 0) return campos[i];
    TDatoAuxCampoDBF& c = campos.Nuevo();
    c.nombre = nombre_campo;
    return c;
}

void TDatosAuxDBF::Lee_Linea_Campo(const DString& seccion, const DString& propiedad, const DString& valor)
{
    // The entry is created before the property is looked at, so even an unknown property gives the
    // field settings of its own.
    TDatoAuxCampoDBF& c = Campo(seccion);
    DString codigo;
    if (propiedad == "visible") {
        c.visible = valor.A_Entero() != 0;
    } else if (propiedad == "modificable") {
        c.modificable = valor.A_Entero() != 0;
    } else if (propiedad == "visibleCond") {
        if (valor.Caracter(0) != '(') return;
        const int cierre = valor.Busca_Caracter_Ultimo(')');
        const DString dentro = Sub_Texto(valor, 1, cierre < 1 ? valor.Longitud() : cierre);
        const int igual = dentro.Busca_Caracter('=');
        if (igual < 1) return;
        // Takes one or two equal signs. For "(TYPE==3)" the inner text is "TYPE==3" with "=" at 4
        // and again at 5, so the value starts at 6 and is "3".
        const int desde = dentro.Caracter(igual + 1) == '=' ? igual + 2 : igual + 1;
        c.campo_condicion = Trozo(dentro, 0, igual);
        c.valor_condicion = Trozo(dentro, desde, dentro.Longitud());
        c.campo_condicion.Quita_Espacios();
        c.valor_condicion.Quita_Espacios();
    } else if (Empieza(propiedad, "item.", codigo)) {
        if (codigo.Es_Vacia()) return;
        TItemListaCampoAuxDBF& item = c.lista.Nuevo();
        item.codigo = codigo;
        item.etiqueta = valor;
    } else if (Empieza(propiedad, "color.", codigo) || Empieza(propiedad, "colorB.", codigo)) {
        // Position 5 tells the two prefixes apart: it is "." in "color." and "B" in "colorB.".
        const bool segundo = propiedad.Caracter(5) == 'B';
        (segundo ? campo_color_b : campo_color) = seccion;
        // A line without a code still names the field that carries the colour, but adds no entry
        // to the table.
        if (codigo.Es_Vacia()) return;
        TTipoValColor& t = (segundo ? colores_b : colores).Nuevo();
        t.codigo = codigo;
        t.color = Color_Hex(valor);
    } else if (Empieza(propiedad, "icon.", codigo)) {
        campo_icono = seccion;
        if (codigo.Es_Vacia()) return;
        TTipoValIcono& t = iconos.Nuevo();
        t.codigo = codigo;
        t.simbolo = valor;
    } else if (propiedad == "SaveDateChanged") {
        campo_fecha = seccion;
    } else if (propiedad == "SaveAreaChanged") {
        campo_area = seccion;
    }
}

bool TDatosAuxDBF::Asigna_Id_Campo(const char* nombre_campo, int32_t id)
{
    // One field may play several parts, so all the names are compared and none ends the search.
    // The result speaks only of the field's own settings: an id can be bound to a role here and
    // false still be returned.
    const std::pair<const DString*, int32_t*> ids[] = {{&campo_fecha, &id_fecha},
                                                       {&campo_area, &id_area},
                                                       {&campo_color, &id_color},
                                                       {&campo_color_b, &id_color_b},
                                                       {&campo_icono, &id_icono}};
    for (const auto& [n, destino] : ids)
        if (*n == nombre_campo) *destino = id;
    for (TRelacionDbfPolyZarvo* rol : {&capa, &nombre, &num_ruta, &sentido})
        if (rol->campo == nombre_campo) rol->id = id;
    for (int i = 0; i < campos.Num(); i++)
        if (campos[i].campo_condicion == nombre_campo) campos[i].id_condicion = id;
    const int i = Busca_Campo(nombre_campo);
    if (i < 0) return false;
    campos[i].id = id;
    return true;
}

bool TDatosAuxDBF::Es_Lista(const char* nombre_campo, int& tipo) const
{
    const int i = Busca_Campo(nombre_campo);
    if (i < 0 || campos[i].lista.Num() == 0) return false;
    tipo = 20;
    return true;
}

int TDatosAuxDBF::Busca_Campo(const char* nombre_campo) const
{
    for (int i = 0; i < campos.Num(); i++)
        if (campos[i].nombre == nombre_campo) return i;
    return -1;
}

int TDatosAuxDBF::Busca_Campo_Id(int32_t id) const
{
    for (int i = 0; i < campos.Num(); i++)
        if (campos[i].id == id) return i;
    return -1;
}

const TDatoAuxCampoDBF* TDatosAuxDBF::Campo_Id(int32_t id) const
{
    // Fields not yet bound hold id -1, so a search for -1 would find the first of them; negative
    // ids are therefore turned away beforehand.
    const int i = id < 0 ? -1 : Busca_Campo_Id(id);
    return i < 0 ? nullptr : &campos[i];
}

bool TDatosAuxDBF::Retorna_Visibilidad(int32_t id, int32_t& id_condicion, DString& valor_condicion) const
{
    const TDatoAuxCampoDBF* c = Campo_Id(id);
    // Without settings the field is visible and the two condition outputs are not touched, so the
    // caller has to set them beforehand.
    if (!c) return true;
    id_condicion = c->id_condicion;
    valor_condicion = c->valor_condicion;
    return c->visible;
}

bool TDatosAuxDBF::Es_Modificable(int32_t id) const
{
    const TDatoAuxCampoDBF* c = Campo_Id(id);
    return !c || c->modificable;
}

bool TDatosAuxDBF::Tiene_Lista(int32_t id) const
{
    const TDatoAuxCampoDBF* c = Campo_Id(id);
    return c && c->lista.Num() > 0;
}

bool TDatosAuxDBF::Retorna_Valores(int32_t id, VectorP<TValCampo>& valores) const
{
    const TDatoAuxCampoDBF* c = Campo_Id(id);
    if (!c) return false;
    for (int i = 0; i < c->lista.Num(); i++)
        valores.Inserta(new TValCampo(i, c->lista[i].etiqueta.c_str(), nullptr));
    // Counts the whole vector, including values that were in it before the call.
    return valores.Num() > 1;
}

bool TDatosAuxDBF::Valor_Lista(int32_t id, TValCampo& valor) const
{
    const TDatoAuxCampoDBF* c = Campo_Id(id);
    if (!c || c->lista.Num() == 0) return false;
    // The number serves as the index only if no code matches the text. With codes "A" and "B", the
    // text "b" gives index 1 and the label of "B". If a code is repeated, its last entry wins.
    int n = valor.Entero();
    for (int i = 0; i < c->lista.Num(); i++)
        if (c->lista[i].codigo.Compara_Sin_Mayusculas(valor.texto.c_str()) == 0) {
            valor.valor = i;
            n = i;
        }
    if (n < 0 || n >= c->lista.Num()) return false;
    valor.texto = c->lista[n].etiqueta;
    return true;
}

// The way back from Valor_Lista, from index to stored code; an index outside the list leaves the
// text as it was.
void TDatosAuxDBF::Codigo_Lista(int32_t id, int indice, DString& texto) const
{
    const TDatoAuxCampoDBF* c = Campo_Id(id);
    if (c && indice >= 0 && indice < c->lista.Num()) texto = c->lista[indice].codigo;
}

bool TDatosAuxDBF::Busca_Color(const DString& texto, int32_t& color, bool segundo) const
{
    const Vector<TTipoValColor>& tabla = segundo ? colores_b : colores;
    // The first matching code wins, ignoring case, and without a match the colour keeps the
    // caller's value.
    for (int i = 0; i < tabla.Num(); i++)
        if (tabla[i].codigo.Compara_Sin_Mayusculas(texto.c_str()) == 0) {
            color = tabla[i].color;
            return true;
        }
    return false;
}

bool TDatosAuxDBF::Busca_Icono(const DString& texto, DString& simbolo) const
{
    for (int i = 0; i < iconos.Num(); i++)
        if (iconos[i].codigo.Compara_Sin_Mayusculas(texto.c_str()) == 0) {
            simbolo = iconos[i].simbolo;
            return true;
        }
    return false;
}

bool TDatosAuxDBF::Tiene_Estilos() const
{
    // A bound route number alone does not count as a style.
    return id_color >= 0 || id_color_b >= 0 || id_icono >= 0 || sentido.Ligada() || nombre.Ligada() ||
           capa.Ligada();
}

// The data fields of a polyline: which it lists, what it shows and what setting
// them does.

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "maps/vector/Polilineas.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Collects the field ids in the order Retorna_Campos gives them. The tests compare these vectors
// whole, so a field that moves fails them just as an extra or a lost one does.
std::vector<int> Campos(TPolilineaCoords& p)
{
    TCampos campos;
    p.Retorna_Campos(campos);
    std::vector<int> ids;
    for (int i = 0; i < campos.Num(); i++) ids.push_back(campos[i].id);
    return ids;
}

// Gives the new polyline to the set with one point for Polilinea_Punto and two for other types. No
// caller deletes the result, and it is to be used only while cjto lives.
TPolilineaCoords* Nueva(TCjtoPolilineasCoords& cjto, int8_t tipo, int id_capa = 0)
{
    auto* p = new TPolilineaCoords();
    p->tipo = tipo;
    p->id_capa = id_capa;
    p->puntos.Nuevo() = TPuntoCoord(1, 1);
    if (tipo != Polilinea_Punto) p->puntos.Nuevo() = TPuntoCoord(2, 1);
    cjto.Anyade_Polilinea(p);
    return p;
}

// The text an unset colour or width shows. Taking it from the language table keeps the
// expectations right whatever language is loaded.
const DString Ninguno()
{
    return IdiomaMapas.Texto(164);
}

} // namespace

TEST(CamposPolilinea, ListaSegunTipoYOrigen)
{
    // Declared before the sets because de_shp holds its address: locals are destroyed in reverse
    // order, so the map outlives the set.
    TElementoGPS mapa_shp(Tipo_Mapa_Vectorial, nullptr);
    mapa_shp.fichero = "roads.SHP";
    TCjtoPolilineasCoords suelto, de_shp(&mapa_shp);
    // The rows differ by type, category and origin: 2404 comes only with a category other than
    // 255, 2308 only with a line, 2305, 2306 and 2315 only with a polygon, and the set under the
    // .SHP map lists no colour or style fields.
    const struct {
        TCjtoPolilineasCoords* cjto;
        int8_t tipo;
        uint8_t categoria;
        std::vector<int> ids;
    } casos[] = {
        {&suelto,
         Polilinea_Linea,
         255,
         {2301, 2302, 2313, 2303, 2317, 2307, 2308, 2309, 2310, 2311, 2312, 2318, 2316, 2314}},
        {&suelto,
         Polilinea_Poligono,
         255,
         {2301, 2302, 2313, 2303, 2305, 2306, 2317, 2307, 2309, 2310, 2311, 2312, 2318, 2316, 2314, 2315}},
        {&suelto, Polilinea_Punto, 3, {2301, 2302, 2313, 2404, 2303, 2319, 2320, 2307, 2309, 2310}},
        {&de_shp, Polilinea_Linea, 255, {2301, 2302, 2313, 2316, 2314}},
        {&de_shp, Polilinea_Linea, 4, {2301, 2302, 2313, 2404, 2316, 2314}},
    };
    for (const auto& c : casos) {
        TPolilineaCoords* p = Nueva(*c.cjto, c.tipo);
        p->categoria = c.categoria;
        // Without the int casts both values, being 8-bit types, would print as characters.
        EXPECT_EQ(Campos(*p), c.ids) << int(c.tipo) << " " << int(c.categoria);
    }
    // The fill colour of a line shows with a double-line style of its own.
    TPolilineaCoords* doble = Nueva(suelto, Polilinea_Linea);
    // A new polyline has no attributes object, so it must be created before a style can be set.
    doble->Crea_Atributos();
    doble->atributos->estilo_linea = 6;
    const std::vector<int> ids = Campos(*doble);
    // Index 4 is the place just after the line colour 2303, where a plain line has 2317.
    EXPECT_EQ(ids[4], 2304);
}

TEST(CamposPolilinea, ColoresSinAtributosYSuAsignacion)
{
    TCjtoPolilineasCoords cjto;
    TPolilineaCoords* p = Nueva(cjto, Polilinea_Linea);
    TValCampo v;
    // Reading an unset colour succeeds and gives -1 with the text for none. It must not create the
    // attributes as a side effect, which the null check below confirms.
    ASSERT_TRUE(p->Retorna_Val_Campo_Global(2303, v, false, false));
    EXPECT_EQ(v.valor, -1);
    EXPECT_EQ(v.texto, Ninguno());
    EXPECT_FALSE(p->atributos);

    // Assigning creates the attributes on demand. The value 255 is 0x0000FF, with red in the
    // lowest byte.
    p->Asigna_Val_Campo_Texto(2303, "255", 255);
    ASSERT_TRUE(p->atributos);
    EXPECT_EQ(p->atributos->color_linea, 0x0000FFu) << "red";
    ASSERT_TRUE(p->Retorna_Val_Campo_Global(2303, v, false, false));
    EXPECT_EQ(v.valor, 255);

    // The number passed is 0, yet the colour must end undefined and not as colour 0: the text
    // decides. The attributes object itself stays.
    p->Asigna_Val_Campo_Texto(2303, Ninguno().c_str(), 0);
    EXPECT_FALSE(TAttrLines::Color_Definido(p->atributos->color_linea));
    ASSERT_TRUE(p->Retorna_Val_Campo_Global(2303, v, false, false));
    EXPECT_EQ(v.texto, Ninguno());

    // No scale limit: the text that says so, and no value.
    EXPECT_FALSE(p->Retorna_Val_Campo_Global(2307, v, false, false));
    EXPECT_EQ(v.texto, IdiomaGPS.Texto(143));
    // A width below 0 is unset.
    ASSERT_TRUE(p->Retorna_Val_Campo_Global(2311, v, false, false));
    EXPECT_EQ(v.texto, Ninguno());
    // Styles show their names.
    p->Asigna_Val_Campo_Texto(2317, "", 1);
    ASSERT_TRUE(p->Retorna_Val_Campo_Global(2317, v, false, false));
    EXPECT_EQ(v.texto, "DASH");
}

TEST(CamposPolilinea, CapaPorLaListaDelConjunto)
{
    TCjtoPolilineasCoords cjto;
    cjto.capas.Anyade_Capa_Id(7).nombre = "Rivers";
    TPolilineaCoords* p = Nueva(cjto, Polilinea_Linea, 7);
    TValCampo v;
    ASSERT_TRUE(p->Retorna_Val_Campo_Global(2313, v, false, false));
    EXPECT_EQ(v.texto, "Rivers");
    cjto.capas.Anyade_Capa_Id(8).nombre = "Roads";
    // The id and the linked layer pointer have to change together; a stale pointer would still
    // lead to Rivers.
    p->Asigna_Val_Campo_Texto(2313, "", 8);
    EXPECT_EQ(p->id_capa, 8);
    EXPECT_EQ(p->capa, cjto.capas.Busca_Capa(8));
    // No layer 99 exists, so the link to layer 8 must be cleared, not kept.
    p->Asigna_Val_Campo_Texto(2313, "", 99);
    EXPECT_EQ(p->capa, nullptr) << "an id without a layer links none";
}

TEST(CamposPolilinea, ValoresPermitidosYCamposFijos)
{
    TPolilineaCoords vacia;
    auto tipos = [](TPolilineaCoords& p) {
        VectorP<TValCampo> valores(10, 10, true);
        // EXPECT and not ASSERT, since the ASSERT macros only work in functions returning void.
        EXPECT_TRUE(p.Retorna_Valores_Campo(nullptr, 2302, valores));
        std::vector<int> r;
        for (int i = 0; i < valores.Num(); i++) r.push_back(valores[i].Entero());
        return r;
    };
    EXPECT_EQ(tipos(vacia), (std::vector<int>{3, 4}));
    vacia.puntos.Nuevo() = TPuntoCoord(1, 1);
    // The permitted types depend on the points: with a single point, type 9 is offered ahead of 3
    // and 4.
    EXPECT_EQ(tipos(vacia), (std::vector<int>{9, 3, 4}));

    VectorP<TValCampo> estilos(20, 10, true);
    ASSERT_TRUE(vacia.Retorna_Valores_Campo(nullptr, 2305, estilos));
    ASSERT_EQ(estilos.Num(), 9);
    // The unset entry -1 comes first and shifts the styles by one, so bsClear, style 1, is found
    // at index 2.
    EXPECT_EQ(estilos[0].Entero(), -1);
    EXPECT_EQ(estilos[2].texto, "bsClear");
    VectorP<TValCampo> capas(20, 10, true);
    EXPECT_FALSE(vacia.Retorna_Valores_Campo(nullptr, 2313, capas)) << "no set, no layers";

    // These ids appear in the lists of the first test, so being listed does not make a field
    // editable.
    for (int id : {2314, 2315, 2316, 2320}) EXPECT_FALSE(vacia.Campo_Editable(id)) << id;
    for (int id : {2301, 2303, 2313, 2319}) EXPECT_TRUE(vacia.Campo_Editable(id)) << id;
}

TEST(CamposPolilinea, EstiloDeZonaPorDefecto)
{
    TPolilineaCoords p;
    // Held by reference, because Guarda_Estilo_Defecto writes to this shared configuration and a
    // copy would not show it.
    TConfigBase& c = Config_Base();
    c.Tipo_Relleno = 0;
    p.Guarda_Estilo_Defecto();
    EXPECT_EQ(c.Tipo_Relleno.Valor(), 0) << "nothing without a style";
    p.Crea_Atributos();
    p.atributos->estilo_relleno = 4;
    // Two different colours, so that a swap would show: the line colour goes to Color_Extremo and
    // the fill colour to Color_Relleno.
    p.atributos->color_linea = 0x112233;
    p.atributos->color_relleno = 0x445566;
    p.Guarda_Estilo_Defecto();
    EXPECT_EQ(c.Tipo_Relleno.Valor(), 4);
    EXPECT_EQ(c.Color_Extremo.Valor(), 0x112233);
    EXPECT_EQ(c.Color_Relleno.Valor(), 0x445566);
}

TEST(CamposPolilinea, DatoAuxiliarSoloParaPuntosKilometricos)
{
    TPolilineaCoords p;
    p.puntos.Nuevo() = TPuntoCoord(1, 1);
    DString etiqueta, valor;
    EXPECT_FALSE(p.Texto_Dato_Aux(0, etiqueta, valor)) << "no auxiliary data";
    p.tipo_dato_aux = 2;
    // The type alone is not enough: with one point, index 0 is the only valid one.
    EXPECT_FALSE(p.Texto_Dato_Aux(1, etiqueta, valor)) << "no such point";
    p.Pon_Dato_Aux(0, "12,5");
    // The call succeeds and gives the label, but the value reads -1 and not the 12,5 just stored.
    ASSERT_TRUE(p.Texto_Dato_Aux(0, etiqueta, valor));
    EXPECT_EQ(etiqueta, DString("Pk"));
    EXPECT_EQ(valor.A_Double(), -1.0) << "a map point keeps no kilometre post";
}

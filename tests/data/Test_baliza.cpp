/*
 * Checks the waypoint element TBaliza: its defaults, its numbered fields, its symbol, copies,
 * attachments, information text, menu and sort keys. Fields are written with Asigna_Val_Campo and
 * read back with Retorna_Val_Campo_Global, both passing a TValCampo that carries a text, a number
 * or an icon. Some tests use a loose waypoint with no set, others one inside a TBalizas, which is
 * needed to see the modified mark and the symbol file of the set. New waypoints take their look
 * from Config_Base(), so a test that changes it must restore it.
 */
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "data/Polilinea_coords.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Tdibigymask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TValCampo Texto(const char* t)
{
    TValCampo v;
    v.texto = t;
    return v;
}

TValCampo Numero(double n)
{
    TValCampo v;
    v.valor = n;
    return v;
}

// A new waypoint of the set.
TBaliza* En_Conjunto(TBalizas& conjunto)
{
    // The tests never delete the waypoint they get back; it stays with the set, which must outlive
    // its use.
    auto* b = new TBaliza(&conjunto);
    conjunto.Anyadir_Baliza(b, -1, false);
    return b;
}

// Keeps only the command numbers, in order, so that one comparison checks both the content and the
// order of a menu. Submenus are not entered.
std::vector<int> Ids(const TVectorComandas& c)
{
    std::vector<int> ids;
    for (int i = c.Primero(); i < c.Num(); i++) ids.push_back(c.Elem(i).Comanda);
    return ids;
}

} // namespace

TEST(Baliza, ValoresPorDefecto)
{
    TBaliza b(nullptr);
    EXPECT_EQ(b.Tipo(), Tipo_Baliza);
    EXPECT_EQ(b.simbolo, "Waypoint");
    EXPECT_EQ(b.color_texto, 0x0000FFu);
    EXPECT_EQ(b.color_fondo, 0xFFFFFFu);
    EXPECT_TRUE(b.texto_transparente);
    EXPECT_EQ(b.presentacion, 0x27);
    EXPECT_FALSE(b.Presentacion_Modificada());
    EXPECT_FALSE(b.Tiene_Altitud());
    EXPECT_EQ(b.icono_garmin, 18);
    // The bits 0x40 and 0x80 do not count as a change: 0x27 with them is 0xE7 and still passes as
    // the default. 0x2F adds the bit 0x08, which does count.
    b.presentacion = 0x27 | 0xC0;
    EXPECT_FALSE(b.Presentacion_Modificada());
    b.presentacion = 0x2F;
    EXPECT_TRUE(b.Presentacion_Modificada());
    // Emptying is not the same as constructing: the symbol goes and the Garmin icon becomes -1
    // instead of 18.
    b.Vacia();
    EXPECT_EQ(b.icono_garmin, -1);
    EXPECT_TRUE(b.simbolo.Es_Vacia());
}

TEST(Baliza, CamposLeidosYAsignados)
{
    TBalizas conjunto(nullptr);
    TBaliza* b = En_Conjunto(conjunto);
    DString e;
    TValCampo v;
    // A false result still fills the text, here with the wording shown for a zoom level that is
    // not set.
    EXPECT_FALSE(b->Retorna_Val_Campo_Global(706, v, true, false));
    EXPECT_EQ(v.texto, IdiomaGPS.Texto(143));
    // The member holds a hundred times the field's value: "2.5" is stored as 250 and read back as
    // 2.5.
    ASSERT_TRUE(b->Asigna_Val_Campo(706, Texto("2.5"), e));
    EXPECT_FLOAT_EQ(b->nivel_zoom, 250);
    EXPECT_TRUE(conjunto.Esta_Modificado());
    ASSERT_TRUE(b->Retorna_Val_Campo_Global(706, v, true, false));
    EXPECT_DOUBLE_EQ(v.valor, 2.5);

    // An altitude only when known.
    EXPECT_FALSE(b->Retorna_Val_Campo_Global(707, v, true, false));
    ASSERT_TRUE(b->Asigna_Val_Campo(707, Texto("812.5"), e));
    ASSERT_TRUE(b->Retorna_Val_Campo_Global(707, v, true, false));
    EXPECT_DOUBLE_EQ(v.valor, 812.5);

    ASSERT_TRUE(b->Asigna_Val_Campo(711, Texto(IdiomaBalizas.Texto(20)), e));
    EXPECT_EQ(b->modo_etiqueta, 2);
    // The mark is cleared first to show that an unknown wording still counts as an edit, although
    // the label mode stays at 2.
    b->Marca_Guardado();
    ASSERT_TRUE(b->Asigna_Val_Campo(711, Texto("sideways"), e));
    EXPECT_EQ(b->modo_etiqueta, 2);
    EXPECT_TRUE(b->Esta_Modificado());
    ASSERT_TRUE(b->Retorna_Val_Campo_Global(711, v, true, false));
    EXPECT_EQ(v.texto, IdiomaBalizas.Texto(20));

    ASSERT_TRUE(b->Retorna_Val_Campo_Global(709, v, true, false));
    EXPECT_EQ(v.texto, IdiomaGPS.Texto(54));
    // Giving a background colour also ends the transparency; until then the field reads as a text
    // and not as a colour.
    ASSERT_TRUE(b->Asigna_Val_Campo(709, Numero(0x00FF00), e));
    EXPECT_FALSE(b->texto_transparente);
    EXPECT_EQ(b->color_fondo, 0x00FF00u);

    // Only the bare name is kept: the folder and the extension are dropped.
    ASSERT_TRUE(b->Asigna_Val_Campo(703, Texto("symbols/Summit.bmp"), e));
    EXPECT_EQ(b->simbolo, "Summit");
    ASSERT_TRUE(b->Asigna_Val_Campo(704, Texto(IdiomaBalizas.Texto(26)), e));
    EXPECT_TRUE(b->simbolo.Es_Vacia());
    // Each field switches one flag of presentacion. Only 720 and 723 are set, and the others are
    // cleared, among them some that were on by default, so exactly the altitude and link flags
    // must remain.
    for (int id : {718, 719, 720, 721, 723, 724}) {
        ASSERT_TRUE(b->Asigna_Val_Campo(id, Numero(id == 720 || id == 723), e));
        ASSERT_TRUE(b->Retorna_Val_Campo_Global(id, v, true, false));
        EXPECT_EQ(v.valor, id == 720 || id == 723) << id;
    }
    EXPECT_EQ(b->presentacion, Presenta_Altitud | Presenta_Link);

    // An unknown field fails but still leaves a text for whoever shows the value.
    EXPECT_FALSE(b->Retorna_Val_Campo_Global(9999, v, true, false));
    EXPECT_EQ(v.texto, "Internal Error");
    EXPECT_FALSE(b->Asigna_Val_Campo(710, Texto("x"), e));
    // The field is looked up by name because registered fields are numbered from Primer_Id
    // upwards, apart from the fixed numbers used above.
    const int id_base = CamposRegistrados().Busca_Campo_Nombre("Wpt:databaseid");
    ASSERT_GE(id_base, TCamposRegistrados::Primer_Id);
    ASSERT_TRUE(b->Asigna_Val_Campo(id_base, Texto("17"), e));
    EXPECT_EQ(b->id_base_datos, "17");
}

// Field 703 and the element's icon carry the symbol image and the path the cache
// holds it by; without one, the text for no symbol. The set offers the waypoint icon
// set, and so do its waypoints.
TEST(Baliza, CampoDelSimboloLlevaSuImagen)
{
    TBalizas conjunto(nullptr);
    TBaliza* b = En_Conjunto(conjunto);
    TValCampo v;
    DString e;
    // Starts at 0 so that the -1 expected below proves that the call wrote it.
    int indice = 0;
    TStringNomFitx fichero;
    b->simbolo = "No Such Symbol";
    // A symbol that cannot be found is no failure: the call succeeds with the text for no symbol
    // and a null icon.
    ASSERT_TRUE(b->Retorna_Val_Campo_Global(703, v, false, true));
    EXPECT_EQ(v.texto, IdiomaBalizas.Texto(26));
    EXPECT_EQ(v.icono, nullptr);
    EXPECT_EQ(b->Retorna_Icono(indice, fichero), nullptr);
    EXPECT_EQ(indice, -1);
    EXPECT_TRUE(fichero.Es_Vacia());

    ASSERT_TRUE(b->Asigna_Val_Campo(703, Texto("anywhere/Blue Flag.bmp"), e));
    EXPECT_EQ(b->simbolo, "Blue Flag");
    ASSERT_NE(b->icono, nullptr);
    ASSERT_TRUE(b->Retorna_Val_Campo_Global(703, v, false, true));
    EXPECT_EQ(v.icono, b->icono);
    const DString zip = Retorna_Directorio_Exe() + "/symbols/garmin.zip";
    EXPECT_EQ(v.texto, zip + "/Blue Flag.bmp");
    // The returned pointer is null even though the image was loaded: the symbol is handed over
    // through the path in fichero, the same text that field 703 gives.
    EXPECT_EQ(b->Retorna_Icono(indice, fichero), nullptr);
    EXPECT_EQ(DString(fichero), v.texto);

    EXPECT_EQ(conjunto.Retorna_Fichero_Simbolos(), zip);
    EXPECT_EQ(b->Retorna_Fichero_Simbolos(), zip);
    TBaliza sola(nullptr);
    EXPECT_TRUE(sola.Retorna_Fichero_Simbolos().Es_Vacia());
}

TEST(Baliza, ListaDeCamposYValoresOfrecidos)
{
    TBaliza b(nullptr);
    TCampos campos;
    b.Retorna_Campos(campos);
    // Counts top-level entries only: the group at position 3 is one of them, whatever its six
    // subfields.
    ASSERT_EQ(campos.Num(), 16);
    EXPECT_EQ(campos.Elem(2).id, 722);
    const TCampos* vista = campos.Elem(3).Subcampos();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->Num(), 6);
    EXPECT_EQ(vista->Elem(4).id, 724);
    EXPECT_EQ(campos.Elem(15).id, CamposRegistrados().Busca_Campo_Nombre("Wpt:databaseid"));
    VectorP<TValCampo> valores(10, 10, true);
    ASSERT_TRUE(b.Retorna_Valores_Campo(nullptr, 711, valores));
    // The label modes are offered in the order of their numbers: the wording 22 is entry 4, as the
    // wording 20 stood for mode 2 above.
    ASSERT_EQ(valores.Num(), 5);
    EXPECT_EQ(valores.Elem(4).texto, IdiomaBalizas.Texto(22));
    EXPECT_TRUE(b.Tiene_Valores_Campo(703));
    EXPECT_FALSE(b.Tiene_Valores_Campo(701));
}

// The property grid shows one row per field under its long name: two fields of
// the list under one name could not be told apart.
TEST(Baliza, LosCamposDeLaListaTienenNombresDistintos)
{
    TBaliza b(nullptr);
    TCampos campos;
    b.Retorna_Campos(campos);
    std::set<std::string> nombres;
    // A lambda cannot call itself by name, so it receives itself as sigue. Groups are entered but
    // their own names are not checked, since only the fields inside them become rows.
    auto recorre = [&](const TCampos& lista, auto& sigue) -> void {
        for (int i = 0; i < lista.Num(); i++) {
            const TDatosCampo& c = lista.Elem(i);
            if (const TCampos* sub = c.Subcampos()) {
                sigue(*sub, sigue);
                continue;
            }
            DString nombre;
            Retorna_Nombre_Campo(c.id, nombre);
            EXPECT_TRUE(nombres.insert(nombre.Std()).second) << c.id << " " << nombre.Std();
        }
    };
    recorre(campos, recorre);
    // Guards against a list that came back almost empty, in which no name could repeat.
    EXPECT_GT(nombres.size(), 10u);
}

TEST(Baliza, CopiasDejanLoQueNoCopian)
{
    TBaliza a(nullptr), b(nullptr);
    a.nombre = "A";
    a.descripcion = "desc";
    a.coord = TPuntoCoord(1, 2);
    a.altitud = 100;
    a.radio = 50;
    a.link = "http://a";
    a.Crea_Contenedor();
    a.contenedor->Anyadir_Fitx("photo.jpg", 2, "");
    a.fuente = std::make_unique<TFontIG>();
    std::strcpy(a.fuente->lf.lfFaceName, "Courier");
    // The target gets its own link, database id and track polyline beforehand, so that a copy
    // overwriting or dropping them would be noticed.
    b.link = "http://b";
    b.id_base_datos = "9";
    b.polilinea_tramo = std::make_unique<TPolilineaCoords>(&b);
    b.Copia(a);
    EXPECT_EQ(b.nombre, "A");
    EXPECT_DOUBLE_EQ(b.altitud, 100);
    EXPECT_FLOAT_EQ(b.radio, 50);
    EXPECT_EQ(b.link, "http://b");
    EXPECT_EQ(b.id_base_datos, "9");
    EXPECT_NE(b.polilinea_tramo, nullptr);
    ASSERT_NE(b.contenedor, nullptr);
    EXPECT_EQ(b.contenedor->Num(), 1);
    // The container must be a second object: with a shared one, attaching a file to one waypoint
    // would also change the other.
    EXPECT_NE(b.contenedor.get(), a.contenedor.get());
    ASSERT_NE(b.fuente, nullptr);
    EXPECT_STREQ(b.fuente->lf.lfFaceName, "Courier");

    TBaliza c(nullptr);
    c.descripcion = "own";
    // Carries over the radius and the attachments but not the name, the description or the font.
    c.Copia_Presentacion(a);
    EXPECT_EQ(c.descripcion, "own");
    EXPECT_TRUE(c.nombre.Es_Vacia());
    EXPECT_FLOAT_EQ(c.radio, 50);
    EXPECT_EQ(c.fuente, nullptr);
    ASSERT_NE(c.contenedor, nullptr);
}

TEST(Baliza, SoltarUnaFotoLaAdjuntaPeroResponderFalso)
{
    TBalizas conjunto(nullptr);
    TBaliza* b = En_Conjunto(conjunto);
    conjunto.Marca_Guardado();
    // A local object, so the waypoint may keep its file path but not the element. The false result
    // goes with that: the photo was attached, yet the element itself was not taken in.
    TElementoGPS foto(Tipo_Foto, nullptr);
    foto.fichero = "/photos/p1.jpg";
    EXPECT_TRUE(b->Admite_Soltar(&foto, true));
    EXPECT_FALSE(b->Admite_Soltar(&foto, false));
    DString e;
    EXPECT_FALSE(b->Anyade_Elemento(&foto, 0, e));
    ASSERT_NE(b->contenedor, nullptr);
    EXPECT_EQ(b->contenedor->Elem(0).fichero, "/photos/p1.jpg");
    EXPECT_TRUE(b->Esta_Modificado());
}

TEST(Baliza, TextoDeInformacion)
{
    TBaliza b(nullptr);
    b.nombre = "Peak";
    b.descripcion = "High";
    b.coord = TPuntoCoord(2.25f, 41.5f);
    DString t, posicion;
    b.coord.Texto(posicion, false);
    b.Texto_Info(t, -1, -1, 0);
    // The name and the description are on the map: the text starts with the position.
    EXPECT_EQ(t, posicion + "  ");
    // With only the symbol drawn on the map, the name and the description have to appear in the
    // text, the description on a line of its own.
    b.presentacion = Presenta_Simbolo;
    b.altitud = 1500;
    b.Texto_Info(t, -1, -1, 0);
    EXPECT_EQ(t, "Peak  1500  " + posicion + "  \r\nHigh");
    b.altitud = 0.5;
    b.Texto_Info(t, -1, -1, 0);
    // Busca gives -1 when the text is not found, so such a small altitude is not printed as 0.5.
    EXPECT_EQ(t.Busca("0.5"), -1);
}

TEST(Baliza, MenuContextual)
{
    TBaliza b(nullptr);
    TVectorComandas mapa, arbol;
    b.Anyade_Comandas_Menu(mapa, 1);
    EXPECT_EQ(Ids(mapa), (std::vector<int>{451, 452, 10, 455, 10}));
    EXPECT_TRUE(mapa.Elem(0).Por_Defecto);
    b.link = "http://x";
    b.Crea_Contenedor();
    b.contenedor->Anyadir_Fitx("/a/one.wav", 1, "");
    b.Anyade_Comandas_Menu(arbol, 2);
    // The link and the single attached file each add entries. One file gets a direct command, 150,
    // labelled with its name without the folder.
    EXPECT_EQ(Ids(arbol), (std::vector<int>{451, 452, 457, 583, 150, 10, 123, 10, -1, 453}));
    EXPECT_EQ(arbol.Elem(4).Nombre, DString(IdiomaGPS.Texto(137)) + " one.wav");
    b.contenedor->Anyadir_Fitx("/a/two.jpg", 2, "");
    TVectorComandas otra;
    b.Anyade_Comandas_Menu(otra, 0);
    // With a second file the direct command gives way to a submenu at the same position, whose
    // entries carry the full path as parameter.
    ASSERT_EQ(otra.Elem(4).Comanda, -1);
    ASSERT_NE(otra.Elem(4).Submenu, nullptr);
    EXPECT_EQ(otra.Elem(4).Submenu->Num(), 2);
    EXPECT_EQ(otra.Elem(4).Submenu->Elem(1).Parametro, "/a/two.jpg");
}

TEST(Baliza, GuardaPredeterminados)
{
    TBaliza b(nullptr);
    b.simbolo = "Flag";
    b.color_texto = 0x123456;
    b.presentacion = 0x07;
    // Writes the look into Config_Base(), from which the next constructor reads it.
    b.Guarda_Predeterminado();
    TBaliza nueva(nullptr);
    EXPECT_EQ(nueva.simbolo, "Flag");
    EXPECT_EQ(nueva.color_texto, 0x123456u);
    EXPECT_EQ(nueva.presentacion, 0x07);
    EXPECT_EQ(Config_Base().TextPos.Valor(), 0);
    // Without this reset, waypoints made by later tests would start with the flag and the colours
    // above; 255 is the 0x0000FF that ValoresPorDefecto expects.
    TConfigBase& c = Config_Base();
    c.Simbolo.Pon("Waypoint");
    c.Color.Pon(255);
    c.PresentationMode.Pon(-1);
}

TEST(Baliza, ClavesDeOrden)
{
    TBaliza b(nullptr);
    // The literal is split because the a that follows would be read as another digit of the escape
    // \x91. The bytes are UTF-8 for an N with tilde and a u with accent; the sort key drops the
    // marks and turns everything to capitals.
    b.nombre = "\xc3\x91"
               "and\xc3\xba";
    b.descripcion = "caf\xc3\xa9";
    EXPECT_EQ(Clave_Nombre(b), "NANDU");
    EXPECT_EQ(Clave_Descripcion(b), "CAFE");
}

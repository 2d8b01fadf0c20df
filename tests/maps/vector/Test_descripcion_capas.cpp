/*
 * Turns small .PRT texts into TDatosAuxDBF objects and checks what they answer. Lee writes the
 * text to a test file and parses it; the settings read from it refer to table fields by name.
 * Asigna_Id_Campo then ties those names to numeric ids, so the tests call it before they ask
 * anything by id. Colours, icons, roles with value translation, visibility conditions and value
 * lists are covered, along with malformed lines that must leave no entry.
 */
#include "Tabla_dbf_prueba.h"
#include "data/Campos.h"
#include "maps/vector/Descripcion_capas.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT can't appear in a function that returns a value. After a failed read
// the test therefore goes on with whatever was parsed.
TDatosAuxDBF Lee(const std::string& nombre, const std::string& texto)
{
    TDatosAuxDBF d;
    EXPECT_TRUE(d.Lee_PRT(Escribe_Fichero(nombre, texto).c_str()));
    return d;
}

} // namespace

TEST(DescripcionCapas, FirstLineIsATitle)
{
    // The setting stands on the first line, which is taken as the title, so no field or colour
    // comes of it. This is why the other texts start with a throwaway line.
    const TDatosAuxDBF d = Lee("titulo.PRT", "ROAD.color.1=0000FF\n");
    EXPECT_EQ(d.campos.Num(), 0);
    EXPECT_TRUE(d.campo_color.Es_Vacia());
    TDatosAuxDBF falta;
    EXPECT_FALSE(falta.Lee_PRT((Carpeta_Prueba() + "/none.PRT").c_str()));
}

TEST(DescripcionCapas, ColourTables)
{
    TDatosAuxDBF d =
        Lee("colores.PRT", "layers\nROAD.color.1=0000FF ; red\n  ROAD.color.2 = 00FF00\nROAD.color.=FF0000\n"
                           "KIND.colorB.7=123456\nROAD.icon.A=church\n");
    EXPECT_EQ(d.campo_color, "ROAD");
    EXPECT_EQ(d.campo_color_b, "KIND");
    // Three ROAD.color lines give two entries, as the one without a value after the dot is
    // dropped. The colorB line goes to a table of its own, the one searched when the last argument
    // of Busca_Color is true.
    ASSERT_EQ(d.colores.Num(), 2);
    d.Asigna_Id_Campo("ROAD", 10);
    d.Asigna_Id_Campo("KIND", 11);
    EXPECT_EQ(d.id_color, 10);
    EXPECT_EQ(d.id_color_b, 11);
    EXPECT_EQ(d.id_icono, 10);
    int32_t c = 0;
    EXPECT_TRUE(d.Busca_Color("2", c, false));
    EXPECT_EQ(c, 0x00FF00);
    EXPECT_TRUE(d.Busca_Color("1", c, false));
    EXPECT_EQ(c, 0x0000FF);
    EXPECT_FALSE(d.Busca_Color("3", c, false));
    EXPECT_TRUE(d.Busca_Color("7", c, true));
    EXPECT_EQ(c, 0x123456);
    DString s;
    // The file says A: icon values are matched without regard to case.
    EXPECT_TRUE(d.Busca_Icono("a", s));
    EXPECT_EQ(s, "church");
    EXPECT_TRUE(d.Tiene_Estilos());

    // The last colour line names the colour field; the table keeps every entry.
    const TDatosAuxDBF dos = Lee("dos.PRT", "t\nROAD.color.1=0000FF\nKIND.color.7=00FF00\n");
    EXPECT_EQ(dos.campo_color, "KIND");
    EXPECT_EQ(dos.colores.Num(), 2);
}

TEST(DescripcionCapas, RolesWithTranslation)
{
    TDatosAuxDBF d =
        Lee("roles.PRT", "t\n*.oneway=DIR{FT=1, TF=-1 ,N=0,,bad}\n*.name = LABEL\n*.layerid=LAY\n"
                         "*.other=X\n@.cache=1\n");
    EXPECT_EQ(d.sentido.campo, "DIR");
    // Of the five items between the braces, the empty one and "bad", which has no equals sign, are
    // skipped, and the spaces around TF=-1 are trimmed.
    ASSERT_EQ(d.sentido.tabla.Num(), 3);
    const char* pares[][2] = {{"FT", "1"}, {"TF", "-1"}, {"N", "0"}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(d.sentido.tabla[i].clave, pares[i][0]);
        EXPECT_EQ(d.sentido.tabla[i].valor, pares[i][1]);
    }
    DString t = "TF";
    d.sentido.Traduce(t);
    EXPECT_EQ(t, "-1");
    // A value missing from the table passes through unchanged.
    t = "XX";
    d.sentido.Traduce(t);
    EXPECT_EQ(t, "XX");
    EXPECT_EQ(d.nombre.campo, "LABEL");
    EXPECT_EQ(d.capa.campo, "LAY");
    EXPECT_TRUE(d.cache);
    // Roles known only by name don't count as styles yet; tying DIR to an id below does it.
    EXPECT_FALSE(d.Tiene_Estilos());
    d.Asigna_Id_Campo("DIR", 5);
    EXPECT_EQ(d.sentido.id, 5);
    EXPECT_TRUE(d.Tiene_Estilos());
}

TEST(DescripcionCapas, FieldSettings)
{
    TDatosAuxDBF d =
        Lee("campos.PRT", "t\nTYPE.visibleCond=(KIND==2)\nTYPE2.visibleCond=( KIND = 2 )\n"
                          "TYPE3.visibleCond=KIND=2\nname.visible=0\nNAME.modificable=0\n"
                          "CODE.item.A=Alpha\nCODE.item.B=Beta\nCODE.item.C=Gamma\nCODE.item.=None\n"
                          "DAY.SaveDateChanged=\nHA.SaveAreaChanged=1\nVOID\nLATE.visible=0\n");
    // VOID is no setting and reading ends there, so the LATE line after it leaves no field.
    EXPECT_EQ(d.Busca_Campo("LATE"), -1);
    for (const char* n : {"TYPE", "TYPE2"}) {
        const TDatoAuxCampoDBF& c = d.campos[d.Busca_Campo(n)];
        EXPECT_EQ(c.campo_condicion, "KIND") << n;
        EXPECT_EQ(c.valor_condicion, "2") << n;
    }
    // Without parentheses the condition isn't taken.
    EXPECT_TRUE(d.campos[d.Busca_Campo("TYPE3")].campo_condicion.Es_Vacia());
    // The ids follow the list: TYPE 101, KIND 102, NAME 103, name 104, CODE 105, DAY 106, HA 107.
    int i = 1;
    for (const char* n : {"TYPE", "KIND", "NAME", "name", "CODE", "DAY", "HA"})
        d.Asigna_Id_Campo(n, 100 + i++);
    int32_t condicion = -1;
    DString valor;
    EXPECT_TRUE(d.Retorna_Visibilidad(101, condicion, valor));
    EXPECT_EQ(condicion, 102);
    EXPECT_TRUE(d.Retorna_Visibilidad(103, condicion, valor)); // "name" does not hide NAME
    EXPECT_FALSE(d.Retorna_Visibilidad(104, condicion, valor));
    EXPECT_FALSE(d.Es_Modificable(103));
    EXPECT_TRUE(d.Es_Modificable(999));
    EXPECT_EQ(d.id_fecha, 106);
    EXPECT_EQ(d.id_area, 107);

    int tipo = 0;
    EXPECT_TRUE(d.Es_Lista("CODE", tipo));
    EXPECT_EQ(tipo, 20);
    EXPECT_FALSE(d.Es_Lista("NAME", tipo));
    const struct {
        const char* guardado;
        double numero;
        bool ok;
        int indice;
        const char* etiqueta;
    } casos[] = {{"b", 0, true, 1, "Beta"}, {"2", 2, true, 2, "Gamma"}, {"9", 9, false, 9, "9"}};
    // "b" matches code B in spite of its case, giving index 1. "2" is no code, so the number
    // serves as an index and gives Gamma. 9 is past the three items: the call fails and the text
    // stays.
    for (const auto& c : casos) {
        TValCampo v(c.numero, c.guardado, nullptr);
        EXPECT_EQ(d.Valor_Lista(105, v), c.ok) << c.guardado;
        EXPECT_EQ(v.Entero(), c.indice) << c.guardado;
        EXPECT_EQ(v.texto, c.etiqueta) << c.guardado;
    }
    DString codigo = "keep";
    d.Codigo_Lista(105, 1, codigo);
    EXPECT_EQ(codigo, "B");
    // Index 3 is one past the last item, so the text keeps the B from the call before.
    d.Codigo_Lista(105, 3, codigo);
    EXPECT_EQ(codigo, "B");
    VectorP<TValCampo> valores;
    EXPECT_TRUE(d.Retorna_Valores(105, valores));
    EXPECT_EQ(valores.Num(), 3);
}

/*
 * Checks the registry that gives named fields numeric ids, and the extra-data element that stores
 * values under field ids. Tests with a registry of their own expect ids counted from 10000, while
 * those that use the shared CamposRegistrados() work with whatever id it returns. A definition
 * goes out as a text line from the shared registry and is read into a fresh one, which stands for
 * another run of the program.
 */
#include "base/Dstring.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Campos_Registrados, IdsInOrderOfRegistrationAndKindsFollowTheLatest)
{
    TCamposRegistrados r;
    EXPECT_EQ(r.Registra_Campo("Wpt:databaseid", "databaseid", 0), 10000);
    EXPECT_EQ(r.Registra_Campo("TrkPnt::normal", "Acc. Tangencial", 7), 10001);
    // A known name gets its old id back and keeps its first label; only the kind changes, from 0
    // to 21 after the next call.
    EXPECT_EQ(r.Registra_Campo("Wpt:databaseid", "other", 0), 10000);
    EXPECT_EQ(r.Registra_Campo("Wpt:databaseid", "other", 21), 10000);
    DString etiqueta;
    ASSERT_TRUE(r.Etiqueta_Campo(10000, etiqueta));
    EXPECT_STREQ(etiqueta.c_str(), "databaseid");
    int tipo = -1;
    ASSERT_TRUE(r.Tipo_Unidad_Campo(10000, tipo));
    EXPECT_EQ(tipo, 21);
    EXPECT_EQ(r.Registra_Campo("wpt:DATABASEID", "x", 0), 10002); // names are exact
    EXPECT_EQ(r.Busca_Campo_Nombre("wpt:DATABASEID"), 10002);
    EXPECT_EQ(r.Busca_Campo_Nombre("none"), -1);
    EXPECT_STREQ(r.Nombre_Campo(10001), "TrkPnt::normal");
    // Three names are registered by now, so 9999 and 10003 are the nearest ids outside the range.
    EXPECT_EQ(r.Nombre_Campo(9999), nullptr);
    EXPECT_EQ(r.Nombre_Campo(10003), nullptr);
    EXPECT_FALSE(r.Etiqueta_Campo(10003, etiqueta));
}

TEST(Campos_Registrados, ElementTypeFromThePrefixBeforeTheFirstColon)
{
    TCamposRegistrados r;
    struct Caso {
        const char* nombre;
        int tipo;
    };
    // The prefix must match in case and be closed by a colon: "TrkPnt" without one and "trkpnt:x"
    // both go under -1, as do prefixes that stand for no element type.
    const Caso casos[] = {{"TrkPnt::normal", 33}, {"TrkPnt:velcad", 33},   {"Wpt:View", 2},
                          {"Trk:Track Data", 0},  {"ShapesDBF::NAME", -1}, {"Exif::271", -1},
                          {":TrkPnt", -1},        {"TrkPnt", -1},          {"trkpnt:x", -1}};
    for (const Caso& c : casos) r.Registra_Campo(c.nombre, c.nombre, 0);
    for (const Caso& c : casos) {
        TCampos campos;
        r.Anyade_Campos_Tipo(c.tipo, campos);
        EXPECT_GE(campos.Busca_Campo(r.Busca_Campo_Nombre(c.nombre)), 0) << c.nombre;
    }
    // A fresh list for type 33 shows that just the two TrkPnt names are added, in order of id.
    TCampos puntos;
    r.Anyade_Campos_Tipo(33, puntos);
    ASSERT_EQ(puntos.Num(), 2);
    EXPECT_LT(puntos.Elem(0).id, puntos.Elem(1).id);
}

TEST(Campos_Registrados, DefinitionLinesWrittenAndReadBack)
{
    TCamposRegistrados& r = CamposRegistrados();
    // The label has a comma and a second part after the bar. The line keeps the comma but drops
    // the bar and what follows it.
    const int id = r.Registra_Campo("TrkPnt:test-line", "Speed, per cadence|Sp/cad", 21);
    DString linea;
    ASSERT_TRUE(r.Escribe_Linea_Campo(id, linea));
    EXPECT_STREQ(linea.c_str(), "LXQM FIELD:TrkPnt:test-line,Speed, per cadence,21");
    // An unknown id must also clear the text that the previous call left in linea.
    EXPECT_FALSE(r.Escribe_Linea_Campo(99999, linea));
    EXPECT_TRUE(linea.Es_Vacia());

    // Read back in another run: the same name, label and kind.
    TCamposRegistrados otra;
    // The first comma ends the name and the last one starts the kind, so commas between them
    // belong to the label. The line end is not taken as part of the kind.
    const int leido = otra.Lee_Linea_Campo("LXQM FIELD:TrkPnt:test-line,Speed, per cadence,21\r\n");
    ASSERT_EQ(leido, 10000);
    DString etiqueta;
    otra.Etiqueta_Campo(leido, etiqueta);
    EXPECT_STREQ(etiqueta.c_str(), "Speed, per cadence");
    int tipo = 0;
    otra.Tipo_Unidad_Campo(leido, tipo);
    EXPECT_EQ(tipo, 21);

    struct Caso {
        const char* linea;
        const char* nombre; // null: refused
        const char* etiqueta;
        int tipo;
    };
    // A run of commas counts as one break and those at the ends are dropped, so "a,,7" has two
    // parts and is refused. A last part that is no number gives kind 0.
    const Caso casos[] = {
        {"LXQM FIELD:a,b,7", "a", "b", 7},
        {"LXQM FIELD:,,a,,b,,7,,", "a", "b", 7},
        {"LXQM FIELD:a,b,c,x", "a", "b,c", 0},
        {"LXQM FIELD:a,b", nullptr, nullptr, 0},
        {"LXQM FIELD:a,,7", nullptr, nullptr, 0},
        {"LXQM FIELD:", nullptr, nullptr, 0},
        {"LXQM", nullptr, nullptr, 0},
        {"", nullptr, nullptr, 0},
    };
    for (const Caso& c : casos) {
        TCamposRegistrados t;
        const int i = t.Lee_Linea_Campo(c.linea);
        if (!c.nombre) {
            EXPECT_EQ(i, -1) << c.linea;
            // A refused line must not leave a half-registered field behind.
            EXPECT_EQ(t.Num_Campos(), 0);
            continue;
        }
        ASSERT_EQ(i, 10000) << c.linea;
        EXPECT_STREQ(t.Nombre_Campo(i), c.nombre);
        t.Etiqueta_Campo(i, etiqueta);
        EXPECT_STREQ(etiqueta.c_str(), c.etiqueta);
        t.Tipo_Unidad_Campo(i, tipo);
        EXPECT_EQ(tipo, c.tipo);
    }
    EXPECT_EQ(otra.Lee_Linea_Campo(nullptr), -1);
}

TEST(Datos_Extra_Campos, OneRecordPerFieldFormattedOnRequest)
{
    TElementoGPS punto(Tipo_Punto_Track, nullptr);
    TDatosExtraCampos extra(&punto);
    EXPECT_EQ(extra.Tipo(), Tipo_Auxiliar);
    EXPECT_EQ(extra.Retorna_Padre(), &punto);
    const int id = CamposRegistrados().Registra_Campo("TrkPnt:test-extra", "Extra altitude", 2);
    TValCampo v;
    EXPECT_FALSE(extra.Retorna_Val_Campo_Global(id, v, false, true));
    // The empty text is filled in when the value is asked for. A second value for the same id
    // replaces the first, so three calls leave two records and 100.6 reads as "101 m".
    extra.Asigna_Val_Campo_Texto(id, "", 1234.4);
    DString error;
    EXPECT_TRUE(extra.Asigna_Val_Campo(14, TValCampo(1000, "one", nullptr), error));
    extra.Asigna_Val_Campo_Texto(id, "", 100.6);
    EXPECT_EQ(extra.Num_Datos(), 2);
    ASSERT_TRUE(extra.Retorna_Val_Campo_Global(id, v, false, true));
    EXPECT_STREQ(v.texto.c_str(), "101 m");
    EXPECT_FALSE(extra.Campo_Editable(id));
    EXPECT_FALSE(extra.Tiene_Valores_Campo(14));
    TCampos campos;
    extra.Retorna_Campos(campos);
    ASSERT_EQ(campos.Num(), 2);
    EXPECT_EQ(campos.Elem(0).id, id);
    EXPECT_EQ(campos.Elem(1).id, 14);

    TDatosExtraCampos copia(&punto);
    // Field 77 is there to show that Copia replaces the old contents instead of merging with them.
    copia.Asigna_Val_Campo_Texto(77, "gone", 0);
    copia.Copia(extra);
    EXPECT_EQ(copia.Num_Datos(), 2);
    EXPECT_EQ(copia.Busca_Campo(77), -1);
    ASSERT_TRUE(copia.Retorna_Val_Campo_Global(14, v, true, false));
    EXPECT_EQ(v.valor, 1000);
}

} // namespace

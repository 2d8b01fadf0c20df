/*
 * Exercises the field list: its comma-separated text form, its edits by id and by index, and the
 * cut of a value to an integer. A helper reads a text into a new list and writes it back, so an
 * expected string shows both what the reader took and what the writer leaves out. The second test
 * builds one list and then copies it, removes from it and takes entries out, so its steps depend
 * on their order.
 */
#include "base/Dstring.h"
#include "data/Campos.h"

#include <gtest/gtest.h>

namespace {

std::string Ida_Y_Vuelta(const char* texto)
{
    TCampos campos;
    campos.Lee_Texto(texto);
    DString escrito;
    campos.Retorna_Texto(escrito);
    return escrito.Std();
}

TEST(Campos, TextFormReadAndWrittenBack)
{
    struct Caso {
        const char* leido;
        const char* escrito;
    };
    // An entry is an id with an optional parameter after a colon. Empty and negative entries are
    // dropped, an oversized id stops at 2147483647, and a comma follows each entry written.
    const Caso casos[] = {
        {"3,10:2,,16", "3,10:2,16,"},
        {"3,10:0,16,", "3,10,16,"}, // a parameter of 0 is not written
        {"-5,7", "7,"},
        {"abc,4:x,,,", "0,4,"}, // non-numeric ids read as 0
        {"", ""},
        {",,,", ""},
        {"12abc:3zz", "12:3,"},
        {"99999999999,1", "2147483647,1,"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Ida_Y_Vuelta(c.leido), c.escrito) << c.leido;

    TCampos campos;
    campos.Lee_Texto("5");
    campos.Lee_Texto("5,6");
    EXPECT_EQ(campos.Num(), 3); // appended, not emptied; the same id may repeat
    EXPECT_EQ(campos.Busca_Campo(5), 0);
    EXPECT_EQ(campos.Elem(0).parametro, -1);
}

TEST(Campos, EntriesFoundRemovedCopiedAndNested)
{
    TCampos campos;
    TDatosCampo& diez = campos.Anyadir_Campo(10);
    diez.parametro = 2;
    diez.texto = "ten";
    diez.usuario1 = 7;
    diez.Anyadir_Subcampo(11);
    campos.Anyadir_Campo(20);
    campos.Anyadir_Campo(10);
    EXPECT_EQ(campos.Busca_Campo(10), 0);
    EXPECT_EQ(campos.Busca_Campo(99), -1);

    TCampos copia;
    copia.Anyadir_Campo(1);
    // The copy replaces what was there, so id 1 disappears. Id and text come across; parameter,
    // user value and subfields go back to their initial state.
    copia.Copia(campos);
    ASSERT_EQ(copia.Num(), 3);
    EXPECT_EQ(copia.Elem(0).id, 10);
    EXPECT_STREQ(copia.Elem(0).texto.c_str(), "ten");
    EXPECT_EQ(copia.Elem(0).parametro, -1);
    EXPECT_EQ(copia.Elem(0).usuario1, 0);
    EXPECT_EQ(copia.Elem(0).Subcampos(), nullptr);

    // Two entries have id 10, and only the first is removed.
    campos.Borra_Campo(10);
    EXPECT_EQ(campos.Num(), 2);
    EXPECT_EQ(campos.Elem(0).id, 20);
    campos.Borra_Campo(99);
    EXPECT_EQ(campos.Num(), 2);
    // Taking an entry out passes its ownership to the caller, hence the delete at the end.
    TDatosCampo* fuera = campos.Quita_Indice(0);
    ASSERT_NE(fuera, nullptr);
    EXPECT_EQ(fuera->id, 20);
    EXPECT_EQ(campos.Num(), 1);
    EXPECT_EQ(campos.Quita_Indice(5), nullptr);
    EXPECT_EQ(fuera->Retorna_Subcampos().Num(), 0);
    fuera->Anyadir_Subcampo(3).Anyadir_Subcampo(4);
    EXPECT_EQ(fuera->Subcampos()->Elem(0).Subcampos()->Elem(0).id, 4);
    delete fuera;
}

TEST(Campos, ValueTruncatesTowardZero)
{
    EXPECT_EQ(TValCampo(-2.7, "", nullptr).Entero(), -2);
    EXPECT_EQ(TValCampo(2.7, "x", nullptr).Entero(), 2);
    TValCampo v;
    EXPECT_EQ(v.icono, nullptr);
    EXPECT_EQ(v.dato, nullptr);
    EXPECT_EQ(v.unidad, 0);
    EXPECT_TRUE(v.texto.Es_Vacia());
}

} // namespace

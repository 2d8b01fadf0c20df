/*
 * Drives TParserDBF against real files and checks both what it reports and the bytes it leaves
 * behind. Most tests build a table image with TTablaPrueba, write it out through Escribe_Fichero
 * and open the resulting path with Abre. Written results are checked through Lee_Valor or by
 * closing the parser and reading the raw file with Lee_Fichero. Sizes and offsets are literals
 * worked out from the field widths, so changing a table means recalculating them. The ordered
 * search needs its calls in sequence: Abre, Cache_To_Ram, Ordena_Cache, Busca_Rango.
 */
#include "Tabla_dbf_prueba.h"
#include "common/Entorno_prueba.h"
#include "maps/vector/Parser_dbf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

ZARVO_ENTORNO_PRUEBA("maps_vector");

namespace {

// Shared by many tests, which rely on its sizes: a record takes 1 flag byte + 8 + 6 = 15 bytes,
// and the header 32 + 2 * 32 + 1 = 97. It is returned by value, so a test can alter its own copy.
TTablaPrueba Tabla_Nombres()
{
    TTablaPrueba t;
    t.campos = {{"NAME", 'C', 8}, {"ID", 'N', 6}};
    t.registros = {{"alpha", "1"}, {"beta", "22"}, {"gamma", "333"}};
    return t;
}

// EXPECT_TRUE is used because the ASSERT macros return without a value and cannot compile in a
// function returning a string. After a failed read the test goes on with whatever t holds.
std::string Valor(TParserDBF& p, int r, int c)
{
    DString t;
    EXPECT_TRUE(p.Lee_Valor(r, c, t));
    return t.Std();
}

} // namespace

TEST(ParserDBF, ReadsFieldsAndTrimmedValues)
{
    TParserDBF p;
    DString error;
    ASSERT_TRUE(p.Abre(Escribe_Fichero("nombres.dbf", Tabla_Nombres().Bytes()).c_str(), error))
        << error.c_str();
    ASSERT_EQ(p.campos.Num(), 2);
    EXPECT_EQ(p.campos[0].nombre, "NAME");
    EXPECT_EQ(p.campos[1].tipo, 'N');
    // Offsets count from the first field and leave out the flag byte that opens the record, so ID
    // starts at 8, right after NAME, and not at 9.
    EXPECT_EQ(p.campos[1].offset, 8);
    EXPECT_EQ(p.Num_Registros(), 3);
    EXPECT_EQ(p.Tam_Cabecera(), 97);
    EXPECT_EQ(Valor(p, 1, 0), "beta");
    EXPECT_EQ(Valor(p, 2, 1), "333");
}

TEST(ParserDBF, RefusesBadTables)
{
    struct Caso {
        const char* nombre;
        std::string bytes;
        const char* error;
    };
    TTablaPrueba memo = Tabla_Nombres();
    memo.version = 0x83;
    std::string largos = Tabla_Nombres().Bytes();
    largos[10] = 10; // record length below the fields' 14
    const std::string entera = Tabla_Nombres().Bytes();
    // The message depends on how far opening gets. Cut to 40 bytes, the file keeps its 32-byte
    // header but only 8 bytes of the first field descriptor, so reading the fields fails. The
    // empty file has no header at all and gets the other message.
    const Caso casos[] = {{"memo", memo.Bytes(), "DBF file corrupted!"},
                          {"largos", largos, "Error reading DBF fields"},
                          {"cortada", entera.substr(0, 40), "Error reading DBF fields"},
                          {"vacia", "", "DBF file corrupted!"}};
    for (const Caso& c : casos) {
        TParserDBF p;
        DString error;
        EXPECT_FALSE(p.Abre(Escribe_Fichero(std::string(c.nombre) + ".dbf", c.bytes).c_str(), error))
            << c.nombre;
        EXPECT_EQ(error, c.error) << c.nombre;
    }
    TParserDBF p;
    DString error;
    EXPECT_FALSE(p.Abre((Carpeta_Prueba() + "/missing.dbf").c_str(), error));
    EXPECT_FALSE(error.Es_Vacia());
}

// The data area starts at the stored header length when it is plausible.
TEST(ParserDBF, DataStartFollowsStoredHeaderLength)
{
    TTablaPrueba rellena = Tabla_Nombres();
    rellena.relleno_cabecera = 263;
    TTablaPrueba corta = Tabla_Nombres();
    corta.cabecera_guardada = 0;
    // 60000 lies far beyond the end of this small file, and the 0 above falls inside the header
    // itself. In both cases the values must still be found, so the start has to come from
    // somewhere other than the stored length.
    TTablaPrueba fuera = Tabla_Nombres();
    fuera.cabecera_guardada = 60000;
    for (const auto& [nombre, t] : {std::pair{"rellena", rellena}, {"corta", corta}, {"fuera", fuera}}) {
        TParserDBF p;
        DString error;
        ASSERT_TRUE(p.Abre(Escribe_Fichero(std::string(nombre) + ".dbf", t.Bytes()).c_str(), error))
            << nombre;
        EXPECT_EQ(Valor(p, 0, 0), "alpha") << nombre;
        EXPECT_EQ(Valor(p, 2, 1), "333") << nombre;
    }
}

TEST(ParserDBF, CreatesTableWithItsLayout)
{
    const std::string ruta = Carpeta_Prueba() + "/creada.dbf";
    TParserDBF p;
    // The last member, the offset, is passed as 0 for all three fields; Crea fills it in, as the
    // check for 20 on the second field shows.
    p.campos.Nuevo() = TCampoDBF{"NAME", 'C', 20, 0, 0};
    p.campos.Nuevo() = TCampoDBF{"LONGNAME_IS_CUT", 'C', 50, 0, 0};
    p.campos.Nuevo() = TCampoDBF{"LONGNAME_IS_CUT_TOO", 'N', 8, 2, 0};
    DString error;
    ASSERT_TRUE(p.Crea(ruta.c_str(), error)) << error.c_str();
    // 1 + 20 + 50 + 8 = 79 for the record, and 32 + 3 * 32 + 1 = 129 for the header. The empty
    // file adds one end marker, hence 130 bytes.
    EXPECT_EQ(p.Long_Registro(), 79);
    EXPECT_EQ(p.Tam_Cabecera(), 129);
    EXPECT_EQ(p.campos[1].offset, 20);
    p.Cierra();
    const std::string b = Lee_Fichero(ruta);
    ASSERT_EQ(b.size(), 130u);
    EXPECT_EQ(b[0], 3);
    // The explicit length of 11 is needed because the string constructor would otherwise stop at
    // the first zero and compare only "NAME".
    EXPECT_EQ(b.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
    EXPECT_EQ(b[128], '\r');
    EXPECT_EQ(b[129], '\x1a');
    TParserDBF q;
    ASSERT_TRUE(q.Abre(ruta.c_str(), error));
    EXPECT_EQ(q.campos[0].nombre, "NAME");
    // Names cut to 10 characters stay distinct.
    EXPECT_EQ(q.campos[1].nombre, "LONGNAME_I");
    // Both long names cut to "LONGNAME_I", so the later one gives up its last character for a
    // digit.
    EXPECT_EQ(q.campos[2].nombre, "LONGNAME_1");
    EXPECT_EQ(q.campos[2].decimales, 2);
    EXPECT_EQ(q.Num_Registros(), 0);
}

TEST(ParserDBF, WritesPaddedOrCutTexts)
{
    TTablaPrueba t;
    t.campos = {{"A", 'C', 5}};
    t.registros = {{"x"}};
    const std::string ruta = Escribe_Fichero("textos.dbf", t.Bytes());
    TParserDBF p;
    DString error;
    ASSERT_TRUE(p.Abre(ruta.c_str(), error));
    // The third text is 6 bytes for a field of 5, and its last character takes two of them.
    // Cutting at byte 5 would leave half a character, so the whole character goes and a blank
    // fills the place.
    const struct {
        const char* escrito;
        const char* guardado;
        const char* leido;
    } casos[] = {{"AB", "AB   ", "AB"}, {"ABCDEFG", "ABCDE", "ABCDE"}, {"abcd\xc3\xb1", "abcd ", "abcd"}};
    for (const auto& c : casos) {
        ASSERT_TRUE(p.Escribe_Valor(0, 0, c.escrito));
        EXPECT_EQ(Valor(p, 0, 0), c.leido) << c.escrito;
        p.Cierra();
        // The + 1 skips the flag byte of the first record. The parser is closed before the file is
        // read, and opened again for the next case.
        EXPECT_EQ(Lee_Fichero(ruta).substr(size_t(p.Tam_Cabecera() + 1), 5), c.guardado) << c.escrito;
        ASSERT_TRUE(p.Abre(ruta.c_str(), error));
    }
}

TEST(ParserDBF, ReadsWindows1252TextsAsUtf8)
{
    TTablaPrueba t;
    t.campos = {{"A", 'C', 8}};
    // The literals are split because a hex escape takes every hex digit that follows: "\xf1and"
    // would read the a as part of the number. The second record already holds UTF-8 and must come
    // back unchanged, not converted twice.
    t.registros = {{"\xf1"
                    "and\xfa"},
                   {"\xc3\xb1"
                    "and\xc3\xba"}};
    TParserDBF p;
    DString error;
    ASSERT_TRUE(p.Abre(Escribe_Fichero("latin.dbf", t.Bytes()).c_str(), error));
    EXPECT_EQ(Valor(p, 0, 0), "\xc3\xb1"
                              "and\xc3\xba");
    EXPECT_EQ(Valor(p, 1, 0), "\xc3\xb1"
                              "and\xc3\xba");
}

TEST(ParserDBF, GrowsAndShrinks)
{
    const std::string ruta = Escribe_Fichero("crece.dbf", Tabla_Nombres().Bytes());
    TParserDBF p;
    DString error;
    ASSERT_TRUE(p.Abre(ruta.c_str(), error));
    // Writing to row 10 of a 3-record table extends it to 11 records; rows 3 to 9, which nobody
    // wrote, must be all blanks.
    ASSERT_TRUE(p.Escribe_Valor(10, 0, "ten"));
    EXPECT_EQ(p.Num_Registros(), 11);
    EXPECT_EQ(p.Anyade_Registro(), 11);
    ASSERT_TRUE(p.Borra_Registro(11));
    p.Cierra();
    std::string b = Lee_Fichero(ruta);
    const size_t datos = 97, largo = 15;
    EXPECT_EQ(b[4], 11);
    for (size_t r = 3; r < 10; r++)
        EXPECT_EQ(b.substr(datos + r * largo, largo), std::string(largo, ' ')) << r;
    // The leading blank is the record's flag byte, with the text right behind it.
    EXPECT_EQ(b.substr(datos + 10 * largo, 4), " ten");
    EXPECT_EQ(b[datos + 11 * largo], '\x1a');

    ASSERT_TRUE(p.Abre(ruta.c_str(), error));
    // Deleting moves the later rows up by one: "beta" goes from 1 to 0 and "ten" from 10 to 9.
    ASSERT_TRUE(p.Borra_Registro(0));
    EXPECT_EQ(Valor(p, 0, 0), "beta");
    EXPECT_EQ(Valor(p, 9, 0), "ten");
    while (p.Num_Registros() > 0) ASSERT_TRUE(p.Borra_Registro(0));
    p.Cierra();
    b = Lee_Fichero(ruta);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[datos], '\x1a');
}

TEST(ParserDBF, ChecksIndices)
{
    TParserDBF p;
    DString error, t;
    ASSERT_TRUE(p.Abre(Escribe_Fichero("indices.dbf", Tabla_Nombres().Bytes()).c_str(), error));
    EXPECT_FALSE(p.Lee_Valor(-1, 0, t));
    EXPECT_FALSE(p.Lee_Valor(3, 0, t));
    EXPECT_FALSE(p.Lee_Valor(0, 2, t));
    EXPECT_FALSE(p.Lee_Valor(0, -1, t));
    EXPECT_FALSE(p.Escribe_Valor(0, 2, "x"));
    // Only a negative row is tried for writing, since a row past the end is valid there and makes
    // the table grow.
    EXPECT_FALSE(p.Escribe_Valor(-1, 0, "x"));
    EXPECT_FALSE(p.Borra_Registro(3));
    EXPECT_FALSE(p.Pon_Num_Registros(-1));
    EXPECT_EQ(p.Num_Registros(), 3);
}

// A table the user may only read: every write reports its failure and changes
// nothing. Root writes any file, so then the checks run in a child as "nobody".
TEST(ParserDBF, ReadOnlyTableRefusesWrites)
{
    const std::string ruta = Escribe_Fichero("solo_lectura.dbf", Tabla_Nombres().Bytes());
    ::chmod(ruta.c_str(), 0444);
    // Returns one bool instead of using EXPECT, because a failure recorded in the forked child
    // would never reach the parent; only the exit status does.
    auto comprueba = [&ruta] {
        TParserDBF p;
        DString error, t;
        return p.Abre(ruta.c_str(), error) && p.Solo_Lectura() && !p.Escribe_Valor(0, 0, "x") &&
               p.Anyade_Registro() == -1 && !p.Borra_Registro(0) && !p.Pon_Num_Registros(5) &&
               !p.Escribe_Num_Registros(5) && p.Num_Registros() == 3 && p.Lee_Valor(0, 0, t) && t == "alpha";
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(comprueba());
    } else {
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        // The group has to change first, as the process may no longer do so once it has given up
        // root. _exit ends the child without running the exit handlers inherited from the test
        // program.
        if (hijo == 0) ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && comprueba() ? 0 : 1);
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    EXPECT_EQ(Lee_Fichero(ruta), Tabla_Nombres().Bytes());
}

TEST(ParserDBF, CopiesToMemoryUpToTheLimit)
{
    TTablaPrueba t;
    t.campos = {{"A", 'C', 20}, {"B", 'C', 20}};
    t.registros.assign(22, {"a", "b"});
    // The header takes 97 bytes and 22 records of 41 take 902, which makes 999; the end marker
    // completes 1000. A file of exactly the limit is copied, and one byte more is not.
    const std::string bytes = t.Bytes().substr(0, 999) + "\x1a"; // 1000 bytes
    ASSERT_EQ(bytes.size(), 1000u);
    for (const auto& [nombre, b, copiada] :
         {std::tuple{"mil", bytes, true}, {"mil_uno", bytes + "x", false}}) {
        TParserDBF p;
        DString error;
        ASSERT_TRUE(p.Abre(Escribe_Fichero(std::string(nombre) + ".dbf", b).c_str(), error));
        p.Cache_To_Ram(nullptr, 1000);
        EXPECT_EQ(p.Hay_Cache(), copiada) << nombre;
    }
}

TEST(ParserDBF, WritesReachAnUnorderedCopy)
{
    TParserDBF p;
    DString error;
    ASSERT_TRUE(p.Abre(Escribe_Fichero("copia.dbf", Tabla_Nombres().Bytes()).c_str(), error));
    p.Cache_To_Ram(nullptr, 0);
    // Row 1 held "beta" when the copy was made, so a write that reached only the file would leave
    // reads from the copy out of date.
    ASSERT_TRUE(p.Escribe_Valor(1, 0, "delta"));
    EXPECT_EQ(Valor(p, 1, 0), "delta");
    EXPECT_EQ(p.Anyade_Registro(), 3);
    ASSERT_TRUE(p.Escribe_Valor(3, 0, "new"));
    EXPECT_EQ(Valor(p, 3, 0), "new");
}

// Keys of different lengths: the search follows the numeric order of the copy.
TEST(ParserDBF, RangeSearchInTheOrderedCopy)
{
    TTablaPrueba t;
    t.campos = {{"ID", 'N', 6}, {"ROW", 'C', 3}};
    for (const char* k : {"100", "9", "10", "-5", "10", "7", "100", "10"}) t.registros.push_back({k, ""});
    TParserDBF p;
    DString error;
    ASSERT_TRUE(p.Abre(Escribe_Fichero("claves.dbf", t.Bytes()).c_str(), error));
    p.Cache_To_Ram(nullptr, 0);
    p.Ordena_Cache(0);
    EXPECT_EQ(p.Campo_Ordenado(), 0);
    // Sorted by value, the rows are -5, 7, 9, 10, 10, 10, 100, 100, so "10" spans 3 to 5. Text
    // order would put "100" before "9". A missing key gives -1 in both results, whether it falls
    // in a gap, like "8", or outside either end. "010" equals 10 as a number but is not found, so
    // the text must match too.
    const struct {
        const char* clave;
        int primero, ultimo;
    } casos[] = {{"-5", 0, 0},  {"7", 1, 1},      {"9", 2, 2},    {"10", 3, 5},   {"100", 6, 7},
                 {"8", -1, -1}, {"1000", -1, -1}, {"-6", -1, -1}, {"010", -1, -1}};
    for (const auto& c : casos) {
        int a = 0, b = 0;
        p.Busca_Rango(c.clave, a, b);
        EXPECT_EQ(a, c.primero) << c.clave;
        EXPECT_EQ(b, c.ultimo) << c.clave;
    }
    EXPECT_EQ(Valor(p, 0, 0), "-5");
    EXPECT_EQ(Valor(p, 7, 0), "100");

    TTablaPrueba una;
    una.campos = {{"ID", 'N', 4}};
    una.registros = {{"42"}};
    TParserDBF q;
    ASSERT_TRUE(q.Abre(Escribe_Fichero("una.dbf", una.Bytes()).c_str(), error));
    q.Cache_To_Ram(nullptr, 0);
    q.Ordena_Cache(0);
    int a = 0, b = 0;
    q.Busca_Rango("42", a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

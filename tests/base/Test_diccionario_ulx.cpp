/*
 * Checks a dictionary read from key=value lines, in memory or from a file, together with small
 * minimum, maximum and memory-fill helpers. Each read replaces the earlier entries; keys lose the
 * blanks around them, while values keep theirs until Limpia_Valores is called. A lookup takes the
 * first entry whose key matches, letter case included.
 */
#include "base/Diccionario_ulx.h"
#include "base/Minimo_maximo.h"

#include "Idioma_prueba_xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// The brackets and bars make stray blanks in a key or value visible in the comparison.
std::string Items(const TDiccionarioULX& d)
{
    std::string out;
    for (int i = 0; i < d.Num(); i++)
        out.append("[").append(d[i].Clave.Vista()).append("|").append(d[i].Valor.Vista()).append("]");
    return out;
}

TEST(DiccionarioULX, ReadsKeyValueLines)
{
    // A line without = or with nothing but blanks before it gives no entry. The first = is the one
    // that splits, so k=v=w has the value v=w.
    struct Caso {
        const char* text;
        const char* separators;
        const char* items;
    } casos[] = {
        {"a=1\r\nb = 2\r\n=3\r\nc\r\n  d  =x", "\r\n", "[a|1][b| 2][d|x]"},
        {"a=1\nb = 2\n=3\nc\n  d  =x", "\r\n", "[a|1][b| 2][d|x]"},
        {"\r\n\r\nk=v=w\r\n\r\n", "\r\n", "[k|v=w]"},
        {"\nk=1", "\r\n", "[k|1]"},
        {"x=1;y=2", ";", "[x|1][y|2]"},
        {"  =1\r\n\t=2", "\r\n", ""},
        {"", "\r\n", ""},
    };
    for (const Caso& c : casos) {
        TDiccionarioULX d;
        // Loaded first to show that the next read drops earlier entries, even when the new text is
        // empty.
        d.Lee_De_Texto("old=gone");
        d.Lee_De_Texto(c.text, c.separators);
        EXPECT_EQ(Items(d), c.items) << c.text;
    }
}

TEST(DiccionarioULX, LookupFirstMatchAndTrimming)
{
    TDiccionarioULX d;
    d.Lee_De_Texto("k= first \r\nk=second\r\nK=upper");
    DString value("unchanged");
    EXPECT_FALSE(d.Busca("missing", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(d.Valor("missing"), "");
    EXPECT_TRUE(d.Busca("k", value));
    EXPECT_EQ(value, " first ");
    EXPECT_EQ(d.Valor("K"), "upper");
    d.Limpia_Valores();
    EXPECT_EQ(d.Valor("k"), "first");
}

TEST(DiccionarioULX, ReadsFile)
{
    ASSERT_TRUE(Carga_Idioma_Prueba());
    // The process id in the name keeps test runs at the same time from sharing the file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("zarvo_dicc_" + std::to_string(::getpid()))).string();
    std::ofstream(path, std::ios::binary) << "name=Plug-in\r\nversion=2\r\n";
    TDiccionarioULX d;
    DString error;
    ASSERT_TRUE(d.Lee_Fichero(path.c_str(), error)) << error.Std();
    EXPECT_EQ(d.Valor("version"), "2");
    std::filesystem::remove(path);
    EXPECT_FALSE(d.Lee_Fichero(path.c_str(), error));
    EXPECT_NE(error.Std().find(path), std::string::npos) << error.Std();

    // A folder is no dictionary file.
    const std::string folder = std::filesystem::temp_directory_path().string();
    error = "";
    EXPECT_FALSE(d.Lee_Fichero(folder.c_str(), error));
    EXPECT_NE(error.Std().find(folder), std::string::npos) << error.Std();
}

TEST(MinimoMaximo, EqualArgumentsGiveTheSecond)
{
    EXPECT_EQ(Minimo(3, -2), -2);
    EXPECT_EQ(Minimo(4u, 7u), 4u);
    EXPECT_EQ(Maximo(3, -2), 3);
    // 0.0 and -0.0 compare equal, so the sign bit is what tells which argument came back.
    EXPECT_TRUE(std::signbit(Minimo(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(Maximo(-0.0, 0.0)));
    char block[4];
    EXPECT_EQ(Maximo(block + 1, block + 3), block + 3);
    Rellena_Memoria(block, 4, 0xAB);
    EXPECT_EQ(static_cast<unsigned char>(block[3]), 0xAB);
    // Clears three of the four bytes; the last one keeps AB, which shows that the count is
    // respected.
    Memoria_A_Cero(block, 3);
    EXPECT_EQ(block[2], 0);
    EXPECT_EQ(static_cast<unsigned char>(block[3]), 0xAB);
}

} // namespace

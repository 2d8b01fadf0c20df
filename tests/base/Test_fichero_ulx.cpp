/*
 * Tests TFicheroULX, a file on disk, and TFicheroULXdatos, which offers the same reading and
 * writing over a block of memory. Text files are read as lines or tokens and written as items with
 * a separator; binary files hold values of fixed width and texts behind a length field. Failures
 * show in ways the tests keep apart: Abre returns false, the constructor throws a const char*, and
 * a failed read or write is remembered for Hay_Fallo or Cierra. The later tests cover safe writes,
 * where the target changes only at Cierra, as well as file modes, windows and monitored writes.
 */
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Registra.h"
#include "base/Temps.h"

#include "Carpeta_fichero_ulx.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t Lee_Texto = FITX_ULX_LECTURA | FITX_ULX_TEXTO;
constexpr uint32_t Escribe_Texto = FITX_ULX_ESCRITURA | FITX_ULX_TEXTO;
constexpr uint32_t Lee_Binario = FITX_ULX_LECTURA | FITX_ULX_BINARIO;
constexpr uint32_t Escribe_Binario = FITX_ULX_ESCRITURA | FITX_ULX_BINARIO;

class Fichero_ulx : public ::testing::Test {
protected:
    std::string Ruta(const char* name) const { return carpeta_.Ruta(name); }
    std::string Crea(const char* name, const std::string& bytes) const { return carpeta_.Crea(name, bytes); }
    static std::string Lee(const std::string& path) { return Carpeta_Temporal::Lee(path); }

    Carpeta_Temporal carpeta_;
    // A shorthand that refers into carpeta_, which therefore has to be declared, and so built,
    // first.
    const std::filesystem::path& dir_ = carpeta_.dir;
};

using Lineas = std::vector<std::pair<int, std::string>>;

// Every line the line reader gives until the end, with its number.
Lineas Todas_Las_Lineas(TFicheroULX& f, bool comentarios = true)
{
    Lineas out;
    DString line;
    while (!f.Fin_Fichero()) {
        int n = f.Lee_Linea(line, 0, comentarios);
        // Blank or remark lines at the end yield an empty text together with the end of the file,
        // which is no line; an empty text before the end, such as VOID gives, is kept.
        if (line.Es_Vacia() && f.Fin_Fichero()) break;
        out.emplace_back(n, line.c_str());
    }
    return out;
}

} // namespace

TEST_F(Fichero_ulx, LineReaderOnDiskAndInMemory)
{
    struct Caso {
        std::string text;
        Lineas expected;
    };
    const Caso cases[] = {
        {"abc", {{0, "abc"}}},
        {"a\nb", {{0, "a"}, {1, "b"}}},
        {"a\r\nb\rc\nd", {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}}},
        {"a\r\n\nb", {{0, "a"}, {2, "b"}}},
        {"   VOID   \nvoid\n", {{0, ""}, {1, "void"}}},
        {"abc ; remark\n; remark\nx", {{0, "abc"}, {2, "x"}}},
        {"\n\n  \t x  \t\n\n", {{2, "x"}}},
        {std::string("a\0b\n", 4), {{0, "a"}, {0, "b"}}},
        {"a\xff"
         "b",
         {{0, "a"}, {0, "b"}}},
        {"", {}},
        {" \n ; only\n", {}},
    };
    for (const Caso& c : cases) {
        std::string path = Crea("lines.txt", c.text);
        TFicheroULX disk;
        ASSERT_TRUE(disk.Abre(path.c_str(), Lee_Texto));
        EXPECT_EQ(Todas_Las_Lineas(disk), c.expected) << "disk: " << c.text;
        TFicheroULXdatos memory(Lee_Texto, c.text.data(), static_cast<int32_t>(c.text.size()));
        EXPECT_EQ(Todas_Las_Lineas(memory), c.expected) << "memory: " << c.text;
    }
}

TEST_F(Fichero_ulx, LinesAcrossReadBlocksAndInAWindow)
{
    // Lines of every length up to 97 characters, some with a remark, over several
    // read-ahead blocks: a line split by a block's end reads as any other.
    std::string text;
    Lineas sin_notas, con_notas;
    for (int i = 0; i < 6000; i++) {
        std::string linea = std::to_string(i) + " " + std::string(i % 97, 'x');
        std::string nota = i % 5 == 0 ? " ;r" : "";
        text += linea + nota + "\r\n";
        // Where i is a multiple of 97 the line is its number and a blank, and the reader trims
        // that blank: 97 gives "97".
        con_notas.emplace_back(i, i % 97 ? linea : std::to_string(i));
        // With the remark kept, the blanks before it are no longer at the end and stay: 485 gives
        // "485  ;r".
        sin_notas.emplace_back(i, i % 97 || !nota.empty() ? linea + nota : std::to_string(i));
    }
    ASSERT_GT(text.size(), 256u * 1024);
    std::string path = Crea("blocks.txt", text);
    for (bool comentarios : {true, false}) {
        const Lineas& expected = comentarios ? con_notas : sin_notas;
        TFicheroULX disk(path.c_str(), Lee_Texto);
        EXPECT_EQ(Todas_Las_Lineas(disk, comentarios), expected);
        TFicheroULXdatos memory(Lee_Texto, text.data(), static_cast<int32_t>(text.size()));
        EXPECT_EQ(Todas_Las_Lineas(memory, comentarios), expected);
    }
    // A window's lines end at its end.
    path = Crea("window.txt", "skip\nab\ncd\nef\n");
    TFicheroULX w(path.c_str(), Lee_Texto);
    // Bytes 5 to 9 hold ab, a line end and cd; the line end after cd lies outside, and numbering
    // starts at 0 in the window.
    w.Pon_Ventana(5, 5);
    EXPECT_EQ(Todas_Las_Lineas(w), (Lineas{{0, "ab"}, {1, "cd"}}));
}

TEST_F(Fichero_ulx, LineReaderLimitAndLastLine)
{
    std::string text = "abcdefgh\nxyz";
    TFicheroULXdatos f(Lee_Texto, text.data(), static_cast<int32_t>(text.size()));
    DString line;
    // A limit of 4 gives three characters, and the rest of the line is dropped: the next call
    // reads xyz.
    f.Lee_Linea(line, 4);
    EXPECT_EQ(line, "abc");
    f.Lee_Linea(line, 0);
    EXPECT_EQ(line, "xyz");
    // After a last line without a line end the next call finds the end.
    f.Lee_Linea(line, 0);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(f.Fin_Fichero());
}

TEST_F(Fichero_ulx, LineCutByTheFormatLimitIsLoggedOncePerOpen)
{
    const std::string longa(25000, 'x');
    std::string path = Crea("long.txt", "short\n" + longa + "\n" + longa + "\nend\n");
    auto entries = [&] {
        std::string log = Lee(RegistroGPS().Nombre_Fichero().Std());
        size_t n = 0;
        for (size_t p = log.find(path); p != std::string::npos; p = log.find(path, p + 1)) n++;
        return n;
    };
    for (int open = 1; open <= 2; open++) {
        TFicheroULX f(path.c_str(), Lee_Texto);
        Lineas lines = Todas_Las_Lineas(f);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[1].second, longa.substr(0, 19999));
        EXPECT_EQ(lines[3].second, "end");
        // Two long lines were cut in this pass, yet one entry is added for each open.
        EXPECT_EQ(entries(), size_t(open));
    }
    std::string log = Lee(RegistroGPS().Nombre_Fichero().Std());
    EXPECT_NE(log.find("Line 2 of " + path + " is longer than 19999 characters: the rest of it was dropped"),
              std::string::npos);
    // A limit the caller chose cuts without a word.
    TFicheroULX f(path.c_str(), Lee_Texto);
    DString line;
    f.Lee_Linea(line, 3);
    f.Lee_Linea(line, 3);
    EXPECT_EQ(line, "xx");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(Fichero_ulx, SimpleLinesAndPushBack)
{
    std::string text = "a;b\r\nc\n\nd\n\re";
    TFicheroULXdatos f(Lee_Texto, text.data(), static_cast<int32_t>(text.size()));
    DString line;
    std::vector<std::string> got;
    for (int i = 0; i < 4; i++) {
        // Lee_Linea_Simple does not cut at a semicolon, and the LF LF after c ends one line, so no
        // empty text appears between c and d.
        f.Lee_Linea_Simple(line);
        got.push_back(line.c_str());
    }
    // CR LF, LF CR and LF LF each end one line.
    EXPECT_EQ(got, (std::vector<std::string>{"a;b", "c", "d", "e"}));

    // Text pushed back comes out last pushed first: w, then x and y. The file's own characters are
    // used up by now.
    f.Devuelve_Texto("xy");
    f.Devuelve_Caracter('w');
    EXPECT_EQ(f.Lee_Caracter_Texto(), 'w');
    DString upto;
    EXPECT_TRUE(f.Lee_Hasta_Caracter(upto, 'y'));
    EXPECT_EQ(upto, "x");
    f.Salta_Caracteres("e");
    EXPECT_TRUE(f.Fin_Fichero());
}

TEST_F(Fichero_ulx, TokenReader)
{
    std::string text = "12  34\n\"a b\" c\n12  34\n";
    TFicheroULXdatos f(Lee_Texto, text.data(), static_cast<int32_t>(text.size()));
    int32_t a = 0, b = 0;
    f >> a >> b;
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    DString t1, t2, t3, t4;
    // A text token keeps the blanks that follow it on its line, both of them in "12  ", but not
    // the line end. Quotes hold a token together across the blank inside and stay part of the
    // text.
    f >> t1 >> t2 >> t3 >> t4;
    EXPECT_EQ(t1, "\"a b\" ");
    EXPECT_EQ(t2, "c");
    EXPECT_EQ(t3, "12  ");
    EXPECT_EQ(t4, "34");
    EXPECT_EQ(f.Num_Linea(), 3);

    TFicheroULXdatos binary(Lee_Binario, text.data(), static_cast<int32_t>(text.size()));
    EXPECT_THROW(binary.get_dato_texto(t1), const char*);
}

TEST_F(Fichero_ulx, TextItems)
{
    std::string path = Ruta("items.txt");
    {
        TFicheroULX f(path.c_str(), Escribe_Texto);
        // Each item is followed by the separator, a blank until Pon_Separador(0) turns it off;
        // that is why the expected text has a blank before the bar and none after it.
        f << 2.0 << int32_t(-7) << uint32_t(4000000000u) << int16_t(-3) << true << 'q' << "w";
        // 64-bit values are written whole.
        f << int64_t(-5000000000LL) << 1.25f << TTemps(2007, 3, 5, 14, 3, 9);
        f.Pon_Separador(0);
        f << "|" << int32_t(1);
        EXPECT_EQ(f.Printf("<%d-%s>", 5, "z"), 5);
        ASSERT_TRUE(f.Cierra());
    }
    EXPECT_EQ(Lee(path), "2.0 -7 4000000000 -3 1 q w -5000000000 1.2 05-MAR-07 14:03:09 |1<5-z>");

    TFicheroULX f(path.c_str(), Lee_Texto);
    double d;
    int32_t i;
    uint32_t u;
    int16_t s;
    bool b;
    int64_t big;
    float x;
    DString q, w;
    TTemps when;
    // Values are read in the order they were written. 1.25f went out with one decimal as 1.2, so
    // its last digit is lost, and the texts come back with their separator.
    f >> d >> i >> u >> s >> b >> q >> w >> big >> x >> when;
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(s, -3);
    EXPECT_TRUE(b);
    EXPECT_EQ(q, "q ");
    EXPECT_EQ(w, "w ");
    EXPECT_EQ(big, -5000000000LL);
    EXPECT_FLOAT_EQ(x, 1.2f);
    EXPECT_TRUE(when == TTemps(2007, 3, 5, 14, 3, 9));
}

TEST_F(Fichero_ulx, BinaryValuesAreLittleEndianFixedWidths)
{
    TTemps when(2007, 3, 5, 14, 3, 9);
    struct Caso {
        std::function<void(TFicheroULX&)> write;
        std::string bytes;
    };
    // A text is a 16-bit length, its characters and a closing zero, so ab takes five bytes and an
    // empty text three. Numbers go low byte first: 0x1234 is stored as 34 12. Literals that hold
    // zero bytes need an explicit length, or they would end at the first zero.
    const Caso cases[] = {
        {[](TFicheroULX& f) { f << ""; }, std::string("\0\0\0", 3)},
        {[](TFicheroULX& f) { f << DString("ab"); }, std::string("\2\0ab\0", 5)},
        {[](TFicheroULX& f) { f << int32_t(-2); }, "\xfe\xff\xff\xff"},
        {[](TFicheroULX& f) { f << uint16_t(0x1234); }, "\x34\x12"},
        {[](TFicheroULX& f) { f << int64_t(0x0102030405060708LL); }, "\x08\x07\x06\x05\x04\x03\x02\x01"},
        {[](TFicheroULX& f) { f << 1.0; }, std::string("\0\0\0\0\0\0\xf0\x3f", 8)},
        {[](TFicheroULX& f) { f << 1.0f; }, std::string("\0\0\x80\x3f", 4)},
        {[](TFicheroULX& f) { f << true << 'x'; }, "\1x"},
        {[&](TFicheroULX& f) { f << when; },
         std::string("\0\0\0\0\5\0\0\0\3\0\0\0\xd7\7\0\0\x0e\0\0\0\3\0\0\0\0\0\x10\x41", 28)},
    };
    for (const Caso& c : cases) {
        TFicheroULXdatos f(Escribe_Binario);
        c.write(f);
        int32_t n = 0;
        char* data = f.Extrae_Datos(n);
        EXPECT_EQ(std::string(data, n), c.bytes);
        delete[] data;
    }

    TFicheroULXdatos back(Lee_Binario | FITX_ULX_ESCRITURA);
    back << DString("name") << int64_t(-9) << 2.5 << when;
    back.Seek(0);
    DString name;
    int64_t v;
    double d;
    TTemps t;
    back >> name >> v >> d >> t;
    EXPECT_EQ(name, "name");
    EXPECT_EQ(v, -9);
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(t == when);
    EXPECT_FALSE(back.Hay_Fallo());
}

TEST_F(Fichero_ulx, BinaryStringLimits)
{
    // A text longer than its 16-bit length field is refused, not wrapped.
    TFicheroULXdatos f(Escribe_Binario);
    // 65535 is the most a 16-bit length can hold. One character more writes nothing, while 65535
    // characters take 2 + 65535 + 1 = 65538 bytes.
    f << DString(std::string(65536, 'a'));
    EXPECT_TRUE(f.Hay_Fallo());
    EXPECT_EQ(f.Longitud64(), 0);
    TFicheroULXdatos ok(Escribe_Binario);
    ok << DString(std::string(65535, 'a'));
    EXPECT_FALSE(ok.Hay_Fallo());
    EXPECT_EQ(ok.Longitud64(), 65538);

    // A stored length beyond the file gives an empty text and a failure.
    std::string bytes("\xff\xff\xff\x7f"
                      "abc",
                      7);
    TFicheroULXdatos r(Lee_Binario, bytes.data(), static_cast<int32_t>(bytes.size()));
    // The width has to be set before the read, so that the first four bytes are taken as the
    // length; three characters follow it. The failed read also clears the old text.
    r.Pon_Ancho_Longitud(4);
    DString t("old");
    r >> t;
    EXPECT_EQ(t, "");
    EXPECT_TRUE(r.Hay_Fallo());

    // Widths 1 and 4 of the length in front of a stored string.
    std::string one("\3abc\0", 5), four("\3\0\0\0abc\0", 8);
    TFicheroULXdatos r1(Lee_Binario, one.data(), 5), r4(Lee_Binario, four.data(), 8);
    r1.Pon_Ancho_Longitud(1);
    r4.Pon_Ancho_Longitud(4);
    DString a, b;
    r1 >> a;
    r4 >> b;
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "abc");
}

TEST_F(Fichero_ulx, ShortBinaryReadIsReported)
{
    std::string bytes("\1\2", 2);
    TFicheroULXdatos f(Lee_Binario, bytes.data(), 2);
    int32_t v = 77;
    // Two bytes cannot fill four: the value becomes 0, neither the old 77 nor a number made of the
    // bytes that were there.
    f >> v;
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(f.Hay_Fallo());

    std::string path = Crea("short.bin", bytes);
    TFicheroULX disk(path.c_str(), Lee_Binario);
    char buf[4] = {9, 9, 9, 9};
    // Lee instead hands over the bytes it got and sets the rest of the buffer to zero.
    EXPECT_FALSE(disk.Lee(buf, 4));
    EXPECT_EQ(std::string(buf, 4), std::string("\1\2\0\0", 4));
}

TEST_F(Fichero_ulx, MemoryFileEndAndGrowth)
{
    std::string bytes = "xyz";
    TFicheroULXdatos f(Lee_Binario, bytes.data(), 3);
    EXPECT_EQ(f.Lee_Caracter(), 'x');
    EXPECT_EQ(f.Lee_Caracter(), 'y');
    EXPECT_EQ(f.Lee_Caracter(), 'z');
    // Reading the last byte does not mark the end; the read beyond it does, and it returns 0.
    EXPECT_FALSE(f.Fin_Fichero());
    EXPECT_EQ(f.Lee_Caracter(), 0);
    EXPECT_TRUE(f.Fin_Fichero());
    // Over the caller's bytes any growth is refused.
    f.Seek(3);
    EXPECT_THROW(f << int32_t(1), const char*);

    TFicheroULXdatos g(Escribe_Binario);
    std::vector<char> big(5000, 'k');
    EXPECT_TRUE(g.Escribe(big.data(), big.size()));
    EXPECT_EQ(g.Longitud64(), 5000);
    g.Seek(10);
    char c;
    g >> c;
    EXPECT_EQ(c, 'k');
}

TEST_F(Fichero_ulx, OpenModes)
{
    std::string path = Crea("a.txt", "old\n");
    TFicheroULX f;
    ASSERT_TRUE(f.Abre(path.c_str(), Lee_Texto));
    // An open object refuses a second Abre and keeps its file, as the next read shows.
    EXPECT_FALSE(f.Abre(Ruta("other").c_str(), Lee_Texto));
    DString line;
    f.Lee_Linea(line);
    EXPECT_EQ(line, "old");
    f.Cierra();

    // Readers share a file; a writer has it alone.
    {
        TFicheroULX r1(path.c_str(), Lee_Texto), r2(path.c_str(), Lee_Texto), w;
        // The writer is refused while readers have the file, so both are closed first; after that
        // the open writer keeps r1 out.
        EXPECT_FALSE(w.Abre(path.c_str(), FITX_ULX_ANYADIR | FITX_ULX_TEXTO));
        r1.Cierra();
        r2.Cierra();
        EXPECT_TRUE(w.Abre(path.c_str(), FITX_ULX_ANYADIR | FITX_ULX_TEXTO));
        EXPECT_FALSE(r1.Abre(path.c_str(), Lee_Texto));
    }

    EXPECT_FALSE(f.Abre(Ruta("missing").c_str(), Lee_Texto));
    // A folder is refused at the open, in every mode.
    for (uint32_t mode : {Lee_Texto, Lee_Binario | FITX_ULX_ACTUALIZA, FITX_ULX_ANYADIR | FITX_ULX_TEXTO}) {
        EXPECT_FALSE(f.Abre(dir_.c_str(), mode)) << mode;
        EXPECT_FALSE(f.Esta_Abierto());
        EXPECT_NE(f.Error().Std().find("directory"), std::string::npos) << f.Error().Std();
    }
    // Abre reports a missing file with false, the constructor with an exception. The mode in the
    // next check makes Abre itself throw.
    EXPECT_THROW(TFicheroULX(Ruta("missing").c_str(), Lee_Texto), const char*);
    EXPECT_THROW(f.Abre(path.c_str(), FITX_ULX_LECTURA | FITX_ULX_ESCRITURA), const char*);

    ASSERT_TRUE(f.Abre(path.c_str(), FITX_ULX_ANYADIR | FITX_ULX_TEXTO));
    f << "new";
    f.Cierra();
    EXPECT_EQ(Lee(path), "old\nnew ");

    // A versioned file: the version is read at the open.
    {
        TFicheroULX w(Ruta("v.bin").c_str(), Escribe_Binario);
        // The version is stored apart from the values. Opening with FITX_ULX_LEE_VERSION reads
        // past it, so the first value read is 42.
        w.Pon_Version(7);
        w << int32_t(42);
    }
    TFicheroULX v(Ruta("v.bin").c_str(), Lee_Binario | FITX_ULX_LEE_VERSION);
    int32_t x = 0;
    v >> x;
    EXPECT_EQ(v.Version(), 7);
    EXPECT_EQ(x, 42);
}

TEST_F(Fichero_ulx, BackupCopiesBeforeWriting)
{
    std::string path = Crea("a.txt", "one");
    {
        // FITX_ULX_BAK adds .BAK to the whole name, and FITX_ULX_BAK_EXTENSION puts it in place of
        // the extension. The end of the block closes the file.
        TFicheroULX f(path.c_str(), Escribe_Texto | FITX_ULX_BAK);
        f << "two";
    }
    EXPECT_EQ(Lee(path + ".BAK"), "one");
    {
        TFicheroULX f(path.c_str(), Escribe_Texto | FITX_ULX_BAK_EXTENSION);
        f << "three";
    }
    EXPECT_EQ(Lee(Ruta("a.BAK")), "two ");
    EXPECT_EQ(Lee(path), "three ");
}

TEST_F(Fichero_ulx, SafeWriteKeepsOldVersionAndFailsCleanly)
{
    // A safe write goes to a temporary file, the name plus .$$$, which takes the target's place at
    // Cierra.
    const uint32_t safe = Escribe_Binario | FITX_ULX_SEGURO;
    std::string path = Crea("t.dat", "old");
    {
        TFicheroULX f(path.c_str(), safe);
        f.Escribe("new", 3);
        // Nothing replaces the target before the close.
        EXPECT_EQ(Lee(path), "old");
        EXPECT_TRUE(f.Cierra());
    }
    EXPECT_EQ(Lee(path), "new");
    EXPECT_EQ(Lee(path + ".BAK"), "old");
    EXPECT_FALSE(fs::exists(path + ".$$$"));

    // A failed write inside a safe write leaves the target as it was.
    {
        TFicheroULX f(path.c_str(), safe);
        // 70000 characters do not fit the 16-bit length, so the file remembers a failure and
        // Cierra drops the temporary instead of putting it in place.
        f << DString(std::string(70000, 'a'));
        EXPECT_FALSE(f.Cierra());
    }
    EXPECT_EQ(Lee(path), "new");
    EXPECT_FALSE(fs::exists(path + ".$$$"));

    // A folder's name fails at the open with the system's reason, and no temporary
    // is left beside it.
    std::string folder = Ruta("folder");
    fs::create_directories(folder + "/inside");
    {
        TFicheroULX f;
        EXPECT_FALSE(f.Abre(folder.c_str(), safe));
        EXPECT_STREQ(f.Motivo().c_str(), std::strerror(EISDIR));
        const std::string texto = IdiomaGPS.Error_Crear(folder.c_str(), f.Motivo()).c_str();
        EXPECT_EQ(texto.substr(texto.size() - std::strlen(std::strerror(EISDIR)) - 2),
                  std::string(": ") + std::strerror(EISDIR));
    }
    EXPECT_FALSE(fs::exists(folder + ".$$$"));

    // A full disk gives its reason at the close.
    if (fs::exists("/dev/full")) {
        TFicheroULX f("/dev/full", safe);
        const std::string datos(70000, 'a');
        // The result of Escribe is not looked at here: Cierra has to report the failure of a write
        // that came before it.
        f.Escribe(datos.data(), int64_t(datos.size()));
        EXPECT_FALSE(f.Cierra());
        EXPECT_STREQ(f.Motivo().c_str(), std::strerror(ENOSPC));
    }

    // A read-only target fails at the open.
    fs::permissions(path, fs::perms::owner_read);
    TFicheroULX ro;
    EXPECT_FALSE(ro.Abre(path.c_str(), safe));
}

TEST_F(Fichero_ulx, SafeWriteKeepsLinksAndNeverReplacesSpecialFiles)
{
    const uint32_t safe = Escribe_Binario | FITX_ULX_SEGURO;
    // The link is followed: the file behind it is replaced and the backup stands beside that file,
    // while the link stays a link.
    std::string real = Crea("real.dat", "old"), link = Ruta("link.dat");
    fs::create_symlink(real, link);
    {
        TFicheroULX f(link.c_str(), safe);
        f.Escribe("new", 3);
        EXPECT_TRUE(f.Cierra());
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Lee(real), "new");
    EXPECT_EQ(Lee(real + ".BAK"), "old");

    // A special file is never replaced by a file: a socket, which cannot be opened
    // as one, fails at the open and the node stays.
    std::string node = Ruta("node");
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", node.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    for (uint32_t m : {safe, Escribe_Binario | FITX_ULX_BAK}) {
        TFicheroULX f;
        EXPECT_FALSE(f.Abre(node.c_str(), m));
        EXPECT_TRUE(fs::is_socket(node));
    }
    ::close(s);
    EXPECT_FALSE(fs::exists(node + ".$$$"));
    EXPECT_FALSE(fs::exists(node + ".BAK"));
}

TEST_F(Fichero_ulx, WrittenFilesFollowTheUmaskOrKeepTheirMode)
{
    auto mode = [](const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    auto write = [](const std::string& p, uint32_t m) {
        TFicheroULX f(p.c_str(), m);
        f.Escribe("data", 4);
        return f.Cierra();
    };
    // 0666 without 027 is 0640. A replaced file made by the same rule would get 0640 too, which is
    // how losing the 0600 of private.dat would show.
    const mode_t before = ::umask(027);
    // New files, plain or safe: what the umask leaves of 0666.
    std::string plain = Ruta("plain.dat"), safe = Ruta("safe.dat"), priv = Ruta("private.dat");
    EXPECT_TRUE(write(plain, Escribe_Binario));
    EXPECT_TRUE(write(safe, Escribe_Binario | FITX_ULX_SEGURO));
    // A replaced file keeps its mode, and so do its backups, whichever way they are made.
    Crea("private.dat", "old");
    ::chmod(priv.c_str(), 0600);
    EXPECT_TRUE(write(priv, Escribe_Binario | FITX_ULX_SEGURO));
    EXPECT_TRUE(write(priv, Escribe_Binario | FITX_ULX_BAK_EXTENSION));
    ::umask(before);
    EXPECT_EQ(mode(plain), 0640);
    EXPECT_EQ(mode(safe), 0640);
    EXPECT_EQ(mode(priv), 0600);
    EXPECT_EQ(mode(priv + ".BAK"), 0600);
    EXPECT_EQ(mode(Ruta("private.BAK")), 0600);
}

TEST_F(Fichero_ulx, KilledSafeWriteNeverTruncatesTarget)
{
    // Each version is a whole file of one repeated byte: any mix or cut shows.
    const size_t size = 1 << 20;
    std::string path = Ruta("kill.dat");
    {
        std::string old(size, 'A');
        std::ofstream(path, std::ios::binary) << old;
    }
    std::vector<char> block(64 * 1024);
    for (int round = 0; round < 12; round++) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit or by the kill, so it does not run the fixture's clean-up,
        // which would remove the folder under the parent. Codes 2 and 3 tell a failed open from a
        // failed close. Its versions run from B to Z, so a file of A is the one from before its
        // first Cierra.
        if (child == 0) {
            // Rewrites the file over and over until killed, the first writes slowly
            // enough to be caught in the middle.
            for (char v = 'B';; v = v == 'Z' ? 'B' : v + 1) {
                TFicheroULX f;
                if (!f.Abre(path.c_str(), Escribe_Binario | FITX_ULX_SEGURO)) ::_exit(2);
                std::memset(block.data(), v, block.size());
                for (size_t done = 0; done < size; done += block.size())
                    f.Escribe(block.data(), block.size());
                if (!f.Cierra()) ::_exit(3);
            }
        }
        ::usleep(2000 + round * 7000);
        ::kill(child, SIGKILL);
        // The waits run from 2 ms in round 0 to 79 ms in round 11. The child has to be gone before
        // the file is read, so that nothing writes to it any more.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << WEXITSTATUS(status);
        std::string now = Lee(path);
        ASSERT_EQ(now.size(), size) << "round " << round;
        EXPECT_EQ(now.find_first_not_of(now[0]), std::string::npos) << "round " << round;
    }
}

TEST_F(Fichero_ulx, PositionsBeyondFourGigabytes)
{
    std::string path = Ruta("sparse.bin");
    // 5,000,000,000 is over 2^32 = 4294967296, so a position cut to 32 bits would show. Seeking
    // past the end is allowed and leaves a gap.
    const int64_t far = 5'000'000'000LL;
    {
        TFicheroULX f(path.c_str(), Escribe_Binario | FITX_ULX_ACTUALIZA);
        EXPECT_EQ(f.Seek(far), far);
        f << int64_t(123456789012LL);
        EXPECT_EQ(f.Retorna_Posicion(), far + 8);
        EXPECT_EQ(f.Longitud64(), far + 8);
        // Longitud stops at the largest 32-bit value instead of wrapping.
        EXPECT_EQ(f.Longitud(), INT32_MAX);
        ASSERT_TRUE(f.Cierra());
    }
    TFicheroULX f(path.c_str(), Lee_Binario);
    f.Seek(far);
    int64_t v = 0;
    f >> v;
    EXPECT_EQ(v, 123456789012LL);
    // Here the end shows right after the last value, without the extra read that the memory file
    // needs in MemoryFileEndAndGrowth.
    EXPECT_TRUE(f.Fin_Fichero());
}

TEST_F(Fichero_ulx, WindowBoundsReads)
{
    std::string path = Crea("w.bin", "0123456789");
    TFicheroULX w;
    ASSERT_TRUE(w.Abre(path.c_str(), Lee_Binario));
    w.Pon_Ventana(3, 4);
    EXPECT_EQ(w.Longitud64(), 4);
    DString all;
    EXPECT_TRUE(w.Lee_Todo(all));
    EXPECT_EQ(all, "3456");
    EXPECT_TRUE(w.Fin_Fichero());
    // Positions count from the start of the window: 2 is byte 5 of the file. The window ends after
    // byte 6, so two bytes are read and the rest is zeroed, although the file goes on.
    w.Seek(2);
    char buf[4];
    EXPECT_FALSE(w.Lee(buf, 4));
    EXPECT_EQ(std::string(buf, 4), std::string("56\0\0", 4));
}

TEST_F(Fichero_ulx, MonitorCancelStopsAfterFirstChunk)
{
    // A file that asks for cancellation while its first chunk is written.
    struct Cancelling : TFicheroULX {
        TMonitorProc* monitor = nullptr;
        int64_t written = 0;
        // With a monitor, the base class splits the data into chunks and writes each through this
        // same virtual method without one. Counting the calls that have no monitor therefore
        // counts the chunks.
        bool Escribe(const void* b, int64_t n, TMonitorProc* m = nullptr, int chunk = 0) override
        {
            if (!m) {
                written += n;
                monitor->Cancela();
            }
            return TFicheroULX::Escribe(b, n, m, chunk);
        }
    };
    TMonitorProc monitor;
    Cancelling f;
    f.monitor = &monitor;
    ASSERT_TRUE(f.Abre(Ruta("m.bin").c_str(), Escribe_Binario));
    std::vector<char> data(100000, 'd');
    // The default chunk is 32000 bytes; the cancel asked for during the first is seen before the
    // second, so 32000 of the 100000 are written.
    EXPECT_FALSE(f.Escribe(data.data(), data.size(), &monitor));
    EXPECT_EQ(f.written, 32000);

    TMonitorProc progress;
    TFicheroULX g(Ruta("p.bin").c_str(), Escribe_Binario);
    EXPECT_TRUE(g.Escribe(data.data(), data.size(), &progress, 10000));
    EXPECT_DOUBLE_EQ(progress.Porcentaje(), 100.0);
}

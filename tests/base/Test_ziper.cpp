/*
 * Checks packing and unpacking of zip, gzip and tar.gz data, both files and memory blocks. Helpers
 * build the archives: tar entries are put together byte by byte, so that damaged or odd ones can
 * be made too, while zips come from the library's own packing function. The tests then unpack into
 * a temporary folder and look at the files, the return values and the error text. They also cover
 * which entry a name selects, what is left on disk after a failure, and the size limits read from
 * the shared settings.
 */
#include "base/Config_base.h"
#include "base/Ziper.h"

#include "base/Carpeta_fichero_ulx.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One tar entry: a 512-byte header (name, octal size, type) and its data blocks.
std::string Entrada_Tar(const std::string& nombre, const std::string& datos, char tipo = '0',
                        const std::string& tamano = "")
{
    // The name starts at offset 0, the size is at 124 and the type at 156; a name may take at most
    // 100 bytes before it runs into the next field. The checksum field stays zero, so a reader
    // that verified it would refuse these entries.
    std::string h(512, '\0');
    h.replace(0, nombre.size(), nombre);
    char octal[13];
    // Eleven octal digits, as the format wants: 600 bytes give 00000001130.
    std::snprintf(octal, sizeof octal, "%011o", unsigned(datos.size()));
    // A given tamano replaces the size field as raw bytes, while the data blocks still follow the
    // real length. This makes headers with sizes in other notations.
    const std::string t = tamano.empty() ? std::string(octal) : tamano;
    h.replace(124, t.size(), t);
    h[156] = tipo;
    std::string d = datos;
    // Data is padded to whole blocks of 512: 3 bytes take 512, 600 take 1024, and an empty file
    // takes none.
    d.resize((datos.size() + 511) / 512 * 512, '\0');
    return h + d;
}

std::string Tar(const std::string& entradas)
{
    // Two blocks of zeros mark the end of a tar archive.
    return entradas + std::string(1024, '\0');
}

std::string Gz(const Carpeta_Temporal& dir, const std::string& nombre, const std::string& bytes)
{
    const std::string p = dir.Ruta(nombre);
    gzFile g = gzopen(p.c_str(), "wb");
    gzwrite(g, bytes.data(), unsigned(bytes.size()));
    gzclose(g);
    return p;
}

std::string Zip(const Carpeta_Temporal& dir, const std::string& zip,
                const std::vector<std::pair<std::string, std::string>>& entradas)
{
    Vector<DString> nombres, ficheros;
    int i = 0;
    for (const auto& [n, datos] : entradas) {
        nombres.Anyadir(DString(n.c_str()));
        // Source files are numbered instead of named after their entries, because an entry name
        // may hold a folder or differ from another only in case.
        ficheros.Anyadir(DString(dir.Crea("src" + std::to_string(i++), datos).c_str()));
    }
    const std::string p = dir.Ruta(zip);
    EXPECT_TRUE(Comprime_Archivos_Zip(p.c_str(), nombres, ficheros));
    return p;
}

} // namespace

TEST(Ziper, EntriesAreFoundByTheirWholeNameFirstThenByTheBareNameIgnoringCase)
{
    Carpeta_Temporal dir;
    const std::string zip =
        Zip(dir, "a.kmz", {{"DOC.KML", "<kml/>"}, {"files/doc2.kml", "x"}, {"b.txt", "bb"}});
    const std::string out = dir.Ruta("out");
    // No entry has this whole path, so the bare name decides, and it matches DOC.KML.
    ASSERT_TRUE(Descomprime_Archivo_Zip(zip.c_str(), "some/where/doc.kml", out.c_str()));
    EXPECT_EQ(Carpeta_Temporal::Lee(out), "<kml/>");
    ASSERT_TRUE(Descomprime_Archivo_Zip(zip.c_str(), "Doc2.kml", out.c_str()));
    EXPECT_EQ(Carpeta_Temporal::Lee(out), "x") << "an entry in a folder of the archive";
    const std::string dos = Zip(dir, "two.zip", {{"files/x.txt", "in a folder"}, {"X.TXT", "whole"}});
    ASSERT_TRUE(Descomprime_Archivo_Zip(dos.c_str(), "x.txt", out.c_str()));
    EXPECT_EQ(Carpeta_Temporal::Lee(out), "whole") << "the whole name wins over an earlier bare name";
    EXPECT_FALSE(Descomprime_Archivo_Zip(zip.c_str(), "doc3.kml", out.c_str()));
    // The last argument allows a fallback: when no name matches, the first entry is taken.
    ASSERT_TRUE(Descomprime_Archivo_Zip(zip.c_str(), "doc3.kml", out.c_str(), true));
    EXPECT_EQ(Carpeta_Temporal::Lee(out), "<kml/>") << "the first entry";
    Vector<DString> lista;
    ASSERT_TRUE(Lista_Archivos_Zip(zip.c_str(), lista));
    ASSERT_EQ(lista.Num(), 3);
    EXPECT_STREQ(lista[1].c_str(), "files/doc2.kml");
    EXPECT_FALSE(Lista_Archivos_Zip(dir.Crea("no.zip", "not a zip").c_str(), lista));
    EXPECT_FALSE(Comprime_Archivo_Zip(dir.Ruta("c.zip").c_str(), "x", dir.Ruta("missing").c_str()));
}

TEST(Ziper, WalkingHandsOverSmallEntriesOnly)
{
    Carpeta_Temporal dir;
    const std::string zip = Zip(dir, "w.zip", {{"a", "aaa"}, {"big", std::string(1000000, 'b')}, {"c", ""}});
    struct Visto {
        std::string nombres;
        int64_t bytes = 0;
    } visto;
    // The walk takes a plain function, so the lambda captures nothing and gets its results through
    // the context pointer. The big entry is passed over and not counted; the empty one is handed
    // over, giving "ac", 3 bytes and a result of 2.
    const int n = Recorre_Archivos_Zip(
        zip.c_str(), &visto, [](void* c, const char*, const char* nombre, int64_t t, const uint8_t*) {
            auto* v = static_cast<Visto*>(c);
            v->nombres += nombre;
            v->bytes += t;
        });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(visto.nombres, "ac");
    EXPECT_EQ(visto.bytes, 3);
}

TEST(Ziper, TarArchivesUnpackFlatAndSafely)
{
    Carpeta_Temporal dir;
    fs::create_directory(dir.dir / "out");
    const std::string out = (dir.dir / "out").string();
    // A link in the folder pointing outside it must not be written through.
    const std::string fuera = dir.Crea("outside.txt", "keep");
    fs::create_symlink(fuera, dir.dir / "out" / "b.txt");
    // Folders in the names are dropped, so both a.txt entries land on the same file. The entry of
    // type 'x' has 600 bytes of data, and its two blocks must be skipped along with the header, or
    // they would be read as headers. The name ".." leaves no usable file name.
    const std::string tar =
        Tar(Entrada_Tar("d/a.txt", "first") + Entrada_Tar("d/", "", '5') +
            Entrada_Tar("x/PaxHeaders/a", std::string(600, 'p'), 'x') + Entrada_Tar("e/a.txt", "second") +
            Entrada_Tar("..", "dots") + Entrada_Tar("d/b.txt", "bee") + Entrada_Tar("empty", ""));
    Vector<DString> escritos;
    ASSERT_TRUE(Descomprime_TGZ(Gz(dir, "t.tar.gz", tar).c_str(), out.c_str(), &escritos));
    EXPECT_EQ(Carpeta_Temporal::Lee(out + "/a.txt"), "second") << "the later one wins";
    EXPECT_EQ(Carpeta_Temporal::Lee(out + "/b.txt"), "bee");
    EXPECT_FALSE(fs::is_symlink(dir.dir / "out" / "b.txt"));
    EXPECT_EQ(Carpeta_Temporal::Lee(fuera), "keep");
    EXPECT_FALSE(fs::exists(dir.dir / "out" / "empty")) << "an empty file is not made";
    EXPECT_FALSE(fs::exists(dir.dir / "out" / "PaxHeaders"));
    // Only a.txt and b.txt are listed; the file written twice appears once.
    ASSERT_EQ(escritos.Num(), 2);
    int n = 0;
    for (auto& e : fs::directory_iterator(out)) n += e.is_regular_file();
    EXPECT_EQ(n, 2);
}

TEST(Ziper, DamagedTarArchivesFail)
{
    Carpeta_Temporal dir;
    const std::string tar = Tar(Entrada_Tar("a.txt", "abc") + Entrada_Tar("c.txt", "def"));
    // The first entry takes 1024 bytes and the second header 512, so the cut leaves 100 bytes of
    // the last data block. The three bytes of "def" are there, but an incomplete block still makes
    // the archive fail.
    EXPECT_FALSE(
        Descomprime_TGZ(Gz(dir, "short.tar.gz", tar.substr(0, 1024 + 512 + 100)).c_str(), dir.dir.c_str()));
    EXPECT_EQ(Carpeta_Temporal::Lee(dir.Ruta("a.txt")), "abc") << "what was written stays";
    // Sizes in other notations than octal digits are refused.
    const std::string binario =
        Tar(Entrada_Tar("b.txt", "abc", '0', std::string("\x80\0\0\0\0\0\0\0\0\0\0\x03", 12)));
    EXPECT_FALSE(Descomprime_TGZ(Gz(dir, "bin.tar.gz", binario).c_str(), dir.dir.c_str()));
    EXPECT_FALSE(Descomprime_TGZ(dir.Ruta("missing.tar.gz").c_str(), dir.dir.c_str()));
    EXPECT_FALSE(fs::exists(dir.Ruta("b.txt")));
}

// Unpacking stops at the limits of the settings with its reason and leaves nothing
// of the pack behind; a pack that writes nothing says so.
TEST(Ziper, UnpackingStopsAtTheLimitsAndLeavesNothing)
{
    Carpeta_Temporal dir;
    TConfigBase& cfg = Config_Base();
    // The unpacking functions take no limits as arguments; they read them from this shared object,
    // so the changes also reach the code that runs afterwards.
    cfg.Unpack_Max_Member_MB = 1;
    cfg.Unpack_Max_Pack_MB = 2;
    const std::string mega(1 << 20, 'z');
    struct Caso {
        const char* nombre;
        std::string tar;
        const char* razon;
    } casos[] = {
        {"member", Tar(Entrada_Tar("a.txt", "abc") + Entrada_Tar("big", mega + "x")), "larger than 1 MiB"},
        {"pack", Tar(Entrada_Tar("a.txt", "abc") + Entrada_Tar("m1", mega) + Entrada_Tar("m2", mega)),
         "more than 2 MiB"},
    };
    for (const Caso& c : casos) {
        const std::string out = (dir.dir / c.nombre).string();
        fs::create_directory(out);
        EXPECT_FALSE(Descomprime_TGZ(Gz(dir, std::string(c.nombre) + ".tar.gz", c.tar).c_str(), out.c_str()))
            << c.nombre;
        EXPECT_NE(std::string(Error_Descompresion()).find(c.razon), std::string::npos) << Error_Descompresion();
        EXPECT_TRUE(fs::is_empty(out)) << c.nombre << ": nothing stays behind";
    }
    const std::string zip = Zip(dir, "big.zip", {{"big", mega + "x"}});
    EXPECT_FALSE(Descomprime_Archivo_Zip(zip.c_str(), "big", dir.Ruta("big.out").c_str()));
    EXPECT_FALSE(fs::exists(dir.Ruta("big.out")));
    EXPECT_FALSE(Descomprime_Archivo_GZ(Gz(dir, "big.gz", mega + "x").c_str(), dir.Ruta("gz.out").c_str()));
    EXPECT_FALSE(fs::exists(dir.Ruta("gz.out")));
    // With the limits raised, the same size that failed above must pass, and the success must
    // clear the earlier error text.
    cfg.Unpack_Max_Member_MB = 256;
    cfg.Unpack_Max_Pack_MB = 1024;
    EXPECT_TRUE(Descomprime_Archivo_GZ(Gz(dir, "ok.gz", mega + "x").c_str(), dir.Ruta("gz.out").c_str()));
    EXPECT_STREQ(Error_Descompresion(), "");

    std::string vacios;
    // Empty files are not created, so an archive with 50 entries still ends up writing nothing,
    // which counts as a failure.
    for (int i = 0; i < 50; i++) vacios += Entrada_Tar("e" + std::to_string(i), "");
    fs::create_directory(dir.dir / "vacio");
    EXPECT_FALSE(Descomprime_TGZ(Gz(dir, "v.tar.gz", Tar(vacios)).c_str(), (dir.dir / "vacio").string().c_str()));
    EXPECT_STREQ(Error_Descompresion(), "The archive holds no file to unpack");
}

TEST(Ziper, GzipFilesAndMemoryBlocks)
{
    Carpeta_Temporal dir;
    const std::string datos(100000, 'z');
    ASSERT_TRUE(Descomprime_Archivo_GZ(Gz(dir, "f.gz", datos).c_str(), dir.Ruta("f").c_str()));
    EXPECT_EQ(Carpeta_Temporal::Lee(dir.Ruta("f")), datos);
    int64_t n = 0;
    // A null pointer is accepted with a length of 0 and gives a short block that is valid, not an
    // empty one.
    auto vacio = Comprime_Memoria(nullptr, 0, n);
    ASSERT_TRUE(vacio);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 20);
    uint8_t destino[4];
    // The last argument works both ways: room in the target on the way in, bytes written on the
    // way out. It has to be set again before each call.
    int64_t m = sizeof destino;
    ASSERT_TRUE(Descomprime_Memoria(vacio.get(), n, destino, m));
    EXPECT_EQ(m, 0);
    auto z = Comprime_Memoria(reinterpret_cast<const uint8_t*>(datos.data()), int64_t(datos.size()), n);
    std::string vuelta(datos.size(), '\0');
    m = int64_t(vuelta.size());
    ASSERT_TRUE(Descomprime_Memoria(z.get(), n, reinterpret_cast<uint8_t*>(vuelta.data()), m));
    EXPECT_EQ(vuelta, datos);
    m = 10;
    EXPECT_FALSE(Descomprime_Memoria(z.get(), n, reinterpret_cast<uint8_t*>(vuelta.data()), m))
        << "too small";
}

TEST(Ziper, ReadersTakeEntriesOutIntoTemporaryFilesOfTheirOwn)
{
    Carpeta_Temporal dir;
    Zip(dir, "pack.zip", {{"sheet.bmp", "one"}, {"other.bmp", "two"}});
    // The archive stands in the path like a folder. With false its name must be written out in
    // full; with true, "pack" is enough to find pack.zip.
    TZiperReaderT a((dir.dir / "pack.zip" / "sheet.bmp").c_str(), false);
    TZiperReaderT b((dir.dir / "pack" / "other.bmp").c_str(), true);
    ASSERT_TRUE(a.extraido);
    ASSERT_TRUE(b.extraido);
    EXPECT_NE(a.temporal, b.temporal);
    EXPECT_TRUE(a.temporal.Es_Extension("bmp"));
    EXPECT_EQ(Carpeta_Temporal::Lee(a.temporal.c_str()), "one");
    EXPECT_EQ(Carpeta_Temporal::Lee(b.temporal.c_str()), "two");
    EXPECT_EQ(std::string(a.interno.c_str()), (dir.dir / "pack.zip" / "sheet.bmp").string());
    // The same path that worked for b fails without the flag.
    TZiperReaderT c((dir.dir / "pack" / "other.bmp").c_str(), false);
    EXPECT_FALSE(c.extraido);
    TZiperReaderT d((dir.dir / "pack.zip" / "none.bmp").c_str(), false);
    EXPECT_FALSE(d.extraido);
    // The path is copied now, so the last check compares a fixed name after e has come and gone.
    const std::string ruta = a.temporal.c_str();
    {
        TZiperReaderT e((dir.dir / "pack.zip" / "sheet.bmp").c_str(), false);
        EXPECT_NE(e.temporal, a.temporal);
    }
    EXPECT_TRUE(fs::exists(ruta)) << "another reader's copy stays";
}

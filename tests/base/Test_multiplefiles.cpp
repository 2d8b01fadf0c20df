/*
 * Packs small files into archives and reads them back in three ways: as raw bytes, through the
 * index of TArchivoMultipleRead, and through TFicheroULX, which accepts a path that runs through
 * an archive. An archive starts with 38 bytes: a 26-byte text with its terminator, a 4-byte
 * version and the 8-byte offset of the index, which follows the records. The tests that damage or
 * forge archives patch bytes at positions counted from that layout, so a change of format means
 * recomputing them. On the writing side the target name keeps its old content until Cierra
 * succeeds.
 */
#include "base/Multiplefiles.h"

#include "Carpeta_fichero_ulx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t Lee_Binario = FITX_ULX_LECTURA | FITX_ULX_BINARIO;

// Empaqueta keeps its source files in a src subfolder, apart from the archives, and the names it
// stores are the bare file names.
class Multiplefiles : public ::testing::Test {
protected:
    std::string Ruta(const std::string& name) const { return carpeta_.Ruta(name); }

    // Packs files of the given names and contents, in that order.
    std::string Empaqueta(const std::string& archive,
                          const std::vector<std::pair<std::string, std::string>>& files)
    {
        fs::create_directories(dir_ / "src");
        TArchivoMultipleWrite w;
        DString error, stored;
        EXPECT_TRUE(w.Abre(Ruta(archive).c_str(), error)) << error.c_str();
        for (const auto& [name, bytes] : files) {
            std::string p = (dir_ / "src" / name).string();
            // The temporary stream closes at the end of the statement, so the bytes are written
            // out before Anyade_Fichero opens the file.
            std::ofstream(p, std::ios::binary) << bytes;
            EXPECT_TRUE(w.Anyade_Fichero(p.c_str(), stored, error)) << error.c_str();
            EXPECT_EQ(stored, name.c_str());
        }
        EXPECT_TRUE(w.Cierra(error)) << error.c_str();
        return Ruta(archive);
    }

    static std::string Bytes(const std::string& path) { return Carpeta_Temporal::Lee(path); }

    // The whole content of a file opened through the file class, or "<fails>".
    static std::string Lee_Por_Ruta(const std::string& path)
    {
        TFicheroULX f;
        if (!f.Abre(path.c_str(), Lee_Binario)) return "<fails>";
        DString all;
        f.Lee_Todo(all);
        // The result stops at the first zero byte, so this suits text contents only.
        return all.c_str();
    }

    Carpeta_Temporal carpeta_;
    // Refers into carpeta_, which must stay declared before it: members are initialised in the
    // order of declaration.
    const fs::path& dir_ = carpeta_.dir;
};

} // namespace

TEST_F(Multiplefiles, WrittenLayoutKeepsInsertionOrder)
{
    std::string a = Empaqueta("x.hmap", {{"b", "bee"}, {"a", "ay"}});
    std::string bytes = Bytes(a);
    ASSERT_GE(bytes.size(), 38u);
    // 25 characters and their zero make 26 bytes; the version, 1 in little-endian order, brings it
    // to 30.
    EXPECT_EQ(std::memcmp(bytes.data(), "ZarvoGPS File Packet file\0\1\0\0\0", 30), 0);
    int64_t index;
    std::memcpy(&index, bytes.data() + 30, 8);
    // First record: start marker, entry 0, size 3, name length 1, "b", data, end marker.
    EXPECT_EQ(bytes.substr(38, 21), std::string("\xbb\xaa\x44\x52\0\0\0\0\3\0\0\0\0\0\0\0\1\0\0\0b", 21));
    // The record head takes 4 + 4 + 8 + 4 + 1 = 21 bytes, so the data starts at 38 + 21 = 59.
    EXPECT_EQ(bytes.substr(59, 7), std::string("bee\xbb\xaa\x54\x52", 7));
    // The index lists "b" before "a"; the first entry's offset points at its size field.
    std::string idx = bytes.substr(index);
    EXPECT_EQ(idx.substr(0, 8), std::string("\xbb\xaa\x34\x52\2\0\0\0", 8));
    // In the index the name has a 2-byte length and a closing zero, unlike the 4-byte length
    // without terminator in the record.
    EXPECT_EQ(idx.substr(8, 4), std::string("\1\0b\0", 4));
    int64_t offset;
    std::memcpy(&offset, idx.data() + 12, 8);
    // 38 + 4 + 4: past the start marker and the entry number.
    EXPECT_EQ(offset, 46);
    EXPECT_EQ(idx.substr(idx.size() - 4), "\xbb\xaa\x64\x52");

    TArchivoMultipleRead r;
    ASSERT_TRUE(r.Abre(a.c_str()));
    EXPECT_EQ(r.Num_Entradas(), 2);
    EXPECT_GE(r.Busca("a"), 0);
    EXPECT_GE(r.Busca("b"), 0);
    EXPECT_EQ(r.Busca("c"), -1);
}

TEST_F(Multiplefiles, PathsInsideArchivesAreRedirected)
{
    Empaqueta("X.hmap", {{"a.txt", "alpha"}, {"empty", ""}, {"c.bin", "gamma"}});
    Empaqueta("Y.HMAP", {{"a.txt", "upper"}});
    fs::create_directories(dir_ / "plain");
    std::ofstream(Ruta("plain/a.txt")) << "plain";

    struct Caso {
        std::string path;
        std::string expected;
    };
    // Either separator works and the archive extension may be in capitals, but stored names are
    // case-sensitive and are not found under a subfolder; a real folder is read as usual.
    const Caso cases[] = {
        {"X.hmap/a.txt", "alpha"},   {"X.hmap\\c.bin", "gamma"},      {"Y.HMAP/a.txt", "upper"},
        {"X.hmap/A.TXT", "<fails>"}, {"X.hmap/sub/a.txt", "<fails>"}, {"X.hmap/missing", "<fails>"},
        {"plain/a.txt", "plain"},
    };
    for (const Caso& c : cases) EXPECT_EQ(Lee_Por_Ruta(Ruta(c.path)), c.expected) << c.path;

    // A stored file of 0 bytes: a window of length 0 whose first read reports the end.
    TFicheroULX f;
    ASSERT_TRUE(f.Abre(Ruta("X.hmap/empty").c_str(), Lee_Binario));
    EXPECT_EQ(f.Longitud64(), 0);
    char c;
    EXPECT_FALSE(f.Lee(&c, 1));
    EXPECT_TRUE(f.Fin_Fichero());

    // Text reading and versions work inside the window only.
    TFicheroULX t;
    ASSERT_TRUE(t.Abre(Ruta("X.hmap/a.txt").c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO));
    // The end marker and the next record follow these 5 bytes in the archive, so the line must end
    // with the window.
    DString line;
    t.Lee_Linea(line);
    EXPECT_EQ(line, "alpha");
    EXPECT_TRUE(t.Fin_Fichero());

    // Opening for writing is never redirected.
    TFicheroULX w;
    // Without redirection the path uses X.hmap as a folder, so the open fails and the archive
    // stays intact.
    EXPECT_FALSE(w.Abre(Ruta("X.hmap/a.txt").c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO));
    EXPECT_EQ(Lee_Por_Ruta(Ruta("X.hmap/a.txt")), "alpha");
}

TEST_F(Multiplefiles, EmptyIndexFindsNothing)
{
    std::string a = Empaqueta("e.hmap", {});
    TArchivoMultipleRead r;
    ASSERT_TRUE(r.Abre(a.c_str()));
    EXPECT_EQ(r.Num_Entradas(), 0);
    EXPECT_EQ(r.Busca("a"), -1);
    int64_t s, l;
    EXPECT_FALSE(r.Localiza(nullptr, "a", s, l));
}

TEST_F(Multiplefiles, KeptOpenSkinsNestAndInterleave)
{
    Empaqueta("s.vskin", {{"one", "11111111"}, {"two", "22222222"}});
    Empaqueta("t.vskin", {{"x", "x"}});
    Empaqueta("u.vskin", {{"y", "y"}});
    TFicheroULX outer, inner;
    ASSERT_TRUE(outer.Abre(Ruta("s.vskin/one").c_str(), Lee_Binario));
    char buf[4] = {};
    ASSERT_TRUE(outer.Lee(buf, 3));
    // Both files lie in one archive, yet each keeps its own position: outer has read 3 bytes and
    // must go on from there after inner reads 2.
    ASSERT_TRUE(inner.Abre(Ruta("s.vskin/two").c_str(), Lee_Binario));
    ASSERT_TRUE(inner.Lee(buf, 2));
    EXPECT_EQ(std::string(buf, 2), "22");
    ASSERT_TRUE(outer.Lee(buf, 2));
    EXPECT_EQ(std::string(buf, 2), "11");
    // Closing one user of the archive must not close it for the other, whose position is still 3 +
    // 2 = 5.
    inner.Cierra();
    EXPECT_EQ(outer.Retorna_Posicion(), 5);
    ASSERT_TRUE(outer.Lee(buf, 3));
    EXPECT_EQ(std::string(buf, 3), "111");
    EXPECT_TRUE(outer.Fin_Fichero());

    // Other skins fill the cache while "s" is still in use; a missing name fails.
    EXPECT_EQ(Lee_Por_Ruta(Ruta("t.vskin/x")), "x");
    EXPECT_EQ(Lee_Por_Ruta(Ruta("u.vskin/y")), "y");
    EXPECT_EQ(Lee_Por_Ruta(Ruta("s.vskin/none")), "<fails>");
    outer.Cierra();
    // With outer closed too, the archive must still open again by path.
    EXPECT_EQ(Lee_Por_Ruta(Ruta("s.vskin/two")), "22222222");
}

TEST_F(Multiplefiles, DamagedArchivesAreRefused)
{
    std::string good = Bytes(Empaqueta("g.hmap", {{"a", "abc"}, {"bb", "defg"}}));
    int64_t index;
    std::memcpy(&index, good.data() + 30, 8);
    auto put32 = [](std::string& s, size_t at, int32_t v) { std::memcpy(s.data() + at, &v, 4); };
    auto put64 = [](std::string& s, size_t at, int64_t v) { std::memcpy(s.data() + at, &v, 8); };
    const size_t first_entry = index + 8; // name length of the first index entry
    // Skips the 2-byte length, the one letter and its zero; the size follows 8 bytes later.
    const size_t first_offset = first_entry + 2 + 1 + 1;

    struct Caso {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const Caso cases[] = {
        {"header text", [](std::string& s) { s[3] = 'x'; }},
        {"header terminator", [](std::string& s) { s[25] = ' '; }},
        {"version", [&](std::string& s) { put32(s, 26, 2); }},
        {"index offset 9", [&](std::string& s) { put64(s, 30, 9); }},
        {"index offset past the end", [&](std::string& s) { put64(s, 30, s.size()); }},
        {"negative index offset", [&](std::string& s) { put64(s, 30, -1); }},
        {"index marker", [&](std::string& s) { put32(s, index, 0x12345678); }},
        {"huge count", [&](std::string& s) { put32(s, index + 4, 0x7fffffff); }},
        {"negative count", [&](std::string& s) { put32(s, index + 4, -1); }},
        {"entry offset past the end", [&](std::string& s) { put64(s, first_offset, s.size() + 100); }},
        {"entry size past the end", [&](std::string& s) { put64(s, first_offset + 8, 1LL << 40); }},
        {"truncated", [](std::string& s) { s.resize(s.size() - 10); }},
        {"cut inside the data", [](std::string& s) { s.resize(45); }},
    };
    for (const Caso& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        // Each damaged copy is tried twice, from memory through the index reader and from disk
        // through a path; both must refuse it.
        TFicheroULXdatos f(Lee_Binario, bytes.data(), static_cast<int32_t>(bytes.size()));
        TArchivoMultipleRead r;
        EXPECT_FALSE(r.Lee_Indice(f)) << c.what;
        std::string path = Ruta("bad.hmap");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(Lee_Por_Ruta(path + "/a"), "<fails>") << c.what;
    }

    // A record whose header does not match its index entry is not opened.
    std::string bytes = good;
    put64(bytes, 46, 4); // size field of record "a" (3 in the index)
    std::ofstream(Ruta("bad.hmap"), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(Lee_Por_Ruta(Ruta("bad.hmap/a")), "<fails>");
    EXPECT_EQ(Lee_Por_Ruta(Ruta("bad.hmap/bb")), "defg");
}

TEST_F(Multiplefiles, EntryWithAnEmptyName)
{
    // Other writers may store a file without a name: the index entry and the record
    // then hold a name of length 0.
    std::string bytes = Bytes(Empaqueta("e.hmap", {{"a", "abc"}}));
    int64_t index;
    std::memcpy(&index, bytes.data() + 30, 8);
    const size_t entry = index + 8;
    // The 4 bytes of length 1, "a" and zero become 3 zero bytes. The index comes last, so losing a
    // byte moves no record.
    bytes = bytes.substr(0, entry) + std::string(3, '\0') + bytes.substr(entry + 4);
    const int32_t no_name = 0;
    std::memcpy(bytes.data() + 54, &no_name, 4); // name length of the record
    TFicheroULXdatos f(Lee_Binario, bytes.data(), static_cast<int32_t>(bytes.size()));
    TArchivoMultipleRead r;
    ASSERT_TRUE(r.Lee_Indice(f));
    int64_t start = 0, length = 0;
    ASSERT_TRUE(r.Localiza(&f, "", start, length));
    // The name now takes no bytes, so the data starts right after its length field, at 54 + 4 =
    // 58, where the name "a" used to be.
    EXPECT_EQ(start, 58);
    EXPECT_EQ(length, 3);
}

TEST_F(Multiplefiles, OffsetsPastTwoGigabytes)
{
    // A sparse archive whose record lies beyond 2 GiB, indexed once with the full
    // offset and once with the sign-extended one that 32-bit writers produced.
    const int64_t far = (1LL << 31) + 1000;
    std::string path = Ruta("big.hmap");
    {
        TFicheroULX f(path.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        f.Escribe("ZarvoGPS File Packet file", 26);
        // The index offset is written as 0 here and filled in at byte 30 once the index position
        // is known.
        f << int32_t(1) << int64_t(0);
        // The size field must land on far itself, and 8 bytes of marker and entry number precede
        // it.
        f.Seek(far - 8);
        f << Marca_Inicio_Registro << int32_t(0) << int64_t(1) << int32_t(1);
        f.Escribe("pq", 2);
        f << Marca_Fin_Registro << Marca_Inicio_Registro << int32_t(1);
        int64_t second = f.Retorna_Posicion();
        f << int64_t(1) << int32_t(1);
        f.Escribe("rs", 2);
        f << Marca_Fin_Registro;
        int64_t index = f.Retorna_Posicion();
        // second is 2147484674, 26 past far; less 2^32 it is -2147482622, the same low 32 bits
        // read as signed. The reader has to turn it back.
        f << Marca_Inicio_Indice << int32_t(2) << "p" << far << int64_t(1) << "r" << (second - (1LL << 32))
          << int64_t(1) << Marca_Fin_Indice;
        f.Seek(30);
        f << index;
        ASSERT_TRUE(f.Cierra());
    }
    EXPECT_EQ(Lee_Por_Ruta(path + "/p"), "q");
    EXPECT_EQ(Lee_Por_Ruta(path + "/r"), "s");
}

TEST_F(Multiplefiles, WriterErrors)
{
    TArchivoMultipleWrite w;
    DString error, stored;
    EXPECT_FALSE(w.Abre(Ruta("no/such/folder/a.hmap").c_str(), error));
    EXPECT_EQ(error, DString("Could not open file for writing: ") + Ruta("no/such/folder/a.hmap").c_str());

    ASSERT_TRUE(w.Abre(Ruta("w.hmap").c_str(), error));
    std::string missing = Ruta("missing.txt");
    EXPECT_FALSE(w.Anyade_Fichero(missing.c_str(), stored, error));
    EXPECT_EQ(error, DString("File Not Found: ") + missing.c_str());

    // Two files of one bare name would make one of them unreachable.
    fs::create_directories(dir_ / "d1");
    fs::create_directories(dir_ / "d2");
    std::ofstream(Ruta("d1/f")) << "1";
    std::ofstream(Ruta("d2/f")) << "2";
    // The failed addition above does not spoil the writer: it still takes this file and closes
    // properly.
    EXPECT_TRUE(w.Anyade_Fichero(Ruta("d1/f").c_str(), stored, error));
    EXPECT_FALSE(w.Anyade_Fichero(Ruta("d2/f").c_str(), stored, error));
    EXPECT_TRUE(w.Cierra(error));
    EXPECT_EQ(Lee_Por_Ruta(Ruta("w.hmap/f")), "1");
}

TEST_F(Multiplefiles, NamesThatCouldLeaveTheArchiveAreRefused)
{
    // An archive listing one of these names is not read; the writer stores none.
    std::string good = Bytes(Empaqueta("n.hmap", {{"abcd", "data"}}));
    int64_t index;
    std::memcpy(&index, good.data() + 30, 8);
    // The name starts 20 bytes into the record and 2 bytes into the index entry. Each bad name has
    // 4 bytes like "abcd", so no offset moves.
    const size_t in_record = 38 + 20, in_index = index + 8 + 2;
    for (const std::string& bad :
         std::vector<std::string>{"../a", "a/bc", "a\\bc", "a..b", std::string("ab\0c", 4)}) {
        SCOPED_TRACE(bad);
        std::string bytes = good;
        bytes.replace(in_record, 4, bad);
        bytes.replace(in_index, 4, bad);
        TFicheroULXdatos f(Lee_Binario, bytes.data(), static_cast<int32_t>(bytes.size()));
        TArchivoMultipleRead r;
        EXPECT_FALSE(r.Lee_Indice(f));
        // Passed as a C string this name would end at its zero and arrive as "ab", no longer the
        // name under test.
        if (bad.find('\0') != std::string::npos) continue;

        TArchivoMultipleWrite w;
        DString error;
        ASSERT_TRUE(w.Abre(Ruta("w.hmap").c_str(), error));
        EXPECT_FALSE(w.Anyade_Fichero_Como(Ruta("n.hmap").c_str(), DString(bad.c_str()), error));
        EXPECT_TRUE(std::string(error.c_str()).starts_with("Not a valid name for a stored file: "));
    }
    // The same bytes under the good name read.
    TFicheroULXdatos f(Lee_Binario, good.data(), static_cast<int32_t>(good.size()));
    EXPECT_TRUE(TArchivoMultipleRead().Lee_Indice(f));
}

TEST_F(Multiplefiles, TheTargetIsReplacedOnlyByAWholeArchive)
{
    const std::string target = Ruta("t.hmap");
    std::ofstream(target, std::ios::binary) << "old archive";
    std::ofstream(Ruta("f"), std::ios::binary) << "1";
    DString error, stored;
    // The first pass gives up through Abandona, the second by letting the writer go out of scope;
    // both must drop the partial file.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        TArchivoMultipleWrite w;
        ASSERT_TRUE(w.Abre(target.c_str(), error));
        ASSERT_TRUE(w.Anyade_Fichero(Ruta("f").c_str(), stored, error));
        if (!destroyed) w.Abandona();
    }
    EXPECT_EQ(Bytes(target), "old archive");
    EXPECT_FALSE(fs::exists(target + ".$$$"));

    TArchivoMultipleWrite w;
    ASSERT_TRUE(w.Abre(target.c_str(), error));
    ASSERT_TRUE(w.Anyade_Fichero(Ruta("f").c_str(), stored, error));
    // Until Cierra the new content is kept apart, so the old archive is still whole.
    EXPECT_EQ(Bytes(target), "old archive");
    ASSERT_TRUE(w.Cierra(error)) << error.c_str();
    EXPECT_EQ(Lee_Por_Ruta(target + "/f"), "1");
}

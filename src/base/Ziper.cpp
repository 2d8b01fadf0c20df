/*
 * Unpacks zip, gzip and tar.gz archives to disk, hands small zip entries to a callback in memory,
 * and packs files into zips and memory blocks into zlib streams. What goes to disk is read in
 * blocks: TLimites counts a block first, then Escribe_Todo writes it to the descriptor that
 * Crea_Salida opened. When a limit stops the work, the output is removed and the reason stays in a
 * string of the calling thread, which Error_Descompresion returns. TZiperReaderT builds on the zip
 * extraction to serve a path that runs through an archive as a temporary file.
 */
#include "base/Ziper.h"

#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Registra.h"

#include <libdeflate.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr size_t Trozo = 256000;
// Recorre_Archivos_Zip holds an entry whole in memory, so entries that declare this many bytes or
// more are passed over.
constexpr int64_t Maximo_Recorrido = 1000000;
constexpr int64_t Mega = 1 << 20;
// Longer GNU long names than a path can be are damage.
constexpr int64_t Largo_Nombre_Maximo = 4096;
// Below this many written bytes the ratio is not looked at: small files of one
// repeated byte are legitimate.
constexpr int64_t Minimo_Ratio = 64 * Mega;

// Kept per thread, so unpackings running at the same time do not overwrite each other's reason.
thread_local std::string error_descompresion;

// Memory blocks are deflated at zlib's default level.
constexpr int Nivel_Deflate = 6;

struct Libera_Compresor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The limits of one unpacking, from the settings; each written block is counted.
class TLimites {
public:
    // Settings below 1 count as 1, so a zero does not stop every unpacking. maximo is in bytes and
    // can only lower the pack limit; 0 leaves the setting alone.
    explicit TLimites(int64_t maximo = 0)
        : miembro_(std::max<int64_t>(1, Config_Base().Unpack_Max_Member_MB) * Mega),
          pack_(std::max<int64_t>(1, Config_Base().Unpack_Max_Pack_MB) * Mega),
          ratio_(std::max<int64_t>(1, Config_Base().Unpack_Max_Ratio))
    {
        if (maximo > 0) pack_ = std::min(pack_, maximo);
        // A new unpacking drops the reason left by the one before it in this thread.
        error_descompresion.clear();
    }
    // Only the count of the current file restarts; the pack total, which the ratio also uses, runs
    // on over all entries.
    void Nuevo_Miembro() { escrito_miembro_ = 0; }
    // False, with the reason kept, when n more bytes pass a limit; comprimidos is
    // the compressed bytes read for what was written so far.
    bool Admite(int64_t n, int64_t comprimidos)
    {
        // Counted before the caller writes, so the block that passes a limit never reaches the
        // disk.
        escrito_miembro_ += n;
        escrito_pack_ += n;
        DString razon;
        // The first limit passed gives the wording. A pack limit that is not a whole number of
        // MiB, as maximo can make it, is told in bytes: 1500000 would otherwise read as 1 MiB.
        // With a ratio of 100 and 1 MiB of compressed input, the last test stops the work beyond
        // 100 MiB written.
        if (escrito_miembro_ > miembro_)
            razon << "a file of the archive is larger than " << int(miembro_ / Mega) << " MiB";
        else if (escrito_pack_ > pack_ && pack_ % Mega == 0)
            razon << "the archive unpacks to more than " << int(pack_ / Mega) << " MiB";
        else if (escrito_pack_ > pack_)
            razon << "the archive unpacks to more than " << (long long)pack_ << " bytes";
        else if (escrito_pack_ > Minimo_Ratio && escrito_pack_ > ratio_ * std::max<int64_t>(comprimidos, 1))
            razon << "the archive unpacks to more than " << int(ratio_) << " times its size";
        if (razon.Es_Vacia()) return true;
        error_descompresion = std::string("Unpacking stopped: ") + razon.c_str();
        return false;
    }

private:
    // The first two are in bytes; the ratio is a plain factor.
    int64_t miembro_, pack_, ratio_;
    int64_t escrito_miembro_ = 0, escrito_pack_ = 0;
};

// Creates the file for writing; an existing symbolic link of that name is
// replaced, never followed.
int Crea_Salida(const char* ruta)
{
    // O_NOFOLLOW makes open fail with ELOOP when the name itself is a symbolic link, while an
    // existing regular file is emptied and reused.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(ruta, flags, 0666);
    // The link is removed, not its target. O_EXCL then makes the second open fail if something has
    // taken the name in between.
    if (fd < 0 && errno == ELOOP && ::unlink(ruta) == 0) fd = ::open(ruta, flags | O_EXCL, 0666);
    return fd;
}

// A write may take fewer bytes than asked or be interrupted by a signal, so it goes on from where
// it stopped. On false, part of the data may already be in the file.
bool Escribe_Todo(int fd, const void* datos, size_t n)
{
    const char* p = static_cast<const char*>(datos);
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

// The part after the last '/' or '\'.
const char* Parte_Nombre(const char* ruta)
{
    // The result points into ruta and lives as long as it does. A path ending in a separator, such
    // as "img/", gives an empty string.
    const char* nombre = ruta;
    for (const char* p = ruta; *p; p++)
        if (*p == '/' || *p == '\\') nombre = p + 1;
    return nombre;
}

// Closes the archive on every return path. f is null when it could not be opened, which the
// callers test before anything else.
struct Zip_Lector {
    unzFile f;
    explicit Zip_Lector(const char* ruta) : f(unzOpen64(ruta)) {}
    ~Zip_Lector()
    {
        if (f) unzClose(f);
    }
};

// Makes current the entry whose whole name is the name, ignoring case; without one,
// the first, in archive order, whose name part is the name (symbol packs and KMZ
// files keep their images in folders and name them bare). So "x.txt" is the entry
// "x.txt" even where "files/x.txt" comes first.
bool Busca_Entrada(unzFile f, const char* nombre)
{
    // An empty name would match a folder entry such as "img/" in the second pass, since its name
    // part is empty.
    if (!*nombre) return false;
    for (const bool entera : {true, false})
        for (int r = unzGoToFirstFile(f); r == UNZ_OK; r = unzGoToNextFile(f)) {
            // The library adds no NUL to a name that fills the space given, so byte 256 is set to
            // 0 below. Longer names are compared by their first 256 bytes.
            char entrada[258] = {};
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(f, &info, entrada, 257, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
            entrada[256] = 0;
            if (Compara_Sin_Mayusculas(entera ? entrada : Parte_Nombre(entrada), nombre) == 0) return true;
        }
    return false;
}

// Copies the current entry, of that many compressed bytes, into the descriptor;
// limite is false when the limits stopped it.
bool Copia_Entrada(unzFile f, int fd, int64_t comprimidos, bool& limite)
{
    // Set before the first return, so the caller can read it whatever the outcome.
    limite = false;
    if (unzOpenCurrentFile(f) != UNZ_OK) return false;
    std::vector<char> buffer(Trozo);
    // The limits start afresh for this one entry. The ratio is measured against the entry's whole
    // compressed size, not against what has been read so far.
    TLimites limites;
    bool ok = true;
    for (;;) {
        const int n = unzReadCurrentFile(f, buffer.data(), unsigned(buffer.size()));
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!limites.Admite(n, comprimidos)) {
            limite = true;
            ok = false;
            break;
        }
        if (!Escribe_Todo(fd, buffer.data(), size_t(n))) {
            ok = false;
            break;
        }
    }
    // Closing checks the entry's CRC.
    return unzCloseCurrentFile(f) == UNZ_OK && ok;
}

// The size field of a tar header: octal digits, blanks skipped, ended by NUL.
bool Tamano_Tar(const uint8_t* campo, int64_t& tamano)
{
    // For example "00000001750" gives 1000. A field of blanks or one that starts with NUL gives 0;
    // any other character that is not an octal digit fails.
    tamano = 0;
    for (int i = 0; i < 12 && campo[i]; i++) {
        if (campo[i] == ' ') continue;
        if (campo[i] < '0' || campo[i] > '7' || tamano > (INT64_MAX >> 3)) return false;
        tamano = tamano * 8 + (campo[i] - '0');
    }
    return true;
}

} // namespace

bool Descomprime_Archivo_Zip(const char* zip, const char* interno, const char* salida, bool primero)
{
    Zip_Lector z(zip);
    if (!z.f || !interno || !salida) return false;
    // Only the name part of interno is looked for, so "files/x.txt" searches for "x.txt". With
    // primero, the first entry of the archive stands in when nothing matches.
    if (!Busca_Entrada(z.f, Parte_Nombre(interno)))
        if (!primero || unzGoToFirstFile(z.f) != UNZ_OK) return false;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(z.f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    const int fd = Crea_Salida(salida);
    if (fd < 0) return false;
    bool limite;
    const bool ok = Copia_Entrada(z.f, fd, int64_t(info.compressed_size), limite);
    // Closing can report a write error that came late, so its result counts too.
    const bool cerrado = ::close(fd) == 0;
    // Only a stop by the limits removes the output here; after another failure the caller decides
    // what to do with the partial file.
    if (limite) ::unlink(salida);
    return cerrado && ok;
}

// Names are appended to what the list already holds, and those added before a failure stay in it.
bool Lista_Archivos_Zip(const char* zip, Vector<DString>& lista)
{
    Zip_Lector z(zip);
    if (!z.f || unzGoToFirstFile(z.f) != UNZ_OK) return false;
    for (;;) {
        char nombre[258] = {};
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(z.f, &info, nombre, 257, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        nombre[256] = 0;
        lista.Anyadir(DString(nombre));
        const int r = unzGoToNextFile(z.f);
        if (r == UNZ_END_OF_LIST_OF_FILE) return true;
        if (r != UNZ_OK) return false;
    }
}

// Returns how many entries the callback received. An entry that is too large, cannot be read or
// fails its check is passed over and the walk goes on.
int Recorre_Archivos_Zip(const char* zip, void* contexto, TCallbackZip callback)
{
    Zip_Lector z(zip);
    if (!z.f || unzGoToFirstFile(z.f) != UNZ_OK) return 0;
    int hechas = 0;
    for (;;) {
        char nombre[258] = {};
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(z.f, &info, nombre, 257, nullptr, 0, nullptr, 0) != UNZ_OK) return 0;
        nombre[256] = 0;
        const int64_t tamano = int64_t(info.uncompressed_size);
        if (tamano < Maximo_Recorrido && unzOpenCurrentFile(z.f) == UNZ_OK) {
            // The extra byte shows when an entry holds more than it declares: with 10 declared, an
            // 11th byte read makes leidos differ from tamano. It also keeps the buffer from being
            // empty for an entry of 0 bytes.
            std::vector<uint8_t> datos(size_t(tamano) + 1);
            int64_t leidos = 0;
            for (;;) {
                const int n = unzReadCurrentFile(z.f, datos.data() + leidos, unsigned(tamano + 1 - leidos));
                if (n <= 0) {
                    if (n < 0) leidos = -1;
                    break;
                }
                leidos += n;
                if (leidos > tamano) break;
            }
            // The close runs first in every case, and reports a CRC mismatch once the data has
            // been read to its end.
            const bool entera = unzCloseCurrentFile(z.f) == UNZ_OK && leidos == tamano;
            if (entera && callback) {
                // The buffer is freed after this round, so the callback must copy what it wants to
                // keep.
                callback(contexto, zip, nombre, tamano, datos.data());
                hechas++;
            }
        }
        if (unzGoToNextFile(z.f) != UNZ_OK) return hechas;
    }
}

bool Descomprime_Archivo_GZ(const char* gz, const char* salida)
{
    gzFile g = gzopen(gz, "rb");
    if (!g) return false;
    const int fd = Crea_Salida(salida);
    if (fd < 0) {
        gzclose(g);
        return false;
    }
    bool ok = true, limite = false;
    TLimites limites;
    std::vector<char> buffer(Trozo);
    for (;;) {
        const int n = gzread(g, buffer.data(), unsigned(buffer.size()));
        if (n < 0) ok = false;
        if (n <= 0) break;
        // gzoffset is the position in the compressed file, so here the ratio follows the input as
        // it is consumed.
        if (!limites.Admite(n, gzoffset(g))) {
            ok = false;
            limite = true;
            break;
        }
        if (!Escribe_Todo(fd, buffer.data(), size_t(n))) {
            ok = false;
            break;
        }
    }
    ok = ::close(fd) == 0 && ok;
    if (limite) ::unlink(salida);
    // gzclose also reports a stream that broke off in the middle, so a truncated file gives false
    // even when all reads looked normal.
    return gzclose(g) == Z_OK && ok;
}

// Whether the bare name is one of the list, compared without regard to case.
bool En_Lista(const Vector<DString>* solo, const char* nombre)
{
    // No list means that every name is wanted.
    if (!solo) return true;
    for (int i = 0; i < solo->Num(); i++)
        if (Compara_Sin_Mayusculas((*solo)[i].c_str(), nombre) == 0) return true;
    return false;
}

bool Descomprime_TGZ(const char* gz, const char* carpeta, Vector<DString>* escritos, const Vector<DString>* solo,
                     int64_t maximo)
{
    Registra_Linea("tgz1");
    // Made before the file is opened, so a pack that cannot be opened does not leave an older
    // reason standing.
    TLimites limites(maximo);
    gzFile g = gzopen(gz, "rb");
    if (!g) return false;
    Registra_Linea("tgz2");
    Registra_Linea("tgz3");
    uint8_t b[512];
    int fd = -1;
    // resto is the bytes of the open file still to write; saltar is whole 512-byte blocks still to
    // pass over.
    int64_t resto = 0, saltar = 0;
    // A GNU long name: the bytes of it still to read, and the name for the next entry.
    int64_t largo = 0;
    std::string nombre_largo;
    bool fin = false, ok = true, limite = false, final_pedido = false;
    // Paths opened for writing, each once: removed after a limit stop, otherwise reported through
    // escritos.
    std::vector<std::string> hechos;
    // Each round reads one tar block, and the state left by the last header says what it is: data
    // to skip, part of a long name, data of the open file, or else a new header. A header starts
    // at most one of these. The header test must come last, since a data block may begin with a
    // zero byte and would pass for the end of the archive.
    while (ok && !fin) {
        const int n = gzread(g, b, sizeof b);
        Registra_Linea("tgz4");
        // A pack that ends before its closing zero block counts as failed.
        if (n != int(sizeof b)) {
            ok = false;
            break;
        }
        if (saltar > 0) {
            saltar--;
            continue;
        }
        if (largo > 0) {
            const size_t k = size_t(std::min<int64_t>(largo, 512));
            nombre_largo.append(reinterpret_cast<const char*>(b), k);
            largo -= int64_t(k);
            continue;
        }
        if (fd >= 0) {
            Registra_Linea("tgz6");
            // Tar fills the last data block up to 512 bytes; only the real ones are written, so a
            // file of 1000 bytes takes 512 and then 488.
            const size_t k = size_t(std::min<int64_t>(resto, 512));
            if (!limites.Admite(int64_t(k), gzoffset(g))) {
                ok = false;
                limite = true;
                break;
            }
            ok = Escribe_Todo(fd, b, k);
            resto -= int64_t(k);
            if (resto == 0) {
                ok = ::close(fd) == 0 && ok;
                fd = -1;
                // Stops without reading the rest of the pack, which saves unpacking entries nobody
                // asked for.
                if (final_pedido) {
                    fin = true;
                    break;
                }
            }
            continue;
        }
        Registra_Linea("tgz5");
        if (b[0] == 0) {
            fin = true;
            break;
        }
        int64_t tamano;
        if (!Tamano_Tar(b + 124, tamano)) {
            ok = false;
            break;
        }
        // The data blocks of an 'L' entry hold the name of the entry that follows.
        if (b[156] == 'L') {
            if (tamano > Largo_Nombre_Maximo) {
                ok = false;
                break;
            }
            nombre_largo.clear();
            largo = tamano;
            continue;
        }
        char nombre_entrada[101];
        std::memcpy(nombre_entrada, b, 100);
        // A name of exactly 100 bytes fills its field without a NUL.
        nombre_entrada[100] = 0;
        // The long name read before the entry stands for its cut one, up to its NUL.
        const std::string entrada = nombre_largo.empty() ? nombre_entrada : nombre_largo.c_str();
        // The long name serves one entry only, even if that entry is then skipped.
        nombre_largo.clear();
        // Folders in the entry's name are dropped, so everything lands directly in carpeta.
        const char* nombre = Parte_Nombre(entrada.c_str());
        // Folders, links and other special entries are not written.
        const bool regular = b[156] == 0 || b[156] == '0';
        const bool valido = *nombre && std::strcmp(nombre, ".") != 0 && std::strcmp(nombre, "..") != 0;
        // Entries that are not written have their data skipped as well.
        if (!regular || !valido || !En_Lista(solo, nombre)) {
            // Rounded up to whole blocks: 1000 bytes take 2, and 0 bytes take none.
            saltar = (tamano + 511) / 512;
            continue;
        }
        // An empty entry has no data blocks to close it on, so no file is made and it does not
        // count as written.
        if (tamano == 0) continue;
        TStringNomFitx ruta;
        ruta.Pon_Dir_Nombre(carpeta, nombre);
        fd = Crea_Salida(ruta.c_str());
        if (fd < 0) {
            ok = false;
            break;
        }
        limites.Nuevo_Miembro();
        resto = tamano;
        // A name that comes twice overwrites the first file and is counted once, which keeps the
        // count comparable with the list asked for.
        if (std::find(hechos.begin(), hechos.end(), ruta.c_str()) == hechos.end()) hechos.push_back(ruta.c_str());
        // Every file asked for is there once the last of them is written whole.
        if (solo && int(hechos.size()) == solo->Num()) final_pedido = true;
    }
    // Still open only when the loop ended in the middle of a file.
    if (fd >= 0) ::close(fd);
    // Past a limit nothing of the pack stays behind.
    if (limite)
        for (const std::string& h : hechos) ::unlink(h.c_str());
    else if (escritos)
        for (const std::string& h : hechos) escritos->Anyadir(DString(h.c_str()));
    if (!fin) {
        gzclose(g);
        return false;
    }
    Registra_Linea("tgz7");
    if (gzclose(g) != Z_OK) return false;
    Registra_Linea("tgz8");
    // Reached when the pack was read properly but nothing in it was wanted or could be written as
    // a file.
    if (ok && hechos.empty()) {
        error_descompresion = "The archive holds no file to unpack";
        return false;
    }
    // ok can still be false here: the last file asked for sets fin even if its final write or
    // close failed.
    return ok;
}

// Empty when no reason was kept. The pointer is into this thread's string, so copy the text before
// the next unpacking in the same thread.
const char* Error_Descompresion()
{
    return error_descompresion.c_str();
}

// One compressor per thread, made at first use and freed when the thread ends, because it cannot
// serve two threads at once. Callers must not free it; it is null if it could not be allocated.
libdeflate_compressor* Compresor_Zlib()
{
    thread_local std::unique_ptr<libdeflate_compressor, Libera_Compresor> c(libdeflate_alloc_compressor(Nivel_Deflate));
    return c.get();
}

// On failure the result is null and n_salida is 0. An input of 0 bytes is valid, even with a null
// pointer, and gives a zlib stream of an empty block.
std::unique_ptr<uint8_t[]> Comprime_Memoria(const uint8_t* datos, int64_t n, int64_t& n_salida)
{
    n_salida = 0;
    libdeflate_compressor* c = Compresor_Zlib();
    if (n < 0 || (!datos && n > 0) || !c) return nullptr;
    static const uint8_t vacio = 0;
    const size_t limite = libdeflate_zlib_compress_bound(c, size_t(n));
    // Without memory this gives null instead of throwing, so it fails like the other cases.
    std::unique_ptr<uint8_t[]> salida(new (std::nothrow) uint8_t[limite]);
    if (!salida) return nullptr;
    const size_t longitud = libdeflate_zlib_compress(c, datos ? datos : &vacio, size_t(n), salida.get(), limite);
    if (longitud == 0) return nullptr;
    n_salida = int64_t(longitud);
    return salida;
}

// n_destino carries the room in destino on entry and the bytes written on success; a failure
// leaves it as it was. Data that does not fit fails, so the caller must know the unpacked size
// beforehand.
bool Descomprime_Memoria(const uint8_t* datos, int64_t n, uint8_t* destino, int64_t& n_destino)
{
    if (!datos || n < 0 || !destino || n_destino < 0) return false;
    uLongf longitud = uLongf(n_destino);
    if (uncompress(destino, &longitud, datos, uLong(n)) != Z_OK) return false;
    n_destino = int64_t(longitud);
    return true;
}

bool Comprime_Archivos_Zip(const char* zip, const Vector<DString>& nombres, const Vector<DString>& ficheros)
{
    // Checked before the archive is opened, since opening it replaces an existing file.
    if (nombres.Num() != ficheros.Num()) return false;
    zipFile z = zipOpen64(zip, APPEND_STATUS_CREATE);
    if (!z) return false;
    bool ok = true;
    std::vector<char> buffer(Trozo);
    for (int i = 0; i < nombres.Num() && ok; i++) {
        std::FILE* f = std::fopen(ficheros[i].c_str(), "rb");
        if (!f) {
            ok = false;
            break;
        }
        struct stat st;
        // Must be known before the data, because the entry's header is written first. Sizes from
        // 0xFFFFFFFF on do not fit the 32-bit fields and need the zip64 form.
        const bool grande = ::fstat(::fileno(f), &st) == 0 && st.st_size >= 0xFFFFFFFFLL;
        zip_fileinfo info = {};
        if (zipOpenNewFileInZip64(z, nombres[i].c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, grande) != ZIP_OK) {
            std::fclose(f);
            ok = false;
            break;
        }
        for (;;) {
            const size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
            if (n > 0 && zipWriteInFileInZip(z, buffer.data(), unsigned(n)) != ZIP_OK) ok = false;
            // A short read means the end of the file or an error, and ferror tells which.
            if (n < buffer.size()) {
                if (std::ferror(f)) ok = false;
                break;
            }
            if (!ok) break;
        }
        std::fclose(f);
        if (zipCloseFileInZip(z) != ZIP_OK) ok = false;
    }
    // Called after a failure too, as it releases the handle; the result is still false then.
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

bool Comprime_Archivo_Zip(const char* zip, const char* nombre, const char* fichero)
{
    Vector<DString> nombres, ficheros;
    nombres.Anyadir(DString(nombre));
    ficheros.Anyadir(DString(fichero));
    return Comprime_Archivos_Zip(zip, nombres, ficheros);
}

// Treats the folder part of ruta as a zip file and its last part as the entry. With anyade_zip a
// folder without extension gets one, so "packs/a/b.png" looks for b.png in packs/a.zip. If the
// folder part is no existing zip, nothing is extracted and extraido is not set here.
TZiperReaderT::TZiperReaderT(const char* ruta, bool anyade_zip)
{
    const TStringNomFitx camino(ruta);
    TStringNomFitx archivo(camino.Directorio());
    if (archivo.Es_Vacia()) return;
    if (archivo.Retorna_Extension().Es_Vacia() && anyade_zip) archivo.Anyade_Extension("zip");
    if (!archivo.Es_Extension("zip") || !archivo.Existe()) return;
    const DString nombre = camino.Nombre();
    // The temporary file keeps the entry's extension, for readers that go by it.
    temporal = GestorTemporales.Nuevo_Archivo(camino.Retorna_Extension().c_str());
    if (Descomprime_Archivo_Zip(archivo.c_str(), nombre.c_str(), temporal.c_str())) {
        extraido = true;
        interno.Pon_Dir_Nombre(archivo.c_str(), nombre.c_str());
    } else {
        GestorTemporales.Borra_Archivo(temporal.c_str());
        temporal = "";
    }
}

TZiperReaderT::~TZiperReaderT()
{
    // A failed extraction has already removed its file in the constructor.
    if (extraido) GestorTemporales.Borra_Archivo(temporal.c_str());
}

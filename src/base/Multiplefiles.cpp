/*
 * Packs many files into one archive and reads them back. The writer puts down a header, one record
 * per file and finally an index, whose position it then patches into the header. The reader checks
 * header and index, sorts the entries by name, and finds a member by binary search, checking its
 * record before handing out its byte range. For ".vskin" archives a shared cache keeps readers
 * open and lends windows over their files; each window lent counts as a use until
 * Libera_Fichero_Compartido, and only readers without uses are closed to make room.
 */
#include "base/Multiplefiles.h"

#include "base/Monitor_proc.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr uint32_t Modo_Lectura = FITX_ULX_LECTURA | FITX_ULX_BINARIO | FITX_ULX_HANDLE;
constexpr uint32_t Modo_Escritura =
    FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_ACTUALIZA | FITX_ULX_HANDLE | FITX_ULX_SEGURO;
constexpr int64_t Tam_Cabecera = 38;
// Smallest index entry: 16-bit length, the 0 byte, offset and size.
constexpr int64_t Tam_Minimo_Entrada = 2 + 1 + 8 + 8;
// Files are copied in pieces of at most this many bytes, so the buffer does not grow with the
// file.
constexpr int64_t Trozo_Copia = 5000000;

// Archives kept open for ".vskin" skins, shared by every window borrowed from them.
struct Cache_Archivos {
    std::recursive_mutex lock;
    VectorP<TArchivoMultipleRead> archivos{3, 3, true};

    TArchivoMultipleRead* Busca(const TStringNomFitx& path)
    {
        for (int i = 0; i < archivos.Num(); i++)
            if (archivos.Existe(i) && archivos.Elem(i).Ruta() == path) return &archivos.Elem(i);
        return nullptr;
    }
};

Cache_Archivos& Cache()
{
    static Cache_Archivos c;
    return c;
}

} // namespace

TVirtualFatMultipleFiles* Redirector_Archivos()
{
    static TArchivoMultipleRead lector;
    return &lector;
}

bool operator<(const TMIndexFile& a, const TMIndexFile& b)
{
    // Busca halves the index using this same Compara, so the sort order and the search must change
    // together.
    return a.nombre.Compara(b.nombre.c_str()) < 0;
}
bool operator==(const TMIndexFile& a, const TMIndexFile& b)
{
    return a.nombre.Compara(b.nombre.c_str()) == 0;
}

bool Nombre_Miembro_Valido(std::string_view name)
{
    // The explicit length 3 keeps the 0 character in the set; without it the view would end before
    // it. ".." is refused anywhere, so "a..b" fails too. An empty name passes here, and the writer
    // refuses it separately.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool TVirtualFatMultipleFiles::Abre_Fichero_Compartido(const TStringNomFitx&, const DString&, TFicheroULX&,
                                                       bool& error)
{
    // False with error clear means the request is not handled here, as opposed to a failed
    // attempt.
    error = false;
    return false;
}

void TVirtualFatMultipleFiles::Libera_Fichero_Compartido(const TStringNomFitx&) {}

// --- Reader ---

TArchivoMultipleRead::TArchivoMultipleRead() : indice_(100, 100, true) {}

TArchivoMultipleRead::~TArchivoMultipleRead() = default;

bool TArchivoMultipleRead::Es_Archivo_Multiple(const TStringNomFitx& path)
{
    // Only the extension and the file's existence are tested; the contents are checked when the
    // index is read.
    return (path.Es_Extension("hmap") || path.Es_Extension("vskin")) && path.Existe();
}

bool TArchivoMultipleRead::Localiza_Fichero(TFicheroULX& file, const TStringNomFitx&, const DString& inner,
                                            int64_t& start, int64_t& length)
{
    // The reader is temporary, so each call reads and sorts the whole index again. The seek comes
    // first because Lee_Indice reads the header from the current position.
    TArchivoMultipleRead reader;
    return file.Seek(0) >= 0 && reader.Lee_Indice(file) && reader.Localiza(&file, inner, start, length);
}

bool TArchivoMultipleRead::Lee_Indice(TFicheroULX& file)
{
    indice_.Vacia();
    int64_t size = file.Longitud64();
    char header[sizeof Cabecera_Archivo_Multiple];
    int32_t version = 0, marker = 0, count = 0;
    int64_t index = 0;
    if (!file.Lee(header, sizeof header) ||
        std::memcmp(header, Cabecera_Archivo_Multiple, sizeof header) != 0)
        return false;
    file >> version >> index;
    if (file.Hay_Fallo() || version != Version_Archivo_Multiple || index < Tam_Cabecera || index > size - 8)
        return false;
    // In a file of 1000 bytes with the index at 900, 92 bytes follow the marker and the count, so
    // a count above 92 / 19 = 4 is refused before any entry is read.
    file.Seek(index);
    file >> marker >> count;
    // The count and every entry are bounded by the bytes the file holds.
    if (file.Hay_Fallo() || marker != Marca_Inicio_Indice || count < 0 ||
        count > (size - index - 8) / Tam_Minimo_Entrada)
        return false;
    // Index names always carry a 16-bit length, whatever the caller set.
    uint32_t width = file.Ancho_Longitud();
    file.Pon_Ancho_Longitud(2);
    // The result is kept rather than returned, so the caller's width is restored on failure too.
    bool ok = Lee_Entradas(file, count, size);
    file.Pon_Ancho_Longitud(width);
    return ok;
}

bool TArchivoMultipleRead::Lee_Entradas(TFicheroULX& file, int32_t count, int64_t size)
{
    for (int32_t i = 0; i < count; i++) {
        // Until Inserta the entry belongs to this loop, which is why the failure path deletes it.
        auto* e = new TMIndexFile;
        const int64_t antes = file.Retorna_Posicion();
        file >> e->nombre;
        // A 0 byte inside a name would cut it short: the name read fills its length.
        const bool entero = file.Retorna_Posicion() - antes == 2 + e->nombre.Longitud() + 1;
        // An offset of 3000000000 kept in 32 bits reads back as -1294967296; adding 2^32 restores
        // it.
        file >> e->offset >> e->tamanyo;
        // Writers that kept 32-bit positions sign-extended offsets past 2 GiB.
        if (e->offset < 0 && e->offset >= INT32_MIN) e->offset += int64_t(1) << 32;
        // An offset points at the record's size field, 8 bytes past the record's start, and 12
        // bytes must remain for the size and the name length. The data size is compared by
        // subtraction, since adding two large stored values could overflow.
        if (file.Hay_Fallo() || !entero || !Nombre_Miembro_Valido(e->nombre.Vista()) ||
            e->offset < Tam_Cabecera + 8 || e->tamanyo < 0 || e->offset > size - 12 ||
            e->tamanyo > size - 12 - e->offset) {
            delete e;
            // One bad entry rejects the whole index, so no partial list remains.
            indice_.Vacia();
            return false;
        }
        indice_.Inserta(e, indice_.Num());
    }
    // The file holds the entries in the order they were added; Busca needs them sorted.
    indice_.Ordena();
    return true;
}

int TArchivoMultipleRead::Busca(const char* name) const
{
    int n = indice_.Num();
    if (n == 0) return -1;
    auto compare = [&](int i) { return indice_.Elem(i).nombre.Compara(name); };
    int lo = 0, hi = n - 1;
    // Stops when lo and hi are neighbours or equal, so both ends still need the test after the
    // loop. Among 5 entries, a search for the first one tries 2 and 1, then finds it at lo = 0.
    while (lo + 1 < hi) {
        int mid = (lo + hi) / 2;
        int c = compare(mid);
        if (c == 0) return mid;
        if (c < 0)
            lo = mid;
        else
            hi = mid;
    }
    if (compare(lo) == 0) return lo;
    return compare(hi) == 0 ? hi : -1;
}

bool TArchivoMultipleRead::Localiza(TFicheroULX* file, const char* name, int64_t& start, int64_t& length)
{
    int i = Busca(name);
    if (i < 0) return false;
    const TMIndexFile& e = indice_.Elem(i);
    int32_t n = e.nombre.Longitud();
    // With a file, the record must repeat the index's size and name; with null, the index alone is
    // trusted to give the range.
    if (file) {
        int64_t size = 0;
        int32_t stored_length = 0;
        file->Seek(e.offset);
        *file >> size >> stored_length;
        if (file->Hay_Fallo() || size != e.tamanyo || stored_length != n) return false;
        std::vector<char> stored(n);
        // An empty name has no bytes to compare (and no buffer to read them into).
        if (n > 0 && (!file->Lee(stored.data(), n) || std::memcmp(stored.data(), e.nombre.c_str(), n) != 0))
            return false;
        if (e.offset + 12 + n + e.tamanyo > file->Longitud64()) return false;
    }
    // The data follows the 8-byte size, the 4-byte length and the name: offset 46 with a
    // 5-character name starts at 63.
    start = e.offset + 12 + n;
    length = e.tamanyo;
    return true;
}

bool TArchivoMultipleRead::Abre(const char* archive)
{
    if (!fichero_.Abre(archive, Modo_Lectura)) return false;
    if (!Lee_Indice(fichero_)) {
        fichero_.Cierra();
        return false;
    }
    ruta_ = archive;
    return true;
}

// Each window keeps its own position over the shared descriptor, so windows of
// one archive may be read nested or interleaved.
bool TArchivoMultipleRead::Abre_Entrada(const DString& inner, TFicheroULX& file, bool& error)
{
    int64_t start = 0, length = 0;
    if (!Localiza(&fichero_, inner, start, length) || !file.Abre_Ventana(fichero_, ruta_)) {
        error = true;
        return false;
    }
    file.Pon_Ventana(start, length);
    // Counted only once the window is open, so a failed open needs no release.
    usos_++;
    return true;
}

void TArchivoMultipleRead::Libera()
{
    if (usos_ > 0) usos_--;
}

bool TArchivoMultipleRead::Cierra_Si_Libre()
{
    if (usos_ > 0) return false;
    fichero_.Cierra();
    return true;
}

bool TArchivoMultipleRead::Abre_Fichero_Compartido(const TStringNomFitx& archive, const DString& inner,
                                                   TFicheroULX& file, bool& error)
{
    error = false;
    if (!archive.Es_Extension("vskin")) return false;
    Cache_Archivos& cache = Cache();
    // Held through search and opening, so two threads asking for the same archive do not both open
    // it.
    std::lock_guard<std::recursive_mutex> g(cache.lock);
    TArchivoMultipleRead* reader = cache.Busca(archive);
    if (!reader) {
        // Readers in use are kept, so the cache can grow past this number. Counting down leaves
        // the positions still to visit unchanged if a removal closes the gap.
        if (cache.archivos.Num() >= 2)
            for (int i = cache.archivos.Num() - 1; i >= 0; i--)
                if (cache.archivos.Existe(i) && cache.archivos.Elem(i).Cierra_Si_Libre())
                    cache.archivos.Borra(i);
        reader = new TArchivoMultipleRead;
        if (!reader->Abre(archive)) {
            delete reader;
            error = true;
            return false;
        }
        cache.archivos.Inserta(reader, -1);
    }
    // If the member is missing, error is set but the archive stays cached without a new use.
    return reader->Abre_Entrada(inner, file, error);
}

void TArchivoMultipleRead::Libera_Fichero_Compartido(const TStringNomFitx& archive)
{
    Cache_Archivos& cache = Cache();
    std::lock_guard<std::recursive_mutex> g(cache.lock);
    if (TArchivoMultipleRead* reader = cache.Busca(archive)) reader->Libera();
}

// --- Writer ---

TArchivoMultipleWrite::~TArchivoMultipleWrite()
{
    // An archive destroyed before Cierra is abandoned; after Cierra there is nothing left to do.
    Abandona();
}

bool TArchivoMultipleWrite::Abre(const char* path, DString& error)
{
    if (!salida_.Abre(path, Modo_Escritura)) {
        error = DString("Could not open file for writing: ") + path;
        return false;
    }
    escrito_ = path;
    indice_.Vacia();
    salida_.Escribe(Cabecera_Archivo_Multiple, sizeof Cabecera_Archivo_Multiple);
    // The index position stays 0 until Cierra fills it in; Lee_Indice refuses such a header.
    salida_ << Version_Archivo_Multiple << int64_t(0);
    return true;
}

bool TArchivoMultipleWrite::Anyade_Fichero(const char* source, DString& stored_name, DString& error,
                                           TMonitorProc* monitor)
{
    stored_name = TStringNomFitx(source).Nombre();
    return Anyade_Fichero_Como(source, stored_name, error, monitor);
}

bool TArchivoMultipleWrite::Anyade_Fichero_Como(const char* source, const DString& name, DString& error,
                                                TMonitorProc* monitor)
{
    TFicheroULX in;
    if (!in.Abre(source, Modo_Lectura)) {
        error = DString("File Not Found: ") + source;
        return false;
    }
    if (name.Es_Vacia() || name.Longitud() > 65535 || !Nombre_Miembro_Valido(name.Vista())) {
        error = DString("Not a valid name for a stored file: ") + name;
        return false;
    }
    // Names must be unique because members are found by name alone.
    for (int i = 0; i < indice_.Num(); i++)
        if (indice_.Elem(i).nombre == name) {
            error = DString("The archive already holds a file named ") + name;
            return false;
        }
    int64_t size = in.Longitud64();
    int64_t record = salida_.Retorna_Posicion();
    salida_ << Marca_Inicio_Registro << int32_t(indice_.Num());
    // The index stores this position, after the marker and number, because Localiza starts reading
    // at the size.
    int64_t offset = salida_.Retorna_Posicion();
    salida_ << size << int32_t(name.Longitud());
    salida_.Escribe(name.c_str(), name.Longitud());
    if (monitor) {
        // Progress counts whole KiB, with the fraction dropped per piece: a full piece of 5000000
        // bytes advances 4882.
        monitor->Pon_Total(static_cast<int32_t>(size / 1024));
        monitor->Texto = name;
    }
    // An empty file gives an empty buffer and skips the loop, but still gets its record.
    std::vector<char> buffer(static_cast<size_t>(std::min(Trozo_Copia, size)));
    for (int64_t done = 0; done < size;) {
        int64_t n = std::min<int64_t>(buffer.size(), size - done);
        if (!in.Lee(buffer.data(), n)) {
            // The incomplete record is cut off, so the archive stays whole.
            error = DString("Could not read ") + source;
            salida_.Seek(record);
            salida_.Trunca();
            return false;
        }
        if (!salida_.Escribe(buffer.data(), n)) break;
        done += n;
        if (monitor) monitor->Avanza(static_cast<int32_t>(n / 1024));
    }
    salida_ << Marca_Fin_Registro;
    if (salida_.Hay_Fallo()) {
        error = DString("Could not write ") + escrito_ + ": " + salida_.Error();
        return false;
    }
    // Entered in the index only once the record is complete.
    auto* e = new TMIndexFile;
    e->nombre = name;
    e->offset = offset;
    e->tamanyo = size;
    indice_.Inserta(e, indice_.Num());
    return true;
}

bool TArchivoMultipleWrite::Cierra(DString& error)
{
    if (!salida_.Esta_Abierto()) return true;
    int64_t index = salida_.Retorna_Posicion();
    salida_ << Marca_Inicio_Indice << int32_t(indice_.Num());
    for (int i = 0; i < indice_.Num(); i++) {
        const TMIndexFile& e = indice_.Elem(i);
        salida_ << e.nombre << e.offset << e.tamanyo;
    }
    salida_ << Marca_Fin_Indice;
    // Back to the field after the signature and the 4-byte version. The position is written last,
    // when the index it points to is already down.
    salida_.Seek(sizeof Cabecera_Archivo_Multiple + 4);
    salida_ << index;
    bool ok = !salida_.Hay_Fallo();
    // The first error is saved before closing; the file's own text is used only if there was none.
    DString why = salida_.Error();
    // Cierra stands first in the condition so that the file is closed even after a failed write.
    ok = salida_.Cierra() && ok;
    if (!ok) error = DString("Could not write ") + escrito_ + ": " + (why.Es_Vacia() ? salida_.Error() : why);
    return ok;
}

void TArchivoMultipleWrite::Abandona()
{
    if (!salida_.Esta_Abierto()) return;
    // Must precede the close, since Cierra alone is how a finished archive ends.
    salida_.Abandona();
    salida_.Cierra();
}

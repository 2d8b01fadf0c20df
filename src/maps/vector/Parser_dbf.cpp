/*
 * Reads, creates and edits DBF tables, whose records of fixed length follow a header with one
 * descriptor per field. Abre or Crea must succeed first, as they set the header size, record
 * length and field offsets from which Posicion finds each value. Changes go to the file at once;
 * reads use a copy in memory if Cache_To_Ram has made one. Ordena_Cache sorts that copy and not
 * the file, which lets Busca_Rango search it by halves. From then on a record number means a place
 * in the sorted copy for reads and a place in the file for writes.
 */
#include "maps/vector/Parser_dbf.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Temps.h"
#include "base/Warnings.h"
#include "base/Xml_ulx.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr uint8_t Fin_Campos = 0x0D;
// Blanks, moved records and the copy in memory are handled in blocks of about this size, 1 MiB,
// which bounds the buffers for large tables.
constexpr int64_t Trozo = 1 << 20;

// The bytes of a field without leading and trailing blanks (and NULs).
std::string_view Recorta(const char* p, int n)
{
    // The result points into the caller's bytes and is valid only while they are. A field of
    // nothing but blanks gives an empty view.
    int a = 0, b = n;
    while (a < b && (p[a] == ' ' || p[a] == '\0')) a++;
    while (b > a && (p[b - 1] == ' ' || p[b - 1] == '\0')) b--;
    return {p + a, size_t(b - a)};
}

// The length of text that fits in n bytes without splitting a UTF-8 sequence.
int Corte_Caracter(const char* t, int len, int n)
{
    // t[n] is the first byte left out; while it continues a character, the cut moves back. "añ"
    // takes 3 bytes (61 C3 B1): with n = 2 the byte left out is B1, so the cut goes to 1 and the
    // whole ñ is dropped.
    if (len <= n) return len;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) n--;
    return n;
}

void Pon_Int16(uint8_t* p, int v)
{
    // The low byte goes first, whatever the order of the machine: 0x0123 is written as 23 01.
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Pon_Int32(uint8_t* p, int32_t v)
{
    // The value is made unsigned before shifting so that the bytes of a negative number are well
    // defined.
    for (int i = 0; i < 4; i++) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}

} // namespace

void TCampoDBF::Lee_Descriptor(const uint8_t* d)
{
    // The name may fill its 11 bytes without a closing NUL, so the length is searched within that
    // limit.
    nombre.Asigna_N(reinterpret_cast<const char*>(d), int(strnlen(reinterpret_cast<const char*>(d), 11)));
    nombre.Quita_Espacios();
    TItemXML::A_UTF8(nombre);
    tipo = char(d[11]);
    longitud = d[16];
    decimales = d[17];
}

void TCampoDBF::Escribe_Descriptor(uint8_t* d) const
{
    // Zeroing first pads the name, closes it with a NUL and leaves the bytes that are not used
    // here at a known value.
    std::memset(d, 0, Tam_Descriptor);
    std::memcpy(d, nombre.c_str(), size_t(std::min(nombre.Longitud(), Max_Nombre)));
    d[11] = uint8_t(tipo);
    d[16] = longitud;
    d[17] = decimales;
}

TParserDBF::~TParserDBF()
{
    Cierra();
}

bool TParserDBF::Abre(const DString& nombre, DString& error)
{
    // A table opened before is closed and forgotten.
    Cierra();
    campos.Vacia();
    campo_ordenado_ = -1;
    nombre_ = nombre.c_str();
    solo_lectura_ = false;
    // Writing is tried first. If the file only opens for reading, the table is still usable and
    // solo_lectura_ makes the methods that change it refuse.
    if (!fichero_.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_ACTUALIZA | FITX_ULX_BINARIO)) {
        solo_lectura_ = true;
        if (!fichero_.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
            error = Formatea_Seguro(IdiomaGPS.Texto(50), {nombre.c_str()});
            return false;
        }
    }
    uint8_t cab[Tam_Cabecera_Fija];
    if (!fichero_.Lee(cab, sizeof cab) || cab[0] != Version) {
        error = "DBF file corrupted!";
        Cierra();
        return false;
    }
    std::memcpy(&num_registros_, cab + Posicion_Cuenta, 4);
    const int cabecera_guardada = cab[8] | (cab[9] << 8);
    long_registro_ = cab[10] | (cab[11] << 8);
    // A record length below 1 has to stop here, because later code divides by it.
    if (num_registros_ < 0 || long_registro_ < 1) {
        error = "DBF file corrupted!";
        Cierra();
        return false;
    }
    int suma = 0;
    for (;;) {
        uint8_t d[TCampoDBF::Tam_Descriptor];
        // The first byte is read alone, since it may be the end mark instead of the start of
        // another descriptor.
        bool leido = fichero_.Lee(d, 1);
        if (leido && d[0] == Fin_Campos) break;
        if (!leido || !fichero_.Lee(d + 1, TCampoDBF::Tam_Descriptor - 1)) {
            error = "Error reading DBF fields";
            Cierra();
            return false;
        }
        TCampoDBF& c = campos.Nuevo();
        c.Lee_Descriptor(d);
        c.offset = suma;
        suma += c.longitud;
        // The extra 1 is the byte that precedes the fields in each record. Fields of 10 and 5
        // bytes get offsets 0 and 10 and need a record of at least 16. A longer record is
        // accepted.
        if (suma + 1 > long_registro_) {
            error = "Error reading DBF fields";
            Cierra();
            return false;
        }
    }
    // The fixed part takes 32 bytes, each descriptor 32 more and the end mark 1: with 3 fields,
    // 129.
    tam_cabecera_ = TCampoDBF::Tam_Descriptor * campos.Num() + 33;
    // Writers that reserve room after the descriptors say so in the stored length.
    if (cabecera_guardada > tam_cabecera_ && cabecera_guardada <= fichero_.Longitud64())
        tam_cabecera_ = cabecera_guardada;
    return true;
}

// The caller fills campos beforehand; they are kept here, unlike in Abre. Their names may come
// back shortened or numbered, and their offsets are set.
bool TParserDBF::Crea(const DString& nombre, DString& error)
{
    Cierra();
    campo_ordenado_ = -1;
    nombre_ = nombre.c_str();
    solo_lectura_ = false;
    if (!fichero_.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_ACTUALIZA | FITX_ULX_BINARIO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
        return false;
    }
    const int n = campos.Num();
    tam_cabecera_ = TCampoDBF::Tam_Descriptor * n + 33;
    std::vector<uint8_t> cab(size_t(tam_cabecera_), 0);
    TTempsUTC hoy;
    hoy.Ahora();
    cab[0] = Version;
    // The year is stored in one byte counted from 1900, so 2024 becomes 124.
    cab[1] = uint8_t(hoy.Anyo - 1900);
    cab[2] = uint8_t(hoy.Mes);
    cab[3] = uint8_t(hoy.Dia);
    num_registros_ = 0;
    int suma = 0;
    for (int i = 0; i < n; i++) {
        TCampoDBF& c = campos[i];
        // A name cut to 10 characters that meets an earlier one gets a number.
        DString base = Sub_Texto_N(c.nombre, 0, TCampoDBF::Max_Nombre);
        c.nombre = base;
        // Two names starting with DESCRIPCIO give DESCRIPCIO and DESCRIPC_1. Each new name is
        // compared again from the first field, as it may match one already passed, and the count k
        // grows until it is free. Case is ignored.
        for (int k = 1, j = 0; j < i;) {
            if (Compara_Sin_Mayusculas(campos[j].nombre.c_str(), c.nombre.c_str()) != 0) {
                j++;
                continue;
            }
            DString sufijo;
            sufijo << '_' << k++;
            c.nombre = Sub_Texto_N(base, 0, TCampoDBF::Max_Nombre - sufijo.Longitud()) + sufijo;
            j = 0;
        }
        c.offset = suma;
        suma += c.longitud;
        c.Escribe_Descriptor(&cab[size_t(32 + 32 * i)]);
    }
    long_registro_ = 1 + suma;
    Pon_Int16(&cab[8], tam_cabecera_);
    Pon_Int16(&cab[10], long_registro_);
    cab[size_t(tam_cabecera_ - 1)] = Fin_Campos;
    // The header has 16 bits for the record length, so a longer record cannot be described.
    // Setting the count to 0 also writes the end mark of the empty table.
    if (long_registro_ > 0xFFFF || !fichero_.Escribe(cab.data(), int64_t(cab.size())) ||
        !Pon_Num_Registros(0)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
        Cierra();
        return false;
    }
    return true;
}

// The field list stays after closing, which Crea relies on: it closes the previous file and then
// uses campos.
void TParserDBF::Cierra()
{
    Libera_Cache();
    if (fichero_.Esta_Abierto()) fichero_.Cierra();
}

int64_t TParserDBF::Posicion(int registro, int columna) const
{
    // With a header of 129 bytes, records of 16 and a field at offset 10, record 2 has it at 129 +
    // 32 + 1 + 10 = 172. The product is made in 64 bits because large tables pass the range of
    // int.
    return tam_cabecera_ + int64_t(registro) * long_registro_ + 1 + campos[columna].offset;
}

bool TParserDBF::Indice_Valido(int registro, int columna) const
{
    // The record has no upper limit here because Escribe_Valor may go past the end to enlarge the
    // table; Lee_Valor checks that limit itself.
    return registro >= 0 && columna >= 0 && columna < campos.Num();
}

bool TParserDBF::Lee_Bruto(int registro, int columna, char* destino)
{
    const int64_t pos = Posicion(registro, columna);
    const int n = campos[columna].longitud;
    // A value that lies beyond the end of the copy, such as one in a record added later, is read
    // from the file.
    if (cache_ && pos + n <= tam_fichero_) {
        std::memcpy(destino, cache_.get() + pos, size_t(n));
        return true;
    }
    return fichero_.Seek(pos) >= 0 && fichero_.Lee(destino, n);
}

bool TParserDBF::Lee_Valor(int registro, int columna, DString& texto)
{
    texto.Vacia();
    if (!Indice_Valido(registro, columna) || registro >= num_registros_) return false;
    // The length of a field is held in one byte, at most 255, so this buffer is large enough.
    char bruto[256];
    if (!Lee_Bruto(registro, columna, bruto)) {
        DString aviso("Error reading DBF data nreg=");
        aviso << registro;
        CallbackWarnings().Aviso(17001, aviso.c_str(), Aviso_Registro_Sin_Repetir);
        return false;
    }
    texto = Recorta(bruto, campos[columna].longitud);
    TItemXML::A_UTF8(texto);
    return true;
}

bool TParserDBF::Escrito()
{
    fichero_.Longitud64(); // sends the pending writes
    return !fichero_.Hay_Fallo();
}

bool TParserDBF::Escribe_Valor(int registro, int columna, const DString& texto)
{
    if (solo_lectura_ || !fichero_.Esta_Abierto() || !Indice_Valido(registro, columna)) return false;
    // Writing beyond the last record enlarges the table with blank records up to the one asked
    // for. The highest int is refused because adding 1 to it would overflow.
    if (registro >= num_registros_ && (registro == INT32_MAX || !Pon_Num_Registros(registro + 1))) return false;
    const int n = campos[columna].longitud;
    char bruto[256];
    // Blanks fill what the text does not cover, so nothing of an earlier, longer value remains.
    // Text that is too long is cut at a whole character.
    std::memset(bruto, ' ', sizeof bruto);
    std::memcpy(bruto, texto.c_str(), size_t(Corte_Caracter(texto.c_str(), texto.Longitud(), n)));
    const int64_t pos = Posicion(registro, columna);
    if (!fichero_.Escribe_En(pos, bruto, n) || !Escrito()) return false;
    // An unordered copy stays the file's image.
    if (cache_ && campo_ordenado_ < 0 && pos + n <= tam_fichero_)
        std::memcpy(cache_.get() + pos, bruto, size_t(n));
    return true;
}

int TParserDBF::Anyade_Registro()
{
    const int n = num_registros_;
    // Returns the number of the new blank record, or -1 if the table cannot grow.
    return n < INT32_MAX && Pon_Num_Registros(n + 1) ? n : -1;
}

bool TParserDBF::Escribe_Cuenta(int n)
{
    uint8_t b[4];
    Pon_Int32(b, n);
    return fichero_.Escribe_En(Posicion_Cuenta, b, 4);
}

// Growing adds blank records; shrinking leaves the old bytes in the file and just moves the end
// mark. In both cases the mark goes right after the last record that counts.
bool TParserDBF::Pon_Num_Registros(int n)
{
    if (solo_lectura_ || !fichero_.Esta_Abierto() || n < 0) return false;
    const int antes = num_registros_;
    if (!Escribe_Cuenta(n)) return false;
    num_registros_ = n;
    if (n > antes) {
        // The buffer is no larger than what has to be filled, and the last write is shortened, so
        // no byte goes beyond the new end.
        std::vector<char> blancos(size_t(std::min<int64_t>(Trozo, int64_t(n - antes) * long_registro_)), ' ');
        int64_t pos = tam_cabecera_ + int64_t(antes) * long_registro_;
        const int64_t fin = tam_cabecera_ + int64_t(n) * long_registro_;
        if (fichero_.Seek(pos) < 0) return false;
        for (; pos < fin; pos += int64_t(blancos.size()))
            if (!fichero_.Escribe(blancos.data(), std::min<int64_t>(int64_t(blancos.size()), fin - pos)))
                return false;
    }
    const char marca = char(Fin_Datos);
    return fichero_.Escribe_En(tam_cabecera_ + int64_t(n) * long_registro_, &marca, 1) && Escrito();
}

bool TParserDBF::Escribe_Num_Registros(int n)
{
    // Changes the count in the header alone: no records are added, the end mark is not moved and
    // num_registros_ keeps its value.
    return !solo_lectura_ && fichero_.Esta_Abierto() && n >= 0 && Escribe_Cuenta(n) && Escrito();
}

bool TParserDBF::Borra_Registro(int registro)
{
    if (solo_lectura_ || !fichero_.Esta_Abierto() || registro < 0 || registro >= num_registros_) return false;
    // The records after it move up one place, a block at a time.
    std::vector<char> bloque(
        size_t(std::max<int64_t>(long_registro_, Trozo / long_registro_ * long_registro_)));
    int64_t desde = tam_cabecera_ + int64_t(registro + 1) * long_registro_;
    const int64_t fin = tam_cabecera_ + int64_t(num_registros_) * long_registro_;
    // Going from front to back is what makes the move correct: each block is written one record
    // earlier, over bytes that have already been read. The block holds whole records, 1048500
    // bytes for a record length of 300.
    while (desde < fin) {
        const int64_t n = std::min<int64_t>(int64_t(bloque.size()), fin - desde);
        if (fichero_.Seek(desde) < 0 || !fichero_.Lee(bloque.data(), n) ||
            !fichero_.Escribe_En(desde - long_registro_, bloque.data(), n))
            return false;
        desde += n;
    }
    // The copy no longer matches the file's records.
    Libera_Cache();
    campo_ordenado_ = -1;
    // The last record is now there twice; lowering the count drops the second one and puts the end
    // mark in its place.
    return Pon_Num_Registros(num_registros_ - 1);
}

void TParserDBF::Cache_To_Ram(TMonitorProc* monitor, int64_t limite)
{
    Libera_Cache();
    const int64_t tam = fichero_.Longitud64();
    // A limit of 0 or less means no limit. A table that is too large is left without a copy and is
    // read from the file.
    if (limite > 0 && tam > limite) return;
    if (monitor) monitor->Texto = DString("DBF Cache_To_Ram: ") + nombre_.Nombre();
    std::unique_ptr<char[]> copia(new char[size_t(std::max<int64_t>(tam, 1))]);
    if (fichero_.Seek(0) < 0 || !fichero_.Lee(copia.get(), tam, monitor, int(Trozo))) return;
    // The copy is adopted only after a complete read, so a failure leaves no half-filled copy in
    // use.
    cache_ = std::move(copia);
    tam_fichero_ = tam;
    campo_ordenado_ = -1;
}

void TParserDBF::Libera_Cache()
{
    cache_.reset();
    tam_fichero_ = -1;
}

int64_t TParserDBF::Clave(const char* p, int n)
{
    // Takes the whole number at the start of the field and ignores the rest: "12B" gives 12, "-7"
    // gives -7 and "ABC" gives 0, so fields of plain text are ordered by their text.
    const std::string_view t = Recorta(p, n);
    size_t i = 0;
    const bool negativo = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) i++;
    uint64_t v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; i++)
        v = std::min<uint64_t>(v * 10 + uint64_t(t[i] - '0'), uint64_t(INT64_MAX));
    return negativo ? -int64_t(v) : int64_t(v);
}

namespace {

// Place in the order of the copy: the key, then the text of the field.
struct TElemIndexSort {
    int64_t clave;
    int32_t registro;
    std::string_view texto;
};

bool Antes(int64_t ca, std::string_view ta, int64_t cb, std::string_view tb)
{
    // Numbers go by value, so 9 comes before 10. With equal keys the text decides: "012" comes
    // before "12".
    return ca != cb ? ca < cb : ta < tb;
}

} // namespace

void TParserDBF::Ordena_Cache(int columna)
{
    if (!cache_ || columna < 0 || columna >= campos.Num()) return;
    // Only records that are whole in the copy take part, even if the header counts more.
    const int n =
        int(std::clamp<int64_t>((tam_fichero_ - tam_cabecera_) / long_registro_, 0, num_registros_));
    const TCampoDBF& c = campos[columna];
    std::vector<TElemIndexSort> orden(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) {
        const char* p = cache_.get() + Posicion(i, columna);
        orden[size_t(i)] = {Clave(p, c.longitud), i, Recorta(p, c.longitud)};
    }
    std::sort(orden.begin(), orden.end(), [](const TElemIndexSort& a, const TElemIndexSort& b) {
        // The record number breaks the remaining ties, so equal values keep their earlier order
        // although std::sort does not promise it.
        return Antes(a.clave, a.texto, b.clave, b.texto) ||
               (a.clave == b.clave && a.texto == b.texto && a.registro < b.registro);
    });
    std::unique_ptr<char[]> nueva(new char[size_t(std::max<int64_t>(tam_fichero_, 1))]);
    // The whole image is copied first to keep the header and anything after the records. The old
    // copy must last until the records are placed, as it is their source and the sorted texts
    // point into it.
    std::memcpy(nueva.get(), cache_.get(), size_t(tam_fichero_));
    const int64_t inicio = tam_cabecera_;
    for (int i = 0; i < n; i++)
        std::memcpy(nueva.get() + inicio + int64_t(i) * long_registro_,
                    cache_.get() + inicio + int64_t(orden[size_t(i)].registro) * long_registro_,
                    size_t(long_registro_));
    cache_ = std::move(nueva);
    campo_ordenado_ = columna;
}

// Gives the first and last place that hold the text, both included, or -1 in both if it is not
// there or the copy is not sorted. With 3, 5, 5, 9 a search for 5 gives 1 and 2.
void TParserDBF::Busca_Rango(const DString& texto, int& primero, int& ultimo)
{
    primero = ultimo = -1;
    if (!cache_ || campo_ordenado_ < 0) return;
    const TCampoDBF& c = campos[campo_ordenado_];
    const int n =
        int(std::clamp<int64_t>((tam_fichero_ - tam_cabecera_) / long_registro_, 0, num_registros_));
    // The text is trimmed like the fields and gets its key in the same way, since the search works
    // only with the order used to sort.
    const std::string_view buscado = Recorta(texto.c_str(), texto.Longitud());
    const int64_t clave = Clave(buscado.data(), int(buscado.size()));
    auto campo = [&](int i) { return Recorta(cache_.get() + Posicion(i, campo_ordenado_), c.longitud); };
    auto clave_de = [&](int i) { return Clave(cache_.get() + Posicion(i, campo_ordenado_), c.longitud); };
    // First place not before the text, then first place after it.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int m = lo + (hi - lo) / 2;
        if (Antes(clave_de(m), campo(m), clave, buscado))
            lo = m + 1;
        else
            hi = m;
    }
    // The whole text has to match, not just its number: a search for "5" does not accept "05".
    if (lo >= n || campo(lo) != buscado) return;
    primero = lo;
    hi = n;
    while (lo < hi) {
        const int m = lo + (hi - lo) / 2;
        // Starting from the first match, this finds the first place that is greater, or n if there
        // is none; the last match is the one before it.
        if (Antes(clave, buscado, clave_de(m), campo(m)))
            hi = m;
        else
            lo = m + 1;
    }
    ultimo = lo - 1;
}

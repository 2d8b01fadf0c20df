/*
 * Reads the EXIF entries and the thumbnail of a JPEG through exiv2, and writes entries into a copy
 * of its bytes. Damage that exiv2 only logs is caught by Avisos, which points the thread's
 * Aviso_Hilo at its own text; Recoge_Aviso fills that text and the caller tests it after
 * readMetadata. Both Lee_Exif overloads open an image and pass it to Lee_De. Value bytes are in
 * host order both ways, so entries that were read can be handed to Escribe_Exif as they are.
 */
#include "platform/media/Bloque_exif.h"

#include <exiv2/exiv2.hpp>

#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

namespace media {

namespace {

const Exiv2::ByteOrder Orden_Maquina =
    std::endian::native == std::endian::little ? Exiv2::littleEndian : Exiv2::bigEndian;

// Indexed by Directorio_Exif, so the order must follow its numbering: Directorio_De returns the
// index and Escribe_Exif builds its keys from it.
const char* const Grupos[] = {"Image", "Photo", "GPSInfo", "Thumbnail"};

// exiv2 reports a damaged block (data outside the buffer, a directory read twice)
// through its log at the error level and goes on without those entries; the
// first such message of a read, on the reading thread, marks the block as damaged.
thread_local std::string* Aviso_Hilo = nullptr;

void Recoge_Aviso(int nivel, const char* texto)
{
    // The handler serves the whole process, so it also runs on threads with no Avisos alive; there
    // the pointer is null and the message is dropped.
    if (nivel < Exiv2::LogMsg::error || !Aviso_Hilo || !Aviso_Hilo->empty()) return;
    *Aviso_Hilo = texto ? texto : "damaged EXIF block";
    while (!Aviso_Hilo->empty() && (Aviso_Hilo->back() == '\n' || Aviso_Hilo->back() == ' '))
        Aviso_Hilo->pop_back();
}

void Prepara_Exiv2()
{
    // The XMP parser, the log handler and the log level are global to exiv2, so they are set once,
    // before the first image is opened.
    static std::once_flag una;
    std::call_once(una, [] {
        Exiv2::XmpParser::initialize();
        Exiv2::LogMsg::setHandler(Recoge_Aviso);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::error);
    });
}

// Collects the log's error messages while it lives.
class Avisos {
public:
    Avisos()
    {
        Prepara_Exiv2();
        // Remembering the outer pointer lets collectors nest: the destructor hands the log back to
        // the one before.
        anterior_ = Aviso_Hilo;
        Aviso_Hilo = &texto_;
    }
    ~Avisos() { Aviso_Hilo = anterior_; }
    const std::string& Texto() const { return texto_; }

private:
    std::string texto_;
    std::string* anterior_;
};

int Directorio_De(const std::string& grupo)
{
    // A group outside the four, such as one of a maker note, gives -1, and Lee_De leaves its
    // entries out.
    for (int i = 0; i < 4; i++)
        if (grupo == Grupos[i]) return i;
    return -1;
}

std::string Texto_Danyado(const std::string& motivo)
{
    return "Damaged EXIF block: " + motivo;
}

bool Es_Jpeg(const Exiv2::Image& imagen)
{
    return imagen.imageType() == Exiv2::ImageType::jpeg;
}

// Takes over the image and clears the entries before anything can fail, so each false return
// leaves them empty. The collector has to exist before readMetadata, the call that logs the
// damage.
bool Lee_De(Exiv2::Image::AutoPtr imagen, std::vector<Entrada_Exif>& entradas, std::string& error)
{
    entradas.clear();
    Avisos avisos;
    try {
        if (!imagen.get() || !Es_Jpeg(*imagen)) {
            error = "Error in SOI";
            return false;
        }
        imagen->readMetadata();
    } catch (const std::exception& e) {
        // A cut or malformed file: the photo has no usable block.
        error = Texto_Danyado(e.what());
        return false;
    }
    if (!avisos.Texto().empty()) {
        error = Texto_Danyado(avisos.Texto());
        return false;
    }
    const Exiv2::ExifData& datos = imagen->exifData();
    if (datos.empty()) {
        error = "Error APP1 header";
        return true;
    }
    for (const Exiv2::Exifdatum& d : datos) {
        const int dir = Directorio_De(d.groupName());
        if (dir < 0) continue;
        Entrada_Exif e;
        e.directorio = dir;
        e.etiqueta = d.tag();
        e.tipo = uint16_t(d.typeId());
        e.cuenta = uint32_t(d.count());
        // size() counts bytes and count() counts elements: one unsigned rational has cuenta 1 and
        // 8 bytes.
        e.bytes.resize(d.size());
        if (!e.bytes.empty()) d.copy(e.bytes.data(), Orden_Maquina);
        entradas.push_back(std::move(e));
    }
    return true;
}

// Entries the writer lays out itself: the directory pointers and the thumbnail's place.
bool Es_Puntero(const Entrada_Exif& e)
{
    // Such offsets hold only for the layout they were read from, so Escribe_Exif skips them and
    // exiv2 works out new ones.
    if (e.directorio == Dir_Principal) return e.etiqueta == 0x8769 || e.etiqueta == 0x8825;
    if (e.directorio == Dir_Exif) return e.etiqueta == 0xA005;
    if (e.directorio == Dir_Miniatura) return e.etiqueta == 0x0201 || e.etiqueta == 0x0202;
    return false;
}

// ASCII values are written terminated, whether the entry held its zero or not.
std::unique_ptr<Exiv2::Value> Valor_De(const Entrada_Exif& e)
{
    const auto tipo = Exiv2::TypeId(e.tipo);
    std::unique_ptr<Exiv2::Value> v(Exiv2::Value::create(tipo).release());
    if (tipo == Exiv2::asciiString) {
        const char* c = reinterpret_cast<const char*>(e.bytes.data());
        // strnlen stops at the first zero or at the end of the bytes, so a value without its zero
        // is not read past its end: "N" with or without a zero gives the same text.
        v->read(std::string(c, strnlen(c, e.bytes.size())));
    } else if (!e.bytes.empty()) {
        v->read(e.bytes.data(), long(e.bytes.size()), Orden_Maquina);
    }
    return v;
}

// The size the block's directories and values take, thumbnail included.
size_t Tamano_Bloque(const Exiv2::ExifData& datos)
{
    size_t n = 6 + 8 + 5 * 6;
    for (const Exiv2::Exifdatum& d : datos) {
        // A TIFF entry takes 12 bytes, with room inside for a value of up to 4. A longer value
        // lies apart, padded to an even length: 7 bytes add 12 + 7 + 1 = 20, while 4 bytes add
        // only 12.
        n += 12;
        const size_t s = size_t(d.size()) + size_t(d.sizeDataArea());
        if (s > 4) n += s + (s & 1);
    }
    return n;
}

} // namespace

bool Lee_Exif(const std::string& fichero, std::vector<Entrada_Exif>& entradas, std::string& error)
{
    Prepara_Exiv2();
    Exiv2::Image::AutoPtr imagen;
    try {
        imagen = Exiv2::ImageFactory::open(fichero);
    } catch (const std::exception& e) {
        // Lee_De, which clears the entries otherwise, is not reached when the open fails.
        entradas.clear();
        error = e.what();
        return false;
    }
    return Lee_De(std::move(imagen), entradas, error);
}

bool Lee_Exif(const uint8_t* datos, size_t n, std::vector<Entrada_Exif>& entradas, std::string& error)
{
    Prepara_Exiv2();
    Exiv2::Image::AutoPtr imagen;
    try {
        imagen = Exiv2::ImageFactory::open(datos, long(n));
    } catch (const std::exception& e) {
        entradas.clear();
        error = e.what();
        return false;
    }
    return Lee_De(std::move(imagen), entradas, error);
}

bool Lee_Miniatura(const std::string& fichero, std::vector<uint8_t>& jpeg)
{
    jpeg.clear();
    Avisos avisos;
    try {
        Exiv2::Image::AutoPtr imagen = Exiv2::ImageFactory::open(fichero);
        if (!Es_Jpeg(*imagen)) return false;
        imagen->readMetadata();
        if (!avisos.Texto().empty()) return false;
        const Exiv2::DataBuf b = Exiv2::ExifThumbC(imagen->exifData()).copy();
        // A photo without a thumbnail gives an empty buffer here, not an exception.
        if (b.size_ <= 0) return false;
        jpeg.assign(b.pData_, b.pData_ + b.size_);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Escribe_Exif(const std::vector<uint8_t>& jpeg, const std::vector<Entrada_Exif>& entradas,
                  std::vector<uint8_t>& salida, std::string& error)
{
    salida.clear();
    Avisos avisos;
    try {
        Exiv2::Image::AutoPtr imagen = Exiv2::ImageFactory::open(jpeg.data(), long(jpeg.size()));
        if (!Es_Jpeg(*imagen)) {
            error = "Error in SOI";
            return false;
        }
        imagen->readMetadata();
        // A block that was not read whole is not written over: its entries that
        // were lost would go with it.
        if (!avisos.Texto().empty()) {
            error = Texto_Danyado(avisos.Texto());
            return false;
        }
        // Works on a copy of the photo's own data: tags that entradas does not name keep their
        // values, and the image stays as it was until the size has been checked.
        Exiv2::ExifData datos = imagen->exifData();
        for (const Entrada_Exif& e : entradas) {
            if (e.directorio < 0 || e.directorio > 3 || Es_Puntero(e)) continue;
            const Exiv2::ExifKey clave(e.etiqueta, Grupos[e.directorio]);
            // The index operator adds a missing key, so one statement both adds and replaces; when
            // a tag comes twice, the last entry wins. setValue clones the value, so the temporary
            // may end with the statement.
            datos[clave.key()].setValue(Valor_De(e).get());
        }
        if (Tamano_Bloque(datos) > Maximo_Bloque) {
            error = "EXIF block too large";
            return false;
        }
        imagen->setExifData(datos);
        // Writes the XMP packet back as it was read, not built anew from the parsed properties.
        imagen->writeXmpFromPacket(true);
        imagen->writeMetadata();
        // writeMetadata changed the image's own memory buffer, not jpeg, so the result is read
        // back from there. A short read empties salida, so that no partial photo is returned.
        Exiv2::BasicIo& io = imagen->io();
        io.open();
        salida.resize(size_t(io.size()));
        io.seek(0, Exiv2::BasicIo::beg);
        const long leidos = salida.empty() ? 0 : io.read(salida.data(), long(salida.size()));
        io.close();
        if (leidos != long(salida.size())) {
            salida.clear();
            error = "Cannot create file!";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        salida.clear();
        error = e.what();
        return false;
    }
}

} // namespace media

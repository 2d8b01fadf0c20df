/*
 * Moves pixels between Qt images, plain memory and compressed pictures. Copies out of an image go
 * row by row, optionally flipped, and PNG decoding checks the size in the header before reading
 * any pixel. PNG files are built by hand on zlib: Escritor_PNG writes the header chunks, deflates
 * each row as it arrives into a single data chunk, and goes back at the end to fill in that
 * chunk's length. JPEG goes through Qt's writer, to a file or to memory.
 */
#include "platform/gdi/Gdi_pixeles.h"

#include "platform/gdi/Gdi_contexto.h"
#include "platform/system/Registros_avx.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>
#include <string>
#include <string_view>

#include <zlib.h>

namespace gdi {

// An image already in RGB32 is copied word by word from its own rows; other formats are converted
// to ARGB32 first and copied by whole rows. The destination needs room for bytes_fila times the
// image height, with bytes_fila at least 4 times the width.
void Copia_Pixeles_32(const Imagen& imagen, uint8_t* destino, int bytes_fila, bool abajo_arriba)
{
    const QImage& propia = const_cast<Imagen&>(imagen).Qimage();
    if (propia.format() == QImage::Format_RGB32) {
        // The same words the conversion to ARGB32 gives, the alpha byte set, without
        // a whole converted copy first.
        const int h = propia.height(), w = propia.width();
        for (int y = 0; y < h; y++) {
            const auto* o = reinterpret_cast<const uint32_t*>(propia.constScanLine(y));
            // With abajo_arriba and 3 rows, row 0 lands at offset 2 * bytes_fila and row 2 at
            // offset 0. The 64-bit product keeps large pictures from overflowing int.
            uint8_t* d = destino + int64_t(abajo_arriba ? h - 1 - y : y) * bytes_fila;
            for (int x = 0; x < w; x++) {
                // RGB32 does not define its top byte, so it is forced to opaque.
                const uint32_t p = o[x] | 0xFF000000u;
                std::memcpy(d + 4 * x, &p, 4);
            }
        }
        return;
    }
    const QImage img = propia.convertToFormat(QImage::Format_ARGB32);
    const int h = img.height();
    for (int y = 0; y < h; y++)
        std::memcpy(destino + int64_t(abajo_arriba ? h - 1 - y : y) * bytes_fila, img.constScanLine(y),
                    size_t(img.width()) * 4);
}

// An image that is not 5-6-5 leaves the destination untouched, as nothing is converted here.
void Copia_Pixeles_16(const Imagen& imagen, uint8_t* destino, int bytes_fila, bool abajo_arriba)
{
    const QImage& img = const_cast<Imagen&>(imagen).Qimage();
    const int h = img.height();
    if (img.format() != QImage::Format_RGB16) return;
    for (int y = 0; y < h; y++)
        std::memcpy(destino + int64_t(abajo_arriba ? h - 1 - y : y) * bytes_fila, img.constScanLine(y),
                    size_t(img.width()) * 2);
}

// The outputs are written only after the picture has decoded, so a false return leaves ancho, alto
// and argb as they were.
bool Decodifica_Imagen(const uint8_t* datos, size_t n, int& ancho, int& alto, std::vector<uint32_t>& argb,
                       int64_t maximo)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    // Wraps the caller's bytes without copying them, so datos must stay valid until the function
    // returns.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(n));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    const QSize tam = reader.size();
    // Comes before the read so that a huge size in the header costs no pixel memory. The default
    // limit of 1 << 24 pixels admits 4096 x 4096 exactly.
    if (!tam.isValid() || int64_t(tam.width()) * tam.height() > maximo) return false;
    QImage img;
    if (!reader.read(&img) || img.isNull()) return false;
    img = img.convertToFormat(QImage::Format_ARGB32);
    ancho = img.width();
    alto = img.height();
    argb.resize(size_t(ancho) * size_t(alto));
    for (int y = 0; y < alto; y++)
        std::memcpy(argb.data() + size_t(y) * size_t(ancho), img.constScanLine(y), size_t(ancho) * 4);
    return true;
}

namespace {

// PNG stores numbers with the most significant byte first: 0x00000300 goes out as 00 00 03 00.
void Pon_32(std::string& out, uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

// Appends a whole PNG chunk: length, type, data, CRC. The length counts the data alone, while the
// CRC covers type and data, hence inicio is taken after the length.
void Anyade_Bloque(std::string& out, const char* tipo, std::string_view datos)
{
    Pon_32(out, uint32_t(datos.size()));
    const size_t inicio = out.size();
    out.append(tipo, 4);
    out.append(datos);
    Pon_32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + inicio), uInt(out.size() - inicio))));
}

} // namespace

// The rows are deflated one by one at the fastest level, unfiltered: a rendered map
// is mostly runs of one colour, which the fastest level packs well, and the usual
// filter search and compression took longer than drawing it. The picture data go
// out as one IDAT chunk whose length is written once the last row is in. The
// resolution chunk is the one the toolkit writes for a new picture.
struct Escritor_PNG::Estado {
    QFile f;
    z_stream z{};
    bool z_abierto = false;
    int ancho = 0, alto = 0, filas = 0;
    // One filter byte, left at 0 for no filter, and then three bytes per pixel: 301 bytes for a
    // width of 100.
    std::string fila;
    // Running CRC of the data chunk, started over its type and extended by each deflated block.
    uint32_t crc = 0;
    // File offset of the data chunk's length field, and the deflated bytes written so far that
    // will go into it.
    qint64 pos_longitud = 0, longitud = 0;
    bool ok = true;

    bool Escribe(const char* d, size_t n)
    {
        // Once a write has failed, ok stays false and nothing more is written.
        ok = ok && f.write(d, qint64(n)) == qint64(n);
        return ok;
    }
    // Deflates the row (with Z_FINISH after the last) and writes what comes out.
    bool Comprime(int vaciado)
    {
        char bloque[1 << 16];
        int estado = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(bloque);
            z.avail_out = sizeof bloque;
            estado = deflate(&z, vaciado);
            const size_t n = sizeof bloque - z.avail_out;
            crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bloque), uInt(n)));
            longitud += qint64(n);
            // A full block may mean that more output is waiting, so deflate is asked again. When
            // finishing, the loop goes on until the stream end, and without finishing it leaves
            // the row's input fully consumed, so the row buffer can be refilled.
            if (!Escribe(bloque, n)) return false;
        } while (estado == Z_OK && (z.avail_out == 0 || vaciado == Z_FINISH));
        // Asked again after a full block that was the last of the output.
        return estado == Z_OK || estado == Z_BUF_ERROR || (vaciado == Z_FINISH && estado == Z_STREAM_END);
    }
};

Escritor_PNG::Escritor_PNG() = default;

Escritor_PNG::~Escritor_PNG()
{
    if (!e_) return;
    if (e_->z_abierto) deflateEnd(&e_->z);
    // Unfinished: the file is no picture.
    if (e_->f.isOpen()) e_->f.remove();
}

// Refuses an empty size and sets up zlib before opening the file, so those failures do not touch
// an existing file of that name. On success the file holds everything up to the start of the
// deflated data.
bool Escritor_PNG::Abre(const char* fichero, int ancho, int alto, std::string& error)
{
    e_ = std::make_unique<Estado>();
    e_->ancho = ancho;
    e_->alto = alto;
    e_->fila.assign(1 + 3 * size_t(ancho), '\0');
    if (ancho <= 0 || alto <= 0) {
        error = "the picture is empty";
        return false;
    }
    if (deflateInit(&e_->z, Z_BEST_SPEED) != Z_OK) {
        error = "Not enough memory for the picture";
        return false;
    }
    e_->z_abierto = true;
    e_->f.setFileName(QString::fromUtf8(fichero));
    if (!e_->f.open(QIODevice::WriteOnly)) {
        error = e_->f.errorString().toStdString();
        return false;
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string cabecera;
    Pon_32(cabecera, uint32_t(ancho));
    Pon_32(cabecera, uint32_t(alto));
    cabecera.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter choice, no interlace
    Anyade_Bloque(png, "IHDR", cabecera);
    const QImage nueva(1, 1, QImage::Format_RGB32);
    std::string resolucion;
    Pon_32(resolucion, uint32_t(nueva.dotsPerMeterX()));
    Pon_32(resolucion, uint32_t(nueva.dotsPerMeterY()));
    resolucion += '\x01'; // dots per metre
    Anyade_Bloque(png, "pHYs", resolucion);
    // The signature takes 8 bytes, the IHDR chunk 25 and the pHYs chunk 21, so the length field is
    // at offset 54. It goes out as zero and Cierra overwrites it.
    e_->pos_longitud = qint64(png.size());
    png.append("\0\0\0\0IDAT", 8);
    e_->crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4));
    if (e_->Escribe(png.data(), png.size())) return true;
    error = e_->f.errorString().toStdString();
    return false;
}

// Needs an Abre that succeeded. Repacks the words as red, green, blue, so 0x00FF8000 becomes FF 80
// 00, and hands the row to deflate.
bool Escritor_PNG::Fila(const uint32_t* rgb, std::string& error)
{
    Estado& e = *e_;
    if (e.filas >= e.alto) {
        error = "Too many rows for the picture";
        return false;
    }
    // Skips the filter byte, which stays 0 from one row to the next.
    char* d = e.fila.data() + 1;
    for (int x = 0; x < e.ancho; x++) {
        *d++ = char(rgb[x] >> 16);
        *d++ = char(rgb[x] >> 8);
        *d++ = char(rgb[x]);
    }
    e.z.next_in = reinterpret_cast<Bytef*>(e.fila.data());
    e.z.avail_in = uInt(e.fila.size());
    // The last row has to finish the stream: with alto 3, the third call raises filas to 3 and
    // passes Z_FINISH.
    if (e.Comprime(++e.filas == e.alto ? Z_FINISH : Z_NO_FLUSH)) return true;
    // ok tells the two causes apart: still true means that deflate failed and not the file.
    error = e.ok ? "Not enough memory for the picture" : e.f.errorString().toStdString();
    return false;
}

// Completes the data chunk with its CRC, adds the end chunk and then patches the length. Only
// closing the file here keeps it; after a false return it is still open and the destructor removes
// it.
bool Escritor_PNG::Cierra(std::string& error)
{
    Estado& e = *e_;
    if (e.filas != e.alto) {
        error = "The picture lacks rows";
        return false;
    }
    deflateEnd(&e.z);
    // Keeps the destructor from ending the stream a second time.
    e.z_abierto = false;
    std::string fin;
    Pon_32(fin, e.crc);
    Anyade_Bloque(fin, "IEND", {});
    std::string longitud;
    Pon_32(longitud, uint32_t(e.longitud));
    if (e.Escribe(fin.data(), fin.size()) && e.f.seek(e.pos_longitud) && e.Escribe(longitud.data(), 4) &&
        e.f.flush()) {
        e.f.close();
        return true;
    }
    error = e.f.errorString().toStdString();
    return false;
}

namespace {

// On an early return the destructor of png removes the partial file.
bool Escribe_PNG(const char* fichero, int ancho, int alto, const uint32_t* rgb, std::string& error)
{
    Escritor_PNG png;
    if (!png.Abre(fichero, ancho, alto, error)) return false;
    for (int y = 0; y < alto; y++)
        if (!png.Fila(rgb + size_t(y) * size_t(ancho), error)) return false;
    return png.Cierra(error);
}

} // namespace

namespace {

// Rows from the top of words 0x00RRGGBB as an image; null when memory is missing.
QImage Imagen_RGB(int ancho, int alto, const uint32_t* rgb)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto && !img.isNull(); y++)
        std::memcpy(img.scanLine(y), rgb + size_t(y) * size_t(ancho), size_t(ancho) * 4);
    return img;
}

} // namespace

bool Escribe_Imagen(const char* fichero, Formato_Imagen formato, int ancho, int alto, const uint32_t* rgb,
                    int calidad, std::string& error)
{
    if (formato == Formato_Imagen::PNG) return Escribe_PNG(fichero, ancho, alto, rgb, error);
    QImage img = Imagen_RGB(ancho, alto, rgb);
    if (img.isNull()) {
        error = "Not enough memory for the picture";
        return false;
    }
    QImageWriter writer(QString::fromUtf8(fichero), "JPEG");
    writer.setQuality(calidad);
    if (writer.write(img)) return true;
    error = writer.errorString().toStdString();
    return false;
}

// salida is replaced only once the encoding has succeeded.
bool Codifica_JPEG(int ancho, int alto, const uint32_t* rgb, int calidad, std::vector<uint8_t>& salida,
                   std::string& error)
{
    QImage img = Imagen_RGB(ancho, alto, rgb);
    if (img.isNull()) {
        error = "Not enough memory for the picture";
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(calidad);
    if (!writer.write(img)) {
        error = writer.errorString().toStdString();
        return false;
    }
    const QByteArray& datos = buffer.data();
    salida.assign(datos.begin(), datos.end());
    return true;
}

} // namespace gdi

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

void Copia_Pixeles_32(const Imagen& imagen, uint8_t* destino, int bytes_fila, bool abajo_arriba)
{
    const QImage img = const_cast<Imagen&>(imagen).Qimage().convertToFormat(QImage::Format_ARGB32);
    const int h = img.height();
    for (int y = 0; y < h; y++)
        std::memcpy(destino + int64_t(abajo_arriba ? h - 1 - y : y) * bytes_fila, img.constScanLine(y),
                    size_t(img.width()) * 4);
}

void Copia_Pixeles_16(const Imagen& imagen, uint8_t* destino, int bytes_fila, bool abajo_arriba)
{
    const QImage& img = const_cast<Imagen&>(imagen).Qimage();
    const int h = img.height();
    if (img.format() != QImage::Format_RGB16) return;
    for (int y = 0; y < h; y++)
        std::memcpy(destino + int64_t(abajo_arriba ? h - 1 - y : y) * bytes_fila, img.constScanLine(y),
                    size_t(img.width()) * 2);
}

bool Decodifica_Imagen(const uint8_t* datos, size_t n, int& ancho, int& alto, std::vector<uint32_t>& argb,
                       int64_t maximo)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(n));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    const QSize tam = reader.size();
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

void Pon_32(std::string& out, uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

void Anyade_Bloque(std::string& out, const char* tipo, std::string_view datos)
{
    Pon_32(out, uint32_t(datos.size()));
    const size_t inicio = out.size();
    out.append(tipo, 4);
    out.append(datos);
    Pon_32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + inicio), uInt(out.size() - inicio))));
}

// A PNG of 8-bit RGB rows, unfiltered, deflated at the fastest level: a rendered map
// is mostly runs of one colour, which the fastest level packs well, and the usual
// filter search and compression took longer than drawing it. The resolution chunk
// is the one the toolkit writes for a new picture.
bool Escribe_PNG(const char* fichero, int ancho, int alto, const uint32_t* rgb, std::string& error)
{
    // The rows deflated one by one: the raw picture is never held whole.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
        error = "Not enough memory for the picture";
        return false;
    }
    std::string fila(1 + 3 * size_t(ancho), '\0'), comprimido;
    char bloque[1 << 16];
    int estado = Z_OK;
    for (int y = 0; y < alto && estado == Z_OK; y++) {
        char* d = fila.data() + 1;
        const uint32_t* s = rgb + size_t(y) * size_t(ancho);
        for (int x = 0; x < ancho; x++) {
            *d++ = char(s[x] >> 16);
            *d++ = char(s[x] >> 8);
            *d++ = char(s[x]);
        }
        z.next_in = reinterpret_cast<Bytef*>(fila.data());
        z.avail_in = uInt(fila.size());
        const int vaciado = y == alto - 1 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(bloque);
            z.avail_out = sizeof bloque;
            estado = deflate(&z, vaciado);
            comprimido.append(bloque, sizeof bloque - z.avail_out);
        } while (estado == Z_OK && (z.avail_out == 0 || vaciado == Z_FINISH));
        // Asked again after a full block that was the last of the output.
        if (estado == Z_BUF_ERROR) estado = Z_OK;
    }
    deflateEnd(&z);
    if (estado != Z_STREAM_END) {
        error = "Not enough memory for the picture";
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
    Anyade_Bloque(png, "IDAT", comprimido);
    Anyade_Bloque(png, "IEND", {});
    QFile f(QString::fromUtf8(fichero));
    if (f.open(QIODevice::WriteOnly) && f.write(png.data(), qint64(png.size())) == qint64(png.size()) && f.flush())
        return true;
    error = f.errorString().toStdString();
    return false;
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

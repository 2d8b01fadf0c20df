#include "platform/gdi/Gdi_lectura.h"

#include "platform/system/Registros_avx.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace gdi {

namespace {

enum class Tipo { Ninguno, PNG, JPEG };

Tipo Tipo_De(const uint8_t* d, size_t n)
{
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return Tipo::PNG;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return Tipo::JPEG;
    return Tipo::Ninguno;
}

const char* Nombre_Formato(Tipo t)
{
    return t == Tipo::PNG ? "png" : "jpeg";
}

// Whether a JPEG stream reaches its end marker. The decoder fills the missing
// part of a stream cut short with grey and reports success, so the cut is found
// here by walking the segments.
bool Jpeg_Completo(const uint8_t* d, size_t n)
{
    size_t p = 2;
    while (p + 1 < n) {
        if (d[p] != 0xFF || d[p + 1] == 0xFF) {
            p++; // stray or fill bytes between segments
            continue;
        }
        const uint8_t m = d[p + 1];
        if (m == 0xD9) return true;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            p += 2;
            continue;
        }
        if (p + 3 >= n) return false;
        p += 2 + (size_t(d[p + 2]) << 8 | d[p + 3]);
        if (m != 0xDA) continue;
        // Entropy-coded data run to the next marker that is neither a stuffed
        // zero nor a restart.
        while (p + 1 < n) {
            const void* ff = std::memchr(d + p, 0xFF, n - p - 1);
            if (!ff) return false;
            p = size_t(static_cast<const uint8_t*>(ff) - d);
            const uint8_t s = d[p + 1];
            if (s != 0 && (s < 0xD0 || s > 0xD7)) break;
            p += 2;
        }
    }
    return false;
}

bool Falla(const char* nombre, const QString& motivo, std::string& error)
{
    error = std::string(nombre) + ": " + motivo.toStdString();
    return false;
}

// The rows of the decoded picture handed to the destination: palette and grey
// pictures as 8 bits, pictures with alpha as 32, the rest as 24.
bool Entrega(QImage& img, const char* nombre, Destino_Imagen& destino, std::string& error)
{
    if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB)
        img.convertTo(QImage::Format_Indexed8);
    if (img.format() == QImage::Format_Grayscale16) img.convertTo(QImage::Format_Grayscale8);
    std::vector<uint32_t> tabla;
    if (img.format() == QImage::Format_Grayscale8) {
        for (uint32_t k = 0; k < 256; k++) tabla.push_back(0xFF000000u | k * 0x010101u);
    } else if (img.format() == QImage::Format_Indexed8) {
        for (QRgb c : img.colorTable()) tabla.push_back(c);
        // One fully transparent entry stays a palette; any other alpha needs 32 bits.
        const auto opacos =
            std::count_if(tabla.begin(), tabla.end(), [](uint32_t c) { return qAlpha(c) == 255; });
        const auto vacios =
            std::count_if(tabla.begin(), tabla.end(), [](uint32_t c) { return qAlpha(c) == 0; });
        if (opacos + vacios != qsizetype(tabla.size()) || vacios > 1) {
            tabla.clear();
            img.convertTo(QImage::Format_ARGB32);
        }
    } else {
        img.convertTo(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    const int w = img.width(), h = img.height();
    const int bits = !tabla.empty() ? 8 : img.format() == QImage::Format_ARGB32 ? 32 : 24;
    if (!destino.Reserva(w, h, bits, tabla.empty() ? nullptr : tabla.data(), int(tabla.size())))
        return Falla(nombre, "not enough memory for the picture", error);
    for (int y = 0; y < h; y++) {
        uint8_t* fila = destino.Fila(y);
        if (!fila) return false;
        const uchar* origen = img.constScanLine(y);
        if (bits != 24) {
            std::memcpy(fila, origen, size_t(w) * size_t(bits / 8));
            continue;
        }
        // Words 0xFFRRGGBB: their first three bytes are blue, green, red.
        for (int x = 0; x < w; x++) std::memcpy(fila + 3 * x, origen + 4 * x, 3);
    }
    return true;
}

// Whether a PNG stream's compressed data can give the rows its header claims, a
// filter byte and the row's samples each: deflate gives at most 1032 bytes a byte.
// A damaged header claims rows that no read of the file can give.
bool Png_Caben_Filas(const uint8_t* d, size_t n)
{
    const auto be32 = [d](size_t p) {
        return uint32_t(d[p]) << 24 | uint32_t(d[p + 1]) << 16 | uint32_t(d[p + 2]) << 8 | d[p + 3];
    };
    // The signature, then the IHDR chunk: width, height, bit depth, colour type.
    if (n < 33 || std::memcmp(d + 12, "IHDR", 4) != 0) return true;
    const double ancho = be32(16), alto = be32(20), bits = d[24];
    static constexpr int Muestras[7] = {1, 0, 3, 1, 2, 0, 4};
    const int muestras = d[25] < 7 ? Muestras[d[25]] : 0;
    if (muestras == 0) return true;
    double idat = 0;
    for (size_t p = 8; p + 8 <= n;) {
        const uint32_t largo = be32(p);
        if (std::memcmp(d + p + 4, "IDAT", 4) == 0) idat += largo;
        if (std::memcmp(d + p + 4, "IEND", 4) == 0) break;
        p += 12 + size_t(largo);
    }
    return alto * (1 + std::ceil(ancho * muestras * bits / 8)) <= idat * 1032;
}

const char* const Texto_Mayor_Que_Datos = "the image is larger than the data its file holds";

// Datos_caben false: the stream's data cannot give the rows its header claims, refused
// once the size has been admitted.
bool Decodifica(QIODevice& dispositivo, Tipo tipo, const char* nombre, Destino_Imagen& destino,
                std::string& error, bool datos_caben)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QImageReader reader(&dispositivo, Nombre_Formato(tipo));
    const QSize tam = reader.size();
    if (!tam.isValid()) return Falla(nombre, reader.errorString(), error);
    const QImage::Format formato = reader.imageFormat();
    const int bits = std::max<int>(32, QImage::toPixelFormat(formato).bitsPerPixel());
    if (!destino.Admite(tam.width(), tam.height(), bits, error)) return false;
    if (!datos_caben) return Falla(nombre, Texto_Mayor_Que_Datos, error);
    // The destination has bounded the size; Qt's own bound is far lower.
    reader.setAllocationLimit(0);
    QImage img;
    // A picture of opaque words is decoded straight into the destination, which packs
    // it in place: no second copy of the pixels is held.
    uint8_t* lienzo =
        formato == QImage::Format_RGB32 ? destino.Reserva_32(tam.width(), tam.height()) : nullptr;
    if (lienzo)
        img = QImage(lienzo, tam.width(), tam.height(), qsizetype(tam.width()) * 4, QImage::Format_RGB32);
    if (!reader.read(&img)) return Falla(nombre, reader.errorString(), error);
    if (lienzo && img.constBits() == lienzo) {
        if (img.format() == QImage::Format_RGB32) {
            img = QImage();
            return destino.Empaqueta_24();
        }
        // Taken as another format over the same memory: Entrega remakes the
        // destination, so the pixels must not stay in it.
        img = img.copy();
    }
    return Entrega(img, nombre, destino, error);
}

} // namespace

bool Png_Cabe_En_Fichero(const char* fichero, std::string& error)
{
    QFile f(QString::fromUtf8(fichero));
    if (!f.open(QIODevice::ReadOnly) || f.size() <= 0) return true;
    const uchar* m = f.map(0, f.size());
    if (!m || Tipo_De(m, size_t(f.size())) != Tipo::PNG || Png_Caben_Filas(m, size_t(f.size()))) return true;
    return Falla(fichero, Texto_Mayor_Que_Datos, error);
}

bool Lee_Imagen(const uint8_t* datos, size_t n, const char* nombre, Destino_Imagen& destino,
                std::string& error)
{
    const Tipo tipo = Tipo_De(datos, n);
    if (tipo == Tipo::Ninguno) return Falla(nombre, "not a PNG or JPEG picture", error);
    if (tipo == Tipo::JPEG && !Jpeg_Completo(datos, n))
        return Falla(nombre, "Premature end of JPEG file", error);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(n));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decodifica(buffer, tipo, nombre, destino, error, tipo != Tipo::PNG || Png_Caben_Filas(datos, n));
}

bool Lee_Imagen(const char* fichero, Destino_Imagen& destino, std::string& error)
{
    QFile f(QString::fromUtf8(fichero));
    if (!f.open(QIODevice::ReadOnly)) return Falla(fichero, f.errorString(), error);
    if (const uchar* m = f.size() > 0 ? f.map(0, f.size()) : nullptr)
        return Lee_Imagen(m, size_t(f.size()), fichero, destino, error);
    // Not mappable (a pipe, an empty file): read it.
    const QByteArray todo = f.readAll();
    return Lee_Imagen(reinterpret_cast<const uint8_t*>(todo.constData()), size_t(todo.size()), fichero,
                      destino, error);
}

bool Lee_Imagen_Reducida(const char* fichero, int alto, Destino_Imagen& destino, std::string& error)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QFile f(QString::fromUtf8(fichero));
    if (!f.open(QIODevice::ReadOnly)) return Falla(fichero, f.errorString(), error);
    const QByteArray firma = f.peek(8);
    const Tipo tipo = Tipo_De(reinterpret_cast<const uint8_t*>(firma.constData()), size_t(firma.size()));
    if (tipo == Tipo::Ninguno) return Falla(fichero, "not a PNG or JPEG picture", error);
    QImageReader reader(&f, Nombre_Formato(tipo));
    const QSize tam = reader.size();
    if (!tam.isValid() || tam.height() <= 0 || alto <= 0) return Falla(fichero, reader.errorString(), error);
    const int ancho = std::max<int>(1, int(int64_t(tam.width()) * alto / tam.height()));
    // The JPEG decoder then scales while decoding: a large photo is never held whole.
    reader.setScaledSize(QSize(ancho, alto));
    QImage img;
    if (!reader.read(&img)) return Falla(fichero, reader.errorString(), error);
    if (!destino.Admite(img.width(), img.height(), 32, error)) return false;
    return Entrega(img, fichero, destino, error);
}

bool Lee_Tamano_Imagen(const char* fichero, int& ancho, int& alto)
{
    QFile f(QString::fromUtf8(fichero));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray firma = f.peek(8);
    const Tipo tipo = Tipo_De(reinterpret_cast<const uint8_t*>(firma.constData()), size_t(firma.size()));
    if (tipo == Tipo::Ninguno) return false;
    const QSize tam = QImageReader(&f, Nombre_Formato(tipo)).size();
    if (!tam.isValid()) return false;
    ancho = tam.width();
    alto = tam.height();
    return true;
}

} // namespace gdi

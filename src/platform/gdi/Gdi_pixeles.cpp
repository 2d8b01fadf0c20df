#include "platform/gdi/Gdi_pixeles.h"

#include "platform/gdi/Gdi_contexto.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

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

bool Escribe_Imagen(const char* fichero, Formato_Imagen formato, int ancho, int alto, const uint32_t* rgb,
                    int calidad, std::string& error)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    if (img.isNull()) {
        error = "Not enough memory for the picture";
        return false;
    }
    for (int y = 0; y < alto; y++)
        std::memcpy(img.scanLine(y), rgb + size_t(y) * size_t(ancho), size_t(ancho) * 4);
    QImageWriter writer(QString::fromUtf8(fichero), formato == Formato_Imagen::PNG ? "PNG" : "JPEG");
    if (formato == Formato_Imagen::JPEG) writer.setQuality(calidad);
    if (writer.write(img)) return true;
    error = writer.errorString().toStdString();
    return false;
}

} // namespace gdi

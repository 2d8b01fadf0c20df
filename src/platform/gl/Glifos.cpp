// The glyphs of 3-D texts: each character of a fixed font drawn into an image and
// packed as the bitmap that glBitmap draws (no font call of the window system).
#include "platform/gl/Contexto_gl.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace gl {

std::vector<TGlifo> Glifos_Fuente(int n)
{
    QFont fuente("DejaVu Sans Mono");
    fuente.setPixelSize(12);
    fuente.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics m(fuente);
    const int alto = m.height();
    std::vector<TGlifo> glifos(size_t(std::max(n, 0)));
    for (int c = 32; c < n; ++c) {
        if (c >= 127 && c < 160) continue;
        const QString texto = QString(QChar(char16_t(c)));
        TGlifo& g = glifos[size_t(c)];
        g.ancho = std::max(1, m.horizontalAdvance(texto));
        g.alto = alto;
        g.avance = float(g.ancho);
        g.origen_y = float(m.descent());
        QImage imagen(g.ancho, alto, QImage::Format_Grayscale8);
        imagen.fill(0);
        {
            QPainter p(&imagen);
            p.setFont(fuente);
            p.setPen(Qt::white);
            p.drawText(0, m.ascent(), texto);
        }
        const int bytes_fila = (g.ancho + 7) / 8;
        g.bits.assign(size_t(bytes_fila * alto), 0);
        for (int y = 0; y < alto; ++y) {
            const uchar* fila = imagen.constScanLine(alto - 1 - y);
            for (int x = 0; x < g.ancho; ++x)
                if (fila[x] > 127) g.bits[size_t(y * bytes_fila + x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
    }
    // Codes without a drawn glyph still advance like a space.
    for (int c = 0; c < n; ++c)
        if (glifos[size_t(c)].ancho == 0) {
            glifos[size_t(c)].avance = float(m.horizontalAdvance(' '));
        }
    return glifos;
}

} // namespace gl

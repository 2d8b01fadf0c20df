#include "platform/gdi/Gdi_contexto.h"

#include "platform/system/Memoria_fisica.h"
#include "platform/system/Registros_avx.h"

#include <sys/mman.h>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gdi {

namespace {

// The objects every surface starts with, made once and never deleted: surfaces
// may still hold them while the program's statics are torn down.
Pluma* Pluma_Inicial()
{
    static Pluma* const p = new Pluma(0, 1, 0);
    return p;
}

Brocha* Brocha_Inicial()
{
    static Brocha* const b = Brocha::Nueva_Solida(0xFFFFFF);
    return b;
}

Fuente* Fuente_Inicial()
{
    static Fuente* const f = new Fuente(Desc_Fuente{.cara = "Sans Serif"});
    return f;
}

QPolygon Poligono_Qt(const int32_t* xy, int n)
{
    QPolygon p(n);
    for (int i = 0; i < n; i++) p.setPoint(i, xy[2 * i], xy[2 * i + 1]);
    return p;
}

QPainter::CompositionMode Modo_Rop(int rop)
{
    switch (rop) {
    case Rop_Y:
        return QPainter::RasterOp_SourceAndDestination;
    case Rop_O:
        return QPainter::RasterOp_SourceOrDestination;
    case Rop_Xor:
        return QPainter::RasterOp_SourceXorDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// Bytes a row of w pixels of these bits takes, padded to whole 32-bit words.
qsizetype Paso_Fila(int bits, int w)
{
    return qsizetype(((int64_t(bits) * w + 31) >> 5) * 4);
}

// The image format a bitmap of these bits is drawn in: its own for 16, 24 and 32
// bits, palette indexes for fewer; invalid for a layout it cannot read.
QImage::Format Formato_De(const Bits& b)
{
    if (!b.pixeles || b.ancho <= 0 || b.alto == 0) return QImage::Format_Invalid;
    switch (b.bits) {
    case 32:
        return QImage::Format_RGB32;
    case 24:
        return QImage::Format_BGR888;
    case 16:
        return b.mascara_565 ? QImage::Format_RGB16 : QImage::Format_RGB555;
    case 8:
    case 4:
    case 2:
    case 1:
        return QImage::Format_Indexed8;
    default:
        return QImage::Format_Invalid;
    }
}

// The palette index of pixel x in a row of 1, 2, 4 or 8 bits.
uchar Indice(const uint8_t* fila, int bits, int x)
{
    switch (bits) {
    case 8:
        return fila[x];
    case 4:
        return (x & 1) ? fila[x / 2] & 0xF : fila[x / 2] >> 4;
    case 2:
        return (fila[x / 4] >> (6 - 2 * (x % 4))) & 3;
    default:
        return (fila[x / 8] >> (7 - x % 8)) & 1;
    }
}

// Parts to copy from this size are drawn band by band.
constexpr size_t Parte_Grande = size_t(8) << 20;

// Where a part's rows come from: the part s of a readable, non-empty bitmap, its rows
// from the top of the picture down or, when `invertida`, from the bottom up.
struct Origen_Parte {
    const Bits& b;
    QRect s;
    bool invertida;
    QImage::Format f = Formato_De(b);
    qsizetype paso = Paso_Fila(b.bits, b.ancho);
    // Palette indexes are copied one byte each; other pixels keep the bitmap's size
    // (Qt counts 15 bits for a 555 pixel, which takes 16).
    qsizetype paso_parte = Paso_Fila(f == QImage::Format_Indexed8 ? 8 : b.bits, s.width());

    const uint8_t* Fila(int y) const
    {
        return b.pixeles + qsizetype(b.alto > 0 ? std::abs(b.alto) - 1 - y : y) * paso;
    }
    QRect Dentro() const { return s & QRect(0, 0, b.ancho, std::abs(b.alto)); }
    // The part's rows lie in memory in its order and need no palette.
    bool Es_Vista() const
    {
        return f != QImage::Format_Indexed8 && Dentro() == s && (b.alto > 0) == invertida;
    }
    // An image of the part over memory of paso_parte bytes a row, with the palette.
    QImage Imagen(uchar* memoria, QImageCleanupFunction limpia) const
    {
        QImage img(memoria, s.width(), s.height(), paso_parte, f, limpia, memoria);
        if (!img.isNull() && f == QImage::Format_Indexed8) {
            QList<QRgb> tabla(256, qRgb(0, 0, 0));
            for (int i = 0; i < std::min(b.colores, 256); i++)
                tabla[i] = 0xFF000000u | (b.paleta[i] & 0xFFFFFF);
            img.setColorTable(tabla);
        }
        return img;
    }
    // Copies the part's rows [j0, j1) into it; pixels outside the bitmap are left alone.
    void Copia_Filas(QImage& parte, int j0, int j1) const
    {
        const QRect dentro = Dentro();
        const int bytes = b.bits / 8, desde = dentro.left(), n = dentro.width(), margen = desde - s.left();
        for (int j = j0; j < j1; j++) {
            const int y = invertida ? s.bottom() - j : s.top() + j;
            if (y < dentro.top() || y > dentro.bottom()) continue;
            const uint8_t* origen = Fila(y);
            uchar* destino = parte.scanLine(j);
            if (bytes)
                std::memcpy(destino + qsizetype(margen) * bytes, origen + qsizetype(desde) * bytes,
                            size_t(n) * size_t(bytes));
            else
                for (int x = 0; x < n; x++) destino[margen + x] = Indice(origen, b.bits, desde + x);
        }
    }
};

// The part as an image: a view over the bitmap's rows where they lie in its order, so
// that a large bitmap is not copied for every paint, else a copy with 0 outside the bitmap.
QImage Parte_De_Bits(const Origen_Parte& o)
{
    if (o.Es_Vista())
        return QImage(std::min(o.Fila(o.s.top()), o.Fila(o.s.bottom())) +
                          qsizetype(o.s.left()) * (o.b.bits / 8),
                      o.s.width(), o.s.height(), o.paso, o.f);
    void* memoria = std::calloc(size_t(o.paso_parte), size_t(o.s.height()));
    if (!memoria) return {};
    QImage parte = o.Imagen(static_cast<uchar*>(memoria), std::free);
    if (parte.isNull()) {
        std::free(memoria);
        return parte;
    }
    o.Copia_Filas(parte, 0, o.s.height());
    return parte;
}

// Draws a large part that must be copied (inside the bitmap, not mirrored across) into
// d on a raster painter without a transform, holding no whole copy: the part's image
// lies over address space alone, and for each band of destination rows only the rows
// that band can read (with a margin) are written, then given back once behind. Each
// band is the whole part drawn clipped to it, so every pixel is the one a whole copy
// gives.
bool Dibuja_Por_Bandas(QPainter& p, const QRect& d, const Origen_Parte& o, bool smooth)
{
    const int64_t sh = o.s.height(), dh = d.height();
    const size_t bytes = size_t(o.paso_parte) * size_t(sh);
    void* m =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) return false;
    platform::Pide_Paginas_Grandes(m, bytes);
    {
        QImage parte = o.Imagen(static_cast<uchar*>(m), nullptr);
        QRect filas =
            d & QRect(QPoint(0, 0), p.device() ? QSize(p.device()->width(), p.device()->height()) : d.size());
        if (p.hasClipping()) filas &= p.clipBoundingRect().toAlignedRect();
        // About this many bytes of part rows a band; given back in whole huge pages.
        constexpr int64_t Banda = int64_t(8) << 20, Pagina = int64_t(2) << 20;
        const int64_t filas_banda = std::max<int64_t>(1, Banda / o.paso_parte);
        const int paso_destino = int(std::max<int64_t>(1, filas_banda * dh / sh));
        uchar* base = static_cast<uchar*>(m);
        int64_t escritas = 0, liberadas = 0;
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        for (int y0 = filas.top(); !parte.isNull() && y0 <= filas.bottom(); y0 += paso_destino) {
            const int y1 = std::min(y0 + paso_destino, filas.bottom() + 1);
            // A destination row reads the part rows next to where its centre falls.
            const int64_t j0 = std::max<int64_t>(0, (y0 - d.top()) * sh / dh - 2);
            const int64_t j1 = std::min<int64_t>(sh, ((y1 - d.top()) * sh + dh - 1) / dh + 2);
            const int64_t hasta = (j0 * o.paso_parte) / Pagina * Pagina;
            if (hasta > liberadas) {
                madvise(base + liberadas, size_t(hasta - liberadas), MADV_DONTNEED);
                liberadas = hasta;
            }
            o.Copia_Filas(parte, int(std::max(j0, escritas)), int(j1));
            escritas = std::max(escritas, j1);
            p.save();
            p.setClipRect(QRect(d.left(), y0, d.width(), y1 - y0), Qt::IntersectClip);
            p.drawImage(d, parte);
            p.restore();
        }
    }
    munmap(m, bytes);
    return true;
}

} // namespace

Contexto::Contexto(QImage* image) : propio_(new QPainter), imagen_(image), dispositivo_(image)
{
    ancho_ = image->width();
    alto_ = image->height();
    Inicia();
}

Contexto::Contexto(QPicture* picture) : propio_(new QPainter), dispositivo_(picture)
{
    Inicia();
}

Contexto::Contexto(QPaintDevice* device, int width, int height)
    : propio_(new QPainter), dispositivo_(device), ancho_(width), alto_(height)
{
    Inicia();
}

// The caller's painter gets its own pen, brush, font, background and clipping back
// at the end: what it paints next (the next cell of a grid) must not take them.
Contexto::Contexto(QPainter* painter, int width, int height) : painter_(painter), ancho_(width), alto_(height)
{
    guardado_ = painter_->isActive();
    if (guardado_) painter_->save();
    Inicia();
}

Contexto::~Contexto()
{
    if (propio_ && propio_->isActive()) propio_->end();
    else if (guardado_ && painter_->isActive()) painter_->restore();
}

void Contexto::Inicia()
{
    const platform::Limpia_AVX_Al_Salir limpia;
    Asegura_Aplicacion();
    if (propio_) {
        propio_->begin(dispositivo_);
        painter_ = propio_.get();
    }
    pluma_ = Pluma_Inicial();
    brocha_ = Brocha_Inicial();
    fuente_ = Fuente_Inicial();
    P().setRenderHint(QPainter::Antialiasing, false);
    P().setRenderHint(QPainter::TextAntialiasing, true);
    P().setPen(pluma_->Pen());
    P().setBrush(brocha_->Brush());
    P().setFont(fuente_->Font());
    P().setBackground(Color_Qt(color_fondo_));
    P().setBackgroundMode(Qt::OpaqueMode);
}

Pluma* Contexto::Selecciona(Pluma* p)
{
    if (!p) return nullptr;
    Pluma* previa = pluma_;
    pluma_ = p;
    P().setPen(p->Pen());
    return previa;
}

Brocha* Contexto::Selecciona(Brocha* b)
{
    if (!b) return nullptr;
    Brocha* previa = brocha_;
    brocha_ = b;
    P().setBrush(b->Brush());
    return previa;
}

Fuente* Contexto::Selecciona(Fuente* f)
{
    if (!f) return nullptr;
    Fuente* previa = fuente_;
    fuente_ = f;
    P().setFont(f->Font());
    return previa;
}

void Contexto::Color_Fondo(uint32_t c)
{
    color_fondo_ = c;
    P().setBackground(Color_Qt(c));
}

void Contexto::Fondo_Opaco(bool opaque)
{
    opaco_ = opaque;
    P().setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

void Contexto::Modo_Formas()
{
    if (mezcla_ == 1) P().setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

void Contexto::Modo_Normal()
{
    P().setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Contexto::Mueve_A(int x, int y)
{
    actual_ = QPoint(x, y);
}

void Contexto::Linea_A(int x, int y)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    Modo_Formas();
    P().drawLine(actual_, QPoint(x, y));
    Modo_Normal();
    actual_ = QPoint(x, y);
}

void Contexto::Polilinea(const int32_t* xy, int n)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    if (n <= 0) return;
    Modo_Formas();
    P().drawPolyline(Poligono_Qt(xy, n));
    Modo_Normal();
}

void Contexto::Poligono(const int32_t* xy, int n)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    if (n <= 0) return;
    Modo_Formas();
    P().drawPolygon(Poligono_Qt(xy, n), Qt::OddEvenFill);
    Modo_Normal();
}

void Contexto::Polipoligono(const int32_t* xy, const int* counts, int polygons)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (int k = 0; k < polygons; k++) {
        if (counts[k] <= 0) continue;
        path.addPolygon(QPolygonF(Poligono_Qt(xy, counts[k])));
        path.closeSubpath();
        xy += 2 * counts[k];
    }
    Modo_Formas();
    P().drawPath(path);
    Modo_Normal();
}

void Contexto::Rectangulo(int l, int t, int r, int b)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    Modo_Formas();
    P().drawRect(QRect(l, t, r - l - 1, b - t - 1));
    Modo_Normal();
}

void Contexto::Elipse(int l, int t, int r, int b)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    Modo_Formas();
    P().drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
    Modo_Normal();
}

void Contexto::Arco(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    // Angles counter-clockwise on the screen, y pointing down.
    double a0 = std::atan2(cy - ys, xs - cx) * 180 / M_PI;
    double a1 = std::atan2(cy - ye, xe - cx) * 180 / M_PI;
    double span = a1 - a0;
    while (span <= 0) span += 360;
    Modo_Formas();
    P().drawArc(QRect(l, t, r - l - 1, b - t - 1), int(std::lround(a0 * 16)), int(std::lround(span * 16)));
    Modo_Normal();
}

void Contexto::Pixel(int x, int y, uint32_t c)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    P().save();
    P().setPen(QPen(Color_Qt(c), 1));
    P().drawPoint(x, y);
    P().restore();
}

void Contexto::Pinta_Region(const Region& r)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    Modo_Formas();
    for (const QRect& rc : r.region) P().fillRect(rc, brocha_->Brush());
    Modo_Normal();
}

void Contexto::Recorte(const Region* r)
{
    if (r)
        P().setClipRegion(r->region);
    else
        P().setClipping(false);
}

void Contexto::Texto(int x, int y, const char16_t* text, int n)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QString s = QString::fromUtf16(text, n);
    QFontMetrics fm(fuente_->Font(), dispositivo_);
    int w = fm.horizontalAdvance(s);
    int dx = 0, dy = 0;
    if ((alineacion_ & Al_Centro) == Al_Centro)
        dx = -w / 2;
    else if (alineacion_ & Al_Derecha)
        dx = -w;
    if ((alineacion_ & Al_Base) == Al_Base)
        dy = 0;
    else if (alineacion_ & Al_Abajo)
        dy = -fm.descent();
    else
        dy = fm.ascent();
    P().save();
    P().translate(x, y);
    if (fuente_->Giro() != 0) P().rotate(-fuente_->Giro());
    if (opaco_) P().fillRect(QRect(dx, dy - fm.ascent(), w, fm.height()), Color_Qt(color_fondo_));
    P().setPen(Color_Qt(color_texto_));
    P().drawText(QPoint(dx, dy), s);
    P().restore();
}

Tamanyo Contexto::Medida(const char16_t* text, int n)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QFontMetrics fm(fuente_->Font(), dispositivo_);
    return {fm.horizontalAdvance(QString::fromUtf16(text, n)), fm.height()};
}

void Contexto::Texto_En_Rect(int& l, int& t, int& r, int& b, const char16_t* text, int n, uint32_t format)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QString s = QString::fromUtf16(text, n);
    int flags = 0;
    flags |= (format & 1) ? Qt::AlignHCenter : (format & 2) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & 0x20)
        flags |= (format & 4) ? Qt::AlignVCenter : (format & 8) ? Qt::AlignBottom : Qt::AlignTop;
    else
        flags |= Qt::AlignTop;
    if ((format & 0x10) && !(format & 0x20)) flags |= Qt::TextWordWrap;
    if (format & 0x20) s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QFontMetrics fm(fuente_->Font(), dispositivo_);
    if (format & 0x400) {
        // Measured from the left and top; the width stays for broken words.
        int width = (flags & Qt::TextWordWrap) ? std::max(1, r - l) : 100000;
        QRect m =
            fm.boundingRect(QRect(0, 0, width, 100000), flags & ~(Qt::AlignHCenter | Qt::AlignRight), s);
        if (!(flags & Qt::TextWordWrap)) r = l + m.width();
        b = t + m.height();
        return;
    }
    P().save();
    if (!(format & 0x100)) P().setClipRect(QRect(l, t, r - l, b - t), Qt::IntersectClip);
    QRect area(l, t, r - l, b - t);
    if (opaco_) P().fillRect(fm.boundingRect(area, flags, s) & area, Color_Qt(color_fondo_));
    P().setPen(Color_Qt(color_texto_));
    P().drawText(area, flags, s);
    P().restore();
}

namespace {
// The rectangle of an image as an image to draw on `destino`: within it, of 16 bits a
// pixel or more and starting on a whole word, a view of its rows (the part is drawn at
// once, before the source changes); else a copy, which gives what lies outside as
// zeros. A part drawn on its own image is a copy: it reads the pixels as they were.
QImage Parte_De_Imagen(const QImage& imagen, const QRect& r, const QPaintDevice* destino)
{
    if (destino == &imagen || imagen.depth() < 16 || !imagen.rect().contains(r) || r.isEmpty())
        return imagen.copy(r);
    const uchar* origen = imagen.constScanLine(r.y()) + qsizetype(r.x()) * (imagen.depth() / 8);
    if (reinterpret_cast<uintptr_t>(origen) % 4) return imagen.copy(r);
    return QImage(origen, r.width(), r.height(), imagen.bytesPerLine(), imagen.format());
}

// Draws a source part into the destination rectangle, whose negative sizes stand for
// a part already mirrored that way.
void Dibuja_Parte(QPainter& p, int dx, int dy, int dw, int dh, const QImage& part, bool smooth)
{
    QRect d(std::min(dx, dx + dw), std::min(dy, dy + dh), std::abs(dw), std::abs(dh));
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.drawImage(d, part);
}
} // namespace

bool Contexto::Copia(int dx, int dy, int dw, int dh, const Contexto& src, int sx, int sy, int sw, int sh,
                     int rop)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    if (!src.imagen_) return false;
    QImage part = Parte_De_Imagen(*src.imagen_, QRect(sx, sy, sw, sh), P().device());
    if (dw < 0 || dh < 0) part = part.mirrored(dw < 0, dh < 0);
    P().save();
    P().setCompositionMode(Modo_Rop(rop));
    Dibuja_Parte(P(), dx, dy, dw, dh, part, suave_);
    P().restore();
    return true;
}

bool Contexto::Pinta_Bits(int dx, int dy, int dw, int dh, const Bits& bits, int sx, int sy, int sw, int sh,
                          int rop)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    if (Formato_De(bits) == QImage::Format_Invalid) return false;
    const Origen_Parte origen{bits, QRect(sx, sy, sw, sh), dh < 0};
    if (origen.s.isEmpty()) return true;
    P().save();
    P().setCompositionMode(Modo_Rop(rop));
    bool ok = true;
    // Qt's own nearest-pixel scaling of 16- and 32-bit images starts afresh at the top
    // of a clip, which can shift a row: those parts are copied whole.
    const bool bandas = suave_ || origen.f == QImage::Format_BGR888 || origen.f == QImage::Format_Indexed8;
    if (bandas && !origen.Es_Vista() && dw > 0 && origen.Dentro() == origen.s &&
        size_t(origen.paso_parte) * size_t(sh) >= Parte_Grande && P().paintEngine() &&
        P().paintEngine()->type() == QPaintEngine::Raster && P().transform().isIdentity()) {
        ok = Dibuja_Por_Bandas(P(), QRect(dx, std::min(dy, dy + dh), dw, std::abs(dh)), origen, suave_);
    } else {
        QImage part = Parte_De_Bits(origen);
        ok = !part.isNull();
        if (dw < 0 && ok) part = part.mirrored(true, false);
        if (ok) Dibuja_Parte(P(), dx, dy, dw, dh, part, suave_);
    }
    P().restore();
    return ok;
}

bool Contexto::Mezcla_Alfa(int dx, int dy, int dw, int dh, const Contexto& src, int sx, int sy, int sw,
                           int sh, int alpha, bool per_pixel)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    if (!src.imagen_) return false;
    QImage part = Parte_De_Imagen(*src.imagen_, QRect(sx, sy, sw, sh), P().device());
    if (!per_pixel || !part.hasAlphaChannel()) part = part.convertToFormat(QImage::Format_RGB32);
    P().save();
    P().setOpacity(std::clamp(alpha, 0, 255) / 255.0);
    P().setRenderHint(QPainter::SmoothPixmapTransform, suave_);
    P().drawImage(QRect(dx, dy, dw, dh), part);
    P().restore();
    return true;
}

void Contexto::Degradado_Rect(int l, int t, int r, int b, uint32_t c1, uint32_t c2, bool vertical)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    QLinearGradient g(l, t, vertical ? l : r, vertical ? b : t);
    g.setColorAt(0, QColor::fromRgba(c1));
    g.setColorAt(1, QColor::fromRgba(c2));
    P().fillRect(QRect(l, t, r - l, b - t), g);
}

void Contexto::Degradado_Triangulo(const int32_t* xy, const uint32_t* argb)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    int x0 = std::min({xy[0], xy[2], xy[4]}), x1 = std::max({xy[0], xy[2], xy[4]});
    int y0 = std::min({xy[1], xy[3], xy[5]}), y1 = std::max({xy[1], xy[3], xy[5]});
    if (x1 <= x0 || y1 <= y0) return;
    double den = double(xy[3] - xy[5]) * (xy[0] - xy[4]) + double(xy[4] - xy[2]) * (xy[1] - xy[5]);
    if (den == 0) return;
    // Colours interpolated across the triangle by barycentric weights.
    QImage img(x1 - x0, y1 - y0, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = y0; y < y1; y++) {
        QRgb* fila = reinterpret_cast<QRgb*>(img.scanLine(y - y0));
        for (int x = x0; x < x1; x++) {
            double px = x + 0.5, py = y + 0.5;
            double w0 = ((xy[3] - xy[5]) * (px - xy[4]) + (xy[4] - xy[2]) * (py - xy[5])) / den;
            double w1 = ((xy[5] - xy[1]) * (px - xy[4]) + (xy[0] - xy[4]) * (py - xy[5])) / den;
            double w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            auto canal = [&](int shift) {
                return int(w0 * ((argb[0] >> shift) & 0xFF) + w1 * ((argb[1] >> shift) & 0xFF) +
                           w2 * ((argb[2] >> shift) & 0xFF) + 0.5);
            };
            fila[x - x0] = qRgba(canal(16), canal(8), canal(0), canal(24));
        }
    }
    P().drawImage(x0, y0, img);
}

void Contexto::Reproduce(const Metafichero& m)
{
    const platform::Limpia_AVX_Al_Salir limpia;
    P().save();
    P().drawPicture(0, 0, m.Picture());
    P().restore();
}

int Contexto::Puntos_Por_Pulgada_X() const
{
    return painter_->device() ? painter_->device()->logicalDpiX() : 96;
}
int Contexto::Puntos_Por_Pulgada_Y() const
{
    return painter_->device() ? painter_->device()->logicalDpiY() : 96;
}

Imagen::Imagen(int width, int height, int bits)
    : imagen_(width, height, bits == 16 ? QImage::Format_RGB16 : QImage::Format_RGB32),
      bits_(bits == 16 ? 16 : 32)
{
    // A picture of a view is filled at once: whole huge pages fault once each.
    if (!imagen_.isNull()) platform::Pide_Paginas_Grandes(imagen_.bits(), size_t(imagen_.sizeInBytes()));
    imagen_.fill(Qt::black);
    platform::Limpia_Mitades_AVX();
    // Taken before the painter starts, so that the image is never detached from it.
    if (bits_ == 16 && !imagen_.isNull()) pixeles_16_ = reinterpret_cast<uint16_t*>(imagen_.bits());
    contexto_ = std::make_unique<Contexto>(&imagen_);
}

Paginas::Paginas(const char* fichero_pdf, double ancho_mm, double alto_mm, int dpi)
{
    Asegura_Aplicacion();
    auto pdf = std::make_unique<QPdfWriter>(QString::fromUtf8(fichero_pdf ? fichero_pdf : ""));
    pdf->setPageSize(QPageSize(QSizeF(ancho_mm, alto_mm), QPageSize::Millimeter));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf->setResolution(dpi);
    ancho_ = pdf->width();
    alto_ = pdf->height();
    dispositivo_ = pdf.get();
    propio_ = std::move(pdf);
    contexto_ = std::make_unique<Contexto>(dispositivo_, ancho_, alto_);
    if (!contexto_->Activo()) contexto_.reset();
}

Paginas::Paginas(QPagedPaintDevice& dispositivo) : dispositivo_(&dispositivo)
{
    Asegura_Aplicacion();
    ancho_ = dispositivo_->width();
    alto_ = dispositivo_->height();
    contexto_ = std::make_unique<Contexto>(dispositivo_, ancho_, alto_);
    if (!contexto_->Activo()) contexto_.reset();
}

Paginas::~Paginas()
{
    Termina();
}

bool Paginas::Nueva_Pagina()
{
    return contexto_ && dispositivo_->newPage();
}

bool Paginas::Termina()
{
    if (!contexto_) return false;
    const bool ok = contexto_->Termina();
    contexto_.reset();
    return ok;
}

Metafichero::Metafichero() : contexto_(std::make_unique<Contexto>(&picture_)) {}

Metafichero::~Metafichero() = default;

} // namespace gdi

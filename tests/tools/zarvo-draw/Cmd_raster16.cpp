// zarvo-draw raster16 [--qpainter|--cased] OUT.png: a fixed scene of a 16-bit
// 5-6-5 picture. By default lines of 1 to 20 pixels at every 15 degrees (some
// running off the picture), discs (some across its edges) and filled rectangles,
// drawn by the drawing context through the 16-bit rasterizer; with --qpainter the
// same scene by QPainter (aliased, flat caps) on an RGB16 image, to compare with;
// with --cased the cased-line styles 1235 to 1238 and variable widths through the
// rasterizer. Prints the picture's size.

#include "Argumentos_draw.h"
#include "Runner.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

// Draws test pictures of a fixed size with one of two painters and saves them as PNG. Escena is
// the single source of shapes for Con_QPainter and Con_Rasterizador, which both draw fills, then
// lines, then discs, so that overlaps come out in the same order and the two pictures can be
// compared. Casadas draws a different scene, through the rasterizer alone. Raster16 picks the
// painter from the options and, for the rasterizer, sets up the picture and context around the
// drawing.
constexpr int Ancho = 640, Alto = 480;

struct Linea {
    TPointIG a, b;
    int ancho;
    TColorIG color;
};
struct Disco {
    TPointIG centro;
    int radio;
    TColorIG color;
};
struct Relleno {
    TRect r;
    TColorIG color;
};

// Spreads consecutive indexes over distinct colours: index 1 gives 107, 143, 49 and index 3 gives
// 41, 159, 107. The remainders keep the channels between 20 and 239, so they fit a byte and stay
// off pure white. The index must not be negative, or the remainders would be too.
TColorIG Color_De(int i)
{
    return Color_RGB(uint8_t(40 + (i * 67) % 200), uint8_t(30 + (i * 113) % 210),
                     uint8_t(20 + (i * 29) % 220));
}

// The scene, the same for both painters.
void Escena(std::vector<Relleno>& rellenos, std::vector<Linea>& lineas, std::vector<Disco>& discos)
{
    // The second rectangle runs past the right and bottom edges and the third past the left one,
    // so clipping of fills is exercised too.
    rellenos = {{TRect(0, 0, 640, 40), Color_RGB(230, 230, 200)},
                {TRect(600, 300, 700, 520), Color_RGB(200, 230, 230)},
                {TRect(-20, 420, 60, 470), Color_RGB(230, 200, 230)}};
    const int anchos[] = {1, 2, 3, 5, 8, 13, 20};
    int k = 0;
    // Seven widths by 24 angles give 168 lines, one column per width. Odd angles start 200 pixels
    // lower, and lengths grow from 30 to 122. For i = 1 and a = 6 the angle is 90 degrees and the
    // length 54, so a line of width 2 runs from (145, 120) down to (145, 174). For i = 0 and a =
    // 12 the end falls at x = -18, off the picture.
    for (int i = 0; i < 7; i++)
        for (int a = 0; a < 24; a++) {
            const double ang = a * M_PI / 12;
            const int cx = 60 + 85 * i, cy = 120 + (a % 2) * 200;
            const int largo = 30 + 4 * a;
            lineas.push_back({TPointIG(cx, cy),
                              TPointIG(cx + int(std::lround(largo * std::cos(ang))),
                                       cy + int(std::lround(largo * std::sin(ang)))),
                              anchos[i], Color_De(k++)});
        }
    // Off the picture and across it.
    lineas.push_back({TPointIG(-100, 200), TPointIG(700, 260), 7, Color_De(k++)});
    lineas.push_back({TPointIG(320, -50), TPointIG(380, 530), 4, Color_De(k++)});
    // Both ends lie far outside, yet the line crosses the picture along its diagonal from the top
    // left corner.
    lineas.push_back({TPointIG(-5000, -5000), TPointIG(5000, 5000), 1, Color_De(k++)});
    // Ten discs with radii 2 to 38, all inside the picture: the largest is centred on (600, 436)
    // and reaches x = 638 and y = 474. The two added after them cross the top and right edges.
    for (int r = 2; r <= 40; r += 4) discos.push_back({TPointIG(30 + 15 * r, 455 - r / 2), r, Color_De(k++)});
    discos.push_back({TPointIG(300, 0), 12, Color_De(k++)});
    discos.push_back({TPointIG(640, 240), 30, Color_De(k++)});
}

QColor Qt_De(TColorIG c)
{
    return QColor(c.Rojo(), c.Verde(), c.Azul());
}

bool Con_QPainter(const std::string& salida, std::string& error)
{
    gdi::Asegura_Aplicacion();
    std::vector<Relleno> rellenos;
    std::vector<Linea> lineas;
    std::vector<Disco> discos;
    Escena(rellenos, lineas, discos);
    QImage imagen(Ancho, Alto, QImage::Format_RGB16);
    // A new QImage has uninitialised pixels. White matches the background the rasterizer's picture
    // is cleared to.
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Relleno& f : rellenos)
        p.fillRect(QRect(f.r.left, f.r.top, f.r.Width(), f.r.Height()), Qt_De(f.color));
    // Pixel centres at integer coordinates, as the rasterizer takes them.
    for (const Linea& l : lineas) {
        // The flat cap is explicit because QPen defaults to a square one, which would lengthen the
        // line by half its width at both ends.
        p.setPen(QPen(Qt_De(l.color), l.ancho, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(l.a.x + 0.5, l.a.y + 0.5), QPointF(l.b.x + 0.5, l.b.y + 0.5));
    }
    p.setPen(Qt::NoPen);
    for (const Disco& d : discos) {
        p.setBrush(Qt_De(d.color));
        // The extra half pixel makes the disc span 2r + 1 pixels: radius 2 around x = 60 covers
        // 58.0 to 63.0, five pixels.
        p.drawEllipse(QPointF(d.centro.x + 0.5, d.centro.y + 0.5), d.radio + 0.5, d.radio + 0.5);
    }
    // Painting has to be finished before the image is saved.
    p.end();
    if (imagen.save(QString::fromStdString(salida), "PNG")) return true;
    error = "cannot write " + salida;
    return false;
}

void Con_Rasterizador(IDC& dc)
{
    std::vector<Relleno> rellenos;
    std::vector<Linea> lineas;
    std::vector<Disco> discos;
    Escena(rellenos, lineas, discos);
    for (const Relleno& f : rellenos) {
        dc.SetBrush(f.color);
        dc.Rectangle(f.r);
    }
    for (const Linea& l : lineas) {
        dc.SetPen(l.color, l.ancho, 0);
        dc.Linea(l.a, l.b);
    }
    for (const Disco& d : discos) {
        dc.SetPen(d.color, 1, 0);
        dc.Circulo(d.centro, d.radio);
    }
}

// Cased roads: the edges (1235, 1238) drawn first, the inside (1236, 1237) over
// them; then widening segments of each style.
void Casadas(IDC& dc)
{
    const TPointIG camino[] = {{30, 60}, {200, 40}, {330, 150}, {420, 90}, {610, 130}};
    const struct {
        int bordes, interior, ancho, dy;
    } pares[] = {{1235, 1236, 18, 0}, {1238, 1237, 14, 120}, {1235, 1236, 7, 220}};
    // The same path is drawn three times, moved down by dy. The two passes share points and width,
    // so what differs between them is style and colour.
    for (const auto& par : pares) {
        TPointIG p[5];
        for (int i = 0; i < 5; i++) p[i] = TPointIG(camino[i].x, camino[i].y + par.dy);
        dc.SetPen(Color_RGB(120, 60, 20), par.ancho, par.bordes);
        dc.Polyline(p, 5);
        dc.SetPen(Color_RGB(250, 200, 60), par.ancho, par.interior);
        dc.Polyline(p, 5);
    }
    const int estilos[] = {0, 1235, 1236, 1237, 1238};
    // One column per style, 120 pixels apart. The first segment widens from 3 to 28 and the second
    // narrows from 24 to 4, so both directions are covered.
    for (int i = 0; i < 5; i++) {
        dc.SetPen(Color_De(3 * i + 1), 4, estilos[i]);
        dc.Linea_Ancho_Variable(TPointIG(40 + 120 * i, 330), 3, TPointIG(90 + 120 * i, 470), 28);
        dc.SetPen(Color_De(3 * i + 2), 4, estilos[i]);
        dc.Linea_Ancho_Variable(TPointIG(20 + 120 * i, 440), 24, TPointIG(110 + 120 * i, 370), 4);
    }
}

int Raster16(const runner::Args& args)
{
    TArgumentos o;
    std::string error;
    if (!Separa_Argumentos(args, {}, {"--qpainter", "--cased"}, o, error)) return runner::Fail(error);
    if (o.sueltos.size() != 1 || (o.Tiene("--qpainter") && o.Tiene("--cased")))
        return runner::Fail("usage: raster16 [--qpainter|--cased] OUT.png");
    if (o.Tiene("--qpainter")) {
        if (!Con_QPainter(o.sueltos[0], error)) return runner::Fail(error);
    } else {
        TImagenIG imagen;
        if (!imagen.Crea(Ancho, -Alto, 16)) return runner::Fail("cannot make the picture");
        IDCdir dc;
        dc.ancho = Ancho;
        dc.alto = Alto;
        dc.Push_Imagen(imagen);
        dc.Borra(TColorIG(0xFFFFFF));
        if (o.Tiene("--cased"))
            Casadas(dc);
        else
            Con_Rasterizador(dc);
        // The picture is taken off the context before it is saved.
        dc.Pop_HDC();
        if (!Guarda_Png(imagen, o.sueltos[0], error)) return runner::Fail(error);
    }
    std::printf("%d %d\n", Ancho, Alto);
    return 0;
}

runner::Runner_Command raster16("raster16", "[--qpainter|--cased] OUT.png", Raster16);

} // namespace

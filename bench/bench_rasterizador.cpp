// The 16-bit rasterizer beside QPainter drawing the same 5-6-5 picture (aliased,
// flat caps): thin lines, thick lines, discs and rectangle fills of a 1024 x 768
// picture, each item kind timed on its own.
#include "drawing/Rasterizer_ulx16.h"
#include "platform/gdi/Gdi_objetos.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int W = 1024, H = 768;

// The meaning of x2 and y2 depends on the kind: the end of a line, the radius of a disc in x2
// alone, or a rectangle's size taken from the low seven bits of each.
struct Item {
    int x1, y1, x2, y2, ancho;
    TColorIG color;
};

// Kind 0 thin lines, 1 lines of 2 to 20 pixels, 2 discs (radius in x2), 3 rectangles.
std::vector<Item> Items(int kind)
{
    std::vector<Item> v;
    // A fixed seed gives the same list for the same kind at each call, so the rasterizer and
    // QPainter draw identical items.
    uint32_t s = 12345;
    // Returns a number from 0 to n - 1. The low eight bits are dropped because in a generator of
    // this type they repeat after short cycles.
    auto azar = [&s](int n) {
        s = s * 1664525 + 1013904223;
        return int((s >> 8) % uint32_t(n));
    };
    for (int i = 0; i < 2000; i++) {
        // Braced initialisers are evaluated from left to right, so the order of the random draws
        // is fixed. x1 runs from -100 to 1123 and y1 from -100 to 867, so some items lie partly or
        // wholly outside the picture and clipping is timed too.
        Item it{azar(W + 200) - 100,
                azar(H + 200) - 100,
                azar(W + 200) - 100,
                azar(H + 200) - 100,
                kind == 1 ? 2 + azar(19) : 1,
                Color_RGB(uint8_t(azar(256)), uint8_t(azar(256)), uint8_t(azar(256)))};
        if (kind == 2) it.x2 = 2 + azar(40);
        v.push_back(it);
    }
    return v;
}

void BM_Rasterizador(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const std::vector<Item> items = Items(kind);
    std::vector<uint16_t> pixeles(size_t(W) * H);
    TRasterizerULX16 r;
    // The rasterizer draws straight into this vector, which must therefore keep its storage for as
    // long as r draws.
    r.Pon_Destino(W, H, 565, pixeles.data());
    for (auto _ : state) {
        for (const Item& it : items) {
            r.Pon_Color_Pluma(it.color);
            r.Pon_Color_Brocha(it.color);
            r.Pon_Ancho_Pluma(it.ancho);
            r.Pon_Estilo_Pluma(0);
            // Rectangles are given here by two corners, so the size is added to the first. The
            // mask turns any value into 0 to 127, also a negative one: -100 & 127 is 28.
            if (kind == 2)
                r.Disco(TPointIG(it.x1, it.y1), it.x2);
            else if (kind == 3)
                r.Rellena_Rect(TRect(it.x1, it.y1, it.x1 + (it.x2 & 127), it.y1 + (it.y2 & 127)));
            else
                r.Linea(TPointIG(it.x1, it.y1), TPointIG(it.x2, it.y2));
        }
        benchmark::DoNotOptimize(pixeles.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(items.size()));
}

void BM_QPainter(benchmark::State& state)
{
    gdi::Asegura_Aplicacion();
    const int kind = int(state.range(0));
    const std::vector<Item> items = Items(kind);
    QImage imagen(W, H, QImage::Format_RGB16);
    for (auto _ : state) {
        // Beginning and ending the painter belongs to the time of each iteration, spread over 2000
        // items.
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const Item& it : items) {
            const QColor c(it.color.Rojo(), it.color.Verde(), it.color.Azul());
            if (kind == 2) {
                // Without this a pen would add an outline to the disc, which is to be filled only.
                p.setPen(Qt::NoPen);
                p.setBrush(c);
                // The half pixel moves the centre to the middle of its pixel and widens the radius
                // to take in the outer ones: radius 2 gives a disc 5 pixels across.
                p.drawEllipse(QPointF(it.x1 + 0.5, it.y1 + 0.5), it.x2 + 0.5, it.x2 + 0.5);
            } else if (kind == 3) {
                // QRect takes a width and a height, so the masked values go in directly and cover
                // the same area as the two corners given to the rasterizer.
                p.fillRect(QRect(it.x1, it.y1, it.x2 & 127, it.y2 & 127), c);
            } else {
                p.setPen(QPen(c, it.ancho, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(QPointF(it.x1 + 0.5, it.y1 + 0.5), QPointF(it.x2 + 0.5, it.y2 + 0.5));
            }
        }
        p.end();
        benchmark::DoNotOptimize(imagen.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(items.size()));
}

// QPainter's lines between integer points, its own fast path for thin lines.
void BM_QPainter_Puntos_Enteros(benchmark::State& state)
{
    gdi::Asegura_Aplicacion();
    const std::vector<Item> items = Items(int(state.range(0)));
    QImage imagen(W, H, QImage::Format_RGB16);
    for (auto _ : state) {
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const Item& it : items) {
            p.setPen(QPen(QColor(it.color.Rojo(), it.color.Verde(), it.color.Azul()), it.ancho, Qt::SolidLine,
                          Qt::FlatCap));
            // The integer overload takes the points without the half-pixel shift used in
            // BM_QPainter.
            p.drawLine(QPoint(it.x1, it.y1), QPoint(it.x2, it.y2));
        }
        p.end();
        benchmark::DoNotOptimize(imagen.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(items.size()));
}

} // namespace

// 0 thin lines, 1 thick lines, 2 discs, 3 rectangles.
BENCHMARK(BM_Rasterizador)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
// Only kinds 0 and 1 are run, since this function draws every item as a line and would misread
// discs and rectangles.
BENCHMARK(BM_QPainter_Puntos_Enteros)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

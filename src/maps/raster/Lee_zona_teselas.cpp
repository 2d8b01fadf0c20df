// Reading a zone of one zoom layer from its tiles, into a bitmap or onto a drawing
// context; tiles still loading are drawn from a coarser tile or as the error tile.

#include "base/Matrix3.h"
#include "base/Monitor_proc.h"
#include "drawing/Idc.h"
#include "maps/raster/Visor_teselas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Tiles beyond this many in one zone mean a wrong layer: nothing is drawn.
constexpr int64_t Maximo_Celdas_Zona = 1024;

// Running count of tiles drawn from a coarser one; atomic because zones may be read from several
// threads.
std::atomic<int64_t> Sustitutas{0};

// Stored row of image row y (counted from the top).
int32_t Fila_Guardada(const TDibIG& d, int32_t y)
{
    // A positive height means rows stored from the bottom up, a negative one from the top down. In
    // a bitmap of height 100, image row 0 is stored row 99; with -100 it is row 0.
    return d.Retorna_Alto() > 0 ? d.Alto_Absoluto() - 1 - y : y;
}

// Nearest-pixel stretch of the part s of origen into the part d of destino, both
// in image rows from the top; what falls outside either bitmap is cut.
void Estira(const TDibIG& origen, const TRect& s, TDibIG& destino, const TRect& d)
{
    const int32_t sw = s.Width(), sh = s.Height(), dw = d.Width(), dh = d.Height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const int32_t W = destino.Retorna_Ancho(), H = destino.Alto_Absoluto();
    const int32_t ow = origen.Retorna_Ancho(), oh = origen.Alto_Absoluto();
    const int bits = destino.Retorna_Bits_Pixel();
    // Pixels may be copied as bytes when both bitmaps have the same depth of at least 8 bits,
    // since smaller pixels share a byte. Two 16-bit bitmaps must also split their bits among the
    // colours in the same way.
    const bool iguales = bits >= 8 && bits == origen.Retorna_Bits_Pixel() && origen.Bits() &&
                         destino.Bits() &&
                         (bits != 16 || origen.Codigo_Formato_16() == destino.Codigo_Formato_16());
    const int n = bits / 8;
    const int32_t x0 = std::max(d.left, 0), x1 = std::min(d.right, W);
    if (x0 >= x1) return;
    // Samples at the centre of the destination pixel. Stretching 2 columns to 4 gives 2/8, 6/8,
    // 10/8 and 14/8, that is columns 0, 0, 1, 1. The product is made in 64 bits, and the clamp
    // keeps the read inside the image when s reaches beyond it.
    const auto columna = [&](int32_t x) {
        return std::clamp(s.left + int32_t((2 * int64_t(x - d.left) + 1) * sw / (2 * int64_t(dw))), 0,
                          ow - 1);
    };
    // With equal widths a row can be copied in one piece. That copy has no clamp of its own, so
    // the source columns must lie wholly inside the image. The height may still be stretched, as
    // the source row is worked out for each y.
    const bool fila_entera =
        iguales && sw == dw && s.left + (x0 - d.left) >= 0 && s.left + (x1 - d.left) <= ow;
    for (int32_t y = std::max(d.top, 0); y < std::min(d.bottom, H); y++) {
        const int32_t sy =
            std::clamp(s.top + int32_t((2 * int64_t(y - d.top) + 1) * sh / (2 * int64_t(dh))), 0, oh - 1);
        const int32_t fo = Fila_Guardada(origen, sy), fd = Fila_Guardada(destino, y);
        uint8_t* pd = destino.Bits() + int64_t(fd) * destino.Bytes_Fila();
        const uint8_t* po = origen.Bits() + int64_t(fo) * origen.Bytes_Fila();
        if (fila_entera) {
            std::memcpy(pd + int64_t(x0) * n, po + int64_t(s.left + x0 - d.left) * n,
                        size_t(x1 - x0) * size_t(n));
            continue;
        }
        for (int32_t x = x0; x < x1; x++) {
            if (iguales)
                std::memcpy(pd + int64_t(x) * n, po + int64_t(columna(x)) * n, size_t(n));
            else
                destino.Pon_Pixel(x, fd, origen.Retorna_Pixel(columna(x), fo));
        }
    }
}

TMatriz3 Escalado(double s)
{
    TMatriz3 m;
    m.m[0][0] = m.m[1][1] = s;
    return m;
}

TMatriz3 Traslacion(double x, double y)
{
    TMatriz3 m;
    m.m[0][2] = x;
    m.m[1][2] = y;
    return m;
}

bool Sin_Imagen(const TDibIG* imagen)
{
    return !imagen || imagen->Vacio();
}

// One zone read: what every tile needs.
class TTrabajoZona {
public:
    // The layer must have a viewer, which Lee_Zona_Ex checks first. Tiles are requested with a
    // copy of the parameters that has its own monitor, so that loading one tile does not upset the
    // count of tiles kept in the caller's. The monitor passed in must outlive this object.
    TTrabajoZona(TCapaRaster_BASE& c, TParamsSubTDib& p, TMonitorProc& privado)
        : capa(c), visor(*c.visor), params(p), para_celda(p)
    {
        para_celda.monitor = &privado;
    }

    // The zone in pixels of the layer, followed by the linear map from there to the destination: x
    // * ax + bx and y * ay + by.
    int32_t zl = 0, zt = 0, zr = 0, zb = 0;
    double ax = 1, bx = 0, ay = 1, by = 0;
    bool recortadas = false;
    TRect destino;
    double suma = 0.0;
    int32_t contadas = 0;

    // Draws tile (c, r); false when the read must end.
    bool Celda(int32_t c, int32_t r);
    // Called for tiles that were handled, whether whole, substituted or shown as the error tile;
    // Lee_Zona_Ex takes the mean as the zone's completeness.
    void Suma(double completitud)
    {
        suma += completitud;
        contadas++;
    }

private:
    // The image part s → the destination part d; s is scaled from the nominal
    // tile size to the image's when reescala.
    bool Dibuja(TDibIG* imagen, TRect s, TRect d, int32_t nw, int32_t nh, bool reescala,
                const TMatriz3* matriz, double completitud, const DString& etiqueta);
    bool Crea_Destino();

    TCapaRaster_BASE& capa;
    TVisorZarvoGPSFormat_BASE& visor;
    TParamsSubTDib& params;
    // Errors of a tile land in this copy, so Celda has to pass them on to params.
    TParamsSubTDib para_celda;
    bool creado_ = false;
};

// Called at the first tile that has something to draw, so a zone without images leaves the bitmap
// unmade. A bitmap the caller already made is used as it is, whatever its size and depth.
bool TTrabajoZona::Crea_Destino()
{
    TDibIG& t = *params.destino;
    creado_ = true;
    if (!t.Vacio()) return true;
    int bits = visor.bits_pixel;
    // Fewer than 16 bits need a palette; without one the colours are held in 24 bits. A filter
    // that states its own output depth overrides both.
    if (bits < 16 && !visor.paleta) bits = 24;
    if (visor.filtro && visor.filtro->Bits_Salida() > 0) bits = visor.filtro->Bits_Salida();
    // The size runs from the origin to the far corner of destino, not just its width, because
    // tiles are placed at their destination coordinates. The sign of the height follows the
    // layer's row order.
    const int32_t w = destino.right, h = visor.alto < 0 ? -destino.bottom : destino.bottom;
    const uint32_t* tabla = bits <= 8 ? visor.paleta.get() : nullptr;
    if (t.Crea(w, h, bits, bits <= 8 ? visor.colores_paleta : 0, tabla)) return true;
    params.error = "Error creating dib TCapaRaster_BASE::Lee_Zona_Ex, ";
    params.error += DString(("dw=" + std::to_string(w) + " dh=" + std::to_string(h)).c_str());
    return false;
}

// Draws one piece on the context or, without one, into the bitmap. An empty piece or image is no
// error and gives true; false means that the destination bitmap could not be made.
bool TTrabajoZona::Dibuja(TDibIG* imagen, TRect s, TRect d, int32_t nw, int32_t nh, bool reescala,
                          const TMatriz3* matriz, double completitud, const DString& etiqueta)
{
    if (reescala && !Sin_Imagen(imagen) && nw > 0 && nh > 0) {
        // Converts the part from nominal tile pixels to those of the stored image: in a 512-pixel
        // image for a 256-pixel tile, 64 to 128 becomes 128 to 256. The products need 64 bits.
        const int64_t iw = imagen->Retorna_Ancho(), ih = imagen->Alto_Absoluto();
        s = TRect(int32_t(s.left * iw / nw), int32_t(s.top * ih / nh), int32_t(s.right * iw / nw),
                  int32_t(s.bottom * ih / nh));
    }
    if (s.Width() <= 0 || s.Height() <= 0 || Sin_Imagen(imagen)) return true;
    if (params.dc) {
        TRect dd = d;
        // A positive height mirrors the piece within the destination: from 0 to 600, a piece at 0
        // to 100 goes to 500 to 600.
        if (visor.alto > 0) {
            dd.top = destino.top + destino.bottom - d.bottom;
            dd.bottom = destino.top + destino.bottom - d.top;
        }
        TParamsPintaDib pp;
        if (params.color_transparente) {
            pp.flags |= 1;
            pp.color_transparente = *params.color_transparente;
        }
        if (params.proyectivo && matriz) {
            pp.flags |= 0x20;
            pp.transformacion = matriz;
        }
        params.dc->Pinta_Dib_Params(dd, s, *imagen, &pp);
        params.resultado = 2;
        if ((completitud < 0.99 || etiqueta.Longitud()) && params.muestra_progreso)
            Pinta_Marca_Carga(*params.dc, dd, completitud, etiqueta, visor.barras_carga);
    }
    // A result of 2 means drawn on the context, and the bitmap is then left alone; 1 means copied
    // into the bitmap.
    if (!params.destino || params.resultado == 2) return true;
    if (!creado_ && !Crea_Destino()) return false;
    Estira(*imagen, s, *params.destino, d);
    params.resultado = 1;
    return true;
}

// Cuts the tile to the zone, asks the cache for it and draws the best there is: the tile, else a
// part of a coarser one, else the error tile. A tile outside the zone gives true without being
// counted.
bool TTrabajoZona::Celda(int32_t c, int32_t r)
{
    const int32_t tw = visor.ancho_celda, th = visor.alto_celda;
    const TRect rc(int32_t(int64_t(c) * tw), int32_t(int64_t(r) * th), int32_t((int64_t(c) + 1) * tw),
                   int32_t((int64_t(r) + 1) * th));
    TRect corte;
    if (!Interseccion_Rect(rc, TRect(zl, zt, zr, zb), corte)) return true;
    TRect s(corte.left - rc.left, corte.top - rc.top, corte.right - rc.left, corte.bottom - rc.top);
    // Both edges go through the same formula, so the right edge of one tile is the left edge of
    // the next and rounding leaves no gap between them.
    const TRect d(int32_t(ax * corte.left + bx), int32_t(ay * corte.top + by), int32_t(ax * corte.right + bx),
                  int32_t(ay * corte.bottom + by));
    int32_t nw = tw, nh = th;
    // Where border tiles are stored cut, their nominal size is the part inside the layer: with
    // 256-pixel tiles and a width of 600, the third column is 88 wide.
    if (recortadas) {
        TRect dentro;
        Interseccion_Rect(rc, TRect(0, 0, capa.ancho, std::abs(capa.alto)), dentro);
        nw = dentro.Width();
        nh = dentro.Height();
    }
    bool reescala = true;
    TMatriz3 matriz;
    const TMatriz3* mp = nullptr;
    if (params.matriz) {
        // The rightmost factor acts first: a pixel of the tile is shifted to its place in the
        // layer, scaled by the layer's scale and then projected.
        matriz = *params.matriz * Escalado(capa.escala) * Traslacion(rc.left, rc.top);
        mp = &matriz;
        reescala = false;
    }
    double completitud = 1.0;
    DString etiqueta;
    TBlockerCelda pin;
    TCacheCeldas_BASE& cache = *visor.cache_celdas;
    TCeldaRaster_BASE* celda = cache.Busca_o_Crea(&capa, r, c, para_celda, pin);
    // A tile read at once that failed: the zone's caller learns why.
    if ((!celda || !celda->valida) && !para_celda.error.Es_Vacia()) params.error = para_celda.error;
    TDibIG* imagen = nullptr;
    if (celda && celda->valida) {
        // When the viewer has a filter but no filtered image is at hand, the raw image is not
        // shown in its place; the pointer stays null and the error tile is used below.
        imagen = Imagen_Filtrada(*celda, false, nullptr);
        if (!imagen && !visor.filtro) imagen = &celda->imagen;
    } else {
        completitud = 0.02;
        if (celda) {
            TCriticalSectionULXEntra g(cache.Lock());
            celda->Progreso(completitud, etiqueta);
        }
        int32_t f = 0;
        TBlockerCelda pin_s;
        TCeldaRaster_BASE* sust = Busca_Sustituta(cache, &capa, r, c, para_celda, f, pin_s);
        TDibIG* is = sust ? Imagen_Filtrada(*sust, false, nullptr) : nullptr;
        if (sust && !is && !visor.filtro) is = &sust->imagen;
        if (!Sin_Imagen(is)) {
            // Finds this tile's share of the coarser one. With f = 4 and 256-pixel tiles, column 6
            // starts at (6 % 4) * 64 = 128. The extra pixel keeps a narrow piece from shrinking to
            // nothing, and the limit keeps it inside the tile. f is still 0 when no substitute was
            // found, so these divisions must stay inside this branch.
            int32_t top = (r % f) * (th / f) + s.top / f, left = (c % f) * (tw / f) + s.left / f;
            TRect ss(left, top, std::min(left + s.Width() / f + 1, tw),
                     std::min(top + s.Height() / f + 1, th));
            bool rs = !recortadas;
            if (params.matriz) {
                // The substitute has its own row and column, and its pixels span f times as much
                // as this layer's.
                matriz = *params.matriz * Escalado(f * capa.escala) *
                         Traslacion(double(sust->columna) * tw, double(sust->fila) * th);
                rs = false;
            }
            if (!Dibuja(is, ss, d, tw, th, rs, mp, completitud, etiqueta)) return false;
            Sustitutas++;
            Suma(completitud);
            return true;
        }
        imagen = visor.celda_error;
    }
    if (Sin_Imagen(imagen)) {
        // The error tile has a size of its own, so its part must be rescaled even when a matrix
        // had turned that off.
        imagen = visor.celda_error;
        reescala = true;
    } else if (!recortadas && imagen != visor.celda_error) {
        // An edge tile stored at its size inside the layer (as the own format
        // writes them) is drawn as such, not stretched from the full tile size.
        TRect dentro;
        Interseccion_Rect(rc, TRect(0, 0, capa.ancho, std::abs(capa.alto)), dentro);
        if (imagen->Retorna_Ancho() == dentro.Width() && imagen->Alto_Absoluto() == dentro.Height()) {
            nw = dentro.Width();
            nh = dentro.Height();
        }
    }
    // The error tile is drawn straight into its rectangle, without the projection.
    if (imagen == visor.celda_error) mp = nullptr;
    if (!Dibuja(imagen, s, d, nw, nh, reescala, mp, completitud, etiqueta)) return false;
    Suma(completitud);
    return true;
}

} // namespace

int64_t Sustitutas_Dibujadas()
{
    return Sustitutas;
}

// Reads the tiles that cover the zone, given in pixels of this layer, and draws them into destino.
// It returns false without a usable viewer, for too many tiles, on a cancel, when the bitmap
// cannot be made and when nothing was drawn. Since resultado is not reset here, it should come in
// as 0.
bool TCapaRaster_BASE::Lee_Zona_Ex(double izquierda, double arriba, double derecha, double abajo,
                                   const TRect& destino, TParamsSubTDib& params)
{
    if (!visor || !visor->cache_celdas || visor->ancho_celda < 1 || visor->alto_celda < 1) return false;
    TMonitorProc privado;
    TMonitorProc& monitor = params.monitor ? *params.monitor : privado;
    TMonitorProcHijo hijo(&monitor, 0);
    TTrabajoZona t(*this, params, hijo);
    t.zl = int32_t(izquierda);
    t.zt = int32_t(arriba);
    t.zr = int32_t(derecha);
    t.zb = int32_t(abajo);
    const int32_t tw = visor->ancho_celda, th = visor->alto_celda;
    const int64_t c0 = std::max<int64_t>(int64_t(izquierda / tw), 0);
    // The small addition may take in one column past the edge: 500 / 256 + 0.0999999 gives 2,
    // although column 2 starts at 512. Celda passes over a tile that does not touch the zone. The
    // limits keep the range within the layer.
    const int64_t c1 = std::min<int64_t>(int64_t(derecha / tw + 0.0999999), int64_t(columnas) - 1);
    const int64_t f0 = std::max<int64_t>(int64_t(arriba / th), 0);
    const int64_t f1 = std::min<int64_t>(int64_t(abajo / th + 0.0999999), int64_t(filas) - 1);
    const int64_t n = std::max<int64_t>(c1 - c0 + 1, 0) * std::max<int64_t>(f1 - f0 + 1, 0);
    if (n > Maximo_Celdas_Zona) return false;
    t.destino = destino;
    const double zw = t.zr - t.zl, zh = t.zb - t.zt;
    // A zone from 100 to 300 drawn over 0 to 400 gives ax = 2 and bx = -200, so 100 lands on 0 and
    // 300 on 400. An empty zone gets a factor of 0 to avoid the division.
    t.ax = zw != 0 ? destino.Width() / zw : 0;
    t.bx = destino.left - t.ax * t.zl;
    t.ay = zh != 0 ? destino.Height() / zh : 0;
    t.by = destino.top - t.ay * t.zt;
    monitor.Pon_Total(int(n));
    t.recortadas = visor->Celdas_Borde_Recortadas();
    for (int64_t r = f0; r <= f1; r++)
        for (int64_t c = c0; c <= c1; c++) {
            if (!t.Celda(int32_t(c), int32_t(r))) return false;
            monitor.Avanza(1);
            if (monitor.Cancelado()) {
                params.error = "Canceled!";
                return false;
            }
        }
    // With no tile counted the zone passes for complete, which also avoids dividing by zero.
    params.completitud = t.contadas ? t.suma / t.contadas : 1.0;
    params.nivel_origen = visor->nivel_origen;
    return params.resultado != 0;
}

// Looks for a ready tile that covers the same place in the coarser layers, nearest first, using
// just what is in the cache. If there is none, the layer three steps up is asked to supply one, as
// a single tile there covers 8 by 8 of these. On a null result factor is unchanged and pin is
// empty.
TCeldaRaster_BASE* Busca_Sustituta(TCacheCeldas_BASE& cache, TCapaRaster_BASE* capa, int32_t fila,
                                   int32_t columna, TParamsSubTDib& params, int32_t& factor,
                                   TBlockerCelda& pin)
{
    TCriticalSectionULXEntra g(cache.Lock());
    int32_t f = 2;
    for (TCapaRaster_BASE* k = capa->mas_gruesa; k; k = k->mas_gruesa, f *= 2) {
        TBlockerCelda prueba;
        TCeldaRaster_BASE* c = cache.Busca(k, fila / f, columna / f, prueba);
        if (c && c->valida && !c->imagen.Vacio()) {
            // The hold passes from prueba to the caller's pin while the cache is still locked, so
            // the tile cannot be dropped in between.
            prueba.Libera();
            pin.Block(c);
            factor = f;
            return c;
        }
    }
    TCapaRaster_BASE* tres = capa->mas_gruesa ? capa->mas_gruesa->mas_gruesa : nullptr;
    tres = tres ? tres->mas_gruesa : nullptr;
    if (!tres) return nullptr;
    // The lock is given up first because the next call may have to load a tile.
    g.Sale();
    TCeldaRaster_BASE* c = cache.Busca_o_Crea(tres, fila / 8, columna / 8, params, pin);
    if (c && c->valida && !c->imagen.Vacio()) {
        factor = 8;
        return c;
    }
    // The tile may be pinned although it is not ready yet; the caller gets no pointer to it, so
    // the hold is released here.
    pin.Libera();
    return nullptr;
}

// Measures how much of the layer one screen pixel covers at the centre of the view, by taking two
// points 10 pixels apart back through the matrix. If they land 30 apart, the limit is 2 * 30 / 10
// = 6: a scale of 8 becomes 6 and one of 4 stays. Without a matrix, a context or an inverse the
// scale is returned unchanged.
double Escala_Proyectiva(TVisorZarvoGPSFormat_BASE&, double escala, const TParamsSubTDib& params)
{
    if (!params.matriz || !params.dc) return escala;
    TMatriz3 inversa;
    if (!params.matriz->Inversa(inversa)) return escala;
    const TRect r = params.dc->GetRect();
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const auto imagen = [&](double x, double y) {
        const vector3D v = inversa.Multiplica(vector3D(x, y, 1.0));
        // The third coordinate must be divided out, since the inverse may carry perspective.
        return vector2D(v.x / v.z, v.y / v.z);
    };
    const vector2D a = imagen(cx, cy), b = imagen(cx + 10, cy);
    const double d = 2.0 * std::hypot(a.x - b.x, a.y - b.y) / 10.0;
    return std::min(escala, d);
}

// Draws a bar half as wide as the tile and centred in it. For a tile from 0 to 200 the black line
// runs from 50 to 150, and at a completeness of 0.25 the thinner red one covers it up to 75. The
// label goes 20 units above, even when bars are off.
void Pinta_Marca_Carga(IDC& dc, const TRect& r, double completitud, const DString& etiqueta, bool barras)
{
    if (!barras && !etiqueta.Longitud()) return;
    const int32_t largo = r.Width() / 2;
    const int32_t x0 = r.left + (r.Width() - largo) / 2, y = (r.top + r.bottom) / 2;
    if (barras) {
        dc.SetPen(Color_RGB(0, 0, 0), 6, 0);
        dc.Linea(x0, y, x0 + largo, y);
        dc.SetPen(Color_RGB(255, 0, 0), 4, 0);
        dc.Linea(x0, y, x0 + int32_t(std::clamp(completitud, 0.0, 1.0) * largo), y);
    }
    // Code page 0 is the system's.
    if (etiqueta.Longitud()) dc.TextOut(x0, y - 20, etiqueta.c_str(), 0);
}

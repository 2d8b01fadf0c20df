// Drawing one chart onto a view: its image stretched into the part of the view it
// covers, its frame, its clip region for the charts beneath, and the markers of its
// calibration points.

#include "maps/raster/Mapa.h"

#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "coords/Punt_coords.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Region_ig.h"
#include "drawing/Tdibigymask.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Submapas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t Rojo = 0x0000FF, Azul = 0xFF0000;
// Below this the view is taken as not turned against the image (radians).
constexpr double Angulo_Minimo = 0.001;
constexpr double Diferencia_Minima = 0.0001;
// A world chart covering the whole view clips with a rectangle far past any view.
constexpr int32_t Region_Mundo_Min = -3000, Region_Mundo_Max = 9000;
// Offsets of a calibration point's number from the point.
constexpr int Numero_dx = 17, Numero_dy = -10;
constexpr int Radio_Marca = 6;
// The blit flag that draws through a transform.
constexpr int32_t Pinta_Transformado = 0x20;

// The nearest integer, halves downwards.
int32_t Entero_Cercano(double v)
{
    return int32_t(Redondea(v));
}

// Bounding box of points.
void Caja(const vector2D* p, int n, double& x0, double& y0, double& x1, double& y1)
{
    x0 = x1 = p[0].x;
    y0 = y1 = p[0].y;
    for (int i = 1; i < n; i++) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
}

TRect Rect_Cliente(IDC_ZarvoGPS& dc)
{
    TRect r = dc.GetRect();
    if (dc.proyectivo && dc.Fila_Horizonte > r.top) r.top = dc.Fila_Horizonte;
    return r;
}

// The client corners, clockwise from the top left.
void Esquinas_Cliente(const TRect& r, vector2D (&p)[4])
{
    p[0] = vector2D(r.left, r.top);
    p[1] = vector2D(r.right, r.top);
    p[2] = vector2D(r.right, r.bottom);
    p[3] = vector2D(r.left, r.bottom);
}

// A part of the picture in stored rows: those of a bottom-up image run from its bottom.
TRect Filas_Guardadas(const TDibIG& imagen, const TRect& r)
{
    if (imagen.Retorna_Alto() <= 0) return r;
    const int32_t h = imagen.Alto_Absoluto();
    return TRect(r.left, h - r.bottom, r.right, h - r.top);
}

// A 32-bit copy of a part of the picture.
bool Copia_Parte(const TDibIG& imagen, const TRect& origen, TDibIG& copia)
{
    if (!imagen.Recorta(copia, Filas_Guardadas(imagen, origen))) return false;
    if (copia.Retorna_Bits_Pixel() != 32) copia.Cambia_Bits(32, 888);
    return copia.Retorna_Bits_Pixel() == 32;
}

// Night colours: every channel dimmed by the brightness (-100 ... 100).
void Oscurece(TDibIG& copia, double brillo)
{
    const double k = std::clamp(1 + brillo / 100, 0.0, 2.0);
    std::vector<uint32_t> fila(size_t(copia.Retorna_Ancho()));
    for (int y = 0; y < copia.Alto_Absoluto(); y++) {
        copia.Lee_Fila(y, fila.data());
        for (uint32_t& w : fila) {
            uint32_t r = 0;
            for (int s = 0; s < 24; s += 8) r |= uint32_t(std::min(255.0, ((w >> s) & 0xFF) * k)) << s;
            w = r | (w & 0xFF000000u);
        }
        copia.Escribe_Fila(y, fila.data());
    }
}

// The affine map of image pixels to view pixels, fitted on three corners of the
// image part under the view; false when they do not convert or lie on a line.
bool Matriz_Pixels_Vista(const TMapa& mapa, IDCcoord& dc, const TRect& visible, TMatriz3& m)
{
    const vector2D pix[3] = {{double(visible.left), double(visible.top)},
                             {double(visible.right), double(visible.top)},
                             {double(visible.left), double(visible.bottom)}};
    vector2D pan[3];
    for (int i = 0; i < 3; i++)
        if (!mapa.Pixel_a_Pantalla(dc, pix[i], pan[i])) return false;
    const double w = visible.Width(), h = visible.Height();
    if (w <= 0 || h <= 0) return false;
    const vector2D ex = (pan[1] - pan[0]) * (1 / w), ey = (pan[2] - pan[0]) * (1 / h);
    m.Identidad();
    m.m[0][0] = ex.x;
    m.m[0][1] = ey.x;
    m.m[1][0] = ex.y;
    m.m[1][1] = ey.y;
    m.m[0][2] = pan[0].x - ex.x * pix[0].x - ey.x * pix[0].y;
    m.m[1][2] = pan[0].y - ex.y * pix[0].x - ey.y * pix[0].y;
    return std::fabs(m.Determinante()) > 1e-12;
}

// The stored rows of a bottom-up image run upwards: picture y = height - stored y.
TMatriz3 Matriz_Filas(const TDibIG& imagen)
{
    TMatriz3 m;
    if (imagen.Retorna_Alto() > 0) {
        m.m[1][1] = -1;
        m.m[1][2] = imagen.Alto_Absoluto();
    }
    return m;
}

} // namespace

void TMapa::Pinta(IDC& dc_base, int modo, int64_t, int64_t, void* opciones)
{
    auto* dc = dynamic_cast<IDC_ZarvoGPS*>(&dc_base);
    if (!dc) return;
    if (modo != 0) Pinta_Marco(*dc, modo);
    if (modo & Pinta_Datos) {
        DString error;
        Pinta_Mapa(*dc, error, false, true, nullptr, static_cast<TParamsSubTDib*>(opciones), 0);
    }
}

bool TMapa::Pinta_Mapa(IDC_ZarvoGPS& dc, DString& error, bool hilo, bool suave, TMonitorProc* monitor,
                       TParamsSubTDib* params, int tipo)
{
    if (!Visible_Escala(dc.Retorna_Escala())) return false;
    // The chart layers of a multi-layer chart are painted in its place.
    if (Tiene_Capas_Chart()) return false;
    if (vectorial) {
        if (!vectorial_cargado) return false;
        vectorial->Pinta(dc);
        return true;
    }
    const bool pintado = Pinta_Bitmap(dc, error, hilo, suave, monitor, tipo, params);
    Pinta_Capas_Datos(dc);
    return pintado;
}

double TMapa::Angulo_en_Vista(IDCcoord& dc) const
{
    vector2D e[4];
    if (!Esquinas_en_Pantalla(dc, e, 0)) return 0;
    const vector2D d = e[1] - e[0];
    if (std::fabs(d.x) < Diferencia_Minima && std::fabs(d.y) < Diferencia_Minima) return 0;
    const double a = std::atan2(d.y, d.x);
    return std::fabs(a) < Angulo_Minimo ? 0 : a;
}

bool TMapa::Calcula_Rects_Visibles(IDC_ZarvoGPS& dc, TRect& origen, TRect& destino) const
{
    if (!imagen_dibujada) return false;
    const int32_t w = imagen_dibujada->Retorna_Ancho(), h = imagen_dibujada->Alto_Absoluto();
    if (w <= 0 || h <= 0) return false;
    const TRect cliente = Rect_Cliente(dc);
    vector2D pantalla[4], pixels[4];
    Esquinas_Cliente(cliente, pantalla);
    if (!Pantalla_a_Pixel(dc, pantalla, pixels)) return false;
    for (vector2D& p : pixels) p = Imagen_a_Dibujada(p);
    double x0, y0, x1, y1;
    Caja(pixels, 4, x0, y0, x1, y1);
    // Whole pixels, so that the part drawn and its place on the view agree exactly.
    origen = TRect(int32_t(std::max(0.0, std::floor(x0))), int32_t(std::max(0.0, std::floor(y0))),
                   int32_t(std::min(double(w), std::ceil(x1))), int32_t(std::min(double(h), std::ceil(y1))));
    if (origen.Width() <= 0 || origen.Height() <= 0) return false;
    const vector2D esquinas[4] = {{double(origen.left), double(origen.top)},
                                  {double(origen.right), double(origen.top)},
                                  {double(origen.right), double(origen.bottom)},
                                  {double(origen.left), double(origen.bottom)}};
    vector2D en_vista[4];
    for (int i = 0; i < 4; i++)
        if (!Pixel_a_Pantalla(dc, Dibujada_a_Imagen(esquinas[i]), en_vista[i])) return false;
    Caja(en_vista, 4, x0, y0, x1, y1);
    destino = TRect(Entero_Cercano(x0), Entero_Cercano(y0), Entero_Cercano(x1), Entero_Cercano(y1));
    TRect comun;
    return dc.proyectivo || Interseccion_Rect(cliente, destino, comun);
}

bool TMapa::Usa_Subchart(int tipo, bool listo)
{
    if (!Es_Bitmap_Grande()) return false;
    // Without a turned copy a large image is not turned whole.
    if (tipo == 1) return !listo;
    if (tipo != 2) return false;
    const bool es_imagen = listo && imagen_dibujada == imagen.get();
    if (es_imagen && !imagen->Tiene_Visor()) return false;
    return !es_imagen || imagen->Visor()->Modo_Stream() == 1;
}

bool TMapa::Pinta_Bitmap(IDC_ZarvoGPS& dc, DString& error, bool hilo, bool suave, TMonitorProc* monitor,
                         int tipo, TParamsSubTDib* params)
{
    // The loading thread puts in what it made only between paints.
    TBloqueoImagen bloqueo(*this);
    imagenes_retiradas.clear();
    // A chart naming an image draws only once the image is held; one made in memory
    // draws what it holds. A drawn image may be missing while a turned copy is made.
    if (nombre_imagen.Es_Vacia() ? !imagen_dibujada : !imagen) return false;
    const double angulo = Angulo_en_Vista(dc);
    const bool rasterizador = dc.Tiene_Rasterizador();
    // The rasterizer draws the image itself through a transform; elsewhere a turned
    // view draws a copy turned alike, whose outside is the transparent colour when
    // there is one.
    const TColorIG clave_giro(uint32_t(std::max<int64_t>(0, color_transparente)));
    const bool listo = Prepara_Giro(rasterizador ? 0 : angulo, hilo, tipo == 0,
                                    color_transparente >= 0 ? &clave_giro : nullptr);
    if (!rasterizador && Usa_Subchart(tipo, listo)) return Pinta_Subchart(dc, error, suave, monitor, params);

    if (!imagen_dibujada) return true;
    TRect origen, destino;
    if (!Calcula_Rects_Visibles(dc, origen, destino)) return false;
    // A copy still to come draws nothing for now.
    if (!listo) return true;

    const bool nocturna = Config_Base().Vision_Nocturna;
    if (nocturna) suave = true;
    dc.SetStretchMode(suave);

    // An image behind a viewer is read zone by zone at the view's size.
    TDibIG* fuente = imagen_dibujada;
    TDibIGformat zona;
    TRect de_fuente = origen;
    const bool de_visor = imagen_dibujada->Tiene_Visor();
    if (de_visor) {
        TParamsSubTDib p;
        if (params) {
            p.monitor = params->monitor;
            p.error = params->error;
        }
        if (monitor) p.monitor = monitor;
        p.destino = &zona;
        p.aviso = &aviso_tesela;
        // Large fonts make a slow context: its tiles are read at once.
        p.multithread = (params ? params->multithread : 1) && dc.escala_fuentes <= 2;
        p.solo_cache = dc.dibujo_rapido;
        if (!imagen_dibujada->Lee_Zona(Zona_Visor(origen), TRect(0, 0, destino.Width(), destino.Height()), p)) {
            error += p.error;
            if (params) params->error = p.error;
            return false;
        }
        completitud = p.completitud;
        nivel_origen = p.nivel_origen;
        if (params) {
            params->completitud = p.completitud;
            params->nivel_origen = p.nivel_origen;
        }
        fuente = &zona;
        de_fuente = TRect(0, 0, zona.Retorna_Ancho(), zona.Alto_Absoluto());
    }

    // Night colours and the transparent colour work on a copy of the part drawn;
    // the transparent colour leaves what lies beneath through the copy's mask.
    vector2D desplazamiento(0, 0);
    TDibIG copia, mascara;
    const bool clave = color_transparente >= 0;
    if ((nocturna || clave) && Copia_Parte(*fuente, de_fuente, copia)) {
        if (!de_visor) desplazamiento = vector2D(origen.left, origen.top);
        fuente = &copia;
        de_fuente = TRect(0, 0, copia.Retorna_Ancho(), copia.Alto_Absoluto());
        if (clave)
            mascara.Crea_Mascara(copia, TColorIG(uint32_t(color_transparente)));
        else if (mascara_giro)
            mascara_giro->Recorta(mascara, Filas_Guardadas(*mascara_giro, origen));
        if (nocturna) Oscurece(copia, ConfigGPS->Brightness_Night_Map);
    } else if (mascara_giro && !mascara_giro->Vacio()) {
        // The corners of a turned copy lie outside the image.
        return dc.Pinta_Dib_Mascara(destino, de_fuente, *fuente, *mascara_giro);
    }

    // On the rasterizer a turned view, or a strong enlargement when smoothing, is
    // drawn through the affine map of image pixels to view pixels.
    if (rasterizador && !de_visor) {
        const double z = (1 / std::max(1e-12, dc.Retorna_Metros_Pixel())) / Retorna_Pixels_Metro();
        if (angulo != 0 || dc.proyectivo || (z > 1.99 && suave)) {
            TMatriz3 m;
            if (!Matriz_Pixels_Vista(*this, dc, origen, m)) return false;
            TMatriz3 mueve;
            mueve.m[0][2] = desplazamiento.x;
            mueve.m[1][2] = desplazamiento.y;
            const TMatriz3 t = m * mueve * Matriz_Filas(*fuente);
            TParamsPintaDib pp;
            pp.flags = Pinta_Transformado;
            pp.transformacion = &t;
            return dc.Pinta_Dib_Params(dc.GetRect(), Filas_Guardadas(*fuente, de_fuente), *fuente, &pp);
        }
    }
    if (!mascara.Vacio()) return dc.Pinta_Dib_Mascara(destino, de_fuente, *fuente, mascara);
    return dc.Pinta_Dib(destino, de_fuente, *fuente, Blit_Copia);
}

bool TMapa::Region_Recorte(IDC_ZarvoGPS& dc, bool, TRegionIG& region, double margen)
{
    if (mundo) {
        vector2D pantalla[4];
        Esquinas_Cliente(dc.GetRect(), pantalla);
        bool todas = true;
        for (const vector2D& p : pantalla) {
            TPuntoCoord c;
            todas = todas && dc.Pixel_a_Coord(p, c) && Contiene_Coord(c, nullptr);
        }
        if (todas) {
            TRegionIG r(TRect(Region_Mundo_Min, Region_Mundo_Min, Region_Mundo_Max, Region_Mundo_Max));
            region.Toma(r);
            return true;
        }
    }
    vector2D e[4];
    if (!Esquinas_en_Pantalla(dc, e, margen)) return false;
    TPointIG p[4];
    for (int i = 0; i < 4; i++) p[i] = TPointIG(Entero_Cercano(e[i].x), Entero_Cercano(e[i].y));
    TRegionIG r(p, 4);
    region.Toma(r);
    return true;
}

bool TMapa::Region_Contorno(IDC_ZarvoGPS& dc, TRegionIG& region)
{
    const int n = poligono.puntos.Num() - poligono.puntos.Primero();
    if (n < 3) return false;
    std::vector<TPointIG> p;
    p.reserve(size_t(n));
    for (int i = poligono.puntos.Primero(); i < poligono.puntos.Num(); i++) {
        vector2D v;
        if (!dc.Coord_a_Pixel(poligono.puntos[i], v)) return false;
        p.emplace_back(Entero_Cercano(v.x), Entero_Cercano(v.y));
    }
    TRegionIG r(p.data(), int(p.size()));
    region.Toma(r);
    return true;
}

void TMapa::Pinta_Marco(IDC_ZarvoGPS& dc, int flags)
{
    const uint32_t color = (flags & Marco_Rojo)   ? Rojo
                           : (flags & Marco_Azul) ? Azul
                                                  : uint32_t(ConfigGPS->Color_Marco_Mapas.Valor());
    dc.SetPen(TColorIG(color), 1, 0);
    // A frame that cannot be drawn is left out; the paint goes on.
    try {
        if (poligono.puntos.Num() <= poligono.puntos.Primero()) Construye_Poligono();
        std::vector<TPointIG> p;
        if (poligono.puntos.Num() > poligono.puntos.Primero()) {
            for (int i = poligono.puntos.Primero(); i < poligono.puntos.Num(); i++) {
                vector2D v;
                if (!dc.Coord_a_Pixel(poligono.puntos[i], v)) return;
                p.emplace_back(Entero_Cercano(v.x), Entero_Cercano(v.y));
            }
        } else {
            vector2D e[4];
            if (!Esquinas_en_Pantalla(dc, e, 0)) return;
            for (const vector2D& v : e) p.emplace_back(Entero_Cercano(v.x), Entero_Cercano(v.y));
        }
        p.push_back(p.front());
        dc.Polyline(p.data(), int(p.size()));
    } catch (...) {
    }
}

void TMapa::Pinta_Punto_Calibracion(IDC_ZarvoGPS& dc, int indice, bool en_coordenada)
{
    if (!puntos.Existe(indice)) return;
    const TPuntoUnion& punto = puntos[indice];
    if (punto.pixel.x < -0.5 || punto.pixel.y < -0.5) return;
    vector2D v;
    if (en_coordenada) {
        if (!dc.Proy_a_Pixel(punto.coordenada_trabajo, v)) return;
    } else if (!Pixel_a_Pantalla(dc, punto.pixel, v)) {
        return;
    }
    const TPointIG centro(int(v.x), int(v.y));
    const bool seleccionado = indice == punto_seleccionado;
    TStringNomFitx nombre(seleccionado ? "punto_cal_select.bmp" : "punto_cal.bmp");
    nombre.Pon_Dir_Programa();
    nombre.Cambia_Dir_Relativo("symbols/internal");
    TDibIGyMask* marca = CacheBMP().Busca_o_Carga(nombre);
    if (marca && marca->Retorna_Ancho() > 0) {
        const int w = marca->Retorna_Ancho(), h = marca->Retorna_Alto();
        dc.Pinta_DibYMask(Crea_Rect(TPointIG(centro.x - w / 2, centro.y - h / 2), w, h), TRect(0, 0, w, h),
                          *marca);
    } else {
        // Without the marker pictures: a ring with a cross, red when selected.
        dc.SetPen(TColorIG(seleccionado ? Rojo : Azul), 2, 0);
        dc.Circunferencia(centro, Radio_Marca);
        dc.Pinta_Cruz(centro, Radio_Marca + 3);
    }
    DString numero;
    numero.Formatea("%d", indice + 1);
    dc.SetFont("Arial", 25, 0, 0, 0, 700);
    dc.SetBkMode(Fondo_Transparente);
    dc.SetTextColor(TColorIG(seleccionado ? Rojo : Azul));
    dc.TextOut(centro.x + Numero_dx, centro.y + Numero_dy, numero.c_str());
}

void TMapa::Pinta_Puntos_Calibracion(IDC_ZarvoGPS& dc)
{
    for (int i = puntos.Primero(); i < puntos.Num(); i++)
        if (puntos.Existe(i)) Pinta_Punto_Calibracion(dc, i, false);
}

// The marks drawn over a track's line: direction and wind arrows, point marks, the
// centripetal force, the icons of attached files; squares around screen points;
// and the drawing of one segment of a live track in blocks of points.

#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "data/Contenedor.h"
#include "data/Thread_block_elem.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Idc_coord.h"
#include "drawing/Tdibigymask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Rojo = 0x0000FF, Azul = 0xFF0000;
constexpr double Velocidad_Flecha = 5;    // m/s: slower legs get no direction arrow
constexpr double Viento_Minimo = 0.5;     // m/s
constexpr double Pixels_Viento = 5;       // arrow length per m/s of wind
constexpr int Trazo_Viento = 10;
constexpr double Abertura_Viento = 0.25;  // radians either side of the wind's direction
constexpr double Escala_Descripcion = 0.2; // pixels a metre above which descriptions show
constexpr int Puntos_Bloque = 1000;
constexpr double Pixels_Marcas_Segmento = 7;

// Every step-th point keeps the arrows proportional to the track's length on
// screen: v arrows wanted; 0 when none.
int Paso_Flechas(int n, double metros_pixel, double distancia, double factor)
{
    if (!(metros_pixel > 0)) return 0;
    const double v = std::trunc(distancia / metros_pixel * factor);
    if (!(v >= 1)) return 0;
    // The step is the largest perfect square not above n / v. With 1000 points, 20000 m at 10 m
    // per pixel and factor 0.002, v is 4, the quotient 250 and the step 15 * 15 = 225. It stays
    // 225 for quotients from 225 to 255, so a small zoom leaves the arrows on the same points.
    // When v exceeds n the step is 1.
    const int cociente = v > n ? 0 : int(n / static_cast<long long>(v));
    const int raiz = int(std::sqrt(double(std::max(cociente, 1))));
    return raiz * raiz;
}

TPointIG Pantalla_De(const TPuntVol& p)
{
    return TPointIG(p.Pantalla[0], p.Pantalla[1]);
}

} // namespace

// A null mascara draws every point and null colores means black. The return value is n even when
// the mask skips points. The fifth corner repeats the first because a polyline does not close
// itself. The pen is left changed, so a caller that goes on drawing must set its own again.
int Dibuja_Cuadrados_Puntos(IDC& dc, const TPointIG* puntos, int n, const bool* mascara, const TColorIG* colores)
{
    if (n <= 0) return n;
    for (int i = 0; i < n; i++) {
        if (mascara && !mascara[i]) continue;
        const TPointIG& p = puntos[i];
        dc.SetPen(colores ? colores[i] : TColorIG(Negro), 1, 0);
        const TPointIG cuadro[5] = {{p.x - 3, p.y - 3}, {p.x + 3, p.y - 3}, {p.x + 3, p.y + 3}, {p.x - 3, p.y + 3},
                                    {p.x - 3, p.y - 3}};
        dc.Polyline(cuadro, 5);
    }
    return n;
}

// Reads the screen positions already stored in the points, so these must belong to the current
// view. Points at Pantalla_Fuera are skipped.
void TVolGPS::Pinta_Marcas(IDCcoord& dc, int c, int d, bool marcas, int q, int k)
{
    const int n = Puntos.Num();
    const double metros_pixel = dc.Retorna_Metros_Pixel();
    TConfigBase& cfg = Config_Base();
    auto en_pantalla = [&](int i) { return Puntos.Existe(i) && Puntos.Elem(i).Pantalla[0] != Pantalla_Fuera; };
    // First multiple of the step after c: with step 225, c = 0 gives 225 and c = 450 gives 675.
    // Counting from point 0 and not from c keeps the arrows on the same points whatever range is
    // redrawn.
    auto primero_multiplo = [&](int paso) { return (c / paso + 1) * paso; };

    if (cfg.DrawTrackArrows) {
        if (const int paso = Paso_Flechas(n, metros_pixel, Distancia_Total, 0.002)) {
            const int largo = std::max(15, q * 15 / 3) * k, ancho = std::max(9, q * 9 / 3) * k;
            // Half the head's width over its length gives the half angle. Both sizes grow 5 to 3
            // with q, from q = 3 up, so it stays near 0.29 radians.
            const double abertura = std::atan2(ancho / 2.0, largo);
            for (int i = primero_multiplo(paso); i < d - 2; i += paso)
                if (en_pantalla(i) && en_pantalla(i + 1) && Calcula_Velocidad(i, 2) > Velocidad_Flecha)
                    dc.Pinta_Flecha(Pantalla_De(Puntos.Elem(i)), Pantalla_De(Puntos.Elem(i + 1)), largo, 0, false,
                                    false, -1, abertura);
        }
    }
    if (cfg.ShowWindArrows) {
        // The wind may still be deferred from the last recalculation; this completes it before
        // Velocidad_Viento and Direccion_Viento are read below.
        Completa_Analisis();
        if (const int paso = Paso_Flechas(n, metros_pixel, Distancia_Total, 0.01)) {
            dc.SetPen(TColorIG(Azul), 1, 0);
            for (int i = primero_multiplo(paso); i < d - 2; i += paso) {
                const TPuntVol& p = Puntos.Elem(i);
                if (!en_pantalla(i) || !(p.Velocidad_Viento > Viento_Minimo)) continue;
                // The compass bearing as a screen angle, y downwards.
                const double a = (90.0 - p.Direccion_Viento) * M_PI / 180.0;
                const TPointIG s = Pantalla_De(p);
                auto hacia = [&](double angulo, double largo) {
                    return TPointIG(int(std::lround(s.x + largo * std::cos(angulo))),
                                    int(std::lround(s.y - largo * std::sin(angulo))));
                };
                // The shaft runs from the point towards the bearing, 40 pixels for 8 m/s, and both
                // short strokes start at the point too, so the head sits on the point. Bearing 0
                // goes up the screen, 90 to the right.
                dc.Linea(s, hacia(a, Pixels_Viento * p.Velocidad_Viento));
                dc.Linea(s, hacia(a + Abertura_Viento, Trazo_Viento));
                dc.Linea(s, hacia(a - Abertura_Viento, Trazo_Viento));
            }
        }
    }
    const bool vivo = Track_Vivo || Modo_Dibujo == 1;
    const bool fuerza = cfg.Draw_Centrip_Force;
    bool adjuntos = false;
    for (int i = c; i <= d; i++) {
        const TPuntVol& p = Puntos.Elem(i);
        if (!en_pantalla(i)) continue;
        adjuntos |= p.Adjuntos != nullptr;
        const TPointIG s = Pantalla_De(p);
        if (marcas && vivo) {
            dc.SetPen(TColorIG(Azul), 1, 0);
            dc.SetBrush(TColorIG(Negro));
            dc.Circulo(s, 4);
        } else if (marcas) {
            dc.SetPen(TColorIG(Azul), 1, 0);
            dc.Pinta_Cruz(s, 6);
        }
        if (fuerza) {
            dc.SetPen(TColorIG(Rojo), 1, 0);
            dc.Linea(s, TPointIG(int(s.x + 20 * p.Aceleracion().x), int(s.y - 20 * p.Aceleracion().y)));
        }
    }
    // Drawn after the loop so that the icons lie over the marks of the points.
    if (adjuntos) Pinta_Adjuntos(dc, c, d);
}

void TVolGPS::Pinta_Adjuntos(IDCcoord& dc, int primero, int ultimo)
{
    const int n = Puntos.Num();
    primero = std::max(primero, 0);
    if (ultimo < 0 || ultimo >= n) ultimo = n - 1;
    const bool con_texto = dc.Retorna_Escala() > Escala_Descripcion;
    for (int i = primero; i <= ultimo; i++) {
        const TPuntVol& p = Puntos.Elem(i);
        if (!p.Adjuntos || p.Pantalla[0] == Pantalla_Fuera) continue;
        const TFitxCont* marcador = p.Adjuntos->Busca_Fitx_Tipo(Fitx_Icono_Dispositivo);
        TDibIGyMask* icono = marcador ? CacheBMP().Busca_Simbolo(marcador->fichero) : nullptr;
        if (!icono) icono = CacheBMP().Carga_Acceso_Directo();
        const TPointIG s = Pantalla_De(p);
        int izquierda = s.x;
        if (icono) {
            const int w = icono->Retorna_Ancho(), h = icono->Retorna_Alto();
            izquierda = s.x - w / 2;
            // The right and bottom edges come from the left and top plus the size, so an odd icon
            // keeps its size: 15 wide goes from s.x - 7 to s.x + 8.
            dc.Pinta_DibYMask(TRect(izquierda, s.y - h / 2, izquierda + w, s.y - h / 2 + h), TRect(0, 0, w, h), *icono);
        }
        if (con_texto && marcador && !marcador->descripcion.Es_Vacia()) {
            dc.Set_Fuente_Estandar(1);
            dc.SetTextColor(TColorIG(Negro));
            dc.SetBkColor(TColorIG(Blanco));
            dc.SetBkMode(2);
            dc.TextOut(izquierda + 10, s.y, marcador->descripcion.c_str());
        }
    }
}

// Draws from b to the end of the segment and returns the first point of the next one, or -1 at the
// end of the track or for a missing point. The style comes from point s, so b may lie inside the
// segment.
int TVolGPS::Pinta_Segmento(int s, int b, int w, IDCcoord& dc, const uint32_t* color, bool guarda_pantalla)
{
    TThreadBlockElem hold(this, false);
    const int n = Puntos.Num();
    if (n == 0 || !Puntos.Existe(s) || !Puntos.Existe(b)) return -1;
    const int e = Busca_Fin_Tramo(s);
    const double metros_pixel = dc.Retorna_Metros_Pixel();
    const int factor = std::max(1, dc.escala_fuentes);
    TColorIG pluma(color ? *color : Color);
    int ancho = w, estilo = Estilo_Linea;
    if (const TDatosTramoTrack* t = Puntos.Elem(s).Datos_Tramo) {
        if (t->Color != 0xFFFFFFFFu) pluma = TColorIG(t->Color);
        if (t->Ancho_Linea > 0) ancho = t->Ancho_Linea;
        // Divided by factor here because SetPen multiplies by it: 20 m at 2 m per pixel with
        // factor 2 gives 5, drawn 10 wide. It can widen the line but not narrow it.
        if (t->Ancho_Linea_Metros > 0 && metros_pixel > 0)
            ancho = std::max(ancho, int(t->Ancho_Linea_Metros / metros_pixel / factor));
        if (t->Estilo_Linea >= 0) estilo = t->Estilo_Linea;
    }
    dc.SetPen(pluma, ancho * factor, estilo);
    Proyecta_Puntos(dc.Retorna_Proyeccion());
    const bool marcas = Config_Base().Modo_Pintar_Puntos_Track > 0 && metros_pixel > 0 &&
                        Distancia_Media / metros_pixel > Pixels_Marcas_Segmento;
    bool adjuntos = false;
    std::vector<TPointIG> bloque;
    for (int inicio = b; inicio < e; inicio += Puntos_Bloque) {
        // fin is inclusive, so neighbouring blocks share a point and the line has no gap: 0 to
        // 1000, 1000 to 2000, and so on.
        const int fin = std::min({inicio + Puntos_Bloque, e, n - 1});
        bloque.clear();
        for (int i = inicio; i <= fin; i++) {
            TPuntVol& p = Puntos.Elem(i);
            TPointIG q;
            if (!Situa(dc, p, q, guarda_pantalla)) continue;
            adjuntos |= p.Adjuntos != nullptr;
            bloque.push_back(q);
        }
        // Set again for each block, since the squares of the previous one leave a black pen of
        // width 1.
        dc.SetPen(pluma, ancho * factor, estilo);
        dc.Polyline(bloque.data(), int(bloque.size()));
        if (marcas) Dibuja_Cuadrados_Puntos(dc, bloque.data(), int(bloque.size()), nullptr, nullptr);
    }
    // Pinta_Adjuntos works from the positions stored in the points, so it runs only when this pass
    // was asked to store them.
    if (adjuntos && guarda_pantalla) Pinta_Adjuntos(dc, b, e);
    return e < n - 1 ? e + 1 : -1;
}

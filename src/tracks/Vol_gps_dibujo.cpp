// Drawing of a track on a map view: an index range with its outline, the line with
// the track's and its segments' pens, long tracks thinned to legs of 10 pixels or
// more, gaps left open or drawn thin, invalid points marked, colouring by a field's
// value, the outline of live tracks; the highlight of a point; a selected range
// and its ends.

#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "data/Thread_block_elem.h"
#include "data/Campos.h"
#include "drawing/Color_variable.h"
#include "drawing/Idc_coord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Gris = 0x777777, Rojo = 0x0000FF;
constexpr int Margen_Vista = 10;
constexpr int Paso_Minimo = 10;
constexpr int Puntos_Recorte = 2000;
constexpr int Max_Puntos_Resalte = 10000;
constexpr double Pixels_Marcas = 100;
constexpr int Radio_Extremo_Seleccion = 5;

// Bits of the position of a screen point against a rectangle (Cohen-Sutherland).
int Codigo(const TPointIG& p, const TRect& r)
{
    return (p.x < r.left ? 1 : 0) | (p.x > r.right ? 2 : 0) | (p.y < r.top ? 4 : 0) | (p.y > r.bottom ? 8 : 0);
}

// Whether the segment crosses the rectangle (both ends may lie outside).
bool Cruza(TPointIG a, TPointIG b, const TRect& r)
{
    int ca = Codigo(a, r), cb = Codigo(b, r);
    for (int vueltas = 0; vueltas < 8; vueltas++) {
        if (!(ca | cb)) return true;
        if (ca & cb) return false;
        const int c = ca ? ca : cb;
        double x = 0, y = 0;
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        if (c & 8) {
            x = a.x + dx * (r.bottom - a.y) / dy;
            y = r.bottom;
        } else if (c & 4) {
            x = a.x + dx * (r.top - a.y) / dy;
            y = r.top;
        } else if (c & 2) {
            y = a.y + dy * (r.right - a.x) / dx;
            x = r.right;
        } else {
            y = a.y + dy * (r.left - a.x) / dx;
            x = r.left;
        }
        const TPointIG q(int(std::lround(x)), int(std::lround(y)));
        if (c == ca) {
            a = q;
            ca = Codigo(a, r);
        } else {
            b = q;
            cb = Codigo(b, r);
        }
    }
    return !(ca & cb);
}

uint32_t Complemento(uint32_t c)
{
    if ((c & 0xFFFFFF) == Negro || (c & 0xFFFFFF) == Blanco) return Gris;
    return c ^ 0xFFFFFF;
}

} // namespace

void TVolGPS::Pinta_Rango(int ancho_extra, IDCcoord& dc, int primero, int ultimo, const uint32_t* color,
                          bool guarda_pantalla, int modo, bool recorta)
{
    if (!Tiene_Flag(Flag_Visible)) return;
    // Colours by a value and wind arrows read the flight analysis: it is completed
    // before the read hold, since completing it under a hold that another thread
    // drawing the same track shares would wait for that thread, and it for this one.
    if ((Colores_Valor && Config_Base().Colorear >= 0) || Config_Base().ShowWindArrows) Completa_Analisis();
    TThreadBlockElem hold(this, false);
    int q = ancho_extra > 0 ? Ancho_Linea + ancho_extra : Ancho_Linea;
    double w = Ancho_Linea_Metros;
    const bool vivo = Track_Vivo || Modo_Dibujo == 1;
    if (vivo && w < 2.0) w = Config_Base().Espesor_m_Track_MovingMap.Valor();
    const double metros_pixel = dc.Retorna_Metros_Pixel();
    if (w > 0 && metros_pixel > 0) {
        const double l = w / metros_pixel / std::max(1, dc.escala_fuentes);
        if (l > 2 && q < l) q = int(l);
    }
    TRectCoord extension;
    if (!Calcula_Extension(extension) || !dc.Rect_Visible(extension)) {
        Olvida_Pantalla();
        return;
    }
    if (vivo || modo == 2) {
        // An outline: black under a live track in its own colours, else the
        // complement of the colour asked for.
        const int r = q > 0 ? q : (Config_Base().Colorear >= 0 ? 3 : 2);
        const int contorno = r > 5 ? int(r * 1.5) : r + 3;
        if (vivo) color = nullptr;
        const uint32_t fondo = color ? Complemento(*color) : Negro;
        Pinta_Polilinea(contorno, dc, false, primero, ultimo, &fondo, guarda_pantalla, false, false, modo, recorta);
        Pinta_Polilinea(r, dc, Mostrar_Puntos, primero, ultimo, color, guarda_pantalla, true, true, modo, recorta);
        return;
    }
    Pinta_Polilinea(q, dc, Mostrar_Puntos, primero, ultimo, color, guarda_pantalla, true, true, modo, recorta);
}

void TVolGPS::Pinta_Polilinea(int a, IDCcoord& dc, bool marcas, int c, int d, const uint32_t* color,
                              bool guarda_pantalla, bool extras, bool por_valor, int modo, bool recorta)
{
    const int n = Puntos.Num();
    if (n == 0) return;
    Proyecta_Puntos(dc.Retorna_Proyeccion());
    const bool con_recorte = recorta || n > Puntos_Recorte;
    const uint32_t propio = color ? *color : Color;
    const int q = a > 0 ? a : Ancho_Linea;
    int estilo = Estilo_Linea;
    if (modo > 0 && (modo & 1)) {
        estilo = 2;
        dc.SetBrush(TColorIG(Blanco));
    }
    const int k = dc.escala_fuentes > 2 ? dc.escala_fuentes / 2 : 1;
    const double metros_pixel = dc.Retorna_Metros_Pixel();
    if (Mostrar_Puntos) marcas = metros_pixel > 0 && Distancia_Media / metros_pixel > Pixels_Marcas;
    if (c < 0) c = 0;
    if (d < 0 || d >= n) d = n - 1;
    const int campo_color = Config_Base().Colorear;
    const bool colorea = Colores_Valor && campo_color >= 0 && por_valor;
    const bool ignora_invalidos = Config_Base().Ignore_Error_Points2;
    const bool linea_fina = Config_Base().Draw_ThinLine_Between;
    TRect vista = dc.GetRect();
    vista.left -= Margen_Vista;
    vista.top -= Margen_Vista;
    vista.right += Margen_Vista;
    vista.bottom += Margen_Vista;

    TColorIG color_pluma(propio);
    int ancho_pluma = q * k, estilo_pluma = estilo;
    auto pluma_principal = [&] { dc.SetPen(color_pluma, ancho_pluma, estilo_pluma); };
    // The pen of the piece that starts at point i, from its segment data.
    auto pluma_de_tramo = [&](const TPuntVol& p) {
        color_pluma = TColorIG(propio);
        ancho_pluma = q;
        estilo_pluma = estilo;
        if (const TDatosTramoTrack* t = p.Datos_Tramo) {
            if (t->Color != 0xFFFFFFFFu && !color) color_pluma = TColorIG(t->Color);
            if (a < 1) {
                ancho_pluma = Ancho_Linea;
                if (t->Ancho_Linea > 0) ancho_pluma = t->Ancho_Linea;
                if (t->Ancho_Linea_Metros > 0 && metros_pixel > 0) {
                    const double l = t->Ancho_Linea_Metros / metros_pixel / std::max(1, dc.escala_fuentes);
                    if (l > ancho_pluma) ancho_pluma = int(l);
                }
            }
            if (t->Estilo_Linea >= 0) estilo_pluma = t->Estilo_Linea;
        }
        ancho_pluma *= k;
    };

    TPointIG ultimo_dibujado, previo;
    bool hay_previo = false, previo_dentro = false, alguno_dibujado = false, tramo_dibujado = false;
    int indice_previo = -1;
    for (int i = c; i <= d; i++) {
        TPuntVol& p = Puntos.Elem(i);
        TPointIG s;
        if (!Situa(dc, p, s, guarda_pantalla)) continue;
        if (ignora_invalidos && !p.Valido()) {
            dc.SetPen(TColorIG(Rojo), 1, 0);
            dc.Circunferencia(s, 3);
            pluma_principal();
            continue;
        }
        if (!colorea && (!hay_previo || !p.Conectado)) pluma_de_tramo(p);
        bool dentro = Codigo(s, vista) == 0;
        bool dibuja = !hay_previo;
        if (hay_previo) {
            if (!con_recorte) {
                dibuja = true;
            } else {
                if (!dentro && !previo_dentro && Cruza(previo, s, vista)) dentro = previo_dentro = true;
                if (dentro != previo_dentro)
                    dibuja = true;
                else if (dentro)
                    dibuja = std::abs(s.x - ultimo_dibujado.x) + std::abs(s.y - ultimo_dibujado.y) >= Paso_Minimo ||
                             !p.Conectado;
            }
        }
        if (dibuja) {
            if (colorea) color_pluma = Color_Por_Valor(campo_color, std::max(i - 1, 0));
            if (hay_previo) {
                const bool unido = p.Conectado || !Puntos.Elem(indice_previo).Conectado;
                if (unido) {
                    pluma_principal();
                    dc.Linea(ultimo_dibujado, s);
                    tramo_dibujado = true;
                } else if (linea_fina) {
                    dc.SetPen(color_pluma, k, 1);
                    dc.SetBrush(TColorIG(Blanco));
                    dc.Linea(ultimo_dibujado, s);
                    pluma_principal();
                }
            }
            ultimo_dibujado = s;
            alguno_dibujado = true;
        }
        previo = s;
        previo_dentro = dentro;
        hay_previo = true;
        indice_previo = i;
    }
    // Thinning leaves the legs after the last drawn point out: the line still ends
    // at the last point, and a track within one pixel is a dot, so that a track
    // smaller than the thinning step shows.
    const bool solo = previo == ultimo_dibujado;
    if (hay_previo && previo_dentro && Puntos.Elem(indice_previo).Conectado && !(solo && tramo_dibujado)) {
        pluma_principal();
        dc.Linea(ultimo_dibujado, solo ? TPointIG(previo.x + 1, previo.y) : previo);
    }
    if (extras && guarda_pantalla && alguno_dibujado) Pinta_Marcas(dc, c, d, marcas, q, k);
}

void TVolGPS::Pinta_Seleccion(int ancho, IDCcoord& dc, const TSeleccionTrack& seleccion, const uint32_t* color)
{
    int primero, ultimo;
    if (Indices_Seleccion(seleccion, primero, ultimo))
        Pinta_Rango(ancho, dc, primero, ultimo, color, false, 0, false);
}

void TVolGPS::Pinta_Extremos_Seleccion(IDCcoord& dc, const TSeleccionTrack& seleccion)
{
    int extremos[2];
    if (!Indices_Seleccion(seleccion, extremos[0], extremos[1])) return;
    Proyecta_Puntos(dc.Retorna_Proyeccion());
    dc.SetPen(TColorIG(Negro), 2, 0);
    dc.SetBrush(TColorIG(Color));
    for (int i : extremos) {
        TPointIG s;
        if (dc.XY_a_Pixel(Puntos.Elem(i).Posicion_Proy, s)) dc.Circulo(s, Radio_Extremo_Seleccion);
    }
}

bool TVolGPS::Situa(IDCcoord& dc, TPuntVol& p, TPointIG& s, bool guarda_pantalla)
{
    const bool situado = dc.XY_a_Pixel(p.Posicion_Proy, s);
    if (guarda_pantalla) {
        p.Pantalla[0] = situado ? s.x : Pantalla_Fuera;
        p.Pantalla[1] = situado ? s.y : Pantalla_Fuera;
    }
    return situado;
}

TColorIG TVolGPS::Color_Por_Valor(int campo, int i)
{
    TValCampo v;
    bool respuesta = false;
    // In the user's units, as the ramp's range and its legend are.
    if (!Retorna_Val_Campo_Punto(campo, i, v, false, false) &&
        !(Puntos.Elem(i).Valor_Propio(campo, v, false, false, respuesta) && respuesta))
        return TColorIG(Color);
    return Colores_Valor->Retorna_Color(v.valor);
}

void TVolGPS::Pinta(IDC& dc_base, int modo, int64_t indice, int64_t, void*)
{
    auto* dc = dynamic_cast<IDCcoord*>(&dc_base);
    if (!dc || Puntos.Num() >= Max_Puntos_Resalte) return;
    const bool valido = indice >= 0 && indice < Puntos.Num();
    auto circulo = [&] {
        if (!valido) return;
        TPointIG s;
        if (!dc->XY_a_Pixel(Puntos.Elem(int(indice)).Posicion_Proy, s)) return;
        dc->SetPen(TColorIG(Negro), 1, 0);
        dc->SetBrush(TColorIG(Negro));
        dc->Circulo(s, 4);
    };
    if (modo & 2) {
        Proyecta_Puntos(dc->Retorna_Proyeccion());
        circulo();
    }
    if (modo & 5) {
        if (modo & 1)
            Pinta_Rango(1, *dc, -1, -1, nullptr, true, 1, false);
        else
            Pinta_Rango(0, *dc, -1, -1, nullptr, true, -1, false);
        circulo();
    }
}

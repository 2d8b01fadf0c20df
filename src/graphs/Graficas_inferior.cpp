/*
 * Paints a compact altitude profile of the route a mobile follows or, failing that, of its live
 * track; without a mobile, the viewer's first route is used. Actualiza chooses the element and
 * builds its graph, and must do so before Pinta shows more than a plain background. Pinta then
 * works in two layers: the profile goes into a cached image, redrawn when something is pending or
 * the height changes, and the mobile, its glide path and its target are drawn over that image on
 * each call. Both layers share the graph, whose conversions place the marks on the profile.
 */
#include "graphs/Graficas_inferior.h"

#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_tiempo_real.h"
#include "data/Track_ruta_base.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "navigation/Datos_movil_moving_map.h"
#include "data/Baliza.h"
#include "coords/Unidades.h"
#include "data/Catalogo_campos.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Campo_Altitud = 6;

// Reads a steady clock, so changes to the system time do not disturb the redraw delays. Setting
// the lowest bit turns 1000 into 1001, so differences between readings are even.
unsigned Milisegundos_Sistema()
{
    using namespace std::chrono;
    // Never 0, which stands for "never drawn".
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) | 1u;
}

// The route the mobile navigates, its distance along it, and its target with the
// distance to it; the target's line starts at the mobile's altitude when the
// waypoint has none.
void Navegacion_Movil(TInterfazMovil& movil, TMovilPerfil& m)
{
    // A mobile of another class leaves the route and target fields of m as they were.
    auto* navegante = dynamic_cast<TDatosMovilMovingMap*>(&movil);
    if (!navegante) return;
    const TDatosMovilMovingMap::TNavegacion n = navegante->Navegacion_Copia();
    TTrackRutaBase* ruta = navegante->Ruta_Seguida();
    if (ruta && ruta->Num_Puntos() > 1 && n.Distancia_Tramo >= 0) {
        m.Ruta = ruta;
        m.Distancia_Ruta = n.Distancia_Tramo;
        // Without a geometry the navigation knows the distance along the route only
        // at the marks passed: between them the mobile stands short of the next mark
        // by its distance to it.
        const int k = int(std::floor(n.Indice_Tramo));
        // Example: mark 3 passed at 5000 m, mark 4 at 8000 m and 1200 m left to it give 8000 -
        // 1200 = 6800 m. The maximum keeps the mobile from falling behind the mark already passed.
        if (!ruta->Tiene_Geometria() && n.Distancia_Objetivo >= 0 && ruta->Elemento_Balizas->Existe_Baliza(k + 1))
            m.Distancia_Ruta = std::max(n.Distancia_Tramo, ruta->Distancia_Desde_Inicio(k + 1) - n.Distancia_Objetivo);
    }
    const TBaliza* objetivo = navegante->Objetivo_Actual();
    if (!objetivo || n.Distancia_Objetivo < 0) return;
    m.Con_Destino = true;
    m.Distancia_Destino = n.Distancia_Objetivo;
    // In the unit the graph shows altitudes in, as the mobile's own.
    m.Altitud_Destino = objetivo->altitud > Altitud_Minima
                            ? TUnidades::Convierte_a_Usuario(objetivo->altitud, Retorna_Tipo_Unidad_Campo(Campo_Altitud))
                            : m.Altitud;
    m.Nombre_Destino = objetivo->nombre.c_str();
}

} // namespace

TFrameGraficasInferior::TFrameGraficasInferior() : Color_Fondo(ColorIG_Yellow()), Reloj(Milisegundos_Sistema) {}

TFrameGraficasInferior::~TFrameGraficasInferior() = default;

void TFrameGraficasInferior::Actualiza()
{
    if (Elige_Elemento()) Pendiente = true;
}

void TFrameGraficasInferior::Pinta(IDC& dc, const TRect& r)
{
    Rect_Frame = r;
    Rect_Imagen = TRect(0, 0, r.Width(), r.Height());
    if (!Elemento || !Grafica) {
        dc.SetPen(Color_Fondo, 1, 0);
        dc.SetBrush(Color_Fondo);
        dc.Rectangle(r);
        return;
    }
    // The mobile is read again at each paint, so its marks move even while the profile image stays
    // the same.
    if (Elige_Elemento()) Pendiente = true;
    // A redraw waits at least five times as long as the last one took.
    const bool espera = Ultimo_Pintado != 0 && Reloj() < Ultimo_Pintado + 5 * Duracion_Pintado;
    // Pendiente survives a wait, so a postponed redraw happens at a later paint. If the last one
    // took 40 ms and ended at 1001, the next may start at 1201. A new height does not wait.
    if ((Pendiente && !espera) || r.Height() != Rect_Pintado.Height()) Redibuja_Imagen(r);
    // Elige_Elemento may just have dropped the graph because no element is left.
    if (!Grafica) return;
    if (!dc.Pinta_Imagen(Imagen, r)) {
        dc.SetPen(ColorIG_Red(), 1, 0);
        dc.Linea(r.left, r.top, r.right, r.bottom);
    }
    Pinta_Sobre_Imagen(dc);
}

void TFrameGraficasInferior::Redibuja_Imagen(const TRect& r)
{
    if (!Grafica) return;
    const unsigned t0 = Reloj();
    Pendiente = false;
    Imagen.Crea(std::max(1, r.Width()), std::max(1, r.Height()), -1);
    Rect_Pintado = r;
    Grafica->Estilo = 3;
    IDCgraficas& s = Grafica->Superficie;
    s.SetHDC(Imagen.Retorna_HDC());
    s.Ancho = r.Width();
    s.Alto = r.Height();
    s.Borra(Color_Fondo);
    s.SetFont("Arial", 11, 0, 0, 0, 0);
    Prepara();
    TSizeIG size;
    Grafica->Pinta(size);
    const unsigned t1 = Reloj();
    Ultimo_Pintado = t1;
    Duracion_Pintado = t1 - t0;
    char texto[16];
    std::snprintf(texto, sizeof texto, "%u", Duracion_Pintado);
    s.SetBkMode(Fondo_Opaco);
    s.SetBkColor(Color_Fondo);
    s.SetTextColor(ColorIG_Black());
    s.TextOut(50, 5, texto);
    // The surface borrows the image's context only while drawing; the graph outlives this call and
    // must not keep it.
    s.SetHDC(nullptr);
}

TFrameGraficasInferior_Ruta::TFrameGraficasInferior_Ruta()
{
    Color_Fondo = ColorIG_White();
    Lee_Movil = [this](TMovilPerfil& m) { return Movil_Fleet(m); };
}

bool TFrameGraficasInferior_Ruta::Movil_Fleet(TMovilPerfil& m)
{
    if (!Visor || !Visor->Flota) return false;
    TInterfazFlota& flota = *Visor->Flota;
    const int i = flota.Movil_Seguido();
    TInterfazMovil* movil = i >= 0 && i < flota.Num_Moviles() ? flota.Movil(i) : nullptr;
    if (!movil) return false;
    TVolGPS* track = movil->Track();
    m = TMovilPerfil();
    m.Track = track;
    if (track && track->Num() > 0) {
        // The mobile stands at the end of its live track.
        m.Distancia_Track = track->Retorna_Distancia_Total();
        Valor_Campo_Elemento(*track, Campo_Altitud, track->Num() - 1, false, m.Altitud);
    }
    // The glide path over the terrain ahead, from the mobile's forecast.
    m.Con_Planeo = movil->Consulta_Prevision(m.Ratio, m.Planeo1, m.Planeo2);
    // Must follow the reading of the altitude, which a target without its own altitude takes over.
    Navegacion_Movil(*movil, m);
    return true;
}

bool TFrameGraficasInferior_Ruta::Elige_Elemento()
{
    // Cleared first, so that no route or track pointer from an earlier reading remains when there
    // is no mobile now.
    Movil = TMovilPerfil();
    Hay_Movil = Lee_Movil && Lee_Movil(Movil);
    TTrackRutaBase* candidato = nullptr;
    if (Hay_Movil)
        candidato = Movil.Ruta ? Movil.Ruta : Movil.Track;
    else if (Visor && Visor->Rutas.Existe(0))
        candidato = &Visor->Rutas.Ruta(0);
    // A live track grows under the same pointer. Forgetting the element when its point count
    // changes sends it through the branch below, which rebuilds the graph and total distance and
    // reports a new element.
    if (candidato && candidato == Elemento && candidato->Num_Puntos() != Num_Puntos) Elemento = nullptr;
    bool nuevo = false;
    if (!candidato) {
        Elemento = nullptr;
        Distancia_Total = 0;
        Grafica.reset();
    } else if (candidato != Elemento) {
        Elemento = candidato;
        Distancia_Total = candidato->Retorna_Distancia_Total();
        Grafica = std::make_unique<TGraficasGPS2>(candidato, &Seleccion_Tiempos, true);
        Num_Puntos = candidato->Num_Puntos();
        nuevo = true;
    }
    // The -1 tells Pinta_Sobre_Imagen that there is no position to mark.
    if (Grafica) Distancia_Actual = !Hay_Movil ? -1 : Movil.Ruta ? Movil.Distancia_Ruta : Movil.Distancia_Track;
    return nuevo;
}

// With both ends flagged as visible, the redraw at the end of Pinta_Sobre_Imagen is never
// triggered.
void TFrameGraficasInferior_Ruta::Prepara()
{
    // The profile always shows the whole element.
    if (Zoom <= 1.5) Al_Inicio = Al_Final = true;
}

void TFrameGraficasInferior_Ruta::Pinta_Sobre_Imagen(IDC& dc)
{
    if (Distancia_Actual < 0 || !Grafica || !Hay_Movil) return;
    TGraficasGPS2& g = *Grafica;
    const TRect& r = Rect_Frame;
    auto columna = [&](double d) { return r.left + int(g.Distancia_a_Pixel(d)); };
    auto fila = [&](double v) { return r.top + int(g.Valor_a_Pixel_Y(v)); };
    const int x = columna(Distancia_Actual), y = fila(Movil.Altitud);
    dc.SetPen(ColorIG_Red(), 1, 0);
    dc.Linea(x, r.top, x, r.bottom);
    dc.Linea(x - 5, y, x + 5, y);
    if (Movil.Con_Planeo && Movil.Ratio > 0) {
        const int x1 = columna(Distancia_Actual + Movil.Planeo1), x2 = columna(Distancia_Actual + Movil.Planeo2);
        // The path loses one unit of height per Ratio units of distance. From altitude 1500 with
        // ratio 10, Planeo1 2000 and Planeo2 3000, the green line ends at 1300 and the red one
        // goes on to 1200.
        const int y1 = fila(Movil.Altitud - Movil.Planeo1 / Movil.Ratio);
        const int y2 = fila(Movil.Altitud - Movil.Planeo2 / Movil.Ratio);
        dc.SetPen(ColorIG_Green(), 1, 0);
        dc.Linea(x, y, x1, y1);
        dc.SetPen(ColorIG_Red(), 1, 0);
        dc.Linea(x1, y1, x2, y2);
    }
    if (Movil.Con_Destino) {
        const int xd = columna(Distancia_Actual + Movil.Distancia_Destino);
        dc.SetPen(ColorIG_Black(), 1, 0);
        dc.Linea(xd, fila(Movil.Altitud_Destino), xd, r.top + 2);
        dc.Set_Fuente_Estandar(2);
        dc.SetBkMode(Fondo_Transparente);
        dc.TextOut(xd, r.top + 2, Movil.Nombre_Destino.c_str());
    }
    const int w = r.Width();
    // In a frame 400 pixels wide, this acts when the mobile is left of 100 or right of 300 and the
    // element continues on that side. The image was already copied to the screen, so the new one
    // appears at the next paint.
    if ((x - r.left < w / 4 && !Al_Inicio) || (x - r.left > w * 3 / 4 && !Al_Final)) Redibuja_Imagen(r);
}

void Instala_Perfil_Panel()
{
    // Registers a factory rather than a frame: each call of it creates a separate one, owned by
    // the caller.
    Instala_Frame_Campo(66, [] { return std::make_unique<TFrameGraficasInferior_Ruta>(); });
}

/*
 * Draws the document's charts into an off-screen square picture over a rectangle of the world's
 * plane and turns it into a georeferenced texture. The side is chosen first, from the charts'
 * pixels per metre and max_textura; the side fixes the scale, and the scale places the drawing
 * context before anything is painted. A painting left incomplete writes a retry time on the clock
 * of Segundos_Terreno, so the two can be compared directly. Failures return false with a text in
 * error, and exceptions are turned into such a text too.
 */
#include "view3d/Modelo_visor3d_base.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Proyeccion.h"
#include "drawing/Dib_ig.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Mapa.h"
#include "view3d/Idc_opengl.h"
#include "view3d/Textura_coords.h"

#include <chrono>
#include <cmath>

namespace {

// Returns the milliseconds since t and moves t to now, so consecutive calls time consecutive
// stages.
double Ms(std::chrono::steady_clock::time_point& t)
{
    const auto ahora = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(ahora - t).count();
    t = ahora;
    return ms;
}

// A chart whose picture is still being turned for the view was left out.
bool Falta_Imagen(const TCjtoCharts& charts)
{
    VectorP<TMapa> lista(5, 5, false);
    charts.Lista_Pintado(lista);
    for (int i = lista.Primero(); i < lista.Num(); i++)
        if (lista[i].Tiene_Bitmap() && !lista[i].imagen_dibujada) return true;
    return false;
}

} // namespace

int Tamanyo_Textura_Mapa(int deseado, int t)
{
    // With t = 2048 and 600 wanted the side halves once to 1024 and stops, because 600 is not
    // below 512. Exactly 512 wanted also gives 1024, as the comparison is strict.
    deseado = std::max(deseado, 32);
    int lado = t;
    while (lado > 1 && deseado < lado / 2) lado /= 2;
    return deseado < lado ? lado : t;
}

double Segundos_Terreno()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TModeloVisor3D_Base::TModeloVisor3D_Base() = default;

TModeloVisor3D_Base::~TModeloVisor3D_Base() = default;

void TModeloVisor3D_Base::Copia_Base(const TModeloVisor3D_Base& o)
{
    colores.Copia_Colores(o.colores);
    colores.Pon_Rango(o.colores.min, o.colores.max);
    max_textura = o.max_textura;
    // An atomic cannot be copied from another atomic, so the value is loaded here and then stored.
    reintento_textura = o.reintento_textura.load();
}

bool TModeloVisor3D_Base::Crea_Textura_Chart(IDCOpenGL* gl, TTexturaCoords& textura, const TRectDouble& rect,
                                             bool crea_gl, TDatos_ZarvoGPS& documento, const TProyeccion& mundo,
                                             TMonitorProc* monitor, DString& error, DString* depura)
{
    int paso = 0;
    // Cleared on entry, so a retry time left by an earlier drawing does not outlive this one.
    reintento_textura = 0;
    try {
        auto* charts = dynamic_cast<TCjtoCharts*>(documento.Cjto_Charts.get());
        if (!charts || !charts->Hay_Charts()) return true;
        auto t = std::chrono::steady_clock::now();
        double tiempos[5] = {0, 0, 0, 0, 0};
        paso = 10;
        const double p = charts->Retorna_Max_Pixels_Metro();
        paso = 20;
        const double d = std::max(rect.right - rect.left, rect.top - rect.bottom);
        paso = 30;
        // Metres of the longer side by pixels per metre: 3000 m at 0.5 want 1500 pixels, which
        // gives a side of 2048 when that is the limit.
        int deseado = int(std::trunc(d * p));
        if (charts->Hay_Mapa_Vectorial()) deseado = max_textura;
        const int lado = Tamanyo_Textura_Mapa(deseado, max_textura);
        paso = 40;
        // The square covers the longer side of rect. Over 4000 by 2000 m it also takes in 1000 m
        // beyond each of the two long edges.
        const double ppm = lado / d;
        // Low resolution means that the charts hold over 1.3 times the detail kept here: with p =
        // 2 and ppm = 1.5, 1.95 is below 2 and the texture is marked.
        const bool baja = ppm * 1.3 < p;
        paso = 50;
        // A context of its own, north up and true to the world's plane, over an
        // off-screen image.
        IDC_ZarvoGPS dc;
        dc.Set_Proyeccion(mundo);
        const TRect r(0, 0, lado, lado);
        if (!dc.Inicia_Pintar_Imagen(r)) {
            error = "Crea_Textura_Chart >> Memory error creating DDB bitmap";
            return false;
        }
        tiempos[0] = Ms(t);
        paso = 70;
        dc.viewport_explicito = 1;
        dc.rect_viewport = r;
        dc.Calcula_Matrices();
        paso = 90;
        TPuntoCoord centro;
        if (mundo.Proy_a_Coord(vector3D((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0), centro, -1)) {
            dc.Centra_Coord_Escala(centro, ppm);
            // Whole pixels are kept by the centring: the rest goes to the offset.
            vector2D donde;
            if (dc.Coord_a_Pixel(centro, donde)) {
                dc.desplazamiento = dc.desplazamiento + (donde - vector2D(lado / 2.0, lado / 2.0));
                dc.Calcula_Matrices();
            }
            dc.Set_Escala(ppm);
        }
        dc.flechas_visibles = false;
        paso = 100;
        // The whole square is filled first, so ground that no chart covers shows the surface
        // colour.
        const TColorIG fondo(ConfigGPS->Surface_3D_Color.Valor());
        dc.SetPen(fondo, 1, 0);
        dc.SetBrush(fondo);
        dc.Rectangle(r);
        if (!ConfigGPS->Dems_as_Maps.Valor()) documento.Pinta_Relieves_Fondo(dc);
        paso = 130;
        TParamsSubTDib params;
        params.monitor = monitor;
        params.multithread = 0;
        charts->Pinta(dc, false, false, monitor, true, false, true, 2, &params);
        // The retry is due five seconds from now. The partial picture still goes on to become a
        // texture in the meantime.
        if (params.completitud < 0.999 || Falta_Imagen(*charts)) reintento_textura = Segundos_Terreno() + 5;
        tiempos[1] = Ms(t);
        paso = 140;
        auto dib = std::make_unique<TDibIG>();
        if (!dc.Acaba_Pintar_Imagen(*dib)) {
            error = "Crea_Textura_Chart >> Memory error creating DDB bitmap";
            return false;
        }
        paso = 160;
        if (ConfigGPS->Usar_Texturas_Mipmap.Valor() || ConfigGPS->Usar_Texturas_24.Valor()) dib->Convierte_16_a_24();
        // Handed over before Create, which does not receive the picture as an argument.
        textura.dib = std::move(dib);
        tiempos[2] = Ms(t);
        paso = 180;
        if (!textura.Create(gl, dc, mundo, crea_gl, error)) return false;
        tiempos[3] = Ms(t);
        paso = 190;
        textura.pixels_metro = ppm;
        textura.baja_resolucion = baja;
        if (depura) {
            const char* nombres[4] = {"ta=", "tb=", "tc=", "td="};
            for (int i = 0; i < 4; ++i) {
                *depura += nombres[i];
                *depura << int(tiempos[i]);
                *depura += "\r\n";
            }
        }
        return true;
    } catch (...) {
        // paso holds the last stage reached, which tells where the exception arose.
        error = "CreateTextChart>>undef error ";
        error += " tr=";
        error << paso;
        return false;
    }
}

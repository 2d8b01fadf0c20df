// The magnifier: its picture, rendered on the repaint thread at Zoom_Lupa times the
// view's scale from a copy of the view, and the frame painted from it for the
// pointer.
#include "app/view/Visor_zarvogps.h"

#include "base/Monitor_proc.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Region_ig.h"
#include "drawing/Tdibigymask.h"

namespace {

constexpr int Lado_Reloj = 32;
constexpr int Profundidad_Lupa = 32;

TRect Multiplica(const TRect& r, double f)
{
    return TRect(r.left, r.top, int(r.right * f), int(r.bottom * f));
}

} // namespace

void TVisor_ZarvoGPS::Genera_Imagen_Lupa(TMonitorProc& monitor)
{
    IDC_ZarvoGPS& vista = *IDC_Vista;
    const TRect ventana = vista.GetRect();
    TVistaIDZadu guardada;
    vista.Retorna_Vista(guardada);
    TPuntoCoord centro;
    const bool con_centro =
        vista.Pixel_a_Coord(vector2D((ventana.left + ventana.right) / 2.0, (ventana.top + ventana.bottom) / 2.0), centro);
    const double escala = vista.Retorna_Escala();

    IDC_ZarvoGPS dc;
    dc.Asigna_Vista(guardada);
    if (const TProyeccion* p = vista.Retorna_Proyeccion()) dc.Set_Proyeccion(*p);
    Rect_Lupa = Multiplica(ventana, Zoom_Lupa);
    dc.viewport_explicito = 1;
    dc.rect_viewport = Rect_Lupa;
    dc.Calcula_Matrices();
    // The same centre at Zoom_Lupa times the scale; drawing sizes follow that scale.
    if (con_centro) dc.Centra_Coord_Escala(centro, escala * Zoom_Lupa);
    // The centring keeps whole pixels: the pan by what is left puts the centre
    // exactly at the picture's centre, as the main view has it at its own.
    vector2D donde(0, 0);
    if (con_centro && dc.Coord_a_Pixel(centro, donde)) {
        const vector2D objetivo((Rect_Lupa.left + Rect_Lupa.right) / 2.0, (Rect_Lupa.top + Rect_Lupa.bottom) / 2.0);
        dc.desplazamiento = dc.desplazamiento + (donde - objetivo);
        dc.Calcula_Matrices();
        if (const TProyeccion* p = vista.Retorna_Proyeccion()) dc.Set_Proyeccion(*p);
    }
    dc.Set_Escala(escala * Zoom_Lupa);
    dc.flechas_visibles = false;

    Imagen_Lupa.Crea(Rect_Lupa.Width(), Rect_Lupa.Height(), Profundidad_Lupa);
    Imagen_Lupa.rect = Rect_Lupa;
    dc.Push_Imagen(Imagen_Lupa);
    try {
        dc.SetPen(ColorIG_White(), 1, 0);
        dc.SetBrush(ColorIG_White());
        dc.Rectangle(Rect_Lupa);
        Pinta_Base(&monitor, dc, true, false, true);
    } catch (...) {
        // The picture is reported ready with what it holds.
    }
    dc.Pop_HDC();
    if (monitor.Cancelado()) Lupas_Canceladas++;
}

void TVisor_ZarvoGPS::Pinta_Lupa(const TPointIG& p, const TRect& r, IDC& dc)
{
    if (!Hilo_Lupa) return;
    const int W = r.Width(), H = r.Height();
    if (Hilo_Lupa->Terminado()) {
        const TPointIG s(int(p.x * Zoom_Lupa) - W / 2, int(p.y * Zoom_Lupa) - H / 2);
        dc.Pinta_Imagen(r, Imagen_Lupa, s);
        // What lies beyond the picture is white.
        TRect imagen(r.left - s.x, r.top - s.y, r.left - s.x + Imagen_Lupa.Ancho(),
                     r.top - s.y + Imagen_Lupa.Alto());
        if (!Imagen_Lupa.Creada()) imagen = TRect(0, 0, 0, 0);
        TRegionIG fuera(r);
        fuera.Combina(fuera, TRegionIG(imagen), TRegionIG::Diferencia);
        dc.SetBrush(ColorIG_White());
        dc.Pinta_Region(fuera);
        dc.SetPen(ColorIG_Black(), 1, 0);
        dc.SetROP2(Mezcla_No_Xor);
        dc.Linea(r.left, r.top + H / 2, r.right, r.top + H / 2);
        dc.Linea(r.left + W / 2, r.top, r.left + W / 2, r.bottom);
        dc.SetROP2(Mezcla_Copia);
        return;
    }
    TStringNomFitx nombre("relojtierra.bmp");
    nombre.Pon_Dir_Programa();
    nombre.Cambia_Dir_Relativo("symbols/internal");
    if (TDibIGyMask* reloj = CacheBMP().Busca_o_Carga(nombre)) {
        dc.SetPen(Color_RGB(192, 192, 192), 1, 0);
        dc.SetBrush(Color_RGB(192, 192, 192));
        dc.Rectangle(r);
        const int x = r.left + (W - Lado_Reloj) / 2, y = r.top + (H - Lado_Reloj) / 2;
        dc.Pinta_DibYMask(TRect(x, y, x + Lado_Reloj, y + Lado_Reloj),
                          TRect(0, 0, reloj->Retorna_Ancho(), reloj->Retorna_Alto()), *reloj);
        return;
    }
    dc.SetPen(ColorIG_Black(), 1, 0);
    dc.SetBrush(ColorIG_White());
    dc.Rectangle(r);
    dc.Linea(r.left, r.top, r.right, r.bottom);
    dc.Linea(r.right, r.top, r.left, r.bottom);
}

void TVisor_ZarvoGPS::Para_Render_Lupa()
{
    if (Hilo_Lupa) Hilo_Lupa->Cancela_Y_Espera();
}

void TVisor_ZarvoGPS::Repinta_En_Segundo_Plano(uint8_t, TMonitorProc& monitor)
{
    Genera_Imagen_Lupa(monitor);
}

void TVisor_ZarvoGPS::Repintado_Acabado()
{
    Repinta_Lupa();
}

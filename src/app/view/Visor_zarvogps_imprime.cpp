// The overview picture and its rectangles, and the printed map: the page layout at
// the printer scale and the print job, page by page, straight on the paper or
// through a raster of the page.
#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Monitor_proc.h"
#include "data/Cjto_balizas.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Marcos_paginas_print.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Zoom_scrolls.h"
#include "platform/gdi/Gdi_contexto.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Profundidad_Pagina = 32;

DString Texto_Pagina(int n, int total)
{
    DString t;
    t.Formatea("Printing Page %d/%d", n, total);
    return t;
}

} // namespace

// Does nothing until the overview rectangle has a positive width and height.
void TVisor_ZarvoGPS::Pinta_Imagen_Vista_Total()
{
    if (Rect_Vista_Total.Width() > 0 && Rect_Vista_Total.Height() > 0) Pinta_Vista_Total(*IDC_Vista);
}

// Rect_Miniatura gives the overview's picture rectangle and a first window rectangle. When both
// the picture and the view's data rectangle have an area, the window is recomputed by mapping the
// view's client rectangle from rect_datos to the picture; otherwise the first value stays.
void TVisor_ZarvoGPS::Rectangulos_Vista_Total(const TRect& caja, TRect& imagen, TRect& vista)
{
    vista = TRect(0, 0, 0, 0);
    IDC_Vista->Rect_Miniatura(caja, imagen, vista);
    // The window as the view draws it, also for a view whose viewport is explicit.
    if (imagen.Width() > 0 && imagen.Height() > 0 && IDC_Vista->rect_datos.Width() >= 1 &&
        IDC_Vista->rect_datos.Height() >= 1)
        vista = TTransformacionRects(IDC_Vista->rect_datos, imagen).Rect(IDC_Vista->GetRect());
}

// Fails only when the view has no reference. Without a defined projection or a data extent, the
// requested rectangle is returned unclipped.
bool TVisor_ZarvoGPS::Rect_Impresion(const TRectCoord& pedido, TRectCoord& rect)
{
    if (Sin_Referencia()) return false;
    rect = pedido;
    TRectCoord datos, recorte;
    const TProyeccion* proyeccion = IDC_Vista->Retorna_Proyeccion();
    if (!proyeccion || proyeccion->No_Definida() || !Extension_Datos(datos, false)) return true;
    // Clipped on the view's plane, as the page frames are drawn.
    TRectCoord::Interseccion_Proy(recorte, pedido, datos, *proyeccion);
    // A request that does not meet the data has no valid intersection and is kept as asked.
    if (recorte.Es_Valido()) rect = recorte;
    return true;
}

// Returns -1 when the view has no usable scale, and Maqueta_Paginas takes a negative scale as a
// request to fit the rectangle on one page.
double TVisor_ZarvoGPS::Valor_Escala_Impresion()
{
    const double escala = IDC_Vista->Retorna_Escala();
    if (escala <= 1e-7) return -1.0;
    // Measured on the ground at the view's centre, as the print scale is.
    const TRect r = IDC_Vista->GetRect();
    const TPointIG c = Rect_Centro(r);
    const double suelo = Pixels_Metro_Suelo(*IDC_Vista, vector2D(c.x, c.y), r.Width() / 8.0, r.Height() / 8.0);
    // The result falls as the pixels per metre rise: 0.5 pixels per metre on the ground gives
    // 4000, and 2 gives 1000. The view's own scale stands in when the ground measure is not
    // positive.
    return 2000 / (suelo > 0 ? suelo : escala);
}

// Shared by the print job and the preview, so both get the same pages. The printer context takes
// the view and projection first, then the page as its explicit viewport; the matrices are computed
// from these before the zoom to the requested rectangle.
bool TVisor_ZarvoGPS::Maqueta_Paginas(IDC_ZarvoGPS& impresora, const TRect& pagina, TMarcosPaginasPrint& paginas,
                                      const TPeticionImpresion& pedida, int& columnas, int& filas, DString& error)
{
    const int W = pagina.Width(), H = pagina.Height();
    TVistaIDZadu vista;
    IDC_Vista->Retorna_Vista(vista);
    impresora.Asigna_Vista(vista);
    if (const TProyeccion* p = IDC_Vista->Retorna_Proyeccion()) impresora.Set_Proyeccion(*p);
    impresora.viewport_explicito = 1;
    impresora.rect_viewport = TRect(0, 0, W, H);
    // Fonts grow with the page width in pixels: a page 4800 wide gives a factor of 6.
    impresora.escala_fuentes = int(std::lround(W * 0.00125));
    impresora.Calcula_Matrices();
    impresora.Zoom_a_Rect(pedida.rect, false);
    columnas = filas = 1;
    paginas.area = pedida.rect;
    // This path leaves columnas and filas at 1, so the caller prints a single page.
    if (pedida.valor_escala < 0) return paginas.Llena_Paginas(impresora, -1, false);
    // The view's scale is in pixels per metre, so 1:N is the printer's pixels per
    // metre over N, whatever the resolution of the charts shown.
    const double impresora_ppm = impresora.Pixels_por_mm() * 1000;
    // The quotient is 1/N, so a scale smaller than 1:1000000 is refused.
    if (pedida.valor_escala / impresora_ppm < 1e-6) {
        error = "The print scale cannot be used";
        return false;
    }
    if (!paginas.Llena_Paginas(impresora, pedida.valor_escala, pedida.varias, &columnas, &filas)) {
        error = "A page of the print lies outside the projection";
        return false;
    }
    return true;
}

// Lays the pages out, then paints them in order. The paper is ended on success, failure and
// cancellation alike, after the printer context has let go of it.
bool TVisor_ZarvoGPS::Imprime_Paginas(gdi::Paginas& papel, const TPeticionImpresion& pedida, TMonitorProc& monitor,
                                      int& columnas, int& filas, DString& error)
{
    IDC_ZarvoGPS impresora;
    impresora.SetHDC(&papel.Ctx());
    TMarcosPaginasPrint paginas;
    const TRect pagina(0, 0, papel.Ancho(), papel.Alto());
    if (!Maqueta_Paginas(impresora, pagina, paginas, pedida, columnas, filas, error)) {
        impresora.SetHDC(nullptr);
        papel.Termina();
        return false;
    }
    const int total = columnas * filas;
    const bool raster = ConfigGPS->Print_Using_Raster;
    // Read after the layout, so that each page of a multiple print is centred at the same scale.
    const double escala = impresora.Retorna_Escala();
    monitor.Pon_Total(total);
    if (pedida.varias) monitor.Texto = Texto_Pagina(1, total);
    bool ok = true;
    int paginas_fallidas = 0;
    for (int k = 0; k < total && ok; k++) {
        // The first page is already open when the loop starts, so a new one is asked for only from
        // the second on.
        if (k > 0) papel.Nueva_Pagina();
        TImagenIG imagen;
        if (raster) {
            if (!imagen.Crea(pagina.Width(), pagina.Height(), Profundidad_Pagina)) {
                error = "Error creating raster image buffer";
                ok = false;
                break;
            }
            imagen.rect = pagina;
            // From here the drawing goes to the raster. An exception while painting is caught
            // below, so the matching Pop_HDC still runs and the picture can then be sent to the
            // paper.
            impresora.Push_Imagen(imagen);
        }
        if (pedida.varias && k < paginas.paginas.Num())
            impresora.Centra_Coord_Escala(paginas.paginas[k].centro, escala);
        try {
            impresora.Borra(ColorIG_White());
            TMonitorProcHijo hijo(&monitor, 1);
            Pinta_Base(&hijo, impresora, true, false, true);
            Flota->Pinta(impresora);
        } catch (...) {
            // A page that fails to paint is counted; the others go on.
            paginas_fallidas++;
        }
        if (raster) {
            impresora.Pop_HDC();
            if (!imagen.Creada()) {
                error = "Error creating raster image buffer (2)";
                ok = false;
                break;
            }
            impresora.Pinta_Imagen(imagen, pagina);
        }
        // Looked at once per page, after its painting, so a cancelled job ends before the next
        // page is started.
        if (monitor.Cancelado()) {
            error = "Printing cancelled";
            ok = false;
            break;
        }
        if (pedida.varias) {
            monitor.Avanza();
            monitor.Texto = Texto_Pagina(k + 2, total);
        }
    }
    impresora.SetHDC(nullptr);
    // Failed pages add to the view's error count but do not make the job return false.
    if (paginas_fallidas > 0) Errores_Impresion += paginas_fallidas;
    // Termina comes first in the condition because it must run even when ok is already false.
    return papel.Termina() && ok;
}

bool TVisor_ZarvoGPS::Previsualiza_Paginas(int ancho, int alto, int dpi, const TPeticionImpresion& pedida,
                                           DString& error)
{
    if (ancho < 1 || alto < 1 || dpi < 1) {
        error = "The printer has no page";
        return false;
    }
    // A one-pixel surface that answers the printer's resolution: the layout needs
    // the resolution and the page size, not the paper.
    QImage superficie(1, 1, QImage::Format_RGB32);
    // Dots per inch become dots per metre: 300 / 0.0254 rounds to 11811.
    const int puntos_metro = int(std::lround(dpi / 0.0254));
    superficie.setDotsPerMeterX(puntos_metro);
    superficie.setDotsPerMeterY(puntos_metro);
    gdi::Contexto contexto(&superficie);
    IDC_ZarvoGPS impresora;
    impresora.SetHDC(&contexto);
    // The frames are created on the first preview and the same object is filled again by later
    // ones.
    if (!Paginas_Impresion) Paginas_Impresion = std::make_unique<TMarcosPaginasPrint>();
    int columnas = 0, filas = 0;
    const bool ok =
        Maqueta_Paginas(impresora, TRect(0, 0, ancho, alto), *Paginas_Impresion, pedida, columnas, filas, error);
    impresora.SetHDC(nullptr);
    return ok;
}

// Returns the number of pages printed, or 0 when the paper is not valid or the job fails to end.
int Imprime_Lista_Balizas(TBalizas& balizas, gdi::Paginas& papel)
{
    if (!papel.Valida()) return 0;
    static const char* const Muestra =
        "BBBBBBBB    31T 321000 4600111 wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww le pongo más, para reducir la letra!";
    const TRect pagina(0, 0, papel.Ancho(), papel.Alto());
    IDCdir dc;
    dc.ancho = pagina.Width();
    dc.alto = pagina.Height();
    dc.Push_HDC(&papel.Ctx());
    dc.SetFont("Arial", 20, 0, 0, 0, 400);
    const int ancho = dc.GetTextExtent(Muestra).cx;
    // The sample line is measured at size 20 and the font scaled so that it fills the page width:
    // a sample 2400 wide on a page of 4800 gives size 40. A zero measure keeps size 20.
    if (ancho > 0) dc.SetFont("Arial", int(std::lround(double(pagina.Width()) / ancho * 20)), 0, 0, 0, 400);
    int paginas = 1;
    for (int indice = 0;;) {
        // Pinta_Lista moves indice on as it draws, and a true result asks for another page
        // starting from there.
        const int antes = indice;
        // A page that takes no row would never end the list.
        if (!balizas.Pinta_Lista(dc, pagina, indice) || indice == antes) break;
        papel.Nueva_Pagina();
        paginas++;
    }
    dc.Libera_Fuente();
    dc.Pop_HDC();
    return papel.Termina() ? paginas : 0;
}

/*
 * Answers single-pixel reads from a strip of whole lines kept between calls, and gives the
 * optional operations defaults that do nothing. Color_Pixel, Color_Pixel_Ex and Valor_Pixel go
 * through Tira_Con, which calls the derived viewer's Lee_Zona only when the point wanted is not in
 * the strip held. Leer_Entero uses the same Lee_Zona for the whole image. The size fields must be
 * set beforehand, and a pixel read can replace the strip that an earlier one used.
 */
#include "drawing/Visor_grandes_bitmaps.h"

#include "drawing/Dibig_format.h"

#include <algorithm>
#include <cstdlib>

TVisorGrandesBitmaps::TVisorGrandesBitmaps() = default;

TVisorGrandesBitmaps::~TVisorGrandesBitmaps() = default;

bool TVisorGrandesBitmaps::Lee_Zona(const TRect&, const TRect&, TParamsSubTDib&)
{
    return false;
}

bool TVisorGrandesBitmaps::Se_Puede_Cargar_Entero()
{
    // Widened to 64 bits before abs, since the most negative 32-bit value has no positive
    // counterpart.
    return ancho < 2000 && std::abs(int64_t(alto)) < 2000;
}

const TDibIGformat* TVisorGrandesBitmaps::Tira_Con(int32_t x, int32_t y, TParamsSubTDib& params)
{
    const int32_t lineas = int32_t(std::abs(int64_t(alto)));
    if (x < 0 || y < 0 || x >= ancho || y >= lineas) return nullptr;
    if (tira && Punto_en_Rect(rect_tira, TPointIG(x, y))) return tira.get();
    tira = std::make_unique<TDibIGformat>();
    // An image 1000 pixels wide gets 128 lines a strip; at 200000 wide the division gives 0 and is
    // raised to 1. The last strip is cut at the image's end.
    const int32_t alto_tira = std::min(std::max(Pixeles_Tira / ancho, 1), lineas - y);
    rect_tira = TRect(0, y, ancho - 1, y + alto_tira - 1);
    // Lee_Zona works on a copy, so the caller's own target and context stay as they were; only the
    // error text is carried back.
    TParamsSubTDib p = params;
    p.destino = tira.get();
    p.dc = nullptr;
    if (Lee_Zona(rect_tira, TRect(0, 0, ancho, alto_tira), p) && !tira->Vacio()) return tira.get();
    params.error = p.error;
    tira.reset();
    return nullptr;
}

// The strip's rows counted from its top line, whatever its row order.
static int32_t Fila_Tira(const TDibIG& tira, int32_t linea)
{
    return tira.Retorna_Alto() > 0 ? tira.Retorna_Alto() - 1 - linea : linea;
}

TColorIG TVisorGrandesBitmaps::Color_Pixel(int32_t x, int32_t y, int32_t)
{
    TParamsSubTDib p;
    return Color_Pixel_Ex(x, y, p);
}

TColorIG TVisorGrandesBitmaps::Color_Pixel_Ex(int32_t x, int32_t y, TParamsSubTDib& params)
{
    const TDibIGformat* t = Tira_Con(x, y, params);
    return t ? t->Retorna_Pixel(x, Fila_Tira(*t, y - rect_tira.top)) : TColorIG(0);
}

int32_t TVisorGrandesBitmaps::Valor_Pixel(int32_t x, int32_t y, int32_t)
{
    TParamsSubTDib p;
    const TDibIGformat* t = Tira_Con(x, y, p);
    if (!t) return 0;
    const int32_t fila = Fila_Tira(*t, y - rect_tira.top);
    if (t->Retorna_Bits_Pixel() > 16) return int32_t(uint32_t(t->Retorna_Pixel(x, fila)));
    return t->Retorna_Indice(x, fila);
}

bool TVisorGrandesBitmaps::Coords_a_Geocode(const TPuntoCoord&, int32_t, int32_t, TGeoCode&, int32_t)
{
    return false;
}

bool TVisorGrandesBitmaps::Calcula_Ruta(const vector2D&, const vector2D&, DString&)
{
    return false;
}

bool TVisorGrandesBitmaps::Info_Remota(double&, DString&)
{
    return false;
}

bool TVisorGrandesBitmaps::Escalas_Capas(std::vector<double>&)
{
    return false;
}

TTablaColores TVisorGrandesBitmaps::Retorna_Paleta(int& cuenta)
{
    cuenta = 0;
    return nullptr;
}

bool TVisorGrandesBitmaps::Crea_Fichero(const char*, int32_t, int32_t, int&, int, const uint32_t*,
                                        TParamsEscritura&, DString&)
{
    return false;
}

bool TVisorGrandesBitmaps::Anyade_Lineas(TDibIG&, DString&, TMonitorProc*)
{
    return false;
}

bool TVisorGrandesBitmaps::Siguiente_Capa(int, DString&, TMonitorProcHijo*)
{
    return false;
}

bool TVisorGrandesBitmaps::Cierra_Fichero(bool, DString&, TMonitorProc*)
{
    return false;
}

bool TVisorGrandesBitmaps::Leer_Entero(TDibIG& destino, DString& error, TMonitorProc* monitor)
{
    const int32_t lineas = int32_t(std::abs(int64_t(alto)));
    TParamsSubTDib p;
    p.destino = &destino;
    p.monitor = monitor;
    p.multithread = 0;
    const bool ok = Lee_Zona(TRect(0, 0, ancho - 1, lineas - 1), TRect(0, 0, ancho, lineas), p);
    if (ok) return true;
    // A viewer that gives no reason failed to hold the image: it is too large.
    if (p.error.Es_Vacia()) p.error.Formatea("The image of %d x %d pixels cannot be read whole", int(ancho), int(lineas));
    error += p.error;
    return false;
}

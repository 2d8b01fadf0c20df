/*
 * Draws file previews on a worker thread, so a paint call returns without waiting for the file to
 * open. Each call asks for a file by name and then copies whatever bitmap is ready: a plain
 * background, a loading picture or the drawing so far. The worker chooses the element by the file
 * name, opens it and repaints it until it is complete. Two mutexes split the shared state, one for
 * the request and one for the bitmap, and they are never held together. Asking for another file
 * cancels the running job without queuing the new one, so the caller must keep asking until it
 * gets true.
 */
#include "exchange/Vista_previa.h"

#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_gps.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "base/Warnings.h"
#include "coords/Proyeccion.h"
#include "data/Elemento_gps.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Colores_idc.h"
#include "drawing/Dib_ig.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Tdibigymask.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <strings.h>

namespace {

constexpr int Tipo_Mercator = 2;
constexpr int Lado_Reloj = 32;
constexpr auto Pausa_Repintado = std::chrono::milliseconds(200);
constexpr double Completitud_Final = 0.999;
constexpr int Aviso_Parada = 8001;

// Names that differ only in case count as the same file, so asking for "A.GPX" after "a.gpx"
// starts no new job.
bool Igual_Sin_Mayusculas(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The element's own paint, but for tracks: theirs only highlights tracks of fewer
// than 10000 points, so a track is drawn whole as the view draws it.
void Pinta_Elemento(TElementoGPS& elemento, IDC_ZarvoGPS& dc, TParamsSubTDib& params)
{
    // The track branch does not pass params on, so completitud stays at 1.0 and a track is
    // finished after one pass.
    if (auto* track = dynamic_cast<TVolGPS*>(&elemento))
        track->Pinta_Rango(0, dc, -1, -1, nullptr, false, 0, false);
    else
        elemento.Pinta(dc, 4, -1, -1, &params);
}

void Rellena_Fondo(IDC& dc, const TRect& r)
{
    const TColorIG cara = ColorIG_BtnFace();
    dc.SetBrush(cara);
    // The pen has the brush's colour, so the rectangle shows no border.
    dc.SetPen(cara, 1, 0);
    dc.Rectangle(r);
}

} // namespace

// Everything the worker uses lives here: a worker that outlives its painter keeps
// it, so it never touches freed memory. The request fields are under `m`, the
// bitmap under `m_bitmap`.
struct TThreadVistaPrevia::TEstado {
    std::mutex m;
    std::condition_variable despierta;
    // pedido marks a job not yet picked up; ocupado covers it from the request until its result is
    // noted. cancelar is cleared at the start of each job, while parar is never cleared.
    bool iniciado = false, ocupado = false, parar = false, acabado = false, cancelar = false, pedido = false;
    // ultimo is the file of the last job that ran uncut, and is empty after a cancelled one.
    std::string ultimo, pedido_nombre;
    TRect rect;
    TDatos_ZarvoGPS* documento = nullptr;
    int acabados = 0;
    // The open and preparation of the running job; cancelled with the job.
    TMonitorProc monitor;

    mutable std::mutex m_bitmap;
    TDibIG bitmap;
    TFondoVista fondo = TFondoVista::Plano;

    bool Cancelado()
    {
        std::lock_guard l(m);
        return cancelar || parar;
    }

    void Pinta_Fondo(const TRect& r, bool cargando);
    void Cuerpo();
    // Runs the job of the file: its picture, or a background when it has none.
    void Trabajo(const std::string& nombre, TDatos_ZarvoGPS* documento, const TRect& r);
    // Draws the opened element until its picture is complete; false when it failed
    // or was cut short. Without a valid extent the loading picture stays.
    bool Dibuja(TElementoGPS& elemento, const TRect& r, const std::string& nombre);
};

void TThreadVistaPrevia::TEstado::Pinta_Fondo(const TRect& r, bool cargando)
{
    const TRect caja(0, 0, r.Width(), r.Height());
    IDCdir dc;
    // On failure the previous bitmap and its fondo stay as they were.
    if (!dc.Inicia_Pintar_Imagen(caja)) return;
    Rellena_Fondo(dc, caja);
    if (cargando) {
        TStringNomFitx nombre("relojtierra.bmp");
        nombre.Pon_Dir_Programa();
        nombre.Cambia_Dir_Relativo("symbols/internal");
        if (TDibIGyMask* reloj = CacheBMP().Busca_o_Carga(nombre)) {
            // The clock is centred: in a box of 200 by 100 it covers 84 to 116 across and 34 to 66
            // down.
            const int cx = caja.Width() / 2, cy = caja.Height() / 2;
            dc.Pinta_DibYMask(TRect(cx - Lado_Reloj / 2, cy - Lado_Reloj / 2, cx + Lado_Reloj / 2, cy + Lado_Reloj / 2),
                              TRect(0, 0, reloj->Retorna_Ancho(), reloj->Retorna_Alto()), *reloj);
        }
    }
    std::lock_guard l(m_bitmap);
    dc.Acaba_Pintar_Imagen(bitmap);
    fondo = cargando ? TFondoVista::Cargando : TFondoVista::Plano;
}

bool TThreadVistaPrevia::TEstado::Dibuja(TElementoGPS& elemento, const TRect& r, const std::string& nombre)
{
    TRectCoord extension;
    if (!elemento.Calcula_Extension(extension) || !extension.Es_Valido()) return true;
    elemento.Carga(&monitor);
    // Measured again so that the zoom uses the extent as it stands after loading.
    elemento.Calcula_Extension(extension);

    TProyeccion proyeccion;
    proyeccion.Set_Tipo(Tipo_Mercator);
    const bool propia = elemento.Retorna_Proyeccion(proyeccion);
    if (propia && !proyeccion.Es_Metrica()) proyeccion.Set_Metros_LatLon(true);
    proyeccion.Calcula();
    const TRect caja(0, 0, r.Width(), r.Height());
    IDC_ZarvoGPS dc;
    dc.Set_Proyeccion(proyeccion);
    dc.viewport_explicito = 1;
    dc.rect_viewport = caja;
    dc.Calcula_Matrices();
    dc.Zoom_a_Rect(extension, true);
    if (!propia) dc.TZoomScrolls::Zoom(1.25, nullptr, false);

    // Elements that draw in steps (maps whose tiles come later) lower the
    // completeness; the others are complete after one pass.
    TParamsSubTDib params;
    for (int pasada = 0;; pasada++) {
        if (pasada > 0) {
            // The first pass draws at once; later ones wait 200 ms, and a cancel ends the wait
            // early through the condition variable.
            std::unique_lock l(m);
            if (despierta.wait_for(l, Pausa_Repintado, [this] { return cancelar || parar; })) return false;
        }
        // Reset on every pass, because elements only lower it; a value left from an earlier pass
        // would keep the loop from ending.
        params.completitud = 1.0;
        if (!dc.Inicia_Pintar_Imagen(caja)) return false;
        Rellena_Fondo(dc, caja);
        Pinta_Elemento(elemento, dc, params);
        {
            // Every pass is published, so the caller can show a partial map while the rest is
            // still to come.
            std::lock_guard l(m_bitmap);
            if (!dc.Acaba_Pintar_Imagen(bitmap)) return false;
            fondo = TFondoVista::Dibujo;
        }
        {
            std::lock_guard l(m);
            if (cancelar || parar || !Igual_Sin_Mayusculas(pedido_nombre, nombre)) return false;
        }
        if (params.completitud >= Completitud_Final) return true;
    }
}

void TThreadVistaPrevia::TEstado::Trabajo(const std::string& nombre, TDatos_ZarvoGPS* doc, const TRect& r)
{
    // A negative type or a null document gives no element, and the job ends with the plain
    // background.
    const int tipo = Tipo_Elemento_Extension(nombre.c_str());
    std::unique_ptr<TElementoGPS> elemento(tipo >= 0 && doc ? doc->Crea_Elemento(tipo, nullptr) : nullptr);
    if (!elemento) {
        Pinta_Fondo(r, false);
        return;
    }
    Pinta_Fondo(r, true);
    DString error;
    const bool completo = elemento->Abre(TStringNomFitx(nombre.c_str()), error, &monitor) && Dibuja(*elemento, r, nombre);
    elemento.reset();
    if (!completo) Pinta_Fondo(r, false);
}

void TThreadVistaPrevia::TEstado::Cuerpo()
{
    std::unique_lock l(m);
    iniciado = true;
    while (!parar) {
        // If a request came before the thread got here, the wait returns without releasing the
        // lock, so no caller sees this false value.
        ocupado = false;
        despierta.wait(l, [this] { return pedido || parar; });
        pedido = false;
        // Set before the stop check, so that after a stop further requests take the busy path and
        // are not queued.
        ocupado = true;
        if (parar) break;
        // Flag and monitor are reset under the same lock that Pide_Vista and Parate cancel under,
        // so a cancel for this job cannot be wiped out.
        cancelar = false;
        monitor.Inicializa();
        const std::string nombre = pedido_nombre;
        TDatos_ZarvoGPS* doc = documento;
        const TRect r = rect;
        l.unlock();
        try {
            // An exception leaving the thread would end the program. A job that throws still
            // counts as finished, so the file is not tried again on each repaint.
            Trabajo(nombre, doc, r);
        } catch (...) {
        }
        l.lock();
        // A cancelled job leaves no name, so the file is drawn again when asked.
        const bool cortado = cancelar || parar;
        ultimo = cortado ? std::string() : nombre;
        if (!cortado) acabados++;
    }
    acabado = true;
}

TThreadVistaPrevia::TThreadVistaPrevia() : e_(std::make_shared<TEstado>()) {}

TThreadVistaPrevia::~TThreadVistaPrevia()
{
    if (!hilo_.joinable()) return;
    // Parate may block for about 5 s. A worker still running is then detached, since the jthread
    // destructor would otherwise join it and wait without limit.
    if (Parate()) hilo_.join();
    else hilo_.detach();
}

bool TThreadVistaPrevia::Pide_Vista(TDatos_ZarvoGPS* documento, const TRect& rect, const char* fichero)
{
    const std::string nombre = fichero ? fichero : "";
    if (!hilo_.joinable()) {
        // Painted on the caller's thread before the worker exists, so the first paint already has
        // a bitmap to copy.
        e_->Pinta_Fondo(rect, false);
        hilo_ = std::jthread([e = e_] { e->Cuerpo(); });
    }
    std::lock_guard l(e_->m);
    if (!e_->ocupado) {
        // Only the name is compared; a new rect for the same file starts no job, and the finished
        // bitmap is fitted to it when painted.
        if (Igual_Sin_Mayusculas(nombre, e_->ultimo)) return true;
        e_->documento = documento;
        e_->pedido_nombre = nombre;
        e_->rect = rect;
        e_->ocupado = true;
        e_->pedido = true;
        e_->despierta.notify_all();
        return false;
    }
    if (!Igual_Sin_Mayusculas(nombre, e_->pedido_nombre)) {
        // Going from A to B and back to A still cuts the running job: cancelar stays set, ultimo
        // ends up empty and the next call starts A afresh.
        e_->cancelar = true;
        e_->monitor.Cancela();
        e_->pedido_nombre = nombre;
        e_->despierta.notify_all();
    }
    return false;
}

bool TThreadVistaPrevia::Parate()
{
    // 100 turns of 50 ms give the 5 s limit. The lock is released before each sleep, because the
    // worker needs it to see the stop and set acabado.
    for (int i = 0; i < 100; i++) {
        {
            std::lock_guard l(e_->m);
            if (e_->acabado) return true;
            e_->parar = e_->cancelar = true;
            e_->monitor.Cancela();
            e_->despierta.notify_all();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::lock_guard l(e_->m);
    if (!e_->acabado) CallbackWarnings().Aviso(Aviso_Parada, "TThreadVistaPrevia::Parate() 5s tout", Aviso_Registro);
    return e_->acabado;
}

void TThreadVistaPrevia::Pinta_Bitmap(IDC& dc, const TRect& rect)
{
    // Held during the whole copy, so the worker cannot replace the bitmap halfway through.
    std::lock_guard l(e_->m_bitmap);
    const TDibIG& b = e_->bitmap;
    dc.Pinta_Dib(rect, TRect(0, 0, b.Retorna_Ancho(), b.Retorna_Alto()), b, gdi::Rop_Copia);
}

TFondoVista TThreadVistaPrevia::Fondo() const
{
    std::lock_guard l(e_->m_bitmap);
    return e_->fondo;
}

int TThreadVistaPrevia::Trabajos_Acabados() const
{
    std::lock_guard l(e_->m);
    return e_->acabados;
}

TFileThumbPaintZarvo::~TFileThumbPaintZarvo() = default;

bool TFileThumbPaintZarvo::Pinta(const TRect& rect, IDC& dc, const char* fichero)
{
    if (!hilo_) hilo_ = std::make_unique<TThreadVistaPrevia>();
    // Asked before painting: true then means that the bitmap copied next is the final one. In the
    // reverse order a job ending in between would report an old picture as final.
    const bool final = hilo_->Pide_Vista(documento_, rect, fichero);
    hilo_->Pinta_Bitmap(dc, rect);
    return final;
}

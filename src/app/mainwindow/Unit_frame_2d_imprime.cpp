// Printing the map from the map frame: the print setup window placed at the
// frame's lower-right corner, the pages shown on the map after every change of
// it, and the print job run as a slow task behind the wait window.
#include "app/mainwindow/Unit_frame_2d.h"

#include "app/mainwindow/Unit_form_imprimir_mapa.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Mensaje_zarvo.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "drawing/Marcos_paginas_print.h"
#include "platform/gdi/Gdi_contexto.h"

#include <QPrinter>
#include <QScreen>

#include <algorithm>

namespace {

const char* const Titulo_Trabajo = "ZarvoGPS Map Printing";

struct TTareaImpresion {
    TVisor_ZarvoGPS* visor;
    QPrinter* impresora;
    TVisor_ZarvoGPS::TPeticionImpresion pedida;
};

// The print job on the worker thread: the painter is opened there too.
bool Tarea_Imprime(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaImpresion*>(datos);
    gdi::Paginas papel(*t.impresora);
    if (!papel.Valida()) {
        error = "The printer cannot be opened";
        return false;
    }
    TMonitorProc propio;
    int columnas = 0, filas = 0;
    return t.visor->Imprime_Paginas(papel, t.pedida, monitor ? *monitor : propio, columnas, filas, error);
}

// The request as the setup window stands, with the printer oriented to match it.
TVisor_ZarvoGPS::TPeticionImpresion Peticion(TFrame_2D& f)
{
    const TForm_Imprimir_Mapa& form = *f.Form_Imprimir_Mapa;
    f.Impresora().setPageOrientation(form.apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    TVisor_ZarvoGPS::TPeticionImpresion p;
    p.rect = f.Rect_Impresion;
    p.valor_escala = form.escala;
    p.varias = form.varias;
    return p;
}

} // namespace

QPrinter& TFrame_2D::Impresora()
{
    if (!impresora_) {
        impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora_->setDocName(QString::fromLatin1(Titulo_Trabajo));
    }
    return *impresora_;
}

bool TFrame_2D::Imprime_Extension()
{
    // What the view shows: its rectangle, which the print clips to the data, so that
    // a view fitted to the data prints them all and a closer one prints what it shows.
    TRectCoord rect;
    if (Visor && !Visor->Extension_Vista(rect, 1) && !Visor->Extension_Datos(rect, false)) rect.Vacia();
    return Imprime_Rectangulo(rect);
}

bool TFrame_2D::Imprime_Rectangulo(const TRectCoord& rect)
{
    if (!Visor) return false;
    if (!rect.Es_Valido() || !Visor->Rect_Impresion(rect, Rect_Impresion)) {
        Visor->Mensaje(IdiomaMapas.Texto(102), IdiomaGPS.Texto(1), Estilo_Error, 0);
        return false;
    }
    if (!Form_Imprimir_Mapa) {
        Form_Imprimir_Mapa = new TForm_Imprimir_Mapa(this);
        Form_Imprimir_Mapa->Cambio = [this] { Previsualiza_Impresion(); };
        Form_Imprimir_Mapa->Fin = [this](int resultado) { Fin_Impresion(resultado); };
    }
    TForm_Imprimir_Mapa& form = *Form_Imprimir_Mapa;
    form.Impresora = &Impresora();
    form.escala = Visor->Valor_Escala_Impresion();
    form.apaisado = true;
    form.varias = false;
    Visor->Para_Render_Lupa();
    if (!Visor->Paginas_Impresion) Visor->Paginas_Impresion = std::make_unique<TMarcosPaginasPrint>();
    Visor->Paginas_Impresion->Borra_Paginas();
    Visor->Paginas_Impresion->area = Rect_Impresion;
    form.Prepara();
    // Its lower-right corner at the frame's, inside the screen's work area.
    const QRect trabajo = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const QPoint esquina = mapToGlobal(QPoint(width(), height()));
    const QSize t = form.frameGeometry().size();
    form.move(std::clamp(esquina.x() - t.width(), trabajo.left(), std::max(trabajo.left(), trabajo.right() - t.width())),
              std::clamp(esquina.y() - t.height(), trabajo.top(), std::max(trabajo.top(), trabajo.bottom() - t.height())));
    Visor->Repinta_Todo(&Modo_Repintado_Total);
    return true;
}

void TFrame_2D::PopupSelectImprimirClick()
{
    if (Visor) Imprime_Rectangulo(Visor->Rect_Seleccion);
}

void TFrame_2D::Previsualiza_Impresion()
{
    if (!Visor || !Visor->Paginas_Impresion || !Form_Imprimir_Mapa) return;
    const TVisor_ZarvoGPS::TPeticionImpresion pedida = Peticion(*this);
    // The page as the print job will see it.
    QPrinter& p = Impresora();
    Visor->Para_Render_Lupa();
    DString error;
    // A layout that fails shows the pages it could lay out.
    Visor->Previsualiza_Paginas(p.width(), p.height(), (p.logicalDpiX() + p.logicalDpiY()) / 2, pedida, error);
    Visor->Repinta_Todo(&Modo_Repintado_Total);
}

void TFrame_2D::Fin_Impresion(int resultado)
{
    if (!Visor) return;
    if (resultado == TForm_Imprimir_Mapa::Acepta && Form_Imprimir_Mapa) {
        TTareaImpresion tarea{Visor, &Impresora(), Peticion(*this)};
        DString error;
        if (!Ejecuta_Proceso_Lento(Tarea_Imprime, &tarea, error, "Printing...", Titulo_Mensajes(), true, true,
                                   false) &&
            !error.Es_Vacia())
            Visor->Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, 0);
    }
    Visor->Para_Render_Lupa();
    Visor->Paginas_Impresion.reset();
    Visor->Repinta_Todo(&Modo_Repintado_Total);
}

/*
 * Shows the viewer's magnified picture in a small tool window. Muestra places the window from
 * ConfigGPS, which must exist, and hands the viewer to the frame; Pon_Punto then repaints for each
 * new pointer position. The viewer draws into an image that reaches the screen in one piece.
 * Moving the window writes its position back to ConfigGPS.
 */
#include "app/mainwindow/Unit_form_lupa.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "drawing/Idc.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/ui/Fuente_interfaz.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

// --- TFrame_Lupa ---

TFrame_Lupa::TFrame_Lupa(QWidget* padre) : QWidget(padre)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFrame_Lupa::Inicializa(bool mostrado, TVisor_ZarvoGPS* visor)
{
    visor_ = visor;
    rect_ = TRect(0, 0, width(), height());
    setVisible(mostrado);
}

void TFrame_Lupa::Pon_Punto(const TPointIG& punto)
{
    punto_ = punto;
    Repinta();
}

void TFrame_Lupa::Repinta()
{
    // repaint() paints before it returns, while update() would wait for the event loop and merge
    // several calls into one.
    repaint();
}

void TFrame_Lupa::paintEvent(QPaintEvent*)
{
    if (!visor_) return;
    rect_ = TRect(0, 0, width(), height());
    QImage imagen(width(), height(), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    {
        // The block ends the life of the context before the image is drawn to the screen. Pop_HDC
        // comes inside it, while the context that was pushed still exists.
        gdi::Contexto contexto(&imagen);
        IDCdir dc;
        dc.Push_HDC(&contexto);
        visor_->Pinta_Lupa(punto_, rect_, dc);
        dc.Pop_HDC();
    }
    QPainter(this).drawImage(0, 0, imagen);
}

// --- TForm_Lupa ---

bool Guarda_Movimiento_Lupa(bool mostrado, double segundos_desde_muestra)
{
    return mostrado && segundos_desde_muestra > 2.0;
}

int Posicion_En_Pantalla(int valor, int limite, int defecto)
{
    // Both ends count as valid: with limit 1080 and default 100, 0 and 1080 are kept, while -1 and
    // 1081 give 100.
    return valor < 0 || valor > limite ? defecto : valor;
}

TForm_Lupa::TForm_Lupa(QWidget* form_principal)
    : QWidget(form_principal, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      form_principal_(form_principal), frame_(new TFrame_Lupa(this)), PopupMenuLupa(new QMenu(this))
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(frame_);
    // A square client area.
    resize(200, 200);
    setPalette(QPalette(Qt::red));
    ui::Ajusta_Fuentes_Form(this);
    frame_->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TForm_Lupa::Muestra(bool mostrar, TVisor_ZarvoGPS* visor)
{
    const QRect pantalla = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                            : QRect(0, 0, 1024, 768);
    const int y = Posicion_En_Pantalla(ConfigGPS->Pos_Y_Lupa, pantalla.height(), 100);
    const int x = Posicion_En_Pantalla(ConfigGPS->Pos_X_Lupa, pantalla.width(), 100);
    move(x, y);
    setVisible(mostrar);
    frame_->Inicializa(mostrar, visor);
    // Set after the move above, so that the first placing is not stored as if the user had made
    // it.
    mostrado_ = true;
    mostrado_en_ = std::chrono::steady_clock::now();
}

void TForm_Lupa::moveEvent(QMoveEvent*)
{
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - mostrado_en_).count();
    if (!Guarda_Movimiento_Lupa(mostrado_, segundos)) return;
    ConfigGPS->Pos_Y_Lupa = y();
    ConfigGPS->Pos_X_Lupa = x();
}

void TForm_Lupa::closeEvent(QCloseEvent* evento)
{
    // The main form is told by a posted message. The close itself is refused and the window only
    // hidden, so the same object serves the next Muestra.
    pentaloc::Posta_Mensaje(form_principal_, pentaloc::Msg_Cierra_Lupa, 0, 0);
    hide();
    evento->ignore();
}

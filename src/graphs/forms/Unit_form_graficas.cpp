/*
 * Builds the graph window and fits it to each request: a track is graphed directly, a route
 * through a temporary track made from it, and a polyline as an altitude profile. Each Muestra call
 * prepares the embedded frame and then blocks in exec() until the window is closed. Form_Graficas
 * gives the same window to successive requests, so what one changes, such as a hidden button,
 * carries over to the next.
 */
#include "graphs/forms/Unit_form_graficas.h"

#include "app/mainwindow/Unit_form_recursos.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Ruta.h"
#include "graphs/Graficas_gps2.h"
#include "graphs/forms/Unit_form_propiedades_grafica.h"
#include "graphs/forms/Unit_frame_graficas_old.h"
#include "platform/ui/Fuente_interfaz.h"
#include "tracks/Vol_gps.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A null text becomes an empty string, and every & is removed so that no accelerator mark shows.
QString Texto(const char* t) { return QString::fromUtf8(t ? t : "").remove('&'); }

// The zoom buttons pass 1.5 and 1 / 1.5, whose product is 1, so the two factors undo each other.
constexpr double Paso_Zoom = 1.5;

} // namespace

TForm_Graficas::TForm_Graficas(QWidget* padre) : QDialog(padre)
{
    setObjectName("TForm_Graficas");
    resize(640, 360);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    // Keeps the action that addWidget returns, in call order: 0 properties, 1 zoom in, 2 zoom out,
    // 3 print. Prepara_Altimetria_Linea hides print by that index, so a button added before it
    // would shift the number.
    auto boton = [this](const char* nombre, int icono) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(nombre);
        b->setIcon(Form_Recursos().Icono(icono, false));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        acciones_.push_back(ToolBar1->addWidget(b));
        return b;
    };
    ToolButtonProps = boton("ToolButtonProps", 40);
    ToolButtonZoomDins = boton("ToolButtonZoomDins", 4);
    ToolButtonZoomFora = boton("ToolButtonZoomFora", 3);
    ToolButtonPrint = boton("ToolButtonPrint", 43);
    BotCerrar = new QToolButton(ToolBar1);
    BotCerrar->setObjectName("BotCerrar");
    ToolBar1->addWidget(BotCerrar);
    capa->addWidget(ToolBar1);
    Frame_Graficas1 = new TFrame_Graficas_Old(this);
    Frame_Graficas1->setObjectName("Frame_Graficas1");
    capa->addWidget(Frame_Graficas1, 1);
    StatusBarGraficas = new QStatusBar(this);
    StatusBarGraficas->setObjectName("StatusBarGraficas");
    capa->addWidget(StatusBarGraficas);
    ui::Ajusta_Fuentes_Form(this);
    connect(ToolButtonProps, &QToolButton::clicked, this, [this] { ToolButtonPropsClick(); });
    connect(ToolButtonZoomDins, &QToolButton::clicked, this, [this] { Frame_Graficas1->Zoom(Paso_Zoom); });
    connect(ToolButtonZoomFora, &QToolButton::clicked, this, [this] { Frame_Graficas1->Zoom(1 / Paso_Zoom); });
    connect(ToolButtonPrint, &QToolButton::clicked, this, [this] { ToolButtonPrintClick(); });
    connect(BotCerrar, &QToolButton::clicked, this, &QDialog::accept);
}

TForm_Graficas::~TForm_Graficas() = default;

// Run at each request and not in the constructor, so the texts are read again each time the window
// is shown.
void TForm_Graficas::Prepara_Ventana()
{
    // Moving the mouse over the window's graph moves no map cursor.
    Frame_Graficas1->Al_Mover = [](const TTemps&, int) {};
    setWindowTitle(Texto(IdiomaVuelos.Texto(41)));
    BotCerrar->setText(Texto(IdiomaWindows.Texto(4)));
    ToolButtonZoomDins->setToolTip(Texto(IdiomaMenu.Texto(28)));
    ToolButtonZoomFora->setToolTip(Texto(IdiomaMenu.Texto(29)));
    ToolButtonZoomDins->setText(ToolButtonZoomDins->toolTip());
    ToolButtonZoomFora->setText(ToolButtonZoomFora->toolTip());
    ToolButtonProps->setText(Texto(IdiomaVuelos.Texto(50)));
    ToolButtonPrint->setText(Texto(IdiomaPrinter.Texto(6)));
}

void TForm_Graficas::Prepara_Grafica(TTrackRutaBase* elemento, TVisor_ZarvoGPS* visor)
{
    Frame_Graficas1->Muestra_Elemento(elemento, visor, false);
    Prepara_Ventana();
}

void TForm_Graficas::Prepara_Grafica_Ruta(TRuta* ruta, TVisor_ZarvoGPS* visor)
{
    // The route's graph is that of a track made from it.
    auto track = std::make_unique<TVolGPS>(nullptr);
    visor->Ruta_a_Track(ruta, track.get());
    track->Recalculate();
    Frame_Graficas1->Muestra_Elemento(track.get(), visor, false);
    // Stored only after the frame has been given the new track: the assignment destroys the
    // previous route's track, which the frame may have been showing until then.
    track_ruta_ = std::move(track);
    Prepara_Ventana();
}

void TForm_Graficas::Prepara_Altimetria_Linea(const TPolilineaCoords& polilinea, TVisor_ZarvoGPS* visor)
{
    Frame_Graficas1->Muestra_Perfil_Polilinea(polilinea);
    Frame_Graficas1->Visor = visor;
    // A tool-bar widget hides through its action; no later request shows it again.
    acciones_[3]->setVisible(false);
    Prepara_Ventana();
}

void TForm_Graficas::Muestra_Grafica(TTrackRutaBase* elemento, TVisor_ZarvoGPS* visor)
{
    Prepara_Grafica(elemento, visor);
    exec();
}

void TForm_Graficas::Muestra_Grafica_Ruta(TRuta* ruta, TVisor_ZarvoGPS* visor)
{
    Prepara_Grafica_Ruta(ruta, visor);
    exec();
}

void TForm_Graficas::Muestra_Altimetria_Linea(const TPolilineaCoords& polilinea, TVisor_ZarvoGPS* visor)
{
    Prepara_Altimetria_Linea(polilinea, visor);
    exec();
}

// The dialog writes to the graph itself, and its overlay box does so before OK, so the chart is
// repainted whatever the dialog returns.
void TForm_Graficas::ToolButtonPropsClick()
{
    if (!Frame_Graficas1->Grafica) return;
    TForm_Propiedades_Grafica dialogo(this);
    dialogo.Muestra(Frame_Graficas1->Grafica.get());
    Frame_Graficas1->PaintBoxGraficas->update();
}

void TForm_Graficas::ToolButtonPrintClick()
{
    if (!Frame_Graficas1->Grafica) return;
    QPrinter impresora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impresora, this);
    // Cancelling leaves before anything is sent to the printer.
    if (dialogo.exec() != QDialog::Accepted) return;
    Frame_Graficas1->Imprime(impresora);
}

// padre counts only in the call that makes the window; later calls get the same one whatever they
// pass.
TForm_Graficas& Form_Graficas(QWidget* padre)
{
    static TForm_Graficas* form = nullptr;
    if (!form) form = new TForm_Graficas(padre);
    return *form;
}

/*
 * Shows one graph at a time, either a track, route or polyline profile in Grafica or a bar chart
 * in Barras, and turns mouse actions on it into time selections and cursor moves in the viewer.
 * The paint box forwards its events to the frame, whose Pinta_En draws the screen as well as both
 * clipboard formats, while printing drives the graph directly. Grafica is owned and takes
 * precedence when painting; Barras is only pointed to. A drag runs through Raton_Pulsa,
 * Raton_Mueve and Raton_Suelta, which share X_Pulsado and arrastre_xor_ and need to come in that
 * order.
 */
#include "graphs/forms/Unit_frame_graficas_old.h"

#include "app/mainwindow/Formularios_tracks.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Ruta.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_coord.h"
#include "graphs/Graficas_2005.h"
#include "graphs/Graficas_barras.h"
#include "graphs/Graficas_gps2.h"
#include "platform/gdi/Gdi_contexto.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

QString Texto(const char* t) { return QString::fromUtf8(t ? t : ""); }

// The paint box: the frame paints it and takes its mouse.
class TPaintBoxGraficas : public QWidget {
public:
    explicit TPaintBoxGraficas(TFrame_Graficas_Old& frame) : frame_(frame)
    {
        setObjectName("PaintBoxGraficas");
        // Without tracking, Qt sends moves only while a button is held, and the cursor would not
        // follow a hovering mouse.
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        frame_.Pinta_En(p, width(), height());
    }
    void mousePressEvent(QMouseEvent* e) override { frame_.Raton_Pulsa(int(e->position().x())); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // A move event has no button of its own, so the drag is recognised from the buttons still
        // held down.
        frame_.Raton_Mueve(int(e->position().x()), int(e->position().y()), e->buttons() & Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) frame_.Raton_Suelta(int(e->position().x()));
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { frame_.Doble_Click(); }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (frame_.Prepara_Popup(e->pos())) frame_.PopupMenuGraficas->exec(e->globalPos());
    }

private:
    TFrame_Graficas_Old& frame_;
};

} // namespace

// One unit of scale per 800 pixels of page width, truncated and never below 1: 6600 gives 8.25 and
// so 8, while 700 gives 0.875, which is raised to 1.
int Factor_Impresion(int ancho_pagina)
{
    return std::max(1, int(ancho_pagina * 0.00125));
}

TFrame_Graficas_Old::TFrame_Graficas_Old(QWidget* padre) : TGraficaRutaBase(padre)
{
    setObjectName("TFrame_Graficas_Old");
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    ScrollBoxGraficas = new QScrollArea(this);
    ScrollBoxGraficas->setObjectName("ScrollBoxGraficas");
    // The box fills the viewport until Pinta_En gives it a larger minimum size; from then on the
    // area scrolls.
    ScrollBoxGraficas->setWidgetResizable(true);
    ScrollBoxGraficas->setFrameShape(QFrame::NoFrame);
    PaintBoxGraficas = new TPaintBoxGraficas(*this);
    ScrollBoxGraficas->setWidget(PaintBoxGraficas);
    capa->addWidget(ScrollBoxGraficas);
    Crea_Popup();
}

TFrame_Graficas_Old::~TFrame_Graficas_Old() = default;

void TFrame_Graficas_Old::Crea_Popup()
{
    PopupMenuGraficas = new QMenu(this);
    PopupMenuGraficas->setObjectName("PopupMenuGraficas");
    // An entry made without an action is still added to the menu and returned, but triggering it
    // runs nothing here.
    auto item = [this](QMenu* m, const char* nombre, const char* texto, std::function<void()> accion = {}) {
        QAction* a = m->addAction(Texto(texto));
        a->setObjectName(nombre);
        if (accion) QObject::connect(a, &QAction::triggered, this, accion);
        return a;
    };
    QMenu* m = PopupMenuGraficas;
    PlayAqui = item(m, "PlayAqui", IdiomaMenu.Texto(45));
    AnalisisTramo = item(m, "AnalisisTramo", IdiomaMenu.Texto(88), [this] {
        if (Visor && Formularios_Tracks()) Formularios_Tracks()->Muestra_Propiedades_Subtrack(*Visor);
    });
    EliminarSubtrack = item(m, "EliminarSubtrack", IdiomaMenu.Texto(92));
    GuardarSubtrackComo = item(m, "GuardarSubtrackComo", IdiomaMenu.Texto(93));
    SacarVuelo = item(m, "SacarVuelo", IdiomaVuelos.Texto(5), [this] { Cierra_Track(); });
    MenuGraficasZoomAqui = item(m, "MenuGraficasZoomAqui", IdiomaGPS.Texto(78), [this] {
        if (Visor) Zoom_Mapa_A_Seleccion(*Visor);
    });
    MenuPintaGraficaSuelo = item(m, "MenuPintaGraficaSuelo", IdiomaMenu.Texto(133), [this] {
        // The setting holds the state, not the menu entry: it is flipped here and Prepara_Popup
        // copies it to the check mark at each opening.
        ConfigGPS->Draw_LandAltitude_Graph = !ConfigGPS->Draw_LandAltitude_Graph.Valor();
        PaintBoxGraficas->update();
    });
    MenuPintaGraficaSuelo->setCheckable(true);
    QMenu* eje = m->addMenu(Texto(IdiomaVuelos.Texto(78)));
    eje->setObjectName("MenuGraficasEjeX");
    // Sets the X axis of the current graph and stores the same value in the settings; 0 is by time
    // and 1 by distance. With no graph, neither changes.
    auto modo = [this](int x) {
        if (!Grafica) return;
        Grafica->Modo_X = x;
        ConfigGPS->ParamX_Graficas = x;
        PaintBoxGraficas->update();
    };
    MenuGraficasPorTiempo = item(eje, "MenuGraficasPorTiempo", IdiomaVuelos.Texto(79), [modo] { modo(0); });
    MenuGraficasPorDistancia = item(eje, "MenuGraficasPorDistancia", IdiomaVuelos.Texto(80), [modo] { modo(1); });
    MenuGraficasPorTiempo->setCheckable(true);
    MenuGraficasPorDistancia->setCheckable(true);
    CopiarMetafile = item(m, "CopiarMetafile", IdiomaWindows.Texto(5), [this] { Copia_Portapapeles(); });
}

// Drops the graph together with the marked time, which belonged to its axis. Barras and Visor are
// left alone.
void TFrame_Graficas_Old::Borra_Grafica()
{
    Grafica.reset();
    Tiempo_Cursor = TTempsUTC();
}

void TFrame_Graficas_Old::Muestra_Elemento(TTrackRutaBase* elemento, TVisor_ZarvoGPS* visor, bool compacto)
{
    Modo_Compacto = compacto;
    Borra_Grafica();
    // Has to precede Pon_Seleccion_Grafica, which reads the selection from this viewer.
    Visor = visor;
    Pon_Seleccion_Grafica();
    // The graph gets the address of seleccion_, the member that Pinta_En refreshes before each
    // paint.
    Grafica = std::make_unique<TGraficasGPS2>(elemento, &seleccion_, compacto);
    Grafica->Fila_Etiquetas = elemento && elemento->Hay_Tramos_Con_Nombre();
    if (Barras) Barras = nullptr;
    PaintBoxGraficas->update();
}

void TFrame_Graficas_Old::Pon_Ruta(TRuta* ruta, TVisor_ZarvoGPS* visor)
{
    // Makes Prepara_Popup refuse, so a route graph opens no context menu.
    Con_Menu = false;
    Muestra_Elemento(ruta, visor, true);
}

void TFrame_Graficas_Old::Muestra_Perfil_Polilinea(const TPolilineaCoords& polilinea)
{
    Modo_Compacto = false;
    Borra_Grafica();
    Grafica = std::make_unique<TGraficasGPS2>(polilinea);
    Barras = nullptr;
    PaintBoxGraficas->update();
}

// The caller keeps ownership of the bars and must keep them alive while they are shown. The graph
// is removed because Pinta_En would otherwise go on choosing it over the bars.
void TFrame_Graficas_Old::Muestra_Barras(TGraficasBarras* barras)
{
    Barras = barras;
    Borra_Grafica();
    PaintBoxGraficas->update();
}

// Clears first, so that a missing viewer or an empty selection leaves no earlier interval behind.
void TFrame_Graficas_Old::Pon_Seleccion_Grafica()
{
    seleccion_ = {};
    if (Visor && !Visor->Seleccion_Track.Es_Vacia())
        seleccion_ = {Visor->Seleccion_Track.Hora_Inicio, Visor->Seleccion_Track.Hora_Final};
}

// Paints whichever graph is present at the given size, then the marked time and the dragged
// interval on top. With neither graph it leaves a white area.
void TFrame_Graficas_Old::Pinta_En(QPainter& p, int ancho, int alto)
{
    p.fillRect(0, 0, ancho, alto, Qt::white);
    IDCgraficas* s = Grafica ? &Grafica->Superficie : Barras ? &Barras->Superficie : nullptr;
    if (!s) return;
    gdi::Contexto contexto(&p, ancho, alto);
    // The context is local to this call, so it must be popped before returning or the surface
    // would keep a pointer to a dead object.
    s->Push_HDC(&contexto);
    s->Ancho = ancho;
    s->Alto = alto;
    if (Grafica) {
        Pon_Seleccion_Grafica();
        // The route editor's compact graph and the tool window's use the program's graph font.
        if (Modo_Compacto) s->SetFontIndirect(ConfigGPS->Graficas_Fuente.LogFont());
        TSizeIG size;
        Grafica->Pinta(size);
        // A graph that does not fit itself to the window reports its size, and the scroll area
        // takes its range from it. This is how a change made by Zoom reaches the scroll bars.
        if (!Grafica->Autoajuste) PaintBoxGraficas->setMinimumSize(size.cx, size.cy);
    } else {
        Barras->Pinta();
    }
    s->Pop_HDC();
    // The marks below need the time axis of Grafica, which the bars lack.
    if (!Grafica) return;
    if (!Tiempo_Cursor.Es_Nulo()) {
        const int a = Grafica->Tiempo_a_Pixel(Tiempo_Cursor);
        p.setPen(Qt::black);
        p.drawLine(a, 0, a, alto);
    }
    if (arrastre_xor_) {
        // The dragged interval inverted over the whole height.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRect(QPoint(std::min(X_Pulsado, X_Arrastre), 0), QPoint(std::max(X_Pulsado, X_Arrastre), alto)),
                   Qt::white);
    }
}

bool TFrame_Graficas_Old::Hay_Seleccion() const
{
    return Visor && !Visor->Seleccion_Track.Es_Vacia();
}

// Finds the graphed element among the viewer's flights by address, skipping empty places. Gives -1
// without a viewer, graph or element, or when the element is not one of those flights.
int TFrame_Graficas_Old::Indice_Track() const
{
    if (!Visor || !Grafica || !Grafica->Elemento) return -1;
    for (int i = 0; i < Visor->Vuelos.Vuelos.Num(); i++)
        if (Visor->Vuelos.Vuelos.Existe(i) && &Visor->Vuelos.Vuelo(i) == Grafica->Elemento) return i;
    return -1;
}

void TFrame_Graficas_Old::Raton_Pulsa(int x)
{
    X_Pulsado = x;
    X_Arrastre = x;
}

// A drag previews an interval. Otherwise Al_Mover, if set, receives the time and takes the place
// of the viewer's cursor, which moves only when the graph belongs to a listed flight.
void TFrame_Graficas_Old::Raton_Mueve(int x, int y, bool arrastrando)
{
    if (!Grafica) return;
    Punto_Raton = QPoint(x, y);
    TTemps t;
    Grafica->Pixel_a_Tiempo(x, t);
    if (arrastrando) {
        // Set by movement and not by the press, so Raton_Suelta can tell a plain click from a
        // drag.
        arrastre_xor_ = true;
        X_Arrastre = x;
        PaintBoxGraficas->update();
        if (!Visor) return;
        TTemps t0;
        Grafica->Pixel_a_Tiempo(X_Pulsado, t0);
        TSeleccionTrack s;
        s.Hora_Inicio = TTempsUTC(std::min(t0, t));
        s.Hora_Final = TTempsUTC(std::max(t0, t));
        // Only a preview: Seleccion_Track keeps its value until the button is released.
        Visor->Pinta_Seleccion_Track_XOR(s);
    } else if (Al_Mover) {
        Al_Mover(t, y);
    } else if (const int i = Indice_Track(); i >= 0) {
        Visor->Cursor_En_Tiempo(i, TTempsUTC(t));
    }
}

void TFrame_Graficas_Old::Raton_Suelta(int x)
{
    if (!Grafica) return;
    const bool arrastraba = arrastre_xor_;
    // Cleared before any early exit, so the inverted band disappears even when the drag is
    // discarded.
    arrastre_xor_ = false;
    PaintBoxGraficas->update();
    // Drags under 3 pixels count as clicks and keep the existing selection: from 100 to 102 is
    // ignored, from 100 to 103 selects.
    if (!arrastraba || std::abs(X_Pulsado - x) < 3 || !Visor) return;
    TTemps t1, t2;
    Grafica->Pixel_a_Tiempo(X_Pulsado, t1);
    Grafica->Pixel_a_Tiempo(x, t2);
    TSeleccionTrack s;
    s.Hora_Inicio = TTempsUTC(std::min(t1, t2));
    s.Hora_Final = TTempsUTC(std::max(t1, t2));
    // Stored before the calls below, which receive no interval and have only the viewer to take it
    // from.
    Visor->Seleccion_Track = s;
    Visor->Acaba_Seleccion_Track_XOR();
    Visor->Repinta(&Modo_Repintado_Total);
    if (Formularios_Tracks()) Formularios_Tracks()->Muestra_Propiedades_Subtrack(*Visor);
}

// Marks the time at X_Pulsado, left by the first press of the double click, unless Al_Doble_Click
// is set and handles it instead.
void TFrame_Graficas_Old::Doble_Click()
{
    if (!Grafica) return;
    if (Al_Doble_Click) {
        Al_Doble_Click();
        return;
    }
    TTemps t;
    Grafica->Pixel_a_Tiempo(X_Pulsado, t);
    Tiempo_Cursor = TTempsUTC(t);
    PaintBoxGraficas->update();
}

void TFrame_Graficas_Old::Cierra_Track()
{
    // The graphed track, whatever its place in the document.
    const int i = Indice_Track();
    if (i < 0) return;
    TVolGPS& vol = Visor->Vuelos.Vuelo(i);
    // A false answer cancels the closing with graph and track untouched.
    if (!Pregunta_Guardar_Elemento(vol, true)) return;
    // The graph was built on a pointer to this track, so it goes before the track is closed.
    Borra_Grafica();
    Visor->Cierra_Elemento(&vol);
    PaintBoxGraficas->update();
}

// Factors accumulate: 1.5 applied twice gives 2.25 times the starting scale, and 0.5 undoes a 2.
void TFrame_Graficas_Old::Zoom(double factor)
{
    if (!Grafica) return;
    Grafica->Superficie.Escala_Fija *= factor;
    PaintBoxGraficas->update();
}

// Brings the entries up to date with the selection, mode and settings. False tells the paint box
// not to open the menu.
bool TFrame_Graficas_Old::Prepara_Popup(const QPoint& p)
{
    if (!Con_Menu) return false;
    const bool sel = Hay_Seleccion();
    for (QAction* a : {AnalisisTramo, EliminarSubtrack, GuardarSubtrackComo, MenuGraficasZoomAqui}) a->setEnabled(sel);
    PlayAqui->setVisible(false);
    Punto_Raton = p;
    SacarVuelo->setVisible(Modo_Compacto);
    MenuPintaGraficaSuelo->setVisible(Modo_Compacto);
    MenuPintaGraficaSuelo->setChecked(ConfigGPS->Draw_LandAltitude_Graph.Valor());
    MenuGraficasPorTiempo->setChecked(Grafica && Grafica->Modo_X == 0);
    MenuGraficasPorDistancia->setChecked(Grafica && Grafica->Modo_X == 1);
    return true;
}

// Offers the same drawing as SVG and as a bitmap, so the receiving program can take either.
// Returns false when there is no Grafica, even if bars are shown.
bool TFrame_Graficas_Old::Copia_Portapapeles()
{
    if (!Grafica) return false;
    const QSize tam = PaintBoxGraficas->size();
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generador;
    generador.setOutputDevice(&svg);
    generador.setSize(tam);
    generador.setViewBox(QRect(QPoint(0, 0), tam));
    {
        // The inner block ends the painter before the buffer is read, as the SVG document is only
        // completed then.
        QPainter p(&generador);
        Pinta_En(p, tam.width(), tam.height());
    }
    QImage imagen(tam, QImage::Format_RGB32);
    {
        QPainter p(&imagen);
        Pinta_En(p, tam.width(), tam.height());
    }
    auto* datos = new QMimeData;
    datos->setData("image/svg+xml", svg.data());
    datos->setImageData(imagen);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(datos);
    return true;
}

bool TFrame_Graficas_Old::Imprime(QPrinter& impresora)
{
    if (!Grafica) return false;
    // Set before the page rectangle is read, since the orientation swaps its width and height.
    impresora.setPageOrientation(QPageLayout::Landscape);
    impresora.setDocName("ZarvoGPS Profile Printing");
    const QRect pagina = impresora.pageLayout().paintRectPixels(impresora.resolution());
    QPainter p;
    if (!p.begin(&impresora)) return false;
    IDCgraficas& s = Grafica->Superficie;
    // Enlarges the fonts for the printer's finer pixels. The surface also serves the screen, so
    // the scale must return to 1 after painting.
    s.escala_fuentes = Factor_Impresion(pagina.width());
    gdi::Contexto contexto(&p, pagina.width(), pagina.height());
    s.Push_HDC(&contexto);
    s.Ancho = pagina.width();
    s.Alto = pagina.height();
    TSizeIG size;
    Grafica->Pinta(size);
    s.Pop_HDC();
    s.escala_fuentes = 1;
    return p.end();
}

/*
 * Runs the calibration of a raster map: the user gives a projection, an optional frame and a set
 * of points tying image pixels to positions, and the result is saved as an IMP file. Reading a
 * page goes through Lee_Pagina_Actual, which writes to the chart, refreshes the point pages and
 * ends in Recalcula_Pinta_Mapa. That method tries the calibration anew and shows either the
 * calibrated map or the raw image. Tabs, chart points and puntos_ run in parallel, so adding or
 * deleting a point must change them together. Inicia has to be called before the wizard is used.
 */
#include "maps/raster/forms/Unit_frame_calibrar_inferior.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/forms/Unit_frame_proyecciones.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Mapa.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Mensajes_ventana.h"
#include "ui_Unit_frame_calibrar_inferior.h"
#include "ui_Unit_frame_calibrar_marcos.h"

#include <QComboBox>
#include <QFileDialog>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int Proy_LatLon = 1;
// The raw image is shown on a plane of degrees near (0, 0), this many a pixel.
constexpr double Grados_Pixel_Bruto = 1e-5;
// Where the image's pixel (0, 0) lies on that plane: off (0, 0), which no position
// may be, so that the image's corner takes part in the frame polygon.
constexpr double Origen_Bruto = 0.01;
// In degrees: closer than this to the equator or to the zero meridian, no hemisphere is proposed.
constexpr double Limite_Hemisferio = 0.01;
// In screen pixels, across and down added together.
constexpr int Limite_Click = 4;

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// k counts from 0 and the title from 1.
QString Titulo_Punto(int k)
{
    return Texto(IdiomaGPS.Texto(6)) + QStringLiteral(" ") + QString::number(k + 1);
}

int Caja(const char* texto, int estilo, QWidget* padre)
{
    return ui::Caja_Mensaje(texto, IdiomaGPS.Texto(1), estilo, padre);
}

} // namespace

TFrame_Calibrar_Marcos::TFrame_Calibrar_Marcos(QWidget* padre)
    : QFrame(padre), ui_(std::make_unique<Ui::TFrame_Calibrar_Marcos>())
{
    ui_->setupUi(this);
    ui_->BotonStartMarcos->setText(Texto(IdiomaMapas.Texto(80)));
    connect(ui_->BotonStartMarcos, &QPushButton::clicked, this, [this] {
        // Looked up at each click, so the hook can be set after the frame is made and a missing
        // one does nothing.
        if (OnStartMarcos) OnStartMarcos();
    });
}

TFrame_Calibrar_Marcos::~TFrame_Calibrar_Marcos() = default;

TFrame_Calibrar_Inferior::TFrame_Calibrar_Inferior(QWidget* padre)
    : TFrameAlojado(padre), ui_(std::make_unique<Ui::TFrame_Calibrar_Inferior>())
{
    ui_->setupUi(this);
    connect(ui_->BotSiguiente, &QPushButton::clicked, this, [this] { BotSiguienteClick(); });
    connect(ui_->BotAtras, &QPushButton::clicked, this, [this] { BotAtrasClick(); });
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancelar, &QPushButton::clicked, this, [this] { BotCancelarClick(); });
    ui_->BotCancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    // A tab chosen by the user: the page left is read first, never refused.
    connect(ui_->PageControl_Calibrar, &QTabWidget::currentChanged, this, [this](int nueva) {
        // Ir_a_Pagina changes the tab itself with cambiando_ set; without this check it would be
        // entered again from here.
        if (cambiando_ || nueva == pagina_) return;
        // pagina_ still names the page being left, so that page is read before the move.
        Lee_Pagina_Actual(false);
        Ir_a_Pagina(nueva);
    });
    // The active tab in bold Arial; the colours tell valid pages (Actualiza_Botones).
    ui_->PageControl_Calibrar->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab:selected { font-family: Arial; font-size: 14px; font-weight: bold; }"));
    ui_->PageControl_Calibrar->tabBar()->setElideMode(Qt::ElideNone);
    ui_->PageControl_Calibrar->tabBar()->setExpanding(false);
    TFrame_Proyecciones* p = ui_->Frame_Proyecciones;
    p->Posiciona_Panel(true);
    // The view follows every change of projection or datum at once.
    connect(p->Proyecciones(), &QComboBox::currentIndexChanged, this, [this] {
        // chart_ is null until Inicia, and cambiando_ is set while code fills the boxes; neither
        // case is a change by the user.
        if (chart_ && !cambiando_) Lee_Pagina_Actual(false);
    });
    connect(p->Datums(), &QComboBox::currentIndexChanged, this, [this] {
        if (chart_ && !cambiando_) Lee_Pagina_Actual(false);
    });
}

// A frame polygon still being edited goes with the wizard.
TFrame_Calibrar_Inferior::~TFrame_Calibrar_Inferior()
{
    // The polygon is taken only to end the editing and is thrown away. visor_ is null if Inicia
    // never ran; otherwise the viewer must still exist here.
    TPolilineaCoords descartado;
    if (visor_) Servicio_Edicion_Vectorial().Termina_Marco_Calibracion(*visor_, descartado);
}

// Builds the pages from the chart and starts on the projection page. The chart and the viewer are
// not owned and must outlive the wizard.
void TFrame_Calibrar_Inferior::Inicia(TMapa* chart, TVisor_ZarvoGPS* visor)
{
    chart_ = chart;
    visor_ = visor;
    // Held while boxes and tabs are filled, so that their signals do not read a half-built page.
    cambiando_ = true;
    ui_->Frame_Proyecciones->Inicializa(chart->proyeccion, chart->datum, false);
    QTabWidget* t = ui_->PageControl_Calibrar;
    QString titulo = Texto(IdiomaMapas.Texto(20));
    if (const qsizetype y = titulo.indexOf('&'); y >= 0) titulo.remove(y, 1);
    t->setTabText(0, titulo);
    proyeccion_valida_ = true;
    Anyade_Pagina_Marcos();
    // Points the chart already has get their pages now, so an earlier calibration can be carried
    // on.
    for (int i = chart->puntos.Primero(); i < chart->puntos.Num(); i++)
        if (chart->puntos.Existe(i)) Anyade_Pagina_Punto(i);
    cambiando_ = false;
    // The defaults come first because the point pages hold a pointer to defectos_ and are
    // refreshed right after.
    Calcula_Defectos_Coords();
    Actualiza_Puntos();
    visor->Modo_Raton = TVisor_ZarvoGPS::Modo_Calibracion;
    Ir_a_Pagina(0);
    ui_->BotSiguiente->setText(Texto(IdiomaWindows.Texto(9)));
    ui_->BotAtras->setText(Texto(IdiomaWindows.Texto(10)));
    ui_->BotCancelar->setText(Texto(IdiomaWindows.Texto(1)));
    ui_->BotOk->setText(Texto(IdiomaGPS.Texto(9)));
    Actualiza_Botones();
    Actualiza_Disposicion();
    Recalcula_Pinta_Mapa(true);
}

void TFrame_Calibrar_Inferior::Anyade_Pagina_Marcos()
{
    // Page 0 is the projection and page 1 the frame, so the point at position k has tab 2 + k.
    fijas_ = 2;
    auto* marcos = new TFrame_Calibrar_Marcos;
    marcos->setObjectName(QStringLiteral("Frame_Calibrar_Marcos_x"));
    marcos->OnStartMarcos = [this] { Inicia_Marcos(); };
    ui_->PageControl_Calibrar->addTab(marcos, Texto(IdiomaMapas.Texto(79)));
}

void TFrame_Calibrar_Inferior::Anyade_Pagina_Punto(int indice)
{
    // Position from 0: with Primero() equal to 1, index 3 gives k 2, the object name ending in x3
    // and tab 4.
    const int k = indice - chart_->puntos.Primero();
    auto* f = new TFrame_Calibrar_Punto;
    f->setObjectName(QStringLiteral("Frame_Calibrar_Inferior_x%1").arg(k + 1));
    // The page works directly on the chart's point through this pointer, so it must be deleted
    // before the point is.
    f->Inicializa(&chart_->puntos[indice], chart_, visor_, this, &defectos_);
    f->Pon_Disposicion(alto_);
    // Adding a tab can emit currentChanged, which would read and switch pages.
    const QSignalBlocker quieto(ui_->PageControl_Calibrar);
    ui_->PageControl_Calibrar->addTab(f, Titulo_Punto(k));
    puntos_.push_back(f);
}

void TFrame_Calibrar_Inferior::Calcula_Defectos_Coords()
{
    const TProyeccion& p = chart_->proyeccion;
    // An undefined projection, or one that is not a display system, falls back to Lat/Long for
    // entering coordinates.
    int sistema = p.No_Definida() || !p.Es_Sistema_Display() ? Proy_LatLon : p.Retorna_Tipo();
    defectos_.sistema = sistema;
    if (sistema == Sistema_UTM) {
        char zona[2] = {0, 0};
        p.Get_Zona(zona);
        defectos_.zona[0] = zona[0];
        // The letter comes from the projection if it has one; otherwise the letter used so far
        // stays, and 'T' is taken when there is none yet.
        if (zona[1]) defectos_.zona[1] = zona[1];
        else if (!defectos_.zona[1]) defectos_.zona[1] = 'T';
    }
    defectos_.norte_sur = defectos_.este_oeste = 0;
    const TPuntosUnion& puntos = chart_->puntos;
    TPuntoGrados g;
    // The hemispheres are proposed from the first point only, and only if it is valid and converts
    // to the chart's datum.
    if (sistema == Proy_LatLon && puntos.Num() > puntos.Primero() && puntos[puntos.Primero()].Valido() &&
        puntos[puntos.Primero()].coordenada.A_Grados(g, chart_->datum)) {
        // A first point at latitude 41.5 and longitude -3.7 gives 'N' and 'W'; a latitude of 0.005
        // leaves norte_sur at 0.
        if (g.y < -Limite_Hemisferio) defectos_.norte_sur = 'S';
        else if (g.y > Limite_Hemisferio) defectos_.norte_sur = 'N';
        if (g.x < -Limite_Hemisferio) defectos_.este_oeste = 'W';
        else if (g.x > Limite_Hemisferio) defectos_.este_oeste = 'E';
    }
}

void TFrame_Calibrar_Inferior::Actualiza_Puntos()
{
    for (TFrame_Calibrar_Punto* f : puntos_) f->Actualiza();
}

// Stores the current page in the chart and calculates everything again, even when the page is not
// valid. The result says whether the page could be read; mensajes decides whether the user is told
// why not.
bool TFrame_Calibrar_Inferior::Lee_Pagina_Actual(bool mensajes)
{
    bool ok = true;
    if (pagina_ == 0) {
        int datum = chart_->datum;
        ok = ui_->Frame_Proyecciones->Lee(datum);
        proyeccion_valida_ = ok;
        if (!ok && mensajes) Caja(IdiomaMapas.Texto(45), 16, this);
        // The datum goes into the chart before the defaults are worked out, since they convert the
        // first point with it.
        chart_->datum = datum;
        Calcula_Defectos_Coords();
        Actualiza_Puntos();
    } else if (pagina_ < fijas_) {
        // Leaving the frame page ends the polygon editing; this page never fails.
        Termina_Marcos();
    } else if (size_t(pagina_ - fijas_) < puntos_.size()) {
        ok = puntos_[size_t(pagina_ - fijas_)]->Lee_Punto(mensajes);
        Calcula_Defectos_Coords();
        Actualiza_Puntos();
    }
    Recalcula_Pinta_Mapa(false);
    return ok;
}

// The raw image: the chart's pixels on a plane of degrees, shown in Lat/Long.
void TFrame_Calibrar_Inferior::Pon_Vista_Bruta()
{
    TMatriz3 m, inversa;
    m.Identidad();
    inversa.Identidad();
    // matriz goes from degrees to pixels and inversa back. Pixel 100 lies at 100 * 0.00001 + 0.01
    // = 0.011 degrees, and 0.011 * 100000 - 1000 gives 100 again.
    m.Pon_Fila(0, vector3D(1 / Grados_Pixel_Bruto, 0, -Origen_Bruto / Grados_Pixel_Bruto));
    m.Pon_Fila(1, vector3D(0, 1 / Grados_Pixel_Bruto, -Origen_Bruto / Grados_Pixel_Bruto));
    inversa.Pon_Fila(0, vector3D(Grados_Pixel_Bruto, 0, Origen_Bruto));
    inversa.Pon_Fila(1, vector3D(0, Grados_Pixel_Bruto, Origen_Bruto));
    chart_->matriz = m;
    chart_->matriz_inversa = inversa;
    chart_->sin_proyeccion = 1;
    // The old frame was in map positions, which mean nothing on this plane; Construye_Poligono
    // makes it again when needed.
    chart_->poligono.Vacia();
}

// Tries the calibration with the present points and sets up the view for the outcome. primero is
// true only for the call from Inicia, when no earlier view has to be kept.
void TFrame_Calibrar_Inferior::Recalcula_Pinta_Mapa(bool primero)
{
    IDC_ZarvoGPS& dc = *visor_->IDC_Vista;
    // The image pixels under the view's centre and corner, through the transform in
    // force so far.
    // The centre the view centres on.
    const TPointIG medio = Rect_Centro(dc.viewport);
    const vector2D centro_pantalla(medio.x, medio.y);
    vector2D centro, esquina;
    // Must come before the chart's transform changes: these two pixels are what keeps the image in
    // place and at its size afterwards.
    const bool en_vista = chart_->Pantalla_a_Pixel(dc, centro_pantalla, centro) &&
                          chart_->Pantalla_a_Pixel(dc, vector2D(0, 0), esquina);
    // Clears the mark left by Pon_Vista_Bruta before calculating; the raw view sets it again if
    // the calculation fails.
    chart_->sin_proyeccion = 0;
    DString error;
    const bool ok = chart_->Calcula_Puntos_Proyectados(error) && chart_->Calcula_Matriz_Calibracion();
    // Remembers whether a calibration was in force, so that losing one resets the zoom.
    const bool antes = primero ? ok : calibrado_;
    calibrado_ = ok;
    if (ok) {
        proyeccion_valida_ = true;
        chart_->Construye_Poligono();
        TProyeccion p;
        chart_->Retorna_Proyeccion(p);
        dc.Set_Proyeccion(p);
        dc.factor_escala = 1.0;
        dc.Calcula_Matrices();
        TPuntoCoord c, c_esquina;
        if (!en_vista || !chart_->Pixel_a_Coord(centro, c)) {
            RegistroGPS().Escribe("Projection Error!  (TFrame_Calibrar_Inferior::Recalcula_Pinta_Mapa)", true);
            // Without a usable centre, the view centres on the first point.
            chart_->puntos[chart_->puntos.Primero()].coordenada_trabajo.A_Coord(c, -1);
        }
        double escala = 1.0;
        if (en_vista && chart_->Pixel_a_Coord(esquina, c_esquina)) {
            const double d = c_esquina.Distancia(c, 1);
            const double p_pantalla = std::hypot(centro_pantalla.x, centro_pantalla.y);
            // Screen pixels from the corner to the centre, divided by the distance between the
            // same two places on the map. For a centre at (400, 300) that is 500 pixels; over a
            // distance of 1000 the scale is 0.5. Distances of 1 or less keep the scale at 1, which
            // also avoids dividing by zero.
            if (d > 1.0) escala = p_pantalla / d;
        }
        dc.Centra_Coord_Escala(c, escala);
    } else {
        Pon_Vista_Bruta();
        // The raw view keeps the user's zoom, unless it is new or the calibration was
        // just lost.
        if (primero || antes) {
            TProyeccion latlon;
            latlon.Set_Tipo(Proy_LatLon);
            dc.Set_Proyeccion(latlon);
            dc.factor_escala = 1.0;
            dc.Calcula_Matrices();
            TRectCoord extension;
            if (chart_->Anyade_Extension(extension)) dc.Zoom_a_Rect(extension, false);
        }
    }
    visor_->Repinta(nullptr);
}

// Decides the tab colour. The frame is optional, so its page counts as valid; pagina must be an
// existing tab, since puntos_ is indexed unchecked.
bool TFrame_Calibrar_Inferior::Pagina_Valida(int pagina) const
{
    if (pagina == 0) return proyeccion_valida_;
    if (pagina < fijas_) return true;
    const TPuntoUnion* p = puntos_[size_t(pagina - fijas_)]->Punto();
    return p && p->Valido();
}

void TFrame_Calibrar_Inferior::Actualiza_Botones()
{
    QTabWidget* t = ui_->PageControl_Calibrar;
    // On the last page the button gets another text, because pressing it there adds a point.
    const bool ultima = t->count() == pagina_ + 1;
    ui_->BotSiguiente->setText(Texto(ultima ? IdiomaMapas.Texto(40) : IdiomaWindows.Texto(9)));
    ui_->BotOk->setEnabled(true);
    ui_->BotAtras->setEnabled(pagina_ > 0);
    for (int i = 0; i < t->count(); i++)
        t->tabBar()->setTabTextColor(i, Pagina_Valida(i) ? QColor(0, 0x77, 0) : QColor(0xFF, 0, 0));
}

void TFrame_Calibrar_Inferior::Ir_a_Pagina(int pagina)
{
    // Out-of-range pages are ignored, so Back on page 0 stays where it is.
    if (pagina < 0 || pagina >= ui_->PageControl_Calibrar->count()) return;
    pagina_ = pagina;
    cambiando_ = true;
    ui_->PageControl_Calibrar->setCurrentIndex(pagina);
    // The projection page is filled again from the chart each time it is shown.
    if (pagina == 0) ui_->Frame_Proyecciones->Inicializa(chart_->proyeccion, chart_->datum, false);
    cambiando_ = false;
    Actualiza_Botones();
    // Negative on the fixed pages: page 0 gives -2, page 1 gives -1 and the first point page gives
    // 0.
    chart_->punto_seleccionado = pagina - fijas_;
    if (Cambio_Pagina) Cambio_Pagina();
}

// Next is the one move that an invalid page stops; Back and the tabs read the page and go on.
void TFrame_Calibrar_Inferior::BotSiguienteClick()
{
    if (!Lee_Pagina_Actual(true)) {
        Actualiza_Botones();
        return;
    }
    // Index of the point shown on the following page. With Primero() equal to 1, the frame page
    // gives 1 and the page of the third point, tab 4, gives 4. If there is no such point, an empty
    // one is made with its page before moving on.
    const int siguiente = chart_->puntos.Primero() + pagina_ - fijas_ + 1;
    if (pagina_ > 0 && !chart_->puntos.Existe(siguiente)) {
        auto* p = new TPuntoUnion;
        p->habilitado = 0;
        Anyade_Pagina_Punto(chart_->puntos.Inserta(p));
    }
    Ir_a_Pagina(pagina_ + 1);
}

void TFrame_Calibrar_Inferior::BotAtrasClick()
{
    Lee_Pagina_Actual(false);
    Ir_a_Pagina(pagina_ - 1);
}

void TFrame_Calibrar_Inferior::Click_Mapa(const TPointIG& punto)
{
    IDC_ZarvoGPS& dc = *visor_->IDC_Vista;
    // A true result ends the handling here, and the click sets no point.
    if (dc.MouseUp(punto)) return;
    const TPointIG& abajo = visor_->Punto_Pulsado;
    // A drag is not a click: a move of 3 across and 1 down still counts, 3 across and 2 down does
    // not.
    if (std::abs(punto.x - abajo.x) + std::abs(punto.y - abajo.y) > Limite_Click) return;
    if (!Pagina_Punto_Activa()) return;
    vector2D pixel;
    if (!chart_->Pantalla_a_Pixel(dc, vector2D(punto.x, punto.y), pixel)) return;
    TPuntoCoord c;
    // Once calibrated, the position that the present transform gives for the pixel is offered to
    // the page as well; before that, only the pixel is.
    const bool con_coordenada = calibrado_ && chart_->Pixel_a_Coord(pixel, c);
    if (!puntos_[size_t(pagina_ - fijas_)]->Pon_Pixel(pixel.x, pixel.y, con_coordenada ? &c : nullptr)) return;
    Lee_Pagina_Actual(false);
    Actualiza_Botones();
}

// Takes out the page, the tab and the point at the same position, then renames the pages after it
// so that names and titles stay consecutive.
void TFrame_Calibrar_Inferior::Elimina_Punto(int indice)
{
    const int k = indice - chart_->puntos.Primero();
    TFrame_Calibrar_Punto* f = puntos_[size_t(k)];
    puntos_.erase(puntos_.begin() + k);
    {
        const QSignalBlocker quieto(ui_->PageControl_Calibrar);
        // removeTab does not delete the widget, hence the delete below. That comes before Borra,
        // because the page points to the point.
        ui_->PageControl_Calibrar->removeTab(fijas_ + k);
    }
    delete f;
    chart_->puntos.Borra(indice);
    for (size_t j = size_t(k); j < puntos_.size(); j++) {
        puntos_[j]->setObjectName(QStringLiteral("Frame_Calibrar_Inferior_x%1").arg(j + 1));
        ui_->PageControl_Calibrar->setTabText(fijas_ + int(j), Titulo_Punto(int(j)));
    }
}

void TFrame_Calibrar_Inferior::Msg_Eliminar_Punto()
{
    TPuntosUnion& puntos = chart_->puntos;
    const int indice = puntos.Primero() + pagina_ - fijas_;
    // Two points are the least that must remain, so with two or fewer the request is ignored.
    if (pagina_ < fijas_ || !puntos.Existe(indice) || puntos.Num() - puntos.Primero() <= 2) return;
    // A point with nothing filled in goes without a question.
    if (!puntos[indice].Sin_Definir() &&
        Caja(IdiomaMapas.Texto(42), 4 + 32, this) != ui::Resultado_Si)
        return;
    Elimina_Punto(indice);
    const int pagina = pagina_ - 1;
    pagina_ = -1;
    // The page before the deleted one is shown: after deleting tab 4, tab 3.
    Ir_a_Pagina(pagina);
    Recalcula_Pinta_Mapa(false);
}

// The frame of the useful area, first the image rectangle, is edited on the view as
// a polygon, on the raw image or on the calibrated map alike.
void TFrame_Calibrar_Inferior::Inicia_Marcos()
{
    // The polygon must exist before it is handed to the editor.
    chart_->Construye_Poligono();
    Servicio_Edicion_Vectorial().Edita_Marco_Calibracion(*visor_, chart_->poligono);
    if (Cambio_Pagina) Cambio_Pagina();
}

// The edited polygon becomes the chart's frame, in its pixels.
void TFrame_Calibrar_Inferior::Termina_Marcos()
{
    TPolilineaCoords marco;
    // Fewer than three corners enclose no area, so the chart then keeps the frame it had; the same
    // goes when the service returns false.
    if (Servicio_Edicion_Vectorial().Termina_Marco_Calibracion(*visor_, marco) &&
        marco.puntos.Num() - marco.puntos.Primero() >= 3) {
        chart_->poligono.Copia(marco);
        chart_->Pixels_Desde_Poligono();
    }
    // Clicks on the view set point pixels again once the editing is over.
    visor_->Modo_Raton = TVisor_ZarvoGPS::Modo_Calibracion;
}

// Messages go to Destino_Mensajes when it is set and to the main form otherwise.
void TFrame_Calibrar_Inferior::Posta(unsigned numero, intptr_t param)
{
    ui::Posta_Mensaje(Destino_Mensajes ? Destino_Mensajes : AForm_Pentaloc(), numero, param);
}

void TFrame_Calibrar_Inferior::BotOkClick()
{
    // A point page never filled in is read quietly: OK drops its point.
    const bool vacia = Pagina_Punto_Activa() && puntos_[size_t(pagina_ - fijas_)]->Punto()->Sin_Definir();
    // Reads the page still open, so that values typed just before OK take part in the check of
    // calibrado_ below.
    Lee_Pagina_Actual(!vacia);
    Actualiza_Botones();
    if (!calibrado_) {
        Caja(IdiomaMapas.Texto(43), 16, this);
        return;
    }
    TPuntosUnion& puntos = chart_->puntos;
    // Counted down because Elimina_Punto shifts the points after the deleted one. Empty points go
    // only while more than two remain.
    for (int i = puntos.Num() - 1; i >= puntos.Primero(); i--)
        if (puntos.Existe(i) && !puntos[i].Valido() && puntos[i].Sin_Definir() && puntos.Num() - puntos.Primero() > 2)
            Elimina_Punto(i);
    // Points partly filled in are not dropped: one that is still invalid stops the saving.
    for (int i = puntos.Primero(); i < puntos.Num(); i++)
        if (puntos.Existe(i) && !puntos[i].Valido()) {
            Caja(IdiomaMapas.Texto(44), 16, this);
            return;
        }
    chart_->Construye_Poligono();
    if (chart_->fichero.Es_Vacia()) chart_->fichero = chart_->nombre_imagen;
    // The proposed name is that of the chart, or of its image when it has none: an image plan.jpg
    // gives plan.IMP.
    chart_->fichero.Cambia_Extension("IMP");
    TStringNomFitx nombre = chart_->fichero;
    if (Pide_Nombre) {
        if (!Pide_Nombre(nombre)) return;
    } else {
        // The dialog is used only when no Pide_Nombre hook supplies the name; giving up in either
        // one saves nothing.
        const QString elegido = QFileDialog::getSaveFileName(
            this, QString(), Texto(nombre.c_str()), Texto(IdiomaMapas.Texto(2)) + QStringLiteral(" (*.IMP *.imp)"));
        if (elegido.isEmpty()) return;
        nombre = TStringNomFitx(elegido.toUtf8().constData());
    }
    DString error;
    if (!chart_->Guarda_IMP(nombre, error)) {
        Caja(error.c_str(), 16, this);
        return;
    }
    // The chart takes the chosen name only after the file was written.
    chart_->fichero = nombre;
    Caja(Formatea_Seguro(IdiomaMapas.Texto(9), {nombre}).c_str(), 64, this);
    visor_->Anyadir_Indice_Mapas(nombre.c_str());
    Posta(Msg_Calibracion_Guardada, 1);
}

// The view leaves calibration mode; the main form closes the frame.
void TFrame_Calibrar_Inferior::BotCancelarClick()
{
    visor_->Modo_Raton = TVisor_ZarvoGPS::Modo_Normal;
    // The frame sends its own pointer so that the receiver knows which frame to close.
    Posta(Msg_Cierra_Frame, reinterpret_cast<intptr_t>(this));
}

bool TFrame_Calibrar_Inferior::event(QEvent* evento)
{
    if (const ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento)) {
        if (m->numero == TFrame_Calibrar_Punto::Msg_Punto_Cambiado) {
            // The page is read with messages, as with Next, so the user learns why a value was not
            // accepted.
            Lee_Pagina_Actual(true);
            Actualiza_Botones();
            return true;
        }
        if (m->numero == TFrame_Calibrar_Punto::Msg_Eliminar_Punto) {
            Msg_Eliminar_Punto();
            return true;
        }
        // Taken here with nothing to do, so it does not reach the base class.
        if (m->numero == TFrame_Calibrar_Punto::Msg_Coordenadas_Cambiadas) return true;
    }
    return TFrameAlojado::event(evento);
}

void TFrame_Calibrar_Inferior::resizeEvent(QResizeEvent* evento)
{
    TFrameAlojado::resizeEvent(evento);
    Actualiza_Disposicion();
}

void TFrame_Calibrar_Inferior::Actualiza_Disposicion()
{
    // Taller than wide means the wizard stands at the side, and the buttons stack in rows instead
    // of one line.
    const bool alto = width() < height();
    // Resizing within the same shape moves nothing.
    if (alto == alto_) return;
    alto_ = alto;
    struct TSitio {
        QPushButton* boton;
        int x, y, x_alto, y_alto;
    };
    const TSitio sitios[] = {{ui_->BotCancelar, 8, 2, 8, 2},
                             {ui_->BotAtras, 96, 2, 8, 30},
                             {ui_->BotSiguiente, 256, 2, 110, 30},
                             {ui_->BotOk, 416, 2, 8, 62}};
    for (const TSitio& s : sitios) s.boton->move(alto ? s.x_alto : s.x, alto ? s.y_alto : s.y);
    ui_->Panel_Inferior->setFixedHeight(alto ? 90 : 25);
    // The projection panel takes the opposite flag: true means the wide layout, as in the
    // constructor.
    ui_->Frame_Proyecciones->Posiciona_Panel(!alto);
    for (TFrame_Calibrar_Punto* f : puntos_) f->Pon_Disposicion(alto);
}

/*
 * Moves one calibration point between its edits and the chart. Inicializa binds the page to a
 * point the chart owns, and from then on the page writes straight into that point. Lee_Punto
 * carries the edits into it and is the one place here that sets habilitado. Pon_Pixel and the
 * waypoint button write the point first, then refresh the edits. The entry defaults are shared
 * through a pointer: what Lee_Punto learns from one page preselects the system and zone the next
 * time a page shows its coordinate.
 */
#include "maps/raster/forms/Unit_frame_calibrar_punto.h"

#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "coords/forms/Unit_frame_coordenadas.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/forms/Unit_form_seleccion_baliza.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Mapa.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Mensajes_ventana.h"
#include "ui_Unit_frame_calibrar_punto.h"

#include <QApplication>
#include <QPointer>

#include <cmath>

namespace {

// The projection type "Automatic", whose points take their UTM zone.
constexpr int Proyeccion_Automatica = 19;

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// A position on the working datum as an entered coordinate on the chart's datum.
TPuntoProy En_Datum_Chart(const TPuntoCoord& c, const TMapa& chart)
{
    // A negative chart datum means the working one: with working datum 5, a chart datum of -1
    // converts 5 to 5, and one of 12 converts 5 to 12.
    const int trabajo = Lista_Datums().Indice_Actual();
    TPuntoProy p(c);
    p.Cambia_Datum(trabajo, chart.datum < 0 ? trabajo : chart.datum);
    return p;
}

} // namespace

// Only the buttons are wired here; punto_, chart_ and defectos_ stay null until Inicializa, which
// must run before anything reads or shows the point.
TFrame_Calibrar_Punto::TFrame_Calibrar_Punto(QWidget* padre)
    : QFrame(padre), ui_(std::make_unique<Ui::TFrame_Calibrar_Punto>())
{
    ui_->setupUi(this);
    connect(ui_->BotVerPunto, &QPushButton::clicked, this, [this] { BotVerPuntoClick(); });
    connect(ui_->BotUsarWaypoint, &QPushButton::clicked, this, [this] { BotUsarWaypointClick(); });
    connect(ui_->BotEliminarPunto, &QPushButton::clicked, this, [this] { BotEliminarPuntoClick(); });
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
TFrame_Calibrar_Punto::~TFrame_Calibrar_Punto() = default;

void TFrame_Calibrar_Punto::Inicializa(TPuntoUnion* punto, TMapa* chart, TVisor_ZarvoGPS* visor, QObject* inferior,
                                       TDefectosCoordsCalibracion* defectos)
{
    punto_ = punto;
    chart_ = chart;
    visor_ = visor;
    inferior_ = inferior;
    defectos_ = defectos;
    Muestra_Pixel();
    Muestra_Coordenadas();
    ui_->Frame_Coordenadas->Al_Cambiar = [this] { ui::Posta_Mensaje(inferior_, Msg_Coordenadas_Cambiadas); };
    ui_->BotVerPunto->setText(Texto(IdiomaMapas.Texto(4)));
    ui_->BotUsarWaypoint->setText(Texto(IdiomaMapas.Texto(5)));
    ui_->BotEliminarPunto->setText(Texto(IdiomaMapas.Texto(46)));
    ui_->LabelCoordBitmap->setText(Texto(IdiomaMapas.Texto(177)));
}

void TFrame_Calibrar_Punto::Muestra_Pixel()
{
    // Lee_Pixel stores -1 for an empty edit, so that value shows as empty again. One decimal is
    // kept: 1234.56 shows as 1234.6, and the next Lee_Pixel stores 1234.6.
    if (punto_->pixel.x > -1) {
        ui_->EditX->setText(QString::number(punto_->pixel.x, 'f', 1));
        ui_->EditY->setText(QString::number(punto_->pixel.y, 'f', 1));
    } else {
        ui_->EditX->clear();
        ui_->EditY->clear();
    }
}

// A point given only on the chart's plane (a world file) shows its plane position in
// the chart's projection.
void TFrame_Calibrar_Punto::Muestra_Coordenadas()
{
    // Works on a copy: the plane position is only displayed, and the point's own coordinate stays
    // invalid until Lee_Punto accepts the page.
    TPuntoProy copia = punto_->coordenada;
    int flags = TFrame_Coordenadas::Compacto;
    if (!copia.Es_Valido() && punto_->proyectado_dado.x >= 0) {
        copia.x = punto_->proyectado_dado.x;
        copia.y = punto_->proyectado_dado.y;
        copia.sistema = chart_->proyeccion.Retorna_Tipo();
        flags |= TFrame_Coordenadas::Solo_XY;
    }
    ui_->Frame_Coordenadas->Inicializa(copia, defectos_->sistema, false, chart_->datum, flags, defectos_->zona,
                                       defectos_->norte_sur, defectos_->este_oeste);
}

bool TFrame_Calibrar_Punto::Lee_Pixel()
{
    bool ok = true;
    const auto lee = [&ok](const QLineEdit* edit, double& valor) {
        if (edit->text().trimmed().isEmpty()) {
            valor = -1;
            ok = false;
        } else {
            valor = DString(edit->text().toUtf8().constData()).A_Double();
        }
    };
    lee(ui_->EditX, punto_->pixel.x);
    lee(ui_->EditY, punto_->pixel.y);
    return ok;
}

// Both halves are read before they are combined, so an empty pixel edit does not stop the
// coordinate from being read and reported. A coordinate that fails to read leaves the former one
// in the point, but habilitado becomes false.
bool TFrame_Calibrar_Punto::Lee_Punto(bool mensajes)
{
    const bool pixel = Lee_Pixel();
    TPuntoProy copia = punto_->coordenada;
    const bool coordenada = ui_->Frame_Coordenadas->Lee(copia, mensajes);
    if (coordenada) punto_->coordenada = copia;
    punto_->habilitado = pixel && coordenada;
    defectos_->sistema = ui_->Frame_Coordenadas->Retorna_Sistema();
    TPuntoUTM u;
    if (punto_->habilitado && (defectos_->sistema == Sistema_UTM || defectos_->sistema == Proyeccion_Automatica) &&
        punto_->coordenada.A_UTM(u, chart_->datum)) {
        // The zone goes in as a number, not as digits: zone 30 band T gives the bytes 30 and 'T'.
        defectos_->zona[0] = char(u.zona);
        defectos_->zona[1] = u.banda;
    }
    return punto_->habilitado;
}

int TFrame_Calibrar_Punto::Numero_Punto() const
{
    const TPuntosUnion& puntos = chart_->puntos;
    // Finds the point by address, so punto_ must be the chart's own element. Empty slots are
    // skipped but still counted: with Primero() 0 and slot 1 empty, the point in slot 2 is number
    // 3.
    for (int i = puntos.Primero(); i < puntos.Num(); i++)
        if (puntos.Existe(i) && &puntos[i] == punto_) return i - puntos.Primero() + 1;
    return -1;
}

bool TFrame_Calibrar_Punto::Pon_Pixel(double x, double y, const TPuntoCoord* coordenada)
{
    if (x < 0 || y < 0) {
        QApplication::beep();
        return false;
    }
    if (punto_->pixel.x > -0.5 && punto_->pixel.y > -0.5) {
        const DString pregunta = Formatea_Seguro(IdiomaMapas.Texto(47), {Numero_Punto()});
        if (ui::Caja_Mensaje(pregunta.c_str(), IdiomaGPS.Texto(1), 4 + 32, this) != ui::Resultado_Si) return false;
    }
    punto_->pixel = vector2D(x, y);
    Muestra_Pixel();
    // Without a coordinate only the pixel changes and no message is posted from here.
    if (coordenada) {
        punto_->coordenada = En_Datum_Chart(*coordenada, *chart_);
        Muestra_Coordenadas();
        ui::Posta_Mensaje(inferior_, Msg_Punto_Cambiado);
    }
    return true;
}

void TFrame_Calibrar_Punto::Pon_Disposicion(bool alto)
{
    ui_->Panel_Coordenadas->move(alto ? QPoint(0, 120) : QPoint(201, 0));
    ui_->PanelBotones->move(alto ? QPoint(0, 240) : QPoint(560, 0));
}

void TFrame_Calibrar_Punto::BotUsarWaypointClick()
{
    // One picker for the whole run.
    static QPointer<TForm_Seleccion_Baliza> selector;
    if (!visor_) return;
    // The QPointer turns null if the parent window destroys the picker, and the next click then
    // makes a new one.
    if (!selector) selector = new TForm_Seleccion_Baliza(QApplication::activeWindow());
    TBalizas* balizas = visor_->Balizas_Activas();
    int indice = -1;
    if (!balizas || !selector->Ejecuta(indice, balizas, true) || !balizas->Existe_Baliza(indice)) return;
    punto_->coordenada = En_Datum_Chart(balizas->Retorna_Baliza(indice).coord, *chart_);
    Muestra_Coordenadas();
    ui::Posta_Mensaje(inferior_, Msg_Punto_Cambiado);
}

void TFrame_Calibrar_Punto::BotVerPuntoClick()
{
    vector2D pantalla;
    // Lee_Pixel comes first so that a pixel just typed is the one centred; it also stores it in
    // the point.
    if (!visor_ || !Lee_Pixel() || !chart_->Pixel_a_Pantalla(*visor_->IDC_Vista, punto_->pixel, pantalla)) return;
    IDC_ZarvoGPS& dc = *visor_->IDC_Vista;
    dc.Centra_Pixel(TPointIG(int32_t(std::trunc(pantalla.x)), int32_t(std::trunc(pantalla.y))));
    visor_->Repinta(nullptr);
}

void TFrame_Calibrar_Punto::BotEliminarPuntoClick()
{
    // Posted, not called, so this click handler has returned before the lower frame acts on the
    // page.
    ui::Posta_Mensaje(inferior_, Msg_Eliminar_Punto);
}

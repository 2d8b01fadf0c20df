/*
 * Adds a waypoint at a typed distance and bearing from another one, with an arrow on the map that
 * follows the typing. Muestra copies the source position, puts a paint hook into the viewer and
 * returns without waiting. A change in either edit runs Calcula and then a full repaint, during
 * which the viewer calls Pinta_Preview through the hook. OK computes once more and adds the
 * waypoint to the set. The set and the viewer are plain pointers that are not owned.
 */
#include "data/forms/Unit_form_proyectar_waypoint.h"

#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/forms/Textos_rutas_balizas.h"
#include "data/forms/Unit_form_anillos.h"
#include "drawing/Idc_zarvogps.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr int Cabeza_Flecha = 10;
constexpr uint32_t Negro = 0x000000;
constexpr double Medio_Angulo_Flecha = 0.25;

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

double Numero(const QLineEdit* e)
{
    return DString::Texto_a_Double(e->text().toUtf8().constData(), true);
}

} // namespace

TForm_Proyectar_Waypoint::TForm_Proyectar_Waypoint(QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Proyectar_Waypoint");
    resize(250, 120);
    auto etiqueta = [this](const char* nombre, const char* texto, int x, int y, int ancho) {
        auto* l = new QLabel(Texto(texto), this);
        l->setObjectName(nombre);
        l->setGeometry(x, y, ancho, 17);
        return l;
    };
    auto edicion = [this](const char* nombre, int y) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->setGeometry(100, y, 90, 24);
        // Both edits share this slot, since the projected point depends on the two values
        // together.
        connect(e, &QLineEdit::textChanged, this, &TForm_Proyectar_Waypoint::EditDistanciaChange);
        return e;
    };
    LabelDistancia = etiqueta("LabelDistancia", "", 8, 12, 90);
    EditDistancia = edicion("EditDistancia", 8);
    LabelUnitDist = etiqueta("LabelUnitDist", "", 196, 12, 50);
    LabelRumbo = etiqueta("LabelRumbo", "", 8, 44, 90);
    EditRumbo = edicion("EditRumbo", 40);
    Label2 = etiqueta("Label2", "\u00BA", 196, 44, 20);
    Label3 = etiqueta("Label3", "", 8, 68, 230);
    BotOk = new QPushButton(this);
    BotOk->setObjectName("BotOk");
    BotOk->setDefault(true);
    BotOk->setGeometry(30, 88, 90, 27);
    BotCancel = new QPushButton(this);
    BotCancel->setObjectName("BotCancel");
    BotCancel->setGeometry(130, 88, 90, 27);
    connect(BotOk, &QPushButton::clicked, this, &TForm_Proyectar_Waypoint::BotOkClick);
    connect(BotCancel, &QPushButton::clicked, this, &TForm_Proyectar_Waypoint::BotCancelClick);
}

TForm_Proyectar_Waypoint::~TForm_Proyectar_Waypoint() = default;

void TForm_Proyectar_Waypoint::Muestra(TBaliza* origen, TBalizas* balizas, TVisor_ZarvoGPS* visor)
{
    baliza_ = origen;
    balizas_ = balizas;
    visor_ = visor;
    // A copy, so moving the source waypoint later does not move the arrow. Source and target start
    // equal, and a null source gives a default position.
    origen_ = proyectado_ = origen ? origen->coord : TPuntoCoord();
    // The viewer may outlive the form or go first (the main window's own viewer).
    if (visor_)
        visor_->Pinta_Extra = [form = QPointer<TForm_Proyectar_Waypoint>(this)](IDC_ZarvoGPS& dc) {
            // The hook is not taken out when the form goes; the QPointer turns null then and the
            // call does nothing.
            if (form) form->Pinta_Preview(dc);
        };
    {
        // clear() emits textChanged when there was text, which would compute and repaint before
        // the form is ready.
        const QSignalBlocker b1(EditDistancia), b2(EditRumbo);
        EditDistancia->clear();
        EditRumbo->clear();
    }
    Label3->clear();
    BotOk->setText(Texto(IdiomaWindows.Texto(0)));
    BotCancel->setText(Texto(IdiomaWindows.Texto(1)));
    setWindowTitle(Texto(IdiomaBalizas.Texto(Texto_Proyectar_Baliza)));
    LabelDistancia->setText(Texto(IdiomaGPS.Texto(7)));
    LabelRumbo->setText(Texto(IdiomaGPS.Texto(103)));
    // Read at each showing, so that the label matches the ring unit with which Calcula converts
    // the distance.
    LabelUnitDist->setText(Texto(Unidad_Anillo_Usuario()));
    show();
    raise();
}

void TForm_Proyectar_Waypoint::Calcula()
{
    const double d = TUnidades::Convierte_de_Usuario(Numero(EditDistancia), Magnitud_Anillo);
    const double b = Numero(EditRumbo);
    // The bearing is typed in degrees and passed in radians: 90 becomes about 1.571. The distance
    // has already been converted from the ring unit.
    origen_.Punto_a_Distancia(proyectado_, b * M_PI / 180.0, d);
}

void TForm_Proyectar_Waypoint::Repinta()
{
    if (visor_) visor_->Repinta(&Modo_Repintado_Total);
}

void TForm_Proyectar_Waypoint::EditDistanciaChange()
{
    Calcula();
    Repinta();
}

void TForm_Proyectar_Waypoint::Pinta_Preview(IDC_ZarvoGPS& dc)
{
    // The hook stays in the viewer after the form is hidden, so this test is what keeps the arrow
    // off the map.
    if (!isVisible() || !visor_) return;
    TPointIG p, q;
    // Both ends need a pixel position; if either has none, no arrow is drawn.
    if (!dc.Coord_a_Pixel(origen_, p) || !dc.Coord_a_Pixel(proyectado_, q)) return;
    dc.SetBrush(TColorIG(Negro));
    dc.SetPen(TColorIG(Negro), 2, 0);
    dc.Pinta_Flecha(p, q, Cabeza_Flecha, 0, true, false, -1, Medio_Angulo_Flecha);
}

void TForm_Proyectar_Waypoint::BotOkClick()
{
    // Brings the target up to date with the edits. When both are empty they read as 0, and the new
    // waypoint falls on the source.
    Calcula();
    // The window does not block, so the set may have left the viewer in the meantime. It is looked
    // for there before it is used; if it is not found, the form just hides.
    if (visor_ && balizas_ && visor_->Contiene_Elemento(balizas_)) {
        auto* nueva = new TBaliza(balizas_);
        nueva->coord = proyectado_;
        // Position and name are filled in before the waypoint joins the set.
        balizas_->Nombre_Baliza_Defecto(*nueva, Config_Base().Default_Wpt_Name.Valor().c_str());
        balizas_->Anyadir_Baliza(nueva, -1, true);
        visor_->Actualiza_Vista(0, nullptr);
    }
    hide();
}

void TForm_Proyectar_Waypoint::BotCancelClick()
{
    // Hidden first, so that the repaint finds the form invisible and leaves the arrow out; in the
    // other order the arrow could be drawn again.
    hide();
    Repinta();
}

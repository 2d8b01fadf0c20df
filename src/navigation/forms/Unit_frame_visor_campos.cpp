/*
 * Shows live data fields as tiles in a panel and lets the user change each one from its popup
 * menu. Inicializa has Visor_Campos prepare its fields and then makes one tile for each, in the
 * same order. Tiles[i] must always belong to Visor_Campos.Campos[i], because placing and
 * repainting use one index for both. On each timer tick Visor_Campos reports the indices that need
 * painting, and only those tiles are updated. A tile keeps a reference to its field, not a copy,
 * so its menu actions change the field itself.
 */
#include "navigation/forms/Unit_frame_visor_campos.h"

#include "app/mainwindow/Pinta_widget.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "base/Idioma_zarvogps.h"
#include "data/Catalogo_campos.h"
#include "drawing/Idc.h"
#include "navigation/forms/Unit_form_alarmas_campos.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int Texto_Elegir_Campos = 43;
constexpr int Texto_Resetear = 58;
constexpr int Texto_Digital = 460, Texto_Reloj = 461, Texto_Alarmas = 462, Texto_Copiar = 463;

QColor Color_Qt(TColorIG c)
{
    return QColor(c.Rojo(), c.Verde(), c.Azul());
}

} // namespace

// --- A tile ---

TFrame_Visor_Campo::TFrame_Visor_Campo(TVisorCampo& campo, QWidget* padre) : QWidget(padre), Campo(campo)
{
    // Shared by all tiles and never reset, so tiles made when the panel is filled again get new
    // names instead of repeating old ones.
    static int contador = 0;
    setObjectName(QStringLiteral("Frame_Visor_Campo_%1").arg(++contador));
    PopupMenuVisorCampo = new QMenu(this);
    auto accion = [this](const TIdiomaSeccion& s, int linea, void (TFrame_Visor_Campo::*f)()) {
        QAction* a = PopupMenuVisorCampo->addAction(QString::fromUtf8(s.Texto(linea)));
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        return a;
    };
    MenuVisorDigital = accion(IdiomaMovingmap, Texto_Digital, &TFrame_Visor_Campo::MenuVisorDigitalClick);
    MenuVisorReloj = accion(IdiomaMovingmap, Texto_Reloj, &TFrame_Visor_Campo::MenuVisorRelojClick);
    MenuVisorDigital->setCheckable(true);
    MenuVisorReloj->setCheckable(true);
    PopupMenuVisorCampo->addSeparator();
    MenuVisorAlarmas = accion(IdiomaMovingmap, Texto_Alarmas, &TFrame_Visor_Campo::MenuVisorAlarmasClick);
    // Made without a handler, since the choice concerns the whole panel;
    // TFrame_Visor_Campos::Inicializa connects it.
    MenuVisorSelecCampos = PopupMenuVisorCampo->addAction(QString::fromUtf8(IdiomaVuelos.Texto(Texto_Elegir_Campos)));
    MenuVisorCopiar = accion(IdiomaMovingmap, Texto_Copiar, &TFrame_Visor_Campo::MenuVisorCopiarClick);
    MenuVisorResetearValor = accion(IdiomaMovingmap, Texto_Resetear, &TFrame_Visor_Campo::MenuVisorResetearValorClick);
    MenuVisorResetearValor->setVisible(TVisorCampo::Tiene_Reinicio(campo.Id));
    // Only the wide text fields offer their value to copy.
    MenuVisorCopiar->setVisible(campo.Id == 603 || campo.Id == 604);
    // A dial only for the fields that have one.
    MenuVisorReloj->setVisible(Tiene_Reloj(campo.Id));
    Marca_Modo();
    // An icon number of 0 or less means that the field has none, and the pixmap then stays null.
    if (const int icono = Retorna_Icono_Campo(campo.Id); icono > 0)
        ImagenCampo = Form_Recursos().ImageListCampos16.Imagen(icono);
    // Tells the field whether an icon will be drawn over it; the tile draws the icon itself in
    // paintEvent.
    Campo.Con_Icono = !ImagenCampo.isNull();
    resize(campo.Ancho, campo.Alto);
}

void TFrame_Visor_Campo::Marca_Modo()
{
    // Mode 0 is digital and mode 1 is the dial; with another value neither item is checked.
    MenuVisorDigital->setChecked(Campo.Modo == 0);
    MenuVisorReloj->setChecked(Campo.Modo == 1);
}

void TFrame_Visor_Campo::paintEvent(QPaintEvent*)
{
    Pinta_En_Widget(*this, [this](IDC& dc) { Campo.Pinta(dc); });
    // Drawn after the field, as the field's painting would otherwise cover it.
    if (!ImagenCampo.isNull()) QPainter(this).drawPixmap(2, 2, ImagenCampo);
}

void TFrame_Visor_Campo::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenuVisorCampo->exec(e->globalPos());
}

void TFrame_Visor_Campo::MenuVisorDigitalClick()
{
    Campo.Pon_Modo(0);
    resize(Campo.Ancho, Campo.Alto);
    Marca_Modo();
    Campo.Actualiza();
    update();
}

void TFrame_Visor_Campo::MenuVisorRelojClick()
{
    // The tile is resized only if the field accepts the dial. The marks are set again either way,
    // because Qt toggles a checkable item on the click itself, even when the mode stays the same.
    if (Campo.Pon_Modo(1)) resize(Campo.Ancho, Campo.Alto);
    Marca_Modo();
    Campo.Actualiza();
    update();
}

void TFrame_Visor_Campo::MenuVisorAlarmasClick()
{
    TForm_Alarmas_Campos dialogo(window());
    // The field's own alarm is passed by reference, so an accepted edit lands directly in the
    // field that this tile shows.
    dialogo.Ejecuta(Campo.Alarma, Campo.Id, true);
}

void TFrame_Visor_Campo::MenuVisorCopiarClick()
{
    QApplication::clipboard()->setText(QString::fromUtf8(Campo.Texto_Valor.c_str()));
}

void TFrame_Visor_Campo::MenuVisorResetearValorClick()
{
    Campo.Reinicia_Valor();
    update();
}

// --- The panel ---

TFrame_Visor_Campos::TFrame_Visor_Campos(QWidget* padre) : TFrameVisorCamposBase(padre)
{
    setObjectName("Frame_Visor_Campos");
    PanelCampos = new QWidget(this);
    PanelCampos->setAutoFillBackground(true);
    PopupMenuCampos = new QMenu(this);
    QAction* elegir = PopupMenuCampos->addAction(QString::fromUtf8(IdiomaVuelos.Texto(Texto_Elegir_Campos)));
    connect(elegir, &QAction::triggered, this, [this] { PupupCamposSeleccionarClick(); });
    TimerActu = new QTimer(this);
    TimerActu->setInterval(1000);
    connect(TimerActu, &QTimer::timeout, this, [this] { TimerActuTimer(); });
    // The timer runs from construction on, independently of Inicializa.
    TimerActu->start();
    resize(451, 304);
}

void TFrame_Visor_Campos::Pon_Colores()
{
    QPalette p = PanelCampos->palette();
    p.setColor(QPalette::Window, Color_Qt(Color_Fondo_Panel()));
    PanelCampos->setPalette(p);
}

void TFrame_Visor_Campos::Inicializa(TDatos_ZarvoGPS* visor)
{
    Pon_Colores();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old tiles go before Visor_Campos is initialized again, since they refer to its present
    // fields and must not outlive them.
    for (auto it = Tiles.rbegin(); it != Tiles.rend(); ++it) delete *it;
    Tiles.clear();
    PanelCampos->setGeometry(rect());
    // The panel has been given its geometry just before, so the fields are prepared for its real
    // size.
    Visor_Campos.Inicializa(visor, PanelCampos->width(), PanelCampos->height());
    for (TVisorCampos::TCasilla& c : Visor_Campos.Campos) {
        auto* tile = new TFrame_Visor_Campo(*c.campo, PanelCampos);
        // The tile's own field choice is the panel's.
        connect(tile->MenuVisorSelecCampos, &QAction::triggered, this, [this] { PupupCamposSeleccionarClick(); });
        Tiles.push_back(tile);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        tile->show();
    }
    Coloca_Campos();
    QApplication::restoreOverrideCursor();
}

void TFrame_Visor_Campos::Coloca_Campos()
{
    // Computes the rectangles that the loop then reads. Tiles are only moved here; their size
    // comes from their field.
    Visor_Campos.Coloca(PanelCampos->width(), PanelCampos->height());
    for (size_t i = 0; i < Tiles.size(); ++i) Tiles[i]->move(Visor_Campos.Campos[i].rect.left, Visor_Campos.Campos[i].rect.top);
}

void TFrame_Visor_Campos::Repinta(const std::vector<int>& indices)
{
    for (int i : indices) {
        // The marks are refreshed along with the picture, so they follow the field's current mode.
        // The indices are not checked and must lie within Tiles.
        Tiles[size_t(i)]->Marca_Modo();
        Tiles[size_t(i)]->update();
    }
}

void TFrame_Visor_Campos::Actualiza()
{
    Repinta(Visor_Campos.Actualiza());
}

void TFrame_Visor_Campos::TimerActuTimer()
{
    std::vector<int> repintar;
    if (Visor_Campos.Tick(repintar)) Repinta(repintar);
}

void TFrame_Visor_Campos::Recoloca()
{
    Pon_Colores();
    update();
}

void TFrame_Visor_Campos::resizeEvent(QResizeEvent*)
{
    // The panel takes the new size first, because Coloca_Campos reads its width and height. Before
    // the first Inicializa there are no tiles and nothing is moved.
    PanelCampos->setGeometry(rect());
    Coloca_Campos();
}

void TFrame_Visor_Campos::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenuCampos->exec(e->globalPos());
}

void TFrame_Visor_Campos::PupupCamposSeleccionarClick()
{
    // Posted, so that the menu that asked has closed first.
    QTimer::singleShot(0, this, [this] {
        // Inicializa deletes the tiles, including the one whose menu may have asked, so it must
        // not run inside that tile's own handler. A false result keeps the panel as it is.
        if (TForm_Seleccion_Campos::Campos_Moving_Map()) Inicializa(Visor_Campos.Visor);
    });
}

/*
 * Lists the visible mobiles of a document's fleet in a grid and turns clicks and popup choices
 * into actions of the viewer. The constructor builds the widgets with blank menu texts; Inicializa
 * must follow, as it supplies the document, the columns and the texts and starts the timer. From
 * then on the timer drives both the rebuilding of the rows and the delayed animation. Actions on a
 * mobile get it from the current row through Movil_Fila, and those that need a viewer cast the
 * document and do nothing if it is of another kind. The chosen columns live in ConfigGPS, written
 * when the grid's columns change and read back by Carga_Campos.
 */
#include "navigation/forms/Unit_frame_lista_moviles.h"

#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punto_proy.h"
#include "platform/ui/Caja_mensaje.h"
#include "tracks/Vol_gps.h"

#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A null text becomes an empty one and every '&' is dropped, so "&Zoom" is shown as "Zoom".
QString Q(const char* t) { return QString::fromUtf8(t ? t : "").remove('&'); }

} // namespace

TFrame_Lista_Moviles::TFrame_Lista_Moviles(QWidget* padre) : TFrameAlojado(padre)
{
    setObjectName("Frame_Lista_Moviles");
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    Frame_Lista_PropMoviles = new TFrame_Lista_Elementos(this);
    Frame_Lista_PropMoviles->setObjectName("Frame_Lista_PropMoviles");
    capa->addWidget(Frame_Lista_PropMoviles, 1);
    PanelStatusDescargas = new QWidget(this);
    PanelStatusDescargas->setObjectName("PanelStatusDescargas");
    PanelStatusDescargas->setFixedHeight(23);
    PanelStatusDescargas->setAutoFillBackground(true);
    auto* fila = new QHBoxLayout(PanelStatusDescargas);
    fila->setContentsMargins(2, 1, 2, 1);
    ProgressBarProcesos = new QProgressBar(PanelStatusDescargas);
    ProgressBarProcesos->setObjectName("ProgressBarProcesos");
    LabelProcesos = new QLabel(PanelStatusDescargas);
    LabelProcesos->setObjectName("LabelProcesos");
    fila->addWidget(ProgressBarProcesos);
    fila->addWidget(LabelProcesos, 1);
    capa->addWidget(PanelStatusDescargas);

    PopupMenuListaMoviles = new QMenu(this);
    PopupMenuListaMoviles->setObjectName("PopupMenuListaMoviles");
    // Ties a menu item to a method of this frame. The item's text stays empty until Inicializa
    // sets it.
    auto accion = [this](const char* nombre, void (TFrame_Lista_Moviles::*metodo)()) {
        QAction* a = PopupMenuListaMoviles->addAction(QString());
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, [this, metodo] { (this->*metodo)(); });
        return a;
    };
    // Shares its handler with the grid's double click, so the default item and the double click
    // behave alike.
    PopupSeleccionarMovil = accion("PopupSeleccionarMovil", &TFrame_Lista_Moviles::StringGridDblClick);
    PopupMenuListaMoviles->setDefaultAction(PopupSeleccionarMovil);
    PopupSeleccionarCampos = accion("PopupSeleccionarCampos", &TFrame_Lista_Moviles::PopupSeleccionarCamposClick);
    PopupMobileProperties = accion("PopupMobileProperties", &TFrame_Lista_Moviles::PopupMobilePropertiesClick);
    PopupMobileStatistics = accion("PopupMobileStatistics", &TFrame_Lista_Moviles::PopupMobileStatisticsClick);
    PopupTrackOptions = accion("PopupTrackOptions", &TFrame_Lista_Moviles::PopupTrackOptionsClick);
    PopupZoomToIt = accion("PopupZoomToIt", &TFrame_Lista_Moviles::PopupZoomToItClick);

    QTableWidget& grid = Frame_Lista_PropMoviles->Grid();
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // The point comes in coordinates of the viewport, which excludes the headers, so it is mapped
    // through the viewport and not through the grid.
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, &grid](const QPoint& p) { PopupMenuListaMoviles->popup(grid.viewport()->mapToGlobal(p)); });
    connect(&grid, &QTableWidget::cellClicked, this, [this] { StringGridClick(); });
    connect(&grid, &QTableWidget::cellDoubleClicked, this, [this] { StringGridDblClick(); });
    // Stores the new column list as text in the setting that Carga_Campos reads, so the two must
    // keep the same format.
    Frame_Lista_PropMoviles->Columnas_Cambiadas = [](TFrame_Lista_Elementos* l) {
        DString texto;
        l->Campos.Retorna_Texto(texto);
        ConfigGPS->Campos_Lista_MultiMovingMap = texto.c_str();
    };
    // Only the interval is set here; the start waits for Inicializa, so that no tick comes before
    // the document is set.
    TimerActu.setInterval(300);
    connect(&TimerActu, &QTimer::timeout, this, [this] { TimerActuTimer(); });
}

void TFrame_Lista_Moviles::Inicializa(TDatos_ZarvoGPS* documento)
{
    documento_ = documento;
    Frame_Lista_PropMoviles->Documento = documento;
    // The grid receives the addresses of the sort settings, not copies, so ConfigGPS has to
    // outlive its use of them.
    Frame_Lista_PropMoviles->Config_Campo_Orden = &ConfigGPS->Campo_Ordenar_ListaMovingMap;
    Frame_Lista_PropMoviles->Config_Ascendente = &ConfigGPS->Sentido_Ordenar_ListaMovingMap;
    Carga_Campos();
    PopupSeleccionarMovil->setText(Q(IdiomaMovingmap.Texto(79)));
    PopupSeleccionarCampos->setText(Q(IdiomaVuelos.Texto(43)));
    PopupMobileProperties->setText(Q(IdiomaMovingmap.Texto(81)));
    PopupMobileStatistics->setText(Q(IdiomaMovingmap.Texto(77)));
    PopupTrackOptions->setText(Q(IdiomaMovingmap.Texto(82)));
    PopupZoomToIt->setText(Q(IdiomaGPS.Texto(78)));
    Actualiza();
    TimerActu.start();
}

void TFrame_Lista_Moviles::Carga_Campos()
{
    TFrame_Lista_Elementos& l = *Frame_Lista_PropMoviles;
    l.Campos.Vacia();
    l.Campos.Lee_Texto(ConfigGPS->Campos_Lista_MultiMovingMap.Valor().c_str());
    l.Inicializa();
    l.Pon_Columnas();
}

void TFrame_Lista_Moviles::Actualiza()
{
    // Without a document or a fleet n is 0: the grid is left without rows and the status panel is
    // shown.
    TInterfazFlota* flota = documento_ ? documento_->Flota.get() : nullptr;
    TFrame_Lista_Elementos& l = *Frame_Lista_PropMoviles;
    l.Elementos.Vacia();
    TElementoGPS* seguido = nullptr;
    const int n = flota ? flota->Num_Moviles() : 0;
    for (int i = 0; i < n; i++) {
        TInterfazMovil* m = flota->Movil(i);
        // Skipped mobiles make row numbers differ from fleet indices: with mobile 0 hidden, mobile
        // 1 is inserted first. The followed one is therefore matched by fleet index and passed on
        // as a pointer, which stays null if it is hidden.
        if (!m || !m->Tiene_Flag(Flag_Visible)) continue;
        l.Elementos.Inserta(m);
        if (i == flota->Movil_Seguido()) seguido = m;
    }
    l.Rellena(seguido);
    // The reading of a remote fleet: its progress while it runs.
    bool activo = false;
    int posicion = 0, total = 0;
    DString texto;
    if (flota) flota->Estado_Lectura_Flota(activo, posicion, total, texto);
    ProgressBarProcesos->setVisible(activo);
    if (activo) {
        // A maximum of 0 would turn the bar into Qt's busy indicator, so it is at least 1. With
        // total 0 and posicion 5 the bar gets maximum 1 and value 1.
        ProgressBarProcesos->setMaximum(std::max(total, 1));
        ProgressBarProcesos->setValue(std::clamp(posicion, 0, std::max(total, 1)));
    }
    LabelProcesos->setText(Q(texto.c_str()));
    // The panel also shows for an empty fleet with no reading under way; n counts hidden mobiles
    // too, so a fleet with all its mobiles hidden does not bring it up.
    PanelStatusDescargas->setVisible(activo || n == 0);
}

TInterfazMovil* TFrame_Lista_Moviles::Movil_Fila() const
{
    // Two selected rows still give the mobile of the current one. The cast below gives null for a
    // missing element or one that is not a mobile.
    if (Frame_Lista_PropMoviles->Num_Seleccionados() >= 3) return nullptr;
    return dynamic_cast<TInterfazMovil*>(Frame_Lista_PropMoviles->Elemento_Actual());
}

void TFrame_Lista_Moviles::TimerActuTimer()
{
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    // ultimo_ms_ starts at 0, so the first tick refreshes at once. Later the test passes on the
    // first tick beyond 4000 ms: with exact 300 ms ticks that is the 14th, at 4200 ms.
    if (ahora - ultimo_ms_ > 4000) {
        Actualiza();
        ultimo_ms_ = ahora;
    }
    Anima_Retardo();
}

// With a display delay the mobiles move between fixes: the view follows the
// selected mobile's delayed position, or repaints, whenever the last paint allows.
void TFrame_Lista_Moviles::Anima_Retardo()
{
    auto* visor = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    // Delays of half a second or less are not animated, and a viewer that cannot repaint yet is
    // left for the next tick.
    if (!visor || Config_Base().Animacion_Retardada.Valor_Dif().Segundos <= 0.5 || !visor->Puede_Repintar()) return;
    const int modo = ConfigGPS->CenterMode_MovingMap;
    TInterfazFlota* flota = visor->Flota.get();
    const int i = flota ? flota->Movil_Seguido() : -1;
    TPuntoCoord posicion;
    // Only center modes 2 and 3 move the view. The index is -1 without a fleet, so the range test
    // also keeps the null pointer from being used; a mobile that gives no position leads to the
    // plain repaint.
    if ((modo == 2 || modo == 3) && i >= 0 && i < flota->Num_Moviles() && flota->Movil(i)->Retorna_Posicion(posicion))
        visor->Centra_en_Posicion(posicion);
    else
        visor->Repinta(nullptr);
}

// The viewer selects the row's mobile (and comes to it when it changed); false
// without one.
bool TFrame_Lista_Moviles::Sigue_Movil()
{
    auto* visor = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    return visor && visor->Selecciona_Movil_Visor(Movil_Fila());
}

void TFrame_Lista_Moviles::StringGridClick()
{
    // Sigue_Movil comes first in the test, so the mobile is selected even when no callback is set.
    if (Sigue_Movil() && Al_Seleccionar) Al_Seleccionar();
}

void TFrame_Lista_Moviles::StringGridDblClick()
{
    // Success here also proves that documento_ is set, which the next line relies on.
    if (!Sigue_Movil()) return;
    TInterfazFlota* flota = documento_->Flota.get();
    // In a fleet of several mobiles the double click only selects; the callbacks below are for a
    // fleet of one.
    if (flota->Num_Moviles() > 1) return;
    if (Al_Doble_Click) Al_Doble_Click();
    if (Al_Seleccionar) Al_Seleccionar();
}

void TFrame_Lista_Moviles::PopupSeleccionarCamposClick()
{
    // A false result leaves the grid as it is. Otherwise the columns are rebuilt before the rows
    // that fill them.
    if (!TForm_Seleccion_Campos::Campos_Lista_Moviles(false)) return;
    Carga_Campos();
    Actualiza();
}

void TFrame_Lista_Moviles::PopupMobilePropertiesClick()
{
    if (TInterfazMovil* m = Movil_Fila(); m && Al_Propiedades) Al_Propiedades(m);
}

// The fleet keeps no statistics of a mobile: the box shows the empty text.
void TFrame_Lista_Moviles::PopupMobileStatisticsClick()
{
    if (!Movil_Fila()) return;
    ui::Caja_Mensaje("", IdiomaGPS.Texto(1), 0, this);
}

void TFrame_Lista_Moviles::PopupTrackOptionsClick()
{
    // The view draws the live tracks with the settings the page stored.
    Ejecuta_Opciones_Track_MovingMap(this);
    if (documento_) documento_->Repinta_Todo(nullptr);
}

void TFrame_Lista_Moviles::PopupZoomToItClick()
{
    TInterfazMovil* m = Movil_Fila();
    auto* visor = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    TVolGPS* track = m ? m->Track() : nullptr;
    TRectCoord extension;
    // The extension is used only once Calcula_Extension has returned true; without a viewer, a
    // track or an extension the view stays where it is.
    if (visor && track && track->Calcula_Extension(extension)) visor->Zoom_A_Rect(extension, 1000);
}

void TFrame_Lista_Moviles::Recoloca()
{
    QPalette p = PanelStatusDescargas->palette();
    // The day color is read from the frame's own palette, because the panel's may still hold the
    // black of an earlier call.
    p.setColor(QPalette::Window, ConfigGPS->Vision_Nocturna ? QColor(Qt::black) : palette().color(QPalette::Button));
    PanelStatusDescargas->setPalette(p);
    Frame_Lista_PropMoviles->Actualiza_Colores();
    TFrameAlojado::Recoloca();
}

/*
 * Fills a grid with the points of one track and turns clicks, menu entries and the wheel into
 * actions on that track and its viewer. Muestra_Track sets the shared state (Track, Visor,
 * Modo_Roadbook) and then, in this order, the heights, columns, rows and texts; later changes go
 * through the same helpers. The column list lives as text in a setting that depends on the layout:
 * Pon_Columnas reads it, the field dialog and Guarda_Anchos write it back. Row numbers and point
 * numbers can differ, so handlers convert between them through the model before they touch the
 * track. Edits change the track first, then refill the grid and select a row again.
 */
#include "data/forms/Unit_frame_lista_puntos.h"

#include "app/mainwindow/Listbox_iconos.h"
#include "app/view/Pagina_web_tabla.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Procesos_lentos.h"
#include "base/Reloj_tierra.h"
#include "coords/Punto_proy.h"
#include "data/Catalogo_campos.h"
#include "data/Listas_campos.h"
#include "data/forms/Modelo_lista_puntos.h"
#include "data/forms/Unit_form_edit_punttrack.h"
#include "drawing/Tdibigymask.h"
#include "platform/shell/Escritorio.h"
#include "platform/ui/Registro_forms.h"
#include "tracks/Vol_gps.h"
#include "platform/ui/Ancho_columnas.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A line number means something only together with its language section: the first three here are
// read from IdiomaVuelos, Linea_Zoom from IdiomaGPS.
constexpr int Linea_Editar = 241;
constexpr int Linea_Campos = 43;
constexpr int Linea_Borrar = 11;
constexpr int Linea_Zoom = 78;
// "Menu" section: the export and roadbook entries.
constexpr int Linea_Exportar = 376;
constexpr int Linea_Roadbook = 375;
// Read from IdiomaGPS, whereas the export title below is read from IdiomaMenu.
constexpr int Linea_Titulo_Error = 1;
constexpr int Linea_Titulo_Exportar = 51;
constexpr int Tipo_Dialogo_HTML = 11;
// A single point has no extent of its own, so Rect_Puntos_Zoom grows its rectangle by this much.
constexpr double Margen_Punto = 100.0;
constexpr double Escala_Limite = 1000.0;

// Notes wrapped in their cell, icons scaled down to the cell height; every other
// cell as the view draws it.
class TDelegadoPuntos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        // The base class paints first: background, selection and plain text. The branches below
        // then draw over it.
        QStyledItemDelegate::paint(painter, opcion, indice);
        // The cast holds because the grid has a TModeloListaPuntos as its direct model. A proxy
        // model put in between would make indice.model() something else.
        const auto* modelo = static_cast<const TModeloListaPuntos*>(indice.model());
        const int campo = modelo->Columnas()[size_t(indice.column())].campo;
        const QRect r = opcion.rect;
        if (campo == Campo_Nota) {
            const bool elegida = opcion.state & QStyle::State_Selected;
            // The base has already drawn the note on its own terms, so the cell is filled again
            // before the wrapped text goes in; without the fill both texts would show on top of
            // each other.
            painter->fillRect(r, elegida ? opcion.palette.highlight() : QBrush(Qt::white));
            painter->setPen(elegida ? opcion.palette.highlightedText().color() : opcion.palette.text().color());
            painter->drawText(r.adjusted(2, 1, -2, -1), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                              indice.data().toString());
        } else if (campo == Campo_Icono_1 || campo == Campo_Icono_2) {
            // The icon travels through the variant as a void pointer, so the role must hold
            // exactly a TDibIGyMask pointer. An empty variant gives null and the cell stays as the
            // base drew it.
            auto* bitmap = static_cast<TDibIGyMask*>(indice.data(TModeloListaPuntos::Rol_Icono).value<void*>());
            if (!bitmap || bitmap->Vacio()) return;
            // One pixel in from the corner unless it is scaled to the cell.
            const bool alto = bitmap->Retorna_Alto() > r.height();
            Pinta_Bitmap_Alto(*painter, alto ? r.topLeft() : r.topLeft() + QPoint(1, 1), r.height(), *bitmap);
        }
    }
};

// Takes UTF-8 text; null becomes an empty string.
QString Texto_Qt(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// The page of the export: a column per field, a row per point.
struct TExportacion {
    // Both pointers are borrowed. The callers build this struct on their own stack, so it is valid
    // only while they wait for the export.
    const TFrame_Lista_Puntos* frame;
    const char* fichero;
};

// Has the signature Ejecuta_Proceso_Lento expects, so its data arrives as void pointer. The
// monitor may be null, as when Escribe_HTML calls it directly. The file name is used only in the
// last step, so a cancelled run returns before Guarda is reached.
bool Exporta_Puntos(void* datos, DString& error, TMonitorProc* monitor)
{
    auto* e = static_cast<TExportacion*>(datos);
    const TFrame_Lista_Puntos& f = *e->frame;
    TPaginaWEBTabla pagina("Track Points");
    for (int k = 0; k < f.Campos.Num(); k++) {
        const int id = f.Campos.Elem(k).id;
        DString nombre, unidad;
        Retorna_Nombre_Campo(id, nombre);
        Retorna_Nombre_Unidad_Campo(id, unidad);
        // The unit joins the heading only when the field has a unit type and a unit name: "Speed"
        // with "km/h" becomes "Speed[km/h]".
        if (Retorna_Tipo_Unidad_Campo(id) != 0 && !unidad.Es_Vacia()) nombre << "[" << unidad << "]";
        pagina.Anyade_Columna(nombre.c_str(), Ancho_Columna_Campo(id));
    }
    TVolGPS& track = *f.Track;
    if (monitor) monitor->Pon_Total(track.Num());
    // Goes through the points of the track, not the rows of the grid, so the roadbook layout
    // changes the exported columns but leaves no point out.
    for (int i = 0; i < track.Num(); i++) {
        if (monitor && monitor->Cancelado()) {
            error = "Cancelled";
            return false;
        }
        std::string fila;
        for (int k = 0; k < f.Campos.Num(); k++) {
            TValCampo v;
            track.Retorna_Val_Campo_Punto(f.Campos.Elem(k).id, i, v, false, true);
            std::string texto = v.texto.c_str();
            // Tabs separate the cells of a row, so a tab inside a value would push the rest of the
            // row one column to the right.
            std::replace(texto.begin(), texto.end(), '\t', ' ');
            if (k > 0) fila += '\t';
            fila += texto;
        }
        pagina.Anyade_Fila(fila.c_str());
        if (monitor) monitor->Avanza();
    }
    return pagina.Guarda(e->fichero, error);
}

} // namespace

// Indices outside the track and points without a valid position are skipped. The rectangle is
// emptied first, so it holds nothing from the caller and stays empty when the result is false.
bool Rect_Puntos_Zoom(const TVolGPS& track, const std::vector<int>& puntos, TRectCoord& rect)
{
    rect.Vacia();
    int validos = 0;
    for (const int i : puntos)
        if (i >= 0 && i < track.Num() && track.Punto(i).Posicion.Es_Valido()) {
            rect.Anyadir_Punto(track.Punto(i).Posicion, 0, true);
            validos++;
        }
    if (validos == 1) rect.Amplia(Margen_Punto);
    return validos > 0;
}

// Builds the widgets and connections without a track. The menu entries have no text until
// Muestra_Track calls Pon_Textos.
TFrame_Lista_Puntos::TFrame_Lista_Puntos(QWidget* padre)
    : TFrameListaPuntosBase(padre), panel_nom_(new QLabel(this)), grid_(new QTableView(this)),
      modelo_(new TModeloListaPuntos), popup_(new QMenu(this))
{
    setObjectName("Frame_Lista_Puntos");
    // The model is created without a parent; this line hands it to the frame, which then deletes
    // it.
    modelo_->setParent(this);
    panel_nom_->setObjectName("PanelNom");
    panel_nom_->setAlignment(Qt::AlignCenter);
    panel_nom_->setFrameShape(QFrame::Panel);
    grid_->setObjectName("StringGridPuntos");
    grid_->setModel(modelo_);
    grid_->setItemDelegate(new TDelegadoPuntos(grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setShowGrid(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setFixedHeight(Alto_Fila);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Without tracking, moves with no button pressed would not be reported and Columna_Raton would
    // go stale.
    grid_->setMouseTracking(true);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse and wheel events of a table go to its viewport and to the header's viewport, so the
    // filter is installed on those, not on the grid.
    grid_->viewport()->installEventFilter(this);
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(panel_nom_);
    capa->addWidget(grid_);

    popup_->setObjectName("PopupMenuPunts");
    edit_ = popup_->addAction(QString(), this, &TFrame_Lista_Puntos::PopupPuntsEditClick);
    seleccionar_campos_ = popup_->addAction(QString(), this, &TFrame_Lista_Puntos::PopupPuntsSeleccionarCamposClick);
    delete_ = popup_->addAction(QString(), this, &TFrame_Lista_Puntos::PopupPuntsDeleteClick);
    zoom_ = popup_->addAction(QString(), this, &TFrame_Lista_Puntos::PopupPuntsZoomToItClick);
    export_ = popup_->addAction(QString(), this, &TFrame_Lista_Puntos::PopupPuntsExportCSVClick);
    roadbook_ = popup_->addAction(QString(), this, &TFrame_Lista_Puntos::PopupPuntsRoadbookClick);
    edit_->setObjectName("PopupPuntsEdit");
    seleccionar_campos_->setObjectName("PopupPuntsSeleccionarCampos");
    delete_->setObjectName("PopupPuntsDelete");
    zoom_->setObjectName("PopupPuntsZoomToIt");
    export_->setObjectName("PopupPuntsExportCSV");
    roadbook_->setObjectName("PopupPuntsRoadbook");
    roadbook_->setCheckable(true);
    // Stays hidden until Pon_Textos gives it its text and check state.
    roadbook_->setVisible(false);
    popup_->setDefaultAction(edit_);

    connect(grid_, &QTableView::clicked, this, &TFrame_Lista_Puntos::StringGridPuntosClick);
    connect(grid_, &QTableView::doubleClicked, this, &TFrame_Lista_Puntos::PopupPuntsEditClick);
    // For a scroll area this position is in viewport coordinates, so the viewport does the mapping
    // to the screen; mapping with the grid would be off by the header height.
    connect(grid_, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& p) { popup_->popup(grid_->viewport()->mapToGlobal(p)); });
}

TFrame_Lista_Puntos::~TFrame_Lista_Puntos() = default;

// Each layout keeps its own field list. Reads and writes both follow Modo_Roadbook, so the mode
// has to be switched before Pon_Columnas runs, or the columns of the other layout are loaded.
TstringConfig& TFrame_Lista_Puntos::Setting_Campos() const
{
    return Modo_Roadbook ? ConfigGPS->_Roadbook : ConfigGPS->Lista_Puntos;
}

void TFrame_Lista_Puntos::Muestra_Track(TVolGPS* track, TVisor_ZarvoGPS* visor, bool muestra_nombre, int punto,
                                        bool roadbook)
{
    Track = track;
    Visor = visor;
    // Gives the model a test for whether its track is still alive: with a viewer, the track must
    // still be contained in it; without one it counts as valid. The lambda keeps the viewer
    // pointer, so it is renewed with every call.
    modelo_->Pon_Vigencia([visor](const TVolGPS* t) { return !visor || visor->Contiene_Elemento(t); });
    // Must come before the three calls below: the row heights, the setting read for the columns
    // and the choice of rows depend on it.
    Modo_Roadbook = roadbook;
    Pon_Alturas();
    Pon_Columnas();
    Rellena();
    Pon_Textos();
    DString nombre;
    // A null track is accepted: the name stays empty and the model is given a null track.
    if (Track) Track->Retorna_Nombre(nombre);
    panel_nom_->setText(Texto_Qt(nombre.c_str()));
    panel_nom_->setVisible(muestra_nombre);
    Selecciona_Punto(punto);
}

void TFrame_Lista_Puntos::Pon_Textos()
{
    edit_->setText(Texto_Qt(IdiomaVuelos.Texto(Linea_Editar)));
    seleccionar_campos_->setText(Texto_Qt(IdiomaVuelos.Texto(Linea_Campos)));
    delete_->setText(Texto_Qt(IdiomaVuelos.Texto(Linea_Borrar)));
    zoom_->setText(Texto_Qt(IdiomaGPS.Texto(Linea_Zoom)));
    export_->setText(Texto_Qt(IdiomaMenu.Texto(Linea_Exportar)));
    roadbook_->setText(Texto_Qt(IdiomaMenu.Texto(Linea_Roadbook)));
    roadbook_->setVisible(true);
    roadbook_->setChecked(Modo_Roadbook);
}

void TFrame_Lista_Puntos::Pon_Alturas()
{
    grid_->verticalHeader()->setDefaultSectionSize(Modo_Roadbook ? Alto_Fila_Roadbook : Alto_Fila);
    grid_->verticalHeader()->setMinimumSectionSize(Alto_Fila);
}

// Reloads the field list from the setting, so changes made to Campos and not stored are lost here.
// The widths are copied out first because the column list is moved into the model, and they are
// applied afterwards because the grid has the new columns only then.
void TFrame_Lista_Puntos::Pon_Columnas()
{
    Campos.Vacia();
    Campos.Lee_Texto(Setting_Campos().c_str());
    auto columnas = TModeloListaPuntos::Columnas_De(Campos, Columna_Zona, Hay_Posicion);
    std::vector<int> anchos;
    for (const auto& c : columnas) anchos.push_back(c.ancho);
    modelo_->Pon_Columnas(std::move(columnas));
    for (size_t i = 0; i < anchos.size(); i++) grid_->setColumnWidth(int(i), anchos[i]);
    ui::Ensancha_A_Cabeceras(*grid_->horizontalHeader());
}

void TFrame_Lista_Puntos::Rellena()
{
    TRelojTierra espera;
    modelo_->Pon_Track(Track, Modo_Roadbook);
}

// Remembers the point instead of the row, because a refill can put the same point on another row.
void TFrame_Lista_Puntos::Refresca()
{
    const int actual = modelo_->Punto_De_Fila(grid_->currentIndex().row());
    Rellena();
    Selecciona_Punto(actual);
}

// A row outside the table is ignored, so callers may pass -1. The current column is kept, or
// column 0 when nothing is current. Selecting from code does not emit clicked, so the marks on the
// map are not touched from here.
void TFrame_Lista_Puntos::Selecciona_Fila(int fila)
{
    if (fila < 0 || fila >= modelo_->rowCount()) return;
    const QModelIndex i = modelo_->index(fila, std::max(0, grid_->currentIndex().column()));
    grid_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(i);
}

void TFrame_Lista_Puntos::Selecciona_Punto(int punto)
{
    Selecciona_Fila(modelo_->Fila_De_Punto(punto));
}

std::vector<int> TFrame_Lista_Puntos::Puntos_Seleccionados() const
{
    std::vector<int> puntos;
    for (const QModelIndex& i : grid_->selectionModel()->selectedRows()) {
        const int p = modelo_->Punto_De_Fila(i.row());
        if (p >= 0) puntos.push_back(p);
    }
    // selectedRows promises no order, while deletion depends on ascending indices; rows without a
    // point have been left out above.
    std::sort(puntos.begin(), puntos.end());
    return puntos;
}

// Sends the whole selection to the viewer on each click, so an empty selection passes a count of
// 0. The zoom handler also queues this method to put the marks back.
void TFrame_Lista_Puntos::StringGridPuntosClick()
{
    if (!Visor || !Track) return;
    const std::vector<int> puntos = Puntos_Seleccionados();
    Visor->Marca_Puntos_Track(Track, int(puntos.size()), puntos.data());
    Notifica_Uso();
}

void TFrame_Lista_Puntos::PopupPuntsEditClick()
{
    const int fila = grid_->currentIndex().row();
    const int punto = modelo_->Punto_De_Fila(fila);
    // With no current cell the row is -1, so the point test also covers an empty table.
    if (!Track || punto < 0) return;
    // Asked before the dialog opens, so a refusal leaves both the track and its signature as they
    // were.
    if (Visor && !Visor->Confirma_Modificar_Firmado(Track, true)) return;
    // A reference into the track: the dialog works on the stored point itself, so the track must
    // not gain or lose points while it is open.
    TPuntVol& p = Track->Punto(punto);
    if (Columna_Raton >= 0 && Columna_Raton < modelo_->columnCount() &&
        modelo_->Columnas()[size_t(Columna_Raton)].campo == Campo_Nota)
        Editor_Memo.Asigna(grid_->visualRect(modelo_->index(fila, Columna_Raton)), &p, Campo_Nota);
    TForm_Edit_PuntTrack dialogo(this);
    if (!dialogo.Ejecuta(p, Track, Visor ? Visor->Relieves.get() : nullptr)) return;
    // Reached only when the dialog was accepted. The signature no longer fits the changed data, so
    // it is cancelled along with marking the track modified.
    Track->Marca_Modificado();
    Track->Anula_Firma_IGC();
    Rellena();
    Selecciona_Punto(punto);
}

void TFrame_Lista_Puntos::PopupPuntsDeleteClick()
{
    const std::vector<int> puntos = Puntos_Seleccionados();
    if (!Track || puntos.empty()) return;
    if (Visor && !Visor->Confirma_Modificar_Firmado(Track, false)) return;
    // Taken before the deletion, while the model still knows the point; it decides where the
    // selection lands afterwards.
    const int primera = modelo_->Fila_De_Punto(puntos.front());
    // Goes from the highest index down so the remaining indices stay right. With points 3 and 7,
    // removing 3 first would turn the old 7 into 6 and the next step would delete the wrong one.
    for (auto it = puntos.rbegin(); it != puntos.rend(); ++it) {
        // The undo record needs the point, so it is made while the point still exists.
        if (Visor) Visor->Undo_Elementos.Registra(&Track->Punto(*it), TUnUndoEditElementoGPS::Borrado);
        Track->Borra_Punto(*it, false);
    }
    // Run once after the loop, not once per deleted point.
    Track->Recalculate(true);
    Track->Actualiza_Firma_Tras_Edicion();
    if (Visor) Visor->Repinta(nullptr);
    Rellena();
    // Selects the row that moved up into the gap. With 10 rows and the last two deleted, primera
    // is 8 and 8 rows remain, so min(8, 7) picks row 7. When no row is left the result is -1,
    // which Selecciona_Fila ignores.
    Selecciona_Fila(std::min(primera, modelo_->rowCount() - 1));
}

void TFrame_Lista_Puntos::PopupPuntsZoomToItClick()
{
    TRectCoord rect;
    if (!Visor || !Track || !Rect_Puntos_Zoom(*Track, Puntos_Seleccionados(), rect)) return;
    Visor->Zoom_A_Rect(rect, Escala_Limite);
    // The repaint clears the marks: the click is repeated once the zoom is through.
    QMetaObject::invokeMethod(this, &TFrame_Lista_Puntos::StringGridPuntosClick, Qt::QueuedConnection);
}

// Uses the same export as the menu but runs it directly and without a monitor, so it cannot be
// cancelled.
bool TFrame_Lista_Puntos::Escribe_HTML(const char* fichero, DString& error) const
{
    TExportacion e{this, fichero};
    return Exporta_Puntos(&e, error, nullptr);
}

void TFrame_Lista_Puntos::PopupPuntsExportCSVClick()
{
    if (!Track) return;
    TStringNomFitx fichero;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_HTML, fichero, Guardar_Aviso, IdiomaMenu.Texto(Linea_Titulo_Exportar)))
        return;
    TExportacion e{this, fichero.c_str()};
    DString error;
    // On success the written page is opened through its file URL; otherwise the text left in error
    // is shown.
    if (Ejecuta_Proceso_Lento(Exporta_Puntos, &e, error, "Exporting track data", "Exporting track data", false,
                              true, true)) {
        std::string error_abrir;
        platform::Abre_Url(platform::Url_Fichero(fichero.c_str()), error_abrir);
    } else {
        Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(Linea_Titulo_Error), Estilo_Error);
    }
}

void TFrame_Lista_Puntos::PopupPuntsSeleccionarCamposClick()
{
    TCampos ofrecidos;
    Campos_Puntos_Track(ofrecidos);
    TForm_Seleccion_Campos dialogo(this);
    // The dialog works on Campos directly, and ofrecidos limits what can be chosen.
    if (!dialogo.Ejecuta(Campos, ofrecidos, false)) return;
    DString texto;
    Campos.Retorna_Texto(texto);
    // Has to be stored before Pon_Columnas, which reads the list back from the setting; otherwise
    // the new choice would be overwritten by the old one.
    Setting_Campos().Pon(texto.c_str());
    Pon_Columnas();
    Rellena();
}

void TFrame_Lista_Puntos::PopupPuntsRoadbookClick()
{
    // The mode flips first because the calls below read it for the heights, the setting and the
    // rows.
    Modo_Roadbook = !Modo_Roadbook;
    roadbook_->setChecked(Modo_Roadbook);
    Pon_Alturas();
    Pon_Columnas();
    Rellena();
}

bool TFrame_Lista_Puntos::Rueda_Raton(Qt::KeyboardModifiers, int delta, const QPoint&)
{
    const int n = modelo_->rowCount();
    // Besides having nothing to select, an empty table would give std::clamp an upper bound of -1,
    // below its lower bound, which is undefined.
    if (n == 0) return true;
    // One row per event, whatever the size of delta. With no current row (-1), either direction
    // ends on row 0.
    const int fila = std::clamp(grid_->currentIndex().row() + (delta > 0 ? -1 : 1), 0, n - 1);
    Selecciona_Fila(fila);
    return true;
}

void TFrame_Lista_Puntos::Guarda_Anchos()
{
    if (Hay_Posicion) return;
    bool cambiado = false;
    const auto& columnas = modelo_->Columnas();
    for (size_t i = 0; i < columnas.size(); i++) {
        // entrada leads from the column back to its entry in the field list, so the column number
        // must not be used as an index into Campos.
        TDatosCampo& entrada = Campos.Elem(columnas[i].entrada);
        const int ancho = grid_->columnWidth(int(i));
        if (entrada.parametro != ancho) {
            entrada.parametro = ancho;
            cambiado = true;
        }
    }
    // This runs on every move of a header drag, so the setting is written only when a width
    // differs.
    if (!cambiado) return;
    DString texto;
    Campos.Retorna_Texto(texto);
    Setting_Campos().Pon(texto.c_str());
}

// Moves are noted but not consumed, so the grid and its header still handle them. The vertical
// wheel goes to Rueda_Raton and moves the current row instead of scrolling; wheel events over the
// grid are swallowed either way.
bool TFrame_Lista_Puntos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(evento);
        const int x = m->position().toPoint().x();
        // columnAt gives -1 to the right of the last column, which is why PopupPuntsEditClick
        // checks the range.
        Columna_Raton = grid_->columnAt(x);
        if (objeto == grid_->horizontalHeader()->viewport() && (m->buttons() & Qt::LeftButton)) Guarda_Anchos();
    } else if (evento->type() == QEvent::Wheel && objeto == grid_->viewport()) {
        const auto* w = static_cast<QWheelEvent*>(evento);
        if (w->angleDelta().y() != 0) Rueda_Raton(w->modifiers(), w->angleDelta().y(), {});
        return true;
    }
    return TFrameListaPuntosBase::eventFilter(objeto, evento);
}

// Gives the table as text in the order shown: a "header: " line, a "rows: " line with the count,
// then one line per row, so two rows make four lines.
std::vector<std::string> TFrame_Lista_Puntos::Lineas_Tabla() const
{
    std::vector<std::string> lineas;
    const int columnas = modelo_->columnCount();
    QStringList cabecera;
    for (int c = 0; c < columnas; c++) cabecera << modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    lineas.push_back("header: " + cabecera.join('\t').toStdString());
    lineas.push_back("rows: " + std::to_string(modelo_->rowCount()));
    for (int r = 0; r < modelo_->rowCount(); r++) {
        QStringList celdas;
        for (int c = 0; c < columnas; c++) celdas << modelo_->Texto_Celda(r, c);
        lineas.push_back(celdas.join('\t').toStdString());
    }
    return lineas;
}

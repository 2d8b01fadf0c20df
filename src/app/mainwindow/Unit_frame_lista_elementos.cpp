/*
 * Shows a list of elements as a table with one row per element and one column per field, and lets
 * the user sort, reorder and export it. Elementos and Campos are the real state and the grid is a
 * copy: row r stands for Elementos.Primero() + r, and column c for Campos.Primero() + c.
 * Pon_Columnas has to run before Rellena, because cells can only be set in existing columns.
 * Changes of order are made in the lists first and the grid is then filled again. Painting goes
 * through a header and a delegate that call back into the frame, and header clicks are ignored
 * until Inicializa has run.
 */
#include "app/mainwindow/Unit_frame_lista_elementos.h"

#include "ui_Unit_frame_lista_elementos.h"

#include "app/mainwindow/Listbox_iconos.h"
#include "app/view/Pagina_web_tabla.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Config_base.h"
#include "base/Configuracion.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Tdibigymask.h"
#include "platform/gdi/Gdi_objetos.h"
#include "platform/shell/Escritorio.h"
#include "platform/ui/Ancho_columnas.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Unit types with special handling: the first is painted as a colour swatch, the second is sorted
// by its text, as is type 0.
constexpr int Unidad_Color = 14;
constexpr int Unidad_Texto = 6;
constexpr int Linea_Titulo_HTML = 51;
constexpr int Tipo_Dialogo_HTML = 11;
constexpr int Modo_Guardar = 3;
// Fields whose cells are drawn from the bitmap pointer that Rellena stores in the item.
const int Campos_Imagen[] = {149, 211, 703, 903};

bool Es_Campo_Imagen(int id)
{
    return std::find(std::begin(Campos_Imagen), std::end(Campos_Imagen), id) != std::end(Campos_Imagen);
}

// The header row: button face, the sort triangle and the title, drawn by the frame.
class TCabeceraLista : public QHeaderView {
public:
    TCabeceraLista(const TFrame_Lista_Elementos& frame, QWidget* padre)
        : QHeaderView(Qt::Horizontal, padre), frame_(frame)
    {
    }

protected:
    // The base implementation is not called, so Pinta_Cabecera has to draw the whole section,
    // background included.
    void paintSection(QPainter* painter, const QRect& rect, int columna) const override
    {
        frame_.Pinta_Cabecera(*painter, rect, columna);
    }

private:
    const TFrame_Lista_Elementos& frame_;
};

// Draws the standard cell first, with its selection and text, and then lets the frame paint over
// it. Where Pinta_Celda returns early, the standard drawing stays.
class TDelegadoLista : public QStyledItemDelegate {
public:
    TDelegadoLista(const TFrame_Lista_Elementos& frame, QObject* padre) : QStyledItemDelegate(padre), frame_(frame) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::paint(painter, opcion, indice);
        frame_.Pinta_Celda(*painter, opcion, indice.row(), indice.column());
    }

private:
    const TFrame_Lista_Elementos& frame_;
};

// The element's value of a field: its texts with tabs made blanks.
TValCampo Valor_Campo(TElementoGPS& e, int id, bool unidades_base)
{
    TValCampo v;
    // A refused field becomes an empty value, so callers can use the result without a check.
    if (!e.Retorna_Val_Campo_Global(id, v, unidades_base, false)) v = TValCampo();
    // Escribe_HTML joins the cells of a row with tabs; a tab inside a text would shift the cells
    // after it.
    v.texto.Reemplaza_Caracter('\t', ' ');
    return v;
}

QString Texto_Qt(const DString& t)
{
    return QString::fromUtf8(t.c_str());
}

} // namespace

TFrame_Lista_Elementos::TFrame_Lista_Elementos(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TFrame_Lista_Elementos>())
{
    ui_->setupUi(this);
    QTableWidget& grid = Grid();
    auto* cabecera = new TCabeceraLista(*this, &grid);
    grid.setHorizontalHeader(cabecera);
    cabecera->setSectionsMovable(true);
    // Sorting clicks are recognised in eventFilter instead, which can tell them from the start of
    // a column drag.
    cabecera->setSectionsClickable(false);
    grid.setItemDelegate(new TDelegadoLista(*this, &grid));
    grid.setMouseTracking(true);
    grid.viewport()->installEventFilter(this);
    cabecera->viewport()->installEventFilter(this);
    // The frame also filters its own events, so that the wheel moves the current row when the
    // event goes to the frame and not to the grid.
    installEventFilter(this);
    connect(cabecera, &QHeaderView::sectionMoved, this,
            [this](int, int antes, int despues) { Columna_Movida(antes, despues); });
    connect(cabecera, &QHeaderView::sectionResized, this,
            [this](int columna, int, int ancho) { Columna_Redimensionada(columna, ancho); });
    connect(ui_->BotSubir, &QToolButton::clicked, this, [this] { BotSubirClick(); });
    connect(ui_->BotBajar, &QToolButton::clicked, this, [this] { BotBajarClick(); });
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the generated
// header is included in this source.
TFrame_Lista_Elementos::~TFrame_Lista_Elementos() = default;

QTableWidget& TFrame_Lista_Elementos::Grid() const
{
    return *ui_->StringGrid;
}

void TFrame_Lista_Elementos::Inicializa()
{
    // From here on eventFilter accepts header presses as possible sorting clicks.
    Inicializado = true;
    if (Config_Campo_Orden) Campo_Orden = Config_Campo_Orden->Valor();
    if (Config_Ascendente) Sentido_Orden = Config_Ascendente->Valor() ? 1 : -1;
    // Focus is set from the event loop, after the current call has finished. With the grid as
    // context object, the pending call is dropped if the grid is destroyed first.
    if (isVisible() && Grid().isVisible()) QTimer::singleShot(0, &Grid(), [g = &Grid()] { g->setFocus(); });
}

void TFrame_Lista_Elementos::Pon_Columnas()
{
    QTableWidget& grid = Grid();
    // Setting widths makes the header emit sectionResized; the flag stops Columna_Redimensionada
    // from taking these for changes by the user and reporting them.
    rellenando_ = true;
    grid.setColumnCount(Campos.Num());
    for (int i = 0; i < Campos.Num(); i++) {
        TDatosCampo& campo = Campos.Elem(Campos.Primero() + i);
        DString titulo;
        Retorna_Nombre_Corto_Campo(campo.id, titulo);
        if (Unidades_Cabecera && Retorna_Tipo_Unidad_Campo(campo.id) != 0) {
            DString unidad;
            Retorna_Nombre_Unidad_Campo(campo.id, unidad);
            if (!unidad.Es_Vacia()) {
                titulo += " [";
                titulo += unidad;
                titulo += "]";
            }
        }
        grid.setHorizontalHeaderItem(i, new QTableWidgetItem(Texto_Qt(titulo)));
        // usuario1 holds the column's width in pixels. Zero or less means none has been set yet,
        // and the field's default is stored in its place.
        if (campo.usuario1 <= 0) campo.usuario1 = Ancho_Columna_Campo(campo.id);
        grid.setColumnWidth(i, campo.usuario1);
    }
    ui::Ensancha_A_Cabeceras(*grid.horizontalHeader());
    rellenando_ = false;
}

// Null is refused; without a Documento every other pointer passes. Rellena, Escribe_HTML and the
// image and text painting ask here before they use an element.
bool TFrame_Lista_Elementos::Vigente(TElementoGPS* e) const
{
    return e && (!Documento || Documento->Contiene_Elemento(e));
}

void TFrame_Lista_Elementos::Rellena(TElementoGPS* elemento)
{
    QTableWidget& grid = Grid();
    const int n = Elementos.Num();
    // An empty list still gets one row, which is filled with blank items below. Fila_Actual does
    // not count it as an element.
    grid.setRowCount(std::max(1, n));
    int actual = -1;
    for (int r = 0; r < n; r++) {
        TElementoGPS* e = &Elementos.Elem(Elementos.Primero() + r);
        if (!Vigente(e)) break;
        for (int c = 0; c < Campos.Num(); c++) {
            TValCampo v = Valor_Campo(*e, Campos.Elem(Campos.Primero() + c).id, false);
            auto* item = new QTableWidgetItem(v.icono ? QString() : Texto_Qt(v.texto));
            // The item keeps only the address of the icon and does not own it; Pinta_Celda reads
            // it back from the same role.
            if (v.icono) item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(v.icono)));
            grid.setItem(r, c, item);
        }
        if (e == elemento && actual < 0) actual = r;
    }
    if (n == 0)
        for (int c = 0; c < grid.columnCount(); c++) grid.setItem(0, c, new QTableWidgetItem());
    // When elemento is null or not found, the current row is not touched.
    if (actual >= 0) Pon_Fila(actual);
}

void TFrame_Lista_Elementos::Rellena_Indice(int indice)
{
    // The index is in the numbering of Elementos, not a row. An index that does not exist refills
    // the grid without choosing a row.
    Rellena(Elementos.Existe(indice) ? &Elementos.Elem(indice) : nullptr);
}

// Tells whether a goes before b in the current direction. Equal values give false both ways, so
// Ordena makes no swap for them. As text "10" comes before "9", as numbers after it.
bool TFrame_Lista_Elementos::Mejor(const TValCampo& a, const TValCampo& b) const
{
    const int tipo = Retorna_Tipo_Unidad_Campo(Campo_Orden);
    const int orden = tipo != 0 && tipo != Unidad_Texto ? (a.valor < b.valor ? -1 : a.valor > b.valor ? 1 : 0)
                                                         : std::strcmp(a.texto.c_str(), b.texto.c_str());
    return Sentido_Orden > 0 ? orden < 0 : orden > 0;
}

void TFrame_Lista_Elementos::Ordena(TElementoGPS* elemento)
{
    // -1 means that no sort field is chosen; the order and the grid are left alone.
    if (Campo_Orden == -1) return;
    TRelojTierra espera;
    // Taken before the rows move, so that the same element can be made current again afterwards.
    TElementoGPS* conserva = elemento ? elemento : Elemento_Actual();
    const int base = Elementos.Primero();
    // Each value is asked once; the selection sort then runs over them.
    std::vector<TValCampo> valores;
    valores.reserve(size_t(Elementos.Num()));
    // Values are asked in base units, unlike the displayed ones, so the numbers compare on one
    // scale.
    for (int i = 0; i < Elementos.Num(); i++) valores.push_back(Valor_Campo(Elementos.Elem(base + i), Campo_Orden, true));
    for (int i = 0; i < Elementos.Num(); i++) {
        int mejor = i;
        for (int j = i + 1; j < Elementos.Num(); j++)
            if (Mejor(valores[size_t(j)], valores[size_t(mejor)])) mejor = j;
        if (mejor == i) continue;
        // List and values must be swapped together, or later passes would compare values belonging
        // to other elements. Ascending 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3.
        Elementos.Intercambia(base + i, base + mejor);
        std::swap(valores[size_t(i)], valores[size_t(mejor)]);
    }
    Rellena(nullptr);
    // Indice answers in list numbering; subtracting base turns it into a row.
    const int fila = conserva ? Elementos.Indice(conserva) : -1;
    if (fila >= 0) Pon_Fila(fila - base);
    Grid().viewport()->update();
}

// Measures from the topmost to the lowest selected row, so ranges that cover the same rows in
// different columns are not counted twice: rows 2 to 4 and 5 to 6 give 5. With no range the
// current row counts as one.
int TFrame_Lista_Elementos::Num_Seleccionados() const
{
    const QList<QTableWidgetSelectionRange> rangos = Grid().selectedRanges();
    if (rangos.isEmpty()) return Grid().currentRow() >= 0 ? 1 : 0;
    int arriba = rangos[0].topRow(), abajo = rangos[0].bottomRow();
    for (const QTableWidgetSelectionRange& r : rangos) {
        arriba = std::min(arriba, r.topRow());
        abajo = std::max(abajo, r.bottomRow());
    }
    return abajo - arriba + 1;
}

bool TFrame_Lista_Elementos::Esta_Seleccionado(TElementoGPS* elemento) const
{
    const int i = Elementos.Indice(elemento);
    if (i < 0) return false;
    const int fila = i - Elementos.Primero();
    const QList<QTableWidgetSelectionRange> rangos = Grid().selectedRanges();
    // The same fallback as in Num_Seleccionados: without ranges the current row is the selection.
    if (rangos.isEmpty()) return fila == Grid().currentRow();
    for (const QTableWidgetSelectionRange& r : rangos)
        if (fila >= r.topRow() && fila <= r.bottomRow()) return true;
    return false;
}

TElementoGPS* TFrame_Lista_Elementos::Elemento_Actual() const
{
    const int i = Fila_Actual();
    return i >= 0 ? &Elementos.Elem(Elementos.Primero() + i) : nullptr;
}

// Gives -1 for the blank row of an empty list too, since the row is checked against Elementos and
// not against the grid. Elemento_Actual then returns null.
int TFrame_Lista_Elementos::Fila_Actual() const
{
    const int fila = Grid().currentRow();
    return fila >= 0 && fila < Elementos.Num() ? fila : -1;
}

void TFrame_Lista_Elementos::Pon_Fila(int indice)
{
    // Keeps the current column; with none, currentColumn() is -1 and column 0 is used.
    Grid().setCurrentCell(indice, std::max(0, Grid().currentColumn()));
}

// Counts rows from 1, so the first element's row gives 1; -1 means that the mouse is over no row
// or has no recorded position. The position is the one eventFilter took in viewport coordinates,
// as rowAt expects.
int TFrame_Lista_Elementos::Fila_Raton() const
{
    if (raton_y_ < 0) return -1;
    const int fila = Grid().rowAt(raton_y_);
    return fila < 0 ? -1 : fila + 1;
}

void TFrame_Lista_Elementos::Muestra_Botones()
{
    ui_->PanelBotonesUpDown->show();
}

void TFrame_Lista_Elementos::Actualiza_Colores()
{
    QPalette p = Grid().palette();
    const bool noche = Config_Base().Vision_Nocturna.Valor();
    // Day colours come from the frame's palette and not from the grid's, which still holds black
    // and white after night vision.
    p.setColor(QPalette::Base, noche ? QColor(Qt::black) : palette().color(QPalette::Button));
    p.setColor(QPalette::Text, noche ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    Grid().setPalette(p);
}

// Uses the fields' full names and always adds an existing unit, whatever Unidades_Cabecera says.
// Widths are the fields' defaults, not those the user has dragged.
bool TFrame_Lista_Elementos::Escribe_HTML(const char* fichero, DString& error)
{
    TPaginaWEBTabla pagina("List");
    for (int c = 0; c < Campos.Num(); c++) {
        const int id = Campos.Elem(Campos.Primero() + c).id;
        DString titulo, unidad;
        Retorna_Nombre_Campo(id, titulo);
        if (Retorna_Tipo_Unidad_Campo(id) != 0) Retorna_Nombre_Unidad_Campo(id, unidad);
        if (!unidad.Es_Vacia()) {
            titulo += "[";
            titulo += unidad;
            titulo += "]";
        }
        pagina.Anyade_Columna(titulo.c_str(), Ancho_Columna_Campo(id));
    }
    for (int r = 0; r < Elementos.Num(); r++) {
        TElementoGPS* e = &Elementos.Elem(Elementos.Primero() + r);
        if (!Vigente(e)) break;
        DString fila;
        for (int c = 0; c < Campos.Num(); c++) {
            if (c > 0) fila += "\t";
            fila += Valor_Campo(*e, Campos.Elem(Campos.Primero() + c).id, false).texto;
        }
        pagina.Anyade_Fila(fila.c_str());
    }
    return pagina.Guarda(fichero, error);
}

bool TFrame_Lista_Elementos::Exporta_HTML()
{
    DString fichero;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_HTML, fichero, Modo_Guardar, IdiomaMenu.Texto(Linea_Titulo_HTML)))
        return false;
    DString error;
    if (!Escribe_HTML(fichero.c_str(), error)) return false;
    std::string error_abrir;
    // The file is already written at this point, so a failure to open it does not change the
    // result.
    platform::Abre_Url(platform::Url_Fichero(fichero.c_str()), error_abrir);
    return true;
}

// Takes rows, which the callers have already checked against the list's ends. After the swap the
// moved element stands at hasta, and refilling with it makes the current row follow, so repeated
// clicks carry the same element on. The callback also gets rows.
void TFrame_Lista_Elementos::Intercambia(int desde, int hasta)
{
    const int base = Elementos.Primero();
    Elementos.Intercambia(base + desde, base + hasta);
    Rellena(&Elementos.Elem(base + hasta));
    if (Filas_Intercambiadas) Filas_Intercambiadas(this, desde, hasta);
}

void TFrame_Lista_Elementos::BotSubirClick()
{
    const int i = Fila_Actual();
    if (i > 0) Intercambia(i, i - 1);
}

void TFrame_Lista_Elementos::BotBajarClick()
{
    const int i = Fila_Actual();
    if (i >= 0 && i + 1 < Elementos.Num()) Intercambia(i, i + 1);
}

void TFrame_Lista_Elementos::Mueve_Actual(int desplazamiento)
{
    // std::clamp needs an upper bound that is not below the lower one, so the grid must have a
    // row. eventFilter ensures this by calling only when there is a current row.
    const int fila = std::clamp(Grid().currentRow() + desplazamiento, 0, Grid().rowCount() - 1);
    Pon_Fila(fila);
}

void TFrame_Lista_Elementos::Click_Cabecera(const QPoint& punto)
{
    const int columna = Grid().horizontalHeader()->logicalIndexAt(punto.x());
    // Past the last column the header answers -1. The index can be used on Campos directly because
    // Columna_Movida keeps the logical and visual orders equal.
    if (columna < 0 || columna >= Campos.Num()) return;
    const int campo = Campos.Elem(Campos.Primero() + columna).id;
    // A second click on the same field reverses the direction; a new field starts ascending.
    if (campo == Campo_Orden) {
        Sentido_Orden = -Sentido_Orden;
    } else {
        Campo_Orden = campo;
        Sentido_Orden = 1;
    }
    if (Config_Campo_Orden) *Config_Campo_Orden = Campo_Orden;
    if (Config_Ascendente) *Config_Ascendente = Sentido_Orden > 0;
    Ordena(nullptr);
    // Repaints the header so the triangle moves to the new field or turns over.
    Grid().horizontalHeader()->viewport()->update();
}

void TFrame_Lista_Elementos::Columna_Movida(int visual_antes, int visual_despues)
{
    // The grid keeps its columns in field order: the field entry moves instead.
    QHeaderView& cabecera = *Grid().horizontalHeader();
    {
        // Moving the section back would emit sectionMoved again and call this method from within
        // itself.
        const QSignalBlocker bloqueo(&cabecera);
        cabecera.moveSection(visual_despues, visual_antes);
    }
    // The entry is taken out before it is put back, so the target index refers to the shortened
    // list: moving A from 0 to 2 in A, B, C leaves B, C and then gives B, C, A. Its width travels
    // with it in usuario1.
    TDatosCampo* campo = Campos.Quita_Indice(Campos.Primero() + visual_antes);
    if (!campo) return;
    Campos.Inserta(campo, Campos.Primero() + visual_despues);
    TElementoGPS* actual = Elemento_Actual();
    Pon_Columnas();
    Rellena(actual);
    if (Columnas_Cambiadas) Columnas_Cambiadas(this);
}

void TFrame_Lista_Elementos::Columna_Redimensionada(int columna, int ancho)
{
    // Widths set by Pon_Columnas are ignored; only later changes are stored and reported.
    if (rellenando_ || !Campos.Existe(Campos.Primero() + columna)) return;
    TDatosCampo& campo = Campos.Elem(Campos.Primero() + columna);
    if (campo.usuario1 == ancho) return;
    campo.usuario1 = ancho;
    if (Columnas_Cambiadas) Columnas_Cambiadas(this);
}

bool TFrame_Lista_Elementos::eventFilter(QObject* objeto, QEvent* e)
{
    QWidget* cabecera = Grid().horizontalHeader()->viewport();
    if (e->type() == QEvent::Wheel && (objeto == Grid().viewport() || objeto == this)) {
        // With no current row the wheel keeps its normal handling.
        if (Grid().currentRow() < 0) return QWidget::eventFilter(objeto, e);
        const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
        // One event moves one row whatever its size: 120 and 240 have the same effect. A purely
        // horizontal turn is consumed without moving.
        if (delta != 0) Mueve_Actual(delta > 0 ? 1 : -1);
        e->accept();
        return true;
    }
    if (objeto == Grid().viewport() && e->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        raton_x_ = p.x();
        raton_y_ = p.y();
    } else if (objeto == Grid().viewport() && e->type() == QEvent::MouseButtonPress) {
        Ultimo_Click_Datos = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    } else if (objeto == cabecera && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        pulsado_cabecera_ = m->button() == Qt::LeftButton && Inicializado;
        pulsado_x_ = m->position().toPoint().x();
        pulsado_y_ = m->position().toPoint().y();
        Ultimo_Click_Datos = false;
    } else if (objeto == cabecera && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        // A click counts only when released on the very pixel where it was pressed. Pressing at
        // (40, 8) and releasing at (41, 8) is taken as a drag and does not sort.
        const bool click = pulsado_cabecera_ && m->button() == Qt::LeftButton && p.x() == pulsado_x_ &&
                           p.y() == pulsado_y_;
        pulsado_cabecera_ = false;
        if (click) Click_Cabecera(p);
    }
    // Mouse events go on to the grid and the header, which still need them for selecting, dragging
    // and resizing.
    return QWidget::eventFilter(objeto, e);
}

void TFrame_Lista_Elementos::Pinta_Cabecera(QPainter& painter, const QRect& rect, int columna) const
{
    painter.save();
    painter.fillRect(rect, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    int x = rect.left() + 3;
    const bool orden = Campos.Existe(Campos.Primero() + columna) &&
                       Campos.Elem(Campos.Primero() + columna).id == Campo_Orden;
    if (orden) {
        // The triangle scales with the header: a height of 20 gives b = 5 and c = 11, so it ends
        // 16 pixels from the left and the title starts at 18. It points up for ascending order.
        const int b = rect.height() / 4;
        const int c = int(2.3 * b);
        const int izquierda = rect.left() + b, arriba = rect.top() + b, abajo = rect.bottom() - b;
        QPolygon triangulo;
        if (Sentido_Orden > 0)
            triangulo << QPoint(izquierda, abajo) << QPoint(izquierda + c, abajo) << QPoint(izquierda + c / 2, arriba);
        else
            triangulo << QPoint(izquierda, arriba) << QPoint(izquierda + c, arriba) << QPoint(izquierda + c / 2, abajo);
        painter.setPen(Qt::darkGray);
        painter.setBrush(Qt::darkGray);
        painter.drawPolygon(triangulo);
        x += c + 4;
    }
    painter.setPen(Qt::black);
    const QTableWidgetItem* item = Grid().horizontalHeaderItem(columna);
    painter.drawText(QRect(x, rect.top() + 1, rect.right() - x, rect.height() - 1), Qt::AlignLeft | Qt::AlignTop,
                     item ? item->text() : QString());
    painter.restore();
}

// Three cases paint over the delegate's drawing: a colour field, an image field, and an element
// with list colours of its own. Otherwise the standard cell remains.
void TFrame_Lista_Elementos::Pinta_Celda(QPainter& painter, const QStyleOptionViewItem& opcion, int fila,
                                         int columna) const
{
    // Also covers the blank row of an empty list, which has no element behind it.
    if (fila >= Elementos.Num() || !Campos.Existe(Campos.Primero() + columna)) return;
    TElementoGPS* e = &Elementos.Elem(Elementos.Primero() + fila);
    const int id = Campos.Elem(Campos.Primero() + columna).id;
    const QTableWidgetItem* item = Grid().item(fila, columna);
    const QRect& rect = opcion.rect;
    if (Retorna_Tipo_Unidad_Campo(id) == Unidad_Color && item) {
        // The cell's text is the colour as a number. Reading it as 64 bits and then cutting to 32
        // makes "-1" and "4294967295" the same colour; text that is no number reads as 0.
        painter.fillRect(rect.adjusted(1, 1, -1, -1), gdi::Color_Qt(uint32_t(item->text().toLongLong())));
        return;
    }
    if (Es_Campo_Imagen(id)) {
        if (!item || !Vigente(e)) return;
        auto* bitmap = static_cast<TDibIGyMask*>(item->data(Qt::UserRole).value<void*>());
        if (!bitmap || bitmap->Vacio()) return;
        int ancho = bitmap->Retorna_Ancho(), alto = bitmap->Retorna_Alto();
        if (alto > rect.height()) {
            // The width must be worked out before alto is overwritten: 64 by 32 in a row 16 high
            // becomes 32 by 16. Smaller images are not enlarged.
            ancho = ancho * rect.height() / alto;
            alto = rect.height();
        }
        Pinta_Bitmap(painter, QRect(rect.left() + 1, rect.top() + 1, ancho, alto), *bitmap);
        return;
    }
    TColorIG texto, fondo;
    if (!Documento || !Vigente(e) || !e->Colores_Lista(id, texto, fondo)) return;
    // The fill also hides the text the delegate has drawn, so it is drawn again in the element's
    // colour.
    painter.fillRect(rect, gdi::Color_Qt(fondo));
    painter.setPen(gdi::Color_Qt(texto));
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item ? item->text() : QString());
}

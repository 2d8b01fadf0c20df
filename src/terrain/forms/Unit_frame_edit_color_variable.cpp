/*
 * Edits a colour ramp in place through a grid with one row per stop, the last stored stop on top.
 * Parada translates rows into stops, and the handlers that alter the ramp finish with Refresca,
 * which drops the lookup tables, refills the grid, notifies the owner and saves. Questions for a
 * colour or a file go through the replaceable functions Pide_Color and Pide_Fichero, where false
 * means cancelled. The ramp arrives by pointer through Asigna; until then the grid is empty and
 * the menu actions do nothing. Its lock `seccion` guards the reordering, insertion and removal of
 * stops.
 */
#include "terrain/forms/Unit_frame_edit_color_variable.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "drawing/Color_variable.h"
#include "platform/gdi/Gdi_objetos.h"
#include "platform/ui/Caja_mensaje.h"
#include "ui_Unit_frame_edit_color_variable.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

// New and delete are texts of IdiomaWindows; the other numbers in this group belong to IdiomaGPS.
constexpr int Linea_Nuevo = 2;
constexpr int Linea_Eliminar = 6;
constexpr int Linea_Defecto = 53;
constexpr int Linea_Guardar = 190;
constexpr int Linea_Cargar = 191;
constexpr int Linea_Titulo_Error = 1;
// The ramp file dialog's data kind.
constexpr int Tipo_Fichero_Rampa = 53;

// Draws the colour columns through the frame; the others as any table does.
class TDelegado_Colores : public QStyledItemDelegate {
public:
    // A view does not own its delegate, so the frame is made its parent and deletes it.
    explicit TDelegado_Colores(TFrame_Edit_Color_Variable* frame) : QStyledItemDelegate(frame), frame_(frame) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override
    {
        // Columns 0 and 1 hold plain text. The painter is saved around the frame's drawing so that
        // its pens do not carry over into other cells.
        if (i.column() < 2) return QStyledItemDelegate::paint(p, opcion, i);
        p->save();
        frame_->StringGridColorsDrawCell(*p, i.row(), i.column(), opcion.rect);
        p->restore();
    }

private:
    TFrame_Edit_Color_Variable* frame_;
};

// Lines of width 1 across the cell from `primero` at `arriba` to `segundo` at
// `abajo`, both rows included.
void Degradado(QPainter& p, const QRect& celda, int arriba, int abajo, uint32_t primero, uint32_t segundo)
{
    const double alto = abajo - arriba;
    for (int y = arriba; y <= abajo; y++) {
        // `t` is the share of `primero`. For rows 10 to 14 it runs 1, 0.75, 0.5, 0.25, 0; a single
        // row gets 1, which also avoids dividing by zero.
        const double t = alto > 0 ? 1 - (y - arriba) / alto : 1;
        p.setPen(QPen(gdi::Color_Qt(Mezcla_Colores(primero, segundo, t)), 1));
        p.drawLine(celda.left(), y, celda.right(), y);
    }
}

} // namespace

// Beyond 10 in size the fraction is cut off, otherwise it is kept: 1250.7 gives "1250", 2.5 gives
// "2.5". Altitud_Fila reads these texts back, so it sees the shortened value.
QString Texto_Altitud_Parada(double altitud)
{
    if (std::fabs(altitud) > 10) return QString::number(static_cast<long long>(std::trunc(altitud)));
    return QString::number(altitud, 'g', 15);
}

// `t` is the weight of `p` and must lie in 0 to 1 for each channel to fit a byte. Channels are
// truncated: 255 and 0 at 0.5 give 127.
uint32_t Mezcla_Colores(uint32_t p, uint32_t q, double t)
{
    const TColorIG a(p), b(q);
    auto mezcla = [t](int x, int y) { return uint8_t(std::trunc(t * x + (1 - t) * y)); };
    return Color_RGB(mezcla(a.Rojo(), b.Rojo()), mezcla(a.Verde(), b.Verde()), mezcla(a.Azul(), b.Azul()));
}

TFrame_Edit_Color_Variable::TFrame_Edit_Color_Variable(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TFrame_Edit_Color_Variable>())
{
    ui_->setupUi(this);
    StringGridColors = ui_->StringGridColors;
    EditAlt = ui_->EditAlt;
    StringGridColors->setItemDelegate(new TDelegado_Colores(this));
    StringGridColors->horizontalHeader()->setMinimumSectionSize(1);
    StringGridColors->setColumnWidth(0, 16);
    QPalette paleta = StringGridColors->palette();
    // Matches the empty area of the grid to the Button colour with which StringGridColorsDrawCell
    // fills its cells.
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    StringGridColors->setPalette(paleta);

    PopupMenuColores = new QMenu(this);
    PopupMenuColores->setObjectName("PopupMenuColores");
    // Entries start without text because Asigna supplies it; the object name identifies each
    // action independently of the language.
    auto entrada = [this](const char* nombre, void (TFrame_Edit_Color_Variable::*accion)()) {
        QAction* a = PopupMenuColores->addAction(QString());
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, [this, accion] { (this->*accion)(); });
        return a;
    };
    PopupNuevoItem = entrada("PopupNuevoItem", &TFrame_Edit_Color_Variable::PopupNuevoItemClick);
    PopupDeleteItem = entrada("PopupDeleteItem", &TFrame_Edit_Color_Variable::PopupDeleteItemClick);
    PopupSetAsDefault = entrada("PopupSetAsDefault", &TFrame_Edit_Color_Variable::PopupSetAsDefaultClick);
    PopupSaveColorsAs = entrada("PopupSaveColorsAs", &TFrame_Edit_Color_Variable::PopupSaveColorsAsClick);
    PopupLoadColors = entrada("PopupLoadColors", &TFrame_Edit_Color_Variable::PopupLoadColorsClick);

    // The requested position is relative to the viewport of the table, not to the table widget,
    // hence the mapping through viewport().
    connect(StringGridColors, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuColores->popup(StringGridColors->viewport()->mapToGlobal(p)); });
    connect(StringGridColors, &QTableWidget::cellClicked, this, [this] { StringGridColorsClick(); });
    connect(StringGridColors, &QTableWidget::cellDoubleClicked, this, [this] { StringGridColorsDblClick(); });
    // Enter and the loss of focus both end the editing.
    connect(EditAlt, &QLineEdit::editingFinished, this, [this] { EditAltExit(); });

    // Default questions, which an owner may replace. The basic colours are stored again only after
    // the palette was accepted.
    Pide_Color = [this](uint32_t& color) {
        std::vector<uint32_t> basicos = Lee_Colores_Basicos();
        if (!Pide_Color_Paleta(color, basicos, this)) return false;
        Guarda_Colores_Basicos(basicos);
        return true;
    };
    Pide_Fichero = [](bool guardar, TStringNomFitx& fichero) {
        return Pregunta_Nombre_Archivo(Tipo_Fichero_Rampa, fichero, guardar ? Guardar_Aviso : Abrir_Uno,
                                       IdiomaGPS.Texto(guardar ? Linea_Guardar : Linea_Cargar));
    };
}

TFrame_Edit_Color_Variable::~TFrame_Edit_Color_Variable() = default;

// The menu texts are fetched here and not in the constructor, so a new call picks up the language
// tables as they are then. A null ramp gives an empty grid.
void TFrame_Edit_Color_Variable::Asigna(TColorVariableParams* rampa)
{
    rampa_ = rampa;
    Rellena();
    PopupNuevoItem->setText(QString::fromUtf8(IdiomaWindows.Texto(Linea_Nuevo)));
    PopupDeleteItem->setText(QString::fromUtf8(IdiomaWindows.Texto(Linea_Eliminar)));
    PopupSetAsDefault->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Defecto)));
    PopupSaveColorsAs->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Guardar)));
    PopupLoadColors->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Cargar)));
}

int TFrame_Edit_Color_Variable::Num_Paradas() const
{
    return rampa_ ? rampa_->colores.Num() : 0;
}

// Rows run opposite to the stored order: with 5 stops, row 0 is stop 4 and row 4 is stop 0. Rows
// outside the ramp, including -1 for no current row, give nullptr, and callers rely on that to
// detect missing neighbours.
TColorDeg* TFrame_Edit_Color_Variable::Parada(int fila) const
{
    const int n = Num_Paradas();
    return fila >= 0 && fila < n ? &rampa_->colores[n - 1 - fila] : nullptr;
}

double TFrame_Edit_Color_Variable::Altitud_Fila(int fila) const
{
    const QTableWidgetItem* item = StringGridColors->item(fila, 1);
    return item ? item->text().toDouble() : 0;
}

void TFrame_Edit_Color_Variable::Rellena()
{
    const int n = Num_Paradas();
    StringGridColors->setRowCount(n);
    // The number and altitude columns widen, never below 16 and 40, to show their
    // whole texts.
    const QFontMetrics medidas = StringGridColors->fontMetrics();
    const int margen = 2 * StringGridColors->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
    int ancho_altitud = 40;
    for (int r = 0; r < n; r++) {
        const TColorDeg& p = *Parada(r);
        const QString color = QString::number(p.color.color);
        const QString textos[4] = {QString::number(r + 1), Texto_Altitud_Parada(p.Valor()), color, color};
        for (int c = 0; c < 4; c++) {
            // Existing items are reused and only get new text; setRowCount has already removed the
            // surplus rows.
            if (QTableWidgetItem* item = StringGridColors->item(r, c)) item->setText(textos[c]);
            else StringGridColors->setItem(r, c, new QTableWidgetItem(textos[c]));
        }
        ancho_altitud = std::max(ancho_altitud, medidas.horizontalAdvance(textos[1]) + margen);
    }
    StringGridColors->setColumnWidth(0, std::max(16, medidas.horizontalAdvance(QString::number(n)) + margen));
    StringGridColors->setColumnWidth(1, ancho_altitud);
    // Room for the vertical scroll bar is included whether or not it is showing, so its appearance
    // does not cover part of the columns.
    int ancho = 2 * StringGridColors->frameWidth() + StringGridColors->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 4; c++) ancho += StringGridColors->columnWidth(c);
    StringGridColors->setFixedWidth(ancho);
    // A row's gradient depends on the stops above and below, so everything is repainted, even rows
    // whose own texts did not change.
    StringGridColors->viewport()->update();
}

// To be called after each change of the ramp. The lock is held only while the tables are dropped
// and is released before Cambiado runs the owner's code.
void TFrame_Edit_Color_Variable::Refresca()
{
    if (!rampa_) return;
    {
        // The integer lookup must not keep the old stops for the recolouring.
        TCriticalSectionULXEntra guarda(&rampa_->seccion);
        rampa_->Libera_Tablas();
    }
    Rellena();
    if (Cambiado) Cambiado(this);
    DString error;
    rampa_->Graba_Defecto(error);
}

void TFrame_Edit_Color_Variable::StringGridColorsClick()
{
    // The click may have moved the current cell already; EditAltExit still writes to the right
    // stop because it uses the remembered row.
    if (EditAlt->isVisible()) EditAltExit();
}

// Works on the current cell: column 1 lays the altitude editor over it, column 2 asks for a
// colour, and other columns do nothing.
void TFrame_Edit_Color_Variable::StringGridColorsDblClick()
{
    const int fila = StringGridColors->currentRow();
    TColorDeg* parada = Parada(fila);
    if (!parada) return;
    QTableWidgetItem* item = StringGridColors->item(fila, StringGridColors->currentColumn());
    if (StringGridColors->currentColumn() == 1 && item) {
        const QRect celda = StringGridColors->visualItemRect(item);
        // visualItemRect answers in viewport coordinates, whereas the editor is placed in those of
        // the frame.
        const QPoint origen = StringGridColors->viewport()->mapTo(this, celda.topLeft());
        EditAlt->setGeometry(origen.x() + 1, origen.y() + 1, celda.width() + 1, celda.height() + 2);
        EditAlt->setText(item->text());
        // Remembered separately, since the grid's current row can change before the editing ends.
        fila_editada_ = fila;
        EditAlt->show();
        EditAlt->raise();
        EditAlt->setFocus();
        EditAlt->selectAll();
    } else if (StringGridColors->currentColumn() == 2) {
        uint32_t color = parada->color.color;
        if (!Pide_Color(color)) return;
        parada->color = TColorIG(color);
        Refresca();
    }
}

void TFrame_Edit_Color_Variable::EditAltExit()
{
    TColorDeg* parada = Parada(fila_editada_);
    // Cleared before hiding, because hiding takes the focus away and can bring editingFinished,
    // and so this method, in again. The nested call then finds no stop for row -1 and returns
    // without a second change.
    fila_editada_ = -1;
    EditAlt->hide();
    bool numero = false;
    const double v = EditAlt->text().trimmed().toDouble(&numero);
    // Unreadable text, or a value within 0.0001 of the stop's own, ends the editing without
    // sorting, notifying or saving.
    if (!parada || !numero || std::fabs(v - parada->Valor()) <= 0.0001) return;
    {
        // The new altitude and the sort share one lock, so another holder of it never meets stops
        // out of order. After the sort the stop may belong to a different row.
        TCriticalSectionULXEntra guarda(&rampa_->seccion);
        (parada->fijo ? parada->valor_fijo : parada->valor) = v;
        rampa_->colores.Ordena();
    }
    Refresca();
}

// Adds a stop above the current one. Between 1000 and a stop at 2000 above it, the new one gets
// 1500. On the top row, with 3000 and 2500 below, the last step is repeated and gives 3500.
// Without a current row, or with no neighbour at all, it stays at 5000.
void TFrame_Edit_Color_Variable::PopupNuevoItemClick()
{
    if (!rampa_) return;
    uint32_t color = Color_RGB(255, 255, 255);
    if (!Pide_Color(color)) return;
    const int fila = StringGridColors->currentRow();
    double altitud = 5000;
    if (const TColorDeg* actual = Parada(fila)) {
        const double v = actual->Valor();
        if (const TColorDeg* arriba = Parada(fila - 1)) altitud = (v + arriba->Valor()) / 2;
        else if (const TColorDeg* abajo = Parada(fila + 1)) altitud = v + (v - abajo->Valor());
    }
    {
        TCriticalSectionULXEntra guarda(&rampa_->seccion);
        rampa_->colores.Inserta(new TColorDeg(TColorIG(color), altitud, true));
    }
    Refresca();
    // Lets the user go straight on to the altitude when the current cell is in column 1; without a
    // current row nothing opens.
    StringGridColorsDblClick();
}

void TFrame_Edit_Color_Variable::PopupDeleteItemClick()
{
    const int n = Num_Paradas();
    const int fila = StringGridColors->currentRow();
    // At least two stops always remain after a deletion.
    if (n < 3 || !Parada(fila)) return;
    {
        TCriticalSectionULXEntra guarda(&rampa_->seccion);
        // The same row-to-stop reversal as in Parada, needed here because Borra takes an index.
        rampa_->colores.Borra(n - 1 - fila);
    }
    Refresca();
}

void TFrame_Edit_Color_Variable::PopupSetAsDefaultClick()
{
    if (!rampa_) return;
    rampa_->Pon_Defecto();
    Refresca();
}

void TFrame_Edit_Color_Variable::Muestra_Error(const DString& error)
{
    ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(Linea_Titulo_Error), 16, this);
}

// Saving leaves the ramp unchanged, so no Refresca follows; a cancelled question ends it silently.
void TFrame_Edit_Color_Variable::PopupSaveColorsAsClick()
{
    TStringNomFitx fichero;
    if (!rampa_ || !Pide_Fichero(true, fichero)) return;
    DString error;
    if (!rampa_->Graba(fichero, error)) Muestra_Error(error);
}

void TFrame_Edit_Color_Variable::PopupLoadColorsClick()
{
    TStringNomFitx fichero;
    if (!rampa_ || !Pide_Fichero(false, fichero)) return;
    // Read aside first: a file that cannot be read leaves the ramp as it was.
    TColorVariableParams leida;
    DString error;
    if (!leida.Lee(fichero, error)) return Muestra_Error(error);
    // The contents are copied into the existing object instead of replacing it, so the pointer
    // given to Asigna stays valid.
    rampa_->Copia_Colores(leida);
    {
        TCriticalSectionULXEntra guarda(&rampa_->seccion);
        rampa_->min = leida.min;
        rampa_->max = leida.max;
    }
    Refresca();
}

// Column 2 shows the stop's colour as a thick line. Column 3 shows a gradient: the upper half
// starts from the even mix with the stop above, and the lower half ends at the even mix with the
// one below. Adjoining rows therefore meet in the same colour: channels 200 and 100 both reach 150
// at the border.
void TFrame_Edit_Color_Variable::StringGridColorsDrawCell(QPainter& p, int fila, int columna, const QRect& rect)
{
    const QColor cara = palette().color(QPalette::Button);
    p.fillRect(rect, cara);
    p.setPen(QPen(cara, 1));
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    const TColorDeg* parada = Parada(fila);
    if (!parada) return;
    const uint32_t c = parada->color.color;
    const int medio = rect.top() + rect.height() / 2;
    if (columna == 2) {
        p.setPen(QPen(gdi::Color_Qt(c), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(rect.left(), medio, rect.right() - 1, medio);
        return;
    }
    const double a = Altitud_Fila(fila);
    const TColorDeg* arriba = Parada(fila - 1);
    const TColorDeg* abajo = Parada(fila + 1);
    // Without a neighbour on that side, or with displayed altitudes no more than 0.01 apart, the
    // half keeps the background colour. The displayed texts decide, so 1250.2 and 1250.9 count as
    // equal.
    if (arriba && std::fabs(Altitud_Fila(fila - 1) - a) > 0.01)
        Degradado(p, rect, rect.top(), medio, Mezcla_Colores(arriba->color.color, c, 0.5), c);
    if (abajo && std::fabs(Altitud_Fila(fila + 1) - a) > 0.01)
        Degradado(p, rect, medio, rect.bottom(), c, Mezcla_Colores(abajo->color.color, c, 0.5));
}

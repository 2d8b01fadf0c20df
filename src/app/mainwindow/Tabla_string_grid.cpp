/*
 * Fills a QTableWidget through counters of its own, because the widget may show more columns and
 * rows than were added. columnas_ and filas_ hold what callers added, while the widget's counts
 * are kept at a minimum for display. Columns have to be added before rows, since a row's texts are
 * cut to the columns present.
 */
#include "app/mainwindow/Tabla_string_grid.h"

#include <QTableWidget>
#include <algorithm>

namespace {

constexpr int Columnas_Minimas = 2;
constexpr int Filas_Minimas = 1;

void Pon_Celda(QTableWidget& grid, int fila, int columna, const QString& texto)
{
    if (QTableWidgetItem* item = grid.item(fila, columna))
        item->setText(texto);
    else
        grid.setItem(fila, columna, new QTableWidgetItem(texto));
}

} // namespace

TTablaStringGrid::TTablaStringGrid(QTableWidget* grid) : grid_(grid) {}

int TTablaStringGrid::Anyade_Columna(const char* titulo, int ancho)
{
    const int columna = columnas_++;
    // The first column gets number 0 yet the widget shows two; the second call then takes number
    // 1, already on screen.
    grid_->setColumnCount(std::max(Columnas_Minimas, columnas_));
    grid_->setHorizontalHeaderItem(columna, new QTableWidgetItem(QString::fromUtf8(titulo ? titulo : "")));
    grid_->setColumnWidth(columna, ancho);
    return columna;
}

void TTablaStringGrid::Borra_Columnas()
{
    columnas_ = 0;
    grid_->setColumnCount(0);
}

void TTablaStringGrid::Borra_Filas()
{
    grid_->setRowCount(Filas_Minimas);
    // Shrinking to one row keeps the old texts of row 0, so they are blanked here.
    for (int c = 0; c < grid_->columnCount(); c++) Pon_Celda(*grid_, 0, c, QString());
    filas_ = 0;
}

int TTablaStringGrid::Anyade_Fila(const char* texto)
{
    // In an empty table this gives row 0, so the first text fills the blank row already shown
    // instead of adding one below it.
    const int fila = filas_++;
    grid_->setRowCount(std::max(Filas_Minimas, filas_));
    const QStringList partes = QString::fromUtf8(texto ? texto : "").split('\t');
    for (int c = 0; c < partes.size(); c++) {
        // Fields beyond the last column are dropped; missing ones leave their cells untouched.
        if (c >= grid_->columnCount()) break;
        Pon_Celda(*grid_, fila, c, partes[c]);
    }
    return fila;
}

int TTablaStringGrid::Fila_Actual() const
{
    const int fila = grid_->currentRow();
    return fila >= 0 && fila < filas_ ? fila : -1;
}

int TTablaStringGrid::Selecciona_Fila(int fila)
{
    // The empty table is handled apart because std::clamp needs a lower bound not above the upper
    // one, and filas_ - 1 would be -1.
    fila = filas_ == 0 ? 0 : std::clamp(fila, 0, filas_ - 1);
    grid_->setCurrentCell(fila, std::max(0, grid_->currentColumn()));
    return fila;
}

int TTablaStringGrid::Num_Filas() const
{
    return std::max(0, grid_->rowCount());
}

int TTablaStringGrid::Num_Seleccionadas() const
{
    int arriba, abajo;
    Seleccion(arriba, abajo);
    // Without a current row or a selection the bounds are -1 and -2, which gives 0.
    return abajo - arriba + 1;
}

int TTablaStringGrid::Seleccionadas(int* filas, int tamano) const
{
    int arriba, abajo;
    Seleccion(arriba, abajo);
    int n = 0;
    for (int f = arriba; f <= abajo && n < tamano; f++) filas[n++] = f;
    return n;
}

// The rows from the top to the bottom of the selection: the current row when
// nothing is selected; none (bottom above top) without a current row.
void TTablaStringGrid::Seleccion(int& arriba, int& abajo) const
{
    arriba = abajo = grid_->currentRow();
    if (arriba < 0) abajo = arriba - 1;
    const QList<QTableWidgetSelectionRange> rangos = grid_->selectedRanges();
    for (int i = 0; i < rangos.size(); i++) {
        // The first range replaces the current row, which may lie outside the selection; later
        // ones widen the span. Ranges 2 to 3 and 6 to 6 give 2 to 6, rows between included.
        arriba = i == 0 ? rangos[i].topRow() : std::min(arriba, rangos[i].topRow());
        abajo = i == 0 ? rangos[i].bottomRow() : std::max(abajo, rangos[i].bottomRow());
    }
}

/*
 * Keeps a list of folders and the table that shows it in step. Rellena draws the list and Toma
 * reads typed cells back; the add, modify and remove methods change just the list, so the caller
 * should run Toma before them and Rellena after a true result. The editado flag, set by the
 * table's signal, tells Toma whether there is anything to read.
 */
#include "maps/raster/forms/Grid_carpetas.h"

#include "platform/ui/Selecciona_directorio.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <string>

TGridCarpetas::TGridCarpetas(QTableWidget* grid) : grid_(grid)
{
    grid_->setColumnCount(2);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->setColumnWidth(0, 32);
    grid_->setColumnWidth(1, 300);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // itemChanged also comes when code sets an item, which is why Rellena blocks the table's
    // signals.
    QObject::connect(grid_, &QTableWidget::itemChanged, grid_, [this] { editado = true; });
}

void TGridCarpetas::Rellena()
{
    const QSignalBlocker quieto(grid_);
    // An empty list still gets one blank row, so that there is a cell to type the first folder
    // into.
    const int filas = std::max<int>(1, int(carpetas.size()));
    grid_->setRowCount(filas);
    for (int i = 0; i < filas; i++) {
        auto* numero = new QTableWidgetItem(QString::number(i + 1));
        numero->setFlags(numero->flags() & ~Qt::ItemIsEditable);
        // The table takes ownership of the new item and deletes the one it replaces.
        grid_->setItem(i, 0, numero);
        grid_->setItem(i, 1, new QTableWidgetItem(size_t(i) < carpetas.size() ? QString::fromUtf8(carpetas[size_t(i)].c_str())
                                                                               : QString()));
    }
}

bool TGridCarpetas::Toma()
{
    if (!editado) return false;
    const auto celda = [this](int fila) {
        const QTableWidgetItem* item = grid_->item(fila, 1);
        return item ? item->text() : QString();
    };
    // The blank row has no entry behind it, so one is made for the loop below to fill.
    if (carpetas.empty() && !celda(0).isEmpty()) carpetas.emplace_back();
    for (size_t i = 0; i < carpetas.size(); i++) carpetas[i] = DString(celda(int(i)).toUtf8().constData());
    editado = false;
    return true;
}

bool TGridCarpetas::Anyade(QWidget* owner, const char* titulo)
{
    std::string carpeta;
    if (!ui::Selecciona_Directorio(owner, titulo, carpeta)) return false;
    carpetas.emplace_back(carpeta.c_str());
    return true;
}

bool TGridCarpetas::Modifica(QWidget* owner, const char* titulo)
{
    const int fila = grid_->currentRow();
    // Also refuses the blank row of an empty list, which is row 0 with no folder.
    if (fila < 0 || size_t(fila) >= carpetas.size()) return false;
    std::string carpeta = carpetas[size_t(fila)].c_str();
    if (!ui::Selecciona_Directorio(owner, titulo, carpeta)) return false;
    carpetas[size_t(fila)] = DString(carpeta.c_str());
    return true;
}

bool TGridCarpetas::Quita()
{
    const int fila = grid_->currentRow();
    if (carpetas.size() < 2 || fila < 0 || size_t(fila) >= carpetas.size()) return false;
    carpetas.erase(carpetas.begin() + fila);
    return true;
}

// Fills the list alone; the table shows it after Rellena.
void TGridCarpetas::Lee(const char* texto)
{
    carpetas.clear();
    Vector<DString> partes(10, 10);
    DString(texto).Separa(";", partes, -1, false);
    for (int i = partes.Primero(); i < partes.Num(); i++) carpetas.push_back(partes[i]);
}

DString TGridCarpetas::Texto() const
{
    DString t;
    for (size_t i = 0; i < carpetas.size(); i++) {
        // No separator before the first folder: "a" and "b" give "a;b", and an empty list gives an
        // empty text.
        if (i) t += ";";
        t += carpetas[i];
    }
    return t;
}

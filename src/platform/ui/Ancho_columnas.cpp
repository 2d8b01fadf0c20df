#include "platform/ui/Ancho_columnas.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace ui {

void Ensancha_A_Cabeceras(QHeaderView& cabecera)
{
    const QAbstractItemModel* modelo = cabecera.model();
    if (!modelo) return;
    const Qt::Orientation o = cabecera.orientation();
    const int n = o == Qt::Horizontal ? modelo->columnCount() : modelo->rowCount();
    // A header that marks the selected sections draws them bold: measured so.
    QFont fuente = cabecera.font();
    if (cabecera.highlightSections()) fuente.setBold(true);
    const QFontMetrics fm(fuente);
    // The style's margins on both sides, and room for a sort mark where sorting is on.
    int margen = 2 * cabecera.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecera) + 4;
    if (cabecera.isSortIndicatorShown()) margen += cabecera.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &cabecera);
    for (int i = 0; i < n; i++) {
        if (cabecera.isSectionHidden(i)) continue;
        const int ancho = fm.horizontalAdvance(modelo->headerData(i, o).toString()) + margen;
        if (cabecera.sectionSize(i) < ancho) cabecera.resizeSection(i, ancho);
    }
}

} // namespace ui

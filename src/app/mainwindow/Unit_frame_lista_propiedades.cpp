/*
 * Shows the field values of one or several elements in a grid and writes the same table as an HTML
 * page. Asigna just stores pointers; Rellena rebuilds the grid from them, and Exporta_HTML reads
 * the elements again instead of the cells, so the elements and the field list must be alive for
 * both. Grid and page take their texts from the same two helpers. A resize of the grid's viewport
 * comes back through eventFilter to refit the column of a lone element.
 */
#include "app/mainwindow/Unit_frame_lista_propiedades.h"

#include "ui_Unit_frame_lista_propiedades.h"

#include "app/view/Pagina_web_tabla.h"
#include "base/Dstring.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"

#include <QHeaderView>
#include <QEvent>

namespace {

constexpr int Ancho_Columna_HTML = 100;

// A cell of the fixed column or row: shaded like a header, not selectable.
QTableWidgetItem* Celda_Fija(const QString& texto, const QPalette& paleta)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(paleta.color(QPalette::Button));
    return item;
}

QString Nombre_Largo(int id)
{
    DString nombre;
    Retorna_Nombre_Campo(id, nombre);
    return QString::fromUtf8(nombre.c_str());
}

} // namespace

TFrame_Lista_Propiedades::TFrame_Lista_Propiedades(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TFrame_Lista_Propiedades>())
{
    ui_->setupUi(this);
    // The viewport is watched and not this frame, because its width is the one to be filled and it
    // also changes when a scroll bar appears.
    Grid().viewport()->installEventFilter(this);
}

// Defined here, where the Ui class is complete: unique_ptr needs the full type to delete it.
TFrame_Lista_Propiedades::~TFrame_Lista_Propiedades() = default;

QTableWidget& TFrame_Lista_Propiedades::Grid()
{
    return *ui_->StringGridProps;
}

void TFrame_Lista_Propiedades::Asigna(const std::vector<TElementoGPS*>& elementos, const TCampos* campos)
{
    elementos_ = elementos;
    campos_ = campos;
}

QString TFrame_Lista_Propiedades::Texto_Valor(TElementoGPS& elemento, int id)
{
    TValCampo valor;
    // A field that the element cannot give leaves an empty cell, so the values of the other
    // elements stay in their columns.
    if (!elemento.Retorna_Val_Campo_Global(id, valor, false, true)) return QString();
    return QString::fromUtf8(valor.texto.c_str());
}

void TFrame_Lista_Propiedades::Rellena()
{
    QTableWidget& grid = Grid();
    const int n = int(elementos_.size());
    const int m = campos_ ? campos_->Num() : 0;
    // Three elements and five fields give 4 columns and 6 rows; a single element gives 2 columns
    // and 5 rows, with no numbered row.
    cabecera_ = n > 1;
    const int fila0 = cabecera_ ? 1 : 0;
    grid.clear();
    grid.setColumnCount(n + 1);
    grid.setRowCount(m + fila0);
    grid.setColumnWidth(0, Ancho_Nombres);
    for (int c = 1; c <= n; c++) grid.setColumnWidth(c, Ancho_Valores);
    grid.verticalHeader()->setDefaultSectionSize(Alto_Fila);
    if (cabecera_) {
        grid.setItem(0, 0, Celda_Fija(QString(), palette()));
        for (int c = 1; c <= n; c++) grid.setItem(0, c, Celda_Fija(QString::number(c), palette()));
    }
    for (int f = 0; f < m; f++) {
        const int id = campos_->Elem(campos_->Primero() + f).id;
        grid.setItem(fila0 + f, 0, Celda_Fija(Nombre_Largo(id), palette()));
        for (int c = 1; c <= n; c++) grid.setItem(fila0 + f, c, new QTableWidgetItem(Texto_Valor(*elementos_[size_t(c - 1)], id)));
    }
    Ajusta_Columna_Unica();
}

void TFrame_Lista_Propiedades::Ajusta_Columna_Unica()
{
    // A viewport of 500 pixels with the names at 200 leaves 300 for the values.
    if (elementos_.size() == 1) Grid().setColumnWidth(1, Grid().viewport()->width() - Grid().columnWidth(0));
}

bool TFrame_Lista_Propiedades::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == Grid().viewport() && e->type() == QEvent::Resize) Ajusta_Columna_Unica();
    return QWidget::eventFilter(objeto, e);
}

bool TFrame_Lista_Propiedades::Exporta_HTML(const char* fichero)
{
    TPaginaWEBTabla pagina("Properties");
    pagina.Anyade_Columna("", Ancho_Columna_HTML);
    for (size_t c = 1; c <= elementos_.size(); c++) pagina.Anyade_Columna(std::to_string(c).c_str(), Ancho_Columna_HTML);
    // Without a field list the loop does not run and the page gets its column headings alone.
    for (int f = 0; campos_ && f < campos_->Num(); f++) {
        const int id = campos_->Elem(campos_->Primero() + f).id;
        QString fila = Nombre_Largo(id);
        // Tabs part the cells: two elements give the name and two values, matching the three
        // columns added above.
        for (TElementoGPS* e : elementos_) fila += '\t' + Texto_Valor(*e, id);
        pagina.Anyade_Fila(fila.toUtf8().constData());
    }
    DString error;
    return pagina.Guarda(fichero, error);
}

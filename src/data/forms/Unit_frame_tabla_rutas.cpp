/*
 * Shows a route as a table with one row per point, a strip of two arrow buttons to reorder the
 * points, and a line of totals below. Configura takes the route and builds the columns, so it has
 * to run before Rellena has any fields to show. Rellena then copies the texts out of the route,
 * which stays the single source of the data: the cells can't be edited. A move changes the route
 * first, then refills the table and selects the moved point again.
 */
#include "data/forms/Unit_frame_tabla_rutas.h"

#include "base/Dstring.h"
#include "coords/Unidades.h"
#include "data/Catalogo_campos.h"
#include "data/Ruta.h"
#include "platform/ui/Ancho_columnas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int Alto_Fila = 18;
constexpr int Ancho_Flechas = 28;
constexpr int Alto_Totales = 13;
// The order here is the column order, since Configura adds the fields one by one.
const int Campos_Columnas[] = {1304, 1305, 1301, 1302, 1303, 1307};

// The unit goes in brackets after the short name, and is left out when the field's unit has no
// name.
QString Cabecera(int id)
{
    DString nombre;
    Retorna_Nombre_Corto_Campo(id, nombre);
    const char* unidad = TUnidades::Retorna_Nombre_Usuario(Retorna_Tipo_Unidad_Campo(id));
    if (unidad && *unidad) nombre << " [" << unidad << "]";
    return QString::fromUtf8(nombre.c_str());
}

// Filled on the first call and kept; the count check stops later calls from adding the fields
// again.
const TCampos& Campos_Totales()
{
    static TCampos campos;
    if (!campos.Num())
        for (int id : {1201, 1202, 1203}) campos.Anyadir_Campo(id);
    return campos;
}

} // namespace

// Fields that give no value or an empty text are skipped, and the separator goes in only once
// something is written, so it never leads or trails.
DString Texto_Totales(TRuta& ruta, const TCampos& campos)
{
    DString texto;
    for (int k = 0; k < campos.Num(); k++) {
        const int id = campos.Elem(k).id;
        TValCampo v;
        if (!ruta.Retorna_Val_Campo_Global(id, v, false, true) || v.texto.Es_Vacia()) continue;
        DString nombre;
        Retorna_Nombre_Corto_Campo(id, nombre);
        if (!texto.Es_Vacia()) texto << "   ";
        texto << nombre << ": " << v.texto;
    }
    return texto;
}

TFrame_Tabla_Rutas::TFrame_Tabla_Rutas(QWidget* padre) : QFrame(padre)
{
    setObjectName("Frame_Tabla_Rutas1");
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    grid_ = new QTableWidget(this);
    grid_->setObjectName("StringGridRuta");
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(Alto_Fila);
    grid_->horizontalHeader()->setFixedHeight(Alto_Fila);
    grid_->horizontalHeader()->setHighlightSections(false);
    auto* flechas = new QWidget(this);
    flechas->setObjectName("PanelFlechas");
    flechas->setFixedWidth(Ancho_Flechas);
    auto* columna = new QVBoxLayout(flechas);
    columna->setContentsMargins(2, 2, 2, 2);
    subir_ = new QPushButton(QString::fromUtf8("\u25B2"), flechas);
    subir_->setObjectName("BotSubir");
    bajar_ = new QPushButton(QString::fromUtf8("\u25BC"), flechas);
    bajar_->setObjectName("BotBajar");
    // 28 less the 2-pixel margin on both sides leaves 24-pixel square buttons.
    for (QPushButton* b : {subir_, bajar_}) b->setFixedSize(Ancho_Flechas - 4, Ancho_Flechas - 4);
    columna->addWidget(subir_);
    columna->addWidget(bajar_);
    columna->addStretch();
    fila->addWidget(grid_, 1);
    fila->addWidget(flechas);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addLayout(fila, 1);
    totales_ = new QLabel(this);
    totales_->setObjectName("LabelDistTotal");
    totales_->setMinimumHeight(Alto_Totales);
    todo->addWidget(totales_);
}

int TFrame_Tabla_Rutas::Num_Puntos() const
{
    return Ruta ? Ruta->Num_Balizas() : 0;
}

// The route may be null, which leaves just the blank row. The pointer is kept for later calls, so
// the route must outlive its use here.
void TFrame_Tabla_Rutas::Configura(TRuta* ruta, bool, int)
{
    Ruta = ruta;
    Campos_Ruta.Vacia();
    for (int id : Campos_Columnas) Campos_Ruta.Anyadir_Campo(id);
    grid_->setColumnCount(Campos_Ruta.Num());
    QStringList cabeceras;
    for (int k = 0; k < Campos_Ruta.Num(); k++) {
        const int id = Campos_Ruta.Elem(k).id;
        cabeceras << Cabecera(id);
        grid_->setColumnWidth(k, Ancho_Columna_Campo(id));
    }
    grid_->setHorizontalHeaderLabels(cabeceras);
    ui::Ensancha_A_Cabeceras(*grid_->horizontalHeader());
    Rellena();
}

void TFrame_Tabla_Rutas::Rellena()
{
    // Putting back the earlier value, not false, keeps the flag set if this runs inside another
    // fill.
    const bool antes = Rellenando;
    Rellenando = true;
    const int n = Num_Puntos();
    // One row more than the points: with 3 points, rows 0 to 2 hold them and row 3 is blank.
    grid_->setRowCount(n + 1);
    for (int i = 0; i <= n; i++)
        for (int k = 0; k < Campos_Ruta.Num(); k++) {
            // The text is taken whatever the answer: the point number comes with false.
            TValCampo v;
            // On the extra row the value stays empty, which wipes the text of a point that stood
            // there before.
            if (i < n) Ruta->Retorna_Val_Campo_Baliza(i, Campos_Ruta.Elem(k).id, v, false, false);
            const QString texto = QString::fromUtf8(v.texto.c_str()).replace('\t', ' ');
            auto* celda = grid_->item(i, k);
            if (!celda) grid_->setItem(i, k, celda = new QTableWidgetItem);
            celda->setText(texto);
        }
    totales_->setText(Ruta ? QString::fromUtf8(Texto_Totales(*Ruta, Campos_Totales()).c_str()) : QString());
    grid_->viewport()->update();
    Rellenando = antes;
}

int TFrame_Tabla_Rutas::Punto_Seleccionado() const
{
    const int a = grid_->currentRow();
    // The blank last row counts as no point, so the arrows do nothing on it.
    return a >= 0 && a < Num_Puntos() ? a : -1;
}

void TFrame_Tabla_Rutas::Selecciona_Punto(int i)
{
    // Before the first point no row is current.
    if (i < 0) grid_->setCurrentIndex(QModelIndex());
    else if (i <= Num_Puntos()) grid_->setCurrentCell(i, std::max(grid_->currentColumn(), 0));
}

// Needs a route and two valid indexes, which the click handlers ensure. Selecting b last lets
// repeated clicks carry the same point along.
void TFrame_Tabla_Rutas::Intercambia(int a, int b)
{
    Ruta->Intercambia_Balizas(a, b);
    Ruta->Marca_Modificado();
    Rellena();
    Selecciona_Punto(b);
}

void TFrame_Tabla_Rutas::BotSubirClick()
{
    const int a = Punto_Seleccionado();
    if (a > 0) Intercambia(a, a - 1);
}

void TFrame_Tabla_Rutas::BotBajarClick()
{
    const int a = Punto_Seleccionado();
    // With 3 points, row 1 can go down to 2, but row 2 stays.
    if (a >= 0 && a < Num_Puntos() - 1) Intercambia(a, a + 1);
}

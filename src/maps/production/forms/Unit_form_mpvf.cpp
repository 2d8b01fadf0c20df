/*
 * Lets the user adjust the levels of a fast vector map before it is written. Abre fills
 * parametros_ with default levels, and from then on those parameters are the real data while the
 * grid is a view of them. An edit, an added level or a removed one changes parametros_ first and
 * then calls Refresca to redraw. OK passes the same parameters to the conversion given to Abre,
 * run as a slow task, and the form stays open if that fails.
 */
#include "maps/production/forms/Unit_form_mpvf.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/vector/Polilineas.h"
#include "platform/ui/Caja_mensaje.h"
#include "ui_Unit_form_mpvf.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>

TForm_MPVF::TForm_MPVF(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_MPVF>())
{
    ui_->setupUi(this);
    QTableWidget* g = ui_->StringGridCapas;
    g->setHorizontalHeaderLabels({"Level", "Scale Min", "Scale Max", "X cells", "Y cells", "total points",
                                  "points per cel"});
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int anchos[] = {40, 80, 80, 56, 56, 84, 92};
    for (int c = 0; c < 7; c++) g->setColumnWidth(c, anchos[c]);
    // Filling the grid from code also raises itemChanged, so refrescando_ keeps Refresca from
    // being taken for typing and calling itself again. The row is passed plus one because the edit
    // method counts the first level as row 1.
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!refrescando_) StringGridCapasSetEditText(item->column(), item->row() + 1, item->text());
    });
    auto* menu = new QMenu(this);
    menu->setObjectName("PopupMenu1");
    QAction* anyadir = menu->addAction(QString::fromUtf8("Añadir"));
    anyadir->setObjectName("Aadir1");
    QAction* quitar = menu->addAction("Quitar");
    quitar->setObjectName("Quitar1");
    connect(anyadir, &QAction::triggered, this, [this] { Aadir1Click(); });
    connect(quitar, &QAction::triggered, this, [this] { Quitar1Click(); });
    // The point arrives in viewport coordinates, so it is mapped through the viewport for the menu
    // to open under the pointer.
    connect(g, &QWidget::customContextMenuRequested, this,
            [g, menu](const QPoint& p) { menu->popup(g->viewport()->mapToGlobal(p)); });
    connect(ui_->ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ui_->BotonCancel, &QPushButton::clicked, this, [this] { BotonCancelClick(); });
    ui_->ButtonOk->setText(Texto_Aceptar());
    ui_->BotonCancel->setText(Texto_Cancelar());
    Prepara_Form(this);
    setWindowTitle("Form_MPVF");
}

TForm_MPVF::~TForm_MPVF() = default;

// The vector map is kept by pointer, not copied: Refresca counts its points again at each change,
// so it must live as long as the form is used.
void TForm_MPVF::Abre(TCjtoPolilineasCoords& vectorial, const TRectCoord& extension, const TStringNomFitx& salida,
                      TConversion conversion)
{
    vectorial_ = &vectorial;
    salida_ = salida;
    conversion_ = std::move(conversion);
    parametros_.Niveles_Defecto(extension, Puntos_Visibles(vectorial, 0), Escala_Minima_Capas({&vectorial}),
                                &vectorial.categorias);
    Refresca(true);
    show();
}

// Redraws the rows from parametros_. After an edit the columns the user types in are left alone
// and just the level number and the two point counts are renewed.
void TForm_MPVF::Refresca(bool todo)
{
    refrescando_ = true;
    QTableWidget* g = ui_->StringGridCapas;
    const int n = parametros_.Num();
    // At least one row stays, even with no levels; an edit in that blank row is turned away by the
    // range check in StringGridCapasSetEditText.
    g->setRowCount(std::max(1, n));
    const auto pon = [g](int fila, int columna, const QString& texto) {
        QTableWidgetItem* item = g->item(fila, columna);
        // A new row has no items yet, so they are made the first time a cell is filled.
        if (!item) g->setItem(fila, columna, item = new QTableWidgetItem);
        item->setText(texto);
    };
    for (int i = 0; i < n; i++) {
        const TParamsCreateVectCapa& p = parametros_.Nivel(i);
        pon(i, 0, QString::number(i + 1));
        if (todo) {
            pon(i, 1, QString::number(p.escala_min, 'f', 6));
            pon(i, 2, QString::number(p.escala_max, 'f', 6));
            pon(i, 3, QString::number(p.celdas_x));
            pon(i, 4, QString::number(p.celdas_y));
        }
        // The points of the polylines shown at the previous level's scale min.
        const int64_t puntos =
            vectorial_ ? Puntos_Visibles(*vectorial_, i == 0 ? 0 : parametros_.Nivel(i - 1).escala_min) : 0;
        // Widened before multiplying, so large cell counts do not overflow an int.
        const int64_t celdas = int64_t(p.celdas_x) * p.celdas_y;
        pon(i, 5, QString::number(puntos));
        // Whole division, with 1 as divisor if the product is not positive. With 10000 points in 8
        // by 8 cells it shows 156.
        pon(i, 6, QString::number(puntos / (celdas > 0 ? celdas : 1)));
    }
    refrescando_ = false;
}

// Stores an edit of scale min or of the cell counts; other columns change no parameter. Text that
// is not a number reads as 0, which is kept for the scale but raised to 1 for cells, so a level
// never gets zero cells from here. The redraw covers all levels because a scale min also decides
// the point count of the next one.
void TForm_MPVF::StringGridCapasSetEditText(int columna, int fila, const QString& texto)
{
    const int i = fila - 1;
    if (i < 0 || i >= parametros_.Num()) return;
    TParamsCreateVectCapa& p = parametros_.Nivel(i);
    if (columna == 1) p.escala_min = texto.toDouble();
    else if (columna == 3) p.celdas_x = std::max(texto.toInt(), 1);
    else if (columna == 4) p.celdas_y = std::max(texto.toInt(), 1);
    Refresca(false);
}

void TForm_MPVF::Aadir1Click()
{
    parametros_.Anyade_Nivel(0, 0, 1, 1, 12);
    // A full redraw, since the new level's row needs its scale and cell columns filled too.
    Refresca(true);
}

void TForm_MPVF::Quitar1Click()
{
    const int fila = ui_->StringGridCapas->currentRow();
    // The last level cannot be removed, and with no current row the index is -1 and nothing
    // happens.
    if (parametros_.Num() <= 1 || fila < 0 || fila >= parametros_.Num()) return;
    parametros_.Quita_Nivel(fila);
    // The levels below the removed one move up a row, so their editable columns must be written
    // again.
    Refresca(true);
}

namespace {

// The slow task takes a plain function and one untyped pointer, so the conversion and its
// parameters travel as a pair of pointers and are called from here. The cast must match the pair
// built in ButtonOkClick.
bool Conversion_Lenta(void* datos, DString& error, TMonitorProc* monitor)
{
    auto* form = static_cast<std::pair<TForm_MPVF::TConversion*, TParamsCreateVect*>*>(datos);
    return (*form->first)(*form->second, error, monitor);
}

} // namespace

void TForm_MPVF::ButtonOkClick()
{
    if (!conversion_) return;
    std::pair<TConversion*, TParamsCreateVect*> datos{&conversion_, &parametros_};
    // Cleared first so that the text of an earlier failure does not remain beside a later success.
    error_.Vacia();
    // The conversion receives the form's own parameters by reference, not a copy, so a change it
    // makes to them stays in the form.
    hecho_ = Ejecuta_Proceso_Lento(Conversion_Lenta, &datos, error_, "Making MPVF map", IdiomaGPS.Texto(1), true,
                                   true, false);
    if (hecho_) {
        hide();
        return;
    }
    // The form is left open with its levels, so the user can change them and press OK again.
    ui::Caja_Mensaje(error_.c_str(), IdiomaGPS.Texto(1), 16, this);
}

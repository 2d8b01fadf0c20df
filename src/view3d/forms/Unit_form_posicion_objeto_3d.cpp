/*
 * Shows the list of transformations of a model's placement in a grid and lets the user append or
 * remove entries. The list in colocacion_ is the data and the grid is just its picture: each
 * change goes to the list, and Rellena_Rejilla then draws the grid again from it.
 */
#include "view3d/forms/Unit_form_posicion_objeto_3d.h"

#include "view3d/Matriz_objeto_3d.h"

#include "ui_Unit_form_posicion_objeto_3d.h"

#include <QHeaderView>

#include <algorithm>

TForm_Posicion_Objeto_3D::TForm_Posicion_Objeto_3D(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_Posicion_Objeto_3D>()),
      colocacion_(std::make_unique<TObjeto3Dmatrix>())
{
    ui_->setupUi(this);
    QTableWidget* g = ui_->StringGridTransf;
    g->setColumnCount(5);
    g->setHorizontalHeaderLabels({"", "X", "Y", "Z", "Value"});
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->verticalHeader()->setDefaultSectionSize(16);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    connect(ui_->BotTranslacion, &QPushButton::clicked, this, [this] { Anyade(TTransformacionMat3D::Traslacion); });
    connect(ui_->BotEscala, &QPushButton::clicked, this, [this] { Anyade(TTransformacionMat3D::Escalado); });
    connect(ui_->BotGiro, &QPushButton::clicked, this, [this] { Anyade(TTransformacionMat3D::Giro); });
    connect(ui_->BotQuitar, &QPushButton::clicked, this, [this] { Quita(); });
    connect(ui_->BotOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TForm_Posicion_Objeto_3D::~TForm_Posicion_Objeto_3D() = default;

void TForm_Posicion_Objeto_3D::Carga(const char* fichero_modelo)
{
    // Emptied first, so that entries of a model loaded before do not stay in the list.
    colocacion_->Borra();
    colocacion_->Lee(fichero_modelo);
    Rellena_Rejilla();
}

int TForm_Posicion_Objeto_3D::Muestra(const char* fichero_modelo)
{
    Carga(fichero_modelo);
    return exec();
}

void TForm_Posicion_Objeto_3D::Rellena_Rejilla()
{
    QTableWidget* g = ui_->StringGridTransf;
    g->clearContents();
    // The header row is the table's own; one empty row when the list is empty.
    g->setRowCount(std::max(1, colocacion_->Num()));
    // The row number is the index in the list, which Quita relies on. The table owns the items.
    for (int i = 0; i < colocacion_->Num(); ++i) {
        const TTransformacionMat3D& t = colocacion_->Transformacion(i);
        const double v[4] = {t.vector.x, t.vector.y, t.vector.z, t.valor};
        g->setItem(i, 0, new QTableWidgetItem(QString::fromUtf8(t.Nombre())));
        // Up to ten significant digits, without padding zeros: 0.5 is shown as 0.5.
        for (int k = 0; k < 4; ++k) g->setItem(i, k + 1, new QTableWidgetItem(QString::number(v[k], 'g', 10)));
    }
}

void TForm_Posicion_Objeto_3D::Anyade(int tipo)
{
    auto t = std::make_unique<TTransformacionMat3D>();
    t->tipo = tipo;
    // A new scaling starts with the factor 1, which changes nothing, and a new turn starts around
    // the Z axis.
    if (tipo == TTransformacionMat3D::Escalado) t->valor = 1;
    if (tipo == TTransformacionMat3D::Giro) t->vector = vector3D(0, 0, 1);
    colocacion_->Anyade(std::move(t));
    Rellena_Rejilla();
}

void TForm_Posicion_Objeto_3D::Quita()
{
    colocacion_->Quita(ui_->StringGridTransf->currentRow());
    Rellena_Rejilla();
}

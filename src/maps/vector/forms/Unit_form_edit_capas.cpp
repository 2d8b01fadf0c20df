/*
 * Lists the layers of one map and changes the one in the current row. Muestra must come first,
 * since it stores the map and the view that the handlers use and builds the columns before the
 * rows. Each edit acts directly on the map's layer, then fills the list again with that layer
 * selected, so there is nothing to cancel on closing.
 */
#include "maps/vector/forms/Unit_form_edit_capas.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_modal_frame.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "ui_Unit_form_edit_capas.h"

#include <QMenu>
#include <QTableWidget>

namespace {

// Layer id, name, line colour, fill colour, visible, zoom-out limit.
constexpr int Campos_Capa[] = {1101, 1102, 1103, 1104, 1105, 1106};
constexpr int Campo_Visible = 1105;
// Scales of the view at or below this many pixels a metre set no limit.
constexpr double Escala_Minima = 1e-7;

// A null text becomes an empty string.
QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

TForm_Edit_Capas::TForm_Edit_Capas(QWidget* propietario)
    : QDialog(propietario), ui_(std::make_unique<Ui::TForm_Edit_Capas>())
{
    ui_->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint) |
                   Qt::WindowSystemMenuHint);
    QTableWidget& grid = ui_->Frame_Lista_Capas->Grid();
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // Only the column is passed on; the row is taken from the list's current element.
    connect(&grid, &QTableWidget::cellDoubleClicked, this, [this](int, int columna) { MenuEditCapaClick(columna); });
    popup_ = new QMenu(this);
    QAction* editar = popup_->addAction(QString(), this, [this] {
        // The popup has no clicked column: -1 leads to the properties, even when the pointer was
        // over the visible cell.
        MenuEditCapaClick(-1);
    });
    editar->setObjectName(QStringLiteral("MenuEditCapa"));
    popup_->setDefaultAction(editar);
    popup_->addAction(QString(), this, [this] { MenuSetZoomLevelNowClick(); })
        ->setObjectName(QStringLiteral("MenuSetZoomLevelNow"));
    // The signal gives the point in the viewport's coordinates, so it is the viewport that maps it
    // to the screen.
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, &grid](const QPoint& p) { popup_->popup(grid.viewport()->mapToGlobal(p)); });
    connect(ui_->BotCerrar, &QPushButton::clicked, this, &QDialog::accept);
    Prepara_Form(this);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TForm_Edit_Capas::~TForm_Edit_Capas() = default;

void TForm_Edit_Capas::Muestra(TMapaVectorialBase& mapa, TVisor_ZarvoGPS* visor, bool modal)
{
    // Only the address is kept, so the map must live as long as the form can still be used.
    mapa_ = &mapa;
    visor_ = visor;
    TFrame_Lista_Elementos& f = *ui_->Frame_Lista_Capas;
    f.Campos.Vacia();
    for (int id : Campos_Capa) f.Campos.Anyadir_Campo(id);
    f.Pon_Columnas();
    Rellena_Lista(nullptr);
    setWindowTitle(Texto(IdiomaMapas.Texto(119)));
    ui_->BotCerrar->setText(Texto(IdiomaWindows.Texto(4)));
    // The captions go by position: action 0 edits and action 1 sets the zoom limit, the order in
    // which the constructor added them.
    popup_->actions().at(0)->setText(Texto(IdiomaMapas.Texto(146)));
    popup_->actions().at(1)->setText(QStringLiteral("Visualizar a partir de este nivel de zoom"));
    if (modal) exec();
}

void TForm_Edit_Capas::Rellena_Lista(TElementoGPS* seleccion)
{
    TFrame_Lista_Elementos& f = *ui_->Frame_Lista_Capas;
    f.Elementos.Vacia();
    if (mapa_) {
        TCapasPolilineas& capas = mapa_->Capas();
        // The list gets the addresses of the map's own layers, not copies; it must be filled again
        // if layers are added or removed.
        for (int i = 0; i < capas.Num(); i++) f.Elementos.Inserta(&capas.Capa(i));
    }
    f.Rellena(seleccion);
}

int TForm_Edit_Capas::Num_Filas() const
{
    return ui_->Frame_Lista_Capas->Elementos.Num();
}

TCapaPolilineas* TForm_Edit_Capas::Capa_Fila(int fila) const
{
    const auto& e = ui_->Frame_Lista_Capas->Elementos;
    // Null for a row that does not exist or an element that is not a layer.
    return e.Existe(fila) ? dynamic_cast<TCapaPolilineas*>(&e.Elem(fila)) : nullptr;
}

void TForm_Edit_Capas::Pon_Fila(int fila)
{
    ui_->Frame_Lista_Capas->Pon_Fila(fila);
}

TCapaPolilineas* TForm_Edit_Capas::Capa_Actual() const
{
    return dynamic_cast<TCapaPolilineas*>(ui_->Frame_Lista_Capas->Elemento_Actual());
}

void TForm_Edit_Capas::MenuEditCapaClick(int columna)
{
    TCapaPolilineas* capa = Capa_Actual();
    if (!capa) return;
    const TCampos& campos = ui_->Frame_Lista_Capas->Campos;
    // The column is recognised by its field id, not by its position, so reordering Campos_Capa
    // does not break the toggle.
    if (campos.Existe(columna) && campos.Elem(columna).id == Campo_Visible) {
        capa->Pon_Flag(Flag_Visible, !capa->Tiene_Flag(Flag_Visible));
        if (visor_) visor_->Repinta(&Modo_Repintado_Total);
    } else {
        Muestra_Propiedades_Modal(capa, visor_, true, IdiomaMapas.Texto(146), -1);
        if (mapa_) mapa_->Marca_Modificado();
    }
    Rellena_Lista(capa);
}

void TForm_Edit_Capas::MenuSetZoomLevelNowClick()
{
    TCapaPolilineas* capa = Capa_Actual();
    if (!capa || !visor_) return;
    const double escala = visor_->IDC_Vista->Retorna_Escala();
    // Besides its meaning as a limit, this keeps the division below away from zero.
    if (escala <= Escala_Minima) return;
    // The view's scale is in pixels a metre and the layer's limit is its inverse: at 0.5 pixels a
    // metre the limit becomes 2 metres a pixel.
    capa->escala_max = 1 / escala;
    visor_->Repinta(&Modo_Repintado_Total);
    if (mapa_) mapa_->Marca_Modificado();
    Rellena_Lista(capa);
}

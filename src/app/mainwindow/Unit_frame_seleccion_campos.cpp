/*
 * Fills two icon lists with data fields, moves fields between them as the user acts, and writes
 * the chosen ids back to the caller's TCampos on request. Carga has to run first: it ties the two
 * list wrappers to their widgets and keeps the pointer that Lee_Seleccion writes through. Until
 * Lee_Seleccion runs, edits live only in the list of chosen items and the caller's TCampos stays
 * as it was. The move buttons, drops and the Delete key end in Anyade_Marcados or Quita_Marcados,
 * and choosing a field leaves it in the offered list.
 */
#include "app/mainwindow/Unit_frame_seleccion_campos.h"

#include "ui_Unit_frame_seleccion_campos.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Modo_prototipo.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>

namespace {

// Positions of the two captions in the IdiomaVuelos texts.
constexpr int Linea_Seleccionados = 44;
constexpr int Linea_Disponibles = 45;
constexpr int Alto_Item = 20;

void Prepara_Lista(QListWidget& lista)
{
    lista.setDragEnabled(true);
    lista.setAcceptDrops(true);
    // Each list is both a source and a target for drags; Suelta decides which combinations move
    // anything.
    lista.setDragDropMode(QAbstractItemView::DragDrop);
    lista.setUniformItemSizes(true);
    lista.setGridSize(QSize(0, Alto_Item));
}

// The marked lines of a list, in list order.
std::vector<int> Marcadas(const QListWidget& lista)
{
    std::vector<int> filas;
    // Walking the rows from the top gives ascending indices, which Quita_Marcados needs to delete
    // from the bottom up.
    for (int i = 0; i < lista.count(); i++)
        if (lista.item(i)->isSelected()) filas.push_back(i);
    return filas;
}

} // namespace

TFrame_Seleccion_Campos::TFrame_Seleccion_Campos(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TFrame_Seleccion_Campos>())
{
    ui_->setupUi(this);
    for (QListWidget* lista : {ui_->ListBoxCamposDisp, ui_->ListBoxCampos}) {
        Prepara_Lista(*lista);
        // In a scroll area the drag events arrive at the viewport, not at the list, so the filter
        // has to sit there.
        lista->viewport()->installEventFilter(this);
    }
    // Key events go to the list that has the focus, not to its viewport, so the Delete key needs
    // this second filter.
    ui_->ListBoxCampos->installEventFilter(this);
    connect(ui_->BotSeleccionar, &QPushButton::clicked, this, [this] { BotSeleccionarClick(); });
    connect(ui_->BotonDeseleccionar, &QPushButton::clicked, this, [this] { BotonDeseleccionarClick(); });
    connect(ui_->BotArriba, &QToolButton::clicked, this, [this] { BotArribaClick(); });
    connect(ui_->BotAbajo2, &QToolButton::clicked, this, [this] { BotAbajo2Click(); });
}

TFrame_Seleccion_Campos::~TFrame_Seleccion_Campos() = default;

QListWidget& TFrame_Seleccion_Campos::Lista_Disponibles() const
{
    return *ui_->ListBoxCamposDisp;
}

QListWidget& TFrame_Seleccion_Campos::Lista_Elegidos() const
{
    return *ui_->ListBoxCampos;
}

void TFrame_Seleccion_Campos::Carga(TCampos* elegidos, const TCampos& ofrecidos, bool requerido)
{
    // The pointer is kept, not the contents, so the TCampos has to stay alive until the last
    // Lee_Seleccion. It may be null, and then the chosen list starts empty.
    campos_ = elegidos;
    requerido_ = requerido;
    disponibles_.Asigna(ui_->ListBoxCamposDisp, Iconos_Campos);
    elegidos_.Asigna(ui_->ListBoxCampos, Iconos_Campos);
    // Emptying both lists lets Carga be called again without piling new items on the old ones.
    disponibles_.Vacia();
    elegidos_.Vacia();
    for (int i = 0; i < ofrecidos.Num(); i++) {
        // Positions in a TCampos start at Primero(), not at 0: with Primero() 3 and Num() 2 this
        // reads elements 3 and 4.
        const int id = ofrecidos.Elem(ofrecidos.Primero() + i).id;
        DString nombre;
        Retorna_Nombre_Campo(id, nombre);
        // In prototype mode the offered text becomes the short name, a bar and the full name.
        if (Modo_Prototipo()) {
            DString corto;
            Retorna_Nombre_Corto_Campo(id, corto);
            corto += " | ";
            corto += nombre;
            nombre = corto;
        }
        disponibles_.Anyadir(-1, nombre.c_str(), Retorna_Icono_Campo(id), id);
    }
    for (int i = 0; elegidos && i < elegidos->Num(); i++) {
        const int id = elegidos->Elem(elegidos->Primero() + i).id;
        DString nombre;
        Retorna_Nombre_Campo(id, nombre);
        elegidos_.Anyadir(-1, nombre.c_str(), Retorna_Icono_Campo(id), id);
    }
    ui_->LabelSeleccionados->setText(QString::fromUtf8(IdiomaVuelos.Texto(Linea_Seleccionados)));
    ui_->LabelDisponibles->setText(QString::fromUtf8(IdiomaVuelos.Texto(Linea_Disponibles)));
}

// Compares ids and not texts, since the same field can read differently in the two lists in
// prototype mode.
bool TFrame_Seleccion_Campos::Elegido(int id) const
{
    for (int i = 0; i < elegidos_.Num(); i++)
        if (elegidos_.Item(i)->valor == id) return true;
    return false;
}

void TFrame_Seleccion_Campos::Anyade_Marcados(int posicion)
{
    // Row numbers of the widget are used as indices into disponibles_, so both must keep the same
    // order.
    for (const int fila : Marcadas(*ui_->ListBoxCamposDisp)) {
        const TItemListBoxIconos& item = *disponibles_.Item(fila);
        if (Elegido(item.valor)) continue;
        elegidos_.Anyadir(posicion, item.texto.c_str(), item.indice_icono, item.valor);
        // The position advances only after a real insertion, which keeps the marked order without
        // gaps. With A, B and C marked, B already chosen and position 2, A goes in at 2, B is
        // skipped and C goes in at 3. At -1 it stays -1, so each one is appended.
        if (posicion >= 0) posicion++;
    }
}

void TFrame_Seleccion_Campos::Quita_Marcados()
{
    const std::vector<int> filas = Marcadas(*ui_->ListBoxCampos);
    // Going from the last row to the first keeps the remaining indices valid. With rows 1 and 3
    // marked, deleting 1 first would turn row 3 into row 2.
    for (auto it = filas.rbegin(); it != filas.rend(); ++it) elegidos_.Borra(*it);
}

void TFrame_Seleccion_Campos::BotSeleccionarClick()
{
    Anyade_Marcados(-1);
}

void TFrame_Seleccion_Campos::BotonDeseleccionarClick()
{
    Quita_Marcados();
}

void TFrame_Seleccion_Campos::BotArribaClick()
{
    const int i = ui_->ListBoxCampos->currentRow();
    // Covers both no current row (-1) and the top row (0), which has nothing above it.
    if (i <= 0) return;
    elegidos_.Intercambia(i, i - 1);
    // The current row follows the moved field, so repeated clicks carry it further up.
    ui_->ListBoxCampos->setCurrentRow(i - 1);
}

void TFrame_Seleccion_Campos::BotAbajo2Click()
{
    const int i = ui_->ListBoxCampos->currentRow();
    // With 4 chosen fields, row 3 is the last and stops here, because row 4 does not exist.
    if (i < 0 || i + 1 >= elegidos_.Num()) return;
    elegidos_.Intercambia(i, i + 1);
    ui_->ListBoxCampos->setCurrentRow(i + 1);
}

bool TFrame_Seleccion_Campos::Lee_Seleccion()
{
    // Without a TCampos to write to, the answer depends only on whether a choice is required.
    if (!campos_) return !requerido_;
    if (elegidos_.Num() == 0) {
        if (requerido_) return false;
        campos_->Vacia();
        return true;
    }
    campos_->Vacia();
    // The list order becomes the field order; items with a negative valor are left out.
    for (int i = 0; i < elegidos_.Num(); i++)
        if (elegidos_.Item(i)->valor >= 0) campos_->Anyadir_Campo(elegidos_.Item(i)->valor);
    return true;
}

bool TFrame_Seleccion_Campos::Suelta(QListWidget& destino, QDropEvent& e)
{
    // A drag from outside the program has no source widget, so origen is null and neither branch
    // applies. A drag dropped on its own list moves nothing either.
    const auto* origen = qobject_cast<const QListWidget*>(e.source());
    if (origen == ui_->ListBoxCamposDisp && &destino == ui_->ListBoxCampos) {
        // Dropping on an item inserts before it, and dropping on the blank area appends. The event
        // came through the viewport, so its position already fits itemAt.
        QListWidgetItem* debajo = destino.itemAt(e.position().toPoint());
        Anyade_Marcados(debajo ? destino.row(debajo) : -1);
    } else if (origen == ui_->ListBoxCampos && &destino == ui_->ListBoxCamposDisp) {
        Quita_Marcados();
    }
    // The move has already been made through the wrappers. Reporting IgnoreAction keeps the source
    // view from removing its dragged rows, as Qt does after a MoveAction.
    e.setDropAction(Qt::IgnoreAction);
    e.accept();
    return true;
}

bool TFrame_Seleccion_Campos::eventFilter(QObject* objeto, QEvent* e)
{
    for (QListWidget* lista : {ui_->ListBoxCamposDisp, ui_->ListBoxCampos}) {
        if (objeto != lista->viewport()) continue;
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // Drag enter and move events derive from QDropEvent, so the cast holds. Returning true
            // skips the view's own decision on whether to take the drag.
            static_cast<QDropEvent*>(e)->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) return Suelta(*lista, *static_cast<QDropEvent*>(e));
    }
    if (objeto == ui_->ListBoxCampos && e->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        Quita_Marcados();
        return true;
    }
    return QWidget::eventFilter(objeto, e);
}

void TFrame_Seleccion_Campos::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Integer halving: a width of 401 gives the panel 200.
    ui_->Panel1->setFixedWidth(width() / 2);
}

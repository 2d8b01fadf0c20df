/*
 * Fills a read-only tree from an index file and tells the caller which entry is selected.
 * Carga_Indice reads the file into indice_ and Anyade copies its nested entries into nodes, each
 * holding a plain pointer to its entry. The nodes own nothing, so those pointers are good only
 * while indice_ keeps the entries.
 */
#include "net/forms/Unit_frame_index_trazium.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int Rol_Entrada = Qt::UserRole + 1;

} // namespace

TFrame_Index_Trazium::TFrame_Index_Trazium(QWidget* padre) : QWidget(padre)
{
    setObjectName("TFrame_Index_Trazium");
    TreeViewTrazium = new QTreeWidget(this);
    TreeViewTrazium->setObjectName("TreeViewTrazium");
    TreeViewTrazium->setHeaderHidden(true);
    TreeViewTrazium->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A right click selects the node as a left one does.
    TreeViewTrazium->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on empty space finds no item and leaves the selection alone.
    connect(TreeViewTrazium, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QTreeWidgetItem* i = TreeViewTrazium->itemAt(p)) TreeViewTrazium->setCurrentItem(i);
    });
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(TreeViewTrazium);
}

void TFrame_Index_Trazium::Anyade(QTreeWidgetItem* padre, const TIndexTrazium& indice)
{
    for (const auto& e : indice.Entradas) {
        // Skipping comes before the recursion, so the children of a hidden entry are left out too.
        if (e->Oculto && !todos_) continue;
        auto* nodo = new QTreeWidgetItem(padre, QStringList(QString::fromLatin1(e->Titulo.c_str())));
        nodo->setData(0, Rol_Entrada, QVariant::fromValue<quintptr>(quintptr(e.get())));
        if (e->Hijos) Anyade(nodo, *e->Hijos);
    }
}

bool TFrame_Index_Trazium::Carga_Indice(const char* fichero, bool todos)
{
    if (!indice_.Lee_Fichero(fichero)) return false;
    // Set before Anyade runs, which reads it at every level.
    todos_ = todos;
    TreeViewTrazium->clear();
    auto* raiz = new QTreeWidgetItem(TreeViewTrazium, QStringList("ZarvoGPS Trazium Logbooks"));
    Anyade(raiz, indice_);
    raiz->setExpanded(true);
    return true;
}

const TElemIndexTrazium* TFrame_Index_Trazium::Entrada_Elegida() const
{
    const QTreeWidgetItem* i = TreeViewTrazium->currentItem();
    // The root node carries no entry pointer; its empty data converts to 0, so it counts as no
    // entry, like no selection.
    return i ? reinterpret_cast<const TElemIndexTrazium*>(i->data(0, Rol_Entrada).value<quintptr>()) : nullptr;
}

// An entry without a name gives false, and nombre then keeps its old value.
bool TFrame_Index_Trazium::Nombre_Elegido(DString& nombre) const
{
    const TElemIndexTrazium* e = Entrada_Elegida();
    if (!e || e->Nombre.Es_Vacia()) return false;
    nombre = e->Nombre;
    return true;
}

/*
 * Presents the element tree to a Qt view through nodes that are created in batches when needed.
 * Reconstruye makes the root, Rellena_Hijos collects an element's children into Por_Traer, and
 * Anyade_Lote turns them into rows; the view asks for more through canFetchMore and fetchMore.
 * Each model index carries a raw TNodo pointer, so rows are announced to Qt before nodes are added
 * or removed. Sincroniza_Nodo refreshes existing nodes and reports whether their structure still
 * fits the elements.
 */
#include "data/forms/Modelo_arbol_datos.h"

#include "app/mainwindow/Unit_form_recursos.h"
#include "data/Elemento_gps.h"

#include <QPixmap>

#include <algorithm>

namespace {

// The document and the sets of charts, tracks, waypoint files, routes and elevation
// models, and the moving objects: their modified state is no file's.
bool Muestra_Modificado(int tipo)
{
    // The range test relies on the order of the type constants: whatever lies between Tipo_Visor
    // and Tipo_Relieves shows no mark.
    return tipo != Tipo_Movil && (tipo < Tipo_Visor || tipo > Tipo_Relieves);
}

void Hijos_De(TElementoGPS& e, std::vector<TElementoGPS*>& hijos)
{
    VectorP<TElementoGPS> v(TModeloArbolDatos::Lote_Hijos, TModeloArbolDatos::Lote_Hijos, false);
    e.Retorna_Hijos(v);
    hijos.clear();
    hijos.reserve(size_t(v.Num()));
    for (int i = v.Primero(); v.Existe(i); i++) hijos.push_back(&v.Elem(i));
}

} // namespace

int TModeloArbolDatos::TNodo::Fila() const
{
    // The position is searched for rather than stored, so it stays right after changes, at a cost
    // that grows with the number of siblings. The root is row 0.
    if (!Padre) return 0;
    for (size_t i = 0; i < Padre->Hijos.size(); i++)
        if (Padre->Hijos[i].get() == this) return int(i);
    return 0;
}

TModeloArbolDatos::TModeloArbolDatos(TIconoElemento icono, QObject* padre)
    : QAbstractItemModel(padre), icono_(std::move(icono))
{
}

TModeloArbolDatos::~TModeloArbolDatos() = default;

QString TModeloArbolDatos::Texto_Nodo(TElementoGPS& e)
{
    DString nombre;
    e.Retorna_Nombre(nombre);
    QString texto = QString::fromUtf8(nombre.c_str());
    if (e.Esta_Modificado() && Muestra_Modificado(e.Tipo())) texto += QStringLiteral(" *");
    return texto;
}

void TModeloArbolDatos::Prepara_Nodo(TNodo& n)
{
    TElementoGPS& e = *n.Elemento;
    n.Texto = Texto_Nodo(e);
    n.Icono = icono_ ? icono_(e) : -1;
    n.Casilla = !e.Admite_Visible() ? Sin_Casilla : e.Tiene_Flag(Flag_Visible) ? Casilla_Marcada : Casilla_Vacia;
    // Records that children exist without reading them; hasChildren and fetchMore rely on this
    // until Rellena_Hijos clears it.
    n.Pendiente = e.Num_Hijos() != 0;
}

std::unique_ptr<TModeloArbolDatos::TNodo> TModeloArbolDatos::Nuevo_Nodo(TElementoGPS* elemento, TNodo* padre)
{
    auto n = std::make_unique<TNodo>();
    n->Elemento = elemento;
    n->Padre = padre;
    Prepara_Nodo(*n);
    return n;
}

void TModeloArbolDatos::Reconstruye(TElementoGPS* raiz, const QString& texto_raiz, int icono_raiz)
{
    beginResetModel();
    // The old tree is destroyed inside the reset, when Qt drops its indexes. The root takes its
    // text and icon from the caller instead of the element.
    raiz_ = std::make_unique<TNodo>();
    raiz_->Elemento = raiz;
    raiz_->Texto = texto_raiz;
    raiz_->Icono = icono_raiz;
    endResetModel();
    // Filling waits until the reset has ended, because it announces inserted rows, which must not
    // be nested in a reset.
    Rellena_Hijos(raiz_.get());
}

void TModeloArbolDatos::Rellena_Hijos(TNodo* nodo)
{
    if (!nodo || !nodo->Elemento) return;
    const QModelIndex indice = Indice(nodo);
    // The removal range ends at size - 1, so an empty list must skip it.
    if (!nodo->Hijos.empty()) {
        beginRemoveRows(indice, 0, int(nodo->Hijos.size()) - 1);
        nodo->Hijos.clear();
        endRemoveRows();
    }
    // Cleared before the rows appear, so that a later fetchMore continues with the next batch
    // instead of starting over.
    nodo->Pendiente = false;
    Hijos_De(*nodo->Elemento, nodo->Por_Traer);
    Anyade_Lote(nodo);
}

// The next batch of collected children becomes nodes; those whose element was
// expanded get their own children at once.
void TModeloArbolDatos::Anyade_Lote(TNodo* nodo)
{
    const size_t n = std::min(nodo->Por_Traer.size(), size_t(Lote_Hijos));
    // An empty insertion is no valid range for beginInsertRows.
    if (n == 0) return;
    const int primero = int(nodo->Hijos.size());
    // New rows go after those already present. With Lote_Hijos + 3 children, the first call adds
    // Lote_Hijos rows and the next call the remaining 3.
    beginInsertRows(Indice(nodo), primero, primero + int(n) - 1);
    for (size_t i = 0; i < n; i++) nodo->Hijos.push_back(Nuevo_Nodo(nodo->Por_Traer[i], nodo));
    nodo->Por_Traer.erase(nodo->Por_Traer.begin(), nodo->Por_Traer.begin() + std::ptrdiff_t(n));
    endInsertRows();
    // Runs after endInsertRows because the nested fills announce their own rows. They change the
    // child's list, not this one, so the loop's indexes hold.
    for (size_t i = size_t(primero); i < nodo->Hijos.size(); i++) {
        TNodo* h = nodo->Hijos[i].get();
        if (h->Pendiente && h->Elemento->Tiene_Flag(Flag_Expandido)) Rellena_Hijos(h);
    }
}

void TModeloArbolDatos::Actualiza_Casilla(TNodo* nodo)
{
    if (!nodo || !nodo->Elemento || nodo->Casilla == Sin_Casilla) return;
    nodo->Casilla = nodo->Elemento->Tiene_Flag(Flag_Visible) ? Casilla_Marcada : Casilla_Vacia;
    const QModelIndex i = Indice(nodo);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

// Updates text, icon and box in place, and returns false as soon as the children differ. It adds
// and removes no rows, so a false result leaves the restructuring to the caller; nodes visited
// before that are already refreshed.
bool TModeloArbolDatos::Sincroniza_Nodo(TNodo* nodo)
{
    if (!nodo || !nodo->Elemento) return true;
    TElementoGPS& e = *nodo->Elemento;
    const QString texto = Texto_Nodo(e);
    const int icono = icono_ ? icono_(e) : -1;
    const QModelIndex i = Indice(nodo);
    // The root keeps the text and icon given to Reconstruye. Elsewhere a signal is sent just for a
    // real change.
    if (nodo->Padre && texto != nodo->Texto) {
        nodo->Texto = texto;
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
    }
    if (nodo->Padre && icono >= 0 && icono != nodo->Icono) {
        nodo->Icono = icono;
        Q_EMIT dataChanged(i, i, {Qt::DecorationRole});
    }
    Actualiza_Casilla(nodo);
    // The root reports no count of its children but always shows them.
    std::vector<TElementoGPS*> hijos;
    if (e.Num_Hijos() != 0 || !nodo->Padre) Hijos_De(e, hijos);
    // Children that were never read have no nodes to compare, so the node fits whatever they are
    // now.
    if (nodo->Pendiente) return true;
    if (nodo->Hijos.empty() && nodo->Por_Traer.empty()) return hijos.empty();
    // Shown children, then those still to be shown, must be the element's children.
    for (const auto& h : nodo->Hijos) {
        // Searches by pointer value before the recursive call, so a node whose element is gone is
        // detected without touching that element.
        auto it = std::find(hijos.begin(), hijos.end(), h->Elemento);
        if (it == hijos.end()) return false;
        // Matched children are struck off, so what is left at the end is new. With nodes A and B
        // and elements A, B and C, C remains and the result is false. A mere change of order is
        // not noticed.
        hijos.erase(it);
        if (!Sincroniza_Nodo(h.get())) return false;
    }
    for (TElementoGPS* p : nodo->Por_Traer) {
        auto it = std::find(hijos.begin(), hijos.end(), p);
        if (it == hijos.end()) return false;
        hijos.erase(it);
    }
    return hijos.empty();
}

TModeloArbolDatos::TNodo* TModeloArbolDatos::Nodo(const QModelIndex& indice) const
{
    return indice.isValid() ? static_cast<TNodo*>(indice.internalPointer()) : nullptr;
}

QModelIndex TModeloArbolDatos::Indice(const TNodo* nodo) const
{
    return nodo ? createIndex(nodo->Fila(), 0, const_cast<TNodo*>(nodo)) : QModelIndex();
}

TModeloArbolDatos::TNodo* TModeloArbolDatos::Busca_Nodo(TElementoGPS* elemento) const
{
    if (!raiz_) return nullptr;
    if (raiz_->Elemento == elemento) return raiz_.get();
    // Searches created nodes only: an element still waiting in Por_Traer, or below an unexpanded
    // node, gives null.
    return Busca_Nodo_Hijo(raiz_.get(), elemento);
}

TModeloArbolDatos::TNodo* TModeloArbolDatos::Busca_Nodo_Hijo(TNodo* desde, TElementoGPS* elemento) const
{
    for (const auto& h : desde->Hijos) {
        if (h->Elemento == elemento) return h.get();
        if (TNodo* n = Busca_Nodo_Hijo(h.get(), elemento)) return n;
    }
    return nullptr;
}

QModelIndex TModeloArbolDatos::index(int fila, int columna, const QModelIndex& padre) const
{
    if (columna != 0 || fila < 0) return {};
    // An invalid parent stands for the level above the root, which has the root as its single row.
    if (!padre.isValid()) return raiz_ && fila == 0 ? createIndex(0, 0, raiz_.get()) : QModelIndex();
    TNodo* p = Nodo(padre);
    if (!p || fila >= int(p->Hijos.size())) return {};
    return createIndex(fila, 0, p->Hijos[size_t(fila)].get());
}

QModelIndex TModeloArbolDatos::parent(const QModelIndex& indice) const
{
    TNodo* n = Nodo(indice);
    return n && n->Padre ? Indice(n->Padre) : QModelIndex();
}

int TModeloArbolDatos::rowCount(const QModelIndex& padre) const
{
    if (!padre.isValid()) return raiz_ ? 1 : 0;
    TNodo* p = Nodo(padre);
    // Counts the rows already created; children still waiting show up through canFetchMore
    // instead.
    return p ? int(p->Hijos.size()) : 0;
}

int TModeloArbolDatos::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TModeloArbolDatos::data(const QModelIndex& indice, int rol) const
{
    TNodo* n = Nodo(indice);
    if (!n) return {};
    switch (rol) {
    case Qt::DisplayRole: return n->Texto;
    case Qt::DecorationRole: {
        const QPixmap p = Form_Recursos().ImageListElementos.Imagen(n->Icono);
        // A missing image gives an empty variant, so the view receives no decoration at all.
        return p.isNull() ? QVariant() : QVariant(p);
    }
    case Qt::CheckStateRole:
        // An empty variant makes the view draw no check box, unlike Unchecked, which draws an
        // empty one.
        if (n->Casilla == Sin_Casilla) return {};
        return n->Casilla == Casilla_Marcada ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

Qt::ItemFlags TModeloArbolDatos::flags(const QModelIndex& indice) const
{
    // The items are not user-checkable, so the view's delegate does not toggle the box itself; its
    // state changes through Actualiza_Casilla.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool TModeloArbolDatos::hasChildren(const QModelIndex& padre) const
{
    if (!padre.isValid()) return raiz_ != nullptr;
    TNodo* n = Nodo(padre);
    // Must be true before any child row exists, otherwise the view would offer no way to expand
    // the node and its children would not be fetched.
    return n && n->Elemento && (n->Pendiente || !n->Hijos.empty() || !n->Por_Traer.empty());
}

bool TModeloArbolDatos::canFetchMore(const QModelIndex& padre) const
{
    TNodo* n = Nodo(padre);
    return n && n->Elemento && (n->Pendiente || !n->Por_Traer.empty());
}

void TModeloArbolDatos::fetchMore(const QModelIndex& padre)
{
    TNodo* n = Nodo(padre);
    if (!n || !n->Elemento) return;
    if (n->Pendiente) {
        // The flag is kept on the element, so a rebuilt tree opens the same branch again in
        // Anyade_Lote.
        n->Elemento->Pon_Flag(Flag_Expandido, true);
        Rellena_Hijos(n);
    } else {
        Anyade_Lote(n);
    }
}

#pragma once
// TModeloArbolDatos: the nodes of the data tree over the document's elements. A
// node's children are made when it is first expanded (the model's lazy rows stand
// for the placeholder "provisional"); a node with many children shows them in
// batches of Lote_Hijos. Captions, icons and check boxes come from the elements.

#include <QAbstractItemModel>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TElementoGPS;

class TModeloArbolDatos : public QAbstractItemModel {
public:
    static constexpr int Lote_Hijos = 1000;
    // Check-box states as the tree's state images number them.
    enum : int { Sin_Casilla = 0, Casilla_Marcada = 1, Casilla_Vacia = 2 };

    struct TNodo {
        TElementoGPS* Elemento = nullptr;
        TNodo* Padre = nullptr;
        std::vector<std::unique_ptr<TNodo>> Hijos;
        QString Texto;
        int Icono = -1;
        int Casilla = Sin_Casilla;
        // Children not made yet: the node was never expanded.
        bool Pendiente = false;
        // Children collected but not shown yet (a node with more than a batch).
        std::vector<TElementoGPS*> Por_Traer;
        int Fila() const;
    };

    // The icon index of an element (element images and icon files); -1 none.
    using TIconoElemento = std::function<int(TElementoGPS&)>;
    explicit TModeloArbolDatos(TIconoElemento icono, QObject* padre = nullptr);
    ~TModeloArbolDatos() override;

    // Every node deleted; the root node made for the document's root element, with
    // its children.
    void Reconstruye(TElementoGPS* raiz, const QString& texto_raiz, int icono_raiz);
    // The node's children made again from its element (nothing without element).
    void Rellena_Hijos(TNodo* nodo);
    // Caption, icon and check box of the node recomputed from its element, and its
    // children checked; false when the children no longer match the element's.
    bool Sincroniza_Nodo(TNodo* nodo);
    // The caption of an element: its name, " *" when modified (never on the sets and
    // moving objects).
    static QString Texto_Nodo(TElementoGPS& elemento);
    // Sets the check box from the element's visible bit.
    void Actualiza_Casilla(TNodo* nodo);

    TNodo* Raiz() const { return raiz_ ? raiz_.get() : nullptr; }
    TNodo* Nodo(const QModelIndex& indice) const;
    QModelIndex Indice(const TNodo* nodo) const;
    // Depth first among the existing nodes; null when none holds the element.
    TNodo* Busca_Nodo(TElementoGPS* elemento) const;
    TNodo* Busca_Nodo_Hijo(TNodo* desde, TElementoGPS* elemento) const;

    QModelIndex index(int fila, int columna, const QModelIndex& padre = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool hasChildren(const QModelIndex& padre = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

private:
    std::unique_ptr<TNodo> Nuevo_Nodo(TElementoGPS* elemento, TNodo* padre);
    void Prepara_Nodo(TNodo& nodo);
    void Anyade_Lote(TNodo* nodo);

    TIconoElemento icono_;
    std::unique_ptr<TNodo> raiz_;
};

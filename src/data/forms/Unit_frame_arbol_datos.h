#pragma once
// TFrame_Arbol_Datos: the docked data tree. Every element of the open document is a
// node under the document's root: the sets, their elements and sub-elements, each
// with its icon, name and, where the element has one, a visibility check box.
// Selecting a node selects the element in the map and the property grid; nodes are
// reordered, moved and copied by drag and drop or with Alt and the arrow keys; the
// element's commands run from a popup menu or a double click.

#include "app/mainwindow/Arbol_datos_ppal.h"
#include "base/Nom_fitx.h"

#include <QPersistentModelIndex>
#include <QPoint>

#include <memory>

class QMenu;
class QTreeView;
class TModeloArbolDatos;
class TVisor_ZarvoGPS;
class TVistaArbolDatos;

class TFrame_Arbol_Datos : public TInterfazArbolDatos {
public:
    explicit TFrame_Arbol_Datos(QWidget* padre = nullptr);
    ~TFrame_Arbol_Datos() override;

    // --- What the main form asks ---
    void Inicia(TVisor_ZarvoGPS* visor, TAForm_Pentaloc* ventana) override;
    void Selecciona_Elemento(TElementoGPS* elemento) override;
    void Actualiza(TElementoGPS* elemento) override;
    bool Texto_Ayuda(DString& texto, QWidget* control) override;
    int Ancho_Preferido() override { return 250; }
    int Alto_Preferido() override { return 250; }
    void Recoloca() override;
    // The layered look of its floating window: a bold font while it is on.
    void Recolorea(bool colores_planos) override;

    // Every node deleted and made again from the document.
    void Reconstruye();
    void Aplica_Colores();

    // Icon files of elements: an existing regular file is used as it is; otherwise
    // the entry of that name in the zip file named by the path's folder (".zip"
    // added when the folder has no extension) is extracted into a new temporary file,
    // whose name replaces the path. False when neither works.
    static bool Busca_Icono_Zip(TStringNomFitx& fichero, bool& temporal);

    QTreeView* TreeViewDatos() const;
    TModeloArbolDatos& Modelo() const { return *modelo_; }
    QMenu* PopupMenuNew = nullptr;

    // --- Handlers of the tree (public for the view and the tests) ---
    void TreeViewDatosExpanded(const QModelIndex& indice);
    void TreeViewDatosCollapsed(const QModelIndex& indice);
    void TreeViewDatosChange();
    // A click on the check box of the node (ctrl: Ctrl held).
    void TreeViewDatosClick(const QModelIndex& indice, bool ctrl);
    void TreeViewDatosDblClick();
    void TreeViewDatosContextPopup(const QPoint& punto);
    void TreeViewDatosMouseDown(const QPoint& punto, Qt::MouseButton boton, Qt::KeyboardModifiers teclas,
                                bool doble);
    // True when the move belongs to a drag (the view then does nothing of its own).
    bool TreeViewDatosMouseMove(const QPoint& punto, Qt::MouseButtons botones, Qt::KeyboardModifiers teclas);
    bool TreeViewDatosMouseUp(const QPoint& punto, Qt::KeyboardModifiers teclas);
    // True when the key was consumed.
    bool TreeViewDatosKeyDown(int tecla, Qt::KeyboardModifiers teclas);
    bool TreeViewDatosKeyUp(int tecla, Qt::KeyboardModifiers teclas);
    // The target under the point: accepted or refused, Nodo_Destino_Orden set when
    // the drop would reorder (never while Alt is held).
    bool TreeViewDatosDragOver2(const QPoint& punto, Qt::KeyboardModifiers teclas);
    void TreeViewDatosDragDrop(const QPoint& punto);
    // Whether the drop under way copies (Ctrl held, or a target that takes only copies).
    bool Copia_Al_Soltar() const { return copia_al_soltar_; }

    // --- Members ---
    TVisor_ZarvoGPS* Visor = nullptr;
    QPoint Pulsacion_Raton;
    QPoint Posicion_Raton;
    TAForm_Pentaloc* Ventana_Principal = nullptr;
    TElementoGPS* Elemento_Arrastrado = nullptr;
    // Persistent: the tree may change under a drag.
    QPersistentModelIndex Nodo_Arrastrado;
    QPersistentModelIndex Nodo_Pulsado;
    QPersistentModelIndex Nodo_Destino_Orden;
    bool Copiando = false;
    bool Arrastre_Preparado = false;
    bool Alt_Pulsada = false;
    // A drag is under way (the pointer moved far enough with the button held).
    bool Arrastrando = false;

private:
    // The parent that reorders the node's element: the element of the parent node,
    // else the element's own parent.
    TElementoGPS* Padre_Orden(const QModelIndex& indice) const;
    bool Prepara_Menu();
    void Expande_Marcados(const QModelIndex& indice);
    void Reordenado();
    void Redibuja_Mapa();
    void Fin_Arrastre();
    void Muestra_Error(const DString& error);
    int Icono_Elemento(TElementoGPS& elemento);

    TVistaArbolDatos* vista_ = nullptr;
    std::unique_ptr<TModeloArbolDatos> modelo_;
    bool copia_al_soltar_ = false;
    bool seleccionando_ = false;
};

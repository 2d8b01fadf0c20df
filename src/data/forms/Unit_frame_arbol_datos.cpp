/*
 * Shows the viewer's elements as a tree with check boxes and icons, and turns mouse and keys into
 * selection, visibility, menus, reordering and drag and drop. The view passes its events to the
 * frame's handlers, which work on model nodes and the elements behind them, then bring the model
 * back in line by refilling one parent or by Reconstruye. Expansion is kept as a flag on the
 * elements, so it outlives the nodes. A drag runs from mouse down through move to up, with its
 * state in the frame. Inicia must come first, since it supplies the viewer and the window.
 */
#include "data/forms/Unit_frame_arbol_datos.h"

#include "app/mainwindow/Formularios_fotos.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Archivos_temporales.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "base/Vector_comandas.h"
#include "base/Ziper.h"
#include "drawing/Idc_coord.h"
#include "data/forms/Modelo_arbol_datos.h"
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <map>
#include <vector>

namespace {

constexpr int Estilo_Error = 16;

// Element icons drawn by the program: a coloured square with a letter for each of
// the image indexes the elements answer.
void Prepara_Iconos_Elementos()
{
    TListaImagenes& lista = Form_Recursos().ImageListElementos;
    // The image list is shared by the program, so it is filled once; a second frame finds it
    // filled and adds nothing.
    if (lista.Num() > 0) return;
    struct TIcono {
        QRgb color;
        char letra;
    };
    // The order matters: an element answers a position in this table, so a new icon belongs at the
    // end.
    static const TIcono iconos[] = {
        {0x2060A0, 'Z'}, {0x806040, 'E'}, {0x40A040, 'M'}, {0xD03030, 'T'}, {0xE0A000, 'W'}, {0x3050D0, 'R'},
        {0x808080, 'L'}, {0x8040A0, 'P'}, {0x40A0A0, 'I'}, {0xA04080, 'F'}, {0x606060, 'G'}, {0x207020, 'S'},
        {0x0060C0, 'V'}, {0x00A0E0, 'N'}, {0x905020, 'B'}, {0x707000, 'A'}, {0x004080, 'C'}, {0xC06000, 'X'},
        {0xE04000, 'H'}, {0xA0A0A0, 'p'}, {0xB03060, 's'}, {0x5080B0, 'a'}, {0x30A070, 'o'}};
    for (const TIcono& i : iconos) {
        QImage img(lista.Lado, lista.Lado, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(i.color));
        p.setPen(QColor(i.color).darker(150));
        p.drawRoundedRect(QRectF(0.5, 0.5, lista.Lado - 1, lista.Lado - 1), 3, 3);
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(img.rect(), Qt::AlignCenter, QString(QChar(i.letra)));
        // The painter has to let go of the image before it is handed to the list.
        p.end();
        lista.Anyade(img);
    }
}

// Icon files already added to the element images, by the name the element gave.
std::map<std::string, int> iconos_fichero;

} // namespace

// The tree view: its mouse, key and popup events go to the frame's handlers first.
class TVistaArbolDatos : public QTreeView {
public:
    TVistaArbolDatos(TFrame_Arbol_Datos& frame, QWidget* padre) : QTreeView(padre), frame_(frame) {}

    // The check box of the node under the point, if the point is on it.
    bool En_Casilla(const QModelIndex& indice, const QPoint& punto)
    {
        // A node without a check box gives no check state, so a click on it is handled as an
        // ordinary one.
        if (!indice.isValid() || !indice.data(Qt::CheckStateRole).isValid()) return false;
        QStyleOptionViewItem opcion;
        initViewItemOption(&opcion);
        opcion.rect = visualRect(indice);
        // The check box and the icon are declared by hand so that the style leaves room for both
        // and returns the place where the box is really drawn. With other features or icon size
        // the clickable area would drift from the picture.
        opcion.features |= QStyleOptionViewItem::HasCheckIndicator;
        opcion.features |= QStyleOptionViewItem::HasDecoration;
        opcion.decorationSize = iconSize().isValid() ? iconSize() : QSize(16, 16);
        const QRect r = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, this);
        return r.contains(punto);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        // The frame hears of the press before the selection changes, so it records the node under
        // the pointer for a possible drag.
        frame_.TreeViewDatosMouseDown(p, e->button(), e->modifiers(), false);
        const QModelIndex i = indexAt(p);
        if (e->button() == Qt::LeftButton && En_Casilla(i, p)) {
            // The click selects the node alone, then acts on its check box.
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
            // The base class is not called after this, otherwise it would process the same click
            // as a selection, with Ctrl toggling the node.
            frame_.TreeViewDatosClick(i, e->modifiers() & Qt::ControlModifier);
            return;
        }
        // The popup handler works on the current node, so a right click first makes the node under
        // the pointer current.
        if (e->button() == Qt::RightButton && i.isValid())
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        QTreeView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // While a drag is waiting or running the frame answers true and the base class gets no
        // move, so it can't extend the selection along the way.
        if (!frame_.TreeViewDatosMouseMove(e->position().toPoint(), e->buttons(), e->modifiers()))
            QTreeView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!frame_.TreeViewDatosMouseUp(e->position().toPoint(), e->modifiers())) QTreeView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The flag marks the second press of a double click, which must not prepare a drag.
        frame_.TreeViewDatosMouseDown(e->position().toPoint(), e->button(), e->modifiers(), true);
        QTreeView::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
            frame_.TreeViewDatosDblClick();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!frame_.TreeViewDatosKeyDown(e->key(), e->modifiers())) QTreeView::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!frame_.TreeViewDatosKeyUp(e->key(), e->modifiers())) QTreeView::keyReleaseEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override { frame_.TreeViewDatosContextPopup(e->pos()); }

private:
    TFrame_Arbol_Datos& frame_;
};

namespace {

// Draws the nodes; the node next to which a drop would reorder gets its text
// outlined and a double line with a wedge on the side where the node would go.
class TDelegadoArbolDatos : public QStyledItemDelegate {
public:
    explicit TDelegadoArbolDatos(TFrame_Arbol_Datos& frame) : QStyledItemDelegate(&frame), frame_(frame) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::paint(p, opcion, indice);
        // At most one node is the reorder target, so the other nodes end here with the standard
        // drawing.
        if (!frame_.Nodo_Destino_Orden.isValid() || indice != frame_.Nodo_Destino_Orden) return;
        QStyleOptionViewItem o = opcion;
        initStyleOption(&o, indice);
        const QWidget* w = opcion.widget;
        const QStyle* s = w ? w->style() : QApplication::style();
        const QRect r = s->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(0, 0, -1, -1);
        p->save();
        p->setPen(opcion.palette.color(QPalette::Text));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r);
        p->drawText(r.translated(2, 1), Qt::AlignLeft | Qt::AlignTop, indice.data().toString());
        // A node dragged downwards lands after the target, one dragged upwards before it. From row
        // 2 to row 5 the line is drawn at the bottom edge; from row 5 to row 2 at the top.
        const bool baja = frame_.Nodo_Arrastrado.isValid() && Delante(frame_.Nodo_Arrastrado, indice);
        const int y1 = baja ? r.bottom() - 1 : r.top();
        const int y2 = baja ? r.bottom() - 2 : r.top() + 1;
        p->drawLine(r.left(), y1, r.right(), y1);
        p->drawLine(r.left(), y2, r.right(), y2);
        // The wedge: three shortening lines on the inner side of the double line.
        const int paso = baja ? -1 : 1;
        // With the text starting at x = 20 the three lines end at 23, 22 and 21, which makes the
        // wedge.
        for (int k = 1; k <= 3; k++) p->drawLine(r.left(), y2 + paso * k, r.left() + 4 - k, y2 + paso * k);
        p->restore();
    }

    // Whether a comes before b among the same parent's children.
    static bool Delante(const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); }

private:
    TFrame_Arbol_Datos& frame_;
};

} // namespace

TFrame_Arbol_Datos::TFrame_Arbol_Datos(QWidget* padre)
    : TInterfazArbolDatos(padre),
      modelo_(std::make_unique<TModeloArbolDatos>([this](TElementoGPS& e) { return Icono_Elemento(e); }))
{
    setObjectName(QStringLiteral("TFrame_Arbol_Datos"));
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    vista_ = new TVistaArbolDatos(*this, this);
    vista_->setObjectName(QStringLiteral("TreeViewDatos"));
    capa->addWidget(vista_);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    vista_->setFont(f);
    vista_->setHeaderHidden(true);
    vista_->setIndentation(19);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setMouseTracking(true);
    vista_->setIconSize(QSize(16, 16));
    vista_->setItemDelegate(new TDelegadoArbolDatos(*this));
    // Setting the model gives the view a new selection model, so the connection to
    // selectionChanged below has to come after it.
    vista_->setModel(modelo_.get());
    connect(vista_, &QTreeView::expanded, this, [this](const QModelIndex& i) { TreeViewDatosExpanded(i); });
    connect(vista_, &QTreeView::collapsed, this, [this](const QModelIndex& i) { TreeViewDatosCollapsed(i); });
    connect(vista_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TreeViewDatosChange(); });
    // A node with more children than a batch shows the next batch when its last
    // shown child scrolls into view.
    connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // When the nodes don't reach the bottom of the view this index is invalid and no batch is
        // asked for.
        const QModelIndex ultimo = vista_->indexAt(QPoint(1, vista_->viewport()->height() - 2));
        const QModelIndex padre = ultimo.parent();
        if (ultimo.isValid() && ultimo.row() == modelo_->rowCount(padre) - 1 && modelo_->canFetchMore(padre))
            modelo_->fetchMore(padre);
    });
}

TFrame_Arbol_Datos::~TFrame_Arbol_Datos() = default;

QTreeView* TFrame_Arbol_Datos::TreeViewDatos() const
{
    return vista_;
}

void TFrame_Arbol_Datos::Inicia(TVisor_ZarvoGPS* visor, TAForm_Pentaloc* ventana)
{
    Visor = visor;
    Ventana_Principal = ventana;
    // A drag left from an earlier viewer would hold pointers to its elements, so it is dropped
    // before the tree is built.
    Fin_Arrastre();
    Prepara_Iconos_Elementos();
    vista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Aplica_Colores();
    Reconstruye();
}

void TFrame_Arbol_Datos::Recoloca()
{
    Aplica_Colores();
    TInterfazArbolDatos::Recoloca();
}

void TFrame_Arbol_Datos::Recolorea(bool colores_planos)
{
    QFont f = vista_->font();
    f.setBold(colores_planos);
    vista_->setFont(f);
}

void TFrame_Arbol_Datos::Aplica_Colores()
{
    QPalette p = vista_->palette();
    // Without a configuration the normal colours are used.
    const bool noche = ConfigGPS && ConfigGPS->Vision_Nocturna;
    // The day colours come from the application and not from the view, whose own palette may still
    // hold the night ones.
    const QPalette normal = QApplication::palette();
    p.setColor(QPalette::Base, noche ? QColor(Qt::black) : normal.color(QPalette::Base));
    p.setColor(QPalette::Text, noche ? QColor(Qt::white) : normal.color(QPalette::Text));
    vista_->setPalette(p);
}

int TFrame_Arbol_Datos::Icono_Elemento(TElementoGPS& e)
{
    // The index the element answers is the fallback for each failure below: no file, file not
    // found or image not loaded.
    int indice = -1;
    TStringNomFitx fichero;
    e.Retorna_Icono(indice, fichero);
    if (fichero.Es_Vacia()) return indice;
    // The key is taken now because Busca_Icono_Zip may replace the name with that of a temporary
    // file, which would never match again.
    const std::string clave = fichero.c_str();
    if (const auto it = iconos_fichero.find(clave); it != iconos_fichero.end()) return it->second;
    bool temporal = false;
    if (!Busca_Icono_Zip(fichero, temporal)) return indice;
    const int anyadido = Form_Recursos().Indice_Icono_Elemento(fichero.c_str());
    // The image has been read by this point, so the extracted file is no longer needed, whether or
    // not the reading worked.
    if (temporal) GestorTemporales.Borra_Archivo(fichero.c_str());
    if (anyadido < 0) return indice;
    // Only successes are remembered; a file that failed is tried again the next time its icon is
    // wanted.
    iconos_fichero[clave] = anyadido;
    return anyadido;
}

// Takes the last folder of the path as a zip when the file itself doesn't exist.
// "icons/set.zip/flag.png" looks for flag.png in icons/set.zip, and "icons/set/flag" looks for
// flag.BMP in icons/set.zip. On success with temporal true the caller has to delete the file.
bool TFrame_Arbol_Datos::Busca_Icono_Zip(TStringNomFitx& fichero, bool& temporal)
{
    temporal = false;
    const QString ruta = QString::fromUtf8(fichero.c_str()).replace('\\', '/');
    if (QFileInfo(ruta).isFile()) return true;
    QString zip = QFileInfo(ruta).path();
    if (QFileInfo(zip).suffix().isEmpty()) zip += QStringLiteral(".zip");
    if (!QFileInfo(zip).isFile()) return false;
    // Only the bare name of the entry counts: a name from a data file never reaches
    // outside the temporary folder.
    QString nombre = QFileInfo(ruta).fileName();
    if (nombre.isEmpty() || nombre == QStringLiteral(".") || nombre == QStringLiteral("..")) return false;
    QString extension = QFileInfo(nombre).suffix();
    if (extension.isEmpty()) {
        nombre += QStringLiteral(".BMP");
        extension = QStringLiteral("BMP");
    }
    // The extension is used to make the temporary file, so one with anything but letters and
    // digits is refused.
    for (const QChar c : extension)
        if (!c.isLetterOrNumber()) return false;
    const TStringNomFitx salida = GestorTemporales.Nuevo_Archivo(extension.toUtf8().constData());
    if (!Descomprime_Archivo_Zip(zip.toUtf8().constData(), nombre.toUtf8().constData(), salida.c_str())) {
        // The temporary name was already reserved, so a failed extraction has to clear it away.
        GestorTemporales.Borra_Archivo(salida.c_str());
        return false;
    }
    // The caller's name changes only on success; after a failure it still holds what the element
    // gave.
    fichero = salida;
    temporal = true;
    return true;
}

void TFrame_Arbol_Datos::Reconstruye()
{
    if (!Visor) return;
    // These indexes point into the nodes about to be replaced, so they are cleared first.
    Nodo_Destino_Orden = QModelIndex();
    Nodo_Arrastrado = Nodo_Pulsado = QModelIndex();
    // Replacing the nodes can change the selection; the flag makes TreeViewDatosChange ignore
    // that, so the viewer keeps its selected element during the rebuild.
    seleccionando_ = true;
    modelo_->Reconstruye(&Visor->Elemento_Raiz, QString::fromUtf8(IdiomaGPS.Texto(1)), 0);
    seleccionando_ = false;
    const QModelIndex raiz = modelo_->index(0, 0);
    // The root is opened whatever its flag says; below it the flags decide.
    vista_->expand(raiz);
    Expande_Marcados(raiz);
}

// Expands the made nodes whose elements were expanded, from the node down.
void TFrame_Arbol_Datos::Expande_Marcados(const QModelIndex& indice)
{
    for (int i = 0; i < modelo_->rowCount(indice); i++) {
        const QModelIndex h = modelo_->index(i, 0, indice);
        TModeloArbolDatos::TNodo* n = modelo_->Nodo(h);
        // Nodes whose children haven't been made are passed over, and so is everything under a
        // closed node: its own expansion brings the rest back later.
        if (!n || !n->Elemento || n->Hijos.empty() || !n->Elemento->Tiene_Flag(Flag_Expandido)) continue;
        vista_->expand(h);
        Expande_Marcados(h);
    }
}

void TFrame_Arbol_Datos::TreeViewDatosExpanded(const QModelIndex& indice)
{
    TModeloArbolDatos::TNodo* n = modelo_->Nodo(indice);
    if (!n || !n->Elemento) return;
    // The flag goes on the element because nodes are thrown away by each rebuild.
    n->Elemento->Pon_Flag(Flag_Expandido, true);
    Expande_Marcados(indice);
}

void TFrame_Arbol_Datos::TreeViewDatosCollapsed(const QModelIndex& indice)
{
    // The flags of the descendants stay as they are, so opening this node again also restores the
    // open branches inside it.
    if (TModeloArbolDatos::TNodo* n = modelo_->Nodo(indice); n && n->Elemento)
        n->Elemento->Pon_Flag(Flag_Expandido, false);
}

void TFrame_Arbol_Datos::TreeViewDatosChange()
{
    if (!Visor || seleccionando_) return;
    const QModelIndexList elegidos = vista_->selectionModel()->selectedIndexes();
    // One selected node becomes the viewer's selected object. With none selected the current node
    // is used instead, so the viewer still follows the cursor.
    if (elegidos.size() < 2) {
        TModeloArbolDatos::TNodo* n = modelo_->Nodo(vista_->currentIndex());
        if (elegidos.size() == 1) n = modelo_->Nodo(elegidos[0]);
        if (!n || !n->Elemento) return;
        Visor->Pon_Objeto_Seleccionado(n->Elemento);
        if (Al_Seleccionar) Al_Seleccionar();
        return;
    }
    // Several nodes replace the viewer's whole selection set, and the map is repainted to show it.
    Visor->Seleccion.Vacia();
    for (const QModelIndex& i : elegidos)
        if (TModeloArbolDatos::TNodo* n = modelo_->Nodo(i); n && n->Elemento) Visor->Seleccion.Inserta(n->Elemento);
    if (Al_Seleccionar) Al_Seleccionar();
    Visor->Repinta(nullptr);
}

void TFrame_Arbol_Datos::Selecciona_Elemento(TElementoGPS* elemento)
{
    if (!elemento || !Visor) return;
    std::vector<TElementoGPS*> cadena;
    // Each parent is put in front, so the chain runs from the topmost element to the wanted one
    // and the tree can be opened from above.
    for (TElementoGPS* e = elemento; e; e = e->Retorna_Padre()) cadena.insert(cadena.begin(), e);
    TModeloArbolDatos::TNodo* anterior = nullptr;
    for (TElementoGPS* e : cadena) {
        TModeloArbolDatos::TNodo* n = modelo_->Busca_Nodo(e);
        // Below an expanded ancestor the children still to be shown are brought in.
        while (!n && anterior && modelo_->canFetchMore(modelo_->Indice(anterior))) {
            modelo_->fetchMore(modelo_->Indice(anterior));
            // The search is limited to the children of the last node found and repeated after each
            // batch, until the element turns up or there is nothing left to fetch.
            n = modelo_->Busca_Nodo_Hijo(anterior, e);
        }
        // An ancestor without a node of its own is skipped, and the search goes on from the last
        // one that had a node.
        if (!n) continue;
        const QModelIndex i = modelo_->Indice(n);
        if (e != elemento) {
            // The children are made now, also while the view lays itself out later.
            if (n->Pendiente) modelo_->fetchMore(i);
            vista_->expand(i);
            anterior = n;
            continue;
        }
        // Nothing is done when the node is already selected, so repeated calls neither send a
        // change nor scroll the tree.
        if (vista_->currentIndex() == i && vista_->selectionModel()->isSelected(i)) return;
        // As a selection by the user, the viewer and the property grid follow (an
        // element the viewer already holds as selected changes nothing there).
        vista_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        vista_->scrollTo(i);
        return;
    }
}

void TFrame_Arbol_Datos::Actualiza(TElementoGPS* elemento)
{
    if (!Visor || !modelo_->Raiz()) return;
    TRelojTierra espera;
    // An element without a node, such as a new one or one in a batch not yet shown, makes the
    // check start at the root.
    TModeloArbolDatos::TNodo* n = elemento ? modelo_->Busca_Nodo(elemento) : nullptr;
    if (!n) n = modelo_->Raiz();
    bool ok = true;
    // The node and each of its ancestors are brought up to date in place. The first that can't be
    // stops the loop and leads to a full rebuild, which costs more and loses the selection.
    for (; n && ok; n = n->Padre) ok = modelo_->Sincroniza_Nodo(n);
    if (ok) return;
    Reconstruye();
    Selecciona_Elemento(elemento);
    if (TElementoGPS* s = Visor->Seleccionado) {
        // The viewer is asked first whether it still holds the element, because
        // Selecciona_Elemento walks up its parents and a removed element must not be followed.
        if (Visor->Contiene_Elemento(s))
            Selecciona_Elemento(s);
        else
            Visor->Pon_Objeto_Seleccionado(nullptr);
    }
}

bool TFrame_Arbol_Datos::Texto_Ayuda(DString& texto, QWidget* control)
{
    if (control != vista_ && control != vista_->viewport()) return false;
    // The position comes from the last mouse move. True is answered even over an empty area, since
    // the control is this tree and the text just stays as it was.
    if (TModeloArbolDatos::TNodo* n = modelo_->Nodo(vista_->indexAt(Posicion_Raton)); n && n->Elemento)
        n->Elemento->Texto_Info(texto, -30000, -1, 0);
    return true;
}

void TFrame_Arbol_Datos::TreeViewDatosClick(const QModelIndex& indice, bool ctrl)
{
    TModeloArbolDatos::TNodo* n = modelo_->Nodo(indice);
    if (!n || !n->Elemento || n->Casilla == TModeloArbolDatos::Sin_Casilla) return;
    if (!ctrl) {
        n->Elemento->Pon_Flag(Flag_Visible, !n->Elemento->Tiene_Flag(Flag_Visible));
        modelo_->Actualiza_Casilla(n);
    } else if (TModeloArbolDatos::TNodo* p = n->Padre) {
        // The clicked node becomes visible; its siblings all hidden when any of them
        // was visible, else all shown.
        bool alguno = false;
        for (const auto& h : p->Hijos)
            if (h.get() != n && h->Elemento && h->Elemento->Tiene_Flag(Flag_Visible)) alguno = true;
        // The siblings were examined before anything changes. With A visible and B hidden, Ctrl on
        // C hides A and B and leaves C; a second Ctrl on C finds no visible sibling and shows A
        // and B.
        n->Elemento->Pon_Flag(Flag_Visible, true);
        modelo_->Actualiza_Casilla(n);
        for (const auto& h : p->Hijos) {
            if (h.get() == n || !h->Elemento || h->Casilla == TModeloArbolDatos::Sin_Casilla) continue;
            h->Elemento->Pon_Flag(Flag_Visible, !alguno);
            modelo_->Actualiza_Casilla(h.get());
        }
    }
    Redibuja_Mapa();
}

bool TFrame_Arbol_Datos::Prepara_Menu()
{
    if (!Visor || !Ventana_Principal) return false;
    // The selected element's own commands: the map view's (new waypoint here...)
    // belong to the map.
    TVectorComandas lista;
    Visor->Popup_Comandas(lista, false, true, Visor->Seleccionado);
    if (lista.Num() == 0) {
        delete PopupMenuNew;
        // The pointer is cleared with the menu, because the next call decides by it whether to
        // make a new one.
        PopupMenuNew = nullptr;
        return false;
    }
    if (!PopupMenuNew) PopupMenuNew = new QMenu(this);
    // The menu is reused, so the commands of the element shown before have to go first.
    PopupMenuNew->clear();
    Ventana_Principal->Anyadir_Items_Menu(lista, PopupMenuNew, false, true);
    return true;
}

void TFrame_Arbol_Datos::TreeViewDatosContextPopup(const QPoint& punto)
{
    TModeloArbolDatos::TNodo* n = modelo_->Nodo(vista_->currentIndex());
    if (!Visor || !n || !n->Elemento) return;
    // Prepara_Menu builds the commands of the viewer's selected element, so the node has to be
    // selected there before the call.
    Visor->Pon_Objeto_Seleccionado(n->Elemento);
    if (!Prepara_Menu()) PopupMenuNew = new QMenu(this);
    const QPoint pantalla = punto.x() > 0 && punto.y() > 0 ? vista_->viewport()->mapToGlobal(punto) : punto;
    PopupMenuNew->popup(pantalla);
}

void TFrame_Arbol_Datos::TreeViewDatosDblClick()
{
    if (!Prepara_Menu()) return;
    // The default command is the one shown in bold. Only the first enabled one runs, and the
    // method leaves at once, since a command may change the tree and the menu.
    for (QAction* a : PopupMenuNew->actions())
        if (a->font().bold() && a->isEnabled()) {
            Ventana_Principal->Click_Comanda(a);
            return;
        }
}

TElementoGPS* TFrame_Arbol_Datos::Padre_Orden(const QModelIndex& indice) const
{
    TModeloArbolDatos::TNodo* n = modelo_->Nodo(indice);
    if (!n || !n->Elemento) return nullptr;
    // The parent shown in the tree takes precedence over the element's own, because the rows to be
    // reordered are those of the shown parent. Only a node without such a parent falls back to the
    // element's.
    if (n->Padre && n->Padre->Elemento) return n->Padre->Elemento;
    return n->Elemento->Retorna_Padre();
}

void TFrame_Arbol_Datos::Fin_Arrastre()
{
    Arrastre_Preparado = Arrastrando = false;
    Elemento_Arrastrado = nullptr;
    Nodo_Arrastrado = QModelIndex();
    Nodo_Destino_Orden = QModelIndex();
    // Everything a drag may have set is put back here, including the cursor, and the repaint
    // removes the mark on the target.
    copia_al_soltar_ = false;
    vista_->viewport()->unsetCursor();
    vista_->viewport()->update();
}

void TFrame_Arbol_Datos::TreeViewDatosMouseDown(const QPoint& punto, Qt::MouseButton boton,
                                                Qt::KeyboardModifiers teclas, bool doble)
{
    Pulsacion_Raton = punto;
    // Each press starts from nothing, so a drag whose release never arrived can't carry on with an
    // old element.
    Arrastre_Preparado = Arrastrando = false;
    Elemento_Arrastrado = nullptr;
    Nodo_Arrastrado = QModelIndex();
    Nodo_Pulsado = vista_->indexAt(punto);
    TModeloArbolDatos::TNodo* n = modelo_->Nodo(Nodo_Pulsado);
    if (doble || !n || !n->Elemento) return;
    TElementoGPS* padre = Padre_Orden(Nodo_Pulsado);
    // With no child and an offset of 0 the call moves nothing and serves to ask whether this
    // parent lets its children be reordered.
    const bool reordena = padre && padre->Mueve_Hijo(nullptr, 0);
    // Elements with a file of their own in a folder may go to the favourites.
    const bool arrastrable = n->Elemento->Modos_Arrastre(2) != 0 || reordena ||
                             QString::fromUtf8(n->Elemento->fichero.c_str()).contains('/');
    if (boton != Qt::LeftButton || !arrastrable) return;
    Copiando = teclas & Qt::ControlModifier;
    Elemento_Arrastrado = n->Elemento;
    Nodo_Arrastrado = Nodo_Pulsado;
    // The drag is only prepared; it starts when the pointer has moved far enough, so a plain click
    // stays a click.
    Arrastre_Preparado = true;
}

bool TFrame_Arbol_Datos::TreeViewDatosMouseMove(const QPoint& punto, Qt::MouseButtons botones,
                                                Qt::KeyboardModifiers teclas)
{
    Posicion_Raton = punto;
    if (!(botones & Qt::LeftButton)) return false;
    // The distance is the sum of both axes. From (10, 10) a move to (12, 10) counts 2 and still
    // waits, while (12, 11) counts 3 and starts the drag.
    if (Arrastre_Preparado && (punto - Pulsacion_Raton).manhattanLength() >= 3) {
        Arrastre_Preparado = false;
        Arrastrando = true;
        Copiando = teclas & Qt::ControlModifier;
    }
    // True while still waiting, which keeps the view from treating the small movement as a
    // selection.
    if (!Arrastrando) return Arrastre_Preparado;
    const bool aceptado = TreeViewDatosDragOver2(punto, teclas);
    QCursor cursor(Qt::ForbiddenCursor);
    if (aceptado) cursor = Copiando || copia_al_soltar_ ? Cursor_Programa(10) : QCursor(Qt::DragMoveCursor);
    vista_->viewport()->setCursor(cursor);
    return true;
}

bool TFrame_Arbol_Datos::TreeViewDatosMouseUp(const QPoint& punto, Qt::KeyboardModifiers teclas)
{
    Arrastre_Preparado = false;
    if (!Arrastrando) return false;
    // The target is worked out again at the release point, so the drop never relies on the answer
    // of an earlier move or on keys let go since.
    if (TreeViewDatosDragOver2(punto, teclas)) TreeViewDatosDragDrop(punto);
    // Clearing comes after the drop, which still needs the dragged element and its node.
    Fin_Arrastre();
    return true;
}

bool TFrame_Arbol_Datos::TreeViewDatosDragOver2(const QPoint& punto, Qt::KeyboardModifiers teclas)
{
    const QModelIndex anterior = Nodo_Destino_Orden;
    Nodo_Destino_Orden = QModelIndex();
    // Worked out anew on every call, so a target that only takes copies doesn't leave its mark on
    // the next one.
    copia_al_soltar_ = false;
    const QModelIndex destino = vista_->indexAt(punto);
    TModeloArbolDatos::TNodo* t = modelo_->Nodo(destino);
    bool aceptado = false;
    // The rules sit in a lambda so that each early return still reaches the repaint test and the
    // common result below.
    [&] {
        if (!Elemento_Arrastrado || !Nodo_Arrastrado.isValid() || !t || !t->Elemento) return;
        // Near the top or the bottom the tree scrolls.
        if (destino == vista_->indexAt(QPoint(1, 1)) && destino != modelo_->index(0, 0))
            vista_->verticalScrollBar()->setValue(vista_->verticalScrollBar()->value() - 1);
        else if (punto.y() > vista_->viewport()->height() - 20)
            vista_->verticalScrollBar()->setValue(vista_->verticalScrollBar()->value() + 1);
        // An element can't be dropped on itself.
        if (t->Elemento == Elemento_Arrastrado) return;
        TElementoGPS* p = t->Padre && t->Padre->Elemento ? t->Padre->Elemento : Elemento_Arrastrado->Retorna_Padre();
        const bool alt = (teclas & Qt::AltModifier) || Alt_Pulsada;
        // Among siblings a drop means reordering; holding Alt skips this, so the element can be
        // dropped into a sibling instead.
        if (p && p->Mueve_Hijo(nullptr, 0) && !alt) {
            if (destino.parent() == Nodo_Arrastrado.parent()) {
                Nodo_Destino_Orden = destino;
                aceptado = true;
            } else if (t->Elemento == p) {
                return;
            }
        }
        if (p && t->Elemento == p->Retorna_Padre()) return;
        if (p && p->Retorna_Padre() && t->Elemento == p->Retorna_Padre()->Retorna_Padre()) {
            aceptado = false;
            return;
        }
        // Reordering wins over dropping into the target when both would be possible.
        if (aceptado) return;
        if (t->Elemento->Admite_Soltar(Elemento_Arrastrado, Copiando)) {
            aceptado = true;
        } else if (!Copiando && t->Elemento->Admite_Soltar(Elemento_Arrastrado, true)) {
            aceptado = true;
            // The target takes the element only as a copy, so the cursor shows a copy although
            // Ctrl isn't pressed. TreeViewDatosDragDrop reaches the same decision by asking the
            // target itself.
            copia_al_soltar_ = true;
        }
    }();
    // Mouse moves come often, so the view is repainted only when the marked node changes.
    if (anterior != QModelIndex(Nodo_Destino_Orden)) vista_->viewport()->update();
    return aceptado;
}

// The map drawn again from its base: visibility or drawing order changed.
void TFrame_Arbol_Datos::Redibuja_Mapa()
{
    if (Visor) Visor->Repinta_Todo(&Modo_Repintado_Total);
}

void TFrame_Arbol_Datos::Reordenado()
{
    // The redraw waits for the event loop, so the tree is finished before the map is drawn.
    // Passing the frame as context cancels the call if the frame is destroyed meanwhile.
    QTimer::singleShot(0, this, [this] { Redibuja_Mapa(); });
}

void TFrame_Arbol_Datos::Muestra_Error(const DString& error)
{
    if (!error.Es_Vacia()) ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
}

void TFrame_Arbol_Datos::TreeViewDatosDragDrop(const QPoint& punto)
{
    Alt_Pulsada = false;
    // Reordering among siblings.
    if (Nodo_Destino_Orden.isValid()) {
        const QModelIndex destino = Nodo_Destino_Orden;
        // The target is kept in a local and the member cleared, so the mark is gone from the next
        // painting whatever happens below.
        Nodo_Destino_Orden = QModelIndex();
        if (destino != Nodo_Arrastrado && destino.parent() == Nodo_Arrastrado.parent()) {
            TModeloArbolDatos::TNodo* padre = modelo_->Nodo(destino.parent());
            TElementoGPS* e = Elemento_Arrastrado;
            // The offset is the difference in rows: from row 2 to row 5 it is +3, from row 5 to
            // row 2 it is -3. This agrees with the side on which the delegate draws the line.
            if (padre && padre->Elemento && padre->Elemento->Mueve_Hijo(e, destino.row() - Nodo_Arrastrado.row())) {
                // The nodes still have the old order until the parent is refilled, so this
                // precedes the selection.
                modelo_->Rellena_Hijos(padre);
                Reordenado();
                vista_->expand(modelo_->Indice(padre));
                Selecciona_Elemento(e);
            }
        }
        vista_->viewport()->update();
        return;
    }
    TModeloArbolDatos::TNodo* t = modelo_->Nodo(vista_->indexAt(punto));
    TElementoGPS* e = Elemento_Arrastrado;
    // Noted now because after a move the element answers its new parent, while the old one is
    // needed for the selection and for giving the element back.
    TElementoGPS* viejo_padre = e ? e->Retorna_Padre() : nullptr;
    Elemento_Arrastrado = nullptr;
    if (!e || !viejo_padre || !t || !t->Elemento || !Visor) return;
    TElementoGPS* destino = t->Elemento;
    // Photos dropped on a track are placed on it by the photos wizard.
    if (Suelta_Fotos_En_Track(Ventana_Principal, destino, e)) {
        Reconstruye();
        return;
    }
    // Without Ctrl a move is preferred, and a copy is made only when the target refuses the move.
    bool copia = Copiando || !destino->Admite_Soltar(e, false);
    DString error;
    {
        TRelojTierra espera;
        TElementoGPS* nuevo = nullptr;
        // A result in nuevo means the target holds another type and a converted element was made.
        // The original stays with its parent in that case.
        Visor->Convierte_Elemento(e, destino, destino->Tipo_Hijos(), nuevo);
        if (nuevo) {
            if (destino->Anyade_Elemento(nuevo, 0, error)) {
                Reconstruye();
                Selecciona_Elemento(viejo_padre);
                Selecciona_Elemento(nuevo);
            } else {
                // A refused element has no parent to own it, so it is deleted here.
                delete nuevo;
                Muestra_Error(error);
            }
            return;
        }
    }
    TElementoGPS* soltado = e;
    if (copia) {
        // The viewer is asked first for an element of the same type, which is then filled from the
        // original. If it makes none, the original produces its own copy; if the filling fails,
        // the half-made element is deleted and the drop ends.
        soltado = Visor->Crea_Elemento(e->Tipo(), destino);
        if (!soltado)
            soltado = e->Crea_Elemento_Derivado(nullptr);
        else if (!e->Copia_En(e->Tipo(), soltado)) {
            delete soltado;
            soltado = nullptr;
        }
        if (!soltado) return;
    } else if (!viejo_padre->Quita_Hijo(e)) {
        // The old parent didn't release the element, so nothing has changed and there is nothing
        // to undo.
        return;
    }
    if (destino->Anyade_Elemento(soltado, 0, error)) {
        Reconstruye();
        // Selecting the old parent first opens the way to it; the selection then passes to the
        // dropped element if the viewer holds it.
        Selecciona_Elemento(viejo_padre);
        // A target that absorbs what it takes (a set copying waypoints) no longer
        // holds the element itself.
        if (Visor->Contiene_Elemento(soltado)) Selecciona_Elemento(soltado);
        return;
    }
    Muestra_Error(error);
    if (copia) {
        // Only a copy may be deleted. A moved element is the user's own data and goes back to its
        // old parent.
        delete soltado;
    } else {
        // A separate text, because the reason for the refusal has already been shown.
        DString otro;
        viejo_padre->Anyade_Elemento(e, 0, otro);
    }
    // The nodes no longer match: a moved element has left its parent and come back, perhaps in
    // another position.
    Reconstruye();
}

bool TFrame_Arbol_Datos::TreeViewDatosKeyDown(int tecla, Qt::KeyboardModifiers teclas)
{
    // The state is kept for TreeViewDatosDragOver2, which also takes Alt from here while dragging.
    Alt_Pulsada = teclas & Qt::AltModifier;
    // Alt with an arrow is kept from the view, which would otherwise move the current node; the
    // reordering itself happens on release.
    return Alt_Pulsada && (tecla == Qt::Key_Up || tecla == Qt::Key_Down);
}

bool TFrame_Arbol_Datos::TreeViewDatosKeyUp(int tecla, Qt::KeyboardModifiers teclas)
{
    Alt_Pulsada = false;
    // Other keys go on to the view. Alt must still be held when the arrow is released.
    if (!(teclas & Qt::AltModifier) || (tecla != Qt::Key_Up && tecla != Qt::Key_Down)) return false;
    const QModelIndex i = vista_->currentIndex();
    TModeloArbolDatos::TNodo* n = modelo_->Nodo(i);
    TElementoGPS* padre = Padre_Orden(i);
    if (!n || !padre) return true;
    // Kept in a local because refilling the parent can replace the node, and the element is needed
    // afterwards to select it again.
    TElementoGPS* e = n->Elemento;
    // Up is one place earlier, Down one later. A refusal, as a parent may give at either end,
    // still consumes the key.
    if (!padre->Mueve_Hijo(e, tecla == Qt::Key_Up ? -1 : 1)) return true;
    if (TModeloArbolDatos::TNodo* p = n->Padre) modelo_->Rellena_Hijos(p);
    Reordenado();
    Selecciona_Elemento(e);
    return true;
}

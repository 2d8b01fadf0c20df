/*
 * Lists the photos of one group with thumbnail, file name, date, time and position, and keeps the
 * selected row in step with the viewer. Muestra_Grupo stores a plain pointer to each photo in its
 * item, and both the painting delegate and the handlers reach the photo through it, so the list
 * has to be refilled when the group's photos are removed or moved in memory. Clicks go out to the
 * viewer, and its selection comes back through Elemento_Seleccionado. The layout changes between
 * one list and a grid whenever the frame is resized.
 */
#include "media/forms/Unit_frame_lista_fotos.h"

#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Temps.h"
#include "base/Vector_comandas.h"
#include "drawing/Dib_ig.h"
#include "media/Foto.h"
#include "media/Fotos.h"
#include "media/forms/Control_form.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int Comanda_Mostrar_Foto = 2350;
// The alpha byte is zero, but QColor built from a QRgb ignores it and is opaque.
constexpr QRgb Color_Seleccion = 0x0000AA; // dark blue

// The reduced image as Qt draws it.
QImage Imagen_Qt(const TDibIG& dib)
{
    const int w = dib.Retorna_Ancho(), h = dib.Alto_Absoluto();
    QImage img(w, h, QImage::Format_RGB32);
    // Copies through Retorna_Pixel, so the memory layout of the TDibIG does not matter here. This
    // runs for each photo painted, which is affordable because only the reduced image is passed
    // in.
    for (int y = 0; y < h; y++) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; x++) {
            const TColorIG c = dib.Retorna_Pixel(x, y);
            fila[x] = qRgb(c.Rojo(), c.Verde(), c.Azul());
        }
    }
    return img;
}

// An item without the pointer gives null, which paint tests after filling the background.
TFoto* Foto_De(const QModelIndex& i)
{
    return static_cast<TFoto*>(i.data(Qt::UserRole).value<void*>());
}

class TDelegadoFotos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The width of a column; 0 for the list's whole width.
    int ancho_columna = 0;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const override
    {
        // Must agree with the grid width set in Coloca_Columnas, which writes ancho_columna before
        // asking for a new layout.
        return {ancho_columna > 0 ? ancho_columna : o.rect.width(), TFrame_Lista_Fotos::Alto_Item};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QRect item = o.rect;
        const bool seleccionado = o.state & QStyle::State_Selected;
        p->fillRect(item, seleccionado ? QColor(Color_Seleccion) : QColor(Qt::white));
        TFoto* f = Foto_De(i);
        if (!f) return;
        const int iw = f->reducida.Retorna_Ancho(), ih = f->reducida.Alto_Absoluto();
        const QRect mini = TFrame_Lista_Fotos::Rect_Miniatura(item, iw, ih);
        // Rect_Miniatura can shrink to nothing in a small item. Then only the background is
        // painted, since the texts are placed relative to the thumbnail.
        if (mini.width() <= 0 || mini.height() <= 0 || iw <= 0 || ih <= 0) return;
        p->drawImage(mini, Imagen_Qt(f->reducida));
        // QRect::right() is the last column inside the rectangle, so 11 leaves a gap of 10 pixels.
        // The text boxes are stacked from the thumbnail's top, each placed from the bottom of the
        // one before, and the last ends at the item's bottom.
        const int x = mini.right() + 11, ancho = item.right() - x;
        const QRect nombre(x, mini.top(), ancho, 20);
        const QRect fecha(x, nombre.bottom() + 11, ancho, 12);
        const QRect hora(x, fecha.bottom() + 1, ancho, 12);
        const QRect posicion(x, hora.bottom() + 21, ancho, item.bottom() - hora.bottom() - 20);
        p->setPen(seleccionado ? Qt::white : Qt::black);
        QFont letra("Arial");
        letra.setPixelSize(15);
        letra.setBold(true);
        p->setFont(letra);
        p->drawText(nombre, Qt::AlignLeft | Qt::AlignBottom, QFileInfo(QString::fromUtf8(f->fichero.c_str())).fileName());
        letra.setBold(false);
        p->setFont(letra);
        QString t_fecha, t_hora;
        TFrame_Lista_Fotos::Textos_Fecha(*f, t_fecha, t_hora);
        // The boxes are 12 high but the letters are 15 pixels, so the top is raised by 4 to give
        // 16.
        p->drawText(fecha.adjusted(0, -4, 0, 0), Qt::AlignLeft | Qt::AlignBottom, t_fecha);
        p->drawText(hora.adjusted(0, -4, 0, 0), Qt::AlignLeft | Qt::AlignBottom, t_hora);
        // The outline falls one pixel outside the thumbnail on each side and covers none of it.
        p->drawRect(mini.adjusted(-1, -1, 0, 0));
        if (f->posicion.Es_Valido()) {
            DString x_t, y_t;
            f->posicion.Texto_Este(x_t);
            f->posicion.Texto_Norte(y_t);
            p->drawText(posicion, Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("X: %1\nY: %2").arg(QString::fromUtf8(x_t.c_str()), QString::fromUtf8(y_t.c_str())));
        }
    }
};

} // namespace

TFrame_Lista_Fotos::TFrame_Lista_Fotos(QWidget* principal, QWidget* padre)
    : TFrameListaFotosBase(padre), principal_(principal)
{
    setObjectName("TFrame_Lista_Fotos");
    resize(320, 375);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    ListBox = new QListWidget(this);
    ListBox->setObjectName("ListBox");
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate does not take ownership, so ListBox is also given as the parent that deletes
    // the delegate.
    ListBox->setItemDelegate(new TDelegadoFotos(ListBox));
    ListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(ListBox);
    // itemClicked comes from the mouse only. Setting the row from code, as Elemento_Seleccionado
    // does, therefore does not send the selection back to the viewer.
    connect(ListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ListBoxDblClick(); });
    connect(ListBox, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ListBoxContextPopup(p); });
}

void TFrame_Lista_Fotos::Muestra_Grupo(TElementoGPS* grupo, TVisor_ZarvoGPS* visor)
{
    // An element of another type, or null, gives a null group and so an empty list.
    grupo_ = dynamic_cast<TFotos*>(grupo);
    visor_ = visor;
    ListBox->clear();
    if (grupo_)
        for (int i = 0; i < grupo_->fotos.Num(); i++) {
            TFoto& f = grupo_->Foto(i);
            auto* item = new QListWidgetItem(QFileInfo(QString::fromUtf8(f.fichero.c_str())).fileName(), ListBox);
            item->setData(Qt::UserRole, QVariant::fromValue<void*>(&f));
        }
    lleno_ = true;
    Coloca_Columnas();
}

TElementoGPS* TFrame_Lista_Fotos::Grupo() const { return grupo_; }

TFoto* TFrame_Lista_Fotos::Foto(int fila) const
{
    QListWidgetItem* i = ListBox->item(fila);
    return i ? static_cast<TFoto*>(i->data(Qt::UserRole).value<void*>()) : nullptr;
}

int TFrame_Lista_Fotos::Fila_Seleccionada() const { return ListBox->currentRow(); }

// Brings the list to what the viewer has selected. A photo of another group first loads that
// group, since its row would not exist otherwise. Rows are matched by file path without regard to
// case, and the first match wins.
void TFrame_Lista_Fotos::Elemento_Seleccionado(TElementoGPS* elemento)
{
    ListBox->viewport()->update();
    if (!elemento) return;
    if (elemento->Tipo() == Tipo_Foto) {
        auto* grupo = dynamic_cast<TFotos*>(elemento->Retorna_Padre());
        if (grupo && grupo != grupo_) Muestra_Grupo(grupo, visor_);
        for (int i = 0; i < ListBox->count(); i++)
            if (TFoto* f = Foto(i); f && QString::fromUtf8(f->fichero.c_str()).compare(
                                             QString::fromUtf8(elemento->fichero.c_str()), Qt::CaseInsensitive) == 0) {
                ListBox->setCurrentRow(i);
                break;
            }
    } else if (elemento->Tipo() == Tipo_Fotos && elemento != grupo_) {
        Muestra_Grupo(elemento, visor_);
    }
}

void TFrame_Lista_Fotos::Elemento_Cambiado(TElementoGPS* elemento)
{
    if (elemento && elemento->Tipo() == Tipo_Foto) elemento->Marca_Modificado();
    // The delegate reads the photo at each paint, so a repaint is enough and the items need no
    // change.
    ListBox->viewport()->update();
}

void TFrame_Lista_Fotos::ListBoxClick()
{
    TFoto* f = Foto(Fila_Seleccionada());
    if (!f) return;
    ListBox->viewport()->update();
    if (visor_) visor_->Pon_Objeto_Seleccionado(f);
}

void TFrame_Lista_Fotos::ListBoxDblClick()
{
    // The message does not say which photo is meant. The first click of the pair has already made
    // it the viewer's selection through ListBoxClick.
    if (Foto(Fila_Seleccionada()) && principal_)
        pentaloc::Posta_Mensaje(principal_, pentaloc::Msg_Comanda, Comanda_Mostrar_Foto, 0);
}

void TFrame_Lista_Fotos::ListBoxContextPopup(const QPoint& punto)
{
    // A right click first makes the row under it current, so the menu acts on that photo. Over an
    // empty area the former row is used.
    if (QListWidgetItem* i = ListBox->itemAt(punto)) ListBox->setCurrentItem(i);
    TFoto* f = Foto(Fila_Seleccionada());
    if (!f || !visor_) return;
    visor_->Pon_Objeto_Seleccionado(f);
    TVectorComandas lista;
    visor_->Popup_Comandas(lista, false, false, f);
    if (lista.Num() == 0) return;
    if (!PopupMenu) PopupMenu = new QMenu(this);
    PopupMenu->clear();
    Crea_Menu_Comandas(lista, visor_, nullptr, principal_, this, PopupMenu, false, true);
    // Menus open at screen coordinates. A point with both parts positive is taken as lying in the
    // list and converted, any other is used as it is.
    PopupMenu->popup(punto.x() > 0 && punto.y() > 0 ? ListBox->viewport()->mapToGlobal(punto) : punto);
}

bool TFrame_Lista_Fotos::Rueda_Raton(Qt::KeyboardModifiers, int delta, const QPoint&)
{
    const int fila = Fila_Seleccionada();
    if (fila < 0) return true;
    // One row per call however large delta is, upwards when it is positive. The current row exists
    // here, so the count is at least 1 and the limits are in order.
    const int nueva = std::clamp(fila + (delta > 0 ? -1 : delta < 0 ? 1 : 0), 0, ListBox->count() - 1);
    ListBox->setCurrentRow(nueva);
    return true;
}

// Returns 0, meaning a single list, when the height exceeds the width by more than 300 or the
// width is 320 or less. Otherwise it counts how often the width can be cut to two thirds while
// above 320: 900, 600, 400 and then 266 give 3 columns.
int TFrame_Lista_Fotos::Columnas(int ancho, int alto)
{
    if (ancho + 300 < alto) return 0;
    int n = 0;
    for (double w = ancho; w > 320; w = std::trunc(w * 2 / 3)) n++;
    return n;
}

// Shrinks the picture in steps of 10 in height until it fits the item and leaves 100 pixels of
// width for the texts; it never enlarges. A 160 by 120 picture in an item 300 by 110 goes to 146
// by 110 and then 132 by 100, which fits below the top margin of 5.
QRect TFrame_Lista_Fotos::Rect_Miniatura(const QRect& item, int iw, int ih)
{
    int l = item.left() + 10, t = item.top() + 5, w = iw, h = ih;
    const int fondo = item.top() + item.height();
    auto reduce = [&] {
        const double ratio = h > 0 ? double(w) / h : 0;
        h -= 10;
        w = int(ratio * h);
    };
    while (h > 0 && t + h > fondo) reduce();
    while (h > 0 && w > item.width() - 100) reduce();
    return {l, t, std::max(0, w), std::max(0, h)};
}

void TFrame_Lista_Fotos::Textos_Fecha(const TFoto& foto, QString& fecha, QString& hora)
{
    TTemps t;
    DString error;
    // A photo whose date cannot be read gets dashes, so both text lines are still drawn.
    const bool hay = foto.exif.Lee_Fecha(t, error);
    fecha = hay ? Fecha_Mes_Texto(t) : QStringLiteral("--");
    hora = hay ? Hora_Texto(t) : QStringLiteral("--:--:--");
}

void TFrame_Lista_Fotos::resizeEvent(QResizeEvent* e)
{
    TFrameListaFotosBase::resizeEvent(e);
    Coloca_Columnas();
}

// Several columns while the frame is wide, one while it is tall.
void TFrame_Lista_Fotos::Coloca_Columnas()
{
    columnas_ = Columnas(width(), height());
    multicolumna_ = columnas_ > 0;
    // A grid of as many columns, or one list.
    // The frame's width: the list is resized after the frame.
    const int ancho = multicolumna_ ? std::max(100, (width() - ListBox->verticalScrollBar()->sizeHint().width() - 4) / columnas_) : 0;
    if (auto* d = dynamic_cast<TDelegadoFotos*>(ListBox->itemDelegate())) d->ancho_columna = ancho;
    ListBox->setViewMode(multicolumna_ ? QListView::IconMode : QListView::ListMode);
    ListBox->setMovement(QListView::Static);
    ListBox->setResizeMode(QListView::Adjust);
    // An empty QSize turns the grid off, and the rows then take their size from the delegate's
    // sizeHint.
    ListBox->setGridSize(multicolumna_ ? QSize(ancho, Alto_Item) : QSize());
    ListBox->doItemsLayout();
    ListBox->viewport()->update();
}

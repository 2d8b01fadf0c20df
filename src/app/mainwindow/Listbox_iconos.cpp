/*
 * Draws the lines of a QListWidget, each with an icon or bitmap and a text, from items kept in a
 * separate vector. The delegate passes only the row number to Pinta_Item, which looks the item up
 * by that index. Lines must therefore be added, removed and swapped through TListBoxIconos, which
 * applies each change to both sides. Without a widget the item operations still work on the vector
 * alone.
 */
#include "app/mainwindow/Listbox_iconos.h"

#include "drawing/Idc.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Tdibigymask.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/gdi/Gdi_objetos.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr const char* Texto_Linea = "---";
constexpr int Hueco_Texto = 3;

// Paints every line of the list widget from the items of its TListBoxIconos.
class TDelegadoIconos : public QStyledItemDelegate {
public:
    TDelegadoIconos(const TListBoxIconos& lista, QObject* padre) : QStyledItemDelegate(padre), lista_(lista) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        lista_.Pinta_Item(indice.row(), *painter, opcion.rect, opcion.state);
    }

private:
    const TListBoxIconos& lista_;
};

} // namespace

void Pinta_Bitmap(QPainter& painter, const QRect& destino, TDibIGyMask& bitmap)
{
    // QRect::right() and bottom() name the last pixel inside, while these limits are exclusive. A
    // rectangle at 10 of width 16 has right() 25, so 26 is passed.
    gdi::Contexto contexto(&painter, destino.right() + 1, destino.bottom() + 1);
    IDCdir dc;
    dc.SetHDC(&contexto);
    const TRect origen(0, 0, bitmap.Retorna_Ancho(), bitmap.Retorna_Alto());
    const TRect hacia(destino.left(), destino.top(), destino.right() + 1, destino.bottom() + 1);
    if (bitmap.Mascara().Vacio())
        dc.Pinta_Dib(hacia, origen, bitmap.Imagen(), 0);
    else
        dc.Pinta_DibYMask(hacia, origen, bitmap);
    dc.SetHDC(nullptr);
}

void Pinta_Bitmap_Alto(QPainter& painter, const QPoint& esquina, int alto, TDibIGyMask& bitmap)
{
    if (bitmap.Vacio()) return;
    int ancho = bitmap.Retorna_Ancho(), propio = bitmap.Retorna_Alto();
    if (propio > alto) {
        // The width is scaled while propio still holds the original height: 32 x 48 limited to 16
        // gives 32 * 16 / 48 = 10, rounded down.
        ancho = ancho * alto / propio;
        propio = alto;
    }
    Pinta_Bitmap(painter, QRect(esquina, QSize(ancho, propio)), bitmap);
}

TListBoxIconos::TListBoxIconos(QListWidget* lista, const TListaImagenes* imagenes)
{
    Asigna(lista, imagenes);
}

TListBoxIconos::~TListBoxIconos()
{
    // The delegate is a child of the widget and may outlive this object, to which it holds a
    // reference. Detaching it stops later painting through that reference. The widget must still
    // exist here.
    if (lista_) lista_->setItemDelegate(nullptr);
}

void TListBoxIconos::Asigna(QListWidget* lista, const TListaImagenes* imagenes)
{
    const bool nueva = lista != lista_;
    lista_ = lista;
    imagenes_ = imagenes;
    // Each call puts the colours back to their defaults, so a caller's own colours have to be set
    // afterwards.
    color_fondo = 0xFFFFFF;
    color_texto = 0x000000;
    if (lista_ && nueva) lista_->setItemDelegate(new TDelegadoIconos(*this, lista_));
}

void TListBoxIconos::Anyadir(int posicion, const char* texto, int indice_icono, int valor)
{
    auto* item = new TItemListBoxIconos;
    item->texto = texto ? texto : "";
    item->indice_icono = indice_icono;
    item->valor = valor;
    // A position at or past the end also appends, which keeps the vector and the widget in step.
    if (posicion < 0 || posicion >= items_.Num()) {
        items_.Inserta(item);
        if (lista_) lista_->addItem(Texto_Linea);
    } else {
        items_.Inserta(item, posicion);
        if (lista_) lista_->insertItem(posicion, Texto_Linea);
    }
}

void TListBoxIconos::Borra(int posicion)
{
    if (!items_.Existe(posicion)) return;
    items_.Borra(posicion);
    // takeItem hands the line over to the caller, so it has to be deleted here.
    if (lista_) delete lista_->takeItem(posicion);
}

void TListBoxIconos::Vacia()
{
    items_.Vacia();
    if (lista_) lista_->clear();
}

DString TListBoxIconos::Texto(int posicion) const
{
    return items_.Existe(posicion) ? items_.Elem(posicion).texto : DString();
}

void TListBoxIconos::Intercambia(int a, int b)
{
    if (a == b || !items_.Existe(a) || !items_.Existe(b)) return;
    items_.Intercambia(a, b);
    // The placeholder lines are all alike, so nothing moves in the widget and a repaint is enough.
    if (lista_) lista_->viewport()->update();
}

void TListBoxIconos::Pinta_Item(int posicion, QPainter& painter, const QRect& rect, QStyle::State estado) const
{
    const bool marcado = estado & (QStyle::State_Selected | QStyle::State_HasFocus);
    painter.save();
    painter.fillRect(rect, gdi::Color_Qt(marcado ? Color_Seleccion : color_fondo));
    if (const TItemListBoxIconos* item = Item(posicion)) {
        const QPoint esquina = rect.topLeft() + QPoint(1, 1);
        // A line without an icon index keeps this fixed text margin, even when it has a bitmap.
        int x = rect.left() + Margen_Sin_Icono;
        if (item->indice_icono >= 0) {
            if (imagenes_) painter.drawPixmap(esquina, imagenes_->Imagen(item->indice_icono));
            // The text follows the icon: with a Lado of 16 it starts 16 + 3 = 19 pixels from the
            // left edge.
            x = rect.left() + (imagenes_ ? imagenes_->Lado : 0) + Hueco_Texto;
        } else if (item->bitmap && !item->bitmap->Vacio()) {
            Pinta_Bitmap(painter, QRect(esquina, QSize(item->bitmap->Retorna_Ancho(), item->bitmap->Retorna_Alto())),
                         *item->bitmap);
        }
        painter.setPen(gdi::Color_Qt(marcado ? 0xFFFFFF : color_texto));
        const QRect texto(x, rect.top(), rect.right() - x, rect.height());
        painter.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, QString::fromUtf8(item->texto.c_str()));
    }
    painter.restore();
}

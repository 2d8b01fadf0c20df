/*
 * Paints the two columns of the property grid and the items of the icon combo box.
 * TDelegadoPropiedades fetches each row from the model and, for values, picks a drawing by field
 * id, carried image or unit type; TDelegadoIconos makes a similar choice from the current field.
 * Both share the sample and image functions, so a pattern or line looks alike in grid and list.
 * State such as night mode, validity and the mark is asked through callbacks on each paint, and
 * the icon source for 3-D models is a single function shared by the program.
 */
#include "data/forms/Pinta_propiedades.h"

#include "app/mainwindow/Listbox_iconos.h"
#include "data/Catalogo_campos.h"
#include "data/forms/Listas_propiedades.h"
#include "data/forms/Modelo_propiedades.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Tdibigymask.h"
#include "platform/gdi/Gdi_objetos.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

const QColor Gris_Marco(0x99, 0x99, 0x99);

// Patterns outside 0 to 7 fall back to no brush, so the sample is an empty outline.
Qt::BrushStyle Trama(int patron)
{
    static const Qt::BrushStyle tramas[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,  Qt::VerPattern,
                                            Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return patron >= 0 && patron < int(std::size(tramas)) ? tramas[patron] : Qt::NoBrush;
}

// Styles 6 and 7 reach the default and are solid; Pinta_Muestra_Linea tells them apart by width.
Qt::PenStyle Trazo(int estilo)
{
    switch (estilo) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

bool Es_Texto_Largo(int id)
{
    return id == 113 || id == 837 || id == 2202 || id == 2203;
}
// Used by both delegates, as is Es_Linea, so an id added here changes the grid cell and the combo
// items together.
bool Es_Relleno(int id)
{
    return id == 2305 || id == 1110;
}
bool Es_Linea(int id)
{
    return id == 1111 || id == 2317 || id == 175;
}
bool Es_Opacidad(int id)
{
    return id == 2306 || id == 1109;
}

// A one-pixel pen draws the outline one pixel beyond the rectangle at right and bottom; the
// adjustment keeps it inside the cell.
void Enmarca(QPainter& p, const QRect& c, const QColor& fondo)
{
    p.setPen(Gris_Marco);
    p.setBrush(fondo);
    p.drawRect(c.adjusted(0, 0, -1, -1));
}

} // namespace

void Pinta_Muestra_Relleno(QPainter& p, const QRect& r, int patron, const QString& texto)
{
    const int h = r.height();
    p.save();
    p.setPen(Qt::black);
    // The sample takes a square as wide as the row is high, and the text starts after it: in a row
    // 20 high, at 20 pixels from the left.
    p.drawText(QRect(r.left() + h, r.top(), std::max(0, r.width() - h), h), Qt::AlignVCenter | Qt::AlignLeft, texto);
    if (texto != Texto_Ninguno()) {
        p.setBrush(QBrush(Qt::black, Trama(patron)));
        p.drawRect(QRect(QPoint(r.left() + 3, r.top() + 3), QPoint(r.left() + h - 3, r.bottom() - 3)));
    }
    p.restore();
}

void Pinta_Muestra_Linea(QPainter& p, const QRect& r, int estilo, const QString& texto, const QColor& fondo)
{
    if (r.height() < 8) return;
    p.save();
    // Width 7 for style 7, 3 for style 6 and those above 7, and 1 for the rest.
    const int ancho = estilo == 7 ? 7 : estilo > 5 ? 3 : 1;
    const int medio = r.top() + r.height() / 2;
    const int centro = r.left() + r.width() / 2;
    if (texto != Texto_Ninguno()) {
        p.setPen(QPen(Qt::black, ancho, Trazo(estilo)));
        p.drawLine(r.left(), medio, centro - 5, medio);
    }
    // QRect::right() is the last pixel inside, hence the + 1. For a rectangle from 0 with width
    // 100, the line ends at 45 and this half covers 50 to 99.
    const QRect derecha(centro, r.top(), r.right() - centro + 1, r.height());
    p.fillRect(derecha, fondo);
    p.setPen(Qt::black);
    p.drawText(derecha, Qt::AlignVCenter | Qt::AlignLeft, texto);
    p.restore();
}

namespace {

constexpr int Ancho_Icono_3D = 32;

// A function-local static is built on first use, so installing an icon source works whatever the
// order of start-up; until then it is empty and must be tested before being called.
TIconoModelo3D& Icono_Modelo_3D()
{
    static TIconoModelo3D icono;
    return icono;
}

// A model's icon 32 pixels wide, its height in proportion and at most the cell's.
void Pinta_Icono_3D(QPainter& p, const QRect& c, TDibIGyMask& icono)
{
    const int w = icono.Retorna_Ancho(), h = icono.Retorna_Alto();
    if (w <= 0 || h <= 0) return;
    // When the cell limits the height, the width is recomputed from it. A 64 by 48 icon would be
    // 32 by 24, but in a cell 20 high it becomes 24 by 18.
    const int alto = std::min(c.height() - 2, h * Ancho_Icono_3D / w);
    Pinta_Bitmap(p, QRect(c.left() + 1, c.top() + 1, alto * w / std::max(h, 1), alto), icono);
}

} // namespace

void Instala_Icono_Modelo_3D(TIconoModelo3D icono)
{
    Icono_Modelo_3D() = std::move(icono);
}

// A 40 by 30 image in a row 15 high is drawn 20 by 15, and desplaza has no effect then. The width
// of r is not a limit, and the returned width lets the caller place text after the image; an image
// without size draws nothing and returns 0.
int Pinta_Imagen_Celda(QPainter& p, const QRect& r, TDibIGyMask& imagen, bool desplaza)
{
    const int w = imagen.Retorna_Ancho(), h = imagen.Retorna_Alto();
    if (w <= 0 || h <= 0) return 0;
    QRect destino;
    // The minimum of 1 keeps a very narrow image visible when integer division would give width 0.
    if (h > r.height())
        destino = QRect(r.left(), r.top(), std::max(1, w * r.height() / h), r.height());
    else
        destino = QRect(r.left() + (desplaza ? 1 : 0), r.top() + (desplaza ? 1 : 0), w, h);
    Pinta_Bitmap(p, destino, imagen);
    return destino.width();
}

TDelegadoPropiedades::TDelegadoPropiedades(const TModeloPropiedades& modelo, TConsultaPintado consulta,
                                           QObject* padre)
    : QStyledItemDelegate(padre), modelo_(modelo), consulta_(std::move(consulta))
{
}

// The clip keeps wide images and long names out of neighbouring cells. Saving and restoring undoes
// it along with the bold font and pens, since the view uses the same painter for the next cell.
void TDelegadoPropiedades::paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const
{
    p->save();
    p->setClipRect(opcion.rect);
    if (indice.column() == 0) Pinta_Nombre(*p, opcion, indice.row());
    else Pinta_Valor(*p, opcion, indice.row());
    p->restore();
}

void TDelegadoPropiedades::Pinta_Nombre(QPainter& p, const QStyleOptionViewItem& o, int fila) const
{
    const TFilaPropiedad* f = modelo_.Fila(fila);
    if (!f) return;
    const bool noche = consulta_.noche();
    const bool grupo = f->nombre.startsWith(QLatin1Char('['));
    const bool seleccionada = o.state & QStyle::State_Selected;
    const QRect c = o.rect;
    // Night colours win over the selection, so a selected row looks like the others at night.
    QColor fondo = noche ? Qt::black : seleccionada ? o.palette.highlight().color() : Qt::white;
    p.fillRect(c, fondo);
    p.setFont(grupo ? consulta_.negrita() : o.font);
    p.setPen(noche ? Qt::white : seleccionada ? o.palette.highlightedText().color() : Qt::black);
    const QRect texto = noche || grupo ? c.adjusted(2, 2, 0, 0) : c.adjusted(2, 0, 0, 0);
    p.drawText(texto, Qt::AlignLeft | (noche || grupo ? Qt::AlignTop : Qt::AlignVCenter), f->nombre);
    // The whole name is already drawn; the button face now hides its three-character marker and a
    // box is painted there. "[+]" gets only the horizontal stroke, a minus, while "[*]" also gets
    // the vertical one, a plus.
    if (f->nombre.startsWith(QLatin1String("[+]")) || f->nombre.startsWith(QLatin1String("[*]"))) {
        const QColor cara = noche ? QColor(Qt::black) : QApplication::palette().button().color();
        p.setPen(cara);
        p.setBrush(cara);
        // The face covers the whole "[+]" of the caption, however wide the font draws it.
        const int derecha = std::max(17, texto.left() + p.fontMetrics().horizontalAdvance(f->nombre.left(3)));
        p.drawRect(QRect(QPoint(2, c.top() + 3), QPoint(derecha, c.bottom() - 3)));
        const int m = c.top() + c.height() / 2;
        p.setPen(QColor(100, 100, 100));
        p.setBrush(Qt::white);
        p.drawRect(QRect(QPoint(5, m - 4), QPoint(14, m + 5)));
        p.setPen(Qt::black);
        p.drawLine(7, m, 12, m);
        if (f->nombre[1] == QLatin1Char('*')) p.drawLine(9, m - 2, 9, m + 3);
    }
}

// The order of the branches matters: a row that carries an image is drawn as one before its unit
// type is considered. The background is filled before the validity check, so an invalid element
// leaves a blank cell instead of old contents.
void TDelegadoPropiedades::Pinta_Valor(QPainter& p, const QStyleOptionViewItem& o, int fila) const
{
    const TFilaPropiedad* f = modelo_.Fila(fila);
    if (!f) return;
    const bool noche = consulta_.noche();
    const bool seleccionada = o.state & QStyle::State_Selected;
    const QRect c = o.rect;
    const QColor fondo = noche ? QColor(Qt::black) : seleccionada ? o.palette.highlight().color() : QColor(Qt::white);
    p.fillRect(c, fondo);
    if (!consulta_.elemento_valido()) return;
    const int id = f->id;
    const QString& v = f->valor;
    p.setPen(noche ? Qt::white : seleccionada ? o.palette.highlightedText().color() : Qt::black);
    if (Es_Texto_Largo(id)) {
        Enmarca(p, c, fondo);
        p.setPen(noche ? Qt::white : Qt::black);
        p.drawText(c.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, v);
    } else if (Es_Relleno(id)) {
        Enmarca(p, c, fondo);
        Pinta_Muestra_Relleno(p, c.adjusted(2, 2, -2, -2), f->entero, v);
    } else if (Es_Linea(id)) {
        Enmarca(p, c, fondo);
        Pinta_Muestra_Linea(p, c.adjusted(2, 2, -2, -2), f->entero, v,
                            seleccionada ? o.palette.highlight().color() : QColor(Qt::white));
    } else if (Es_Opacidad(id)) {
        // A value of 0.5 gives 127, a middle grey; the clamp keeps values outside 0 to 1 within
        // what QColor accepts.
        const int b = std::clamp(int(Lee_Numero_Punto(v) * 255), 0, 255);
        p.fillRect(c.adjusted(2, 2, -2, -2), QColor(b, b, b));
    } else if (f->imagen || id == 170) {
        Enmarca(p, c, fondo);
        // This width stands when field 170 has no picture or a model icon is used, so the name
        // then starts 42 pixels from the cell's left.
        int ancho = Ancho_Icono_3D;
        if (f->imagen) {
            ancho = Pinta_Imagen_Celda(p, c, *f->imagen, true);
        } else if (TDibIGyMask* icono = Icono_Modelo_3D() ? Icono_Modelo_3D()(v) : nullptr) {
            Pinta_Icono_3D(p, c, *icono);
        }
        p.setPen(noche ? Qt::white : Qt::black);
        p.drawText(QRect(c.left() + ancho + 10, c.top() + 5, std::max(0, c.width() - ancho - 10), c.height() - 5),
                   Qt::AlignLeft | Qt::AlignTop, Nombre_Simbolo(v));
    } else if (Retorna_Tipo_Unidad_Campo(id) == 14 && v != Especial_Color(709) && v != Especial_Color(2303) &&
               v != Especial_Color(827)) {
        // The conversion to unsigned wraps negatives: -1 becomes 0xFFFFFFFF, which is above the
        // limit and is painted white.
        const uint32_t color = uint32_t(v.trimmed().toLongLong());
        p.fillRect(c.adjusted(1, 1, -1, -1), color >= 0x0FF00000u ? QColor(Qt::white) : gdi::Color_Qt(color));
    } else {
        p.drawText(c.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   o.fontMetrics.elidedText(v, Qt::ElideRight, c.width() - 4));
    }
    // Drawn last so that it lies over the value, at its own size against the top right corner.
    if (consulta_.editable(id) && c.height() > 4)
        if (TDibIGyMask* marca = consulta_.marca(); marca && !marca->Vacio())
            Pinta_Bitmap(p, QRect(c.right() - 1 - marca->Retorna_Ancho(), c.top() + 1, marca->Retorna_Ancho(),
                                  marca->Retorna_Alto()),
                         *marca);
}

TDelegadoIconos::TDelegadoIconos(std::function<int()> campo, QObject* padre)
    : QStyledItemDelegate(padre), campo_(std::move(campo))
{
}

// Only the height is replaced, by altura; the width still comes from the base class.
QSize TDelegadoIconos::sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const
{
    QSize s = QStyledItemDelegate::sizeHint(opcion, indice);
    s.setHeight(altura);
    return s;
}

void TDelegadoIconos::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& indice) const
{
    // The field is asked on each paint, so one delegate serves whatever field the combo box
    // currently edits.
    const int id = campo_();
    const QString texto = indice.data(Qt::DisplayRole).toString();
    const int objeto = indice.data(Qt::UserRole).toInt();
    const bool seleccionada = o.state & QStyle::State_Selected;
    const QColor fondo = seleccionada ? o.palette.highlight().color() : QColor(Qt::white);
    const QRect r = o.rect;
    p->save();
    p->setPen(fondo);
    p->setBrush(fondo);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    if (Es_Relleno(id)) Pinta_Muestra_Relleno(*p, r, objeto, texto);
    else if (Es_Linea(id)) Pinta_Muestra_Linea(*p, r, objeto, texto, fondo);
    else if (Retorna_Tipo_Unidad_Campo(id) == 14) {
        const QRect d = r.adjusted(2, 2, -2, -2);
        // A colour item has one leading character before its number, which mid(1) skips; other
        // items of a colour field are written as text.
        if (Es_Item_Color(texto)) {
            const QColor c = gdi::Color_Qt(uint32_t(texto.mid(1).toLongLong()));
            p->setPen(c);
            p->setBrush(c);
            p->drawRect(d.adjusted(0, 0, -1, -1));
        } else {
            p->setPen(seleccionada ? o.palette.highlightedText().color() : QColor(Qt::black));
            p->drawText(d, Qt::AlignLeft | Qt::AlignVCenter, texto);
        }
    } else {
        // The item text is the image's file name. If no image is found, the full text is shown
        // instead of the symbol name, at the same place, so the names stay aligned.
        TDibIGyMask* imagen = CacheBMP().Busca_o_Carga(TStringNomFitx(texto.toUtf8().constData()));
        if (imagen) Pinta_Imagen_Celda(*p, r, *imagen, false);
        p->setPen(seleccionada ? o.palette.highlightedText().color() : QColor(Qt::black));
        const QString nombre = imagen ? Nombre_Simbolo(texto) : texto;
        p->drawText(QRect(r.left() + 50, r.top() + 10, std::max(0, r.width() - 50), r.height() - 10),
                    Qt::AlignLeft | Qt::AlignTop, nombre);
    }
    p->restore();
}

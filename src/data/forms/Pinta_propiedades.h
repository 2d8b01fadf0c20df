#pragma once
// The drawing of the property grid: the name cells (bold group rows with their
// plus/minus box, night colours) and the special value cells (wrapped texts,
// fill-pattern and line samples, grey squares, images, colour swatches, the mark
// of modifiable fields), and the items of the owner-drawn combo box.
#include <QStyledItemDelegate>

#include <functional>

class QPainter;
class TDibIGyMask;
class TModeloPropiedades;

// A fill-pattern sample (pattern index) before the text; no sample for "none".
void Pinta_Muestra_Relleno(QPainter& p, const QRect& r, int patron, const QString& texto);
// A line sample of the style left of the centre, the text right of it on the
// background; nothing below 8 pixels of height.
void Pinta_Muestra_Linea(QPainter& p, const QRect& r, int estilo, const QString& texto, const QColor& fondo);
// The image scaled to the height of r when taller (width in proportion), else at
// its own size one pixel inside; the width drawn.
int Pinta_Imagen_Celda(QPainter& p, const QRect& r, TDibIGyMask& imagen, bool desplaza);

// The icon of the 3-D model a model-file value names, or null; installed by the
// 3-D view's forms (until then model cells show no picture).
using TIconoModelo3D = std::function<TDibIGyMask*(const QString& fichero)>;
void Instala_Icono_Modelo_3D(TIconoModelo3D icono);

// What the delegate asks the frame while painting.
struct TConsultaPintado {
    // The element still exists (or is external); false clears it.
    std::function<bool()> elemento_valido;
    std::function<bool(int id)> editable;
    std::function<TDibIGyMask*()> marca;
    std::function<bool()> noche;
    std::function<QFont()> negrita;
};

class TDelegadoPropiedades : public QStyledItemDelegate {
public:
    TDelegadoPropiedades(const TModeloPropiedades& modelo, TConsultaPintado consulta, QObject* padre);
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;

private:
    void Pinta_Nombre(QPainter& p, const QStyleOptionViewItem& o, int fila) const;
    void Pinta_Valor(QPainter& p, const QStyleOptionViewItem& o, int fila) const;
    const TModeloPropiedades& modelo_;
    TConsultaPintado consulta_;
};

// The items of ComboBoxIcons by the field: samples, colour swatches or images.
class TDelegadoIconos : public QStyledItemDelegate {
public:
    TDelegadoIconos(std::function<int()> campo, QObject* padre);
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    int altura = 16;

private:
    std::function<int()> campo_;
};

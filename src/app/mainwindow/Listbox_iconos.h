#pragma once
// TListBoxIconos turns a list widget into a list of lines that each show an icon and
// a text. The widget holds only placeholder lines "---"; the items live here and a
// delegate paints each line from them. Item i always belongs to line i.

#include "app/mainwindow/Unit_form_recursos.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <QStyle>

class QListWidget;
class QPainter;
class QRect;
class TDibIGyMask;

class TItemListBoxIconos {
public:
    DString texto;
    // Drawn when there is no icon index; not owned.
    TDibIGyMask* bitmap = nullptr;
    int indice_icono = -1;
    // What the list's owner knows the line by: a command, field or port number.
    int valor = 0;
};

// A bitmap drawn into the rectangle (scaled to it), transparent where it has a mask.
void Pinta_Bitmap(QPainter& painter, const QRect& destino, TDibIGyMask& bitmap);
// A bitmap at its own size from the corner, or scaled down to the height (keeping
// its proportions) when it is taller; nothing for an empty one.
void Pinta_Bitmap_Alto(QPainter& painter, const QPoint& esquina, int alto, TDibIGyMask& bitmap);

class TListBoxIconos {
public:
    static constexpr uint32_t Color_Seleccion = 0xEE0300;
    static constexpr int Margen_Sin_Icono = 35;

    TListBoxIconos() = default;
    TListBoxIconos(QListWidget* lista, const TListaImagenes* imagenes);
    ~TListBoxIconos();
    TListBoxIconos(const TListBoxIconos&) = delete;
    TListBoxIconos& operator=(const TListBoxIconos&) = delete;

    // Binds the list widget (its lines are then painted from the items) and the icons.
    void Asigna(QListWidget* lista, const TListaImagenes* imagenes);
    // Inserts at the position, or appends when it is negative.
    void Anyadir(int posicion, const char* texto, int indice_icono, int valor);
    void Borra(int posicion);
    void Vacia();
    // Empty past the end.
    DString Texto(int posicion) const;
    void Intercambia(int a, int b);
    int Num() const { return items_.Num(); }
    TItemListBoxIconos* Item(int posicion) const { return items_.Existe(posicion) ? &items_.Elem(posicion) : nullptr; }
    // Paints one line: selected or focused lines white on blue.
    void Pinta_Item(int posicion, QPainter& painter, const QRect& rect, QStyle::State estado) const;

    uint32_t color_fondo = 0xFFFFFF;
    uint32_t color_texto = 0x000000;

private:
    VectorP<TItemListBoxIconos> items_{500, 500, true};
    QListWidget* lista_ = nullptr;
    const TListaImagenes* imagenes_ = nullptr;
};

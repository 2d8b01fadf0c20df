#pragma once
// TFrame_Lista_Fotos: the docked "Lista Fotos" frame, the photos of one group as
// large items (reduced image, file name, shot date and time, position). A click
// selects the photo in the view, a double click shows it, the context menu offers
// the selection's commands; the list follows the view's selection.

#include "app/mainwindow/Formularios_fotos.h"

#include <QRect>

class QListWidget;
class QMenu;
class TFoto;
class TFotos;

class TFrame_Lista_Fotos : public TFrameListaFotosBase {
public:
    static constexpr int Alto_Item = 140;

    explicit TFrame_Lista_Fotos(QWidget* principal, QWidget* padre = nullptr);

    void Muestra_Grupo(TElementoGPS* grupo, TVisor_ZarvoGPS* visor) override;
    void Elemento_Seleccionado(TElementoGPS* elemento) override;
    void Elemento_Cambiado(TElementoGPS* elemento) override;
    TElementoGPS* Grupo() const override;
    int Ancho_Preferido() override { return 300; }
    int Alto_Preferido() override { return 210; }
    void Recoloca() override { Coloca_Columnas(); }
    bool Tiene_Rueda() const override { return true; }
    bool Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla) override;

    void ListBoxClick();
    void ListBoxDblClick();
    void ListBoxContextPopup(const QPoint& punto);

    // Columns of a frame of that size: 0 for a single column.
    static int Columnas(int ancho, int alto);
    // The reduced image's rectangle in an item: shrunk in steps of 10 rows, keeping
    // its proportions, until it fits the item's height and its width less 100.
    static QRect Rect_Miniatura(const QRect& item, int ancho_imagen, int alto_imagen);
    // The shot date as "05-SEP-07" and the time as "hh:mm:ss" (empty texts without a date).
    static void Textos_Fecha(const TFoto& foto, QString& fecha, QString& hora);

    TFoto* Foto(int fila) const;
    int Fila_Seleccionada() const;
    int Num_Columnas() const { return columnas_; }

    QListWidget* ListBox = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* principal_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    TFotos* grupo_ = nullptr;
    bool lleno_ = false;
    bool multicolumna_ = false;
    int columnas_ = 0;

    void Coloca_Columnas();
};

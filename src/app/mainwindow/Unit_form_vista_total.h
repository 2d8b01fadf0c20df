#pragma once
// TForm_Vista_Total: the overview tool window. It shows the whole extent of the data
// with the current view as a red rectangle; dragging the rectangle pans the map
// view, the wheel zooms it about the point under the pointer, and a resize keeps
// the picture's aspect within 150 … 600 px.

#include "drawing/Rect4_ig.h"

#include <QWidget>

class QMenu;
class TVisor_ZarvoGPS;

class TForm_Vista_Total : public QWidget {
public:
    explicit TForm_Vista_Total(QWidget* form_principal);

    // Nothing when already visible; else places and shows the window with the popup.
    void Muestra(TVisor_ZarvoGPS* visor, QMenu* popup);
    void Pon_Rectangulos(const TRect& imagen, const TRect& vista);
    // The main form's wheel over the window: true when handled here.
    bool Rueda_Externa(const QPoint& pantalla, int delta);
    const TRect& Caja() const { return caja_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void Arrastra(const QPoint& p);
    void Rueda(const QPoint& cliente, int delta);

    QWidget* form_principal_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    TRect caja_, imagen_, vista_;
    TPointIG agarre_{0, 0};
    bool valido_ = false;
    bool colocado_ = false;
    bool guarda_ = true;
};

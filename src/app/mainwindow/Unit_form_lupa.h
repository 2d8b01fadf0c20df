#pragma once
// The magnifier: TFrame_Lupa paints the viewer's magnified picture around the
// pointer; TForm_Lupa is its square stay-on-top tool window, whose position is
// stored once it has been shown for more than 2 seconds.

#include "drawing/Rect4_ig.h"

#include <QWidget>
#include <chrono>

class QMenu;
class TVisor_ZarvoGPS;

class TFrame_Lupa : public QWidget {
public:
    explicit TFrame_Lupa(QWidget* padre = nullptr);

    // Records the viewer, takes the paint rectangle and shows or hides the frame.
    void Inicializa(bool mostrado, TVisor_ZarvoGPS* visor);
    // The pointer in view pixels; repaints at once.
    void Pon_Punto(const TPointIG& punto);
    const TPointIG& Punto() const { return punto_; }
    // Paints the frame now (also when the repaint thread reports a new picture).
    void Repinta();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TVisor_ZarvoGPS* visor_ = nullptr;
    TPointIG punto_{0, 0};
    TRect rect_;
};

// Whether a move of the magnifier window is stored: only once it has been shown
// and more than 2 seconds after the last show, so that the system's placing is not.
bool Guarda_Movimiento_Lupa(bool mostrado, double segundos_desde_muestra);

class TForm_Lupa : public QWidget {
public:
    explicit TForm_Lupa(QWidget* form_principal);

    // Places the window from the settings, shows or hides it, stamps the time.
    void Muestra(bool mostrar, TVisor_ZarvoGPS* visor);
    TFrame_Lupa* Frame() const { return frame_; }

protected:
    void moveEvent(QMoveEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    QWidget* form_principal_;
    TFrame_Lupa* frame_;
    QMenu* PopupMenuLupa;
    bool mostrado_ = false;
    std::chrono::steady_clock::time_point mostrado_en_;
};

// A stored window position that lies off the screen falls back to the default.
int Posicion_En_Pantalla(int valor, int limite, int defecto);

#pragma once
// TFrame_PreVisualizacion: the pane that shows the preview of one file through a
// preview painter, painting again every 200 ms until the painter's picture is
// final. Its first button switches previews on and off for the whole program.

#include "base/Nom_fitx.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class TPintorMiniatura;

namespace Ui {
class TFrame_PreVisualizacion;
}

class TFrame_PreVisualizacion : public QWidget {
public:
    explicit TFrame_PreVisualizacion(QWidget* padre = nullptr);
    ~TFrame_PreVisualizacion() override;

    // Shows the file; nothing without a painter.
    void Pon_Fichero(const char* fichero);
    const TStringNomFitx& Fichero() const { return fichero_; }
    bool Repintando() const { return TimerRepaint.isActive(); }

    // The painter (not owned; null: none), set by the owner.
    TPintorMiniatura* Pintor = nullptr;
    // 0 two-dimensional view, 1 graph, 2 properties: only which button shows pressed.
    int Modo_Vista = 0;
    QTimer TimerRepaint;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PaintBoxPaint();
    void Actualiza_Botones();
    void Pon_Modo(int modo);

    std::unique_ptr<Ui::TFrame_PreVisualizacion> ui_;
    TStringNomFitx fichero_;
};

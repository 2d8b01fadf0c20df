#pragma once
// TFrame_Visor_Campos: the live data-field panel docked in the main window, a grid
// of TFrame_Visor_Campo tiles refreshed by a one-second timer; each tile paints its
// field and offers its mode, its alarm, the field choice and the copy of its value.

#include "app/mainwindow/Formularios_visor_campos.h"
#include "navigation/Visor_campos.h"

#include <QPixmap>
#include <QWidget>

class QMenu;
class QAction;
class QTimer;

class TFrame_Visor_Campo : public QWidget {
public:
    TFrame_Visor_Campo(TVisorCampo& campo, QWidget* padre);

    TVisorCampo& Campo;
    // The field's icon, drawn at (2, 2) over the title; none for a field without one.
    QPixmap ImagenCampo;
    QMenu* PopupMenuVisorCampo;
    QAction *MenuVisorDigital, *MenuVisorReloj, *MenuVisorAlarmas, *MenuVisorSelecCampos, *MenuVisorCopiar,
        *MenuVisorResetearValor;

    void MenuVisorDigitalClick();
    void MenuVisorRelojClick();
    void MenuVisorAlarmasClick();
    void MenuVisorCopiarClick();
    void MenuVisorResetearValorClick();
    // The check marks of the mode items.
    void Marca_Modo();

protected:
    void paintEvent(QPaintEvent*) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

class TFrame_Visor_Campos : public TFrameVisorCamposBase {
public:
    explicit TFrame_Visor_Campos(QWidget* padre = nullptr);

    void Inicializa(TDatos_ZarvoGPS* visor) override;
    void Actualiza() override;
    int Ancho_Preferido() override { return 167; }
    int Alto_Preferido() override { return 114; }
    void Recoloca() override;
    // Lays the tiles out in the panel's size.
    void Coloca_Campos();
    // Opens the field choice of the panel, then fills the panel again.
    void PupupCamposSeleccionarClick();
    void TimerActuTimer();

    TVisorCampos Visor_Campos;
    QWidget* PanelCampos;
    QMenu* PopupMenuCampos;
    QTimer* TimerActu;
    std::vector<TFrame_Visor_Campo*> Tiles;

protected:
    void resizeEvent(QResizeEvent*) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Pon_Colores();
    void Repinta(const std::vector<int>& indices);
};

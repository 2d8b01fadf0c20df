#pragma once
// TFrame_Lista_Moviles: the docked grid of the fleet's mobiles, a row per visible
// mobile and a column per chosen data field, refreshed every 4 s; a click follows
// the mobile, the popup chooses the columns, shows the mobile's properties and
// zooms to its track.

#include "app/mainwindow/Frame_alojado.h"

#include <QTimer>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class TDatos_ZarvoGPS;
class TFrame_Lista_Elementos;
class TInterfazMovil;

class TFrame_Lista_Moviles : public TFrameAlojado {
public:
    explicit TFrame_Lista_Moviles(QWidget* padre = nullptr);

    void Inicializa(TDatos_ZarvoGPS* documento);
    // The columns from "Campos_Lista_MultiMovingMap".
    void Carga_Campos();
    // Rebuilds the rows, selects the followed mobile and shows the status panel.
    void Actualiza();
    // The mobile of the current row; null for a row without one or a selection of
    // three rows or more.
    TInterfazMovil* Movil_Fila() const;
    int Ancho_Preferido() override { return 200; }
    int Alto_Preferido() override { return 100; }
    void Recoloca() override;

    void StringGridClick();
    void StringGridDblClick();
    void PopupSeleccionarCamposClick();
    void PopupMobilePropertiesClick();
    void PopupMobileStatisticsClick();
    void PopupTrackOptionsClick();
    void PopupZoomToItClick();
    // Every 300 ms: the rows every 4 s, and the delayed animation's step.
    void TimerActuTimer();
    void Anima_Retardo();

    std::function<void()> Al_Doble_Click;
    std::function<void(TInterfazMovil*)> Al_Propiedades;
    std::function<void()> Al_Seleccionar;

    TFrame_Lista_Elementos* Frame_Lista_PropMoviles;
    QWidget* PanelStatusDescargas;
    QProgressBar* ProgressBarProcesos;
    QLabel* LabelProcesos;
    QMenu* PopupMenuListaMoviles;
    QAction *PopupSeleccionarMovil, *PopupSeleccionarCampos, *PopupMobileProperties, *PopupMobileStatistics,
        *PopupTrackOptions, *PopupZoomToIt;
    QTimer TimerActu;

private:
    bool Sigue_Movil();
    TDatos_ZarvoGPS* documento_ = nullptr;
    qint64 ultimo_ms_ = 0;
};

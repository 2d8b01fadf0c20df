#pragma once
// TFrame_Lista_Tramos: the list of one track's sections (thermals and transitions),
// one row per section and one column per chosen field. A row click selects the
// section on the map, a double click zooms to it; the context menu chooses the
// columns, saves the list as a web page and turns the thermals into waypoints.

#include "app/mainwindow/Formularios_concurso.h"

#include <memory>

class QMenu;
class TFrame_Lista_Elementos;
class TTramoTrack;

namespace Ui {
class TFrame_Lista_Tramos;
}

class TFrame_Lista_Tramos : public TFrameListaTramosBase {
public:
    explicit TFrame_Lista_Tramos(QWidget* padre = nullptr);
    ~TFrame_Lista_Tramos() override;

    void Muestra(TVolGPS* track, int punto, TVisor_ZarvoGPS* visor, bool muestra_nombre) override;
    void Selecciona_Elemento(TElementoGPS* elemento) override;
    // The selected section: none with several rows selected, an empty row or a track
    // the viewer no longer holds.
    TTramoTrack* Tramo_Actual() const;
    int Ancho_Preferido() override { return 300; }
    int Alto_Preferido() override { return 150; }

    void BotZoomToItClick();
    void BotThermalsToWaypointsClick();
    void ButtonSaveWebClick();
    void PopupSeleccionarCamposClick();

    std::unique_ptr<Ui::TFrame_Lista_Tramos> ui;
    TFrame_Lista_Elementos* Frame_Lista_PropTramos = nullptr;
    QMenu* PopupMenuTramos = nullptr;

private:
    void Pon_Columnas();
    void Click_Fila();

    TVisor_ZarvoGPS* visor_ = nullptr;
    TVolGPS* track_ = nullptr;
};

// The sixteen columns of an empty choice and the eighteen offered.
const std::vector<int>& Columnas_Defecto_Tramos();
const std::vector<int>& Columnas_Ofrecidas_Tramos();

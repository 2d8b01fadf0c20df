#pragma once
// TForm_Proyectar_Waypoint: a stay-on-top tool window that creates a waypoint at a
// distance (in the ring unit) and bearing from a source waypoint, with a preview
// arrow on the map from the source to the projected position.
#include "coords/Punt_coords.h"

#include <QDialog>

class IDC_ZarvoGPS;
class QLabel;
class QLineEdit;
class QPushButton;
class TBaliza;
class TBalizas;
class TVisor_ZarvoGPS;

class TForm_Proyectar_Waypoint : public QDialog {
public:
    explicit TForm_Proyectar_Waypoint(QWidget* padre = nullptr);
    ~TForm_Proyectar_Waypoint() override;

    // Starts a projection from the waypoint into the set; shows the form without
    // blocking.
    void Muestra(TBaliza* origen, TBalizas* balizas, TVisor_ZarvoGPS* visor);
    // The projected position from the typed distance and bearing (a decimal comma
    // is accepted; what does not read is 0).
    void Calcula();
    // The viewer's paint hook: the arrow while the form is shown.
    void Pinta_Preview(IDC_ZarvoGPS& dc);
    void EditDistanciaChange();
    void BotOkClick();
    void BotCancelClick();

    const TPuntoCoord& Origen() const { return origen_; }
    const TPuntoCoord& Proyectado() const { return proyectado_; }

    QLabel* LabelDistancia;
    QLineEdit* EditDistancia;
    QLabel* LabelRumbo;
    QLineEdit* EditRumbo;
    QLabel* Label3;
    QPushButton* BotOk;
    QPushButton* BotCancel;
    QLabel* LabelUnitDist;
    QLabel* Label2;

private:
    void Repinta();

    TBaliza* baliza_ = nullptr;
    TBalizas* balizas_ = nullptr;
    TVisor_ZarvoGPS* visor_ = nullptr;
    TPuntoCoord origen_;
    TPuntoCoord proyectado_;
};

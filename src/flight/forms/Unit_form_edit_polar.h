#pragma once
// TForm_Edit_Polar: the modal editor of a glider polar: a grid of its speed and sink
// points, a chart of the fitted curve with the points (added and removed from the
// chart's menu too) and the points of an open track for comparison.

#include "graphs/Chart_zarvo.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class QWidget;
class TPolar;
class TVisor_ZarvoGPS;
class TVolGPS;

class TForm_Edit_Polar : public QDialog {
public:
    explicit TForm_Edit_Polar(QWidget* padre = nullptr);

    // Prepares the window over the polar (not owned); Edita shows it modally.
    void Prepara(TPolar* polar, TVisor_ZarvoGPS* visor);
    void Edita(TPolar* polar, TVisor_ZarvoGPS* visor);
    void Carga_Rejilla();
    void Lee_Rejilla();
    void Dibuja_Grafica();
    void Pon_Track(TVolGPS* track);
    // A point at the chart pixel, inserted in speed order.
    void Anyade_Punto_En(int x, int y);
    // Deletes the first point that rounds to the pixel's speed and sink; false when
    // none matches or two points or fewer remain.
    bool Borra_Punto_En(int x, int y);

    QTableWidget* StringGridPuntos = nullptr;
    QPushButton *BotAnyadirPunto = nullptr, *BotEliminarPunto = nullptr, *BotOpenTrack = nullptr,
                *BotSaveAs = nullptr, *BotSendZarvoPocket = nullptr, *BotCerrar = nullptr;
    QWidget* Chart1 = nullptr;
    TChartZarvo Chart;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Pon_Titulo();
    bool Puede_Cerrar();

    TPolar* polar_ = nullptr;
    TVisor_ZarvoGPS* visor_ = nullptr;
    TVolGPS* track_ = nullptr;
    bool editada_ = false;
    bool cargando_ = false;
};

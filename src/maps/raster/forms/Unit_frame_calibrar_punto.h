#pragma once
// TFrame_Calibrar_Punto: the page of one calibration point of the map calibration
// wizard: the pixel of the image (typed, or taken from a click on the view) and the
// coordinate it stands for (typed, or taken from a waypoint). It writes the chart's
// point and tells the wizard's lower frame by posted messages; the lower frame reads
// the page and recalculates.

#include <QFrame>

#include <memory>

namespace Ui {
class TFrame_Calibrar_Punto;
}
class TMapa;
class TPuntoCoord;
class TPuntoUnion;
class TVisor_ZarvoGPS;

// How point coordinates are entered, shared by every point page: the system (0 UTM,
// 1 degrees, else a projection type id), the UTM zone (number as a byte, band
// letter) and the preselected hemisphere letters (0: none).
struct TDefectosCoordsCalibracion {
    int sistema = 0;
    char zona[2] = {0, 0};
    char norte_sur = 0;
    char este_oeste = 0;
};

class TFrame_Calibrar_Punto : public QFrame {
public:
    // Messages to the lower frame: the point changed, delete this point, the
    // coordinate frame changed.
    static constexpr unsigned Msg_Punto_Cambiado = 22307, Msg_Eliminar_Punto = 22308,
                              Msg_Coordenadas_Cambiadas = 22309;

    explicit TFrame_Calibrar_Punto(QWidget* padre = nullptr);
    ~TFrame_Calibrar_Punto() override;

    void Inicializa(TPuntoUnion* punto, TMapa* chart, TVisor_ZarvoGPS* visor, QObject* inferior,
                    TDefectosCoordsCalibracion* defectos);
    // The page into the point; the point is valid when both its pixel and its
    // coordinate read. The coordinate frame reports a bad coordinate with mensajes.
    bool Lee_Punto(bool mensajes);
    // The pixel edits into the point; an empty edit makes its value -1 and fails.
    bool Lee_Pixel();
    // A click on the view at that pixel, with the coordinate under it when the
    // chart is calibrated: false for a pixel outside the image or when the user keeps
    // the point's former pixel.
    bool Pon_Pixel(double x, double y, const TPuntoCoord* coordenada);
    void Actualiza() { Muestra_Coordenadas(); }
    void Pon_Disposicion(bool alto);
    // The point's 1-based place among the chart's points; -1 when absent.
    int Numero_Punto() const;
    TPuntoUnion* Punto() const { return punto_; }

    void BotUsarWaypointClick();
    void BotVerPuntoClick();
    void BotEliminarPuntoClick();

private:
    void Muestra_Pixel();
    void Muestra_Coordenadas();

    std::unique_ptr<Ui::TFrame_Calibrar_Punto> ui_;
    TPuntoUnion* punto_ = nullptr;
    TMapa* chart_ = nullptr;
    TVisor_ZarvoGPS* visor_ = nullptr;
    QObject* inferior_ = nullptr;
    TDefectosCoordsCalibracion* defectos_ = nullptr;
};

#pragma once
// TFrame_Media: the docked "Media" panel. Mode 0 shows a picture fitted into the
// panel with a zoom, or plays a video attached to the data (following the replay);
// mode 1 runs the capture device with live preview and recording.

#include "app/mainwindow/Formularios_fotos.h"
#include "media/Video_zarvo.h"

#include <QImage>
#include <QRect>

#include <memory>

class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

class TFrame_Media : public TFrameMediaBase {
public:
    static constexpr int Zoom_Minimo = 5;
    static constexpr int Zoom_Maximo = 400;

    // principal: the main form, which receives the replay commands and the close.
    explicit TFrame_Media(QWidget* principal, QWidget* padre = nullptr);
    ~TFrame_Media() override;

    void Muestra(int modo, TDatos_ZarvoGPS* propietario, const double* inicio, const char* fichero,
                 double ratio) override;
    void Pausa_Video() override;
    void Continua_Video() override;
    bool Reproduciendo() const override { return reproduciendo_; }
    bool Puede_Continuar() const override;
    TVideoActual* Video() override { return video_.get(); }
    bool Quiere_Ventana_Redimensionable() override { return true; }
    bool Tiene_Rueda() const override { return true; }
    bool Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla) override;

    void ZoomINClick();
    void ZoomOUTClick();
    void TamRealClick();
    void VeuraTotClick() { Repinta(); }
    void RecordClick(bool abajo);
    void PreviewClick(bool abajo);
    void TimerTimer();
    void Actualiza_Estado();

    // The picture's rectangle in a panel: fitted, then zoomed (percent).
    static QRect Ajusta_Imagen(int ancho_imagen, int alto_imagen, int ancho_panel, int alto_panel, int zoom);

    int Zoom() const { return zoom_; }
    int Cuenta_Atras() const { return cuenta_atras_; }
    int Modo() const { return modo_; }
    bool Grabando() const { return grabando_; }
    const QImage& Imagen() const { return imagen_; }
    TVideoZarvo* Wrapper() const { return video_.get(); }
    // Replaced by tests: the message box of a missing file.
    std::function<void(const QString&)> Muestra_Error;

    QWidget *PanelPrincipal = nullptr, *PanelCaja = nullptr;
    QScrollBar *BarraH = nullptr, *BarraV = nullptr;
    QWidget *PanelVideo = nullptr, *PanelFoto = nullptr;
    QToolButton *Record = nullptr, *Preview = nullptr;
    QLabel *Estat = nullptr, *Fichero_Grabado = nullptr, *Capturadora = nullptr, *Codec_Video = nullptr,
           *Calidad = nullptr, *Frame_Rate = nullptr;
    QPushButton *ZoomIN = nullptr, *ZoomOUT = nullptr, *TamReal = nullptr, *VeuraTot = nullptr;
    QTimer* Timer = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* principal_;
    std::unique_ptr<TVideoZarvo> video_;
    QImage imagen_;
    DString fichero_;
    TDatos_ZarvoGPS* propietario_ = nullptr;
    double inicio_ = 0;
    bool con_inicio_ = false;
    double ratio_ = 1;
    int modo_ = 0;
    bool mostrado_ = false, reproduciendo_ = false, grabando_ = false;
    int zoom_ = 100;
    int cuenta_atras_ = 0;
    bool barra_v_vista_ = false, barra_h_vista_ = false;

    void Crea_Wrapper();
    void Repinta();
    void Coloca_Caja();
    void Pide_Replay(int comanda);
};

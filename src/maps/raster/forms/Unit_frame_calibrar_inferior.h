#pragma once
// TFrame_Calibrar_Inferior: the map calibration wizard, docked at the bottom of the
// main window while the view shows the image: the projection page, the frame page and
// one page per calibration point. As soon as the points give a calibration the view
// switches from the raw image to the map in its projection; OK saves the calibration
// as an IMP file and adds it to the map index. TFrame_Calibrar_Marcos: its frame page.

#include "app/mainwindow/Frame_alojado.h"
#include "app/view/Marco_2d.h"
#include "maps/raster/forms/Unit_frame_calibrar_punto.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TFrame_Calibrar_Inferior;
class TFrame_Calibrar_Marcos;
}
class TMapa;
class TStringNomFitx;
class TVisor_ZarvoGPS;

class TFrame_Calibrar_Marcos : public QFrame {
public:
    explicit TFrame_Calibrar_Marcos(QWidget* padre = nullptr);
    ~TFrame_Calibrar_Marcos() override;
    std::function<void()> OnStartMarcos;

private:
    std::unique_ptr<Ui::TFrame_Calibrar_Marcos> ui_;
};

class TFrame_Calibrar_Inferior : public TFrameAlojado, public TInterfazCalibracion {
public:
    // The main form's messages: close this frame (with the frame as first
    // parameter), and the calibration was saved.
    static constexpr unsigned Msg_Cierra_Frame = 21846, Msg_Calibracion_Guardada = 21824;
    static constexpr int Alto = 185;

    explicit TFrame_Calibrar_Inferior(QWidget* padre = nullptr);
    ~TFrame_Calibrar_Inferior() override;

    // Binds the wizard to the chart and the viewer and builds its pages; once.
    void Inicia(TMapa* chart, TVisor_ZarvoGPS* visor);
    void Click_Mapa(const TPointIG& punto) override;
    bool Pagina_Punto_Activa() const override { return pagina_ >= fijas_; }
    int Alto_Preferido() override { return Alto; }
    // Recalculates the calibration and shows the view calibrated or raw.
    void Recalcula_Pinta_Mapa(bool primero);

    void Ir_a_Pagina(int pagina);
    void BotSiguienteClick();
    void BotAtrasClick();
    void BotOkClick();
    void BotCancelarClick();
    void Inicia_Marcos();

    int Pagina() const { return pagina_; }
    int Paginas_Fijas() const { return fijas_; }
    bool Calibrado() const { return calibrado_; }
    TFrame_Calibrar_Punto* Frame_Punto(int k) const { return puntos_[size_t(k)]; }
    const TDefectosCoordsCalibracion& Defectos() const { return defectos_; }
    // Called after every change of page.
    std::function<void()> Cambio_Pagina;
    // The file the calibration is saved as, asked with the save dialog unless set
    // (true with a name).
    std::function<bool(TStringNomFitx& nombre)> Pide_Nombre;
    // Where the closing messages go: the main form unless set.
    QObject* Destino_Mensajes = nullptr;

protected:
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool Lee_Pagina_Actual(bool mensajes);
    void Calcula_Defectos_Coords();
    void Actualiza_Puntos();
    void Actualiza_Botones();
    void Actualiza_Disposicion();
    void Anyade_Pagina_Marcos();
    void Anyade_Pagina_Punto(int indice);
    void Elimina_Punto(int indice);
    void Msg_Eliminar_Punto();
    void Termina_Marcos();
    // Whether the page shows valid (green tab) or not (red).
    bool Pagina_Valida(int pagina) const;
    void Pon_Vista_Bruta();
    void Posta(unsigned numero, intptr_t param);

    std::unique_ptr<Ui::TFrame_Calibrar_Inferior> ui_;
    TMapa* chart_ = nullptr;
    TVisor_ZarvoGPS* visor_ = nullptr;
    int pagina_ = 0;
    bool calibrado_ = false;
    bool proyeccion_valida_ = false;
    bool alto_ = false;
    bool cambiando_ = false;
    TDefectosCoordsCalibracion defectos_;
    int fijas_ = 1;
    // Point frame k shows the chart's calibration point k, on page fijas_ + k; owned
    // by their tab pages.
    std::vector<TFrame_Calibrar_Punto*> puntos_;
};

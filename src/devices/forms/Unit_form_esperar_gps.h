#pragma once
// TForm_Esperar_GPS: the transfer wait dialog of one device operation. It starts the
// worker when first shown, turns its messages into screen updates, runs the
// questions the worker hands over and closes with the outcome once the worker has
// ended. Cancel, Escape and closing the window only ask the worker to stop.

#include "devices/Evento_gps.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class TThreadComm;

// The sink of the dialog: posts to it.
using TEventoGPSForm = TEventoGPSVentana;

// The progress of one phase: steps, the time-left estimate that only decreases.
class TProgresoFase {
public:
    void Inicia(int total, int64_t ahora_ms);
    // A step (-1: the next one); the total grows when the steps pass it.
    void Paso(int paso, bool refresca, int64_t ahora_ms);
    // The item text (text 70 without a total, else text 6).
    DString Texto_Items() const;
    // Seconds left when there is a (better) estimate now, else -1.
    int Estima();
    int Total() const { return total_; }
    int Actual() const { return actual_; }

private:
    int total_ = -1;
    int actual_ = 0;
    int64_t inicio_ms_ = 0;
    int64_t ultimo_ms_ = 0;
    int mejor_ = -1;
};

class TForm_Esperar_GPS : public QDialog {
public:
    // evento: the sink the worker reports to (posting to the dialog); null: its own.
    TForm_Esperar_GPS(QWidget* owner, TThreadComm& worker, TEventoGPSForm* evento = nullptr);
    ~TForm_Esperar_GPS() override;

    bool Muestra_Modal();
    // Lays the controls out in one column, or in two for a wide, low panel.
    void Dispone(bool ancho);
    void Set_Orden();
    void Cierra(int resultado);

    QLabel* StaticVersion;
    QLabel* StaticComanda;
    QLabel* StaticProtocolo;
    QProgressBar* ProgressBarComm;
    QPushButton* BotonCancelar;
    QCheckBox* CheckApagar;
    QLabel* StaticPaquetes;
    QLabel* StaticTiempoFalta;
    QFrame* PanelHelp;
    QToolButton* SpeedButtonHelp;
    QLabel* LabelHelp;
    QPushButton* BotSats;
    // The satellite window, installed by the real-time forms: Abre_Satelites opens it
    // (the "Sats" button); Muestra_Satelites hands it a report of joined satellite
    // sentences with the flags (bit 0 fix, bit 1 receiving) and answers whether the
    // window is open and visible.
    static inline std::function<void(QWidget*)> Abre_Satelites;
    static inline std::function<bool(const char*, int)> Muestra_Satelites;

    // Set when the dialog is the body of a docked frame: the outcome goes there
    // instead of closing, and satellite reports are ignored.
    std::function<void(int)> Al_Cerrar;
    // A step that brought new data (bit 0 of 5688).
    std::function<void()> Al_Paso_Nuevo;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Primera_Activacion();
    void Actualiza_Ayuda();
    void Muestra_Ayuda(bool muestra);
    void Actualiza_Progreso(bool con_estimacion);
    void Trata_Mensaje(ui::TMensajeVentana& m);
    void Termina(bool ok, const DString& texto, bool con_caja);
    void BotonCancelarClick();

    TThreadComm& worker_;
    TEventoGPSForm propio_;
    TEventoGPSForm* evento_;
    TProgresoFase fase_;
    bool activado_ = false;
    bool terminado_ = false;
};

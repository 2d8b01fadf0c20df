#pragma once
// TForm_Enviar_Trazium: publishes one flight on the track-upload service. The
// pilot's data are checked and stored in the flight, the flight is saved as an IGC
// copy, and a worker uploads it by FTP and notifies the service; the dialog shows
// the progress and closes with the upload's result when the worker has ended.

#include "base/Dstring.h"
#include "base/Monitor_proc.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <thread>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TVolGPS;

class TForm_Enviar_Trazium : public QDialog {
public:
    static constexpr unsigned Msg_Fin = 5685;

    explicit TForm_Enviar_Trazium(QWidget* padre = nullptr);
    ~TForm_Enviar_Trazium() override;

    // Runs the dialog modally for the flight; true when the upload succeeded.
    bool Abre(TVolGPS* vuelo);
    // What Abre does before its modal run.
    void Prepara(TVolGPS* vuelo);
    void BotSendClick();
    void BotCancelClick();
    void TimerProcesoTimer();
    void reject() override;

    bool Ocupado() const { return ocupado_; }
    const DString& Remoto() const { return remoto_; }
    const DString& Local() const { return local_; }
    const DString& Error() const { return error_; }

    QLineEdit* EditNombre;
    QLineEdit* EditEMail;
    QComboBox* ComboBoxClase;
    QLineEdit* EditNomDespegue;
    QLineEdit* EditCompetitionID;
    QPushButton* BotSend;
    QPushButton* BotCancel;
    QProgressBar* ProgressBarFTP;
    QLabel* LabelStatus;

protected:
    bool event(QEvent* evento) override;

private:
    void Envia_InternetULX();
    void Habilita(bool si);

    TVolGPS* vuelo_ = nullptr;
    TMonitorProc monitor_;
    std::atomic<bool> ocupado_{false};
    // The upload's link is plain text: the status line says so.
    std::atomic<bool> sin_cifrar_{false};
    DString error_, local_, remoto_, email_;
    std::thread trabajador_;
    QTimer TimerProceso;
    QLabel* LabelInstrucciones;
    QPushButton* BotHelp;
};

#pragma once
// TForm_Esperar_URL: the modal download window. It fetches one web address into a
// file or a text on a worker thread while it shows a subtitle, a progress bar with
// the byte count and Cancel. Closing the window cancels; it closes once the worker
// has ended.

#include "base/Dstring.h"
#include "base/Monitor_proc.h"

#include <QDialog>
#include <QTimer>
#include <memory>
#include <thread>

namespace Ui {
class TForm_Esperar_URL;
}

class TForm_Esperar_URL : public QDialog {
public:
    static constexpr unsigned Msg_Fin_Descarga = 5684;
    static constexpr int Intervalo_ms = 300;

    explicit TForm_Esperar_URL(QWidget* parent = nullptr);
    ~TForm_Esperar_URL() override;

    // The body into the file; nombre_servidor (when given) receives the bare file
    // name that the server proposed, empty when none. A failure leaves no new file.
    bool Descarga_Fichero(const char* url, const char* fichero, const char* subtitulo,
                          DString* nombre_servidor = nullptr);
    // The body into the text (a null text fails).
    bool Descarga_Texto(const char* url, DString* texto, const char* subtitulo);

    // The error of the last call (empty after a success).
    const DString& Error() const { return error_; }
    TMonitorProc& Monitor() { return monitor_; }

    // The track-upload service's base address, for its dialogs.
    DString URL_Trazium;
    // A failed download is shown in a message box before the window closes.
    bool Mostrar_Errores = true;

    void BotCancelarClick();
    void TimerProcesoTimer();
    // Closing is Cancel; the window closes once the worker has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    bool Ejecuta(const char* url, const char* subtitulo);
    void Descarga_InternetULX();
    void Fin_Descarga();

    std::unique_ptr<Ui::TForm_Esperar_URL> ui_;
    QTimer TimerProceso;
    TMonitorProc monitor_;
    std::thread worker_;
    bool iniciado_ = false;
    bool resultado_ = false;
    DString fichero_;
    DString* texto_ = nullptr;
    DString url_;
    DString usuario_;
    DString clave_;
    DString nombre_servidor_;
    DString error_;
};

// The program-wide download window, made on first use over the active window.
TForm_Esperar_URL& Form_Esperar_URL();

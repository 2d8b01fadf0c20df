#pragma once
// TForm_DescargadorMapasInternet: fetches the elevation data of a zone through a
// zone downloader (DTED through the NIMA service, or SRTM tiles) on a worker
// thread, with the downloader's title, description and links, a status line, a
// progress bar, Download and Cancel. Modal runs return the file; modeless runs stay
// on top and post message 5402 to the main window when the file is ready. A new
// run waits for a worker still running (after a Cancel) to end first.

#include "base/Nom_fitx.h"
#include "coords/Punto_proy.h"
#include "net/Descargador_mapas.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

class TForm_DescargadorMapasInternet : public QDialog {
public:
    static constexpr unsigned Msg_Fin = 9780;
    enum { Tipo_DCW = 1, Tipo_DTED = 2, Tipo_SRTM = 3, Tipo_Relieve = 4 };

    explicit TForm_DescargadorMapasInternet(QWidget* padre = nullptr);
    ~TForm_DescargadorMapasInternet() override;

    bool Ejecuta(int tipo, const TRectCoord& zona, TStringNomFitx& resultado);
    // Does nothing while the window is shown; principal receives message 5402.
    void Muestra(int tipo, const TRectCoord& zona, TStringNomFitx& resultado, QObject* principal);

    void BotonDescargarClick();
    void BotCancelClick();
    void TimerProcesoTimer();
    void reject() override;

    TDescargadorMapas* Descargador() const { return actual_; }
    TDescargador_Dem_Nima& Nima() { return nima_; }
    TDescargador_SRTM& Srtm() { return srtm_; }
    bool Terminado() const { return terminado_; }
    QPushButton* Boton_Descargar() const { return BotonDescargar; }
    QLabel* Estado() const { return lblStatus; }

protected:
    bool event(QEvent* evento) override;

private:
    bool Prepara(int tipo, const TRectCoord& zona, TStringNomFitx& resultado, QObject* principal);
    void Selecciona_Descargador();
    void Actualiza_Descripcion();
    void Descarga_InternetULX();
    void Fin_Descarga(bool ok);
    void Espera_Trabajador();

    QLabel* LabelDescripcion;
    QLabel* LabelInternet1;
    QLabel* LabelInternet2;
    QLabel* lblStatus;
    QProgressBar* ProgressBar1;
    QPushButton* BotonDescargar;
    QPushButton* BotCancel;
    QTimer TimerProceso;

    int tipo_ = 0;
    TRectCoord zona_;
    DString error_;
    bool terminado_ = false;
    bool trabajando_ = false;
    TDescargadorMapas* actual_ = nullptr;
    TDescargador_Dem_Nima nima_;
    TDescargador_SRTM srtm_;
    std::thread trabajador_;
    QPointer<QObject> principal_;
    bool modal_ = false;
};

// The main window's instance, made on first use.
TForm_DescargadorMapasInternet& Form_DescargadorMapasInternet(QWidget* principal);

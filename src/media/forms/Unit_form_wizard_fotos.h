#pragma once
// TForm_wizard_fotos: the five-page wizard that places photos on a track by time:
// what to do (attach the photos to the track, give them the track's positions, or
// both), whether the camera clock agreed with the GPS or by how much it was off,
// then the synchronisation and its counts.

#include "media/Fotos.h"
#include "media/Sincroniza_fotos.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class TFoto;
class TFotos;
class TVolGPS;

class TForm_wizard_fotos : public QDialog {
public:
    explicit TForm_wizard_fotos(QWidget* padre = nullptr);
    ~TForm_wizard_fotos() override;

    // Shown modally for a photo group, or for one photo of a group.
    int Ejecuta_Grupo(TVolGPS* track, TFotos* fotos);
    int Ejecuta_Foto(TVolGPS* track, TFoto* foto);
    // Makes the wizard ready for a run without showing it (the runners drive it).
    void Prepara(TVolGPS* track, TFotos* fotos, int modo);

    void SiguienteClick();
    void AtrasClick();
    void TimerTimer();

    int Paso() const { return paso_; }
    const TDades& Tarea() const { return tarea_; }
    // The closing message of the last run.
    const QString& Mensaje_Final() const { return mensaje_; }
    // Replaced by tests: the message box at the end, and the clock.
    std::function<void(const QString&)> Muestra_Mensaje;
    std::function<void(int& hora, int& minuto, int& segundo)> Hora_Actual;

    QLabel *Benvinguts = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *finalitzar = nullptr, *Image = nullptr;
    QCheckBox *track = nullptr, *foto = nullptr, *CheckBox1 = nullptr;
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit3 = nullptr, *MaskEdit1 = nullptr;
    QPushButton *Siguiente = nullptr, *Atras = nullptr, *Cancelar = nullptr;
    QStackedWidget* PageControl = nullptr;
    QTimer* Timer = nullptr;

private:
    void Muestra_Pagina(int pagina);
    void Calcula_Desfase();
    void Ejecuta();

    int paso_ = 1;
    int modo_ = 0;
    bool manual_ = false;
    TDades tarea_;
    // The one-photo group of Ejecuta_Foto, which does not own its photo.
    std::unique_ptr<TFotos> temporal_;
    QString mensaje_;
};

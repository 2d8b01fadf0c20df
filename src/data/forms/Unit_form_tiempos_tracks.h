#pragma once
// TForm_Tiempos_Tracks: gives the points of a track without times a start date,
// a start time (local) and a constant speed.

#include "base/Temps.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class TVolGPS;

class TForm_Tiempos_Tracks : public QDialog {
public:
    explicit TForm_Tiempos_Tracks(QWidget* padre = nullptr);

    // On OK the track's points get their times; true when accepted.
    bool Ejecuta(TVolGPS& track);
    // What Ejecuta does before and, on OK, after the dialog runs.
    void Prepara(TVolGPS& track);
    void Aplica();

    // The picked local date and time as universal time, with the offset in force
    // on the picked date.
    TTempsUTC Inicio_UTC() const;
    // The typed speed in m/s; false when it is not a number of at least 0.00001.
    bool Lee_Velocidad(double& metros_segundo) const;

    void BotOkClick();

    QDateEdit& DateTimePickerFecha() const { return *fecha_; }
    QTimeEdit& DateTimePickerHora() const { return *hora_; }
    QLineEdit& EditVelocidad() const { return *velocidad_; }

private:
    QLabel* label_fecha_;
    QDateEdit* fecha_;
    QLabel* label_hora_;
    QTimeEdit* hora_;
    QLabel* label_velocidad_;
    QLineEdit* velocidad_;
    QLabel* label_units_;
    QPushButton* bot_ok_;
    QPushButton* bot_cancel_;
    TVolGPS* track_ = nullptr;
};

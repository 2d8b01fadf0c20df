#pragma once
// TForm_Preguntar_Enviar_Track_Garmin: how a Garmin receiver is to keep the tracks
// sent to it: as its active log or as a saved track (preselected).

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TForm_Preguntar_Enviar_Track_Garmin : public QDialog {
public:
    explicit TForm_Preguntar_Enviar_Track_Garmin(QWidget* owner);
    // Shown modally over the active window: the upload mode of TProtocoloGarmin
    // (active log, saved track, or nothing when cancelled).
    static int Pregunta();

    QGroupBox* RadioGroupOpciones;
    QRadioButton* OpcionActivo;
    QRadioButton* OpcionGuardado;
    QPushButton* BotOk;
    QPushButton* BotCancel;
};

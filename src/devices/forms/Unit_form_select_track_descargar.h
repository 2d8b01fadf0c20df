#pragma once
// TForm_Select_Track_Descargar: which of the device's tracks to download. It always
// leaves an answer: a track number, -1 all, -2 cancelled.

#include "devices/Thread_comm.h"

#include <QDialog>

class QListWidget;
class QLabel;
class QPushButton;

class TForm_Select_Track_Descargar : public QDialog {
public:
    TForm_Select_Track_Descargar(QWidget* owner, TRespuestaTrack& respuesta, const TVectorTracksDisp& tracks);
    ~TForm_Select_Track_Descargar() override;
    static void Elige(QWidget* owner, TRespuestaTrack& respuesta, const TVectorTracksDisp& tracks);

    QLabel* LabelDescripcion;
    QListWidget* ListBoxTracks;
    QPushButton* BotDescargar;
    QPushButton* BotDescargarTodos;
    QPushButton* BotCancel;

private:
    void Descarga();

    TRespuestaTrack& respuesta_;
    const TVectorTracksDisp& tracks_;
};

/*
 * Lists the tracks a device offers and writes the user's choice straight into the caller's
 * TRespuestaTrack. Elige runs the dialog; the download buttons or a double click set the answer
 * and accept, and any other way out is turned into Track_Cancelado after exec.
 */
#include "devices/forms/Unit_form_select_track_descargar.h"

#include "base/Idioma_zarvogps.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Fuente_interfaz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Both the answer and the track list are held by reference, so they must outlive the dialog.
TForm_Select_Track_Descargar::TForm_Select_Track_Descargar(QWidget* owner, TRespuestaTrack& respuesta,
                                                           const TVectorTracksDisp& tracks)
    : QDialog(owner), respuesta_(respuesta), tracks_(tracks)
{
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    auto* capa = new QVBoxLayout(this);
    LabelDescripcion = new QLabel(QString::fromUtf8(IdiomaComm.Texto(21)), this);
    ListBoxTracks = new QListWidget(this);
    // Rows follow the order of tracks, so Descarga can use the row number as an index into the
    // same list.
    for (int i = 0; i < tracks.Num(); i++) ListBoxTracks->addItem(QString::fromUtf8(tracks.Elem(i).Nombre.c_str()));
    auto* botones = new QHBoxLayout;
    BotDescargar = new QPushButton(QString::fromUtf8(IdiomaMapas.Texto(30)), this);
    BotDescargarTodos = new QPushButton(QString::fromUtf8(IdiomaComm.Texto(69)), this);
    BotCancel = new QPushButton(ui::Texto_Boton(ui::Resultado_Cancelar), this);
    // Downloading all is offered only for two or more tracks, and only if the list allows it.
    BotDescargarTodos->setVisible(tracks.Num() > 1 && tracks.Todos_Permitido);
    for (QPushButton* b : {BotDescargar, BotDescargarTodos, BotCancel}) botones->addWidget(b);
    capa->addWidget(LabelDescripcion);
    capa->addWidget(ListBoxTracks, 1);
    capa->addLayout(botones);
    QObject::connect(BotDescargar, &QPushButton::clicked, this, [this] { Descarga(); });
    QObject::connect(ListBoxTracks, &QListWidget::itemDoubleClicked, this, [this] { Descarga(); });
    QObject::connect(BotDescargarTodos, &QPushButton::clicked, this, [this] {
        respuesta_ = -1;
        accept();
    });
    QObject::connect(BotCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::Ajusta_Fuentes_Form(this);
}

TForm_Select_Track_Descargar::~TForm_Select_Track_Descargar() = default;

void TForm_Select_Track_Descargar::Descarga()
{
    const int fila = ListBoxTracks->currentRow();
    // With no row selected currentRow is -1: the dialog stays open and the answer is untouched.
    if (fila < 0 || fila >= tracks_.Num()) return;
    // The answer is the track's own number, not its row: row 2 holding Numero 7 answers 7.
    respuesta_ = tracks_.Elem(fila).Numero;
    accept();
}

void TForm_Select_Track_Descargar::Elige(QWidget* owner, TRespuestaTrack& respuesta, const TVectorTracksDisp& tracks)
{
    TForm_Select_Track_Descargar dialogo(owner, respuesta, tracks);
    if (dialogo.exec() != QDialog::Accepted) respuesta = Track_Cancelado;
}

/*
 * Builds a small modal dialog with two radio buttons and turns the answer into one of the Envio_
 * modes of TProtocoloGarmin. The static Pregunta creates the dialog on the stack, runs it and
 * reads the buttons after exec returns, so nothing of it outlives the call.
 */
#include "devices/forms/Unit_form_preguntar_enviar_track_garmin.h"

#include "base/Idioma_zarvogps.h"
#include "devices/Header_garmin.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Fuente_interfaz.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int Linea_Titulo = 71, Linea_Activo = 72, Linea_Guardado = 73;
}

TForm_Preguntar_Enviar_Track_Garmin::TForm_Preguntar_Enviar_Track_Garmin(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* capa = new QVBoxLayout(this);
    RadioGroupOpciones = new QGroupBox(QString::fromUtf8(IdiomaComm.Texto(Linea_Titulo)), this);
    auto* opciones = new QVBoxLayout(RadioGroupOpciones);
    OpcionActivo = new QRadioButton(QString::fromUtf8(IdiomaComm.Texto(Linea_Activo)), RadioGroupOpciones);
    OpcionGuardado = new QRadioButton(QString::fromUtf8(IdiomaComm.Texto(Linea_Guardado)), RadioGroupOpciones);
    // The two buttons share a parent, so Qt keeps them exclusive. With one checked from the start,
    // Pregunta can decide by testing OpcionActivo alone.
    OpcionGuardado->setChecked(true);
    opciones->addWidget(OpcionActivo);
    opciones->addWidget(OpcionGuardado);
    auto* botones = new QHBoxLayout;
    BotOk = new QPushButton(ui::Texto_Boton(ui::Resultado_Ok), this);
    BotCancel = new QPushButton(ui::Texto_Boton(ui::Resultado_Cancelar), this);
    BotOk->setDefault(true);
    botones->addStretch(1);
    botones->addWidget(BotOk);
    botones->addWidget(BotCancel);
    capa->addWidget(RadioGroupOpciones);
    capa->addLayout(botones);
    QObject::connect(BotOk, &QPushButton::clicked, this, [this] { accept(); });
    QObject::connect(BotCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui::Ajusta_Fuentes_Form(this);
}

int TForm_Preguntar_Enviar_Track_Garmin::Pregunta()
{
    TForm_Preguntar_Enviar_Track_Garmin dialogo(QApplication::activeWindow());
    // Closing the window or pressing Escape also rejects the dialog, so both give Envio_Nada and
    // never the preselected mode.
    if (dialogo.exec() != QDialog::Accepted) return TProtocoloGarmin::Envio_Nada;
    return dialogo.OpcionActivo->isChecked() ? TProtocoloGarmin::Envio_Activo : TProtocoloGarmin::Envio_Guardado;
}

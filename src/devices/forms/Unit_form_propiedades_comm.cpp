/*
 * Wraps the port settings frame in a dialog with OK and Cancel. Prepara loads a setting into the
 * frame, Muestra does the same and then runs the dialog, and OK closes it only if the frame's
 * Guarda succeeds; otherwise it stays open with the entries as typed.
 */
#include "devices/forms/Unit_form_propiedades_comm.h"

#include "base/Idioma_zarvogps.h"
#include "devices/forms/Unit_frame_propiedades_comm.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Fuente_interfaz.h"
#include "platform/ui/Registro_forms.h"

#include <QPushButton>

namespace {

constexpr int Margen = 8;

} // namespace

TForm_Propiedades_Comm::TForm_Propiedades_Comm(QWidget* padre) : QDialog(padre)
{
    setObjectName("Form_Propiedades_Comm");
    frame_ = new TFrame_Propiedades_Comm(this);
    frame_->setObjectName("Frame_Propiedades_Comm1");
    frame_->move(0, 0);
    ok_ = new QPushButton(ui::Texto_Boton(ui::Resultado_Ok), this);
    ok_->setObjectName("BotOk");
    cancel_ = new QPushButton(ui::Texto_Boton(ui::Resultado_Cancelar), this);
    cancel_->setObjectName("BotCancel");
    // The frame sets its own size in its constructor, so it must exist before this. At 440 by 226
    // the buttons sit at y 234, with OK at x 244 and Cancel at x 342.
    const int y = frame_->height() + Margen;
    ok_->setGeometry(frame_->width() - 2 * (90 + Margen), y, 90, 28);
    cancel_->setGeometry(frame_->width() - 90 - Margen, y, 90, 28);
    setFixedSize(cancel_->geometry().right() + Margen, cancel_->geometry().bottom() + Margen);
    setWindowTitle(QString::fromUtf8(IdiomaOpciones.Texto(29)).remove('&'));
    ui::Ajusta_Fuentes_Form(this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Propiedades_Comm::Prepara(int indice)
{
    frame_->Carga(indice);
}

bool TForm_Propiedades_Comm::Muestra(int indice)
{
    Prepara(indice);
    return exec() == QDialog::Accepted;
}

void TForm_Propiedades_Comm::BotOkClick()
{
    if (frame_->Guarda()) accept();
}

namespace {

const ui::TRegistro_Form registro("TForm_Propiedades_Comm", [](const ui::TContexto_Form& c, std::string&) {
    auto* f = new TForm_Propiedades_Comm;
    const auto i = c.opciones.find("index");
    // Without an "index" option setting 0 is loaded; atoi also gives 0 for text that does not
    // start with a number.
    f->Prepara(i == c.opciones.end() ? 0 : std::atoi(i->second.c_str()));
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace

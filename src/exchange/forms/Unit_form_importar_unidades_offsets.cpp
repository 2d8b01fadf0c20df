/*
 * Edits the units and offsets of a projection in a modal dialog. Muestra fills the boxes from the
 * projection and keeps a pointer to it; accept reads the boxes back through that pointer, so a
 * cancelled dialog changes nothing. Edita_Unidades_Offsets does the whole run in one call, with a
 * dialog that lives on the stack.
 */
#include "exchange/forms/Unit_form_importar_unidades_offsets.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/forms/Listas_combo.h"

#include "ui_Unit_form_importar_unidades_offsets.h"

#include <QLineEdit>

#include <cstdlib>

namespace {

// Each unit box is filled and read back with the same type number, one for the plane units and one
// for the heights.
constexpr int Tipo_Distancia = 1, Tipo_Alturas = 2;
constexpr int Linea_Titulo = 90, Linea_Unidades_XY = 134; // TIdiomaMapas
constexpr int Linea_Unidades_Z = 45;                      // TIdiomaOpciones

QString Q(const char* t)
{
    return QString::fromUtf8(t);
}

// A number with a decimal point; the first character that is none ends it
// ("1,5" is 1), and text that is no number is 0.
double Numero(const QLineEdit& e)
{
    return std::atof(e.text().toUtf8().constData());
}

} // namespace

TForm_Importar_Unidades_Offsets::TForm_Importar_Unidades_Offsets(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_Importar_Unidades_Offsets>())
{
    ui_->setupUi(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, &TForm_Importar_Unidades_Offsets::accept);
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TForm_Importar_Unidades_Offsets::~TForm_Importar_Unidades_Offsets() = default;

int TForm_Importar_Unidades_Offsets::Muestra(TProyeccion& proyeccion)
{
    // The address is kept, not a copy, so the projection must outlive the dialog's run.
    proyeccion_ = &proyeccion;
    setWindowTitle(Q(IdiomaMapas.Texto(Linea_Titulo)));
    ui_->LabelUnidadesXY->setText(Q(IdiomaMapas.Texto(Linea_Unidades_XY)));
    ui_->LabelOffsetX->setText("X offset");
    ui_->LabelOffsetY->setText("Y offset");
    ui_->LabelUnidadesZ->setText(Q(IdiomaOpciones.Texto(Linea_Unidades_Z)));
    ui_->LabelOffsetZ->setText("Z offset");
    ui_->BotOk->setText(Q(IdiomaWindows.Aceptar->texto));
    ui_->BotCancel->setText(Q(IdiomaWindows.Cancelar->texto));
    Llena_Combo_Unidades(*ui_->ComboBoxUnidadesXY, Tipo_Distancia, proyeccion.unidades_h);
    Llena_Combo_Unidades(*ui_->ComboBoxUnidadesZ, Tipo_Alturas, proyeccion.unidades_v);
    ui_->EditOffsetX->setText(QString::number(proyeccion.desplazamiento.x));
    ui_->EditOffsetY->setText(QString::number(proyeccion.desplazamiento.y));
    ui_->EditOffsetZ->setText(QString::number(proyeccion.desplazamiento.z));
    return exec();
}

void TForm_Importar_Unidades_Offsets::accept()
{
    // Needs the pointer that Muestra sets. Units and offsets are written together just before
    // closing; an emptied offset box is stored as 0, which is what Numero gives for it.
    proyeccion_->unidades_h = Lee_Combo_Unidades(*ui_->ComboBoxUnidadesXY, Tipo_Distancia, false);
    proyeccion_->unidades_v = Lee_Combo_Unidades(*ui_->ComboBoxUnidadesZ, Tipo_Alturas, false);
    proyeccion_->desplazamiento = vector3D(Numero(*ui_->EditOffsetX), Numero(*ui_->EditOffsetY),
                                           Numero(*ui_->EditOffsetZ));
    QDialog::accept();
}

void Edita_Unidades_Offsets(QWidget* padre, TProyeccion& proyeccion)
{
    TForm_Importar_Unidades_Offsets dialogo(padre);
    // The modal result is dropped: the caller finds the outcome in the projection itself.
    dialogo.Muestra(proyeccion);
}

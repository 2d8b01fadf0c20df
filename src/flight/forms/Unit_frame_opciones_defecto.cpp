/*
 * Moves six text settings and a birth date between the configuration and the page's widgets. Carga
 * and Guarda walk the same table, which ties each label and edit to a language line and a
 * configuration member, so another text setting needs only a row there. The date is handled apart,
 * with the picker's lowest date standing for none. Guarda overwrites the settings with whatever
 * the widgets hold, so Carga has to run first.
 */
#include "flight/forms/Unit_frame_opciones_defecto.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "ui_Unit_frame_opciones_defecto.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int Linea_Titulo = 49;
constexpr int Tema_Ayuda = 218;
constexpr int Linea_Nacimiento = 5;

// An edit and the text setting it shows, with the label's line of the flights section.
struct TCampoTexto {
    // Pointers to members rather than to widgets: the table is shared, and each page applies it to
    // its own ui with ->*, which works only once setupUi has created the widgets.
    QLabel* Ui::TFrame_Opciones_Defecto::*etiqueta;
    QLineEdit* Ui::TFrame_Opciones_Defecto::*edit;
    int linea;
    TstringConfig TConfigBase::*config;
};

const TCampoTexto Campos[] = {
    {&Ui::TFrame_Opciones_Defecto::LabelNomPilot, &Ui::TFrame_Opciones_Defecto::EditNomPilot, 9,
     &TConfigBase::Defecto_Nombre_Piloto},
    {&Ui::TFrame_Opciones_Defecto::LabelDespegue, &Ui::TFrame_Opciones_Defecto::EditDespegue, 57,
     &TConfigBase::Defecto_Nombre_Despegue},
    {&Ui::TFrame_Opciones_Defecto::LabelGliderType, &Ui::TFrame_Opciones_Defecto::EditGliderType, 99,
     &TConfigBase::Defecto_Glider_Type},
    {&Ui::TFrame_Opciones_Defecto::LabelGliderID, &Ui::TFrame_Opciones_Defecto::EditGliderID, 100,
     &TConfigBase::Default_glider_id},
    {&Ui::TFrame_Opciones_Defecto::LabelCompetitionClass, &Ui::TFrame_Opciones_Defecto::EditCompetitionClass, 159,
     &TConfigBase::Default_competition_class},
    {&Ui::TFrame_Opciones_Defecto::LabelCompetitionID, &Ui::TFrame_Opciones_Defecto::EditCompetitionID, 160,
     &TConfigBase::Default_competition_id},
};

} // namespace

TFrame_Opciones_Defecto::TFrame_Opciones_Defecto(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Defecto", parent), ui(std::make_unique<Ui::TFrame_Opciones_Defecto>())
{
    ui->setupUi(this);
}

TFrame_Opciones_Defecto::~TFrame_Opciones_Defecto() = default;

void TFrame_Opciones_Defecto::Carga()
{
    for (const TCampoTexto& c : Campos) {
        (ui.get()->*c.etiqueta)->setText(Texto_Seccion(IdiomaVuelos, c.linea));
        (ui.get()->*c.edit)->setText(QString::fromUtf8((Config_Base().*c.config).c_str()));
    }
    ui->LabelBirthdate->setText(Texto_Seccion(IdiomaOLC, Linea_Nacimiento));
    // No stored birth date shows the picker's lowest date as a blank.
    auto* fecha = ui->DateTimePickerBirthdate;
    // Qt shows this text only while the date equals the minimum. It is a space because an empty
    // text would switch the feature off.
    fecha->setSpecialValueText(" ");
    const TTemps t = ConfigGPS->Default_Birth_Date.Valor_Temps();
    fecha->setDate(t.Es_Nulo() ? fecha->minimumDate() : QDate(t.Anyo, t.Mes, t.Dia));
}

void TFrame_Opciones_Defecto::Guarda()
{
    for (const TCampoTexto& c : Campos) Config_Base().*c.config = (ui.get()->*c.edit)->text().toUtf8().constData();
    const QDate d = ui->DateTimePickerBirthdate->date();
    // The inverse of Carga: the lowest date is stored as a null time. Other dates are stored at
    // midnight, so 17 May 1980 becomes 1980, 5, 17, 0, 0, 0.
    ConfigGPS->Default_Birth_Date.Pon(d == ui->DateTimePickerBirthdate->minimumDate()
                                          ? TTemps()
                                          : TTemps(d.year(), d.month(), d.day(), 0, 0, 0));
}

QString TFrame_Opciones_Defecto::Titulo() { return Texto_Seccion(IdiomaOpciones, Linea_Titulo); }

void TFrame_Opciones_Defecto::Ayuda() { Abre_Ayuda_Pagina(this, Tema_Ayuda); }

#include "terrain/forms/Unit_frame_opciones_relieves.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Color_variable.h"
#include "drawing/Idc_coord.h"
#include "terrain/Relieves.h"
#include "terrain/forms/Unit_frame_edit_color_variable.h"
#include "ui_Unit_frame_opciones_relieves.h"

#include <QSignalBlocker>

#include <climits>
#include <cstdlib>

namespace {

constexpr int Linea_Titulo = 61;
constexpr int Tema_Ayuda = 5;
constexpr const char* Saltos[] = {"100 m", "200 m", "500 m", "1000 m", "10 m", "20 m", "50 m"};

// The whole number that the text's leading digits give (0 without any).
int Entero_Inicial(const QString& texto)
{
    const long long v = std::strtoll(texto.toUtf8().constData(), nullptr, 10);
    return int(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

QString Sin_Ampersand(QString s)
{
    if (const qsizetype i = s.indexOf(u'&'); i >= 0) s.remove(i, 1);
    return s;
}

} // namespace

TFrame_Opciones_Relieves::TFrame_Opciones_Relieves(TDatos_ZarvoGPS* visor, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Relieves", parent), ui_(std::make_unique<Ui::TFrame_Opciones_Relieves>()),
      visor_(visor)
{
    ui_->setupUi(this);
    auto al_pulsar = [this](QCheckBox* c, void (TFrame_Opciones_Relieves::*accion)()) {
        connect(c, &QCheckBox::clicked, this, [this, accion] { (this->*accion)(); });
    };
    al_pulsar(ui_->CheckBoxSombreados2D, &TFrame_Opciones_Relieves::CheckBoxSombreados2DClick);
    al_pulsar(ui_->CheckBoxPintarCurvas, &TFrame_Opciones_Relieves::CheckBoxSombreados2DClick);
    al_pulsar(ui_->CheckBoxDrawDems2D, &TFrame_Opciones_Relieves::CheckBoxDrawDems2DClick);
    al_pulsar(ui_->CheckBoxRecuadrosDEM, &TFrame_Opciones_Relieves::CheckBoxDrawDems2DClick);
    al_pulsar(ui_->CheckBoxEscalonado, &TFrame_Opciones_Relieves::CheckBoxEscalonadoClick);
    al_pulsar(ui_->CheckBoxDemsAsMaps, &TFrame_Opciones_Relieves::CheckBoxDemsAsMapsClick);
    connect(ui_->ComboBoxSaltoDemColor, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxSaltoDemColorChange(); });
}

TFrame_Opciones_Relieves::~TFrame_Opciones_Relieves() = default;

TFrame_Edit_Color_Variable* TFrame_Opciones_Relieves::Editor_Colores() const
{
    return ui_->Frame_Edit_Color_Variable1;
}

void TFrame_Opciones_Relieves::Carga()
{
    cargando_ = true;
    ui_->CheckBoxRecuadrosDEM->setText(Texto_Seccion(IdiomaOpciones, 72));
    ui_->CheckBoxCargarDEMAutom->setText(Texto_Seccion(IdiomaOpciones, 76));
    ui_->CheckBoxDrawDems2D->setText(Texto_Seccion(IdiomaOpciones, 101));
    ui_->CheckBoxSombreados2D->setText(Texto_Seccion(IdiomaOpciones, 108));
    ui_->CheckBoxEscalonado->setText(Texto_Seccion(IdiomaOpciones, 109));
    ui_->CheckBoxPintarCurvas->setText(Texto_Seccion(IdiomaOpciones, 110));
    ui_->LabelSalto->setText(Texto_Seccion(IdiomaOpciones, 111));

    const double salto = Config_Base().Salto_Color_Todo_DEM.Valor();
    ui_->CheckBoxRecuadrosDEM->setChecked(ConfigGPS->Pinter_Recuadros_DEM.Valor());
    ui_->CheckBoxCargarDEMAutom->setChecked(ConfigGPS->Autoload_3D_Map.Valor());
    ui_->CheckBoxDrawDems2D->setChecked(ConfigGPS->Pintar_Grid_Todo__DEM.Valor());
    ui_->CheckBoxSombreados2D->setChecked(Config_Base().Sombreado_Todo_DEM.Valor());
    ui_->CheckBoxEscalonado->setChecked(salto > 1);
    {
        // A step chosen here is no change of the user's.
        const QSignalBlocker quieto(ui_->ComboBoxSaltoDemColor);
        QComboBox* c = ui_->ComboBoxSaltoDemColor;
        c->clear();
        int elegido = -1;
        for (const char* s : Saltos) {
            if (Entero_Inicial(QString::fromUtf8(s)) == salto) elegido = c->count();
            c->addItem(QString::fromUtf8(s));
        }
        c->setCurrentIndex(elegido);
    }
    ui_->CheckBoxPintarCurvas->setChecked(Config_Base().Pintar_Curvas_Nivel_DEM.Valor());
    ui_->ComboBoxSaltoDemColor->setEnabled(salto > 1);
    ui_->CheckBoxPintarCurvas->setEnabled(salto > 1);

    TFrame_Edit_Color_Variable* editor = Editor_Colores();
    editor->Asigna(&ColoresHipsometricos());
    editor->Cambiado = [this](TFrame_Edit_Color_Variable*) { Recolorea(); };

    ui_->CheckBoxDemsAsMaps->show();
    ui_->CheckBoxDemsAsMaps->setChecked(ConfigGPS->Dems_as_Maps.Valor());
    ui_->EditDemFilters->setText(QString::number(ConfigGPS->DEM_Max_Size_Filtering.Valor()));
    cargando_ = false;
}

void TFrame_Opciones_Relieves::Guarda()
{
    if (cargando_) return;
    ConfigGPS->Pinter_Recuadros_DEM = ui_->CheckBoxRecuadrosDEM->isChecked();
    ConfigGPS->Autoload_3D_Map = ui_->CheckBoxCargarDEMAutom->isChecked();
    ConfigGPS->Pintar_Grid_Todo__DEM = ui_->CheckBoxDrawDems2D->isChecked();
    Config_Base().Sombreado_Todo_DEM = ui_->CheckBoxSombreados2D->isChecked();
    Config_Base().Pintar_Curvas_Nivel_DEM = ui_->CheckBoxPintarCurvas->isChecked();
    ConfigGPS->DEM_Max_Size_Filtering = Entero_Inicial(ui_->EditDemFilters->text().trimmed());
}

QString TFrame_Opciones_Relieves::Titulo()
{
    return Sin_Ampersand(Texto_Seccion(IdiomaMenu, Linea_Titulo));
}

void TFrame_Opciones_Relieves::Ayuda()
{
    Abre_Ayuda_Pagina(this, Tema_Ayuda);
}

void TFrame_Opciones_Relieves::Repinta()
{
    if (visor_) visor_->Repinta_Todo(&Modo_Repintado_Total);
}

void TFrame_Opciones_Relieves::Recolorea()
{
    if (visor_)
        if (auto* relieves = dynamic_cast<TRelieves*>(visor_->Relieves.get())) relieves->Refresca_Colores();
    Repinta();
}

void TFrame_Opciones_Relieves::CheckBoxSombreados2DClick()
{
    if (cargando_) return;
    Guarda();
    Recolorea();
}

void TFrame_Opciones_Relieves::CheckBoxDrawDems2DClick()
{
    if (cargando_) return;
    Guarda();
    Repinta();
}

void TFrame_Opciones_Relieves::CheckBoxEscalonadoClick()
{
    const bool escalonado = ui_->CheckBoxEscalonado->isChecked();
    ui_->ComboBoxSaltoDemColor->setEnabled(escalonado);
    ui_->CheckBoxPintarCurvas->setEnabled(escalonado);
    if (!escalonado) {
        Config_Base().Salto_Color_Todo_DEM = 0.0;
        return CheckBoxSombreados2DClick();
    }
    QComboBox* c = ui_->ComboBoxSaltoDemColor;
    if (c->currentIndex() < 0 && c->count() > 0) {
        // Choosing the first item runs the step change by itself.
        c->setCurrentIndex(0);
        return;
    }
    ComboBoxSaltoDemColorChange();
}

void TFrame_Opciones_Relieves::ComboBoxSaltoDemColorChange()
{
    const QComboBox* c = ui_->ComboBoxSaltoDemColor;
    if (c->currentIndex() < 0) return;
    Config_Base().Salto_Color_Todo_DEM = double(Entero_Inicial(c->currentText()));
    CheckBoxSombreados2DClick();
}

void TFrame_Opciones_Relieves::CheckBoxDemsAsMapsClick()
{
    ConfigGPS->Dems_as_Maps = ui_->CheckBoxDemsAsMaps->isChecked();
}

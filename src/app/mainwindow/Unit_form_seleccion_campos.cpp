#include "app/mainwindow/Unit_form_seleccion_campos.h"

#include "ui_Unit_form_seleccion_campos.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"
#include "base/Configuracion.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "data/Listas_campos.h"

namespace {

constexpr int Linea_Titulo = 43;
// A status bar or data panel never shows nothing: an empty choice becomes field 3.
constexpr int Campo_Por_Defecto = 3;
const int Campos_3D[] = {1705, 1701, 1702, 1703, 1704, 10, 3, 6};

// Runs the dialog on a stored choice; on OK the setting takes the new text.
bool Edita_Setting(TstringConfig& setting, void (*catalogo)(TCampos&), bool nunca_vacio)
{
    TCampos ofrecidos, elegidos;
    catalogo(ofrecidos);
    elegidos.Lee_Texto(setting.Valor().c_str());
    if (nunca_vacio && elegidos.Num() == 0) elegidos.Anyadir_Campo(Campo_Por_Defecto);
    if (!Crea_Form_Seleccion_Campos().Ejecuta(elegidos, ofrecidos, true)) return false;
    DString texto;
    elegidos.Retorna_Texto(texto);
    setting = texto;
    return true;
}

void Campos_Estado_3D(TCampos& campos)
{
    for (const int id : Campos_3D) campos.Anyadir_Campo(id);
}

} // namespace

TForm_Seleccion_Campos& Crea_Form_Seleccion_Campos()
{
    static TForm_Seleccion_Campos* form = new TForm_Seleccion_Campos;
    return *form;
}

TForm_Seleccion_Campos::TForm_Seleccion_Campos(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TForm_Seleccion_Campos>())
{
    ui_->setupUi(this);
    Prepara_Form(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TForm_Seleccion_Campos::~TForm_Seleccion_Campos() = default;

TFrame_Seleccion_Campos& TForm_Seleccion_Campos::Frame()
{
    return *ui_->Frame_Seleccion_Campos1;
}

bool TForm_Seleccion_Campos::Ejecuta(TCampos& elegidos, const TCampos& ofrecidos, bool requerido)
{
    elegidos_ = &elegidos;
    Frame().Carga(&elegidos, ofrecidos, requerido);
    setWindowTitle(QString::fromUtf8(IdiomaVuelos.Texto(Linea_Titulo)).remove('&'));
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    const bool ok = exec() == QDialog::Accepted;
    elegidos_ = nullptr;
    return ok;
}

void TForm_Seleccion_Campos::BotOkClick()
{
    if (Frame().Lee_Seleccion()) accept();
}

bool TForm_Seleccion_Campos::Campos_Barra_Status()
{
    return Edita_Setting(ConfigGPS->BarraStatus, Campos_Barra_Estado, true);
}

bool TForm_Seleccion_Campos::Campos_Moving_Map()
{
    return Edita_Setting(ConfigGPS->Campos_Status_MovingMap2, ::Campos_Moving_Map, true);
}

bool TForm_Seleccion_Campos::Campos_Lista_Moviles(bool historia)
{
    TstringConfig& setting =
        historia ? ConfigGPS->Campos_Lista_MultiMovingMapHist__ : ConfigGPS->Campos_Lista_MultiMovingMap;
    return Edita_Setting(setting, Campos_Flota, false);
}

bool TForm_Seleccion_Campos::Campos_Hint_Track()
{
    return Edita_Setting(Config_Base().Campos_Hint_Track, Campos_Puntos_Track_Ext, false);
}

bool TForm_Seleccion_Campos::Campos_Status_3D()
{
    return Edita_Setting(ConfigGPS->Campos__Status_3D, Campos_Estado_3D, false);
}

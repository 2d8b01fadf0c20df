/*
 * Lets the user edit stored field choices through one shared modal dialog. A table ties a kind
 * name to its setting, its catalogue of fields and its rule for empty choices; the static openers
 * look up their row, fill two local lists and run the dialog. The setting is written only after
 * OK, so cancelling discards the edits with the local lists. Lee_Eleccion_Campos gives the same
 * reading without opening the dialog.
 */
#include "app/mainwindow/Unit_form_seleccion_campos.h"

#include "ui_Unit_form_seleccion_campos.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"
#include "base/Configuracion.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "data/Listas_campos.h"

#include <cstring>

namespace {

constexpr int Linea_Titulo = 43;
// A status bar or data panel never shows nothing: an empty choice becomes field 3.
constexpr int Campo_Por_Defecto = 3;
const int Campos_3D[] = {1705, 1701, 1702, 1703, 1704, 10, 3, 6};

void Campos_Estado_3D(TCampos& campos)
{
    for (const int id : Campos_3D) campos.Anyadir_Campo(id);
}

// A stored field choice: its setting, the fields offered for it and whether an
// empty choice reads as field 3.
struct TEleccion {
    const char* clase;
    // A function rather than a reference, so ConfigGPS is followed at the time of use and not when
    // the table is built.
    TstringConfig& (*setting)();
    void (*catalogo)(TCampos&);
    bool nunca_vacia;
};

// The two fleet kinds offer the same fields but keep separate settings.
const TEleccion Elecciones[] = {
    {"status", []() -> TstringConfig& { return ConfigGPS->BarraStatus; }, Campos_Barra_Estado, true},
    {"panel", []() -> TstringConfig& { return ConfigGPS->Campos_Status_MovingMap2; }, Campos_Moving_Map, true},
    {"mobiles", []() -> TstringConfig& { return ConfigGPS->Campos_Lista_MultiMovingMap; }, Campos_Flota, false},
    {"mobiles-history", []() -> TstringConfig& { return ConfigGPS->Campos_Lista_MultiMovingMapHist__; }, Campos_Flota,
     false},
    {"hint", []() -> TstringConfig& { return Config_Base().Campos_Hint_Track; }, Campos_Puntos_Track_Ext, false},
    {"3d", []() -> TstringConfig& { return ConfigGPS->Campos__Status_3D; }, Campos_Estado_3D, false},
};

// Exact, case-sensitive match; clase must not be null. Gives null for a kind outside the table.
const TEleccion* Busca_Eleccion(const char* clase)
{
    for (const TEleccion& e : Elecciones)
        if (std::strcmp(e.clase, clase) == 0) return &e;
    return nullptr;
}

void Lee_Eleccion(const TEleccion& e, TCampos& ofrecidos, TCampos& elegidos)
{
    e.catalogo(ofrecidos);
    elegidos.Lee_Texto(e.setting().Valor().c_str());
    // The default goes into the list and not into the setting, which changes only if the dialog is
    // then accepted.
    if (e.nunca_vacia && elegidos.Num() == 0) elegidos.Anyadir_Campo(Campo_Por_Defecto);
}

// Runs the dialog on a stored choice; on OK the setting takes the new text.
bool Edita_Eleccion(const char* clase)
{
    // Dereferenced unchecked: the openers pass only names that stand in the table, so a new opener
    // needs its row there too.
    const TEleccion& e = *Busca_Eleccion(clase);
    TCampos ofrecidos, elegidos;
    Lee_Eleccion(e, ofrecidos, elegidos);
    if (!Crea_Form_Seleccion_Campos().Ejecuta(elegidos, ofrecidos, true)) return false;
    DString texto;
    elegidos.Retorna_Texto(texto);
    e.setting() = texto;
    return true;
}

} // namespace

TForm_Seleccion_Campos& Crea_Form_Seleccion_Campos()
{
    // Not deleted at exit, so no widget destructor runs after the application object is gone.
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
    // Texts are set on each run, so a language changed since the last opening shows up. The '&'
    // accelerator mark would appear literally in a title.
    setWindowTitle(QString::fromUtf8(IdiomaVuelos.Texto(Linea_Titulo)).remove('&'));
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    const bool ok = exec() == QDialog::Accepted;
    elegidos_ = nullptr;
    return ok;
}

void TForm_Seleccion_Campos::BotOkClick()
{
    // The dialog stays open when the frame does not accept the selection.
    if (Frame().Lee_Seleccion()) accept();
}

bool Lee_Eleccion_Campos(const char* clase, TCampos& ofrecidos, TCampos& elegidos)
{
    // A null or unknown kind leaves both lists untouched.
    const TEleccion* e = clase ? Busca_Eleccion(clase) : nullptr;
    if (e) Lee_Eleccion(*e, ofrecidos, elegidos);
    return e != nullptr;
}

bool TForm_Seleccion_Campos::Campos_Barra_Status()
{
    return Edita_Eleccion("status");
}

bool TForm_Seleccion_Campos::Campos_Moving_Map()
{
    return Edita_Eleccion("panel");
}

bool TForm_Seleccion_Campos::Campos_Lista_Moviles(bool historia)
{
    return Edita_Eleccion(historia ? "mobiles-history" : "mobiles");
}

bool TForm_Seleccion_Campos::Campos_Hint_Track()
{
    return Edita_Eleccion("hint");
}

bool TForm_Seleccion_Campos::Campos_Status_3D()
{
    return Edita_Eleccion("3d");
}

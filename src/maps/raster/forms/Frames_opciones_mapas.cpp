/*
 * Moves the map settings between the configuration and the two option pages. Carga fills the
 * widgets and Guarda writes them back, but some changes do not wait for Guarda: an altered folder
 * list is saved at once by Lista_Cambiada, and the rescan interval and the web cache switch are
 * set as the user picks them. On the folder page the list in the grid object is the working copy;
 * typed cells are taken into it before a button acts on it. A changed list marks a rescan as
 * pending, which Guarda or the scan button then carries out.
 */
#include "maps/raster/forms/Frames_opciones_mapas.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "base/Config_base.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Memoria_mapas.h"
#include "base/Procesos_lentos.h"
#include "maps/raster/forms/Grid_carpetas.h"
#include "maps/raster/forms/Unit_form_top50.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Selecciona_directorio.h"
#include "ui_Frame_opciones_carpetas_mapas.h"
#include "ui_Frame_opciones_mapa.h"

#include <QSignalBlocker>

#include <string>

namespace {

// The rescan choices: the seconds each writes, and the lowest stored interval that
// shows it.
constexpr double Segundos_Items[] = {1, 86400, 604800, 22896000};
// Ascending, as Item_Intervalo needs, and parallel to Segundos_Items: both must have one entry per
// combo item.
constexpr double Desde_Items[] = {0, 43200, 259200, 864000};
// The texts of the four choices are consecutive lines, 113 to 116, so the item number is added to
// this one.
constexpr int Linea_Primer_Item = 113;
constexpr int Linea_No_Entero = 120; // "Opciones": a whole number is needed
constexpr int Linea_Memoria_Automatica = 424; // "Opciones": the unit of 0, the automatic budget
constexpr int Linea_Memoria_Sin_Limite = 425; // "Opciones": the unit of 0 without a budget
constexpr int64_t Bytes_Mb = 1024 * 1024;
constexpr int Tema_Ayuda_Mapa = 211;

// The work handed to Ejecuta_Proceso_Lento. datos must be the page's TDatos_ZarvoGPS pointer with
// its Indice_Mapas present; Escanea tests both before starting it.
bool Escanea_Indice(void* datos, DString&, TMonitorProc* monitor)
{
    static_cast<TDatos_ZarvoGPS*>(datos)->Indice_Mapas->Actualiza(monitor, true);
    return true;
}

} // namespace

// --- The map folders page ---

TFrame_Opciones_Carpetas_Mapas::TFrame_Opciones_Carpetas_Mapas(TDatos_ZarvoGPS* visor, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Carpetas_Mapas", parent),
      ui_(std::make_unique<Ui::TFrame_Opciones_Carpetas_Mapas>()), visor_(visor)
{
    // The widgets exist only after setupUi, so the grid object and the connections must come after
    // it.
    ui_->setupUi(this);
    grid_ = std::make_unique<TGridCarpetas>(ui_->StringGridDirsMapas);
    connect(ui_->ButtonAnyadirDirMapa, &QPushButton::clicked, this, [this] { ButtonAnyadirDirMapaClick(); });
    connect(ui_->ButtonExplorarMapas, &QPushButton::clicked, this, [this] { ButtonExplorarMapasClick(); });
    connect(ui_->ButtonEliminarDirMapa, &QPushButton::clicked, this, [this] { ButtonEliminarDirMapaClick(); });
    connect(ui_->BotScanAhora, &QPushButton::clicked, this, [this] { BotScanAhoraClick(); });
    connect(ui_->BotTop50, &QPushButton::clicked, this, [this] { BotTop50Click(); });
    // This signal also comes when code changes the combo, not just the user; cargando_ keeps
    // Carga's own changes from being stored.
    connect(ui_->ComboBoxScan, &QComboBox::currentIndexChanged, this, [this] { ComboBoxScanChange(); });
}

// Defined here because the header only declares the Ui and grid types, and unique_ptr needs them
// complete to delete them.
TFrame_Opciones_Carpetas_Mapas::~TFrame_Opciones_Carpetas_Mapas() = default;

// The last threshold reached wins: 100000 seconds is past 43200 but short of 259200, so item 1
// (86400 seconds) is shown. A value below every threshold gives item 0.
int TFrame_Opciones_Carpetas_Mapas::Item_Intervalo(double segundos)
{
    int item = 0;
    for (int i = 0; i < 4; i++)
        if (segundos >= Desde_Items[i]) item = i;
    return item;
}

// No range check: item must be 0 to 3. ComboBoxScanChange turns away the -1 of an empty combo
// first.
double TFrame_Opciones_Carpetas_Mapas::Segundos_Item(int item)
{
    return Segundos_Items[item];
}

QString TFrame_Opciones_Carpetas_Mapas::Titulo()
{
    return Texto_Seccion(IdiomaOpciones, 11);
}

void TFrame_Opciones_Carpetas_Mapas::Carga()
{
    // Filling the combo changes its index. Without this flag the first item added would become
    // current and write its 1 second over the stored interval before that is read below.
    cargando_ = true;
    reescanear_ = false;
    ui_->LabelMapas->setText(Texto_Seccion(IdiomaOpciones, 11));
    ui_->ButtonAnyadirDirMapa->setText(Texto_Seccion(IdiomaWindows, 14));
    ui_->ButtonExplorarMapas->setText(Texto_Seccion(IdiomaWindows, 3));
    ui_->ButtonEliminarDirMapa->setText(Texto_Seccion(IdiomaWindows, 15));
    grid_->carpetas.clear();
    TConfigDirMapas& dirs = ConfigGPS->Dir_Mapas;
    for (int i = 0; i < dirs.Num(); i++) grid_->carpetas.push_back(dirs[i]);
    grid_->Rellena();
    ui_->BotTop50->setText(Texto_Seccion(IdiomaMapas, 145));
    ui_->LabelScanMaps->setText(Texto_Seccion(IdiomaOpciones, 112));
    ui_->ComboBoxScan->clear();
    for (int i = 0; i < 4; i++) ui_->ComboBoxScan->addItem(Texto_Seccion(IdiomaOpciones, Linea_Primer_Item + i));
    // Shows the nearest choice without storing it: an interval of 100000 seconds stays as it is
    // until the user picks another item.
    ui_->ComboBoxScan->setCurrentIndex(Item_Intervalo(ConfigGPS->Scan_forMaps_Interval.Valor_Dif().Segundos));
    ui_->BotScanAhora->setText(Texto_Seccion(IdiomaOpciones, 119));
    // Drops an edit mark left from before this load, since the grid now shows the stored list.
    grid_->editado = false;
    cargando_ = false;
}

// A folder typed into the grid is kept by OK too, not only by the page's buttons.
void TFrame_Opciones_Carpetas_Mapas::Guarda()
{
    // Must come before the test, because taking a typed folder is what may set reescanear_.
    Toma_Grid();
    if (reescanear_) Escanea();
}

// Replaces the whole stored list with the grid's and saves it. The scan is only marked, so several
// changes in a row cost one scan; the grid is redrawn last, as rows may have been added or
// removed.
void TFrame_Opciones_Carpetas_Mapas::Lista_Cambiada()
{
    ConfigGPS->Dir_Mapas_Marcos = "";
    TConfigDirMapas& dirs = ConfigGPS->Dir_Mapas;
    dirs.Vacia();
    for (const DString& c : grid_->carpetas) dirs.Anyadir(c);
    dirs.Guarda();
    reescanear_ = true;
    grid_->Rellena();
}

// Each button handler that uses the list calls this first. Otherwise a later Rellena would
// overwrite the typed cells with the old list, and the button would work on stale folders.
void TFrame_Opciones_Carpetas_Mapas::Toma_Grid()
{
    if (grid_->Toma()) Lista_Cambiada();
}

void TFrame_Opciones_Carpetas_Mapas::ButtonAnyadirDirMapaClick()
{
    Toma_Grid();
    if (grid_->Anyade(this, ui_->LabelMapas->text().toUtf8().constData())) Lista_Cambiada();
}

void TFrame_Opciones_Carpetas_Mapas::ButtonExplorarMapasClick()
{
    Toma_Grid();
    if (grid_->Modifica(this, ui_->LabelMapas->text().toUtf8().constData())) Lista_Cambiada();
}

void TFrame_Opciones_Carpetas_Mapas::ButtonEliminarDirMapaClick()
{
    Toma_Grid();
    // Quita gives false when the row holds no folder or only one folder is left; the stored list
    // is then untouched and no scan is marked.
    if (grid_->Quita()) Lista_Cambiada();
}

// Scans even when the list has not changed. Escanea clears the pending mark, so a later Guarda
// does not scan again unless the list changes after this.
void TFrame_Opciones_Carpetas_Mapas::BotScanAhoraClick()
{
    Toma_Grid();
    Escanea();
}

void TFrame_Opciones_Carpetas_Mapas::Escanea()
{
    reescanear_ = false;
    // The page also works without a viewer or its map index; the folders are saved all the same
    // and the scan is passed over.
    if (!visor_ || !visor_->Indice_Mapas) return;
    DString error;
    Ejecuta_Proceso_Lento(Escanea_Indice, visor_, error, IdiomaMapas.Texto(179), IdiomaGPS.Texto(1), true, true,
                          false);
}

void TFrame_Opciones_Carpetas_Mapas::ComboBoxScanChange()
{
    const int item = ui_->ComboBoxScan->currentIndex();
    // An index of -1 means that the combo has no current item, for which Segundos_Item has no
    // entry.
    if (cargando_ || item < 0) return;
    ConfigGPS->Scan_forMaps_Interval.Pon(TDifTemps(Segundos_Item(item)));
}

void TFrame_Opciones_Carpetas_Mapas::BotTop50Click()
{
    TForm_TOP50_Folders form(this);
    form.Ejecuta();
}

// --- The map page ---

TFrame_Opciones_Mapa::TFrame_Opciones_Mapa(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Mapa", parent), ui_(std::make_unique<Ui::TFrame_Opciones_Mapa>())
{
    ui_->setupUi(this);
    // clicked comes from the user's action and not from setChecked, so Carga can set the box
    // without a guard flag.
    connect(ui_->CheckBoxCachear, &QCheckBox::clicked, this, [this] { CheckBoxCachearClick(); });
    connect(ui_->BotExplorarCache, &QPushButton::clicked, this, [this] { BotExplorarCacheClick(); });
}

TFrame_Opciones_Mapa::~TFrame_Opciones_Mapa() = default;

QString TFrame_Opciones_Mapa::Titulo()
{
    return Texto_Seccion(IdiomaOpciones, 17);
}

void TFrame_Opciones_Mapa::Ayuda()
{
    Abre_Ayuda_Pagina(this, Tema_Ayuda_Mapa);
}

void TFrame_Opciones_Mapa::Carga()
{
    // The flag is switched off both on loading and on saving the page; no widget here shows it.
    ConfigGPS->Pintar_Calibracion = false;
    ui_->CheckBoxRecuadrosMapas->setChecked(ConfigGPS->Pintar_RecuadrosMapas.Valor());
    ui_->CheckBoxHalftone->setChecked(ConfigGPS->Pintar_mapas_halftone.Valor());
    ui_->CheckBoxCacheECW->setChecked(Config_Base().Cache_ECW.Valor());
    ui_->CheckBoxRecuadrosMapas->setText(Texto_Seccion(IdiomaOpciones, 36));
    ui_->CheckBoxHalftone->setText(Texto_Seccion(IdiomaOpciones, 60));
    ui_->CheckBoxCacheECW->setText(Texto_Seccion(IdiomaOpciones, 117));
    ui_->LabelMaxMapas2D->setText(Texto_Seccion(IdiomaOpciones, 56));
    ui_->LabelMemoriaMaximaMapas->setText(Texto_Seccion(IdiomaOpciones, 71));
    ui_->EditMaxMapas2D->setText(QString::number(ConfigGPS->Num_Max_Mapas.Valor()));
    const int memoria = Config_Base().Maximum_MegaRAM_for_Maps.Valor();
    ui_->EditMemoriaMaximaMapas->setText(QString::number(memoria));
    // 0 is no budget of 0 Mb but the one computed from the machine's memory (none
    // when no viewer computed it).
    if (memoria <= 0) {
        // The budget is in bytes and shown in whole megabytes: 1610612736 bytes give 1536. The
        // label is chosen at loading and does not follow what is typed into the edit afterwards.
        const int64_t presupuesto = Presupuesto_Memoria_Mapas();
        const DString unidad = presupuesto > 0
                                   ? Formatea_Seguro(IdiomaOpciones.Texto(Linea_Memoria_Automatica),
                                                     {std::to_string(presupuesto / Bytes_Mb).c_str()})
                                   : DString(IdiomaOpciones.Texto(Linea_Memoria_Sin_Limite));
        ui_->LabelMb->setText(QString::fromUtf8(unidad.c_str()));
    } else {
        ui_->LabelMb->setText(QStringLiteral("Mb"));
    }
    ui_->PanelMapasRemots->show();
    ui_->MapasRemots->setText(Texto_Seccion(IdiomaMapas, 186));
    ui_->CheckBoxCachear->setText(Texto_Seccion(IdiomaMapas, 191));
    const bool cachear = ConfigGPS->use_cache_webmaps.Valor();
    ui_->CheckBoxCachear->setChecked(cachear);
    ui_->LabelPathCacheWebMaps->setText(Texto_Seccion(IdiomaMapas, 192));
    ui_->LabelSizeCacheWebMaps->setText(Texto_Seccion(IdiomaMapas, 193));
    ui_->LabeledEditPathCacheWebMaps->setText(QString::fromUtf8(ConfigGPS->CacheWebMaps.c_str()));
    ui_->LabeledEditSizeCacheWebMaps->setText(QString::number(ConfigGPS->MaxCacheWebMaps.Valor()));
    // The cache's path and size can be edited only while the cache is on; CheckBoxCachearClick
    // keeps the same rule afterwards.
    ui_->LabeledEditPathCacheWebMaps->setEnabled(cachear);
    ui_->LabeledEditSizeCacheWebMaps->setEnabled(cachear);
}

// Outer blanks are allowed, so " 12 " gives 12; an empty text, "12.5" or a number too large for
// int is refused. valor is overwritten with 0 on failure, so a caller may use it only after true.
bool TFrame_Opciones_Mapa::Lee_Entero(QLineEdit* edit, const QString& nombre, int& valor)
{
    bool ok = false;
    valor = edit->text().trimmed().toInt(&ok);
    if (ok) return true;
    const QByteArray campo = (nombre + QStringLiteral(": ") + edit->text()).toUtf8();
    const DString texto = Formatea_Seguro(IdiomaOpciones.Texto(Linea_No_Entero), {campo.constData()});
    ui::Caja_Mensaje(texto.c_str(), IdiomaGPS.Texto(1), 16, this);
    return false;
}

void TFrame_Opciones_Mapa::Guarda()
{
    ConfigGPS->Pintar_Calibracion = false;
    ConfigGPS->Pintar_RecuadrosMapas = ui_->CheckBoxRecuadrosMapas->isChecked();
    ConfigGPS->Pintar_mapas_halftone = ui_->CheckBoxHalftone->isChecked();
    Config_Base().Cache_ECW = ui_->CheckBoxCacheECW->isChecked();
    // Shared by the three edits, which is safe from mixing because each setting is assigned only
    // after its own read succeeded. A refused edit does not stop the settings after it from being
    // stored.
    int valor = 0;
    if (Lee_Entero(ui_->EditMaxMapas2D, ui_->LabelMaxMapas2D->text(), valor)) ConfigGPS->Num_Max_Mapas = valor;
    if (Lee_Entero(ui_->EditMemoriaMaximaMapas, ui_->LabelMemoriaMaximaMapas->text(), valor))
        Config_Base().Maximum_MegaRAM_for_Maps = valor;
    ConfigGPS->use_cache_webmaps = ui_->CheckBoxCachear->isChecked();
    ConfigGPS->CacheWebMaps = ui_->LabeledEditPathCacheWebMaps->text().toUtf8().constData();
    if (Lee_Entero(ui_->LabeledEditSizeCacheWebMaps, ui_->LabelSizeCacheWebMaps->text(), valor))
        ConfigGPS->MaxCacheWebMaps = valor;
}

void TFrame_Opciones_Mapa::CheckBoxCachearClick()
{
    const bool cachear = ui_->CheckBoxCachear->isChecked();
    // Stored at the click, ahead of Guarda, which writes the same box again.
    ConfigGPS->use_cache_webmaps = cachear;
    ui_->LabeledEditPathCacheWebMaps->setEnabled(cachear);
    ui_->LabeledEditSizeCacheWebMaps->setEnabled(cachear);
}

void TFrame_Opciones_Mapa::BotExplorarCacheClick()
{
    // The dialog starts from the path in the edit, typed or stored. The choice goes back to the
    // edit alone; the configuration gets it in Guarda.
    std::string carpeta = ui_->LabeledEditPathCacheWebMaps->text().toStdString();
    if (ui::Selecciona_Directorio(this, IdiomaMapas.Texto(192), carpeta))
        ui_->LabeledEditPathCacheWebMaps->setText(QString::fromStdString(carpeta));
}

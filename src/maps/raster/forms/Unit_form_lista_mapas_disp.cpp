/*
 * Lists the indexed maps that hold both corners of a rectangle and lets the user open one, show
 * its folder or delete its files. Prepara queries the viewer's index and keeps bare pointers to
 * its entries in mapas_; FormActivate then shows them row by row. The commands find their map
 * through Seleccionado, which uses the current row as a position in mapas_, so the rows and that
 * vector must keep the same order. OK only stores the file name; opening the map is left to the
 * caller of Ejecuta or Lista_Mapas_Zona. Deleting a map has to drop its row before its index
 * entry.
 */
#include "maps/raster/forms/Unit_form_lista_mapas_disp.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/mainwindow/Unit_frame_lista_mapas.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "maps/raster/Indice_mapas.h"
#include "platform/shell/Escritorio.h"
#include "platform/ui/Caja_mensaje.h"
#include "ui_Unit_form_lista_mapas_disp.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QFileInfo>
#include <QMenu>
#include <QTableWidget>

namespace {

// The columns: map name, metres per pixel, memory used, folder.
constexpr int Campos_Lista[] = {802, 805, 807, 826};

// A null text becomes an empty string.
QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

TForm_Lista_Mapas_Disp::TForm_Lista_Mapas_Disp(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_Lista_Mapas_Disp>())
{
    ui_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QTableWidget& grid = ui_->Frame_Lista_Mapas1->Frame_Lista_ElemMapas->Grid();
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QTableWidget::cellDoubleClicked, this, [this] { BotOkClick(); });
    // The order in which the actions are added matters: FormActivate gives them their texts by
    // position.
    popup_ = new QMenu(this);
    QAction* abrir = popup_->addAction(QString(), this, [this] { BotOkClick(); });
    abrir->setObjectName(QStringLiteral("PupupOpenMap"));
    popup_->setDefaultAction(abrir);
    popup_->addAction(QString(), this, [this] { PopupOpenMapFolderClick(); })
        ->setObjectName(QStringLiteral("PopupOpenMapFolder"));
    popup_->addAction(QString(), this, [this] { PopupMapDeleteClick(); })
        ->setObjectName(QStringLiteral("PopupMapDelete"));
    // A table reports the position relative to its viewport, not to the whole widget with its
    // headers, so the viewport does the conversion to screen coordinates.
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, &grid](const QPoint& p) { popup_->popup(grid.viewport()->mapToGlobal(p)); });
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    Prepara_Form(this);
}

TForm_Lista_Mapas_Disp::~TForm_Lista_Mapas_Disp() = default;

// Can be called again on the same form: the earlier list and choice are cleared first. Without a
// viewer, or when its index is not a TIndiceMapas, the list is simply empty.
void TForm_Lista_Mapas_Disp::Prepara(const TPuntoCoord& esquina1, const TPuntoCoord& esquina2,
                                     TVisor_ZarvoGPS* visor)
{
    visor_ = visor;
    mapas_.clear();
    elegido_ = TStringNomFitx();
    fila_ = 0;
    auto* indice = visor ? dynamic_cast<TIndiceMapas*>(visor->Indice_Mapas.get()) : nullptr;
    if (indice) {
        std::vector<int> lista;
        // lista receives positions in indice->mapas. Their order is kept, and maps marked
        // excluido_moving_map are left out.
        indice->Mapas_En_Dos_Puntos(esquina1, esquina2, lista);
        for (int i : lista)
            if (!indice->mapas[size_t(i)]->excluido_moving_map) mapas_.push_back(indice->mapas[size_t(i)].get());
    }
    FormActivate();
}

// On cancel fichero is left as the caller had it.
bool TForm_Lista_Mapas_Disp::Ejecuta(const TPuntoCoord& esquina1, const TPuntoCoord& esquina2,
                                     TVisor_ZarvoGPS* visor, TStringNomFitx& fichero)
{
    Prepara(esquina1, esquina2, visor);
    if (exec() != QDialog::Accepted) return false;
    fichero = elegido_;
    return true;
}

// Rebuilds columns, rows and texts from mapas_; Prepara calls it after a query and
// PopupMapDeleteClick after a removal.
void TForm_Lista_Mapas_Disp::FormActivate()
{
    TFrame_Lista_Elementos& lista = *ui_->Frame_Lista_Mapas1->Frame_Lista_ElemMapas;
    lista.Campos.Vacia();
    for (int id : Campos_Lista) lista.Campos.Anyadir_Campo(id);
    lista.Unidades_Cabecera = true;
    lista.Pon_Columnas();
    lista.Grid().verticalHeader()->setDefaultSectionSize(TFrame_Lista_Mapas::Alto_Fila);
    lista.Grid().horizontalHeader()->setFixedHeight(TFrame_Lista_Mapas::Alto_Cabecera);
    lista.Elementos.Vacia();
    // Inserted in the order of mapas_, which Seleccionado relies on.
    for (TChartIndex* m : mapas_) lista.Elementos.Inserta(m);
    lista.Rellena_Indice(fila_);
    setWindowTitle(Texto(IdiomaMenu.Texto(98)).remove('&'));
    ui_->BotCancel->setText(Texto_Cancelar());
    ui_->BotOk->setText(Texto_Aceptar());
    const QList<QAction*> items = popup_->actions();
    // The texts follow one another from 104: open takes 104, folder 105 and delete 106.
    for (int i = 0; i < items.size(); i++) items[i]->setText(Texto(IdiomaMapas.Texto(104 + i)));
    lista.Grid().setFocus();
}

// The range check covers both an empty list and a table with no current row.
TChartIndex* TForm_Lista_Mapas_Disp::Seleccionado() const
{
    const int fila = ui_->Frame_Lista_Mapas1->Fila_Actual();
    return fila >= 0 && size_t(fila) < mapas_.size() ? mapas_[size_t(fila)] : nullptr;
}

// With no row selected nothing happens and the dialog stays open.
void TForm_Lista_Mapas_Disp::BotOkClick()
{
    TChartIndex* m = Seleccionado();
    if (!m) return;
    elegido_ = m->fichero;
    accept();
}

void TForm_Lista_Mapas_Disp::PopupOpenMapFolderClick()
{
    TChartIndex* m = Seleccionado();
    if (!m) return;
    std::string error;
    // The folder is taken from the map's file name and made absolute before it becomes a URL.
    const QString carpeta = QFileInfo(Texto(m->fichero.c_str())).absolutePath();
    if (!platform::Abre_Url(platform::Url_Fichero(carpeta.toStdString()), error))
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
}

// False means either that the user said no or that the removal failed; only the second shows an
// error box.
bool TForm_Lista_Mapas_Disp::Borra_Fichero(const TStringNomFitx& fichero)
{
    const DString pregunta = Formatea_Seguro(IdiomaGPS.Texto(105), {fichero});
    if (ui::Caja_Mensaje(pregunta.c_str(), IdiomaGPS.Texto(1), 4 + 32, this) != ui::Resultado_Si) return false;
    if (QFile::remove(Texto(fichero.c_str()))) return true;
    const DString error = DString("Error: File could not be deleted: ") + fichero;
    ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
    return false;
}

// The map's own file goes after its question; its image file, when it is another
// file on the disk, after a question of its own. An open chart of the map is closed
// first, since its image is in use.
void TForm_Lista_Mapas_Disp::PopupMapDeleteClick()
{
    TChartIndex* m = Seleccionado();
    if (!m) return;
    // A copy, because m belongs to the index, whose entry is taken out below while the name is
    // still needed.
    const TStringNomFitx fichero = m->fichero;
    TStringNomFitx imagen;
    // Settled before anything is deleted. The image counts as a second file only if it has a name,
    // the name differs from the map's own beyond upper and lower case, and it exists on the disk
    // as a file.
    const bool con_imagen = m->Nombre_Bitmap_Completo(imagen) && !imagen.Es_Vacia() &&
                            Compara_Sin_Mayusculas(imagen.c_str(), fichero.c_str()) != 0 &&
                            QFileInfo(Texto(imagen.c_str())).isFile();
    // Counted down so that closing a chart does not shift those still to be checked. If one
    // refuses to close, the method ends with no file deleted.
    if (visor_ && visor_->Cjto_Charts)
        for (int i = visor_->Cjto_Charts->Num() - 1; i >= 0; i--) {
            auto* abierto = dynamic_cast<TMapa*>(visor_->Cjto_Charts->Chart(i));
            if (abierto && Compara_Sin_Mayusculas(abierto->fichero.c_str(), fichero.c_str()) == 0 &&
                !visor_->Cjto_Charts->Cierra_Chart(abierto))
                return;
        }
    if (!Borra_Fichero(fichero)) return;
    // The answer is not used: the map's own file is gone by now, so the row and the index entry go
    // even if the image stays.
    if (con_imagen) Borra_Fichero(imagen);
    // The bare pointer leaves mapas_ before Quita removes the entry it points to.
    mapas_.erase(mapas_.begin() + ui_->Frame_Lista_Mapas1->Fila_Actual());
    if (auto* indice = dynamic_cast<TIndiceMapas*>(visor_ ? visor_->Indice_Mapas.get() : nullptr))
        indice->Quita(fichero);
    FormActivate();
}

// The form lives only for this call, so the result has to leave through fichero; with no active
// window it has no parent.
bool Lista_Mapas_Zona(const TPuntoCoord& esquina1, const TPuntoCoord& esquina2, TVisor_ZarvoGPS* visor,
                      TStringNomFitx& fichero)
{
    TForm_Lista_Mapas_Disp form(QApplication::activeWindow());
    return form.Ejecuta(esquina1, esquina2, visor, fichero);
}

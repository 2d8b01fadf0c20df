/*
 * Lists the indexed files found at a position, lets the user filter and sort them, and hands back
 * the chosen paths. Prepara stores the position and loads the check boxes, then Busca queries the
 * index into Resultados and Rellena builds the rows from it. Rows carry an index into Resultados,
 * so the list must be rebuilt whenever that vector changes. Respuesta takes the paths after the
 * dialog is accepted, while a separate flag tells the caller that an internet search was asked
 * for.
 */
#include "data/forms/Unit_form_buscar_prox.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "platform/shell/Escritorio.h"
#include "platform/ui/Caja_mensaje.h"
#include "ui_Unit_form_buscar_prox.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A resolution not above this counts as unknown: the result is never preselected and its third
// column stays blank, which also keeps 1 / Resolucion away from zero.
constexpr double Resolucion_Minima = 1e-6;
// Item data under this role is the row's index in Resultados, which differs from the row number
// once rows are filtered or sorted.
constexpr int Rol_Resultado = Qt::UserRole;

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// The last part of the path: "maps/north/a.map" gives "a.map", and Carpeta gives "maps/north".
QString Nombre(const TItemElemRectRet& r)
{
    return QFileInfo(Texto(r.Fichero.c_str())).fileName();
}

QString Carpeta(const TItemElemRectRet& r)
{
    return QFileInfo(Texto(r.Fichero.c_str())).path();
}

// The largest pixels per metre of the open charts; 1 when none is open.
double Resolucion_Charts(TVisor_ZarvoGPS& v)
{
    double maximo = 0;
    if (v.Cjto_Charts)
        for (int i = 0; i < v.Cjto_Charts->Num(); i++)
            if (TInterfazMapa* m = v.Cjto_Charts->Chart(i)) maximo = std::max(maximo, m->Retorna_Pixels_Metro());
    // The fallback also applies when the open charts all report zero.
    return maximo > 0 ? maximo : 1.0;
}

} // namespace

TForm_Buscar_Prox::TForm_Buscar_Prox(QWidget* padre) : QDialog(padre), ui_(std::make_unique<Ui::TForm_Buscar_Prox>())
{
    ui_->setupUi(this);
    QTreeWidget* l = ui_->ListViewObjs;
    l->setColumnCount(3);
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->header()->setSectionsClickable(true);
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(l->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListViewObjsColumnClick(c); });
    connect(l, &QTreeWidget::itemDoubleClicked, this, [this] { BotOkClick(); });
    // clicked is emitted for user clicks but not for setChecked, so loading the boxes in Prepara
    // neither rebuilds the list nor writes the setting.
    for (QCheckBox* c : {ui_->CheckBoxMapas, ui_->CheckBoxTracks, ui_->CheckBoxRelieves, ui_->CheckBoxWaypoints,
                         ui_->CheckBoxRutas, ui_->CheckBoxFotos, ui_->CheckBoxInternetMaps})
        connect(c, &QCheckBox::clicked, this, [this] { CheckBoxObjectsClick(); });
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BotBuscarInternet, &QPushButton::clicked, this, [this] { BotBuscarInternetClick(); });
    connect(ui_->BotScan, &QPushButton::clicked, this, [this] { Busca(); });
    popup_ = new QMenu(this);
    QAction* abrir = popup_->addAction(Texto(IdiomaMapas.Texto(104)), this, [this] { BotOkClick(); });
    QFont negrita = abrir->font();
    negrita.setBold(true);
    abrir->setFont(negrita);
    abrir->setObjectName(QStringLiteral("PupupOpenMap"));
    popup_->addAction(Texto(IdiomaMapas.Texto(105)), this, [this] { PopupOpenMapFolderClick(); })
        ->setObjectName(QStringLiteral("PopupOpenMapFolder"));
    popup_->addAction(Texto(IdiomaMapas.Texto(106)), this, [this] { PopupMapDeleteClick(); })
        ->setObjectName(QStringLiteral("PopupMapDelete"));
    popup_->addAction(Texto(IdiomaMenu.Texto(364)), this,
                      [this] { PopupTodosCarpetaClick(); })
        ->setObjectName(QStringLiteral("PopupTodosCarpeta"));
    // The point arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the whole tree, whose header would shift it.
    connect(l, &QWidget::customContextMenuRequested, this,
            [this, l](const QPoint& p) { popup_->popup(l->viewport()->mapToGlobal(p)); });
    Pon_Textos();
    Prepara_Form(this);
}

// Defined here because the unique_ptr can delete the Ui object only where its type is complete.
TForm_Buscar_Prox::~TForm_Buscar_Prox() = default;

void TForm_Buscar_Prox::Pon_Textos()
{
    // The text carries an accelerator mark, which has no use in a window title.
    setWindowTitle(Texto(IdiomaGPS.Texto(182)).remove('&'));
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    ui_->GroupBoxDonde->setTitle(Texto(IdiomaMapas.Texto(183)));
    ui_->GroupBoxQue->setTitle(Texto(IdiomaMapas.Texto(184)));
    ui_->GroupBoxName->setTitle(QStringLiteral("Name To Search..."));
    ui_->BotScan->setText(QStringLiteral("Search"));
    ui_->CheckBoxMapas->setText(Texto(IdiomaMapas.Texto(185)));
    ui_->CheckBoxInternetMaps->setText(Texto(IdiomaMapas.Texto(186)));
    ui_->CheckBoxRelieves->setText(Texto(IdiomaMenu.Texto(61)));
    ui_->CheckBoxRutas->setText(Texto(IdiomaMenu.Texto(20)));
    ui_->CheckBoxWaypoints->setText(Texto(IdiomaMenu.Texto(17)));
    // "&tracks" and "tracks" alike become "&Tracks".
    QString tracks = Texto(IdiomaMenu.Texto(42));
    // letra skips a leading '&'. The size test below covers an empty text and a lone '&', which
    // have no letter to raise.
    const int letra = tracks.startsWith('&') ? 1 : 0;
    if (tracks.size() > letra) tracks[letra] = tracks[letra].toUpper();
    ui_->CheckBoxTracks->setText(tracks);
    ui_->BotBuscarInternet->setText(Texto(IdiomaMenu.Texto(99)));
    ui_->EditSearchName->clear();
    ui_->ListViewObjs->setHeaderLabels(
        {Texto(IdiomaWindows.Texto(19)), Texto(IdiomaWindows.Texto(18)), Texto(IdiomaGPS.Texto(35))});
}

// Runs one search from start to end with a form that lives only for this call; the chosen paths
// are added to the caller's vector before it goes.
bool TForm_Buscar_Prox::Busca(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion, Vector<DString>& ficheros,
                              bool& internet)
{
    TForm_Buscar_Prox form;
    return form.Ejecuta(visor, posicion, ficheros, internet);
}

bool TForm_Buscar_Prox::Ejecuta(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion, Vector<DString>& ficheros,
                                bool& internet)
{
    Prepara(visor, posicion);
    const bool ok = exec() == QDialog::Accepted;
    // Set on both outcomes, because the internet button closes the dialog by rejecting it: the
    // caller then gets false together with internet true. Paths are added only on acceptance,
    // after whatever ficheros already holds.
    internet = buscar_internet_;
    if (ok) Respuesta(ficheros);
    return ok;
}

// Resets the state of an earlier use before searching. The viewer is kept by pointer and must live
// as long as the form can search.
void TForm_Buscar_Prox::Prepara(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion)
{
    visor_ = &visor;
    posicion_ = posicion;
    buscar_internet_ = false;
    columna_ = 0;
    descendente_ = false;
    carpeta_.clear();
    // Without settings the low 24 bits are all on.
    filtro_ = ConfigGPS ? int(ConfigGPS->Search_Objects) : 0xFFFFFF;
    const std::pair<QCheckBox*, int> casillas[] = {
        {ui_->CheckBoxMapas, Filtro_Mapas},         {ui_->CheckBoxTracks, Filtro_Tracks},
        {ui_->CheckBoxRelieves, Filtro_Relieves},   {ui_->CheckBoxWaypoints, Filtro_Waypoints},
        {ui_->CheckBoxRutas, Filtro_Rutas},         {ui_->CheckBoxFotos, Filtro_Fotos},
        {ui_->CheckBoxInternetMaps, Filtro_Mapas_Internet}};
    for (const auto& [c, bit] : casillas) c->setChecked(filtro_ & bit);
    ui_->BotBuscarInternet->setVisible(true);
    DString texto;
    posicion.Texto(texto, false);
    ui_->LabelPosicion->setText(Texto(texto.c_str()));
    Busca();
}

// A list made by PopupTodosCarpetaClick takes the place of the selection; otherwise the selected
// rows are given in the order shown.
void TForm_Buscar_Prox::Respuesta(Vector<DString>& ficheros) const
{
    if (!carpeta_.empty()) {
        for (const DString& f : carpeta_) ficheros.Anyadir(f);
        return;
    }
    for (int i : Seleccionados()) ficheros.Anyadir(DString(Resultados[size_t(i)].Fichero.c_str()));
}

// Indexed maps fall under one of two bits, depending on whether they are remote. A kind not listed
// here is never shown, whatever the filter.
bool TForm_Buscar_Prox::Filtro_Muestra(int filtro, const TItemElemRectRet& r)
{
    switch (r.Tipo) {
    case Tipo_Indice_Mapas: return filtro & (r.Remoto ? Filtro_Mapas_Internet : Filtro_Mapas);
    case Tipo_Track: return filtro & Filtro_Tracks;
    case Tipo_Dem: return filtro & Filtro_Relieves;
    case Tipo_Balizas: return filtro & Filtro_Waypoints;
    case Tipo_Ruta: return filtro & Filtro_Rutas;
    case Tipo_Fotos: return filtro & Filtro_Fotos;
    default: return false;
    }
}

int TForm_Buscar_Prox::Imagen_Tipo(const TItemElemRectRet& r)
{
    switch (r.Tipo) {
    case Tipo_Track: return 3;
    case Tipo_Ruta: return 5;
    case Tipo_Balizas: return 4;
    case Tipo_Indice_Mapas: return r.Remoto ? 13 : 2;
    case Tipo_Dem: return 1;
    case Tipo_Fotos: return 9;
    default: return 0;
    }
}

// Equal entries give false in both directions, as std::stable_sort requires, so they keep their
// result order. Column 2 compares the stored Resolucion while the cell is made from its
// reciprocal: ascending, 0.1 (from which 10 is formatted) comes before 0.5 (2).
bool TForm_Buscar_Prox::Antes(const TItemElemRectRet& a, const TItemElemRectRet& b, int columna, bool descendente)
{
    int c = 0;
    if (columna == 2)
        c = a.Resolucion < b.Resolucion ? -1 : b.Resolucion < a.Resolucion ? 1 : 0;
    else if (columna == 1)
        c = Texto(a.Fichero.c_str()).compare(Texto(b.Fichero.c_str()), Qt::CaseInsensitive);
    else
        c = Nombre(a).compare(Nombre(b), Qt::CaseInsensitive);
    return descendente ? c > 0 : c < 0;
}

void TForm_Buscar_Prox::Busca()
{
    Resultados.clear();
    if (!visor_) return;
    // Kept in a variable so that the bytes behind constData() last through the search.
    const QByteArray filtro = ui_->EditSearchName->text().toUtf8();
    if (visor_->Indice_Mapas) visor_->Indice_Mapas->Busca_Elementos(posicion_, filtro.constData(), Resultados);
    const double objetivo = Resolucion_Charts(*visor_);
    // The preselected result is the visible one whose resolution is nearest to the open charts.
    // With a target of 0.5 and results of 0.2, 0.45 and 0.9 the distances are 0.3, 0.05 and 0.4,
    // so the second wins. On a tie the earlier one stays.
    int elegido = -1;
    double mejor = 0;
    for (size_t i = 0; i < Resultados.size(); i++) {
        const TItemElemRectRet& r = Resultados[i];
        // Written as a negated comparison, so a NaN resolution is skipped too.
        if (!Filtro_Muestra(filtro_, r) || !(r.Resolucion > Resolucion_Minima)) continue;
        const double d = std::abs(r.Resolucion - objetivo);
        if (elegido < 0 || d < mejor) {
            elegido = int(i);
            mejor = d;
        }
    }
    Rellena(elegido);
}

// preseleccion is an index into Resultados, not a row; -1, or an index the filter hides, selects
// nothing.
void TForm_Buscar_Prox::Rellena(int preseleccion)
{
    QTreeWidget* l = ui_->ListViewObjs;
    l->clear();
    // Only these indexes are sorted. Resultados keeps its order, so the indexes held by the rows
    // and by callers stay right.
    std::vector<int> orden;
    for (size_t i = 0; i < Resultados.size(); i++)
        if (Filtro_Muestra(filtro_, Resultados[i])) orden.push_back(int(i));
    // Result order until the user sorts by a column.
    if (columna_ != 0 || descendente_ || l->header()->isSortIndicatorShown())
        std::stable_sort(orden.begin(), orden.end(), [this](int a, int b) {
            return Antes(Resultados[size_t(a)], Resultados[size_t(b)], columna_, descendente_);
        });
    QTreeWidgetItem* elegido = nullptr;
    int fila_elegida = -1;
    for (int i : orden) {
        const TItemElemRectRet& r = Resultados[size_t(i)];
        auto* item = new QTreeWidgetItem(l);
        item->setText(0, Nombre(r));
        item->setText(1, Carpeta(r));
        if (r.Resolucion > Resolucion_Minima) {
            TValCampo v(1.0 / r.Resolucion, "", nullptr);
            Formatea_Val_Campo(805, v, false, true);
            item->setText(2, Texto(v.texto.c_str()));
        }
        item->setData(0, Rol_Resultado, i);
        const QPixmap p = Form_Recursos().ImageListElementos.Imagen(Imagen_Tipo(r));
        if (!p.isNull()) item->setIcon(0, QIcon(p));
        if (i == preseleccion) {
            elegido = item;
            // The item was appended to the tree when it was made, so it is the last row at this
            // point.
            fila_elegida = l->topLevelItemCount() - 1;
        }
    }
    if (!elegido) return;
    l->setCurrentItem(elegido);
    elegido->setSelected(true);
    l->scrollToItem(elegido);
    // Brings the following row into view as well, so the selected one is not left at the bottom
    // edge. In a list of 10, row 6 also scrolls to row 7, while row 9 has no next row and is left
    // as is.
    if (fila_elegida > 4 && fila_elegida + 1 < l->topLevelItemCount()) l->scrollToItem(l->topLevelItem(fila_elegida + 1));
}

// Built up from zero, so a bit in the stored setting that has no check box is dropped at the first
// click.
int TForm_Buscar_Prox::Filtro_Checks() const
{
    int f = 0;
    const std::pair<QCheckBox*, int> casillas[] = {
        {ui_->CheckBoxMapas, Filtro_Mapas},         {ui_->CheckBoxTracks, Filtro_Tracks},
        {ui_->CheckBoxRelieves, Filtro_Relieves},   {ui_->CheckBoxWaypoints, Filtro_Waypoints},
        {ui_->CheckBoxRutas, Filtro_Rutas},         {ui_->CheckBoxFotos, Filtro_Fotos},
        {ui_->CheckBoxInternetMaps, Filtro_Mapas_Internet}};
    for (const auto& [c, bit] : casillas)
        if (c->isChecked()) f |= bit;
    return f;
}

void TForm_Buscar_Prox::CheckBoxObjectsClick()
{
    filtro_ = Filtro_Checks();
    // Stored at once and not on OK, so the choice of kinds remains after a cancel.
    if (ConfigGPS) ConfigGPS->Search_Objects = filtro_;
    ui_->BotBuscarInternet->setVisible(ui_->CheckBoxMapas->isChecked() || ui_->CheckBoxInternetMaps->isChecked());
    // Only filters the results already found; the index is not asked again, and the selection is
    // lost.
    Rellena(-1);
}

void TForm_Buscar_Prox::ListViewObjsColumnClick(int columna)
{
    // Prepara leaves column 0 ascending, so a first click on that header already turns it to
    // descending.
    if (columna == columna_)
        descendente_ = !descendente_;
    else {
        columna_ = columna;
        descendente_ = false;
    }
    // Must come before Rellena, which sorts column 0 ascending only when the indicator is shown;
    // otherwise that state means result order.
    ui_->ListViewObjs->header()->setSortIndicatorShown(true);
    ui_->ListViewObjs->header()->setSortIndicator(columna_, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Read before Rellena clears the rows. A single selected result is selected again in its new
    // place; a multiple selection is not restored.
    const std::vector<int> elegidos = Seleccionados();
    Rellena(elegidos.size() == 1 ? elegidos[0] : -1);
}

std::vector<int> TForm_Buscar_Prox::Seleccionados() const
{
    std::vector<int> r;
    QTreeWidget* l = ui_->ListViewObjs;
    for (int i = 0; i < l->topLevelItemCount(); i++)
        if (l->topLevelItem(i)->isSelected()) r.push_back(l->topLevelItem(i)->data(0, Rol_Resultado).toInt());
    return r;
}

// Accepts with no row selected too; Respuesta then adds no path.
void TForm_Buscar_Prox::BotOkClick()
{
    accept();
}

void TForm_Buscar_Prox::BotBuscarInternetClick()
{
    buscar_internet_ = true;
    reject();
}

void TForm_Buscar_Prox::PopupOpenMapFolderClick()
{
    const std::vector<int> s = Seleccionados();
    // The folder and delete commands act on exactly one row and do nothing for none or several.
    if (s.size() != 1) return;
    std::string error;
    if (!platform::Abre_Url(platform::Url_Fichero(Carpeta(Resultados[size_t(s[0])]).toStdString()), error))
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
}

void TForm_Buscar_Prox::PopupMapDeleteClick()
{
    const std::vector<int> s = Seleccionados();
    if (s.size() != 1) return;
    const DString nombre(Resultados[size_t(s[0])].Fichero.c_str());
    // The language text names the file with "%s"; it is no format of ours.
    const QByteArray pregunta = Texto(IdiomaGPS.Texto(105)).replace(QStringLiteral("%s"), Texto(nombre.c_str())).toUtf8();
    // Any answer but yes, closing the box included, leaves the file alone. QFile::remove deletes
    // it for good and does not use the trash.
    if (ui::Caja_Mensaje(pregunta.constData(), IdiomaGPS.Texto(1), 4 + 32, this) != ui::Resultado_Si) return;
    if (!QFile::remove(Texto(nombre.c_str()))) {
        const DString error = DString("Error: File could not be deleted: ") + nombre;
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
        return;
    }
    // Reached only after the file is gone. Erasing entry 3 turns the old 4 into 3, so the indexes
    // held by the rows are out of date until Rellena rebuilds them.
    Resultados.erase(Resultados.begin() + s[0]);
    Rellena(-1);
}

// Every local map of the selected row's folder that lies at the position is opened.
void TForm_Buscar_Prox::PopupTodosCarpetaClick()
{
    const std::vector<int> s = Seleccionados();
    if (s.size() != 1) return;
    const QString carpeta = Carpeta(Resultados[size_t(s[0])]);
    // carpeta_ collects file paths for Respuesta, while carpeta is the folder being compared. The
    // loop goes through all of Resultados, so maps hidden by the check boxes are taken too. If the
    // folder has no local map, as may happen from a track's row, the dialog stays open.
    carpeta_.clear();
    for (const TItemElemRectRet& r : Resultados)
        if (r.Tipo == Tipo_Indice_Mapas && !r.Remoto && Carpeta(r) == carpeta) carpeta_.push_back(r.Fichero.c_str());
    if (!carpeta_.empty()) accept();
}

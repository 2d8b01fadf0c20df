/*
 * Shows the datum list as a table and edits the list in memory as cells are typed, keeping row
 * numbers equal to datum indexes. Edits and deletions raise a changed flag, and deletions are also
 * noted by index. Both ways of closing, done and closeEvent, pass through one query that saves the
 * list, reads it again from the files or keeps the dialog open. The settings are told of deleted
 * datums after a successful save.
 */
#include "coords/forms/Unit_form_datums.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Registro_forms.h"
#include "platform/ui/Ancho_columnas.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <cstdlib>

namespace {

// The column order is shared by the header labels, the widths, the cells of Llena_Tabla and the
// case numbers of the edit handler; a change in one needs the same change in the others.
constexpr int Columnas = 9;
constexpr int Estilo_Pregunta = 3 + 32;

// The format must take exactly one double, whatever its precision.
QString Numero(const char* formato, double v)
{
    DString t;
    t.Formatea(formato, v);
    return QString::fromUtf8(t.c_str());
}

} // namespace

TForm_Lista_Datums::TForm_Lista_Datums(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      tabla_(new QTableWidget(this)), bot_eliminar_(new QPushButton(this)), bot_anyadir_(new QPushButton(this)),
      bot_salir_(new QPushButton(this))
{
    setObjectName("Form_Lista_Datums");
    tabla_->setObjectName("StringGridDatums");
    bot_eliminar_->setObjectName("BotEliminar");
    bot_anyadir_->setObjectName("BotAnyadir");
    bot_salir_->setObjectName("BotSalir");
    resize(820, 420);
    tabla_->setGeometry(0, 0, 820, 376);
    tabla_->setColumnCount(Columnas);
    tabla_->verticalHeader()->hide();
    tabla_->verticalHeader()->setDefaultSectionSize(18);
    tabla_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    tabla_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    bot_eliminar_->setGeometry(8, 384, 90, 28);
    bot_anyadir_->setGeometry(106, 384, 90, 28);
    bot_salir_->setGeometry(722, 384, 90, 28);
    Prepara_Form(this);
    connect(tabla_, &QTableWidget::cellChanged, this, &TForm_Lista_Datums::StringGridDatumsSetEditText);
    connect(bot_anyadir_, &QPushButton::clicked, this, &TForm_Lista_Datums::BotAnyadirClick);
    connect(bot_eliminar_, &QPushButton::clicked, this, &TForm_Lista_Datums::BotEliminarClick);
    connect(bot_salir_, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to the widgets made above and fills the table from the list.
    FormActivate();
}

void TForm_Lista_Datums::FormActivate()
{
    modificado_ = false;
    eliminados_.clear();
    setWindowTitle(QString::fromUtf8(IdiomaOpciones.Texto(38)));
    bot_anyadir_->setText(QString::fromUtf8(IdiomaOpciones.Texto(39)));
    bot_eliminar_->setText(QString::fromUtf8(IdiomaOpciones.Texto(41)));
    bot_salir_->setText(Texto_Idioma(IdiomaWindows.Linea(4)));
    tabla_->setHorizontalHeaderLabels({"Name", "Radius(a)", "1/f", "Delta X", "Delta Y", "Delta Z",
                                       "# in the TopNavigator", "Alternative Names", "ECW name"});
    const int anchos[Columnas] = {150, 70, 70, 64, 64, 64, 100, 100, 100};
    for (int c = 0; c < Columnas; c++) tabla_->setColumnWidth(c, anchos[c]);
    ui::Ensancha_A_Cabeceras(*tabla_->horizontalHeader());
    bot_anyadir_->setVisible(editable_);
    bot_eliminar_->setVisible(editable_);
    Llena_Tabla();
}

// One row per datum in list order (the grid's header row is the table's header).
void TForm_Lista_Datums::Llena_Tabla()
{
    // Setting an item raises cellChanged just as typing does. Without this flag the handler would
    // take the fill for edits, and for a built-in row it would call Llena_Tabla again from inside
    // itself.
    llenando_ = true;
    const TListaDatums& lista = Lista_Datums();
    tabla_->setRowCount(lista.Num_Datums());
    for (int i = 0; i < lista.Num_Datums(); i++) {
        const TDatum& d = lista.Datum(i);
        const QString celdas[Columnas] = {QString::fromUtf8(d.nombre.c_str()),
                                          Numero("%.11g", d.semieje_mayor),
                                          Numero("%f", d.inv_aplanamiento),
                                          Numero("%lg", d.dx),
                                          Numero("%lg", d.dy),
                                          Numero("%lg", d.dz),
                                          QString::number(d.num_dispositivo),
                                          QString::fromUtf8(d.alias.c_str()),
                                          QString::fromUtf8(d.nombre_ecw.c_str())};
        for (int c = 0; c < Columnas; c++) {
            auto* item = new QTableWidgetItem(celdas[c]);
            // New items are editable by default; the first Num_Fijos() rows are the built-in
            // datums and lose that flag.
            if (i < lista.Num_Fijos()) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            tabla_->setItem(i, c, item);
        }
    }
    llenando_ = false;
}

// A typed cell: stored in a user datum when acceptable; a built-in datum's cell, or
// a refused radius or flattening, shows the stored value again.
void TForm_Lista_Datums::StringGridDatumsSetEditText(int fila, int columna)
{
    if (llenando_) return;
    TListaDatums& lista = Lista_Datums();
    const int indice = fila;
    // Row 0 is refused even if the list had no built-in datums, and the upper bound keeps the
    // index inside the list before Datum() is asked for it.
    if (indice <= 0 || indice < lista.Num_Fijos() || indice >= lista.Num_Datums()) {
        Llena_Tabla();
        return;
    }
    TDatum& d = lista.Datum(indice);
    const std::string texto = tabla_->item(fila, columna)->text().toStdString();
    // Text that is not a number reads as 0. The ranges of the radius and of 1/f refuse that, while
    // a shift or the device number takes it as 0.
    const double v = std::atof(texto.c_str());
    bool guardado = true;
    switch (columna) {
    case 0: d.nombre = texto.c_str(); break;
    case 1:
        // The radius is in metres: 6378137 is accepted, while the same radius typed in kilometres,
        // 6378.137, is refused.
        guardado = v >= 6000000 && v <= 7000000;
        if (guardado) d.semieje_mayor = v;
        break;
    case 2:
        // The column holds the inverse flattening: 298.257 is accepted, the flattening itself,
        // about 0.00335, is refused.
        guardado = v >= 100 && v <= 500;
        if (guardado) d.inv_aplanamiento = v;
        break;
    case 3: d.dx = v; break;
    case 4: d.dy = v; break;
    case 5: d.dz = v; break;
    case 6: d.num_dispositivo = int(v); break;
    case 7: d.alias = texto.c_str(); break;
    default: d.nombre_ecw = texto.c_str(); break;
    }
    // A refused value has not touched the datum, so filling the table again brings the stored
    // number back and the changed flag stays as it was.
    if (guardado) modificado_ = true;
    else Llena_Tabla();
}

void TForm_Lista_Datums::BotAnyadirClick()
{
    Lista_Datums().Anyade("New Datum");
    Llena_Tabla();
    // The table has to be filled again before this, so that rowCount() counts the new row.
    tabla_->setCurrentCell(tabla_->rowCount() - 1, 0);
}

void TForm_Lista_Datums::BotEliminarClick()
{
    const int indice = tabla_->currentRow();
    TListaDatums& lista = Lista_Datums();
    // With no current cell the row is -1, which stops here together with row 0 and the built-in
    // datums.
    if (indice < lista.Num_Fijos() || indice <= 0 || indice >= lista.Num_Datums()) return;
    lista.Elimina(indice, false);
    // The index counts in the list as it stood at this deletion, with the earlier ones already
    // done, so the entries have meaning only when replayed in the same order.
    eliminados_.push_back(indice);
    modificado_ = true;
    Llena_Tabla();
}

// Cancel, or a save that fails, returns false with the edits and the noted deletions still in
// place, so the user can go on or try again.
bool TForm_Lista_Datums::FormCloseQuery()
{
    if (!modificado_) return true;
    const int r = ui::Caja_Mensaje(IdiomaOpciones.Texto(40), IdiomaGPS.Texto(1), Estilo_Pregunta, this);
    if (r == ui::Resultado_Cancelar) return false;
    TListaDatums& lista = Lista_Datums();
    if (r == ui::Resultado_Si) {
        if (!lista.Guarda()) return false;
        // Done after the save, so that the settings do not follow a deletion that was dropped or
        // never reached the files.
        for (const int i : eliminados_) Ajustes_Coord().Datum_Eliminado(i);
    } else {
        // The edits are dropped: memory goes back to what the files hold.
        DString error;
        lista.Vacia();
        lista.Lee(error);
    }
    // Closing by the window button asks twice: QDialog::closeEvent calls reject, which arrives at
    // done. The cleared flag lets that second query pass without another message box.
    modificado_ = false;
    eliminados_.clear();
    return true;
}

// The exit button and the Escape key both end in reject and so come through here; not calling the
// base keeps the dialog open.
void TForm_Lista_Datums::done(int resultado)
{
    if (FormCloseQuery()) QDialog::done(resultado);
}

void TForm_Lista_Datums::closeEvent(QCloseEvent* evento)
{
    if (FormCloseQuery()) QDialog::closeEvent(evento);
    else evento->ignore();
}

namespace {

const ui::TRegistro_Form registro("TForm_Lista_Datums", [](const ui::TContexto_Form&, std::string&) {
    return std::make_unique<ui::TForm_Creado>(new TForm_Lista_Datums);
});

} // namespace

/*
 * Maps the columns of a delimited text file to data fields over a preview of its first lines.
 * Muestra reads the lines once and runs the dialog; a click on a separator box goes through
 * Cambia_Separadores, which rebuilds the separator texts and has Rellena_Vista cut the stored
 * lines again and make new choosers. Coloca_Combos keeps the choosers over their columns when the
 * grid scrolls or a column is resized. accept checks the choice and stores it in elegidos_, from
 * where Muestra copies it to the caller once the dialog has closed.
 */
#include "exchange/forms/Unit_form_importar_txt.h"

#include "app/view/Mensaje_zarvo.h"
#include "base/Idioma_zarvogps.h"
#include "data/Catalogo_campos.h"
#include "exchange/Importa_texto.h"

#include "ui_Unit_form_importar_txt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int Max_Lineas = 100;
constexpr int Ancho_Columna = 100;
constexpr int Alto_Fila = 20;
constexpr int Linea_Separadores = 47, Linea_Columnas = 48, Linea_Faltan_XY = 49; // TIdiomaBalizas
constexpr int Linea_No_Importar = 174, Linea_Titulo = 1;                         // TIdiomaGPS

QString Q(const char* t)
{
    return QString::fromUtf8(t);
}

// The lines of the file that are not empty, at most the first hundred.
std::vector<std::string> Lineas_Fichero(const char* fichero)
{
    std::string texto;
    Lee_Texto_Importa(fichero, texto);
    std::vector<std::string> lineas;
    Separa_Campos_Linea(texto.c_str(), lineas, "\r\n");
    // Empty pieces go before the limit is applied, so the hundred counts lines with text: 30 blank
    // and 120 filled lines give 100 rows.
    lineas.erase(std::remove(lineas.begin(), lineas.end(), std::string()), lineas.end());
    if (lineas.size() > size_t(Max_Lineas)) lineas.resize(Max_Lineas);
    return lineas;
}

QString Nombre_Campo(int id)
{
    // A negative id is no field, so its text comes from the language table and not from the field
    // names.
    if (id < 0) return Q(IdiomaGPS.Texto(Linea_No_Importar));
    DString texto;
    Retorna_Nombre_Campo(id, texto);
    return Q(texto.c_str());
}

} // namespace

TForm_Importar_TXT::TForm_Importar_TXT(QWidget* padre)
    : QDialog(padre, Qt::Tool), ui_(std::make_unique<Ui::TForm_Importar_TXT>())
{
    ui_->setupUi(this);
    // clicked, unlike toggled, is not emitted by setChecked, so Cambia_Separadores can clear the
    // space box without being called again.
    for (QCheckBox* c : {ui_->CheckBoxComa, ui_->CheckBoxEspacio, ui_->CheckBoxTAB, ui_->CheckBoxPuntoyComa})
        connect(c, &QCheckBox::clicked, this, &TForm_Importar_TXT::Cambia_Separadores);
    connect(ui_->BotOk, &QPushButton::clicked, this, &TForm_Importar_TXT::accept);
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    QTableWidget* g = ui_->StringGridFitx;
    g->verticalHeader()->hide();
    g->horizontalHeader()->hide();
    g->horizontalHeader()->setDefaultSectionSize(Ancho_Columna);
    g->verticalHeader()->setDefaultSectionSize(Alto_Fila);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Coloca_Combos(); });
    connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Coloca_Combos(); });
}

TForm_Importar_TXT::~TForm_Importar_TXT() = default;

bool TForm_Importar_TXT::Muestra(const char* titulo, const char* fichero, const TCampos& disponibles,
                                 TCampos& elegidos, DString& separadores, DString& secundarios, bool* corta_tramos)
{
    setWindowTitle(Q(titulo));
    ui_->GroupBoxSeparadores->setTitle(Q(IdiomaBalizas.Texto(Linea_Separadores)));
    ui_->GroupBoxColumnas->setTitle(Q(IdiomaBalizas.Texto(Linea_Columnas)));
    ui_->BotOk->setText(Q(IdiomaWindows.Aceptar->texto));
    ui_->BotCancel->setText(Q(IdiomaWindows.Cancelar->texto));
    ui_->CheckBoxSeparadorTramos->setChecked(true);
    ui_->CheckBoxSeparadorTramos->setVisible(corta_tramos != nullptr);
    disponibles_.clear();
    // The ids keep the order of the chooser entries, so an entry's index is also the index of its
    // id here; accept relies on that.
    for (int i = 0; i < disponibles.Num(); i++) disponibles_.push_back(disponibles[i].id);
    lineas_ = Lineas_Fichero(fichero);
    Cambia_Separadores();
    // Cancel returns before any output is written, so the caller's fields and separators stay as
    // they were.
    if (exec() != QDialog::Accepted) return false;
    while (elegidos.Num() > 0) elegidos.Borra(0);
    for (int id : elegidos_) elegidos.Inserta(new TDatosCampo(id));
    separadores = separadores_.c_str();
    secundarios = secundarios_.c_str();
    if (corta_tramos) *corta_tramos = ui_->CheckBoxSeparadorTramos->isChecked();
    return true;
}

void TForm_Importar_TXT::Cambia_Separadores()
{
    separadores_.clear();
    if (ui_->CheckBoxComa->isChecked()) separadores_ += ',';
    if (ui_->CheckBoxPuntoyComa->isChecked()) separadores_ += ';';
    if (ui_->CheckBoxTAB->isChecked()) separadores_ += '\t';
    // Space needs a main separator beside it: with comma, semicolon and tab all off, its box is
    // cleared and disabled. This must come before secundarios_ is taken from the box.
    if (separadores_.empty()) ui_->CheckBoxEspacio->setChecked(false);
    ui_->CheckBoxEspacio->setEnabled(!separadores_.empty());
    secundarios_ = ui_->CheckBoxEspacio->isChecked() ? " " : "";
    Rellena_Vista();
}

void TForm_Importar_TXT::Rellena_Vista()
{
    QTableWidget* g = ui_->StringGridFitx;
    g->clear();
    g->setRowCount(int(lineas_.size()));
    // Starts at one column and widens as longer lines turn up: lines of 3, 7 and 5 values end with
    // 7 columns.
    g->setColumnCount(1);
    std::vector<std::string> valores;
    for (size_t f = 0; f < lineas_.size(); f++) {
        if (separadores_.empty()) valores = {lineas_[f]};
        else Separa_Campos_Linea(lineas_[f].c_str(), valores, separadores_.c_str(), secundarios_.c_str());
        if (int(valores.size()) > g->columnCount()) g->setColumnCount(int(valores.size()));
        for (size_t c = 0; c < valores.size(); c++) {
            std::replace(valores[c].begin(), valores[c].end(), '\t', ' ');
            g->setItem(int(f), int(c), new QTableWidgetItem(Q(valores[c].c_str())));
        }
    }
    for (QComboBox* c : combos_) delete c;
    combos_.clear();
    // There are at least as many choosers as available fields: 12 fields over 5 columns give 12.
    // They are made anew, so a change of separators puts them all back on the first field.
    const int n = std::max(int(disponibles_.size()), g->columnCount());
    for (int i = 0; i < n; i++) {
        auto* combo = new QComboBox(ui_->PanelCombos);
        combo->setObjectName(QString("ComboCampo%1").arg(i));
        for (int id : disponibles_) combo->addItem(Nombre_Campo(id));
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        combos_.push_back(combo);
    }
    Coloca_Combos();
}

// Choosers of columns scrolled out on the left are hidden; the others stand over
// their columns, 1 pixel apart; choosers beyond the grid's columns are 100 wide.
void TForm_Importar_TXT::Coloca_Combos()
{
    QTableWidget* g = ui_->StringGridFitx;
    // columnAt gives -1 when no column lies at the left edge, as with a scrolled-out or empty
    // view; chooser 0 is then the first.
    const int primera = g->columnAt(0) < 0 ? 0 : g->columnAt(0);
    int x = 3;
    for (int i = 0; i < int(combos_.size()); i++) {
        QComboBox* c = combos_[i];
        if (i < primera) {
            c->hide();
            continue;
        }
        // With primera 2 and columns 100 wide, chooser 2 stands at x 3 and chooser 3 at 104.
        const int ancho = i < g->columnCount() ? g->columnWidth(i) : Ancho_Columna;
        c->setGeometry(x, 2, ancho, ui_->ScrollCombos->height() - 2);
        c->show();
        x += ancho + 1;
    }
    ui_->PanelCombos->resize(std::max(x, ui_->ScrollCombos->width()), ui_->ScrollCombos->height());
}

void TForm_Importar_TXT::accept()
{
    std::vector<int> elegidos;
    for (QComboBox* c : combos_) {
        // Without available fields the choosers have index -1, and OK then leaves the dialog open.
        if (c->currentIndex() < 0 || c->currentIndex() >= int(disponibles_.size())) return;
        elegidos.push_back(disponibles_[size_t(c->currentIndex())]);
    }
    // Only the presence of both coordinates is tested, so one field may be chosen for several
    // columns.
    const bool x = std::find(elegidos.begin(), elegidos.end(), Campo_Importa_X) != elegidos.end();
    const bool y = std::find(elegidos.begin(), elegidos.end(), Campo_Importa_Y) != elegidos.end();
    if (!x || !y) {
        Mensaje_Estilo(IdiomaBalizas.Texto(Linea_Faltan_XY), IdiomaGPS.Texto(Linea_Titulo), Estilo_Error);
        return;
    }
    elegidos_ = std::move(elegidos);
    QDialog::accept();
}

int TForm_Importar_TXT::Num_Filas() const
{
    return ui_->StringGridFitx->rowCount();
}

int TForm_Importar_TXT::Num_Columnas() const
{
    return ui_->StringGridFitx->columnCount();
}

/*
 * Lets the user pick one or several waypoints from a set shown as a list. Prepara records where
 * the answer goes: an index for a single choice, or a destination set for a multiple one. Rellena
 * fills the list and huecos_ side by side, and BotOkClick uses huecos_ to turn a list row back
 * into a slot of the set. Form_Seleccion_Baliza returns one shared form, so the state of the last
 * call stays in it until Prepara replaces it.
 */
#include "data/forms/Unit_form_seleccion_baliza.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "platform/ui/Fuente_interfaz.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int Tipo_Dialogo_Balizas = 4;

QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

TForm_Seleccion_Baliza::TForm_Seleccion_Baliza(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Seleccion_Baliza");
    resize(522, 244);
    lista_ = new QListWidget(this);
    lista_->setObjectName("ListBoxBalizas");
    auto* panel = new QWidget(this);
    auto* botones = new QHBoxLayout(panel);
    ok_ = new QPushButton(panel);
    ok_->setObjectName("BotOk");
    ok_->setDefault(true);
    cancelar_ = new QPushButton(panel);
    cancelar_->setObjectName("BotCancel");
    abrir_ = new QPushButton(panel);
    abrir_->setObjectName("BotAbrir");
    botones->addWidget(abrir_);
    botones->addStretch();
    botones->addWidget(ok_);
    botones->addWidget(cancelar_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lista_, 1);
    todo->addWidget(panel);
    connect(ok_, &QPushButton::clicked, this, &TForm_Seleccion_Baliza::BotOkClick);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(abrir_, &QPushButton::clicked, this, &TForm_Seleccion_Baliza::BotAbrirClick);
    // A double click answers like OK, with the rows selected at that moment.
    connect(lista_, &QListWidget::itemDoubleClicked, this, &TForm_Seleccion_Baliza::BotOkClick);
}

// The two Ejecuta methods pass either an index or a destination, and the other as null. The
// destination decides the selection mode here, and the index decides the branch in BotOkClick.
// None of these objects is owned, so they must live until the dialog closes.
void TForm_Seleccion_Baliza::Prepara(int* indice, TBalizasBase* destino, TBalizasBase* balizas, bool con_abrir)
{
    indice_ = indice;
    destino_ = destino;
    balizas_ = balizas;
    lista_->setSelectionMode(destino ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    abrir_->setVisible(con_abrir);
    FormActivate();
}

bool TForm_Seleccion_Baliza::Ejecuta(int& indice, TBalizasBase* balizas, bool con_abrir)
{
    Prepara(&indice, nullptr, balizas, con_abrir);
    // On Cancel the index keeps the caller's value, as only BotOkClick writes it.
    return exec() == QDialog::Accepted;
}

bool TForm_Seleccion_Baliza::Ejecuta_Multiple(TBalizasBase* destino, TBalizasBase* balizas, bool con_abrir)
{
    Prepara(nullptr, destino, balizas, con_abrir);
    return exec() == QDialog::Accepted;
}

void TForm_Seleccion_Baliza::FormActivate()
{
    setWindowTitle(Texto(IdiomaBalizas.Texto(8)));
    abrir_->setText(Texto(IdiomaBalizas.Texto(10)));
    ok_->setText(Texto(IdiomaWindows.Texto(0)));
    cancelar_->setText(Texto(IdiomaWindows.Texto(1)));
    if (balizas_) Rellena();
}

void TForm_Seleccion_Baliza::Rellena()
{
    // Both are emptied together, because row n of the list must always match entry n of huecos_.
    lista_->clear();
    huecos_.clear();
    for (int i = 0; i < balizas_->Num_Balizas(); i++) {
        // Empty slots get no row. With slots 0, 2 and 3 in use, huecos_ is {0, 2, 3} and row 1
        // stands for slot 2.
        if (!balizas_->Existe_Baliza(i)) continue;
        const TBaliza& b = balizas_->Retorna_Baliza(i);
        DString linea(b.nombre);
        linea << "\t" << b.descripcion;
        lista_->addItem(Texto(linea.c_str()));
        huecos_.push_back(i);
    }
}

void TForm_Seleccion_Baliza::BotOkClick()
{
    if (indice_) {
        const int fila = lista_->currentRow();
        // The current row can be unselected in Qt, and it is -1 when there is none. In these cases
        // nothing is written and the dialog stays open.
        if (fila < 0 || fila >= int(huecos_.size()) || !lista_->item(fila)->isSelected()) return;
        // The slot, not the line: empty slots before it would point to another waypoint.
        *indice_ = huecos_[size_t(fila)];
    } else if (destino_ && balizas_) {
        // The copies go in list order, not in the order of the clicks. Unlike the single choice,
        // an empty selection is accepted and adds nothing.
        for (int fila = 0; fila < lista_->count() && fila < int(huecos_.size()); fila++) {
            if (!lista_->item(fila)->isSelected()) continue;
            // The destination gets a waypoint of its own, and the one in the source set stays
            // where it is.
            auto* copia = new TBaliza(nullptr);
            copia->Copia(balizas_->Retorna_Baliza(huecos_[size_t(fila)]));
            destino_->Anyadir_Baliza(copia, -1, true);
        }
    }
    accept();
}

void TForm_Seleccion_Baliza::BotAbrirClick()
{
    DString nombre;
    // With no set to load into, or when the question is cancelled, the list stays as it was.
    if (!balizas_ || !Pregunta_Nombre_Archivo(Tipo_Dialogo_Balizas, nombre, 0, IdiomaBalizas.Texto(10))) return;
    DString error;
    // The file is read into the very set the caller passed, so a later Cancel does not undo it.
    // The rows are rebuilt because the slots may have changed, and this drops the selection.
    if (Abre_Elemento(*balizas_, nombre.c_str(), error)) Rellena();
    else Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(1), Estilo_Informacion);
}

TForm_Seleccion_Baliza& Form_Seleccion_Baliza()
{
    // Made again when the window that owned it is gone.
    static QPointer<TForm_Seleccion_Baliza> form;
    if (!form) {
        // The main window is the parent and deletes the form with itself; the QPointer then reads
        // null and the next call comes through here.
        form = new TForm_Seleccion_Baliza(AForm_Pentaloc());
        ui::Ajusta_Fuentes_Form(form);
    }
    // The reference is good only while the main window lives, so callers should ask again rather
    // than keep it.
    return *form;
}

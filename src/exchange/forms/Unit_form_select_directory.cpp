/*
 * Lets the user pick a folder in a tree that is read from disk one level at a time. Prepara
 * chooses the root, fills the root list and builds the tree; the first showEvent then opens the
 * tree down to the starting folder and sets activo_. From then on a change of the current node
 * updates actual_ and calls the callback, and Ejecuta returns actual_ on OK. Each node carries its
 * full path as user data, and a child without that data marks a folder not yet read.
 */
#include "exchange/forms/Unit_form_select_directory.h"

#include "base/Fichero_idioma.h"
#include "base/Idioma_zarvogps.h"

#include "ui_Unit_form_select_directory.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

#include <strings.h>

namespace {

constexpr const char* Texto_Provisional = "provisional";

QString Q(const char* t)
{
    return QString::fromUtf8(t);
}

DString Ruta(const QTreeWidgetItem* nodo)
{
    return DString(nodo->data(0, Qt::UserRole).toString().toUtf8().constData());
}

// The placeholder child has a text but no user data, which tells it from a real folder, even one
// of the same name.
bool Tiene_Ruta(const QTreeWidgetItem* nodo)
{
    return nodo->data(0, Qt::UserRole).isValid();
}

bool Es_Separador(char c)
{
    return c == '/' || c == '\\';
}

// The root without its trailing separator.
std::string Sin_Separador(std::string r)
{
    while (r.size() > 1 && Es_Separador(r.back())) r.pop_back();
    return r;
}

// Whether the folder lies strictly below the root (ignoring case).
bool Debajo_De(const std::string& carpeta, const std::string& raiz)
{
    // For the root "/maps/" the compared part is "/maps": "/maps/es" is below it, while "/mapsets"
    // fails because its sixth character is no separator. The root itself is too short to count.
    const std::string r = Sin_Separador(raiz);
    return carpeta.size() > r.size() + 1 && strncasecmp(carpeta.c_str(), r.c_str(), r.size()) == 0 &&
           Es_Separador(carpeta[r.size()]);
}

// Qt stacks override cursors, so these objects may nest, as when Selecciona_Actual expands a node
// and Carga_Hijos runs inside it.
class TCursorEspera {
public:
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TForm_SelectDirectory::TForm_SelectDirectory(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_SelectDirectory>())
{
    ui_->setupUi(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->ComboBoxCarpetas, &QComboBox::currentIndexChanged, this, &TForm_SelectDirectory::ComboBoxCarpetasChange);
    connect(ui_->TreeViewCarpetas, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* nodo, QTreeWidgetItem*) { TreeViewCarpetasChange(nodo); });
    connect(ui_->TreeViewCarpetas, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* nodo) {
        // A single child without a path means the level is still unread. A level already loaded is
        // not read again when it is closed and reopened.
        if (nodo->childCount() == 1 && !Tiene_Ruta(nodo->child(0))) Carga_Hijos(nodo);
    });
}

TForm_SelectDirectory::~TForm_SelectDirectory() = default;

void TForm_SelectDirectory::Prepara(const char* titulo, const char* mensaje, const DString& carpeta,
                                    const Vector<DString>& raices, TCallback callback)
{
    activo_ = false;
    // Only the address is kept, and the root list's handler reads it later, so the caller's vector
    // must live as long as the dialog is in use.
    raices_ = &raices;
    callback_ = std::move(callback);
    actual_ = carpeta;
    indice_raiz_ = 0;
    // The first root with the folder below it wins; if there is none, index 0 stays.
    for (int i = 0; i < raices.Num(); i++)
        if (Debajo_De(actual_.Std(), raices[i].Std())) {
            indice_raiz_ = i;
            break;
        }
    raiz_ = raices.Num() > 0 ? raices[indice_raiz_] : DString();
    setWindowTitle(Q(titulo));
    ui_->LabelMsg->setText(Q(mensaje));
    {
        // Filling the list changes its current index; with signals blocked, ComboBoxCarpetasChange
        // stays out of it and the tree is built once, below.
        const QSignalBlocker bloqueo(ui_->ComboBoxCarpetas);
        ui_->ComboBoxCarpetas->clear();
        for (int i = 0; i < raices.Num(); i++) ui_->ComboBoxCarpetas->addItem(Q(raices[i]));
        ui_->ComboBoxCarpetas->setCurrentIndex(indice_raiz_);
    }
    Construye_Arbol();
    ui_->BotOk->setText(Q(IdiomaWindows.Aceptar->texto));
    ui_->BotCancel->setText(Q(IdiomaWindows.Cancelar->texto));
}

bool TForm_SelectDirectory::Ejecuta(const char* titulo, const char* mensaje, DString& carpeta,
                                    const Vector<DString>& raices, TCallback callback)
{
    Prepara(titulo, mensaje, carpeta, raices, std::move(callback));
    // On Cancel carpeta is left alone, though the callback may already have seen other folders. On
    // OK without a new selection it gets the starting folder back.
    if (exec() != QDialog::Accepted) return false;
    carpeta = actual_;
    return true;
}

void TForm_SelectDirectory::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (activo_) return;
    // The starting selection is made while activo_ is still false, so it is not reported to the
    // callback. Later show events leave the user's selection alone.
    Selecciona_Actual();
    activo_ = true;
}

void TForm_SelectDirectory::Construye_Arbol()
{
    QTreeWidget* arbol = ui_->TreeViewCarpetas;
    const QSignalBlocker bloqueo(arbol);
    arbol->clear();
    if (raiz_.Es_Vacia()) return;
    auto* nodo = new QTreeWidgetItem(arbol, QStringList(Q(raiz_)));
    nodo->setData(0, Qt::UserRole, Q(raiz_));
    nodo->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // With the tree's signals blocked, setExpanded does not reach the itemExpanded handler, so the
    // first level is loaded by hand.
    Carga_Hijos(nodo);
    nodo->setExpanded(true);
}

void TForm_SelectDirectory::Carga_Hijos(QTreeWidgetItem* nodo)
{
    if (!Tiene_Ruta(nodo)) return;
    TCursorEspera espera;
    qDeleteAll(nodo->takeChildren());
    const QDir carpeta(Q(Ruta(nodo)));
    const QStringList nombres = carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : nombres) {
        auto* hijo = new QTreeWidgetItem(nodo, QStringList(n));
        hijo->setData(0, Qt::UserRole, carpeta.filePath(n));
        hijo->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        // The placeholder gives every folder an expansion mark without looking inside it; for an
        // empty folder the mark goes when it is expanded.
        new QTreeWidgetItem(hijo, QStringList(Texto_Provisional));
    }
}

QTreeWidgetItem* TForm_SelectDirectory::Busca_Nodo(const DString& carpeta) const
{
    const std::string buscada = Sin_Separador(carpeta.Std());
    // Finds only nodes already loaded, so the levels above a folder must be expanded before it is
    // searched for.
    for (QTreeWidgetItemIterator it(ui_->TreeViewCarpetas); *it; ++it)
        if (Tiene_Ruta(*it) && strcasecmp(Sin_Separador(Ruta(*it).Std()).c_str(), buscada.c_str()) == 0) return *it;
    return nullptr;
}

void TForm_SelectDirectory::Abre_Nodo(QTreeWidgetItem* nodo)
{
    ui_->TreeViewCarpetas->setCurrentItem(nodo);
    nodo->setExpanded(true);
    ui_->TreeViewCarpetas->scrollToItem(nodo);
}

void TForm_SelectDirectory::Selecciona_Actual()
{
    TCursorEspera espera;
    if (QTreeWidgetItem* nodo = Busca_Nodo(actual_)) {
        Abre_Nodo(nodo);
        return;
    }
    const std::string carpeta = actual_.Std(), raiz = Sin_Separador(raiz_.Std());
    if (!Debajo_De(carpeta, raiz)) return;
    // Walks down one name at a time: for root "/maps" and folder "/maps/es/norte" it expands
    // "/maps/es", whose loading creates the node "/maps/es/norte" for the next turn. At a name
    // that is not found the walk stops, with the levels above left open.
    std::string camino = raiz;
    size_t i = raiz.size() + 1;
    while (i < carpeta.size()) {
        size_t j = i;
        while (j < carpeta.size() && !Es_Separador(carpeta[j])) j++;
        camino += "/" + carpeta.substr(i, j - i);
        QTreeWidgetItem* nodo = Busca_Nodo(DString(camino.c_str()));
        if (!nodo) break;
        nodo->setExpanded(true);
        i = j + 1;
    }
    if (QTreeWidgetItem* nodo = Busca_Nodo(actual_)) Abre_Nodo(nodo);
}

void TForm_SelectDirectory::TreeViewCarpetasChange(QTreeWidgetItem* nodo)
{
    if (!nodo || !Tiene_Ruta(nodo) || !activo_) return;
    actual_ = Ruta(nodo);
    if (callback_) callback_(actual_);
}

void TForm_SelectDirectory::ComboBoxCarpetasChange(int indice)
{
    // An index of -1, which Qt sends for a list without selection, is ignored, and choosing the
    // same root again keeps the tree as it is.
    if (!raices_ || indice == indice_raiz_ || indice < 0 || indice >= raices_->Num()) return;
    indice_raiz_ = indice;
    raiz_ = (*raices_)[indice];
    Construye_Arbol();
}

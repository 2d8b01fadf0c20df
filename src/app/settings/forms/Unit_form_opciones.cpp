/*
 * Builds the options dialog from lists of page classes, loads the pages when it is shown and saves
 * them when it is accepted. Each Ejecuta call fills an environment and passes it to
 * Prepara_Completo or Prepara_Llamada, which clear the old pages and add new ones through
 * Fabrica_Pagina before the window opens. A page has the same index in paginas_, in the stack and
 * in the tab bar, while its tree node holds a pointer to its widget. Cancelling closes the dialog
 * without calling Guarda on the pages.
 */
#include "app/settings/forms/Unit_form_opciones.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Formularios_graficas.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Cursor_espera.h"
#include "platform/ui/Registro_forms.h"
#include "view3d/forms/Unit_frame_3d.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace {

// The pages' environment over the viewer and the frames the dialog was handed.
TEntorno_Opciones Entorno(TDatos_ZarvoGPS* visor, const TFramesOpciones& frames)
{
    TEntorno_Opciones e;
    e.visor = visor;
    // The frames arrive as more general types. The cast gives null both for a missing frame and
    // for one of another class, so the page factories need to test for null only.
    e.frame_3d = dynamic_cast<TFrame_3D*>(frames.frame_3d);
    e.graficas = dynamic_cast<TFrameGraficasBase*>(frames.graficas);
    return e;
}

// One entry of a tree: the page class, its depth (0 top level, 1 under the last
// entry of depth 0, ...) and its variant.
struct TEntradaArbol {
    const char* clase;
    // An entry may be at most one level deeper than the one before it; after a bigger jump its
    // parent is unknown and it would land under the root.
    int nivel;
    int modo;
};

// The 3-D group, at depth `base`.
std::vector<TEntradaArbol> Grupo_3D(int base)
{
    std::vector<TEntradaArbol> g;
    for (const char* c : {"TFrame_Opciones3D_Montanyas", "TFrame_Opciones3D_Mundial", "TFrame_Opciones3D_Fondo",
                          "TFrame_Opciones3D_Superposiciones", "TFrame_Opciones3D_Luces", "TFrame_Opciones3D_Track",
                          "TFrame_Opciones3D_Simulador", "TFrame_Opciones3D_GiroContinuo"})
        g.push_back({c, base, 0});
    // Variant 99 is the parent node, so it must come right before the three variants one level
    // deeper. With base 1 it sits at depth 1 and variants 0, 1 and 2 at depth 2.
    g.push_back({"TFrame_Opciones3D_Joystick", base, 99});
    for (int j = 0; j < 3; ++j)
        g.push_back({"TFrame_Opciones3D_Joystick", base + 1, j});
    for (const char* c : {"TFrame_Opciones3D_FullScreen", "TFrame_Opciones3D_VarioSound", "TFrame_Opciones3D_Movimientos"})
        g.push_back({c, base, 0});
    return g;
}

// The order here is the order of the tree and of the page indexes, and the first page that can be
// built is the one selected at the start.
std::vector<TEntradaArbol> Arbol_Completo()
{
    std::vector<TEntradaArbol> a = {
        {"TFrame_Opciones_Mapa", 0, 0},         {"TFrame_Opciones_Carpetas_Mapas", 1, 0},
        {"TFrame_Opciones_Generales", 0, 0},    {"TFrame_Opciones_Vis_Nocturna", 1, 0},
        {"TFrame_Opciones_Vista_2D", 0, 0},     {"TFrame_Opciones_Cuadricula", 1, 0},
        {"TFrame_Opciones3D_Joystick", 1, 3},   {"TFrame_Opciones_Vista_3D", 0, 0},
    };
    // Depth 1 hangs the group under the latest entry of depth 0, so this loop has to follow the
    // 3-D view page directly.
    for (const TEntradaArbol& e : Grupo_3D(1))
        a.push_back(e);
    for (const char* c : {"TFrame_Opciones_Coords", "TFrame_Opciones_Comm", "TFrame_Opciones_Carpetas"})
        a.push_back({c, 0, 0});
    a.push_back({"TFrame_Opciones_Animacion", 0, 0});
    a.push_back({"TFrame_Opciones_MovingMap", 0, 0});
    for (const char* c : {"TFrame_Opciones_MovingMap_Track", "TFrame_Opciones_MovingMap_TrackIcon",
                          "TFrame_Opciones_MovingMap_TrackLog", "TFrame_Opciones_Navegacion",
                          "TFrame_Opciones_Navegacion_OnRoad"})
        a.push_back({c, 1, 0});
    for (const char* c : {"TFrame_Opciones_Internacional", "TFrame_Opciones_Defecto", "TFrame_Opciones_Tracks",
                          "TFrame_Opciones_Teclas", "TFrame_Opciones_Waypoints", "TFrame_Opciones_Relieves",
                          "TFrame_Opciones_Graficas", "TFrame_Opciones_Fotos", "TFrame_Opciones_Video"})
        a.push_back({c, 0, 0});
    return a;
}

QString Quita_Primer_Ampersand(QString s)
{
    const qsizetype i = s.indexOf(u'&');
    if (i >= 0)
        s.remove(i, 1);
    return s;
}

// Searches depth first and compares widget pointers, not titles, so pages with the same title
// can't be mixed up. The start node itself isn't tested, and null means that the page has no node.
QTreeWidgetItem* Busca_Nodo(QTreeWidgetItem* nodo, const QWidget* pagina)
{
    for (int i = 0; i < nodo->childCount(); ++i) {
        QTreeWidgetItem* h = nodo->child(i);
        if (h->data(0, Qt::UserRole).value<QWidget*>() == pagina)
            return h;
        if (QTreeWidgetItem* r = Busca_Nodo(h, pagina))
            return r;
    }
    return nullptr;
}

// Writes one line for each node, parents before children, with two spaces for each level: a page
// under a top-level page is at level 2 below the root and gets four spaces.
void Texto_Nodo(const QTreeWidgetItem* nodo, int nivel, QString& out)
{
    out += QString(nivel * 2, u' ') + nodo->text(0) + u'\n';
    for (int i = 0; i < nodo->childCount(); ++i)
        Texto_Nodo(nodo->child(i), nivel + 1, out);
}

} // namespace

TForm_Opciones::TForm_Opciones(QWidget* parent) : QDialog(parent)
{
    setObjectName("TForm_Opciones");
    arbol_ = new QTreeWidget;
    arbol_->setObjectName("TreeViewOpciones");
    arbol_->setHeaderHidden(true);
    arbol_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arbol_->setMouseTracking(true);
    auto* derecha = new QWidget;
    derecha->setObjectName("PanelClient");
    auto* vd = new QVBoxLayout(derecha);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->setSpacing(0);
    pestanyas_ = new QTabBar;
    pestanyas_->setObjectName("PageControlOpciones");
    pestanyas_->setExpanding(false);
    paginas_stack_ = new QStackedWidget;
    vd->addWidget(pestanyas_);
    vd->addWidget(paginas_stack_, 1);
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName("SplitterOpciones");
    splitter_->addWidget(arbol_);
    splitter_->addWidget(derecha);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({140, 499});

    help_ = new QPushButton("&Help");
    help_->setObjectName("BotHelp");
    ok_ = new QPushButton("Aceptar");
    ok_->setObjectName("BotonOk");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancelar");
    cancel_->setObjectName("BotonCancel");
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(help_);
    abajo->addStretch(1);
    abajo->addWidget(ok_);
    abajo->addWidget(cancel_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(splitter_, 1);
    v->addLayout(abajo);
    resize(639, 363);

    QObject::connect(arbol_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nodo) {
        // The root node carries no widget, and the current node can be null while the tree is
        // emptied; in both cases the stack keeps its page.
        if (auto* p = nodo ? nodo->data(0, Qt::UserRole).value<QWidget*>() : nullptr)
            paginas_stack_->setCurrentWidget(p);
    });
    // Stack and tab bar drive each other. This doesn't loop, because Qt sends these signals only
    // when the index really changes.
    QObject::connect(paginas_stack_, &QStackedWidget::currentChanged, pestanyas_, &QTabBar::setCurrentIndex);
    QObject::connect(pestanyas_, &QTabBar::currentChanged, paginas_stack_, &QStackedWidget::setCurrentIndex);
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { BotonOkClick(); });
    QObject::connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(help_, &QPushButton::clicked, this, [this] { BotHelpClick(); });
    Prepara_Form(this);
    // The first call finds no pages and creates the root node. The other methods use raiz_ without
    // a test, so this has to happen in the constructor.
    Borra_Paginas();
}

// The pages are children of the stack and go with it through Qt's ownership; paginas_ holds plain
// pointers and frees nothing.
TForm_Opciones::~TForm_Opciones() = default;

// Adds one page to the stack, the tabs, paginas_ and the tree, and returns it so that the caller
// can use it as the parent of later pages. A null page is skipped and null comes back.
TFrame_Opciones* TForm_Opciones::Anyadir_Pagina(TFrame_Opciones* padre, TFrame_Opciones* frame, bool selecciona)
{
    if (!frame)
        return nullptr;
    QString titulo = frame->Titulo();
    // The capital goes after a leading ampersand: "&maps" becomes "&Maps". The size test covers an
    // empty title and one that is a lone ampersand.
    const int letra = titulo.startsWith(u'&') ? 1 : 0;
    if (letra < titulo.size())
        titulo[letra] = titulo[letra].toUpper();
    // The widget goes into the stack before its tab is made, because adding the first tab sends an
    // index change that the stack must be able to follow.
    paginas_stack_->addWidget(frame);
    pestanyas_->addTab(titulo);
    paginas_.push_back(frame);
    QTreeWidgetItem* nodo_padre = padre ? Busca_Nodo(raiz_, padre) : nullptr;
    auto* nodo = new QTreeWidgetItem(nodo_padre ? nodo_padre : raiz_, {Quita_Primer_Ampersand(titulo)});
    nodo->setData(0, Qt::UserRole, QVariant::fromValue<QWidget*>(frame));
    if (selecciona) {
        paginas_stack_->setCurrentWidget(frame);
        arbol_->setCurrentItem(nodo);
    }
    return frame;
}

// Empties the dialog for a new set of pages, which is what lets one dialog be prepared again and
// again. Afterwards the root node exists, without children.
void TForm_Opciones::Borra_Paginas()
{
    Barras_Cambiadas = false;
    while (!paginas_.empty()) {
        TFrame_Opciones* p = paginas_.back();
        paginas_.pop_back();
        // removeWidget only takes the page out of the stack and doesn't delete it, so the delete
        // is needed as well.
        paginas_stack_->removeWidget(p);
        delete p;
    }
    while (pestanyas_->count() > 0)
        pestanyas_->removeTab(pestanyas_->count() - 1);
    if (raiz_) {
        // The root is kept and only its children go; takeChildren detaches them from the tree and
        // leaves their deletion to the caller.
        qDeleteAll(raiz_->takeChildren());
        return;
    }
    raiz_ = new QTreeWidgetItem(arbol_, {QString::fromUtf8(IdiomaGPS.Texto(1))});
}

// Shows either the tree or the tab bar, never both. It is called after the pages are added, since
// the width is measured from their titles.
void TForm_Opciones::Muestra_Arbol(bool muestra)
{
    arbol_->setVisible(muestra);
    pestanyas_->setVisible(!muestra);
    raiz_->setExpanded(true);
    arbol_->expandAll();
    // The tree is as wide as its longest page title needs, at any size of the dialog.
    arbol_->resizeColumnToContents(0);
    const int ancho = arbol_->columnWidth(0) + 2 * arbol_->frameWidth() +
                      arbol_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, arbol_);
    arbol_->setMinimumWidth(ancho);
    QList<int> tamanos = splitter_->sizes();
    if (tamanos.size() == 2 && tamanos[0] < ancho) {
        // The tree's gain is taken from the page side: with sizes 140 and 499 and a needed width
        // of 180, the sizes become 180 and 459. The limit of 0 keeps a narrow dialog from giving a
        // negative size.
        tamanos[1] = std::max(0, tamanos[1] - (ancho - tamanos[0]));
        tamanos[0] = ancho;
        splitter_->setSizes(tamanos);
    }
}

// Selects the first page of the class in the order of adding, so for a class with several variants
// the earliest entry wins. An unknown class leaves the selection as it was.
void TForm_Opciones::Selecciona_Pagina(const char* clase)
{
    for (TFrame_Opciones* p : paginas_) {
        if (std::strcmp(p->Clase(), clase) != 0)
            continue;
        paginas_stack_->setCurrentWidget(p);
        if (QTreeWidgetItem* nodo = Busca_Nodo(raiz_, p))
            arbol_->setCurrentItem(nodo);
        return;
    }
}

TFrame_Opciones* TForm_Opciones::Pagina_Activa() const
{
    const int i = paginas_stack_->currentIndex();
    // The stack's index can be used on paginas_ because both are filled and emptied together. An
    // empty stack reports -1, which gives null.
    return i >= 0 && i < int(paginas_.size()) ? paginas_[size_t(i)] : nullptr;
}

namespace {

// Adds the entries of a tree whose page is built; a child whose parent was left
// out goes under the root.
void Anyade_Entradas(TForm_Opciones& form, const std::vector<TEntradaArbol>& entradas, const TEntorno_Opciones& dado)
{
    TEntorno_Opciones entorno = dado;
    // Pages are always given a flag to write to: the caller's, or else the dialog's own, which
    // Borra_Paginas has just reset.
    if (!entorno.barras_cambiadas) entorno.barras_cambiadas = &form.Barras_Cambiadas;
    std::vector<TFrame_Opciones*> ultimos;
    for (const TEntradaArbol& e : entradas) {
        // Keeps the latest page of each depth. Going from depth 2 back to 1 cuts the list to two
        // places, so a later entry can't hang under a branch already closed; a place that was
        // skipped is null.
        ultimos.resize(size_t(e.nivel) + 1, nullptr);
        TFrame_Opciones* padre = e.nivel > 0 ? ultimos[size_t(e.nivel) - 1] : nullptr;
        TFabrica_Pagina fabrica = Fabrica_Pagina(e.clase);
        TFrame_Opciones* p = fabrica ? fabrica(entorno, e.modo) : nullptr;
        // No pages so far and a page that was built: this selects the first real page even when
        // entries before it were left out.
        ultimos[size_t(e.nivel)] = form.Anyadir_Pagina(padre, p, form.Paginas().empty() && p);
    }
}

} // namespace

void TForm_Opciones::Prepara_Completo(const TEntorno_Opciones& entorno)
{
    Borra_Paginas();
    Anyade_Entradas(*this, Arbol_Completo(), entorno);
    Muestra_Arbol(true);
}

// Prepares one of the reduced dialogs by name: "3d" gives a tree, the names in the table give a
// single page without the tree. The old pages go before the name is looked up, so an unknown name
// returns false and leaves the dialog empty.
bool TForm_Opciones::Prepara_Llamada(const char* llamada, const TEntorno_Opciones& entorno)
{
    static const struct {
        const char* llamada;
        const char* clase;
    } solas[] = {{"comm", "TFrame_Opciones_Comm"},
                 {"teclas", "TFrame_Opciones_Teclas"},
                 {"simulador", "TFrame_Opciones3D_Simulador"},
                 {"relieves", "TFrame_Opciones_Relieves"},
                 {"track_movingmap", "TFrame_Opciones_MovingMap_Track"}};
    Borra_Paginas();
    if (std::strcmp(llamada, "3d") == 0) {
        std::vector<TEntradaArbol> e = {{"TFrame_Opciones_Animacion", 0, 1}};
        for (const TEntradaArbol& g : Grupo_3D(0))
            e.push_back(g);
        Anyade_Entradas(*this, e, entorno);
        Muestra_Arbol(true);
        return true;
    }
    for (const auto& s : solas) {
        if (std::strcmp(llamada, s.llamada) != 0)
            continue;
        Anyade_Entradas(*this, {{s.clase, 0, 0}}, entorno);
        Muestra_Arbol(false);
        return true;
    }
    return false;
}

void TForm_Opciones::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activa();
}

// Runs on showing, not on building, so pages are first built and selected and only then read their
// values. The wait cursor covers the loading of all pages, and a null mark means that there is
// nothing to restore.
void TForm_Opciones::Activa()
{
    setWindowTitle(QString::fromUtf8(IdiomaOpciones.Texto(0)).remove(u'&').remove(QStringLiteral("...")));
    void* marca = ui::Pon_Cursor_Espera();
    for (TFrame_Opciones* p : paginas_)
        p->Carga();
    if (marca)
        ui::Restaura_Cursor(marca);
    ok_->setText(Texto_Aceptar());
    cancel_->setText(Texto_Cancelar());
    help_->show();
}

void TForm_Opciones::Aplica()
{
    for (TFrame_Opciones* p : paginas_)
        p->Guarda();
}

// Saving comes before the base call, so the settings are already written when exec returns to the
// caller.
void TForm_Opciones::accept()
{
    Aplica();
    QDialog::accept();
}

void TForm_Opciones::BotHelpClick()
{
    if (TFrame_Opciones* p = Pagina_Activa())
        p->Ayuda();
}

QString TForm_Opciones::Texto_Arbol() const
{
    QString out;
    Texto_Nodo(raiz_, 0, out);
    return out;
}

bool TForm_Opciones::Muestra_Modal()
{
    return exec() == QDialog::Accepted;
}

bool TForm_Opciones::Ejecuta(TDatos_ZarvoGPS* visor, const TFramesOpciones& frames, uint8_t* idioma_cambiado,
                             bool* barras_cambiadas)
{
    TEntorno_Opciones entorno = Entorno(visor, frames);
    entorno.idioma_cambiado = idioma_cambiado;
    // A function that does nothing, so the language page has something it can call after a font
    // change.
    entorno.fuente_cambiada = [] {};
    if (barras_cambiadas) *barras_cambiadas = false;
    entorno.barras_cambiadas = barras_cambiadas;
    Prepara_Completo(entorno);
    return Muestra_Modal();
}

bool TForm_Opciones::Ejecuta_Comm()
{
    Prepara_Llamada("comm", {});
    return Muestra_Modal();
}

// Runs the 3-D pages with a temporary height and the window kept on top, and undoes both
// afterwards. A null page name leaves the first page selected.
bool TForm_Opciones::Ejecuta_3D(TDatos_ZarvoGPS* visor, const TFramesOpciones& frames, const char* pagina)
{
    TEntorno_Opciones entorno = Entorno(visor, frames);
    Prepara_Llamada("3d", entorno);
    if (pagina) Selecciona_Pagina(pagina);
    const int alto = height();
    // Changing a window flag hides a visible window in Qt, so the flag is set before the dialog is
    // shown and cleared after it has closed.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(width(), 450);
    const bool ok = Muestra_Modal();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    resize(width(), alto);
    return ok;
}

// Without modal the call returns false at once while the dialog is still open, so the result says
// nothing and a flag passed in has to outlive the dialog.
bool TForm_Opciones::Ejecuta_Teclas(int tipo, bool* barras_cambiadas, bool modal)
{
    TEntorno_Opciones entorno;
    entorno.barras_cambiadas = barras_cambiadas;
    entorno.tipo_lista = tipo;
    Prepara_Llamada("teclas", entorno);
    if (modal)
        return Muestra_Modal();
    show();
    return false;
}

bool TForm_Opciones::Ejecuta_Simulador()
{
    Prepara_Llamada("simulador", {});
    return Muestra_Modal();
}

bool TForm_Opciones::Ejecuta_Relieves(TDatos_ZarvoGPS* visor)
{
    TEntorno_Opciones entorno;
    entorno.visor = visor;
    Prepara_Llamada("relieves", entorno);
    return Muestra_Modal();
}

bool TForm_Opciones::Ejecuta_Track_MovingMap()
{
    Prepara_Llamada("track_movingmap", {});
    return Muestra_Modal();
}

namespace {

// The runners make the full dialog by its name, or with one page selected by the
// page's class name.
std::unique_ptr<ui::TForm_Creado> Crea_Dialogo(const char* pagina)
{
    auto* form = new TForm_Opciones;
    form->Prepara_Completo({});
    if (pagina)
        form->Selecciona_Pagina(pagina);
    return std::make_unique<ui::TForm_Creado>(form);
}

const ui::TRegistro_Form registro_opciones("TForm_Opciones", [](const ui::TContexto_Form&, std::string&) {
    return Crea_Dialogo(nullptr);
});

// Runs once at program start, for its effect on the register. Each page name without a form of its
// own then opens the full dialog on that page: "TFrame_Opciones_Comm", for one, selects the page
// of that class.
[[maybe_unused]] const bool registro_paginas = [] {
    // A page that registers a runner form of its own keeps it.
    const std::vector<std::string> propias = ui::Nombres_Forms();
    for (const char* clase : Clases_Paginas())
        if (std::find(propias.begin(), propias.end(), clase) == propias.end())
            ui::TRegistro_Form(clase, [clase](const ui::TContexto_Form&, std::string&) { return Crea_Dialogo(clase); });
    return true;
}();

} // namespace

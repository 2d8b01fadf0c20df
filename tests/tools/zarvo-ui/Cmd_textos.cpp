// zarvo-ui texts [--open FILE]... [--set SECTION/KEY=VALUE]...: every text a user
// reads, one a line as "PLACE<TAB>KIND<TAB>TEXT". First the main form offscreen with
// the files opened: its menus, popups, toolbars and shown widgets, the lists of
// waypoints and tracks and the property grid of each open file; then every
// registered form, made on the same files, else on one of them, else on none.
// KIND is "entry" for a menu or toolbar entry (PLACE is its menu or bar, and each
// entry is printed once however often it is reached), "title", "label", "button",
// "header" or "tab"; "placeholder" names an entry or button whose icon is a numbered
// placeholder tile, "cut" a shown button, header or property name too narrow for its
// text (a header whose hint is its whole title is not cut). A form that cannot be made gives "PLACE<TAB>skipped<TAB>ERROR".
#include "Form_ui.h"
#include "Runner.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/view/Visor_zarvogps.h"
#include "platform/ui/Registro_forms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zarvo_ui {
namespace {

constexpr const char* Uso = "[--open FILE]... [--set SECTION/KEY=VALUE]...";
constexpr int Comanda_Lista_Balizas = 405;
constexpr int Comanda_Lista_Tracks = 702;

// What has been printed, so that a widget reached twice prints once: the lines, and
// the entries by their action (two entries of one menu with the same caption are
// two lines).
std::set<std::string> impresas;
std::set<std::pair<const QAction*, std::string>> entradas;

void Linea(const QString& lugar, const char* tipo, QString texto, const QAction* entrada = nullptr)
{
    texto = texto.section(QLatin1Char('\t'), 0, 0).simplified();
    if (texto.isEmpty()) return;
    const std::string l = lugar.toStdString() + "\t" + tipo + "\t" + texto.toStdString();
    const bool nueva = entrada ? entradas.insert({entrada, tipo}).second : impresas.insert(l).second;
    if (nueva) std::printf("%s\n", l.c_str());
}

// The placeholder tile of the command-icon strip: a grey square frame two pixels in
// from the edge with a number in dark grey on the transparent ground, and nothing else.
bool Icono_Provisional(const QIcon& icono)
{
    if (icono.isNull()) return false;
    const QImage img = icono.pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32);
    if (img.width() != 20 || img.height() != 20) return false;
    const QRgb marco = qRgb(128, 128, 128), cifra = qRgb(64, 64, 64);
    for (int i = 2; i < 18; i++)
        for (const QPoint p : {QPoint(i, 2), QPoint(i, 17), QPoint(2, i), QPoint(17, i)})
            if (img.pixel(p) != marco) return false;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) > 0 && c != marco && c != cifra) return false;
        }
    return true;
}

// A menu without a title or name is "menu N", N counted as they are first met.
std::map<const QObject*, QString> sin_nombre;

QString Nombre(const QObject* o)
{
    if (auto* m = qobject_cast<const QMenu*>(o); m && !m->title().isEmpty()) return m->title().remove('&');
    if (!o->objectName().isEmpty()) return o->objectName();
    if (!qobject_cast<const QMenu*>(o)) return QString::fromLatin1(o->metaObject()->className());
    auto it = sin_nombre.find(o);
    if (it == sin_nombre.end()) it = sin_nombre.emplace(o, QStringLiteral("menu %1").arg(sin_nombre.size() + 1)).first;
    return it->second;
}

// The entries of a menu, menu bar or toolbar that a user can see.
void Entradas(const QString& lugar, const QWidget* contenedor)
{
    auto* barra = qobject_cast<const QToolBar*>(contenedor);
    for (QAction* a : contenedor->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        QString texto = a->text();
        QIcon icono = a->icon();
        // A bar's button put in as a widget carries its own caption and icon.
        if (auto* b = barra ? qobject_cast<QAbstractButton*>(barra->widgetForAction(a)) : nullptr) {
            if (!b->isVisibleTo(barra)) continue;
            texto = b->text().isEmpty() ? b->toolTip() : b->text();
            icono = b->icon();
        }
        if (texto.isEmpty()) texto = a->toolTip();
        Linea(lugar, "entry", QString(texto).remove('&'), a);
        if (Icono_Provisional(icono)) Linea(lugar, "placeholder", texto.isEmpty() ? a->objectName() : texto, a);
    }
}

bool Mostrado(const QWidget* w, const QWidget* raiz)
{
    return w == raiz || w->isVisibleTo(raiz);
}

QString Texto_Plano(const QString& t)
{
    return Qt::mightBeRichText(t) ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
}

void Cabeceras(const QString& lugar, const QHeaderView* h)
{
    const QAbstractItemModel* m = h->model();
    if (!m) return;
    const int n = h->orientation() == Qt::Horizontal ? m->columnCount() : m->rowCount();
    const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < n; i++) {
        if (h->isSectionHidden(i)) continue;
        const QString texto = m->headerData(i, h->orientation()).toString();
        Linea(lugar, "header", texto);
        // A narrow column whose hint is its whole title still shows it to the user.
        const bool pista = m->headerData(i, h->orientation(), Qt::ToolTipRole).toString() == texto;
        if (!pista && h->sectionSize(i) < h->fontMetrics().horizontalAdvance(texto) + margen)
            Linea(lugar, "cut", texto);
    }
}

// The names of a property grid (its first column, rows shown; a group's name, which
// begins with "[", in bold).
void Nombres_Propiedades(const QString& lugar, const QTableView* t)
{
    const QAbstractItemModel* m = t->model();
    if (!m || t->objectName() != QLatin1String("StringGridProps") || t->isColumnHidden(0)) return;
    QFont negrita = t->font();
    negrita.setWeight(QFont::Bold);
    const QFontMetrics fm(t->font()), fm_grupo(negrita);
    for (int f = 0; f < m->rowCount(); f++) {
        if (t->rowHeight(f) <= 0) continue;
        const QString texto = m->data(m->index(f, 0)).toString();
        Linea(lugar, "label", texto.trimmed());
        const int ancho = (texto.startsWith(QLatin1Char('[')) ? fm_grupo : fm).horizontalAdvance(texto);
        if (t->columnWidth(0) < ancho + 4) Linea(lugar, "cut", texto.trimmed());
    }
}

// A push button's caption is cut when the button is narrower than the caption needs.
bool Boton_Cortado(const QAbstractButton* b)
{
    if (!qobject_cast<const QPushButton*>(b) || b->text().isEmpty()) return false;
    int ancho = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'));
    if (!b->icon().isNull()) ancho += b->iconSize().width() + 4;
    // The style's own size for the caption, without the least width it gives buttons.
    const int margenes = 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    return b->width() < std::min(b->sizeHint().width(), ancho + margenes);
}

// Every text the widget and its shown children give, and the entries of every menu
// they own (popups included, shown or not: a click opens them).
void Recorre(const QString& lugar, QWidget* raiz)
{
    if (raiz->isWindow()) Linea(lugar, "title", raiz->windowTitle());
    for (QMenu* m : raiz->findChildren<QMenu*>()) {
        // A submenu is named by the path of its menus.
        QString camino = Nombre(m);
        for (QWidget* p = m->parentWidget(); qobject_cast<QMenu*>(p); p = p->parentWidget())
            camino = Nombre(p) + "/" + camino;
        Entradas(lugar + "/" + camino, m);
    }
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (qobject_cast<QMenu*>(w) || !Mostrado(w, raiz)) continue;
        if (auto* d = qobject_cast<QDockWidget*>(w)) Linea(lugar, "title", d->windowTitle());
        else if (auto* l = qobject_cast<QLabel*>(w)) Linea(lugar, "label", Texto_Plano(l->text()));
        else if (auto* g = qobject_cast<QGroupBox*>(w)) Linea(lugar, "label", g->title().remove('&'));
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); i++) Linea(lugar, "tab", t->tabText(i).remove('&'));
        else if (auto* h = qobject_cast<QHeaderView*>(w)) Cabeceras(lugar, h);
        else if (auto* t = qobject_cast<QTableView*>(w)) Nombres_Propiedades(lugar, t);
        else if (auto* b = qobject_cast<QToolBar*>(w)) Entradas(lugar + "/" + Nombre(b), b);
        else if (auto* mb = qobject_cast<QMenuBar*>(w)) Entradas(lugar + "/" + Nombre(mb), mb);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A toolbar's buttons are its entries.
            if (qobject_cast<QToolBar*>(b->parentWidget())) continue;
            const QString texto = b->text().isEmpty() ? b->toolTip() : b->text();
            Linea(lugar, "button", QString(texto).remove('&'));
            if (Boton_Cortado(b)) Linea(lugar, "cut", QString(texto).remove('&'));
            if (Icono_Provisional(b->icon())) Linea(lugar, "placeholder", texto.isEmpty() ? b->objectName() : texto);
        }
    }
}

// The main form and the windows it has opened beside it (floating frames).
void Recorre_Principal(TAForm_Pentaloc& form)
{
    Recorre("main", &form);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &form && w->isVisible() && !qobject_cast<QMenu*>(w)) Recorre("main/" + Nombre(w), w);
}

int Textos(const runner::Args& args)
{
    std::vector<std::string> ficheros, ajustes;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if ((a != "--open" && a != "--set") || i + 1 >= args.size())
            return runner::Fail(std::string("usage: texts ") + Uso);
        (a == "--open" ? ficheros : ajustes).push_back(args[++i]);
    }
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error;
    if (!Prepara_Form(propia, error)) return runner::Fail(error);
    for (const std::string& s : ajustes)
        if (!runner::Asigna_Ajuste(s, error)) return runner::Fail(error);
    TCajasComoErrores cajas;
    TAForm_Pentaloc form;
    if (!Arranca_Form(form, ficheros, error)) return runner::Fail(error);
    Form_Recursos().Carga_Botones();
    form.Recrea_Barras();
    QApplication::processEvents();
    form.Actu_Checks_Global();
    QApplication::processEvents();
    Recorre_Principal(form);
    // The lists panel on the open waypoints and tracks, and the property grid of
    // each open file.
    TVisor_ZarvoGPS& v = *form.Visor();
    for (const int lista : {Comanda_Lista_Balizas, Comanda_Lista_Tracks}) {
        form.Ejecuta_Comanda(lista, nullptr, 0);
        QApplication::processEvents();
        Recorre_Principal(form);
    }
    std::vector<TElementoGPS*> abiertos;
    for (int i = 0; v.Vuelos.Vuelos.Existe(i); i++) abiertos.push_back(&v.Vuelos.Vuelo(i));
    for (int i = v.Balizas.Primero(); v.Balizas.Existe(i); i++) abiertos.push_back(&v.Balizas.Balizas(i));
    for (TElementoGPS* e : abiertos) {
        v.Pon_Objeto_Seleccionado(e);
        form.Propiedades_Seleccion();
        QApplication::processEvents();
        Recorre_Principal(form);
    }
    ui::TContexto_Form contexto;
    contexto.abiertos = ficheros;
    for (const std::string& clase : ui::Nombres_Forms()) {
        const QString lugar = QString::fromStdString(clase);
        // A form that does not take all of the files is made on each file alone, then
        // without files.
        std::unique_ptr<ui::TForm_Creado> f = ui::Crea_Form(clase, contexto, error);
        for (size_t i = 0; !f && i <= ficheros.size(); i++) {
            ui::TContexto_Form uno;
            if (i < ficheros.size()) uno.abiertos = {ficheros[i]};
            f = ui::Crea_Form(clase, uno, error);
        }
        if (!f) {
            Linea(lugar, "skipped", QString::fromStdString(error));
            continue;
        }
        QWidget* w = f->Widget();
        w->show();
        QApplication::processEvents();
        Recorre(lugar, w);
        w->close();
        QApplication::processEvents();
    }
    form.close();
    for (const std::string& e : cajas.errores) std::printf("box\tmessage\t%s\n", e.c_str());
    return 0;
}

const runner::Runner_Command texts_command("texts", Uso, Textos);

} // namespace
} // namespace zarvo_ui

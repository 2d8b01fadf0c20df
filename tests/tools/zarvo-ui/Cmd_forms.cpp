// zarvo-ui shot NAME OUT.png [OPTIONS] and zarvo-ui drive NAME [OPTIONS] ACTION...:
// one form made by its class name, grabbed into a PNG or driven by actions. drive
// prints "result: accepted|cancelled|open", every setting that changed
// ("Section/Key=VALUE"), every message box ("message: TEXT") and the form's answer.
// The actions accept and cancel close a dialog; apply has an options page (or every
// page of the options dialog, which stays open) write its settings, as OK does.
// OPTIONS: --open FILE (repeatable), --element PATH (child indexes from the form,
// "2/0/5"; for a form that shows a data element, from the document root), --pos
// LON,LAT, --size WxH, --element2 PATH (a second element), --point N, --save PATH
// (the edited element afterwards), --print-rows, the options of a form with a value
// (--print-fields IDS, --save-as FILE), any other --NAME [VALUE] of the form's
// own, and --print-tree (after the actions, the
// nodes of the form's tree as shown: two blanks a level, "[x] " or "[ ] " for a
// check box, the caption). In a tree view, a row with "/" is a node path of child
// indexes below the top node ("1/0"), with "+ctrl", "+alt" or "+shift" after it for
// the keys held: click:OBJ@PATH, key:OBJ@PATH=KEYS, check:OBJ@PATH=0|1 (the box
// clicked when its state differs, or always with keys held), drag:OBJ@PATH->PATH;
// between lists, drag:LIST@ROW=LIST@ROW.
#include "Dialogo_ui.h"
#include "Forms_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "base/Dstring.h"
#include "platform/ui/Frame_opciones.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Registro_forms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QInputDialog>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace zarvo_ui {
namespace {

struct Opciones_Form {
    ui::TContexto_Form contexto;
    std::string elemento;
    int ancho = 0, alto = 0;
    bool imprime_arbol = false;
    std::vector<std::string> resto;
};

bool Lee_Opciones(const runner::Args& args, size_t desde, Opciones_Form& o, std::string& error)
{
    for (size_t i = desde; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a == "--print-tree") {
            o.imprime_arbol = true;
            continue;
        }
        if (a == "--print-rows") {
            o.contexto.imprime_filas = true;
            continue;
        }
        const bool propia = a == "--print-fields" || a == "--save-as" || a == "--dir" || a == "--roots" ||
                            a == "--text" || a == "--link" || a == "--server";
        if (a != "--open" && a != "--element" && a != "--pos" && a != "--size" && a != "--element2" &&
            a != "--point" && a != "--save" && !propia) {
            // Any other option is the form's own: it takes the next argument as its
            // value when that begins with a digit, else it is a flag.
            if (a.rfind("--", 0) == 0 && a.size() > 2) {
                const bool valor = i + 1 < args.size() && std::isdigit(static_cast<unsigned char>(args[i + 1][0]));
                o.contexto.opciones[a.substr(2)] = valor ? args[++i] : "";
            } else o.resto.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        double x = 0, y = 0;
        if (a == "--open") o.contexto.abiertos.push_back(v);
        else if (propia) o.contexto.opciones[a.substr(2)] = v;
        else if (a == "--element2") o.contexto.elemento2 = v;
        else if (a == "--point") o.contexto.punto = std::atoi(v.c_str());
        else if (a == "--save") o.contexto.guardar = v;
        else if (a == "--element") o.elemento = o.contexto.elemento = v;
        else if (a == "--pos") {
            if (!runner::Lee_Par(v, ',', x, y)) {
                error = "--pos needs LON,LAT";
                return false;
            }
            o.contexto.tiene_pos = true;
            o.contexto.lon = x;
            o.contexto.lat = y;
        } else {
            if (!runner::Lee_Par(v, 'x', x, y) || x < 1 || y < 1) {
                error = "--size needs WxH";
                return false;
            }
            o.ancho = int(x);
            o.alto = int(y);
        }
    }
    return true;
}

// The widget children of w in creation order.
QList<QWidget*> Hijos(QWidget* w)
{
    return w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

QWidget* Elemento(QWidget* raiz, const std::string& ruta, std::string& error)
{
    QWidget* w = raiz;
    size_t inicio = 0;
    while (!ruta.empty() && inicio <= ruta.size()) {
        const size_t fin = ruta.find('/', inicio);
        const std::string parte = ruta.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        const QList<QWidget*> hijos = Hijos(w);
        char* resto = nullptr;
        const long n = std::strtol(parte.c_str(), &resto, 10);
        if (parte.empty() || *resto || n < 0 || n >= hijos.size()) {
            error = "no element " + ruta;
            return nullptr;
        }
        w = hijos[int(n)];
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    return w;
}

// An object named by names joined by "/", each a descendant of the one before.
QWidget* Busca(QWidget* raiz, const std::string& ruta)
{
    QObject* o = raiz;
    size_t inicio = 0;
    while (o) {
        const size_t fin = ruta.find('/', inicio);
        const QString nombre = QString::fromStdString(ruta.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
        o = o->findChild<QObject*>(nombre);
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    return qobject_cast<QWidget*>(o);
}

void Procesa()
{
    for (int i = 0; i < 5; i++) QApplication::processEvents();
}

// Settings as texts, to tell afterwards which ones changed.
std::map<std::string, std::string> Ajustes()
{
    std::map<std::string, std::string> m;
    for (int i = 0; i < ConfigGPS->Num_Items(); i++) {
        TvarConfig* item = ConfigGPS->Item(i);
        DString t;
        item->Valor_Texto(t);
        m[std::string(item->Seccion()) + "/" + item->Clave()] = t.Std();
    }
    return m;
}

// The answers armed for the next message boxes and input dialogs, and what they said.
struct Respuestas {
    std::vector<std::string> pendientes;
    std::vector<std::string> mensajes;
    QWidget* form = nullptr;
};

QMessageBox::StandardButton Boton_De(const std::string& r)
{
    if (r == "yes") return QMessageBox::Yes;
    if (r == "no") return QMessageBox::No;
    if (r == "cancel") return QMessageBox::Cancel;
    return QMessageBox::Ok;
}

QMessageBox::ButtonRole Papel_De(const std::string& r)
{
    if (r == "yes") return QMessageBox::YesRole;
    if (r == "no") return QMessageBox::NoRole;
    if (r == "cancel") return QMessageBox::RejectRole;
    return QMessageBox::AcceptRole;
}

// Answers a modal box other than the form: the armed answer, else its default
// (or escape) button.
void Contesta(Respuestas& r, QWidget* w)
{
    std::string respuesta;
    if (!r.pendientes.empty()) {
        respuesta = r.pendientes.front();
        r.pendientes.erase(r.pendientes.begin());
    }
    if (auto* caja = qobject_cast<QMessageBox*>(w)) {
        r.mensajes.push_back(caja->text().toStdString());
        QAbstractButton* b = respuesta.empty() ? nullptr : caja->button(Boton_De(respuesta));
        // The program's own boxes carry their buttons by role, not as standard ones.
        for (QAbstractButton* boton : caja->buttons())
            if (!b && !respuesta.empty() && caja->buttonRole(boton) == Papel_De(respuesta)) b = boton;
        if (!b) b = caja->defaultButton();
        if (!b) b = caja->escapeButton();
        if (b) b->click();
        else caja->done(0);
    } else if (auto* entrada = qobject_cast<QInputDialog*>(w)) {
        if (respuesta == "cancel") entrada->reject();
        else {
            if (!respuesta.empty() && respuesta != "ok") entrada->setTextValue(QString::fromStdString(respuesta));
            entrada->accept();
        }
    } else if (auto* d = qobject_cast<QDialog*>(w)) {
        // "key=KEYS" answers a key chooser: the keys typed into its key box, then OK.
        auto* tecla = d->findChild<QKeySequenceEdit*>();
        auto* ok = d->findChild<QPushButton*>("BotOk");
        if (respuesta.rfind("key=", 0) == 0 && tecla && ok) {
            tecla->setKeySequence(QKeySequence(QString::fromStdString(respuesta.substr(4))));
            // Pressed later: an error box it opens is answered by the next tick.
            QTimer::singleShot(0, ok, &QPushButton::click);
        } else d->reject();
    }
}

// Runs f while a timer answers the modal boxes it opens.
template <class F> void Con_Respuestas(Respuestas& r, F f)
{
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&r] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != r.form && w->isVisible()) Contesta(r, w);
    });
    t.start();
    f();
    Procesa();
    t.stop();
}

int Fila(const std::string& texto, int num)
{
    int n = std::atoi(texto.c_str());
    return n < 0 ? num + n : n;
}

// "OBJ@ROW" split.
void Objeto_Fila(std::string texto, std::string& objeto, std::string& fila)
{
    const size_t arroba = texto.rfind('@');
    fila = arroba == std::string::npos ? "" : texto.substr(arroba + 1);
    objeto = texto.substr(0, arroba);
}

bool Escribe(QWidget* w, const QString& texto, std::string& error)
{
    if (auto* f = qobject_cast<QDateEdit*>(w)) f->setDate(QDate::fromString(texto, "yyyy-MM-dd"));
    else if (auto* h = qobject_cast<QTimeEdit*>(w)) h->setTime(QTime::fromString(texto, "hh:mm:ss"));
    else if (auto* l = qobject_cast<QLineEdit*>(w)) {
        l->setFocus();
        l->clear();
        QTest::keyClicks(l, texto);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setFocus();
        t->clear();
        QTest::keyClicks(t, texto);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setFocus();
        p->clear();
        QTest::keyClicks(p, texto);
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
        c->clearEditText();
        QTest::keyClicks(c, texto);
    } else {
        error = "cannot type into " + w->objectName().toStdString();
        return false;
    }
    return true;
}

bool Pulsa(QWidget* w, const std::string& fila, bool doble, std::string& error)
{
    if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
        QAbstractItemModel* m = vista->model();
        const int r = Fila(fila, m ? m->rowCount() : 0);
        if (!m || r < 0 || r >= m->rowCount()) {
            error = "no row " + fila;
            return false;
        }
        const QModelIndex i = m->index(r, 0);
        vista->setCurrentIndex(i);
        const QPoint p = vista->visualRect(i).center();
        if (doble) QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, p);
        else QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, p);
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (doble) QTest::mouseDClick(b, Qt::LeftButton);
        else b->click();
        return true;
    }
    if (doble) QTest::mouseDClick(w, Qt::LeftButton);
    else QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

// The point of a row of a list's viewport; a row past the end is below the last.
bool Punto_Fila(QAbstractItemView* vista, const std::string& fila, QPoint& punto)
{
    QAbstractItemModel* m = vista->model();
    const int n = m ? m->rowCount() : 0;
    const int r = Fila(fila, n);
    if (r < 0) return false;
    if (r < n) {
        punto = vista->visualRect(m->index(r, 0)).center();
        return true;
    }
    punto = n > 0 ? vista->visualRect(m->index(n - 1, 0)).bottomLeft() + QPoint(5, 5) : QPoint(5, 5);
    return vista->viewport()->rect().contains(punto);
}

// drag:LIST@ROW=OTHER@ROW: the mouse pressed on a row of one list, moved, and
// released over a row of the other (past the end: below the last row).
bool Arrastra(QWidget* w, const std::string& fila, const std::string& destino, QWidget* form, std::string& error)
{
    std::string objeto2, fila2;
    Objeto_Fila(destino, objeto2, fila2);
    auto* origen = qobject_cast<QAbstractItemView*>(w);
    auto* hacia = qobject_cast<QAbstractItemView*>(Busca(form, objeto2));
    QPoint desde, hasta;
    if (!origen || !hacia || !Punto_Fila(origen, fila, desde) || !Punto_Fila(hacia, fila2, hasta)) {
        error = "drag needs LIST@ROW=LIST@ROW with rows shown";
        return false;
    }
    QTest::mousePress(origen->viewport(), Qt::LeftButton, {}, desde);
    QMouseEvent mueve(QEvent::MouseMove, desde + QPoint(QApplication::startDragDistance() + 5, 0),
                      origen->viewport()->mapToGlobal(desde + QPoint(QApplication::startDragDistance() + 5, 0)),
                      Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(origen->viewport(), &mueve);
    QTest::mouseRelease(hacia->viewport(), Qt::LeftButton, {}, hasta);
    return true;
}

// "PATH+ctrl+alt": the path, and the keys named after it.
std::string Teclas_Ruta(const std::string& texto, Qt::KeyboardModifiers& teclas)
{
    std::string ruta = texto;
    teclas = {};
    for (size_t mas = ruta.rfind('+'); mas != std::string::npos && mas > 0; mas = ruta.rfind('+')) {
        const std::string t = ruta.substr(mas + 1);
        if (t == "ctrl") teclas |= Qt::ControlModifier;
        else if (t == "alt") teclas |= Qt::AltModifier;
        else if (t == "shift") teclas |= Qt::ShiftModifier;
        else break;
        ruta.erase(mas);
    }
    return ruta;
}

bool Es_Ruta_Nodo(QWidget* w, const std::string& fila)
{
    return qobject_cast<QTreeView*>(w) && fila.find('/') != std::string::npos;
}

// The node of a path below the top node, its parents expanded on the way.
QModelIndex Nodo_Ruta(QTreeView* v, const std::string& ruta, std::string& error)
{
    QAbstractItemModel* m = v->model();
    QModelIndex i = m ? m->index(0, 0) : QModelIndex();
    size_t inicio = 0;
    while (i.isValid() && inicio < ruta.size()) {
        const size_t fin = ruta.find('/', inicio);
        const std::string parte = ruta.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        inicio = fin == std::string::npos ? ruta.size() : fin + 1;
        if (parte.empty()) continue;
        v->expand(i);
        Procesa();
        const int n = std::atoi(parte.c_str());
        while (m->rowCount(i) <= n && m->canFetchMore(i)) m->fetchMore(i);
        i = m->index(n, 0, i);
    }
    if (!i.isValid()) error = "no node " + ruta;
    else v->scrollTo(i);
    return i;
}

// The check box of a node, as the style places it in the row.
QPoint Casilla_Nodo(QTreeView* v, const QModelIndex& i)
{
    QStyleOptionViewItem o;
    o.initFrom(v);
    o.rect = v->visualRect(i);
    o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                 QStyleOptionViewItem::HasDisplay;
    o.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(16, 16);
    return v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, v).center();
}

void Mueve_Pulsado(QWidget* w, const QPoint& p, Qt::KeyboardModifiers teclas)
{
    QMouseEvent m(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, teclas);
    QApplication::sendEvent(w, &m);
}

// A tree action on the node of a path; false with the error.
bool Accion_Nodo(const std::string& verbo, QTreeView* v, const std::string& fila, const std::string& valor,
                 std::string& error)
{
    Qt::KeyboardModifiers teclas;
    const QModelIndex i = Nodo_Ruta(v, Teclas_Ruta(fila, teclas), error);
    if (!i.isValid()) return false;
    QWidget* vp = v->viewport();
    const QPoint centro = v->visualRect(i).center();
    if (verbo == "click" || verbo == "dblclick") {
        if (verbo == "dblclick") QTest::mouseDClick(vp, Qt::LeftButton, teclas, centro);
        else QTest::mouseClick(vp, Qt::LeftButton, teclas, centro);
    } else if (verbo == "check") {
        const bool marcada = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (!i.data(Qt::CheckStateRole).isValid()) {
            error = "node " + fila + " has no check box";
            return false;
        }
        // With keys held (Ctrl acts on the siblings) the box is always clicked.
        if (teclas || marcada != (valor == "1")) QTest::mouseClick(vp, Qt::LeftButton, teclas, Casilla_Nodo(v, i));
    } else if (verbo == "key") {
        v->setFocus();
        v->setCurrentIndex(i);
        const QKeySequence s(QString::fromStdString(valor));
        for (int k = 0; k < s.count(); k++) QTest::keyClick(v, s[k].key(), s[k].keyboardModifiers() | teclas);
    } else if (verbo == "drag") {
        // "PATH->PATH": the keys named after the target are held throughout.
        const size_t flecha = valor.find("->");
        Qt::KeyboardModifiers al_soltar;
        const QModelIndex destino = Nodo_Ruta(v, Teclas_Ruta(valor.substr(flecha + 2), al_soltar), error);
        if (!destino.isValid()) return false;
        teclas |= al_soltar;
        const QPoint b = v->visualRect(destino).center();
        QTest::mousePress(vp, Qt::LeftButton, teclas, centro);
        Mueve_Pulsado(vp, centro + QPoint(2, 2), teclas);
        Mueve_Pulsado(vp, b, teclas);
        QTest::mouseRelease(vp, Qt::LeftButton, teclas, b);
    } else {
        error = verbo + " takes no node";
        return false;
    }
    Procesa();
    return true;
}

// The tree as shown: expanded nodes only.
void Imprime_Nodos(QTreeView* v, const QModelIndex& i, int nivel)
{
    const QVariant casilla = i.data(Qt::CheckStateRole);
    std::printf("%s%s%s\n", std::string(size_t(2 * nivel), ' ').c_str(),
                !casilla.isValid() ? "" : casilla.toInt() == Qt::Checked ? "[x] " : "[ ] ",
                i.data().toString().toUtf8().constData());
    if (!v->isExpanded(i)) return;
    for (int r = 0; r < v->model()->rowCount(i); r++) Imprime_Nodos(v, v->model()->index(r, 0, i), nivel + 1);
}

void Imprime_Arbol(QWidget* form)
{
    auto* v = qobject_cast<QTreeView*>(form);
    if (!v) v = form->findChild<QTreeView*>();
    if (!v || !v->model()) return;
    for (int r = 0; r < v->model()->rowCount(); r++) Imprime_Nodos(v, v->model()->index(r, 0), 0);
}

// One action; false with the error.
bool Accion(const std::string& accion, ui::TForm_Creado& creado, Respuestas& r, std::string& error)
{
    QWidget* form = creado.Widget();
    const size_t dos = accion.find(':');
    const std::string verbo = accion.substr(0, dos);
    const std::string arg = dos == std::string::npos ? "" : accion.substr(dos + 1);
    auto* dialogo = qobject_cast<QDialog*>(form);
    if (verbo == "accept" || verbo == "cancel") {
        if (!dialogo) {
            error = verbo + " needs a dialog";
            return false;
        }
        Con_Respuestas(r, [&] { verbo == "accept" ? dialogo->accept() : dialogo->reject(); });
        return true;
    }
    if (verbo == "apply") {
        // An options page saves through its base, the options dialog as its OK
        // does without closing; other forms get the message.
        Con_Respuestas(r, [&] {
            if (auto* pagina = dynamic_cast<TFrame_Opciones*>(form)) pagina->Guarda();
            else if (auto* opciones = dynamic_cast<TForm_Opciones*>(form)) opciones->Aplica();
            else ui::Posta_Mensaje(form, 9522);
            Procesa();
        });
        return true;
    }
    if (verbo == "answer") {
        r.pendientes.push_back(arg);
        return true;
    }
    int propia = -1;
    Con_Respuestas(r, [&] { propia = creado.Accion(verbo, arg, error); });
    if (propia >= 0) return propia == 1;
    const size_t igual = arg.find('=');
    std::string objeto = arg.substr(0, igual), valor = igual == std::string::npos ? "" : arg.substr(igual + 1);
    std::string fila;
    if (verbo == "drag" && arg.find("->") != std::string::npos) {
        // OBJ@PATH->PATH: the value is the whole path pair.
        const size_t arroba = arg.find('@');
        objeto = arg.substr(0, arroba);
        valor = arroba == std::string::npos ? "" : arg.substr(arroba + 1);
        fila = valor.substr(0, valor.find("->"));
    } else if (verbo == "click" || verbo == "dblclick" || verbo == "cell" || verbo == "drag" ||
               ((verbo == "key" || verbo == "check") && objeto.find('@') != std::string::npos)) {
        Objeto_Fila(objeto, objeto, fila);
    }
    QWidget* w = Busca(form, objeto);
    // A menu entry is clicked by triggering its action.
    if (auto* accion = w || verbo != "click" ? nullptr : form->findChild<QAction*>(QString::fromStdString(objeto))) {
        Con_Respuestas(r, [accion] { accion->trigger(); });
        return true;
    }
    if (!w) {
        error = "no object " + objeto;
        return false;
    }
    bool ok = true;
    Con_Respuestas(r, [&] {
        if (Es_Ruta_Nodo(w, fila) || (verbo == "drag" && qobject_cast<QTreeView*>(w)))
            ok = Accion_Nodo(verbo, qobject_cast<QTreeView*>(w), fila, valor, error);
        else if (verbo == "click" || verbo == "dblclick") ok = Pulsa(w, fila, verbo == "dblclick", error);
        else if (verbo == "type") ok = Escribe(w, QString::fromStdString(valor), error);
        else if (verbo == "key") {
            w->setFocus();
            const QKeySequence s(QString::fromStdString(valor));
            for (int i = 0; i < s.count(); i++)
                QTest::keyClick(w, s[i].key(), s[i].keyboardModifiers());
        } else if (verbo == "select") {
            auto* c = qobject_cast<QComboBox*>(w);
            const int i = !c ? -1 : valor.rfind('~', 0) == 0 ? c->findText(QString::fromStdString(valor.substr(1)))
                                                             : std::atoi(valor.c_str());
            if (!c || i < 0 || i >= c->count()) {
                error = "cannot select " + valor + " in " + objeto;
                ok = false;
            } else c->setCurrentIndex(i);
        } else if (verbo == "check") {
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (!b) ok = false, error = objeto + " is not a check box";
            else if (b->isChecked() != (valor == "1")) b->click();
        } else if (verbo == "slide") {
            auto* s = qobject_cast<QSlider*>(w);
            if (!s) ok = false, error = objeto + " is not a slider";
            else s->setValue(std::atoi(valor.c_str()));
        } else if (verbo == "rows") {
            auto* v = qobject_cast<QAbstractItemView*>(w);
            const size_t guion = valor.find('-', 1);
            if (!v || !v->model() || guion == std::string::npos) {
                ok = false, error = "rows needs a list and A-B";
                return;
            }
            const int n = v->model()->rowCount();
            const int a = Fila(valor.substr(0, guion), n), b = Fila(valor.substr(guion + 1), n);
            v->clearSelection();
            for (int i = std::min(a, b); i <= std::max(a, b) && i < n; i++)
                v->selectionModel()->select(v->model()->index(i, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        } else if (verbo == "cell") {
            auto* t = qobject_cast<QTableWidget*>(w);
            const size_t coma = fila.find(',');
            if (!t || coma == std::string::npos) {
                ok = false, error = "cell needs a table and ROW,COL";
                return;
            }
            const int f = Fila(fila.substr(0, coma), t->rowCount()), c = std::atoi(fila.c_str() + coma + 1);
            QTableWidgetItem* item = t->item(f, c);
            if (!item) {
                ok = false, error = "no cell " + fila;
                return;
            }
            // The edit as it ends: the cell's text is set once.
            t->setCurrentCell(f, c);
            item->setText(QString::fromStdString(valor));
        } else if (verbo == "print") {
            QString t;
            if (auto* l = qobject_cast<QLineEdit*>(w)) t = l->text();
            else if (auto* e = qobject_cast<QTextEdit*>(w)) t = e->toPlainText();
            else if (auto* c = qobject_cast<QComboBox*>(w)) t = c->currentText();
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->isCheckable() ? QString::number(b->isChecked()) : b->text();
            else t = w->property("text").toString();
            std::printf("%s=%s\n", objeto.c_str(), t.toUtf8().constData());
        } else if (verbo == "drag") {
            ok = Arrastra(w, fila, valor, form, error);
        } else {
            error = "unknown action " + accion;
            ok = false;
        }
    });
    return ok;
}

int Crea(const runner::Args& args, size_t desde, const char* orden, Opciones_Form& o,
         std::unique_ptr<ui::TForm_Creado>& form)
{
    if (args.size() < desde) return runner::Fail(std::string("usage: ") + orden);
    std::string error;
    if (!Lee_Opciones(args, desde, o, error)) return runner::Fail(error);
    if (!Prepara_Programa(error) || !runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    form = ui::Crea_Form(args[0], o.contexto, error);
    if (!form) return runner::Fail(error);
    if (o.ancho) form->Widget()->resize(o.ancho, o.alto);
    return 0;
}

int Foto(const runner::Args& args)
{
    Opciones_Form o;
    std::unique_ptr<ui::TForm_Creado> form;
    if (int rc = Crea(args, 2, "shot NAME OUT.png [OPTIONS] [ACTION...]", o, form)) return rc;
    QWidget* w = form->Widget();
    w->show();
    Procesa();
    std::string error;
    // Actions before the picture, as drive runs them.
    Respuestas r;
    r.form = w;
    for (const std::string& a : o.resto)
        if (!Accion(a, *form, r, error)) return runner::Fail(error);
    QWidget* e = form->Muestra_Elemento() ? w : Elemento(w, o.elemento, error);
    if (!e) return runner::Fail(error);
    if (!e->grab().save(QString::fromStdString(args[1]), "PNG")) return runner::Fail("cannot write " + args[1]);
    return 0;
}

int Conduce(const runner::Args& args)
{
    Opciones_Form o;
    std::unique_ptr<ui::TForm_Creado> form;
    if (int rc = Crea(args, 1, "drive NAME [OPTIONS] ACTION...", o, form)) return rc;
    QWidget* w = form->Widget();
    std::string resultado = "open";
    if (auto* d = qobject_cast<QDialog*>(w))
        QObject::connect(d, &QDialog::finished,
                         [&resultado](int r) { resultado = r == QDialog::Accepted ? "accepted" : "cancelled"; });
    const auto antes = Ajustes();
    Respuestas r;
    r.form = w;
    w->show();
    Procesa();
    std::string error;
    for (const std::string& a : o.resto)
        if (!Accion(a, *form, r, error)) return runner::Fail(error);
    if (o.imprime_arbol) Imprime_Arbol(w);
    std::printf("result: %s\n", resultado.c_str());
    for (const auto& [clave, valor] : Ajustes()) {
        const auto it = antes.find(clave);
        if (it == antes.end() || it->second != valor) std::printf("%s=%s\n", clave.c_str(), valor.c_str());
    }
    for (const std::string& m : r.mensajes) std::printf("message: %s\n", m.c_str());
    for (const std::string& l : form->Respuesta()) std::printf("%s\n", l.c_str());
    return 0;
}

const runner::Runner_Command shot_command("shot", "NAME OUT.png [--open FILE]... [--element PATH] [--pos LON,LAT] [--size WxH] [ACTION]...", Foto);
const runner::Runner_Command drive_command("drive", "NAME [OPTIONS] [--print-tree] ACTION...", Conduce);

} // namespace

int Lista_Forms()
{
    for (const std::string& n : ui::Nombres_Forms()) std::printf("%s\n", n.c_str());
    return 0;
}

} // namespace zarvo_ui
